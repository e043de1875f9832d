/*
 * Carries identifiers between QUuid and standard strings, and orders them field by field.
 */
#include "Host/Utils/Guid.h"

#include <cstring>
#include <tuple>

namespace Vorn {

Guid Guid::create()
{
    return Guid(QUuid::createUuid());
}

Guid Guid::fromString(std::string_view text)
{
    return Guid(QUuid::fromString(QLatin1String(text.data(), static_cast<qsizetype>(text.size()))));
}

std::string Guid::asString() const
{
    return m_uuid.toByteArray(QUuid::WithoutBraces).toStdString();
}

std::wstring Guid::asWString() const
{
    return m_uuid.toString(QUuid::WithoutBraces).toStdWString();
}

int Guid::compare(const Guid& other) const
{
    // These fields are numbers in native byte order: on a little-endian machine, comparing their
    // memory would rank 0x0100 below 0x0001.
    const auto head = std::tie(m_uuid.data1, m_uuid.data2, m_uuid.data3);
    const auto otherHead = std::tie(other.m_uuid.data1, other.m_uuid.data2, other.m_uuid.data3);
    if (head != otherHead) {
        return head < otherHead ? -1 : 1;
    }
    // Single bytes, already in text order.
    return std::memcmp(m_uuid.data4, other.m_uuid.data4, sizeof m_uuid.data4);
}

} // namespace Vorn
