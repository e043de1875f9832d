#pragma once

#include <initializer_list>
#include <string>

namespace Vorn::Testing {

/// A whole ISO 10303-21 file around the given instances.
std::string stepFile(const std::string& instances);

/// A STEP file that holds a shape.
std::string stepModel();

/// Writes an ISO 13399 product file. Texts go into it as they are given, so apostrophes have to be doubled.
class P21Builder {
public:
    struct Fact {
        std::string property; ///< A dictionary code, or a symbol or name for a maker who gives none.
        std::string value;
        std::string unit = "mm"; ///< Empty for a count; TEXT for a value that is no number.
        std::string location = {};
        int index = 0;
    };

    static constexpr const char* TEXT = "text";

    /// The classes are dictionary codes or names.
    explicit P21Builder(std::initializer_list<std::string> classes, std::initializer_list<Fact> facts = {});

    /// A flat end mill with all that one needs.
    static P21Builder endMill(const std::string& diameter = "10", const std::string& unit = "mm");

    P21Builder& with(const Fact& fact);
    P21Builder& described(const std::string& description);
    P21Builder& ordered(const std::string& orderCode);
    P21Builder& document(const std::string& role, const std::string& fileName);

    std::string bytes() const;

private:
    std::string add(const std::string& entity);
    std::string addText(const std::string& text);
    std::string addRepresentation(const Fact& fact);

    std::string m_instances;
    int m_lastId = 100;
    std::string m_description = "$";
    std::string m_orderCode = "$";
};

} // namespace Vorn::Testing
