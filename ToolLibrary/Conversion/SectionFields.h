#pragma once

#include "Host/Parameters/ParameterTable.h"

#include <QString>
#include <QVariantMap>

#include <span>
#include <string>

namespace Vorn::Tools {

/// A key of a section of the tool object and the parameter that holds its value. One list of fields serves both
/// directions between the section and a parameter table.
struct SectionField {
    enum Transfer {
        TEXT,
        BOOLEAN,
        /// False for the first value of the parameter's enumeration, true for the second.
        ENUMERATED_BOOLEAN,
        INTEGER,
        /// An integer that goes on following the tool's "number" when it is stored equal to it.
        OFFSET,
        REAL,
        /// A real that only some tools have: written while its parameter is enabled, and not read when it is zero.
        OPTIONAL_REAL
    };

    QString key;
    std::wstring parameter;
    Transfer transfer;
};

/// A missing key leaves its parameter as it is. Texts, booleans and reals skip a parameter that the table lacks; the
/// other transfers throw for it.
void sectionToTable(const QVariantMap& section, std::span<const SectionField> fields, ParameterTable& table,
                    bool metric);

/// Writes the keys whose parameters the table has, and leaves the section's other keys.
void tableToSection(const ParameterTable& table, std::span<const SectionField> fields, QVariantMap& section,
                    bool metric);
QVariantMap sectionFromTable(const ParameterTable& table, std::span<const SectionField> fields, bool metric);

} // namespace Vorn::Tools
