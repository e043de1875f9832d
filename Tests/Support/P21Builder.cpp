/*
 * Builds the text of a STEP file for a tool, one instance at a time. Each add call appends a
 * numbered line and returns its reference, which the caller puts into the next entity, so parts
 * are written before what refers to them. The fixed instances #1 to #7 are put in front only when
 * bytes() joins everything, and the added ones refer to #3 for the tool's definition.
 */
#include "Tests/Support/P21Builder.h"

namespace Vorn::Testing {

namespace {

// Tells codes from plain names by the first character alone, so a plain name that starts with 7
// would be written as a code.
bool isDictionaryCode(const std::string& text)
{
    return text.starts_with('7');
}

} // namespace

std::string stepFile(const std::string& instances)
{
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(/* description */ (''), '2;1');\nENDSEC;\nDATA;\n" + instances +
           "\nENDSEC;\nEND-ISO-10303-21;\n";
}

std::string stepModel()
{
    return stepFile("#1=CARTESIAN_POINT('',(0.,0.,0.));#2=AXIS2_PLACEMENT_3D('',#1,$,$);"
                    "#3=SPHERICAL_SURFACE('',#2,5.);#4=ADVANCED_FACE('',(),#3,.T.);#5=CLOSED_SHELL('',(#4));"
                    "#6=MANIFOLD_SOLID_BREP('',#5);");
}

P21Builder::P21Builder(std::initializer_list<std::string> classes, std::initializer_list<Fact> facts)
{
    for (const std::string& name : classes) {
        // A code becomes an instance of its own that the classification refers to; a plain name
        // stands directly in the last of these three attributes.
        const std::string attributes = isDictionaryCode(name)
                                           ? add("PLIB_CLASS_REFERENCE('" + name + "','','1')") + ",$,'/IGNORE'"
                                           : "$,$,'" + name + "'";
        add("CLASSIFICATION_ASSOCIATION(" + add("GENERAL_CLASSIFICATION(" + attributes + ",$,$)") + ",#3,$,$)");
    }
    for (const Fact& fact : facts) {
        with(fact);
    }
}

P21Builder P21Builder::endMill(const std::string& diameter, const std::string& unit)
{
    return P21Builder({"71E01A05D27A8"},
                      {{"71D084653E57F", diameter, unit}, {"71D07576C0558", "22"}, {"71DCCFF75E485", "4", ""}});
}

P21Builder& P21Builder::with(const Fact& fact)
{
    const std::string value = addRepresentation(fact);
    add("PROPERTY_VALUE_ASSOCIATION($,#3," + value + ",$,$)");
    // Ties a further value to the one just added. A qualifier's own location and index are not
    // looked at, so qualifiers do not nest.
    const auto qualify = [&](const Fact& qualifier) {
        add("PROPERTY_VALUE_REPRESENTATION_RELATIONSHIP($," + value + "," + addRepresentation(qualifier) +
            ",'dependency')");
    };
    if (!fact.location.empty()) {
        qualify({"727CE23A47ADB", fact.location, TEXT});
    }
    // Index 0 stands for no index and writes nothing.
    if (fact.index != 0) {
        qualify({"727CE220F2360", std::to_string(fact.index), ""});
    }
    return *this;
}

P21Builder& P21Builder::described(const std::string& description)
{
    // A second call adds new text and moves the reference to it; the former text stays in the file
    // without being referred to.
    m_description = addText(description);
    return *this;
}

P21Builder& P21Builder::ordered(const std::string& orderCode)
{
    m_orderCode = addText(orderCode);
    return *this;
}

P21Builder& P21Builder::document(const std::string& role, const std::string& fileName)
{
    // The innermost call runs first. If the last number was 20, the role's text takes #21 and #22,
    // the document #23 and its version #24.
    const std::string version = add("DOCUMENT_VERSION(" + add("DOCUMENT(" + addText(role) + ",'1',$)") + ",$,'1')");
    const std::string location = add("EXTERNAL_FILE_ID_AND_LOCATION('" + fileName + "',$)");
    const std::string file = add("DIGITAL_FILE($,$,$,(" + location + "),$,'1',$,$)");
    add("DIGITAL_DOCUMENT(" + version + ",(),$,$,$,'1',$,$,(" + file + "))");
    return *this;
}

std::string P21Builder::bytes() const
{
    // Reads the collected instances without changing them, so the builder can be extended and
    // asked again.
    return stepFile("#1=ITEM(" + m_description + ",'4711'," + m_orderCode +
                    ");\n#2=ITEM_VERSION(#1,$,'A');\n#3=ITEM_DEFINITION(#2,(),'1',$);\n"
                    "#4=ORGANIZATION($,'D','A dealer','company',$,$);\n"
                    "#5=ORGANIZATION($,'M','A maker','company',$,$);\n"
                    "#6=PERSON_ORGANIZATION_ASSIGNMENT(#4,$,(#1),'supplier');\n"
                    "#7=PERSON_ORGANIZATION_ASSIGNMENT(#5,$,(#1),'id owner');\n" +
                    m_instances);
}

std::string P21Builder::add(const std::string& entity)
{
    // The numbers given out here must stay above 7, or they would collide with the fixed instances
    // in bytes().
    std::string reference = "#" + std::to_string(++m_lastId);
    m_instances += reference + "=" + entity + ";\n";
    return reference;
}

std::string P21Builder::addText(const std::string& text)
{
    return add("MULTI_LANGUAGE_STRING(()," + add("STRING_WITH_LANGUAGE('" + text + "',$)") + ")");
}

std::string P21Builder::addRepresentation(const Fact& fact)
{
    const bool coded = isDictionaryCode(fact.property);
    // With a code, the property refers to the dictionary and the value gets a neutral name.
    // Without one, the source is $ and the value's name carries the property.
    const std::string source = coded ? add("PLIB_PROPERTY_REFERENCE('" + fact.property + "',$,'1')") : "$";
    const std::string property = add("PROPERTY((),$,'/IGNORE'," + source + ",'/IGNORE','/IGNORE')");
    const std::string name = "'" + (coded ? "some value" : fact.property) + "',";
    std::string value;
    // TEXT in place of a unit marks a string value. An empty unit means a number without one, as
    // for the "4" in endMill().
    if (fact.unit == TEXT) {
        value = add("STRING_VALUE(" + name + addText(fact.value) + ")");
    } else {
        const std::string unit = fact.unit.empty() ? "$" : add("UNIT('" + fact.unit + "')");
        value = add("NUMERICAL_VALUE(" + name + "$," + unit + ",'" + fact.value + "')");
    }
    return add("PROPERTY_VALUE_REPRESENTATION(" + property + ",$,$," + value + ",$)");
}

} // namespace Vorn::Testing
