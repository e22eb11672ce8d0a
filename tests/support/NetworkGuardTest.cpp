#include "NetworkGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

using namespace selvane_test;

TEST(NetworkGuard, ReadsInterfaceNamesFromNetDev)
{
    const std::string text =
        "Inter-|   Receive                            |  Transmit\n"
        " face |bytes    packets errs drop fifo frame |bytes\n"
        "    lo:       0       0    0    0    0     0        0\n"
        "sv-prog:    42       1    0    0    0     0        0\n"
        "  eth0: 1234 5 0 0 0 0 0\n";
    EXPECT_EQ(interfacesFromNetDev(text), (std::vector<std::string>{"lo", "sv-prog", "eth0"}));
}

TEST(NetworkGuard, OnlyLoopbackAndTestVethsAreAllowed)
{
    EXPECT_TRUE(isTestNetworkInterface("lo"));
    EXPECT_TRUE(isTestNetworkInterface("sv-prog"));
    EXPECT_FALSE(isTestNetworkInterface("eth0"));
    EXPECT_FALSE(isTestNetworkInterface("veth-sv"));
    EXPECT_FALSE(isTestNetworkInterface("lo0"));
}

TEST(NetworkGuard, ThisProcessRunsInAnIsolatedNamespace)
{
    // The main refuses to start otherwise; this states the guarantee the other tests rely on.
    EXPECT_EQ(foreignNetworkMessage(), "");
}

namespace {

// Runs this test executable again in a fresh network namespace, after `setup` (shell commands) has
// run there. Returns the exit status (-1 when it could not run) and the standard error text.
std::pair<int, QString> runInFreshNamespace(const QString& setup, const QStringList& environment = {})
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("SELVANE_TESTNET_REQUIRED"));
    env.remove(QStringLiteral("SELVANE_CAM_NS"));
    for (const QString& entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    child.setProcessEnvironment(env);
    const QString self = QCoreApplication::applicationFilePath();
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("--net"), QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                 setup + QStringLiteral(" && exec \"$0\" --gtest_filter=NetworkGuard.ReadsInterfaceNamesFromNetDev"), self});
    if (!child.waitForFinished(20000) || child.exitStatus() != QProcess::NormalExit)
        return {-1, QString::fromLocal8Bit(child.readAllStandardError())};
    return {child.exitCode(), QString::fromLocal8Bit(child.readAllStandardError())};
}

}  // namespace

// The guard itself, run for real: a test executable started in a namespace that has a veth pair of
// another name (as a real network would) refuses to run and exits with status 2; in a namespace
// with loopback only it runs.
TEST(NetworkGuard, RefusesToRunBesideAForeignInterface)
{
    const auto [refused, refusal] =
        runInFreshNamespace(QStringLiteral("ip link add veth-foreign type veth peer name eth-peer"));
    EXPECT_EQ(refused, 2) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("Refusing to run"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("veth-foreign"))) << refusal.toStdString();

    const auto [ran, output] = runInFreshNamespace(QStringLiteral("ip link set lo up"));
    EXPECT_EQ(ran, 0) << output.toStdString();
}

// A test that needs the camera test network fails at once, with a message, where it is not up.
TEST(NetworkGuard, TestNeedingTheCameraNetworkFailsAtOnceWithoutIt)
{
    QElapsedTimer clock;
    clock.start();
    const auto [status, text] =
        runInFreshNamespace(QStringLiteral("ip link set lo up"), {QStringLiteral("SELVANE_TESTNET_REQUIRED=1")});
    EXPECT_EQ(status, 3) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("needs the camera test network"))) << text.toStdString();
    EXPECT_LT(clock.elapsed(), 10000);
}
