#pragma once

#include "Host/Interface/ToolLibraryLocator.h"
#include "ToolLibrary/IO/ToolLibraryUrl.h"

#include <string>

namespace Vorn::ToolLibraries {

enum class FileExtension {
    Unknown,
    Qvrlib,
    Json,
    Tools,
    Tsv,
    Csv,
    HoldersTxt,
    Txt,
    Dat,
    Zip
};

/// Tells what a locator points at, without looking at the disk.
class ToolLibraryLocatorInterrogator {
public:
    explicit ToolLibraryLocatorInterrogator(ToolLibraryLocator locator) : m_locator(std::move(locator)) {}

    bool isDocument() const { return isUrl() && url().isDocumentLibrary(); }
    bool isSetup() const { return isUrl() && url().isSetup(); }
    bool isHub() const { return isUrl() && url().isHubLibrary(); }

    /// A file path, or an address with the extension of a library (a hub library's too).
    bool isLocalFile() const;
    bool isValidLibraryLocator() const;

    /// Of a local file.
    std::wstring filePath() const;

    /// Of a locator that is no file path.
    Tools::ToolLibraryUrl url() const;

    // The extension of a file path counts in any letter case.
    bool isLocalQvr() const { return isLocal(FileExtension::Qvrlib); }
    bool isLocalJson() const { return isLocal(FileExtension::Json); }
    bool isLocalZippedJson() const { return isLocal(FileExtension::Tools); }
    bool isLocalTsv() const { return isLocal(FileExtension::Tsv); }
    bool isLocalCsv() const { return isLocal(FileExtension::Csv); }
    bool isLocalMasterCamHolders() const { return isLocal(FileExtension::HoldersTxt); }
    bool isLocalMasterCamTools() const { return isLocal(FileExtension::Txt); }
    bool isLocalUnigraphicsNX() const { return isLocal(FileExtension::Dat); }
    bool isLocalZip() const { return isLocal(FileExtension::Zip); }

private:
    bool isFilePath() const { return m_locator.isFilePath(); }
    bool isUrl() const { return !isFilePath(); }
    bool isLocal(FileExtension extension) const { return isLocalFile() && fileExtension() == extension; }

    FileExtension fileExtension() const { return isFilePath() ? localFileExtension() : urlFileExtension(); }
    FileExtension localFileExtension() const;
    FileExtension urlFileExtension() const;

    ToolLibraryLocator m_locator;
};

} // namespace Vorn::ToolLibraries
