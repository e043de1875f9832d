#pragma once

#include <string>
#include <string_view>

/// The pieces of the text that `QJsonDocument::toJson` writes, for the writers that give its bytes without building
/// Qt's form of a document first.
namespace Vorn::ToolLibraries::QtJsonText {

/// A UTF-8 text between quotes, with the escapes that Qt writes.
void appendString(std::string_view utf8, std::string& json);

/// A whole real up to 2^53 as an integer, one that is not finite as null, and any other in its shortest form.
void appendReal(double real, std::string& json);

} // namespace Vorn::ToolLibraries::QtJsonText
