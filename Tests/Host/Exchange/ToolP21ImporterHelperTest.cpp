/*
 * Builds P21 texts from class codes and property facts, has ToolP21ImporterHelper::read import
 * them, and checks the tool parameters, warnings and failures that come back. A result carries two
 * separate channels: errors holds the reason why nothing was imported, while the error map of the
 * parameters holds a warning for a value that was assumed. expectTool checks the parameters and
 * then runs them through the tool form's own table, and assumedValues turns the warnings into a
 * comparable map. Those two use different keys: expectTool adds the "tool_" prefix itself, whereas
 * the maps compared with assumedValues must spell it out. The thread form table near the end
 * drives two tests, one on its rows as they stand and one on generated variants of them.
 */
#include "Host/Exchange/ToolP21ImporterHelper.h"

#include "Host/Core/ToolSpecification.h"
#include "Host/Parameters/ParameterTable.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/P21Builder.h"

#include <QString>

#include <gmock/gmock.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace Vorn::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;

/// By parameter name, without its "tool_".
using Values = std::map<std::wstring, std::wstring>;

constexpr const char* TEXT = P21Builder::TEXT;
// These class codes go to the P21Builder constructor, which also takes plain class names such as
// "spot drill". A product may have several classes, and the tests below give them in differing
// order, so the importer may not rely on the first one alone.
constexpr const char* END_MILL = "71E01A05D27A8";
constexpr const char* FACE_MILL = "71E01A05B627B";
constexpr const char* BALL_NOSE = "71DD700BC8BE2";
constexpr const char* TWIST_DRILL = "71E01A0608FE4";
constexpr const char* TAP = "71E01A0A5355D";
constexpr const char* THREAD_OR_GROOVE_MILL = "71EF07E083383";
constexpr const char* LATHE_HOLDER = "71E01A0E85121";
constexpr const char* LATHE_BAR = "71E01A0E9CBA9";

/// The tool must also pass the checks of the tool form, with all that the file does not state at its default.
void expectValidTool(const VornParameterConversionResult& values)
{
    // The type has to be read first, because the set of parameters in the table depends on it. Any
    // unit but inches, and a missing unit too, gives a metric table. If the import set no type,
    // value() throws and the test fails here.
    const auto type = ToolGeometry::getToolTypeFromString(values.getParameterValue(L"tool_type").value());
    ParameterTable table(ToolSpecification::getStrategyType(type), values.getParameterValue(L"tool_unit") != L"inches");
    for (const auto& [name, text] : values.getParameters()) {
        const auto parameter = table.getParameter(name);
        const bool isText =
            parameter->getType() == ParameterTable::TYPE_STRING || parameter->getType() == ParameterTable::TYPE_ENUM;
        // The table takes expressions, so a plain text must first be turned into a string
        // expression; a number can be set as it stands. Without the conversion a text like "flat
        // end mill" would be evaluated as a formula.
        parameter->setExpression(isText ? ParameterTable::getStringAsExpression(text) : text);
    }
    for (const auto& parameter : table.getParametersWithErrors()) {
        // A parameter that does not apply to this kind of tool may carry an error as long as it is
        // disabled. Only an enabled one with an error makes the tool invalid. The streamed message
        // is evaluated on failure only.
        EXPECT_FALSE(parameter->isEnabled()) << parameter->getName() << ": " << parameter->getError().value();
    }
}

void expectTool(const P21Builder& product, const Values& expected)
{
    // Many tests call this function several times, so the trace with the expected values tells
    // which of the calls failed.
    SCOPED_TRACE(testing::PrintToString(expected));
    const auto result = ToolP21ImporterHelper::read(product.bytes());
    // A failed assertion leaves this function only, and the calling test goes on with its next
    // tool. The message is built on failure alone, so front() is never called on an empty list.
    ASSERT_THAT(result.errors, IsEmpty()) << result.errors.front()->getAsWString();
    for (const auto& [name, value] : expected) {
        // The placeholder turns absence into something that can be expected: a test that gives
        // "(none)" as the value demands that the importer left the parameter unset.
        EXPECT_EQ(result.parameters.getParameterValue(L"tool_" + name).value_or(L"(none)"), value) << name;
    }
    expectValidTool(result.parameters);
}

/// What the tool took without its file, by parameter, with the value that it took.
Values assumedValues(const P21Builder& product)
{
    const auto result = ToolP21ImporterHelper::read(product.bytes());
    Values assumed;
    for (const auto& [name, error] : result.parameters.getErrorMap()) {
        // Any other code in the error map is a failure, so a test that compares assumed values
        // also proves that no different kind of warning came along.
        EXPECT_EQ(error->code(), ErrorCode::IMPORTED_VALUE_ASSUMED) << name;
        assumed.emplace(name, error->value());
    }
    return assumed;
}

/// A rotating tool whose file gives its reach, shank and the whole length, and the diameters of its neck and shank.
P21Builder withStatedShank(P21Builder product)
{
    // The builder comes in by value, so the caller's product stays as it was. The whole length
    // less the shank leaves a body of 100 - 50 = 50, which is behind the reach of 40, so none of
    // these lengths has to give way to another.
    return product.with({"LU", "40"}).with({"OAL", "100"}).with({"LS", "50"}).with({"DCON", "16"}).with({"DN", "9"});
}

/// The product with all of the facts but those of the properties left out.
P21Builder without(std::initializer_list<std::string> classes, std::initializer_list<P21Builder::Fact> facts,
                   std::initializer_list<std::string> leftOut)
{
    // Facts keep their order, and a fact is dropped by its property name alone: if a property
    // occurs twice in the list, both go. The builder's with changes the product in place, which is
    // why its result can be ignored here.
    P21Builder product(classes);
    for (const P21Builder::Fact& fact : facts) {
        if (std::ranges::find(leftOut, fact.property) == leftOut.end()) {
            product.with(fact);
        }
    }
    return product;
}

/// A turning tool whose file gives every dimension of its holder.
P21Builder withStatedHolder(P21Builder product)
{
    return product.with({"OAL", "100"}).with({"LH", "25"}).with({"H", "20"}).with({"B", "16"}).with({"WF", "16"});
}

TEST(ToolP21ImporterHelper, TakesTheProductsTextsAndListsItsBasicModelFirst)
{
    // The documents are added with the detailed model first, yet the basic one must lead the list
    // of references, and the drawing must not appear in it. The ending counts in either case, as
    // in rough.STP. The description also covers a doubled apostrophe, a run of spaces that shrinks
    // to one, and an encoded ®.
    const auto product = P21Builder::endMill()
                             .described(R"(Miller''s   best\X\AE)")
                             .with({"729A919BF211A", "HC", TEXT})
                             .document("product_3d_model_detailed", "fine.stp")
                             .document("product_drawing", "sheet.dxf")
                             .document("product_3d_model_basic", "rough.STP");

    expectTool(product, {{L"description", L"Miller's best®"},
                         {L"vendor", L"A maker"},
                         {L"productId", L"4711"},
                         {L"material", L"carbide"}});
    // Without a description the order code stands in for it, and without a usable grade the
    // material is "unspecified" rather than missing.
    expectTool(P21Builder::endMill().ordered("EM-10"), {{L"description", L"EM-10"}, {L"material", L"unspecified"}});
    EXPECT_THAT(ToolP21ImporterHelper::read(product.bytes()).modelReferences, ElementsAre(L"rough.STP", L"fine.stp"));

    // Makers also give the grade as an entity of its own, which names the substrate.
    std::string graded = P21Builder::endMill().with({"729A919BF211A", "1010", TEXT}).bytes();
    // Inserting before the last ENDSEC puts the new entities inside the data section. Their
    // numbers must not repeat any that the builder wrote, because the parser refuses an instance
    // that is defined twice. The property's own "1010" settles no material, so the result has to
    // come from the substrate "HT" that #8 reaches through #10.
    graded.insert(graded.rfind("ENDSEC"), R"(
        #8=GRADE(#9,(),'GC1010','/IGNORE',#10,()); #9=COATING('PVD TiAlN','/IGNORE'); #10=SUBSTRATE('HT');
        #11=ITEM_CHARACTERISTIC_ASSOCIATION(#8,#3,$);
    )");
    EXPECT_EQ(ToolP21ImporterHelper::read(graded).parameters.getParameterValue(L"tool_material"), L"cermet");
}

TEST(ToolP21ImporterHelper, PicksAValueByCodeThenSideThenIndex)
{
    // The three values under the property's code beat the 99 under its short name. Among those
    // three, the 63 on the MCS side loses although it comes first, and index 1 (8) wins over index
    // 2 (12). For the shank it is the other way round: MCS gives 16 and CSW is passed over. A hand
    // stated on the MCS side does not make the tool turn counterclockwise.
    expectTool(P21Builder({END_MILL}, {{"DC", "99"},
                                       {"71D084653E57F", "63", "mm", "MCS"},
                                       {"71D084653E57F", "12", "mm", "", 2},
                                       {"71D084653E57F", "8", "mm", "", 1},
                                       {"Depth of cut maximum", "19"},
                                       {"DCON", "20", "mm", "CSW"},
                                       {"DCON", "16", "mm", "MCS"},
                                       {"HAND", "L", TEXT, "MCS"}}),
               {{L"diameter", L"8"}, {L"fluteLength", L"19"}, {L"shaftDiameter", L"16"}, {L"clockwise", L"true"}});
}

