/*
 * Answers questions about the installed cloud folder and reports changes in it to the
 * application's notice sink. The static methods look up the installed object at each call, so
 * while there is none, notices are dropped and no path counts as explicitly synchronised.
 */
#include "Host/Application/CloudLibraries.h"

#include "Host/Utils/FileSystem.h"

namespace Vorn {

Setting<std::shared_ptr<CloudLibraries>>& CloudLibraries::installed()
{
    static Setting<std::shared_ptr<CloudLibraries>> s_installed;
    return s_installed;
}

SafePointer<CloudLibraries> CloudLibraries::get(LibraryType)
{
    // The setting keeps the ownership and the caller gets a pointer that does not share it, which
    // is null while nothing is installed.
    return installed().get().get();
}

std::wstring CloudLibraries::getCachedCloudLibrariesFolder(bool create) const
{
    if (create) {
        std::error_code ignored; // A folder that is missing lists no libraries, and saving into it fails.
        std::filesystem::create_directories(FileSystem::toPath(m_configuration.folder), ignored);
    }
    return m_configuration.folder;
}

bool CloudLibraries::userCanWriteToFolder(const std::filesystem::path& folder) const
{
    // A missing check is tested first, since calling an empty std::function would throw.
    return !m_configuration.mayWriteTo || m_configuration.mayWriteTo(folder);
}

bool CloudLibraries::isUsingExplicitSync(const std::wstring& path)
{
    const auto cloud = installed().get();
    return cloud && cloud->m_configuration.usesExplicitSync && path.starts_with(cloud->m_configuration.folder);
}

void CloudLibraries::fireCloudUploadEvent(const std::wstring& path)
{
    send({Notice::Kind::UPLOAD, path});
}

void CloudLibraries::fireCloudDeleteEvent(const std::wstring& path)
{
    send({Notice::Kind::DELETION, path});
}

void CloudLibraries::fireCloudRenameEvent(const std::wstring& from, const std::wstring& to)
{
    send({Notice::Kind::RENAME, from, to});
}

bool CloudLibraries::markFileAsDeleted(const std::wstring& path)
{
    std::error_code error;
    // Failure arrives in the error code instead of an exception. On success "a.json" has become
    // "a.json.deleted", and only then is the notice sent, with the old path.
    std::filesystem::rename(FileSystem::toPath(path), FileSystem::toPath(path + L".deleted"), error);
    if (!error) {
        send({Notice::Kind::MARKED_AS_DELETED, path});
    }
    return !error;
}

void CloudLibraries::send(const Notice& notice)
{
    // The local shared pointer keeps the object alive while its sink runs, even if the sink
    // installs another.
    if (const auto cloud = installed().get(); cloud && cloud->m_configuration.noticeSink) {
        cloud->m_configuration.noticeSink(notice);
    }
}

} // namespace Vorn
