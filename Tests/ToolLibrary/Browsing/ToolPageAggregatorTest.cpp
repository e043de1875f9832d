/*
 * Fetches pages of tools and checks which ones come back, in what order and with which counts. A
 * tool is known by the last digit of its GUID, so an expected page is a string such as "235". The
 * fixture gives the aggregator a loader that serves small libraries from JSON texts, a document
 * that can change between pages, or an exception for a missing library, and that notes what was
 * opened. Helpers build the JSON of filters and sorts and turn a page back into digits.
 */
#include "ToolLibrary/Interface/Private/Browsing/ToolPageAggregator.h"

#include "Host/Interface/Exception.h"
#include "Host/Utils/LocaleRegistry.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/Errors.h"
#include "Tests/Support/Json.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"

#include <gmock/gmock.h>
#include <gsl/util>

#include <climits>
#include <map>
#include <thread>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;

/// The GUID of the tool that the tests call by this digit.
std::string guidOf(char digit)
{
    return std::string("00000000-0000-4000-8000-00000000000") + digit;
}

/// Calls its tools 1, 2, 3 and so on, and holds them in the opposite order. An empty text is an unreadable tool.
class ListedTools : public ToolSource {
public:
    explicit ListedTools(std::vector<std::string> tools) : m_tools(std::move(tools)) {}

    std::string toJson() const override { return {}; }
    std::optional<std::shared_ptr<Tool>> get(ToolId) const override { return std::nullopt; }
    unsigned numberOfTools() const override { return static_cast<unsigned>(m_tools.size()); }
    std::vector<ToolId> getToolIds() const override { return {}; }
    int getVersion() const override { return ToolLibraryVersion::latestVersion(); }

private:
    std::unique_ptr<const Tool> at(unsigned index) const override
    {
        // Index 0 gives the last tool, so a page in GUID order can't come from the source's own
        // order.
        const unsigned place = numberOfTools() - 1 - index;
        if (m_tools[place].empty()) {
            return nullptr;
        }
        QVariantMap tool = jsonMap(m_tools[place]);
        tool["guid"] = QString::fromStdString(guidOf(static_cast<char>('1' + place)));
        return Tool::fromJson(jsonText(tool));
    }

    std::vector<std::string> m_tools;
};

std::string digitsOf(const Json::Value& tools)
{
    EXPECT_TRUE(tools.isArray());
    std::string digits;
    for (const Json::Value& tool : tools) {
        digits += tool["guid"].asString().back();
    }
    return digits;
}

std::string keyOf(const std::string& parameter)
{
    return parameter == "name" ? "components.info.name" : "components.indexedProperties." + parameter;
}

std::string filter(const std::string& parameter, const std::string& values)
{
    return R"({"key": ")" + keyOf(parameter) + R"(", "values": )" + values + "}";
}

std::string by(const std::string& parameter, const std::string& order = "asc")
{
    return R"({"key": ")" + keyOf(parameter) + R"(", "order": ")" + order + R"("})";
}

class ToolPageAggregatorTest : public testing::Test {
protected:
    // Each page gets a new aggregator, so only what the libraries themselves keep carries over to
    // the next. m_read lists the libraries opened for the latest page.
    std::unique_ptr<ToolPage> fetch(const ToolPageRequest& request)
    {
        m_read.clear();
        return ToolPageAggregator([this](const ToolLibraryLocator& library) {
                   m_read.push_back(library.toUtf8());
                   if (library == D) {
                       return std::shared_ptr<ToolSource>(m_document);
                   }
                   if (!m_libraries.contains(library.toUtf8())) {
                       throw LibraryMissing("Gone", L"Weg");
                   }
                   return std::shared_ptr<ToolSource>(std::make_shared<ListedTools>(m_libraries.at(library.toUtf8())));
               })
            .fetchPage(request);
    }

    std::string filtered(const std::string& filters, const std::string& search = "")
    {
        return digitsOf(fetch({{A}, filters, search, "", 0, 50})->tools()["a"]);
    }

    std::string sorted(const std::string& elements)
    {
        return digitsOf(fetch({{A}, "", "", "[" + elements + "]", 0, 50})->tools()["a"]);
    }

