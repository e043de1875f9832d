#pragma once

#include "Host/Utils/Guid.h"

#include <string>

namespace Vorn::ToolLibraries {

/// The identity of a feed and speed preset within its tool, as the dialog sent it.
class PresetId {
public:
    explicit PresetId(std::string text) : m_text(std::move(text)) {}

    const std::string& rawString() const { return m_text; }

    /// In lower case, between braces.
    std::string toString() const { return '{' + Guid::fromString(m_text).asString() + '}'; }

private:
    std::string m_text;
};

} // namespace Vorn::ToolLibraries
