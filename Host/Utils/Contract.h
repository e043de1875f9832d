#pragma once

#include "Host/Export.h"
#include "Host/Platform/Setting.h"
#include "Host/Platform/TestMgr.h"

#include <functional>
#include <string>

/// Contract checks. They are evaluated only under the test harness, and the code goes on after a broken one.
namespace Vorn::Contract {

/// Hears of every broken contract, on the thread that broke it.
using Observer = std::function<void(const std::string& text, const char* file, int line)>;
HOST_EXPORT Setting<Observer>& observer();

HOST_EXPORT void report(const std::string& text, const char* file, int line);

} // namespace Vorn::Contract

#define VORN_CHECK_THAT(condition, text)                                                                               \
    (::Jb::Test::TestMgr::testing() && !(condition) ? ::Vorn::Contract::report(text, __FILE__, __LINE__) : void())
#define VORN_CHECK(condition) VORN_CHECK_THAT(condition, #condition)
#define VORN_EXPECTS(condition) VORN_CHECK_THAT(condition, "EXPECTS:" #condition)
#define VORN_UNEXPECTED(text) VORN_CHECK_THAT(false, text)
