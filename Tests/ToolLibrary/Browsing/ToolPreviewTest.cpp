/*
 * Renders sample tools to JSON with the OBJ lines of each part, then measures the solids in it.
 * preview patches a sample tool, converts and draws it, and returns the parts by name; Solid reads
 * the lines of one part and sums up its volume, its surface and its errors as it goes. The tests
 * compare these with closed formulas, with the places where parts begin and end, and with what
 * extreme dimensions may produce.
 */
#include "Host/Rendering/ToolMeshRenderer.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/SampleTools.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Interface/Private/Browsing/WavefrontJsonToolRender.h"

#include <QVector3D>

#include <gmock/gmock.h>

#include <numbers>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
using Milling = ToolRenderSegmentType::Milling;
using std::numbers::pi;

/// What a viewer makes of the lines of an OBJ text.
struct Solid {
    // Faces refer back to the points written before them, so each is measured when its line is
    // read. A line that starts with neither f nor v is taken for a normal.
    explicit Solid(const QVariant& lines)
    {
        QList<QVector3D> normals;
        for (const QString& line : lines.toStringList()) {
            const QStringList words = line.split(' ');
            if (words[0] == "f") {
                addFace(words, normals);
            } else {
                (words[0] == "v" ? vertices : normals)
                    .append({words[1].toFloat(), words[2].toFloat(), words[3].toFloat()});
            }
        }
    }

    void addFace(const QStringList& words, const QList<QVector3D>& normals)
    {
        const auto pick = [&](const QList<QVector3D>& list, int corner, int part) {
            // Indexes are negative and count from the end of the list as read so far: with three
            // points, -3 is the first. value gives a zero vector where an index falls outside.
            return list.value(list.size() + words[corner].split("//").value(part).toInt());
        };
        const QVector3D first = pick(vertices, 1, 0);
        const QVector3D area = QVector3D::crossProduct(pick(vertices, 2, 0) - first, pick(vertices, 3, 0) - first) / 2;
        // Adds the signed tetrahedron between the face and the origin. Over a closed solid the
        // parts outside it cancel, so the sum is its volume, positive if the faces turn outwards.
        volume += QVector3D::dotProduct(first, area) / 3;
        opening += area;
        surface += area.length();
        // The normal at the first corner may lean about 18° from the face (cosine 0.95), which
        // leaves room for smooth shading of round parts.
        if (QVector3D::dotProduct(area.normalized(), pick(normals, 1, 1)) < 0.95) {
            wronglyLit += area.length();
        }
    }

    std::pair<float, float> extent(int axis) const
    {
        const auto [least, most] =
            std::ranges::minmax(vertices, {}, [&](const QVector3D& point) { return point[axis]; });
        return {least[axis], most[axis]};
    }

    QList<QVector3D> vertices;
    double volume = 0;
    double surface = 0;
    double wronglyLit = 0;
    /// The directed areas of a closed surface cancel out.
    QVector3D opening;
};

auto spans(float from, float to)
{
    return testing::Pair(testing::FloatNear(from, 0.01f), testing::FloatNear(to, 0.01f));
}

QVariantMap objectsOf(const WavefrontJsonToolRender& render)
{
    return jsonMap(render.toJson())["obj"].toMap();
}

QVariantMap preview(const QString& type, const char* changes = "{}")
{
    ToolSpecification tool;
    Tools::ToolFormatConverter::convert(patched(sampleTool(type), jsonMap(changes)), tool, std::nullopt);
    WavefrontJsonToolRender render;
    Tools::ToolMeshRenderer().render(tool, render);
    return objectsOf(render);
}

