#pragma once

#include "Host/Export.h"
#include "Host/Platform/Expected.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
} // namespace pugi

namespace Jb {

/// A handle of an element, valid as long as its document. All texts are UTF-8.
class HOST_EXPORT XMLElement {
public:
    std::string_view name() const;
    /// The element's own text, without the white space around it.
    std::string text() const;
    std::vector<XMLElement> children() const;
    /// The first child element of that name.
    std::optional<XMLElement> child(const char* name) const;
    std::optional<std::string_view> attribute(const char* name) const;
    /// Names and values, in document order.
    std::vector<std::pair<std::string_view, std::string_view>> attributes() const;

    XMLElement appendChild(const char* name);
    void appendAttribute(const char* name, const std::string& value);

private:
    friend class XMLDocument;
    explicit XMLElement(pugi::xml_node_struct* node) : m_node(node) {}

    pugi::xml_node_struct* m_node;
};

/// An XML document in memory. Reading expands no entity of the document's own and opens no other file.
class HOST_EXPORT XMLDocument {
public:
    /// A document that holds nothing but its root element.
    explicit XMLDocument(const char* rootName);

    /// The document, or the reason why the bytes or the file are none.
    static expected<XMLDocument, std::string> parse(std::string_view bytes);
    static expected<XMLDocument, std::string> load(const std::wstring& path);

    XMLElement root() const;
    /// UTF-8 text: with declaration and indentation when formatted, else one bare line.
    std::string getXML(bool formatted) const;

private:
    XMLDocument();

    std::unique_ptr<pugi::xml_document, void (*)(pugi::xml_document*)> m_document;
};

} // namespace Jb
