/*
 * Parses JSON objects and looks up values by path.
 */
#include "Host/Platform/JSONNode.h"

#include <QJsonDocument>

namespace Jb {

std::shared_ptr<const JSONNode> JSONNode::parse(std::string text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text));
    if (!document.isObject()) {
        return nullptr;
    }
    // make_shared cannot reach the private constructor, so it moves from a node built here.
    return std::make_shared<JSONNode>(JSONNode(std::move(text), document.object()));
}

QJsonValue JSONNode::get(std::span<const std::string_view> path) const
{
    QJsonValue value = m_object;
    for (const std::string_view name : path) {
        // toObject turns a non-object into an empty object, so a broken path stays undefined to
        // its end.
        value = value.toObject().value(QString::fromUtf8(name));
    }
    return value;
}

} // namespace Jb
