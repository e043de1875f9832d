/*
 * Reads tools, library metadata and batch results from JSON or builds them in code, then checks
 * what comes back out. JSON is compared through `sameJson` on parsed values, not as text. Input
 * that does not fit is met in two ways: a tool answers with an empty value, while metadata throws.
 */
#include "Host/Interface/LibraryMetadataTree.h"
#include "Host/Interface/Results.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/TreeOutline.h"

#include <gmock/gmock.h>

namespace Vorn::Testing {

using namespace ToolLibraries;
using testing::ElementsAre;

TEST(Tool, FindsValuesByParameterNameAndType)
{
    // DC is null here, so the diameter has to come from INSD, 12.7. The vendor is a number on
    // purpose, to be asked for as a string below.
    const Tool tool(R"({"guid": "{0A1B2C3D-0000-4000-8000-000000000001}", "vendor": 5,
                        "geometry": {"DC": null, "INSD": 12.7, "SIG": 118.0}, "post-process": []})");

    EXPECT_EQ(tool.getToolId().guid().asString(), "0a1b2c3d-0000-4000-8000-000000000001");
    EXPECT_EQ(tool.getDouble("tool_diameter"), 12.7);
    EXPECT_EQ(tool.getRawProperty("tool_pointAngle"), Tool::Property(118));
    EXPECT_EQ(tool.getDouble("tool_pointAngle"), 118);
    // A value of another type counts as absent; the 5 is not turned into "5".
    EXPECT_EQ(tool.getString("tool_vendor"), std::nullopt);
    EXPECT_EQ(tool.getToolNumber(), std::nullopt);
    EXPECT_EQ(Tool("no JSON").getDescription(), "");
}

TEST(LibraryMetadata, KeepsKeysThatItDoesNotKnow)
{
    // Neither the type "shelf" nor the error list may be dropped or replaced on the way through
    // `fromJson` and `toJson`.
    const char* node = R"({"name": "Fräser", "type": "shelf", "url": "cloud://F", "parent": "cloud://",
                           "readonly": true, "folderId": "7", "errors": [2400], "oldUrl": "cloud://G"})";
    EXPECT_TRUE(sameJson(jsonMap(LibraryMetadata::fromJson(node)->toJson()), jsonMap(node)));
    // Valid JSON, but a list where an object is needed.
    EXPECT_THROW(LibraryMetadata::fromJson("[]"), InvalidInput);
}

TEST(LibraryMetadataTree, KeepsNodesInOrderAndErasesWholeBranches)
{
    const auto folder = [](const wchar_t* url, const wchar_t* parent) {
        return std::make_shared<LibraryMetadata>(url, LibraryMetadata::Type::FOLDER, ToolLibraryLocator(url),
                                                 ToolLibraryLocator(parent));
    };
    LibraryMetadataTree tree;
    // "a/1" comes in after "b", yet the outline must show it right behind its parent "a".
    for (const auto& node : {folder(L"top", L""), folder(L"a", L"top"), folder(L"b", L"top"), folder(L"a/1", L"a")}) {
        tree.insert(node);
    }
    tree.insert({folder(L"first", L"top")}, LibraryMetadataTree::InsertionPosition::FRONT);
    // The copy is made before the erasure and must still hold "a" with "a/1" afterwards, so the
    // two trees may not share their nodes' arrangement.
    const LibraryMetadataTree copy = tree;
    tree.erase(ToolLibraryLocator(L"a"));

    EXPECT_THAT(outline(copy, L"top"), ElementsAre("first", "a", "a/1", "b"));
    EXPECT_THAT(outline(tree, L"top"), ElementsAre("first", "b"));
}

TEST(Results, ShowItemsErrorsAndConfirmationsInJson)
{
    UpdateToolsResult tools;
    const LibraryTool tool(ToolLibraryLocator(L"cloud://A.json"), Tool(R"({"DC": 6.35})"));
    tools.append(UpdateToolResult(tool));
    // A failed update still names its item, so that the error can be matched to the tool.
    tools.append(UpdateToolResult(tool, "Broken", L"Kaputt"));
    EXPECT_TRUE(sameJson(jsonList(tools.toJson()), jsonList(R"([
        {"item": {"libraryUrl": "cloud://A.json", "tool": {"DC": 6.35}}},
        {"item": {"libraryUrl": "cloud://A.json", "tool": {"DC": 6.35}},
         "error": {"developerText": "Broken", "translatedText": "Kaputt"}}])")));

    ImportLibrariesResult files;
    // The empty optional leaves no key in the JSON, not a null. The same goes for the translated
    // text that the `IOError` below lacks.
    files.append(ImportLibraryResult(Confirmation{std::nullopt, "A", "cloud://A.json", "/A.zip", 3}));
    files.append(ImportLibraryResult(IOError("Gone")));
    EXPECT_TRUE(sameJson(jsonList(files.toJson()), jsonList(R"([
        {"confirmation": {"name": "A", "url": "cloud://A.json", "filePath": "/A.zip", "numberOfTools": 3}},
        {"error": {"developerText": "Gone"}}])")));
}

} // namespace Vorn::Testing
