/*
 * Checks that RapidJSON values keep their content when they are written, parsed and turned into Qt
 * variants and back. The indented writer is held against Qt's own output, and both writers against
 * what the parser reads back, with the same large set of numbers in either case. The parser is
 * also tried with every UTF encoding, with text it must refuse and with an abort.
 */
#include "Tests/Support/Environment.h"
#include "Tests/Support/Json.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/IndentedJson.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonParser.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>

#include <bit>
#include <cmath>
#include <random>

namespace Vorn::Testing {

using namespace ToolLibraries;

namespace {

rapidjson::Document parsed(std::string_view text)
{
    rapidjson::Document document;
    // Only the start of the text goes into the message, as some texts here are very long.
    EXPECT_TRUE(RapidJsonParser::parse(text, document, AbortableImpl())) << text.substr(0, 200);
    return document;
}

QByteArray indented(const rapidjson::Value& value)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeIndented(value, buffer));
    return buffer.data();
}

// Takes the way through a variant map, so `value` has to be an object. The map sorts the names and
// keeps the last of several equal ones, which the indented writer must therefore do as well.
QByteArray indentedByQt(const rapidjson::Value& value)
{
    return QJsonDocument(QJsonObject::fromVariantMap(RapidJsonConvert::toQVariant(value).toMap())).toJson();
}

/// Of every magnitude, as results of calculations and as people type them.
QVariantList manyReals()
{
    // Not seeded, so each run gets the same numbers and a failure can be repeated.
    std::mt19937_64 random;
    QVariantList reals;
    while (reals.size() < 30000) {
        // Takes 64 random bits as a double. The check leaves out NaN and infinity, which JSON
        // cannot express, and also zeros and subnormal numbers.
        if (const double any = std::bit_cast<double>(random()); std::isnormal(any)) {
            reals << any;
        }
        reals << static_cast<double>(random() % 100000) / 25.4;
        // Up to three digits with an exponent from -15 to 24, as a person might type them.
        reals << -static_cast<double>(random() % 1000) * std::pow(10.0, static_cast<int>(random() % 40) - 15);
        // Shifting by 11 leaves 53 random bits, the full precision of a double. Scaled by 2^-12 to
        // 2^11 they stay below 2^64, on both sides of 2^53, where doubles stop holding every whole
        // number.
        reals << std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 24) - 12);
    }
    return reals;
}

TEST(RapidJson, EveryRealSurvivesWritingAndReadingInAnyLocale)
{
    // German has a decimal comma, so number code that follows the locale would write or expect the
    // wrong sign.
    const GermanLocale locale;
    const QVariantList reals = manyReals();
    rapidjson::Document memory;
    const rapidjson::Value array = RapidJsonConvert::fromQVariant(reals, memory.GetAllocator());

    for (const std::string& text : {indented(array).toStdString(), RapidJsonConvert::toString(array)}) {
        const rapidjson::Document read = parsed(text);
        ASSERT_EQ(read.Size(), reals.size());
        for (unsigned index = 0; index < read.Size(); ++index) {
            // Compared without tolerance: the digits written must lead back to the very same
            // double.
            ASSERT_EQ(read[index].GetDouble(), reals[index].toDouble());
        }
    }
}

TEST(RapidJson, TheIndentedFormIsQtsByteForByte)
{
    rapidjson::Document document = parsed(R"({"b": [[], {}, [null, true, false, {"z": 1, "y": [2]}]], "a": "dropped",
        "B": [0, -0.0, 5.0, 1e6, -7, 1700000000000, 9007199254740993, 0.001, 0.0001, 1e16, 5e-324], "a": "",
        "escapes": "\"\\\/\b\f\n\r\t\u0000\u001f\u007f", "\uff01": "Ø 6 µm", "\ud83d\ude00": "\ud83d\ude00",
        "ä": {"same": 1, "same": 2}, "": 0, "a\u0000b": 1})");
    auto& allocator = document.GetAllocator();
    document.AddMember("reals", RapidJsonConvert::fromQVariant(manyReals(), allocator), allocator);
    // One string of 1,048,576 characters, to try the writer with a piece far longer than the rest.
    document.AddMember("long", rapidjson::Value(std::string(1 << 20, 'x'), allocator), allocator);

    // Split into lines so that a failure shows the one line that differs and not the whole text.
    const QByteArrayList lines = indented(document).split('\n');
    const QByteArrayList expected = indentedByQt(document).split('\n');
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype index = 0; index < lines.size(); ++index) {
        ASSERT_EQ(lines[index], expected[index]);
    }
}

