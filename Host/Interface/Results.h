#pragma once

#include "Host/Interface/Exception.h"
#include "Host/Interface/LibraryMetadata.h"
#include "Host/Interface/Tool.h"

#include <json/value.h>

#include <memory>
#include <optional>
#include <vector>

namespace Vorn::ToolLibraries {

/// What every result shares: it may have failed. A failure shows in JSON as the member "error".
class HOST_EXPORT ErrorResult : public JSONSerializable {
public:
    /// {"error": {"developerText", "translatedText"}}, the second only when there is one.
    static Json::Value createPayload(const std::string& developerText,
                                     const std::optional<std::wstring>& translatedText);

    bool hasError() const { return m_error.has_value(); }

    /// The texts of the failure. Throws std::bad_optional_access when there is none.
    const Exception& error() const { return m_error.value(); }

protected:
    ErrorResult() = default;
    explicit ErrorResult(const Exception& error) : m_error(error) {}

    void setError(const Exception& error) { m_error = error; }

    /// The error payload, or an empty object, with the item as its member "item" when there is one.
    Json::Value toJsonValue(const JSONSerializable* item = nullptr) const;

private:
    std::optional<Exception> m_error;
};

/// What became of one item of a batch: the item as it now stands or, with an error, as it was sent.
template <class Item>
class HOST_EXPORT UpdateResult : public ErrorResult {
public:
    explicit UpdateResult(Item item) : m_item(std::move(item)) {}

    UpdateResult(Item item, const std::string& developerText, std::optional<std::wstring> translatedText)
        : ErrorResult(Exception(developerText, std::move(translatedText))), m_item(std::move(item))
    {
    }

    const Item& item() const { return m_item; }
    std::string toJson() const override;

private:
    Item m_item;
};

using UpdateNodeResult = UpdateResult<std::shared_ptr<LibraryMetadata>>;
using UpdateToolResult = UpdateResult<LibraryTool>;
extern template class UpdateResult<std::shared_ptr<LibraryMetadata>>;
extern template class UpdateResult<LibraryTool>;

/// Asks the host to have the user accept a package before it is imported. The texts are UTF-8.
struct Confirmation {
    std::optional<std::string> disclaimer;
    std::string name;
    std::string url;
    std::string filePath;
    unsigned numberOfTools = 0;
};

/// What became of one file or tool of an import: the new item, a confirmation to be answered, or an error.
template <class Item>
class HOST_EXPORT ImportResult : public ErrorResult {
public:
    explicit ImportResult(std::shared_ptr<Item> item, std::optional<std::string> message = std::nullopt)
        : m_item(std::move(item)), m_message(std::move(message))
    {
    }

    explicit ImportResult(Confirmation confirmation) : m_confirmation(std::move(confirmation)) {}
    explicit ImportResult(const Exception& error) : ErrorResult(error) {}

    /// Null unless something was imported.
    const std::shared_ptr<Item>& item() const { return m_item; }

    /// Tells the user what a partial import left out.
    const std::optional<std::string>& message() const { return m_message; }
    const std::optional<Confirmation>& confirmation() const { return m_confirmation; }

    std::string toJson() const override;

private:
    std::shared_ptr<Item> m_item;
    std::optional<std::string> m_message;
    std::optional<Confirmation> m_confirmation;
};

using ImportLibraryResult = ImportResult<LibraryMetadata>;
using ImportToolResult = ImportResult<LibraryTool>;
extern template class ImportResult<LibraryMetadata>;
extern template class ImportResult<LibraryTool>;

/// A library that was written, perhaps with warnings, or that failed.
class HOST_EXPORT ExportLibraryResult : public ErrorResult {
public:
    ExportLibraryResult(ToolLibraryLocator library, std::vector<unsigned> errorCodes);
    ExportLibraryResult(ToolLibraryLocator library, const Exception& error);

    const ToolLibraryLocator& libraryId() const { return m_library; }
    const std::vector<unsigned>& errorCodes() const { return m_errorCodes; }
    std::string toJson() const override;

private:
    ToolLibraryLocator m_library;
    std::vector<unsigned> m_errorCodes;
};

struct HOST_EXPORT UpdateMultipleImpl {
    /// The JSON array of the items.
    static std::string convert(const std::vector<const JSONSerializable*>& items);
};

/// The results of a batch, in the order in which they were made.
template <class Result>
class HOST_EXPORT UpdateMultipleResult : public JSONSerializable {
public:
    void append(Result result) { m_results.push_back(std::move(result)); }
    void append(const UpdateMultipleResult& more) { m_results.insert(m_results.end(), more.begin(), more.end()); }

    std::size_t numResults() const { return m_results.size(); }
    const Result& at(std::size_t index) const { return m_results.at(index); }
    auto begin() const { return m_results.begin(); }
    auto end() const { return m_results.end(); }

    std::string toJson() const override
    {
        std::vector<const JSONSerializable*> items;
        for (const Result& result : m_results) {
            items.push_back(&result);
        }
        return UpdateMultipleImpl::convert(items);
    }

private:
    std::vector<Result> m_results;
};

using UpdateNodesResult = UpdateMultipleResult<UpdateNodeResult>;
using UpdateToolsResult = UpdateMultipleResult<UpdateToolResult>;
using ImportLibrariesResult = UpdateMultipleResult<ImportLibraryResult>;
using ImportToolsResult = UpdateMultipleResult<ImportToolResult>;
using ExportLibrariesResult = UpdateMultipleResult<ExportLibraryResult>;

/// The selected tool as it now stands in the document.
using SelectToolResult = UpdateResult<LibraryTool>;

/// An imported 3D geometry, an error, or neither when no file was chosen.
class HOST_EXPORT Import3DToolResult : public ErrorResult {
public:
    /// What the host writes into a tool's "3DGeometry".
    struct Geometry {
        std::wstring id;
        std::optional<std::wstring> fileName;
    };

    explicit Import3DToolResult(std::optional<Geometry> geometry) : m_geometry(std::move(geometry)) {}
    explicit Import3DToolResult(const Exception& error) : ErrorResult(error) {}

    const std::optional<Geometry>& geometry() const { return m_geometry; }
    std::string toJson() const override;

private:
    std::optional<Geometry> m_geometry;
};

class HOST_EXPORT RefreshHubLibrariesResult : public JSONSerializable {
public:
    RefreshHubLibrariesResult(UpdateNodesResult nodes, double lastSyncTime);

    const UpdateNodesResult& nodes() const { return m_nodes; }

    /// In seconds since the epoch; 0 before the first synchronisation.
    double lastSyncTime() const { return m_lastSyncTime; }
    std::string toJson() const override;

private:
    UpdateNodesResult m_nodes;
    double m_lastSyncTime;
};

/// The preview of a tool. An error does not void what was drawn.
class HOST_EXPORT ToolRender : public ErrorResult {
public:
    using ErrorResult::setError;
};

/// Tells the dialog which library holds the one tool that it is to edit.
class HOST_EXPORT EditToolPageOnlyModeSettings : public JSONSerializable {
public:
    explicit EditToolPageOnlyModeSettings(ToolLibraryLocator library) : m_library(std::move(library)) {}

    const ToolLibraryLocator& libraryId() const { return m_library; }
    std::string toJson() const override;

private:
    ToolLibraryLocator m_library;
};

} // namespace Vorn::ToolLibraries
