#pragma once

#include "Host/Utils/FileSystem.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <locale>
#include <set>
#include <string>

namespace Vorn::Testing {

/// A folder that is removed at the end of the test. Names are paths inside it.
class TemporaryFolder {
public:
    QString path(const QString& name = {}) const;
    std::wstring widePath(const QString& name = {}) const { return path(name).toStdWString(); }

    /// Writes a file, with the folders above it, and returns its path.
    std::wstring write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    bool has(const QString& name) const;

    /// The sorted names of what a subfolder holds.
    QStringList list(const QString& name = {}) const;

private:
    QTemporaryDir m_folder;
};

/// Puts the C and the C++ library into a locale with a decimal comma.
class GermanLocale {
public:
    GermanLocale();
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;
    ~GermanLocale();

private:
    std::locale m_former;
};

/// Makes every write beyond a file size fail, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    std::uint64_t m_former;
};

/// Makes the removal of these files and folders fail when it is tried, as a failing disk would: no check beforehand
/// foresees it.
class Unremovable {
public:
    explicit Unremovable(std::set<std::wstring> paths);

private:
    Setting<FileSystem::RemovalCheck>::Scope m_scope;
};

/// How a file or folder is kept from change: by its mode, which binds only a user without root's rights, or by a flag
/// of its file system, which binds root too. An immutable entry cannot change at all; an append-only one can only grow,
/// and an append-only folder takes new entries but lets none go.
enum class Lock {
    MODE,
    IMMUTABLE,
    APPEND_ONLY
};

/// The name of a lock in the name of a test.
std::string nameOf(const testing::TestParamInfo<Lock>& lock);

/// Whether the lock is a flag of the file system, which keeps a file from going as well as a folder's entries.
inline bool isFlag(Lock lock)
{
    return lock != Lock::MODE;
}

/// Keeps files and folders from change while it lives. Under root a lock by mode also has the process run as a user
/// without root's rights for that time, to whom the tree that holds them then belongs.
class Locks {
public:
    Locks(Lock how, const QString& tree, const QStringList& paths);
    Locks(const Locks&) = delete;
    Locks& operator=(const Locks&) = delete;
    ~Locks();

    /// Why the locks could not be laid here, as where the file system has no immutable flag; empty while they hold.
    const std::string& failure() const { return m_failure; }

private:
    void release();

    Lock m_how;
    QString m_tree;
    QStringList m_locked;
    bool m_isUnprivileged = false;
    std::string m_failure;
};

/// Runs work on another thread while the main thread serves its event loop, and passes on what the work throws.
void onAnotherThread(const std::function<void()>& work);

/// How a child process ended, with what it wrote to its standard output and error.
struct ChildRun {
    bool isFinished;
    QProcess::ExitStatus exitStatus;
    int exitCode;
    QByteArray output;
};

/// Runs the current test again in a child process whose environment adds `variables` to this one's, less the settings
/// of the test framework, which could choose other tests. Waits at most `milliseconds` for it, -1 meaning no limit.
ChildRun runCurrentTestInChild(const QMap<QString, QString>& variables, int milliseconds = -1);

} // namespace Vorn::Testing
