/*
 * Converts the tools of a document one by one into variant maps, brings these to the latest format
 * and wraps them with the version number as JSON. The document's own tools are only read, as the
 * format steps work on the maps.
 */
#include "ToolLibrary/Documents/DocumentDataStoreBuilder.h"

#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Migrators/ToolFormatMigrator.h"
#include "ToolLibrary/Util/GuidUtil.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

#include <QJsonObject>

namespace Vorn::Tools {

namespace {

QVariantMap createToolVariantMap(const ToolLibrary& table)
{
    QVariantList tools;
    for (const unsigned index : table.getToolIds()) {
        const ToolSpecification& tool = table.getTool(index);
        // Both bounds belong to the valid range. Tools of other types are left out of the result
        // without a message.
        if (tool.getType() < ToolGeometry::FIRST_TYPE || tool.getType() > ToolGeometry::LAST_TYPE) {
            continue;
        }
        QVariantMap map = ToolFormatConverter::convert(tool);
        map["guid"] = GuidUtil::fakeGuid(index);
        DocumentToolVariantMapUtil::addDocumentToolInformation(map, index, QString::fromStdWString(tool.getGUID()));
        // The steps start from the table's version, which is why the result below can be labelled
        // with the latest one.
        ToolFormatMigrator::fixDocumentMap(map, table.version);
        tools.append(map);
    }
    return {{"data", tools}, {"version", ToolLibraryVersion::latestVersion()}};
}

} // namespace

QJsonDocument DocumentDataStoreBuilder::createToolJsonDocument(SafePointer<VornDocument> document)
{
    if (!document || !document->getToolLibrary()) {
        return QJsonDocument(QJsonObject());
    }
    return QJsonDocument(QJsonObject::fromVariantMap(createToolVariantMap(*document->getToolLibrary())));
}

} // namespace Vorn::Tools
