#pragma once

#include "Host/Core/ToolError.h"
#include "Host/Exchange/Iso13399Item.h"
#include "Host/Exchange/VornParameterConversionResult.h"
#include "Host/NC/ToolGeometry.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Vorn::Iso13399 {

/// A tool in the making: it reads an item's values in the tool's unit and collects the tool's parameters.
/// Whatever shows that the item makes no tool is thrown as a failing `ToolError`.
class ToolDraft {
public:
    /// Alternatives, of which the first that the item states counts.
    using Properties = std::initializer_list<Property>;

    /// The tool is in inches when all the item's lengths are. The item must outlive the draft.
    explicit ToolDraft(const Item& item);

    const Item& item() const { return m_item; }
    bool isMetric() const { return m_toolUnit == 1; }
    const VornParameterConversionResult& parameters() const { return m_parameters; }

    /// Makers write 0 for what does not apply, so a length or count of 0 is not stated.
    std::optional<double> length(Properties properties) const;
    double requiredLength(Properties properties) const;
    /// The largest of the values that a property has along the item.
    std::optional<double> largestLength(const Property& property) const;
    std::optional<double> count(Properties properties) const;
    /// In degrees.
    std::optional<double> angle(const Property& property) const;
    /// In capitals; empty when it is not stated.
    QString code(const Property& property) const;

    /// The four letters of the master insert's ISO 1832 designation, or nothing when the maker has a code of its own.
    QString insertLetters() const;
    /// The letter of the master insert's shape, however it is stated; empty when it is not.
    QString insertShape() const;
    /// The angle between cutting edge and direction of feed.
    std::optional<double> cuttingEdgeAngle() const;
    std::optional<double> shankDiameter() const;
    /// That of a thread, however it is stated.
    std::optional<double> pitch() const;

    void setType(ToolGeometry::Type type);
    void setNumber(const std::wstring& parameter, double value);
    void setFlag(const std::wstring& parameter, bool value);
    void setText(const std::wstring& parameter, const std::wstring& value);
    /// Without a stated value the parameter takes the usual one, and the tool a warning that says so.
    void setOrAssume(const std::wstring& parameter, std::optional<double> stated, double usual);
    void assumeText(const std::wstring& parameter, const std::wstring& usual);
    /// Those of the parameters that the tool has and that were not set are set to their defaults, with a warning each.
    void assumeUnstated(std::span<const wchar_t* const> parameters);
    /// The angle between the flanks of the thread, stated or given by the thread's form. Unless the file leaves no
    /// doubt of it, the tool takes it with a warning.
    void setThreadProfileAngle();
    /// The pitch, its range and the profile, for a tool that cuts threads of more than one diameter. Gives the pitch.
    double setThread();

    [[noreturn]] static void refuseMissing(const Property& property);
    /// For a stated value that is out of range or contradicts others.
    [[noreturn]] void refuseValue(const Property& property) const;
    /// The kind is what the item was recognised as, such as "a cutting item (an insert)"; empty when it was not.
    [[noreturn]] static void refuseKind(std::string_view kind = {});

private:
    static double number(const Statement& statement, const Property& property);
    double lengthOf(const Statement& statement, const Property& property) const;

    const Item& m_item;
    /// The millimetres in the unit that all lengths with a unit have; lengths without one are in it too.
    std::optional<double> m_commonUnit;
    double m_toolUnit = 1;
    VornParameterConversionResult m_parameters;
};

/// Catalogues round: 0.1563 in is half of 0.3125 in.
bool isAbout(double value, double other);
/// Larger by more than rounding explains.
bool exceeds(double value, double limit);

/// Each fills the draft when the item is a type of tool that it knows, and says whether it is.
bool mapRotatingTool(ToolDraft& draft);
bool mapTurningTool(ToolDraft& draft);

} // namespace Vorn::Iso13399
