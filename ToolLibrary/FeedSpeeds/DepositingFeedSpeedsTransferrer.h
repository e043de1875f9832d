/*
 * Declares the transferrers for depositing presets as a template method. The abstract base fixes
 * the sequence, common values first and process values second, and leaves two hooks to the
 * concrete classes for laser powder, laser wire and electric arc wire. Callers use the two public
 * functions, which forward to the typed base class and to the overrides here.
 */
#pragma once

#include "Host/Core/ToolFeedsAndSpeedsPreset.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/FeedSpeeds/TypedFeedSpeedsTransferrer.h"

#include <optional>

namespace Vorn::Tools {

/// All depositing heads share one preset class. Each stores the common values and those of its own process.
class TOOLLIBRARY_EXPORT DepositingFeedSpeedsTransferrer
    : public TypedFeedSpeedsTransferrer<DepositingToolFeedsAndSpeedsPreset> {
public:
    using Preset = DepositingToolFeedsAndSpeedsPreset;

    Preset depositingPresetFromJson(const QVariantMap& json, const std::optional<ParameterTable>& table,
                                    bool metric) const
    {
        return readPreset(json, table, metric);
    }

    // An empty cutter is enough, because writePreset ignores that argument.
    QVariantMap jsonFromDepositingPreset(const Preset& preset) const { return writePreset(preset, {}); }

protected:
    static void depositingPresetFromJson_common(const QVariantMap& json, bool metric, Details& details);
    static void jsonFromDepositingPreset_common(const Details& details, bool metric, QVariantMap& json);

private:
    // The hooks are private: a derived class supplies them, but the calls come from readDetails
    // and writePreset. Both get an object that already holds the common values and should only add
    // to it. A new process needs both, covering the same rows.
    virtual void readProcessValues(const QVariantMap& json, bool metric, Details& details) const = 0;
    virtual void writeProcessValues(const Details& details, bool metric, QVariantMap& json) const = 0;

    Details readDetails(const QVariantMap& json, bool metric) const override;
    QVariantMap writePreset(const Preset& preset, const Cutter& cutter) const override;
};

// The overrides are private in the concrete classes too, so they are reached through the base
// class.
class TOOLLIBRARY_EXPORT LaserPowderFeedSpeedsTransferrer : public DepositingFeedSpeedsTransferrer {
    void readProcessValues(const QVariantMap& json, bool metric, Details& details) const override;
    void writeProcessValues(const Details& details, bool metric, QVariantMap& json) const override;
};

class TOOLLIBRARY_EXPORT LaserWireFeedSpeedsTransferrer : public DepositingFeedSpeedsTransferrer {
    void readProcessValues(const QVariantMap& json, bool metric, Details& details) const override;
    void writeProcessValues(const Details& details, bool metric, QVariantMap& json) const override;
};

class TOOLLIBRARY_EXPORT ElectricArcWireFeedSpeedsTransferrer : public DepositingFeedSpeedsTransferrer {
    void readProcessValues(const QVariantMap& json, bool metric, Details& details) const override;
    void writeProcessValues(const Details& details, bool metric, QVariantMap& json) const override;
};

} // namespace Vorn::Tools