    /// A library document, which keeps what pages derive from its tools until it changes.
    std::string documentPage(const std::string& search)
    {
        // Range, search and sort come together, so that an outdated diameter or name changes the
        // result.
        const std::string range = filter("tool_diameter.normValue", R"([{"lowerBound": 5, "upperBound": 9}])");
        return digitsOf(fetch({{D}, "[" + range + "]", search, "[" + by("name") + "]", 0, 50})->tools()["d"]);
    }

    const ToolLibraryLocator A{L"a"};
    const ToolLibraryLocator B{L"b"};
    const ToolLibraryLocator D{L"d"};
    std::shared_ptr<RapidjsonToolLibrary> m_document;
    std::vector<std::string> m_read;
    // In millimeters the diameters are 10, 6.35, 6.000001, none and 6.35, so tools 2 and 5 tie and
    // tool 4 shows what a missing number does. Tools 3 to 5 name no unit and count as millimeters.
    // Library b has four entries but only three readable tools: 1, 3 and 4.
    std::map<std::string, std::vector<std::string>> m_libraries{
        {"a",
         {
             R"({"type": "drill", "unit": "millimeters", "vendor": "Ödland", "geometry": {"DC": 10, "CSP": true}})",
             R"({"type": "flat end mill", "unit": "inches", "vendor": "abc", "geometry": {"DC": 0.25, "CSP": false}})",
             R"({"type": "drill", "product-id": "X 200", "geometry": {"DC": 6.000001}})",
             R"({"type": "holder", "description": "Chuck", "post-process": {"comment": "reach 10\""}})",
             R"({"type": "ball end mill", "vendor": "Zeta", "geometry": {"DC": 6.35}})",
         }},
        {"b", {R"({"type": "reamer"})", "", R"({"type": "probe"})", R"({"type": "no such type"})"}},
    };
};

TEST_F(ToolPageAggregatorTest, FiltersByRoundedNumbersAndByTexts)
{
    // tool_diameter compares in the tool's own unit after rounding: 6.000001 counts as 6, so "<="
    // finds it and ">" doesn't. Tool 2 is 0.25 there but 6.35 as normValue. A negated of true
    // turns ":" around, but 1 has no effect, nor does true on "<". Tool 4, without a diameter,
    // passes none of the number filters, not even the negated one. Both bounds of a range belong
    // to it, texts must match in letter case, and an empty list lets nothing pass.
    const struct {
        const char* parameter;
        const char* values;
        const char* tools;
    } cases[] = {
        {"tool_diameter", R"([{"op": ":", "value": 6}])", "3"},
        {"tool_diameter", R"([{"op": ":", "value": 6, "negated": true}])", "125"},
        {"tool_diameter", R"([{"op": ":", "value": 6, "negated": 1}])", "3"},
        {"tool_diameter", R"([{"op": "<", "value": 6, "negated": true}])", "2"},
        {"tool_diameter", R"([{"op": "<=", "value": 6}])", "23"},
        {"tool_diameter", R"([{"op": ">", "value": 6}])", "15"},
        {"tool_diameter", R"([{"op": ">=", "value": 6}])", "135"},
        {"tool_diameter.normValue", R"([{"op": ":", "value": 6.35}])", "25"},
        {"tool_diameter.normValue", R"([{"lowerBound": 6, "upperBound": 6.35}])", "235"},
        {"name", R"([{"op": ">", "value": -1}])", ""},
        {"name", R"json(["Chuck", "∅10mm (Drill)"])json", "14"},
        {"tool_type", R"(["drill", "holder"])", "134"},
        {"tool_unit", R"(["millimeters"])", "1345"},
        {"tool_vendor", R"(["abc", "zeta"])", "2"},
        {"tool_vendor", "[]", ""},
    };
    for (const auto& [parameter, values, tools] : cases) {
        EXPECT_EQ(filtered("[" + filter(parameter, values) + "]"), tools) << parameter << values;
    }
    // Filters and search must all pass: tools 1 and 3 are drills, but only 3 is below 7 and only 1
    // has "land" in its vendor.
    const std::string drills = filter("tool_type", R"(["drill"])");
    EXPECT_EQ(filtered("[" + drills + "," + filter("tool_diameter", R"([{"op": "<", "value": 7}])") + "]"), "3");
    EXPECT_EQ(filtered("[" + drills + "]", "land"), "1");
}

