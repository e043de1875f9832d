/*
 * Upgrades a tool by walking a table of steps from its stored version to the end. Both public
 * entry points lead to the same loop and differ only in whether the steps meant for libraries are
 * run. Each step builds on the shape that the earlier ones have left, so the table has to stay in
 * ascending order of version.
 */
#include "ToolLibrary/Migrators/ToolFormatMigrator.h"

#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

namespace Vorn::Tools {
namespace {

// One row of the chain. The defaults suit a step that applies to libraries and documents alike and
// leaves the remaining steps to the loop.
struct Step {
    // The stored version that still needs this step, not the version it produces.
    int version;
    void (*fixMap)(QVariantMap& toolMap);
    bool librariesOnly = false;
    /// Tells whether the step will run the rest of the chain itself.
    bool (*restartsChain)(const QVariantMap& toolMap) = nullptr;
};

// Versions 0, 15, 23 and 31 need no step of their own.
constexpr Step CHAIN[] = {
    {1, ToolFormatMigratorV01::fixMap},
    {2, ToolFormatMigratorV02::fixMap},
    {3, ToolFormatMigratorV03::fixMap},
    {4, ToolFormatMigratorV04::fixMap},
    {5, ToolFormatMigratorV05::fixMap},
    {6, ToolFormatMigratorV06::fixMap},
    {7, ToolFormatMigratorV07::fixMap},
    {8, ToolFormatMigratorV08::fixMap},
    {9, ToolFormatMigratorV09::fixMap},
    {.version = 10, .fixMap = ToolFormatMigratorV10::fixMap, .restartsChain = ToolFormatMigratorV10::restartsChain},
    {.version = 11, .fixMap = ToolFormatMigratorV11::fixMap, .librariesOnly = true},
    {12, ToolFormatMigratorV12::fixMap},
    {13, ToolFormatMigratorV13::fixMap},
    {14, ToolFormatMigratorV14::fixMap},
    {16, ToolFormatMigratorV16::fixMap},
    {17, ToolFormatMigratorV17::fixMap},
    {18, ToolFormatMigratorV18::fixMap},
    {19, ToolFormatMigratorV19::fixMap},
    {20, ToolFormatMigratorV20::fixMap},
    {21, ToolFormatMigratorV21::fixMap},
    {22, ToolFormatMigratorV22::fixMap},
    {24, ToolFormatMigratorV24::fixMap},
    {25, ToolFormatMigratorV25::fixMap},
    {26, ToolFormatMigratorV26::fixMap},
    {27, ToolFormatMigratorV27::fixMap},
    {28, ToolFormatMigratorV28::fixMap},
    {29, ToolFormatMigratorV29::fixMap},
    {30, ToolFormatMigratorV30::fixMap},
    {32, ToolFormatMigratorV32::fixMap},
    {33, ToolFormatMigratorV33::fixMap},
    {34, ToolFormatMigratorV34::fixMap},
    {35, ToolFormatMigratorV35::fixMap},
};

} // namespace

void ToolFormatMigrator::fixMap(QVariantMap& toolMap, int version)
{
    fixMap(toolMap, version, false);
}

void ToolFormatMigrator::fixDocumentMap(QVariantMap& toolMap, int version)
{
    fixMap(toolMap, version, true);
}

void ToolFormatMigrator::fixMap(QVariantMap& toolMap, int version, bool isDocument)
{
    if (version < 0) {
        return;
    }
    // Runs in table order without sorting, so a new step belongs at the end.
    for (const Step& step : CHAIN) {
        // A tool of version 15, which has no step, starts at 16. One of version 35 still gets the
        // last step, and one of version 36 passes through unchanged.
        if (step.version < version || (step.librariesOnly && isDocument)) {
            continue;
        }
        // Has to be asked before the step runs, because the step replaces the very "start-values"
        // that the answer depends on.
        const bool isLast = step.restartsChain && step.restartsChain(toolMap);
        step.fixMap(toolMap);
        // The step has already run the later ones; going on would apply them a second time.
        if (isLast) {
            return;
        }
    }
}

} // namespace Vorn::Tools
