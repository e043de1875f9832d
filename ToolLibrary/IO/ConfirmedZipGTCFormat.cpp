/*
 * Unpacks a GTC package and turns the P21 file of each listed product into a JSON tool map. load()
 * extracts the archive and then fills the product list, from the assortment XML if there is one
 * and otherwise from the product folder; readTools() walks that list later. An unusable P21 file
 * becomes an error inside its tool, and an unusable model is left out, while a malformed
 * assortment makes load() throw.
 */
#include "ToolLibrary/IO/ConfirmedZipGTCFormat.h"

#include "Host/Core/ToolError.h"
#include "Host/Core/ToolLibraryV4.h"
#include "Host/Exchange/ToolP21ImporterHelper.h"
#include "Host/Exchange/ToolSTEPImporterHelper.h"
#include "Host/Platform/XMLDocument.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/FileSystem.h"
#include "ToolLibrary/Conversion/ToolLibraryP21Converter.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"
#include "ToolLibrary/Util/GuidUtil.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

#include <exception>
#include <utility>

namespace Vorn::Tools {

namespace {

constexpr const char* MODEL_FOLDER = "product_3d_models_basic";

/// A file that is missing or cannot be read still makes a tool, so that the import counts it as left out.
ToolP21ImporterHelper::Result loadP21(const std::optional<std::wstring>& path, const QString& reference)
{
    // A missing path and a failed load both end as nullopt here, so they share the one error
    // result below.
    if (auto result = path ? ToolP21ImporterHelper::load(*path) : std::nullopt) {
        return std::move(*result);
    }
    // Only the errors are set, and they name the file as the package refers to it. readTool()
    // carries on with the default parameters just as it would with loaded ones.
    return {.errors = {ToolErrorFactory::make(ErrorCode::IMPORT_FILE_INVALID, {}, reference.toStdWString())}};
}

/// A tool whose model cannot be used is imported without it.
void load3DGeometryForP21(const ToolLibraryUrl& url, const std::optional<std::wstring>& path, QVariantMap& tool)
{
    // No path means that none of the product's references led to a model, which is not reported.
    if (!path) {
        return;
    }
    try {
        // Folds a failed load and a null geometry into the same null pointer.
        const std::shared_ptr geometry = ToolSTEPImporterHelper::load(*path).value_or(nullptr);
        VORN_CHECK_THAT(geometry, "Unknown Error. Failed to Import 3D tool geometry.");
        // The check above is not relied on to leave the function; this test keeps a null geometry
        // from being dereferenced.
        if (geometry) {
            // The geometry is registered before the tool refers to it, so if this throws, the tool
            // does not carry a GUID that leads nowhere.
            ToolLibraries::Tool3DGeometryMap::emplace(geometry->id(), geometry, url);
            ToolVariantMapUtil::apply3DGeometryGuid(QString::fromStdWString(geometry->id()), tool);
        }
    } catch (const std::exception& error) {
        VORN_UNEXPECTED(error.what());
    }
}

} // namespace

std::unique_ptr<ConfirmedZipGTCFormat> ConfirmedZipGTCFormat::load(const std::wstring& path, const Abortable& abortable)
{
    // The private constructor is out of reach for std::make_unique. The package is owned from the
    // start, so it is destroyed if one of the next two steps throws. Extraction has to precede the
    // search for the assortment.
    std::unique_ptr<ConfirmedZipGTCFormat> package(new ConfirmedZipGTCFormat);
    package->extractToTemporaryLocation(path, abortable);
    package->loadPackageAssortment(abortable);
    return package;
}

QList<QVariant> ConfirmedZipGTCFormat::readTools(const Abortable& abortable, const ToolLibraryUrl& url) const
{
    QList<QVariant> tools;
    for (const P21Attributes& product : m_p21Attributes) {
        checkAborted(abortable);
        tools.append(readTool(product, url));
    }
    return tools;
}

std::vector<ZipGTCFormat::GTCExpectedContent> ConfirmedZipGTCFormat::getExpectedContent() const
{
    // The assortment may be absent because loadPackageAssortment() can fall back on the product
    // folder; nothing replaces the two folders.
    return {{.name = ASSORTMENT_FILE, .isFolder = false, .isRequired = false},
            {.name = MODEL_FOLDER, .isFolder = true, .isRequired = true},
            {.name = PRODUCT_FOLDER, .isFolder = true, .isRequired = true}};
}

void ConfirmedZipGTCFormat::loadPackageAssortment(const Abortable& abortable)
{
    if (const auto assortment = findFile(ASSORTMENT_FILE)) {
        parsePackageAssortmentXML(*assortment, abortable);
    } else {
        parseProductDataFilesFolder(abortable);
    }
}

void ConfirmedZipGTCFormat::parsePackageAssortmentXML(const std::wstring& path, const Abortable& abortable)
{
    const auto document = Jb::XMLDocument::load(path);
    if (!document) {
        throw createInvalidXMLError(ASSORTMENT_FILE);
    }
    // Every child of the root counts as a product, whatever its name. One that lacks its file or
    // unit system fails the whole package, not just that product.
    for (const Jb::XMLElement& product : document->root().children()) {
        checkAborted(abortable);
        const auto file = product.child("p21_file_url");
        const auto unitSystem = product.child("unit_system");
        if (!file || !unitSystem) {
            throw createInvalidXMLError(ASSORTMENT_FILE);
        }
        // Only the exact text "imperial" selects inches; other texts, such as "metric", give
        // millimeters.
        m_p21Attributes.push_back({QString::fromStdString(file->text()),
                                   unitSystem->text() == "imperial" ? NCUnit::INCHES : NCUnit::MILLIMETERS});
    }
}

void ConfirmedZipGTCFormat::parseProductDataFilesFolder(const Abortable& abortable)
{
    for (const QString& file : listProductFiles()) {
        checkAborted(abortable);
        // A bare file list states no unit system, so millimeters are assumed.
        m_p21Attributes.push_back({file, NCUnit::MILLIMETERS});
    }
}

bool ConfirmedZipGTCFormat::validateP21Url(const P21Attributes& product) const
{
    // The reference must lead to a file of the package and that file must end in the P21
    // extension. An existing file of another type is thus treated like a missing one: readTool()
    // passes no path on, and the tool gets the error.
    const auto path = findFile(product.p21FileUrl);
    return path && FileSystem::hasExtension(*path, ToolLibraryUrl::libraryP21Extension.toStdWString());
}

QVariantMap ConfirmedZipGTCFormat::readTool(const P21Attributes& product, const ToolLibraryUrl& url) const
{
    auto p21 = loadP21(validateP21Url(product) ? findFile(product.p21FileUrl) : std::nullopt, product.p21FileUrl);
    const auto tool = ToolLibraryP21Converter::createToolFromParameterValues(p21.parameters, product.unitSystem);
    QVariantMap map = ToolLibraries::JsonConvert::toQVariantMap(tool->toJson());
    // Models are looked up and loaded only for geometry types that can have one.
    if (ToolLibraryV4::tool3DGeometryIsEnabled(ToolVariantMapUtil::getToolGeometryType(map))) {
        load3DGeometryForP21(url, get3DGeometryPathForP21(p21.modelReferences), map);
    }
    ToolErrorConverter::convertErrors(p21.errors, map);
    // The GUID is created anew on each read, so reading the same package twice gives tools with
    // different GUIDs.
    ToolVariantMapUtil::applyGUID(GuidUtil::createGuid(), map);
    return map;
}

std::optional<std::wstring>
ConfirmedZipGTCFormat::get3DGeometryPathForP21(const std::vector<std::wstring>& references) const
{
    for (const std::wstring& reference : references) {
        // Only the file name counts, since models are sought in one folder.
        // "models/basic/cutter.stp" has its last separator at 12, so the name starts at 13.
        // Without a separator, npos + 1 wraps to 0 and the whole text is kept.
        const std::wstring fileName = reference.substr(reference.find_last_of(L"/\\") + 1);
        // The first reference that leads to a file wins; later ones are not looked at.
        if (auto path = findFile(QString(MODEL_FOLDER) + '/' + QString::fromStdWString(fileName))) {
            return path;
        }
    }
    return std::nullopt;
}

} // namespace Vorn::Tools
