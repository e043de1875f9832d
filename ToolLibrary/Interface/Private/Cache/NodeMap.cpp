/*
 * Converts tree nodes between metadata and the maps that callers edit, going through JSON, and
 * keeps a map's address fields consistent.
 */
#include "ToolLibrary/Interface/Private/Cache/NodeMap.h"

#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"

namespace Vorn::ToolLibraries::NodeMap {

using Tools::ToolLibraryUrl;

QVariantMap fromMetadata(const LibraryMetadata& metadata)
{
    return JsonConvert::toQVariantMap(metadata.toJson());
}

std::shared_ptr<LibraryMetadata> toMetadata(const QVariantMap& node)
{
    return LibraryMetadata::fromJson(JsonConvert::fromQVariantMap(node));
}

void setTreeNodeURL(const ToolLibraryUrl& url, QVariantMap& node)
{
    node["name"] = url.libraryBaseName();
    node["url"] = url.url();
    node["parent"] = url.parentUrl().url();
    // An old address left from an earlier rename must not travel on with the node.
    node.remove(OLD_URL);
}

void fillInNodeDefaults(const ToolLibraryUrl& url, const QString& type, QVariantMap& node)
{
    setTreeNodeURL(url, node);
    mergeMaps({{"readonly", false}, {"type", type}}, node);
}

// Values already in "into" win: {readonly: false, type: folder} merged into {readonly: true} gives
// {readonly: true, type: folder}.
void mergeMaps(const QVariantMap& from, QVariantMap& into)
{
    QVariantMap merged = from;
    merged.insert(into);
    into = std::move(merged);
}

ToolLibraryUrl requestedUrl(const QVariantMap& node, const ToolLibraryUrl& presentUrl)
{
    // A node without a recognisable address asks for no move, so the present one stands.
    const ToolLibraryUrl url(node.value("url").toString());
    return url.isUnknown() ? presentUrl : url;
}

} // namespace Vorn::ToolLibraries::NodeMap
