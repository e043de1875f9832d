#pragma once

#include "Host/Interface/ToolLibraryInterface.h"
#include "ToolLibrary/IO/FilePaths.h"
#include "ToolLibrary/Interface/Private/Interaction/APIUserInteraction.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <rapidjson/document.h>

#include <memory>

namespace Vorn::Benchmarks {

/// Ends the run: the time of work that was not done means nothing.
void require(bool condition, const char* failure);

QByteArray readFile(const QString& path);

/// The least that any loader must do with a library file, and so the yardstick of the benchmarks.
rapidjson::Document parseBare(const QString& path);

/// A temporary home with one library, and the service that works on it. Only one lives at a time.
class Workshop : public Tools::FilePaths {
public:
    static constexpr int PAGE_SIZE = 50;

    /// Its library is a copy of the file.
    explicit Workshop(const QString& libraryFile);

    /// Makes the service, and waits until it has loaded the library.
    void start();
    int numberOfTools();

    /// A page as the dialog asks for it: with a search, a range filter and the name sort. Each step is the page after
    /// the one before, so that no step repeats a request.
    std::unique_ptr<ToolLibraries::ToolPage> browse(int step = 0);

    ToolLibraries::ToolLibraryInterface& service() { return *m_service; }
    ToolLibraries::APIUserInteraction& user() { return *m_user; }

    static ToolLibraries::ToolLibraryLocator library();
    QString libraryPath() const { return path("libraries/Local/Library.json"); }
    QString path(const QString& name) const { return m_home.filePath(name); }

    std::wstring appDataFolder() const override { return path("data").toStdWString(); }
    std::wstring cloudLibrariesFolder() const override { return path("cloud").toStdWString(); }
    std::wstring userLibrariesFolder() const override { return path("libraries").toStdWString(); }
    std::wstring appDataLibrariesFolder() const override { return path("data/libraries").toStdWString(); }

private:
    QTemporaryDir m_home;
    std::shared_ptr<ToolLibraries::APIUserInteraction> m_user = std::make_shared<ToolLibraries::APIUserInteraction>();
    std::shared_ptr<ToolLibraries::ToolLibraryInterface> m_service;
};

} // namespace Vorn::Benchmarks
