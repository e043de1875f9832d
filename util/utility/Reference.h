#pragma once

#include "util/utility/NullPointerException.h"

#include <memory>

namespace Vorn {

/// A counted reference that keeps its object alive and tests for null on every use.
template <class T>
class Reference {
public:
    Reference() = default;
    Reference(std::nullptr_t) {}
    Reference(std::shared_ptr<T> object) : m_object(std::move(object)) {}

    /// The object, or null.
    T* get() const { return m_object.get(); }

    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const Reference&) const = default;

    T& operator*() const { return *operator->(); }

    T* operator->() const
    {
        if (!m_object) {
            NullPointerException::raise();
        }
        return get();
    }

private:
    std::shared_ptr<T> m_object;
};

} // namespace Vorn
