#pragma once

#include "Host/Hub/HubException.h"
#include "Host/Interface/LibraryMetadata.h"
#include "Host/Platform/Status.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace Vorn::LibrariesPlatform {

/// What one phase of a hub refresh brought: nodes and tool lists, perhaps with warnings, or an error.
class HubLibraryRefreshResult {
public:
    using Nodes = std::vector<std::shared_ptr<ToolLibraries::LibraryMetadata>>;

    /// The code of the warning that some libraries came without their tools.
    static constexpr char PARTIAL_SYNC_SUCCESS[] = "PARTIAL_SYNC_SUCCESS";

    HubLibraryRefreshResult(Nodes nodes, QList<QVariant> tools) : m_nodes(std::move(nodes)), m_tools(std::move(tools))
    {
    }

    explicit HubLibraryRefreshResult(const Jb::HubLibrariesCache::Exception& error, Jb::Status status = {})
        : m_error(error), m_status(std::move(status))
    {
    }

    bool hasValue() const { return !hasError(); }
    bool hasError() const { return m_error.has_value(); }

    /// A folder stands before what it holds. Each node carries its id on the platform.
    const Nodes& libraryNodes() const { return m_nodes; }

    /// One map for each library that could be read: its id as "folderId", and its "tools" as loadLibrary lists them.
    const QList<QVariant>& libraryTools() const { return m_tools; }

    const Jb::HubLibrariesCache::Exception& error() const { return m_error.value(); }
    const Jb::Status& status() const { return m_status; }

    void addWarning(const QString& message, const QString& code)
    {
        m_status.add({Jb::StatusCode::Severity::WARNING, code.toStdString(), message.toStdWString()});
    }

private:
    Nodes m_nodes;
    QList<QVariant> m_tools;
    std::optional<Jb::HubLibrariesCache::Exception> m_error;
    Jb::Status m_status;
};

} // namespace Vorn::LibrariesPlatform
