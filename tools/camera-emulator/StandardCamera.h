#pragma once

#include "CameraConfig.h"

namespace emu {

// Network interface configuration (0x0014): the one value the program writes switches the camera to
// DHCP, which its discovery answers then report as ip_config 6 (DHCP | LLA).
inline constexpr uint32_t REG_NETWORK_CONFIG = 0x0014;
inline constexpr uint32_t NETWORK_CONFIG_DHCP = 0x02000000;
inline constexpr uint32_t IP_CONFIG_DHCP = 6;

// The defaults of a camera of either generation, keyed by its address: identity texts, sensor,
// versions, and the standard register and buffer tables (with their behaviours).
CameraConfig standard_camera(Generation generation, uint32_t ip_host_order);

// The register table every camera starts from. Behaviours (lock, heartbeat, values computed from
// the identity) are attached here, one row per register.
QList<RegisterDecl> standard_registers(const CameraConfig& setup);
// The memory buffers every camera starts from.
QList<MemoryBufferDecl> standard_buffers(const CameraConfig& setup);

// Register 0xC064: four ASCII characters, the first in the most significant byte.
uint32_t sensor_code_value(const QString& code);

} // namespace emu
