// The smallest application that hosts the tool library.

#include "Host/Documents/VornDocument.h"
#include "Host/Platform/MinifiedJsonCpp.h"
#include "ToolLibrary/Documents/ToolLibraryMigrator.h"
#include "ToolLibrary/IO/FilePaths.h"
#include "ToolLibrary/Interface/Factory.h"
#include "ToolLibrary/Interface/Private/Browsing/IndexedTool.h"
#include "ToolLibrary/Interface/Private/Interaction/APIUserInteraction.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>

using namespace Vorn;
using namespace Vorn::ToolLibraries;

namespace {

using Libraries = std::vector<ToolLibraryLocator>;

// printPage() asks for a single page from offset 0, so longer results are cut off here.
constexpr int PAGE_SIZE = 50;

QString text(const std::wstring& wide)
{
    return QString::fromStdWString(wide);
}

void print(const QString& line)
{
    std::cout << line.toStdString() << '\n';
}

// Lets a failed result end the current step as an exception, which main() then reports.
void throwIfFailed(const ErrorResult& result)
{
    if (result.hasError()) {
        throw Exception(result.error());
    }
}

/// While it lives, the user's libraries lie under a folder of our choice, and the samples beside this file.
struct Folders : Tools::FilePaths {
    // Made absolute at once, so a relative folder is resolved against the working directory at the
    // start.
    explicit Folders(const QString& folder) : home(QDir(folder).absolutePath().toStdWString()) {}

    std::wstring appDataFolder() const override { return QString(EXAMPLE_DATA_FOLDER).toStdWString(); }
    std::wstring cloudLibrariesFolder() const override { return home + L"/cloud"; }
    std::wstring userLibrariesFolder() const override { return home + L"/libraries"; }
    std::wstring appDataLibrariesFolder() const override { return appDataFolder() + L"/libraries"; }

    std::wstring home;
};

class Application {
public:
    /// Returns the library that now holds the file's tools.
    ToolLibraryLocator importFile(const QString& file)
    {
        // These files are added to the one local library, whatever the case of their extension, so
        // two of them return the same library. Other files are imported as libraries of their own.
        if (file.endsWith(".p21", Qt::CaseInsensitive)) {
            ToolLibraryLocator library(L"toollibraryroot://Local/Library.json");
            m_user->setWhichToolToImport(file.toStdWString());
            std::ranges::for_each(m_service->importTools(library), throwIfFailed);
            return library;
        }

        m_user->setWhichToolLibraryToImport(file.toStdWString());
        ImportLibraryResult result = m_service->importLibraries(ToolLibraryLocator(L"toollibraryroot://Local")).at(0);
        // A package is not imported by the first call but comes back with a request for
        // confirmation. This example shows the disclaimer and confirms without waiting for an
        // answer.
        if (const std::optional<Confirmation> package = result.confirmation()) {
            std::cout << package->name << ": " << package->numberOfTools << " tools\n"
                      << package->disclaimer.value_or("No disclaimer.") << "\n\n";
            const ToolLibraryLocator library(QString::fromStdString(package->url).toStdWString());
            // Overwrites the first result, so the checks below cover both ways of importing.
            result = m_service->importConfirmedLibraries({{file.toStdWString(), library}}).at(0);
        }
        // Comes before item() is dereferenced, as a failed import may have no item.
        throwIfFailed(result);
        if (result.message()) {
            std::cout << *result.message() << "\n\n";
        }
        return result.item()->url();
    }

    void exportLibrary(const ToolLibraryLocator& library, const QString& file)
    {
        m_user->setWhereToExportToolLibrary(file.toStdWString());
        const ExportLibraryResult result = m_service->exportLibraries({library}).at(0);
        throwIfFailed(result);
        // Error codes can remain on an export that succeeded. They only add a remark to the
        // message.
        print("\nExported " + file + (result.errorCodes().empty() ? "" : ", without some 3D geometries"));
    }

