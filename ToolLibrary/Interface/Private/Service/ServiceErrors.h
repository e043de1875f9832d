#pragma once

#include "Host/Hub/HubException.h"
#include "Host/Interface/Exception.h"

#include <type_traits>

namespace Vorn::ToolLibraries {

/// Runs `work` and turns an error of the hub platform into an IOError, which a batch reports as one item's failure.
template <class Work>
std::invoke_result_t<Work> translatingHubErrors(Work&& work)
{
    try {
        return work();
    } catch (const Jb::HubLibrariesCache::Exception& error) {
        throw IOError(error.what(), error.translatedWhat());
    }
}

} // namespace Vorn::ToolLibraries
