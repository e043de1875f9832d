/*
 * Converts between speeds and feeds with plain products, and with quotients that give 0 when no
 * finite result exists.
 */
#include "Host/NC/LinkedParameter.h"

#include <cmath>
#include <numbers>

namespace Vorn {

namespace {

double quotientOrZero(double dividend, double divisor)
{
    // A zero divisor is caught here; the check below also turns an overflowing quotient, such as
    // 1e300 / 1e-300, or a NaN into 0.
    const double quotient = divisor != 0 ? dividend / divisor : 0;
    return std::isfinite(quotient) ? quotient : 0;
}

} // namespace

// A diameter of 10 at 1000 revolutions gives about 31416 per minute, in the unit of the diameter.
double LinkedParameter::calculateSurfaceSpeed(double spindleSpeed, double diameter)
{
    return std::numbers::pi * diameter * spindleSpeed;
}

double LinkedParameter::calculateSpindleSpeed(double surfaceSpeed, double diameter)
{
    return quotientOrZero(surfaceSpeed, std::numbers::pi * diameter);
}

double LinkedParameter::calculateCuttingFeedrate(double feedPerTooth, int numberOfFlutes, double spindleSpeed)
{
    return feedPerTooth * numberOfFlutes * spindleSpeed;
}

double LinkedParameter::calculateFeedPerTooth(double feed, int numberOfFlutes, double spindleSpeed)
{
    // The flutes are multiplied as a double: 600 / (3 * 1000) gives 0.2.
    return quotientOrZero(feed, numberOfFlutes * spindleSpeed);
}

double LinkedParameter::calculateFeedPerMinute(double feedPerRevolution, double spindleSpeed)
{
    return feedPerRevolution * spindleSpeed;
}

double LinkedParameter::calculateFeedPerRevolution(double feed, double spindleSpeed)
{
    return quotientOrZero(feed, spindleSpeed);
}

} // namespace Vorn
