/*
 * Checks a STEP file's bytes and, if they pass, hands them on unchanged in a new geometry. `load`
 * fetches the bytes and passes them to `read`, which builds the geometry only when `whyNoShape`
 * has no objection.
 */
#include "Host/Exchange/ToolSTEPImporterHelper.h"

#include "Host/Exchange/StepFile.h"
#include "Host/Platform/AppLog.h"
#include "Host/Utils/FileSystem.h"
#include "Host/Utils/Guid.h"
#include "Host/Utils/Messages.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace Vorn {

namespace {

/// Solids and surfaces, exact or tessellated. Points and curves alone bound nothing.
constexpr std::string_view SHAPE_TYPES[] = {
    "MANIFOLD_SOLID_BREP", "BREP_WITH_VOIDS",          "FACETED_BREP", "SHELL_BASED_SURFACE_MODEL", "TESSELLATED_SOLID",
    "TESSELLATED_SHELL",   "TRIANGULATED_SURFACE_SET",
};

// A text is the reason to refuse the bytes; nothing means that they passed.
std::optional<std::string> whyNoShape(std::string_view bytes)
{
    const auto file = Step::File::parse(bytes);
    if (!file) {
        return file.error().text();
    }
    if (!file->isSelfContained()) {
        return "It refers to instances that it does not hold";
    }
    // One instance of one listed type is enough, so a single FACETED_BREP passes.
    if (std::ranges::all_of(SHAPE_TYPES, [&](std::string_view type) { return file->all(type).empty(); })) {
        return "It holds no solid and no surface";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::unique_ptr<ToolQELGeometry>> ToolSTEPImporterHelper::load(const std::wstring& path)
{
    const auto bytes = FileSystem::readFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    // A refusal puts a null pointer into a filled optional, so callers must check both.
    return read(bytes->toStdString(), FileSystem::getFileNameFromPath(path));
}

std::unique_ptr<ToolQELGeometry> ToolSTEPImporterHelper::read(std::string bytes, const std::wstring& fileName)
{
    if (const auto reason = whyNoShape(bytes)) {
        Jb::AppLogMgr::appLog(Jb::AppLogInforTypes::DETAIL,
                              "Cannot import " + Messages::fromWideUnicodeToUTF8(fileName) + ": " + *reason);
        return nullptr;
    }
    // The check only viewed the bytes, so they are still whole when moved here.
    return std::make_unique<ToolQELGeometry>(Guid::create().asWString(), std::move(bytes), fileName);
}

} // namespace Vorn
