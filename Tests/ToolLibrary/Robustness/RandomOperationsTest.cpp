/*
 * Drives the service through a long run of random requests and keeps an in-memory model of the
 * folders, libraries and tools that should result. A request is built from the model, sent through
 * attempt, and judged by isReported, which also decides whether the model follows. After an
 * operation the tree is compared with the model, and now and then the tools, the files on disk and
 * the state after a restart as well. All random choices come from one generator and all made-up
 * values from one counter, so an added or dropped draw changes everything that follows under the
 * same seed.
 */
#include "Tests/Support/TreeFixture.h"
#include "Tests/ToolLibrary/Robustness/Shapes.h"

#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Vorn::Testing {
namespace {

// A folder or library is known by its path in the home folder, and a tool by its description.

const QString LOCAL = "libraries/Local";
const QString CLOUD = "cloud";
// Lies below CLOUD and is not a root of its own. It can be picked for renaming, deleting or
// pasting, but isWritable expects changes to it to be refused.
const QString LOCKED = "cloud/Locked";
const QString SAMPLES = "data/libraries/Samples";
// Maps the path of a root in the home folder to the start of its URLs. Roots are in the model but
// are left out of the comparison of trees.
const std::map<QString, QString> ROOT_URLS{
    {LOCAL, "toollibraryroot://Local"}, {CLOUD, "cloud://"}, {SAMPLES, "systemlibraryroot://Samples"}};

// An ending from this list is all that tells a library from a folder in this file.
const QStringList EXTENSIONS{".json", ".tools", ".qvrlib"};
// "Mills 1" is also what freePath makes of a taken "Mills", so given and numbered names can meet.
// "Ø6.5 Fräser" has a dot that does not start an extension, and "50% #2" has characters with a
// meaning of their own in URLs.
const QStringList NAMES{"Mills", "Mills 1", "Drills", "Ø6.5 Fräser", "50% #2"};
// An operation that gets one of these names is expected to be refused, whatever the folder.
const QStringList BAD_NAMES{"Why?", ".Hidden", "Absent/Below", "../Above"};

/// The first has a shape, and so has its tool block. The second has a shape.
const QStringList TYPES{"turning general", "tool block", "flat end mill", "drill", "holder"};

QString parentOf(const QString& path)
{
    return path.section('/', 0, -2);
}

/// Empty for a folder.
QString extensionOf(const QString& path)
{
    // Without a dot the section is the whole path, which is no known ending either. For
    // "cloud/Ø6.5 Fräser" it gives ".5 Fräser", so that path counts as a folder.
    const QString ending = '.' + path.section('.', -1);
    return EXTENSIONS.contains(ending) ? ending : QString();
}

QString nameOf(const QString& path)
{
    // The extension goes first: "cloud/Mills.json" becomes "cloud/Mills" and then "Mills". A dot
    // inside a folder's name stays.
    return path.chopped(extensionOf(path).size()).section('/', -1);
}

bool isLibrary(const QString& path)
{
    return !extensionOf(path).isEmpty();
}

bool isFolder(const QString& path)
{
    return !isLibrary(path);
}

bool isWithin(const QString& path, const QString& top)
{
    // The added slash keeps "cloud/Mills 1" from counting as part of "cloud/Mills".
    return path == top || path.startsWith(top + '/');
}

bool isWritable(const QString& path)
{
    return !isWithin(path, SAMPLES) && !isWithin(path, LOCKED);
}

ToolLibraryLocator urlOf(QString path)
{
    // At most one root matches, because a path that has been turned into a URL no longer starts
    // with the folder of another root.
    for (const auto& [root, url] : ROOT_URLS) {
        if (isWithin(path, root)) {
            path = url + path.mid(root.size());
        }
    }
    return ToolLibraryLocator(path.replace(":///", "://").toStdWString());
}

/// By their descriptions, the tools of a library in the form that withShapes gives them.
using ToolSet = QMap<QString, QVariantMap>;

/// What should be there: every folder, and every library with its tools.
struct Model : QMap<QString, ToolSet> {
    // Gives the paths that pass the test, as a copy in key order, so callers may change the model
    // while they go through the list.
    template <class Test>
    QStringList paths(Test test) const
    {
        QStringList found = keys();
        found.removeIf(std::not_fn(test));
        return found;
    }

