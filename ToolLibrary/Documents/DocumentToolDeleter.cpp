/*
 * Deletes tools from a document in three steps: find the operations that use them, remove the
 * tools from the table, then clear the tool of these operations and invalidate their toolpaths.
 * The search has to come before the clearing, since it matches on the tool index that the
 * operations still hold.
 */
#include "ToolLibrary/Documents/DocumentToolDeleter.h"

#include "Host/Utils/Contract.h"

namespace Vorn::Tools {

namespace {

std::vector<Reference<VornObject>> operationsUsingTools(const VornDocument& document, const std::set<unsigned>& toolIDs)
{
    std::vector<Reference<VornObject>> operations = document.getObjects(document.getOperationIds());
    std::erase_if(operations, [&](const Reference<VornObject>& op) { return !toolIDs.contains(op->getToolIndex()); });
    return operations;
}

void removeToolsFromDocument(VornDocument& document, const std::set<unsigned>& toolIDs)
{
    for (const unsigned index : toolIDs) {
        document.getToolLibrary()->removeTool(index);
    }
    document.setModified(true);
}

void clearOperationTools(const std::vector<Reference<VornObject>>& operations)
{
    for (const Reference<VornObject>& op : operations) {
        VORN_CHECK(op->isOperation());
        {
            // The inner block destroys the editing object before the toolpath is invalidated, so
            // the invalidation runs outside the edit.
            const auto editing = op->beginEditing();
            op->clearTool();
        }
        op->invalidate(ParameterTable::INVALIDATE_TOOLPATH);
    }
}

} // namespace

void DocumentToolDeleter::deleteTools(SafePointer<VornDocument> document, const std::set<unsigned>& toolIDs) const
{
    VORN_CHECK(document);
    VORN_CHECK(!toolIDs.empty());
    const std::vector<Reference<VornObject>> operations = operationsUsingTools(*document, toolIDs);
    // The document is also marked as modified here, even if no operation used the tools.
    removeToolsFromDocument(*document, toolIDs);
    clearOperationTools(operations);
}

} // namespace Vorn::Tools
