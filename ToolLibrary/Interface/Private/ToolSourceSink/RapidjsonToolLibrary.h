#pragma once

#include "Host/Utils/Abortable.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/DiskLibrary.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/GuidIndex.h"

#include <QJsonDocument>

#include <rapidjson/document.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>

namespace Vorn::ToolLibraries {

/// A library in memory, as one JSON document whose tools are read in place. An edit must not overlap any other use.
///
/// Every tool has a GUID of its own and keeps the tool rules: a gauge length that is not negative, at least one preset
/// where there are start values, and a known unit.
class RapidjsonToolLibrary : public DiskLibrary {
public:
    /// Drops tools without a GUID of their own, and migrates those of an older format version. Throws
    /// `LibraryFormatError` for a document that is no library, or has a tool that breaks a rule.
    explicit RapidjsonToolLibrary(rapidjson::Document&& document);

    static std::shared_ptr<RapidjsonToolLibrary> fromDocument(const QJsonDocument& json, const Abortable& abortable);
    static std::shared_ptr<RapidjsonToolLibrary> fromString(const std::string& json, const Abortable& abortable);

    /// The quickest way from a map, since no text is made.
    static std::shared_ptr<RapidjsonToolLibrary> fromQVariantMap(const QVariantMap& library);

    static std::unique_ptr<Tool> toolFromJson(const rapidjson::Value& tool);

    /// Throws `InvalidInput` with the text of the first rule that the tool breaks.
    static void checkToolRules(const QVariantMap& tool);

    /// The stored tool gets the GUID of `id`. Both throw `InvalidInput` for a text that is no JSON object, saying which
    /// of the two was refused.
    Outcome createTool(ToolId id, const Tool& tool) override;
    Outcome updateTool(ToolId id, const Tool& tool) override;
    Outcome removeTool(ToolId id) override;
    Outcome syncTool(const ToolId&) override { return {}; }

    std::string toJson() const override;

    /// The tools handed out, here and when iterating, stay what they were when the library changes.
    std::optional<std::shared_ptr<Tool>> get(ToolId id) const override;
    unsigned numberOfTools() const override;

    /// The tool at a position without a copy, for a reader that holds the library unchanged while it uses the tool.
    std::unique_ptr<const Tool> inPlace(unsigned index) const;
    std::vector<ToolId> getToolIds() const override;
    int getVersion() const override;

    QVariantMap toQVariantMap() const override;
    bool writeIndentedJson(QIODevice& device) const override;

    /// After a write, gives each number the type and value that it reads as from the text that writeIndentedJson
    /// wrote, so that the library holds what its file gives: a whole double is written as the digits of its integer.
    void holdNumbersAsWritten();

    /// What readers derive from the tools, kept while the library is unchanged: the first reader to ask makes it with
    /// `make`, readers that overlap share it, and every change of the library drops it.
    template <class Derived, class Make>
    std::shared_ptr<Derived> derived(Make make) const
    {
        const std::lock_guard lock(m_derivedMutex);
        std::shared_ptr<void>& kept = m_derived[typeid(Derived)];
        if (!kept) {
            kept = make();
        }
        return std::static_pointer_cast<Derived>(kept);
    }

private:
    void sanitise() override;
    std::unique_ptr<const Tool> at(unsigned index) const override;

    rapidjson::Value& getDataArray();
    const rapidjson::Value& getDataArray() const;

    /// Also builds the index.
    void removeToolsWithDuplicateGuids();
    void migrateLibrary(int fromVersion);
    void validateSchema() const;

    /// The tool object as it is to be stored, in the memory of the document. Throws `InvalidInput` with `refusal`,
    /// which names the change, for a text that is no JSON object.
    Jb::expected<rapidjson::Value, ToolSinkError> admit(const ToolId& id, const Tool& tool, const char* refusal);

    /// A change never overlaps a reader, so dropping needs no lock.
    void dropDerived() { m_derived.clear(); }

    rapidjson::Document m_doc;
    GuidIndex m_index;
    mutable std::mutex m_derivedMutex;
    mutable std::map<std::type_index, std::shared_ptr<void>> m_derived;
    /// Whether the last text written holds a number that may read back as another; exports of a library may overlap.
    mutable std::atomic<bool> m_hasWrittenWholeDoubles = false;
};

/// Gives `visit` each tool of a source in turn. Those of a library document are read where they lie, without the copy
/// that the tools it hands out keep, so the caller holds the source unchanged for as long as it uses them.
void forEachToolInPlace(const ToolSource& source, const std::function<void(std::unique_ptr<const Tool>)>& visit);

} // namespace Vorn::ToolLibraries
