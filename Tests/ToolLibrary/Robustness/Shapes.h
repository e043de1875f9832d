#pragma once

#include "Tests/Support/P21Builder.h"
#include "Tests/Support/ServiceFixture.h"

namespace Vorn::Testing {

/// The text of a STEP file that differs from that of every other number.
inline QString shape(int number)
{
    return QString::fromStdString(stepModel()).replace("#2,5.", QString("#2,%1.5").arg(number));
}

/// The change that makes a tool, or a tool block, refer to a geometry.
inline QVariantMap geometryReference(const QString& id)
{
    return {{"geometry", QVariantMap{{"3DGeometry", QVariantMap{{"id", id}}}}}};
}

/// The tool with each of its geometry ids, its own and its tool block's, replaced by what `replace` makes of it.
template <class Replace>
QVariantMap withGeometryIds(QVariantMap tool, Replace replace)
{
    const QString id = tool.value("geometry").toMap().value("3DGeometry").toMap().value("id").toString();
    if (!id.isEmpty()) {
        tool = patched(tool, geometryReference(replace(id)));
    }
    if (tool.contains("tool-block")) {
        tool["tool-block"] = withGeometryIds(tool["tool-block"].toMap(), replace);
    }
    return tool;
}

/// What the user has of a stored tool: its data without what the service makes up, and in place of each geometry id
/// the shape in that file of the library's folder.
inline QVariantMap withShapes(QVariantMap tool, const TemporaryFolder& home, const QString& folder)
{
    for (const char* key : {"guid", "reference_guid", "last_modified"}) {
        tool.remove(key);
    }
    return withGeometryIds(tool, [&](const QString& id) { return home.read(folder + '/' + id + ".3DTool"); });
}

/// Imports a shape as the dialog does, and returns the id for a tool to refer to.
inline QString importShape(ToolLibraries::ToolLibraryInterface& service, const TemporaryFolder& home,
                           const QString& text)
{
    return QString::fromStdWString(service.import3DTool(home.write("Shape.stp", text.toUtf8())).geometry().value().id);
}

} // namespace Vorn::Testing
