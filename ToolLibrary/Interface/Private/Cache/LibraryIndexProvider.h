#pragma once

#include "Host/Interface/LibraryMetadataTree.h"
#include "ToolLibrary/Export.h"

#include <memory>

namespace Vorn::Tools {
class CamDocuments;
}

namespace Vorn::ToolLibraries {

/// Builds the bare library tree: "User Libraries" with the libraries of the open documents. It keeps no tree.
class TOOLLIBRARY_EXPORT LibraryIndexProvider {
public:
    virtual LibraryMetadataTree libraryIndex() const;
    virtual ~LibraryIndexProvider() = default;

    void setDocumentIndex(std::shared_ptr<Tools::CamDocuments> documents) { m_documents = std::move(documents); }
    LibraryMetadataTree getDocumentLibraries() const;

    /// Moves the roots of the subtree, in their order, under "User Libraries".
    static void addToUserLibraries(LibraryMetadataTree& index, LibraryMetadataTree&& subtree,
                                   LibraryMetadataTree::InsertionPosition position);

protected:
    static std::shared_ptr<LibraryMetadata> allNode();

private:
    std::shared_ptr<Tools::CamDocuments> m_documents;
};

} // namespace Vorn::ToolLibraries
