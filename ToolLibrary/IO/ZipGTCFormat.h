#pragma once

#include "Host/Interface/Exception.h"
#include "Host/Utils/Abortable.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

namespace Vorn::Tools {

/// The base of the readers of a GTC package, the zipped ISO 13399 catalogue of a tool maker. It unpacks what a reader
/// needs into a temporary folder, which goes with the reader. No name in a package leads out of that folder.
class ZipGTCFormat {
public:
    virtual ~ZipGTCFormat() = default;

protected:
    struct GTCExpectedContent {
        QString name;
        bool isFolder;
        bool isRequired;
    };

    static constexpr const char* ASSORTMENT_FILE = "package_assortment.xml";
    static constexpr const char* PRODUCT_FOLDER = "product_data_files";

    ZipGTCFormat() = default;

    void extractToTemporaryLocation(const std::wstring& packagePath, const Abortable& abortable);

    /// The unpacked file that the package refers to; nothing when there is none, or none inside the package.
    std::optional<std::wstring> findFile(const QString& reference) const;

    /// The references of the P21 files in the product folder, in the order of their names.
    QStringList listProductFiles() const;

    static QString trimLeadingSeparator(const QString& reference);
    static void checkAborted(const Abortable& abortable);
    static ToolLibraries::IOError createInvalidXMLError(const QString& fileName);

private:
    virtual std::vector<GTCExpectedContent> getExpectedContent() const = 0;

    QTemporaryDir m_tempFolder;
};

} // namespace Vorn::Tools
