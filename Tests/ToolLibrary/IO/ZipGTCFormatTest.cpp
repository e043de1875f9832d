/*
 * Builds GTC packages as zip archives on disk and runs them through the two stages of the import:
 * UnconfirmedZipGTCFormat gives the number of tools and the disclaimer, ConfirmedZipGTCFormat the
 * tools themselves. The fixture writes each package to one fixed path before loading it, so a
 * later call replaces the package of an earlier one. A fault either fails the whole load or leaves
 * a failed tool in the list, and the tests fix which of the two applies.
 */
#include "ToolLibrary/IO/ConfirmedZipGTCFormat.h"
#include "ToolLibrary/IO/UnconfirmedZipGTCFormat.h"

#include "Host/Core/ToolError.h"
#include "Host/Platform/BootstrapOptionGroup.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/Errors.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/P21Builder.h"
#include "Tests/Support/Recorders.h"
#include "Tests/Support/ZipBuilder.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSourceLoader.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Vorn::Testing {
namespace {

using namespace Tools;
using namespace ToolLibraries;
using testing::ElementsAre;
using testing::HasSubstr;

using Entries = std::vector<ZipEntry>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The import insists on this folder, though it may be empty; the trailing slash makes the entry a
// folder.
const ZipEntry NO_MODELS{"product_3d_models_basic/"};

// The file name doubles as the tool's description, which lets a test tell from an imported tool
// which file it came from.
ZipEntry product(const std::string& name, const P21Builder& content = P21Builder::endMill())
{
    return {"product_data_files/" + name, P21Builder(content).described(name).bytes()};
}

ZipEntry assortment(const Pairs& filesAndUnits)
{
    std::string xml = "<package_assortment>";
    for (const auto& [file, unit] : filesAndUnits) {
        xml += "<item><p21_file_url>" + file + "</p21_file_url><unit_system>" + unit + "</unit_system></item>";
    }
    return {"package_assortment.xml", xml + "</package_assortment>"};
}

ZipEntry metadata(const Pairs& codesAndFiles)
{
    std::string xml = "<package_meta_data><version>2</version>";
    for (const auto& [code, file] : codesAndFiles) {
        xml += "<language><language_code>" + code + "</language_code><disclaimer_url>" + file +
               "</disclaimer_url></language>";
    }
    return {"package_meta_data.xml", xml + "</package_meta_data>"};
}

QStringList valuesOf(const QVariantList& tools, const QString& key)
{
    QStringList values;
    for (const QVariant& tool : tools) {
        values << tool.toMap()[key].toString();
    }
    return values;
}

bool hasFailed(const QVariant& tool)
{
    return std::ranges::any_of(tool.toMap()["errors"].toList(),
                               [](const QVariant& error) { return ToolErrorFactory::make(error.toMap())->isFail(); });
}

class ZipGTCFormatTest : public testing::Test {
protected:
    std::unique_ptr<UnconfirmedZipGTCFormat> confirm(const Entries& entries)
    {
        writeZip(path, entries);
        return UnconfirmedZipGTCFormat::load(path, abortable);
    }

    QVariantList importTools(const Entries& entries)
    {
        writeZip(path, entries);
        return ConfirmedZipGTCFormat::load(path, abortable)->readTools(abortable, url);
    }

