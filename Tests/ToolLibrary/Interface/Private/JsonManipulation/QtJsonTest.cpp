/*
 * Checks conversion between JSON text, Qt variants and RapidJSON documents, then JSON files and
 * the renewal of GUIDs. Most conversion tests send one input along two routes, such as Qt's and
 * the converter's, or the map and the document, and want the same result down to number types and
 * member order. The document route may decline an input with false or nullopt, and the tests fix
 * which inputs it has to take.
 */
#include "Host/Interface/Exception.h"
#include "Host/Utils/Guid.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/Errors.h"
#include "Tests/Support/Json.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/GuidRegenerator.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonFile.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonParser.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/JsonConsumer.h"

#include <QCborValue>
#include <QJsonArray>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn::Testing {

using namespace ToolLibraries;
using namespace std::string_literals;

namespace {

TEST(JsonConvert, TextOfAnotherShapeGivesAnEmptyResult)
{
    EXPECT_TRUE(JsonConvert::toQVariantMap("[1]").isEmpty());
    EXPECT_TRUE(JsonConvert::toQVariantList("[1").isEmpty());
    // The s suffix keeps the null and the "rest" after it in the string. Reading has to end at the
    // null, or the trailing letters would make the text invalid and the map empty.
    EXPECT_EQ(JsonConvert::fromQVariantMap(JsonConvert::toQVariantMap("{ \"a\": 0.1 }\0rest"s)), R"({"a":0.1})");
}

/// Every stored tool passes through this reading and writing, so they must give exactly what Qt's own give.
TEST(JsonConvert, ReadsAndWritesWhatQtDoes)
{
    // Comparing variants converts between number types, so 5 and 5.0 would pass as equal.
    // Diagnostic notation writes them differently and so shows the type too.
    const auto typed = [](const QVariant& value) { return QCborValue::fromVariant(value).toDiagnosticNotation(); };
    for (const std::string text :
         {R"({"whole": 5.0, "zero": -0.0, "big": 1e18, "huge": 1e19, "exact": 9007199254740993, "tenth": 0.1})",
          R"({"b": 1, "a": 2, "b": 3, "beyond": 18446744073709551616, "low": -9223372036854775809})",
          R"({"s": "\u0001\t\"\\/\u00e9\ud83d\ude00", "bom": "\ufeffx", "n": null, "t": true, "l": [[], {}]})",
          R"({"lone": "\udc00"})", "{\"raw\": \"\t\"}", R"({"over": 1e400})", "{\"bad\": \"\xff\"}", R"({"a": 1} x)"}) {
        SCOPED_TRACE(text);
        // Qt's result is the expectation even for the malformed texts at the end of the list, so
        // both must agree on what a lone surrogate, a raw tab, an overflowing number, a bad byte
        // or trailing text gives.
        const QVariantMap qt = QJsonDocument::fromJson(QByteArray::fromStdString(text)).toVariant().toMap();
        EXPECT_EQ(typed(JsonConvert::toQVariantMap(text)), typed(qt));
        EXPECT_EQ(JsonConvert::fromQVariantMap(qt),
                  QJsonDocument::fromVariant(qt).toJson(QJsonDocument::Compact).toStdString());
    }

    // Maps can also be built in code, so this one has kinds of value that reading JSON text does
    // not give, such as NaN, a float, an unsigned integer, a string list and a hash.
    const QVariantMap odd{{"a", 1e16},
                          {"b", -0.0},
                          {"c", std::nan("")},
                          {"d", 4.0},
                          {"e", 0x1p53 + 2},
                          {"f", 1.5f},
                          {"g", uint(7)},
                          {"h", QStringList{"x"}},
                          {"i", QString(QChar(0xD800))},
                          {"j", QString("\x01\x7f")},
                          {"k", QVariant()},
                          {"l", QVariantHash{{"m", 1}}}};
    EXPECT_EQ(JsonConvert::fromQVariantMap(odd),
              QJsonDocument::fromVariant(odd).toJson(QJsonDocument::Compact).toStdString());
}

