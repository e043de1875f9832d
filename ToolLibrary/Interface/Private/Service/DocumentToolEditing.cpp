/*
 * Creates, edits and removes a single tool in the library of an open document. The entry point
 * moves the work to the main thread, resolves the document, turns the tool into a variant map and
 * picks the operation. Create and edit both pass through one fill step that converts the map to a
 * specification, checks it and registers its geometries before the document's library is given the
 * result. Edit and remove first look up the tool's id in the document and throw when it is not
 * there.
 */
#include "Host/Documents/DocumentToolReplacer.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Documents/DocumentToolDeleter.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"
#include "ToolLibrary/Interface/Private/Service/ToolLibraryInterfaceImpl.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"
#include "ToolLibrary/Util/GuidUtil.h"
#include "ToolLibrary/Util/TaskDispatcher.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

namespace Vorn::ToolLibraries {

using Tools::DocumentToolVariantMapUtil;
using Tools::ToolFormatConverter;
using Tools::ToolVariantMapUtil;

namespace {

unsigned indexInDocument(VornDocument& document, const QVariantMap& tool)
{
    if (!DocumentToolVariantMapUtil::isDocumentTool(tool)) {
        throw InvalidInput("Not a document tool");
    }
    const unsigned toolId = DocumentToolVariantMapUtil::getDocumentToolId(tool);
    // Id 0 is treated as a broken contract, not as a missing tool, so it is caught before the
    // library is asked.
    VORN_CHECK(toolId);
    if (!document.getToolLibrary()->hasTool(toolId)) {
        throw ToolMissing("Tool not found in the document");
    }
    return toolId;
}

QVariantMap deleteDocumentTool(VornDocument& document, const QVariantMap& tool)
{
    // The id is looked up first, so a foreign or missing tool throws before anything is deleted.
    Tools::DocumentToolDeleter().deleteTools(&document, {indexInDocument(document, tool)});
    return tool;
}

} // namespace

std::optional<QVariantMap> ToolLibraryInterfaceImpl::updateDocumentTool(const Tool& tool, const ToolLibraryUrl& url,
                                                                        UpdateToolsOperationType type) const
{
    return onMainThread([&]() -> std::optional<QVariantMap> {
        VORN_CHECK(url.isDocumentLibrary());
        const SafePointer<VornDocument> document = Tools::CamDocuments::document(url);
        if (!document) {
            throw LibraryMissing("Document not found");
        }
        const QVariantMap map = JsonConvert::toQVariantMap(tool.toJson());
        if (map.isEmpty()) {
            throw InvalidInput("Invalid tool");
        }

        switch (type) {
        case UpdateToolsOperationType::CREATE:
            return createDocumentTool(*document, map);
        case UpdateToolsOperationType::REMOVE:
            return deleteDocumentTool(*document, map);
        case UpdateToolsOperationType::EDIT:
            return editDocumentTool(*document, map);
        }
        // Reached only by a value outside the three cases above, since each of them returns.
        VORN_UNEXPECTED("Restricted flow");
        throw Exception("Invalid update tools request type");
    });
}

QVariantMap ToolLibraryInterfaceImpl::createDocumentTool(VornDocument& document, QVariantMap tool) const
{
    const unsigned index = document.getToolLibrary()->allocateId();
    const QString referenceGuid = GuidUtil::createGuid();
    ToolVariantMapUtil::applyGUID(GuidUtil::fakeGuid(index), tool);
    // Old document information goes before the new is added, so a tool copied from elsewhere keeps
    // none of it beside its new index.
    DocumentToolVariantMapUtil::removeDocumentToolInformation(tool);
    DocumentToolVariantMapUtil::addDocumentToolInformation(tool, index, referenceGuid);
    // May replace geometry ids in the map, so it must run before the map is converted below; the
    // returned map then names the same geometries as the stored tool.
    prepareNewTool3DGeometry(tool, Tools::CamDocuments::urlOf(document));

    ToolSpecification specification;
    fillDocumentTool(document, tool, specification);
    // Set after the fill, so that the conversion cannot replace it. It is the same GUID that the
    // map carries as its reference, while the map's own GUID is derived from the index.
    specification.setGUID(referenceGuid.toStdWString());
    document.getToolLibrary()->setTool(index, specification);
    document.setModified(true);
    return tool;
}

std::optional<QVariantMap> ToolLibraryInterfaceImpl::editDocumentTool(VornDocument& document,
                                                                      const QVariantMap& tool) const
{
    const unsigned index = indexInDocument(document, tool);
    ToolSpecification specification = document.getToolLibrary()->getTool(index);
    specification.invalidate();
    fillDocumentTool(document, tool, specification);
    // When the replacer declines, the caller gets no tool and the document is not marked as
    // modified.
    if (!DocumentToolReplacer(m_userInteraction).overwriteToolSpecification(&document, index, specification)) {
        return std::nullopt;
    }
    document.setModified(true);
    return tool;
}

void ToolLibraryInterfaceImpl::fillDocumentTool(const VornDocument& document, const QVariantMap& tool,
                                                ToolSpecification& specification) const
{
    // A tool of no known type would vanish from the document's library, and one that breaks a rule would make all of it
    // unreadable.
    if (ToolVariantMapUtil::getToolGeometryType(tool) == ToolGeometry::UNSPECIFIED) {
        throw InvalidInput("Invalid tool");
    }
    ToolFormatConverter::convert(tool, specification, std::nullopt);
    // The rules are checked on the specification converted back, that is, on what the document
    // would hold and not on what the caller sent.
    RapidjsonToolLibrary::checkToolRules(ToolFormatConverter::convert(specification));

    // Restoring comes first because the registry update skips geometries that are not loaded.
    restore3DGeometry(specification);
    update3DGeometryMap(specification, Tools::CamDocuments::urlOf(document));
}

} // namespace Vorn::ToolLibraries