    /// The node and all below it, parents first.
    QStringList within(const QString& top) const
    {
        // Parents come first because the keys are sorted and a path is a prefix of all that lies
        // below it.
        return paths([&](const QString& path) { return isWithin(path, top); });
    }

    /// A name that is taken gets a number. Libraries of different formats cannot share a name.
    QString freePath(const QString& folder, const QString& name, const QString& extension) const
    {
        // A folder clashes only with the very same path, a library with that name in any of the
        // formats. If "cloud/Mills.json" exists, a new "Mills" in the format ".tools" becomes
        // "cloud/Mills 1.tools", while a folder can still be called "cloud/Mills".
        const QStringList endings = extension.isEmpty() ? QStringList{""} : EXTENSIONS;
        for (int number = 0;; ++number) {
            const QString path = folder + '/' + name + (number == 0 ? "" : ' ' + QString::number(number));
            if (std::ranges::none_of(endings, [&](const QString& ending) { return contains(path + ending); })) {
                return path + extension;
            }
        }
    }
};

/// Each operation makes a random request, checks that it fails only if it may, and changes the model by what the
/// service reports as done.
class RandomOperationsTest : public TreeFixture {
protected:
    // Each of the four folders starts with one library, written from the same tools that the model
    // holds. Those in the locked and the sample folder cannot be removed by an operation, so there
    // is always a library to pick.
    RandomOperationsTest()
    {
        for (const QString& folder : {LOCAL, CLOUD, LOCKED, SAMPLES}) {
            const QString library = folder + "/First.json";
            m_model[folder] = {};
            m_model[library] = newTools(folder == SAMPLES ? QStringList{"drill"} : TYPES);
            writeTools(library, m_model[library]);
        }
    }

    void doRandomOperation()
    {
        using Test = RandomOperationsTest;
        // An entry that is listed twice is drawn twice as often: renaming and copying tools have 2
        // chances in 15, the others 1.
        static const QList<std::pair<const char*, void (Test::*)()>> OPERATIONS{
            {"create a folder", &Test::createFolder},
            {"create a library", &Test::createLibrary},
            {"rename", &Test::rename},
            {"rename", &Test::rename},
            {"duplicate", &Test::duplicate},
            {"paste", &Test::paste},
            {"delete", &Test::remove},
            {"import a library", &Test::importLibrary},
            {"create a tool", &Test::createTool},
            {"copy tools", &Test::copyTools},
            {"copy tools", &Test::copyTools},
            {"edit tools", &Test::editTools},
            {"delete tools", &Test::deleteTools},
            {"merge tools", &Test::mergeTools},
            {"import tools", &Test::importTools}};
        // Pasting a folder can add many nodes at once. Above this size only deletions are drawn
        // until the model has shrunk again, which may take several steps, as a deletion that hits
        // a root or a read-only node is refused.
        constexpr int MAX_NODES = 24;

        const auto [name, operation] =
            m_model.size() > MAX_NODES ? std::pair("delete", &Test::remove) : anyOf(OPERATIONS);
        SCOPED_TRACE(name);
        // Drawn anew for each operation, so a limit does not outlast its step. The exponent is 0
        // to 15: with 10 the limit is 0 to 1023 bytes, and the largest possible is 32767. Drawing
        // the exponent first makes small limits far more frequent than an even draw would.
        m_roomOnDisk = oneIn(8) ? std::optional(below(1 << below(16))) : std::nullopt;
        (this->*operation)();
        compareTree();
    }

