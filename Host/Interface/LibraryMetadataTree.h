#pragma once

#include "Host/Interface/LibraryMetadata.h"

#include <list>
#include <memory>
#include <vector>

namespace Vorn::ToolLibraries {

/// The tree of folders and libraries.
///
/// Copies of a tree share the metadata of its nodes, so a node is changed by giving it new metadata.
/// A node stays at its address in memory until it is erased.
class HOST_EXPORT LibraryMetadataTree : public JSONSerializable {
public:
    struct Node {
        std::shared_ptr<LibraryMetadata> metadata;
        std::list<Node> children;
    };

    enum class InsertionPosition {
        FRONT = 0,
        BACK = 1
    };

    /// Puts a node under the parent that it names, or among the roots when the tree has no such parent.
    /// It replaces a sibling of the same address.
    void insert(Node node, InsertionPosition position);
    void insert(std::shared_ptr<LibraryMetadata> metadata) { insert({std::move(metadata)}, InsertionPosition::BACK); }

    /// Removes a node with all that lies below it, if there is one.
    void erase(const ToolLibraryLocator& url);

    /// Null when absent.
    Node* find(const ToolLibraryLocator& url);
    const Node* find(const ToolLibraryLocator& url) const;
    bool contains(const ToolLibraryLocator& url) const { return find(url) != nullptr; }

    // Traversals go depth first, a node before its children.
    std::vector<std::shared_ptr<LibraryMetadata>> traverse() const;
    std::vector<ToolLibraryLocator> traverseUrls() const;
    static std::vector<const Node*> traverseNodes(const Node& top);
    const std::list<Node>& traverseRootNodes() const { return m_roots; }

    /// The array of all nodes, in the order of traversal.
    std::string toJson() const override;

private:
    std::list<Node> m_roots;
};

} // namespace Vorn::ToolLibraries
