#pragma once

#include "Host/Export.h"

#include <json/value.h>

#include <string>
#include <string_view>

/// jsoncpp values from and to compact text.
///
/// jsoncpp's own reader takes its decimal separator from the global locale, and its writer gives 0.1 seventeen digits.
namespace Vorn::MinifiedJsonCpp {

/// Reads JSON text, comments allowed. Of a text that breaks off, `value` keeps what stands before the break.
HOST_EXPORT bool read(std::string_view text, Json::Value& value);

/// The value of a JSON text, or null when the text is not JSON.
HOST_EXPORT Json::Value parse(std::string_view text);

HOST_EXPORT std::string write(const Json::Value& value);

} // namespace Vorn::MinifiedJsonCpp
