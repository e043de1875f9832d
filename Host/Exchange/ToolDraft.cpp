#include "Host/Exchange/ToolDraft.h"

#include "Host/Core/ToolSpecification.h"
#include "Host/Exchange/Iso13399Dictionary.h"
#include "Host/NC/NCUnit.h"
#include "Host/Parameters/ParameterTable.h"
#include "Host/Utils/LocaleRegistry.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <span>
#include <string_view>

namespace Vorn::Iso13399 {

namespace {

constexpr double INCH = 25.4;
constexpr double LARGEST_VALUE = 1e6;
constexpr double CATALOGUE_ROUNDING = 0.005;

struct Unit {
    const char* names;
    double size;
};

constexpr Unit MILLIMETERS_PER_UNIT[] = {
    {"mm,millimeter,millimetre,millimeters,millimetres", 1},
    {"in,inch,inches,\"", INCH},
    {"cm,centimeter,centimetre", 10},
    {"m,meter,metre", 1000},
    {"um,µm,μm,micrometer,micrometre", 0.001},
};

constexpr Unit DEGREES_PER_UNIT[] = {
    {",deg,degree,degrees,°", 1},
    {"rad,radian,radians", 180 / std::numbers::pi},
};

std::optional<double> sizeOf(const QString& name, std::span<const Unit> units)
{
    const auto found = std::ranges::find_if(units, [&](const Unit& unit) {
        return QString::fromUtf8(unit.names).split(',').contains(name, Qt::CaseInsensitive);
    });
    return found == units.end() ? std::nullopt : std::optional(found->size);
}

std::optional<double> commonLengthUnit(const Item& item)
{
    std::set<double> sizes;
    for (const Statement& statement : item.statements) {
        if (const auto size = sizeOf(statement.unit, MILLIMETERS_PER_UNIT)) {
            sizes.insert(*size);
        }
    }
    return sizes.size() == 1 ? std::optional(*sizes.begin()) : std::nullopt;
}

struct ThreadForm {
    const char* names;
    double profileAngle;
};

/// By the letters of a thread's designation or the name of its form.
constexpr ThreadForm THREAD_FORMS[] = {
    {"M,MF,MJ,UN,UNC,UNF,UNEF,UNS,UNJ,UNR,UTS,UNIFIED,NPT,NPTF,NPS,NPSF", 60},
    {"W,BSW,BSF,WHITWORTH,G,BSP,BSPP,BSPT,R,RC,RP", 55},
    {"TR,TRAPEZOIDAL", 30},
    {"ACME", 29},
    {"PG", 80},
};

/// Words that mean the metric form where the text names no other. A standard's number after "ISO" does not: ISO
/// standards describe pipe and trapezoidal threads too.
constexpr const char* METRIC_WORDS[] = {"ISO", "METRIC"};

/// Words that say an angle is of another kind than the profile's.
constexpr const char* OTHER_ANGLES[] = {"TAPER", "TAPERED", "CONE", "CONICAL", "HALF", "FLANK", "LEAD", "HELIX"};

const QRegularExpression& wordPattern()
{
    static const QRegularExpression words("(?<![A-Z])[A-Z]+(?![A-Z])");
    return words;
}

bool isAnyOf(QStringView word, std::span<const char* const> words)
{
    return std::ranges::any_of(words, [&](const char* each) { return word == QLatin1StringView(each); });
}

/// Whether the words between a number and the numbers beside it say that it is an angle of another kind.
bool isOtherAngle(QStringView before, QStringView after)
{
    const auto isDigit = [](QChar letter) { return letter.isDigit(); };
    const auto lastDigit = std::ranges::find_if(before.rbegin(), before.rend(), isDigit);
    const QStringView parts[] = {before.sliced(before.rend() - lastDigit),
                                 after.first(std::ranges::find_if(after, isDigit) - after.begin())};
    for (const QStringView part : parts) {
        for (const auto& word : wordPattern().globalMatch(part)) {
            if (isAnyOf(word.capturedView(), OTHER_ANGLES)) {
                return true;
            }
        }
    }
    return false;
}

/// The profile angles that a text states with a degree sign. Tapers are stated to the minute (1°47'), which the angles
/// of profiles never are.
std::set<double> statedProfileAngles(const QString& text)
{
    static const QRegularExpression degrees(R"((?<![\d.,])(\d+(?:[.,]\d+)?) ?(?:°|º|DEG)(?! ?\d+ ?['′]))");
    std::set<double> angles;
    for (const auto& match : degrees.globalMatch(text)) {
        const double angle = match.captured(1).replace(',', '.').toDouble();
        if (angle > 0 && angle < 180 &&
            !isOtherAngle(QStringView(text).first(match.capturedStart()),
                          QStringView(text).sliced(match.capturedEnd()))) {
            angles.insert(angle);
        }
    }
    return angles;
}

/// Nothing when the text names no form, or forms and angles that disagree.
std::optional<double> profileAngleOfForm(const QString& form)
{
    std::set<double> angles = statedProfileAngles(form);
    bool isMetric = false;
    for (const auto& match : wordPattern().globalMatch(form)) {
        const QString word = match.captured();
        const int start = match.capturedStart();
        // The letter of a tolerance class follows its digit at once, as in 6g or 2B.
        if (word.size() == 1 && start > 0 && form[start - 1].isDigit()) {
            continue;
        }
        const auto found = std::ranges::find_if(THREAD_FORMS, [&](const ThreadForm& thread) {
            return QString::fromUtf8(thread.names).split(',').contains(word);
        });
        if (found != std::end(THREAD_FORMS)) {
            angles.insert(found->profileAngle);
        }
        static const QRegularExpression standardNumber(R"(^ ?\d)");
        const bool namesStandard = word == "ISO" && standardNumber.match(form.sliced(match.capturedEnd())).hasMatch();
        isMetric = isMetric || (isAnyOf(word, METRIC_WORDS) && !namesStandard);
    }
    if (angles.empty() && isMetric) {
        angles.insert(60);
    }
    return angles.size() == 1 ? std::optional(*angles.begin()) : std::nullopt;
}

/// Without the noise that conversions leave in the last digits.
std::wstring numberText(double value)
{
    return QString::number(std::round(value * 1e9) / 1e9, 'f', QLocale::FloatingPointShortest).toStdWString();
}

std::wstring nameOf(const Property& property)
{
    return QStringLiteral("%1 %2").arg(property.name, property.symbol).toStdWString();
}

[[noreturn]] void refuse(const Property& property, const Statement& statement)
{
    throw ToolError(ErrorCode::IMPORT_DIMENSION_INVALID, nameOf(property),
                    (statement.text + ' ' + statement.unit).trimmed().toStdWString());
}

} // namespace

ToolDraft::ToolDraft(const Item& item) : m_item(item), m_commonUnit(commonLengthUnit(item))
{
    const bool inches = m_commonUnit == INCH;
    m_toolUnit = inches ? INCH : 1;
    setText(L"tool_unit", NCUnit::getUnitAsString(inches ? NCUnit::INCHES : NCUnit::MILLIMETERS));
}

std::optional<double> ToolDraft::length(Properties properties) const
{
    for (const Property& property : properties) {
        const auto found = m_item.find(property);
        if (!found.empty() && number(*found.front(), property) != 0) {
            return lengthOf(*found.front(), property);
        }
    }
    return std::nullopt;
}

double ToolDraft::requiredLength(Properties properties) const
{
    const auto stated = length(properties);
    if (!stated) {
        refuseMissing(*properties.begin());
    }
    return *stated;
}

std::optional<double> ToolDraft::largestLength(const Property& property) const
{
    std::optional<double> largest;
    for (const Statement* statement : m_item.find(property)) {
        if (number(*statement, property) != 0) {
            largest = std::max(largest.value_or(0), lengthOf(*statement, property));
        }
    }
    return largest;
}

std::optional<double> ToolDraft::count(Properties properties) const
{
    for (const Property& property : properties) {
        const auto found = m_item.find(property);
        const double value = found.empty() ? 0 : number(*found.front(), property);
        if (value < 0) {
            refuseValue(property);
        }
        if (value > 0) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<double> ToolDraft::angle(const Property& property) const
{
    const auto found = m_item.find(property);
    if (found.empty()) {
        return std::nullopt;
    }
    const auto unit = sizeOf(found.front()->unit, DEGREES_PER_UNIT);
    const double degrees = number(*found.front(), property) * unit.value_or(0);
    const double least =
        std::string_view(property.symbol) == PSIR.symbol ? -90 : 0; // Only a lead angle leans either way.
    if (!unit || degrees < least || exceeds(degrees, 180)) {
        refuseValue(property);
    }
    return degrees;
}

QString ToolDraft::code(const Property& property) const
{
    const auto found = m_item.find(property);
    return found.empty() ? QString() : found.front()->text.toUpper();
}

std::optional<double> ToolDraft::cuttingEdgeAngle() const
{
    if (const auto stated = angle(KAPR); stated > 0.0) {
        return stated;
    }
    const auto lead = angle(PSIR);
    return lead && std::abs(*lead) < 90 ? std::optional(90 - *lead) : std::nullopt;
}

std::optional<double> ToolDraft::shankDiameter() const
{
    return length({DCON, DCONMS, DMM});
}

std::optional<double> ToolDraft::pitch() const
{
    if (const auto stated = length({TP})) {
        return stated;
    }
    const auto threadsPerInch = count({TPI});
    if (threadsPerInch && *threadsPerInch < 1) {
        refuseValue(TPI);
    }
    return threadsPerInch ? std::optional(INCH / m_toolUnit / *threadsPerInch) : std::nullopt;
}

std::optional<double> ToolDraft::threadProfileAngle() const
{
    if (const auto stated = angle(PNA); stated > 0.0) {
        return stated;
    }
    return profileAngleOfForm(code(THFT).trimmed());
}

void ToolDraft::setType(ToolGeometry::Type type)
{
    setText(L"tool_type", ToolSpecification::getToolTypeAsWideString(type));
}

void ToolDraft::setNumber(const std::wstring& parameter, double value)
{
    setText(parameter, numberText(value));
}

void ToolDraft::setFlag(const std::wstring& parameter, bool value)
{
    setText(parameter, value ? L"true" : L"false");
}

void ToolDraft::setText(const std::wstring& parameter, const std::wstring& value)
{
    m_parameters.setParameterValue(parameter, value);
}

void ToolDraft::setOrAssume(const std::wstring& parameter, std::optional<double> stated, double usual)
{
    if (stated) {
        setNumber(parameter, *stated);
    } else {
        assumeText(parameter, numberText(usual));
    }
}

void ToolDraft::assumeText(const std::wstring& parameter, const std::wstring& usual)
{
    setText(parameter, usual);
    m_parameters.setError(ToolError(ErrorCode::IMPORTED_VALUE_ASSUMED, parameter, usual));
}

void ToolDraft::assumeUnstated(std::span<const wchar_t* const> parameters)
{
    const auto type = ToolGeometry::getToolTypeFromString(m_parameters.getParameterValue(L"tool_type").value_or(L""));
    ParameterTable table(ToolSpecification::getStrategyType(type), isMetric());
    m_parameters.writeTo(table);
    for (const wchar_t* name : parameters) {
        const auto parameter = table.getParameterNoThrow(name);
        if (parameter && parameter->isEnabled() && !m_parameters.hasParameter(name)) {
            assumeText(name, numberText(parameter->getAsDouble()));
        }
    }
}

double ToolDraft::setThread()
{
    const auto stated = pitch() ? pitch() : length({TPX, TPN});
    if (!stated) {
        refuseMissing(TP);
    }
    setNumber(L"tool_threadPitch", *stated);
    setNumber(L"tool_minimumThreadPitch", std::min(length({TPN}).value_or(*stated), *stated));
    setNumber(L"tool_maximumThreadPitch", std::max(length({TPX}).value_or(*stated), *stated));
    setOrAssume(L"tool_threadProfileAngle", threadProfileAngle(), 60);
    return *stated;
}

void ToolDraft::refuseMissing(const Property& property)
{
    throw ToolError(ErrorCode::IMPORT_DIMENSION_MISSING, nameOf(property));
}

void ToolDraft::refuseValue(const Property& property) const
{
    const auto found = m_item.find(property);
    if (found.empty()) {
        refuseMissing(property);
    }
    refuse(property, *found.front());
}

void ToolDraft::refuseKind(std::string_view kind)
{
    throw ToolError(ErrorCode::IMPORT_TYPE_UNSUPPORTED, {}, kind.empty() ? std::wstring() : localized(kind));
}

double ToolDraft::number(const Statement& statement, const Property& property)
{
    bool isNumber = false;
    const double value = statement.text.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value) || std::abs(value) > LARGEST_VALUE) {
        refuse(property, statement);
    }
    return value;
}

double ToolDraft::lengthOf(const Statement& statement, const Property& property) const
{
    const double value = number(statement, property);
    const auto unit = statement.unit.isEmpty() ? m_commonUnit : sizeOf(statement.unit, MILLIMETERS_PER_UNIT);
    if (!unit || value < 1 / LARGEST_VALUE) {
        refuse(property, statement);
    }
    return value * (*unit / m_toolUnit);
}

bool isAbout(double value, double other)
{
    return std::abs(value - other) <= CATALOGUE_ROUNDING * std::max(std::abs(value), std::abs(other));
}

bool exceeds(double value, double limit)
{
    return value > limit && !isAbout(value, limit);
}

} // namespace Vorn::Iso13399
