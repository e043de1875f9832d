/*
 * Checks the migration chain as a whole: where it starts for a given version, where it ends, and
 * how it copes with tools that lack cutting data. The helpers parse a JSON tool, run it through
 * ToolFormatMigrator::fixMap and read single values back by path. The last test goes further and
 * sends version 1 tools through the chain, into a ToolSpecification and back to a map, so that a
 * migrated key which the converter does not carry over is noticed. GUIDs are not removed here, so
 * whole maps are compared only for tools and versions where no new one gets in the way.
 */
#include "ToolLibrary/Migrators/ToolFormatMigrator.h"

#include "Host/Core/ToolSpecification.h"
#include "Tests/Support/Json.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace Vorn::Tools {
namespace {

using namespace Testing;

QVariantMap migrated(const char* json, int version)
{
    QVariantMap tool = jsonMap(json);
    ToolFormatMigrator::fixMap(tool, version);
    return tool;
}

// A missing or null "start-values" gives an empty list, since toMap() and toList() return empty
// containers for values of another kind.
QVariantList presetsOf(const QVariantMap& tool)
{
    return tool["start-values"].toMap()["presets"].toList();
}

/// A value of the tool by its path, in which "preset" stands for the first preset.
QVariant valueAt(const QVariantMap& tool, const QString& path)
{
    // Walks down one key at a time. A key that does not exist yields an invalid QVariant, which
    // the next pass treats as an empty map, so a wrong path ends in an invalid value and not in a
    // crash.
    QVariant value = tool;
    for (const QString& key : path.split('/')) {
        // "preset" is looked up from the tool and ignores what was walked so far, so it belongs at
        // the start of a path, as in "preset/n". Without presets, value(0) gives an invalid
        // QVariant.
        value = key == "preset" ? presetsOf(tool).value(0) : value.toMap().value(key);
    }
    return value;
}

// 36 is the first version with nothing left to do.
TEST(ToolFormatMigratorTest, LeavesCurrentAndUnknownVersionsAlone)
{
    const char* tool = R"({"type": "thread mill", "geometry": {"DC": 6}})";
    for (const int version : {36, 100, -1}) {
        EXPECT_EQ(migrated(tool, version), jsonMap(tool)) << version;
    }
    // Shows that this tool is not simply immune to migration: from version 35 it gains its thread
    // pitch limits and a tip type, so the equalities above mean something.
    EXPECT_NE(migrated(tool, 35), jsonMap(tool));
}

// Versions 0, 15, 23 and 31 have no step, and a tool of such a version must be treated as one of
// the next version. Each tool is picked so that the step after the gap changes it.
TEST(ToolFormatMigratorTest, VersionWithoutStepStartsAtTheNextOne)
{
    const std::pair<int, const char*> cases[] = {
        {0, R"({"type": "holder", "BMC": {"description": "hss"}})"},
        {15, R"({"type": "plasma cutter", "geometry": {}, "start-values": {"presets": [{}]}})"},
        {23, R"({"type": "drill", "start-values": {"presets": [{}]}})"},
        {31, R"({"type": "face mill", "geometry": {"DC": 6, "TA": 10, "LCF": 20, "RE": 1}})"},
    };
    for (const auto& [version, tool] : cases) {
        EXPECT_EQ(migrated(tool, version), migrated(tool, version + 1)) << version;
        // Keeps the equality above from passing for the wrong reason. If step 16 did nothing to
        // the plasma cutter, for instance, starting at 15 or 16 would look the same even if the
        // chain skipped it.
        EXPECT_NE(migrated(tool, version + 1), migrated(tool, version + 2)) << version;
    }
}

// fixMap widens the dovetail by twice its corner radius, 10 + 2 * 1 = 12, whereas fixDocumentMap
// has to leave DC at 10 for the same tool and version.
TEST(ToolFormatMigratorTest, DovetailOfDocumentKeepsItsDiameter)
{
    const char* dovetail = R"({"type": "dovetail mill", "geometry": {"DC": 10, "RE": 1}})";
    EXPECT_EQ(valueAt(migrated(dovetail, 1), "geometry/DC"), 12);

    QVariantMap tool = jsonMap(dovetail);
    ToolFormatMigrator::fixDocumentMap(tool, 1);
    EXPECT_EQ(valueAt(tool, "geometry/DC"), 10);
}

TEST(ToolFormatMigratorTest, NullStartValuesRestartTheChainWithoutRepeatingAStep)
{
    const QVariantMap tool = migrated(R"({"type": "dovetail mill", "geometry": {"DC": 10, "RE": 1},
                                          "start-values": null})",
                                      10);
    // The widening belongs to version 11 and is not idempotent, because RE stays 1: running it a
    // second time after the restart would give 14.
    EXPECT_EQ(valueAt(tool, "geometry/DC"), 12);
    EXPECT_EQ(presetsOf(tool).size(), 1);
    // The ramp angle is set by step 30, so this shows that the new preset went through the later
    // steps as well.
    EXPECT_EQ(valueAt(tool, "preset/ramp-angle"), 2);
}

