#pragma once

#include "Host/NC/NCUnit.h"
#include "ToolLibrary/IO/ToolLibraryUrl.h"
#include "ToolLibrary/IO/ZipGTCFormat.h"

#include <QList>
#include <QVariant>

#include <memory>

namespace Vorn::Tools {

/// Reads the tools of a GTC package whose import the user has confirmed.
class ConfirmedZipGTCFormat : public ZipGTCFormat {
public:
    /// Throws `IOError`, `InvalidInput`, or `LibraryLoadError` when it is aborted.
    static std::unique_ptr<ConfirmedZipGTCFormat> load(const std::wstring& path, const Abortable& abortable);

    /// One JSON tool object in the current format per product; that of a product which makes no tool holds a failure in
    /// its "errors". The 3D geometries are registered for the library at `url`.
    QList<QVariant> readTools(const Abortable& abortable, const ToolLibraryUrl& url) const;

private:
    struct P21Attributes {
        QString p21FileUrl;
        NCUnit::Unit unitSystem;
    };

    ConfirmedZipGTCFormat() = default;

    std::vector<GTCExpectedContent> getExpectedContent() const override;

    void loadPackageAssortment(const Abortable& abortable);
    void parsePackageAssortmentXML(const std::wstring& path, const Abortable& abortable);
    void parseProductDataFilesFolder(const Abortable& abortable);
    bool validateP21Url(const P21Attributes& product) const;

    QVariantMap readTool(const P21Attributes& product, const ToolLibraryUrl& url) const;
    std::optional<std::wstring> get3DGeometryPathForP21(const std::vector<std::wstring>& references) const;

    std::vector<P21Attributes> m_p21Attributes;
};

} // namespace Vorn::Tools
