/*
 * Drives the tool library service's lookups through the shared fixture and checks paging,
 * revalidation, searches, tool numbers, unused tools, previews and calls out to the user. Most
 * tests first write library files under the temporary home or activate a document and put tools in
 * it, then query the service and compare what comes back. A document's tools are addressed by the
 * locator that activating it returns. Several tests query from a second thread, two of them while
 * the main thread keeps changing the same document.
 */
#include "Host/Application/VornApplication.h"
#include "Host/Core/Options.h"
#include "Host/Rendering/ToolMeshRenderer.h"
#include "Tests/Support/ServiceFixture.h"
#include "ToolLibrary/Interface/mode/ModeConfigurations.h"

#include <QCoreApplication>

#include <future>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using ServiceQueries = ServiceFixture;

// Lays a tool number and a diameter over the named sample tool. The diameter is stored under DC,
// and the page test below filters and sorts on it as tool_diameter.
QVariantMap numbered(int number, const QString& description = "Mill", double diameter = 10)
{
    return patched(namedTool(description),
                   {{"post-process", QVariantMap{{"number", number}}}, {"geometry", QVariantMap{{"DC", diameter}}}});
}

// Keeps the order of the array, so callers can check sorting as well as content.
std::vector<std::string> descriptionsIn(const Json::Value& tools)
{
    std::vector<std::string> texts;
    for (const Json::Value& tool : tools) {
        texts.push_back(tool["description"].asString());
    }
    return texts;
}

TEST_F(ServiceQueries, TheFactoryGivesOneServiceForAsLongAsTheHostHoldsIt)
{
    VornDocument document(L"Part");
    const auto operation = document.addOperation(*document.addSetup(L"Top"), L"Face", Strategy::FACE);
    // Constructing a document does not make it the active one; the service reports a url for it
    // only after the factory has been given the document.
    EXPECT_EQ(service().getActiveDocumentUrl(), std::nullopt);

    const auto mode = std::make_shared<SelectReferenceModeConfiguration>(operation);
    EXPECT_EQ(Factory::make(&document, nullptr, mode, std::nullopt, std::nullopt).get(), &service());
    // This call passes a document but no mode, and the reference mode set by the call before it
    // stays in force.
    EXPECT_EQ(Factory::make({.document = &document})->getToolSelectionType(), ToolSelectType::REFERENCE_TOOL);
    EXPECT_EQ(service().getAllLibraryUrls().front(), service().getActiveDocumentUrl());

    stop();
    // After the stop the selection type is back to the operation tool, so the mode does not
    // outlive the service that held it.
    EXPECT_EQ(service().getToolSelectionType(), ToolSelectType::OPERATION_TOOL);
}

// Filter, search text, sort, offset and limit are applied over four sources in one request: a
// file, an unreadable file, a setup of a document and the document itself.
TEST_F(ServiceQueries, APageCrossesFilesAndDocumentsFromAnyThread)
{
    const auto mills = writeLibrary("Mills.json", {numbered(1, "Alu 12", 12), numbered(2, "Steel", 8),
                                                   numbered(3, "Alu 6.35", 6.35), numbered(4, "Alu 3", 3)});
    // A lone brace is incomplete JSON, so this library cannot be parsed. It gets an error entry in
    // the page and adds nothing to the counts.
    home.write("libraries/Local/Broken.json", "{");
    VornDocument document(L"Part");
    const ToolLibraryLocator part = activate(document);
    service().createTools({inLibrary(part, numbered(5, "Alu in use")), inLibrary(part, numbered(6, "Alu spare", 11))});
    VornObject& setup = *document.addSetup(L"Top");
    // The 1 picks the document's first tool, "Alu in use", whose post-process number is 5; the two
    // numberings are separate.
    document.addOperation(setup, L"Face", Strategy::FACE)->setTool(1, {}, std::nullopt);
    const ToolLibraryLocator top(part.url() + L"/Top");

    const auto browse = [&] {
        service().refreshDocumentLibraries();
        // Sorting works inside each library, and the libraries follow in request order. With
        // diameter above 5 and "ALU" matched regardless of case, the sequence is Alu 12, Alu 6.35
        // from the file, Alu in use from the setup, then Alu spare (11) and Alu in use (10) from
        // the document. Skipping 1 and taking 3 leaves Alu 6.35, the setup's Alu in use and Alu
        // spare.
        const auto page = service().fetchTools(ToolPageRequest(
            {mills, local("Broken.json"), top, part},
            R"([{"key": "components.indexedProperties.tool_diameter", "values": [{"op": ">", "value": 5}]}])", "ALU",
            R"([{"key": "components.indexedProperties.tool_diameter", "order": "desc"}])", 1, 3));

        EXPECT_THAT(descriptionsIn(page->tools()[mills.toUtf8()]), ElementsAre("Alu 6.35"));
        EXPECT_THAT(page->tools()[local("Broken.json").toUtf8()]["error"]["developerText"].asString(),
                    HasSubstr("Failed to read or parse JSON file: "));
        EXPECT_THAT(descriptionsIn(page->tools()[top.toUtf8()]), ElementsAre("Alu in use"));
        EXPECT_THAT(descriptionsIn(page->tools()[part.toUtf8()]), ElementsAre("Alu spare"));
        // Two matches in the file, one in the setup and two in the document. The tool in use
        // counts twice because both locators list it.
        EXPECT_EQ(page->matched(), 5);
        // Before filtering there are 4 tools in the file, 1 in the setup and 2 in the document.
        EXPECT_EQ(page->total(), 7);
    };
    browse();
    // The same expectations must hold off the main thread, although the document belongs to the
    // main thread.
    onAnotherThread(browse);
}

