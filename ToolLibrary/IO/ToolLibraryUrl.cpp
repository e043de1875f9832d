#include "ToolLibrary/IO/ToolLibraryUrl.h"

#include "Host/Interface/Exception.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/FileSystem.h"
#include "Host/Utils/LocaleRegistry.h"
#include "ToolLibrary/IO/FilePaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace Vorn::Tools {

using ToolLibraries::ToolLibraryLocator;

const QString ToolLibraryUrl::libraryQvrLibExtension = ".qvrlib";
const QString ToolLibraryUrl::libraryJsonExtension = ".json";
const QString ToolLibraryUrl::libraryToolsExtension = ".tools";
const QString ToolLibraryUrl::libraryHubExtension = ".hub";
const QString ToolLibraryUrl::libraryCsvExtension = ".csv";
const QString ToolLibraryUrl::libraryP21Extension = ".p21";
const QString ToolLibraryUrl::libraryGTCExtension = ".zip";

namespace {

struct Scheme {
    ProtocolType protocol;
    const char* word;
    const char* nodeType; ///< Null for the web schemes, which are printed but never recognised.
};

constexpr std::array SCHEMES{
    Scheme{ProtocolType::Document, "document", "document"},
    Scheme{ProtocolType::ToolLibraryRoot, "toollibraryroot", "local"},
    Scheme{ProtocolType::SystemLibraryRoot, "systemlibraryroot", "systemlibraryroot"},
    Scheme{ProtocolType::Http, "http", nullptr},
    Scheme{ProtocolType::Https, "https", nullptr},
    Scheme{ProtocolType::Cloud, "cloud", "cloud"},
    Scheme{ProtocolType::All, "all", "all"},
    Scheme{ProtocolType::Custom, "custom", "custom"},
    Scheme{ProtocolType::Hub, "hub", "hub"},
    Scheme{ProtocolType::Vendor, "vendor", "vendor"},
};

/// In the order of ToolLibraryUrl::Version.
constexpr std::array VERSION_EXTENSIONS{&ToolLibraryUrl::libraryQvrLibExtension, &ToolLibraryUrl::libraryJsonExtension,
                                        &ToolLibraryUrl::libraryToolsExtension, &ToolLibraryUrl::libraryHubExtension};

// Each entry serves twice: it is compared with the base name of a file and then passed on as the
// English text to localize. Its spelling must therefore match the file name exactly.
constexpr std::array SAMPLE_NAMES{
    "Cutting Tools (Inch)",
    "Cutting Tools (Metric)",
    "Depositing Tools",
    "Holders - Standard Taper Blanks",
    "Holders (Inch)",
    "Holders (Metric)",
    "Hole Making Tools (Inch)",
    "Hole Making Tools (Metric)",
    "Milling Tools (Inch)",
    "Milling Tools (Metric)",
    "Probes",
    "Turning Tools (Inch)",
    "Turning Tools (Metric)",
    "Tutorial Tools (Inch)",
    "Tutorial Tools (Metric)",
};

// Null for a protocol outside the table, such as Unknown, so a caller that may hold one has to
// test the result.
const Scheme* schemeOf(ProtocolType protocol)
{
    const auto scheme = std::ranges::find(SCHEMES, protocol, &Scheme::protocol);
    return scheme == SCHEMES.end() ? nullptr : &*scheme;
}

/// Every part is optional, so every text matches from its first character.
const QRegularExpression& addressPattern()
{
    static const QRegularExpression s_pattern("((?<protocol>[a-z]+)://)?(?<folder>/?([^/]+/)*)?(?<file>.+)?");
    return s_pattern;
}

QString localizedText(std::string_view english)
{
    return QString::fromStdWString(localized(english));
}

QStringList withOrWithoutDot(QStringList extensions, bool withDot)
{
    return withDot ? extensions : extensions.replaceInStrings(".", "");
}

} // namespace

// Members are initialized in the order of their declaration, so the class has to declare the
// address before the match, and the match before the protocol and version, which are read from it.
ToolLibraryUrl::ToolLibraryUrl(const QString& url)
    : m_url(url),
      m_match(addressPattern().match(m_url)),
      m_protocol(toProtocolType(m_match.captured(u"protocol"))),
      m_version(toVersion(m_match.captured(u"file")))
{
}

ToolLibraryUrl::ToolLibraryUrl(const QString& path, ProtocolType protocol) : ToolLibraryUrl(toUrlString(path, protocol))
{
}