TEST(RapidJson, WhatIsNotStrictJsonWithinRangeLeavesTheDocumentAlone)
{
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // A leading byte order mark and surrounding blanks are allowed, and the number is the largest
    // double. The last check of this test looks for it again.
    rapidjson::Document document = parsed("\xEF\xBB\xBF [1.7976931348623157e308] \r\n\t");
    // 256 levels are the deepest nesting taken; 257 are in the list of refused texts.
    parsed(nested(256));

    // 1.79769313486232e308 looks like the number above but rounds beyond the largest double. The
    // 100,000 open brackets have to be stopped by the depth limit before they use up the stack.
    for (const std::string& text :
         std::vector<std::string>{"", "[1,]", "[1] 2", "[NaN]", "[01]", "/**/[]", R"(["open)", "[10e308]",
                                  "[1.79769313486232e308]", "[1e99999999999]", nested(257), std::string(100000, '[')}) {
        EXPECT_FALSE(RapidJsonParser::parse(text, document, AbortableImpl())) << text.substr(0, 30);
    }
    AbortableImpl aborted;
    aborted.abort();
    // The text is valid, so only the abort can make this fail.
    EXPECT_FALSE(RapidJsonParser::parse("{}", document, aborted));
    EXPECT_EQ(document[0].GetDouble(), std::numeric_limits<double>::max());
}

TEST(RapidJson, FilesOfEveryUnicodeEncodingReadAlike)
{
    // Each repeat has 24 UTF-16 units, 216,000 in all, and characters of several lengths, so a
    // reader that works in blocks will cut some of them in two.
    const QString text = "[" + QString("\n         \"Ø😀\",    2.5,").repeated(9000) + "1]";
    const rapidjson::Document expected = parsed(text.toStdString());

    for (const auto encoding : {QStringEncoder::Utf8, QStringEncoder::Utf16LE, QStringEncoder::Utf16BE,
                                QStringEncoder::Utf32LE, QStringEncoder::Utf32BE}) {
        // Without the mark, the encoding has to be recognised from the bytes of the text alone.
        for (const QString& mark : {QString(), QString(QChar::ByteOrderMark)}) {
            QByteArray bytes = QStringEncoder(encoding).encode(QString(mark + text));
            QBuffer file(&bytes);
            file.open(QIODevice::ReadOnly);
            rapidjson::Document document;
            ASSERT_TRUE(RapidJsonParser::parse(file, document, AbortableImpl())) << encoding;
            EXPECT_EQ(RapidJsonConvert::toString(document), RapidJsonConvert::toString(expected)) << encoding;
        }
    }
}

TEST(RapidJson, BytesThatAreNotUtf8DoNotSpoilTheRestOfTheText)
{
    // Each bad byte becomes U+FFFD on its own. D8 announces a second byte, but must not swallow
    // the closing quote that follows it.
    EXPECT_EQ(RapidJsonConvert::toString(parsed("{\"\xD8\": \"6 \xB5m\"}")), "{\"\uFFFD\":\"6 \uFFFDm\"}");
}

TEST(RapidJson, ALeadingZeroWidthSpaceIsNotTakenForAByteOrderMark)
{
    // If the mark were dropped, the second name would turn into "a" and its value would replace
    // the empty one of the first.
    const QVariantMap read = RapidJsonConvert::toQVariant(parsed(R"({"a": "", "\ufeffa": "\ufeffb"})")).toMap();
    const QString space(QChar::ByteOrderMark);
    EXPECT_EQ(read, (QVariantMap{{"a", ""}, {space + 'a', space + 'b'}}));
}

TEST(RapidJson, VariantsKeepWholeTextsListsAndLargeIntegers)
{
    const QVariantMap read = RapidJsonConvert::toQVariant(parsed(R"({"a\u0000b": "c\u0000d", "n": 7})")).toMap();
    // The length is given because the literal would otherwise end at its null.
    EXPECT_EQ(read.value(QString::fromUtf8("a\0b", 3)), QString::fromUtf8("c\0d", 3));
    EXPECT_EQ(read.value("n").typeId(), QMetaType::Double);

    rapidjson::Document memory;
    const auto textOfVariant = [&](const QVariant& value) {
        return RapidJsonConvert::toString(RapidJsonConvert::fromQVariant(value, memory.GetAllocator()));
    };
    // Infinity and NaN have no form in JSON and become null, while 0.0 keeps its decimal and so
    // stays a double.
    EXPECT_EQ(textOfVariant(QVariantList{QVariant(), true, -3, 0.0, qInf(), qQNaN(), "", QStringList{"a", "b"},
                                         QVariantHash{{"k", 4000000000U}}}),
              R"([null,true,-3,0.0,null,null,"",["a","b"],{"k":4000000000}])");
    // 9007199254740993 is 2^53 + 1 and would become ...992 as a double, so such integers may not
    // take the way of the 7 above, which is read as one.
    const std::string large = "[9007199254740993,-9223372036854775808,18446744073709551615]";
    EXPECT_EQ(textOfVariant(RapidJsonConvert::toQVariant(parsed(large))), large);

    // The first three lie around 256 bytes. The third has 256 characters but 257 bytes, since its
    // last one takes two, so a size counted in characters would be too small.
    for (const QString& text : {QString(256, 'x'), QString(257, 'x'), QString(255, 'x') + QChar(0xE9),
                                QString::fromUtf8("a\0\x7f\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", 12),
                                QString(QChar(0xD800)) + 'a', QString()}) {
        const rapidjson::Value string = RapidJsonConvert::fromQVariant(text, memory.GetAllocator());
        EXPECT_EQ(textOf(string), text.toUtf8().toStdString());
    }
}

} // namespace

} // namespace Vorn::Testing
