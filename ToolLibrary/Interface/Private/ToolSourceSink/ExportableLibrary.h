#pragma once

#include "ToolLibrary/Export.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

namespace Vorn::ToolLibraries {

/// A library that can be had as a whole.
class TOOLLIBRARY_EXPORT ExportableLibrary {
public:
    /// The JSON library object: "data" and "version".
    virtual QVariantMap toQVariantMap() const = 0;
    virtual ~ExportableLibrary() = default;

    /// Writes that object in Qt's indented form; false when the device fails. A library overrides it to be quicker.
    virtual bool writeIndentedJson(QIODevice& device) const
    {
        const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(toQVariantMap())).toJson();
        return device.write(text) == text.size();
    }
};

} // namespace Vorn::ToolLibraries
