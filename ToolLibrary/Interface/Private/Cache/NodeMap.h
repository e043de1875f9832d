#pragma once

#include "Host/Interface/LibraryMetadata.h"
#include "ToolLibrary/IO/ToolLibraryUrl.h"

#include <QVariantMap>

#include <memory>

/// Nodes of the library tree as the maps in which edits take and return them: the JSON form of LibraryMetadata.
namespace Vorn::ToolLibraries::NodeMap {

/// Where a node stood before its folder was renamed. It is for the host alone, and never stored in the tree.
inline constexpr char OLD_URL[] = "oldUrl";

QVariantMap fromMetadata(const LibraryMetadata& metadata);
std::shared_ptr<LibraryMetadata> toMetadata(const QVariantMap& node);

/// Sets "name", "url" and "parent", and drops the OLD_URL of an earlier edit.
void setTreeNodeURL(const Tools::ToolLibraryUrl& url, QVariantMap& node);

/// Also adds "readonly" and "type" where they are missing.
void fillInNodeDefaults(const Tools::ToolLibraryUrl& url, const QString& type, QVariantMap& node);

/// Copies the keys that `into` lacks.
void mergeMaps(const QVariantMap& from, QVariantMap& into);

/// The "url" of an edited node; its present address when it has none that is known.
Tools::ToolLibraryUrl requestedUrl(const QVariantMap& node, const Tools::ToolLibraryUrl& presentUrl);

} // namespace Vorn::ToolLibraries::NodeMap
