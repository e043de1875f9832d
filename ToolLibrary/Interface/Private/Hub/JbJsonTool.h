#pragma once

#include "Host/Interface/Tool.h"
#include "Host/Platform/JSONNode.h"

#include <memory>

/// A tool as the hub platform gave it: a snapshot that shares the platform's node.
class JbJsonTool : public Vorn::ToolLibraries::Tool {
public:
    explicit JbJsonTool(std::shared_ptr<const Jb::JSONNode> node) : m_node(std::move(node)) {}

    std::string toJson() const override { return m_node->stringify(); }

protected:
    std::optional<Property> getRawPropertyImpl(std::string_view key) const override;

private:
    std::shared_ptr<const Jb::JSONNode> m_node;
};
