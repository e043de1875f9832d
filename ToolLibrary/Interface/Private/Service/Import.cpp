/*
 * Imports tool files, either as new libraries in a folder or as tools added to an existing
 * library. Each path the user picks is turned into results of its own, so one bad file does not
 * stop the others. A GTC package is not imported at first: its result is a confirmation, and the
 * caller comes back with the confirmed files and their targets through a second pair of methods.
 * Both routes drop tools with failing stored errors and copy geometry files before the target
 * library is written.
 */
#include "Host/Exchange/ToolP21ImporterHelper.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/FileSystem.h"
#include "Host/Utils/Messages.h"
#include "ToolLibrary/Conversion/ToolLibraryP21Converter.h"
#include "ToolLibrary/IO/UnconfirmedZipGTCFormat.h"
#include "ToolLibrary/Interface/Private/Interaction/ToolLibraryAnalytics.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"
#include "ToolLibrary/Interface/Private/Service/ServiceErrors.h"
#include "ToolLibrary/Interface/Private/Service/ToolLibraryInterfaceImpl.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidJsonTool.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSourceLoader.h"
#include "ToolLibrary/Util/TaskDispatcher.h"

#include <QFileInfo>

#include <functional>
#include <memory>
#include <vector>

namespace Vorn::ToolLibraries {

using Tools::ToolLibraryUrl;

namespace {

QFileInfo absoluteFile(const std::wstring& path)
{
    return QFileInfo(QFileInfo(QString::fromStdWString(path)).absoluteFilePath());
}

/// The loader has brought its tools to the current format version.
std::shared_ptr<DiskLibrary> readLibrary(const QFileInfo& file)
{
    const ToolLibraryLocator locator = ToolLibraryLocator::fromFilePath(file.absoluteFilePath().toStdWString());
    return ToolSourceLoader::loadFromNonDocument(locator, AbortableImpl());
}

QVariantMap readP21Tool(const std::wstring& path)
{
    std::optional<ToolP21ImporterHelper::Result> p21 = ToolP21ImporterHelper::load(path);
    // The converter needs the parsed parameters, so a file that yields none ends here.
    if (!p21) {
        throw IOError("Failed to import tool");
    }
    const auto tool = Tools::ToolLibraryP21Converter::createToolFromParameterValues(p21->parameters, std::nullopt);
    QVariantMap map = JsonConvert::toQVariantMap(tool->toJson());
    // Errors met while parsing are stored in the map, so a failing one keeps the tool out later
    // just like an error stored in a library.
    ToolErrorConverter::convertErrors(p21->errors, map);
    return map;
}

/// Gives `visit` each tool of the file. Those of a library are read where they lie, and so only while the library that
/// this returns lives unchanged: none makes a copy of its text until it must.
std::shared_ptr<const DiskLibrary> forEachToolOf(const QFileInfo& file,
                                                 const std::function<void(std::unique_ptr<const Tool>)>& visit)
{
    const std::wstring path = file.absoluteFilePath().toStdWString();
    if (!FileSystem::exists(path)) {
        throw IOError("File does not exist", path);
    }
    if (FileSystem::hasExtension(path, ToolLibraryUrl::libraryP21Extension.toStdWString())) {
        // A P21 file holds one tool, which is built here and owns its data. There is no library to
        // keep alive, hence the null result.
        visit(std::make_unique<const Tool>(JsonConvert::fromQVariantMap(readP21Tool(path))));
        return nullptr;
    }
    std::shared_ptr<DiskLibrary> library = readLibrary(file);
    forEachToolInPlace(*library, visit);
    return library;
}

/// Whether the import must read the tool's map, for the errors that may keep it out or for geometry files to copy.
bool needsMap(const Tool& tool)
{
    const auto* stored = dynamic_cast<const RapidJsonTool*>(&tool);
    // A tool that is not a stored JSON tool, such as one from a P21 file, cannot be tested in
    // place and always takes the map route.
    return !stored || findMember(stored->getRapidJsonValue(), "errors") || names3DGeometry(stored->getRapidJsonValue());
}

/// The texts of the stored errors that keep a tool out of an import, one to a line; empty for a tool that may come in.
std::wstring failuresOf(const QVariantMap& tool)
{
    std::wstring text;
    for (const QVariant& stored : tool.value("errors").toList()) {
        // Errors that are not failures are passed over: a failure "A", a warning "B" and a failure
        // "C" give "A" and "C" on two lines.
        if (const auto error = ToolErrorFactory::make(stored.toMap()); error->isFail()) {
            text += (text.empty() ? L"" : L"\n") + error->getAsWString();
        }
    }
    return text;
}

/// A GTC package is imported only once the user has seen its disclaimer.
std::optional<Confirmation> getImportConfirmationResponse(const std::wstring& path, const ToolLibraryUrl& url,
                                                          const QString& name)
{
    // No value means that the file needs no confirmation and can be imported at once.
    if (!FileSystem::hasExtension(path, ToolLibraryUrl::libraryGTCExtension.toStdWString())) {
        return std::nullopt;
    }
    const auto package = Tools::UnconfirmedZipGTCFormat::load(path, AbortableImpl());
    return Confirmation{package->getDisclaimerText(), name.toStdString(), url.url().toStdString(),
                        Messages::fromWideUnicodeToUTF8(path), package->getNumberOfTools()};
}

std::string getPartialToolImportMsg(qsizetype total, qsizetype imported, const QString& libraryName)
{
    // Names the tools that are missing, not those that came in: 10 in the file and 7 imported
    // gives 3.
    return QString::fromStdWString(localized("Failed to import %1 tools from %2"))
        .arg(QString::number(total - imported), libraryName)
        .toStdString();
}

void sendImportAnalytics(const QString& extension, qsizetype numberOfTools, const QString& libraryType)
{
    ToolLibraryAnalytics::sendReport(
        L"IMPORT_TOOL_LIBRARY",
        {{"extension", extension}, {"numberOfTools", numberOfTools}, {"libraryType", libraryType}});
}

/// Whatever goes wrong with a file becomes its result.
template <class Import>
ImportLibraryResult resultOf(const Import& importFile)
{
    try {
        // Hub errors are translated first, so the handlers below see the translated exception. One
        // that is not an Exception gets a general message.
        return translatingHubErrors(importFile);
    } catch (const Exception& error) {
        return ImportLibraryResult(error);
    } catch (const std::exception&) {
        return ImportLibraryResult(IOError("Failed to load library to import"));
    }
}

ImportToolResult toolNotImported()
{
    return ImportToolResult(IOError("Failed to import tool"));
}

} // namespace

ImportLibrariesResult ToolLibraryInterfaceImpl::importLibraries(const ToolLibraryLocator& parentFolder)
{
    const ToolLibraryUrl parentFolderUrl(parentFolder);
    VORN_CHECK(parentFolderUrl.isFolder());

    ImportLibrariesResult results;
    for (const std::wstring& path :
         onMainThread([this] { return m_userInteraction->promptWhichToolLibrariesToImport(); })) {
        results.append(resultOf([&] {
            const QFileInfo file = absoluteFile(path);
            // Only the last suffix is cut, so "Mill.v2.json" gives a library named "Mill.v2" with
            // the current extension. The URL is made unique so that a library already there is not
            // taken as the target.
            const ToolLibraryUrl url = m_cachedLibraries->makeUniqueUrl(
                parentFolderUrl.makeChildUrl(file.completeBaseName() + ToolLibraryUrl::currentExtension()));
            const std::optional<Confirmation> confirmation =
                getImportConfirmationResponse(path, url, url.libraryBaseName());
            // With a confirmation nothing is imported yet. It carries the URL chosen above, which
            // comes back as the target in importConfirmedLibraries.
            return confirmation ? ImportLibraryResult(*confirmation) : importLibraryFile(url, file);
        }));
    }
    return results;
}

ImportLibrariesResult ToolLibraryInterfaceImpl::importConfirmedLibraries(const ConfirmedFiles& files)
{
    ImportLibrariesResult results;
    for (const auto& file : files) {
        const ToolLibraryUrl targetLibraryUrl(file.second);
        VORN_CHECK(targetLibraryUrl.isLibrary());
        // Goes straight to the import without asking for a confirmation again, which would only
        // return the same disclaimer.
        results.append(resultOf([&] { return importLibraryFile(targetLibraryUrl, absoluteFile(file.first)); }));
    }
    return results;
}

ImportLibraryResult ToolLibraryInterfaceImpl::importLibraryFile(const ToolLibraryUrl& url, const QFileInfo& file)
{
    m_cachedLibraries->checkWritable(url); // Before any geometry file is put there.
    // The whole library is taken as a map because its other members go into the new library too;
    // only the tools and the version are replaced.
    QVariantMap library = readLibrary(file)->toQVariantMap();
    const QVariantList tools = library.value("data").toList();

    QVariantList kept;
    for (const QVariant& element : tools) {
        // A tool with a failing error is dropped before its geometry is copied, so no file is put
        // beside the library for it.
        if (QVariantMap tool = element.toMap(); failuresOf(tool).empty()) {
            copyImported3DGeometry(url, file, tool);
            kept.append(tool);
        }
    }
    library["data"] = kept;
    // The loader has already upgraded the tools, so the version must say so as well.
    library["version"] = ToolLibraryVersion::latestVersion();

    QVariantMap node;
    const qsizetype imported = m_cachedLibraries->createLibrary(url, library, node)->numberOfTools();
    // A source without tools imports as an empty library. It is a failure only when there were
    // tools and none came in.
    if (imported == 0 && !tools.isEmpty()) {
        throw IOError("Failed to import library");
    }
    sendImportAnalytics(file.completeSuffix(), kept.size(), url.nodeTypeFromProtocol());

    const std::shared_ptr<LibraryMetadata> metadata = LibraryMetadata::fromJson(JsonConvert::fromQVariantMap(node));
    // Compared with the tools of the source, not with those kept, so the message also counts the
    // ones dropped for their errors. With 10 in the source and 7 created, the result holds the
    // metadata and a message about 3.
    if (imported != tools.size()) {
        return ImportLibraryResult(metadata, getPartialToolImportMsg(tools.size(), imported, url.libraryBaseName()));
    }
    return ImportLibraryResult(metadata);
}

ImportToolsResult ToolLibraryInterfaceImpl::importTools(const ToolLibraryLocator& targetLibrary)
{
    const ToolLibraryUrl target(targetLibrary);
    ImportToolsResult results;
    for (const std::wstring& path : onMainThread([this] { return m_userInteraction->promptWhichToolsToImport(); })) {
        try {
            const QFileInfo file = absoluteFile(path);
            if (const auto confirmation = getImportConfirmationResponse(path, target, file.completeBaseName())) {
                results.append(ImportToolResult(*confirmation));
            } else {
                // Appends its results itself, since one file may hold many tools and each gets its
                // own result.
                importToolFile(target, file, results);
            }
        } catch (const Exception& error) {
            results.append(ImportToolResult(error));
        } catch (const std::exception&) {
            results.append(toolNotImported());
        }
    }
    return results;
}

ImportToolsResult ToolLibraryInterfaceImpl::importConfirmedTools(const ConfirmedFiles& files)
{
    ImportToolsResult results;
    for (const auto& [path, target] : files) {
        const ToolLibraryUrl targetLibraryUrl(target);
        VORN_CHECK(targetLibraryUrl.isLibrary());
        try {
            // A throw here adds one error for the file; results already appended for its refused
            // tools stay in the list.
            importToolFile(targetLibraryUrl, absoluteFile(path), results);
        } catch (const Exception& error) {
            results.append(ImportToolResult(error));
        } catch (const std::exception&) {
            results.append(toolNotImported());
        }
    }
    return results;
}

// Works in two passes: first every tool of the file is accepted or refused, then all accepted ones
// are created in a single call. Refusals are therefore listed before the results of created tools,
// whatever their order in the file.
void ToolLibraryInterfaceImpl::importToolFile(const ToolLibraryUrl& target, const QFileInfo& file,
                                              ImportToolsResult& results)
{
    // A document library is not among the cached ones, so the cache is not asked about it.
    if (!target.isDocumentLibrary()) {
        m_cachedLibraries->checkWritable(target); // Before any geometry file is put there.
    }

    std::vector<std::unique_ptr<const Tool>> accepted;
    // The source is held until the end of the method although it is not read again by name:
    // accepted tools may still read their text from it while they are created.
    const std::shared_ptr<const DiskLibrary> source = forEachToolOf(file, [&](std::unique_ptr<const Tool> tool) {
        // The quick route: without errors or geometries there is nothing to check or copy, so the
        // tool is passed on as it lies in the source.
        if (!needsMap(*tool)) {
            accepted.push_back(std::move(tool));
            return;
        }
        const QVariantMap stored = JsonConvert::toQVariantMap(tool->toJson());
        if (const std::wstring failures = failuresOf(stored); !failures.empty()) {
            results.append(ImportToolResult(InvalidInput(Messages::fromWideUnicodeToUTF8(failures))));
        } else {
            // The stored map is kept beside the changed one so that the two can be compared. They
            // differ, for example, when a geometry could not be copied and an error was added;
            // only then is a new tool built.
            QVariantMap map = stored;
            copyImported3DGeometry(target, file, map);
            // Writing a tool's text is the slowest step of an import.
            accepted.push_back(map == stored ? std::move(tool)
                                             : std::make_unique<const Tool>(JsonConvert::fromQVariantMap(map)));
        }
    });

    // Plain pointers for the call below; the accepted list keeps ownership and must outlive it.
    std::vector<const Tool*> tools;
    tools.reserve(accepted.size());
    for (const std::unique_ptr<const Tool>& tool : accepted) {
        tools.push_back(tool.get());
    }
    // This throws when the library cannot be written, so no tool is then reported as imported.
    for (const UpdateToolResult& created : createTools(target, tools)) {
        // A tool that the library refused gets the general error, while the others report the tool
        // as it was created.
        results.append(created.hasError() ? toolNotImported()
                                          : ImportToolResult(std::make_shared<LibraryTool>(created.item())));
    }
}

} // namespace Vorn::ToolLibraries
