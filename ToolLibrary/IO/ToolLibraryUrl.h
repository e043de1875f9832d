#pragma once

#include "Host/Interface/ToolLibraryLocator.h"
#include "ToolLibrary/Export.h"

#include <QRegularExpressionMatch>
#include <QStringList>

#include <filesystem>
#include <functional>

namespace Vorn::Tools {

enum class ProtocolType {
    Document,
    ToolLibraryRoot,
    SystemLibraryRoot,
    Http,
    Https,
    Cloud,
    All,
    Custom,
    Hub,
    Vendor,
    Unknown
};

/// The address of a node of the library tree: a scheme word, "://" and a path, as in "cloud://Shop/Mill.json".
///
/// An immutable value. Its text is never normalised, and any text gives an address, at worst an unknown one.
class TOOLLIBRARY_EXPORT ToolLibraryUrl {
public:
    /// The kind of library file, by its extension.
    enum Version : int {
        NO_VERSION = -1,
        LEGACY_VERSION = 0,
        JSON_VERSION = 1,
        ZIPPED_VERSION = 2,
        HUB_VERSION = 3
    };

    static const QString libraryQvrLibExtension;
    static const QString libraryJsonExtension;
    static const QString libraryToolsExtension;
    static const QString libraryHubExtension;
    static const QString libraryCsvExtension;
    static const QString libraryP21Extension;
    static const QString libraryGTCExtension;

    /// How many names makeUniqueUrl tries.
    static constexpr int MAX_LIBRARY_ID = 65535;

    ToolLibraryUrl() = default;
    explicit ToolLibraryUrl(const QString& url);
    ToolLibraryUrl(const QString& path, ProtocolType protocol);
    explicit ToolLibraryUrl(const ToolLibraries::ToolLibraryLocator& locator);
    operator ToolLibraries::ToolLibraryLocator() const;

    const QString& url() const { return m_url; }
    ProtocolType protocol() const { return m_protocol; }
    int version() const { return m_version; }

    bool operator==(const ToolLibraryUrl& other) const { return m_url == other.m_url; }
    bool operator<(const ToolLibraryUrl& other) const { return m_url < other.m_url; }

    // The parts of "cloud://Shop/Mill.json"
    QString libraryPath() const;     ///< "Shop/Mill.json"
    QString libraryName() const;     ///< "Shop/Mill"
    QString libraryBaseName() const; ///< "Mill"
    QString extension() const;       ///< ".json"
    std::filesystem::path libraryFileSystemPath() const;

    QString setupName() const;
    ToolLibraryUrl documentUrl() const;
    ToolLibraryUrl parentUrl() const;
    ToolLibraryUrl makeChildUrl(const QString& name) const;

    /// The path under the root folder that FilePaths gives for the protocol. Throws for a vendor address.
    QString fullFilePath() const;

    QString nodeTypeFromProtocol() const;
    QString libraryDisplayName() const;
    QString localizedSampleLibraryName() const;

    static QString currentExtension() { return libraryJsonExtension; }
    QString convertTo(const QString& newExtension) const;
    QString convertToCurrentVersion() const { return convertTo(currentExtension()); }
    bool needsUpgrade() const { return m_version < JSON_VERSION; }
    static QStringList allFileExtensions(bool withDot);
    static QStringList atRestFileExtensions(bool withDot, bool includeLegacy);

    /// The first of the siblings "Name", "Name 1", "Name 2", ... whose name, without extension, `isFree` accepts.
    static ToolLibraryUrl makeUniqueUrl(const ToolLibraryUrl& url, const std::function<bool(const QString&)>& isFree);

    /// A library's name is taken by a file of any library format.
    static ToolLibraryUrl makeUniqueUrlOnDisk(const ToolLibraryUrl& url);

    // By protocol alone, so true of folders too
    bool isValid() const { return !isUnknown(); }
    bool isUnknown() const { return is(ProtocolType::Unknown); }
    bool isAllLibrary() const { return is(ProtocolType::All); }
    bool isCustomFolder() const { return is(ProtocolType::Custom); }
    bool isCustomLibrary() const { return is(ProtocolType::Custom); }
    bool isLocalLibrary() const { return is(ProtocolType::ToolLibraryRoot); }
    bool isSystemLibrary() const { return is(ProtocolType::SystemLibraryRoot); }
    bool isWebLibrary() const { return is(ProtocolType::Http) || is(ProtocolType::Https); }
    bool isSampleLibrary() const { return isSystemLibrary() && m_url.contains(u"Sample"); }

    // Libraries
    bool isLibrary() const { return hasVersion() || isDocumentLibrary() || isSetup(); }
    bool isLibraryFile() const { return hasVersion() && !is(ProtocolType::Hub); }
    bool isCloudLibrary() const { return is(ProtocolType::Cloud) && hasVersion(); }
    bool isHubLibrary() const { return is(ProtocolType::Hub) && hasVersion(); }
    bool isVendorLibrary() const { return is(ProtocolType::Vendor) && hasVersion(); }
    bool isDocumentLibrary() const { return is(ProtocolType::Document) && !isRoot() && !isSetup(); }
    bool isSetup() const { return is(ProtocolType::Document) && libraryPath().contains('/'); }

    // Folders
    bool isFolder() const { return !isLibrary(); }
    bool isLocalFolder() const { return isLocalLibrary() && isFolder(); }
    bool isCloudFolder() const { return is(ProtocolType::Cloud) && isFolder(); }
    bool isHubFolder() const { return is(ProtocolType::Hub) && isFolder(); }
    bool isVendorFolder() const { return is(ProtocolType::Vendor) && isFolder(); }

    // Roots
    bool isCloudRootFolder() const { return is(ProtocolType::Cloud) && isRoot(); }
    bool isHubRootFolder() const { return is(ProtocolType::Hub) && isRoot(); }
    bool isVendorRootFolder() const { return is(ProtocolType::Vendor) && isRoot(); }
    bool isDocumentRootFolder() const { return is(ProtocolType::Document) && isRoot(); }
    bool isLocalRootFolder() const { return isLocalLibrary() && libraryPath() == u"Local"; }
    bool isSamplesRootFolder() const { return isSystemLibrary() && libraryPath() == u"Samples"; }

    /// True only of the bare scheme word, without "://".
    bool isSystemRootFolder() const;

private:
    static QString toUrlString(const QString& path, ProtocolType protocol);
    static ProtocolType toProtocolType(const QString& word);
    static int toVersion(const QString& fileName);

    bool is(ProtocolType protocol) const { return m_protocol == protocol; }
    bool isRoot() const { return libraryPath().isEmpty(); }
    bool hasVersion() const { return m_version != NO_VERSION; }

    QString m_url;
    QRegularExpressionMatch m_match;
    ProtocolType m_protocol = ProtocolType::Unknown;
    int m_version = NO_VERSION;
};

} // namespace Vorn::Tools