    // Compares what compareTree leaves out: the contents of the tools, with the shapes they refer
    // to, and the exact set of files below the roots.
    void compareEverything()
    {
        compareTree();
        QStringList files = m_model.keys();
        for (const QString& library : m_model.paths(isLibrary)) {
            QVariantMap expected;
            QVariantMap found;
            for (const auto& [description, tool] : m_model[library].asKeyValueRange()) {
                expected[description] = tool;
            }
            for (const QVariantMap& tool : storedTools(library)) {
                found[descriptionOf(tool)] = withShapes(tool, home, parentOf(library));
                // Called only to visit the ids. Each adds the geometry file that must lie beside
                // the library, and goes back unchanged.
                withGeometryIds(tool, [&](const QString& id) {
                    files.append(parentOf(library) + '/' + id + ".3DTool");
                    return id;
                });
            }
            // The legacy format derives cutting speeds anew, and those of the sample tools are rounded.
            EXPECT_TRUE(sameJson(found, expected, 1e-9)) << library.toStdString();
        }

        // A failed operation may leave a geometry file, until the next clean-up of a folder that holds a library.
        service().deleteTools({});
        // Tools that refer to the same geometry file have each listed it, whereas the disk holds
        // it once.
        files.removeDuplicates();
        files.sort();
        EXPECT_THAT(filesOnDisk(), testing::ContainerEq(files));
    }

    /// Restarts the service, which must then show each tool as it did before, to the type of each number: a library
    /// holds what its file gives from the moment that it writes it.
    void restart()
    {
        // Has to be read before the stop, while the running service still answers from what it
        // holds. The order of the tools within a library is compared too.
        const std::map<QString, std::vector<std::string>> shown = shownTools();
        stop();
        const std::map<QString, std::vector<std::string>> afterStart = shownTools();
        for (const auto& [library, tools] : afterStart) {
            EXPECT_EQ(shown.at(library), tools) << library.toStdString();
        }
    }

    // True in one of so many cases on average. It takes a number from the generator whether or not
    // the result is true.
    bool oneIn(int cases) { return below(cases) == 0; }

private:
    // The operations on the tree

    void createFolder() { createNode({}); }
    void createLibrary() { createNode(anyOf(EXTENSIONS)); }

    void createNode(const QString& extension)
    {
        const QString folder = anyOf(m_model.paths(isFolder));
        const QString name = anyName();
        // The last part of this URL is a mere placeholder. The node is expected under the name
        // that is sent along, at the path that freePath works out.
        const Nodes sent = nodes({{{"type", extension.isEmpty() ? "folder" : "library"},
                                   {"name", name},
                                   {"url", QString::fromStdWString(urlOf(folder + "/New" + extension).url())}}});
        // Worked out before the call, from the model as it was when the request was made.
        const QString path = m_model.freePath(folder, name, extension);

        const auto results =
            attempt([&] { return isFolder(path) ? service().createFolders(sent) : service().createLibraries(sent); });
        if (isDone(results, path, isWritable(folder) && NAMES.contains(name))) {
            m_model[path] = {};
        }
    }

    void rename()
    {
        const QString from = anyOf(m_model.keys());
        const QString name = anyName();
        // A node that keeps its name keeps its path. Without this case freePath would find the
        // node itself in the way and expect "Mills 1" for "Mills".
        const QString to = name == nameOf(from) ? from : m_model.freePath(parentOf(from), name, extensionOf(from));
        const Nodes sent = nodes({renamed(urlOf(from), name)});

        const auto results =
            attempt([&] { return isFolder(from) ? service().editFolders(sent) : service().editLibraries(sent); });
        if (isDone(results, to, isWritable(from) && !ROOT_URLS.contains(from) && NAMES.contains(name))) {
            // Moves the node and all below it: when "cloud/Mills" becomes "cloud/Drills",
            // "cloud/Mills/First.json" becomes "cloud/Drills/First.json". The list is complete
            // before the first entry moves, and an unchanged name puts each entry back under its
            // old key.
            for (const QString& path : m_model.within(from)) {
                m_model.insert(to + path.mid(from.size()), m_model.take(path));
            }
        }
    }

