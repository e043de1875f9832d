/*
 * Checks the library that RapidjsonToolLibrary keeps in memory: which JSON it accepts, how it
 * migrates old versions, and how edits, lookups and iteration behave. Small helpers put the JSON
 * text together from numbered GUIDs, so a test can name a tool by its number both in the text and
 * in a lookup. Faults in a text to be loaded are thrown, while an edit reports most refusals in
 * its Outcome, which errorOf turns into text. The last test covers FilteredToolSource, a view that
 * picks tools from such a library by their ids.
 */
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"

#include "Host/Interface/Exception.h"
#include "Tests/Support/Errors.h"
#include "Tests/Support/Json.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/FilteredToolSource.h"
#include "ToolLibrary/Migrators/ToolFormatMigrator.h"
#include "ToolLibrary/Util/GuidUtil.h"

namespace Vorn::Testing {

using namespace ToolLibraries;
using testing::ElementsAre;

namespace {

// The number becomes the end of the GUID in hexadecimal, so id(1) ends in 001 and id(0xA) in 00A.
// id(0) is the zero GUID, which the library does not accept as an identity.
ToolId id(unsigned number)
{
    return GuidUtil::documentToolIndexToToolId(number);
}

/// The text of a tool with the GUID of that number.
std::string tool(unsigned number, const std::string& members)
{
    // The members follow a comma, so they must not be empty. They may repeat "guid", and the later
    // one then counts.
    return R"({"guid": ")" + id(number).guid().asString() + "\", " + members + "}";
}

// The text goes in without escaping, so it must hold no quote or backslash.
std::string named(const std::string& description)
{
    return R"("description": ")" + description + '"';
}

// Joins the tools with commas under "data". Whoever passes other members replaces the version too,
// and a library with tools but no version is migrated as version 1.
std::shared_ptr<RapidjsonToolLibrary> libraryOf(const std::vector<std::string>& tools,
                                                const std::string& members = R"("version": 36)")
{
    std::string data;
    for (const std::string& text : tools) {
        data += (data.empty() ? "" : ",") + text;
    }
    return RapidjsonToolLibrary::fromString(R"({"data": [)" + data + "], " + members + "}", AbortableImpl());
}

std::vector<std::string> descriptions(const ToolSource& source)
{
    std::vector<std::string> texts;
    for (const auto& each : source) {
        texts.push_back(each->getDescription());
    }
    return texts;
}

// Gives the message only if the edit failed and the inner exception is of the type Error. Success
// and any other type both give an empty text, so comparing with the expected message checks the
// type as well.
template <class Error>
std::string errorOf(const ToolSink::Outcome& outcome)
{
    return !outcome && std::dynamic_pointer_cast<Error>(outcome.error().innerException()) ? outcome.error().what() : "";
}

TEST(RapidjsonToolLibrary, RefusesWhatIsNoLibrary)
{
    // In the last case the empty object is accepted as an entry, and only the number 1 makes the
    // data invalid.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "Failed to parse library JSON"},
        {"[]", "JSON tool library should be an object"},
        {R"({"version": 5})", "JSON tool library has no data"},
        {R"({"data": {}})", "Data member must be an array"},
        {R"({"data": [{}, 1]})", "JSON tool data format is invalid"},
    };
    for (const auto& entry : cases) {
        EXPECT_ERROR(RapidjsonToolLibrary::fromString(entry.first, AbortableImpl()), LibraryFormatError, entry.second);
    }
}

TEST(RapidjsonToolLibrary, AnEmptyLibraryGetsTheCurrentVersion)
{
    // With no tools there is nothing to migrate, so the missing version does not count as an old
    // one here.
    EXPECT_EQ(RapidjsonToolLibrary::fromString(R"({"data": []})", AbortableImpl())->toJson(),
              R"({"data":[],"version":36})");
}

