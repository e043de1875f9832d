#include "Host/Exchange/ToolDraft.h"

#include "Host/Core/ToolSpecification.h"
#include "Host/Exchange/Iso13399Dictionary.h"
#include "Host/NC/NCUnit.h"
#include "Host/Parameters/ParameterTable.h"
#include "Host/Utils/LocaleRegistry.h"
#include "Host/Utils/NumberText.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <system_error>
#include <span>
#include <string_view>
#include <utility>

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

/// The forms of thread, each a bit, by the angle between their flanks.
enum ThreadForm : unsigned {
    METRIC_FORM = 1 << 0,
    UNIFIED_FORM = 1 << 1,
    AMERICAN_PIPE_FORM = 1 << 2,
    WHITWORTH_FORM = 1 << 3,
    BRITISH_PIPE_FORM = 1 << 4,
    TRAPEZOIDAL_FORM = 1 << 5,
    ROUND_FORM = 1 << 6,
    BUTTRESS_FORM = 1 << 7,
    ACME_FORM = 1 << 8,
    CONDUIT_FORM = 1 << 9,
};

constexpr std::pair<ThreadForm, double> PROFILE_ANGLES[] = {
    {METRIC_FORM, 60},      {UNIFIED_FORM, 60}, {AMERICAN_PIPE_FORM, 60}, {WHITWORTH_FORM, 55}, {BRITISH_PIPE_FORM, 55},
    {TRAPEZOIDAL_FORM, 30}, {ROUND_FORM, 30},   {BUTTRESS_FORM, 33},      {ACME_FORM, 29},      {CONDUIT_FORM, 80},
};

struct ThreadName {
    const char* names;
    unsigned forms;
};

/// The letters of a designation, the name of a form, or a standard with its number, and the forms that each can mean.
constexpr ThreadName THREAD_NAMES[] = {
    {"M,MF,MJ,ISO 68,ISO 261,ISO 262,ISO 724,ISO 965,DIN 13,DIN 158,BS 3643", METRIC_FORM},
    {"UN,UNC,UNF,UNEF,UNS,UNJ,UNJC,UNJF,UNJEF,UNR,UNRC,UNRF,UNREF,UNM,UTS,UNIFIED,ISO 263,ISO 5864,ASME B1.1,"
     "ANSI B1.1",
     UNIFIED_FORM},
    {"NPT,NPTF,ANPT,NPS,NPSC,NPSF,NPSH,NPSL,NPSM,ASME B1.20.1,ANSI B1.20.1,ASME B1.20.3,ANSI B1.20.3",
     AMERICAN_PIPE_FORM},
    {"W,BSW,BSF,BS 84", WHITWORTH_FORM},
    // The British pipe threads have the Whitworth form too.
    {"WHITWORTH", WHITWORTH_FORM | BRITISH_PIPE_FORM},
    {"G,R,RC,RP,BSP,BSPP,BSPT,ISO 7,ISO 228,DIN 259,DIN 2999,BS 21,BS 2779", BRITISH_PIPE_FORM},
    {"TR,TRAPEZOID,TRAPEZOIDAL,ISO 2901,ISO 2902,ISO 2903,ISO 2904,DIN 103", TRAPEZOIDAL_FORM},
    {"RD,ROUND,DIN 405", ROUND_FORM},
    {"S,BUTTRESS,DIN 513", BUTTRESS_FORM},
    {"ACME,ASME B1.5,ANSI B1.5", ACME_FORM},
    {"PG,DIN 40430", CONDUIT_FORM},
    {"PIPE", AMERICAN_PIPE_FORM | BRITISH_PIPE_FORM},
    {"BRITISH", WHITWORTH_FORM | BRITISH_PIPE_FORM},
    // Alone, these two name the metric form; beside another word they only narrow it down.
    {"ISO", METRIC_FORM | UNIFIED_FORM | BRITISH_PIPE_FORM | TRAPEZOIDAL_FORM | ROUND_FORM | BUTTRESS_FORM},
    {"METRIC", METRIC_FORM | TRAPEZOIDAL_FORM | ROUND_FORM | BUTTRESS_FORM},
};