// Under ThreadSanitizer this shows whether a page reads the document apart from the main thread's changes.
TEST_F(ServiceQueries, APageOfADocumentDoesNotRaceWithTheMainThreadChangingIt)
{
    VornDocument document(L"Part");
    const ToolLibraryLocator part = activate(document);
    service().createTools({inLibrary(part, numbered(1, "Alu"))});
    // Taken before the worker starts. Writing this same specification back over and over changes
    // the library without changing the result expected at the end.
    const ToolSpecification changed = document.getToolLibrary()->getTool(1);

    // The async policy is required: a deferred task would never report ready, and the polling loop
    // below would not end.
    std::future<std::vector<std::string>> pages = std::async(std::launch::async, [&] {
        std::vector<std::string> descriptions;
        for (int page = 0; page < 20; ++page) {
            descriptions = descriptionsIn(
                service().fetchTools(ToolPageRequest({part}, "", "", "", 0, 10))->tools()[part.toUtf8()]);
        }
        return descriptions;
    });
    // Polls with a zero timeout instead of blocking, so the main thread can go on changing the
    // tool and handling events that the worker may be waiting for.
    while (pages.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        document.getToolLibrary()->setTool(1, changed);
        QCoreApplication::processEvents();
    }
    EXPECT_THAT(pages.get(), ElementsAre("Alu"));
}

