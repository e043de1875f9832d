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
#include <span>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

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
    API_ROUND_FORM = 1 << 7,
    BUTTRESS_FORM = 1 << 8,
    BUTTRESS_7_45_FORM = 1 << 9,
    ACME_FORM = 1 << 10,
    CONDUIT_FORM = 1 << 11,
};

/// Where a name means forms of more than one angle, the first of them is the usual one.
constexpr std::pair<ThreadForm, double> PROFILE_ANGLES[] = {
    {METRIC_FORM, 60},       {UNIFIED_FORM, 60},       {AMERICAN_PIPE_FORM, 60}, {WHITWORTH_FORM, 55},
    {BRITISH_PIPE_FORM, 55}, {TRAPEZOIDAL_FORM, 30},   {ROUND_FORM, 30},         {API_ROUND_FORM, 60},
    {BUTTRESS_FORM, 33},     {BUTTRESS_7_45_FORM, 52}, {ACME_FORM, 29},          {CONDUIT_FORM, 80},
};

struct ThreadName {
    const char* names;
    unsigned forms;
};

/// Standards of threads by name and number.
constexpr ThreadName STANDARDS[] = {
    {"ISO 68,ISO 261,ISO 262,ISO 724,ISO 965,DIN 13,DIN 158,BS 3643", METRIC_FORM},
    {"ISO 263,ISO 5864,ASME B1.1,ANSI B1.1", UNIFIED_FORM},
    {"ASME B1.20.1,ANSI B1.20.1,ASME B1.20.3,ANSI B1.20.3", AMERICAN_PIPE_FORM},
    {"BS 84", WHITWORTH_FORM},
    {"ISO 7,ISO 228,DIN 259,DIN 2999,BS 21,BS 2779", BRITISH_PIPE_FORM},
    {"ISO 2901,ISO 2902,ISO 2903,ISO 2904,DIN 103", TRAPEZOIDAL_FORM},
    {"DIN 405", ROUND_FORM},
    {"DIN 513", BUTTRESS_FORM},
    {"ASME B1.5,ANSI B1.5", ACME_FORM},
    {"DIN 40430", CONDUIT_FORM},
};

/// A designation: the letters of a thread, or the name of its form, and the numbers that it takes in their places.
struct Designation {
    const char* letters;
    /// `@` stands for the letters, `d` for a number, `i` for a size in inches (1/2, 1 1/2, #10, .250), `n` for a
    /// count, `x` for the sign between size and pitch, a space for any spaces or none, and `-` for a dash or spaces.
    /// What stands in brackets may be left out, parentheses group, and `|` parts alternatives. Capitals, digits and
    /// slashes stand for themselves.
    const char* shape;
    unsigned forms;
};

