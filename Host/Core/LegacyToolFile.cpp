/*
 * Converts a whole tool library to XML text and back. Each writer has a reader that expects the
 * same element and attribute names, so the two must change together. Writing goes from the library
 * through its tools down to values, shape, presets and errors, and all attributes pass through
 * put(). Reading takes the same path, and malformed content ends it with a DOM::SAXException from
 * failAt(). Parameters are stored under their names, not their numbers.
 */
#include "Host/Core/LegacyToolFile.h"

#include "Host/NC/EnumTexts.h"
#include "Host/Parameters/Expression.h"
#include "Host/Parameters/VornParameters.h"
#include "Host/Utils/Messages.h"
#include "Host/Utils/NumberText.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <utility>
#include <vector>

namespace Vorn::LegacyToolFile {

namespace {

using Jb::XMLElement;
using Preset = ToolFeedsAndSpeedsPreset;

constexpr const char* ROOT = "tool-library";

/// In the order of `PresetProcess`.
constexpr std::array<std::wstring_view, 7> PROCESS_NAMES = {L"milling", L"hole making", L"boring", L"turning",
                                                            L"probing", L"depositing",  L"cutting"};

// Works on UTF-8 bytes, so a tab becomes "%09" and "50%" becomes "50%25". The cast to unsigned
// matters: where char is signed, the bytes of non-ASCII characters are negative and would count as
// control characters. "%" itself must be escaped, or decoded() would take a literal "%09" for a
// tab.
std::string encoded(const std::wstring& text)
{
    std::string result;
    for (const char byte : Messages::fromWideUnicodeToUTF8(text)) {
        if (byte == '%' || static_cast<unsigned char>(byte) < ' ') {
            result += QByteArray(1, byte).toPercentEncoding().toStdString();
        } else {
            result += byte;
        }
    }
    return result;
}

// Texts are written bare, while other values take the literal form that the expression code gives
// them. The reader therefore cannot tell a text from a number by its looks and relies on the
// parameter's type or the field.
void put(XMLElement element, const char* name, const ParameterValue& value)
{
    const auto* text = std::get_if<std::wstring>(&value);
    element.appendAttribute(name, encoded(text ? *text : Expression::toLiteral(value)));
}

void writeValues(const ParameterValues& values, const ParameterExpressions& expressions, XMLElement parent)
{
    // Appended even when there are no values, because readValues() refuses an element without it.
    const XMLElement all = parent.appendChild("values");
    for (const auto& [number, value] : values) {
        put(all, Messages::fromWideUnicodeToUTF8(VornParameters::getParamName(number)).c_str(), value);
    }
    // Expressions get elements of their own, with the name as an attribute value, so a name need
    // not be a valid XML attribute name.
    for (const auto& [name, text] : expressions) {
        const XMLElement expression = parent.appendChild("expression");
        put(expression, "name", name);
        put(expression, "text", text);
    }
}

void writeSections(const std::vector<ToolSection>& sections, XMLElement outline)
{
    for (const ToolSection& section : sections) {
        const XMLElement element = outline.appendChild("section");
        put(element, "offset", section.getOffset());
        put(element, "diameter", section.getDiameter());
    }
}

void writeProfile(const ToolProfile& profile, XMLElement parent)
{
    for (const ToolProfileEntity& entity : profile) {
        // The element name carries the arc flag. Lines have no center or direction, and
        // readProfile() asks for these on arcs only. The order of the elements is the order of the
        // profile.
        const XMLElement element = parent.appendChild(entity.arc ? "arc" : "line");
        put(element, "x", entity.end.x);
        put(element, "y", entity.end.y);
        if (entity.arc) {
            put(element, "center-x", entity.center.x);
            put(element, "center-y", entity.center.y);
            put(element, "ccw", entity.ccw);
        }
    }
}

void writeVector(const Vector3D& vector, XMLElement element)
{
    put(element, "x", vector.x);
    put(element, "y", vector.y);
    put(element, "z", vector.z);
}

void writePlacement(const Transform3D& transform, XMLElement element)
{
    writeVector(transform.translation, element);
    for (const auto& [x, y, z] : transform.rotation.rows) {
        writeVector({x, y, z}, element.appendChild("row"));
    }
}

void writeGeometry(const Tool3DGeometryBase& geometry, XMLElement element)
{
    put(element, "id", geometry.id());
    // Left out when there is no file name, so that reading can tell a missing name from an empty
    // one.
    if (geometry.geometryFileName()) {
        put(element, "file-name", *geometry.geometryFileName());
    }
}

// Optional parts are written only when the tool has them, and readShape() takes a missing element
// to mean that the tool has no such part.
void writeShape(const ToolGeometry& tool, XMLElement element)
{
    if (tool.hasShaft()) {
        writeSections(tool.getShaftSections(), element.appendChild("shaft"));
    }
    if (tool.hasHolder()) {
        const XMLElement holder = element.appendChild("holder");
        // The diameter at offset 0 is stored on the holder itself, and readShape() turns it back
        // into the first section.
        put(holder, "diameter", tool.getHolderDiameter());
        writeSections(tool.getHolderSections(), holder);
    }
    if (!tool.getCustomCutter().empty()) {
        writeProfile(tool.getCustomCutter(), element.appendChild("profile"));
    }
    if (ToolGeometry::isTurning(tool.getType())) {
        writePlacement(tool.getTurningParameterization().transform, element.appendChild("placement"));
    }
    if (tool.getRaw3DGeometry()) {
        writeGeometry(*tool.getRaw3DGeometry(), element.appendChild("geometry"));
    }
    if (tool.getRawNested3DGeometry()) {
        writeGeometry(*tool.getRawNested3DGeometry(), element.appendChild("nested-geometry"));
    }
}

void writePreset(const Preset& preset, XMLElement element)
{
    // The enumeration value is the index into PROCESS_NAMES. A new process needs its name at the
    // same position, or at() throws.
    put(element, "process", std::wstring(PROCESS_NAMES.at(static_cast<std::size_t>(preset.details().process()))));
    put(element, "id", preset.id().toString());
    put(element, "name", preset.name());
    put(element, "description", preset.description());
    put(element, "unit", enumToWideText(preset.unit()));
    writeValues(preset.details().getValues(), preset.details().getExpressions(), element);
}

void writeError(const ToolError& error, XMLElement element)
{
    put(element, "code", static_cast<double>(error.code()));
    put(element, "parameter", error.parameter());
    put(element, "value", error.value());
}

// Callers pass a missing attribute on as an empty text, so one message serves both cases, such as
// "unit" is missing or not valid.
[[noreturn]] void failAt(std::string_view name)
{
    throw DOM::SAXException("\"" + std::string(name) + "\" is missing or not valid");
}

// Percent escapes stand for bytes, so they are undone before the UTF-8 is decoded; an escaped byte
// need not be a whole character.
std::wstring decoded(std::string_view text)
{
    return Messages::fromUTF8ToWideUnicode(
        QByteArray::fromPercentEncoding(QByteArray(text.data(), std::ssize(text))).toStdString());
}

template <class Number>
Number parsed(std::string_view name, std::string_view text)
{
    Number number = 0;
    const auto [end, error] = NumberText::readNumber(text.data(), text.data() + text.size(), number);
    // The number must take up the whole text: "8.5mm" fails although it starts with a number.
    if (error != std::errc() || end != text.data() + text.size()) {
        failAt(name);
    }
    return number;
}

// Accepts just the two words, so a missing flag is an error and not false.
bool parsedFlag(std::string_view name, std::string_view text)
{
    if (text != "true" && text != "false") {
        failAt(name);
    }
    return text == "true";
}

// A missing attribute gives an empty text without an error. Fields that must be present are
// checked by the caller, as in unitAt().
std::wstring textAt(XMLElement element, const char* name)
{
    return decoded(element.attribute(name).value_or(""));
}

template <class Number = double>
Number numberAt(XMLElement element, const char* name)
{
    return parsed<Number>(name, element.attribute(name).value_or(""));
}

// An unknown unit is refused instead of replaced by a default, as the same numbers would then mean
// other lengths.
NCUnit::Unit unitAt(XMLElement element)
{
    const auto unit = enumFromText<NCUnit::Unit>(textAt(element, "unit"));
    if (!unit) {
        failAt("unit");
    }
    return *unit;
}

// Keeps the document order, on which sections, matrix rows and presets depend.
std::vector<XMLElement> childrenNamed(XMLElement parent, std::string_view name)
{
    std::vector<XMLElement> children = parent.children();
    std::erase_if(children, [name](XMLElement child) { return child.name() != name; });
    return children;
}

// The type in the parameter table decides, not the text: "12" becomes a number for a float
// parameter and stays a text for a text parameter. Integers are read as double too, the one number
// type of ParameterValue.
ParameterValue readValue(ParameterTable::ValueType type, std::string_view name, std::string_view text)
{
    switch (type) {
    case ParameterTable::TYPE_BOOLEAN:
        return parsedFlag(name, text);
    case ParameterTable::TYPE_INTEGER:
    case ParameterTable::TYPE_FLOAT:
        return parsed<double>(name, text);
    default:
        return decoded(text);
    }
}

/// Into a tool or the details of a preset.
template <class Owner>
void readValues(XMLElement parent, Owner& owner)
{
    const std::optional<XMLElement> all = parent.child("values");
    if (!all) {
        failAt("values");
    }
    ParameterValues values;
    for (const auto& [name, text] : all->attributes()) {
        // A name without a parameter number is skipped before its text is parsed, so a strange
        // value under an unknown name does no harm.
        if (const auto number = VornParameters::getParamNumber(std::wstring(name.begin(), name.end()))) {
            values.emplace(*number, readValue(VornParameters::getAnyDefinition(*number).type, name, text));
        }
    }
    // All values are handed over in one call, before the expressions.
    owner.setValues(values);
    for (const XMLElement expression : childrenNamed(parent, "expression")) {
        owner.setExpression(textAt(expression, "name"), textAt(expression, "text"));
    }
}

// The sections given are kept in front of those read; the holder uses this for its section at
// offset 0.
std::vector<ToolSection> readSections(XMLElement outline, std::vector<ToolSection> sections = {})
{
    for (const XMLElement section : childrenNamed(outline, "section")) {
        sections.emplace_back(numberAt(section, "offset"), numberAt(section, "diameter"));
    }
    return sections;
}

ToolProfile readProfile(XMLElement parent)
{
    ToolProfile profile;
    for (const XMLElement element : parent.children()) {
        ToolProfileEntity& entity = profile.emplace_back();
        // Any element name but "arc" is read as a line, which then needs a valid x and y.
        entity.arc = element.name() == "arc";
        entity.end = {numberAt(element, "x"), numberAt(element, "y")};
        if (entity.arc) {
            entity.center = {numberAt(element, "center-x"), numberAt(element, "center-y")};
            entity.ccw = parsedFlag("ccw", element.attribute("ccw").value_or(""));
        }
    }
    return profile;
}

Vector3D readVector(XMLElement element)
{
    return {numberAt(element, "x"), numberAt(element, "y"), numberAt(element, "z")};
}

Transform3D readPlacement(XMLElement element)
{
    // The translation sits on the element itself; the rotation is filled from the rows below.
    Transform3D transform{{}, readVector(element)};
    const std::vector<XMLElement> rows = childrenNamed(element, "row");
    // The transform below writes one matrix row for each element without checking bounds. More
    // rows would run past the array, and fewer would leave part of the matrix unset.
    if (rows.size() != transform.rotation.rows.size()) {
        failAt("row");
    }
    std::ranges::transform(rows, transform.rotation.rows.begin(), [](XMLElement row) {
        const Vector3D vector = readVector(row);
        return std::array{vector.x, vector.y, vector.z};
    });
    return transform;
}

std::shared_ptr<const Tool3DGeometryBase> readGeometry(const std::optional<XMLElement>& element)
{
    if (!element) {
        return nullptr;
    }
    const auto fileName = element->attribute("file-name");
    // The file holds no shape data, so reading gives a placeholder that knows the id and perhaps
    // the file name.
    return std::make_shared<ToolPlaceholder3DGeometry>(textAt(*element, "id"),
                                                       fileName ? std::optional(decoded(*fileName)) : std::nullopt);
}

void readShape(XMLElement element, ToolGeometry& tool)
{
    if (const auto shaft = element.child("shaft")) {
        tool.setShaft(readSections(*shaft));
    }
    if (const auto holder = element.child("holder")) {
        // A holder of diameter 40 with a section at offset 20 and diameter 50 becomes the sections
        // (0, 40) and (20, 50).
        tool.setHolder(readSections(*holder, {{0, numberAt(*holder, "diameter")}}));
    }
    if (const auto profile = element.child("profile")) {
        tool.setCustomCutter(readProfile(*profile));
    }
    if (const auto placement = element.child("placement")) {
        // Starts from the tool's present parameterization, so that only the transform is replaced.
        TurningToolParameterization turning = tool.getTurningParameterization();
        turning.transform = readPlacement(*placement);
        tool.setTurningParameterization(std::move(turning));
    }
    // Both geometries are set in any case; a missing element sets null.
    tool.set3DGeometry(readGeometry(element.child("geometry")));
    tool.setNested3DGeometry(readGeometry(element.child("nested-geometry")));
}

// The process follows from the tool's type, and the stored name only has to agree. A preset marked
// "milling" is thus refused in a tool whose type calls for "turning", and a tool type without a
// process can have no presets.
std::unique_ptr<Preset> readPreset(XMLElement element, ToolGeometry::Type toolType)
{
    const std::optional<PresetProcess> process = Preset::processOf(toolType);
    if (!process || textAt(element, "process") != PROCESS_NAMES.at(static_cast<std::size_t>(*process))) {
        failAt("process");
    }
    Preset::Metadata metadata(ToolFeedsAndSpeedsPresetId(textAt(element, "id")), textAt(element, "name"),
                              textAt(element, "description"));
    // The details are filled in by the callback, which reads the values and expressions of the
    // preset element.
    return Preset::make(*process, std::move(metadata), unitAt(element),
                        [&](ToolFeedsAndSpeedsPresetDetailsBase& details) { readValues(element, details); });
}

// The order counts: the tool's type is among the values, so these are read before the presets,
// whose process is checked against that type. The id is not read here, since it belongs to the
// library.
ToolSpecification readTool(XMLElement element)
{
    ToolSpecification tool;
    tool.setUnit(unitAt(element));
    tool.setGUID(textAt(element, "guid"));
    tool.setHolderGUID(textAt(element, "holder-guid"));
    tool.setToolBlockGUID(textAt(element, "tool-block-guid"));
    readValues(element, tool);
    readShape(element, tool);
    for (const XMLElement preset : childrenNamed(element, "preset")) {
        tool.addPreset(readPreset(preset, tool.getType()));
    }
    std::vector<ToolError> errors;
    for (const XMLElement error : childrenNamed(element, "error")) {
        errors.emplace_back(static_cast<ErrorCode>(numberAt<unsigned>(error, "code")), textAt(error, "parameter"),
                            textAt(error, "value"));
    }
    tool.setErrors(std::move(errors));
    return tool;
}

} // namespace

std::string write(const ToolLibrary& library)
{
    const Jb::XMLDocument document(ROOT);
    // Version and ids go through double, which holds every 32-bit integer exactly.
    put(document.root(), "version", static_cast<double>(library.version));
    for (const unsigned id : library.getToolIds()) {
        const XMLElement element = document.root().appendChild("tool");
        put(element, "id", static_cast<double>(id));
        writeTool(library.getTool(id), element);
    }
    return document.getXML(true);
}

// Leaves the id to the caller, so a tool outside a library can be written too.
void writeTool(const ToolSpecification& tool, XMLElement element)
{
    put(element, "unit", enumToWideText(tool.getUnit()));
    put(element, "guid", tool.getGUID());
    // A tool that is itself a holder has no separate holder to refer to, so the attribute is left
    // out; reading then gives an empty GUID.
    if (tool.hasHolder() && !ToolGeometry::isHolderOnly(tool.getType())) {
        put(element, "holder-guid", tool.getHolderGUID());
    }
    if (tool.hasAttachedToolBlock()) {
        put(element, "tool-block-guid", tool.getToolBlockGUID());
    }
    writeValues(tool.getValues(), tool.getExpressions(), element);
    writeShape(tool, element);
    for (const auto& preset : tool.getPresets()) {
        writePreset(*preset, element.appendChild("preset"));
    }
    for (const ToolError& error : tool.getErrors()) {
        writeError(error, element.appendChild("error"));
    }
}

// Fills a local library and returns it only when complete, so neither an abort nor an exception
// leaves the caller with half of the tools. The abort is polled once before each tool.
std::optional<ToolLibrary> read(std::string_view bytes, const Abortable& abortable)
{
    const auto document = Jb::XMLDocument::parse(bytes);
    if (!document) {
        throw DOM::SAXException(document.error());
    }
    if (document->root().name() != ROOT) {
        failAt(ROOT);
    }
    ToolLibrary library;
    // The number is only stored; tools of an older version are not converted here.
    library.version = numberAt<int>(document->root(), "version");
    for (const XMLElement element : childrenNamed(document->root(), "tool")) {
        if (abortable.isAborted()) {
            return std::nullopt;
        }
        const int id = numberAt<int>(element, "id");
        // Ids start at 1, and a repeated id is an error, so no tool silently replaces another.
        // Parsing as a signed number lets this check see negative ids before the cast to unsigned.
        if (id < 1 || library.hasTool(static_cast<unsigned>(id))) {
            failAt("id");
        }
        library.setTool(static_cast<unsigned>(id), readTool(element));
    }
    return library;
}

} // namespace Vorn::LegacyToolFile
