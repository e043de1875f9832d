#pragma once

#include "Host/Core/ToolFeedsAndSpeedsPreset.h"
#include "Host/Core/ToolSpecification.h"
#include "Host/NC/NCTool.h"
#include "Host/Parameters/ParameterTable.h"
#include "ToolLibrary/Catalogue/ToolLibraryParametersEnum.h"
#include "ToolLibrary/Export.h"

#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <string>

namespace Vorn::Tools {

/// Converts the feed and speed presets of one process kind between the tool model, a parameter table and the
/// "start-values" section of a tool object. Transferrers hold no state, so any thread may use them.
class TOOLLIBRARY_EXPORT FeedSpeedsTransferrer {
public:
    /// Null for a type that carries no presets.
    static std::unique_ptr<FeedSpeedsTransferrer> make(ToolGeometry::Type type);
    static std::unique_ptr<FeedSpeedsTransferrer> make(const ToolSpecification& tool);

    /// Writes the values of one preset into the table.
    virtual void transferFeedSpeedsToParameterTable(const QVariantMap& preset, ParameterTable& table,
                                                    bool metric) const = 0;
    virtual ~FeedSpeedsTransferrer() = default;
    virtual QVariantMap transferParameterTableToSingleFeedSpeeds(const ParameterTable& table, bool metric) const = 0;

    /// Throws `std::invalid_argument` for a preset of another process kind.
    virtual QVariantMap jsonFromPreset(const ToolFeedsAndSpeedsPreset& preset, const ToolSpecification& tool) const = 0;
    virtual std::unique_ptr<ToolFeedsAndSpeedsPreset>
    presetFromJson(const QVariantMap& preset, const ParameterTable& table, bool metric) const = 0;
    virtual QVariantMap transferToolSpecificationToSingleFeedSpeeds(const ToolSpecification& tool) const = 0;

    /// The "start-values" of the tool. One without presets gets a default preset of its current values.
    QVariantMap transferToolSpecificationToFeedSpeeds(const ToolSpecification& tool) const;
    QVariantMap transferParameterTableToFeedSpeeds(const ParameterTable& table, bool metric) const;

    /// Writes the selected preset, if there is one, into the table.
    void transferFeedSpeedsToParameterTable(const QVariantMap& startValues, ParameterTable& table,
                                            const std::optional<ToolFeedsAndSpeedsPresetId>& presetId,
                                            bool metric) const;

    /// Replaces all presets of the tool, also by none.
    void setPresetsFromJson(const QVariantList& presets, const ParameterTable& table, ToolSpecification& tool) const;

    /// The first preset with the identity or, without an identity, the first of all.
    static std::optional<QVariantMap>
    selectedFeedAndSpeedPreset(const QVariantMap& startValues,
                               const std::optional<ToolFeedsAndSpeedsPresetId>& presetId);

    /// Gives the preset a new identity and the default name and description.
    static void upgradeToDefaultPreset(QVariantMap& preset);

    // An optional value is stored with a flag: the flag is always written, and the value counts only when it is true.
    static std::optional<double> readOptionalDoubleParameterFromJson(ToolLibraryParametersEnum row,
                                                                     ToolLibraryParametersEnum flagRow,
                                                                     const QVariantMap& json, bool metric);
    static void writeOptionalDoubleParameterToJson(ToolLibraryParametersEnum row, ToolLibraryParametersEnum flagRow,
                                                   std::optional<double> value, bool metric, QVariantMap& json);

protected:
    using Row = ToolLibraryParametersEnum;

    static constexpr const char* USE_FEED_PER_REVOLUTION_KEY = "use-feed-per-revolution";

    // One value under the key of its catalogue row. A missing key reads as false, zero or the empty text.
    static bool readBoolParameterFromJson(Row row, const QVariantMap& json);
    static double readDoubleParameterFromJson(Row row, const QVariantMap& json, bool metric);
    static int readIntParameterFromJson(Row row, const QVariantMap& json);
    static std::wstring readStringParameterFromJson(Row row, const QVariantMap& json);
    static std::optional<int> readOptionalIntParameterFromJson(Row row, Row flagRow, const QVariantMap& json);
    static void writeBoolParameterFromJson(Row row, bool value, QVariantMap& json);
    static void writeDoubleParameterToJson(Row row, double value, bool metric, QVariantMap& json);
    static void writeIntParameterToJson(Row row, int value, QVariantMap& json);
    static void writeStringParameterToJson(Row row, const std::wstring& value, QVariantMap& json);
    static void writeOptionalIntParameterToJson(Row row, Row flagRow, std::optional<int> value, QVariantMap& json);

    static NCTool::Coolant readCoolantParameterFromJson(const QVariantMap& json);
    static void writeCoolantParameterToJson(NCTool::Coolant coolant, QVariantMap& json);

    static ToolSpecification::FeedMode readFeedModeFromJson(const QVariantMap& json);
    static void writeFeedModeToJson(ToolSpecification::FeedMode mode, QVariantMap& json);

    // A feed that the model holds per minute is stored under the row that the mode names, and only there.
    static double readFeedParameterFromJson(Row perRevolutionRow, Row perMinuteRow, ToolSpecification::FeedMode mode,
                                            double spindleSpeed, const QVariantMap& json, bool metric);
    static void writeFeedParameterToJson(Row perRevolutionRow, Row perMinuteRow, ToolSpecification::FeedMode mode,
                                         double feed, double spindleSpeed, bool metric, QVariantMap& json);

    static void readExpressionsFromJson(const QVariantMap& json, ToolFeedsAndSpeedsPresetDetailsBase& details);
    static void writeExpressionsToJson(const ToolFeedsAndSpeedsPresetDetailsBase& details, QVariantMap& json);

    static ToolFeedsAndSpeedsPreset::Metadata extractPresetMetadata(const QVariantMap& json);
    static QVariantMap copyPresetMetadataToJson(const ToolFeedsAndSpeedsPreset& preset);

    // One value between the parameter and the key that a catalogue row names, for transferrers of the host.
    static void transferParameterToMap(const Row& row, const ParameterTable& table, QVariantMap& json, bool metric);
    static void transferParameterToTable(const Row& row, const QVariantMap& json, ParameterTable& table, bool metric);

private:
    QVariantList transferToolSpecificationToMultipleFeedSpeeds(const ToolSpecification& tool) const;
};

} // namespace Vorn::Tools
