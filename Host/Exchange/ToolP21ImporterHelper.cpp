#include "Host/Exchange/ToolP21ImporterHelper.h"

#include "Host/Exchange/Iso13399Dictionary.h"
#include "Host/Exchange/StepFile.h"
#include "Host/Exchange/ToolDraft.h"
#include "Host/NC/NCTool.h"
#include "Host/Utils/FileSystem.h"
#include "Host/Utils/Messages.h"

#include <algorithm>
#include <initializer_list>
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

/// The types of item that say that it is no tool, beside the classification that says so.
constexpr std::initializer_list<Class> ADAPTIVE_ITEM_TYPES = {
    ADAPTIVE_ITEM,
    {"71EAD37F18F34", "adaptive item type"},
    {"71EAD3871D313", "converter"},
    {"71EAD385E51A0", "reducer"},
    {"71EEBDADB63BE", "extender"},
    {"71EAD388173EE", "driver"},
    {"71EC61E726811", "collet"},
};
/// The shapes of inserts go by their codes alone, as a tool's features may have names such as "round" or "square".
/// After the family, they are: triangular, rhombic, square, trigon, round, rectangular, parallelogram and a specific
/// profile.
constexpr std::initializer_list<Class> CUTTING_ITEM_TYPES = {
    CUTTING_ITEM,          {"71D1AA6C8FC75", "cutting item type"},
    {"71DD68D8446CE", ""}, {"71DD68D301C30", ""},
    {"71DD68D829217", ""}, {"71DD68D73218C", ""},
    {"71D1AA6635E76", ""}, {"71DD68D91938A", ""},
    {"71DD68D966F52", ""}, {"71DDA089C8D1E", ""},
};

VornParameterConversionResult toolParameters(const Item& item)
{
    ToolDraft draft(item);
    // An insert or an adaptor may share classes with the tools that it fits, and its kind counts before any value
    // that a tool would need.
    if (item.isAnyOf(ADAPTIVE_ITEM_TYPES)) {
        ToolDraft::refuseKind("an adaptive item (a holder, an adaptor or a collet)");
    }
    if (item.isAnyOf(CUTTING_ITEM_TYPES)) {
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
