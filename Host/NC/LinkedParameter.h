#pragma once

#include "Host/Export.h"

namespace Vorn {

/// The relations between cutting values, all in the tool's unit and per minute: v_c = π·D·n and v_f = f_z·z·n = f_n·n.
/// A divisor of zero gives 0.
class HOST_EXPORT LinkedParameter {
public:
    static double calculateSurfaceSpeed(double spindleSpeed, double diameter);
    static double calculateSpindleSpeed(double surfaceSpeed, double diameter);
    static double calculateCuttingFeedrate(double feedPerTooth, int numberOfFlutes, double spindleSpeed);
    static double calculateFeedPerTooth(double feed, int numberOfFlutes, double spindleSpeed);
    static double calculateFeedPerMinute(double feedPerRevolution, double spindleSpeed);
    static double calculateFeedPerRevolution(double feed, double spindleSpeed);
};

} // namespace Vorn
