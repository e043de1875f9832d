/*
 * Handles the 3D geometries that tools refer to by id: importing one from a STEP file, making it
 * available to the library a tool is written to, and clearing out those no longer used. An import
 * is only held in a member; it reaches a library when a tool naming its id is prepared or
 * restored. Other geometries are found through a shared registry that maps ids to loaded geometry
 * and to the libraries that have it. A tool may refer to two geometries, its own and a nested one,
 * and most steps treat both.
 */
#include "Host/Core/FeatureFlag.h"
#include "Host/Core/ToolLibraryV4.h"
#include "Host/Exchange/ToolSTEPImporterHelper.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/FileSystem.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"
#include "ToolLibrary/Interface/Private/Service/ToolLibraryInterfaceImpl.h"
#include "ToolLibrary/Util/GuidUtil.h"
#include "ToolLibrary/Util/TaskDispatcher.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"
#include "ToolLibrary/Util/Tool3DGeometryUtil.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

namespace Vorn::ToolLibraries {

using Tools::Tool3DGeometryUtil;
using Tools::ToolLibraryUrl;
using Tools::ToolVariantMapUtil;

namespace {

Import3DToolResult switchedOff()
{
    return Import3DToolResult(UnknownError("tool-3D-geometry Feature Flag is not enabled."));
}

/// Empty for a tool without that reference.
std::wstring idOf(const std::optional<QString>& reference)
{
    return reference.value_or(QString()).toStdWString();
}

void saveBesideLibrary(const std::shared_ptr<const ToolQELGeometry>& geometry, const ToolLibraryUrl& library)
{
    if (!Tool3DGeometryUtil::saveToolGeometry(geometry, library)) {
        throw IOError("Unable to save 3D geometry");
    }
}

/// The id under which the library has the geometry: the same where it can share the file, else that of a new copy.
QString copy3DGeometryToLibrary(const std::wstring& geometryId, const ToolLibraryUrl& library)
{
    VORN_EXPECTS(!geometryId.empty());
    const std::set<ToolLibraryUrl> origins = Tool3DGeometryMap::getLocations(geometryId);
    // With origins {A}, a tool written to A keeps its geometry id. Written to B it keeps the id
    // only if no copy is required between the two; otherwise the code below makes a copy with a
    // new GUID.
    if (origins.contains(library) || !Tool3DGeometryUtil::is3DGeometryCopyRequired(origins, library)) {
        // The registry goes by addresses, and a new folder may have taken that of a renamed one.
        if (Tool3DGeometryUtil::requiresLocal3DGeometry(library) &&
            !Tool3DGeometryUtil::local3DGeometryExists(geometryId, library)) {
            saveBesideLibrary(Tool3DGeometryMap::getLoaded3DGeometry(geometryId), library);
        }
        return QString::fromStdWString(geometryId);
    }
    const std::shared_ptr<const ToolQELGeometry> geometry = Tool3DGeometryMap::getLoaded3DGeometry(geometryId);
    if (!geometry) {
        throw GeometryLoadError("Failed to restore 3D holder geometry.");
    }

    const std::shared_ptr<const ToolQELGeometry> copy = geometry->copy(GuidUtil::createGuid().toStdWString());
    if (Tool3DGeometryUtil::requiresLocal3DGeometry(library)) {
        Tool3DGeometryUtil::save(copy->id(), copy, library);
    }
    // The copy is registered under its new id for this library alone; the original keeps its own
    // entry and locations.
    Tool3DGeometryMap::emplace(copy->id(), copy, library);
    return QString::fromStdWString(copy->id());
}

std::set<std::wstring> geometryIdsUsedBy(const ToolSource& library)
{
    std::set<std::wstring> ids;
    for (const std::unique_ptr<const Tool> tool : library) {
        // Throwing makes the cleanup give up. Skipping the tool would make its geometries look
        // unused.
        if (!tool) {
            throw ToolMissing("Tool not found");
        }
        // A tool without a geometry adds the empty id, which is erased once at the end. Tools with
        // {A, none} and {A, B} collect "", A and B, and the result is A and B.
        ids.insert(tool->get3DGeometryId().value_or(L""));
        ids.insert(tool->getNested3DGeometryId().value_or(L""));
    }
    ids.erase(L"");
    return ids;
}

} // namespace

bool ToolLibraryInterfaceImpl::isAny3DGeometryEnabled()
{
    // Either flag is enough here, whereas importing a geometry needs TOOL_3D_GEOMETRY itself.
    return FeatureFlag::enabled(FeatureFlag::TOOL_3D_GEOMETRY) ||
           FeatureFlag::enabled(FeatureFlag::GEOMETRY_REFACTORING);
}

Import3DToolResult ToolLibraryInterfaceImpl::import3DTool()
{
    if (!FeatureFlag::enabled(FeatureFlag::TOOL_3D_GEOMETRY)) {
        return switchedOff();
    }
    // Only the prompt runs on the main thread; the file is loaded on the caller's. The flag is
    // tested before it so that the user is not asked for a file in vain.
    return import3DTool(onMainThread([this] { return m_userInteraction->promptWhich3DToolToImport(); }));
}

Import3DToolResult ToolLibraryInterfaceImpl::import3DTool(const std::wstring& path)
{
    if (!FeatureFlag::enabled(FeatureFlag::TOOL_3D_GEOMETRY)) {
        return switchedOff();
    }
    // No file was chosen: the result carries no geometry, but it is not an error either.
    if (path.empty()) {
        return Import3DToolResult(std::nullopt);
    }
    if (!FileSystem::exists(path) || !FileSystem::hasExtension(path, L".stp")) {
        return Import3DToolResult(IOError("Invalid file path, supported extensions are '.stp'"));
    }

    try {
        // The loader may give no value or an empty pointer. Both fall through to the general error
        // at the end.
        if (auto geometry = ToolSTEPImporterHelper::load(path); geometry && *geometry) {
            // Only the latest import is held. It is matched by id when a tool is later prepared or
            // restored, so a further import replaces one that no tool has taken up yet.
            m_imported3DGeometry = std::move(*geometry);
            return Import3DToolResult(
                Import3DToolResult::Geometry{m_imported3DGeometry->id(), m_imported3DGeometry->geometryFileName()});
        }
    } catch (const Exception& error) {
        return Import3DToolResult(error);
    } catch (const std::exception&) {
        // Says no more to the user than a file that was refused.
    }
    return Import3DToolResult(UnknownError("Could not import 3d tool."));
}

void ToolLibraryInterfaceImpl::restore3DGeometry(ToolSpecification& tool) const
{
    if (!ToolLibraryV4::tool3DGeometryIsEnabled(tool.getType())) {
        return;
    }
    const auto placeholder = tool.getPlaceholder3DGeometry();
    // A fresh import may not be in the registry yet, so it is handed to the tool directly when the
    // ids match, before the general restore.
    if (placeholder && m_imported3DGeometry && placeholder->id() == m_imported3DGeometry->id()) {
        tool.set3DGeometry(m_imported3DGeometry);
    }
    tool.restore3DGeometry();
}

/// Sees to it that the library has the geometries that a tool refers to, before the tool is written there.
void ToolLibraryInterfaceImpl::prepareNewTool3DGeometry(QVariantMap& tool, const ToolLibraryUrl& library) const
{
    const std::wstring id = idOf(ToolVariantMapUtil::get3DGeometryGuid(tool));
    // A fresh import keeps its id, so the map stays as it is and at most the file is saved. A
    // registered geometry may be copied, and then the map takes the id of the copy. An id known to
    // neither is left untouched.
    if (m_imported3DGeometry && m_imported3DGeometry->id() == id) {
        if (Tool3DGeometryUtil::requiresLocal3DGeometry(library)) {
            saveBesideLibrary(m_imported3DGeometry, library);
        }
    } else if (Tool3DGeometryMap::has(id)) {
        ToolVariantMapUtil::apply3DGeometryGuid(copy3DGeometryToLibrary(id, library), tool);
    }

    const std::wstring nestedId = idOf(ToolVariantMapUtil::getNested3DGeometryGuid(tool));
    if (Tool3DGeometryMap::has(nestedId)) {
        ToolVariantMapUtil::applyNested3DGeometryGuid(copy3DGeometryToLibrary(nestedId, library), tool);
    }
}

// Records that the library has the geometries the tool has loaded. One that is only referred to is
// skipped, so a caller that needs it registered must restore the tool first.
void ToolLibraryInterfaceImpl::update3DGeometryMap(const ToolSpecification& tool, const ToolLibraryUrl& library)
{
    for (const auto& geometry : {tool.getLoaded3DGeometry(), tool.getLoadedNested3DGeometry()}) {
        if (geometry) {
            Tool3DGeometryMap::emplace(geometry->id(), geometry, library);
        }
    }
}

/// A geometry that cannot be copied becomes an error of the tool, which is imported all the same.
void ToolLibraryInterfaceImpl::copyImported3DGeometry(const ToolLibraryUrl& library, const QFileInfo& importedFile,
                                                      QVariantMap& tool)
{
    for (const std::wstring& id :
         {idOf(ToolVariantMapUtil::get3DGeometryGuid(tool)), idOf(ToolVariantMapUtil::getNested3DGeometryGuid(tool))}) {
        if (id.empty()) {
            continue;
        }
        // Each id has its own try block, so a failure with the tool's geometry does not keep the
        // nested one from being copied.
        try {
            Tool3DGeometryUtil::import3DGeometry(id, library,
                                                 FileSystem::toPath(importedFile.absoluteFilePath().toStdWString()));
        } catch (const std::exception&) {
            ToolErrorConverter::convertError(ToolError(ErrorCode::GEOMETRY_NOT_IMPORTED), tool);
        }
    }
}

// Tests the JSON in place, without building a map. Only the presence of the id counts, not its
// value: {"tool-block": {"geometry": {"3DGeometry": {"id": "x"}}}} gives true, and so does the
// same geometry directly in the tool.
bool names3DGeometry(const rapidjson::Value& tool)
{
    // Where ToolVariantMapUtil looks for them.
    const auto namesOne = [](const rapidjson::Value* item) {
        const rapidjson::Value* geometry = item ? findMember(*item, "geometry") : nullptr;
        const rapidjson::Value* geometry3D = geometry ? findMember(*geometry, "3DGeometry") : nullptr;
        return geometry3D && findMember(*geometry3D, "id");
    };
    return namesOne(&tool) || namesOne(findMember(tool, "tool-block"));
}

void ToolLibraryInterfaceImpl::deleteUnused3DToolFiles() const
{
    // After an aborted initial load the known libraries may not be complete, and files that are in
    // use could look unused.
    if (!isAny3DGeometryEnabled() || Tool3DGeometryMap::isEmpty() || initialLoadTask()->isAborted()) {
        return;
    }
    Tool3DGeometryMap::UsedIds used;
    try {
        for (const ToolLibraryLocator& locator : getAllLibraryUrls()) {
            const ToolLibraryUrl url(locator);
            // A vendor library is entered with no ids and is not read.
            used[url] =
                url.isVendorLibrary() ? std::set<std::wstring>() : geometryIdsUsedBy(*getDocumentOrCacheLibrary(url));
        }
    } catch (const std::exception&) {
        return; // What cannot be read may use any of the files.
    }
    // Reached only when the ids of all listed libraries were collected; a single unreadable one
    // cancels the whole cleanup.
    Tool3DGeometryMap::syncLibraries(used);
}

} // namespace Vorn::ToolLibraries