TEST_F(ServiceQueries, RevalidationRenewsParameterErrorsAndLeavesAFailedLibraryAlone)
{
    // A diameter of -1 is what revalidation must report. Of the stored errors, 3201 names a
    // parameter that is not at fault, 2201 is to be dropped and 3104 is to survive.
    const auto mills = writeLibrary("Mills.json", {patched(numbered(1, "Bad", -1), jsonMap(R"({"errors": [
        {"code": 3201, "parameter": "tool_stale"}, {"code": 2201}, {"code": 3104}]})"))});
    home.write("libraries/Local/Broken.json", "{");
    const ToolPageRequest request({mills, local("Broken.json")}, "", "", "", 0, 10);
    const auto stored = service().fetchTools(request);
    // Without the option, stored errors are passed on as they are, even the stale ones.
    EXPECT_EQ(stored->tools()[mills.toUtf8()][0]["errors"].size(), 3U);

    const auto revalidating = Options::options().revalidateTools.scoped(true);
    const auto page = service().fetchTools(request);
    std::vector<std::string> errors;
    for (const Json::Value& error : page->tools()[mills.toUtf8()][0]["errors"]) {
        // An error without a parameter yields an empty string here, hence the trailing space in
        // "3104 " and "2201 ".
        errors.push_back(error["code"].asString() + ' ' + error["parameter"].asString());
    }
    // A superset is enough, since revalidation may find further errors in the sample tool.
    EXPECT_THAT(errors, testing::IsSupersetOf({"3104 ", "3201 tool_diameter"}));
    EXPECT_THAT(errors, testing::Not(Contains(testing::AnyOf("3201 tool_stale", "2201 "))));
    EXPECT_EQ(page->tools()[local("Broken.json").toUtf8()], stored->tools()[local("Broken.json").toUtf8()]);
    EXPECT_TRUE(page->tools()[local("Broken.json").toUtf8()].isMember("error"));
}

TEST_F(ServiceQueries, AWholeLibraryComesUnchangedAndItsUseIsCounted)
{
    const QVariantMap drill = sampleTool("drill");
    const auto drills = writeLibrary("Drills.json", {drill});
    home.write("data/libraries/Samples/Probes.json", libraryFile({}));
    home.write("cloud/Shared.json", libraryFile({}));
    const TemporaryCloud cloud(home);
    const UsageEvents events;

    service().toolLibrariesIndex();
    EXPECT_TRUE(sameJson(jsonMap(service().library(drills)->toJson()), jsonMap(libraryFile({drill}))));
    EXPECT_EQ(service().library(ToolLibraryLocator(L"systemlibraryroot://Samples/Probes.json"))->toJson(),
              R"({"data":[],"version":36})");

    const std::wstring dialog = L" libraryDialogName=TOOL_LIBRARY ";
    // The match is exact, so it also shows that loading the Samples library records no event: only
    // the index and the load of the local file are counted.
    EXPECT_THAT(events.entries(), ElementsAre(L"LIBRARY_DIALOG NUMBER_OF_LIBRARIES" + dialog +
                                                  L"numberOfCloudLibraries=1 numberOfLocalLibraries=1",
                                              L"LIBRARY_DIALOG LOAD_TOOL_LIBRARY" + dialog +
                                                  L"extension=json numberOfTools=1 type=local"));
}

TEST_F(ServiceQueries, ASearchByIdentityTakesTheFirstLibraryAndPassesOverTheVendors)
{
    const QVariantMap tool = namedTool("Twice");
    writeLibrary("B.json", {tool});
    writeLibrary("A.json", {namedTool("Other"), tool});

    // Both files hold the tool. A.json wins although it was written second and has the tool in
    // second place, so the order of writing does not decide.
    EXPECT_EQ(service().findToolById(ToolId(tool["guid"].toString().toStdString())).value().libraryId(),
              local("A.json"));
    // When every library can be read, an unknown identity gives an empty result and not an error.
    EXPECT_FALSE(service().findToolById(ToolId(Guid::create())));
}

TEST_F(ServiceQueries, ASearchByIdentityLooksBeyondABrokenLibraryAndFailsOnlyWhenNoneHoldsTheTool)
{
    const QVariantMap tool = namedTool("Beyond");
    // The name sorts ahead of B.json, so that the search meets the broken library before the one
    // holding the tool.
    home.write("libraries/Local/A Broken.json", "{");
    writeLibrary("B.json", {tool});

    EXPECT_EQ(service().findToolById(ToolId(tool["guid"].toString().toStdString())).value().libraryId(),
              local("B.json"));
    // With an unreadable library the tool's absence cannot be established, so the read error is
    // raised in place of an empty result.
    EXPECT_ERROR(service().findToolById(ToolId(Guid::create())), LibraryFormatError,
                 HasSubstr("Failed to read or parse JSON file: "));
}

TEST_F(ServiceQueries, TheNextToolNumberIsTheLowestFreeOne)
{
    writeLibrary("Gap.json", {numbered(3), numbered(1), numbered(0), numbered(-5)});
    writeLibrary("Full.json", {numbered(2), numbered(1), numbered(1)});
    writeLibrary("Empty.json", {});

    // Zero and negative numbers do not count: 1 and 3 are taken, which leaves the gap at 2.
    EXPECT_EQ(service().getNextAvailableToolNumber(local("Gap.json")), 2);
    // The duplicate 1 changes nothing; 1 and 2 are taken, so 3 follows.
    EXPECT_EQ(service().getNextAvailableToolNumber(local("Full.json")), 3);
    EXPECT_EQ(service().getNextAvailableToolNumber(local("Empty.json")), 1);
}

TEST_F(ServiceQueries, UnusedToolsAreThoseThatNoOperationCutsWith)
{
    VornDocument document(L"Part");
    const ToolLibraryLocator part = activate(document);
    service().createTools({inLibrary(part, namedTool("Used")), inLibrary(part, namedTool("Spare"))});
    document.addOperation(*document.addSetup(L"Top"), L"Face", Strategy::FACE)->setTool(1, {}, std::nullopt);

    // The user libraries root gives the same answer as the document's own locator, so a folder
    // above the document is accepted too.
    for (const ToolLibraryLocator& where : {part, ToolLibraryLocator::UserLibrariesFolder}) {
        const std::vector<LibraryTool> unused = service().fetchUnusedTools(where);
        ASSERT_EQ(unused.size(), 1U);
        EXPECT_EQ(unused[0].tool().getDescription(), "Spare");
    }
    // Three different failures: a folder with no document in it, a folder that does not exist, and
    // the locator of a document that has since been closed.
    EXPECT_ERROR(service().fetchUnusedTools(local()), InvalidInput, "Provided url must contain a document");
    EXPECT_ERROR(service().fetchUnusedTools(local("Nowhere")), InvalidInput, "Folder not found");
    document.close();
    EXPECT_ERROR(service().fetchUnusedTools(part), LibraryMissing, "Document not found");
}

TEST_F(ServiceQueries, ASearchForUnusedToolsDoesNotRaceWithTheMainThreadChangingAnOperation)
{
    VornDocument document(L"Part");
    const ToolLibraryLocator part = activate(document);
    service().createTools({inLibrary(part, namedTool("Used")), inLibrary(part, namedTool("Spare"))});
    const Reference<VornObject> operation = document.addOperation(*document.addSetup(L"Top"), L"Face", Strategy::FACE);
    operation->setTool(1, {}, std::nullopt);

    std::future<std::vector<std::string>> searches = std::async(std::launch::async, [&] {
        std::vector<std::string> unused;
        for (int search = 0; search < 20; ++search) {
            // Each round starts afresh, so only the last search is compared at the end.
            unused.clear();
            for (const LibraryTool& tool : service().fetchUnusedTools(part)) {
                unused.push_back(tool.tool().getDescription());
            }
        }
        return unused;
    });
    while (searches.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        // Assigns the tool it already has, so "Used" stays in use throughout. A search that caught
        // the operation without its tool could list "Used" as well.
        operation->setTool(1, {}, std::nullopt);
        QCoreApplication::processEvents();
    }
    EXPECT_THAT(searches.get(), ElementsAre("Spare"));
}

TEST_F(ServiceQueries, APreviewIsDrawnEvenWhenTheToolsSolidIsMissing)
{
    const auto preview = [&](const QString& type) {
        ToolSpecification tool;
        // Fills the specification passed in, which is then drawn with a renderer made afresh for
        // each preview.
        service().getToolSpecificationFromJson(jsonText(sampleTool(type)), tool);
        Tools::ToolMeshRenderer renderer;
        return jsonMap(service().renderTool(tool, renderer)->toJson());
    };
    EXPECT_EQ(preview("drill").keys(), QStringList{"obj"});
    EXPECT_THAT(preview("drill")["obj"].toMap().keys(), Contains("flute"));
    // The error comes beside the mesh and does not replace it: the holder is missing, yet the
    // insert is still drawn.
    EXPECT_EQ(preview("turning general")["error"].toMap()["developerText"], "Failed to restore 3D holder geometry.");
    EXPECT_THAT(preview("turning general")["obj"].toMap().keys(), Contains("insert"));
}

TEST_F(ServiceQueries, ReportsAndLinksGoToTheUserInteractionOnTheMainThread)
{
    // Answers true only on the main thread, so the return value that reaches the worker also tells
    // where the call ran.
    struct User : APIUserInteraction {
        bool openExternalLink(const std::string& url) const override
        {
            return Thread::isMainThread() && url == "a.example";
        }
        bool sendReport(ErrorReport&) const override { return Thread::isMainThread(); }
    };
    user = std::make_shared<User>();
    service();
    onAnotherThread([&] {
        EXPECT_TRUE(service().openExternalLink("a.example"));
        // The refused link shows that the user's answer is handed back, and not a constant true.
        EXPECT_FALSE(service().openExternalLink("b.example"));
        EXPECT_TRUE(service().reportError({"{}", "stack", "It broke"}));
    });
}

} // namespace
} // namespace Vorn::Testing
