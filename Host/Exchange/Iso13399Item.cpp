#include "Host/Exchange/Iso13399Item.h"

#include <QLocale>

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

namespace Vorn::Iso13399 {

namespace {

constexpr Property LOCATION{"727CE23A47ADB", "", "location"};
constexpr Property INDEX{"727CE220F2360", "", "index"};
constexpr std::string_view DEFINITION_TYPES[] = {"ITEM_DEFINITION", "ASSEMBLY_DEFINITION", "MATING_DEFINITION"};

bool sameWords(const QString& text, const char* words)
{
    return !text.isEmpty() &&
           QString(text).replace('_', ' ').compare(QLatin1StringView(words), Qt::CaseInsensitive) == 0;
}

bool hasCode(const Statement& statement, const Property& property)
{
    return sameWords(statement.code, property.code);
}

bool hasLabel(const Statement& statement, const Property& property)
{
    // One edition of the dictionary abbreviates kappa, a rotation of the axes, as it does the cutting edge angle.
    constexpr Property KAPPA{"71ED6E4A7EFBA", "", "kappa"};
    return !hasCode(statement, KAPPA) && std::ranges::any_of(statement.labels, [&](const QString& label) {
        return sameWords(label, property.symbol) || sameWords(label, property.name);
    });
}

/// Lower suits better; nothing for a value that describes the other end of the item.
std::optional<int> suitability(const Statement& statement, Side side)
{
    const bool atMachine = statement.location.startsWith("MCS", Qt::CaseInsensitive);
    const bool atInsert = statement.location.startsWith("CSW", Qt::CaseInsensitive);
    switch (side) {
    case Side::MACHINE:
        return atInsert ? std::nullopt : std::optional(atMachine ? 0 : 1);
    case Side::INSERT:
        return atMachine ? std::nullopt : std::optional(atInsert ? 0 : 1);
    case Side::BODY:
        break;
    }
    // What is stated for the connection, such as the diameter or hand of its thread, never describes the cutting part.
    return atMachine ? std::nullopt : std::optional(statement.location.isEmpty() ? 0 : 1);
}

/// Follows the entities of the cutting tool schema from the item to its texts, classes, values and documents.
class ItemReader {
public:
    ItemReader(const Step::File& file, const Step::Entity& item) : m_file(file), m_item(item)
    {
        for (const Step::Entity* link : file.all("PROPERTY_VALUE_REPRESENTATION_RELATIONSHIP")) {
            m_qualifiers.emplace(representation(link->attribute(2)), representation(link->attribute(3)));
        }
    }

    Item read() const
    {
        return {.description = text(m_item.attribute(1)),
                .productId = text(m_item.attribute(2)),
                .orderCode = text(m_item.attribute(3)),
                .maker = maker(),
                .substrate = substrate(),
                .classes = classes(),
                .models = models(),
                .statements = statements()};
    }

private:
    /// An attribute of the entity that a value refers to; it holds nothing when there is no such entity.
    const Step::Value& via(const Step::Value& reference, std::string_view type, std::size_t position) const
    {
        static const Step::Entity missing;
        const Step::Entity* entity = m_file.follow(reference, type);
        return (entity ? *entity : missing).attribute(position);
    }

    const Step::Entity* representation(const Step::Value& reference) const
    {
        return m_file.follow(reference, "PROPERTY_VALUE_REPRESENTATION");
    }

    /// A plain string, a number, or the primary language of a translated text.
    QString text(const Step::Value& value) const
    {
        const Step::Value& primary = via(value, "MULTI_LANGUAGE_STRING", 2);
        for (const Step::Value* candidate :
             {&value, &via(value, "STRING_WITH_LANGUAGE", 1), &via(primary, "STRING_WITH_LANGUAGE", 1)}) {
            if (const auto* string = std::get_if<QString>(&candidate->content)) {
                return *string == "/IGNORE" || *string == "/NULL" ? QString() : string->trimmed();
            }
            if (const auto* number = std::get_if<double>(&candidate->content)) {
                return QString::number(*number, 'f', QLocale::FloatingPointShortest);
            }
        }
        return {};
    }

