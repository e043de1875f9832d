#pragma once

#include "Host/Export.h"

#include <string>

namespace csv {

/// One cell: its text, and what that text reads as. Blanks around a number are ignored, and the decimal separator is
/// the point under every locale.
class HOST_EXPORT CSVField {
public:
    enum class Type {
        EMPTY,
        TEXT,
        INTEGER,     ///< Fits in 64 bits.
        BIG_INTEGER, ///< Does not.
        REAL         ///< Has a fraction or an exponent.
    };

    explicit CSVField(std::string text);

    const std::string& text() const { return m_text; }
    Type type() const { return m_type; }

    bool isEmpty() const { return m_type == Type::EMPTY; }
    bool isText() const { return m_type == Type::TEXT; }
    bool isInteger() const { return m_type == Type::INTEGER; }
    bool isNumber() const { return !isEmpty() && !isText(); }

    /// The value of a number cell; 0 for any other.
    double toDouble() const { return m_value; }

    /// The value of an integer cell. Throws `std::runtime_error` when it does not fit.
    int toInt() const;

private:
    std::string m_text;
    Type m_type = Type::TEXT;
    double m_value = 0.0;
};

} // namespace csv
