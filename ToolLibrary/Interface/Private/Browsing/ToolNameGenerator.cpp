/*
 * Composes the name of a tool from its number, its geometry and its description. The tool type
 * decides the geometry part: mills and drills list diameter, corner radius and angles, while
 * turning tools get one designation for the insert and one for the holder. Helpers return an empty
 * string for a part they cannot give, and `append` then leaves out the separator. The country code
 * is handed down from the entry point to the texts that are localised, and numbers go through
 * `formatDecimals`, which drops trailing zeros.
 */
#include "ToolLibrary/Interface/Private/Browsing/ToolNameGenerator.h"

#include "Host/Core/ToolSpecification.h"
#include "Host/NC/ToolInsert.h"
#include "Host/Utils/LocaleRegistry.h"
#include "Host/Utils/Messages.h"
#include "ToolLibrary/Interface/Private/Browsing/IndexedTool.h"

#include <QByteArray>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace Vorn::ToolLibraries {

namespace {

constexpr wchar_t DIAMETER_SIGN = L'∅';
constexpr int ANGLE_DECIMALS = 1;
constexpr int INSERT_DECIMALS = 2;
constexpr int CUTTER_DECIMALS = 5;

/// How far a dimension of an insert may lie from the standard one whose code it gets.
constexpr double CODE_TOLERANCE = 0.0001;

std::wstring widen(const std::optional<std::string>& text)
{
    return text ? Messages::fromUTF8ToWideUnicode(*text) : std::wstring();
}

/// The shortest text that reads back as the value, when rounding the value to the decimals gives that text: when it
/// has no more decimals, and a unit in the last place of the value is less than one step of the decimals, so that no
/// other text with as many decimals lies as near and none lies halfway. That spares the formatting and its buffer for
/// most values.
std::optional<std::wstring> formatShortest(double value, int decimals)
{
    // For each number of decimals, the power of two below which a unit in the last place is at most the largest power
    // of two under one step: 2^53 times that power, which is 2^-4 for 0.1 and 2^-24 for 1e-7.
    constexpr std::array<double, 8> FINE_ULP_BELOW = {0, 0x1p49, 0x1p46, 0x1p43, 0x1p39, 0x1p36, 0x1p33, 0x1p29};
    // Index 0 of the table only fills a place, since zero decimals are turned away first. The
    // negated comparison also refuses NaN, which a plain >= would let through.
    if (decimals < 1 || std::size_t(decimals) >= FINE_ULP_BELOW.size() ||
        !(std::abs(value) < FINE_ULP_BELOW.at(std::size_t(decimals))) || (value == 0 && std::signbit(value))) {
        return std::nullopt;
    }
    std::array<char, 32> digits;
    // The fixed notation of a tiny value can need more than 32 characters. to_chars then reports
    // an error, and the empty text leads to nullopt.
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    const std::string_view text(digits.data(), error == std::errc() ? end : digits.data());
    const std::size_t point = text.find('.');
    // With 2 decimals, 12.7 is returned as it is, while 3.14159 would have to be rounded and is
    // refused.
    if (text.empty() || (point != std::string_view::npos && text.size() - point - 1 > std::size_t(decimals))) {
        return std::nullopt;
    }
    return std::wstring(text.begin(), text.end());
}

std::wstring formatAngle(double degrees, int decimals = ANGLE_DECIMALS)
{
    return ToolNameGenerator::formatDecimals(degrees, decimals) + L'°';
}

// A unit other than millimeters is written as inches. There a fraction, when getFractionalString
// has one for the length, wins over the decimals.
std::wstring formatLength(double length, NCUnit::Unit unit, int decimals)
{
    if (unit == NCUnit::MILLIMETERS) {
        return ToolNameGenerator::formatDecimals(length, decimals) + L"mm";
    }
    const std::optional<std::wstring> fraction = ToolSpecification::getFractionalString(length);
    return (fraction ? *fraction : ToolNameGenerator::formatDecimals(length, decimals)) + L'"';
}

/// Joins the components that are not empty.
void append(std::wstring& text, const std::wstring& component, std::wstring_view separator = L" ")
{
    if (!text.empty() && !component.empty()) {
        text += separator;
    }
    text += component;
}

// Rounded values of 10 for the diameter and 0.5 for the corner radius give "∅10mm R0.5mm". The
// diameter is shown whenever the tool has one, even if it is 0.
std::wstring getSpinningComponents(const IndexedTool& tool)
{
    std::wstring text;
    if (const auto diameter = tool.getRoundedDouble("tool_diameter")) {
        append(text, DIAMETER_SIGN + formatLength(*diameter, tool.getUnit(), CUTTER_DECIMALS));
    }
    // An empty optional compares less than any number, so this one test rules out a missing radius
    // as well as zero before the dereference.
    if (const auto radius = tool.getRoundedDouble("tool_cornerRadius"); radius > 0.0) {
        append(text, L'R' + formatLength(*radius, tool.getUnit(), CUTTER_DECIMALS));
    }
    for (const std::string_view key : {"tool_pointAngle", "tool_taperAngle"}) {
        if (const auto angle = tool.getRoundedDouble(key); angle > 0.0) {
            append(text, formatAngle(*angle));
        }
    }
    return text;
}

// Angle 80, radius 0.8 and size 12 in millimeters give "80° 0.8mm - ∅12mm" in the mode "IC", and L
// in place of the diameter sign in any other. Missing values are shown as 0.
std::wstring getCustomInsertDesignation(const Tool& tool, NCUnit::Unit unit)
{
    const wchar_t sizePrefix = tool.getInsertSizeSpecificationMode() == "IC" ? DIAMETER_SIGN : L'L';
    return formatAngle(tool.getInsertAngle().value_or(0), INSERT_DECIMALS) + L' ' +
           formatLength(tool.getCornerRadiusIndexed().value_or(0), unit, INSERT_DECIMALS) + L" - " + sizePrefix +
           formatLength(tool.getInsertSize().value_or(0), unit, INSERT_DECIMALS);
}

/// The codes of size, thickness and corner radius: "120408", or "432" in inches.
std::wstring getDimensionCodes(const Tool& tool, ToolGeometry::InsertType type, bool metric)
{
    double circle = tool.getInsertSize().value_or(0);
    // In the mode "CE" the size is a cutting length, which has to become a circle before it can be
    // compared with the standard sizes.
    if (tool.getInsertSizeSpecificationMode() == "CE") {
        circle /= ToolGeometry::insertTypeCuttingLengthToICFactor(type);
    }
    const auto& size = ToolInsert::getClosestSize(circle, CODE_TOLERANCE, type, metric);
    const auto& thickness = ToolInsert::getClosestThickness(tool.getThickness().value_or(0), CODE_TOLERANCE, metric);
    const auto& radius =
        ToolInsert::getClosestCornerRadius(tool.getCornerRadiusIndexed().value_or(0), CODE_TOLERANCE, type, metric);

    const auto shown = [](const std::wstring& code) { return code == ToolInsert::UNKNOWN_CODE ? L"??" : code; };
    return shown(size.code) + shown(metric ? thickness.metricCode : thickness.inchCode) +
           shown(metric ? radius.metricCode : radius.inchCode);
}

std::wstring getShapeLetter(ToolGeometry::InsertType type)
{
    // A null letter becomes an empty string rather than a string that holds a null character,
    // because getInsertDesignation tests for empty.
    const char letter = ToolGeometry::isCustomInsert(type) ? '\0' : ToolGeometry::insertTypeChar(type);
    return letter == '\0' ? std::wstring() : std::wstring(1, letter);
}

std::wstring getReliefLetter(const IndexedTool& tool)
{
    const auto angle = tool.getRoundedDouble("tool_reliefAngle");
    return angle ? ToolInsert::getReliefAngleChar(*angle) : std::wstring();
}

/// After ISO 1832; empty when the insert's shape or relief angle is not known.
std::wstring getInsertDesignation(const IndexedTool& indexed)
{
    const Tool& tool = indexed.getTool();
    const ToolGeometry::InsertType type = indexed.getInsertType();
    // Has to come before the letters are read: a custom insert has no shape letter and would end
    // with an empty designation.
    if (ToolGeometry::isCustomInsert(type)) {
        return getCustomInsertDesignation(tool, indexed.getUnit());
    }
    const std::wstring shape = getShapeLetter(type);
    const std::wstring relief = getReliefLetter(indexed);
    if (shape.empty() || relief.empty()) {
        return {};
    }
    // Shape C, relief N, tolerance M, cross section G and the codes 120408 give "CNMG120408". A
    // missing tolerance or cross section leaves no mark.
    return shape + relief + widen(tool.getTolerance()) + widen(tool.getCrossSection()) +
           getDimensionCodes(tool, type, indexed.getUnit() == NCUnit::MILLIMETERS);
}

std::wstring getHolderTypeText(ToolGeometry::HolderType type)
{
    const std::wstring text = ToolSpecification::getHolderTypeAsWideString(type);
    // For a boring bar, the last character of the text is the code. Other texts count only when
    // they are a single character; the rest become "-".
    if (text.starts_with(L"boring bar")) {
        return Messages::getUpperCase(text.substr(text.size() - 1));
    }
    return text.size() == 1 ? text : L"-";
}

std::wstring getCustomHolderAngles(const Tool& tool, const std::wstring& countryCode)
{
    const auto labelled = [&](std::string_view label, double angle) {
        return LocaleRegistry::get()->getLocalizedMessage(localizable(label), countryCode) + L": " + formatAngle(angle);
    };
    // A missing leading angle is shown as 0, while a trailing angle of 0 is left out.
    std::wstring text = labelled("Leading angle", tool.getLeadingAngle().value_or(0));
    if (const double trailingAngle = tool.getTrailingAngle().value_or(0); trailingAngle != 0) {
        append(text, labelled("Trailing angle", trailingAngle), L", ");
    }
    return text;
}

/// After ISO 5608; empty when the holder's hand is not known.
std::wstring getHolderDesignation(const IndexedTool& indexed, const std::wstring& countryCode)
{
    const Tool& tool = indexed.getTool();
    // Index 0 of an empty std::string is defined and gives the null character, so a missing hand
    // needs no branch before this call.
    const auto hand = TurningToolParameterization::getHandFromChar(tool.getHandString().value_or("")[0]);
    if (!hand) {
        return {};
    }
    const wchar_t handLetter = TurningToolParameterization::getHandAsChar(*hand);
    const std::wstring typeText = widen(tool.getHolderTypeString());
    // Only the text "custom" leads to the angles. A text that getHolderTypeByString does not know
    // also ends as HOLDER_CUSTOM, but keeps the lettered form below.
    if (typeText == L"custom") {
        return getCustomHolderAngles(tool, countryCode) + L" - " + handLetter;
    }
    const auto type = ToolSpecification::getHolderTypeByString(typeText).valueOr(ToolGeometry::HOLDER_CUSTOM);
    // Clamping P, shape C, type L, relief N and hand R give "PCLN-R".
    return widen(tool.getClamping()) + getShapeLetter(indexed.getInsertType()) + getHolderTypeText(type) +
           getReliefLetter(indexed) + L'-' + handLetter;
}

std::wstring getTurningComponents(const IndexedTool& tool, const std::wstring& countryCode)
{
    std::wstring text = getInsertDesignation(tool);
    append(text, getHolderDesignation(tool, countryCode), L" - ");
    return text;
}

std::wstring getGeometryComponents(const IndexedTool& tool, const std::wstring& countryCode)
{
    const ToolGeometry::Type type = tool.getType();
    if (ToolGeometry::isMill(type) || ToolGeometry::isDrill(type)) {
        return getSpinningComponents(tool);
    }
    if (type == ToolGeometry::TURNING_GENERAL || type == ToolGeometry::TURNING_BORING) {
        return getTurningComponents(tool, countryCode);
    }
    return {};
}

std::wstring getDescription(const IndexedTool& tool, const std::wstring& countryCode)
{
    // The tool's own description is used untranslated; only the type name that replaces an empty
    // one is localised.
    if (const std::string description = tool.getTool().getDescription(); !description.empty()) {
        return Messages::fromUTF8ToWideUnicode(description);
    }
    const LocalizedMessage typeName = ToolSpecification::getToolTypeAsLocalizedString(tool.getType());
    return LocaleRegistry::get()->getLocalizedMessage(typeName, countryCode);
}

} // namespace

