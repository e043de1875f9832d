/*
 * Checks how open documents appear in the tool library: their unique names in the index, the JSON
 * of their setups and operations, the tool data built from a document's table, and the migration
 * of tables of an older version. The index finds the documents without being handed them, so which
 * ones are alive, and in what state, is part of each test's input. Sample tools start as JSON,
 * pass through the converter into a table and are compared as JSON or single values again.
 */
#include "ToolLibrary/Documents/CamDocuments.h"

#include "Tests/Support/Json.h"
#include "Tests/Support/Recorders.h"
#include "Tests/Support/SampleTools.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Documents/DocumentDataStoreBuilder.h"
#include "ToolLibrary/Documents/ToolLibraryMigrator.h"

#include <gmock/gmock.h>

namespace Vorn::Testing {
namespace {

using namespace Tools;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The converter takes a list, so the tool is wrapped in one and the first result taken. The sample
// must therefore be one that yields a tool.
ToolSpecification model(const QVariantMap& tool)
{
    return ToolFormatConverter::convert(QVariantList{tool}, std::nullopt).front();
}

// The traversal gives the root first, so "Documents" heads the list and the documents follow it.
std::vector<std::wstring> names(const CamDocuments& documents)
{
    std::vector<std::wstring> all;
    for (const auto& node : documents.getIndex().traverse()) {
        all.push_back(node->name());
    }
    return all;
}

TEST(CamDocuments, ListsOpenDocumentsUnderUniqueNames)
{
    const VornDocument first(L"Part");
    const TestVornDocument second(L"Part", std::nullopt);
    VornDocument closed(L"Closed");
    const VornDocument closing(L"Closing");
    const VornDocument lost(L"Lost");
    const CamDocuments documents;

    // The index already exists when these three documents change state. They must drop out when it
    // is read, not when it is made.
    closed.close();
    closing.getPlatformDocument()->lock()->beginClosing();
    Jb::DocumentMgr::release(*lost.getPlatformDocument());

    // Recording starts after the state changes, so the single entry comes from reading the index:
    // a lost platform document is reported, while closed and closing ones are passed over
    // silently.
    const UsageEvents events;
    EXPECT_THAT(names(documents), ElementsAre(L"Documents", L"Part", L"Part [1]"));
    EXPECT_THAT(events.entries(), ElementsAre(L"DEFECT_REPORT TOOL_LIBRARY_PLATFORM_DOCUMENT_LOST"));
    // This object still counts all five documents it found when it was made. A new one finds only
    // the two that remain open.
    EXPECT_EQ(documents.urls().size(), 5);
    EXPECT_EQ(CamDocuments().urls().size(), 2);
    EXPECT_FALSE(CamDocuments::document(ToolLibraryUrl("document://no GUID")));
}

TEST(CamDocuments, ANodeTellsWhichOperationUsesWhichTool)
{
    VornDocument document(L"Bracket");
    VornObject& top = *document.addSetup(L"Top");
    document.addSetup(L"Empty");
    VornObject& pocket = *document.addOperation(*document.addFolder(top, L"Roughing"), L"Rest", Strategy::POCKET);
    // The tool number becomes the end of a GUID in hexadecimal, so 10 is expected as 0a. The
    // reference tool gets an entry of its own, with a suffix on the name.
    pocket.setTool(10, {}, std::nullopt);
    pocket.setReferenceTool(3);
    VornObject& edit = *document.addOperation(top, L"Trim", Strategy::TOOLPATH_EDIT);
    // Neither the folder nor the toolpath edit is listed, but the operations below them are. This
    // one shows its source strategy, drill, and has no toolID because no tool was set.
    document.addOperation(edit, L"Holes", Strategy::TOOLPATH)->setSourceStrategyType(Strategy::DRILL);

    CamDocuments documents;
    documents.setActive(&document);
    QVariantMap node = jsonMap(documents.getIndex().traverse().back()->toJson());
    // Taking the URL out checks that it leads back to the document and leaves a map that can be
    // compared with fixed text.
    EXPECT_EQ(CamDocuments::document(ToolLibraryUrl(node.take("url").toString())).get(), &document);
    EXPECT_TRUE(sameJson(node, jsonMap(R"json({
        "name": "Bracket", "type": "document", "parent": "document://", "activeDocument": true, "setups": [
            {"name": "Top", "operations": [
                {"name": "Rest", "strategy": {"id": "pocket", "name": "Pocket"},
                 "toolID": "{00000000-0000-0000-0000-00000000000a}"},
                {"name": "Rest - (Reference Tool)", "strategy": {"id": "pocket", "name": "Pocket"},
                 "toolID": "{00000000-0000-0000-0000-000000000003}"},
                {"name": "Holes", "strategy": {"id": "drill", "name": "Drill"}}]},
            {"name": "Empty", "operations": []}]})json")));
}

TEST(DocumentDataStoreBuilder, NamesToolsByTheirIndexAndLeavesOutThoseOfNoType)
{
    ToolLibrary table;
    // A default tool has no type, so only tool 17 may reach the output.
    table.setTool(3, ToolSpecification());
    table.setTool(17, model(sampleTool("drill")));
    VornDocument document(L"Part", table);

    const QVariantMap expected =
        patched(sampleTool("drill"), {{"guid", "{00000000-0000-0000-0000-000000000011}"},
                                      {"_document_tool_id", 17},
                                      {"_document_tool_reference_guid", sampleTool("drill")["guid"]}});
    EXPECT_TRUE(sameJson(DocumentDataStoreBuilder::createToolJsonDocument(&document).toVariant(),
                         QVariantMap{{"data", QVariantList{expected}}, {"version", 36}}, 1e-9));

    TestVornDocument bare(L"No table", std::nullopt);
    // Without a table the result is an empty object, with neither a version nor an empty data
    // list.
    EXPECT_EQ(DocumentDataStoreBuilder::createToolJsonDocument(&bare).toJson(QJsonDocument::Compact), "{}");
}

TEST(ToolLibraryMigrator, MigratesTheToolsOfAnOldDocumentOnce)
{
    const auto installed = IToolLibraryMigrator::installed().scoped(std::make_shared<ToolLibraryMigrator>());
    const auto shoulderDiameter = [](VornDocument& document) {
        return ToolFormatConverter::convert(document.getToolLibrary()->getTool(1))["geometry"]
            .toMap()["shoulder-diameter"];
    };
    ToolLibrary table;
    table.setTool(1, model(sampleTool("flat end mill")));
    table.setTool(2, ToolSpecification());
    VornDocument current(L"Current", table);
    // Lowered only after the first document was made, so that one keeps the latest version and its
    // shoulder diameter of 9.5.
    table.version = 20;
    VornDocument old(L"Old", table);

    // Before tools had a shoulder diameter, the shoulder was as wide as the cutter.
    EXPECT_EQ(shoulderDiameter(current), 9.5);
    EXPECT_EQ(shoulderDiameter(old), 10);
    EXPECT_EQ(old.getToolLibrary()->version, ToolLibraryVersion::latestVersion());
    // Migration must also get past a tool without a type and leave it as it is.
    EXPECT_EQ(old.getToolLibrary()->getTool(2).getType(), ToolGeometry::UNSPECIFIED);
}

} // namespace
} // namespace Vorn::Testing
