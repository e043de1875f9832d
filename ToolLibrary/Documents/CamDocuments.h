#pragma once

#include "Host/Documents/VornDocument.h"
#include "Host/Interface/LibraryMetadataTree.h"
#include "Host/Interface/ToolId.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/IO/ToolLibraryUrl.h"

#include <QList>
#include <QMap>

namespace Vorn::Tools {

/// The open CAM documents as libraries: their addresses, the active one, and their part of the library tree.
class TOOLLIBRARY_EXPORT CamDocuments {
public:
    struct StrategyMetadata {
        std::wstring id;
        std::wstring name;
    };

    struct OperationMetadata {
        std::wstring name;
        StrategyMetadata strategy;
        std::optional<ToolLibraries::ToolId> toolId;
    };

    struct SetupMetadata {
        std::wstring name;
        std::vector<OperationMetadata> operations;
    };

    /// The tree node of a document, which also tells which operation uses which tool.
    class TOOLLIBRARY_EXPORT DocumentLibraryMetadata : public ToolLibraries::LibraryMetadata {
    public:
        DocumentLibraryMetadata(std::wstring_view name, Type type, ToolLibraries::ToolLibraryLocator url,
                                bool isActiveDocument, std::vector<SetupMetadata> setups);

        std::string toJson() const override;
        bool isActiveDocument() const { return m_isActiveDocument; }
        const std::vector<SetupMetadata>& setups() const { return m_setups; }

    private:
        bool m_isActiveDocument;
        std::vector<SetupMetadata> m_setups;
    };

    /// Both read the list of open documents, which only the main thread may do.
    CamDocuments() { refresh(); }
    void refresh();

    void setActive(SafePointer<VornDocument> document) { m_active = std::move(document); }
    SafePointer<VornDocument> active() const { return m_active; }

    /// The open document of a document or setup address, or null.
    static SafePointer<VornDocument> document(const ToolLibraryUrl& url);
    std::vector<SafePointer<VornDocument>> documents() const;
    Reference<VornObject> setup(const ToolLibraryUrl& url) const { return m_setupObjects.value(url.url()); }

    static ToolLibraryUrl urlOf(const Guid& guid);
    static ToolLibraryUrl urlOf(const VornDocument& document) { return urlOf(document.getGuid()); }
    static ToolLibraryUrl urlOf(const SafePointer<VornDocument>& document);
    QStringList urls() const;

    /// The folder "Documents" with one node for each document.
    ToolLibraries::LibraryMetadataTree getIndex() const;

private:
    QList<ToolLibraryUrl> m_urls;
    QMap<QString, Reference<VornObject>> m_setupObjects;
    SafePointer<VornDocument> m_active;
};

} // namespace Vorn::Tools
