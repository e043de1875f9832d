#pragma once

#include "Host/Export.h"
#include "Host/Platform/Setting.h"

namespace Jb {

/// The options that the application is started with.
struct HOST_EXPORT BootstrapOptionGroup {
    static constexpr unsigned AMERICAN_ENGLISH = 1033;

    static BootstrapOptionGroup* get();

    unsigned userLanguageId() const { return languageId.get(); }

    /// The user's language as a Windows language identifier, on every platform.
    Vorn::Setting<unsigned> languageId{AMERICAN_ENGLISH};
};

} // namespace Jb