TEST(RapidjsonToolLibrary, AToolThatBreaksARuleIsNeitherLoadedNorStored)
{
    const std::pair<std::string, std::string> cases[] = {
        {R"("holder": null)", "Tool 'holder' must be an object"},
        {R"("holder": {"gaugeLength": "1"})", "Tool 'gaugeLength' must be a non-negative number"},
        {R"("holder": {"gaugeLength": -0.1})", "Tool 'gaugeLength' must be a non-negative number"},
        {R"("start-values": [])", "Tool 'start-values' must be an object"},
        {R"("start-values": {})", "Tool 'presets' must be a non-empty array"},
        {R"("start-values": {"presets": []})", "Tool 'presets' must be a non-empty array"},
        {R"("unit": "Millimeters")", "Tool 'unit' must be 'millimeters' or 'inches'"},
        {R"("unit": 1)", "Tool 'unit' must be 'millimeters' or 'inches'"},
    };
    // A null unit and a gauge length of 0 lie just inside the rules and must load.
    const auto library = libraryOf({tool(1, R"("unit": null, "holder": {"gaugeLength": 0})")});
    const std::string before = library->toJson();

    for (const auto& [members, rule] : cases) {
        // Tool itself accepts the broken members; it is the library that checks them, on loading,
        // creating and updating alike.
        const Tool broken(tool(2, members));
        EXPECT_ERROR(libraryOf({broken.toJson()}), LibraryFormatError, rule);
        EXPECT_EQ(errorOf<LibraryFormatError>(library->createTool(id(2), broken)), rule);
        EXPECT_EQ(errorOf<LibraryFormatError>(library->updateTool(id(1), broken)), rule);
    }
    // The refused edits must leave no trace, not even in the tool that was to be updated.
    EXPECT_EQ(library->toJson(), before);
    EXPECT_FALSE(library->get(id(2)));
}

TEST(RapidjsonToolLibrary, DropsToolsWithoutAGuidOfTheirOwn)
{
    // The GUID in braces equals id(0xA), so the earlier tool stays and the repeat is dropped. A
    // missing GUID, a text that is none, a number and the zero GUID drop their tools as well,
    // without an error.
    const auto library =
        libraryOf({"{}", tool(0xA, named("first")), R"({"guid": "{00000000-0000-0000-0000-00000000000A}"})",
                   R"({"guid": "drill"})", R"({"guid": 1})", tool(0, named("zero")), tool(2, named("second"))});

    EXPECT_THAT(descriptions(*library), ElementsAre("first", "second"));
    // Looks up a tool that stood behind dropped ones, so its position has changed since the text
    // was read.
    EXPECT_EQ(library->get(id(2)).value()->getDescription(), "second");
}

TEST(RapidjsonToolLibrary, ARepeatedMemberIsShownAndCheckedAsItWillBeSaved)
{
    // The last of the repeated members counts. DC is therefore 8, and the second tool ends up with
    // a GUID that is none and is dropped.
    const auto library =
        libraryOf({tool(1, R"("geometry": {"DC": 6, "DC": 8})"), tool(2, R"("guid": "lost at the next load")")});

    EXPECT_EQ(library->numberOfTools(), 1U);
    EXPECT_EQ(library->get(id(1)).value()->getDouble("tool_diameter"), 8);
    // The first unit would be valid, but the last one decides.
    EXPECT_THROW(libraryOf({tool(1, R"("unit": "inches", "unit": "feet")")}), LibraryFormatError);
}

TEST(RapidjsonToolLibrary, MigratesOnceFromTheVersionHoweverItIsWritten)
{
    const std::string dovetail = tool(3, R"("type": "dovetail mill", "unit": "millimeters",
        "geometry": {"DC": 10, "RE": 1, "TA": 45, "LCF": 5}, "last_modified": 1700000000001)");
    // The first two tools have no usable type. A migration drops them, while a library of the
    // current version or a newer one keeps them, which puts the dovetail mill at index 2 there.
    const std::vector<std::string> tools{tool(1, R"("type": "unspecified")"), tool(2, named("no type")), dovetail};

    // 36.0 and 3.6e1 are the whole number 36 in other notations and cause no migration. A newer
    // version such as 40 stays as it is.
    for (const std::string version : {"36", "36.0", "3.6e1", "40"}) {
        const auto library = libraryOf(tools, R"("version": )" + version);
        EXPECT_EQ(library->getVersion(), version == "40" ? 40 : 36);
        EXPECT_TRUE(sameJson(library->toQVariantMap()["data"].toList().value(2), jsonMap(dovetail))) << version;
    }

    // A version that is missing, a string, a fraction or too large for an int (1e10 is above
    // 2147483647) counts as 1.
    const std::pair<std::string, int> older[] = {{R"("other": 1)", 1},
                                                 {R"("version": "36")", 1},
                                                 {R"("version": 36.5)", 1},
                                                 {R"("version": 1e10)", 1},
                                                 {R"("version": 35.0)", 35}};
    for (const auto& [member, version] : older) {
        QVariantMap expected = jsonMap(dovetail);
        // The expected geometry comes from a single run of the migrator from the same version, so
        // a wrong starting version or a second run that alters the geometry would show.
        Tools::ToolFormatMigrator::fixMap(expected, version);
        const auto library = libraryOf(tools, member + R"(, "maker": "kept")");

        EXPECT_EQ(library->getVersion(), 36);
        EXPECT_EQ(library->toQVariantMap()["maker"], "kept");
        ASSERT_THAT(library->getToolIds(), ElementsAre(id(3)));
        const QVariantMap migrated = jsonMap(library->get(id(3)).value()->toJson());
        EXPECT_TRUE(sameJson(migrated["geometry"], expected["geometry"])) << member;
        // The migration must not touch the time of the last change, which needs 64 bits.
        EXPECT_EQ(migrated["last_modified"].toLongLong(), 1700000000001);
    }
}

