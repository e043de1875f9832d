/*
 * Lends tests a changed surrounding for a while: folders, locked files, another locale, a file
 * size limit, refused removals, a second thread or a child process. The scoped objects make their
 * change in the constructor and take it back in the destructor. Locks has the most to undo, since
 * under root it can also change the user of the whole process and the owner of a tree. Such
 * changes hold for the process, not for one thread.
 */
#include "Tests/Support/Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vorn::Testing {

namespace {

/// Returns the former limit.
std::uint64_t setFileSizeLimit(std::uint64_t bytes)
{
    // Only the soft limit is exchanged. The hard limit stays as read, so the former soft limit can
    // be set again later without special rights.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const std::uint64_t former = std::exchange(limit.rlim_cur, bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
    return former;
}

/// The user and group "nobody" of Linux.
constexpr uid_t UNPRIVILEGED = 65534;

std::string lastError(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

/// Sets or clears a flag of the file system, as chattr does. Empty when it worked, else why not.
std::string setFlag(const QString& path, int flag, bool isSet)
{
    // Reading rights are enough for the flag calls and let a folder be opened too. Without
    // O_NONBLOCK, opening a named pipe would wait for a writer.
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return lastError("open");
    }
    int flags = 0;
    std::string failure;
    if (::ioctl(file, FS_IOC_GETFLAGS, &flags) != 0) {
        failure = lastError("the file system keeps no flags");
    } else {
        // The set call replaces all flags at once, so the current ones are read first and only the
        // wanted bit changes.
        flags = isSet ? flags | flag : flags & ~flag;
        if (::ioctl(file, FS_IOC_SETFLAGS, &flags) != 0) {
            failure = lastError("the flag is refused");
        }
    }
    ::close(file);
    return failure;
}

/// Gives every entry of the tree, the tree itself among them, to the user. Links are changed, not what they lead to.
void handOver(const QString& tree, uid_t user)
{
    namespace fs = std::filesystem;
    const fs::path root = FileSystem::toPath(tree.toStdWString());
    ::lchown(root.c_str(), user, user);
    std::error_code error;
    // The iterator does not descend into linked folders, so nothing outside the tree changes its
    // owner. The error code overloads end the walk at a failure instead of throwing.
    for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
        ::lchown(entry->path().c_str(), user, user);
    }
}

int flagOf(Lock lock)
{
    return lock == Lock::IMMUTABLE ? FS_IMMUTABLE_FL : FS_APPEND_FL;
}

} // namespace

std::string nameOf(const testing::TestParamInfo<Lock>& lock)
{
    switch (lock.param) {
    case Lock::MODE:
        return "Mode";
    case Lock::IMMUTABLE:
        return "Immutable";
    case Lock::APPEND_ONLY:
        return "AppendOnly";
    }
    return "Unknown";
}

// Locks the paths one after another and stops at the first failure, leaving its reason in
// m_failure. Nothing is thrown, so a test has to ask failure() before it relies on the locks. The
// change of user comes last, because setting flags and handing over the tree need root's rights.
Locks::Locks(Lock how, const QString& tree, const QStringList& paths) : m_how(how), m_tree(tree)
{
    for (const QString& path : paths) {
        if (isFlag(how)) {
            m_failure = setFlag(path, flagOf(how), true);
        } else if (::chmod(QFile::encodeName(path).constData(), 0555) != 0) {
            m_failure = lastError("chmod");
        }
        // The failing path is not yet in m_locked, so release() undoes just the ones before it.
        // With three paths and a failure at the third, two are unlocked.
        if (!m_failure.empty()) {
            release();
            return;
        }
        m_locked.append(path);
    }
    if (how == Lock::MODE && ::geteuid() == 0) {
        // The saved user stays root, so that the rights come back at the end.
        handOver(tree, UNPRIVILEGED);
        // The group goes first, while the process still has the right to change it. The saved 0 is
        // what permits the way back in release().
        if (::setresgid(UNPRIVILEGED, UNPRIVILEGED, 0) != 0 || ::setresuid(UNPRIVILEGED, UNPRIVILEGED, 0) != 0) {
            m_failure = lastError("no user without root's rights");
            ::setresgid(0, 0, 0);
            // m_isUnprivileged is still false here, so release() would leave the owner alone; the
            // tree goes back to root by hand before the modes do.
            handOver(tree, 0);
            release();
            return;
        }
        m_isUnprivileged = true;
    }
}

