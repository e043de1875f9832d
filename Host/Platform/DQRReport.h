#pragma once

#include "Host/Export.h"
#include "Host/Platform/Setting.h"

#include <QByteArray>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace Jb {

/// An error report. A subclass prepares its attachments in `initialise`, and only when the report is really sent.
class HOST_EXPORT DQRReport {
public:
    virtual void initialise() = 0;
    /// What the user had to say.
    virtual std::wstring comment() const { return m_description; }
    /// Called once the attachments have been read.
    virtual void finalise() {}
    virtual ~DQRReport() = default;

    /// Whether the report may go without asking the user again.
    void setAutoSend(bool autoSend) { m_autoSend = autoSend; }
    bool isAutoSend() const { return m_autoSend; }

    void setDumpFilePath(const std::filesystem::path& path) { m_dumpFilePath = path; }
    const std::filesystem::path& dumpFilePath() const { return m_dumpFilePath; }

    void setDescription(const std::wstring& description) { m_description = description; }

private:
    bool m_autoSend = false;
    std::filesystem::path m_dumpFilePath;
    std::wstring m_description;
};

/// The error-report service. Each thread has its own, which gathers the attachments of the report that it is sending.
class HOST_EXPORT DQRWrapper {
public:
    /// A report with the content of its files, which may be gone by the time it is delivered.
    struct Submission {
        std::wstring comment;
        bool autoSend = false;
        QByteArray dump;
        std::map<std::wstring, QByteArray> extraFiles;
    };

    /// Reports are dropped until the application installs a sink.
    using Sink = std::function<void(const Submission&)>;
    static Vorn::Setting<Sink>& sink();

    static DQRWrapper* get();

    /// A file that cannot be read is left out.
    void addFileToAppExtraDataZip(const std::wstring& path, const std::wstring& name);

    void send(DQRReport& report);

private:
    std::map<std::wstring, QByteArray> m_extraFiles;
};

namespace OS {

HOST_EXPORT void platformSendDQRReport(DQRReport& report);

} // namespace OS

} // namespace Jb