    Libraries samples() const
    {
        Libraries libraries = m_service->getAllLibraryUrls();
        // Keeps just the libraries whose URL has the system root, and drops the user's own.
        std::erase_if(libraries, [](const auto& library) { return !library.url().starts_with(L"systemlibraryroot:"); });
        return libraries;
    }

    void printTree() const { printNodes(m_service->toolLibrariesIndex().traverseRootNodes(), ""); }

    /// Returns the tools that it printed.
    std::vector<LibraryTool> printPage(const Libraries& libraries, const QString& search)
    {
        // An empty filter list and an empty search let every tool through. The sort is by name, so
        // the first page is the start of the alphabet.
        const auto page = m_service->fetchTools(ToolPageRequest(libraries, "[]", search.toStdString(),
                                                                R"([{"key": "components.info.name", "order": "asc"}])",
                                                                0, PAGE_SIZE));

        std::vector<LibraryTool> shown;
        for (const ToolLibraryLocator& library : libraries) {
            const Json::Value& tools = page->tools()[library.toUtf8()];
            // A library that could not be loaded has an object with an error in place of its array
            // of tools. The exception ends the listing, so later libraries are not printed.
            if (!tools.isArray()) {
                throw LibraryLoadError(tools["error"]["developerText"].asString());
            }
            // Among several libraries, those without a match get no heading. A single library
            // keeps its heading even if it is empty, so the user sees what was searched.
            if (!tools.empty() || libraries.size() == 1) {
                print('\n' + text(library.url()));
            }
            for (const Json::Value& json : tools) {
                // The page holds plain JSON. It is written out and read back as a tool, which
                // IndexedTool then wraps to provide the name and the vendor.
                const IndexedTool tool(Tool::fromJson(MinifiedJsonCpp::write(json)));
                // All three texts go into one call of arg(), which fills the places at once. In
                // chained calls, a tool name that contains "%2" would be taken for a place itself.
                print(QString("  %1  %2  %3")
                          .arg(text(tool.getName()).leftJustified(64),
                               QString(json["type"].asString().c_str()).leftJustified(18), text(tool.getVendor())));
                // The library is stored with the tool because selecting it for an operation takes
                // the ids of both.
                shown.emplace_back(library, tool.getTool());
            }
        }
        // The total also counts tools that the search left out, so 12 matches in a library of 300
        // print "12 of 300 tools".
        print(QString("%1 of %2 tools").arg(shown.size()).arg(page->total()));
        return shown;
    }

    /// Puts the first tool that has cutting data into an operation, and prints what the operation now cuts at.
    void useInOperation(const std::vector<LibraryTool>& tools)
    {
        // Takes the first match in the printed order. If no tool has the section, the method
        // returns without touching the document.
        const auto tool = std::ranges::find_if(tools, [](const LibraryTool& candidate) {
            return candidate.tool().getToolValue().isMember("start-values");
        });
        if (tool == tools.end()) {
            return;
        }
        const Reference<VornObject> operation =
            m_document.addOperation(*m_document.addSetup(L"Setup 1"), L"Operation 1", Strategy::CONTOUR);
        // The operation is passed by its id, which belongs to the document that the service was
        // made with. This has to precede the reading of the operation's tool below, or the values
        // would not be those of the selected tool.
        m_service->selectToolForOperation(tool->libraryId(), tool->tool().getToolId(), std::nullopt, operation->getId(),
                                          ToolSelectType::OPERATION_TOOL, std::nullopt);

        print('\n' + text(operation->getDisplayName() + L" cuts with " + IndexedTool(tool->tool().clone()).getName()));
        const ParameterTable values = operation->getTool().createParameterTable(false);
        for (const auto& value : values.getParameters()) {
            // Skips parameters that are not feeds or speeds, are disabled, or hold something other
            // than a floating-point number, since the value is read as a double.
            if (value->hasFlag(ParameterTable::FLAG_FEED_SPEED) && value->isEnabled() &&
                value->getType() == ParameterTable::TYPE_FLOAT) {
                // The negative width pads on the right, so the titles line up on the left in 40
                // columns. Each value is converted to the unit that it is displayed in.
                print(QString("  %1 %2")
                          .arg(text(value->getDefinition().fullTitle()), -40)
                          .arg(value->getAsDouble(value->getDisplayUnit())));
            }
        }
    }

private:
    // Prints a node before its children and indents each level by two more spaces. An empty list
    // of children ends the recursion.
    static void printNodes(const std::list<LibraryMetadataTree::Node>& nodes, const QString& indent)
    {
        for (const auto& [metadata, children] : nodes) {
            print(indent + text(metadata->name()));
            printNodes(children, indent + "  ");
        }
    }

