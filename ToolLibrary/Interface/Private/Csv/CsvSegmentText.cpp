/*
 * Writes tool segments as text such as "H10 U6 L6.5; H5 U6 L6" and reads such text back. Parsing
 * cuts the text at its semicolons and consumes each piece from the front, label by label, through
 * a shrinking view. It is all or nothing: a single piece that does not fit leaves the caller
 * without a list.
 */
#include "ToolLibrary/Interface/Private/Csv/CsvSegmentText.h"

#include "Host/Utils/NumberText.h"

#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <system_error>

namespace Vorn::ToolLibraries {
namespace {

bool isDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

/// Takes a number in plain digits, with a fraction or not, from the front of the text. `std::from_chars` rounds them
/// as `QString::toDouble` does, at a fraction of its cost.
std::optional<double> takeNumber(std::string_view& text)
{
    std::size_t length = 0;
    while (length < text.size() && isDigit(text[length])) {
        ++length;
    }
    // A point counts only with a digit after it. "6.5" is taken whole, but of "10." only "10" is,
    // and the point left over makes the segment fail.
    if (length > 0 && length + 1 < text.size() && text[length] == '.' && isDigit(text[length + 1])) {
        for (length += 2; length < text.size() && isDigit(text[length]); ++length) {
        }
    }
    double number = 0;
    const char* const end = text.data() + length;
    const auto [stop, error] = NumberText::readReal(text.data(), end, number);
    // A sign or a leading point gives a length of 0 and is refused.
    if (length == 0 || stop != end || error != std::errc()) {
        return std::nullopt;
    }
    text.remove_prefix(length);
    return number;
}

bool take(std::string_view& text, std::string_view expected)
{
    if (!text.starts_with(expected)) {
        return false;
    }
    text.remove_prefix(expected.size());
    return true;
}

/// "H10 U6 L6.5", after one space or none.
std::optional<ToolSegment> getSegment(std::string_view piece)
{
    take(piece, " ");
    std::array<double, 3> numbers{}; // Height, upper and lower diameter.
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        constexpr std::array<std::string_view, 3> LABELS = {"H", " U", " L"};
        std::optional<double> number = take(piece, LABELS.at(index)) ? takeNumber(piece) : std::nullopt;
        if (!number) {
            return std::nullopt;
        }
        numbers.at(index) = *number;
    }
    if (!piece.empty()) {
        return std::nullopt;
    }
    // The text has the upper diameter before the lower one, while the constructor takes the lower
    // one first.
    return ToolSegment(numbers[0], numbers[2], numbers[1]);
}

} // namespace

std::string CsvSegmentText::format(const std::vector<ToolSegment>& segments)
{
    // Six decimals, as QString::number writes them by default.
    constexpr int DECIMALS = 6;
    const auto append = [](std::string& text, const char* label, double value) {
        text += label;
        if (!NumberText::appendFixed(value, DECIMALS, text)) {
            text += QString::number(value, 'f', DECIMALS).toStdString();
        }
    };
    std::string text;
    for (const ToolSegment& segment : segments) {
        // Height 10, upper diameter 6 and lower diameter 6.5 give "H10.000000 U6.000000
        // L6.500000".
        append(text, text.empty() ? "H" : "; H", segment.height);
        append(text, " U", segment.upperDiameter);
        append(text, " L", segment.lowerDiameter);
    }
    return text;
}

std::optional<std::vector<ToolSegment>> CsvSegmentText::parse(const std::string& text)
{
    std::vector<ToolSegment> segments;
    // No text means no segments, which is what format() writes for an empty list, and is not an
    // error.
    if (text.empty()) {
        return segments;
    }
    std::string_view rest = text;
    while (true) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::optional<ToolSegment> segment = getSegment(rest.substr(0, end));
        if (!segment) {
            return std::nullopt;
        }
        segments.push_back(*segment);
        if (end == rest.size()) {
            return segments;
        }
        // After a closing semicolon the rest is empty but still goes through getSegment(), which
        // refuses it: "H1 U1 L1;" gives no list.
        rest.remove_prefix(end + 1);
    }
}

} // namespace Vorn::ToolLibraries