// Step 3 leaves the coolant in "post-process" as long as there are no start values, so it must
// still be moved once a preset has been made. Step 10 then turns "Mist" into lower case.
TEST(ToolFormatMigratorTest, ToolWithoutCuttingDataKeepsItsCoolantInANewPreset)
{
    for (const char* json : {R"({"type": "drill", "post-process": {"tool-coolant": "Mist"}})",
                             R"({"type": "drill", "post-process": {"tool-coolant": "Mist"}, "start-values": null})"}) {
        const QVariantMap tool = migrated(json, 1);
        EXPECT_EQ(presetsOf(tool).size(), 1);
        EXPECT_EQ(valueAt(tool, "preset/tool-coolant"), "mist") << json;
        EXPECT_FALSE(valueAt(tool, "post-process/tool-coolant").isValid());
    }
}

// From version 5 on, a drill without start values gets no preset made up, unlike one that enters
// at version 1. The library reader must accept such a tool and not drop it.
TEST(ToolFormatMigratorTest, ToolWithoutCuttingDataLeavesAnOldLibraryReadable)
{
    const QVariantMap tool = migrated(R"({"type": "drill", "geometry": {"DC": 6}})", 5);
    EXPECT_FALSE(tool.contains("start-values"));

    const auto library = ToolLibraries::RapidjsonToolLibrary::fromString(
        R"({"version": 5, "data": [{"guid": "8c1f4f6e-7c4b-4b59-9d5e-2f6b2a3c4d5e", "type": "drill"}]})",
        AbortableImpl());
    EXPECT_EQ(library->numberOfTools(), 1U);
}

// A version 1 tool and the values to look for after the round trip. Paths that are not listed are
// not compared.
struct OldTool {
    const char* json;
    /// Values by path, as they must be after the tool has been through the host's model and back.
    const char* expected;
};