    // Must be declared before m_service, which receives its address. Members are destroyed in
    // reverse order, so the document also outlives this object's hold on the service.
    VornDocument m_document{L"Bracket"};

    // A desktop application leaves the user interaction out, and gets file dialogs.
    std::shared_ptr<APIUserInteraction> m_user = std::make_shared<APIUserInteraction>();
    std::shared_ptr<ToolLibraryInterface> m_service =
        Factory::make({.document = &m_document, .userInteraction = m_user});
};

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication qt(argc, argv);
    QCommandLineParser arguments;
    arguments.addOptions({{"home", "Keep the libraries under DIR.", "DIR"},
                          {"search", "Show only the tools that match TEXT.", "TEXT"},
                          {"export", "Write the last imported library to FILE.", "FILE"}});
    // Ends the program itself on an unknown option or a missing value, so the code below sees only
    // valid options.
    arguments.process(qt);

    // Declared before the application, so it is removed after the application is gone. Without
    // --home, everything imported disappears with it.
    const QTemporaryDir temporaryHome;
    const Folders folders(arguments.isSet("home") ? arguments.value("home") : temporaryHome.path());
    // The folders, the migrator and the geometry accessor are set up before the application,
    // because its construction already makes the service.
    IToolLibraryMigrator::installed().set(std::make_shared<Tools::ToolLibraryMigrator>());
    ITool3DGeometryMapAccessor::installed().set(std::make_shared<Tools::Tool3DGeometryMapAccessor>());
    Application application;

    int status = EXIT_SUCCESS;
    // Runs one step and turns an exception into a message and a failed exit status. The program
    // then goes on, so one bad file doesn't keep the others from being imported.
    const auto attempt = [&](const QString& subject, const auto& step) {
        try {
            step();
        } catch (const std::exception& error) {
            // Line breaks in the message become spaces, so each failure takes up one line.
            std::cerr << (subject + ": " + QString(error.what()).replace('\n', ' ')).toStdString() << '\n';
            status = EXIT_FAILURE;
        }
    };

    Libraries imported;
    for (const QString& file : arguments.positionalArguments()) {
        attempt(file, [&] {
            const ToolLibraryLocator library = application.importFile(file);
            // A library that is imported into again moves to the end instead of appearing twice:
            // A, B, A leaves B, A. The last entry is thus the one to export.
            std::erase(imported, library);
            imported.push_back(library);
        });
    }
    attempt("Browsing", [&] {
        application.printTree();
        std::vector<LibraryTool> shown;
        // The samples are shown only if no file was named. If files were named but all failed,
        // nothing is listed and no tool is put into an operation.
        if (arguments.positionalArguments().isEmpty()) {
            shown = application.printPage(application.samples(), arguments.value("search"));
        }
        for (const ToolLibraryLocator& library : imported) {
            // Replaces the tools of the previous library, so the operation gets a tool from the
            // last one printed.
            shown = application.printPage({library}, arguments.value("search"));
        }
        application.useInOperation(shown);
    });
    // A missing option gives an empty value, and the export is then skipped without an error.
    if (const QString file = arguments.value("export"); !file.isEmpty()) {
        // Writing anything else, such as a sample, would replace the user's file with what was not asked for.
        attempt(file, [&] {
            if (imported.empty()) {
                throw InvalidInput("No library was imported, so none was exported.");
            }
            application.exportLibrary(imported.back(), file);
        });
    }
    // Reports failure if any step failed, even though the later ones were still carried out.
    return status;
}
