/*
 * Implements the conversions between JSON, parameter tables, tools and presets once for any preset
 * class. Reading runs through readPreset, which calls the readDetails of the subclass, marks the
 * enabled values if there is a table, and adds metadata and unit. Writing first makes or checks a
 * typed preset and ends in the writePreset of the subclass, together with the cutter data from the
 * table or the tool. Subclasses can describe their plain numbers as lists of Value, which one pair
 * of loops reads and writes.
 */
#pragma once

#include "ToolLibrary/Export.h"
#include "ToolLibrary/FeedSpeeds/FeedSpeedsTransferrer.h"

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

namespace Vorn::Tools {

/// The operations of a transferrer for presets of class `Preset`, built on one reader and one writer that each process
/// kind supplies.
template <typename Preset>
class TOOLLIBRARY_EXPORT TypedFeedSpeedsTransferrer : public FeedSpeedsTransferrer {
public:
    using Details = typename Preset::Details;

    /// A number of the details, with the catalogue row under whose key it is stored.
    struct Value {
        ToolLibraryParametersEnum row;
        // A pointer to member, so that the same constant list can fill one details object and read
        // another.
        double Details::*member;
    };

    using FeedSpeedsTransferrer::transferFeedSpeedsToParameterTable;

    void transferFeedSpeedsToParameterTable(const QVariantMap& json, ParameterTable& table, bool metric) const override
    {
        // The table is used twice: its enabled state first marks the values of a temporary preset,
        // which is then written into that same table.
        readPreset(json, &table, metric).writeToParameters(table);
    }

    QVariantMap transferParameterTableToSingleFeedSpeeds(const ParameterTable& table, bool metric) const override
    {
        // A table carries no preset metadata, so the defaults are used. Details and preset get the
        // same unit, on which the writer relies when it asks the preset.
        const Preset preset(Metadata::createDefault(), unitOf(metric), Details(table, unitOf(metric)));
        return writePreset(preset, cutterOf(table, metric));
    }

    QVariantMap jsonFromPreset(const ToolFeedsAndSpeedsPreset& preset, const ToolSpecification& tool) const override
    {
        // The pointer form of the cast gives null for a preset of another class, which is refused
        // before any of its members are touched.
        const auto* const typed = dynamic_cast<const Preset*>(&preset);
        if (!typed) {
            throw std::invalid_argument("The preset belongs to another kind of tool.");
        }
        // Braces refuse a narrowing conversion, so the number of flutes is cast to the int that
        // Cutter holds.
        return writePreset(*typed, {tool.getDiameter(), static_cast<int>(tool.getNumberOfFlutes())});
    }

    std::unique_ptr<ToolFeedsAndSpeedsPreset> presetFromJson(const QVariantMap& json, const ParameterTable& table,
                                                             bool metric) const override
    {
        return std::make_unique<Preset>(readPreset(json, &table, metric));
    }

    QVariantMap transferToolSpecificationToSingleFeedSpeeds(const ToolSpecification& tool) const override
    {
        // Takes the tool's own unit for both preset and details. The preset is of the right class
        // by construction, so the type check in jsonFromPreset passes.
        return jsonFromPreset(Preset(Metadata::createDefault(), tool.getUnit(), Details(tool)), tool);
    }

protected:
    /// What the feed per tooth and the surface speed of a rotating tool are derived from.
    struct Cutter {
        // Zeros stand for a tool without cutter data. Writers that derive nothing from the cutter
        // are called with such an empty one.
        double diameter = 0.0;
        int numberOfFlutes = 0;
    };

    // Needs no regard for the parameter table: readPreset updates the enabled keys afterwards.
    virtual Details readDetails(const QVariantMap& json, bool metric) const = 0;
    virtual QVariantMap writePreset(const Preset& preset, const Cutter& cutter) const = 0;

    /// With a table, the preset learns which of its values that table has enabled.
    Preset readPreset(const QVariantMap& json, const ParameterTable* table, bool metric) const
    {
        Details details = readDetails(json, metric);
        if (table) {
            // Must happen before the details are moved into the preset below.
            details.updateEnabledKeys(*table);
        }
        return Preset(extractPresetMetadata(json), unitOf(metric), std::move(details));
    }

    Preset readPreset(const QVariantMap& json, const std::optional<ParameterTable>& table, bool metric) const
    {
        // An empty optional becomes a null pointer, so both forms share one reader.
        return readPreset(json, table ? &*table : nullptr, metric);
    }

    static void readValues(std::span<const Value> values, const QVariantMap& json, bool metric, Details& details)
    {
        for (const Value& value : values) {
            // Assigned without asking whether the key exists, so the previous value of the member
            // is lost in any case.
            details.*value.member = readDoubleParameterFromJson(value.row, json, metric);
        }
    }

    static void writeValues(std::span<const Value> values, const Details& details, bool metric, QVariantMap& json)
    {
        for (const Value& value : values) {
            writeDoubleParameterToJson(value.row, details.*value.member, metric, json);
        }
    }

    // Every unit other than millimeters is treated as inches, which matches unitOf.
    static bool isMetric(const Preset& preset) { return preset.unit() == NCUnit::MILLIMETERS; }

private:
    using Metadata = ToolFeedsAndSpeedsPreset::Metadata;

    static NCUnit::Unit unitOf(bool metric) { return metric ? NCUnit::MILLIMETERS : NCUnit::INCHES; }

    static Cutter cutterOf(const ParameterTable& table, bool metric)
    {
        // Without this parameter the diameter is not asked for either, and the cutter stays at
        // zeros.
        if (!table.hasParameter(L"tool_numberOfFlutes")) {
            return {};
        }
        return {table.getDouble(L"tool_diameter", metric ? Units::MILLIMETERS : Units::INCHES),
                table.getInt(L"tool_numberOfFlutes")};
    }
};

} // namespace Vorn::Tools