/// Each is read where it stands, in this order, so the shape of letters that take numbers comes before its bare form.
constexpr Designation DESIGNATIONS[] = {
    {"M,MF,MJ", "@[ d[xd]]", METRIC_FORM},
    {"UN,UNC,UNF,UNEF,UNS,UNJ,UNJC,UNJF,UNJEF,UNR,UNRC,UNRF,UNREF,UNM", "@ i-n|[i-n ]@", UNIFIED_FORM},
    {"UTS,UNIFIED", "@", UNIFIED_FORM},
    {"NPT,NPTF,ANPT,NPS,NPSC,NPSF,NPSH,NPSL,NPSM", "@ i[-n]|[i[-n] ]@", AMERICAN_PIPE_FORM},
    {"W,BSW,BSF", "@ i[-n]|[i[-n] ]@", WHITWORTH_FORM},
    // The letter after the size of a parallel pipe thread is its class.
    {"G", "@[ i[ (A|B)]]", BRITISH_PIPE_FORM},
    {"R,RC,RP,BSP,BSPP,BSPT", "@ i[-n]|[i[-n] ]@", BRITISH_PIPE_FORM},
    // A thread with several starts gives its lead and its pitch, as in Tr 40x14 P7.
    {"TR", "@[ dxd[ (P|PH) d]]", TRAPEZOIDAL_FORM},
    {"TRAPEZOID,TRAPEZOIDAL", "@", TRAPEZOIDAL_FORM},
    // The oil field's round threads have 8 or 10 threads to the inch; DIN 405 gives a diameter and a pitch.
    {"RD,ROUND", "(8|10) @", API_ROUND_FORM},
    {"RD", "@ dxi", ROUND_FORM},
    {"S", "@[ dxd]", BUTTRESS_FORM},
    {"BUTTRESS", "(7/45|45/7) @|@ (7/45|45/7)", BUTTRESS_7_45_FORM},
    {"ACME", "@ i-n|[i-n ]@", ACME_FORM},
    {"PG", "@[ d]", CONDUIT_FORM},
    // Names of forms of more than one angle: alone they leave the angle unsure, beside a designation, a standard or
    // an angle they only narrow it down.
    {"RD,ROUND", "@", ROUND_FORM | API_ROUND_FORM},
    {"BUTTRESS", "@", BUTTRESS_FORM | BUTTRESS_7_45_FORM},
    {"PIPE", "@", AMERICAN_PIPE_FORM | BRITISH_PIPE_FORM},
    // The British pipe threads have the Whitworth form too.
    {"WHITWORTH,BRITISH", "@", WHITWORTH_FORM | BRITISH_PIPE_FORM},
    // Alone, these two name the metric form; beside another word they only narrow it down.
    {"ISO", "@",
     METRIC_FORM | UNIFIED_FORM | BRITISH_PIPE_FORM | TRAPEZOIDAL_FORM | ROUND_FORM | API_ROUND_FORM | BUTTRESS_FORM |
         BUTTRESS_7_45_FORM},
    {"METRIC", "@", METRIC_FORM | TRAPEZOIDAL_FORM | ROUND_FORM | BUTTRESS_FORM | BUTTRESS_7_45_FORM},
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

/// Less than this is the angle of a taper, not of a profile.
constexpr double LEAST_PROFILE_ANGLE = 20;

/// Any space, Unicode ones included.
constexpr QLatin1StringView SPACE = QLatin1StringView("[\\s\\p{Z}]");
/// A space or a dash, Unicode ones and the minus sign included.
constexpr QLatin1StringView SEPARATOR = QLatin1StringView("[\\s\\p{Z}\\p{Pd}\\x{2212}]");
constexpr QLatin1StringView NOT_SEPARATOR = QLatin1StringView("[^\\s\\p{Z}\\p{Pd}\\x{2212}]");

const QRegularExpression& wordPattern()
{
    static const QRegularExpression words(R"(\p{L}+)");
    return words;
}

/// The pattern with its spaces and separators in place.
QRegularExpression pattern(QString text)
{
    text.replace("{s}", SPACE).replace("{-}", SEPARATOR).replace("{^-}", NOT_SEPARATOR);
    return QRegularExpression(text);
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

std::optional<unsigned> standardNamed(const QString& name)
{
    const auto found = std::ranges::find_if(STANDARDS, [&](const ThreadName& standard) {
        return QString::fromUtf8(standard.names).split(',').contains(name);
    });
    return found == std::end(STANDARDS) ? std::nullopt : std::optional(found->forms);
}

/// The designation's shape as a pattern that matches it only whole, not within a longer word or number. A digit
/// before it is left over, and so leaves the text unsure.
QRegularExpression designationPattern(const Designation& designation)
{
    const QString inches = "(?:\\d+{-}+\\d+/\\d+|\\d+/\\d+|#\\d+|\\d*\\.\\d+|\\d+)";
    QString text = "(?<!\\p{L})(?:";
    for (const char symbol : std::string_view(designation.shape)) {
        switch (symbol) {
        case '@':
            text += "(?:" + QString(designation.letters).replace(',', '|') + ')';
            break;
        case 'd':
            text += "\\d+(?:[.,]\\d+)?";
            break;
        case 'i':
            text += inches;
            break;
        case 'n':
            text += "\\d+";
            break;
        case 'x':
            text += "{s}*[X×]{s}*";
            break;
        case ' ':
            text += "{s}*";
            break;
        case '-':
            text += "{-}+";
            break;
        case '[':
            text += "(?:";
            break;
        case ']':
            text += ")?";
            break;
        case '(':
            text += "(?:";
            break;
        default:
            text += symbol;
        }
    }
    return pattern(text + ")(?![\\p{L}\\d]|[.,/]\\d)");
}

const std::vector<std::pair<QRegularExpression, unsigned>>& designationPatterns()
{
    static const auto patterns = [] {
        std::vector<std::pair<QRegularExpression, unsigned>> all;
        for (const Designation& designation : DESIGNATIONS) {
            all.emplace_back(designationPattern(designation), designation.forms);
        }
        return all;
    }();
    return patterns;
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
    /// Every part of the text was understood, and none contradicts another.
    bool isSure = false;
};

/// The text in capitals. Each part that is understood is blanked out, and what is left has to say nothing of the form:
/// a word or number that no designation, class, standard or stated angle takes leaves the text unsure.
class FormReader {
public:
    explicit FormReader(const QString& text) : m_rest(text) {}

    FormAngle read()
    {
        readStatedAngles();
        readStandards();
        // A taper stated as a ratio, as in 1:16.
        static const QRegularExpression ratio(pattern(R"((?<![\d.,])1{s}*:{s}*\d+(?![\d]|[.,]\d))"));
        blank(ratio);
        // Tolerance classes, as in 6g, 4h6h, 2B or 7e, which stand apart.
        static const QRegularExpression toleranceClass(pattern(R"((?<!{^-})[1-9][A-H](?:[1-9][A-H])?(?!{^-}))"));
        blank(toleranceClass);
        static const QRegularExpression hand(R"((?<!\p{L})[RL]\.?H\.?(?!\p{L}))");
        blank(hand);
        readDesignations();
        readRest();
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

    void state(double angle)
    {
        if (angle >= 180) {
            m_isUnderstood = false;
        } else {
            m_statedAngles.insert(angle);
        }
    }

    /// In degrees, and perhaps minutes as a taper is stated (1°47'). Two flank angles, as in 7°/45°, state one
    /// profile, whose angle is their sum. Another angle below the least of a profile is a taper's, and only understood
    /// where a word says what it is.
    void readStatedAngles()
    {
        const QString angle = R"((\d+(?:[.,]\d+)?){s}*(?:°|º|DEG(?:REES?|S)?(?!\p{L})))";
        static const QRegularExpression flanks(pattern(R"((?<![\d.,]))" + angle + "{s}*/{s}*" + angle));
        static const QRegularExpression degrees(
            pattern(R"((?<![\d.,]))" + angle + R"((?:{s}*(\d+(?:[.,]\d+)?){s}*['′])?)"));
        const auto numberOf = [](const QRegularExpressionMatch& match, int group) {
            return match.captured(group).replace(',', '.').toDouble();
        };
        for (const auto& match : flanks.globalMatch(m_rest)) {
            state(numberOf(match, 1) + numberOf(match, 2));
            blank(match.capturedStart(), match.capturedLength());
        }
        const QString text = m_rest;
        for (const auto& match : degrees.globalMatch(text)) {
            const double stated = numberOf(match, 1) + numberOf(match, 2) / 60;
            const bool isOther = isOtherAngle(QStringView(text).first(match.capturedStart()),
                                              QStringView(text).sliced(match.capturedEnd()));
            if (!isOther && stated < LEAST_PROFILE_ANGLE) {
                m_isUnderstood = false;
            } else if (!isOther) {
                state(stated);
            }
            blank(match.capturedStart(), match.capturedLength());
        }
    }

    /// A standard's name and number, as in ISO 228-1, DIN EN ISO 2904:2020, ISO/228, ISO228 or ASME B1.1, with any
    /// space or dash between them. The number tells the form; the name alone does not, except for ISO. A number of
    /// no standard of threads leaves the text unsure.
    void readStandards()
    {
        static const QRegularExpression standard(
            pattern(R"((?<!\p{L})(?:(?:DIN|EN|BS){-}+)*(ISO|DIN|EN|BS|ASME|ANSI)(?:{-}|[:/])*)"
                    R"((B?\d++(?:\.\d++)*+)(?:[\p{Pd}\x{2212}/]\d+)*(?::\d{4})?)"));
        for (const auto& match : standard.globalMatch(m_rest)) {
            if (const auto forms = standardNamed(match.captured(1) + ' ' + match.captured(2))) {
                name(*forms);
            } else {
                m_isUnderstood = false;
            }
            blank(match.capturedStart(), match.capturedLength());
        }
    }

    void readDesignations()
    {
        for (const auto& [designation, forms] : designationPatterns()) {
            for (const auto& match : designation.globalMatch(m_rest)) {
                name(forms);
                blank(match.capturedStart(), match.capturedLength());
            }
        }
    }

    void readRest()
    {
        for (const auto& word : wordPattern().globalMatch(m_rest)) {
            if (!isAnyOf(word.capturedView(), PLAIN_WORDS)) {
                m_isUnderstood = false;
            }
        }
        if (std::ranges::any_of(m_rest, [](QChar letter) { return letter.isNumber(); })) {
            m_isUnderstood = false;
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
        std::vector<double> angles;
        for (const auto& [form, angle] : PROFILE_ANGLES) {
            if ((forms & form) && std::ranges::find(angles, angle) == angles.end()) {
                angles.push_back(angle);
            }
        }
        if (angles.empty()) {
            return {};
        }
        if (angles.size() > 1 && (forms & METRIC_FORM)) {
            return {60, m_isUnderstood};
        }
        return {angles.front(), m_isUnderstood && angles.size() == 1};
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
