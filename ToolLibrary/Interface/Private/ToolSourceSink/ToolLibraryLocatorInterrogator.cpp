/*
 * Sorts a locator into a file path or a library address, and reads the path and extension from
 * whichever of the two it is. The accessors are partial: filePath() expects a local file and url()
 * expects an address, so the queries test the kind before they call them. Both kinds of extension
 * end in one lookup table.
 */
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolLibraryLocatorInterrogator.h"

#include "Host/Utils/Contract.h"
#include "Host/Utils/FileSystem.h"

#include <map>

namespace Vorn::ToolLibraries {

using Tools::ToolLibraryUrl;

namespace {

// The match is exact, on lower-case keys with their dot: ".json" gives Json, while ".JSON" gives
// Unknown unless the caller lowers it first.
FileExtension toFileExtension(const QString& extension)
{
    static const std::map<QString, FileExtension> s_extensions{
        {".qvrlib", FileExtension::Qvrlib}, {".json", FileExtension::Json}, {".tools", FileExtension::Tools},
        {".tsv", FileExtension::Tsv},       {".csv", FileExtension::Csv},   {".holderstxt", FileExtension::HoldersTxt},
        {".txt", FileExtension::Txt},       {".dat", FileExtension::Dat},   {".zip", FileExtension::Zip},
    };
    const auto found = s_extensions.find(extension);
    return found == s_extensions.end() ? FileExtension::Unknown : found->second;
}

} // namespace

bool ToolLibraryLocatorInterrogator::isLocalFile() const
{
    // The path test must come first, because url() expects a locator that is no file path.
    return isFilePath() || url().version() != ToolLibraryUrl::NO_VERSION;
}

bool ToolLibraryLocatorInterrogator::isValidLibraryLocator() const
{
    // A path passes whatever its extension; an unsupported format is left for the loader to
    // refuse.
    if (isFilePath()) {
        return true;
    }
    const ToolLibraryUrl address = url();
    return !address.isAllLibrary() && !address.isFolder() && !address.isUnknown() && !address.isWebLibrary();
}

std::wstring ToolLibraryLocatorInterrogator::filePath() const
{
    VORN_EXPECTS(isLocalFile());
    return isFilePath() ? m_locator.url() : url().fullFilePath().toStdWString();
}

ToolLibraryUrl ToolLibraryLocatorInterrogator::url() const
{
    VORN_EXPECTS(isUrl());
    return ToolLibraryUrl(m_locator);
}

FileExtension ToolLibraryLocatorInterrogator::localFileExtension() const
{
    return toFileExtension(QString::fromStdWString(FileSystem::getExtension(filePath())).toLower());
}

FileExtension ToolLibraryLocatorInterrogator::urlFileExtension() const
{
    return toFileExtension(url().extension());
}

} // namespace Vorn::ToolLibraries