    // Has to stay ahead of path and url, which are initialised from it in the order of
    // declaration.
    const TemporaryFolder folder;
    const std::wstring path = folder.widePath("catalogue.zip");
    const ToolLibraryUrl url{folder.path("catalogue.zip"), ProtocolType::ToolLibraryRoot};
    AbortableImpl abortable;
};

TEST_F(ZipGTCFormatTest, ImportsTheListedProductsInTheirOrderAndUnit)
{
    // The archive stores a before b, but the assortment lists b first and that order wins.
    // References may start with either slash. Units match by case: imperial turns 12.7 mm into
    // 12.7 / 25.4 = 0.5 inches, whereas Imperial is not recognised and leaves the tool in
    // millimetres.
    const Entries package = {
        assortment({{"/product_data_files/b.p21", "imperial"}, {R"(\product_data_files\more\a.p21)", "Imperial"}}),
        NO_MODELS,
        {R"(product_data_files\more\a.p21)", P21Builder::endMill("12.7").described("a").bytes()},
        product("b.p21", P21Builder::endMill("12.7")),
        product("unlisted.p21"),
    };

    const QVariantList tools = importTools(package);

    ASSERT_THAT(valuesOf(tools, "description"), ElementsAre("b.p21", "a"));
    EXPECT_THAT(valuesOf(tools, "unit"), ElementsAre("inches", "millimeters"));
    EXPECT_EQ(tools[0].toMap()["geometry"].toMap()["DC"].toDouble(), 0.5);
    EXPECT_EQ(tools[1].toMap()["geometry"].toMap()["DC"].toDouble(), 12.7);
    // removeDuplicates returns how many entries it dropped, so 0 means that two imports of one
    // package share no guid.
    EXPECT_EQ((valuesOf(tools, "guid") + valuesOf(importTools(package), "guid")).removeDuplicates(), 0);
    EXPECT_EQ(confirm(package)->getNumberOfTools(), 2U);
}

TEST_F(ZipGTCFormatTest, WithoutAnAssortmentEveryProductFileCounts)
{
    // The suffix is matched without regard to case, and the result is sorted by name instead of
    // following the archive.
    Entries package = {NO_MODELS, product("b.P21"), product("a.p21"), product("notes.txt")};
    EXPECT_THAT(valuesOf(importTools(package), "description"), ElementsAre("a.p21", "b.P21"));
    EXPECT_EQ(confirm(package)->getNumberOfTools(), 2U);

    package.push_back({"package_assortment.xml", "<broken"});
    // The count survives a broken assortment by falling back on the product files, whereas
    // importing such a package throws.
    EXPECT_EQ(confirm(package)->getNumberOfTools(), 2U);
}

TEST_F(ZipGTCFormatTest, AProductThatMakesNoToolIsLoadedAsFailed)
{
    Pairs listed;
    // One listed file per outcome: a is unreadable, b is good, c describes an item that gives no
    // tool, gone is not in the archive and notes.txt holds a product under the wrong suffix. Each
    // keeps its place in the library, so only the second tool has not failed.
    for (const std::string name : {"a.p21", "b.p21", "c.p21", "gone.p21", "notes.txt"}) {
        listed.emplace_back("product_data_files/" + name, "imperial");
    }
    writeZip(path, {assortment(listed),
                    NO_MODELS,
                    product("notes.txt"),
                    {"product_data_files/a.p21", "garbage"},
                    product("b.p21"),
                    product("c.p21", P21Builder({"adaptive item"}))});

    const auto library = ToolSourceLoader::loadFromNonDocument(ToolLibraryLocator::fromFilePath(path), abortable);

    std::vector<bool> failed;
    std::ranges::transform(jsonMap(library->toJson())["data"].toList(), std::back_inserter(failed), hasFailed);
    EXPECT_THAT(failed, ElementsAre(true, false, true, true, true));
}

TEST_F(ZipGTCFormatTest, ATurningToolGetsItsModelWhenThePackageHoldsASoundOne)
{
    // The first document names a model that the package lacks, so the search must go on to the
    // second one, which differs between the products.
    const auto withModel = [](const std::string& reference) {
        return P21Builder({"prismatic tool holder", "parting"}, {{"CW", "3"}})
            .document("product_3d_model_basic", "absent.stp")
            .document("product_3d_model_basic", reference);
    };
    const ContractReports reports;

    // The web address still leads to good.stp by its file name, while the reference to the sound
    // model in product_data_files gives none, because models come from product_3d_models_basic.
    const QVariantList tools = importTools({{"product_3d_models_basic/good.stp", stepModel()},
                                            {"product_3d_models_basic/bad.stp", "garbage"},
                                            {"product_data_files/other.stp", stepModel()},
                                            product("a.p21", withModel("https://example.invalid/basic/good.stp")),
                                            product("b.p21", withModel("bad.stp")),
                                            product("c.p21", withModel(R"(..\\product_data_files\\other.stp)"))});

    ASSERT_EQ(tools.size(), 3);
    const std::wstring id = ToolVariantMapUtil::get3DGeometryGuid(tools[0].toMap()).value().toStdWString();
    EXPECT_EQ(Tool3DGeometryMap::getLoaded3DGeometry(id)->bytes(), stepModel());
    EXPECT_THAT(Tool3DGeometryMap::getLocations(id), ElementsAre(url));
    // A missing or unreadable model costs the tool its geometry but does not make it a failed
    // tool. Only one report comes for the two products, so a model that is merely absent goes
    // unreported.
    for (const QVariant& tool : tools.sliced(1)) {
        EXPECT_EQ(ToolVariantMapUtil::get3DGeometryGuid(tool.toMap()), std::nullopt);
        EXPECT_FALSE(hasFailed(tool));
    }
    EXPECT_THAT(reports.entries(), ElementsAre("Unknown Error. Failed to Import 3D tool geometry."));
    Tool3DGeometryMap::syncLibraries({});
}

TEST_F(ZipGTCFormatTest, TheDisclaimerIsInTheUsersLanguageElseEnglishElseInAll)
{
    const auto disclaimer = [this](unsigned language, const Pairs& listed) {
        const auto user = Jb::BootstrapOptionGroup::get()->languageId.scoped(language);
        // The three texts differ in encoding: UTF-8 with a byte order mark, a single-byte text and
        // UTF-16. The last one needs its length spelled out because it contains zero bytes: 2 for
        // the mark and 2 for each of 6 characters make 14.
        return confirm({metadata(listed),
                        product("a.p21"),
                        {"disclaimer/en", "\xEF\xBB\xBFNo warranty"},
                        {"disclaimer/de", "Ohne Gew\xE4hr"},
                        {"disclaimer/fr", std::string("\xFF\xFE\xC0\0 \0v\0o\0u\0s\0", 14)}})
            ->getDisclaimerText();
    };
    // The later of two rows for a language replaces the earlier, so deu gives the German file. The
    // empty name for fra counts as no text, which sends that user on to English.
    const Pairs all = {{"deu", "disclaimer/en"}, {"deu", "/disclaimer/de"}, {"eng", "disclaimer/en"}, {"fra", ""}};

    EXPECT_EQ(disclaimer(1031, all), "Ohne Gewähr\n\n");
    EXPECT_EQ(disclaimer(1036, all), "No warranty\n\n");
    EXPECT_EQ(disclaimer(1041, {{"deu", "disclaimer/de"}, {"fra", "disclaimer/fr"}}), "Ohne Gewähr\n\nÀ vous\n\n");
    EXPECT_THAT(disclaimer(1033, {{"eng", "/disclaimer/typo"}}).value(), HasSubstr(R"(at "disclaimer/typo", but)"));
    EXPECT_EQ(disclaimer(1033, {}), std::nullopt);
    EXPECT_EQ(confirm({product("a.p21")})->getDisclaimerText(), std::nullopt);
}

TEST_F(ZipGTCFormatTest, SaysWhatIsMissingOrFaulty)
{
    const ZipEntry tool = product("a.p21");
    EXPECT_ERROR(confirm({{"product_data_files_old/a.p21"}, {"product_data_files"}}), InvalidInput,
                 "Failed to import due to missing product_data_files.");
    EXPECT_ERROR(importTools({tool}), InvalidInput, "Failed to import due to missing product_3d_models_basic.");
    EXPECT_ERROR(confirm({tool, {"package_meta_data.xml", "<broken"}}), IOError,
                 "Failed to import due to issues with package_meta_data.xml.");
    for (const char* xml : {"<broken", "<a><item><p21_file_url>a.p21</p21_file_url></item></a>"}) {
        EXPECT_ERROR(importTools({tool, NO_MODELS, {"package_assortment.xml", xml}}), IOError,
                     "Failed to import due to issues with package_assortment.xml.");
    }
    EXPECT_ERROR(ConfirmedZipGTCFormat::load(folder.write("text.zip", "no archive"), abortable), IOError,
                 "Could not open GTC file.");
}

TEST_F(ZipGTCFormatTest, StopsWhenAborted)
{
    writeZip(path, {NO_MODELS, product("a.p21")});
    // Loaded before the abort so that readTools gets its turn; a load that starts after the abort
    // stops too.
    const auto package = ConfirmedZipGTCFormat::load(path, abortable);
    abortable.abort();

    EXPECT_ERROR(package->readTools(abortable, url), LibraryLoadError, "Interrupted");
    EXPECT_ERROR(UnconfirmedZipGTCFormat::load(path, abortable), LibraryLoadError, "Interrupted");
}

TEST_F(ZipGTCFormatTest, ADamagedEntryFailsThePackageInsteadOfLosingATool)
{
    writeZip(path, {NO_MODELS, product("a.p21"), product("b.p21", P21Builder::endMill("31.75"))});
    // The replacement has the same length, so offsets and sizes still fit and only the stored
    // checksum gives the damage away. It finds the text because the entry lies in the archive
    // uncompressed.
    folder.write("catalogue.zip", folder.read("catalogue.zip").replace("31.75", "81.75"));

    EXPECT_ERROR(ConfirmedZipGTCFormat::load(path, abortable), IOError,
                 "Failed to import due to issues with product_data_files/b.p21.");
}

TEST_F(ZipGTCFormatTest, APackageThatUnpacksBeyondTheLimitFails)
{
    // Two entries of 130 MiB unpack to 260 MiB. The first alone stays under the limit of 256 MiB,
    // so the error names the second.
    const std::string zeros(130 << 20, '\0');
    EXPECT_ERROR(confirm({{"disclaimer/a", zeros}, {"product_data_files/b.p21", zeros}}), IOError,
                 "Failed to import due to issues with product_data_files/b.p21.");
}

TEST_F(ZipGTCFormatTest, AnEntryThatLeavesThePackageOrIsALinkFailsIt)
{
    const std::string planted = folder.path("planted").toStdString();
    const ZipEntry hostile[] = {
        {"product_data_files/../../../../../.." + planted},
        {R"(product_data_files\..\..\planted)"},
        {planted},
        {"C:planted"},
        {"product_data_files/link", planted, true},
    };
    for (const ZipEntry& entry : hostile) {
        EXPECT_ERROR(confirm({product("a.p21"), entry}), InvalidInput, HasSubstr(entry.name));
        EXPECT_ERROR(importTools({NO_MODELS, product("a.p21"), entry}), InvalidInput, HasSubstr(entry.name));
    }
    EXPECT_FALSE(folder.has("planted"));
    // Two dots within a name are no step upwards, and a path that climbs but comes back into the
    // package is accepted.
    EXPECT_EQ(importTools({NO_MODELS, product("a..b.p21"), product("../product_data_files/c.p21")}).size(), 2);
}

TEST_F(ZipGTCFormatTest, AReferenceThatLeavesThePackageCountsAsMissing)
{
    folder.write("private.p21", QByteArray::fromStdString(P21Builder::endMill().bytes()));
    const std::string secret = folder.path("private.p21").toStdString();

    // The references name a valid product that does exist outside the package, so reading it would
    // give a good tool and fail the test. A leading slash is dropped from references, hence the
    // doubled one: what remains is still an absolute path.
    for (const std::string& reference : {secret, "/" + secret, "disclaimer/../../../../../.." + secret}) {
        const Entries package = {assortment({{reference, "metric"}}),
                                 metadata({{"eng", reference}}),
                                 NO_MODELS,
                                 product("a.p21"),
                                 {"disclaimer/"}};
        EXPECT_THAT(importTools(package), ElementsAre(testing::Truly(hasFailed))) << reference;
        EXPECT_THAT(confirm(package)->getDisclaimerText().value(), HasSubstr("cannot be found")) << reference;
    }
}

} // namespace
} // namespace Vorn::Testing
