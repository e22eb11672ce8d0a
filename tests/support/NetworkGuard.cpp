/*
 * Decides from the kernel's interface list and SELVANE_CAM_NS whether a test process may run where
 * it was started. Both message functions read the list anew and return an empty string for a yes,
 * otherwise the text the test main prints before it exits.
 */
#include "NetworkGuard.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace selvane_test {

std::vector<std::string> interfacesFromNetDev(const std::string& net_dev_text)
{
    std::vector<std::string> names;
    std::istringstream in(net_dev_text);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;  // the two header lines have no colon
        // For "  eth0: 1234" first is 2 and colon is 6, so the name is the four characters "eth0".
        // A line with nothing before its colon is skipped.
        const auto first = line.find_first_not_of(' ');
        if (first == std::string::npos || first >= colon)
            continue;
        names.push_back(line.substr(first, colon - first));
    }
    return names;
}

bool isTestNetworkInterface(const std::string& name)
{
    // rfind() from position 0 can match only at the start, so "sv-prog" passes and "veth-sv" does
    // not.
    return name == "lo" || name.rfind("sv-", 0) == 0;
}

namespace {

// /proc/self/net/dev follows the network namespace of this process; /sys/class/net does not.
bool readNetDev(std::string& text)
{
    std::ifstream file("/proc/self/net/dev");
    if (!file)
        return false;
    std::stringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

}  // namespace

std::string missingTestNetworkMessage()
{
    const char* ns = std::getenv("SELVANE_CAM_NS");
    std::string text;
    const bool listed = readNetDev(text);
    const auto names = interfacesFromNetDev(text);
    const bool program_side = listed && std::find(names.begin(), names.end(), "sv-prog") != names.end();
    // A variable that is set but empty counts as not set. Both conditions must hold; the message
    // below names the variable first when both fail.
    if (ns && *ns && program_side)
        return {};
    return std::string("This test needs the camera test network, which is not up here (") +
           (ns && *ns ? "no sv-prog interface" : "SELVANE_CAM_NS is not set") +
           ").\nRun it through scripts/run-tests-in-netns.sh, for example:\n"
           "  unshare --net -- scripts/run-tests-in-netns.sh <build folder> -R <test>\n";
}

std::string foreignNetworkMessage()
{
    std::string text;
    // An unreadable list gives a message as well, so the tests do not start on an unknown network.
    if (!readNetDev(text))
        return "cannot read /proc/self/net/dev to check the network namespace";
    std::string foreign;
    for (const auto& name : interfacesFromNetDev(text)) {
        // Collects every offender, for example "eth0, veth-foreign", so one run shows them all.
        if (!isTestNetworkInterface(name))
            foreign += (foreign.empty() ? "" : ", ") + name;
    }
    if (foreign.empty())
        return {};
    return "Refusing to run: this network namespace has the interface(s) " + foreign +
           ".\nSelvane's tests broadcast discovery and force-IP datagrams and must never reach a real "
           "network.\nRun them through the README's test command (scripts/test.sh), or inside a fresh "
           "namespace:\n  unshare --net -- scripts/run-tests-in-netns.sh <build folder>\n";
}

}  // namespace selvane_test
