#pragma once

#include <mutex>
#include <utility>

namespace Vorn {

/// A piece of process-wide state. Any thread may read it; an application sets it for good, a test for a scope.
template <class T>
class Setting {
public:
    /// Puts the former value back when it ends.
    class [[nodiscard]] Scope {
    public:
        Scope(Setting& setting, T value) : m_setting(setting), m_former(setting.set(std::move(value))) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { m_setting.set(std::move(m_former)); }

    private:
        Setting& m_setting;
        T m_former;
    };

    Setting() = default;
    explicit Setting(T value) : m_value(std::move(value)) {}

    T get() const
    {
        const std::lock_guard lock(m_mutex);
        return m_value;
    }

    /// Returns the former value.
    T set(T value)
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_value, std::move(value));
    }

    Scope scoped(T value) { return Scope(*this, std::move(value)); }

private:
    mutable std::mutex m_mutex;
    T m_value{};
};

} // namespace Vorn
