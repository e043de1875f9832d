#pragma once

#include "Host/Interface/ReportErrorPayload.h"
#include "Host/Platform/DQRReport.h"
#include "ToolLibrary/Export.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

class QTemporaryDir;

namespace Vorn::ToolLibraries {

/// The report of an error that the host's dialog ran into. Its attachments lie in a folder that only the user can open,
/// and go with the report and its copies.
class TOOLLIBRARY_EXPORT ErrorReport : public Jb::DQRReport {
public:
    explicit ErrorReport(const ReportErrorPayload& payload);

    /// Writes the attachments, the first time only.
    void initialise() override;

protected:
    virtual void addExtraFile(const std::filesystem::path& file);

private:
    void processCallStackInfo(std::string_view text);
    void processDetails(std::string_view text);
    void processUserDescription(std::string_view text);
    std::filesystem::path writeAttachment(const char* name, std::string_view text) const;

    std::shared_ptr<const QTemporaryDir> m_temporaryFiles;
    std::optional<ReportErrorPayload> m_payload;
};

} // namespace Vorn::ToolLibraries
