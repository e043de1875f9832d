#include "Host/Documents/VornDocument.h"

#include "Host/Core/IToolLibraryMigrator.h"
#include "Host/Utils/Messages.h"

#include <algorithm>
#include <mutex>

namespace Vorn {

namespace {

std::mutex s_openDocumentsMutex;
std::map<Guid, SafePointer<VornDocument>> s_openDocuments;

Guid guidOf(const ToolSpecification& tool)
{
    return Guid::fromString(Messages::fromWideUnicodeToUTF8(tool.getGUID()));
}

} // namespace

VornDocument::VornDocument(std::wstring name, ToolLibrary tools)
    : VornDocument(std::move(name), std::move(tools), Jb::DocumentMgr::create())
{
    if (const auto migrator = IToolLibraryMigrator::installed().get()) {
        migrator->fixDocumentLibrary(getToolLibrary());
    }
}

VornDocument::VornDocument(std::wstring name, std::optional<ToolLibrary> tools,
                           std::optional<std::weak_ptr<Jb::Document>> platformDocument)
    : m_name(std::move(name)), m_platformDocument(std::move(platformDocument)), m_tools(std::move(tools))
{
    const std::lock_guard lock(s_openDocumentsMutex);
    s_openDocuments.emplace(m_guid, this);
}

void VornDocument::close()
{
    if (m_platformDocument) {
        Jb::DocumentMgr::release(*m_platformDocument);
    }
    const std::lock_guard lock(s_openDocumentsMutex);
    s_openDocuments.erase(m_guid);
}

std::map<Guid, SafePointer<VornDocument>> VornDocument::openDocuments()
{
    const std::lock_guard lock(s_openDocumentsMutex);
    return s_openDocuments;
}

SafePointer<VornDocument> VornDocument::getOpenDocument(const Guid& guid)
{
    const std::lock_guard lock(s_openDocumentsMutex);
    const auto found = s_openDocuments.find(guid);
    return found == s_openDocuments.end() ? nullptr : found->second;
}

bool VornDocument::isDocumentOpen(const SafePointer<VornDocument>& document)
{
    return document && getOpenDocument(document->getGuid());
}

std::pair<unsigned, ToolSpecification*> VornDocument::addToolToDocument(const ToolSpecification& tool)
{
    ToolLibrary& tools = *getToolLibrary();
    const Guid guid = guidOf(tool);
    const bool isTaken =
        std::ranges::any_of(tools.getToolIds(), [&](unsigned id) { return guidOf(tools.getTool(id)) == guid; });

    const unsigned index = tools.allocateId();
    tools.setTool(index, tool);
    if (isTaken || !guid.isValid()) {
        tools.getTool(index).resetGUID();
    }
    setModified(true);
    return {index, &tools.getTool(index)};
}

Reference<VornObject> VornDocument::addSetup(std::wstring name)
{
    return addObject(nullptr, VornObject::Kind::SETUP, std::move(name));
}

Reference<VornObject> VornDocument::addFolder(VornObject& parent, std::wstring name)
{
    return addObject(&parent, VornObject::Kind::FOLDER, std::move(name));
}

Reference<VornObject> VornDocument::addOperation(VornObject& parent, std::wstring name, Strategy::Type strategy)
{
    Reference<VornObject> operation = addObject(&parent, VornObject::Kind::OPERATION, std::move(name));
    operation->m_strategy = strategy;
    return operation;
}

Reference<VornObject> VornDocument::addObject(VornObject* parent, VornObject::Kind kind, std::wstring name)
{
    const auto object = std::make_shared<VornObject>(VornObject());
    object->m_document = this;
    object->m_id = static_cast<int>(m_objects.size()) + 1;
    object->m_setupId = parent ? parent->m_setupId : object->m_id;
    object->m_kind = kind;
    object->m_name = std::move(name);

    m_objects.emplace(object->m_id, object);
    (parent ? parent->m_children : m_setups).emplace_back(object);
    return object;
}

Reference<VornObject> VornDocument::getObject(int id) const
{
    const auto found = m_objects.find(id);
    return found == m_objects.end() ? nullptr : found->second;
}

std::vector<Reference<VornObject>> VornDocument::getObjects(const std::vector<int>& ids) const
{
    std::vector<Reference<VornObject>> objects;
    std::ranges::transform(ids, std::back_inserter(objects), [this](int id) { return getObject(id); });
    return objects;
}

std::vector<Reference<VornObject>> VornDocument::getOperationsAndContainers() const
{
    std::vector<Reference<VornObject>> objects;
    for (const Reference<VornObject>& setup : m_setups) {
        objects.push_back(setup);
        std::ranges::copy(getObjects(setup->getChildrenIds(true)), std::back_inserter(objects));
    }
    return objects;
}

std::vector<int> VornDocument::getOperationIds() const
{
    std::vector<int> ids;
    for (const Reference<VornObject>& object : getOperationsAndContainers()) {
        if (object->isOperation()) {
            ids.push_back(object->getId());
        }
    }
    return ids;
}

std::vector<int> VornDocument::getAllOperations(const VornObject& container) const
{
    std::vector<int> ids;
    for (const Reference<VornObject>& child : container.m_children) {
        std::ranges::copy(child->isOperation() ? std::vector{child->getId()} : getAllOperations(*child),
                          std::back_inserter(ids));
    }
    return ids;
}

std::vector<int> ToolpathEditUtils::replaceWithLeafToolpaths(const std::vector<int>& ids, const VornDocument& document)
{
    std::vector<int> leaves;
    for (const Reference<VornObject>& operation : document.getObjects(ids)) {
        const bool isEdit = operation->getStrategyType() == Strategy::TOOLPATH_EDIT;
        std::ranges::copy(isEdit ? replaceWithLeafToolpaths(operation->getChildrenIds(false), document)
                                 : std::vector{operation->getId()},
                          std::back_inserter(leaves));
    }
    return leaves;
}

} // namespace Vorn