TEST(ToolP21ImporterHelper, ReadsTheToolAndNotTheOtherItemsOfItsFile)
{
    // The screw has the lowest instance number and a property of its own, so taking the first
    // item, or gathering properties without following their associations, would go wrong. If its
    // RE of 3 were added to the mill of diameter 16, the type would come out as a bull nose end
    // mill and not as a flat one.
    std::string bytes = P21Builder::endMill("16").bytes();
    bytes.insert(bytes.rfind("ENDSEC"), R"(
        #0=ITEM($,'screw',$); #10=ITEM_VERSION(#0,$,'A'); #11=ITEM_DEFINITION(#10,(),'1',$);
        #12=UNIT('mm'); #13=NUMERICAL_VALUE('RE',$,#12,'3'); #14=PROPERTY_VALUE_REPRESENTATION($,$,$,#13,$);
        #15=PROPERTY_VALUE_ASSOCIATION($,#11,#14,$,$);
        #16=SPECIFIC_ITEM_CLASSIFICATION((#0),'adaptive item',$); #17=SPECIFIC_ITEM_CLASSIFICATION((#1),'tool item',$);
    )");

    const auto values = ToolP21ImporterHelper::read(bytes).parameters;

    EXPECT_EQ(values.getParameterValue(L"tool_productId"), L"4711");
    EXPECT_EQ(values.getParameterValue(L"tool_type"), L"flat end mill");
}

TEST(ToolP21ImporterHelper, HonoursTheUnitOfEachValue)
{
    // The German locale writes decimals with a comma. It stays in force until the end of the test,
    // so the importer must read and write its numbers with a point whatever the locale says.
    const GermanLocale locale;
    // One value in inches does not make an inch tool: 0.375 inch becomes 0.375 * 25.4 = 9.525 mm,
    // and 7.2 cm becomes 72 mm. In the second tool the diameter is in inches and the tool stays in
    // inches, while its angle in radians is turned into 90 degrees.
    expectTool(
        P21Builder::endMill("0.375", "inch").with({"OAL", "7.2", "cm"}),
        {{L"unit", L"millimeters"}, {L"diameter", L"9.525"}, {L"fluteLength", L"22"}, {L"overallLength", L"72"}});
    expectTool(P21Builder({TWIST_DRILL}, {{"DC", "0.3125", "in"}, {"LCF", "1.5", ""}, {"SIG", "1.5707963268", "rad"}}),
               {{L"unit", L"inches"}, {L"diameter", L"0.3125"}, {L"fluteLength", L"1.5"}, {L"tipAngle", L"90"}});
}

/// A file states each number in a text of its own, which reads as its nearest double, even where that is a zero, as
/// for a number too small for any other double, which Qt refuses.
TEST(ToolP21ImporterHelper, TakesEachStatedNumberAsItsNearestDouble)
{
    // The smallest double above zero is about 4.94E-324. 2.4E-324 is less than half of that, so
    // its nearest double is 0, and the other three are far smaller still. They must read as a
    // radius of 0 and neither fail nor count as no number.
    for (const char* radius : {"1E-400", "-1.E-400", "2.4E-324", "1E-99999"}) {
        expectTool(P21Builder::endMill().with({"RE", radius}), {{L"cornerRadius", L"0"}});
    }
    expectTool(P21Builder::endMill().with({"RE", "1.25E-1"}), {{L"cornerRadius", L"0.125"}});
}

TEST(ToolP21ImporterHelper, KeepsUnstatedLengthsInStepWithStatedOnes)
{
    // The builder's end mill has a flute length of 22, which is the lower bound for the three
    // lengths in the cases below.
    const auto lengths = [](const wchar_t* shoulder, const wchar_t* body, const wchar_t* overall) {
        return Values{{L"shoulderLength", shoulder}, {L"bodyLength", body}, {L"overallLength", overall}};
    };
    const auto mill = [] { return P21Builder::endMill(); };
    expectTool(mill(), lengths(L"22", L"22", L"22"));
    // Without a whole length, it is the body plus the shank: 22 + 40 = 62.
    expectTool(mill().with({"LS", "40"}), lengths(L"22", L"22", L"62"));
    // With the whole length stated, the body is what the shank leaves of it: 72 - 40 = 32. The
    // shoulder takes LU as it is, since 30 lies between the flutes and the body.
    expectTool(mill().with({"OAL", "72"}).with({"LS", "40"}).with({"LU", "30"}), lengths(L"30", L"32", L"72"));
    // The shank would leave a body of 50 - 40 = 10, and LU is only 9. Both are shorter than the
    // flutes, so both are raised to 22, while the stated whole length stays.
    expectTool(mill().with({"OAL", "50"}).with({"LS", "40"}).with({"LU", "9"}), lengths(L"22", L"22", L"50"));
    expectTool(mill().with({"OAL", "90"}).with({"LF", "60"}), lengths(L"22", L"60", L"90"));
    // Of two LB values the tool takes 45, not the one with the lower index as it does for the
    // diameter. No whole length is stated, so it follows the body to 45.
    expectTool(mill().with({"LB", "45", "mm", "", 2}).with({"LB", "25", "mm", "", 1}), lengths(L"22", L"45", L"45"));
}

TEST(ToolP21ImporterHelper, KeepsTheFirstPresetWithinTheMakersLimits)
{
    const auto preset = [](const wchar_t* speed, const wchar_t* feed, const wchar_t* ramp) {
        return Values{{L"spindleSpeed", speed}, {L"feedCutting", feed}, {L"rampAngle", ramp}};
    };
    // "(none)" here means that the import leaves the preset parameters alone, so that whatever the
    // tool has by default stays in effect.
    const Values usual = preset(L"(none)", L"(none)", L"(none)");
    const auto mill = [] { return P21Builder::endMill(); };
    // The feed follows the speed that was lowered: 250 / 1250 is 0.2 for each revolution. A ramp
    // angle of 0 is a real limit and must be kept, not taken for a missing value.
    expectTool(mill().with({"RPMX", "1250", "r/min"}).with({"RMPX", "0", "deg"}), preset(L"1250", L"250", L"0"));
    // The same holds in inches, where the feed comes out as 4 / 500 = 0.008 for each revolution. A
    // drill gets no ramp angle.
    expectTool(
        P21Builder({TWIST_DRILL}, {{"DC", "2", "in"}, {"LU", "6", "in"}, {"PL", "1", "in"}, {"RPMX", "500", ""}}),
        preset(L"500", L"4", L"(none)"));
    // Limits this high restrict nothing, so no value is written. The next case does the same for a
    // speed of 0 and for a text that is no number: both are ignored and do not fail the import.
    expectTool(mill().with({"RPMX", "1600000", "r/min"}).with({"RMPX", "45", "deg"}), usual);
    expectTool(mill().with({"RPMX", "0", "r/min"}).with({"RMPX", "n/a", TEXT}), usual);
}

