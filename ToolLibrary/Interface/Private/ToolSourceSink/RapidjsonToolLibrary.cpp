/*
 * Keeps a library as one RapidJSON document and edits it in place. The "data" array and m_index
 * must list the same GUIDs in the same order, because a position found in the index is used
 * directly in the array. Construction sanitises the document, which builds the index, and then
 * validates what is left. Later, createTool and updateTool let a tool in only through admit, and
 * every edit calls dropDerived before it touches the array. Readers get copies from get and at, or
 * a view into the document from inPlace.
 */
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"

#include "Host/Core/ToolLibraryVersion.h"
#include "Host/Interface/Exception.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/IndentedJson.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonParser.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/JsonConsumer.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ParsedTool.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidJsonTool.h"
#include "ToolLibrary/Migrators/ToolFormatMigrator.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Vorn::ToolLibraries {

namespace {

using rapidjson::Value;

/// The text of the tool rule that a tool breaks, if any.
using Violation = std::optional<std::string>;

// Only what is present is judged: a tool without a holder, or a holder without a length, passes. A
// length of 0 passes too, while -1 or the string "10" breaks the rule.
Violation validateNonNegativeGaugeLength(const Value& tool)
{
    const Value* holder = findMember(tool, "holder");
    if (holder && !holder->IsObject()) {
        return "Tool 'holder' must be an object";
    }
    const Value* length = holder ? findMember(*holder, "gaugeLength") : nullptr;
    if (length && !(length->IsNumber() && length->GetDouble() >= 0)) {
        return "Tool 'gaugeLength' must be a non-negative number";
    }
    return std::nullopt;
}

// A tool may lack "start-values" altogether, but once it has them they need at least one preset.
Violation validateNonEmptyPresetsArray(const Value& tool)
{
    const Value* startValues = findMember(tool, "start-values");
    if (!startValues) {
        return std::nullopt;
    }
    if (!startValues->IsObject()) {
        return "Tool 'start-values' must be an object";
    }
    const Value* presets = findMember(*startValues, "presets");
    if (!presets || !presets->IsArray() || presets->Empty()) {
        return "Tool 'presets' must be a non-empty array";
    }
    return std::nullopt;
}

// An absent or null unit passes, unlike a null holder or null start values, which are refused.
Violation validateUnitValue(const Value& tool)
{
    const Value* unit = findMember(tool, "unit");
    if (!unit || unit->IsNull()) {
        return std::nullopt;
    }
    const std::string_view text = unit->IsString() ? unit->GetString() : "";
    if (text != "millimeters" && text != "inches") {
        return "Tool 'unit' must be 'millimeters' or 'inches'";
    }
    return std::nullopt;
}

// The first broken rule gives the text, so a tool that breaks several reports one.
Violation validateTool(const Value& tool)
{
    for (const auto validate : {validateNonNegativeGaugeLength, validateNonEmptyPresetsArray, validateUnitValue}) {
        if (Violation violation = validate(tool)) {
            return violation;
        }
    }
    return std::nullopt;
}

/// Invalid for a tool without a usable one.
Guid guidOf(const Value& tool)
{
    const Value* guid = findMember(tool, "guid");
    return guid && guid->IsString() ? Guid::fromString(textOf(*guid)) : Guid();
}

/// Visits the elements once each, in order. `keep` may change the element that it is given.
template <class Keep>
void keepIf(Value& array, Keep keep)
{
    // `end` is the slot behind the last element kept. Each kept element is swapped down to it, so
    // the order holds and the dropped ones gather at the tail. Of A, B, C without B, C swaps with
    // B and one element is erased. Elements not yet visited are never moved.
    Value* end = array.Begin();
    for (Value& element : array.GetArray()) {
        if (keep(element)) {
            (end++)->Swap(element);
        }
    }
    if (end != array.End()) { // RapidJSON refuses to erase even nothing from an empty array.
        array.Erase(end, array.End());
    }
}

/// Throws `InvalidInput` with `refusal` for a text that is no JSON object.
rapidjson::Document parse(const Tool& tool, const char* refusal)
{
    // In a library a tool lies two levels down, and the library must load again.
    constexpr int MAX_TOOL_DEPTH = RapidJsonParser::MAX_DEPTH - 2;

    rapidjson::Document document;
    // Text such as `[1]` parses but is no object, and is refused in the same way.
    if (!RapidJsonParser::parse(tool.toJson(), document, AbortableImpl(), MAX_TOOL_DEPTH) || !document.IsObject()) {
        throw InvalidInput(refusal);
    }
    return document;
}

// The error is built but not thrown: it travels as the failed side of the outcome, with its own
// type kept for the receiver.
template <class Error>
auto failure(const std::string& text)
{
    return tl::make_unexpected(ToolSinkError(std::make_shared<Error>(text)));
}

auto toolMissing()
{
    return failure<ToolMissing>("Tool not found in library");
}

} // namespace

