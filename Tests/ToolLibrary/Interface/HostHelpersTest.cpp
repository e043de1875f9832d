/*
 * Checks two small helpers: the library opener adds its own name to the usage events it sends, and
 * an error reporting mode outside the known values is reported and replaced by one that asks the
 * user.
 */
#include "Tests/Support/Json.h"
#include "Tests/Support/Recorders.h"
#include "ToolLibrary/Interface/IToolLibraryOpener.h"
#include "ToolLibrary/Interface/errorReportingMode/ErrorReportingMode.h"

#include <gmock/gmock.h>

namespace Vorn::Testing {

using testing::ElementsAre;

TEST(IToolLibraryOpener, SendsUsageEventsUnderItsName)
{
    struct Opener : Tools::IToolLibraryOpener {
        Opener() : IToolLibraryOpener(L"Ribbon") {}

        void openToManage() override { logAnalyticsEvent(L"MANAGE"); }
        void openToManageForTemplate() override {}
        void openToSelectTool() override {}
        void openToSelectReferenceTool() override {}
        void openToSelectTemplateTool() override {}
        void openToEditTool() override {}
        bool isOpen() const override { return false; }
        void close() override {}
    };
    // Recording starts here, so the object has to exist before the opener sends its event.
    const UsageEvents events;
    Opener().openToManage();
    EXPECT_THAT(events.entries(), ElementsAre(L"LIBRARY_DIALOG MANAGE libraryDialogName=Ribbon"));
}

TEST(ErrorReportingMode, AnUnknownModeAsksTheUser)
{
    using ToolLibraries::ErrorReportingMode;
    const ContractReports reports;
    EXPECT_EQ(ErrorReportingMode(ErrorReportingMode::AUTOSEND).toString(), "AUTOSEND");
    // 7 is no known mode. It alone causes the report, as AUTOSEND converts without one.
    EXPECT_EQ(ErrorReportingMode(ErrorReportingMode::Mode{7}).toString(), "USER_CONFIRM");
    EXPECT_THAT(reports.entries(), ElementsAre("Restricted flow"));
}

} // namespace Vorn::Testing
