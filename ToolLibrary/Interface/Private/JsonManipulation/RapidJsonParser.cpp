#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonParser.h"

#include "Host/Utils/Messages.h"
#include "Host/Utils/NumberText.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <rapidjson/encodedstream.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace Vorn::ToolLibraries {

namespace {

using rapidjson::SizeType;

/// A RapidJSON input stream over a text, or over a file that is read in blocks. After the end it gives NUL bytes.
class ByteStream {
public:
    using Ch = char;

    explicit ByteStream(std::string_view text) { start(text); }
    explicit ByteStream(QIODevice& file) : m_file(&file), m_buffer(BLOCK_SIZE, Qt::Uninitialized) { refill(); }

    /// What is left of the current block; never empty.
    std::string_view ahead() const { return {m_next, m_end}; }

    void skip(std::size_t count)
    {
        m_next += count;
        if (m_next == m_end) [[unlikely]] {
            refill();
        }
    }

    char Peek() const { return *m_next; }
    const char* Peek4() const { return ahead().size() >= 4 ? m_next : nullptr; }

    char Take()
    {
        const char byte = *m_next;
        skip(1);
        return byte;
    }

    // RapidJSON needs these only for the positions of errors and for parsing in place.
    std::size_t Tell() const { return 0; }
    char* PutBegin() { return nullptr; }
    void Put(char) {}
    std::size_t PutEnd(char*) { return 0; }

private:
    static constexpr qsizetype BLOCK_SIZE = 65536;

    void start(std::string_view block)
    {
        if (block.empty()) {
            static constexpr char END = 0;
            block = {&END, 1};
        }
        m_next = block.data();
        m_end = m_next + block.size();
    }

    void refill()
    {
        const qint64 size = m_file ? m_file->read(m_buffer.data(), BLOCK_SIZE) : 0;
        start(std::string_view(m_buffer.constData(), std::max<qint64>(size, 0)));
    }

    const char* m_next = nullptr;
    const char* m_end = nullptr;
    QIODevice* m_file = nullptr;
    QByteArray m_buffer;
};

/// RapidJSON's reader prefers this to its own byte-by-byte loop. Most of a library file is indentation.
void SkipWhitespace(ByteStream& stream)
{
    constexpr std::string_view INDENT = "    ";
    for (char byte = stream.Peek(); byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t'; byte = stream.Peek()) {
        const std::string_view ahead = stream.ahead();
        std::size_t count = 1;
        while (count + INDENT.size() <= ahead.size() && std::memcmp(&ahead[count], INDENT.data(), INDENT.size()) == 0) {
            count += INDENT.size();
        }
        stream.skip(count);
    }
}

template <class Number>
bool readWhole(std::string_view text, Number& number)
{
    const char* end = text.data() + text.size();
    const std::from_chars_result result = NumberText::readNumber(text.data(), end, number);
    return result.ec == std::errc() && result.ptr == end;
}

bool isUtf8(std::string_view text)
{
    return Messages::isAscii(text) || QByteArrayView(text).isValidUtf8();
}

/// Hands `target` the number that the text stands for: the integer where one holds it, or else the nearest double.
template <class Target>
bool passNumber(std::string_view text, Target& target)
{
    if (std::ranges::none_of(text, [](char byte) { return byte == '.' || byte == 'e' || byte == 'E'; })) {
        if (std::int64_t integer = 0; readWhole(text, integer)) {
            return target.Int64(integer);
        }
        if (std::uint64_t integer = 0; readWhole(text, integer)) {
            return target.Uint64(integer);
        }
    }
    double real = 0;
    return readWhole(text, real) && target.Double(real);
}

/// Takes a number into a value of its own.
struct NumberValue {
    rapidjson::Value& number;

    bool Int64(std::int64_t integer) { return number.SetInt64(integer), true; }
    bool Uint64(std::uint64_t integer) { return number.SetUint64(integer), true; }
    bool Double(double real) { return number.SetDouble(real), true; }
};

/// Passes the events of a parse on to a document. Numbers arrive as their text.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    Builder(rapidjson::Document& target, const Abortable& abortable, int maxDepth)
        : m_target(target), m_abortable(abortable), m_levelsLeft(maxDepth)
    {
    }

    bool Null() { return m_target.Null(); }
    bool Bool(bool value) { return m_target.Bool(value); }

    bool RawNumber(const char* digits, SizeType length, bool) { return passNumber({digits, length}, m_target); }

    /// Member names too. Qt refuses a whole JSON text for one bad byte, so none may stay in the document.
    bool String(const char* bytes, SizeType length, bool)
    {
        if (isUtf8({bytes, length})) [[likely]] {
            return m_target.String(bytes, length, true);
        }
        const QByteArray mended = QString::fromUtf8(bytes, length).toUtf8();
        return m_target.String(mended.constData(), static_cast<SizeType>(mended.size()), true);
    }

    bool StartObject() { return --m_levelsLeft >= 0 && m_target.StartObject(); }
    bool StartArray() { return --m_levelsLeft >= 0 && m_target.StartArray(); }

    bool EndObject(SizeType count)
    {
        ++m_levelsLeft;
        return !m_abortable.isAborted() && m_target.EndObject(count);
    }

    bool EndArray(SizeType count)
    {
        ++m_levelsLeft;
        return m_target.EndArray(count);
    }

private:
    rapidjson::Document& m_target;
    const Abortable& m_abortable;
    int m_levelsLeft;
};

template <class Encoding, class Stream>
bool parseStream(Stream& stream, rapidjson::Document& target, const Abortable& abortable, int maxDepth)
{
    bool isParsed = false;
    auto generate = [&](rapidjson::Document& document) {
        Builder builder(document, abortable, maxDepth);
        rapidjson::GenericReader<Encoding, rapidjson::UTF8<>> reader;
        isParsed = !reader.template Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, builder).IsError();
        return isParsed;
    };
    target.Populate(generate);
    return isParsed;
}

bool parseUtf8(ByteStream& stream, rapidjson::Document& target, const Abortable& abortable, int maxDepth)
{
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (stream.ahead().starts_with(BYTE_ORDER_MARK)) {
        stream.skip(BYTE_ORDER_MARK.size());
    }
    return parseStream<rapidjson::UTF8<>>(stream, target, abortable, maxDepth);
}

/// JSON in UTF-16 or UTF-32 starts with a byte-order mark or has a zero in its first two bytes.
bool startsLikeWideText(std::string_view bytes)
{
    return bytes.substr(0, 2).find_first_of(std::string_view("\0\xFE", 2)) != std::string_view::npos;
}

} // namespace

bool RapidJsonParser::parse(std::string_view text, rapidjson::Document& target, const Abortable& abortable,
                            int maxDepth)
{
    ByteStream stream(text);
    return parseUtf8(stream, target, abortable, maxDepth);
}

bool RapidJsonParser::parse(QIODevice& file, rapidjson::Document& target, const Abortable& abortable)
{
    ByteStream stream(file);
    if (!startsLikeWideText(stream.ahead())) {
        return parseUtf8(stream, target, abortable, MAX_DEPTH);
    }
    rapidjson::AutoUTFInputStream<unsigned, ByteStream> decoded(stream);
    return parseStream<rapidjson::AutoUTF<unsigned>>(decoded, target, abortable, MAX_DEPTH);
}

bool RapidJsonParser::readNumber(std::string_view text, rapidjson::Value& number)
{
    NumberValue target{number};
    return passNumber(text, target);
}

} // namespace Vorn::ToolLibraries