RapidjsonToolLibrary::RapidjsonToolLibrary(rapidjson::Document&& document) : m_doc(std::move(document))
{
    if (!m_doc.IsObject()) {
        throw LibraryFormatError("JSON tool library should be an object");
    }
    // Sanitising comes before validation, so that a tool that is dropped or migrated anyway cannot
    // make the whole library fail. The class name makes plain that a virtual call in a constructor
    // reaches no override of a derived class.
    RapidjsonToolLibrary::sanitise();
    validateSchema();
}

// Goes by way of text, so the document meets the same parser rules as one from a string.
std::shared_ptr<RapidjsonToolLibrary> RapidjsonToolLibrary::fromDocument(const QJsonDocument& json,
                                                                         const Abortable& abortable)
{
    return fromString(JsonConvert::fromQJsonDocument(json), abortable);
}

std::shared_ptr<RapidjsonToolLibrary> RapidjsonToolLibrary::fromString(const std::string& json,
                                                                       const Abortable& abortable)
{
    rapidjson::Document document;
    if (!RapidJsonLibraryWriter(document).acceptJsonString(json, abortable)) {
        throw LibraryFormatError("Failed to parse library JSON");
    }
    return std::make_shared<RapidjsonToolLibrary>(std::move(document));
}

// No text is parsed here, so there is nothing to abort; the constructor still sanitises and
// validates the result.
std::shared_ptr<RapidjsonToolLibrary> RapidjsonToolLibrary::fromQVariantMap(const QVariantMap& library)
{
    rapidjson::Document document;
    RapidJsonLibraryWriter(document).acceptQVariantMap(library);
    return std::make_shared<RapidjsonToolLibrary>(std::move(document));
}

std::unique_ptr<Tool> RapidjsonToolLibrary::toolFromJson(const Value& tool)
{
    // This constructor copies the object, so the tool outlives later edits of the library.
    return std::make_unique<RapidJsonTool>(&tool);
}

ToolSink::Outcome RapidjsonToolLibrary::createTool(ToolId id, const Tool& tool)
{
    if (m_index.positionOf(id.guid())) {
        return failure<AccessError>("Tool " + id.guid().asString() + " already exists");
    }
    if (!id.guid().isValid()) {
        // The next load would drop it.
        return failure<InvalidInput>("Unable to create tool");
    }
    // The function given to map runs only when admit succeeds, so a refused tool leaves array,
    // index and derived data untouched.
    return admit(id, tool, "Unable to create tool").map([&](Value&& stored) {
        dropDerived();
        // Array and index both grow at the end: with three tools present, the new one gets
        // position 3 in both.
        getDataArray().PushBack(stored, m_doc.GetAllocator());
        m_index.append(id.guid());
    });
}

ToolSink::Outcome RapidjsonToolLibrary::updateTool(ToolId id, const Tool& tool)
{
    const std::optional<unsigned> position = m_index.positionOf(id.guid());
    if (!position) {
        return toolMissing();
    }
    // The position stays right because admit does not touch the array, and the index needs no
    // change because admit gives the stored tool the GUID of `id`.
    return admit(id, tool, "Unable to update tool").map([&](Value&& stored) {
        dropDerived();
        getDataArray()[*position] = stored;
    });
}

ToolSink::Outcome RapidjsonToolLibrary::removeTool(ToolId id)
{
    // This already takes the GUID out of the index, so the array must lose its element at the same
    // position.
    const std::optional<unsigned> position = m_index.remove(id.guid());
    if (!position) {
        return toolMissing();
    }
    dropDerived();
    Value& tools = getDataArray();
    // Erase moves the later tools down by one, as the index does. Filling the gap with the last
    // tool would be quicker but would break the common order.
    tools.Erase(tools.Begin() + *position);
    return {};
}

