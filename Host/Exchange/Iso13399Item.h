#pragma once

#include "Host/Exchange/StepFile.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

namespace Vorn::Iso13399 {

/// Where on the item a value is wanted: a property can be stated for the body and again for either end.
enum class Side {
    BODY,
    MACHINE,
    INSERT,
};

/// A property of the ISO 13399 dictionary. Makers who do not give its code give its symbol or its name.
struct Property {
    const char* code; ///< Empty where we know the property by its symbol and name only.
    const char* symbol;
    const char* name;
    Side side = Side::BODY;
};

/// A class of the ISO 13399 dictionary: a type of item, a feature of it or an operation that it is made for.
struct Class {
    const char* code; ///< Empty where we know the class by its name only.
    const char* name;
};

/// One value that a file states for its item.
struct Statement {
    QString code;
    QStringList labels; ///< The symbols and names that it goes by in the file.
    QString text;       ///< Numbers too are kept as they are written.
    QString unit;
    QString location;
    int index = 0; ///< Repeated values count from 1, starting at the workpiece end.
};

/// What an ISO 13399 product file says about its item.
struct Item {
    /// Nothing when the file holds no item.
    static std::optional<Item> read(const Step::File& file);

    bool is(const Class& itemClass) const;
    bool isAnyOf(std::initializer_list<Class> candidates) const;

    /// The values of a property, those that suit its side best first and then by index.
    std::vector<const Statement*> find(const Property& property) const;

    QString description;
    QString productId;
    QString orderCode;
    QString maker;
    QString substrate;
    QStringList classes; ///< Codes and names.
    QStringList models;  ///< The files of its 3D models, the basic model first.
    std::vector<Statement> statements;
};

} // namespace Vorn::Iso13399
