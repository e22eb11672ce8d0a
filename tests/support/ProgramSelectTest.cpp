// A test program that holds the cases of several tests runs, for each test, the cases its own
// sources define, and refuses a test suite that two of them define.
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The defaults describe a run that did not finish: -1 is none of the exit codes the tests expect.
struct ProgramRun {
    int exit_code = -1;
    QStringList cases; // as listed: "Suite.Case"
    QString output;
};

// Starts the selection program and reads its merged output both as text and as a GoogleTest
// listing. The cases are meaningful only for runs with --gtest_list_tests.
ProgramRun run_program(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral(SELVANE_SELECT_PROGRAM), arguments);
    ProgramRun run;
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit)
        return run;
    run.exit_code = child.exitCode();
    run.output = QString::fromLocal8Bit(child.readAll());
    QString suite;
    for (const QString& line : run.output.split(u'\n')) {
        // Lines that open with a bracket are progress lines of a real run, not names.
        if (line.isEmpty() || line.startsWith(u'['))
            continue;
        // A listing puts the suite at the left margin with its dot and indents its cases.
        // "Values/SelectSecond." followed by "  Param/0  # GetParam() = 1" gives
        // "Values/SelectSecond.Param/0": the part from the # on is a note and is cut off.
        const QString name = line.section(u'#', 0, 0).trimmed();
        if (!line.startsWith(u' '))
            suite = name;
        else
            run.cases << suite + name;
    }
    return run;
}

TEST(ProgramSelect, EachTestListsTheCasesOfItsOwnSources)
{
    struct Row {
        const char* files;
        const char* filter;
        QStringList expected;
    };
    const Row rows[] = {
        { "SelectFirst.cpp", "", { "SelectFirst.One", "SelectFirst.Two" } },
        { "SelectFirst.cpp,SelectSecond.cpp", "*One:*/0",
          { "SelectFirst.One", "Values/SelectSecond.Param/0" } },
        { "SelectFirst.cpp", "SelectFirst.T*", { "SelectFirst.Two" } },
        { "SelectSecond.cpp", "", { "Values/SelectSecond.Param/0", "Values/SelectSecond.Param/1" } },
        { "SelectSecond.cpp", "*-*/1", { "Values/SelectSecond.Param/0" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.files) + " " + row.filter);
        QStringList arguments { QStringLiteral("--selvane_files=") + row.files, QStringLiteral("--gtest_list_tests") };
        // An empty filter passes no argument, so GoogleTest's default applies.
        if (*row.filter)
            arguments << QStringLiteral("--gtest_filter=") + row.filter;
        const ProgramRun run = run_program(arguments);
        EXPECT_EQ(run.exit_code, 0) << run.output.toStdString();
        EXPECT_EQ(run.cases, row.expected) << run.output.toStdString();
    }
}

TEST(ProgramSelect, OnlyTheOwnCasesRun)
{
    const ProgramRun run = run_program({ QStringLiteral("--selvane_files=SelectFirst.cpp,SelectSecond.cpp") });
    EXPECT_EQ(run.exit_code, 0) << run.output.toStdString();
    // Four is the two cases of SelectFirst plus the two parameter values of SelectSecond.
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ] 4 tests."))) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("[ RUN      ] SelectThird"))) << run.output.toStdString();
    // the same program run whole runs the failing case too
    EXPECT_EQ(run_program({ QStringLiteral("--gtest_filter=Select*") }).exit_code, 1);
}

TEST(ProgramSelect, ASuiteOfTwoTestsIsRefused)
{
    // SelectThird.cpp and SplitSuite.cpp each hold a part of SplitSuite, so naming just one of
    // them must be refused. The third entry shows that adding a file with a whole suite does not
    // change that.
    for (const char* files : { "SelectThird.cpp", "SplitSuite.cpp", "SelectFirst.cpp,SplitSuite.cpp" }) {
        SCOPED_TRACE(files);
        const ProgramRun run = run_program({ QStringLiteral("--selvane_files=") + files });
        // 5 is the test main's status for a split suite; it is returned in place of running the
        // tests, hence no RUN line below.
        EXPECT_EQ(run.exit_code, 5) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QStringLiteral("test suite SplitSuite is defined in this test's sources and in another's")))
            << run.output.toStdString();
        EXPECT_FALSE(run.output.contains(QStringLiteral("[ RUN      ]"))) << run.output.toStdString();
    }
    // both halves are one test's: it runs them
    const ProgramRun both = run_program({ QStringLiteral("--selvane_files=SelectThird.cpp,SplitSuite.cpp"),
                                          QStringLiteral("--gtest_filter=Split*") });
    // With both sources named, the suite's own cases equal its total, so the check lets it pass.
    EXPECT_EQ(both.exit_code, 0) << both.output.toStdString();
    EXPECT_TRUE(both.output.contains(QStringLiteral("[  PASSED  ] 2 tests."))) << both.output.toStdString();
}

} // namespace
