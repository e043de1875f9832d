#pragma once

#include "Tests/Support/ServiceFixture.h"
#include "Tests/Support/TreeOutline.h"

#include <initializer_list>

namespace Vorn::Testing {

/// Drives the service's library tree with the nodes that its dialog would send.
class TreeFixture : public ServiceFixture {
protected:
    using Nodes = ToolLibraries::ToolLibraryInterface::Nodes;

    static Nodes nodes(std::initializer_list<QVariantMap> maps)
    {
        Nodes made;
        for (const QVariantMap& map : maps) {
            made.push_back(ToolLibraries::LibraryMetadata::fromJson(jsonText(map)));
        }
        return made;
    }

    /// A node of the tree.
    QVariantMap node(const ToolLibraryLocator& url)
    {
        const ToolLibraries::LibraryMetadataTree tree = service().toolLibrariesIndex();
        const auto* found = tree.find(url);
        EXPECT_TRUE(found) << url.toUtf8();
        return found ? jsonMap(found->metadata->toJson()) : QVariantMap();
    }

    QVariantMap renamed(const ToolLibraryLocator& url, const QString& name)
    {
        return patched(node(url), {{"name", name}});
    }

    static QVariantMap newFolder(const ToolLibraryLocator& parent, const QString& name)
    {
        return {{"type", "folder"}, {"name", name}, {"url", childOf(parent, "New")}};
    }

    static QVariantMap newLibrary(const ToolLibraryLocator& parent, const QString& name)
    {
        return {{"type", "library"}, {"name", name}, {"url", childOf(parent, "New.json")}};
    }

    /// For each result the address of its node, or its developer text.
    static std::vector<std::string> urls(const ToolLibraries::UpdateNodesResult& results)
    {
        std::vector<std::string> texts;
        for (const auto& result : results) {
            texts.push_back(result.hasError() ? result.error().what() : result.item()->url().toUtf8());
        }
        return texts;
    }

    /// The nodes below a folder, which a new service must find just as this one shows them.
    std::vector<std::string> lastingOutline(const ToolLibraryLocator& folder)
    {
        const std::vector<std::string> shown = outline(service().toolLibrariesIndex(), folder.url());
        stop();
        std::vector<std::string> found = outline(service().toolLibrariesIndex(), folder.url());
        EXPECT_THAT(shown, testing::UnorderedElementsAreArray(found));
        return found;
    }

private:
    static QString childOf(const ToolLibraryLocator& parent, const QString& name)
    {
        return Tools::ToolLibraryUrl(parent).makeChildUrl(name).url();
    }
};

} // namespace Vorn::Testing
