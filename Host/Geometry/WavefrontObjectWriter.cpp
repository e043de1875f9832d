#include "Host/Geometry/WavefrontObjectWriter.h"

#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>

namespace Vorn {

namespace {

std::string formatCoordinate(double value)
{
    constexpr double STEPS = 1e6;
    // Adding 0 turns -0 into 0, so that equal vectors have equal lines.
    const double rounded = std::round(value * STEPS) / STEPS + 0.0;
    std::array<char, 32> text;
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), std::isfinite(rounded) ? rounded : value);
    return {text.data(), written.ptr};
}

/// The distinct vertices or normals of one mesh.
class VectorList {
public:
    explicit VectorList(std::string keyword) : m_keyword(std::move(keyword)) {}

    int add(const Vector3D& vector)
    {
        std::string line = m_keyword;
        for (const double coordinate : {vector.x, vector.y, vector.z}) {
            line += ' ' + formatCoordinate(coordinate);
        }
        const auto [entry, isNew] = m_indexOfLine.try_emplace(line, size());
        if (isNew) {
            m_text += line + '\n';
        }
        return entry->second;
    }

    const std::string& text() const { return m_text; }
    std::string reference(int index) const { return std::to_string(index - size()); }

private:
    int size() const { return static_cast<int>(m_indexOfLine.size()); }

    std::string m_keyword;
    std::string m_text;
    std::unordered_map<std::string, int> m_indexOfLine;
};

struct FaceCorner {
    int vertex;
    int normal;
};

} // namespace

void WavefrontObjectWriter::receiveFacets(const Mesh& mesh)
{
    VectorList vertices("v");
    VectorList normals("vn");
    std::vector<std::array<FaceCorner, 3>> faces;
    const auto add = [&](const Facet::Corner& corner) {
        return FaceCorner{vertices.add(corner.position), m_includeNormals ? normals.add(corner.normal) : 0};
    };
    for (const Facet& facet : mesh) {
        if (!m_filterDegenerateFacets || !facet.isDegenerate()) {
            faces.push_back({add(facet.corners[0]), add(facet.corners[1]), add(facet.corners[2])});
        }
    }

    m_stream->write(vertices.text());
    m_stream->write(normals.text());
    for (const auto& face : faces) {
        std::string line = "f";
        for (const FaceCorner& corner : face) {
            line += ' ' + vertices.reference(corner.vertex);
            if (m_includeNormals) {
                line += "//" + normals.reference(corner.normal);
            }
        }
        m_stream->write(line + '\n');
    }
}

} // namespace Vorn
