/*
 * Builds the library tree from several sources in turn. libraryIndex() starts with the base
 * class's tree and puts the hub's nodes behind it. Cloud, local and sample roots then go through
 * one recursive scan, which inserts a folder before its content and hands the folder's read-only
 * state and resolved path down to its children. Vendor nodes come from a fixed table instead, and
 * no folder is scanned for them.
 */
#include "ToolLibrary/Interface/Private/Cache/StandardLibraryIndexProvider.h"

#include "Host/Application/CloudLibraries.h"
#include "Host/Application/VornApplication.h"
#include "Host/Core/FeatureFlag.h"
#include "ToolLibrary/IO/ToolLibraryJsonStorage.h"
#include "ToolLibrary/Interface/Private/Hub/HubToolLibrariesLoader.h"

#include <QDir>
#include <QFileInfo>

#include <set>

namespace Vorn::ToolLibraries {

using Tools::ProtocolType;
using Tools::ToolLibraryUrl;

namespace {

// An entry {"X", "A/B"} gives a folder "A" holding a library shown as "X", whose address ends in
// "B" and the extension. Iteration follows the sorted keys, so the nodes are inserted in order of
// display name and not of this listing.
const std::map<QString, QString> VENDOR_LIBRARIES{
    {"BitsBits Cutting Tools", "BitsBits/BitsBits Cutting Tools"},
    {"Blum Touch Probes", "Blum/Blum Probes"},
    {"DATRON - Cutting Tools", "DATRON/DATRON Cutting Tools"},
    {"Delta Tools - HPC Endmill Solid Carbide", "Delta Tools/HPC Endmill Solid Carbide"},
    {"Destiny Tool", "Destiny Tool/Destiny Tool"},
    {"Fraiser Boss Beaver", "Fraiser Tools/Boss Beaver"},
    {"Fraiser Carbider Poly", "Fraiser Tools/Carbider Poly"},
    {"GARR TOOL", "Garr Tool/Garr Tool"},
    {"Guhring - Solid Hole Making", "Guhring/Solid Hole Making"},
    {"Haas Holders", "Haas Tooling/Haas Holders"},
    {"Haas Tooling", "Haas Tooling/Haas Tooling"},
    {"Haimer Holders", "Haimer/Haimer Holders"},
    {"Harvey Tool - End Mills", "Harvey Tool/End Mills"},
    {"Harvey Tool - Holemaking and Threading", "Harvey Tool/Holemaking and Threading"},
    {"Harvey Tool - Specialty Profiles", "Harvey Tool/Specialty Profiles"},
    {"Helical Solutions - End Mills", "Helical Solutions/End Mills"},
    {"Helical Solutions - Specialty Profiles", "Helical Solutions/Specialty Profiles"},
    {"IMCO - Solid End Mills Imperial", "IMCO/Solid End Mills Imperial"},
    {"IMCO - Solid End Mills Metric", "IMCO/Solid End Mills Metric"},
    {"ISCAR - Holemaking Imperial", "Iscar/Iscar Hole Making Imperial"},
    {"ISCAR - Holemaking Metric", "Iscar/Iscar Hole Making Metric"},
    {"ISCAR - Solid End Mills Imperial", "Iscar/Iscar Solid End Mills Imperial"},
    {"ISCAR - Solid End Mills Metric", "Iscar/Iscar Solid End Mills Metric"},
    {"KYOCERA SGS Carbide Tools Imperial", "SGS Kyocera/SGS Carbide Tools Imperial"},
    {"KYOCERA SGS Carbide Tools Metric", "SGS Kyocera/SGS Carbide Tools Metric"},
    {"NEXGEN Tooling", "NexGen Tooling/NexGen Tooling"},
    {"OSG Tools - End Mills", "OSG/End Mills"},
    {"Renishaw - OMP Probes", "Renishaw/Renishaw - OMP Probes"},
    {"Sandvik Coromant - Solid End Mills", "Sandvik Coromant/Solid End Mills"},
    {"Sandvik Coromant - Solid Hole Making", "Sandvik Coromant/Solid Hole Making"},
    {"SwiftCARB - End Mills", "SwiftCARB/End Mills"},
    {"Tormach - 15L Slant-PRO - Starter", "Tormach/Tormach - 15L Slant-PRO - Starter"},
    {"Tormach - PCNC 1100 - Starter", "Tormach/Tormach - PCNC 1100 - Starter"},
    {"Tormach - PCNC 440, PCNC 770 - Starter", "Tormach/Tormach - PCNC 440, PCNC 770 - Starter"},
    {"Valor Holemaking", "Valor Holemaking/Valor Holemaking"},
};

// The type follows from the address alone: whatever is not a library becomes a folder. Only the
// vendor root is inserted without a parent.
void insertNode(LibraryMetadataTree& index, const QString& name, const ToolLibraryUrl& url,
                std::optional<ToolLibraryLocator> parent, bool isReadOnly)
{
    const auto type = url.isLibrary() ? LibraryMetadata::Type::LIBRARY : LibraryMetadata::Type::FOLDER;
    index.insert(std::make_shared<LibraryMetadata>(name.toStdWString(), type, url, std::move(parent), isReadOnly));
}

} // namespace

LibraryMetadataTree StandardLibraryIndexProvider::libraryIndex() const
{
    LibraryMetadataTree index = LibraryIndexProvider::libraryIndex();
    addToUserLibraries(index, HubToolLibrariesLoader::getIndex(), LibraryMetadataTree::InsertionPosition::BACK);
    addCloudNodes(index);
    addLocalNodes(index);
    addSampleNodes(index);
    addVendorNodes(index);
    return index;
}

const std::map<QString, QString>& StandardLibraryIndexProvider::getVendorLibraries() const
{
    return VENDOR_LIBRARIES;
}

bool StandardLibraryIndexProvider::hasWritePermission(const ToolLibraryUrl& cloudFolder) const
{
    // Where the cloud libraries cannot be had the answer is no, so that cloud folders then count
    // as read-only.
    const SafePointer<CloudLibraries> cloud = CloudLibraries::get(CloudLibraries::LibraryType::TOOLS);
    return cloud && cloud->userCanWriteToFolder(cloudFolder.libraryFileSystemPath());
}

bool StandardLibraryIndexProvider::cloudLibrariesEnabled() const
{
    return CloudLibraries::EnableCloudLibraries();
}

bool StandardLibraryIndexProvider::isHiddenName(const QString& name, bool isFolder)
{
    // The second test is for folders alone and looks at the name up to its first dot: "_XRef_" and
    // "_XRef_.old" are hidden, but "_XRef_2" is not, nor is a file "_XRef_.json".
    return name.startsWith('.') || (isFolder && name.section('.', 0, 0) == u"_XRef_");
}

void StandardLibraryIndexProvider::addCloudNodes(LibraryMetadataTree& index) const
{
    if (cloudLibrariesEnabled()) {
        const ToolLibraryUrl root("", ProtocolType::Cloud);
        addToIndexRecursive(root, ToolLibraryLocator::UserLibrariesFolder, index, true, !hasWritePermission(root));
    }
}

void StandardLibraryIndexProvider::addLocalNodes(LibraryMetadataTree& index) const
{
    if (!VornApplication::isAppStreamMachine()) {
        // This has to come before the scan, or a library that it creates would be missing from
        // this tree.
        Tools::ToolLibraryJsonStorage::makeDefaultLocalLibrary();
        const ToolLibraryUrl root("Local", ProtocolType::ToolLibraryRoot);
        addToIndexRecursive(root, ToolLibraryLocator::UserLibrariesFolder, index, true, false);
    }
}

void StandardLibraryIndexProvider::addSampleNodes(LibraryMetadataTree& index) const
{
    const ToolLibraryUrl root("Samples", ProtocolType::SystemLibraryRoot);
    addToIndexRecursive(root, ToolLibraryLocator::UserLibrariesFolder, index, false, true);
    // The scan lists whatever the folder holds, so this one library is taken out again afterwards.
    if (!FeatureFlagCheck::isAdditiveTechDED()) {
        index.erase(root.makeChildUrl("Depositing Tools.json"));
    }
}

void StandardLibraryIndexProvider::addVendorNodes(LibraryMetadataTree& index) const
{
    const ToolLibraryUrl root("", ProtocolType::Vendor);
    insertNode(index, root.libraryDisplayName(), root, std::nullopt, false);
    for (const auto& [displayName, path] : getVendorLibraries()) {
        addVendorNodes(index, root.url(), path, displayName);
    }
}

void StandardLibraryIndexProvider::addVendorNodes(LibraryMetadataTree& index, const QString& parentUrl,
                                                  const QString& path, const QString& displayName)
{
    // Each call takes one folder off the path. "A/B" has its slash at 1: the first call adds the
    // folder parentUrl + "A/" under the name "A", and the second gets "B", finds no slash and adds
    // the library parentUrl + "A/B" plus the extension under the display name.
    const ToolLibraryUrl parent(parentUrl);
    const qsizetype slash = path.indexOf('/');
    if (slash < 0) {
        const ToolLibraryUrl library(parentUrl + path + ToolLibraryUrl::libraryJsonExtension);
        insertNode(index, displayName, library, parent, true);
        return;
    }
    // Unlike any other, the address of a vendor's folder ends with its slash.
    const ToolLibraryUrl folder(parentUrl + path.left(slash + 1));
    // Several libraries may share a vendor's folder, and only the first of them adds it.
    if (!index.contains(folder)) {
        insertNode(index, path.left(slash), folder, parent, true);
    }
    // The next level joins its part by plain concatenation, so the address handed on must still
    // end with the slash.
    addVendorNodes(index, folder.url(), path.mid(slash + 1), displayName);
}

/// One scan of a root folder, and the real path of every folder and library that it has listed.
struct StandardLibraryIndexProvider::Scan {
    bool includeLegacy;
    QString root;
    // Starts with the root itself, so that a link back to it is refused. It must stay declared
    // after `root`, because members are initialised in that order.
    std::set<QString> listed{root};

