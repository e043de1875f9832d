#include "Host/Utils/LocaleRegistry.h"
#include "ToolLibrary/Interface/Private/Interaction/ToolLibraryAnalytics.h"
#include "ToolLibrary/Interface/Private/Service/ToolLibraryInterfaceImpl.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/LibrarySaver.h"
#include "ToolLibrary/Util/TaskDispatcher.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"
#include "ToolLibrary/Util/Tool3DGeometryUtil.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Vorn::ToolLibraries {

using Tools::Tool3DGeometryUtil;
using Tools::ToolLibraryUrl;

namespace {

/// The copy of a library that goes into the file: an export never changes the library itself.
struct ExportCopy : ExportableLibrary {
    explicit ExportCopy(QVariantMap object) : library(std::move(object)) {}
    QVariantMap toQVariantMap() const override { return library; }

    QVariantMap library;
};

bool hasExportExtension(const QString& path)
{
    return std::ranges::any_of(ToolLibraryUrl::allFileExtensions(true),
                               [&](const QString& ending) { return path.endsWith(ending); });
}

void remove3DGeometryReference(QVariantMap& tool)
{
    if (QVariantMap geometry = tool.value("geometry").toMap(); geometry.contains("3DGeometry")) {
        geometry.remove("3DGeometry");
        tool["geometry"] = geometry;
    }
    if (tool.contains("geometry")) {
        ErrorCodeUtils::removeErrorCodeFromTool(tool, ErrorCode::GEOMETRY_NOT_IMPORTED);
    }
}

/// False when the geometry cannot be found or written.
bool handle3DGeometryExport(const std::wstring& id, const ToolLibraryUrl& url, const QDir& folder)
{
    const std::wstring fileName = folder.path().toStdWString() + L'/' + id + Tool3DGeometryUtil::extension.wstring();
    try {
        if (!url.isDocumentLibrary() && !url.isHubLibrary()) {
            Tool3DGeometryUtil::export3DGeometryFromId(id, url, fileName);
            return true;
        }
        // These libraries have no folder: their geometries are in the registry alone.
        const auto geometry = Tool3DGeometryMap::has(id) ? Tool3DGeometryMap::getLoaded3DGeometry(id) : nullptr;
        if (geometry) {
            Tool3DGeometryUtil::exportToolQELGeometry(geometry, fileName);
        }
        return geometry != nullptr;
    } catch (const Exception&) {
        return false;
    }
}

/// Writes each tool's geometry into the folder, if there is one. A tool whose geometry is not written loses its
/// reference. False when a geometry that should have been written was not.
bool export3DGeometryFiles(const ToolLibraryUrl& url, QVariantList& tools, const std::optional<QDir>& folder)
{
    bool allWritten = true;
    for (QVariant& element : tools) {
        QVariantMap tool = element.toMap();
        const QString id = Tools::ToolVariantMapUtil::get3DGeometryGuid(tool).value_or(QString());
        const bool isWanted = folder && !id.isEmpty();
        if (!isWanted || !handle3DGeometryExport(id.toStdWString(), url, *folder)) {
            allWritten = allWritten && !isWanted;
            remove3DGeometryReference(tool);
            element = tool;
        }
    }
    return allWritten;
}

/// As the user knows the library in the tree.
QString nameOf(const ToolLibraryUrl& url)
{
    return url.isDocumentLibrary() || url.isSetup() ? url.libraryPath() : url.libraryBaseName();
}

Exception toolsLeftOut(qsizetype count, const ToolLibraryUrl& url)
{
    constexpr char TEXT[] = "Failed to export %1 tools from %2";
    const auto filled = [&](const QString& text) { return text.arg(QString::number(count), nameOf(url)); };
    return Exception(filled(QString(TEXT)).toStdString(),
                     filled(QString::fromStdWString(localized(TEXT))).toStdWString());
}

} // namespace

ExportLibrariesResult ToolLibraryInterfaceImpl::exportLibraries(const std::vector<ToolLibraryLocator>& libraries)
{
    ExportLibrariesResult results;
    for (const ToolLibraryLocator& locator : libraries) {
        try {
            exportLibrary(locator);
            results.append(ExportLibraryResult(locator, std::vector<unsigned>()));
        } catch (const UserCancellation&) {
            continue;
        } catch (const GeometryExportError& error) {
            results.append(ExportLibraryResult(locator, std::vector{error.code()}));
        } catch (const Exception& error) {
            results.append(ExportLibraryResult(locator, error));
        }
    }
    return results;
}

void ToolLibraryInterfaceImpl::exportLibrary(const ToolLibraryLocator& locator) const
{
    const QString path = QString::fromStdWString(
        onMainThread([&] { return m_userInteraction->promptWhereToExportToolLibrary(locator); }));
    if (path.isEmpty()) {
        throw UserCancellation("User cancelled export");
    }
    if (!hasExportExtension(path)) {
        throw InvalidInput("Invalid file format for export");
    }
    const ToolLibraryUrl url(locator);
    if (url.isUnknown()) {
        throw InvalidInput("Invalid library URL");
    }
    ExportCopy copy(getDocumentOrCacheLibrary(url)->toQVariantMap());
    if (copy.library.isEmpty()) {
        throw InvalidInput("Invalid library");
    }

    const QFileInfo file(path);
    QVariantList tools = copy.library.value("data").toList();
    const bool allWritten =
        export3DGeometryFiles(url, tools, isAny3DGeometryEnabled() ? std::optional(file.absoluteDir()) : std::nullopt);
    copy.library["data"] = tools;
    ErrorCodeUtils::removeErrorCodeFromLibrary(copy.library, ErrorCode::NEWER_LIBRARY_VERSION);

    const qsizetype leftOut = LibrarySaver::saveLibrary(url, file.absoluteFilePath(), copy);
    ToolLibraryAnalytics::sendReport(L"EXPORT_TOOL_LIBRARY",
                                     {{"extension", file.completeSuffix()}, {"numberOfTools", tools.size()}});
    // The file is written either way. That it lacks tools matters more to the user than missing geometry files.
    if (leftOut > 0) {
        throw toolsLeftOut(leftOut, url);
    }
    if (!allWritten) {
        throw GeometryExportError(static_cast<unsigned>(ErrorCode::GEOMETRY_NOT_EXPORTED),
                                  "Failed to export 3D geometry for some tools");
    }
}

} // namespace Vorn::ToolLibraries
