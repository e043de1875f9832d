#include "ToolLibrary/Conversion/ToolFormatConverter.h"

#include "Host/Core/ToolError.h"
#include "Host/Parameters/VornParameters.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/Conversion/ParameterExpressionConverter.h"
#include "ToolLibrary/Conversion/SectionFields.h"
#include "ToolLibrary/Conversion/SectionValues.h"
#include "ToolLibrary/FeedSpeeds/FeedSpeedsTransferrer.h"

#include <string_view>

namespace Vorn::Tools {
namespace {

using namespace SectionValues;
using Converter = ToolFormatConverter;

std::vector<SectionField> topLevelFields(ToolGeometry::Type type)
{
    std::vector<SectionField> fields = productFields(L"tool_");
    fields.push_back({"type", L"tool_type", SectionField::TEXT});
    fields.push_back({"unit", L"tool_unit", SectionField::TEXT});
    if (type == ToolGeometry::TAPERED_MILL) {
        fields.push_back({"tapered-type", L"tool_taperedType", SectionField::TEXT});
    }
    if (!isAdaptiveItem(type)) {
        fields.push_back({"BMC", L"tool_material", SectionField::TEXT});
    }
    return fields;
}

bool hasMillGeometry(ToolGeometry::Type type)
{
    return ToolGeometry::isMill(type) || ToolGeometry::isDrill(type) || ToolGeometry::isProbe(type);
}

void addGrade(ToolGeometry::Type type, QVariantMap& tool)
{
    if (ToolGeometry::isMill(type)) {
        tool["GRADE"] = "Mill Generic";
    } else if (ToolGeometry::isDrill(type)) {
        tool["GRADE"] = "generic";
    }
}

// From the model.

QVariantMap identityOf(const ToolSpecification& tool)
{
    QVariantMap json{
        {"type", text(ToolSpecification::getToolTypeAsWideString(tool.getType()))},
        {"unit", text(NCUnit::getUnitAsString(tool.getUnit()))},
        {"guid", text(tool.getGUID())},
        {"description", text(tool.getDescription())},
        {"vendor", text(tool.getVendor())},
        {"product-id", text(tool.getProductId())},
        {"product-link", text(tool.getProductLink())},
        {"BMC", text(tool.getMaterial())},
    };
    addGrade(tool.getType(), json);
    if (tool.getType() == ToolGeometry::TAPERED_MILL) {
        json["tapered-type"] = text(ToolSpecification::getTaperedTypeAsString(tool.getTaperedType()));
    }
    return json;
}

void addTurningSections(const ToolSpecification& tool, QVariantMap& json)
{
    json["post-process"] = Converter::convertTurningPostProcessor(tool);
    json["geometry"] = Converter::convertTurningGeometry(tool);
    json["holder"] = Converter::convertTurningHolderGeometry(tool);
    json["setup"] = Converter::convertTurningSetup(tool);
    if (tool.hasAttachedToolBlock()) {
        json["tool-block"] = Converter::convertAdaptiveItem(tool);
    }
}

void addNonTurningSections(const ToolSpecification& tool, QVariantMap& json)
{
    const bool jet = ToolGeometry::isJetCutter(tool.getType());
    json["post-process"] = jet ? Converter::convertJetPostProcessor(tool) : Converter::convertPostProcessor(tool);
    json["geometry"] = jet ? Converter::convertJetGeometry(tool) : Converter::convertMillGeometry(tool);
    if (tool.hasHolder()) {
        json["holder"] = Converter::convertAdaptiveItem(tool);
    }
    if (tool.hasShaft()) {
        json["shaft"] = Converter::convertShaft(tool);
    }
}

QVariantMap workingToolToJson(const ToolSpecification& tool)
{
    QVariantMap json = identityOf(tool);
    if (ToolGeometry::isTurning(tool.getType())) {
        addTurningSections(tool, json);
    } else {
        addNonTurningSections(tool, json);
    }
    if (const auto transferrer = FeedSpeedsTransferrer::make(tool)) {
        json["start-values"] = transferrer->transferToolSpecificationToFeedSpeeds(tool);
    }
    return json;
}

// From the table.

bool isSet(const ParameterTable& table, std::wstring_view name)
{
    return table.hasParameter(name) && table.getBoolean(name);
}

QVariantMap attachedItemOf(SafePointer<ParameterTable> table)
{
    QVariantMap item;
    Converter::convertAdaptiveItem(table, item, typeOf(*table));
    return item;
}

// Into the table.

void setIfPresent(ParameterTable& table, std::wstring_view name, bool value)
{
    if (table.hasParameter(name)) {
        table.setParameter(name, value);
    }
}

void readPostProcess(const QVariantMap& tool, ParameterTable& table, bool turning)
{
    QVariantMap section = tool["post-process"].toMap();
    if (!tool.contains("post-process")) {
        Converter::initPostProcessorValues(section, turning);
    }
    Converter::transferPostProcessor(section, table, turning);
}

void readMounting(const QVariantMap& tool, ParameterTable& table, ToolGeometry::Type type)
{
    const bool hasHolder = tool.contains("holder");
    setIfPresent(table, L"holder_attached", hasHolder);
    setIfPresent(table, L"tool_block_attached", tool.contains("tool-block"));
    if (!ToolGeometry::isTurning(type)) {
        if (hasHolder) {
            Converter::convertAdaptiveItem(tool["holder"].toMap(), table, type);
        }
        return;
    }
    if (hasHolder) {
        Converter::convertTurningHolderGeometryVariantsToParameters(tool["holder"].toMap(), table, table.metric);
    } else {
        table.getParameter(L"tool_holderType")->set(L"");
    }
    Converter::transferTurningSetup(tool["setup"].toMap(), table);
    if (tool.contains("tool-block")) {
        Converter::convertAdaptiveItem(tool["tool-block"].toMap(), table, type);
    }
}

// Into the model, what a table cannot hold.

void readToolBlock(const QVariantMap& block, ToolSpecification& spec)
{
    spec.attachToolBlock();
    spec.setToolBlockGUID(wideText(block, "guid"));
    Converter::transferToolBlock(block, spec);
}

void readOutlines(const QVariantMap& tool, ToolGeometry::Type type, ToolSpecification& spec)
{
    if (ToolGeometry::isFormMill(type)) {
        spec.setCustomCutter(Converter::convertProfile(tool["geometry"].toMap().value("profile").toList()));
    }
    spec.removeHolder();
    spec.removeShaft();
    if (tool.contains("holder")) {
        const QVariantMap holder = tool["holder"].toMap();
        spec.attachHolder();
        spec.setHolderGUID(wideText(holder, "guid"));
        Converter::transferHolder(holder, spec);
    }
    if (tool.contains("shaft")) {
        spec.setShaft(Converter::convertSegments(tool["shaft"].toMap().value("segments").toList(), 0.0, 1.0));
    }
}

} // namespace

QVariantMap ToolFormatConverter::convert(const ToolSpecification& tool)
{
    QVariantMap json = isAdaptiveItem(tool.getType()) ? convertAdaptiveItem(tool) : workingToolToJson(tool);
    ParameterExpressionConverter::convertExpressions(tool, json);
    ToolErrorConverter::convertErrors(tool, json);
    return json;
}

QVariantMap ToolFormatConverter::convert(SafePointer<ParameterTable> table, bool metric)
{
    const ToolGeometry::Type type = typeOf(*table);
    QVariantMap tool = sectionFromTable(*table, topLevelFields(type), metric);
    addGrade(type, tool);
    if (isAdaptiveItem(type)) {
        convertAdaptiveItem(table, tool, type);
        return tool;
    }
    if (hasMillGeometry(type)) {
        spinningParametersToVariants(table, tool, metric);
    } else if (ToolGeometry::isTurning(type)) {
        turningParametersToVariants(table, tool, metric);
    } else if (ToolGeometry::isJetCutter(type)) {
        jetParametersToVariants(table, tool, metric);
    }
    const auto transferrer = FeedSpeedsTransferrer::make(type);
    if (transferrer && (!hasMillGeometry(type) || table->hasParameter(L"tool_feedPlunge"))) {
        tool["start-values"] = transferrer->transferParameterTableToFeedSpeeds(*table, table->metric);
    }
    return tool;
}

std::vector<ToolSpecification> ToolFormatConverter::convert(const QVariantList& tools,
                                                            std::optional<ToolFeedsAndSpeedsPresetId> presetId)
{
    std::vector<ToolSpecification> models;
    models.reserve(static_cast<std::size_t>(tools.size()));
    for (const QVariant& tool : tools) {
        convert(tool.toMap(), models.emplace_back(), presetId);
    }
    return models;
}

void ToolFormatConverter::convert(const QVariantMap& tool, ParameterTable& table,
                                  std::optional<ToolFeedsAndSpeedsPresetId> presetId)
{
    if (!tool.contains("type")) {
        return;
    }
    const ToolGeometry::Type type = typeOf(tool);
    const bool metric = isMetric(tool);
    VornParameters::initToolParameters(table, ToolSpecification::getStrategyType(type));
    table.metric = metric;
    table.initializeParser();
    sectionToTable(tool, topLevelFields(type), table, metric);
    if (isAdaptiveItem(type)) {
        convertAdaptiveItem(tool, table, type);
        return;
    }
    readPostProcess(tool, table, ToolGeometry::isTurning(type));
    if (tool.contains("geometry")) {
        transferGeometryVariantsToParameters(tool["geometry"].toMap(), table, metric);
        resetTaperedBallDiameter(type, table, tool);
    }
    if (const auto transferrer = FeedSpeedsTransferrer::make(type)) {
        transferrer->transferFeedSpeedsToParameterTable(tool["start-values"].toMap(), table, presetId, metric);
    }
    readMounting(tool, table, type);
}

void ToolFormatConverter::convert(const QVariantMap& tool, ToolSpecification& spec,
                                  std::optional<ToolFeedsAndSpeedsPresetId> presetId)
{
    if (!tool.contains("type")) {
        return;
    }
    ParameterTable table(Strategy::INVALID);
    convert(tool, table, presetId);
    convert(&table, tool, spec, table.metric);
    ParameterExpressionConverter::convertExpressions(tool, spec);
    ToolErrorConverter::convertErrors(tool, spec);
}

void ToolFormatConverter::convert(ParameterTable* table, const QVariantMap& tool, ToolSpecification& spec, bool)
{
    const ToolGeometry::Type type = typeOf(tool);
    spec.syncFromParameters(*table, false);
    spec.setGUID(wideText(tool, "guid"));
    spec.set3DGeometry(placeholderFor(geometryReferenceOf(tool)));
    if (ToolGeometry::isHolderOnly(type)) {
        transferHolder(tool, spec);
    }
    if (isAdaptiveItem(type)) {
        spec.setType(type);
        return;
    }
    if (const auto transferrer = FeedSpeedsTransferrer::make(type)) {
        transferrer->setPresetsFromJson(tool["start-values"].toMap().value("presets").toList(), *table, spec);
    }
    if (!ToolGeometry::isTurning(type)) {
        readOutlines(tool, type, spec);
    } else if (tool.contains("tool-block")) {
        readToolBlock(tool["tool-block"].toMap(), spec);
    }
}

void ToolFormatConverter::transferGeometryVariantsToParameters(const QVariantMap& geometry, ParameterTable& table,
                                                               bool metric)
{
    const ToolGeometry::Type type = typeOf(table);
    if (ToolGeometry::isTurning(type)) {
        turningInsertVariantsToParameters(geometry, table, metric);
    } else if (ToolGeometry::isJetCutter(type)) {
        jetGeometryVariantsToParameters(geometry, table, metric);
    } else if (hasMillGeometry(type)) {
        transferMillGeometryVariantsToParameters(geometry, table, metric);
    } else {
        VORN_CHECK(ToolGeometry::isDepositing(type));
    }
}

void ToolFormatConverter::spinningParametersToVariants(SafePointer<ParameterTable> table, QVariantMap& tool,
                                                       bool metric)
{
    convertPostProcessorValues(table, tool);
    if (table->hasParameter(L"tool_diameter")) {
        tool["geometry"] = millGeometryParametersToVariants(*table, metric);
    }
    if (isSet(*table, L"holder_attached")) {
        tool["holder"] = attachedItemOf(table);
    }
}

void ToolFormatConverter::turningParametersToVariants(SafePointer<ParameterTable> table, QVariantMap& tool, bool metric)
{
    convertTurningPostProcessorValues(table, tool);
    tool["geometry"] = turningInsertParametersToVariants(*table, metric);
    if (table->hasParameter(L"tool_holderType")) {
        QVariantMap holder{{"THSC", ""}};
        if (!table->getWideMessage(L"tool_holderType").empty()) {
            convertTurningHolderGeometryParametersToVariants(*table, holder, table->metric);
        }
        tool["holder"] = holder;
    }
    QVariantMap setup;
    convertTurningSetup(table, setup);
    tool["setup"] = setup;
    if (isSet(*table, L"tool_block_attached")) {
        tool["tool-block"] = attachedItemOf(table);
    }
}

void ToolFormatConverter::jetParametersToVariants(SafePointer<ParameterTable> table, QVariantMap& tool, bool metric)
{
    convertJetPostProcessorValues(table, tool);
    if (table->hasParameter(L"tool_kerfWidth")) {
        tool["geometry"] = jetGeometryParametersToVariants(*table, metric);
    }
}

} // namespace Vorn::Tools