    void duplicate()
    {
        const QString source = anyOf(m_model.paths(isLibrary));
        const QString name = anyName();
        // Unlike a renaming, this has no case for the source's own name: a duplicate of "Mills"
        // called "Mills" is expected as "Mills 1", in the same folder and format.
        const QString copy = m_model.freePath(parentOf(source), name, extensionOf(source));

        const auto results =
            attempt([&] { return service().duplicateLibraries(nodes({renamed(urlOf(source), name)})); });
        if (isDone(results, copy, isWritable(source) && NAMES.contains(name))) {
            m_model.insert(copy, m_model.value(source));
        }
    }

    /// Pastes a library, or a folder with all that it holds.
    void paste()
    {
        // The locked folder is no root, so it can be picked as a source, and there is always
        // something to paste.
        const QString top = anyOf(m_model.paths([](const QString& path) { return !ROOT_URLS.contains(path); }));
        const QString target = anyOf(m_model.paths(isFolder));
        const QString name = isFolder(top) ? anyOf(NAMES) : nameOf(top);
        // A pasted library becomes ".json" whatever its format was, so the free name is sought for
        // that extension.
        const QString topCopy = m_model.freePath(target, name, isFolder(top) ? "" : ".json");
        // Taken before the model changes. A folder pasted into itself therefore copies what it
        // held before, and not its own copy.
        const QStringList sources = m_model.within(top);
        Nodes sent;
        for (const QString& source : sources) {
            sent.push_back(std::move(nodes({renamed(urlOf(source), source == top ? name : nameOf(source))}).front()));
        }

        const auto results = attempt([&] { return service().pasteNodes(sent, urlOf(target).url()); });
        for (const QString& source : sources) {
            // With "cloud/Mills" pasted into "libraries/Local" as "Drills", the source
            // "cloud/Mills/First.tools" gives "libraries/Local/Drills/First.tools" here and
            // "libraries/Local/Drills/First.json" below. Two libraries cannot fall together in
            // this way, since libraries in one folder differ in more than their extension.
            const QString path = topCopy + source.mid(top.size());
            const QString copy = isFolder(path) ? path : parentOf(path) + '/' + nameOf(path) + ".json";
            // Nodes are judged one by one, so a paste that runs out of room half-way adds to the
            // model just what was reported as copied.
            if (isDone(results, copy, isWritable(target))) {
                m_model.insert(copy, m_model.value(source));
            }
        }
    }

    void remove()
    {
        const QString top = anyOf(m_model.keys());
        const Nodes sent = nodes({node(urlOf(top))});

        const auto results =
            attempt([&] { return isFolder(top) ? service().deleteFolders(sent) : service().deleteLibraries(sent); });
        // Of the roots, only the local one can be deleted, which empties it.
        if (isDone(results, top, isWritable(top) && (top == LOCAL || !ROOT_URLS.contains(top)))) {
            // For the local root this removes everything below it, while the root itself stays in
            // the model.
            for (const QString& path : m_model.within(top)) {
                if (path != LOCAL) {
                    m_model.remove(path);
                }
            }
        }
    }

    void importLibrary()
    {
        const QString folder = anyOf(m_model.paths(isFolder));
        const QString name = anyOf(NAMES);
        const QString library = m_model.freePath(folder, name, ".json");
        const ToolSet tools = newTools(TYPES);
        // The answer to the file dialog has to be in place before the call. The "incoming" folder
        // lies outside the roots, so filesOnDisk does not count what is written there.
        user->setWhichToolLibraryToImport(writeTools("incoming/" + name + ".json", tools));

        const auto results = attempt([&] { return service().importLibraries(urlOf(folder)); });
        if (isDone(results, library, isWritable(folder))) {
            m_model[library] = tools;
        }
    }