TEST(ToolP21ImporterHelper, MapsMills)
{
    // Each call builds a new mill. The builder's with changes its object, so a shared one would
    // carry the facts of one case into the next.
    const auto mill = [] { return P21Builder::endMill(); };
    // The stated NOF of 8 does not replace the count of 4 that the builder's mill already has,
    // since another property ranks before it.
    expectTool(mill().with({"NOF", "8", ""}).with({"HAND", "L", TEXT}).with({"CXSC", "2", ""}),
               {{L"type", L"flat end mill"},
                {L"numberOfFlutes", L"4"},
                {L"clockwise", L"false"},
                {L"coolantSupport", L"yes"}});
    // A stated radius of 0 is still a sharp corner, and the angle under this property code must
    // not be mistaken for that of a tapered mill.
    expectTool(mill().with({"71ED6E4A7EFBA", "25", "deg"}).with({"RE", "0"}), {{L"type", L"flat end mill"}});
    expectTool(mill().with({"RE", "1.5"}), {{L"type", L"bull nose end mill"}, {L"cornerRadius", L"1.5"}});
    // The mill has a diameter of 10, so a radius of 5.01 is slightly more than fits. It is taken
    // as rounding and cut to 5, which makes a ball end mill. A radius of 6 is too far off and
    // fails, as the last test checks.
    expectTool(mill().with({"RE", "5.01"}), {{L"type", L"ball end mill"}, {L"cornerRadius", L"5"}});
    // The ball nose class decides even when listed beside the end mill class, and the missing
    // radius is half of the diameter: 1 / 2 = 0.5.
    expectTool(P21Builder({BALL_NOSE, END_MILL}, {{"DC", "1"}, {"APMX", "2"}}),
               {{L"type", L"ball end mill"}, {L"cornerRadius", L"0.5"}});
    expectTool(mill().with({"CHW", "0.2"}).with({"KCH", "45", "deg"}),
               {{L"type", L"corner chamfer end mill"}, {L"chamferWidth", L"0.2"}});
    expectTool(mill().with({"PSIR", "3", "deg"}), {{L"type", L"tapered mill"}, {L"taperAngle", L"3"}});
    // A corner-rounding mill widens by a quarter circle from its cutting diameter to its largest one.
    expectTool(P21Builder({END_MILL, "quarter circle profile"},
                          {{"DC", "6"}, {"DCX", "14"}, {"profile radius", "4"}, {"APMX", "5"}, {"DCON", "16"}}),
               {{L"type", L"radius mill"},
                {L"diameter", L"6"},
                {L"cornerRadius", L"4"},
                {L"shoulderDiameter", L"14"},
                {L"fluteLength", L"5"}});
    // No class names the profile here. The radius together with (12 - 6) / 2 = 3 is enough to
    // recognise the shape, and the shank takes the largest diameter because none is stated.
    expectTool(P21Builder({END_MILL}, {{"DC", "6"}, {"DCX", "12"}, {"PRFRAD", "3"}, {"APMX", "4"}}),
               {{L"type", L"radius mill"}, {L"cornerRadius", L"3"}, {L"shaftDiameter", L"12"}});
    // An angle above 90 degrees means that the mill gets narrower toward the shank, so the taper
    // is 120 - 90 = 30.
    expectTool(P21Builder({END_MILL}, {{"DC", "25"}, {"APMX", "6"}, {"KAPR", "120", "deg"}, {"DCON", "12"}}),
               {{L"type", L"dovetail mill"}, {L"taperAngle", L"30"}});
    // DC is the small end of the cone. Over a length of 5 at 45 degrees the radius grows by 5, so
    // the diameter is 2 + 2 * 5 = 12.
    expectTool(P21Builder({END_MILL}, {{"DC", "2"}, {"APMX", "5"}, {"KAPR", "45", "deg"}}),
               {{L"type", L"chamfer mill"}, {L"diameter", L"12"}, {L"tipDiameter", L"2"}, {L"taperAngle", L"45"}});
    // The taper is measured from the axis and KAPR is its complement: 90 - 30 = 60. Here DC stays
    // the diameter, and the larger DCX goes to a parameter of its own.
    expectTool(
        P21Builder({FACE_MILL}, {{"DC", "50"}, {"DCX", "70.8"}, {"APMX", "6"}, {"KAPR", "30", "deg"}}),
        {{L"type", L"face mill"}, {L"diameter", L"50"}, {L"maximumCuttingDiameter", L"70.8"}, {L"taperAngle", L"60"}});
    // Round inserts have half of their IC as corner radius, 12 / 2 = 6. DC ends where that arc
    // touches the bottom, so the full diameter is 38 + 2 * 6 = 50.
    expectTool(P21Builder({FACE_MILL}, {{"DC", "38"}, {"APMX", "3"}, {"SC", "R", TEXT}, {"IC", "12", "mm", "CSW1_*"}}),
               {{L"type", L"bull nose end mill"}, {L"diameter", L"50"}, {L"cornerRadius", L"6"}});
    // The shape of the insert may stand only in its designation.
    expectTool(
        P21Builder(
            {FACE_MILL},
            {{"DC", "38"}, {"APMX", "3"}, {"MIID", "RCKT 1204 M0", TEXT, "CSW1_*"}, {"IC", "12", "mm", "CSW1_*"}}),
        {{L"type", L"bull nose end mill"}, {L"diameter", L"50"}, {L"cornerRadius", L"6"}});
    // The width of cut becomes the flute length, and since no neck is stated, its diameter is
    // taken from the shank.
    expectTool(P21Builder({THREAD_OR_GROOVE_MILL}, {{"DC", "21.7"}, {"CW", "2.5"}, {"DCON", "12"}, {"LU", "20"}}),
               {{L"type", L"slot mill"}, {L"fluteLength", L"2.5"}, {L"shoulderDiameter", L"12"}});
    // The number of teeth along the axis is the cutting length divided by the pitch: 21 / 1.5 =
    // 14.
    expectTool(P21Builder({THREAD_OR_GROOVE_MILL}, {{"DC", "7.5"}, {"TP", "1.5"}, {"APMX", "21"}}),
               {{L"type", L"thread mill"}, {L"maximumThreadPitch", L"1.5"}, {L"numberOfTeeth", L"14"}});
}

TEST(ToolP21ImporterHelper, MapsHoleMakingTools)
{
    // The tip angle comes from the length of the point: a radius of 3 over a height of 3 is 45
    // degrees to each side, so 90 in all. LCF ranks before LU for the flute length.
    expectTool(P21Builder({"71E01A00BD93C", TWIST_DRILL}, {{"DC", "6"}, {"PL", "3"}, {"LU", "19"}, {"LCF", "28"}}),
               {{L"type", L"drill"}, {L"tipAngle", L"90"}, {L"fluteLength", L"28"}});
    // The step with index 1 is the one that cuts first, although the file states it second. SDL
    // gives the length of that step and is used instead of the longer LCF, and the larger step of
    // 10 serves as the shaft.
    expectTool(P21Builder({"71E01A067F73C"}, {{"DC", "10", "mm", "", 2},
                                              {"DC", "6.8", "mm", "", 1},
                                              {"SDL", "21"},
                                              {"LCF", "47"},
                                              {"SIG", "140", "deg"}}),
               {{L"diameter", L"6.8"}, {L"fluteLength", L"21"}, {L"shaftDiameter", L"10"}});
    // DC is the pilot here and becomes the tip, and the shank gives the diameter. The 90 degree
    // cone between them is (5 - 2) / 2 = 1.5 high, so the flute length is 2.5 + 1.5 = 4.
    expectTool(P21Builder({"71E01A073CA28"},
                          {{"DC", "2"}, {"SIG", "118", "deg"}, {"STA", "90", "deg"}, {"SDL", "2.5"}, {"DCON", "5"}}),
               {{L"type", L"center drill"},
                {L"diameter", L"5"},
                {L"tipDiameter", L"2"},
                {L"taperAngle", L"90"},
                {L"fluteLength", L"4"}});
    // Nothing states a larger diameter in this case, so DC is used as the diameter itself.
    expectTool(P21Builder({"71E01A073CA28"}, {{"DC", "2"}, {"SIG", "118", "deg"}, {"LCF", "3"}}),
               {{L"type", L"center drill"}, {L"diameter", L"2"}});
    // A spot drill cuts with its cone alone, so the missing flute length is the height of the
    // cone: a radius of 4 at 45 degrees gives 4.
    expectTool(P21Builder({"spot drill"}, {{"DC", "8"}, {"SIG", "90", "deg"}}),
               {{L"type", L"spot drill"}, {L"fluteLength", L"4"}});
    // The same rule applies to a cone with a blunt tip: (16.5 - 3.5) / 2 = 6.5.
    expectTool(
        P21Builder({"71E01A06A8A08"}, {{"DC", "16.5"}, {"DCN", "3.5"}, {"SIG", "90", "deg"}}),
        {{L"type", L"counter sink"}, {L"diameter", L"16.5"}, {L"tipDiameter", L"3.5"}, {L"fluteLength", L"6.5"}});
    expectTool(P21Builder({"71E01A07BC535"}, {{"DC", "8.02"}, {"LU", "60"}, {"LCF", "33"}}),
               {{L"type", L"reamer"}, {L"diameter", L"8.02"}, {L"shoulderLength", L"60"}});
    // With a range of diameters the smaller end is taken.
    expectTool(P21Builder({"71E0251F304E1"}, {{"DCN", "23"}, {"DCX", "29"}, {"LU", "70"}}),
               {{L"type", L"boring bar"}, {L"diameter", L"23"}});
    // Threads per inch become a pitch in millimeters: 25.4 / 20 = 1.27. The hand selects between
    // two tool types and is not a parameter beside the type.
    expectTool(
        P21Builder({TAP}, {{"TD", "6.35"}, {"TPI", "20", ""}, {"THL", "15"}, {"LCF", "25"}, {"HAND", "L", TEXT}}),
        {{L"type", L"tap left hand"}, {L"threadPitch", L"1.27"}, {L"fluteLength", L"25"}});
    // LCF is missing, so the flute length falls back to THL, and that is the single warning
    // expected. All else is stated or computed, such as the body of 70 - 35 = 35 and the 55 degree
    // profile of form G.
    const P21Builder pipeTap({TAP}, {{"TD", "9.73"},
                                     {"TPI", "28", ""},
                                     {"THL", "12.6"},
                                     {"LU", "30"},
                                     {"OAL", "70"},
                                     {"LS", "35"},
                                     {"DCON", "8"},
                                     {"NOF", "3", ""},
                                     {"HAND", "R", TEXT},
                                     {"thread form type", "G", TEXT}});
    expectTool(pipeTap, {{L"type", L"tap right hand"}, {L"fluteLength", L"12.6"}, {L"threadProfileAngle", L"55"}});
    EXPECT_THAT(ToolP21ImporterHelper::read(pipeTap.bytes()).parameters.getErrorMap(),
                ElementsAre(Key(L"tool_fluteLength")));
}

