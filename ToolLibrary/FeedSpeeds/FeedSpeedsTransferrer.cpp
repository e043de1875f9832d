/*
 * Converts feed and speed presets between QVariantMap JSON, tool specifications and parameter
 * tables, leaving the layout of a single preset to the virtual methods of derived transferrers. On
 * the way out, a tool or a table becomes a map with a "presets" list; on the way in, one preset is
 * picked from such a list for a table, or the whole list replaces the presets of a tool. The
 * static helpers find the key of a value through its catalogue row and scale doubles by a unit
 * factor that reading and writing apply in opposite directions. The feed mode has to be in a map
 * before a feed is written to it.
 */
#include "ToolLibrary/FeedSpeeds/FeedSpeedsTransferrer.h"

#include "Host/NC/LinkedParameter.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/Catalogue/JsonUnitFactor.h"
#include "ToolLibrary/Catalogue/ParameterKey.h"
#include "ToolLibrary/Catalogue/ToolLibraryParameter.h"
#include "ToolLibrary/Conversion/ParameterExpressionConverter.h"
#include "ToolLibrary/DataModel/ToolFeedsAndSpeedsPresetIdFactory.h"
#include "ToolLibrary/Tools/FeedSpeedsTransferrerFactory.h"
#include "ToolLibrary/Util/ParameterTableQVariantMapTransferUtil.h"

#include <utility>
#include <vector>

