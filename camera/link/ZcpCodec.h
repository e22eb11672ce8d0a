#pragma once

// The program's side of the control protocol: builds every command datagram and reads every
// acknowledge and event. Pure functions: no sockets, no clocks, no logging.
// All multi-byte fields on the wire are big-endian.

#include "KxCameraInfo.h"
#include "RegAddrList.h"
#include "ZcpConstants.h"
#include "ZcpMsg.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <cstdint>

namespace KX_COMM::ZCP {

// The socket's 16-bit request counter: incremented before each message, wraps from 65535 to 0,
// no value skipped. Returns the new value (the id of the message being built).
uint16_t next_request_id(uint16_t& counter);

// Command builders. `request_id` goes to offset 6. Addresses and values are host-order numbers
// unless said otherwise; the builders write them big-endian.
QByteArray build_discovery(uint16_t request_id);
// `mac`: six bytes in wire order; ip, mask and gateway: network-order keys (written as given).
QByteArray build_force_ip(
    uint16_t request_id, const uint8_t* mac, uint32_t ip_key, uint32_t mask_key, uint32_t gateway_key);
// At most MAX_READREG_COUNT addresses fit one message; callers keep to that (extra ones are cut).
QByteArray build_read_regs(uint16_t request_id, const REG_ADDR_LIST& regs);
enum class Ack { NotRequired, Required };
enum class Bracket { None, LockRegister };
// Plain form (16 bytes) or bracketed form (32 bytes: 0xC58C := 2, reg := value, 0xC58C := 0).
QByteArray build_write_reg(uint16_t request_id, uint32_t reg, uint32_t value, Ack ack, Bracket bracket);
// The byte count is limited to MAX_MEMORY_BLOCK.
QByteArray build_read_mem(uint16_t request_id, uint32_t address, uint32_t count_bytes);
// At most MAX_MEMORY_BLOCK data bytes go into one message; the data is not padded.
QByteArray build_write_mem(uint16_t request_id, uint32_t address, const QByteArray& data, Ack ack);

// Big-endian field readers over a received block.
uint16_t read_u16(const zcp_msg& msg, std::size_t offset);
uint32_t read_u32(const zcp_msg& msg, std::size_t offset);

// Acknowledge header (offsets 0, 2, 4, 6).
struct AckHeader {
    uint16_t status = 0;
    uint16_t ack_code = 0;
    uint16_t length = 0;
    uint16_t ack_id = 0;
};
AckHeader read_ack_header(const zcp_msg& msg);

// What a received control datagram is, by the acknowledge code at offset 2.
enum class Received {
    Acknowledge, // FORCEIP, READREG, WRITEREG, READMEM, WRITEMEM acknowledge: id matching
    Discovery, // DISCOVERY acknowledge with a current address: passed on unmatched
    DiscoveryWithoutAddress, // DISCOVERY acknowledge with current address 0.0.0.0: dropped silently
    Unexpected, // anything else: logged and dropped
};
Received classify_received(const zcp_msg& msg);

// An event of the unsolicited channel.
enum class EventKind {
    ControlLock, // EVENTDATA for 0x0A00 or 0xC58C
    Register, // EVENTDATA for any other register
    WrongLength, // EVENTDATA with a length other than 0x0014
    Empty, // command 0 (e.g. our own 10-byte opening message): dropped silently
    Unexpected, // any other command
};
struct Event {
    EventKind kind = EventKind::Empty;
    uint16_t command = 0;
    uint16_t length = 0;
    uint32_t reg = 0;
    uint32_t value = 0;
};
Event parse_event(const zcp_msg& msg);

// Makes the camera record of a DISCOVERY acknowledge. Returns false (record unusable) when the
// serial number holds no '.'; `pkt_delay_us` goes into the record's `pkt_delay`.
bool camera_info_from_discovery(const zcp_msg& msg, uint32_t pkt_delay_us, KX_CAMERA_INFO& info);

// "GEV_STATUS_SUCCESS", ..., "GEV_STATUS_UNKNOWN" for codes outside the table.
QString gev_status_name(uint32_t status);

// Conversions between the link's address key (four address bytes in wire order read as one
// number) and the socket layer's address.
QHostAddress host_address_from_key(uint32_t ip_key);
uint32_t key_from_host_address(const QHostAddress& address);
uint32_t key_from_host_order(uint32_t ip_host_order);
uint32_t host_order_from_key(uint32_t ip_key);

} // namespace KX_COMM::ZCP