TEST(ToolP21ImporterHelper, MapsTurningToolsWithTheirMasterInsert)
{
    // The insert is known mostly from its designation: in DCGT the D is the shape, the C stands
    // for a relief angle of 7 degrees and the G is the tolerance. The size and the corner radius
    // are stated as values of their own.
    const auto withInsert = [](const char* holderClass) {
        return P21Builder({holderClass}, {{"MIID", "DCGT 11 T3 04", TEXT, "CSW1_*"},
                                          {"IC", "9.525", "mm", "CSW1_*"},
                                          {"RE", "0.4", "mm", "CSW1_*"},
                                          {"KAPR", "93", "deg"},
                                          {"HAND", "L", TEXT}});
    };
    // The holder style is the third letter of the order code, the J in SDJCL. It counts only if it
    // agrees with the stated KAPR, which is 93 here.
    expectTool(
        withInsert(LATHE_HOLDER).ordered("SDJCL 1212K 11").with({"H", "12"}).with({"B", "10"}).with({"LF", "30"}),
        {{L"type", L"turning general"},
         {L"insertType", L"D"},
         {L"diameter", L"9.525"},
         {L"cornerRadius", L"0.4"},
         {L"reliefAngle", L"7"},
         {L"tolerance", L"G"},
         {L"holderType", L"J"},
         {L"hand", L"L"},
         {L"shankHeight", L"12"},
         {L"shankWidth", L"10"},
         {L"holderOverallLength", L"30"}});
    // The style letter U is found behind the bar's prefix "A25T-" and is mapped to a boring bar
    // style. A DCON on the MCS side means a round shank, whose width is that diameter even though
    // H is stated as well.
    expectTool(withInsert(LATHE_BAR).ordered("A25T-SDUCL 11").with({"DCON", "25", "mm", "MCS"}).with({"H", "23"}),
               {{L"type", L"turning boring"},
                {L"holderType", L"boring bar u"},
                {L"roundShank", L"true"},
                {L"shankWidth", L"25"}});
    // Style N has 63°, so this code only looks like one of ISO 5608.
    expectTool(withInsert(LATHE_HOLDER).ordered("SDNCL 11"), {{L"holderType", L"custom"}, {L"leadingAngle", L"93"}});

    // The radius decides between the two groove inserts. 0.2 is less than half of the width of 3,
    // so the insert is square. In the next case 2 is half of 4 and the insert is round.
    expectTool(P21Builder({LATHE_HOLDER, "71DFF83F56124"}, {{"CW", "3", "mm", "CSW1_*"}, {"RE", "0.2"}}),
               {{L"type", L"turning grooving"},
                {L"insertType", L"groove square"},
                {L"grooveWidth", L"3"},
                {L"holderType", L"groove external"}});
    expectTool(P21Builder({LATHE_BAR, "71DD700BFD9B9"}, {{"CW", "4"}, {"RE", "2"}}),
               {{L"insertType", L"groove round"}, {L"holderType", L"groove internal"}});
    // The bar makes the thread internal and the holder in the next case makes it external. A range
    // of pitches fills the minimum and the maximum.
    expectTool(P21Builder({LATHE_BAR, "71DFF83FE65D6"}, {{"TPN", "0.5"}, {"TPX", "3"}, {"IC", "9.525"}}),
               {{L"type", L"turning threading"},
                {L"internalThread", L"true"},
                {L"minimumThreadPitch", L"0.5"},
                {L"maximumThreadPitch", L"3"}});
    // This tool is in inches, so 16 threads per inch give a pitch of 1 / 16 = 0.0625 with no
    // conversion to millimeters.
    expectTool(P21Builder({LATHE_HOLDER, "71DFF83FB8E3A"},
                          {{"TPI", "16", ""}, {"H", "1", "inch"}, {"IC", "0.375", "inch", "CSW1_*"}}),
               {{L"insertType", L"thread uts triple"},
                {L"threadPitch", L"0.0625"},
                {L"internalThread", L"false"},
                {L"diameter", L"0.375"}});
}

TEST(ToolP21ImporterHelper, WarnsOfWhatItHadToAssume)
{
    const auto warnings = [](const P21Builder& product) {
        return ToolP21ImporterHelper::read(product.bytes()).parameters.getErrorMap();
    };
    const P21Builder bare({END_MILL},
                          {{"DC", "6"}, {"LU", "9"}, {"OAL", "50"}, {"LS", "30"}, {"DCON", "6"}, {"DN", "5.8"}});
    // The drill states the length of its point and no angle, and the face mill states two
    // diameters and no angle. An angle can be worked out from these, but it still comes with a
    // warning.
    P21Builder drill =
        withStatedShank(P21Builder({TWIST_DRILL}, {{"DC", "3"}, {"LCF", "20"}, {"PL", "0.4"}, {"NOF", "2", ""}}));
    P21Builder faceMill =
        withStatedShank(P21Builder({FACE_MILL}, {{"DC", "63"}, {"DCX", "86.4"}, {"APMX", "2.8"}, {"ZEFP", "5", ""}}));

    EXPECT_THAT(warnings(bare), ElementsAre(Key(L"tool_fluteLength"), Key(L"tool_numberOfFlutes")));
    // The warning must be the one about an assumed value. The matcher above looks at the names
    // only.
    EXPECT_EQ(warnings(bare).at(L"tool_fluteLength")->code(), ErrorCode::IMPORTED_VALUE_ASSUMED);
    EXPECT_THAT(warnings(drill), ElementsAre(Key(L"tool_tipAngle")));
    EXPECT_THAT(warnings(faceMill), ElementsAre(Key(L"tool_taperAngle")));
    // with changes the drill itself, so the check for the warning has to come before this line.
    // The same holds for the face mill below.
    EXPECT_THAT(warnings(drill.with({"SIG", "140", "deg"})), IsEmpty());
    EXPECT_THAT(warnings(faceMill.with({"KAPR", "25", "deg"})), IsEmpty());
    EXPECT_THAT(warnings(withStatedShank(P21Builder::endMill())), IsEmpty());
    // Nothing states how far a radius mill's tip runs straight below its arc.
    EXPECT_EQ(assumedValues(withStatedShank(
                  P21Builder({END_MILL, "quarter circle profile"},
                             {{"DC", "6"}, {"DCX", "14"}, {"PRFRAD", "4"}, {"APMX", "5"}, {"ZEFP", "4", ""}}))),
              (Values{{L"tool_tipLength", L"0"}}));

    // The flutes run on behind the threads that cut, so neither the thread nor the usable length is the flute length.
    const auto tap = [](std::initializer_list<P21Builder::Fact> lengths) {
        // Each call starts from the same tap, whose thread, hand, flutes and shank are stated, so
        // the lengths passed in are the only source of a warning.
        P21Builder product({TAP}, {{"TD", "6"},
                                   {"TP", "1"},
                                   {"HAND", "R", TEXT},
                                   {"NOF", "3", ""},
                                   {"THFT", "M", TEXT},
                                   {"OAL", "72"},
                                   {"LS", "36"},
                                   {"DCON", "6"}});
        for (const auto& length : lengths) {
            product.with(length);
        }
        return product;
    };
    // The flute length is looked for in LCF, THL and LU, in this order. Only LCF is the real one:
    // 15 and 30 are taken from the other two with a warning that shows the value used.
    EXPECT_EQ(assumedValues(tap({{"LCF", "25"}, {"THL", "15"}, {"LU", "30"}})), Values());
    EXPECT_EQ(assumedValues(tap({{"THL", "15"}, {"LU", "30"}})), (Values{{L"tool_fluteLength", L"15"}}));
    EXPECT_EQ(assumedValues(tap({{"LU", "30"}})), (Values{{L"tool_fluteLength", L"30"}}));
}

