#pragma once

#include "Host/Utils/Abortable.h"

#include <rapidjson/document.h>

#include <string_view>

class QIODevice;

namespace Vorn::ToolLibraries {

/// Reads strict JSON into a RapidJSON document. RapidJSON's own `Parse` is no substitute: it rounds numbers wrongly,
/// and nests until the stack overflows.
///
/// A parse fails, and leaves the document's root as it was, for text that is not JSON, for a number outside the range
/// of a double, for nesting beyond the limit, and at the first end of an object after `abortable` was set. Bytes of a
/// string that are not UTF-8 become replacement characters.
class RapidJsonParser {
public:
    static constexpr int MAX_DEPTH = 256;

    /// The text is UTF-8, with or without a byte-order mark.
    static bool parse(std::string_view text, rapidjson::Document& target, const Abortable& abortable,
                      int maxDepth = MAX_DEPTH);

    /// Reads an open file block by block. Its first bytes tell UTF-8, UTF-16 and UTF-32 apart.
    static bool parse(QIODevice& file, rapidjson::Document& target, const Abortable& abortable);

    /// Gives `number` what a parse reads from the text of a number: an integer where one holds it, otherwise the
    /// nearest double. False, with `number` as it was, for a text that a parse refuses.
    static bool readNumber(std::string_view text, rapidjson::Value& number);
};

} // namespace Vorn::ToolLibraries