// Checks the tool before copying it, so a refused one takes no memory from the document's pool.
// The GUID of `id` replaces whatever GUID the tool carries. The result lies in the document's
// allocator, ready to be moved into the array.
Jb::expected<Value, ToolSinkError> RapidjsonToolLibrary::admit(const ToolId& id, const Tool& tool, const char* refusal)
{
    if (const auto* written = dynamic_cast<const ParsedTool*>(&tool)) {
        // Its object is what the parse would give, and the copy is needed anyway.
        if (const Violation violation = validateTool(written->object())) {
            return failure<LibraryFormatError>(*violation);
        }
        // A deep copy, since the object belongs to whoever wrote the tool and may go before the
        // library does.
        Value stored(written->object(), m_doc.GetAllocator());
        setMember(stored, "guid", Value(id.guid().asString(), m_doc.GetAllocator()), m_doc.GetAllocator());
        return stored;
    }
    rapidjson::Document parsed = parse(tool, refusal);
    if (const Violation violation = validateTool(parsed)) {
        return failure<LibraryFormatError>(*violation);
    }
    setMember(parsed, "guid", Value(id.guid().asString(), parsed.GetAllocator()));
    // Copied into the library's pool, because the pool of `parsed` ends with this function.
    return Value(parsed, m_doc.GetAllocator());
}

std::string RapidjsonToolLibrary::toJson() const
{
    return RapidJsonConvert::toString(m_doc);
}

std::optional<std::shared_ptr<Tool>> RapidjsonToolLibrary::get(ToolId id) const
{
    const std::optional<unsigned> position = m_index.positionOf(id.guid());
    if (!position) {
        return std::nullopt;
    }
    return toolFromJson(getDataArray()[*position]);
}

std::unique_ptr<const Tool> RapidjsonToolLibrary::at(unsigned index) const
{
    VORN_EXPECTS(index < numberOfTools());
    // Gives a tool with its own copy, whereas inPlace gives one that points into the array.
    return index < numberOfTools() ? std::make_unique<RapidJsonTool>(&getDataArray()[index]) : nullptr;
}

std::unique_ptr<const Tool> RapidjsonToolLibrary::inPlace(unsigned index) const
{
    VORN_EXPECTS(index < numberOfTools());
    return index < numberOfTools() ? RapidJsonTool::inPlace(&getDataArray()[index]) : nullptr;
}

unsigned RapidjsonToolLibrary::numberOfTools() const
{
    return getDataArray().Size();
}

std::vector<ToolId> RapidjsonToolLibrary::getToolIds() const
{
    std::vector<ToolId> ids;
    ids.reserve(numberOfTools());
    for (const Value& tool : getDataArray().GetArray()) {
        ids.emplace_back(guidOf(tool));
    }
    return ids;
}

int RapidjsonToolLibrary::getVersion() const
{
    constexpr int FIRST_VERSION = 1;
    using Limits = std::numeric_limits<int>;

    const Value* version = findMember(m_doc, "version");
    const double number = version && version->IsNumber() ? version->GetDouble() : FIRST_VERSION;
    // The range is tested before the cast, which is undefined for a double that no int can hold. A
    // version of 34.0 gives 34, while 34.5, 1e10 or the string "34" counts as the first version.
    const bool isWhole = number >= Limits::min() && number <= Limits::max() && std::round(number) == number;
    return isWhole ? static_cast<int>(number) : FIRST_VERSION;
}

QVariantMap RapidjsonToolLibrary::toQVariantMap() const
{
    return RapidJsonConvert::toQVariant(m_doc).toMap();
}

bool RapidjsonToolLibrary::writeIndentedJson(QIODevice& device) const
{
    bool hasWholeDoubles = false;
    const bool isWritten = writeIndented(m_doc, device, &hasWholeDoubles);
    // Set anew by each write, so that it tells of the latest one. Relaxed order is enough, as the
    // flag publishes no other data.
    m_hasWrittenWholeDoubles.store(hasWholeDoubles, std::memory_order_relaxed);
    return isWritten;
}