TEST(ToolP21ImporterHelper, WarnsOfEachValueThatAnotherStandsInForAndOfNoneThatTheToolComputes)
{
    using Fact = P21Builder::Fact;
    // Complete facts give no warning: the body is 72 - 36 = 36 and lies behind the reach of 30.
    // Without OAL the body takes the reach of 30, and the whole length becomes 30 + 36 = 66, so
    // both are warned of. With LB 40 added, the sum is computed from stated values and nothing is.
    // An LB of 80 does not fit in 72 and gives way to it. The flute count comes from ZEFP or NOF
    // without a warning, from CICT or ZEFF with one, and is otherwise 2.
    const std::initializer_list<Fact> mill = {{"DC", "10"},  {"APMX", "22"}, {"ZEFP", "4", ""}, {"LU", "30"},
                                              {"DN", "9.5"}, {"OAL", "72"},  {"LS", "36"},      {"DCON", "10"}};
    // The pitch may come as TPI without a warning, as 25.4 threads per inch are exactly 1 mm.
    // Without a stated shank the diameter of 6 stands in. Without LU and LS the shoulder takes the
    // flute length of 25 and the body takes the whole length of 72.
    const std::initializer_list<Fact> tap = {{"TD", "6"},         {"TP", "1"},   {"HAND", "R", TEXT}, {"NOF", "3", ""},
                                             {"THFT", "M", TEXT}, {"LCF", "25"}, {"LU", "30"},        {"OAL", "72"},
                                             {"LS", "36"},        {"DCON", "6"}};
    // LB agrees with the other lengths, 62 - 36 = 26. If SIG is missing, a KAPR of 70 gives the
    // tip angle 2 * 70 = 140 without a warning. If LCF is missing, LU stands in for it, and if LU
    // is missing as well, APMX fills both lengths.
    const std::initializer_list<Fact> drill = {{"DC", "3"},      {"SIG", "140", "deg"}, {"LCF", "20"},
                                               {"NOF", "2", ""}, {"LU", "22"},          {"LB", "26"},
                                               {"OAL", "62"},    {"LS", "36"},          {"DCON", "6"}};
    const std::initializer_list<Fact> centerDrill = {{"DC", "2"},    {"SIG", "118", "deg"}, {"STA", "90", "deg"},
                                                     {"SDL", "2.5"}, {"DCX", "5"},          {"NOF", "2", ""}};
    // A value that the tool's geometry computes from stated ones comes without a warning. One that the file does not
    // state, or that gives way to the lengths before it, is another quantity's in its place, and the tool is warned of
    // it with the value that it took; so is a value computed from such a stand-in.
    const std::pair<P21Builder, Values> cases[] = {
        {without({END_MILL}, mill, {}), {}},
        {without({END_MILL}, mill, {"LU"}), {{L"tool_shoulderLength", L"22"}}},
        {without({END_MILL}, mill, {"LU"}).with({"LN", "28"}), {{L"tool_shoulderLength", L"28"}}},
        {without({END_MILL}, mill, {"LU"}).with({"LU", "9"}), {{L"tool_shoulderLength", L"22"}}},
        {without({END_MILL}, mill, {"APMX"}), {{L"tool_fluteLength", L"30"}}},
        {without({END_MILL}, mill, {"LS"}), {{L"tool_bodyLength", L"72"}}},
        {without({END_MILL}, mill, {"LS"}).with({"LB", "40"}), {}},
        {without({END_MILL}, mill, {"LS"}).with({"LB", "80"}), {{L"tool_bodyLength", L"72"}}},
        {without({END_MILL}, mill, {"OAL"}), {{L"tool_bodyLength", L"30"}, {L"tool_overallLength", L"66"}}},
        {without({END_MILL}, mill, {"OAL"}).with({"LB", "40"}), {}},
        {without({END_MILL}, mill, {"OAL", "LS"}).with({"LF", "70"}),
         {{L"tool_bodyLength", L"70"}, {L"tool_overallLength", L"70"}}},
        {without({END_MILL}, mill, {"DCON"}), {{L"tool_shaftDiameter", L"10"}}},
        {without({END_MILL}, mill, {"DCON"}).with({"DMM", "10"}), {}},
        {without({END_MILL}, mill, {"DN"}), {{L"tool_shoulderDiameter", L"10"}}},
        {without({END_MILL}, mill, {"DN"}).with({"BD", "9.5"}), {}},
        {without({END_MILL}, mill, {"ZEFP"}).with({"NOF", "4", ""}), {}},
        {without({END_MILL}, mill, {"ZEFP"}).with({"CICT", "6", ""}), {{L"tool_numberOfFlutes", L"6"}}},
        {without({END_MILL}, mill, {"ZEFP"}).with({"ZEFF", "1", ""}), {{L"tool_numberOfFlutes", L"1"}}},
        {without({END_MILL}, mill, {"ZEFP"}).with({"ZEFF", "1", ""}).with({"NOF", "4", ""}), {}},
        {without({END_MILL}, mill, {"ZEFP"}), {{L"tool_numberOfFlutes", L"2"}}},
        {withStatedShank(
             P21Builder({END_MILL}, {{"DC", "2"}, {"APMX", "5"}, {"KAPR", "45", "deg"}, {"ZEFP", "2", ""}})),
         {}},
        {withStatedShank(
             P21Builder({END_MILL}, {{"DCX", "12"}, {"APMX", "5"}, {"KAPR", "45", "deg"}, {"ZEFP", "2", ""}})),
         {{L"tool_tipDiameter", L"0"}}},
        {withStatedShank(P21Builder(
             {FACE_MILL},
             {{"DC", "38"}, {"APMX", "3"}, {"SC", "R", TEXT}, {"IC", "12", "mm", "CSW1_*"}, {"ZEFP", "4", ""}})),
         {}},
        {withStatedShank(P21Builder({"71EF07E037025"}, {{"DC", "21.7"}, {"CW", "2.5"}, {"ZEFP", "6", ""}})), {}},
        {withStatedShank(P21Builder({"71EF07E037025"}, {{"DC", "21.7"}, {"APMX", "3"}, {"ZEFP", "6", ""}})),
         {{L"tool_fluteLength", L"3"}}},
        {withStatedShank(
             P21Builder({THREAD_OR_GROOVE_MILL},
                        {{"DC", "7.5"}, {"TP", "1.5"}, {"APMX", "21"}, {"ZEFP", "3", ""}, {"THFT", "M", TEXT}})),
         {}},
        {withStatedShank(P21Builder(
             {THREAD_OR_GROOVE_MILL},
             {{"DC", "7.5"}, {"TPN", "0.5"}, {"TPX", "1.5"}, {"APMX", "21"}, {"ZEFP", "3", ""}, {"THFT", "M", TEXT}})),
         {{L"tool_threadPitch", L"1.5"}}},
        {without({TAP}, tap, {}), {}},
        {without({TAP}, tap, {"TP"}).with({"TPI", "25.4", ""}), {}},
        {without({TAP}, tap, {"OAL", "LS"}).with({"LF", "70"}),
         {{L"tool_bodyLength", L"70"}, {L"tool_overallLength", L"70"}}},
        {without({TAP}, tap, {"DCON"}), {{L"tool_shaftDiameter", L"6"}}},
        {without({TAP}, tap, {"LU", "LS"}), {{L"tool_shoulderLength", L"25"}, {L"tool_bodyLength", L"72"}}},
        {without({TWIST_DRILL}, drill, {}), {}},
        {without({TWIST_DRILL}, drill, {"SIG"}).with({"KAPR", "70", "deg"}), {}},
        {without({TWIST_DRILL}, drill, {"LCF"}), {{L"tool_fluteLength", L"22"}}},
        {without({TWIST_DRILL}, drill, {"LCF", "LU"}).with({"APMX", "14"}),
         {{L"tool_fluteLength", L"14"}, {L"tool_shoulderLength", L"14"}}},
        {withStatedShank(P21Builder({"spot drill"}, {{"DC", "8"}, {"SIG", "90", "deg"}, {"NOF", "2", ""}})), {}},
        {withStatedShank(
             P21Builder({"71E01A06A8A08"}, {{"DC", "16.5"}, {"DCN", "3.5"}, {"SIG", "90", "deg"}, {"NOF", "1", ""}})),
         {}},
        {withStatedShank(P21Builder({"71E01A06A8A08"}, {{"DC", "16.5"}, {"SIG", "90", "deg"}, {"NOF", "1", ""}})),
         {{L"tool_tipDiameter", L"0"}}},
        {withStatedShank(without({"71E01A073CA28"}, centerDrill, {})), {}},
        {withStatedShank(without({"71E01A073CA28"}, centerDrill, {"DCX"})),
         {{L"tool_diameter", L"16"}, {L"tool_fluteLength", L"9.5"}}},
        {withStatedShank(without({"71E01A073CA28"}, centerDrill, {"SDL"})),
         {{L"tool_tipLength", L"40"}, {L"tool_fluteLength", L"41.5"}, {L"tool_shoulderLength", L"41.5"}}},
        {withStatedShank(P21Builder({"71E0251F304E1"}, {{"DC", "23"}, {"APMX", "5"}, {"NOF", "1", ""}})), {}},
        {withStatedShank(P21Builder({"71E0251F304E1"}, {{"DCN", "23"}, {"APMX", "5"}, {"NOF", "1", ""}})),
         {{L"tool_diameter", L"23"}}},
        {withStatedShank(P21Builder({"71E0251F304E1"}, {{"DC", "23"}, {"L", "4"}, {"NOF", "1", ""}})),
         {{L"tool_fluteLength", L"4"}}},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        // The cases have no names, so the trace gives the position in the table, counted from 0.
        SCOPED_TRACE(index);
        EXPECT_EQ(assumedValues(cases[index].first), cases[index].second);
    }
}

TEST(ToolP21ImporterHelper, WarnsOfEachInsertAndHolderDimensionWithTheValueThatItTook)
{
    // The holder is stated in full, so the warnings can only concern the insert. Its overall
    // length takes the IC of 9.525, and its thickness is 0.375 of that: 3.571875. The profile
    // angle of 60 comes from the form M, which is sure and so gives no warning for the thread
    // itself.
    const P21Builder threadingBar = withStatedHolder(P21Builder(
        {LATHE_BAR, "71DFF83FE65D6"},
        {{"TP", "1.5"}, {"IC", "9.525", "mm", "CSW1_*"}, {"HAND", "R", TEXT}, {"thread form type", "M", TEXT}}));
    EXPECT_EQ(assumedValues(threadingBar), (Values{{L"tool_cornerRadius", L"0"},
                                                   {L"tool_insertAngle", L"60"},
                                                   {L"tool_overallLength", L"9.525"},
                                                   {L"tool_reliefAngle", L"0"},
                                                   {L"tool_thickness", L"3.571875"},
                                                   {L"tool_threadTipType", L"point"}}));

    // Neither a holder's dimensions nor the angle of its trailing edge come from its insert.
    const auto holder = [](const char* holderClass) {
        // This insert also states its thickness S, so it adds just two assumed values, which every
        // holder below shares.
        return P21Builder({holderClass}, {{"MIID", "DCGT 11 T3 04", TEXT, "CSW1_*"},
                                          {"IC", "9.525", "mm", "CSW1_*"},
                                          {"S", "3.97", "mm", "CSW1_*"},
                                          {"RE", "0.4", "mm", "CSW1_*"},
                                          {"KAPR", "93", "deg"},
                                          {"HAND", "L", TEXT}});
    };
    // A missing head length is a quarter of the holder's length: 125 / 4 = 31.25 and 150 / 4 =
    // 37.5. The rule also works backward, as a head of 25 gives a holder of 4 * 25 = 100. A single
    // stated shank width is used for the height and the cutting width too. On the bar, DCON
    // settles the shank, so only the head is left to assume.
    const std::pair<P21Builder, Values> holders[] = {
        {holder(LATHE_HOLDER),
         {{L"tool_holderOverallLength", L"125"},
          {L"tool_holderHeadLength", L"31.25"},
          {L"tool_shankWidth", L"20"},
          {L"tool_shankHeight", L"20"},
          {L"tool_cuttingWidth", L"20"},
          {L"tool_roundShank", L"false"}}},
        {holder(LATHE_BAR).with({"DCON", "16", "mm", "MCS"}).with({"OAL", "150"}).with({"WF", "11"}),
         {{L"tool_holderHeadLength", L"37.5"}}},
        {holder(LATHE_HOLDER).with({"LH", "25"}).with({"B", "16"}),
         {{L"tool_holderOverallLength", L"100"}, {L"tool_shankHeight", L"16"}, {L"tool_cuttingWidth", L"16"}}},
        {withStatedHolder(holder(LATHE_HOLDER)), {}},
    };
    for (const auto& [product, holderValues] : holders) {
        // These two come from the insert and are the same for all holders. The holder's own values
        // are added to them, and the comparison is exact, so a warning too many fails as well.
        Values expected{{L"tool_overallLength", L"9.525"}, {L"tool_trailingAngle", L"0"}};
        expected.insert(holderValues.begin(), holderValues.end());
        EXPECT_EQ(assumedValues(product), expected);
    }
}

