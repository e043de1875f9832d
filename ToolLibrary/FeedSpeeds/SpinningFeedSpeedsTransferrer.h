/*
 * Supplies the part of reading and writing that presets of rotating tools have in common. A
 * derived transferrer calls the static helpers from its own readDetails and writePreset, and adds
 * its own values to the details or the map that they return. Both directions walk one list of
 * rows, while coolant, expressions and derived numbers are handled beside it.
 */
#pragma once

#include "Host/NC/LinkedParameter.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/FeedSpeeds/TypedFeedSpeedsTransferrer.h"

namespace Vorn::Tools {

/// What the presets of all rotating tools share: coolant, spindle speed and five feeds. The feed per tooth and the
/// surface speed are written for other readers of the file, and never read back.
template <typename Preset>
class TOOLLIBRARY_EXPORT SpinningFeedSpeedsTransferrer : public TypedFeedSpeedsTransferrer<Preset> {
    using Base = TypedFeedSpeedsTransferrer<Preset>;

public:
    using typename Base::Details;

protected:
    using Row = ToolLibraryParametersEnum;

    static Details spinningPresetDetailsFromJson(const QVariantMap& json, bool metric)
    {
        Details details;
        // The prefix is needed here and below: names from a base class that depends on a template
        // parameter are not found without it.
        details.coolant = Base::readCoolantParameterFromJson(json);
        Base::readValues(SPINNING_VALUES, json, metric, details);
        Base::readExpressionsFromJson(json, details);
        return details;
    }

    static QVariantMap jsonFromSpinningPreset(const Preset& preset, double diameter, int numberOfFlutes, bool metric)
    {
        const Details& details = preset.details();
        // Computed anew on each write, so it follows the stored feed and speed. A cutting feed of
        // 1200 per minute with 4 flutes at 3000 revolutions gives 1200 / (4 * 3000) = 0.1 per
        // tooth.
        const double feedPerTooth =
            LinkedParameter::calculateFeedPerTooth(details.feedCutting, numberOfFlutes, details.spindleSpeed);
        const double surfaceSpeed = LinkedParameter::calculateSurfaceSpeed(details.spindleSpeed, diameter);

        // The metadata helper creates the map, and everything else is added to it.
        QVariantMap json = Base::copyPresetMetadataToJson(preset);
        Base::writeCoolantParameterToJson(details.coolant, json);
        Base::writeValues(SPINNING_VALUES, details, metric, json);
        Base::writeDoubleParameterToJson(Row::FEED_PER_TOOTH, feedPerTooth, metric, json);
        Base::writeDoubleParameterToJson(Row::SURFACE_SPEED, surfaceSpeed, metric, json);
        Base::writeExpressionsToJson(details, json);
        return json;
    }

    /// Per minute, which is what is read back, and per revolution.
    static void writePlungeFeedInBothForms(const Details& details, bool metric, QVariantMap& json)
    {
        const double perRevolution =
            LinkedParameter::calculateFeedPerRevolution(details.feedPlunge, details.spindleSpeed);
        Base::writeDoubleParameterToJson(Row::PLUNGE_FEED, details.feedPlunge, metric, json);
        Base::writeDoubleParameterToJson(Row::FEED_PER_REVOLUTION, perRevolution, metric, json);
    }

private:
    // Any row added here is both read and written, for each tool kind that derives from this
    // class.
    static constexpr typename Base::Value SPINNING_VALUES[] = {
        {Row::SPINDLE_SPEED, &Details::spindleSpeed},     {Row::CUTTING_FEED, &Details::feedCutting},
        {Row::LEAD_IN_FEED, &Details::feedEntry},         {Row::LEAD_OUT_FEED, &Details::feedExit},
        {Row::TRANSITION_FEED, &Details::feedTransition}, {Row::RAMP_FEED, &Details::feedRamp},
    };
};

} // namespace Vorn::Tools