TEST(ToolPreview, ShowsAnErrorBesideWhatWasDrawn)
{
    const GermanLocale locale;
    WavefrontJsonToolRender render;
    EXPECT_EQ(render.toJson(), R"({"obj":{}})");

    const Facet::Corner origin{{0, 0, 0}, {0, 0, 1}};
    // The first facet has three equal corners and leaves no lines. The corners of the second share
    // one normal, which is written once.
    const Mesh mesh{{{origin, origin, origin}}, {{origin, {{1.5, 0, 0}, {0, 0, 1}}, {{0, 2, 0}, {0, 0, 1}}}}};
    render.receiveSegment({ToolRenderSegmentType::Generic::Y_AXIS, mesh});
    // The value 5 gets the name "unknown", and its empty mesh an empty list.
    render.receiveSegment({static_cast<Milling>(5), {}});
    render.setError(GeometryLoadError("No model"));
    EXPECT_EQ(render.toJson(), R"({"error":{"developerText":"No model"},"obj":{"cs_y":["v 0 0 0","v 1.5 0 0",)"
                               R"("v 0 2 0","vn 0 0 1","f -3//-1 -2//-1 -1//-1"],"unknown":[]}})");
}

TEST(ToolPreview, DrawsEveryToolWithDimensionsAsClosedSolidsThatFaceOutwards)
{
    for (const QString& type : sampleToolTypes()) {
        const QVariantMap objects = preview(type);
        EXPECT_EQ(objects.isEmpty(), type.startsWith("depositing") || type == "tool block") << qPrintable(type);
        for (const auto& [name, lines] : objects.asKeyValueRange()) {
            SCOPED_TRACE(qPrintable(type + ": " + name));
            const Solid solid(lines);
            EXPECT_GT(solid.volume, 0);
            EXPECT_LT(solid.opening.length(), solid.surface / 1e4);
            EXPECT_LT(solid.wronglyLit, solid.surface / 1e4);
        }
    }
}

TEST(ToolPreview, GivesACutterTheVolumeOfItsShape)
{
    constexpr double CYLINDER = pi * 25 * 22;
    const auto frustum = [](double r, double s, double height) { return pi * height * (r * r + r * s + s * s) / 3; };
    // What a rounding of radius r takes off an edge of radius 5: the area r²(1 - π/4) between the
    // square corner and the arc, swept round the axis at its centroid, which lies 0.2234 r inside
    // the edge.
    const auto corner = [](double r) { return 2 * pi * (5 - 0.2234 * r) * r * r * (1 - pi / 4); };
    // A taper of 45° over 22 widens the radius from 5 to 27, and the dovetail narrows it to 2 over
    // 3. The chamfer rises 4 / tan 30°, the drill tip 5 / tan 60°. The ball loses π * 125 / 3, the
    // gap between a cylinder of radius and height 5 and the half sphere in it.
    const struct {
        const char* type;
        const char* geometry;
        double volume;
    } cases[] = {
        {"flat end mill", "{}", CYLINDER},
        {"ball end mill", "{}", CYLINDER - pi * 125 / 3},
        {"bull nose end mill", R"({"geometry": {"RE": 3, "LCF": 3}})", pi * 25 * 3 - corner(3)},
        {"form mill", "{}", CYLINDER - corner(2)},
        {"tapered mill", R"({"geometry": {"RE": 0, "TA": 45}})", frustum(5, 27, 22)},
        {"dovetail mill", R"({"geometry": {"RE": 0, "TA": 45, "LCF": 3}})", frustum(5, 2, 3)},
        {"chamfer mill", R"({"geometry": {"TA": 30, "LCF": 0}})", frustum(1, 5, 4 * std::sqrt(3))},
        {"drill", R"({"geometry": {"SIG": 120, "LCF": 0}})", frustum(0, 5, 5 / std::sqrt(3))},
        {"lollipop mill", R"({"geometry": {"shoulder-diameter": 1}})", pi * 500 / 3},
    };
    for (const auto& [type, geometry, volume] : cases) {
        // Flat faces only approximate round shapes, hence the tolerance of one percent.
        EXPECT_NEAR(Solid(preview(type, geometry)["flute"]).volume, volume, volume / 100) << type;
    }
}

TEST(ToolPreview, StacksThePartsOfARoundTool)
{
    // Axis 2 runs along the tool, and each part begins where the one below it ends.
    const QVariantMap mill = preview("flat end mill", R"({"shaft": null})");
    EXPECT_THAT(Solid(mill["shoulder"]).extent(2), spans(22, 26));
    EXPECT_THAT(Solid(mill["shoulder"]).extent(0), spans(-4.75, 4.75));
    EXPECT_THAT(Solid(mill["shaft"]).extent(2), spans(26, 45));
    EXPECT_THAT(Solid(mill["holder"]).extent(2), spans(45, 110));
    EXPECT_THAT(Solid(preview("drill", R"({"holder": null})")["shaft"]).extent(2), spans(26, 72.125));
    EXPECT_EQ(preview("probe").keys(), QStringList({"holder", "probe_tip", "shaft"}));
}

TEST(ToolPreview, SetsAnInsertIntoItsHolderByStyleAndHand)
{
    // A sharp 80° rhombus with edges of 12.896, which a 95° holder sets 5° off both axes.
    const float reach = 12.896f * static_cast<float>(std::cos(pi / 36) + std::sin(pi / 36));
    // With RE 0 the nose is sharp and sits at the origin, so the extents in x and y begin at 0.
    // The right hand below mirrors x, so there the extent ends at 0.
    const QVariantMap left = preview("turning general", R"({"geometry": {"RE": 0}, "holder": {"HAND": "L"}})");
    EXPECT_THAT(Solid(left["insert"]).extent(0), spans(0, reach));
    EXPECT_THAT(Solid(left["insert"]).extent(1), spans(0, reach));
    EXPECT_THAT(Solid(left["insert"]).extent(2), spans(-4.76f, 0));
    EXPECT_EQ(Solid(left["holder"]).extent(0).second, 26);
    EXPECT_EQ(Solid(left["holder"]).extent(1).second, 150);

    const QVariantMap right = preview("turning general", R"({"geometry": {"RE": 0}, "holder": {"HAND": "R"}})");
    EXPECT_THAT(Solid(right["insert"]).extent(0), spans(-reach, 0));
    EXPECT_EQ(preview("turning general", R"({"holder": null})").keys(), QStringList("insert"));
}

TEST(ToolPreview, WritesOnlyFiniteNumbersWhateverTheDimensions)
{
    for (const QString& type : sampleToolTypes()) {
        // 1e308 is finite, but its double or its square overflows to inf, and inf minus inf gives
        // nan.
        for (const double value : {0.0, -1.0, 1e308}) {
            QVariantMap geometry = sampleTool(type)["geometry"].toMap();
            for (QVariant& entry : geometry) {
                // Texts stay as they are; every other entry takes the value, whatever its type
                // was.
                entry = entry.typeId() == QMetaType::QString ? entry : value;
            }
            const std::string changes = jsonText(QVariantMap{{"geometry", geometry}});
            EXPECT_THAT(jsonText(preview(type, changes.c_str())),
                        testing::Not(testing::AnyOf(testing::HasSubstr("nan"), testing::HasSubstr("inf"))))
                << qPrintable(type) << value;
        }
    }
}

} // namespace
} // namespace Vorn::Testing
