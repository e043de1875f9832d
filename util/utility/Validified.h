#pragma once

#include <optional>
#include <utility>

namespace Vorn {

/// What a parser makes of a text: a value, or the mark that the text names none.
template <class T>
class Validified {
public:
    Validified() = default;
    Validified(T value) : m_value(std::move(value)) {}

    bool isValid() const { return m_value.has_value(); }

    /// Throws std::bad_optional_access when invalid.
    const T& value() const { return m_value.value(); }
    T valueOr(T fallback) const { return m_value.value_or(std::move(fallback)); }

private:
    std::optional<T> m_value;
};

} // namespace Vorn
