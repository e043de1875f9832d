/*
 * Keeps the living folder providers in a list whose last element answers get(). Constructing a
 * provider appends it and destroying it takes it out again, so the previous one becomes current.
 * The default provider asks the host and remembers its answers, except for the cloud folder, which
 * it asks for on each call.
 */
#include "ToolLibrary/IO/FilePaths.h"

#include "Host/Application/CloudLibraries.h"
#include "Host/Application/VornApplication.h"
#include "Host/Platform/OS.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/FileSystem.h"
#include "Host/Utils/Messages.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace Vorn::Tools {

namespace {

std::deque<const FilePaths*>& instances()
{
    // Made on first use, so a static provider can register however early it is constructed. It is
    // also complete before that provider is, and hence outlives it for the destructor's sake.
    static std::deque<const FilePaths*> s_instances;
    return s_instances;
}

const DefaultFilePaths s_defaultFilePaths;

} // namespace

FilePaths::FilePaths()
{
    instances().push_back(this);
}

FilePaths::~FilePaths()
{
    VORN_CHECK_THAT(instances().back() == this, "Scoped instances should not be interleaved");
    // Erases by value, so the right entry goes even when it is not the last.
    std::erase(instances(), this);
}

const FilePaths& FilePaths::get()
{
    return *instances().back();
}

std::wstring DefaultFilePaths::appDataFolder() const
{
    static std::mutex s_mutex;
    static std::wstring s_folder;

    const std::lock_guard lock(s_mutex);
    // An empty answer is not remembered; the next call asks again.
    if (s_folder.empty()) {
        s_folder = VornApplication::getAppDataFolder();
    }
    return s_folder;
}

std::wstring DefaultFilePaths::cloudLibrariesFolder() const
{
    return CloudLibraries::get(CloudLibraries::LibraryType::TOOLS)->getCachedCloudLibrariesFolder(true);
}

std::wstring DefaultFilePaths::userLibrariesFolder() const
{
    // Computed once, on the first call, and kept until the process ends.
    static const std::wstring s_folder = [] {
        const boost::filesystem::path product = Jb::OS::platformGetUserDataDirectory() / "Merovant" / "QRN512";
        return FileSystem::getCombinedPath(Messages::fromUTF8ToWideUnicode(product.generic_string()), L"libraries");
    }();
    return s_folder;
}

std::wstring DefaultFilePaths::appDataLibrariesFolder() const
{
    static const std::wstring s_folder = FileSystem::getCombinedPath(appDataFolder(), L"libraries");
    return s_folder;
}

} // namespace Vorn::Tools