/// A tool that is edited on its way into a library takes this way in place of the map, and must be written the same.
TEST(JsonConvert, QtFormAsADocumentWritesWhatTheMapDoes)
{
    // The flag tells whether toQtForm has to take the text. It declines a string that starts with
    // a byte order mark, a lone surrogate, a number out of range, bad UTF-8, trailing text, a root
    // that is no object, and nesting that is too deep.
    for (const auto& [text, isQuick] : std::initializer_list<std::pair<std::string, bool>>{
             {R"({"whole": 5.0, "zero": -0.0, "big": 1e18, "huge": 1e19, "exact": 9007199254740993, "tenth": 0.1})",
              true},
             {R"({"b": 1, "a": 2, "b": 3, "beyond": 18446744073709551616, "low": -9223372036854775809})", true},
             {R"({"z": {"y": [1.25, -7, {"b": null, "B": false, "a": true}]}, "Ä": "ö\u20ac", "Z": "\ud83d\ude00"})",
              true},
             {R"({"s": "\u0001\t\"\\/\u00e9", "n": null, "t": true, "l": [[], {}], "": {"": ""}})", true},
             {R"({"\uffff": 1, "\ud83d\ude00": 2, "ab": 3, "a": 4, "a\u00e9": 5, "aZ": 6, "a\u00e9b": 7})", true},
             {R"({"bom": "\ufeffx"})", false},
             {R"({"lone": "\udc00"})", false},
             {R"({"over": 1e400})", false},
             {"{\"bad\": \"\xff\"}", false},
             {R"({"a": 1} x)", false},
             {"[1]", false},
             {R"({"deep": )" + std::string(64, '[') + std::string(64, ']') + "}", false}}) {
        SCOPED_TRACE(text);
        rapidjson::Document document;
        ASSERT_EQ(JsonConvert::toQtForm(text, document), isQuick);
        if (isQuick) {
            // The map sorts names by UTF-16 units, and the document must follow. The emoji starts
            // with unit D83D and so comes before FFFF, while their UTF-8 bytes, F0 and EF, would
            // sort the other way round.
            EXPECT_EQ(JsonConvert::fromQtForm(document),
                      JsonConvert::fromQVariantMap(JsonConvert::toQVariantMap(text)));
        }
    }

    rapidjson::Document document;
    // Both documents are built by hand and not by toQtForm: one holds an integer above the signed
    // 64-bit range, the other has a number as its root. Writing declines them instead of giving
    // other text than Qt.
    document.SetObject().AddMember("a", UINT64_MAX, document.GetAllocator());
    EXPECT_EQ(JsonConvert::fromQtForm(document), std::nullopt);
    EXPECT_EQ(JsonConvert::fromQtForm(rapidjson::Value(1)), std::nullopt);
}

/// Compact text tells integers from doubles and keeps every member in its place, which == on values does not.
std::string exactly(const rapidjson::Value& value)
{
    return RapidJsonConvert::toString(value);
}

rapidjson::Document parsed(const std::string& text)
{
    rapidjson::Document document;
    // EXPECT and not ASSERT, since the latter needs a function that returns void. After a failure
    // the caller still gets a document.
    EXPECT_TRUE(RapidJsonParser::parse(text, document, AbortableImpl()));
    return document;
}

