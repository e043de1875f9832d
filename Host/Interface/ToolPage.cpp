#include "Host/Interface/ToolPage.h"

#include "Host/Interface/Exception.h"
#include "Host/Platform/MinifiedJsonCpp.h"

namespace Vorn::ToolLibraries {

ToolPageRequest::ToolPageRequest(std::vector<ToolLibraryLocator> libraryIds, std::string filtersState,
                                 std::string searchQuery, std::string sortState, int pageOffset, int pageLimit)
    : m_libraryIds(std::move(libraryIds)),
      m_filtersState(std::move(filtersState)),
      m_searchQuery(std::move(searchQuery)),
      m_sortState(std::move(sortState)),
      m_pageOffset(pageOffset),
      m_pageLimit(pageLimit)
{
}

std::unique_ptr<ToolPage> ToolPage::make(Json::Value tools, Json::Value toolTypes, int limit, int offset, int matched,
                                         int total, int version)
{
    Json::Value page;
    page["data"] = std::move(tools);
    page["toolTypes"] = std::move(toolTypes);
    page["limit"] = limit;
    page["offset"] = offset;
    page["matched"] = matched;
    page["total"] = total;
    page["version"] = version;
    return std::make_unique<ToolPage>(std::move(page));
}

std::unique_ptr<ToolPage> ToolPage::fromJson(std::string_view json)
{
    Json::Value page = MinifiedJsonCpp::parse(json);
    if (!page.isObject()) {
        throw InvalidInput("A page of tools must be a JSON object");
    }
    return std::make_unique<ToolPage>(std::move(page));
}

std::string ToolPage::toJson() const
{
    return MinifiedJsonCpp::write(m_page);
}

std::unique_ptr<ToolLibrary> ToolLibrary::fromJson(std::string json)
{
    return std::make_unique<ToolLibrary>(std::move(json));
}

} // namespace Vorn::ToolLibraries
