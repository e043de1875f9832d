/*
 * Keeps the library nodes as nested lists and finds them by comparing addresses through the whole
 * tree, without an index. Inserting looks up the parent at that moment, so a parent has to be in
 * the tree before its children; a node that went to the roots is not moved when its parent arrives
 * later.
 */
#include "Host/Interface/LibraryMetadataTree.h"

#include "Host/Interface/Results.h"

#include <algorithm>
#include <utility>

namespace Vorn::ToolLibraries {

namespace {

using Node = LibraryMetadataTree::Node;

auto hasUrl(const ToolLibraryLocator& url)
{
    return [&url](const Node& node) { return node.metadata->url() == url; };
}

// Serves const and mutable trees alike: the return type follows the constness of the list.
template <class Nodes>
auto findIn(Nodes& nodes, const ToolLibraryLocator& url) -> decltype(&nodes.front())
{
    for (auto& node : nodes) {
        if (auto* found = hasUrl(url)(node) ? &node : findIn(node.children, url)) {
            return found;
        }
    }
    return nullptr;
}

// Searches a whole list of siblings before going deeper, and stops after the first list that held
// a match.
bool eraseFrom(std::list<Node>& nodes, const ToolLibraryLocator& url)
{
    return nodes.remove_if(hasUrl(url)) > 0 ||
           std::ranges::any_of(nodes, [&](Node& node) { return eraseFrom(node.children, url); });
}

void collect(const Node& node, std::vector<const Node*>& nodes)
{
    nodes.push_back(&node);
    for (const Node& child : node.children) {
        collect(child, nodes);
    }
}

} // namespace

void LibraryMetadataTree::insert(Node node, InsertionPosition position)
{
    const std::optional<ToolLibraryLocator>& parentUrl = node.metadata->parent();
    Node* parent = parentUrl ? find(*parentUrl) : nullptr;
    std::list<Node>& siblings = parent ? parent->children : m_roots;
    // Only this list is searched, so a node of the same address elsewhere stays. The replaced
    // node's children go with it; the new node brings its own. Removal comes first because begin()
    // could otherwise refer to the removed node.
    siblings.remove_if(hasUrl(node.metadata->url()));
    siblings.insert(position == InsertionPosition::FRONT ? siblings.begin() : siblings.end(), std::move(node));
}

void LibraryMetadataTree::erase(const ToolLibraryLocator& url)
{
    eraseFrom(m_roots, url);
}

Node* LibraryMetadataTree::find(const ToolLibraryLocator& url)
{
    return findIn(m_roots, url);
}

const Node* LibraryMetadataTree::find(const ToolLibraryLocator& url) const
{
    return findIn(m_roots, url);
}

std::vector<std::shared_ptr<LibraryMetadata>> LibraryMetadataTree::traverse() const
{
    std::vector<std::shared_ptr<LibraryMetadata>> all;
    for (const Node& root : m_roots) {
        for (const Node* node : traverseNodes(root)) {
            all.push_back(node->metadata);
        }
    }
    return all;
}

std::vector<ToolLibraryLocator> LibraryMetadataTree::traverseUrls() const
{
    std::vector<ToolLibraryLocator> urls;
    for (const auto& metadata : traverse()) {
        urls.push_back(metadata->url());
    }
    return urls;
}

std::vector<const Node*> LibraryMetadataTree::traverseNodes(const Node& top)
{
    std::vector<const Node*> nodes;
    collect(top, nodes);
    return nodes;
}

std::string LibraryMetadataTree::toJson() const
{
    std::vector<const JSONSerializable*> nodes;
    for (const auto& metadata : traverse()) {
        // The pointers outlive the vector that traverse() returned, because the tree still owns
        // the metadata.
        nodes.push_back(metadata.get());
    }
    return UpdateMultipleImpl::convert(nodes);
}

} // namespace Vorn::ToolLibraries
