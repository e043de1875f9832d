/*
 * Makes tl::expected and its make_unexpected available in namespace Jb.
 */
#pragma once

#include <tl/expected.hpp>

namespace Jb {

template <class T, class E>
using expected = tl::expected<T, E>;

using tl::make_unexpected;

} // namespace Jb
