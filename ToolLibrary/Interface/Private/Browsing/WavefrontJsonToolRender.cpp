/*
 * Sorts the segments of a rendering into named buffers of OBJ text and puts them out as JSON.
 * Segments pass through the splitter, whose streams come from makeCallback and write to the buffer
 * of their type's name. toJson cuts what the buffers hold at that moment into lines.
 */
#include "ToolLibrary/Interface/Private/Browsing/WavefrontJsonToolRender.h"

#include "Host/Geometry/WavefrontObjectWriter.h"
#include "Host/Platform/MinifiedJsonCpp.h"

#include <QString>

#include <array>
#include <memory>

namespace Vorn::ToolLibraries {

namespace {

// The position in the array is the enum's value, so the names must keep the enum's order. A
// negative value turns into a huge index and also gives "unknown".
template <class Segment, std::size_t COUNT>
const char* nameAmong(const std::array<const char*, COUNT>& names, Segment segment)
{
    const auto number = static_cast<std::size_t>(segment);
    return number < COUNT ? names[number] : "unknown";
}

const char* segmentName(ToolRenderSegmentType type)
{
    if (type.isTurning()) {
        return nameAmong(std::array{"insert", "holder", "toolBlock"}, type.turningSegment());
    }
    if (type.isGeneric()) {
        return nameAmong(std::array{"cs_x", "cs_y", "cs_z"}, type.genericSegment());
    }
    return nameAmong(std::array{"probe_tip", "flute", "shoulder", "shaft", "holder"}, type.millingSegment());
}

/// The complete lines of a Latin-1 text, without their line ends.
Json::Value splitLines(std::string_view text)
{
    Json::Value lines(Json::arrayValue);
    for (std::size_t end = text.find('\n'); end != text.npos; end = text.find('\n')) {
        // JSON text is UTF-8, so a Latin-1 byte above 0x7F becomes two bytes here.
        lines.append(QString::fromLatin1(text.data(), static_cast<qsizetype>(end)).remove(u'\r').toStdString());
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

// m_buffers is declared before m_splitter, and so outlives the streams that write to it.
WavefrontJsonToolRender::WavefrontJsonToolRender() : m_splitter(makeCallback(this)) {}

std::string WavefrontJsonToolRender::toJson() const
{
    Json::Value json = toJsonValue();
    Json::Value& objects = json["obj"] = Json::Value(Json::objectValue);
    for (const auto& [name, buffer] : m_buffers) {
        objects[name] = splitLines(buffer.bytes());
    }
    return MinifiedJsonCpp::write(json);
}

void WavefrontJsonToolRender::receiveSegment(const ToolRenderSegment& segment)
{
    m_splitter.receiveSegment(segment);
}

ToolSegmentStreamSplitByType::StreamFactory WavefrontJsonToolRender::makeCallback(WavefrontJsonToolRender* self)
{
    return [self](ToolRenderSegmentType type) {
        // A map never moves its entries, so a buffer stays in place for its writer while other
        // names are added.
        auto writer = std::make_shared<WavefrontObjectWriter>(self->m_buffers[segmentName(type)]);
        writer->setIncludeNormals(true);
        writer->setFilterDegenerateFacets(true);
        return std::make_shared<ToolSegmentFacetStream>(std::move(writer));
    };
}

} // namespace Vorn::ToolLibraries
