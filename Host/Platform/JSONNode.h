#pragma once

#include "Host/Export.h"

#include <QJsonObject>
#include <QJsonValue>

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Jb {

/// A JSON object together with its text. It never changes, so threads may share it.
class HOST_EXPORT JSONNode {
public:
    /// Null unless the text is a JSON object.
    static std::shared_ptr<const JSONNode> parse(std::string text);

    const std::string& stringify() const { return m_text; }

    /// The value at the end of a path of member names; undefined when the path breaks off.
    QJsonValue get(std::span<const std::string_view> path) const;

private:
    JSONNode(std::string text, QJsonObject object) : m_text(std::move(text)), m_object(std::move(object)) {}

    std::string m_text;
    QJsonObject m_object;
};

} // namespace Jb
