/*
 * Keeps tools in a map by id and moves whole tables between memory and library files through
 * LegacyToolFile. Storing a tool also raises the highest id seen, from which allocateId counts on.
 */
#include "Host/Core/ToolLibrary.h"

#include "Host/Core/LegacyToolFile.h"
#include "Host/Utils/FileSystem.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Vorn {

void ToolLibrary::setTool(unsigned id, const ToolSpecification& tool)
{
    // The index text goes to the stored copy, and the caller's tool stays as it was.
    m_tools.insert_or_assign(id, tool).first->second.setIndexText(std::to_wstring(id));
    // After setTool(7), a later setTool(3) leaves the mark at 7, so allocateId gives 8.
    m_lastId = std::max(m_lastId, id);
}

std::vector<unsigned> ToolLibrary::getToolIds() const
{
    std::vector<unsigned> ids;
    for (const auto& [id, tool] : m_tools) {
        ids.push_back(id);
    }
    return ids;
}

unsigned ToolLibrary::findSame(const ToolSpecification& tool, const ToolSpecification::ComparisonOptions& options) const
{
    // The map runs in ascending order, so the first match has the lowest id.
    const auto found =
        std::ranges::find_if(m_tools, [&](const auto& entry) { return entry.second.isSame(tool, options); });
    return found != m_tools.end() ? found->first : 0;
}

bool ToolLibrary::import(const std::wstring& path, const Abortable& abortable)
{
    if (!FileSystem::hasExtension(path, L".qvrlib")) {
        return false;
    }
    const std::optional<QByteArray> bytes = FileSystem::readFile(path);
    if (!bytes) {
        return false;
    }
    // Reading into a separate object keeps this table whole if the read throws or gives nothing.
    std::optional<ToolLibrary> imported = LegacyToolFile::read({bytes->begin(), bytes->end()}, abortable);
    if (imported) {
        *this = std::move(*imported);
    }
    return imported.has_value();
}

bool ToolLibrary::saveTo(const std::wstring& path) const
{
    return FileSystem::saveAtomically(path, QByteArrayView(LegacyToolFile::write(*this))) ==
           FileSystem::SaveResult::SAVED;
}

} // namespace Vorn
