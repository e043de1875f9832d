/*
 * Keeps one switch per name, created without a value on first request. Map entries never move, so
 * returned references stay valid after the lock is released.
 */
#include "Host/Core/FeatureFlag.h"

#include <map>
#include <mutex>
#include <string>

namespace Vorn {

Setting<std::optional<bool>>& FeatureFlag::setting(std::string_view name)
{
    static std::mutex s_mutex;
    static std::map<std::string, Setting<std::optional<bool>>> s_switches;

    const std::lock_guard lock(s_mutex);
    return s_switches[std::string(name)];
}

bool FeatureFlag::enabled(std::string_view name, bool byDefault)
{
    return setting(name).get().value_or(byDefault);
}

} // namespace Vorn
