#pragma once

#include "ToolLibrary/Export.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include <functional>

namespace Vorn::ToolLibraries {

/// A library that can be had as a whole.
class TOOLLIBRARY_EXPORT ExportableLibrary {
public:
    /// The JSON library object: "data" and "version".
    virtual QVariantMap toQVariantMap() const = 0;
    virtual ~ExportableLibrary() = default;

    /// Hands over the tool objects of that object's "data" one at a time, and gives its "version". A library
    /// overrides it when it need not make the whole object first, which for many tools costs more than the tools.
    virtual QVariant forEachTool(const std::function<void(const QVariantMap& tool)>& visit) const
    {
        const QVariantMap library = toQVariantMap();
        for (const QVariant& tool : library.value("data").toList()) {
            visit(tool.toMap());
        }
        return library.value("version");
    }

    /// Writes that object in Qt's indented form; false when the device fails. A library overrides it to be quicker.
    virtual bool writeIndentedJson(QIODevice& device) const
    {
        const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(toQVariantMap())).toJson();
        return device.write(text) == text.size();
    }
};

} // namespace Vorn::ToolLibraries
