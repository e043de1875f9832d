/*
 * Takes an accepted library through browsing, saving and opening, and supplies the sample tools
 * and library texts that seeds are made of. Browsing and saving work on the library as a whole,
 * while opening converts and draws its tools one by one. Loading turns the two exceptions for a
 * refused file into null; any other exception passes through to the fuzzer as a finding.
 */
#include "Fuzzers/Support/Libraries.h"

#include "Fuzzers/Support/Fuzzer.h"
#include "Host/Interface/Exception.h"
#include "Host/Rendering/ToolMeshRenderer.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/SampleTools.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Interface/Private/Browsing/ToolPageAggregator.h"
#include "ToolLibrary/Interface/Private/Browsing/WavefrontJsonToolRender.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSourceLoader.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QRegularExpression>

namespace Vorn::Fuzzing {

using namespace ToolLibraries;
using Tools::ToolFormatConverter;

namespace {

/// Writing out whole meshes would take most of the time.
class FirstFacetRender : public WavefrontJsonToolRender {
public:
    void receiveSegment(const ToolRenderSegment& segment) override
    {
        // The base class still receives every segment with its type, but with a mesh cut down to
        // the first facet.
        WavefrontJsonToolRender::receiveSegment({segment.type, {segment.mesh.front()}});
    }
};

void browse(const std::shared_ptr<DiskLibrary>& library)
{
    constexpr const char* FILTER = R"([{"key": "components.indexedProperties.tool_diameter.normValue",
                                        "values": [{"op": ">", "value": 0}]}])";
    constexpr const char* SORT = R"([{"key": "components.info.name", "order": "asc"}])";

    // The callback returns this library for any locator, so the locator's file name is never
    // looked up here.
    const ToolPageAggregator aggregator([&](const ToolLibraryLocator&) { return library; });
    const ToolLibraryLocator locator(L"library.json");
    // The first page is filtered by diameter without a search text, and the second is searched
    // without a filter. Both are turned into JSON, so that the output code runs as well.
    aggregator.fetchPage({{locator}, FILTER, "", SORT, 0, 10})->toJson();
    aggregator.fetchPage({{locator}, "", "mill", SORT, 0, 10})->toJson();
}

void save(const DiskLibrary& library)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    require(library.writeIndentedJson(file), "A library can be saved");
    // Loads the bytes just written as a new library and compares the number of tools, not their
    // content.
    require(RapidjsonToolLibrary::fromString(file.data().toStdString(), AbortableImpl())->numberOfTools() ==
                library.numberOfTools(),
            "A saved library loads again");

    // Qt would round the whole numbers that only an unsigned 64-bit integer holds.
    static const QRegularExpression s_hugeNumber(R"(\d{19})");
    // The comparison is waived if 19 digits in a row occur anywhere in the file. The smallest
    // whole number beyond the signed 64-bit range, 9223372036854775808, has 19 digits, so each
    // such number is covered, while a file with runs of at most 18 digits must match byte for
    // byte.
    require(file.data() == QJsonDocument::fromVariant(library.toQVariantMap()).toJson() ||
                s_hugeNumber.match(file.data()).hasMatch(),
            "A saved library has Qt's indented form");
}

void open(const QVariantMap& json)
{
    ToolSpecification tool;
    // Fills the tool that is converted back on the next line and drawn at the end, so it has to
    // come first.
    ToolFormatConverter::convert(json, tool, std::nullopt);
    ToolFormatConverter::convert(tool);

    ParameterTable table;
    // The same JSON is also converted into a parameter table, separately from the tool above.
    ToolFormatConverter::convert(json, table, std::nullopt);
    table.getParametersWithErrors();

    FirstFacetRender render;
    Tools::ToolMeshRenderer().render(tool, render);
}

} // namespace

std::string libraryText(const QVariantList& tools, int version)
{
    return Testing::jsonText(QVariantMap{{"data", tools}, {"version", version}});
}

QVariantList seedTools()
{
    QVariantList tools;
    for (const QString& type : Testing::sampleToolTypes()) {
        // The size is read before the tool is added: 0 for the first, 1 for the second. So the
        // flag goes true, false, true.
        tools.append(Testing::sampleTool(type, tools.size() % 2 == 0));
    }
    return tools;
}

std::shared_ptr<DiskLibrary> tryLoad(const std::wstring& path)
{
    try {
        return ToolSourceLoader::loadFromNonDocument(ToolLibraryLocator::fromFilePath(path), AbortableImpl());
    } catch (const LibraryLoadError&) {
        return nullptr;
    } catch (const LibraryFormatError&) {
        return nullptr;
    }
}

void use(const std::shared_ptr<DiskLibrary>& library)
{
    browse(library);
    save(*library);
    for (const QVariant& tool : library->toQVariantMap().value("data").toList()) {
        open(tool.toMap());
    }
}

} // namespace Vorn::Fuzzing
