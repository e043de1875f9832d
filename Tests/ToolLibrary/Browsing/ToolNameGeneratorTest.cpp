#include "ToolLibrary/Interface/Private/Browsing/ToolNameGenerator.h"

#include "Host/Utils/LocaleRegistry.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/SampleTools.h"
#include "ToolLibrary/Interface/Private/Browsing/IndexedTool.h"

#include <gtest/gtest.h>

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

void expectNames(const char* tool, std::initializer_list<NameCase> cases)
{
    for (const auto& [changes, name] : cases) {
        EXPECT_EQ(nameOf(patched(jsonMap(tool), jsonMap(changes))), QString(name)) << changes;
    }
}

constexpr const char* LATHE_TOOL = R"({"type": "turning general", "description": "Rough",
    "geometry": {"SC": "C", "RA": 0, "TC": "M", "SCTY": "G", "INSD": 12.7, "S": 4.76, "RE": 0.8, "EPSR": 80,
                 "SIZE_SPECIFICATION_MODE": "IC"},
    "holder": {"THSC": "L", "MTP": "P", "HAND": "R", "tool_leadingAngle": 95, "tool_trailingAngle": 32}})";

TEST(ToolNameGenerator, NamesRotatingCuttersByNumberDimensionsAndDescription)
{
    const GermanLocale locale;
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

TEST(ToolNameGenerator, TranslatesLabelsAndTypeNames)
{
    LocaleRegistry::get()->addTranslation(L"nl-NL", "Leading angle", L"Instelhoek");
    LocaleRegistry::get()->addTranslation(L"nl-NL", "Turning general", L"Draaibeitel");
    const QVariantMap changes =
        jsonMap(R"({"description": "", "holder": {"THSC": "custom", "tool_trailingAngle": 0}})");
    EXPECT_EQ(nameOf(patched(jsonMap(LATHE_TOOL), changes), L"nl-NL"),
              QString("CNMG120408 - Instelhoek: 95° - R (Draaibeitel)"));
}

} // namespace
} // namespace Vorn::Testing