Locks::~Locks()
{
    release();
}

// Runs twice after a failed constructor, once from there and once from the destructor. Both
// exchanges empty what they read, so the second run finds nothing to do.
void Locks::release()
{
    if (std::exchange(m_isUnprivileged, false)) {
        // Root's rights must be back before anything else, as changing owners and clearing flags
        // depend on them.
        EXPECT_EQ(::setresuid(0, 0, 0), 0);
        EXPECT_EQ(::setresgid(0, 0, 0), 0);
        handOver(m_tree, 0);
    }
    for (const QString& path : std::exchange(m_locked, {})) {
        if (!QFileInfo::exists(path)) {
            continue; // What was free to go went.
        }
        if (isFlag(m_how)) {
            EXPECT_EQ(setFlag(path, flagOf(m_how), false), "") << path.toStdString();
        } else {
            EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0) << path.toStdString();
        }
    }
}

QString TemporaryFolder::path(const QString& name) const
{
    return name.isEmpty() ? m_folder.path() : m_folder.filePath(name);
}

std::wstring TemporaryFolder::write(const QString& name, const QByteArray& bytes) const
{
    QFileInfo(path(name)).dir().mkpath(".");
    QFile file(path(name));
    // Opening for writing empties an existing file, so a second write replaces the content. A
    // short write fails the test too, but the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << name.toStdString();
    return widePath(name);
}

QByteArray TemporaryFolder::read(const QString& name) const
{
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

bool TemporaryFolder::has(const QString& name) const
{
    return QFileInfo::exists(path(name));
}

QStringList TemporaryFolder::list(const QString& name) const
{
    return QDir(path(name)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

GermanLocale::GermanLocale() : m_former(std::locale::global(std::locale("de_DE.UTF-8"))) {}

GermanLocale::~GermanLocale()
{
    std::locale::global(m_former);
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) : m_former(setFileSizeLimit(bytes))
{
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write beyond the limit
    // fail with an error that the tested code can handle.
    std::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit()
{
    setFileSizeLimit(m_former);
}

// The check owns the set and compares whole paths as text. An entry inside a listed folder is
// refused only if it is listed itself.
Unremovable::Unremovable(std::set<std::wstring> paths)
    : m_scope(FileSystem::refusesRemoval(),
              [paths = std::move(paths)](const std::wstring& path) { return paths.contains(path); })
{
}

void onAnotherThread(const std::function<void()>& work)
{
    // The async policy forces a real thread. A deferred task would never become ready, and the
    // loop below would not end.
    std::future<void> done = std::async(std::launch::async, work);
    // Waits a millisecond at a time between rounds of events, so that work which needs the main
    // thread's event loop can go on.
    while (done.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        QCoreApplication::processEvents();
    }
    done.get();
}

ChildRun runCurrentTestInChild(const QMap<QString, QString>& variables, int milliseconds)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The filter finds the text anywhere in a name, not just at its start.
    for (const QString& name : environment.keys().filter("GTEST_")) {
        environment.remove(name);
    }
    for (auto variable = variables.cbegin(); variable != variables.cend(); ++variable) {
        environment.insert(variable.key(), variable.value());
    }
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    // False on a timeout and also when the child could not start. A child still running is killed
    // when `process` is destroyed on return.
    const bool isFinished = process.waitForFinished(milliseconds);
    return {isFinished, process.exitStatus(), process.exitCode(), process.readAll()};
}

} // namespace Vorn::Testing
