#include "ToolLibrary/Interface/Private/Csv/CsvSegmentText.h"

#include <QRegularExpression>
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
    const auto fixed = [](double value) { return QString::number(value, 'f'); };
    QStringList pieces;
    for (const ToolSegment& segment : segments) {
        pieces.append(QStringLiteral("H%1 U%2 L%3")
                          .arg(fixed(segment.height), fixed(segment.upperDiameter), fixed(segment.lowerDiameter)));
    }
    return pieces.join("; ").toStdString();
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
