#include "Tests/Support/Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <sys/resource.h>

namespace Vorn::Testing {

namespace {

/// Returns the former limit.
std::uint64_t setFileSizeLimit(std::uint64_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const std::uint64_t former = std::exchange(limit.rlim_cur, bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
    return former;
}

} // namespace

QString TemporaryFolder::path(const QString& name) const
{
    return name.isEmpty() ? m_folder.path() : m_folder.filePath(name);
}

std::wstring TemporaryFolder::write(const QString& name, const QByteArray& bytes) const
{
    QFileInfo(path(name)).dir().mkpath(".");
    QFile file(path(name));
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
    std::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit()
{
    setFileSizeLimit(m_former);
}

Unremovable::Unremovable(std::set<std::wstring> paths)
    : m_scope(FileSystem::refusesRemoval(),
              [paths = std::move(paths)](const std::wstring& path) { return paths.contains(path); })
{
}

void onAnotherThread(const std::function<void()>& work)
{
    std::future<void> done = std::async(std::launch::async, work);
    while (done.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        QCoreApplication::processEvents();
    }
    done.get();
}

ChildRun runCurrentTestInChild(const QMap<QString, QString>& variables, int milliseconds)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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
    const bool isFinished = process.waitForFinished(milliseconds);
    return {isFinished, process.exitStatus(), process.exitCode(), process.readAll()};
}

} // namespace Vorn::Testing
