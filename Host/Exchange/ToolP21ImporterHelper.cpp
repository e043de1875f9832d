#include "Host/Exchange/ToolP21ImporterHelper.h"

#include "Host/Exchange/Iso13399Dictionary.h"
#include "Host/Exchange/StepFile.h"
#include "Host/Exchange/ToolDraft.h"
#include "Host/NC/NCTool.h"
#include "Host/Utils/FileSystem.h"
#include "Host/Utils/Messages.h"

#include <algorithm>
#include <iterator>

namespace Vorn {

namespace {

using namespace Iso13399;

struct Substrate {
    const char* prefix;
    NCTool::Material material;
};

/// The letters of ISO 513. The first that fits counts.
constexpr Substrate SUBSTRATES[] = {
    {"HSS", NCTool::MATERIAL_HSS},     {"HT", NCTool::MATERIAL_CERMET},   {"HC", NCTool::MATERIAL_CARBIDE},
    {"HF", NCTool::MATERIAL_CARBIDE},  {"HW", NCTool::MATERIAL_CARBIDE},  {"CA", NCTool::MATERIAL_CERAMICS},
    {"CC", NCTool::MATERIAL_CERAMICS}, {"CM", NCTool::MATERIAL_CERAMICS}, {"CN", NCTool::MATERIAL_CERAMICS},
    {"CR", NCTool::MATERIAL_CERAMICS}, {"BC", NCTool::MATERIAL_CBN},      {"BH", NCTool::MATERIAL_CBN},
    {"BL", NCTool::MATERIAL_CBN},      {"DM", NCTool::MATERIAL_DIAMOND},  {"DP", NCTool::MATERIAL_DIAMOND},
};

NCTool::Material materialOf(const ToolDraft& draft)
{
    const QString letters = draft.item().substrate.isEmpty() ? draft.code(GRADE) : draft.item().substrate;
    const auto found = std::ranges::find_if(SUBSTRATES, [&](const Substrate& substrate) {
        return letters.startsWith(substrate.prefix, Qt::CaseInsensitive);
    });
    return found == std::end(SUBSTRATES) ? NCTool::MATERIAL_UNSPECIFIED : found->material;
}

VornParameterConversionResult toolParameters(const Item& item)
{
    ToolDraft draft(item);
    // An insert or an adaptor may share classes with the tools that it fits.
    if (item.is(ADAPTIVE_ITEM)) {
        ToolDraft::refuseKind("an adaptive item (a holder, an adaptor or a collet)");
    }
    if (item.is(CUTTING_ITEM)) {
        ToolDraft::refuseKind("a cutting item (an insert)");
    }
    if (!(mapRotatingTool(draft) || mapTurningTool(draft))) {
        ToolDraft::refuseKind();
    }
    draft.setText(L"tool_material", Messages::getAsWideString(NCTool::getMaterialAsString(materialOf(draft))));
    return draft.parameters();
}

void addIdentity(const Item& item, ToolP21ImporterHelper::Result& result)
{
    const QString description = item.description.isEmpty() ? item.orderCode : item.description;
    result.parameters.setParameterValue(L"tool_description", description.simplified().toStdWString());
    result.parameters.setParameterValue(L"tool_vendor", item.maker.toStdWString());
    result.parameters.setParameterValue(L"tool_productId", item.productId.toStdWString());
    for (const QString& model : item.models) {
        result.modelReferences.push_back(model.toStdWString());
    }
}

ToolP21ImporterHelper::Result invalidFile(const std::string& reason)
{
    return {.errors = {ToolErrorFactory::make(ErrorCode::IMPORT_FILE_INVALID, {}, Messages::getAsWideString(reason))}};
}

} // namespace

std::optional<ToolP21ImporterHelper::Result> ToolP21ImporterHelper::load(const std::wstring& path)
{
    const auto bytes = FileSystem::readFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return read({bytes->data(), static_cast<std::size_t>(bytes->size())});
}

ToolP21ImporterHelper::Result ToolP21ImporterHelper::read(std::string_view bytes)
{
    const auto file = Step::File::parse(bytes);
    if (!file) {
        return invalidFile(file.error().text());
    }
    const auto item = Item::read(*file);
    if (!item) {
        return invalidFile("It holds no ISO 13399 item");
    }

    Result result;
    try {
        result.parameters = toolParameters(*item);
    } catch (const ToolError& failure) {
        result.errors.push_back(std::make_shared<ToolError>(failure));
    }
    addIdentity(*item, result);
    return result;
}

} // namespace Vorn
