#include "ToolLibrary/Interface/Private/Csv/CsvSegmentText.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>

namespace Vorn::ToolLibraries {
namespace {

std::optional<ToolSegment> getSegment(const QString& piece)
{
    static const QRegularExpression s_pattern(
        QStringLiteral(R"(\A ?H(%1) U(%1) L(%1)\z)").arg(R"([0-9]+(?:\.[0-9]+)?)"));

    const QRegularExpressionMatch match = s_pattern.match(piece);
    std::array<bool, 3> read{};
    const double height = match.captured(1).toDouble(&read[0]);
    const double upper = match.captured(2).toDouble(&read[1]);
    const double lower = match.captured(3).toDouble(&read[2]);
    if (std::ranges::count(read, false) > 0) {
        return std::nullopt;
    }
    return ToolSegment(height, lower, upper);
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
