#include "Host/Utils/LocaleRegistry.h"
#include "ToolLibrary/Interface/Private/Interaction/ToolLibraryAnalytics.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"
#include "ToolLibrary/Interface/Private/Service/ToolLibraryInterfaceImpl.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/LibrarySaver.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidJsonTool.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"
#include "ToolLibrary/Util/TaskDispatcher.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"
#include "ToolLibrary/Util/Tool3DGeometryUtil.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

/// Writes the tool's geometry into the folder, if there is one. A tool whose geometry is not written loses its
/// reference. False when a geometry that should have been written was not.
bool export3DGeometryFile(const ToolLibraryUrl& url, QVariantMap& tool, const std::optional<QDir>& folder)
{
    const QString id = Tools::ToolVariantMapUtil::get3DGeometryGuid(tool).value_or(QString());
    const bool isWanted = folder && !id.isEmpty();
    if (isWanted && handle3DGeometryExport(id.toStdWString(), url, *folder)) {
        return true;
    }
    remove3DGeometryReference(tool);
    return !isWanted;
}

/// The same for each tool.
bool export3DGeometryFiles(const ToolLibraryUrl& url, QVariantList& tools, const std::optional<QDir>& folder)
{
    bool allWritten = true;
    for (QVariant& element : tools) {
        QVariantMap tool = element.toMap();
        allWritten = export3DGeometryFile(url, tool, folder) && allWritten;
        element = tool;
    }
    return allWritten;
}

/// What an export does to a tool object besides writing it: its geometry file is written, and the warning that the
/// library is of a newer version is dropped. False when a geometry that should have been written was not.
bool prepareExportedTool(const ToolLibraryUrl& url, QVariantMap& tool, const std::optional<QDir>& folder)
{
    const bool isWritten = export3DGeometryFile(url, tool, folder);
    if (tool.contains("errors")) {
        ErrorCodeUtils::removeErrorCodeFromTool(tool, ErrorCode::NEWER_LIBRARY_VERSION);
    }
    return isWritten;
}

/// A library document copied one tool at a time, for the formats that convert each tool to the tool model: the whole
/// library as one variant, and its freeing, would cost more than a fifth of such an export.
class ToolByToolCopy : public ExportableLibrary {
public:
    ToolByToolCopy(const RapidjsonToolLibrary& library, const ToolLibraryUrl& url, std::optional<QDir> folder)
        : m_library(library), m_url(url), m_folder(std::move(folder))
    {
    }

    QVariantMap toQVariantMap() const override
    {
        QVariantList tools;
        const QVariant version = forEachTool([&](const QVariantMap& tool) { tools.append(tool); });
        return {{"data", tools}, {"version", version}};
    }

    QVariant forEachTool(const std::function<void(const QVariantMap& tool)>& visit) const override
    {
        forEachToolInPlace(m_library, [&](std::unique_ptr<const Tool> stored) {
            const auto& tool = dynamic_cast<const RapidJsonTool&>(*stored);
            QVariantMap map = RapidJsonConvert::toQVariant(tool.getRapidJsonValue()).toMap();
            m_isEveryGeometryWritten = prepareExportedTool(m_url, map, m_folder) && m_isEveryGeometryWritten;
            visit(map);
        });
        // As the object holds it: the version of a loaded library is a whole number above the first.
        return double(m_library.getVersion());
    }

    bool isEveryGeometryWritten() const { return m_isEveryGeometryWritten; }

private:
    const RapidjsonToolLibrary& m_library;
    const ToolLibraryUrl& m_url;
    std::optional<QDir> m_folder;
    mutable bool m_isEveryGeometryWritten = true;
};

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

void finishExport(const QFileInfo& file, qsizetype numberOfTools, qsizetype leftOut, bool allWritten,
                  const ToolLibraryUrl& url)
{
    // The tools that the file holds.
    ToolLibraryAnalytics::sendReport(
        L"EXPORT_TOOL_LIBRARY", {{"extension", file.completeSuffix()}, {"numberOfTools", numberOfTools - leftOut}});
    // The file is written either way. That it lacks tools matters more to the user than missing geometry files.
    if (leftOut > 0) {
        throw toolsLeftOut(leftOut, url);
    }
    if (!allWritten) {
        throw GeometryExportError(static_cast<unsigned>(ErrorCode::GEOMETRY_NOT_EXPORTED),
                                  "Failed to export 3D geometry for some tools");
    }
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
    const std::shared_ptr<DiskLibrary> library = getDocumentOrCacheLibrary(url);
    const QFileInfo file(path);
    const std::optional<QDir> folder = isAny3DGeometryEnabled() ? std::optional(file.absoluteDir()) : std::nullopt;
    const auto* document = dynamic_cast<const RapidjsonToolLibrary*>(library.get());
    if (document && document->getVersion() > 1 &&
        (path.endsWith(ToolLibraryUrl::libraryCsvExtension) || path.endsWith(ToolLibraryUrl::libraryQvrLibExtension))) {
        const ToolByToolCopy copy(*document, url, folder);
        const qsizetype leftOut = LibrarySaver::saveLibrary(url, file.absoluteFilePath(), copy);
        finishExport(file, document->numberOfTools(), leftOut, copy.isEveryGeometryWritten(), url);
        return;
    }

    ExportCopy copy(library->toQVariantMap());
    if (copy.library.isEmpty()) {
        throw InvalidInput("Invalid library");
    }

    QVariantList tools = copy.library.value("data").toList();
    const bool allWritten = export3DGeometryFiles(url, tools, folder);
    copy.library["data"] = tools;
    ErrorCodeUtils::removeErrorCodeFromLibrary(copy.library, ErrorCode::NEWER_LIBRARY_VERSION);

    const qsizetype leftOut = LibrarySaver::saveLibrary(url, file.absoluteFilePath(), copy);
    finishExport(file, tools.size(), leftOut, allWritten, url);
}

} // namespace Vorn::ToolLibraries
