#pragma once

#include "Host/Export.h"

#include <QVariantMap>

#include <memory>
#include <string>
#include <vector>

namespace Vorn {

class ToolSpecification;

/// 2xxx are warnings, 3xxx errors and 4xxx failures. Stored files may hold codes that are not named here.
enum class ErrorCode : unsigned {
    IMPORTED_VALUE_ASSUMED = 2101,
    NEWER_LIBRARY_VERSION = 2103,
    PARAMETER_WARNING = 2201,
    GEOMETRY_NOT_EXPORTED = 2310,
    HUB_WARNING = 2400,
    GEOMETRY_NOT_IMPORTED = 3104,
    PARAMETER_ERROR = 3201,
    HUB_SERVER_ERROR = 3400,
    IMPORT_FILE_INVALID = 4101,
    IMPORT_TYPE_UNSUPPORTED = 4102,
    IMPORT_DIMENSION_MISSING = 4103,
    IMPORT_DIMENSION_INVALID = 4104
};

/// Something that is wrong with a tool, stored with it as {"code", "parameter", "value"}.
class HOST_EXPORT ToolError {
public:
    /// The value is the parameter's, or any other detail that helps the user.
    explicit ToolError(ErrorCode code, std::wstring parameter = {}, std::wstring value = {});

    ErrorCode code() const { return m_code; }
    const std::wstring& parameter() const { return m_parameter; }
    const std::wstring& value() const { return m_value; }

    bool isError() const;
    /// Only a failure keeps a tool out of an import.
    bool isFail() const;
    /// A sentence for the user.
    std::wstring getAsWString() const;

    bool operator==(const ToolError&) const = default;

private:
    ErrorCode m_code;
    std::wstring m_parameter;
    std::wstring m_value;
};

using ToolErrors = std::vector<std::shared_ptr<ToolError>>;

class HOST_EXPORT ToolErrorFactory {
public:
    static std::shared_ptr<ToolError> make(ErrorCode code, std::wstring parameter = {}, std::wstring value = {});
    /// From an element of a tool object's "errors". Never null: without a "code" it is neither error nor failure.
    static std::shared_ptr<ToolError> make(const QVariantMap& error);
};

/// Moves errors to and from the array "errors" of a tool object. Writing adds to the array what it does not hold yet,
/// and makes no empty one.
class HOST_EXPORT ToolErrorConverter {
public:
    static void convertError(const ToolError& error, QVariantMap& tool);
    static void convertErrors(const ToolErrors& errors, QVariantMap& tool);
    static void convertErrors(const ToolSpecification& specification, QVariantMap& tool);
    /// Replaces the errors of the specification.
    static void convertErrors(const QVariantMap& tool, ToolSpecification& specification);
};

class HOST_EXPORT ErrorCodeUtils {
public:
    /// An array "errors" that ends up empty is removed.
    static void removeErrorCodeFromTool(QVariantMap& tool, ErrorCode code);
    /// From the library object's own "errors" and from those of every tool in its "data".
    static void removeErrorCodeFromLibrary(QVariantMap& library, ErrorCode code);
    /// The numbers for the hub platform's code texts, each once and in ascending order. A text that ends in "ERROR" is
    /// an error, any other a warning.
    static std::vector<unsigned> getErrorCodes(const std::vector<std::string>& hubCodes, bool withErrors,
                                               bool withWarnings);
};

} // namespace Vorn