    bool isItem(const Step::Value& reference) const { return m_file.follow(reference, "ITEM") == &m_item; }

    bool isDefinitionOfItem(const Step::Value& reference) const
    {
        return std::ranges::any_of(DEFINITION_TYPES, [&](std::string_view type) {
            return isItem(via(via(reference, type, 1), "ITEM_VERSION", 1));
        });
    }

    bool listsItem(const Step::Value& list) const
    {
        return std::ranges::any_of(list.elements(), [this](const Step::Value& element) { return isItem(element); });
    }

    QString maker() const
    {
        for (const Step::Entity* assignment : m_file.all("PERSON_ORGANIZATION_ASSIGNMENT")) {
            if (sameWords(text(assignment->attribute(4)), "id owner") && listsItem(assignment->attribute(3))) {
                return text(via(assignment->attribute(1), "ORGANIZATION", 3));
            }
        }
        const auto organizations = m_file.all("ORGANIZATION");
        return organizations.size() == 1 ? text(organizations.front()->attribute(3)) : QString();
    }

    QString substrate() const
    {
        for (const Step::Entity* association : m_file.all("ITEM_CHARACTERISTIC_ASSOCIATION")) {
            const QString name = text(via(via(association->attribute(1), "GRADE", 5), "SUBSTRATE", 1));
            if (!name.isEmpty() && isDefinitionOfItem(association->attribute(2))) {
                return name;
            }
        }
        return {};
    }

    QStringList classes() const
    {
        QStringList classes;
        for (const Step::Entity* classification : m_file.all("SPECIFIC_ITEM_CLASSIFICATION")) {
            if (listsItem(classification->attribute(1))) {
                classes << text(classification->attribute(2));
            }
        }
        for (const Step::Entity* association : m_file.all("CLASSIFICATION_ASSOCIATION")) {
            const Step::Entity* general = m_file.follow(association->attribute(1), "GENERAL_CLASSIFICATION");
            if (general && (isDefinitionOfItem(association->attribute(2)) || isItem(association->attribute(2)))) {
                classes << text(via(general->attribute(1), "PLIB_CLASS_REFERENCE", 1)) << text(general->attribute(2))
                        << text(general->attribute(3));
            }
        }
        classes.removeAll(QString());
        return classes;
    }

    QStringList models() const
    {
        QStringList basic;
        QStringList others;
        std::set<const Step::Entity*> seen;
        for (const Step::Entity* document : m_file.all("DIGITAL_DOCUMENT")) {
            const QString role = text(via(via(document->attribute(1), "DOCUMENT_VERSION", 1), "DOCUMENT", 1));
            for (const Step::Value& reference : document->attribute(9).elements()) {
                const Step::Entity* file = m_file.follow(reference, "DIGITAL_FILE");
                if (file && seen.insert(file).second) {
                    (role.contains("basic", Qt::CaseInsensitive) ? basic : others) << stepFiles(*file);
                }
            }
        }
        return basic + others;
    }

    QStringList stepFiles(const Step::Entity& digitalFile) const
    {
        QStringList names;
        for (const Step::Value& location : digitalFile.attribute(4).elements()) {
            const QString name = text(via(location, "EXTERNAL_FILE_ID_AND_LOCATION", 1));
            if (name.endsWith(".stp", Qt::CaseInsensitive) || name.endsWith(".step", Qt::CaseInsensitive)) {
                names << name;
            }
        }
        return names;
    }

    std::vector<Statement> statements() const
    {
        std::vector<Statement> statements;
        std::set<const Step::Entity*> seen;
        for (const Step::Entity* association : m_file.all("PROPERTY_VALUE_ASSOCIATION")) {
            const Step::Entity* value = representation(association->attribute(3));
            if (value && isDefinitionOfItem(association->attribute(2)) && seen.insert(value).second) {
                statements.push_back(qualifiedStatement(*value));
            }
        }
        std::erase_if(statements, [](const Statement& statement) { return statement.text.isEmpty(); });
        return statements;
    }