    // The operations on tools

    /// Tools as they are sent, and what each is to become in the model. A tool that is to go becomes empty.
    struct Request {
        QString library;
        std::vector<LibraryTool> sent = {};
        ToolSet wanted = {};

        // The sent tool refers to shapes by id, the outcome holds their text. The description of
        // the sent tool is the key by which record later finds its result.
        void add(const QVariantMap& tool, const QVariantMap& outcome)
        {
            sent.push_back(inLibrary(urlOf(library), tool));
            wanted[descriptionOf(tool)] = outcome;
        }
    };

    void createTool()
    {
        Request request{anyOf(m_model.paths(isLibrary))};
        const QVariantMap tool = newTool(anyOf(TYPES.mid(1))); // The dialog cannot import a shape for a tool's block.
        // The service gets the id of an imported shape, and the model keeps the text of that
        // shape.
        request.add(withImportedShape(tool), tool);
        record(request, attempt([&] { return service().createTools(request.sent); }));
    }

    void copyTools()
    {
        Request request{anyOf(m_model.paths(isLibrary))};
        addCopies(request, anyOf(m_model.paths(isLibrary)));
        record(request, attempt([&] { return service().createTools(request.sent); }));
    }

    void editTools()
    {
        Request request{anyOf(m_model.paths(isLibrary))};
        for (const QVariantMap& tool : someToolsOf(request.library)) {
            addEdit(request, tool);
        }
        record(request, attempt([&] { return service().editTools(request.sent); }));
    }

    void deleteTools()
    {
        Request request{anyOf(m_model.paths(isLibrary))};
        for (const QVariantMap& tool : someToolsOf(request.library)) {
            request.add(tool, {});
        }
        record(request, attempt([&] { return service().deleteTools(request.sent); }));
    }

    /// Leaves out, changes or keeps each tool, and adds copies, perhaps of those that are left out.
    void mergeTools()
    {
        Request request{anyOf(m_model.paths(isLibrary))};
        // What is sent is the whole new content of the library, so a tool is deleted by not
        // sending it. On average half of the tools go, a quarter is edited and a quarter is kept.
        for (const QVariantMap& tool : storedTools(request.library)) {
            if (oneIn(2)) {
                // Nothing is sent for this tool, yet the empty outcome makes record look for its
                // deletion among the results.
                request.wanted[descriptionOf(tool)] = {};
            } else if (oneIn(2)) {
                addEdit(request, tool);
            } else {
                // Has no entry among the wanted outcomes, as the model does not change. Whether
                // the tool is still intact shows in compareEverything.
                request.sent.push_back(inLibrary(urlOf(request.library), tool));
            }
        }
        addCopies(request, oneIn(2) ? request.library : anyOf(m_model.paths(isLibrary)));
        record(request, attempt([&] { return service().mergeTools(urlOf(request.library), request.sent); }));
    }

    void importTools()
    {
        const Request request{.library = anyOf(m_model.paths(isLibrary)), .wanted = newTools(TYPES)};
        user->setWhichToolToImport(writeTools("incoming/Tools.json", request.wanted));

        // An import reports in a type of its own, which is converted here so that record can judge
        // it like the other operations. Results without an item are dropped and so count as not
        // done.
        ToolLibraries::UpdateToolsResult imported;
        for (const auto& result : attempt([&] { return service().importTools(urlOf(request.library)); })) {
            if (result.item()) {
                imported.append(ToolLibraries::UpdateToolResult(*result.item()));
            }
        }
        record(request, imported);
    }

