/*
 * Builds the shareable geometry objects and reads STEP text from a stream. The text is kept as it
 * was read and is not parsed here.
 */
#include "Host/NC/Tool3DGeometry.h"

#include <array>
#include <istream>
#include <utility>

namespace Vorn {

Tool3DGeometryBase::Tool3DGeometryBase(std::wstring id, std::optional<std::wstring> fileName)
    : m_id(std::move(id)), m_fileName(std::move(fileName))
{
}

ToolPlaceholder3DGeometry::ToolPlaceholder3DGeometry(std::wstring id, std::optional<std::wstring> fileName)
    : Tool3DGeometryBase(std::move(id), std::move(fileName))
{
}

ToolQELGeometry::ToolQELGeometry(std::wstring id, std::string stepText, std::optional<std::wstring> fileName)
    : Tool3DGeometryBase(std::move(id), std::move(fileName)), m_stepText(std::move(stepText))
{
}

std::unique_ptr<ToolQELGeometry> ToolQELGeometry::load(const std::wstring& id, std::istream& stream)
{
    std::string stepText;
    std::array<char, 16384> block{};
    while (stream) {
        stream.read(block.data(), block.size());
        // The last read usually comes up short and sets the fail state, yet its characters count:
        // 20000 bytes arrive as 16384 and then 3616.
        stepText.append(block.data(), static_cast<std::size_t>(stream.gcount()));
    }
    // Tests bad() and not fail(), which is also set at a normal end of the stream.
    if (stream.bad() || stepText.empty()) {
        return nullptr;
    }
    return std::make_unique<ToolQELGeometry>(id, std::move(stepText));
}

std::unique_ptr<ToolQELGeometry> ToolQELGeometry::copy(const std::wstring& newId) const
{
    // Copies the whole text, and keeps the file name along with it.
    return std::make_unique<ToolQELGeometry>(newId, m_stepText, geometryFileName());
}

} // namespace Vorn
