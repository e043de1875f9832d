#pragma once

#include "Host/Parameters/Strategy.h"

#include <QVariantMap>

namespace Vorn::Tools::Form {

/// Adds to a parameter object what the web form needs beyond the host's definition: titles of its own, lists of
/// standard values, and defaults that follow the tool type. The object must still hold its "id".
void applyWebToolLibraryHacks(Strategy::Type strategy, QVariantMap& parameter);

} // namespace Vorn::Tools::Form
