/*
 * Presents the open CAM documents as tool libraries. A refresh stores the addresses of the usable
 * documents, and later calls resolve these addresses back to documents, testing again whether they
 * are still usable. The index is built from that result: one folder, then a node per document with
 * its setups, their operations and the tools used. The nodes copy names and tool ids, so they do
 * not follow later changes in a document. Serialization extends the JSON of the base class.
 */
#include "ToolLibrary/Documents/CamDocuments.h"

#include "Host/Application/Analytics.h"
#include "Host/Application/VornApplication.h"
#include "Host/Platform/MinifiedJsonCpp.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/Messages.h"
#include "ToolLibrary/Util/GuidUtil.h"

#include <set>

namespace Vorn::Tools {

using Messages::fromWideUnicodeToUTF8;
using ToolLibraries::LibraryMetadata;
using ToolLibraries::LibraryMetadataTree;
using ToolLibraries::ToolLibraryLocator;

namespace {

// An open document normally needs a platform document that still exists and is not closing. One
// that has no platform document at all passes only if it is a TestVornDocument. A platform
// document that has expired is reported and makes the result false.
bool isValid(const SafePointer<VornDocument>& document)
{
    if (!VornDocument::isDocumentOpen(document)) {
        return false;
    }
    if (!document->getPlatformDocument()) {
        return dynamic_cast<const TestVornDocument*>(document.get()) != nullptr;
    }
    const std::shared_ptr<Jb::Document> platformDocument = document->getPlatformDocument()->lock();
    if (!platformDocument) {
        Analytics::QVR::DEFECT_REPORT(L"TOOL_LIBRARY_PLATFORM_DOCUMENT_LOST");
    }
    return platformDocument && !platformDocument->isClosing();
}

CamDocuments::StrategyMetadata getStrategyDetails(const VornObject& operation)
{
    // A toolpath strategy is replaced by the type of its source strategy, so both id and title
    // describe the source.
    const Strategy::Type type = Strategy::isToolpathStrategy(operation.getStrategyType())
                                    ? operation.getSourceStrategyType()
                                    : operation.getStrategyType();
    return {Messages::getAsWideString(Strategy::getStrategyANSIName(type)),
            Strategy::getStrategyTitleMessage(type).getMessage()};
}

// Adds one entry, or two if the operation has a reference tool. "Pocket1" with both tools gives
// "Pocket1" and "Pocket1 - (Reference Tool)", with the same strategy but separate tool ids.
// Without a tool of its own, the first entry keeps an empty toolId.
void addOperationDetailsToList(const VornObject& operation, std::vector<CamDocuments::OperationMetadata>& list)
{
    VORN_CHECK_THAT(operation.isOperation(), "object->isOperation()");
    const CamDocuments::StrategyMetadata strategy = getStrategyDetails(operation);
    list.push_back({operation.getDisplayName(), strategy});
    if (operation.hasTool()) {
        list.back().toolId = GuidUtil::documentToolIndexToToolId(operation.getToolIndex());
    }
    if (operation.hasReferenceTool()) {
        list.push_back({operation.getDisplayName() + localized(" - (Reference Tool)"), strategy,
                        GuidUtil::documentToolIndexToToolId(operation.getReferenceToolIndex())});
    }
}

std::vector<Reference<VornObject>> getFilteredOperationsForSetup(const VornDocument& document, const VornObject& setup)
{
    VORN_CHECK_THAT(setup.isSetup(), "object->isSetup()");
    return document.getObjects(ToolpathEditUtils::replaceWithLeafToolpaths(document.getAllOperations(setup), document));
}

std::vector<CamDocuments::SetupMetadata> getSetupsDetails(const VornDocument& document)
{
    std::vector<CamDocuments::SetupMetadata> setups;
    for (const Reference<VornObject>& setup : document.getSetupObjects()) {
        setups.push_back({setup->getDisplayName()});
        for (const Reference<VornObject>& operation : getFilteredOperationsForSetup(document, *setup)) {
            addOperationDetailsToList(*operation, setups.back().operations);
        }
    }
    return setups;
}

// Returns the name itself if it is free, otherwise with the first free number. Three documents
// called "Part" become "Part", "Part [1]" and "Part [2]". The number is added to the original
// name, not to the last candidate, so suffixes do not pile up.
std::wstring takeUniqueName(const std::wstring& name, std::set<std::wstring>& taken)
{
    std::wstring candidate = name;
    // The insertion both tests and reserves the candidate. A document really named "Part [1]" that
    // came earlier makes the loop go on to 2.
    for (int number = 1; !taken.insert(candidate).second; ++number) {
        candidate = name + L" [" + std::to_wstring(number) + L']';
    }
    return candidate;
}

Json::Value describe(const CamDocuments::OperationMetadata& operation)
{
    Json::Value json;
    json["name"] = fromWideUnicodeToUTF8(operation.name);
    json["strategy"]["id"] = fromWideUnicodeToUTF8(operation.strategy.id);
    json["strategy"]["name"] = fromWideUnicodeToUTF8(operation.strategy.name);
    // The key is left out when there is no tool, so readers must expect operations without
    // "toolID".
    if (operation.toolId) {
        json["toolID"] = '{' + operation.toolId->guid().asString() + '}';
    }
    return json;
}

Json::Value describe(const CamDocuments::SetupMetadata& setup)
{
    Json::Value json;
    json["name"] = fromWideUnicodeToUTF8(setup.name);
    // Setting the array type first makes a setup without operations give an empty array instead of
    // null.
    json["operations"] = Json::arrayValue;
    for (const CamDocuments::OperationMetadata& operation : setup.operations) {
        json["operations"].append(describe(operation));
    }
    return json;
}

} // namespace

// The last base argument is the locator of the "Documents" folder, the same one that getIndex
// gives to its folder node.
CamDocuments::DocumentLibraryMetadata::DocumentLibraryMetadata(std::wstring_view name, Type type,
                                                               ToolLibraryLocator url, bool isActiveDocument,
                                                               std::vector<SetupMetadata> setups)
    : LibraryMetadata(name, type, std::move(url), ToolLibraryLocator::DocumentsFolder),
      m_isActiveDocument(isActiveDocument),
      m_setups(std::move(setups))
{
}

std::string CamDocuments::DocumentLibraryMetadata::toJson() const
{
    Json::Value json = MinifiedJsonCpp::parse(LibraryMetadata::toJson());
    // The key is written only for the active document, so its absence means false.
    if (m_isActiveDocument) {
        json["activeDocument"] = true;
    }
    json["setups"] = Json::arrayValue;
    for (const SetupMetadata& setup : m_setups) {
        json["setups"].append(describe(setup));
    }
    return MinifiedJsonCpp::write(json);
}

// Rebuilds the address list from scratch. The active document and the setup objects are not
// touched.
void CamDocuments::refresh()
{
    VORN_CHECK_THAT(Thread::isMainThread(), "VornDocument::openDocuments is not safe to access from another thread");
    m_urls.clear();
    for (const auto& [guid, document] : VornDocument::openDocuments()) {
        if (isValid(document)) {
            m_urls.append(urlOf(guid));
        }
    }
}

// A setup address is first reduced to that of its document, whose library path is the GUID text
// written by urlOf. The validity test is repeated because the document may have begun to close
// since the address was made.
SafePointer<VornDocument> CamDocuments::document(const ToolLibraryUrl& url)
{
    VORN_CHECK_THAT(url.isDocumentLibrary() || url.isSetup(), "url.isDocumentLibrary()");
    const Guid guid = Guid::fromString(url.documentUrl().libraryPath().toStdString());
    const SafePointer<VornDocument> document = VornDocument::getOpenDocument(guid);
    return isValid(document) ? document : nullptr;
}

// Addresses whose document is no longer usable are skipped but stay in m_urls until the next
// refresh, so the result can be shorter than that list.
std::vector<SafePointer<VornDocument>> CamDocuments::documents() const
{
    std::vector<SafePointer<VornDocument>> documents;
    for (const ToolLibraryUrl& url : m_urls) {
        if (SafePointer<VornDocument> open = document(url)) {
            documents.push_back(std::move(open));
        }
    }
    return documents;
}

ToolLibraryUrl CamDocuments::urlOf(const Guid& guid)
{
    return {QString::fromStdString(guid.asString()), ProtocolType::Document};
}

ToolLibraryUrl CamDocuments::urlOf(const SafePointer<VornDocument>& document)
{
    VORN_CHECK(document.isValid());
    return document ? urlOf(*document) : ToolLibraryUrl();
}

QStringList CamDocuments::urls() const
{
    QStringList texts;
    for (const ToolLibraryUrl& url : m_urls) {
        texts.append(url.url());
    }
    // Document addresses come first in the order of the last refresh, then the setup addresses in
    // the sorted key order of QMap.
    return texts + m_setupObjects.keys();
}

LibraryMetadataTree CamDocuments::getIndex() const
{
    LibraryMetadataTree index;
    index.insert(std::make_shared<LibraryMetadata>(localized("Documents"), LibraryMetadata::Type::FOLDER,
                                                   ToolLibraryLocator::DocumentsFolder, std::nullopt, false));
    // Names are unique within one call only. The suffix a document gets depends on its place in
    // the list and can change between two calls.
    std::set<std::wstring> names;
    for (const SafePointer<VornDocument>& document : documents()) {
        index.insert(std::make_shared<DocumentLibraryMetadata>(takeUniqueName(document->getName(), names),
                                                               LibraryMetadata::Type::DOCUMENT, urlOf(*document),
                                                               document == m_active, getSetupsDetails(*document)));
    }
    return index;
}

} // namespace Vorn::Tools
