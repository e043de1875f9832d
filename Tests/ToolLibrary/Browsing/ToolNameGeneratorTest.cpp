/*
 * Compares generated names with expected ones for tools described in JSON. Each case lays a few
 * changes over a base tool, turns the result into an IndexedTool and asks for its name, so a case
 * states only what differs from its base. Number formatting is checked apart, against Qt's own
 * text for thousands of values, and translated labels through entries added to the locale
 * registry.
 */
#include "ToolLibrary/Interface/Private/Browsing/ToolNameGenerator.h"

#include "Host/Utils/LocaleRegistry.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/Numbers.h"
#include "Tests/Support/SampleTools.h"
#include "ToolLibrary/Interface/Private/Browsing/IndexedTool.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;

struct NameCase {
    const char* changes;
    const char* name;
};

QString nameOf(const QVariantMap& tool, const std::wstring& countryCode = L"en-US")
{
    const IndexedTool indexed(Tool::fromJson(jsonText(tool)));
    return QString::fromStdWString(ToolNameGenerator::generateLocalizedName(indexed, countryCode));
}

// Every case patches the unchanged base, so the cases don't build on each other and can be
// reordered.
void expectNames(const char* tool, std::initializer_list<NameCase> cases)
{
    for (const auto& [changes, name] : cases) {
        EXPECT_EQ(nameOf(patched(jsonMap(tool), jsonMap(changes))), QString(name)) << changes;
    }
}

// INSD 12.7, S 4.76 and RE 0.8 give the 12, 04 and 08 of CNMG120408, and RA 0 gives its N. MTP,
// SC, THSC, RA and HAND give the letters of PCLN-R in that order.
constexpr const char* LATHE_TOOL = R"({"type": "turning general", "description": "Rough",
    "geometry": {"SC": "C", "RA": 0, "TC": "M", "SCTY": "G", "INSD": 12.7, "S": 4.76, "RE": 0.8, "EPSR": 80,
                 "SIZE_SPECIFICATION_MODE": "IC"},
    "holder": {"THSC": "L", "MTP": "P", "HAND": "R", "tool_leadingAngle": 95, "tool_trailingAngle": 32}})";

TEST(ToolNameGenerator, NamesRotatingCuttersByNumberDimensionsAndDescription)
{
    const GermanLocale locale;
    // Number 0 is left out while -3 is written, and a radius of 0 or -1 is dropped while 0.00001
    // stays. Angles get one decimal: 2.25 becomes 2.3, and 90.05, which a double holds slightly
    // too low, becomes 90. In inches the diameter 0.375 turns into 3/8, but the radius 0.3125
    // stays decimal. With no dimension to write, the description stands alone without brackets.
    expectNames(R"({"type": "bull nose end mill", "description": "Nose", "geometry": {"DC": 10, "RE": 0, "TA": 0}})",
                {
                    {R"({"post-process": {"number": 12}, "geometry": {"RE": 0.5}})", "12 - ∅10mm R0.5mm (Nose)"},
                    {R"({"post-process": {"number": -3}, "description": ""})", "-3 - ∅10mm (Bull nose end mill)"},
                    {R"({"post-process": {"number": 0}, "geometry": {"DC": 0, "RE": -1}})", "∅0mm (Nose)"},
                    {R"({"geometry": {"DC": 100.0000001, "TA": 2.25}})", "∅100mm 2.3° (Nose)"},
                    {R"({"geometry": {"DC": -6.35, "RE": 0.00001, "SIG": 90.05, "TA": 0.96}})",
                     "∅-6.35mm R0.00001mm 90° 1° (Nose)"},
                    {R"({"geometry": {"DC": null}})", "Nose"},
                    {R"({"unit": "inches", "geometry": {"DC": 0.375, "RE": 0.3125}})", "∅3/8\" R0.3125\" (Nose)"},
                    {R"({"type": "center drill", "geometry": {"SIG": 118, "TA": 60}})", "∅10mm 118° 60° (Nose)"},
                    {R"({"type": "probe", "post-process": {"number": 99}})", "99 - Nose"},
                });
}

