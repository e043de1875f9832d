#pragma once

#include "Host/Parameters/ParameterTable.h"
#include "ToolLibrary/Export.h"

#include <QString>
#include <QVariantMap>

#include <string>

namespace Vorn::Tools {

/// Copies one value between a key of a map and a parameter of a table, from the first argument to the third. Nothing
/// is copied when the key or the parameter is missing. Reals are in the default unit of the parameter's kind for the
/// measuring system that `metric` names, and are multiplied by `factor` in either direction.
class TOOLLIBRARY_EXPORT ParameterTableQVariantMapTransferUtil {
public:
    /// The decimals that the reals of a tool keep on their way into a table.
    static constexpr int DECIMALS = 6;

    static void transferBoolean(const QVariantMap& map, const QString& key, ParameterTable& table,
                                const std::wstring& name);
    static void transferBoolean(const ParameterTable& table, const std::wstring& name, QVariantMap& map,
                                const QString& key);

    /// Keeps `extraDigits` significant digits beyond those in front of the decimal point.
    static void transferDouble(const QVariantMap& map, const QString& key, ParameterTable& table,
                               const std::wstring& name, bool metric, double factor, int extraDigits);
    static void transferDouble(const ParameterTable& table, const std::wstring& name, QVariantMap& map,
                               const QString& key, bool metric, double factor);

    /// A value equal to that of `dependentKey` returns the parameter to its default; any other keeps six digits.
    static void transferDoubleResetIfEqualToDependent(const QVariantMap& map, const QString& key,
                                                      const QString& dependentKey, ParameterTable& table,
                                                      const std::wstring& name, bool metric, double factor);

    /// The text enters the table quoted, so it is never evaluated.
    static void transferString(const QVariantMap& map, const QString& key, ParameterTable& table,
                               const std::wstring& name);
    static void transferString(const ParameterTable& table, const std::wstring& name, QVariantMap& map,
                               const QString& key);
};

} // namespace Vorn::Tools
