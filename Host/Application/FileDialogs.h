#pragma once

#include "Host/Export.h"

#include <string>
#include <vector>

class QWindow;

namespace Vorn {

/// What a file dialog asks and, once VornUIHost has run it, what the user answered.
class HOST_EXPORT FileDialogBase {
public:
    enum Option {
        FILE_MUST_EXIST = 0x02,
        CONFIRM_OVERWRITE = 0x04,
        MULTIPLE_FILES = 0x08,
        /// The desktop's own dialog does not reach the user of a streamed application.
        NO_NATIVE_DIALOG = 0x40,
    };

    virtual ~FileDialogBase() = default;

    void setTitle(const std::wstring& title) { m_title = title; }
    const std::wstring& getTitle() const { return m_title; }

    void setFolder(const std::wstring& folder) { m_folder = folder; }
    const std::wstring& getFolder() const { return m_folder; }

    /// Offers a file type. Its full text is "label (pattern)".
    void addFilter(const std::wstring& label, const std::wstring& pattern);
    const std::vector<std::wstring>& getFullFilters() const { return m_filters; }

    /// A text that is not the full text of an offered type selects none.
    void setSelectedFilter(const std::wstring& fullText);
    const std::wstring& getFullSelectedFilter() const { return m_selectedFilter; }

    virtual std::wstring getFile() const = 0;

    int options = 0;
    QWindow* parentWindow = nullptr;

private:
    std::wstring m_title;
    std::wstring m_folder;
    std::vector<std::wstring> m_filters;
    std::wstring m_selectedFilter;
};

class HOST_EXPORT OpenFileDialog : public FileDialogBase {
public:
    void setFiles(const std::vector<std::wstring>& files) { m_files = files; }
    const std::vector<std::wstring>& getFiles() const { return m_files; }
    std::wstring getFile() const override;

private:
    std::vector<std::wstring> m_files;
};

class HOST_EXPORT SaveFileDialog : public FileDialogBase {
public:
    /// Before the dialog runs, the name to suggest, without an extension; afterwards the chosen path.
    void setFile(const std::wstring& file) { m_file = file; }
    std::wstring getFile() const override;

private:
    std::wstring m_file;
};

} // namespace Vorn
