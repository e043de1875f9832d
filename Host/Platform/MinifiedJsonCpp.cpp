/*
 * Turns JSON text into a Json::Value tree and back with RapidJSON. Reading streams parse events
 * into ValueBuilder, which writes each value straight into its place in the caller's tree, so a
 * failed parse leaves a partial one. Writing walks the tree recursively and feeds a compact
 * writer.
 */
#include "Host/Platform/MinifiedJsonCpp.h"

#include "Host/Utils/NumberText.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <vector>

namespace Vorn::MinifiedJsonCpp {

namespace {

/// Builds a value in place from the events of a parse.
class ValueBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueBuilder> {
public:
    explicit ValueBuilder(Json::Value& root) : m_root(root) {}

    bool Null() { return put(Json::Value()); }
    bool Bool(bool value) { return put(value); }
    bool String(const char* text, rapidjson::SizeType length, bool) { return put(Json::Value(text, text + length)); }

    // Integers are tried first: "12" becomes an Int64, while "1.5" and 9223372036854775808 fall
    // through to double. When neither reading takes the whole text, the false result ends the
    // parse.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        return putNumber<Json::Int64>(text, text + length) || putNumber<double>(text, text + length);
    }

    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        m_key.assign(text, length);
        return true;
    }

    bool StartObject() { return open(Json::objectValue); }
    bool StartArray() { return open(Json::arrayValue); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    /// Deeper than any library may be, with room for the page around it.
    static constexpr std::size_t MAX_DEPTH = 300;

    // The place for the next value: the root before any container is open, else a new array
    // element or the member under the last key. A repeated key finds the existing member, so the
    // last value wins.
    Json::Value& nextSlot()
    {
        if (m_containers.empty()) {
            return m_root;
        }
        Json::Value& container = *m_containers.back();
        return container.isArray() ? container.append(Json::Value()) : container[m_key];
    }

    bool put(Json::Value value)
    {
        nextSlot() = std::move(value);
        return true;
    }

    template <class Number>
    bool putNumber(const char* begin, const char* end)
    {
        Number number{};
        const auto [rest, error] = NumberText::readNumber(begin, end, number);
        return error == std::errc() && rest == end && put(number);
    }

    bool open(Json::ValueType type)
    {
        // The pointer stays valid while the container is open, because until then values are added
        // only inside it and not to its parents.
        m_containers.push_back(&(nextSlot() = Json::Value(type)));
        // The 300th nested container is still accepted; false for the 301st stops the reader,
        // which bounds its recursion.
        return m_containers.size() <= MAX_DEPTH;
    }

    bool close()
    {
        m_containers.pop_back();
        return true;
    }

    Json::Value& m_root;
    std::vector<Json::Value*> m_containers;
    // One key is enough for all levels: in {"a":{"b":1}} the slot for "a" is taken before "b"
    // overwrites it.
    std::string m_key;
};

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeValue(const Json::Value& value, Writer& writer)
{
    switch (value.type()) {
    case Json::nullValue:
        writer.Null();
        break;
    case Json::intValue:
        writer.Int64(value.asInt64());
        break;
    case Json::uintValue:
        writer.Uint64(value.asUInt64());
        break;
    case Json::realValue:
        // JSON has no infinity or NaN, and the writer would refuse them, leaving a key without a
        // value.
        std::isfinite(value.asDouble()) ? writer.Double(value.asDouble()) : writer.Null();
        break;
    case Json::stringValue:
        writer.String(value.asString());
        break;
    case Json::booleanValue:
        writer.Bool(value.asBool());
        break;
    case Json::arrayValue:
        writer.StartArray();
        for (const Json::Value& element : value) {
            writeValue(element, writer);
        }
        writer.EndArray();
        break;
    case Json::objectValue:
        writer.StartObject();
        for (auto member = value.begin(); member != value.end(); ++member) {
            writer.String(member.name());
            writeValue(*member, writer);
        }
        writer.EndObject();
        break;
    }
}

} // namespace

bool read(std::string_view text, Json::Value& value)
{
    value = Json::Value();
    ValueBuilder builder(value);
    rapidjson::MemoryStream stream(text.data(), text.size());
    constexpr unsigned FLAGS = rapidjson::kParseCommentsFlag | rapidjson::kParseNumbersAsStringsFlag;
    // Numbers arrive as raw text, so RawNumber decides their type. Anything but white space or
    // comments after the root value is an error too.
    return !rapidjson::Reader().Parse<FLAGS>(stream, builder).IsError();
}

Json::Value parse(std::string_view text)
{
    Json::Value value;
    // Drops the partial tree that read() leaves. The text "null" gives the same result as a
    // failure; only read() tells them apart.
    if (!read(text, value)) {
        value = Json::Value();
    }
    return value;
}

std::string write(const Json::Value& value)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writeValue(value, writer);
    return {buffer.GetString(), buffer.GetSize()};
}

} // namespace Vorn::MinifiedJsonCpp
