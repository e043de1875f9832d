#pragma once

#include "ToolLibrary/IO/ZipGTCFormat.h"

#include <cstdint>
#include <memory>

namespace Vorn::Tools {

/// Reads what the user has to see before a GTC package is imported: its number of tools and its maker's disclaimer.
class UnconfirmedZipGTCFormat : public ZipGTCFormat {
public:
    /// Throws `IOError`, `InvalidInput`, or `LibraryLoadError` when it is aborted.
    static std::unique_ptr<UnconfirmedZipGTCFormat> load(const std::wstring& path, const Abortable& abortable);

    /// The products that the package lists. The import checks each, and may yield fewer.
    std::uint32_t getNumberOfTools() const;

    /// UTF-8, in the user's language, else in English, else in every language that the package has.
    const std::optional<std::string>& getDisclaimerText() const { return m_disclaimerText; }

private:
    UnconfirmedZipGTCFormat() = default;

    std::vector<GTCExpectedContent> getExpectedContent() const override;

    void loadPackageAssortment(const Abortable& abortable);
    void loadDisclaimerText(const Abortable& abortable);
    static QStringList getDisclaimerPathsFromMetadataXML(const std::wstring& path);

    std::optional<std::string> m_disclaimerText;
    std::uint64_t m_numberOfTools = 0;
};

} // namespace Vorn::Tools
