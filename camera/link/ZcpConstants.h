#pragma once

// Wire constants of the control protocol (ZCP, GigE Vision control protocol style) and of the
// unsolicited event channel. Plain constants without Qt, so that the camera emulator can share
// them; neither side shares the other's codec.

#include <cstddef>
#include <cstdint>

namespace KX_COMM::ZCP {

// UDP port of the camera's control endpoint; every command goes there.
inline constexpr uint16_t CAMERA_PORT = 3956;
// First local port of the program's control endpoints; each try adds LOCAL_PORT_STEP.
inline constexpr uint16_t FIRST_LOCAL_PORT = 5824;
inline constexpr uint16_t LOCAL_PORT_STEP = 3;
inline constexpr int BIND_TRIES = 10;
// Offsets from a camera's control port: stream receiver +1, unsolicited (event) endpoint +2.
inline constexpr uint16_t STREAM_PORT_OFFSET = 1;
inline constexpr uint16_t EVENT_PORT_OFFSET = 2;

// Message sizes in bytes.
inline constexpr std::size_t HEADER_SIZE = 8;
inline constexpr std::size_t MAX_MESSAGE_SIZE = 548; // header + 540 payload bytes
inline constexpr std::size_t MAX_MEMORY_BLOCK = 536; // data bytes of one READMEM/WRITEMEM
inline constexpr std::size_t MAX_READREG_COUNT = (MAX_MESSAGE_SIZE - HEADER_SIZE) / 4; // 135
inline constexpr std::size_t DISCOVERY_ACK_SIZE = 256;
inline constexpr std::size_t FORCEIP_SIZE = 64;
inline constexpr std::size_t EVENTDATA_SIZE = 28;
inline constexpr uint16_t EVENTDATA_LENGTH = 0x0014;

inline constexpr uint8_t KEY = 0x42;
inline constexpr uint8_t FLAG_ACK_REQUIRED = 0x01;
// DISCOVERY and FORCEIP also allow a broadcast acknowledge (bit 4).
inline constexpr uint8_t FLAGS_BROADCAST_COMMAND = 0x11;

// Command codes; an acknowledge carries the command code + 1.
inline constexpr uint16_t CMD_DISCOVERY = 0x0002;
inline constexpr uint16_t ACK_DISCOVERY = 0x0003;
inline constexpr uint16_t CMD_FORCEIP = 0x0004;
inline constexpr uint16_t ACK_FORCEIP = 0x0005;
inline constexpr uint16_t CMD_READREG = 0x0080;
inline constexpr uint16_t ACK_READREG = 0x0081;
inline constexpr uint16_t CMD_WRITEREG = 0x0082;
inline constexpr uint16_t ACK_WRITEREG = 0x0083;
inline constexpr uint16_t CMD_READMEM = 0x0084;
inline constexpr uint16_t ACK_READMEM = 0x0085;
inline constexpr uint16_t CMD_WRITEMEM = 0x0086;
inline constexpr uint16_t ACK_WRITEMEM = 0x0087;
inline constexpr uint16_t CMD_EVENTDATA = 0x00C2;

// Offsets inside the DISCOVERY acknowledge (from the start of the datagram).
inline constexpr std::size_t DISC_SPEC_VERSION = 8;
inline constexpr std::size_t DISC_DEVICE_MODE = 12;
inline constexpr std::size_t DISC_MAC = 18;
inline constexpr std::size_t DISC_IP_CONFIG_OPTIONS = 24;
inline constexpr std::size_t DISC_IP_CONFIG_CURRENT = 28;
inline constexpr std::size_t DISC_CURRENT_IP = 44;
inline constexpr std::size_t DISC_SUBNET_MASK = 60;
inline constexpr std::size_t DISC_GATEWAY = 76;
inline constexpr std::size_t DISC_MANUFACTURER = 80; // 32 bytes
inline constexpr std::size_t DISC_MODEL = 112; // 32 bytes
inline constexpr std::size_t DISC_DEVICE_VERSION = 144; // 32 bytes
inline constexpr std::size_t DISC_MANUFACTURER_INFO = 176; // 48 bytes
inline constexpr std::size_t DISC_SERIAL = 224; // 16 bytes
inline constexpr std::size_t DISC_USER_NAME = 240; // 16 bytes

// Offsets inside FORCEIP.
inline constexpr std::size_t FORCEIP_MAC = 10;
inline constexpr std::size_t FORCEIP_IP = 28;
inline constexpr std::size_t FORCEIP_MASK = 44;
inline constexpr std::size_t FORCEIP_GATEWAY = 60;

// Offsets inside EVENTDATA.
inline constexpr std::size_t EVENT_ID = 10; // 16 bits: the register that changed
inline constexpr std::size_t EVENT_VALUE = 24; // 32 bits: its new value

// GigE Vision status codes.
inline constexpr uint16_t GEV_STATUS_SUCCESS = 0x0000;
inline constexpr uint16_t GEV_STATUS_PACKET_RESEND = 0x0100;
inline constexpr uint16_t GEV_STATUS_NOT_IMPLEMENTED = 0x8001;
inline constexpr uint16_t GEV_STATUS_INVALID_PARAMETER = 0x8002;
inline constexpr uint16_t GEV_STATUS_INVALID_ADDRESS = 0x8003;
inline constexpr uint16_t GEV_STATUS_ACCESS_DENIED = 0x8006;
inline constexpr uint16_t GEV_STATUS_BUSY = 0x8007;
inline constexpr uint16_t GEV_STATUS_PACKET_NOT_AVAIL = 0x800C;
inline constexpr uint16_t GEV_STATUS_DATA_OVERRUN = 0x800D;
inline constexpr uint16_t GEV_STATUS_INVALID_HEADER = 0x800E;
inline constexpr uint16_t GEV_STATUS_WRONG_CONFIG = 0x800F;
inline constexpr uint16_t GEV_STATUS_ERROR = 0x8FFF;

// Registers the link itself uses.
inline constexpr uint32_t GIGE_REG_HEARTBEAT_TIMEOUT = 0x0938; // milliseconds
inline constexpr uint32_t GIGE_REG_CCP = 0x0A00; // control channel privilege
inline constexpr uint32_t GIGE_REG_MC_PORT = 0x0B00; // message channel: host port
inline constexpr uint32_t GIGE_REG_MC_ADDRESS = 0x0B10; // message channel: host IPv4
inline constexpr uint32_t GIGE_REG_LOCK = 0xC58C; // maker's lock register (bracket)
inline constexpr uint32_t LOCK_TAKE = 2;
inline constexpr uint32_t LOCK_RELEASE = 0;

// File access on the camera's media: the lock (2 takes it, 0 releases it), the 512-byte path
// buffer (in: the path; out: the result, read back in pieces), the action register and the
// status word of every action and of every copy request written to 0xC0B8.
inline constexpr uint32_t GIGE_REG_TERVIK_CCP = GIGE_REG_LOCK;
inline constexpr uint32_t GIGE_REG_FA_PATH = 0xC590;
inline constexpr uint32_t GIGE_REG_FA_ACTION = 0xC790;
inline constexpr uint32_t GIGE_REG_FA_STATUS = 0xC794;
inline constexpr uint32_t COPY_JSON_REQUEST = 0xC0B8;
inline constexpr uint32_t FA_PATH_BYTES = 512;
inline constexpr uint32_t FA_ACTION_CANCEL = 0;
inline constexpr uint32_t FA_ACTION_DELETE = 1;
inline constexpr uint32_t FA_ACTION_COPY = 2; // with a destination below in bits 8-10
inline constexpr uint32_t FA_ACTION_LIST_FOLDER = 3;
inline constexpr uint32_t FA_ACTION_LIST_LUTS = 5;
inline constexpr uint32_t FA_DEST_SD_CARD = 0x100;
inline constexpr uint32_t FA_DEST_SSD = 0x200;
inline constexpr uint32_t FA_DEST_USB = 0x400;
inline constexpr uint32_t FA_ACTION_SAVE_SYSTEM_LOGS = 0x104;
inline constexpr uint32_t FA_STATUS_BUSY = 0x80000000u; // bits 0-29 the progress
inline constexpr uint32_t FA_STATUS_ERROR = 0x40000000u; // bits 0-29 the errno
inline constexpr uint32_t FA_STATUS_VALUE_MASK = 0x3FFFFFFFu; // done: the result's length

// Key of the broadcast socket in the camera link's maps.
inline constexpr uint32_t BROADCAST_KEY = 0xFFFFFFFF;

} // namespace KX_COMM::ZCP