    void addEdit(Request& request, const QVariantMap& tool)
    {
        // The service keeps only the shape that was imported last, so one tool of a request can get a new one.
        const bool isReshaped = request.sent.empty() && TYPES.first(2).contains(tool["type"].toString());
        // The serial number makes the new value differ from the one before, so an edit that is
        // reported but not stored is noticed.
        const QVariantMap change = isReshaped ? geometryReference(shape(++m_serial))
                                              : QVariantMap{{"product-id", QString::number(++m_serial)}};
        // The same change goes to the stored tool, with an id for the shape, and to the model's
        // tool, with its text.
        request.add(patched(tool, withImportedShape(change)),
                    patched(m_model[request.library][descriptionOf(tool)], change));
    }

    void addCopies(Request& request, const QString& source)
    {
        for (const QVariantMap& tool : someToolsOf(source)) {
            // Descriptions are the keys within a library, so a copy needs a fresh one even when it
            // goes back into its own library.
            const QVariantMap change{{"description", newDescription()}};
            // The copy is sent with the geometry ids of its source, while the model expects the
            // shape itself. compareEverything looks for it beside the target library, so the shape
            // must have got there too.
            request.add(withNewGuid(patched(tool, change)), patched(m_model[source][descriptionOf(tool)], change));
        }
    }

    // What the service reports

    /// Makes a call, now and then on a disk that is nearly full. A call that throws reports nothing as done.
    template <class Call>
    std::invoke_result_t<Call> attempt(Call call)
    {
        // Makes sure that the service is running before the limit applies, so that only the call
        // itself is short of room.
        service();
        // Ends with this function, also when the call throws, so the comparisons that follow are
        // not limited.
        std::optional<FileSizeLimit> limit;
        if (m_roomOnDisk) {
            limit.emplace(*m_roomOnDisk);
        }
        try {
            return call();
        } catch (const ToolLibraries::Exception&) {
            return {};
        }
    }

    template <class Results, class Test>
    bool isReported(const Results& results, Test isWanted, bool isAllowed, const QString& subject) const
    {
        // The error is checked first, so the item of a failed result is not looked at.
        const bool isListed = std::ranges::any_of(
            results, [&](const auto& result) { return !result.hasError() && isWanted(result.item()); });
        // A permitted request may fail only while room is limited. A forbidden one that is
        // reported as done is an error even then.
        EXPECT_TRUE(isListed == isAllowed || (isAllowed && m_roomOnDisk))
            << subject.toStdString() << (isAllowed ? " has failed: " : " was not refused: ")
            << testing::PrintToString(outcomes(results));
        // The return value is what the service reported, not what was expected. The model thus
        // follows a permitted operation that failed for want of room by staying as it was.
        return isListed;
    }

    template <class Results>
    bool isDone(const Results& results, const QString& path, bool isAllowed) const
    {
        return isReported(
            results, [&](const auto& node) { return node->url() == urlOf(path); }, isAllowed, path);
    }

    void record(const Request& request, const ToolLibraries::UpdateToolsResult& results)
    {
        // Each tool is judged by itself, because a request may succeed for some of its tools and
        // fail for others.
        for (const QString& description : request.wanted.keys()) {
            const auto isWanted = [&](const LibraryTool& tool) {
                return tool.tool().getDescription() == description.toStdString();
            };
            if (!isReported(results, isWanted, isWritable(request.library), description + " in " + request.library)) {
                continue;
            }
            if (request.wanted[description].isEmpty()) {
                m_model[request.library].remove(description);
            } else {
                m_model[request.library][description] = request.wanted[description];
            }
        }
    }

    // What is there

    void compareTree()
    {
        std::vector<std::string> expected;
        for (const QString& path : m_model.paths([](const QString& path) { return !ROOT_URLS.contains(path); })) {
            // The mark for a read-only node has to be the one that outline uses, as the two lists
            // are compared as text.
            expected.push_back(urlOf(path).toUtf8() + (isWritable(path) ? "" : "!"));
        }
        std::vector<std::string> found;
        const ToolLibraries::LibraryMetadataTree tree = service().toolLibrariesIndex();
        for (const auto& [root, url] : ROOT_URLS) {
            std::ranges::copy(outline(tree, url.toStdWString()), std::back_inserter(found));
        }
        // The outline follows the tree and the model its paths, so both are sorted and only the
        // content counts.
        std::ranges::sort(expected);
        std::ranges::sort(found);
        EXPECT_THAT(found, testing::ContainerEq(expected));
    }

