/*
 * Starts the test program in an environment of its own, with a temporary home and no screen, then
 * runs the tests and returns their result.
 */
#include "Host/Platform/TestMgr.h"
#include "Host/Utils/Contract.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    // Whatever a test does, it needs no display and cannot reach the user's files.
    const QTemporaryDir home;
    if (!home.isValid()) {
        return EXIT_FAILURE;
    }
    // Must precede the QApplication, which chooses its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* variable : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        qputenv(variable, home.path().toUtf8());
    }

    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);

    Jb::Test::TestMgr::setTesting(true);
    // Reports a broken contract as a test failure at the place that broke it.
    Vorn::Contract::observer().set([](const std::string& text, const char* file, int line) {
        ADD_FAILURE_AT(file, line) << "Broken contract: " << text;
    });
    return RUN_ALL_TESTS();
}