TEST_F(ToolPageAggregatorTest, IgnoresWhatItCannotReadOfAFilter)
{
    // Each of these values makes the whole filter drop out, so all five tools pass, unlike the
    // empty list, which passes none. One bad entry is enough: ["mill", 3] doesn't filter by
    // "mill".
    for (const char* values : {R"([{"op": "=", "value": 6}])", R"([{"op": "<", "value": "6"}])", R"(["mill", 3])",
                               R"([{"op": "?", "lowerBound": 1, "upperBound": 2}])", R"([{"lowerBound": 1}])", "7",
                               R"([{"lowerBound": 1, "upperBound": 2}, {"lowerBound": 3, "upperBound": 4}])"}) {
        EXPECT_EQ(filtered("[" + filter("tool_diameter", values) + "]"), "12345") << values;
    }
    const std::string drills = filter("tool_type", R"(["drill"])");
    EXPECT_EQ(filtered("not JSON"), "12345");
    // Reading goes as far as the text parses: odd elements and a comment are passed over, and the
    // drill filter counts although the text breaks off after it.
    EXPECT_EQ(filtered(R"([3, "text", [], null, {"key": [], "values": 1}, /* comment */)" + drills + R"(, {"ke)"),
              "13");
    EXPECT_EQ(filtered(R"({"first": )" + drills + "}"), "13");
}

TEST_F(ToolPageAggregatorTest, PassesAnIdentifiedToolOnlyInItsOwnLibrary)
{
    // Library b has a tool with this GUID as well, so a match by GUID alone would let it through.
    // The entry with the number 5 is skipped without voiding the one before it.
    const std::string filters = R"([{"key": "toolIdentifier", "values": [{"libraryUrl": "a", "guid": ")" + guidOf('3') +
                                R"("}, {"guid": 5}]}])";
    const auto page = fetch({{A, B}, filters, "", "", 0, 50});
    EXPECT_EQ(digitsOf(page->tools()["a"]), "3");
    EXPECT_EQ(digitsOf(page->tools()["b"]), "");
}

TEST_F(ToolPageAggregatorTest, SearchesWhateverTheSpacesLetterCaseAndInchNotation)
{
    // Spaces and letter case don't count, and "in" stands for the inch sign: "10 In" finds the
    // comment with 10", and "1/4in" the name with ∅1/4". A single space is thus no search at all.
    // "abc∅" finds nothing, since the vendor abc and the name that starts with ∅ are separate
    // texts.
    const std::map<std::string, std::string> cases{{"ABC", "2"},   {"ödL", "1"},     {"x2 00", "3"}, {"10 In", "4"},
                                                   {"1/4in", "2"}, {"mm (dr", "13"}, {" ", "12345"}, {"abc∅", ""}};
    for (const auto& [search, tools] : cases) {
        EXPECT_EQ(filtered("", search), tools) << search;
    }
}

TEST_F(ToolPageAggregatorTest, SearchesEachTextOnItsOwnHoweverLong)
{
    // The x's are the comment of tool 1 and part of the name of tool 2, where a bracket follows
    // them. "xödland" and the x's with a z could match only if neighbouring texts were read as
    // one.
    const std::string comment(300, 'x');
    m_libraries["a"] = {R"({"type": "drill", "vendor": "Ödland", "post-process": {"comment": ")" + comment + R"("}})",
                        R"({"type": "drill", "description": ")" + comment +
                            R"(", "vendor": "Zeta", "geometry": {"DC": 6}})"};
    const std::map<std::string, std::string> cases{{"xxxx", "12"}, {"ödland", "1"},     {"xödland", ""},
                                                   {"zeta", "2"},  {comment + "z", ""}, {comment + ")", "2"}};
    for (const auto& [search, tools] : cases) {
        // The message shows the last four bytes, so a search in this list needs at least four.
        EXPECT_EQ(filtered("", search), tools) << search.substr(search.size() - 4);
    }
}

