#pragma once

#include <string>
#include <vector>

namespace selvane_test {

// The interface names listed in a /proc/<pid>/net/dev text, in file order.
std::vector<std::string> interfacesFromNetDev(const std::string& net_dev_text);

// Interfaces that a test may see: loopback and the test network's own veth ends ("sv-" prefix).
bool isTestNetworkInterface(const std::string& name);

// Empty when this process runs in a namespace that holds only loopback and the test network;
// otherwise the message to print before refusing to start.
std::string foreignNetworkMessage();

// Empty when the camera test network is up for this process (SELVANE_CAM_NS names the cameras'
// namespace and the program side's "sv-prog" exists); otherwise the message to fail with. The test
// main checks it for the tests that need the network (SELVANE_TESTNET_REQUIRED is set for them).
std::string missingTestNetworkMessage();

}  // namespace selvane_test