    /// Sorted, and without the geometry files of folders that hold no library.
    QStringList filesOnDisk() const
    {
        QStringList paths;
        for (const auto& [root, url] : ROOT_URLS) {
            // The iterator gives what is below its start but not the start itself, which the model
            // does list.
            paths.append(root);
            // Hidden entries are included, so that a temporary file with such a name would also be
            // found.
            QDirIterator entries(home.path(root), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                 QDirIterator::Subdirectories);
            while (entries.hasNext()) {
                paths.append(QDir(home.path()).relativeFilePath(entries.next()));
            }
        }
        QStringList foldersWithLibraries;
        // Only folders that hold a library directly are meant; one with a library further down
        // does not count.
        std::ranges::transform(m_model.paths(isLibrary), std::back_inserter(foldersWithLibraries), parentOf);
        paths.removeIf([&](const QString& path) {
            return path.endsWith(".3DTool") && !foldersWithLibraries.contains(parentOf(path));
        });
        paths.sort();
        return paths;
    }

    // Starts the service if it was stopped. A library without tools gets no entry.
    std::map<QString, std::vector<std::string>> shownTools()
    {
        std::map<QString, std::vector<std::string>> shown;
        for (const QString& library : m_model.paths(isLibrary)) {
            for (const LibraryTool& tool : service().getToolsFromLibrary(urlOf(library))) {
                shown[library].push_back(typedJson(tool.tool()));
            }
        }
        return shown;
    }

    /// In the order of their descriptions: a merge orders tools by GUIDs, which differ from run to run.
    ToolSet storedTools(const QString& library)
    {
        ToolSet tools;
        const std::vector<LibraryTool> stored = service().getToolsFromLibrary(urlOf(library));
        for (const LibraryTool& libraryTool : stored) {
            const QVariantMap tool = toolMap(libraryTool);
            tools[descriptionOf(tool)] = tool;
        }
        // Two stored tools with the same description would merge into one entry of the map, so the
        // count is taken from the list as it was read.
        EXPECT_EQ(std::ssize(stored), m_model[library].size()) << library.toStdString();
        return tools;
    }

    ToolSet someToolsOf(const QString& library)
    {
        ToolSet tools = storedTools(library);
        // The number from 1 to 3 is drawn once, and then tools are dropped at random until no more
        // than that are left. A smaller library gives all it has, and an empty one gives an empty
        // request.
        for (const int count = 1 + below(3); tools.size() > count;) {
            tools.remove(anyOf(tools.keys()));
        }
        return tools;
    }

    // Made-up input

    static QString descriptionOf(const QVariantMap& tool) { return tool["description"].toString(); }

    static QVariantMap withNewGuid(const QVariantMap& tool)
    {
        return patched(tool, {{"guid", QString::fromStdString(Guid::create().asString())}});
    }

    QString newDescription() { return QString("Tool %1").arg(++m_serial); }

    QVariantMap newTool(const QString& type)
    {
        // The GUID is emptied here, and writeTools puts in a new one when the tool goes into a
        // file.
        const QVariantMap tool = patched(sampleTool(type, oneIn(2)), {{"description", newDescription()}, {"guid", {}}});
        // Puts the text of a new shape where a tool has a geometry id. This is the form that the
        // model holds, and withImportedShape or writeTools later turns the text into an id.
        return withGeometryIds(tool, [this](const QString&) { return shape(++m_serial); });
    }

