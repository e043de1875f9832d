/*
 * Checks how an error report reaches the report service and how it handles its files on disk. The
 * first test catches the submission in a replaced sink, the second looks at the folder while the
 * reports live and after they are gone.
 */
#include "ToolLibrary/Interface/Private/Interaction/ErrorReport.h"

#include "ToolLibrary/Interface/Private/Interaction/StandardUserInteraction.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <vector>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
namespace fs = std::filesystem;

TEST(ErrorReport, ReachesTheReportServiceWithItsAttachments)
{
    // Declared before the sink, which refers to it, so that it is destroyed after it.
    std::vector<Jb::DQRWrapper::Submission> sent;
    const auto sink = Jb::DQRWrapper::sink().scoped([&](const auto& submission) { sent.push_back(submission); });
    ErrorReport report({R"({"code": 7})", "at load", "Fräser fehlt"});

    EXPECT_TRUE(StandardUserInteraction(nullptr).sendReport(report));

    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].comment, L"Fräser fehlt");
    EXPECT_TRUE(sent[0].autoSend);
    // The second text becomes the dump and the first an attached file, each with a newline added.
    EXPECT_EQ(sent[0].dump, "at load\n");
    EXPECT_THAT(sent[0].extraFiles,
                testing::ElementsAre(testing::Pair(L"ToolLibraryErrorDetails.json", "{\"code\": 7}\n")));
}

TEST(ErrorReport, KeepsItsFilesInAPrivateFolderThatGoesWithIt)
{
    fs::path dump;
    {
        ErrorReport report({"", "", ""});
        ErrorReport other({"", "", ""});
        Jb::OS::platformSendDQRReport(report);
        Jb::OS::platformSendDQRReport(other);
        dump = report.dumpFilePath();
        // Initialising again after sending must keep the same folder.
        report.initialise();

        EXPECT_EQ(report.dumpFilePath(), dump);
        EXPECT_EQ(dump.filename(), "CallStackInfo.txt");
        EXPECT_NE(dump, other.dumpFilePath());
        EXPECT_EQ(fs::status(dump.parent_path()).permissions(), fs::perms::owner_all);
    }
    // The path is kept outside the block because the folder may vanish only when its report is
    // destroyed.
    EXPECT_FALSE(fs::exists(dump.parent_path()));
}

} // namespace
} // namespace Vorn::Testing
