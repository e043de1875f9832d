#pragma once

#include "Host/Export.h"

#include <QHashFunctions>
#include <QUuid>

#include <compare>
#include <string>
#include <string_view>

namespace Vorn {

/// A globally unique identifier; all zeros until one is generated or read. GUIDs order as their texts do.
class HOST_EXPORT Guid {
public:
    Guid() = default;

    static Guid create();

    /// Reads either letter case, with or without braces. Any other text gives an invalid GUID.
    static Guid fromString(std::string_view text);

    void generate() { *this = create(); }
    bool isValid() const { return !m_uuid.isNull(); }

    /// In lower case, without braces.
    std::string asString() const;
    std::wstring asWString() const;

    /// Negative, zero or positive.
    int compare(const Guid& other) const;
    bool operator==(const Guid& other) const { return m_uuid == other.m_uuid; }
    std::strong_ordering operator<=>(const Guid& other) const { return compare(other) <=> 0; }

    std::size_t hash() const { return qHashBits(&m_uuid, sizeof m_uuid); }

private:
    explicit Guid(const QUuid& uuid) : m_uuid(uuid) {}

    QUuid m_uuid;
};

} // namespace Vorn

template <>
struct std::hash<Vorn::Guid> {
    std::size_t operator()(const Vorn::Guid& guid) const { return guid.hash(); }
};