TEST(ToolP21ImporterHelper, GivesAThreadingInsertTheTipThatItsFileStates)
{
    struct Case {
        // The one fact that differs between the cases; all else about the tool is the same.
        P21Builder::Fact tip;
        // Names without "tool_", as expectTool adds it.
        Values read;
        // Names with "tool_", and only those warnings that come on top of the one shared by all
        // cases.
        Values assumed;
    };
    // A radius above 0 makes a round tip with that radius, and a stated 0 makes a point without a
    // warning. A flat tip has a form but no width in the file, so the width is an eighth of the
    // pitch, 1.5 / 8 = 0.1875, and is warned of along with the missing corner radius.
    const Case cases[] = {
        {{"RE", "0.05", "mm", "CSW1_*"},
         {{L"cornerRadius", L"0.05"}, {L"threadTipType", L"round"}, {L"threadTipRadius", L"0.05"}},
         {}},
        {{"RE", "0", "mm", "CSW1_*"}, {{L"cornerRadius", L"0"}, {L"threadTipType", L"point"}}, {}},
        {{"thread profile type", "central flat", TEXT, "CSW1_*"},
         {{L"threadTipType", L"flat"}, {L"threadTipWidth", L"0.1875"}},
         {{L"tool_cornerRadius", L"0"}, {L"tool_threadTipWidth", L"0.1875"}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.tip.property);
        // The relief angle, the insert angle and the thickness are all stated here, so the overall
        // length is the only insert dimension left to assume in each case.
        auto product = withStatedHolder(P21Builder({LATHE_HOLDER, "71DFF83FB8E3A"}, {{"TP", "1.5"},
                                                                                     {"IC", "9.525", "mm", "CSW1_*"},
                                                                                     {"S", "3.97", "mm", "CSW1_*"},
                                                                                     {"AN", "10", "deg", "CSW1_*"},
                                                                                     {"EPSR", "60", "deg", "CSW1_*"},
                                                                                     {"HAND", "R", TEXT},
                                                                                     {"THFT", "M", TEXT}}));
        product.with(each.tip);
        expectTool(product, each.read);
        Values assumed{{L"tool_overallLength", L"9.525"}};
        assumed.insert(each.assumed.begin(), each.assumed.end());
        EXPECT_EQ(assumedValues(product), assumed);
    }
}

/// What a thread form's text gives of the profile angle.
struct ThreadFormCase {
    const char* form; ///< UTF-8
    // Degrees, written as the importer writes the parameter. The comparison is between texts, so
    // 29.5 must not be given as 29.50.
    const wchar_t* angle;
    // Whether the angle must come with a warning. Rows with false are also the source of the
    // generated variants, so a new row of that kind adds many more imports to the test.
    bool warns;
};

// The text gives its angle without a warning only when it reads whole and positively. Once stated angles, standards
// with their numbers, tolerance classes and hands are taken out, what is left must be designations, each the letters
// of a form with the numbers that it takes in their places (M 10 x 1.5, 1/4-20 UNC, G 1 1/2 A, Tr 40 x 7, 8 RD,
// PG 13.5), names of forms, and words that say nothing of the form. A standard's number follows its name after any
// space or dash, or none. ISO and metric alone name the metric form and beside another form word only narrow it down.
// Two flank angles state one profile of their sum; another angle below 20° is a taper's only where a word says so. Any
// other word or number, words and angles that contradict each other, or a word that names forms of two angles where no
// designation, standard or stated angle picks one, give the angle with a warning.
constexpr ThreadFormCase THREAD_FORMS[] = {
    {"M", L"60", false},
    {"UNC", L"60", false},
    {"ISO metric 60\u00B0", L"60", false},
    {"BSW", L"55", false},
    {"Trapezoidal", L"30", false},
    {"1/2-10 ACME", L"29", false},
    {"Stub Acme 3/4-6 2G", L"29", false},
    {"Pg 21", L"80", false},
    // Designations in the trade's usual forms, with sizes, pitches, tolerance classes and hands.
    {"1/4-20 UNC-2B", L"60", false},
    {"#10-32 UNF 3A", L"60", false},
    {"3/4-10 UNC", L"60", false},
    {"M10x1.5-6g", L"60", false},
    {"  m12   x  1.75  6H ", L"60", false},
    {"M 10 x 1.5", L"60", false},
    {"M\u00A010\u2009x\u20091.5", L"60", false},
    {"1/4\u201320 UNC", L"60", false},
    {"G 1\u00A01/2", L"55", false},
    {"MJ6x1-4h6h", L"60", false},
    {"M10x1.5 R.H.", L"60", false},
    {"M10x1.25 LH", L"60", false},
    {"m16x1.5 left hand", L"60", false},
    {"G 1/2 B", L"55", false},
    {"G 1 1/2 A", L"55", false},
    {"G1/2", L"55", false},
    {"Rc 1/4", L"55", false},
    {"1/2 BSW", L"55", false},
    {"Tr20x4", L"30", false},
    {"Tr 40 x 7", L"30", false},
    {"Tr 40x14 P7 LH", L"30", false},
    {"tr20x4-7e", L"30", false},
    {"Rd40x1/6", L"30", false},
    {"S30x6", L"33", false},
    {"S 32x6", L"33", false},
    {"PG 13.5", L"80", false},
    {"NPT 1/4-18", L"60", false},
    {"1/2-14 NPT", L"60", false},
    {"BSPT 1/2 taper 1:16", L"55", false},
    {"UNC/UNF", L"60", false},
    {"UNJF", L"60", false},
    {"UNJC", L"60", false},
    {"UNRC", L"60", false},
    {"UNRF", L"60", false},
    {"UNM", L"60", false},
    {"NPSM", L"60", false},
    {"ANPT", L"60", false},
    // A form word narrows down what ISO or metric alone would mean.
    {"ISO pipe thread", L"55", false},
    {"ISO trapezoid", L"30", false},
    {"metric trapezoidal", L"30", false},
    {"Metric coarse thread", L"60", false},
    {"ISO UNC", L"60", false},
    {"British Standard Whitworth", L"55", false},
    {"Whitworth pipe thread", L"55", false},
    // Buttress and round each name two forms, of which a designation, a standard or the angles pick one.
    {"Buttress 7/45", L"52", false},
    {"7/45 buttress", L"52", false},
    {"buttress 45/7", L"52", false},
    {"7\u00B0/45\u00B0", L"52", false},
    {"buttress 45\u00B0/7\u00B0", L"52", false},
    {"3\u00B0/30\u00B0", L"33", false},
    {"DIN 513 buttress", L"33", false},
    {"buttress S 40x7", L"33", false},
    {"8RD", L"60", false},
    {"8 Round", L"60", false},
    {"10 RD", L"60", false},
    {"Rd 40x1/6", L"30", false},
    {"DIN 405 round", L"30", false},
    {"metric round", L"30", false},
    {"buttress", L"33", true},
    {"metric buttress", L"33", true},
    {"ISO buttress", L"33", true},
    {"round", L"30", true},
    {"Rd", L"30", true},
    {"ISO round", L"30", true},
    {"Round 8", L"30", true},
    // The number of a standard tells its form, whatever stands between it and the name.
    {"ISO 2904", L"30", false},
    {"ISO-2904", L"30", false},
    {"ISO:2904", L"30", false},
    {"ISO2904", L"30", false},
    {"ISO\u22122904", L"30", false},
    {"ISO 2904 Tr", L"30", false},
    {"ISO-228", L"55", false},
    {"ISO/228", L"55", false},
    {"ISO228", L"55", false},
    {"ISO\u2013228", L"55", false},
    {"ISO\u00A0228", L"55", false},
    {"ISO 228\u20131 G 1/2", L"55", false},
    {"iso 228-1 G", L"55", false},
    {"DIN EN ISO 228-1:2003 G1/2 A", L"55", false},
    {"ISO 7/1 R 1/4", L"55", false},
    {"ISO7-1", L"55", false},
    {"DIN 103", L"30", false},
    {"DIN\u2011103", L"30", false},
    {"DIN 405 Rd 40x1/6", L"30", false},
    {"DIN405 Rd 40x1/6", L"30", false},
    {"DIN 513", L"33", false},
    {"ISO 965-1 M10x1.5-6H", L"60", false},
    {"ISO\u2009965 M10", L"60", false},
    {"ASME B1.1 1/4-20 UNC-2A", L"60", false},
    {"ASME B1.20.1", L"60", false},
    {"ISO 1234", L"60", true},
    {"ISO 1234 M10", L"60", true},
    {"ISO 2904 M10", L"60", true},
    {"DIN M10", L"60", true},
    // What is not understood, or contradicts, leaves the angle unsure: a word or number in no designation's place too.
    {"special", L"60", true},
    {"thread", L"60", true},
    {"pipe thread", L"60", true},
    {"M10 foo", L"60", true},
    {"Tr20x4 special", L"30", true},
    {"ISO buttress 45 deg", L"60", true},
    {"UNC BSW", L"60", true},
    {"metric Whitworth", L"60", true},
    {"M10 H", L"60", true},
    {"Gewinde M10", L"60", true},
    {"M10 \u87BA\u7EB9", L"60", true},
    {"M10 7", L"60", true},
    {"M10x1.5A", L"60", true},
    {"1/4-20", L"60", true},
    {"G 1/2 7", L"55", true},
    {"ISO 228 1/2", L"55", true},
    {"Tr 40x7 8", L"30", true},
    {"8RD EUE", L"60", true},
    {"PG 13.5 4", L"80", true},
    // Only an angle that a profile can have is one, and a taper is not.
    {"29,5\u00B0", L"29.5", false},
    {"29.5 deg", L"29.5", false},
    {"Acme 29\u00B0", L"29", false},
    {"M10 flank angle 30\u00B0", L"60", false},
    {"400\u00B0", L"60", true},
    {"0\u00B0", L"60", true},
    {"15\u00B0", L"60", true},
    {"M10 7\u00B0", L"60", true},
    {"NPT 1/4-18 taper 1\u00B047'", L"60", false},
    {"taper 1\u00B047'", L"60", true},
    {"Whitworth 60\u00B0", L"60", true},
    {"30\u00B0 55\u00B0", L"60", true},
};

/// The text as a P21 file writes it: apostrophes doubled, and what is not ASCII as \X2\ code units.
std::string p21Text(const QString& text)
{
    std::string written;
    for (const QChar letter : text) {
        // The backslash is printable but begins a directive in the file, so it has to be encoded
        // like the characters outside ASCII. Control characters take the same way.
        if (letter.unicode() >= 0x20 && letter.unicode() < 0x7F && letter != '\\') {
            written += letter == '\'' ? std::string("''") : std::string(1, char(letter.unicode()));
        } else {
            // Every code unit gets a directive of its own with four hexadecimal digits in upper
            // case: the degree sign becomes \X2\00B0\X0\.
            written +=
                "\\X2\\" + QString("%1").arg(letter.unicode(), 4, 16, QChar('0')).toUpper().toStdString() + "\\X0\\";
        }
    }
    return written;
}

/// The angle that a thread mill whose file names this form takes, and whether it is warned of it.
std::pair<std::wstring, bool> profileAngleOf(const QString& form)
{
    // The rest of this mill is complete enough to import, so that the text of the form alone
    // decides the angle and its warning.
    const P21Builder threadMill({THREAD_OR_GROOVE_MILL}, {{"DC", "7.5"},
                                                          {"TP", "1.5"},
                                                          {"APMX", "21"},
                                                          {"ZEFP", "3", ""},
                                                          {"thread form type", p21Text(form), TEXT, "CIP"}});
    const auto result = ToolP21ImporterHelper::read(threadMill.bytes());
    // This has to be an expectation, because a fatal assertion cannot be used in a function that
    // returns a value. After a failed import the angle reads "(none)", which equals no angle in
    // the table.
    EXPECT_THAT(result.errors, IsEmpty());
    return {result.parameters.getParameterValue(L"tool_threadProfileAngle").value_or(L"(none)"),
            result.parameters.getErrorMap().contains(L"tool_threadProfileAngle")};
}

TEST(ToolP21ImporterHelper, TakesTheProfileAngleFromTheThreadFormAndWarnsWhereItIsNotSure)
{
    for (const ThreadFormCase& each : THREAD_FORMS) {
        SCOPED_TRACE(each.form);
        // Angle and warning are compared as one pair, so a right angle with a wrong warning fails
        // too.
        EXPECT_EQ(profileAngleOf(QString::fromUtf8(each.form)), std::pair(std::wstring(each.angle), each.warns));
    }
}

/// Variants of a text that a maker might write for the same thread, or with something more in it: a word glued to a
/// number, a Unicode dash or space in place of a separator, an unknown word or a stray number between two parts, and a
/// letter after a number.
std::set<QString> mutantsOf(const QString& text)
{
    // The kinds tell where one part of a text ends and the next begins. A slash, a point, a number
    // sign or a degree sign is OTHER.
    enum Kind {
        SEPARATOR,
        LETTER,
        DIGIT,
        OTHER
    };
    const auto kind = [&](qsizetype at) {
        const QChar each = text[at];
        // Only the plain space and the hyphen are separators. The Unicode dashes and spaces that
        // some rows contain count as OTHER, so they are neither removed nor replaced.
        return each == ' ' || each == '-' ? SEPARATOR : each.isLetter() ? LETTER : each.isDigit() ? DIGIT : OTHER;
    };
    // 1.5 and 1/2 are one number each.
    const auto isNumberEnd = [&](qsizetype at) {
        // A point, slash or comma continues a number only when a digit follows it. In "M10x1.5"
        // the numbers end at the 0 and at the 5, but not at the 1 before the point.
        const qsizetype next = at + 1;
        const bool goesOn =
            next < text.size() && (kind(next) == DIGIT || (QStringView(u"./,").contains(text[next]) &&
                                                           next + 1 < text.size() && kind(next + 1) == DIGIT));
        return kind(at) == DIGIT && !goesOn;
    };
    std::set<QString> mutants;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // Works on a whole run of separators, and only from its first character, so that each run
        // is handled once. A run at the start of the text has nothing before it to be glued to.
        if (kind(at) == SEPARATOR && at > 0 && kind(at - 1) != SEPARATOR) {
            qsizetype end = at;
            while (end < text.size() && kind(end) == SEPARATOR) {
                ++end;
            }
            // A run at the end of the text has no right neighbour, and SEPARATOR takes its place,
            // so the test below fails. Being a set, it also treats "M 10" and "8 RD" alike.
            const std::set<Kind> sides = {end < text.size() ? kind(end) : SEPARATOR, kind(at - 1)};
            // Only a letter and a digit may be joined. Gluing "1/4-20" would make a different
            // number out of two, and gluing two words would make another word.
            if (sides == std::set{LETTER, DIGIT}) {
                mutants.insert(QString(text).remove(at, end - at));
            }
        }
        if (kind(at) == SEPARATOR) {
            // Each separator is replaced on its own, so a text with two of them gives twelve
            // variants with one foreign character each, and none with two.
            for (const QChar other : QStringView(u"\u2013\u2011\u2212\u00A0\u2009\u3000")) {
                mutants.insert(QString(text).replace(at, 1, other));
            }
        }
        if (isNumberEnd(at)) {
            // Some of these letters mean something after a number, such as a tolerance class, and
            // others do not. The variant may therefore be sure of its angle or not, but never sure
            // of a wrong one.
            for (const QChar letter : QStringView(u"ABDGHRX")) {
                mutants.insert(QString(text).insert(at + 1, letter));
            }
        }
    }
    // The position after the last character counts too, so that something can be added at the end.
    for (qsizetype at = 0; at <= text.size(); ++at) {
        // The two ends are tested first, which keeps kind from being asked for a character before
        // the text or behind it.
        if (at == 0 || at == text.size() || kind(at - 1) != kind(at)) {
            // For "M10" the places are the start, the end and the gap between M and 10, so it gets
            // 3 * 4 = 12 texts here, and with the 7 letters after its number 19 variants in all.
            for (const char* extra : {"Zorp", "8", "45", "1/2"}) {
                mutants.insert(QString(text).insert(at, QStringLiteral(" %1 ").arg(extra)));
            }
        }
    }
    // The test is about changed texts, so the original is taken out should any step have produced
    // it. Equal variants have already merged in the set.
    mutants.erase(text);
    return mutants;
}