ToolLibraryUrl::ToolLibraryUrl(const ToolLibraryLocator& locator)
    : ToolLibraryUrl(QString::fromStdWString(locator.url()))
{
}

ToolLibraryUrl::operator ToolLibraryLocator() const
{
    return ToolLibraryLocator(m_url.toStdWString());
}

QString ToolLibraryUrl::toUrlString(const QString& path, ProtocolType protocol)
{
    const Scheme* scheme = schemeOf(protocol);
    // The two-argument form of arg() fills both places at once, so a "%1" inside the path is left
    // alone. A protocol outside the table gives an empty address.
    return scheme ? QString("%1://%2").arg(scheme->word, path) : QString();
}

ProtocolType ToolLibraryUrl::toProtocolType(const QString& word)
{
    // Schemes without a node type are skipped, so "http" and "https" parse as Unknown. A parsed
    // protocol therefore has a node type unless it is Unknown.
    const auto scheme = std::ranges::find_if(
        SCHEMES, [&](const Scheme& known) { return known.nodeType && word == QLatin1String(known.word); });
    return scheme == SCHEMES.end() ? ProtocolType::Unknown : scheme->protocol;
}

int ToolLibraryUrl::toVersion(const QString& fileName)
{
    // The position in the table is the version: "A.tools" matches at index 2. The comparison is
    // case-sensitive, and other endings, such as ".csv", give NO_VERSION.
    const auto found =
        std::ranges::find_if(VERSION_EXTENSIONS, [&](const QString* ending) { return fileName.endsWith(*ending); });
    return found == VERSION_EXTENSIONS.end() ? NO_VERSION : static_cast<int>(found - VERSION_EXTENSIONS.begin());
}

QString ToolLibraryUrl::libraryPath() const
{
    return m_url.mid(m_match.capturedLength(1));
}

QString ToolLibraryUrl::libraryName() const
{
    VORN_EXPECTS(!isDocumentLibrary() && !isSetup());
    // Keeps the folders: "Sub/A.json" gives "Sub/A". An address without a version has an empty
    // extension and loses nothing.
    return libraryPath().chopped(extension().size());
}

QString ToolLibraryUrl::libraryBaseName() const
{
    return libraryName().section('/', -1);
}

QString ToolLibraryUrl::extension() const
{
    // NO_VERSION is not an index into the table, hence the test.
    return hasVersion() ? *VERSION_EXTENSIONS.at(m_version) : QString();
}

std::filesystem::path ToolLibraryUrl::libraryFileSystemPath() const
{
    return FileSystem::toPath(libraryPath().toStdWString());
}

QString ToolLibraryUrl::setupName() const
{
    VORN_CHECK(isSetup());
    // Takes everything after the first slash, so a setup name may itself contain slashes.
    // documentUrl() takes the part before it.
    return libraryPath().section('/', 1);
}

ToolLibraryUrl ToolLibraryUrl::documentUrl() const
{
    if (isSetup()) {
        return {libraryPath().section('/', 0, 0), m_protocol};
    }
    // An address that is neither a setup nor a document library yields an empty address.
    return isDocumentLibrary() ? *this : ToolLibraryUrl();
}

ToolLibraryUrl ToolLibraryUrl::parentUrl() const
{
    const qsizetype fileStart = m_match.capturedStart(u"file");
    if (fileStart <= 0) {
        return fileStart == 0 ? *this : ToolLibraryUrl();
    }
    const bool hasFolder = m_match.capturedLength(u"folder") > 0;
    return ToolLibraryUrl(m_url.left(hasFolder ? fileStart - 1 : fileStart));
}

ToolLibraryUrl ToolLibraryUrl::makeChildUrl(const QString& name) const
{
    VORN_CHECK(isFolder());
    VORN_CHECK(!name.isEmpty());
    return {isRoot() ? name : libraryPath() + '/' + name, m_protocol};
}

QString ToolLibraryUrl::fullFilePath() const
{
    const auto under = [this](const std::wstring& root) {
        return QDir(QString::fromStdWString(root)).filePath(libraryPath());
    };
    switch (m_protocol) {
    case ProtocolType::ToolLibraryRoot:
        return under(FilePaths::get().userLibrariesFolder());
    case ProtocolType::SystemLibraryRoot:
        return under(FilePaths::get().appDataLibrariesFolder());
    case ProtocolType::Cloud:
        return under(FilePaths::get().cloudLibrariesFolder());
    case ProtocolType::Vendor:
        throw ToolLibraries::Exception("Not implemented");
    default:
        // Other protocols have no root folder here. An address without a protocol is returned as
        // the path that it already is.
        return libraryPath();
    }
}

