/*
 * Lays out files in a temporary home and compares the tree that StandardLibraryIndexProvider
 * builds from them with the expected addresses. An empty file is enough for a library to be
 * listed, since its name and place decide. In the outlines an exclamation mark after an address
 * means read-only. Each call to libraryIndex looks at the files and switches anew, so both have to
 * be in place before it.
 */
#include "ToolLibrary/Interface/Private/Cache/StandardLibraryIndexProvider.h"

#include "Host/Application/VornApplication.h"
#include "Host/Core/FeatureFlag.h"
#include "Tests/Support/TemporaryHome.h"
#include "Tests/Support/TemporaryHub.h"
#include "Tests/Support/TreeOutline.h"

#include <gmock/gmock.h>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
using testing::ElementsAre;

class StandardLibraryIndexProviderTest : public testing::Test {
protected:
    void touch(const QString& folder, const QStringList& names) const
    {
        for (const QString& name : names) {
            home.write(folder + '/' + name, "");
        }
    }

    static std::vector<std::wstring> namesOf(const std::list<LibraryMetadataTree::Node>& nodes)
    {
        std::vector<std::wstring> names;
        for (const auto& node : nodes) {
            names.push_back(node.metadata->name());
        }
        return names;
    }

    TemporaryHome home;
    StandardLibraryIndexProvider provider;
};

TEST_F(StandardLibraryIndexProviderTest, ListsEveryPlaceThatIsSwitchedOnInAFixedOrder)
{
    const TemporaryCloud cloud(home);
    const TemporaryHub hub;

    const LibraryMetadataTree tree = provider.libraryIndex();

    EXPECT_THAT(namesOf(tree.traverseRootNodes()), ElementsAre(L"User Libraries", L"Vendor"));
    EXPECT_THAT(namesOf(tree.traverseRootNodes().front().children),
                ElementsAre(L"Hub Libraries", L"Cloud", L"Local", L"Drevan Library"));
    // Nothing was written to Local, so listing it is what creates Library.json there. A Local
    // folder that already holds libraries, as in the tests below, gets no such file.
    EXPECT_THAT(outline(tree, L"toollibraryroot://Local"), ElementsAre("toollibraryroot://Local/Library.json"));
}

TEST_F(StandardLibraryIndexProviderTest, AStreamedMachineWithoutCloudOrHubHasOnlySamples)
{
    const auto streamed = VornApplication::appStreamMachine().scoped(true);
    const LogLines log;

    EXPECT_THAT(outline(provider.libraryIndex(), L"all://"), ElementsAre("systemlibraryroot://Samples!"));
    EXPECT_FALSE(home.has("libraries"));
    EXPECT_THAT(log.entries(), ElementsAre("1: HubToolLibrariesLoader: No hub platform is installed"));
}

TEST_F(StandardLibraryIndexProviderTest, ListsFoldersFirstAndOnlyLibraryFiles)
{
    // Suffixes are case-sensitive, so b.TOOLS is left out, and so is the hidden file. A folder
    // called _XRef_ is skipped even with a suffix, but a file called _XRef_.json is a library.
    // Names sort by character code, which puts Z before _ and _ before a.
    touch("libraries/Local", {"a.json", "Z.tools", "b.TOOLS", "c.qvrlib", "notes.txt", ".hidden.json", "_XRef_/x.json",
                              "_XRef_.old/x.json", "_XRef_.json", "sub/d.json"});

    EXPECT_THAT(outline(provider.libraryIndex(), L"toollibraryroot://Local"),
                ElementsAre("toollibraryroot://Local/sub", "toollibraryroot://Local/sub/d.json",
                            "toollibraryroot://Local/Z.tools", "toollibraryroot://Local/_XRef_.json",
                            "toollibraryroot://Local/a.json", "toollibraryroot://Local/c.qvrlib"));
}