TEST(ToolP21ImporterHelper, GivesTheSameProfileAngleOrWarnsForEachVariantOfAThreadFormThatItIsSureOf)
{
    for (const ThreadFormCase& each : THREAD_FORMS) {
        // A text that is unsure to begin with promises nothing about its variants.
        if (each.warns) {
            continue;
        }
        for (const QString& mutant : mutantsOf(QString::fromUtf8(each.form))) {
            const auto [angle, warns] = profileAngleOf(mutant);
            // A variant may well mean another thread, so its angle is free as long as it comes
            // with a warning. What must not happen is a different angle without one, since the
            // user would get a wrong profile and never be told.
            EXPECT_TRUE(warns || angle == each.angle) << each.form << " as " << mutant.toStdString() << ": " << angle;
        }
    }
}

TEST(ToolP21ImporterHelper, NamesTheKindOfItemThatItCannotImport)
{
    // This bar lacks a corner radius. It must still be refused for its kind, which tells the user
    // more than a missing dimension would, and a case below adds the radius and expects the same
    // text.
    const P21Builder groovingBar({LATHE_BAR, "71DFF83E92592", "71DFF8404F82C", "71DFF84041924"},
                                 {{"SC", "T", TEXT, "CSW1_*"}, {"IC", "6.35", "mm", "CSW1_*"}, {"KAPR", "93", "deg"}});
    // The kind is found from any of the classes, whatever their order: an adaptive or cutting item
    // is refused even beside an end mill or lathe holder class. Of the corner-rounding mills, the
    // first would need a radius of (16 - 6) / 2 = 5 but states 4, and the second fits with (14 -
    // 6) / 2 = 4 but has a corner radius of its own besides.
    const std::pair<P21Builder, std::wstring> cases[] = {
        {P21Builder({"adaptive item", "71EAD3871D313"}, {{"DCON", "20", "mm", "CSW"}, {"OAL", "60"}}),
         L"This kind of tool cannot be imported: an adaptive item (a holder, an adaptor or a collet)."},
        {P21Builder({"cutting item", "71DD68D8446CE"}, {{"SC", "T", TEXT}, {"IC", "9.525"}, {"RE", "0.4"}}),
         L"This kind of tool cannot be imported: a cutting item (an insert)."},
        {P21Builder({"71E01A008D13F"}, {{"DC", "6"}, {"APMX", "9"}}),
         L"This kind of tool cannot be imported: a mill of a shape that the file does not give."},
        {P21Builder({"71DFF83EA9476"}, {{"DC", "6"}}), L"This kind of tool cannot be imported."},
        {P21Builder({END_MILL, "quarter circle profile"}, {{"DC", "6"}, {"DCX", "16"}, {"PRFRAD", "4"}, {"APMX", "5"}}),
         L"This kind of tool cannot be imported: a corner-rounding mill of another shape than a radius mill's."},
        {P21Builder({END_MILL, "quarter circle profile"},
                    {{"DC", "6"}, {"DCX", "14"}, {"PRFRAD", "4"}, {"RE", "0.5"}, {"APMX", "5"}}),
         L"This kind of tool cannot be imported: a corner-rounding mill of another shape than a radius mill's."},
        // The grooving tools here have blades, so one with a shaped insert has no model, and is not one that turns.
        {groovingBar, L"This kind of tool cannot be imported: a grooving tool with a shaped insert."},
        {P21Builder(groovingBar).with({"RE", "0.2", "mm", "CSW1_*"}),
         L"This kind of tool cannot be imported: a grooving tool with a shaped insert."},
        // The kind counts before any missing value, whichever property or class states it.
        {P21Builder({LATHE_BAR, "71DFF83E92592", "71DFF8404F82C"},
                    {{"MIID", "TCMT 06 T1 04", TEXT, "CSW1_*"}, {"IC", "6.35", "mm", "CSW1_*"}, {"KAPR", "93", "deg"}}),
         L"This kind of tool cannot be imported: a grooving tool with a shaped insert."},
        {P21Builder({LATHE_HOLDER, "71DFF83F56124"}, {{"MIID", "DCMT 11 T3 04", TEXT, "CSW1_*"}}),
         L"This kind of tool cannot be imported: a grooving tool with a shaped insert."},
        {P21Builder({"71EAD3871D313", END_MILL}, {{"DCON", "20", "mm", "CSW"}, {"OAL", "60"}}),
         L"This kind of tool cannot be imported: an adaptive item (a holder, an adaptor or a collet)."},
        {P21Builder({"71EC61E726811"}, {{"DCX", "10"}}),
         L"This kind of tool cannot be imported: an adaptive item (a holder, an adaptor or a collet)."},
        {P21Builder({"71DD68D8446CE", LATHE_HOLDER}, {{"SC", "T", TEXT}, {"RE", "0.4"}}),
         L"This kind of tool cannot be imported: a cutting item (an insert)."},
        {P21Builder({"71D1AA6C8FC75"}, {{"DC", "6"}}),
         L"This kind of tool cannot be imported: a cutting item (an insert)."},
    };
    for (const auto& [product, text] : cases) {
        const auto errors = ToolP21ImporterHelper::read(product.bytes()).errors;
        // Exactly one error is required, and the check is fatal because the next lines read the
        // first element.
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_EQ(errors[0]->code(), ErrorCode::IMPORT_TYPE_UNSUPPORTED);
        // The whole text is compared, so a change of the wording in the importer has to be made
        // here as well.
        EXPECT_EQ(errors[0]->getAsWString(), text);
    }
}

