/*
 * Keeps one process-wide flag, atomic so that threads can share it without a lock.
 */
#include "Host/Platform/TestMgr.h"

#include <atomic>

namespace Jb::Test {

namespace {

std::atomic<bool> s_testing = false;

} // namespace

bool TestMgr::testing()
{
    return s_testing;
}

void TestMgr::setTesting(bool testing)
{
    s_testing = testing;
}

} // namespace Jb::Test
