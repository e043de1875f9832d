/*
 * Copies a JSON document while giving a fresh guid to each object that has one. Two functions call
 * each other down the tree: one replaces the guid of a single object, the other goes through the
 * values of an array or object.
 */
#include "ToolLibrary/Interface/Private/JsonManipulation/GuidRegenerator.h"

#include "Host/Utils/Contract.h"
#include "Host/Utils/Guid.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Vorn::ToolLibraries {

namespace {

QJsonObject regenerated(QJsonObject object);

template <class Container>
Container withRegeneratedContent(Container container)
{
    // The reference writes through to the container, which is this function's own copy, so the
    // caller's document keeps its guids.
    for (QJsonValueRef value : container) {
        if (value.isArray()) {
            value = withRegeneratedContent(value.toArray());
        } else if (value.isObject()) {
            value = regenerated(value.toObject());
        }
    }
    return container;
}

QJsonObject regenerated(QJsonObject object)
{
    // Objects without the name gain none, as insert alone would add it.
    if (object.contains(u"guid")) {
        object.insert(u"guid", QString::fromStdString(Guid::create().asString()));
    }
    return withRegeneratedContent(std::move(object));
}

} // namespace

QJsonDocument GuidRegenerator::regenerateGuids(const QJsonDocument& document)
{
    // A null document, such as a failed parse gives, is neither of the two.
    VORN_EXPECTS(document.isArray() || document.isObject());
    return document.isArray() ? QJsonDocument(withRegeneratedContent(document.array()))
                              : QJsonDocument(regenerated(document.object()));
}

} // namespace Vorn::ToolLibraries
