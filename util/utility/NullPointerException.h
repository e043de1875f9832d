#pragma once

#include "Host/Export.h"

#include <stdexcept>

namespace Vorn {

/// Thrown when a null SafePointer or Reference is used.
class HOST_EXPORT NullPointerException : public std::logic_error {
public:
    NullPointerException() : std::logic_error("Null pointer") {}

    /// Fails the contract check "object" and throws. The host defines it, beside its contract checks.
    [[noreturn]] static void raise();
};

} // namespace Vorn
