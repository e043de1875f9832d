/*
 * Feeds small STEP texts to File::parse and checks the entities, the decoded strings or the error
 * that comes back. A parsed file is queried by entity name with all, and a reference held in an
 * attribute is resolved with follow, which also takes the name expected at the other end. A failed
 * parse carries a message and a line number instead.
 */
#include "Host/Exchange/StepFile.h"

#include "Tests/Support/P21Builder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Vorn::Testing {
namespace {

using namespace Step;

TEST(StepFile, ReadsEveryKindOfValueAndFollowsReferencesEitherWay)
{
    const auto file = File::parse("\xEF\xBB\xBF" + stepFile(R"(
        #7 = POINT /* ') */ ('a $ * ( ) , " /* b */', (-1.5E+2, +3., ()), $, *, .T., "0F", MEASURE(2.5), #20);
        #20=(NAMED_UNIT(*) si_unit(.MILLI., #7));
        ENDSEC; DATA('second', ('SCHEMA'));
        #3 = POINT();)"));
    ASSERT_TRUE(file) << file.error().message;

    // The entities come in order of their instance numbers and not of the text: #3 is written last
    // but is points[0], so #7 is points[1].
    const auto points = file->all("POINT");
    ASSERT_EQ(points.size(), 2U);
    const Entity& point = *points[1];
    EXPECT_EQ(std::get<QString>(point.attribute(1).content), R"(a $ * ( ) , " /* b */)");
    EXPECT_EQ(std::get<double>(point.attribute(2).elements()[0].content), -150.0);
    EXPECT_EQ(std::get<double>(point.attribute(2).elements()[1].content), 3.0);
    EXPECT_TRUE(point.attribute(2).elements()[2].elements().empty());
    EXPECT_EQ(std::get<Enumeration>(point.attribute(5).content).name, "T");
    EXPECT_EQ(std::get<double>(point.attribute(7).content), 2.5);
    // Attributes count from 1, and this entity has eight. Positions 0 and 9 lie outside and read
    // as no value, just like $ at 3 and * at 4.
    for (const std::size_t position : {0U, 3U, 4U, 9U}) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(point.attribute(position).content)) << position;
    }

    // One instance can hold several named records; follow picks the one asked for, here written in
    // lower case, or gives null if there is none.
    const Entity* unit = file->follow(point.attribute(8), "SI_UNIT");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(file->follow(unit->attribute(2), "POINT"), &point);
    EXPECT_EQ(file->follow(point.attribute(8), "POINT"), nullptr);
}

TEST(StepFile, DecodesStrings)
{
    const std::pair<std::string, QString> cases[] = {
        {"it''s", "it's"},
        {R"(a\\X\AE)", R"(a\X\AE)"},
        {R"(Mill\X\AE 5)", "Mill® 5"},
        {R"(\X2\04240440D83DDD29\X0\)", "Фр🔩"},
        {R"(\X4\0001F529\X0\!)", "🔩!"},
        {R"(\S\d\S\'')", "ä§"},
        {"bro\r\nken", "broken"},
        {"Fr\xC3\xA4ser", "Fräser"},
        {"Fr\xE4ser", "Fräser"},
        {R"(C:\Parts\X2\new\)", R"(C:\Parts\X2\new\)"},
        {R"(\X2\004)", R"(\X2\004)"},
    };
    for (const auto& [written, meant] : cases) {
        const auto file = File::parse(stepFile("#1=TEXT('" + written + "');"));
        ASSERT_TRUE(file) << written;
        EXPECT_EQ(std::get<QString>(file->all("TEXT").at(0)->attribute(1).content).toStdString(), meant.toStdString());
    }
}

TEST(StepFile, SaysWhatIsWrongAndOnWhichLine)
{
    const std::pair<std::string, std::string> cases[] = {
        {"#1=A();", "Instance #1 is defined twice"},
        {"#2=A(1 2);", "Expected ')'"},
        {"#2=A(1,);", "Expected a value"},
        {"#2=A(1.E999);", "Expected a value"},
        {"#2=A(#99999999999999999999);", "Expected an instance number"},
        {"#2=A(B());", "Expected one value after the name of a type"},
        {"#2=();", "Expected a name"},
        {"#2=A('open\n);", "The string is not closed"},
        {"/* open\n", "The comment is not closed"},
        {"#2=A" + std::string(100'000, '('), "Lists are nested too deeply"},
    };
    for (const auto& [data, message] : cases) {
        const auto file = File::parse("ISO-10303-21;\nHEADER;ENDSEC;\nDATA;#1=A();\n" + data + "\nENDSEC;");
        ASSERT_FALSE(file) << message;
        EXPECT_EQ(file.error().message, message);
        EXPECT_EQ(file.error().line, 4U) << message;
    }
}

TEST(StepFile, RefusesAFileThatIsCutShortAnywhere)
{
    const std::string whole = stepFile(R"(#1=(A('\X2\00E4\X0\',.T.,"0F")B(M(1.5),(#1)));/* end */)");
    ASSERT_TRUE(File::parse(whole));
    // The longest prefix stops just before the last semicolon, so even that one character may not
    // be missing.
    for (std::size_t size = 0; size <= whole.rfind(';'); ++size) {
        EXPECT_FALSE(File::parse(whole.substr(0, size))) << size;
    }
}

} // namespace
} // namespace Vorn::Testing