/// An import reads the tools of a library document so, rather than write each one's text and read it back.
TEST(JsonConvert, QtFormOfAValueIsWhatItsTextReads)
{
    using Value = rapidjson::Value;
    rapidjson::Document odd;
    auto& allocator = odd.GetAllocator();
    const auto object = [&](const char* name, Value value) {
        Value result(rapidjson::kObjectType);
        // StringRef keeps only the pointer, so `name` has to outlive the result, as the literals
        // below do. AddMember moves `value` in.
        result.AddMember(rapidjson::StringRef(name), value, allocator);
        return result;
    };
    const auto string = [&](std::string_view bytes) {
        // Copies the bytes without parsing them, which is how ill-formed UTF-8 gets into a value.
        return Value(bytes.data(), static_cast<rapidjson::SizeType>(bytes.size()), allocator);
    };
    // Puts `depth` arrays inside one object. nested(63) thus has 64 levels and is taken,
    // nested(64) has 65 and is declined.
    const auto nested = [&](int depth) {
        Value value(rapidjson::kArrayType);
        for (int level = 1; level < depth; ++level) {
            Value outer(rapidjson::kArrayType);
            // PushBack moves `value` into `outer` and leaves it null, so the assignment after it
            // adds one level without a copy.
            outer.PushBack(value, allocator);
            value = outer;
        }
        return object("deep", std::move(value));
    };
    const std::string sorted = R"({"b": 1, "a": 2.5, "b": {"y": [5.0, -0.0, 1e19, -7, 0.1], "x": "\u0001\t\"\\"}})";
    const std::string wide = R"({"Ä": "ö\u20ac", "Z": "\ud83d\ude00", "nul": "a\u0000b", "": {"": null}, "t": true})";

    std::vector<std::pair<Value, bool>> cases;
    // The parsed document is a temporary and takes its memory with it at the end of the statement,
    // so the value is copied into the allocator of `odd`, which lives as long as the cases.
    cases.emplace_back(Value(parsed(sorted), allocator), true);
    cases.emplace_back(Value(parsed(wide), allocator), true);
    // 2^63 is the first whole number above the signed 64-bit range and -2^63 the lowest within it,
    // so these two lie on either side of the line between double and integer.
    cases.emplace_back(object("whole", Value(0x1p63)), true);
    cases.emplace_back(object("least", Value(-0x1p63)), true);
    cases.emplace_back(object("subnormal", Value(0x1p-1074)), true);
    cases.emplace_back(nested(63), true);
    cases.emplace_back(nested(64), false);
    cases.emplace_back(object("nan", Value(std::nan(""))), false);
    cases.emplace_back(object("infinite", Value(HUGE_VAL)), false);
    cases.emplace_back(object("beyond", Value(UINT64_MAX)), false);
    cases.emplace_back(object("bad", string("\xff")), false);
    // A lead byte without its continuation. The next two are the encoded surrogate DC00, which
    // UTF-8 forbids, and a byte order mark at the start of a string.
    cases.emplace_back(object("cut", string("\xc3")), false);
    cases.emplace_back(object("lone", string("\xed\xb0\x80")), false);
    cases.emplace_back(object("bom", string("\xef\xbb\xbfx")), false);
    cases.emplace_back(Value(rapidjson::kArrayType), false);
    for (const auto& [value, isQuick] : cases) {
        SCOPED_TRACE(exactly(value));
        rapidjson::Document direct;
        ASSERT_EQ(JsonConvert::toQtForm(value, direct), isQuick);
        if (isQuick) {
            rapidjson::Document read;
            // The long way round: the value is written as text and that text is read, which has to
            // end in the same document as the direct conversion.
            ASSERT_TRUE(JsonConvert::toQtForm(exactly(value), read));
            EXPECT_EQ(exactly(direct), exactly(read));
        }
    }
}

/// A created tool goes into its library as this form, which must be what its text would be read as: the last of several
/// members with one name, wherever that name sorts and however often it stands, and each number of the type and value
/// that the parse of its written digits gives. Qt writes a whole double from 2^53 on in full digits as long as they are
/// few enough, which the parse then takes for an integer where one holds them.
TEST(JsonConvert, ArrangedQtFormIsWhatItsTextReadsBack)
{
    // The large numbers lie around the limits of 64-bit integers. For instance,
    // 18446744073709549568 is 2^64 - 2048, the largest double below 2^64, while
    // 18446744073709551616 is 2^64 itself, which no unsigned 64-bit integer holds.
    for (const std::string text :
         {R"({"b": 1, "a": {"d": [{"z": 1, "y": 2, "z": 3}], "c": 0.5}, "b": "last", "A": null})",
          R"({"ö": 1, "o": 2, "Ä": {"b": 1, "a": 2}, "€": 3, "\ud83d\ude00": 4, "\uffff": 5})",
          R"({"a": 1, "b": [{"k": true}, [{"y": 1, "x": 2}]], "c": "\u0000\n"})", "{}", R"({"a": 1, "b": 2, "a": 3})",
          R"({"a": 1, "a": 2, "a": 3})", R"({"a": {"b": 1, "b": 2}, "a": {"c": 3}})",
          R"({"z": {"y": 1, "x": 2, "x": 3}, "w": [{"k": 1, "k": 2, "l": 3}, {"m": {"": 1, "": 2}}]})",
          R"({"ab": 1, "a": 2, "a": 3, "\u00e9": 4, "\u00e9": 5})",
          R"({"a": 1.2345678901234567e19, "b": 9223372036854775808, "c": 18446744073709549568, "d": 1.5e19,
              "e": [9.3e18, 1e19, 1.8446744073709552e19, 18446744073709551616, 3.6893488147419103e19, 1e21, 1e300]})",
          R"({"a": -1.2345678901234567e19, "b": -9223372036854775809, "c": -9223372036854775808, "d": -0.0,
              "e": 9007199254740993, "f": -9007199254740993.0, "g": 9.007199254740994e15, "h": 0.1, "i": 5e-324})"}) {
        SCOPED_TRACE(text);
        rapidjson::Document document;
        ASSERT_TRUE(JsonConvert::toQtForm(text, document));
        // Written before the arranging, which changes the document in place.
        const std::optional<std::string> written = JsonConvert::fromQtForm(document);
        ASSERT_TRUE(written);
        JsonConvert::arrangeQtForm(document, document.GetAllocator());
        EXPECT_EQ(JsonConvert::fromQtForm(document), written);
        // The text was the same before and after, so this looks at the document itself. {"a": 1,
        // "b": 2, "a": 3} has to end as {"a":3,"b":2}, with one member for each name and in sorted
        // order.
        EXPECT_EQ(exactly(document), exactly(parsed(*written)));
    }
}