TEST(ToolNameGenerator, NamesTurningToolsByTheirStandardDesignations)
{
    expectNames(
        LATHE_TOOL,
        {
            {"{}", "CNMG120408 - PCLN-R (Rough)"},
            {R"({"unit": "inches", "geometry": {"INSD": 0.5, "S": 0.1875, "RE": 0.03125}})",
             "CNMG432 - PCLN-R (Rough)"},
            {R"({"geometry": {"INSD": 12.895918, "SIZE_SPECIFICATION_MODE": "CE"}})", "CNMG120408 - PCLN-R (Rough)"},
            {R"({"geometry": {"INSD": 11.3, "RE": 0.77}})", "CNMG??04?? - PCLN-R (Rough)"},
            {R"({"geometry": {"RA": null}})", "PCL-R (Rough)"},
            {R"({"holder": {"HAND": ""}})", "CNMG120408 (Rough)"},
            {R"({"holder": {"THSC": "no such style"}})", "CNMG120408 - PC-N-R (Rough)"},
            {R"({"type": "turning boring", "geometry": {"RA": 7}, "holder": {"THSC": "boring bar s"}})",
             "CCMG120408 - PCSC-R (Rough)"},
            {R"({"geometry": {"SC": "custom"}, "holder": {"THSC": "custom", "HAND": "L"}})",
             "80° 0.8mm - ∅12.7mm - Leading angle: 95°, Trailing angle: 32° - L (Rough)"},
            {R"({"unit": "inches", "geometry": {"SC": null, "INSD": 0.5, "RE": 0.031, "SIZE_SPECIFICATION_MODE": "CE"},
                 "holder": {"THSC": "custom", "tool_trailingAngle": 0}})",
             "80° 0.03\" - L1/2\" - Leading angle: 95° - R (Rough)"},
            {R"({"type": "turning grooving"})", "Rough"},
        });
}

/// Every dimension is Qt's text at its decimals, trimmed, whichever way it is written: a value may take its shortest
/// text only where a unit in its last place is finer than one step of the decimals, which holds below 2^29 for seven
/// decimals and below 2^33 for six, so the tests draw values on both sides of every such bound.
TEST(ToolNameGenerator, WritesADimensionAsQtRoundsItToTheDecimals)
{
    std::vector<double> values =
        withRoundingCases({0.0, -0.0, 10.0, 2500.0, -300.0, 1e20, 9.5, 985385576.64119005, 536870911.75, 536870912.125,
                           8589934591.5, 8589934592.25, 1e9, -1e9, 0.3125, 2.5, 1e300},
                          17, 4000, 60);
    std::mt19937_64 random(17);
    for (int exponent = 20; exponent <= 40; ++exponent) {
        for (int draw = 0; draw < 200; ++draw) {
            // The upper 53 bits make a fraction in [0, 1), so the value lies in [2^exponent,
            // 2^(exponent + 1)), and the exponents 20 to 40 cover both bounds.
            const double value = std::ldexp(1.0 + double(random() >> 11) * 0x1p-53, exponent);
            // The third value lies at a multiple of 0.00001, so its shortest text may end before
            // the decimals asked for.
            values.insert(values.end(), {value, -value, std::round(value * 1e5) / 1e5});
        }
    }
    for (int decimals = 0; decimals <= 9; ++decimals) {
        for (const double value : values) {
            QByteArray qt = QByteArray::number(value, 'f', decimals);
            if (qt.contains('.')) { // Only zeros of the decimals go: without decimals, 10 stays 10.
                while (qt.endsWith('0')) {
                    qt.chop(1);
                }
                if (qt.endsWith('.')) {
                    qt.chop(1);
                }
            }
            ASSERT_EQ(QString::fromStdWString(ToolNameGenerator::formatDecimals(value, decimals)), QString(qt))
                << std::hexfloat << value << " with " << decimals << " decimals";
        }
    }
}

TEST(ToolNameGenerator, TranslatesLabelsAndTypeNames)
{
    LocaleRegistry::get()->addTranslation(L"nl-NL", "Leading angle", L"Instelhoek");
    LocaleRegistry::get()->addTranslation(L"nl-NL", "Turning general", L"Draaibeitel");
    // The empty description makes the name end in the type, and the custom style makes it spell
    // out the angles, so both translations appear.
    const QVariantMap changes =
        jsonMap(R"({"description": "", "holder": {"THSC": "custom", "tool_trailingAngle": 0}})");
    EXPECT_EQ(nameOf(patched(jsonMap(LATHE_TOOL), changes), L"nl-NL"),
              QString("CNMG120408 - Instelhoek: 95° - R (Draaibeitel)"));
}

} // namespace
} // namespace Vorn::Testing