    /// A link to what is listed under another name would give it a second address, and a save through one address
    /// would undo the saves through the other. A link to a folder above would repeat that folder below itself.
    bool lists(const QString& realPath, bool isLink)
    {
        // A link to something below the root is refused without being recorded, so the real entry
        // can still be listed when its turn comes. The added slash keeps "/r2" from counting as
        // below "/r". With the root "/a/r", a link to "/a" is listed, but the "r" found inside it
        // is the root again and is refused.
        return !(isLink && realPath.startsWith(root + '/')) && listed.insert(realPath).second;
    }
};

void StandardLibraryIndexProvider::addToIndexRecursive(const ToolLibraryUrl& url, const ToolLibraryLocator& parent,
                                                       LibraryMetadataTree& index, bool includeLegacy,
                                                       bool parentReadOnly) const
{
    // Link targets are compared with this path in resolved form, so the root has to be resolved as
    // well.
    Scan scan{.includeLegacy = includeLegacy, .root = QFileInfo(url.fullFilePath()).canonicalFilePath()};
    addToIndexRecursive(url, parent, index, parentReadOnly, scan.root, scan);
}

void StandardLibraryIndexProvider::addToIndexRecursive(const ToolLibraryUrl& url, const ToolLibraryLocator& parent,
                                                       LibraryMetadataTree& index, bool parentReadOnly,
                                                       const QString& realPath, Scan& scan) const
{
    const bool isReadOnly = url.isSystemLibrary() || isReadOnlyCloudAsset(url, parentReadOnly);
    insertNode(index, url.libraryDisplayName(), url, parent, isReadOnly);
    if (url.isLibrary()) {
        return;
    }

    const QStringList suffixes = ToolLibraryUrl::atRestFileExtensions(false, scan.includeLegacy);
    // Sorting by name settles which link wins: of two in one folder that lead to the same outside
    // target, the first is listed and the other skipped.
    const QDir folder(url.fullFilePath(), {}, QDir::Name | QDir::DirsFirst,
                      QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : folder.entryInfoList()) {
        // Folders pass whatever their suffix. Of a file's name only the part after the last dot
        // counts, and its case matters.
        if (isHiddenName(entry.fileName(), entry.isDir()) || !(entry.isDir() || suffixes.contains(entry.suffix()))) {
            continue;
        }
        // The parent's path is resolved already, so joining the name gives the real path of an
        // ordinary entry. Only a link has to be looked up.
        const QString entryPath =
            entry.isSymLink() ? entry.canonicalFilePath() : QDir(realPath).filePath(entry.fileName());
        if (scan.lists(entryPath, entry.isSymLink())) {
            // The address keeps the name found here while `entryPath` follows the link, so a
            // linked folder appears under the link's name.
            addToIndexRecursive(url.makeChildUrl(entry.fileName()), url, index, isReadOnly, entryPath, scan);
        }
    }
}

bool StandardLibraryIndexProvider::isReadOnlyCloudAsset(const ToolLibraryUrl& url, bool parentReadOnly) const
{
    // A cloud folder is judged by its own permission, whatever its parent's, while a cloud library
    // takes the state of the folder that holds it. Anything else is not read-only by this test.
    return url.isCloudFolder() ? !hasWritePermission(url) : url.isCloudLibrary() && parentReadOnly;
}

} // namespace Vorn::ToolLibraries
