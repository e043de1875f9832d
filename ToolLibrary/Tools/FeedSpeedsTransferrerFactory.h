#pragma once

#include "Host/NC/ToolGeometry.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/FeedSpeeds/FeedSpeedsTransferrer.h"

#include <memory>

namespace Vorn::Tools {

class TOOLLIBRARY_EXPORT FeedSpeedsTransferrerFactory {
public:
    /// Null for a type that carries no presets. A type that no process claims counts as milling.
    static std::unique_ptr<FeedSpeedsTransferrer> makeFeedSpeedsTransferrer(ToolGeometry::Type type);

private:
    static std::unique_ptr<FeedSpeedsTransferrer> makeCuttingFeedSpeedsTransferrer(ToolGeometry::Type type);
    static std::unique_ptr<FeedSpeedsTransferrer> makeDepositingFeedSpeedsTransferrer(ToolGeometry::Type type);
};

} // namespace Vorn::Tools