void RapidjsonToolLibrary::holdNumbersAsWritten()
{
    // Most libraries hold none, and looking for them in a large one costs more than the edit of a tool. What readers
    // derived stands: read as doubles, the numbers keep their values.
    if (m_hasWrittenWholeDoubles.exchange(false, std::memory_order_relaxed)) {
        // The exchange has cleared the flag, so the document is not searched again until a write
        // sets it.
        JsonConvert::holdNumbersAsWritten(m_doc);
    }
}

// The constructor comes through here while sanitising, so a document without a "data" array never
// becomes a library.
const Value& RapidjsonToolLibrary::getDataArray() const
{
    const Value* data = findMember(m_doc, "data");
    if (!data) {
        throw LibraryFormatError("JSON tool library has no data");
    }
    if (!data->IsArray()) {
        throw LibraryFormatError("Data member must be an array");
    }
    return *data;
}

Value& RapidjsonToolLibrary::getDataArray()
{
    // Casting const away is allowed here because this overload runs only on a library that is not
    // const itself.
    return const_cast<Value&>(std::as_const(*this).getDataArray());
}

void RapidjsonToolLibrary::sanitise()
{
    // Runs even for a library of the latest version, since it builds the index. It also refuses
    // elements that are no objects, so the migration meets objects only.
    removeToolsWithDuplicateGuids();
    if (const int version = RapidjsonToolLibrary::getVersion(); version < ToolLibraryVersion::latestVersion()) {
        migrateLibrary(version);
        removeToolsWithDuplicateGuids(); // For the index: the migration drops tools too.
    }
}

void RapidjsonToolLibrary::removeToolsWithDuplicateGuids()
{
    // The index must start empty: on the second run after a migration, every GUID would otherwise
    // count as a duplicate and every tool would be dropped.
    m_index = {};
    keepIf(getDataArray(), [this](const Value& tool) {
        if (!tool.IsObject()) {
            throw LibraryFormatError("JSON tool data format is invalid");
        }
        const Guid guid = guidOf(tool);
        // append both detects a duplicate and records a new GUID, and the validity test before it
        // keeps invalid ones out of the index. The first of several equals stays: A, B, A leaves A
        // at 0 and B at 1.
        return guid.isValid() && m_index.append(guid);
    });
}

void RapidjsonToolLibrary::migrateLibrary(int fromVersion)
{
    keepIf(getDataArray(), [&](Value& tool) {
        // The migrator works on Qt maps, so each tool makes the trip there and back, one at a
        // time.
        QVariantMap map = RapidJsonConvert::toQVariant(tool).toMap();
        Tools::ToolFormatMigrator::fixMap(map, fromVersion);
        tool = RapidJsonConvert::fromQVariant(map, m_doc.GetAllocator());
        // The type is read after the migration, which may have changed it. A tool without one, or
        // with "unspecified", is dropped.
        const Value* type = findMember(tool, "type");
        return type && *type != "unspecified";
    });
    // Marks the tools as migrated, so that sanitising again would not migrate them a second time.
    setMember(m_doc, "version", Value(ToolLibraryVersion::latestVersion()));
}

// Applies the rules that admit applies, but to a map and without a library; a broken rule is
// thrown as `InvalidInput`, not as a format error.
void RapidjsonToolLibrary::checkToolRules(const QVariantMap& tool)
{
    rapidjson::MemoryPoolAllocator<> allocator;
    if (const Violation violation = validateTool(RapidJsonConvert::fromQVariant(tool, allocator))) {
        throw InvalidInput(*violation);
    }
}

void RapidjsonToolLibrary::validateSchema() const
{
    for (const Value& tool : getDataArray().GetArray()) {
        if (const Violation violation = validateTool(tool)) {
            throw LibraryFormatError(*violation);
        }
    }
}

// For this kind of library the visited tools point into its document, so a visitor must not keep
// them beyond the library's next change. Other sources are iterated and hand over whatever tools
// they make.
void forEachToolInPlace(const ToolSource& source, const std::function<void(std::unique_ptr<const Tool>)>& visit)
{
    if (const auto* document = dynamic_cast<const RapidjsonToolLibrary*>(&source)) {
        for (unsigned index = 0; index < document->numberOfTools(); ++index) {
            visit(document->inPlace(index));
        }
    } else {
        for (std::unique_ptr<const Tool> tool : source) {
            visit(std::move(tool));
        }
    }
}

} // namespace Vorn::ToolLibraries
