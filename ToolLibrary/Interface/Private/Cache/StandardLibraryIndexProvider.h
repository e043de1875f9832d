#pragma once

#include "ToolLibrary/IO/ToolLibraryUrl.h"
#include "ToolLibrary/Interface/Private/Cache/LibraryIndexProvider.h"

#include <QString>

#include <map>

namespace Vorn::ToolLibraries {

/// Builds the whole tree: documents, hub, cloud, local, sample and vendor libraries. It scans folders, but opens no
/// library.
class TOOLLIBRARY_EXPORT StandardLibraryIndexProvider : public LibraryIndexProvider {
public:
    LibraryMetadataTree libraryIndex() const override;

    /// By the display name of each library, its path under the vendor root without extension.
    virtual const std::map<QString, QString>& getVendorLibraries() const;
    virtual bool hasWritePermission(const Tools::ToolLibraryUrl& cloudFolder) const;
    virtual bool cloudLibrariesEnabled() const;

    /// Whether the scan passes over a file or folder of that name.
    static bool isHiddenName(const QString& name, bool isFolder);

private:
    void addCloudNodes(LibraryMetadataTree& index) const;
    void addLocalNodes(LibraryMetadataTree& index) const;
    void addSampleNodes(LibraryMetadataTree& index) const;
    void addVendorNodes(LibraryMetadataTree& index) const;
    static void addVendorNodes(LibraryMetadataTree& index, const QString& parentUrl, const QString& path,
                               const QString& displayName);
    void addToIndexRecursive(const Tools::ToolLibraryUrl& url, const ToolLibraryLocator& parent,
                             LibraryMetadataTree& index, bool includeLegacy, bool parentReadOnly) const;
    struct Scan;
    void addToIndexRecursive(const Tools::ToolLibraryUrl& url, const ToolLibraryLocator& parent,
                             LibraryMetadataTree& index, bool parentReadOnly, const QString& realPath,
                             Scan& scan) const;
    bool isReadOnlyCloudAsset(const Tools::ToolLibraryUrl& url, bool parentReadOnly) const;
};

} // namespace Vorn::ToolLibraries
