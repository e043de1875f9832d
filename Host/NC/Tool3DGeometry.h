#pragma once

#include "Host/Export.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace Vorn {

/// The solid model of a tool or tool block, known by its id. Geometries never change, so tools and threads share them.
class HOST_EXPORT Tool3DGeometryBase {
public:
    virtual ~Tool3DGeometryBase() = default;

    const std::wstring& id() const { return m_id; }
    /// The name of the file that the user imported, where it is known.
    const std::optional<std::wstring>& geometryFileName() const { return m_fileName; }

protected:
    Tool3DGeometryBase(std::wstring id, std::optional<std::wstring> fileName);

private:
    std::wstring m_id;
    std::optional<std::wstring> m_fileName;
};

/// Stands for a geometry that has not been loaded.
class HOST_EXPORT ToolPlaceholder3DGeometry final : public Tool3DGeometryBase {
public:
    explicit ToolPlaceholder3DGeometry(std::wstring id, std::optional<std::wstring> fileName = std::nullopt);
};

/// A loaded geometry: the text of a STEP file, which is also the whole content of its geometry file.
class HOST_EXPORT ToolQELGeometry final : public Tool3DGeometryBase {
public:
    ToolQELGeometry(std::wstring id, std::string stepText, std::optional<std::wstring> fileName = std::nullopt);

    /// Null when the stream holds nothing or cannot be read.
    static std::unique_ptr<ToolQELGeometry> load(const std::wstring& id, std::istream& stream);

    /// What a geometry file has to hold for `load` to give this shape.
    const std::string& bytes() const { return m_stepText; }
    /// The same shape under another id.
    std::unique_ptr<ToolQELGeometry> copy(const std::wstring& newId) const;

private:
    std::string m_stepText;
};

} // namespace Vorn
