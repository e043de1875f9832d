#pragma once

#include "Host/Core/ToolLibrary.h"
#include "Host/Documents/VornObject.h"
#include "Host/Platform/Document.h"
#include "Host/Utils/Guid.h"

#include <map>
#include <utility>

namespace Vorn {

/// A CAM document in memory: its tool table, and its setups with their operations.
///
/// It is open from its construction until it is closed or destroyed. Only the main thread changes it.
class HOST_EXPORT VornDocument : public SafePointerTarget {
public:
    /// A tool table that was stored in an older format goes through the installed IToolLibraryMigrator.
    explicit VornDocument(std::wstring name, ToolLibrary tools = {});
    VornDocument(const VornDocument&) = delete;
    VornDocument& operator=(const VornDocument&) = delete;
    virtual ~VornDocument() { close(); }

    static std::map<Guid, SafePointer<VornDocument>> openDocuments();
    static SafePointer<VornDocument> getOpenDocument(const Guid& guid);
    static bool isDocumentOpen(const SafePointer<VornDocument>& document);
    void close();

    const Guid& getGuid() const { return m_guid; }
    const std::wstring& getName() const { return m_name; }

    /// It has expired when the platform has released its document behind this one's back.
    const std::optional<std::weak_ptr<Jb::Document>>& getPlatformDocument() const { return m_platformDocument; }

    SafePointer<ToolLibrary> getToolLibrary() { return m_tools ? &*m_tools : nullptr; }

    /// Gives the index and the document's copy, which has a new GUID unless its own is unique here.
    std::pair<unsigned, ToolSpecification*> addToolToDocument(const ToolSpecification& tool);

    /// The change notification: true after every change, false when the document has been saved.
    void setModified(bool modified) { m_isModified = modified; }
    bool isModified() const { return m_isModified; }

    Reference<VornObject> addSetup(std::wstring name);
    Reference<VornObject> addFolder(VornObject& parent, std::wstring name);
    Reference<VornObject> addOperation(VornObject& parent, std::wstring name, Strategy::Type strategy);

    /// Null for an unknown id.
    Reference<VornObject> getObject(int id) const;
    std::vector<Reference<VornObject>> getObjects(const std::vector<int>& ids) const;

    // In document order
    const std::vector<Reference<VornObject>>& getSetupObjects() const { return m_setups; }
    std::vector<Reference<VornObject>> getOperationsAndContainers() const;
    std::vector<int> getOperationIds() const;

    /// The operations in a setup or folder and in its folders, without those below a toolpath edit.
    std::vector<int> getAllOperations(const VornObject& container) const;

protected:
    VornDocument(std::wstring name, std::optional<ToolLibrary> tools,
                 std::optional<std::weak_ptr<Jb::Document>> platformDocument);

private:
    Reference<VornObject> addObject(VornObject* parent, VornObject::Kind kind, std::wstring name);

    Guid m_guid = Guid::create();
    std::wstring m_name;
    std::optional<std::weak_ptr<Jb::Document>> m_platformDocument;
    std::optional<ToolLibrary> m_tools;
    std::map<int, Reference<VornObject>> m_objects;
    std::vector<Reference<VornObject>> m_setups;
    bool m_isModified = false;
};

/// A document without a platform document, and perhaps without a tool table.
class HOST_EXPORT TestVornDocument : public VornDocument {
public:
    TestVornDocument(std::wstring name, std::optional<ToolLibrary> tools)
        : VornDocument(std::move(name), std::move(tools), std::nullopt)
    {
    }
};

struct HOST_EXPORT ToolpathEditUtils {
    /// The ids, with every toolpath edit replaced by the operations that it edits.
    static std::vector<int> replaceWithLeafToolpaths(const std::vector<int>& ids, const VornDocument& document);
};

} // namespace Vorn