QString ToolLibraryUrl::nodeTypeFromProtocol() const
{
    // Unknown has no table entry, so it must be caught before schemeOf() is dereferenced.
    return isUnknown() ? "Unknown" : schemeOf(m_protocol)->nodeType;
}

QString ToolLibraryUrl::libraryDisplayName() const
{
    static constexpr std::pair<bool (ToolLibraryUrl::*)() const, const char*> ROOT_NAMES[] = {
        {&ToolLibraryUrl::isLocalRootFolder, "Local"},
        {&ToolLibraryUrl::isCloudRootFolder, "Cloud"},
        {&ToolLibraryUrl::isSamplesRootFolder, "Drevan Library"},
        {&ToolLibraryUrl::isDocumentRootFolder, "Documents"},
        {&ToolLibraryUrl::isHubRootFolder, "Hub Libraries"},
        {&ToolLibraryUrl::isVendorRootFolder, "Vendor"},
    };
    // Roots are tested before the fallback below, because they have no file name from which to
    // take a display name.
    for (const auto& [isThatRoot, name] : ROOT_NAMES) {
        if ((this->*isThatRoot)()) {
            return localizedText(name);
        }
    }
    return isSampleLibrary() ? localizedSampleLibraryName() : libraryBaseName();
}

QString ToolLibraryUrl::localizedSampleLibraryName() const
{
    VORN_CHECK(isSampleLibrary());
    const QString name = libraryBaseName();
    const auto sample = std::ranges::find_if(SAMPLE_NAMES, [&](const char* known) { return name == known; });
    // A sample missing from the list is shown under its plain file name.
    return sample == SAMPLE_NAMES.end() ? name : localizedText(*sample);
}

QString ToolLibraryUrl::convertTo(const QString& newExtension) const
{
    return hasVersion() ? m_url.chopped(extension().size()) + newExtension : m_url;
}

QStringList ToolLibraryUrl::allFileExtensions(bool withDot)
{
    // CSV is listed here although it is not a version, while the hub extension is left out.
    return withOrWithoutDot({libraryQvrLibExtension, libraryJsonExtension, libraryToolsExtension, libraryCsvExtension},
                            withDot);
}

QStringList ToolLibraryUrl::atRestFileExtensions(bool withDot, bool includeLegacy)
{
    QStringList extensions{libraryJsonExtension, libraryToolsExtension};
    if (includeLegacy) {
        extensions.append(libraryQvrLibExtension);
    }
    return withOrWithoutDot(extensions, withDot);
}

ToolLibraryUrl ToolLibraryUrl::makeUniqueUrl(const ToolLibraryUrl& url,
                                             const std::function<bool(const QString&)>& isFree)
{
    const QString base = url.libraryBaseName();
    // Number 0 stands for the plain name. If "Mill" and "Mill 1" are taken, the result is "Mill 2"
    // in the same folder and with the same extension. The callback sees names without the
    // extension.
    for (int number = 0; number < MAX_LIBRARY_ID; ++number) {
        const QString candidate = number == 0 ? base : base + ' ' + QString::number(number);
        if (isFree(candidate)) {
            return url.parentUrl().makeChildUrl(candidate + url.extension());
        }
    }
    throw ToolLibraries::IOError("Failed to generate a unique name");
}

ToolLibraryUrl ToolLibraryUrl::makeUniqueUrlOnDisk(const ToolLibraryUrl& url)
{
    // Neither protocol maps to a root folder on disk; for Vendor, fullFilePath() would throw.
    if (url.is(ProtocolType::Vendor) || url.is(ProtocolType::Hub)) {
        throw ToolLibraries::NotSupportedError("Not supported");
    }
    const QDir folder(url.parentUrl().fullFilePath());
    // A name is taken if a library of any stored format has it, the legacy one included:
    // "Mill.tools" blocks "Mill.json". This also keeps a new library off the name to which a
    // legacy file would move when upgraded. Without a version, as for a folder, the bare name is
    // looked up.
    const QStringList endings = url.hasVersion() ? atRestFileExtensions(true, true) : QStringList{QString()};
    return makeUniqueUrl(url, [&](const QString& name) {
        return std::ranges::none_of(endings, [&](const QString& ending) { return folder.exists(name + ending); });
    });
}

bool ToolLibraryUrl::isSystemRootFolder() const
{
    return m_url == schemeOf(ProtocolType::SystemLibraryRoot)->word;
}

} // namespace Vorn::Tools
