#pragma once

#include "Host/Documents/VornDocument.h"
#include "Tests/Support/Errors.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/SampleTools.h"
#include "Tests/Support/TemporaryHome.h"
#include "ToolLibrary/Interface/Factory.h"
#include "ToolLibrary/Interface/Private/Interaction/APIUserInteraction.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonParser.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"

#include <QJsonDocument>

#include <algorithm>
#include <string>
#include <string_view>

namespace Vorn::Testing {

using ToolLibraries::LibraryTool;
using ToolLibraries::ToolLibraryLocator;

/// The address of a library or folder in the local folder.
inline ToolLibraryLocator local(const QString& path = {})
{
    return ToolLibraryLocator(("toollibraryroot://Local" + (path.isEmpty() ? path : '/' + path)).toStdWString());
}

/// A sample tool with a description and an identity of its own.
inline QVariantMap namedTool(const QString& description, const QString& type = "flat end mill")
{
    return patched(sampleTool(type),
                   {{"description", description}, {"guid", QString::fromStdString(Guid::create().asString())}});
}

inline LibraryTool inLibrary(const ToolLibraryLocator& library, const QVariantMap& tool)
{
    return {library, ToolLibraries::Tool(jsonText(tool))};
}

inline QVariantMap toolMap(const LibraryTool& tool)
{
    return jsonMap(tool.tool().toJson());
}

inline QByteArray libraryFile(const QVariantList& tools, int version = ToolLibraryVersion::latestVersion())
{
    return QJsonDocument::fromVariant(QVariantMap{{"data", tools}, {"version", version}}).toJson();
}

/// The members of every object in the value in the order of their names.
inline void sortMembers(rapidjson::Value& value)
{
    if (value.IsArray()) {
        std::ranges::for_each(value.GetArray(), sortMembers);
    } else if (value.IsObject()) {
        std::sort(value.MemberBegin(), value.MemberEnd(), [](const auto& left, const auto& right) {
            return std::string_view(left.name.GetString()) < std::string_view(right.name.GetString());
        });
        for (auto& member : value.GetObject()) {
            sortMembers(member.value);
        }
    }
}

/// A tool as it is held: its members in order of their names, and each number in its type, as a page shows it too.
inline std::string typedJson(const ToolLibraries::Tool& tool)
{
    rapidjson::Document object;
    EXPECT_TRUE(ToolLibraries::RapidJsonParser::parse(tool.toJson(), object, AbortableImpl()));
    sortMembers(object);
    return ToolLibraries::RapidJsonConvert::toString(object);
}

/// For each result of a batch its developer text, or "ok".
template <class Results>
std::vector<std::string> outcomes(const Results& results)
{
    std::vector<std::string> texts;
    for (const auto& result : results) {
        texts.emplace_back(result.hasError() ? result.error().what() : "ok");
    }
    return texts;
}

/// Drives the service as a host does, on the files of a temporary home. The service starts when it is first used.
class ServiceFixture : public testing::Test {
protected:
    ~ServiceFixture() override { stop(); }

    ToolLibraries::ToolLibraryInterface& service()
    {
        if (!m_service) {
            m_service = ToolLibraries::Factory::make({.userInteraction = user});
        }
        return *m_service;
    }

    /// Ends the service and forgets its geometries, as the end of the process does. The next use starts a new one.
    void stop()
    {
        m_service.reset();
        const TemporaryHome elsewhere; // Emptying the registry also cleans folders, which must not be ours.
        ToolLibraries::Tool3DGeometryMap::syncLibraries({});
    }

    /// Puts a library file into the local folder, for a service that has not started yet.
    ToolLibraryLocator writeLibrary(const QString& path, const QVariantList& tools)
    {
        home.write("libraries/Local/" + path, libraryFile(tools));
        return local(path);
    }

    /// Makes the document the active one, and returns the address of its library.
    ToolLibraryLocator activate(VornDocument& document)
    {
        service().setActiveDocument(&document);
        service().refreshDocumentLibraries();
        return service().getDocumentUrl(document);
    }

    std::vector<std::string> descriptions(const ToolLibraryLocator& library)
    {
        std::vector<std::string> texts;
        for (const LibraryTool& tool : service().getToolsFromLibrary(library)) {
            texts.push_back(tool.tool().getDescription());
        }
        return texts;
    }

    TemporaryHome home;
    std::shared_ptr<ToolLibraries::APIUserInteraction> user = std::make_shared<ToolLibraries::APIUserInteraction>();

private:
    Setting<std::shared_ptr<const ITool3DGeometryMapAccessor>>::Scope m_accessor{
        ITool3DGeometryMapAccessor::installed(), std::make_shared<Tools::Tool3DGeometryMapAccessor>()};
    std::shared_ptr<ToolLibraries::ToolLibraryInterface> m_service;
};

} // namespace Vorn::Testing
