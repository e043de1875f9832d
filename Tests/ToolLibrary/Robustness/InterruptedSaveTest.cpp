#include "Tests/Support/Environment.h"
#include "Tests/Support/TreeOutline.h"
#include "Tests/ToolLibrary/Robustness/Shapes.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <ctime>
#include <functional>
#include <iostream>
#include <random>
#include <set>

namespace Vorn::Testing {
namespace {

using std::chrono::nanoseconds;

const QString FOLDER = "libraries/Local";
constexpr char ORDERS[] = "TOOLLIBRARY_TEST_ORDERS";
constexpr char REPORT_OF_SUCCESS[] = "The save has succeeded";

struct Format {
    const char* name;
    const char* library;
    bool isExported = false;
    bool hasGeometry = false;
};

void PrintTo(const Format& format, std::ostream* stream)
{
    *stream << format.name;
}

/// When a saving process is killed: after a time, or on writing beyond a file size, whichever comes first.
struct Moment {
    nanoseconds delay;
    qint64 fileSize;
};

void killAfter(nanoseconds delay)
{
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGKILL;
    itimerspec time{};
    time.it_value.tv_sec = delay.count() / std::nano::den;
    time.it_value.tv_nsec = (delay.count() % std::nano::den) | 1; // Zero would switch the timer off.
    timer_t timer{};
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0 || timer_settime(timer, 0, &time, nullptr) != 0) {
        std::_Exit(EXIT_FAILURE);
    }
}

/// A library in two editions, of which each save writes the one that is not on disk.
class InterruptedSaveTest : public ServiceFixture, public testing::WithParamInterface<Format> {
protected:
    /// Learns from undisturbed saves what both editions look like.
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet(ORDERS)) {
            saveUntilKilled(jsonMap(qgetenv(ORDERS)));
        }
        writeLibrary(GetParam().library, {sampleTool("turning boring"), sampleTool("flat end mill"),
                                          sampleTool("drill"), sampleTool("face mill"), sampleTool("tap right hand")});
        for (const int edition : {0, 1, 0}) { // The first save brings the file into its format.
            ASSERT_TRUE(prepareSave(edition)());
            stop();
            m_editions.at(edition) = content();
        }
        ASSERT_NE(m_editions[0], m_editions[1]);
        m_tree = outline(service().toolLibrariesIndex(), local().url());
        fileSize = QFileInfo(home.path(savedFile())).size();
    }

    /// Does all that comes before a save. The result makes the save, and tells whether it was reported as done.
    std::function<bool()> prepareSave(int edition)
    {
        std::vector<LibraryTool> edited;
        for (const LibraryTool& tool : service().getToolsFromLibrary(library())) {
            edited.push_back(inLibrary(library(), patched(toolMap(tool), {{"description", QString::number(edition)}})));
        }
        if (GetParam().hasGeometry) {
            const QString id = importShape(service(), home, largeShape(edition));
            edited.front() = inLibrary(library(), patched(toolMap(edited.front()), geometryReference(id)));
        }
        const auto edit = [this, edited] {
            try {
                return std::ranges::none_of(service().editTools(edited), &ToolLibraries::ErrorResult::hasError);
            } catch (const ToolLibraries::Exception&) {
                return false;
            }
        };
        if (!GetParam().isExported) {
            return edit;
        }
        EXPECT_TRUE(edit());
        user->setWhereToExportToolLibrary(home.widePath(savedFile()));
        return [this] { return !service().exportLibraries({library()}).at(0).hasError(); };
    }

    /// Runs this test in a second process, which saves the other edition and is killed. True if it reported success.
    bool killSave(const Moment& moment)
    {
        const TemporaryFolder temporaryFiles; // A killed process does not remove its own.
        const ChildRun child = runCurrentTestInChild(
            {{"TMPDIR", temporaryFiles.path()},
             {ORDERS, QString::fromStdString(jsonText(QVariantMap{{"libraries", home.path("libraries")},
                                                                  {"edition", otherEdition()},
                                                                  {"delay", qint64(moment.delay.count())},
                                                                  {"fileSize", moment.fileSize}}))}});
        EXPECT_TRUE(child.exitStatus == QProcess::CrashExit && child.exitCode == SIGKILL) << child.output.data();
        return child.output.contains(REPORT_OF_SUCCESS);
    }

    /// Whether a new service finds the other edition. It must find one of the two, whole, and no node besides.
    bool findsNewEdition()
    {
        stop();
        EXPECT_EQ(outline(service().toolLibrariesIndex(), local().url()), m_tree);
        for (const QString& name : home.list(FOLDER)) {
            if (name.endsWith(".3DTool")) {
                const QString text = home.read(FOLDER + '/' + name);
                EXPECT_TRUE(text == largeShape(0) || text == largeShape(1)) << "A geometry file is damaged";
            }
        }
        const QVariant found = content();
        const bool isNew = found == m_editions.at(otherEdition());
        m_edition = isNew ? otherEdition() : m_edition;
        EXPECT_TRUE(found == m_editions.at(m_edition)) << "The library is neither the old nor the new one";
        return isNew;
    }

    int otherEdition() const { return 1 - m_edition; }

    /// Of the largest file that a save writes. The editions are of one length, but they may be packed differently.
    qint64 fileSize = 0;

