#include "ToolLibrary/Conversion/SectionValues.h"

#include <optional>
#include <utility>

namespace Vorn::Tools::SectionValues {

std::vector<SectionField> productFields(const std::wstring& prefix)
{
    return {
        {"vendor", prefix + L"vendor", SectionField::TEXT},
        {"description", prefix + L"description", SectionField::TEXT},
        {"product-id", prefix + L"productId", SectionField::TEXT},
        {"product-link", prefix + L"productLink", SectionField::TEXT},
    };
}

QVariantMap threadForm(const ToolGeometry& tool)
{
    QVariantMap form{{"TPX", tool.getMaximumThreadPitch()},
                     {"TPN", tool.getMinimumThreadPitch()},
                     {"thread-tip-type", text(ToolGeometry::getThreadTipTypeAsString(tool.getThreadTipType()))}};
    if (tool.getThreadTipType() == ToolGeometry::THREAD_TIP_FLAT) {
        form["thread-tip-width"] = tool.getThreadTipWidth();
    } else if (tool.getThreadTipType() == ToolGeometry::THREAD_TIP_ROUND) {
        form["thread-tip-radius"] = tool.getThreadTipRadius();
    }
    return form;
}

QVariantMap geometryReference(const Tool3DGeometryBase& geometry)
{
    QVariantMap reference{{"id", text(geometry.id())}};
    if (geometry.geometryFileName()) {
        reference["fileName"] = text(*geometry.geometryFileName());
    }
    return reference;
}

QVariantMap geometryReferenceOf(const QVariantMap& object)
{
    return object.value("geometry").toMap().value("3DGeometry").toMap();
}

std::shared_ptr<const Tool3DGeometryBase> placeholderFor(const QVariantMap& reference)
{
    std::wstring id = wideText(reference, "id");
    if (id.empty()) {
        return nullptr;
    }
    // The tool object is the only place that knows the file name, so the model has to carry it back there.
    std::optional<std::wstring> fileName;
    if (reference.contains("fileName")) {
        fileName = wideText(reference, "fileName");
    }
    return std::make_shared<ToolPlaceholder3DGeometry>(std::move(id), std::move(fileName));
}

} // namespace Vorn::Tools::SectionValues
