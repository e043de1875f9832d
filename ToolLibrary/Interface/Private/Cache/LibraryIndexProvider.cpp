/*
 * Assembles a new tree on each call, putting in the "User Libraries" root first because
 * addToUserLibraries requires it before it hangs the document libraries below.
 */
#include "ToolLibrary/Interface/Private/Cache/LibraryIndexProvider.h"

#include "Host/Utils/Contract.h"
#include "Host/Utils/LocaleRegistry.h"
#include "ToolLibrary/Documents/CamDocuments.h"

namespace Vorn::ToolLibraries {

LibraryMetadataTree LibraryIndexProvider::libraryIndex() const
{
    LibraryMetadataTree index;
    index.insert(allNode());
    addToUserLibraries(index, getDocumentLibraries(), LibraryMetadataTree::InsertionPosition::BACK);
    return index;
}

LibraryMetadataTree LibraryIndexProvider::getDocumentLibraries() const
{
    // Without a document index the tree is empty, and libraryIndex then returns the root alone.
    return m_documents ? m_documents->getIndex() : LibraryMetadataTree();
}

void LibraryIndexProvider::addToUserLibraries(LibraryMetadataTree& index, LibraryMetadataTree&& subtree,
                                              LibraryMetadataTree::InsertionPosition position)
{
    VORN_EXPECTS(index.contains(ToolLibraryLocator::UserLibrariesFolder));
    std::list<LibraryMetadataTree::Node> roots = subtree.traverseRootNodes();
    if (position == LibraryMetadataTree::InsertionPosition::FRONT) {
        // Each insertion at the front pushes the earlier ones back, so A, B, C must go in as C, B,
        // A to end up in order.
        roots.reverse();
    }
    for (LibraryMetadataTree::Node& root : roots) {
        // Set before the insertion, which is told nothing else about where the node belongs.
        root.metadata->setParent(ToolLibraryLocator::UserLibrariesFolder);
        index.insert(std::move(root), position);
    }
}

std::shared_ptr<LibraryMetadata> LibraryIndexProvider::allNode()
{
    return std::make_shared<LibraryMetadata>(localized("User Libraries"), LibraryMetadata::Type::FOLDER,
                                             ToolLibraryLocator::UserLibrariesFolder);
}

} // namespace Vorn::ToolLibraries
