#pragma once

#include "Host/Export.h"
#include "Host/Platform/Setting.h"
#include "util/utility/SafePointer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Vorn {

/// The folder of libraries that the application keeps in step with the cloud. There is none until it installs one.
class HOST_EXPORT CloudLibraries : public SafePointerTarget {
public:
    enum class LibraryType {
        TOOLS = 1
    };

    /// Tells the application's synchronisation what changed in the folder.
    struct Notice {
        enum class Kind {
            UPLOAD,
            DELETION,
            RENAME,
            MARKED_AS_DELETED
        };

        bool operator==(const Notice&) const = default;

        Kind kind;
        std::wstring path;
        std::wstring newPath; ///< Of a rename.
    };

    struct Configuration {
        std::wstring folder;
        std::function<void(const Notice&)> noticeSink;

        /// Judges a folder by its path inside the cloud folder. Without it the user may write everywhere.
        std::function<bool(const std::filesystem::path&)> mayWriteTo;

        /// Whether the synchronisation waits for notices, or finds changes by itself and must be left to delete files.
        bool usesExplicitSync = true;
    };

    explicit CloudLibraries(Configuration configuration) : m_configuration(std::move(configuration)) {}

    static Setting<std::shared_ptr<CloudLibraries>>& installed();
    static bool EnableCloudLibraries() { return installed().get() != nullptr; }
    static SafePointer<CloudLibraries> get(LibraryType type);

    std::wstring getCachedCloudLibrariesFolder(bool create) const;
    bool userCanWriteToFolder(const std::filesystem::path& folder) const;
    static bool isUsingExplicitSync(const std::wstring& path);

    static void fireCloudUploadEvent(const std::wstring& path);
    static void fireCloudDeleteEvent(const std::wstring& path);
    static void fireCloudRenameEvent(const std::wstring& from, const std::wstring& to);

    /// Leaves the file for the synchronisation to remove, under a name that is no library's. False when that fails.
    static bool markFileAsDeleted(const std::wstring& path);

private:
    static void send(const Notice& notice);

    Configuration m_configuration;
};

} // namespace Vorn