    Statement qualifiedStatement(const Step::Entity& value) const
    {
        Statement qualified = statement(value);
        for (auto [link, end] = m_qualifiers.equal_range(&value); link != end; ++link) {
            const Statement qualifier = link->second ? statement(*link->second) : Statement();
            if (hasCode(qualifier, LOCATION) || hasLabel(qualifier, LOCATION)) {
                qualified.location = qualifier.text;
            } else if (hasCode(qualifier, INDEX) || hasLabel(qualifier, INDEX)) {
                qualified.index = qualifier.text.toInt();
            }
        }
        return qualified;
    }

    Statement statement(const Step::Entity& representation) const
    {
        const Step::Value& source = via(representation.attribute(1), "PROPERTY", 4);
        Statement statement;
        statement.code = text(via(source, "PLIB_PROPERTY_REFERENCE", 1));
        statement.labels << text(via(source, "EXTERNAL_LIBRARY_REFERENCE", 2));
        if (const Step::Entity* number = m_file.follow(representation.attribute(4), "NUMERICAL_VALUE")) {
            statement.labels << text(number->attribute(1));
            statement.text = text(number->attribute(4));
        } else if (const Step::Entity* string = m_file.follow(representation.attribute(4), "STRING_VALUE")) {
            statement.labels << text(string->attribute(1));
            statement.text = text(string->attribute(2));
        }
        statement.unit = unit(representation);
        return statement;
    }

    /// The value's own unit, else that of its representation, else the only one that its property allows.
    QString unit(const Step::Entity& representation) const
    {
        QString name = text(via(via(representation.attribute(4), "NUMERICAL_VALUE", 3), "UNIT", 1));
        if (name.isEmpty()) {
            name = text(via(representation.attribute(2), "UNIT", 1));
        }
        const auto allowed = via(representation.attribute(1), "PROPERTY", 1).elements();
        return name.isEmpty() && allowed.size() == 1 ? text(via(allowed.front(), "UNIT", 1)) : name;
    }

    const Step::File& m_file;
    const Step::Entity& m_item;
    std::multimap<const Step::Entity*, const Step::Entity*> m_qualifiers;
};

/// A file may list the inserts and spare parts of its tool as further items.
const Step::Entity* mainItem(const Step::File& file)
{
    for (const Step::Entity* classification : file.all("SPECIFIC_ITEM_CLASSIFICATION")) {
        const auto* name = std::get_if<QString>(&classification->attribute(2).content);
        const auto items = classification->attribute(1).elements();
        if (name && sameWords(*name, "tool item") && !items.empty()) {
            return file.follow(items.front(), "ITEM");
        }
    }
    const auto items = file.all("ITEM");
    return items.empty() ? nullptr : items.front();
}

} // namespace

std::optional<Item> Item::read(const Step::File& file)
{
    const Step::Entity* item = mainItem(file);
    return item ? std::optional(ItemReader(file, *item).read()) : std::nullopt;
}

bool Item::is(const Class& itemClass) const
{
    return std::ranges::any_of(classes, [&](const QString& text) {
        return sameWords(text, itemClass.code) || sameWords(text, itemClass.name);
    });
}

bool Item::isAnyOf(std::initializer_list<Class> candidates) const
{
    return std::ranges::any_of(candidates, [this](const Class& candidate) { return is(candidate); });
}

std::vector<const Statement*> Item::find(const Property& property) const
{
    const Side side = property.side;
    std::vector<const Statement*> found;
    for (const auto matches : {hasCode, hasLabel}) {
        for (const Statement& statement : statements) {
            if (matches(statement, property) && suitability(statement, side)) {
                found.push_back(&statement);
            }
        }
        if (!found.empty()) {
            break;
        }
    }
    std::ranges::stable_sort(found, {}, [side](const Statement* statement) {
        return std::tuple(*suitability(*statement, side), statement->index);
    });
    return found;
}

} // namespace Vorn::Iso13399
