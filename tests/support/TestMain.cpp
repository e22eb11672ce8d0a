// The main of every test executable: checks the network namespace, then runs GoogleTest with a Qt
// application object (a QApplication on the offscreen platform for widget tests).
#include "NetworkGuard.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <string>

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
    // Every run gets a temporary folder of its own: the program keeps fixed file names in its
    // private folder under the temporary folder (camera listings, logs), and test programs that
    // run at once must not read each other's files.
    const char* outer = std::getenv("TMPDIR");
    std::string pattern = std::string(outer && *outer ? outer : "/tmp") + "/selvane-test-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 4;
    }
    setenv("TMPDIR", pattern.c_str(), 1);
    int result = 0;
    {
        TestApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    QDir(QString::fromStdString(pattern)).removeRecursively();
    return result;
}
