#include "ToolLibrary/Interface/Private/Csv/CsvSegmentText.h"

#include "Host/Utils/NumberText.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>

namespace Vorn::ToolLibraries {
namespace {

std::optional<ToolSegment> getSegment(const QString& piece)
{
    static const QRegularExpression s_pattern(
        QStringLiteral(R"(\A ?H(%1) U(%1) L(%1)\z)").arg(R"([0-9]+(?:\.[0-9]+)?)"));

    const QRegularExpressionMatch match = s_pattern.match(piece);
    std::array<double, 3> numbers{}; // Height, upper and lower diameter.
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        // Plain digits, which `std::from_chars` rounds as `QString::toDouble` does, at a fraction of its cost.
        const QByteArray digits = match.capturedView(static_cast<int>(index) + 1).toLatin1();
        const char* const end = digits.constData() + digits.size();
        const auto [stop, error] = std::from_chars(digits.constData(), end, numbers.at(index));
        if (digits.isEmpty() || stop != end || error != std::errc()) {
            return std::nullopt;
        }
    }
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
        append(text, text.empty() ? "H" : "; H", segment.height);
        append(text, " U", segment.upperDiameter);
        append(text, " L", segment.lowerDiameter);
    }
    return text;
}

std::optional<std::vector<ToolSegment>> CsvSegmentText::parse(const std::string& text)
{
    std::vector<ToolSegment> segments;
    if (text.empty()) {
        return segments;
    }
    for (const QString& piece : QString::fromStdString(text).split(u';')) {
        const std::optional<ToolSegment> segment = getSegment(piece);
        if (!segment) {
            return std::nullopt;
        }
        segments.push_back(*segment);
    }
    return segments;
}

} // namespace Vorn::ToolLibraries
