#pragma once

#include "util/utility/NullPointerException.h"

#include <concepts>
#include <memory>

namespace Vorn {

/// Base of objects whose SafePointers turn null when the object is destroyed.
class HOST_EXPORT SafePointerTarget {
public:
    SafePointerTarget() = default;
    // A copy is another object with a lifetime of its own.
    SafePointerTarget(const SafePointerTarget&) {}
    SafePointerTarget& operator=(const SafePointerTarget&) { return *this; }
    ~SafePointerTarget() = default;

    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

private:
    std::shared_ptr<const void> m_lifetime = std::make_shared<char>();
};

/// A pointer that owns nothing and tests for null on every use.
template <class T>
class SafePointer {
public:
    SafePointer() = default;
    SafePointer(std::nullptr_t) {}

    SafePointer(T* object) : m_object(object)
    {
        if constexpr (std::derived_from<T, SafePointerTarget>) {
            if (object) {
                m_lifetime = object->lifetime();
                m_isWatched = true;
            }
        }
    }

    /// The object, or null.
    T* get() const { return m_isWatched && m_lifetime.expired() ? nullptr : m_object; }

    bool isValid() const { return get() != nullptr; }
    explicit operator bool() const { return isValid(); }
    bool operator==(const SafePointer& other) const { return get() == other.get(); }

    T& operator*() const { return *operator->(); }

    T* operator->() const
    {
        T* object = get();
        if (!object) {
            NullPointerException::raise();
        }
        return object;
    }

private:
    T* m_object = nullptr;
    std::weak_ptr<const void> m_lifetime;
    bool m_isWatched = false;
};

} // namespace Vorn
