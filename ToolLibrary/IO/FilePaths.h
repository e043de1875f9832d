#pragma once

#include "ToolLibrary/Export.h"

#include <string>

namespace Vorn::Tools {

/// The root folders under which libraries live.
///
/// The newest living instance is the current one, so an application that wants other folders keeps an instance of its
/// own subclass in a scope. Instances end in the reverse order of their start, while no other thread calls get().
class TOOLLIBRARY_EXPORT FilePaths {
public:
    static const FilePaths& get();

    virtual std::wstring appDataFolder() const = 0;
    virtual std::wstring cloudLibrariesFolder() const = 0;
    virtual std::wstring userLibrariesFolder() const = 0;

    /// The root of the sample libraries.
    virtual std::wstring appDataLibrariesFolder() const = 0;
    virtual ~FilePaths();

    FilePaths(const FilePaths&) = delete;
    FilePaths& operator=(const FilePaths&) = delete;

protected:
    FilePaths();
};

/// The folders of the host application. One instance is current whenever no other lives.
class TOOLLIBRARY_EXPORT DefaultFilePaths : public FilePaths {
public:
    std::wstring appDataFolder() const override;
    std::wstring cloudLibrariesFolder() const override;
    std::wstring userLibrariesFolder() const override;
    std::wstring appDataLibrariesFolder() const override;
};

} // namespace Vorn::Tools