TEST(RapidjsonToolLibrary, AnOldToolWithoutCuttingDataLoadsWithIt)
{
    for (const std::string version : {"5", "10"}) {
        for (const std::string type : {"holder", "tool block", "no such type"}) {
            // A current library refuses empty start values for want of presets. That these tools
            // load shows that the rules are applied after the migration, which removes the member
            // for these types.
            for (const std::string startValues : {"null", "{}"}) {
                const std::string members = R"("type": ")" + type + R"(", "unit": "millimeters", "start-values": )";
                const auto library = libraryOf({tool(1, members + startValues)}, R"("version": )" + version);

                const QVariantMap loaded = jsonMap(library->get(id(1)).value()->toJson());
                EXPECT_EQ(loaded["type"], QString::fromStdString(type));
                EXPECT_FALSE(loaded.contains("start-values")) << type << ' ' << startValues << ' ' << version;
            }
        }
        // A kind that takes presets gets the one that the chain makes for it.
        const auto library =
            libraryOf({tool(1, R"("type": "drill", "start-values": null)")}, R"("version": )" + version);
        const QVariantMap loaded = jsonMap(library->get(id(1)).value()->toJson());
        EXPECT_EQ(loaded["start-values"].toMap()["presets"].toList().size(), 1);
    }
}

TEST(RapidjsonToolLibrary, EditsKeepTheOrderAndStoreUnderTheGivenIdentity)
{
    const auto library = libraryOf({tool(1, named("a")), tool(2, named("b")), tool(3, named("c"))});
    const std::shared_ptr<Tool> taken = library->get(id(1)).value();

    EXPECT_TRUE(library->removeTool(id(1)));
    // New tools go to the end and updates stay in place. From a, b, c the steps give: b, c; then
    // b, c, a; then b, C, a; then b, C, a, again; and last C, a, again.
    EXPECT_TRUE(library->createTool(id(4), *taken));
    // The tool brings GUID 9 but is stored under id(3): the id passed in wins over the one in the
    // tool.
    EXPECT_TRUE(library->updateTool(id(3), Tool(tool(9, named("C")))));
    EXPECT_TRUE(library->createTool(id(1), Tool("{" + named("again") + "}")));
    EXPECT_TRUE(library->removeTool(id(2)));

    EXPECT_THAT(descriptions(*library), ElementsAre("C", "a", "again"));
    EXPECT_THAT(library->getToolIds(), ElementsAre(id(3), id(4), id(1)));
    // The stored tool must carry the id too, or it would change its identity at the next load.
    for (const ToolId& each : library->getToolIds()) {
        EXPECT_EQ(library->get(each).value()->getToolId(), each);
    }
}

TEST(RapidjsonToolLibrary, AToolHandedOutStaysWhatItWasWhenItWasMade)
{
    const auto library = libraryOf({tool(1, named("a")), tool(2, named("b"))});
    // One tool comes from a lookup and one from the iterator, as both ways must hand out a tool
    // that later edits do not reach.
    const std::shared_ptr<const Tool> found = library->get(id(1)).value();
    const std::unique_ptr<const Tool> walked = *library->begin();

    EXPECT_TRUE(library->removeTool(id(1)));
    EXPECT_TRUE(library->updateTool(id(2), Tool(tool(2, named("B")))));
    for (const Tool* each : {found.get(), walked.get()}) {
        EXPECT_EQ(each->getToolId(), id(1));
        EXPECT_EQ(each->getDescription(), "a");
        // Reads the JSON as well as the parsed description, since both must outlast the removal.
        EXPECT_EQ(jsonMap(each->toJson()).value("description"), "a");
    }
}

