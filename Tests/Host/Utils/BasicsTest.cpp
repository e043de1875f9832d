/*
 * Checks contract reports, pointers that notice their object's end, GUID order and message lookup.
 * The testing flag and the locale registry are shared by the whole process, so a test that
 * switches the flag or the language switches it back.
 */
#include "Host/Utils/Guid.h"
#include "Host/Utils/LocaleRegistry.h"
#include "Tests/Support/Recorders.h"
#include "util/utility/Reference.h"
#include "util/utility/SafePointer.h"

#include <gmock/gmock.h>
#include <gsl/util>

namespace Vorn::Testing {

using testing::ElementsAre;

TEST(Contract, ReportsOnlyUnderTheTestHarness)
{
    const ContractReports reports;
    const int size = 0;
    VORN_EXPECTS(size > 0);
    VORN_CHECK(size == 0);

    Jb::Test::TestMgr::setTesting(false);
    VORN_UNEXPECTED("Not heard");
    Jb::Test::TestMgr::setTesting(true);

    // The CHECK holds for size 0 and the unexpected case falls while testing is off, so one entry
    // remains.
    EXPECT_THAT(reports.entries(), ElementsAre("EXPECTS:size > 0"));
}

TEST(SafePointer, TurnsNullWithItsObjectAndThenThrowsOnUse)
{
    struct Target : SafePointerTarget {
        int value = 7;
    };
    auto target = std::make_unique<Target>();
    const Target copy = *target;
    const SafePointer<Target> pointer = target.get();
    EXPECT_EQ(pointer->value, copy.value);

    target.reset();
    const ContractReports reports;
    // The copy is still alive here, yet the pointer follows only the object it was taken from.
    // Asking whether it is null reports nothing; each dereference below adds one entry.
    EXPECT_FALSE(pointer);
    EXPECT_THROW(*pointer, NullPointerException);
    EXPECT_THROW(*Reference<Target>(), NullPointerException);
    EXPECT_THAT(reports.entries(), ElementsAre("object", "object"));
}

TEST(Guid, ComparesByValueAndOrdersAsItsText)
{
    const Guid guid = Guid::fromString("{0A1B2C3D-0000-4000-F000-00000000000F}");
    EXPECT_EQ(guid.asString(), "0a1b2c3d-0000-4000-f000-00000000000f");
    EXPECT_EQ(guid, Guid::fromString(guid.asString()));
    // The first digit decides, 0 before f, although the fourth groups, f000 and 0000, would order
    // the other way.
    EXPECT_LT(guid, Guid::fromString("fa1b2c3d-0000-4000-0000-000000000000"));
    EXPECT_FALSE(Guid::fromString("0a1b2c3d").isValid());
}

TEST(LocaleRegistry, AMessageFollowsTheLanguageAndFallsBackToEnglish)
{
    LocaleRegistry& registry = *LocaleRegistry::get();
    const LocalizedMessage cutter = localizable("Cutter");
    registry.addTranslation(L"de-DE", "Cutter", L"Fräser");
    // Taken before the switch to German: the later lookup must leave the text behind this pointer
    // intact.
    const wchar_t* english = cutter.c_str();

    const auto restore = gsl::finally([&] { registry.setCurrentCountryCode(L"en-US"); });
    registry.setCurrentCountryCode(L"de-DE");
    EXPECT_EQ(cutter.getMessage(), L"Fräser");
    EXPECT_EQ(localized("Untranslated"), L"Untranslated");
    EXPECT_STREQ(english, L"Cutter");
}

} // namespace Vorn::Testing