TEST(JsonFile, FailuresNameTheirCauseAndThePathAndKeepTheOldFile)
{
    const TemporaryFolder folder;
    // The umlaut has to come through the wide path to the disk and back into the UTF-8 error
    // message.
    const std::wstring file = folder.write("Fräser.json", "old");
    const auto about = [&](const QString& name) { return ": " + folder.path(name).toStdString(); };

    EXPECT_ERROR(JsonFileReader::readFile(folder.widePath("no")), LibraryMissing,
                 "JSON file doesn't exist" + about("no"));
    // The path is the folder itself: it exists, so this is a load error and not a missing library.
    EXPECT_ERROR(JsonFileReader::readFile(folder.widePath()), LibraryLoadError,
                 "JSON file exists but is not readable" + about(""));
    EXPECT_ERROR(JsonFileReader::readDocument(file), LibraryFormatError,
                 "File exists but cannot be parsed" + about("Fräser.json"));
    // The folder "no" does not exist, so opening fails before a byte is written.
    EXPECT_ERROR(JsonFileWriter::writeFile(folder.widePath("no/a"), "{}"), IOError,
                 "Cannot open JSON file for writing" + about("no/a"));
    {
        // Lets the file open but not take all 100 bytes, so the failure comes during the write.
        // The limit ends with the block, before the old content is read.
        const FileSizeLimit limit(10);
        EXPECT_ERROR(JsonFileWriter::writeFile(file, QByteArray(100, ' ')), IOError,
                     "Could not write data to JSON file" + about("Fräser.json"));
    }
    // Neither the failed parse nor the broken write has touched the content, so the writer may not
    // empty the old file before the new data is complete.
    EXPECT_EQ(folder.read("Fräser.json"), "old");
}

TEST(JsonFile, AWrittenDocumentReadsBack)
{
    const TemporaryFolder folder;
    const QJsonDocument written(QJsonArray{1.5, "Ø"});
    JsonFileWriter::writeDocument(folder.widePath("a.json"), written);

    QJsonDocument read;
    EXPECT_TRUE(QJsonLibraryWriter(read).acceptJsonFile(folder.widePath("a.json"), AbortableImpl()));
    EXPECT_TRUE(read == written);
    // Text that breaks off is answered with false and not with an exception.
    EXPECT_FALSE(QJsonLibraryWriter(read).acceptJsonString("{", AbortableImpl()));
}

TEST(GuidRegenerator, RenewsEveryGuidAtAnyDepthAndAddsNone)
{
    // Both GUIDs are "a" on purpose: each place has to get a new one of its own, so replacing
    // equal old values by one new value would fail the check that tool and preset differ.
    const QJsonDocument renewed = GuidRegenerator::regenerateGuids(
        QJsonDocument::fromJson(R"([{"guid": "a", "start-values": {"presets": [{"guid": "a"}, {"name": "a"}]}}])"));

    const QJsonValue presets = renewed[0]["start-values"]["presets"];
    const Guid tool = Guid::fromString(renewed[0]["guid"].toString().toStdString());
    const Guid preset = Guid::fromString(presets[0]["guid"].toString().toStdString());
    EXPECT_TRUE(tool.isValid() && preset.isValid() && tool != preset);
    // The preset without a GUID comes back exactly as it was.
    EXPECT_TRUE(sameJson(presets[1].toVariant(), jsonMap(R"({"name": "a"})")));
}

} // namespace

} // namespace Vorn::Testing