TEST_F(ToolPageAggregatorTest, SortsByEachKeyInTurnAndLastByGuid)
{
    // Ties go by rising GUID even when the key sorts downwards: tools 2 and 5, both 6.35 mm, keep
    // that order. Tool 4 has no diameter and comes last by tool_diameter but first by its
    // normValue.
    EXPECT_EQ(sorted(by("tool_diameter")), "23514");
    EXPECT_EQ(sorted(by("tool_diameter.normValue")), "43251");
    EXPECT_EQ(sorted(by("tool_diameter.normValue", "desc")), "12534");
    // Texts sort by character code, not by alphabet: Zeta, abc, Ödland, then the tools without a
    // vendor. An empty order sorts downwards, which puts those first.
    EXPECT_EQ(sorted(by("tool_vendor")), "52134");
    EXPECT_EQ(sorted(by("tool_vendor", "")), "34125");
    EXPECT_EQ(sorted(by("tool_coolantSupport")), "21345");
    EXPECT_EQ(sorted(by("tool_unit")), "21345");
    EXPECT_EQ(sorted(by("tool_type") + "," + by("tool_diameter")), "53124");
    EXPECT_EQ(sorted(R"(7, {"key": "unknown"}, {"key": {}})"), "12345");
}

TEST_F(ToolPageAggregatorTest, SortsTheNumbersInNamesByValue)
{
    const GermanLocale locale;
    m_libraries["a"].clear();
    for (const std::string name :
         {"drill 1", "Drill 10", "Drill 8.5 b", "Drill 8.50 a", "Drill 8.25", "Drill", "Drill 2E5"}) {
        m_libraries["a"].push_back(R"({"description": ")" + name + R"("})");
    }
    // Numbers compare by value: 8.25 before 8.5 before 10, and 8.50 equals 8.5, so the letter
    // after it decides. 2E5 counts as 2 followed by text, not as 200000, and "drill 1" comes last
    // because its small d sorts after the capital D.
    EXPECT_EQ(sorted(by("name")), "6754321");
}

/// A holder in the library document, named by its description alone, of a vendor that all share.
Tool holder(char digit, const std::string& description, double diameter)
{
    return Tool(R"({"guid": ")" + guidOf(digit) + R"(", "type": "holder", "vendor": "Orrowmere", "description": ")" +
                description + R"(", "geometry": {"DC": )" + std::to_string(diameter) + "}}");
}

TEST_F(ToolPageAggregatorTest, NamesFindsAndFiltersTheToolsOfALibraryAsTheyAreAfterEachChange)
{
    m_document = RapidjsonToolLibrary::fromString(R"({"version": 36, "data": []})", AbortableImpl());
    for (const Tool& tool : {holder('1', "Chuck b", 6), holder('2', "Chuck a", 8), holder('3', "Collet", 7)}) {
        ASSERT_TRUE(m_document->createTool(tool.getToolId(), tool));
    }
    // This first page lets the document derive and keep its data before any change, so that the
    // cases below would show the use of outdated data.
    ASSERT_EQ(documentPage("chuck"), "21");

    // Each case starts from the state that the one before left. "Chuck 0" sorts before "Chuck a",
    // the diameter 20 takes tool 2 out of the range of 5 to 9, and the new tool 4 comes in ahead
    // of "Chuck c".
    const struct {
        const char* change;
        std::function<ToolSink::Outcome(RapidjsonToolLibrary&)> make;
        const char* tools;
    } cases[] = {
        {"a new name", [](auto& library) { return library.updateTool(ToolId(guidOf('1')), holder('1', "Chuck 0", 6)); },
         "12"},
        {"a found name",
         [](auto& library) { return library.updateTool(ToolId(guidOf('3')), holder('3', "Chuck c", 7)); }, "123"},
        {"a new diameter",
         [](auto& library) { return library.updateTool(ToolId(guidOf('2')), holder('2', "Chuck a", 20)); }, "13"},
        {"a removal", [](auto& library) { return library.removeTool(ToolId(guidOf('1'))); }, "3"},
        {"a new tool", [](auto& library) { return library.createTool(ToolId(guidOf('4')), holder('4', "Chuck 1", 6)); },
         "43"},
    };
    for (const auto& [change, make, tools] : cases) {
        ASSERT_TRUE(make(*m_document)) << change;
        EXPECT_EQ(documentPage("chuck"), tools) << change;
    }
}

