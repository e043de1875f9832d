/*
 * Converts the outlines of holders and shafts and the profiles of form mills. An outline has two
 * shapes: sections, each with a height and the diameter at its end, and segments, each with a
 * height and both diameters. The two convertToolSegments overloads translate between them, and
 * convertSegments adds the JSON layer and the unit scale. Profiles go entity by entity through
 * convertEntity, which leaves the points to convertVector.
 */
#include "ToolLibrary/Conversion/ToolFormatConverter.h"

#include <utility>

namespace Vorn::Tools {

// A section starts at the diameter where the one before it ended. From 10, the sections (0, 12),
// (5, 12), (3, 20) give the segments (5, 12, 12) and (3, 12, 20): the section of height 0 is a
// step that only moves the lower diameter.
std::vector<ToolSegment> ToolFormatConverter::convertToolSegments(const std::vector<ToolSection>& sections,
                                                                  double startDiameter)
{
    std::vector<ToolSegment> segments;
    double previous = startDiameter;
    for (const ToolSection& section : sections) {
        // The diameter must move on before the height is tested, or a step would be lost for the
        // segment after it.
        const double lower = std::exchange(previous, section.getDiameter());
        if (section.getOffset() > 0.0) {
            segments.emplace_back(section.getOffset(), lower, section.getDiameter());
        }
    }
    return segments;
}

// Inverse of the overload above: a segment that does not start where the last one ended gets a
// section of height 0 first. From 10, (5, 12, 12) and (3, 12, 20) give (0, 12), (5, 12), (3, 20)
// again.
std::vector<ToolSection> ToolFormatConverter::convertToolSegments(const std::vector<ToolSegment>& segments,
                                                                  double startDiameter)
{
    std::vector<ToolSection> sections;
    double previous = startDiameter;
    for (const ToolSegment& segment : segments) {
        // The comparison is exact, so diameters that differ only by rounding also produce a step.
        if (segment.lowerDiameter != std::exchange(previous, segment.upperDiameter)) {
            sections.emplace_back(0.0, segment.lowerDiameter);
        }
        sections.emplace_back(segment.height, segment.upperDiameter);
    }
    return sections;
}

QVariantList ToolFormatConverter::convertSegments(const std::vector<ToolSection>& sections, double startDiameter)
{
    QVariantList segments;
    for (const ToolSegment& segment : convertToolSegments(sections, startDiameter)) {
        segments.append(QVariantMap{{"height", segment.height},
                                    {"lower-diameter", segment.lowerDiameter},
                                    {"upper-diameter", segment.upperDiameter}});
    }
    return segments;
}

std::vector<ToolSection> ToolFormatConverter::convertSegments(const QVariantList& segments, double startDiameter,
                                                              double scale)
{
    std::vector<ToolSegment> scaled;
    for (const QVariant& element : segments) {
        const QVariantMap segment = element.toMap();
        // All three lengths are scaled, but startDiameter is not: the caller passes it in the
        // target unit. A missing value reads as 0.
        scaled.emplace_back(segment["height"].toDouble() * scale, segment["lower-diameter"].toDouble() * scale,
                            segment["upper-diameter"].toDouble() * scale);
    }
    return convertToolSegments(scaled, startDiameter);
}

QVariantMap ToolFormatConverter::convertShaft(const ToolSpecification& tool)
{
    // The type is written even for a tool without a shaft; only "segments" depends on there being
    // one.
    QVariantMap shaft{{"type", "shaft"}};
    if (tool.hasShaft()) {
        shaft["segments"] = convertSegments(tool.getShaftSections(), tool.getShaftDiameter());
    }
    return shaft;
}

QVariantList ToolFormatConverter::convertProfile(const ToolProfile& profile)
{
    QVariantList entities;
    for (const ToolProfileEntity& entity : profile) {
        entities.append(convertEntity(entity));
    }
    return entities;
}

ToolProfile ToolFormatConverter::convertProfile(const QVariantList& entities)
{
    ToolProfile profile;
    for (const QVariant& entity : entities) {
        profile.push_back(convertEntity(entity));
    }
    return profile;
}

QVariantMap ToolFormatConverter::convertEntity(const ToolProfileEntity& entity)
{
    // A line carries nothing but its end point. The missing "arc" reads back as false, so the
    // short form survives the round trip.
    if (!entity.arc) {
        return {{"end", convertVector(entity.end)}};
    }
    return {{"end", convertVector(entity.end)},
            {"arc", true},
            {"ccw", entity.ccw},
            {"center", convertVector(entity.center)}};
}

ToolProfileEntity ToolFormatConverter::convertEntity(const QVariant& entity)
{
    const QVariantMap json = entity.toMap();
    // An absent point gives a default Vector2D, while one that is present without exactly two
    // components becomes NaN in convertVector.
    const auto point = [&json](const QString& key) {
        return json.contains(key) ? convertVector(json[key]) : Vector2D();
    };

    ToolProfileEntity result;
    result.end = point("end");
    result.arc = json["arc"].toBool();
    // For a line, "ccw" and "center" are ignored even if the JSON has them.
    if (result.arc) {
        result.ccw = json["ccw"].toBool();
        result.center = point("center");
    }
    return result;
}

QVariantList ToolFormatConverter::convertVector(const Vector2D& vector)
{
    return {vector.x, vector.y};
}

Vector2D ToolFormatConverter::convertVector(const QVariant& vector)
{
    const QVariantList components = vector.toList();
    return components.size() == 2 ? Vector2D{components[0].toDouble(), components[1].toDouble()} : Vector2D::getNaN();
}

} // namespace Vorn::Tools
