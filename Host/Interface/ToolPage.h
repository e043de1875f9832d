#pragma once

#include "Host/Interface/JSONSerializable.h"
#include "Host/Interface/ToolLibraryLocator.h"

#include <json/value.h>

#include <memory>
#include <string_view>
#include <vector>

namespace Vorn::ToolLibraries {

/// Asks for a window of the filtered and sorted tools of some libraries. The filters and the sort are JSON texts.
class HOST_EXPORT ToolPageRequest {
public:
    ToolPageRequest(std::vector<ToolLibraryLocator> libraryIds, std::string filtersState, std::string searchQuery,
                    std::string sortState, int pageOffset, int pageLimit);

    const std::vector<ToolLibraryLocator>& libraryIds() const { return m_libraryIds; }
    const std::string& filtersState() const { return m_filtersState; }
    const std::string& searchQuery() const { return m_searchQuery; }
    const std::string& sortState() const { return m_sortState; }
    int pageOffset() const { return m_pageOffset; }
    int pageLimit() const { return m_pageLimit; }

private:
    std::vector<ToolLibraryLocator> m_libraryIds;
    std::string m_filtersState;
    std::string m_searchQuery;
    std::string m_sortState;
    int m_pageOffset;
    int m_pageLimit;
};

/// The answer to a page request: {"data", "toolTypes", "limit", "offset", "matched", "total", "version"}.
class HOST_EXPORT ToolPage : public JSONSerializable {
public:
    explicit ToolPage(Json::Value page) : m_page(std::move(page)) {}

    static std::unique_ptr<ToolPage> make(Json::Value tools, Json::Value toolTypes, int limit, int offset, int matched,
                                          int total, int version);

    /// Throws InvalidInput unless the text is a JSON object.
    static std::unique_ptr<ToolPage> fromJson(std::string_view json);
    std::string toJson() const override;

    /// By the address of each library: the array of its tools inside the window, or its error payload.
    const Json::Value& tools() const { return m_page["data"]; }
    Json::Value& tools() { return m_page["data"]; }

    const Json::Value& toolTypes() const { return m_page["toolTypes"]; }
    int matched() const { return m_page["matched"].asInt(); }
    int total() const { return m_page["total"].asInt(); }
    int version() const { return m_page["version"].asInt(); }

private:
    Json::Value m_page;
};

/// A whole library as the host's dialog takes it: {"data": [tools], "version": n}.
class HOST_EXPORT ToolLibrary : public JSONSerializable {
public:
    explicit ToolLibrary(std::string json) : m_json(std::move(json)) {}

    static std::unique_ptr<ToolLibrary> fromJson(std::string json);
    std::string toJson() const override { return m_json; }

private:
    std::string m_json;
};

} // namespace Vorn::ToolLibraries
