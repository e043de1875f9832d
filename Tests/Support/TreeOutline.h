#pragma once

#include "Host/Interface/LibraryMetadataTree.h"

#include <string>
#include <vector>

namespace Vorn::Testing {

/// The addresses of all nodes below one, in the order of the tree; those of read-only nodes end with "!".
inline std::vector<std::string> outline(const ToolLibraries::LibraryMetadataTree& tree, const std::wstring& top)
{
    std::vector<std::string> lines;
    if (const auto* topNode = tree.find(ToolLibraries::ToolLibraryLocator(top))) {
        for (const auto* node : tree.traverseNodes(*topNode)) {
            if (node != topNode) {
                lines.push_back(node->metadata->url().toUtf8() + (node->metadata->isReadOnly() ? "!" : ""));
            }
        }
    }
    return lines;
}

} // namespace Vorn::Testing
