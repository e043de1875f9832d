/*
 * Turns the errors of a tool into sentences for the user and into their stored form, a list of
 * maps under "errors" in the tool's map. `errorFromMap` and `mapFromError` are the two directions,
 * and adding, comparing and removing go through them, so stored entries are matched as `ToolError`
 * values and not as raw maps. Lists and maps come out of a `QVariant` as copies, which is why each
 * change ends with putting the changed copy back.
 */
#include "Host/Core/ToolError.h"

#include "Host/Core/ToolSpecification.h"
#include "Host/Parameters/VornParameters.h"
#include "Host/Utils/LocaleRegistry.h"

#include <QVariantList>

#include <algorithm>
#include <set>
#include <utility>

namespace Vorn {

namespace {

// These keys belong to the stored form. With one of them renamed, errors that are already stored
// would no longer be found or would lose that part.
const QString ERRORS = QStringLiteral("errors");
const QString CODE = QStringLiteral("code");
const QString PARAMETER = QStringLiteral("parameter");
const QString VALUE = QStringLiteral("value");
const QString DATA = QStringLiteral("data");

// The numbers are the thousands digits of the codes, and `severityOf` relies on that.
enum class Severity {
    WARNING = 2,
    MISTAKE = 3,
    FAILURE = 4
};

// The division drops the last three digits: 3104 gives 3, a `MISTAKE`. A code outside 2000 to 4999
// gives a number without a name here, which is neither error nor failure.
Severity severityOf(ErrorCode code)
{
    return static_cast<Severity>(static_cast<unsigned>(code) / 1000);
}

struct ErrorText {
    ErrorCode code;
    const char* text;
};

// The texts are kept untranslated and go through `localized` each time one is asked for. A code
// without an entry still gets a sentence from `textOfCode`.
constexpr ErrorText ERROR_TEXTS[] = {
    {ErrorCode::IMPORTED_VALUE_ASSUMED, "The imported file lacks a value, which was assumed."},
    {ErrorCode::NEWER_LIBRARY_VERSION, "The library was written by a newer version."},
    {ErrorCode::PARAMETER_WARNING, "A value is unusual."},
    {ErrorCode::GEOMETRY_NOT_EXPORTED, "The 3D geometry could not be exported."},
    {ErrorCode::HUB_WARNING, "The hub did not deliver everything."},
    {ErrorCode::GEOMETRY_NOT_IMPORTED, "The 3D geometry could not be imported."},
    {ErrorCode::PARAMETER_ERROR, "A value is not valid."},
    {ErrorCode::HUB_SERVER_ERROR, "The hub reported an error."},
    {ErrorCode::IMPORT_FILE_INVALID, "The file does not describe a tool."},
    {ErrorCode::IMPORT_TYPE_UNSUPPORTED, "This kind of tool cannot be imported."},
    {ErrorCode::IMPORT_DIMENSION_MISSING, "The imported file lacks a value that the tool needs."},
    {ErrorCode::IMPORT_DIMENSION_INVALID, "The imported file holds a value that cannot be used."},
};

// Codes from stored files may be missing from the table. The user then sees the number, as in
// "Tool error 2999."
std::wstring textOfCode(ErrorCode code)
{
    const auto known = std::ranges::find(ERROR_TEXTS, code, &ErrorText::code);
    if (known != std::end(ERROR_TEXTS)) {
        return localized(known->text);
    }
    return QString::fromStdWString(localized("Tool error %1.")).arg(static_cast<unsigned>(code)).toStdWString();
}

// A code that `ErrorCode` does not name survives the cast, since the enum has a fixed underlying
// type, and is written back with the same number. A missing or unreadable one becomes 0.
ToolError errorFromMap(const QVariantMap& error)
{
    return ToolError(static_cast<ErrorCode>(error.value(CODE).toUInt()),
                     error.value(PARAMETER).toString().toStdWString(), error.value(VALUE).toString().toStdWString());
}

// Empty texts are left out. `errorFromMap` reads a missing key as an empty text, so the error
// still compares equal after a round trip.
QVariantMap mapFromError(const ToolError& error)
{
    QVariantMap map{{CODE, static_cast<int>(error.code())}};
    if (!error.parameter().empty()) {
        map.insert(PARAMETER, QString::fromStdWString(error.parameter()));
    }
    if (!error.value().empty()) {
        map.insert(VALUE, QString::fromStdWString(error.value()));
    }
    return map;
}

} // namespace

ToolError::ToolError(ErrorCode code, std::wstring parameter, std::wstring value)
    : m_code(code), m_parameter(std::move(parameter)), m_value(std::move(value))
{
}

bool ToolError::isError() const
{
    return severityOf(m_code) == Severity::MISTAKE;
}

bool ToolError::isFail() const
{
    return severityOf(m_code) == Severity::FAILURE;
}

// Puts the detail in brackets after the sentence of the code. A parameter titled Diameter with the
// value 0 gives "A value is not valid. (Diameter: 0)". A name that is no known parameter is shown
// as it stands, and the colon appears only between two texts that are not empty.
std::wstring ToolError::getAsWString() const
{
    const std::optional<int> number = VornParameters::getParamNumber(m_parameter);
    const std::wstring subject = number ? VornParameters::getAnyDefinition(*number).title() : m_parameter;
    const std::wstring detail = subject + (subject.empty() || m_value.empty() ? L"" : L": ") + m_value;
    if (m_code == ErrorCode::IMPORT_TYPE_UNSUPPORTED && m_parameter.empty() && !m_value.empty()) {
        // The kind that was recognised belongs in the sentence: it is what the user has to look for.
        return QString::fromStdWString(localized("This kind of tool cannot be imported: %1."))
            .arg(QString::fromStdWString(m_value))
            .toStdWString();
    }
    return detail.empty() ? textOfCode(m_code) : textOfCode(m_code) + L" (" + detail + L")";
}

std::shared_ptr<ToolError> ToolErrorFactory::make(ErrorCode code, std::wstring parameter, std::wstring value)
{
    return std::make_shared<ToolError>(code, std::move(parameter), std::move(value));
}

std::shared_ptr<ToolError> ToolErrorFactory::make(const QVariantMap& error)
{
    return std::make_shared<ToolError>(errorFromMap(error));
}

void ToolErrorConverter::convertError(const ToolError& error, QVariantMap& tool)
{
    QVariantList stored = tool.value(ERRORS).toList();
    // All three parts have to match. The same code for another parameter or with another value is
    // an entry of its own.
    if (std::ranges::none_of(stored, [&](const QVariant& other) { return errorFromMap(other.toMap()) == error; })) {
        stored.append(mapFromError(error));
        tool.insert(ERRORS, stored);
    }
}

// The pointers are dereferenced unchecked, so the list must hold no null.
void ToolErrorConverter::convertErrors(const ToolErrors& errors, QVariantMap& tool)
{
    for (const auto& error : errors) {
        convertError(*error, tool);
    }
}

void ToolErrorConverter::convertErrors(const ToolSpecification& specification, QVariantMap& tool)
{
    for (const ToolError& error : specification.getErrors()) {
        convertError(error, tool);
    }
}

// A tool without stored errors leads to an empty list, which is set all the same and so clears
// what the specification held.
void ToolErrorConverter::convertErrors(const QVariantMap& tool, ToolSpecification& specification)
{
    const QVariantList stored = tool.value(ERRORS).toList();
    std::vector<ToolError> errors;
    for (const QVariant& error : stored) {
        errors.push_back(errorFromMap(error.toMap()));
    }
    specification.setErrors(std::move(errors));
}

void ErrorCodeUtils::removeErrorCodeFromTool(QVariantMap& tool, ErrorCode code)
{
    QVariantList stored = tool.value(ERRORS).toList();
    // When nothing matched, the map stays untouched, so a tool without "errors" does not gain an
    // empty array.
    if (stored.removeIf([code](const QVariant& error) { return errorFromMap(error.toMap()).code() == code; }) == 0) {
        return;
    }
    if (stored.isEmpty()) {
        tool.remove(ERRORS);
    } else {
        tool.insert(ERRORS, stored);
    }
}

void ErrorCodeUtils::removeErrorCodeFromLibrary(QVariantMap& library, ErrorCode code)
{
    // The library keeps its own errors under the same key as a tool does, so the function for
    // tools serves here too.
    removeErrorCodeFromTool(library, code);
    QVariantList tools = library.value(DATA).toList();
    for (QVariant& element : tools) {
        if (QVariantMap tool = element.toMap(); tool.contains(ERRORS)) {
            removeErrorCodeFromTool(tool, code);
            // `tool` is a copy, so the element has to be assigned for the removal to reach the
            // list.
            element = tool;
        }
    }
    // Keeps a library without "data" from gaining an empty array.
    if (!tools.isEmpty()) {
        library.insert(DATA, tools);
    }
}

// Each text comes down to one of two codes, so the result has at most two numbers. With both flags
// set, two texts that end in "ERROR" and one that does not give 2400 and 3400; the set removes the
// repeat and sorts.
std::vector<unsigned> ErrorCodeUtils::getErrorCodes(const std::vector<std::string>& hubCodes, bool withErrors,
                                                    bool withWarnings)
{
    std::set<unsigned> codes;
    for (const std::string& text : hubCodes) {
        const bool isError = text.ends_with("ERROR");
        if (isError ? withErrors : withWarnings) {
            codes.insert(static_cast<unsigned>(isError ? ErrorCode::HUB_SERVER_ERROR : ErrorCode::HUB_WARNING));
        }
    }
    return {codes.begin(), codes.end()};
}

} // namespace Vorn
