#pragma once

#include <QTemporaryDir>

#include <string>

namespace Jb {

/// The path for a file that only this user can reach, and that is removed with the object.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::wstring& extension) : m_name("temporary" + QString::fromStdWString(extension)) {}

    /// Empty when the system has no room for temporary files.
    std::wstring filePath() const { return m_folder.filePath(m_name).toStdWString(); }

private:
    QTemporaryDir m_folder;
    QString m_name;
};

} // namespace Jb
