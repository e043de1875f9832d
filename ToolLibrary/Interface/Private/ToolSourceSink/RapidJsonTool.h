#pragma once

#include "Host/Interface/Tool.h"

#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace Vorn::ToolLibraries {

/// A tool object of a library document.
///
/// A library hands out tools that keep a copy of their object, so that they stay what they were whatever becomes of
/// the library. Only a reader that holds the library unchanged meanwhile, as a page does, may read the tools in place.
class RapidJsonTool : public Tool {
public:
    explicit RapidJsonTool(const rapidjson::Value* value);

    /// Reads the object where it lies, so only while its library lives and is unchanged. It makes no copy, and its
    /// text only when asked for: a page reads a few values of every tool but the text of a few tools.
    static std::unique_ptr<const Tool> inPlace(const rapidjson::Value* value);

    std::string toJson() const override;
    const rapidjson::Value& getRapidJsonValue() const { return *m_value; }

protected:
    std::optional<Property> getRawPropertyImpl(std::string_view key) const override;

private:
    struct Copy;

    RapidJsonTool(std::shared_ptr<const Copy> copy, const rapidjson::Value* value);

    /// The member of the object with that name, or null.
    const rapidjson::Value* findSection(std::string_view name) const;

    std::shared_ptr<const Copy> m_copy; // None when read in place
    const rapidjson::Value* m_value;

    /// A page asks for several values of one section, and scanning the object for it each time would cost more than
    /// the values. Only a tool read in place keeps them, since it belongs to one reader; a copy may be shared.
    static constexpr std::size_t KEPT_SECTIONS = 4;
    mutable std::array<std::pair<std::string_view, const rapidjson::Value*>, KEPT_SECTIONS> m_sections{};
    mutable std::uint8_t m_keptSections = 0;
};

} // namespace Vorn::ToolLibraries