namespace Vorn::Tools {
namespace {

using TransferUtil = ParameterTableQVariantMapTransferUtil;

// Compares identities built by the same factory that extractPresetMetadata uses, so the id taken
// from a preset map also finds that map here.
std::optional<QVariantMap> findPresetByGuid(const QVariantList& presets, const ToolFeedsAndSpeedsPresetId& id)
{
    for (const QVariant& element : presets) {
        if (const QVariantMap preset = element.toMap(); ToolFeedsAndSpeedsPresetIdFactory::makeId(preset) == id) {
            return preset;
        }
    }
    return std::nullopt;
}

// Takes the preset by value because upgradeToDefaultPreset overwrites metadata in place; the
// caller's map stays as it was. The result has the same shape as for a tool with presets: a list
// under "presets", here with one element.
QVariantMap startValuesWithDefaultPreset(QVariantMap preset)
{
    FeedSpeedsTransferrer::upgradeToDefaultPreset(preset);
    return {{"presets", QVariantList{preset}}};
}

// Chooses between the string and the double transfer below. Enum parameters travel as text, and
// every type other than these two is handled as a double.
bool holdsText(const ParameterTable::Parameter& parameter)
{
    return parameter.getType() == ParameterTable::TYPE_STRING || parameter.getType() == ParameterTable::TYPE_ENUM;
}

} // namespace

std::unique_ptr<FeedSpeedsTransferrer> FeedSpeedsTransferrer::make(ToolGeometry::Type type)
{
    return FeedSpeedsTransferrerFactory::makeFeedSpeedsTransferrer(type);
}

// Only the geometry type of the tool is used, not its presets or unit. A null result of the other
// overload is passed on, so callers have to check for it.
std::unique_ptr<FeedSpeedsTransferrer> FeedSpeedsTransferrer::make(const ToolSpecification& tool)
{
    return make(tool.getType());
}

QVariantMap FeedSpeedsTransferrer::transferToolSpecificationToFeedSpeeds(const ToolSpecification& tool) const
{
    // The branches rest on different virtual methods: without presets the current values of the
    // tool itself are read in one go, with presets jsonFromPreset runs once for each of them.
    if (!tool.hasPresets()) {
        return startValuesWithDefaultPreset(transferToolSpecificationToSingleFeedSpeeds(tool));
    }
    return {{"presets", transferToolSpecificationToMultipleFeedSpeeds(tool)}};
}

// The result holds exactly one preset, so selectedFeedAndSpeedPreset finds it without an id.
QVariantMap FeedSpeedsTransferrer::transferParameterTableToFeedSpeeds(const ParameterTable& table, bool metric) const
{
    return startValuesWithDefaultPreset(transferParameterTableToSingleFeedSpeeds(table, metric));
}

void FeedSpeedsTransferrer::transferFeedSpeedsToParameterTable(
    const QVariantMap& startValues, ParameterTable& table, const std::optional<ToolFeedsAndSpeedsPresetId>& presetId,
    bool metric) const
{
    // An empty list or an id that matches nothing leaves the table untouched, and the caller is
    // not told. The call inside has three arguments and therefore reaches the virtual overload,
    // which expects a single preset instead of the start values.
    if (const std::optional<QVariantMap> preset = selectedFeedAndSpeedPreset(startValues, presetId)) {
        transferFeedSpeedsToParameterTable(*preset, table, metric);
    }
}

void FeedSpeedsTransferrer::setPresetsFromJson(const QVariantList& presets, const ParameterTable& table,
                                               ToolSpecification& tool) const
{
    // The unit comes from the tool that receives the presets, not from the table.
    const bool metric = tool.getUnit() == NCUnit::MILLIMETERS;
    std::vector<std::shared_ptr<ToolFeedsAndSpeedsPreset>> converted;
    for (const QVariant& preset : presets) {
        // An element that is not a map turns into an empty map and is still converted, so the tool
        // gets one entry for each list element. The unique pointer becomes a shared one here.
        converted.push_back(presetFromJson(preset.toMap(), table, metric));
    }
    // The tool is changed only after all conversions are done. If presetFromJson throws halfway,
    // the tool keeps its previous presets.
    tool.setPresets(std::move(converted));
}

std::optional<QVariantMap>
FeedSpeedsTransferrer::selectedFeedAndSpeedPreset(const QVariantMap& startValues,
                                                  const std::optional<ToolFeedsAndSpeedsPresetId>& presetId)
{
    // A missing "presets" key yields an empty list, so it counts the same as having no presets.
    const QVariantList presets = startValues.value("presets").toList();
    if (presets.isEmpty()) {
        return std::nullopt;
    }
    // An unknown id does not fall back to the first preset. With presets A and B, no id selects A,
    // the id of B selects B, and the id of a deleted C gives std::nullopt. Calling front() relies
    // on the check for an empty list above.
    return presetId ? findPresetByGuid(presets, *presetId) : presets.front().toMap();
}

// Replaces just the three metadata keys and keeps the others, so feeds and speeds survive. An
// earlier guid is lost, and an id remembered from before no longer finds this preset.
void FeedSpeedsTransferrer::upgradeToDefaultPreset(QVariantMap& preset)
{
    const auto metadata = ToolFeedsAndSpeedsPreset::Metadata::createDefault();
    preset["guid"] = QString::fromStdWString(metadata.id().toString());
    preset["name"] = QString::fromStdWString(metadata.name());
    preset["description"] = QString::fromStdWString(metadata.description());
}

// Only the flag decides: a missing flag gives std::nullopt even if a number is stored, while a
// true flag without a number gives 0.0.
std::optional<double> FeedSpeedsTransferrer::readOptionalDoubleParameterFromJson(Row row, Row flagRow,
                                                                                 const QVariantMap& json, bool metric)
{
    if (!readBoolParameterFromJson(flagRow, json)) {
        return std::nullopt;
    }
    return readDoubleParameterFromJson(row, json, metric);
}

void FeedSpeedsTransferrer::writeOptionalDoubleParameterToJson(Row row, Row flagRow, std::optional<double> value,
                                                               bool metric, QVariantMap& json)
{
    writeBoolParameterFromJson(flagRow, value.has_value(), json);
    // Without a value, a number already stored under the row's key is not removed. It does no harm
    // to the reader, which tests the flag first.
    if (value) {
        writeDoubleParameterToJson(row, *value, metric, json);
    }
}

bool FeedSpeedsTransferrer::readBoolParameterFromJson(Row row, const QVariantMap& json)
{
    return json.value(parameterKey(row)).toBool();
}

// Multiplies by the factor that writeDoubleParameterToJson divides by. If the factor is 10, a
// stored 2 is read as 20, and 20 is written as 2 again. Changing one side alone would alter values
// on every round trip, and so would passing a different metric flag.
double FeedSpeedsTransferrer::readDoubleParameterFromJson(Row row, const QVariantMap& json, bool metric)
{
    return json.value(parameterKey(row)).toDouble() * jsonUnitFactor(getToolLibraryParameter(row), metric);
}

// Integers are stored as they are: there is no unit factor and hence no metric argument.
int FeedSpeedsTransferrer::readIntParameterFromJson(Row row, const QVariantMap& json)
{
    return json.value(parameterKey(row)).toInt();
}

std::wstring FeedSpeedsTransferrer::readStringParameterFromJson(Row row, const QVariantMap& json)
{
    return json.value(parameterKey(row)).toString().toStdWString();
}

std::optional<int> FeedSpeedsTransferrer::readOptionalIntParameterFromJson(Row row, Row flagRow,
                                                                           const QVariantMap& json)
{
    if (!readBoolParameterFromJson(flagRow, json)) {
        return std::nullopt;
    }
    return readIntParameterFromJson(row, json);
}

void FeedSpeedsTransferrer::writeBoolParameterFromJson(Row row, bool value, QVariantMap& json)
{
    json[parameterKey(row)] = value;
}

void FeedSpeedsTransferrer::writeDoubleParameterToJson(Row row, double value, bool metric, QVariantMap& json)
{
    json[parameterKey(row)] = value / jsonUnitFactor(getToolLibraryParameter(row), metric);
}

void FeedSpeedsTransferrer::writeIntParameterToJson(Row row, int value, QVariantMap& json)
{
    json[parameterKey(row)] = value;
}

void FeedSpeedsTransferrer::writeStringParameterToJson(Row row, const std::wstring& value, QVariantMap& json)
{
    json[parameterKey(row)] = QString::fromStdWString(value);
}

void FeedSpeedsTransferrer::writeOptionalIntParameterToJson(Row row, Row flagRow, std::optional<int> value,
                                                            QVariantMap& json)
{
    writeBoolParameterFromJson(flagRow, value.has_value(), json);
    if (value) {
        writeIntParameterToJson(row, *value, json);
    }
}

NCTool::Coolant FeedSpeedsTransferrer::readCoolantParameterFromJson(const QVariantMap& json)
{
    return NCTool::getAsCoolant(readStringParameterFromJson(Row::TOOL_COOLANT, json), NCTool::COOLANT_DISABLED);
}

void FeedSpeedsTransferrer::writeCoolantParameterToJson(NCTool::Coolant coolant, QVariantMap& json)
{
    // COOLANT_NOT_SET does not survive a round trip: it is stored with the text of
    // COOLANT_DISABLED, so the map always names a definite state.
    const NCTool::Coolant stored = coolant == NCTool::COOLANT_NOT_SET ? NCTool::COOLANT_DISABLED : coolant;
    json[parameterKey(Row::TOOL_COOLANT)] = QString::fromStdString(NCTool::getCoolantAsString(stored));
}

// A map without the key counts as feed per minute, so data that lacks the flag needs its feeds
// under the per-minute rows.
ToolSpecification::FeedMode FeedSpeedsTransferrer::readFeedModeFromJson(const QVariantMap& json)
{
    return json.value(USE_FEED_PER_REVOLUTION_KEY).toBool() ? ToolSpecification::FEED_PER_REVOLUTION
                                                            : ToolSpecification::FEED_PER_MINUTE;
}

void FeedSpeedsTransferrer::writeFeedModeToJson(ToolSpecification::FeedMode mode, QVariantMap& json)
{
    json[USE_FEED_PER_REVOLUTION_KEY] = mode == ToolSpecification::FEED_PER_REVOLUTION;
}

// The result is per minute in both modes. The spindle speed matters only in per-revolution mode,
// where it must already have been read.
double FeedSpeedsTransferrer::readFeedParameterFromJson(Row perRevolutionRow, Row perMinuteRow,
                                                        ToolSpecification::FeedMode mode, double spindleSpeed,
                                                        const QVariantMap& json, bool metric)
{
    if (mode != ToolSpecification::FEED_PER_REVOLUTION) {
        return readDoubleParameterFromJson(perMinuteRow, json, metric);
    }
    // A stored 0.2 per revolution at a spindle speed of 1000 gives 200 per minute. The unit factor
    // is applied to the per-revolution value first, through its own row.
    return LinkedParameter::calculateFeedPerMinute(readDoubleParameterFromJson(perRevolutionRow, json, metric),
                                                   spindleSpeed);
}

void FeedSpeedsTransferrer::writeFeedParameterToJson(Row perRevolutionRow, Row perMinuteRow,
                                                     ToolSpecification::FeedMode mode, double feed, double spindleSpeed,
                                                     bool metric, QVariantMap& json)
{
    // The map must already hold the same mode, so writeFeedModeToJson has to run first. Otherwise
    // a reader could look under the row that was not written, and would get zero.
    VORN_EXPECTS(json.contains(USE_FEED_PER_REVOLUTION_KEY) && readFeedModeFromJson(json) == mode);
    if (mode == ToolSpecification::FEED_PER_REVOLUTION) {
        // Reverses the conversion on reading: 200 per minute at a spindle speed of 1000 is stored
        // as 0.2. Reading it back gives the same feed only with the same spindle speed.
        writeDoubleParameterToJson(perRevolutionRow, LinkedParameter::calculateFeedPerRevolution(feed, spindleSpeed),
                                   metric, json);
    } else {
        writeDoubleParameterToJson(perMinuteRow, feed, metric, json);
    }
}

// A map without expressions is treated like one with an empty set: nothing is assigned, and
// details keeps the expressions it already has.
void FeedSpeedsTransferrer::readExpressionsFromJson(const QVariantMap& json,
                                                    ToolFeedsAndSpeedsPresetDetailsBase& details)
{
    const QVariantMap expressions = ParameterExpressionConverter::getExpressionsMap(json).value_or(QVariantMap());
    for (const auto& [name, text] : expressions.asKeyValueRange()) {
        details.setExpression(name.toStdWString(), text.toString().toStdWString());
    }
}

void FeedSpeedsTransferrer::writeExpressionsToJson(const ToolFeedsAndSpeedsPresetDetailsBase& details,
                                                   QVariantMap& json)
{
    ParameterExpressionConverter::addExpressionsToToolMap(details.getExpressions(), json);
}

// Uses the same three keys as copyPresetMetadataToJson and upgradeToDefaultPreset, so a renamed
// key has to change in all of them. A missing name or description becomes empty text.
ToolFeedsAndSpeedsPreset::Metadata FeedSpeedsTransferrer::extractPresetMetadata(const QVariantMap& json)
{
    return {ToolFeedsAndSpeedsPresetIdFactory::makeId(json), json.value("name").toString().toStdWString(),
            json.value("description").toString().toStdWString()};
}

// Returns a new map, which a writer can take as its start and then fill with the values.
QVariantMap FeedSpeedsTransferrer::copyPresetMetadataToJson(const ToolFeedsAndSpeedsPreset& preset)
{
    return {{"guid", QString::fromStdWString(preset.id().toString())},
            {"name", QString::fromStdWString(preset.name())},
            {"description", QString::fromStdWString(preset.description())}};
}

// A parameter that the table lacks is skipped without an error and adds no key, so one list of
// rows can serve tables with different parameters.
void FeedSpeedsTransferrer::transferParameterToMap(const Row& row, const ParameterTable& table, QVariantMap& json,
                                                   bool metric)
{
    const ToolLibraryParameter& entry = getToolLibraryParameter(row);
    const auto parameter = table.getParameterNoThrow(entry.parameterName);
    if (!parameter) {
        return;
    }
    if (holdsText(*parameter)) {
        TransferUtil::transferString(table, entry.parameterName, json, parameterKey(row));
    } else {
        // Passes the reciprocal of the factor because values leave the table here, matching the
        // division in writeDoubleParameterToJson. With a factor of 10, this is 0.1.
        TransferUtil::transferDouble(table, entry.parameterName, json, parameterKey(row), metric,
                                     1.0 / jsonUnitFactor(entry, metric));
    }
}

// The parameter's type in the table, not the type of the stored value, chooses the transfer. A
// parameter unknown to the table is skipped and not created.
void FeedSpeedsTransferrer::transferParameterToTable(const Row& row, const QVariantMap& json, ParameterTable& table,
                                                     bool metric)
{
    const ToolLibraryParameter& entry = getToolLibraryParameter(row);
    const auto parameter = table.getParameterNoThrow(entry.parameterName);
    if (!parameter) {
        return;
    }
    if (holdsText(*parameter)) {
        TransferUtil::transferString(json, parameterKey(row), table, entry.parameterName);
    } else {
        // Passes the factor itself, the opposite of transferParameterToMap, since values go from
        // JSON into the table.
        TransferUtil::transferDouble(json, parameterKey(row), table, entry.parameterName, metric,
                                     jsonUnitFactor(entry, metric), TransferUtil::DECIMALS);
    }
}

// Keeps the order of the tool's presets, which matters because selection without an id takes the
// first. The pointers are dereferenced, so none may be null. An exception from jsonFromPreset
// abandons the whole list.
QVariantList FeedSpeedsTransferrer::transferToolSpecificationToMultipleFeedSpeeds(const ToolSpecification& tool) const
{
    QVariantList presets;
    for (const auto& preset : tool.getPresets()) {
        presets.append(jsonFromPreset(*preset, tool));
    }
    return presets;
}

} // namespace Vorn::Tools