std::wstring ToolNameGenerator::formatDecimals(double value, int decimals)
{
    if (std::optional<std::wstring> shortest = formatShortest(value, decimals)) {
        return std::move(*shortest);
    }
    // Reached by values that formatShortest refuses: 2.4999999 with 5 decimals is rounded and
    // padded to "2.50000", then loses its zeros and becomes "2.5".
    QByteArray text = QByteArray::number(value, 'f', decimals);
    if (text.contains('.')) { // Only zeros of the decimals go: without decimals, 2500 stays 2500.
        while (text.endsWith('0')) {
            text.chop(1);
        }
        if (text.endsWith('.')) {
            text.chop(1);
        }
    }
    return {text.cbegin(), text.cend()};
}

std::wstring ToolNameGenerator::generateName(const IndexedTool& tool)
{
    return generateLocalizedName(tool, LocaleRegistry::get()->getCurrentCountryCode());
}

std::wstring ToolNameGenerator::generateLocalizedName(const IndexedTool& tool, const std::wstring& countryCode)
{
    const int number = tool.getTool().getToolNumber().value_or(0);
    const std::wstring geometry = getGeometryComponents(tool, countryCode);
    const std::wstring description = getDescription(tool, countryCode);

    // A missing number and 0 are both left out. Number 5, geometry "∅10mm" and description "Slot"
    // give "5 - ∅10mm (Slot)", or "5 - Slot" when there is no geometry.
    std::wstring name = number == 0 ? std::wstring() : widen(std::to_string(number));
    append(name, geometry.empty() ? description : geometry + L" (" + description + L')', L" - ");
    return name;
}

} // namespace Vorn::ToolLibraries