// The first tool mixes units: its holder segment of 1 inch counts as 25.4, so the assembly length
// is 30 + 25.4 = 55.4. The boring bar states a feed of 160, which must win over the derived
// 1591.5494 * 0.1 = 159.15 and also become its transition feed.
const OldTool OLD_TOOLS[] = {
    {R"({"type": "bull nose end mill", "unit": "millimeters", "BMC": {"description": "carbide"},
         "geometry": {"DC": 10, "RE": 1, "LCF": 20, "shoulder-length": 25, "LB": 30, "OAL": 70, "SFDM": 10, "NOF": 4},
         "holder": {"unit": "inches", "segments": [{"height": 1, "lower-diameter": 1, "upper-diameter": 2}]},
         "post-process": {"number": 3, "tool-coolant": "Mist"},
         "start-values": {"*": {"v_c": 200, "f_z": 0.1, "stepover": 4}}})",
     R"({"BMC": "carbide", "geometry/DC": 10, "geometry/shoulder-diameter": 10, "geometry/assemblyGaugeLength": 55.4,
         "geometry/HAND": true, "post-process/number": 3, "preset/n": 6366.198, "preset/v_f_transition": 2546.479,
         "preset/stepover": 4, "preset/ramp-angle": 2, "preset/tool-coolant": "mist"})"},
    {R"({"type": "drill", "unit": "inches",
         "geometry": {"DC": 0.5, "SIG": 118, "LCF": 2, "shoulder-length": 2, "LB": 3, "OAL": 4, "SFDM": 0.5, "NOF": 2},
         "start-values": {"*": {"v_c": 100, "f_n": 0.01}}})",
     R"({"geometry/DC": 0.5, "geometry/assemblyGaugeLength": 3, "preset/n": 763.9437, "preset/v_f_plunge": 7.639437,
         "preset/v_f_retract": 7.639437, "preset/tool-coolant": "flood"})"},
    {R"({"type": "boring bar", "unit": "millimeters", "geometry": {"DC": 20, "LB": 50, "NOF": 1},
         "start-values": {"*": {"v_c": 100, "f_n": 0.1, "v_f": 160}}})",
     R"({"geometry/DC": 20, "geometry/assemblyGaugeLength": 50, "preset/n": 1591.5494, "preset/f_n": 0.1,
         "preset/v_f_transition": 160, "preset/tool-coolant": "flood"})"},
    {R"({"type": "turning general", "unit": "millimeters",
         "geometry": {"SC": "C", "INSD": 12.7, "RE": 0.8, "S": 4.76},
         "holder": {"THSC": "L", "HAND": "R"},
         "start-values": {"*": {"use-feed-per-revolution": true, "v_f": 0.2, "v_f_leadIn": 0.1, "v_f_leadOut": 0.3}}})",
     R"({"geometry/INSD": 12.7, "geometry/SIZE_SPECIFICATION_MODE": "IC", "holder/THSC": "L", "preset/f_n": 0.2,
         "preset/f_n_leadOut": 0.3})"},
    {R"({"type": "turning threading", "unit": "millimeters",
         "geometry": {"SC": "thread iso double", "tool_internalThread": false},
         "holder": {"THSC": "thread straight", "HAND": "N", "TP": 1.5}})",
     R"({"geometry/TP": 1.5, "geometry/TPX": 1.5, "geometry/TPN": 1.5, "geometry/thread-tip-type": "round",
         "geometry/thread-tip-radius": 0.2165064, "holder/HAND": "R"})"},
    {R"({"type": "laser cutter", "unit": "millimeters", "geometry": {"CW": 0.2}, "start-values": {"*": {"v_f": 900}}})",
     R"({"geometry/CW": 0.2, "preset/v_f": 900, "preset/cutPower": 0})"},
    {R"({"type": "probe", "unit": "millimeters", "geometry": {"DC": 6, "LB": 50},
         "start-values": {"*": {"v_f_leadIn": 1000}}})",
     R"({"geometry/DC": 6, "post-process/live": true, "preset/v_f_leadIn": 1000, "preset/v_f_measure": 0})"},
    {R"({"type": "depositing laser wire", "unit": "millimeters", "geometry": {},
         "start-values": {"*": {"BEAD_WIDTH": 3}}})",
     R"({"preset/BEAD_WIDTH": 3})"},
    {R"({"type": "holder", "unit": "millimeters",
         "segments": [{"height": 10, "lower-diameter": 20, "upper-diameter": 30},
                      {"height": 15, "lower-diameter": 30, "upper-diameter": 30}]})",
     R"({"gaugeLength": 25, "expressions/tool_holderGaugeLength": "segment_1_height + segment_2_height"})"},
};

TEST(ToolFormatMigratorTest, OldestToolOfEachFamilyReachesTheToolModel)
{
    for (const OldTool& old : OLD_TOOLS) {
        const QVariantMap tool = migrated(old.json, 1);
        // Created anew for each tool, so that no value of the previous one can satisfy an
        // expectation.
        ToolSpecification specification;
        ToolFormatConverter::convert(tool, specification, std::nullopt);
        const QVariantMap written = ToolFormatConverter::convert(specification);

        const QVariantMap expected = jsonMap(old.expected);
        for (const QString& path : expected.keys()) {
            // EXPECT lets the loop go on after a mismatch, and the message names the tool type and
            // path, since all tools share this one test.
            EXPECT_TRUE(sameJson(valueAt(written, path), expected[path], 1e-6))
                << tool["type"].toString().toStdString() << ": " << path.toStdString();
        }
    }
}

} // namespace
} // namespace Vorn::Tools