TEST(ToolSourceIterator, StepsThroughTheToolsThatTheSourceHadWhenItWasMade)
{
    const auto library = libraryOf({tool(1, named("a")), tool(2, named("b"))});
    // The two iterators belong to different libraries, yet an iterator with no tools left equals
    // any such end.
    EXPECT_TRUE(libraryOf({})->begin() == libraryOf({})->end());
    EXPECT_FALSE(library->begin() == library->end());
    EXPECT_FALSE(library->end() == library->begin());

    ToolSource::const_iterator it = library->begin();
    // Added after begin(), so the iterator must not reach it. It still equals the end() taken
    // later from a library of three tools.
    EXPECT_TRUE(library->createTool(id(3), Tool("{}")));
    EXPECT_EQ((*it++)->getDescription(), "a");
    EXPECT_EQ((*it)->getDescription(), "b");
    EXPECT_TRUE(++it == library->end());
}

TEST(RapidjsonToolLibrary, RefusesEditsThatCannotBeKept)
{
    const auto library = libraryOf({tool(1, named("a"))});
    const Tool plain("{}");
    // Builds an object whose member "a" holds that many arrays inside each other.
    const auto nested = [](int depth) {
        return Tool("{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}");
    };

    // These four refusals come back in the Outcome; the three after them are thrown, because the
    // tool cannot be stored at all.
    EXPECT_EQ(errorOf<AccessError>(library->createTool(id(1), plain)),
              "Tool 00000000-0000-0000-0000-000000000001 already exists");
    EXPECT_EQ(errorOf<InvalidInput>(library->createTool(id(0), plain)), "Unable to create tool");
    EXPECT_EQ(errorOf<ToolMissing>(library->updateTool(id(2), plain)), "Tool not found in library");
    EXPECT_EQ(errorOf<ToolMissing>(library->removeTool(id(2))), "Tool not found in library");
    EXPECT_ERROR(library->createTool(id(2), Tool("[]")), InvalidInput, "Unable to create tool");
    EXPECT_ERROR(library->updateTool(id(1), Tool("[]")), InvalidInput, "Unable to update tool");
    EXPECT_THROW(library->createTool(id(2), nested(254)), InvalidInput);
    EXPECT_THAT(descriptions(*library), ElementsAre("a"));

    // In the saved text the tool object, the data array and the library object add three levels:
    // 253 gives 256 and is kept, 254 would give 257 and is refused. The reload proves that what is
    // accepted can be read again.
    EXPECT_TRUE(library->createTool(id(2), nested(253)));
    EXPECT_EQ(RapidjsonToolLibrary::fromString(library->toJson(), AbortableImpl())->numberOfTools(), 2U);
}

TEST(RapidjsonToolLibrary, ToolsGiveTheFirstUsableValueOfTheirKeyPaths)
{
    using Property = std::optional<Tool::Property>;
    // DC is tried before INSD, and a null or a number too large for an int, such as 5000000000, is
    // passed over. A whole number written as 3.0 comes back as the integer 3, while a string stays
    // a string.
    const std::pair<std::string, Property> cases[] = {
        {R"({"DC": 2.5, "INSD": 1})", 2.5},
        {R"({"DC": 3.0})", 3},
        {R"({"DC": null, "INSD": 4})", 4},
        {R"({"DC": 5000000000, "INSD": true})", true},
        {R"({"DC": "6"})", std::string("6")},
        {R"({"DC": {}})", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const auto& [geometry, expected] : cases) {
        const auto library = libraryOf({tool(1, R"("geometry": )" + geometry)});
        EXPECT_EQ((*library->begin())->getRawProperty("tool_diameter"), expected) << geometry;
        // Only known property names are looked up, so the name of a JSON member gives nothing.
        EXPECT_FALSE((*library->begin())->getRawProperty("geometry"));
    }
}

TEST(FilteredToolSource, ShowsTheListedToolsAsOftenAsTheyAreListed)
{
    const std::shared_ptr<const ToolSource> library =
        libraryOf({tool(1, named("a")), tool(2, named("b")), tool(3, named("c"))});
    // The list sets both the order and the number of appearances, so id(3) is shown twice.
    const FilteredToolSource view(library, {id(3), id(1), id(3)});

    EXPECT_THAT(descriptions(view), ElementsAre("c", "a", "c"));
    EXPECT_TRUE(view.get(id(1)));
    // The library has this tool, but a lookup through the view finds only listed ones.
    EXPECT_FALSE(view.get(id(2)));
    EXPECT_THROW(view.toJson(), std::runtime_error);
    // An empty list means no tools, not a missing filter.
    EXPECT_TRUE(descriptions(FilteredToolSource(library, {})).empty());
}

} // namespace

} // namespace Vorn::Testing