TEST(ToolP21ImporterHelper, FailsAndSaysWhyRatherThanGuess)
{
    using enum ErrorCode;
    struct Case {
        // The finished file and not a builder, because the first cases are no products at all.
        std::string bytes;
        ErrorCode code;
        // A part that the message must contain. The space in front of a name such as " DC" keeps
        // it from matching the end of a longer one.
        std::wstring mention;
    };
    const auto mill = [] { return P21Builder::endMill(); };
    // Values that contradict the mill of diameter 10 and flute length 22 fail and are not
    // adjusted: a radius of 6 is more than half of the diameter, and a whole length of 20 is
    // shorter than the flutes. A DCX of 14 says that the mill widens, which cannot be modelled
    // without an angle, so KAPR is reported as missing. Where the value itself is unusable, the
    // message quotes it with its unit, as in "3 furlong".
    const Case cases[] = {
        {"\n<html>", IMPORT_FILE_INVALID, L"line 2"},
        {stepModel(), IMPORT_FILE_INVALID, L"no ISO 13399 item"},
        {P21Builder({"71E01A008D13F"}, {{"DC", "6"}, {"APMX", "9"}}).bytes(), IMPORT_TYPE_UNSUPPORTED, L""},
        {P21Builder({"cutting item", BALL_NOSE, END_MILL}, {{"DC", "6"}}).bytes(), IMPORT_TYPE_UNSUPPORTED, L""},
        {P21Builder({END_MILL}, {{"APMX", "9"}, {"DCON", "6"}}).bytes(), IMPORT_DIMENSION_MISSING, L" DC"},
        {P21Builder({END_MILL}, {{"DC", "6"}, {"OAL", "50"}}).bytes(), IMPORT_DIMENSION_MISSING, L" APMX"},
        {P21Builder({TWIST_DRILL}, {{"DC", "6"}, {"LCF", "28"}}).bytes(), IMPORT_DIMENSION_MISSING, L" SIG"},
        {P21Builder({TAP}, {{"TD", "6"}, {"THL", "15"}, {"HAND", "R", TEXT}}).bytes(), IMPORT_DIMENSION_MISSING,
         L" TP"},
        {P21Builder({TAP}, {{"TD", "6"}, {"THL", "15"}, {"TP", "1"}}).bytes(), IMPORT_DIMENSION_MISSING, L" HAND"},
        {P21Builder({LATHE_HOLDER}, {{"SC", "C", TEXT}, {"IC", "12.7"}}).bytes(), IMPORT_DIMENSION_MISSING, L" RE"},
        {mill().with({"DCX", "14"}).bytes(), IMPORT_DIMENSION_MISSING, L" KAPR"},
        // A turning tool comes in only with the insert that its file describes: a solid one is refused.
        {P21Builder({"71E01A05104CF", "71DFF83FE65D6", "71DD700C151B5"}, {{"DCON", "5", "mm", "MCS"},
                                                                          {"minimum bore diameter", "5.1"},
                                                                          {"LF", "36.8"},
                                                                          {"LU", "15"},
                                                                          {"OAL", "40.25"},
                                                                          {"TPN", "0.75"},
                                                                          {"TPX", "1"},
                                                                          {"thread form type", "M", TEXT}})
             .bytes(),
         IMPORT_DIMENSION_MISSING, L" IC"},
        {P21Builder({"71E01A05104CF", "71DFF8404F82C"},
                    {{"DCON", "5", "mm", "MCS"}, {"LU", "15"}, {"RE", "0.1"}, {"KAPR", "93", "deg"}})
             .bytes(),
         IMPORT_DIMENSION_MISSING, L" SC"},
        {P21Builder({"71E01A05104CF", "71DFF83D3B0A4"}, {{"DCON", "6", "mm", "MCS"}, {"LU", "12"}, {"RE", "0.2"}})
             .bytes(),
         IMPORT_DIMENSION_MISSING, L" SC"},
        {P21Builder({END_MILL}, {{"DC", "0.5", ""}, {"APMX", "1", ""}}).bytes(), IMPORT_DIMENSION_INVALID, L" DC"},
        {P21Builder::endMill("3", "furlong").bytes(), IMPORT_DIMENSION_INVALID, L"3 furlong"},
        {P21Builder::endMill("-3").bytes(), IMPORT_DIMENSION_INVALID, L"-3 mm"},
        {P21Builder::endMill("1,500").bytes(), IMPORT_DIMENSION_INVALID, L"1,500"},
        {P21Builder::endMill("nan").bytes(), IMPORT_DIMENSION_INVALID, L"nan"},
        {mill().with({"RE", "6"}).bytes(), IMPORT_DIMENSION_INVALID, L" RE"},
        {mill().with({"KAPR", "-45", "deg"}).bytes(), IMPORT_DIMENSION_INVALID, L" KAPR"},
        {mill().with({"OAL", "20"}).bytes(), IMPORT_DIMENSION_INVALID, L" OAL"},
    };
    for (const Case& each : cases) {
        // The loop refers to the elements of the array itself, so the difference of the addresses
        // is the index of the case.
        SCOPED_TRACE(&each - cases);
        const auto result = ToolP21ImporterHelper::read(each.bytes);
        ASSERT_EQ(result.errors.size(), 1U);
        EXPECT_EQ(result.errors[0]->code(), each.code);
        // Besides the code, the error must rank as a failure, unlike the warnings in the error map
        // of an imported tool.
        EXPECT_TRUE(result.errors[0]->isFail());
        EXPECT_THAT(result.errors[0]->getAsWString(), HasSubstr(each.mention));
        // A failed import may not leave a half-filled tool behind. The type is what
        // expectValidTool reads first, so its absence shows that there is no tool to use.
        EXPECT_FALSE(result.parameters.hasParameter(L"tool_type"));
    }
}

} // namespace
} // namespace Vorn::Testing
