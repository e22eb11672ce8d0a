#include "NetworkGuard.h"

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