private:
    static ToolLibraryLocator library() { return local(GetParam().library); }

    static QString savedFile()
    {
        return GetParam().isExported ? "libraries/Export.csv" : FOLDER + '/' + GetParam().library;
    }

    /// About half as large as the library, so that either of the two files can be the one that does not fit.
    static QString largeShape(int edition) { return shape(edition).leftJustified(10'000, '\n'); }

    QVariant content()
    {
        if (GetParam().isExported) {
            return home.read(savedFile());
        }
        QVariantList stored;
        for (const LibraryTool& tool : service().getToolsFromLibrary(library())) {
            stored.append(withShapes(toolMap(tool), home, FOLDER));
        }
        return stored;
    }

    /// The part of the second process.
    [[noreturn]] void saveUntilKilled(const QVariantMap& orders)
    {
        QFile::link(orders["libraries"].toString(), home.path("libraries"));
        const std::function<bool()> save = prepareSave(orders["edition"].toInt());

        const FileSizeLimit limit(orders["fileSize"].toULongLong());
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        killAfter(nanoseconds(orders["delay"].toLongLong()));
        if (save()) {
            std::cerr << REPORT_OF_SUCCESS;
            std::raise(SIGKILL);
        }
        std::_Exit(EXIT_FAILURE);
    }

    std::array<QVariant, 2> m_editions;
    int m_edition = 0;
    std::vector<std::string> m_tree;
};

TEST_P(InterruptedSaveTest, AProcessKilledInTheMiddleOfAFileLeavesTheOldLibrary)
{
    constexpr int KILLS = 12;
    std::mt19937 random;
    for (int kill = 0; kill < KILLS && !HasFailure(); ++kill) {
        const qint64 written = std::uniform_int_distribution<qint64>(0, fileSize * 9 / 10)(random);
        SCOPED_TRACE(testing::Message() << "Killed after " << written << " bytes");
        EXPECT_FALSE(killSave({.delay = std::chrono::hours(1), .fileSize = written}));
        EXPECT_FALSE(findsNewEdition());
    }
}

TEST_P(InterruptedSaveTest, AProcessKilledAtAnyTimeLeavesTheOldLibraryOrTheNew)
{
    constexpr int KILLS = 30;
    std::mt19937 random;
    std::set<bool> outcomes;

    // The next kill comes earlier after one that left the new library, and later after one that left the old. So on a
    // machine of any speed the kills gather around the moment at which the file is replaced, and fall on both sides.
    nanoseconds delay = std::chrono::milliseconds(10);
    for (int kill = 0; (kill < KILLS || outcomes.size() < 2) && !HasFailure(); ++kill) {
        const bool isReported = killSave({.delay = delay, .fileSize = 2 * fileSize});
        const bool isNew = findsNewEdition();
        EXPECT_TRUE(isNew || !isReported);
        ASSERT_LT(kill, 10 * KILLS) << "The kills miss the save";

        outcomes.insert(isNew);
        const double step = outcomes.size() < 2 ? 2 : std::uniform_real_distribution(1.0, 1.3)(random);
        delay = std::chrono::duration_cast<nanoseconds>(isNew ? delay / step : delay * step);
    }
}

TEST_P(InterruptedSaveTest, OnAFullDiskASaveIsReportedAsDoneOnlyIfItIs)
{
    constexpr int STEPS = 20;
    std::set<qint64> limits{1, fileSize - 1, 2 * fileSize};
    for (int step = 0; step <= STEPS; ++step) {
        limits.insert(fileSize * step / STEPS);
    }
    const auto filesBesideGeometry = [this] {
        QStringList names = home.list("libraries") + home.list(FOLDER);
        names.removeIf([](const QString& name) { return name.endsWith(".3DTool"); });
        return names;
    };
    const QStringList files = filesBesideGeometry();

    std::set<bool> outcomes;
    for (const qint64 bytes : limits) {
        SCOPED_TRACE(testing::Message() << "With room for " << bytes << " of " << fileSize << " bytes");
        const std::function<bool()> save = prepareSave(otherEdition());
        const bool isReported = [&] {
            const FileSizeLimit limit(bytes);
            return save();
        }();
        ASSERT_EQ(findsNewEdition(), isReported);
        ASSERT_EQ(filesBesideGeometry(), files);
        outcomes.insert(isReported);
    }
    EXPECT_THAT(outcomes, testing::ElementsAre(false, true));
}

INSTANTIATE_TEST_SUITE_P(Formats, InterruptedSaveTest,
                         testing::Values(Format{.name = "Json", .library = "Shop.json"},
                                         Format{.name = "Zipped", .library = "Shop.tools"},
                                         Format{.name = "Legacy", .library = "Shop.qvrlib"},
                                         Format{.name = "Csv", .library = "Shop.json", .isExported = true},
                                         Format{.name = "Geometry", .library = "Shop.json", .hasGeometry = true}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace Vorn::Testing
