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

}  // namespace selvane_test