TEST_F(StandardLibraryIndexProviderTest, ALinkIsListedOnlyWhenItLeadsOutToWhatNoOtherNameLists)
{
    touch("libraries/Local", {"a.json", "Sub/b.json"});
    touch("outside", {"far.json", "Shop/c.json"});
    const auto link = [&](const QString& target, const QString& name) {
        std::filesystem::create_symlink(target.toStdString(), home.path("libraries/Local/" + name).toStdString());
    };
    // Self, Again and Up would lead the walk round in circles, while Beside and Alias.json reach
    // what is already listed under its own name. The links to outside count, but Shop and Shop
    // again share a target, which is therefore listed just once.
    link(".", "Self");
    link(".", "Again");
    link("..", "Sub/Up");
    link(home.path("libraries/Local/Sub"), "Beside");
    link("a.json", "Alias.json");
    link(home.path("outside/Shop"), "Shop");
    link(home.path("outside/Shop"), "Shop again");
    link(home.path("outside/far.json"), "far.json");

    EXPECT_THAT(outline(provider.libraryIndex(), L"toollibraryroot://Local"),
                ElementsAre("toollibraryroot://Local/Shop", "toollibraryroot://Local/Shop/c.json",
                            "toollibraryroot://Local/Sub", "toollibraryroot://Local/Sub/b.json",
                            "toollibraryroot://Local/a.json", "toollibraryroot://Local/far.json"));
}

TEST_F(StandardLibraryIndexProviderTest, SamplesAreReadOnlyAndDepositingToolsNeedTheirFeature)
{
    touch("data/libraries/Samples", {"Depositing Tools.json", "Old.qvrlib", "Probes.tools"});
    const auto samples = [&] { return outline(provider.libraryIndex(), L"systemlibraryroot://Samples"); };

    // Old.qvrlib is absent from the result: this format is listed among the user's libraries but
    // not among the samples.
    EXPECT_THAT(samples(), ElementsAre("systemlibraryroot://Samples/Depositing Tools.json!",
                                       "systemlibraryroot://Samples/Probes.tools!"));

    // Stays in force to the end of the test; the next call builds a new index and thus sees the
    // switch.
    const auto off = FeatureFlag::setting(FeatureFlag::ADDITIVE_DED).scoped(false);
    EXPECT_THAT(samples(), ElementsAre("systemlibraryroot://Samples/Probes.tools!"));
}

TEST_F(StandardLibraryIndexProviderTest, ACloudFolderHasItsOwnRightsAndALibraryThoseOfItsFolder)
{
    const TemporaryCloud cloud(home);
    touch("cloud", {"a.json", "Locked/b.json", "Locked/Open/c.json"});

    // Open is writable although it lies in the read-only Locked, so rights are not inherited from
    // folder to folder. A library does take them from its folder, as b.json and c.json show.
    EXPECT_THAT(outline(provider.libraryIndex(), L"cloud://"),
                ElementsAre("cloud://Locked!", "cloud://Locked/Open", "cloud://Locked/Open/c.json",
                            "cloud://Locked/b.json!", "cloud://a.json"));
}

TEST_F(StandardLibraryIndexProviderTest, VendorLibrariesShareTheirFolders)
{
    struct TwoLibraries : StandardLibraryIndexProvider {
        const std::map<QString, QString>& getVendorLibraries() const override { return table; }
        // Display name to path. The last part of a path becomes the library and the parts before
        // it become folders, which are shared when equal. The map sorts by name, so Acme - Mills
        // comes ahead of Acme - Taps whatever the order here, and the tree follows that.
        std::map<QString, QString> table{{"Acme - Taps", "Acme/Holes/Taps"}, {"Acme - Mills", "Acme/Mills"}};
    };

    const LibraryMetadataTree tree = TwoLibraries().libraryIndex();

    EXPECT_THAT(outline(tree, L"vendor://"), ElementsAre("vendor://Acme/!", "vendor://Acme/Mills.json!",
                                                         "vendor://Acme/Holes/!", "vendor://Acme/Holes/Taps.json!"));
    EXPECT_THAT(namesOf(tree.find(ToolLibraryLocator(L"vendor://Acme/"))->children),
                ElementsAre(L"Acme - Mills", L"Holes"));
    EXPECT_EQ(provider.getVendorLibraries().size(), 35U);
}

} // namespace
} // namespace Vorn::Testing