TEST_F(ToolPageAggregatorTest, NamesTheToolsOfALibraryInTheCurrentLanguage)
{
    LocaleRegistry& registry = *LocaleRegistry::get();
    registry.addTranslation(L"de-DE", "Holder", L"Aufnahme");
    m_document = RapidjsonToolLibrary::fromString(R"({"version": 36, "data": [{"guid": ")" + guidOf('1') +
                                                      R"(", "type": "holder", "geometry": {"DC": 6}}]})",
                                                  AbortableImpl());
    // Without a description the name is the type, here still in the former language. The library
    // may keep that name, but the page after the switch must not use it.
    EXPECT_EQ(documentPage("aufnahme"), "");

    const std::wstring former = registry.getCurrentCountryCode();
    // Restores the language however the test ends, since the registry outlives it.
    const auto restore = gsl::finally([&] { registry.setCurrentCountryCode(former); });
    registry.setCurrentCountryCode(L"de-DE");
    EXPECT_EQ(documentPage("aufnahme"), "1");
}

/// Holders 1 to 9, named Chuck i to Chuck a, with the diameters 6, 7, 8, 9, 5, 6, 7, 8 and 9.
std::shared_ptr<RapidjsonToolLibrary> holders()
{
    std::string data;
    for (char digit = '1'; digit <= '9'; ++digit) {
        data += std::string(data.empty() ? "" : ",") +
                holder(digit, std::string("Chuck ") + char('a' + '9' - digit), 5 + (digit - '0') % 5).toJson();
    }
    return RapidjsonToolLibrary::fromString(R"({"version": 36, "data": [)" + data + "]}", AbortableImpl());
}

TEST_F(ToolPageAggregatorTest, FindsTheToolsOfALibraryByEachOfManyVendors)
{
    // Two tools of each vendor, more vendors than a library keeps once for all their tools.
    std::string data;
    for (int tool = 0; tool < 200; ++tool) {
        const QString guid = QString("00000000-0000-4000-8000-%1").arg(tool, 12, 10, QChar('0'));
        data += std::string(data.empty() ? "" : ",") + R"({"type": "holder", "guid": ")" + guid.toStdString() +
                R"(", "vendor": "Vendor )" + std::to_string(tool / 2) + R"("})";
    }
    m_document = RapidjsonToolLibrary::fromString(R"({"version": 36, "data": [)" + data + "]}", AbortableImpl());

    // "vendor 5" also finds 50 to 59: 11 vendors with two tools each make 22. The limit of 0 asks
    // for no tools, yet matched counts them all.
    const std::map<std::string, int> cases{{"vendor 5", 22}, {"vendor 70", 2}, {"vendor 99", 2}, {"vendor 100", 0}};
    for (const auto& [search, matched] : cases) {
        EXPECT_EQ(fetch({{D}, "", search, "", 0, 0})->matched(), matched) << search;
    }
}

TEST_F(ToolPageAggregatorTest, OrdersTheWindowOfALibraryAsTheWholeLibrary)
{
    m_document = holders();
    // By diameter the pairs 1 and 6, 2 and 7, 3 and 8, 4 and 9 tie, and the falling name puts the
    // lower digit first.
    const struct {
        std::string sort;
        const char* order;
    } sorts[] = {
        {by("name"), "987654321"},
        {by("name", "desc"), "123456789"},
        {by("tool_diameter.normValue") + "," + by("name", "desc"), "516273849"},
    };
    for (const auto& [sort, order] : sorts) {
        // Offset 9 is the end of the nine tools and the largest that substr takes without
        // throwing.
        for (const auto& [offset, limit] : {std::pair(0, 1), {2, 3}, {7, 5}, {9, 1}, {0, 0}}) {
            const auto page = fetch({{D}, "", "", "[" + sort + "]", offset, limit});
            EXPECT_EQ(digitsOf(page->tools()["d"]), std::string(order).substr(offset, limit)) << sort << offset;
        }
    }
    // A text among the numbers must fail the sort even if the window holds a single tool.
    ASSERT_TRUE(m_document->updateTool(ToolId(guidOf('5')),
                                       Tool(R"({"guid": ")" + guidOf('5') + R"(", "geometry": {"DC": "6"}})")));
    EXPECT_ERROR(fetch({{D}, "", "", "[" + by("tool_diameter") + "]", 0, 1}), std::runtime_error,
                 "Type mismatch for key: tool_diameter");
}

