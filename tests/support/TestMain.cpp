// The main of every test executable: checks the network namespace, then runs GoogleTest with a Qt
// application object (a QApplication on the offscreen platform for widget tests).
#include "NetworkGuard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#ifdef SELVANE_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    const std::string refusal = selvane_test::foreignNetworkMessage();
    if (!refusal.empty()) {
        std::fputs(refusal.c_str(), stderr);
        return 2;
    }
    if (std::getenv("SELVANE_TESTNET_REQUIRED")) {
        const std::string missing = selvane_test::missingTestNetworkMessage();
        if (!missing.empty()) {
            std::fputs(missing.c_str(), stderr);
            return 3;
        }
    }
#ifdef SELVANE_TEST_GUI
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
    // No test opens a real disk: the raw-drive listing offers only the images a test names.
    setenv("SELVANE_RAW_DRIVES", "", 1);
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
