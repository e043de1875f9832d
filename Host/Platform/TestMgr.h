#pragma once

#include "Host/Export.h"

namespace Jb::Test {

/// Tells whether the process runs under the test harness.
class HOST_EXPORT TestMgr {
public:
    static bool testing();
    static void setTesting(bool testing);
};

} // namespace Jb::Test