TEST_F(ToolPageAggregatorTest, GivesPagesThatOverlapTheSameTools)
{
    m_document = holders();

    // The threads hold references to these strings, so the vector has its full size before they
    // start, and each thread writes only its own.
    std::vector<std::string> pages(8);
    std::vector<std::thread> threads;
    for (std::string& page : pages) {
        // No page was fetched from this document yet, so the threads may derive its data at the
        // same time. Each has its own aggregator, since fetch writes to the shared m_read.
        threads.emplace_back([&] {
            const std::string range = filter("tool_diameter.normValue", R"([{"lowerBound": 5, "upperBound": 8}])");
            const auto fetched = ToolPageAggregator([&](const auto&) {
                                     return std::shared_ptr<ToolSource>(m_document);
                                 }).fetchPage({{D}, "[" + range + "]", "chuck", "[" + by("name") + "]", 0, 50});
            page = digitsOf(fetched->tools()["d"]);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Tools 4 and 9 have the diameter 9, just outside the range.
    EXPECT_THAT(pages, testing::Each(std::string("8765321")));
}

TEST_F(ToolPageAggregatorTest, RefusesToSortATextAgainstANumber)
{
    m_libraries["a"].push_back(R"({"geometry": {"DC": "6"}})");
    EXPECT_ERROR(sorted(by("tool_diameter")), std::runtime_error, "Type mismatch for key: tool_diameter");
}

TEST_F(ToolPageAggregatorTest, CutsTheWindowOutOfOneCountOverTheLibrariesThatItNeeds)
{
    // Library a gives 5 tools and b gives 3. A window that ends inside a, such as 0 + 4, is done
    // without opening b, so matched is 5. 0 + 5 takes exactly the tools of a, yet b is opened and
    // counted. 4 + INT_MAX exceeds an int and must still give every tool from the fifth on.
    const struct {
        int offset;
        int limit;
        const char* ofA;
        const char* ofB;
        int counted;
    } cases[] = {{3, 4, "45", "13", 8}, {0, 4, "1234", "", 5}, {0, 5, "12345", "", 8}, {4, INT_MAX, "5", "134", 8}};
    for (const auto& [offset, limit, ofA, ofB, counted] : cases) {
        SCOPED_TRACE(testing::Message() << offset << " + " << limit);
        const auto page = fetch({{A, B}, "", "", "", offset, limit});
        EXPECT_EQ(digitsOf(page->tools()["a"]), ofA);
        EXPECT_EQ(digitsOf(page->tools()["b"]), ofB);
        EXPECT_EQ(page->matched(), counted);
        EXPECT_EQ(m_read.size(), counted == 5 ? 1u : 2u);
    }
}

TEST_F(ToolPageAggregatorTest, ReportsErrorsCountsAndTypesBeyondTheWindow)
{
    // Library c is missing, and its error takes the place of its tools while the others still
    // count. The window starts past the 3 matches, so the arrays are empty, but the matched types
    // are listed; "no such type" counts as unspecified. The total of 8 is taken before the filter
    // and leaves out the unreadable tool.
    const std::string filters = "[" + filter("tool_type", R"(["probe", "reamer", "unspecified"])") + "]";
    const auto page = fetch({{ToolLibraryLocator(L"c"), A, B}, filters, "", "", 9, 1});
    EXPECT_TRUE(sameJson(jsonMap(page->toJson()), jsonMap(R"({
        "data": {"a": [], "b": [], "c": {"error": {"developerText": "Gone", "translatedText": "Weg"}}},
        "toolTypes": ["probe", "reamer", "unspecified"],
        "offset": 9, "limit": 1, "matched": 3, "total": 8, "version": 36})")));
    EXPECT_TRUE(fetch({{}, "", "", "", 0, 1})->tools().isNull());
}

} // namespace
} // namespace Vorn::Testing
