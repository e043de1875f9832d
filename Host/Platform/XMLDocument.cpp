/*
 * Wraps pugixml so that its types stay out of the header. XMLDocument owns the tree, and
 * XMLElement carries a bare node pointer that each method wraps in a pugi::xml_node again. Text
 * enters through parse(), which load() also uses, and leaves through getXML().
 */
#include "Host/Platform/XMLDocument.h"

#include <QFile>
#include <QString>

#include <pugixml.hpp>

namespace Jb {

namespace {

struct StringWriter : pugi::xml_writer {
    // Appends, since pugixml may hand over a document in several chunks.
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }

    std::string text;
};

} // namespace

std::string_view XMLElement::name() const
{
    return pugi::xml_node(m_node).name();
}

std::string XMLElement::text() const
{
    std::string text;
    for (const pugi::xml_node piece : pugi::xml_node(m_node)) {
        // Child elements have an empty value, so only the element's own text counts:
        // <a>x<b>y</b>z</a> gives "xz".
        text += piece.value();
    }
    return QByteArray::fromStdString(text).trimmed().toStdString();
}

std::vector<XMLElement> XMLElement::children() const
{
    std::vector<XMLElement> elements;
    for (const pugi::xml_node child : pugi::xml_node(m_node)) {
        // Text between the elements forms nodes of its own, which are skipped here.
        if (child.type() == pugi::node_element) {
            elements.push_back(XMLElement(child.internal_object()));
        }
    }
    return elements;
}

std::optional<XMLElement> XMLElement::child(const char* name) const
{
    const pugi::xml_node child = pugi::xml_node(m_node).child(name);
    return child ? std::optional(XMLElement(child.internal_object())) : std::nullopt;
}

std::optional<std::string_view> XMLElement::attribute(const char* name) const
{
    const pugi::xml_attribute attribute = pugi::xml_node(m_node).attribute(name);
    // An attribute that is present but empty gives an empty view, not nullopt. The view points
    // into the document's memory.
    return attribute ? std::optional<std::string_view>(attribute.value()) : std::nullopt;
}

std::vector<std::pair<std::string_view, std::string_view>> XMLElement::attributes() const
{
    std::vector<std::pair<std::string_view, std::string_view>> all;
    for (const pugi::xml_attribute attribute : pugi::xml_node(m_node).attributes()) {
        all.emplace_back(attribute.name(), attribute.value());
    }
    return all;
}

XMLElement XMLElement::appendChild(const char* name)
{
    return XMLElement(pugi::xml_node(m_node).append_child(name).internal_object());
}

void XMLElement::appendAttribute(const char* name, const std::string& value)
{
    // Does not look for an attribute of the same name, so a second call with that name adds
    // another.
    pugi::xml_node(m_node).append_attribute(name).set_value(value.c_str());
}

// The deleter is made here, where pugi::xml_document is complete; the header only declares it. As
// the document lives on the heap, moving an XMLDocument leaves its elements valid.
XMLDocument::XMLDocument() : m_document(new pugi::xml_document, [](pugi::xml_document* document) { delete document; })
{
}

XMLDocument::XMLDocument(const char* rootName) : XMLDocument()
{
    m_document->append_child(rootName);
}

expected<XMLDocument, std::string> XMLDocument::parse(std::string_view bytes)
{
    XMLDocument document;
    // Copies the bytes, so the caller's buffer may go once this returns.
    const pugi::xml_parse_result result = document.m_document->load_buffer(bytes.data(), bytes.size());
    if (!result) {
        return make_unexpected(std::string(result.description()) + " at byte " + std::to_string(result.offset));
    }
    return document;
}

expected<XMLDocument, std::string> XMLDocument::load(const std::wstring& path)
{
    QFile file(QString::fromStdWString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return make_unexpected(file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    return parse({bytes.begin(), bytes.end()});
}

XMLElement XMLDocument::root() const
{
    return XMLElement(m_document->document_element().internal_object());
}

std::string XMLDocument::getXML(bool formatted) const
{
    StringWriter writer;
    m_document->save(writer, "  ", formatted ? pugi::format_indent : pugi::format_raw | pugi::format_no_declaration,
                     pugi::encoding_utf8);
    // A member of a local is not moved implicitly; without the move the text would be copied.
    return std::move(writer.text);
}

} // namespace Jb
