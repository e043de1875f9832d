/*
 * Gives tests a file system of their own for tool libraries, with an optional cloud folder. The
 * home answers the path queries of the library code with places inside its temporary folder. The
 * cloud object installs a CloudLibraries on the home's cloud path and collects its notices, so the
 * home has to exist first.
 */
#pragma once

#include "Host/Application/CloudLibraries.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/Recorders.h"
#include "ToolLibrary/IO/FilePaths.h"

namespace Vorn {

// GoogleTest finds this by the namespace of its argument, so it has to stay in Vorn, beside
// CloudLibraries. The kind appears as its number.
inline void PrintTo(const CloudLibraries::Notice& notice, std::ostream* out)
{
    const auto text = [](const std::wstring& path) { return QString::fromStdWString(path).toStdString(); };
    *out << "notice " << static_cast<int>(notice.kind) << " of " << text(notice.path)
         << (notice.newPath.empty() ? "" : " to " + text(notice.newPath));
}

} // namespace Vorn

namespace Vorn::Testing {

/// While it lives, the libraries lie in a temporary folder: under "libraries/Local", "data/libraries/Samples" and
/// "cloud".
class TemporaryHome : public TemporaryFolder, public Tools::FilePaths {
public:
    std::wstring appDataFolder() const override { return widePath("data"); }
    std::wstring cloudLibrariesFolder() const override { return widePath("cloud"); }
    std::wstring userLibrariesFolder() const override { return widePath("libraries"); }
    std::wstring appDataLibrariesFolder() const override { return widePath("data/libraries"); }
};

/// Switches the cloud folder of a home on, and records its notices. Folders named "Locked" are read-only.
class TemporaryCloud : public Recorder<CloudLibraries::Notice> {
public:
    // The write check compares only the last part of a path: it refuses "cloud/Locked" but accepts
    // "cloud/Locked/Sub".
    explicit TemporaryCloud(const TemporaryHome& home, bool usesExplicitSync = true)
        : m_scope(CloudLibraries::installed(),
                  std::make_shared<CloudLibraries>(CloudLibraries::Configuration{
                      .folder = home.cloudLibrariesFolder(),
                      .noticeSink = [this](const CloudLibraries::Notice& notice) { record(notice); },
                      .mayWriteTo = [](const std::filesystem::path& folder) { return folder.filename() != "Locked"; },
                      .usesExplicitSync = usesExplicitSync}))
    {
        CloudLibraries::installed().get()->getCachedCloudLibrariesFolder(true);
    }

private:
    // The sink writes to the Recorder base, which is constructed before this member and destroyed
    // after it.
    Setting<std::shared_ptr<CloudLibraries>>::Scope m_scope;
};

} // namespace Vorn::Testing
