/*
 * Converts the "post-process" section for milling, jet and turning tools. Each field is defined
 * once as a constant, and three lists pick the fields that a kind of tool has. From a
 * ToolSpecification, sectionOf reads all values and keeps those in the list; on the table route
 * the same lists drive the shared section functions. The differences between the kinds thus lie in
 * the lists, apart from the starting values in initPostProcessorValues.
 */
#include "ToolLibrary/Conversion/ToolFormatConverter.h"

#include "ToolLibrary/Conversion/SectionFields.h"
#include "ToolLibrary/Conversion/SectionValues.h"

#include <span>

namespace Vorn::Tools {
namespace {

using namespace SectionValues;
using enum SectionField::Transfer;

// The key and the parameter name are held together here, and sectionOf and initPostProcessorValues
// take the key from the constant, so a renamed key changes everywhere at once.
const SectionField NUMBER{"number", L"tool_number", INTEGER};
const SectionField TURRET{"turret", L"tool_turret", INTEGER};
const SectionField DIAMETER_OFFSET{"diameter-offset", L"tool_diameterOffset", OFFSET};
const SectionField LENGTH_OFFSET{"length-offset", L"tool_lengthOffset", OFFSET};
const SectionField COMPENSATION_OFFSET{"compensation-offset", L"tool_compensationOffset", OFFSET};
const SectionField COMMENT{"comment", L"tool_comment", TEXT};
const SectionField BREAK_CONTROL{"break-control", L"tool_breakControl", BOOLEAN};
const SectionField MANUAL_CHANGE{"manual-tool-change", L"tool_manualToolChange", BOOLEAN};
const SectionField LIVE{"live", L"tool_live", BOOLEAN};

// The lists copy the constants above, so these must stay defined first: objects of one source file
// are initialised in the order of their definition.
const SectionField MILLING_FIELDS[] = {NUMBER,  TURRET,        DIAMETER_OFFSET, LENGTH_OFFSET,
                                       COMMENT, BREAK_CONTROL, MANUAL_CHANGE,   LIVE};
const SectionField JET_FIELDS[] = {NUMBER, DIAMETER_OFFSET, LENGTH_OFFSET, COMMENT, MANUAL_CHANGE};
const SectionField TURNING_FIELDS[] = {NUMBER, TURRET, COMPENSATION_OFFSET, COMMENT, BREAK_CONTROL, MANUAL_CHANGE};

// A field that is put in a list but not in the values below would appear in the section as an
// invalid QVariant, as the const lookup returns a default for an unknown key.
QVariantMap sectionOf(const ToolSpecification& tool, std::span<const SectionField> fields)
{
    const QVariantMap values{
        {NUMBER.key, tool.getNumber()},
        {TURRET.key, tool.getTurret()},
        {DIAMETER_OFFSET.key, tool.getDiameterOffset()},
        {LENGTH_OFFSET.key, tool.getLengthOffset()},
        {COMPENSATION_OFFSET.key, tool.getCompensationOffset()},
        {COMMENT.key, text(tool.getComment())},
        {BREAK_CONTROL.key, tool.hasBreakControl()},
        {MANUAL_CHANGE.key, tool.hasManualToolChange()},
        {LIVE.key, tool.isLive()},
    };
    QVariantMap section;
    for (const SectionField& field : fields) {
        section[field.key] = values[field.key];
    }
    return section;
}

} // namespace

QVariantMap ToolFormatConverter::convertPostProcessor(const ToolSpecification& tool)
{
    return sectionOf(tool, MILLING_FIELDS);
}

QVariantMap ToolFormatConverter::convertJetPostProcessor(const ToolSpecification& tool)
{
    return sectionOf(tool, JET_FIELDS);
}

QVariantMap ToolFormatConverter::convertTurningPostProcessor(const ToolSpecification& tool)
{
    return sectionOf(tool, TURNING_FIELDS);
}

void ToolFormatConverter::convertPostProcessorValues(SafePointer<ParameterTable> table, QVariantMap& tool)
{
    // Replaces the whole section, including keys that the list does not name.
    tool["post-process"] = sectionFromTable(*table, MILLING_FIELDS, table->metric);
}

void ToolFormatConverter::convertJetPostProcessorValues(SafePointer<ParameterTable> table, QVariantMap& tool)
{
    tool["post-process"] = sectionFromTable(*table, JET_FIELDS, table->metric);
}

void ToolFormatConverter::convertTurningPostProcessorValues(SafePointer<ParameterTable> table, QVariantMap& tool)
{
    tool["post-process"] = sectionFromTable(*table, TURNING_FIELDS, table->metric);
}

void ToolFormatConverter::initPostProcessorValues(QVariantMap& section, bool turning)
{
    // Other keys of the section stay as they are. With number and offset both 0, a later transfer
    // to the table finds them equal and resets the offset parameter instead of setting it to 0.
    section[NUMBER.key] = 0;
    if (turning) {
        section[COMPENSATION_OFFSET.key] = 0;
        section[TURRET.key] = 0;
    } else {
        section[DIAMETER_OFFSET.key] = 0;
        section[LENGTH_OFFSET.key] = 0;
    }
}

// There is no branch for jet tools: what is not turning takes the milling list, which contains all
// of the jet fields. Integers whose key is missing keep their value in the table.
void ToolFormatConverter::transferPostProcessor(const QVariantMap& section, ParameterTable& table, bool turning)
{
    if (turning) {
        transferTurningPostProcessor(section, table);
    } else {
        transferMillingPostProcessor(section, table);
    }
}

void ToolFormatConverter::transferMillingPostProcessor(const QVariantMap& section, ParameterTable& table)
{
    // The unit is passed because the shared function asks for it; no field in these lists is a
    // real number, so it has no effect on the result.
    sectionToTable(section, MILLING_FIELDS, table, table.metric);
}

void ToolFormatConverter::transferTurningPostProcessor(const QVariantMap& section, ParameterTable& table)
{
    sectionToTable(section, TURNING_FIELDS, table, table.metric);
}

} // namespace Vorn::Tools