/// Words that say nothing of the form.
constexpr const char* PLAIN_WORDS[] = {
    "THREAD",   "THREADS",     "THREADING", "SCREW",   "FORM",  "PROFILE",  "SERIES",   "STANDARD",
    "COARSE",   "FINE",        "EXTRA",     "STUB",    "PITCH", "INTERNAL", "EXTERNAL", "PARALLEL",
    "STRAIGHT", "CYLINDRICAL", "LEFT",      "RIGHT",   "HAND",  "ANGLE",    "MM",       "TPI",
    "TAPER",    "TAPERED",     "CONE",      "CONICAL", "HALF",  "FLANK",    "LEAD",     "HELIX",
};

/// Words that say an angle is of another kind than the profile's.
constexpr const char* OTHER_ANGLES[] = {"TAPER", "TAPERED", "CONE", "CONICAL", "HALF", "FLANK", "LEAD", "HELIX"};

/// The letters of a tolerance class follow its digit at once, as in 6g, 4h6h, 2B or 3G.
constexpr QStringView TOLERANCE_LETTERS = u"ABCEFGH";

/// Less than this is the angle of a taper, not of a profile.
constexpr double LEAST_PROFILE_ANGLE = 20;

const QRegularExpression& wordPattern()
{
    static const QRegularExpression words(R"(\p{L}+)");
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

std::optional<unsigned> formsNamed(const QString& name)
{
    const auto found = std::ranges::find_if(THREAD_NAMES, [&](const ThreadName& thread) {
        return QString::fromUtf8(thread.names).split(',').contains(name);
    });
    return found == std::end(THREAD_NAMES) ? std::nullopt : std::optional(found->forms);
}

unsigned formsOfAngle(double angle)
{
    unsigned forms = 0;
    for (const auto& [form, profileAngle] : PROFILE_ANGLES) {
        forms |= profileAngle == angle ? unsigned(form) : 0U;
    }
    return forms;
}

/// What a text about the form of a thread says of its profile angle.
struct FormAngle {
    std::optional<double> angle;
    /// Every word of the text was understood, and none contradicts another.
    bool isSure = false;
};

/// The text in capitals. Each part that is understood is blanked out; what is left are words and numbers.
class FormReader {
public:
    explicit FormReader(const QString& text) : m_rest(text) {}

    FormAngle read()
    {
        readStatedAngles();
        readStandards();
        static const QRegularExpression hand(R"((?<!\p{L})[RL]\.?H\.?(?!\p{L}))");
        blank(hand);
        readWords();
        return result();
    }

private:
    void blank(qsizetype start, qsizetype length) { m_rest.replace(start, length, QString(length, ' ')); }

    void blank(const QRegularExpression& pattern)
    {
        for (const auto& match : pattern.globalMatch(m_rest)) {
            blank(match.capturedStart(), match.capturedLength());
        }
    }

    void name(unsigned forms)
    {
        m_forms &= forms;
        m_namesForm = true;
    }

    /// In degrees, and perhaps minutes as a taper is stated (1°47').
    void readStatedAngles()
    {
        static const QRegularExpression degrees(
            R"((?<![\d.,])(\d+(?:[.,]\d+)?)\s*(?:°|º|DEG(?:REES?|S)?(?!\p{L}))(?:\s*(\d+(?:[.,]\d+)?)\s*['′])?)");
        const QString text = m_rest;
        for (const auto& match : degrees.globalMatch(text)) {
            const double angle =
                match.captured(1).replace(',', '.').toDouble() + match.captured(2).replace(',', '.').toDouble() / 60;
            const bool isOther = isOtherAngle(QStringView(text).first(match.capturedStart()),
                                              QStringView(text).sliced(match.capturedEnd()));
            if (angle >= 180) {
                m_isUnderstood = false;
            } else if (angle >= LEAST_PROFILE_ANGLE && !isOther) {
                m_statedAngles.insert(angle);
            }
            blank(match.capturedStart(), match.capturedLength());
        }
    }

    /// A standard's name and number, as in ISO 228-1, DIN EN ISO 2904:2020, ISO/228 or ASME B1.1. The number tells
    /// the form; the name alone does not, except for ISO. A number of no standard of threads leaves the text unsure.
    void readStandards()
    {
        static const QRegularExpression standard(
            R"((?<!\p{L})(?:(?:DIN|EN|BS)\s+)*(ISO|DIN|EN|BS|ASME|ANSI)(?:\s*[-:/]\s*|\s+)(B?\d++(?:\.\d++)*+)(?:[-/]\d+)*(?::\d{4})?)");
        for (const auto& match : standard.globalMatch(m_rest)) {
            if (const auto forms = formsNamed(match.captured(1) + ' ' + match.captured(2))) {
                name(*forms);
            } else {
                m_isUnderstood = false;
            }
            blank(match.capturedStart(), match.capturedLength());
        }
    }

    void readWords()
    {
        const auto isDigitAt = [&](qsizetype at) { return at >= 0 && at < m_rest.size() && m_rest[at].isDigit(); };
        const auto numberBefore = [&](qsizetype at) {
            while (at > 0 && m_rest[at - 1].isSpace()) {
                --at;
            }
            return isDigitAt(at - 1);
        };
        const auto numberAfter = [&](qsizetype at) {
            while (at < m_rest.size() && m_rest[at].isSpace()) {
                ++at;
            }
            return isDigitAt(at);
        };
        for (const auto& match : wordPattern().globalMatch(m_rest)) {
            const QString word = match.captured();
            const qsizetype start = match.capturedStart();
            const qsizetype end = match.capturedEnd();
            const bool glued = isDigitAt(start - 1);
            if (const auto forms = formsNamed(word); forms && !(glued && word.size() == 1)) {
                name(*forms);
            } else if (glued && word.size() == 1 && TOLERANCE_LETTERS.contains(word)) {
                continue;
            } else if ((word == "A" || word == "B") && numberBefore(start)) {
                continue; // The class of a pipe thread, as in G 1/2 B.
            } else if (word == "X" && numberBefore(start) && numberAfter(end)) {
                continue; // Between size and pitch.
            } else if ((word == "P" || word == "PH") && isDigitAt(end)) {
                continue; // The pitch or lead of a thread with several starts.
            } else if (!isAnyOf(word, PLAIN_WORDS)) {
                m_isUnderstood = false;
            }
        }
    }

    FormAngle result() const
    {
        if (m_statedAngles.size() > 1) {
            return {};
        }
        const std::optional<double> stated =
            m_statedAngles.empty() ? std::nullopt : std::optional(*m_statedAngles.begin());
        if (!m_namesForm) {
            return {stated, stated && m_isUnderstood};
        }
        const unsigned forms = m_forms & (stated ? formsOfAngle(*stated) : ~0U);
        std::set<double> angles;
        for (const auto& [form, angle] : PROFILE_ANGLES) {
            if (forms & form) {
                angles.insert(angle);
            }
        }
        if (angles.size() > 1 && (forms & METRIC_FORM)) {
            angles = {60};
        }
        return angles.size() == 1 ? FormAngle{*angles.begin(), m_isUnderstood} : FormAngle{};
    }

    QString m_rest;
    unsigned m_forms = ~0U;
    bool m_namesForm = false;
    bool m_isUnderstood = true;
    std::set<double> m_statedAngles;
};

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

QString ToolDraft::insertLetters() const
{
    static const QRegularExpression designation(R"(^([A-EHKLMOPR-TVW][A-GNOP][ACE-HJ-NU][A-Z])[ -]?\d)");
    return designation.match(code(MIID)).captured(1);
}

QString ToolDraft::insertShape() const
{
    const QString shape = code(SC).trimmed();
    return shape.size() == 1 ? shape : insertLetters().left(1);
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

void ToolDraft::setThreadProfileAngle()
{
    if (const auto stated = angle(PNA); stated > 0.0) {
        setNumber(L"tool_threadProfileAngle", *stated);
        return;
    }
    const FormAngle form = FormReader(code(THFT)).read();
    setOrAssume(L"tool_threadProfileAngle", form.isSure ? form.angle : std::nullopt, form.angle.value_or(60));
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
    // A tool for a range of pitches is set to the largest of them, which only stands in for the pitch.
    const auto own = pitch();
    const auto stated = own ? own : length({TPX, TPN});
    if (!stated) {
        refuseMissing(TP);
    }
    setOrAssume(L"tool_threadPitch", own, *stated);
    setNumber(L"tool_minimumThreadPitch", std::min(length({TPN}).value_or(*stated), *stated));
    setNumber(L"tool_maximumThreadPitch", std::max(length({TPX}).value_or(*stated), *stated));
    setThreadProfileAngle();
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
    double value = statement.text.toDouble(&isNumber);
    if (!isNumber) {
        // Qt refuses a number too small for a subnormal, whose nearest double is a zero.
        const QByteArray digits = statement.text.toLatin1();
        const auto [end, error] = NumberText::readReal(digits.cbegin(), digits.cend(), value);
        isNumber = error == std::errc() && end == digits.cend();
    }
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
