/*
 * Chooses the object that transfers feeds and speeds for a tool type. The public method asks for
 * the process family first, and for jet cutting and depositing hands over to a helper that tells
 * the single types apart. The caller owns the result and has to expect null.
 */
#include "ToolLibrary/Tools/FeedSpeedsTransferrerFactory.h"

#include "ToolLibrary/FeedSpeeds/DepositingFeedSpeedsTransferrer.h"
#include "ToolLibrary/FeedSpeeds/HoleMakingFeedSpeedsTransferrer.h"
#include "ToolLibrary/FeedSpeeds/JetFeedSpeedsTransferrer.h"
#include "ToolLibrary/FeedSpeeds/MillingFeedSpeedsTransferrer.h"
#include "ToolLibrary/FeedSpeeds/ProbeFeedSpeedsTransferrer.h"
#include "ToolLibrary/FeedSpeeds/TurningFeedSpeedsTransferrer.h"

namespace Vorn::Tools {

// The first family that matches decides, so the order counts if a type belongs to several. Milling
// needs no test of its own, being what remains at the end.
std::unique_ptr<FeedSpeedsTransferrer> FeedSpeedsTransferrerFactory::makeFeedSpeedsTransferrer(ToolGeometry::Type type)
{
    if (ToolGeometry::isTurning(type)) {
        return std::make_unique<TurningFeedSpeedsTransferrer>();
    }
    if (ToolGeometry::isJetCutter(type)) {
        return makeCuttingFeedSpeedsTransferrer(type);
    }
    if (ToolGeometry::isDepositing(type)) {
        return makeDepositingFeedSpeedsTransferrer(type);
    }
    if (ToolGeometry::isProbe(type)) {
        return std::make_unique<ProbeFeedSpeedsTransferrer>();
    }
    // Boring is asked before general hole making, so a type that met both tests would be treated
    // as boring.
    if (ToolGeometry::isBoringHoleMaking(type)) {
        return std::make_unique<BoringHoleMakingFeedSpeedsTransferrer>();
    }
    if (ToolGeometry::isGeneralHoleMaking(type)) {
        return std::make_unique<GeneralHoleMakingFeedSpeedsTransferrer>();
    }
    // Has to come before the final return, which would otherwise give a holder a milling
    // transferrer.
    if (ToolGeometry::isHolderOnly(type)) {
        return nullptr;
    }
    return std::make_unique<MillingFeedSpeedsTransferrer>();
}

// A jet cutter type that is not listed here yields null and does not fall back to milling, because
// the caller returns this result directly. A new type therefore needs its own case.
std::unique_ptr<FeedSpeedsTransferrer>
FeedSpeedsTransferrerFactory::makeCuttingFeedSpeedsTransferrer(ToolGeometry::Type type)
{
    switch (type) {
    case ToolGeometry::LASER_CUTTER:
        return std::make_unique<LaserCutterFeedSpeedsTransferrer>();
    case ToolGeometry::PLASMA_CUTTER:
        return std::make_unique<PlasmaCutterFeedSpeedsTransferrer>();
    case ToolGeometry::WATERJET:
        return std::make_unique<WaterjetFeedSpeedsTransferrer>();
    default:
        return nullptr;
    }
}

// As with jet cutters, a depositing type without a case ends as null.
std::unique_ptr<FeedSpeedsTransferrer>
FeedSpeedsTransferrerFactory::makeDepositingFeedSpeedsTransferrer(ToolGeometry::Type type)
{
    switch (type) {
    case ToolGeometry::DEPOSITING_LASER_POWDER:
        return std::make_unique<LaserPowderFeedSpeedsTransferrer>();
    case ToolGeometry::DEPOSITING_LASER_WIRE:
        return std::make_unique<LaserWireFeedSpeedsTransferrer>();
    case ToolGeometry::DEPOSITING_ELECTRIC_ARC_WIRE:
        return std::make_unique<ElectricArcWireFeedSpeedsTransferrer>();
    default:
        return nullptr;
    }
}

} // namespace Vorn::Tools
