#pragma once

#include "Host/NC/CuttingData.h"
#include "Host/NC/EnumTexts.h"
#include "Host/NC/NCUnit.h"
#include "Host/Parameters/ParameterTable.h"
#include "Host/Parameters/ParameterValue.h"
#include "Host/Parameters/VornParameters.h"

#include <optional>
#include <string>
#include <type_traits>

namespace Vorn {

/// Ties a member of a tool or preset to the parameter that describes it. One list of fields serves the parameter
/// table, comparison, unit conversion and the legacy file.
template <class Owner>
struct ModelField {
    int number;
    ParameterValue (*get)(const Owner&);
    void (*set)(Owner&, const ParameterValue&);
};

inline ParameterValue toFieldValue(CuttingData::FeedMode mode)
{
    return mode == CuttingData::FEED_PER_REVOLUTION;
}

template <class Member>
ParameterValue toFieldValue(const Member& member)
{
    if constexpr (std::is_same_v<Member, char>) {
        return std::wstring(1, static_cast<unsigned char>(member));
    } else if constexpr (std::is_enum_v<Member>) {
        return enumToWideText(member);
    } else if constexpr (std::is_integral_v<Member> && !std::is_same_v<Member, bool>) {
        return static_cast<double>(member);
    } else {
        return member;
    }
}

template <class Member>
ParameterValue toFieldValue(const std::optional<Member>& member)
{
    return member ? toFieldValue(*member) : ParameterValue();
}

inline const std::wstring& textOf(const ParameterValue& value)
{
    static const std::wstring none;
    const auto* text = std::get_if<std::wstring>(&value);
    return text ? *text : none;
}

inline void assignField(CuttingData::FeedMode& mode, const ParameterValue& value)
{
    mode = toNumber(value) != 0 ? CuttingData::FEED_PER_REVOLUTION : CuttingData::FEED_PER_MINUTE;
}

/// What stands in for a text that the enumeration lacks; the argument only selects it.
template <class Enum>
Enum standInFor(Enum selector)
{
    return enumTexts(selector).front().value;
}

/// A holder of an unknown style still is a holder, and keeps its dimensions.
inline ToolGeometry::HolderType standInFor(ToolGeometry::HolderType)
{
    return ToolGeometry::HOLDER_CUSTOM;
}

/// The one tip for which no width or radius has to be made up.
inline ToolGeometry::ThreadTipType standInFor(ToolGeometry::ThreadTipType)
{
    return ToolGeometry::THREAD_TIP_POINT;
}

/// The one quality control under which the feeds are kept.
inline CuttingData::MachineQualityControl standInFor(CuttingData::MachineQualityControl)
{
    return CuttingData::QUALITY_MANUAL;
}

/// A code letter has no empty form, so an empty text leaves it.
inline void assignField(char& letter, const ParameterValue& value)
{
    if (const std::wstring& text = textOf(value); !text.empty()) {
        letter = static_cast<char>(text.front());
    }
}

template <class Member>
void assignField(Member& member, const ParameterValue& value)
{
    if constexpr (std::is_enum_v<Member>) {
        member = enumFromText<Member>(textOf(value)).value_or(standInFor(member));
    } else if constexpr (std::is_same_v<Member, std::wstring>) {
        member = textOf(value);
    } else if constexpr (std::is_same_v<Member, bool>) {
        member = toNumber(value) != 0;
    } else if constexpr (std::is_integral_v<Member>) {
        member = static_cast<Member>(toInteger(value));
    } else {
        member = toNumber(value);
    }
}

template <class Member>
void assignField(std::optional<Member>& member, const ParameterValue& value)
{
    if (std::holds_alternative<std::monostate>(value)) {
        member.reset();
    } else {
        assignField(member.emplace(), value);
    }
}

/// Throws for a name that no parameter has.
inline int parameterNumber(std::wstring_view name)
{
    return VornParameters::getParamNumber(name).value();
}

template <class Class, class Member>
Class classOfMember(Member Class::*);

/// The field for a member, or for a member of a member. It may belong to a base or a derived class of the owner.
template <class Owner, auto First, auto... Rest>
ModelField<Owner> makeField(std::wstring_view name)
{
    using Class = decltype(classOfMember(First));
    return {parameterNumber(name),
            [](const Owner& owner) { return toFieldValue(((static_cast<const Class&>(owner).*First).*....*Rest)); },
            [](Owner& owner, const ParameterValue& value) {
                assignField(((static_cast<Class&>(owner).*First).*....*Rest), value);
            }};
}

/// The unit in which a tool or preset of that measuring system holds the parameter's value.
Units::Unit modelUnit(int number, NCUnit::Unit unit);

ParameterValues convertedValues(ParameterValues values, NCUnit::Unit from, NCUnit::Unit to);
/// Without the expressions of lengths and feeds, and of the unit itself: their numbers are meant for one unit.
ParameterExpressions unitFreeExpressions(ParameterExpressions expressions);
bool areSameValues(const ParameterValues& a, const ParameterValues& b);

} // namespace Vorn
