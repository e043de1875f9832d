#pragma once

#include "Host/Hub/InProcessHub.h"
#include "Host/Hub/ToolLibraryWrappers.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"

#include <QString>
#include <QVariantList>

namespace Vorn::Testing {

/// Installs a hub that has its library node, "hub://Tool Library", and lets a colleague work on it.
class TemporaryHub {
public:
    TemporaryHub()
    {
        ToolLibraries::LibraryMetadataTree unused;
        colleague->addHubLibraryNodes(unused);
    }

    /// The platform's id of the node at a path below the library node, such as "/Shop/Mills.hub".
    std::string id(const QString& path = {}) const
    {
        const ToolLibraries::ToolLibraryLocator url(L"hub://Tool Library" + path.toStdWString());
        return colleague->getIndex().find(url)->metadata->folderId().value();
    }

    /// Has the colleague make a library under the library node, and returns the platform's ids of its tools.
    std::vector<std::string> addLibrary(const std::string& name, const QVariantList& tools) const
    {
        const std::string libraryId = colleague->createNode("library", name, id()).value();
        std::vector<std::string> toolIds;
        for (const QVariant& tool : tools) {
            toolIds.push_back(colleague->createTool(libraryId, ToolLibraries::JsonConvert::fromQVariant(tool)).value());
        }
        return toolIds;
    }

    const std::shared_ptr<InProcessHub> user = std::make_shared<InProcessHub>();
    const std::shared_ptr<InProcessHub> colleague = user->connectColleague();

private:
    Setting<std::shared_ptr<IPlatformLibrariesInterface>>::Scope m_scope{ToolLibraryWrappers::installedPlatform(),
                                                                         user};
};

} // namespace Vorn::Testing