    ToolSet newTools(const QStringList& types)
    {
        ToolSet tools;
        for (int count = 1 + below(2); count > 0; --count) {
            const QVariantMap tool = newTool(anyOf(types));
            tools[descriptionOf(tool)] = tool;
        }
        return tools;
    }

    // The inverse of what newTool does: each shape text is imported and replaced by its id. As
    // only the last import is kept, the tool may have no more than one shape. Without any, nothing
    // is imported.
    QVariantMap withImportedShape(const QVariantMap& tool)
    {
        return withGeometryIds(tool, [this](const QString& text) { return importShape(service(), home, text); });
    }

    /// Writes a library file with its geometry files, and returns its path. Half of the files write the whole numbers
    /// of their tools as reals, as other programs may, which a library writes again as integers.
    std::wstring writeTools(const QString& library, const ToolSet& tools)
    {
        QVariantList data;
        for (const QVariantMap& tool : tools) {
            data.append(withGeometryIds(withNewGuid(tool), [&](const QString& text) {
                // The counter also names the geometry files, so a file does not overwrite that of
                // another tool.
                const QString id = QString::number(++m_serial);
                home.write(parentOf(library) + '/' + id + ".3DTool", text.toUtf8());
                return id;
            }));
        }
        QByteArray file = libraryFile(data);
        if (oneIn(2)) {
            // Matches a whole number that ends its line, perhaps before a comma: ": 12," becomes
            // ": 12.0,". In ": 0.5" the digit is followed by a point, and in a string by a quote,
            // so both stay, and so does the version.
            static const QRegularExpression whole(R"((?<!"version"): (-?\d+)(?=,?\n))");
            file = QString::fromUtf8(file).replace(whole, R"(: \1.0)").toUtf8();
        }
        return home.write(library, file);
    }

    QString anyName() { return anyOf(oneIn(8) ? BAD_NAMES : NAMES); }

    template <class Item>
    Item anyOf(const QList<Item>& items)
    {
        // The list must not be empty, or below would divide by zero. The lists of nodes meet this
        // because the roots, the locked folder and its library stay in the model.
        return items.at(below(items.size()));
    }

    // Gives 0 to limit - 1. The generator's sequence is fixed by the standard, unlike the results
    // of std::uniform_int_distribution, so a seed makes the same choices with any standard
    // library.
    int below(qsizetype limit) { return static_cast<int>(m_random() % limit); }

    const TemporaryCloud m_cloud{home};
    /// Another run is had with --gtest_random_seed.
    std::mt19937 m_random{static_cast<std::mt19937::result_type>(GTEST_FLAG_GET(random_seed))};
    // Counts up through descriptions, shapes, product ids and geometry files alike, so that none
    // of these values comes twice in a run.
    int m_serial = 0;
    // The size in bytes that a file may reach during the current operation, or empty for no limit.
    // attempt applies it, and isReported reads it afterwards to excuse a failure.
    std::optional<int> m_roomOnDisk;
    Model m_model;
};

TEST_F(RandomOperationsTest, WhatWasReportedAsDoneLastsAndNothingElseChanges)
{
    constexpr int STEPS = 3000;

    // Reading every library also registers its geometry files, so it is done seldom, and not after every restart.
    for (int step = 1; step <= STEPS && !HasFailure(); ++step) {
        // Names the step in a failure message. The loop ends at the first failure, since later
        // steps would build on a model that no longer matches the service.
        SCOPED_TRACE(testing::Message() << "Step " << step);
        doRandomOperation();
        // Comes about 75 times in 3000 steps, and independently of the full comparison, so that
        // one sometimes sees a service that has been running for long and sometimes a fresh one.
        if (oneIn(40)) {
            restart();
        }
        if (oneIn(40)) {
            compareEverything();
        }
    }
    // The last comparison thus sees what a newly started service reads from the files.
    restart();
    compareEverything();
}

} // namespace
} // namespace Vorn::Testing
