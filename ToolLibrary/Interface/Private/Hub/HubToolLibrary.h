#pragma once

#include "ToolLibrary/Interface/Private/ToolSourceSink/DiskLibrary.h"

#include <QList>
#include <QVariantMap>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::ToolLibraries {

/// A library on the hub platform. It holds only the ids of its tools, and asks the platform for each tool that is read.
///
/// Edits may overlap each other and look-ups by identity, but not an iteration.
class TOOLLIBRARY_EXPORT HubToolLibrary : public DiskLibrary {
public:
    /// Over tools that the platform has, each given as a map of its "toolId" and its "guid".
    HubToolLibrary(const std::string& libraryId, const QList<QVariant>& tools);

    /// Creates the tools of a JSON library object on the platform. Those that it refuses are missing afterwards.
    HubToolLibrary(const std::string& libraryId, const QVariantMap& library);

    Outcome createTool(ToolId id, const Tool& tool) override;
    Outcome updateTool(ToolId id, const Tool& tool) override;
    Outcome removeTool(ToolId id) override;

    /// A tool that has vanished from the hub is dropped, and the error returned.
    Outcome syncTool(const ToolId& id) override;

    /// The tools that can be read, in the order of their GUIDs.
    std::string toJson() const override;
    std::optional<std::shared_ptr<Tool>> get(ToolId id) const override;
    unsigned numberOfTools() const override;

    /// In the order of the GUIDs.
    std::vector<ToolId> getToolIds() const override;
    int getVersion() const override;

    /// Serves exports and copies, which must be whole: throws IOError when a tool cannot be read.
    QVariantMap toQVariantMap() const override;

private:
    void sanitise() override;
    std::unique_ptr<const Tool> at(unsigned index) const override;

    Outcome processSingleTool(const QVariant& tool);
    void processToolsAsync(const QList<QVariant>& tools);

    // Only these touch the bookkeeping. The lock is never held while the platform is called.
    std::optional<std::string> hubToolIdOf(const Guid& guid) const;
    std::string hubToolIdAt(unsigned index) const;
    std::vector<std::string> hubToolIdsByGuid() const;
    void remember(const Guid& guid, std::string hubToolId);
    void forget(const Guid& guid);
    void closeGaps() const;

    // A removal only leaves a gap in m_hubToolIds, and the next read by position closes all gaps in one pass.
    mutable std::vector<std::string> m_hubToolIds;
    mutable std::map<Guid, std::size_t> m_positions;
    std::string m_libraryId;
    mutable std::mutex m_mutex;
};

} // namespace Vorn::ToolLibraries
