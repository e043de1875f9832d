#pragma once

#include "Host/Application/Analytics.h"
#include "Host/Platform/AppLog.h"
#include "Host/Utils/Contract.h"

#include <mutex>
#include <string>
#include <vector>

namespace Vorn::Testing {

/// Collects what a sink of the host receives, from any thread.
template <class Entry>
class Recorder {
public:
    std::vector<Entry> entries() const
    {
        const std::lock_guard lock(m_mutex);
        return m_entries;
    }

protected:
    void record(Entry entry)
    {
        const std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

/// While it lives, a broken contract is recorded instead of failing the test.
class ContractReports : public Recorder<std::string> {
    Setting<Contract::Observer>::Scope m_scope{Contract::observer(),
                                               [this](const std::string& text, const char*, int) { record(text); }};
};

/// Records the application log as "<level>: <line>".
class LogLines : public Recorder<std::string> {
    Setting<Jb::AppLogMgr::Sink>::Scope m_scope{Jb::AppLogMgr::sink(),
                                                [this](Jb::AppLogInforTypes level, const std::string& line) {
                                                    record(std::to_string(static_cast<int>(level)) + ": " + line);
                                                }};
};

/// Records usage events as "<event type> <command> <key>=<value> ...".
class UsageEvents : public Recorder<std::wstring> {
    Setting<QVRAnalyticsMgr::Sink>::Scope m_scope{QVRAnalyticsMgr::sink(), [this](const QVRAnalyticsReport& report) {
                                                      std::wstring text = report.eventType + L' ' + report.commandName;
                                                      for (const auto& [key, value] : report.miscData) {
                                                          text += L' ' + key + L'=' + value;
                                                      }
                                                      record(text);
                                                  }};
};

} // namespace Vorn::Testing
