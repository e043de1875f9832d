#pragma once

#include "Host/Export.h"
#include "Host/Platform/Expected.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Vorn::Step {

using InstanceId = std::uint64_t;

struct Enumeration {
    std::string name;
};

/// One attribute of an entity. "$" and "*" hold nothing, a binary is the text of its digits, and a typed value such as
/// LENGTH_MEASURE(2.5) is the value in its brackets.
struct HOST_EXPORT Value {
    using List = std::vector<Value>;

    /// The elements of a list. Writers differ on whether a lone element is bracketed, so any other value is a list of
    /// itself.
    std::span<const Value> elements() const;

    std::variant<std::monostate, double, QString, Enumeration, InstanceId, List> content;
};

struct HOST_EXPORT Entity {
    /// Counts from 1, as schemas do. An attribute that the entity lacks holds nothing.
    const Value& attribute(std::size_t position) const;

    std::string type; ///< In capitals.
    Value::List attributes;
};

struct SyntaxError {
    std::string text() const { return message + " in line " + std::to_string(line); }

    std::size_t line = 0;
    std::string message;
};

/// The data of an ISO 10303-21 exchange file, whatever its schema.
class HOST_EXPORT File {
public:
    /// An instance is one entity or, when it is complex, several.
    using Instances = std::map<InstanceId, std::vector<Entity>>;

    static Jb::expected<File, SyntaxError> parse(std::string_view bytes);

    /// The entities of a type, in the order of their instance numbers.
    std::vector<const Entity*> all(std::string_view type) const;

    /// The entity of the given type that a value refers to, or null.
    const Entity* follow(const Value& reference, std::string_view type) const;

    /// False when an entity refers to an instance that the file does not hold.
    bool isSelfContained() const;

private:
    explicit File(Instances instances);

    bool resolves(const Value::List& values) const;

    Instances m_instances;
};

} // namespace Vorn::Step
