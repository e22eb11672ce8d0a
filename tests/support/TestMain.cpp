// The main of every test executable: checks the network namespace, then runs GoogleTest with a Qt
// application object (a QApplication on the offscreen platform for widget tests).
#include "NetworkGuard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>

// Qt starts a child process (QProcess) with clone(CLONE_VM | CLONE_VFORK): the child runs in the
// caller's memory until it execs. ThreadSanitizer's runtime treats every clone as a fork and runs
// its after-fork steps for the child, which, sharing the memory, land in the calling thread's own
// state: from then on that thread's lock, unlock and wait calls go unseen, and every access it
// makes under a lock is reported as a race against the threads it shares data with. A child that
// shares our memory is no fork: it goes to the C library directly, and the sanitizer sees the
// calling thread as before. Other clones (without CLONE_VM) keep the runtime's handling.
extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...)
{
    using CloneFunction = int (*)(int (*)(void*), void*, int, void*, ...);
    va_list rest;
    va_start(rest, arg);
    pid_t* parent_tid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* child_tid = va_arg(rest, pid_t*);
    va_end(rest);
    static const CloneFunction c_library = [] {
        void* handle = dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
        return handle ? reinterpret_cast<CloneFunction>(dlsym(handle, "clone")) : nullptr;
    }();
    static const CloneFunction sanitizer = reinterpret_cast<CloneFunction>(dlsym(RTLD_NEXT, "clone"));
    const CloneFunction chosen = (flags & CLONE_VM) && c_library ? c_library : sanitizer;
    return chosen(fn, stack, flags, arg, parent_tid, tls, child_tid);
}
#endif

#ifdef SELVANE_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

// A test program may hold the cases of several tests (selvane_add_test's PROGRAM): each CTest test
// names its own sources, and only the cases defined there run. Returns the sources named by
// --selvane_files=a.cpp,b.cpp (removed from the arguments), empty when every case is the run's.
QSet<QString> take_own_files(int& argc, char** argv)
{
    static const QString flag = QStringLiteral("--selvane_files=");
    QSet<QString> files;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(flag)) {
            for (const QString& file : argument.mid(flag.size()).split(u',', Qt::SkipEmptyParts))
                files.insert(file);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return files;
}

// Leaves the other tests' cases out of GoogleTest's filter. A test suite whose cases come from
// this test's sources and another's is refused: two sources of one program that define the same
// fixture name define one class twice, and which of them runs is chance.
bool keep_own_cases(const QSet<QString>& files)
{
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    std::string others;
    bool sound = true;
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        int own = 0;
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& info = *suite.GetTestInfo(j);
            if (files.contains(QFileInfo(QString::fromUtf8(info.file())).fileName())) {
                ++own;
                continue;
            }
            others += others.empty() ? "" : ":";
            others += std::string(info.test_suite_name()) + "." + info.name();
        }
        if (own > 0 && own < suite.total_test_count()) {
            std::fprintf(stderr, "test suite %s is defined in this test's sources and in another's\n", suite.name());
            sound = false;
        }
    }
    if (!others.empty()) {
        std::string filter = GTEST_FLAG_GET(filter);
        filter += filter.find('-') == std::string::npos ? "-" : ":";
        GTEST_FLAG_SET(filter, filter + others);
    }
    return sound;
}

} // namespace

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
    // Settings stay in that folder too: a test program's QSettings is a file of its own name under
    // the user's configuration folder, which two runs of the suite at once (or a developer's runs
    // beside CI's) would share, each reading what the other stored. The programs a test starts
    // inherit it; tests that set a settings path of their own keep theirs.
    const std::string config = pattern + "/config";
    if (!QDir().mkpath(QString::fromStdString(config))) {
        std::fprintf(stderr, "cannot make %s\n", config.c_str());
        return 4;
    }
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    int result = 0;
    {
        const QSet<QString> own_files = take_own_files(argc, argv);
        TestApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        if (!own_files.isEmpty() && !keep_own_cases(own_files))
            result = 5;
        else
            result = RUN_ALL_TESTS();
    }
    QDir(QString::fromStdString(pattern)).removeRecursively();
    return result;
}
