/*
 * Turns command parameters into control datagrams and turns received blocks back into header,
 * event and camera records. Each builder takes a zeroed buffer with a finished header from
 * command() and fills in the payload behind it. Numbers pass through the big-endian helpers, while
 * address keys are already in wire order and are copied byte for byte. On the receiving side,
 * classify_received() sorts a block by its code, which tells a caller whether the acknowledge
 * header or the discovery record is the one to read. Nothing is kept between calls: the request
 * counter belongs to the caller.
 */
#include "ZcpCodec.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace KX_COMM::ZCP {

namespace {

    // Writes in place without growing the array, so the offset plus the width of the value must
    // lie inside the size given to command().
    void put_u16(QByteArray& bytes, std::size_t offset, uint16_t value)
    {
        qToBigEndian(value, bytes.data() + offset);
    }

    void put_u32(QByteArray& bytes, std::size_t offset, uint32_t value)
    {
        qToBigEndian(value, bytes.data() + offset);
    }

    // A zeroed datagram of header + payload bytes with the command header filled in.
    QByteArray command(uint16_t request_id, uint8_t flags, uint16_t code, std::size_t payload_bytes)
    {
        QByteArray bytes(static_cast<qsizetype>(HEADER_SIZE + payload_bytes), '\0');
        bytes[0] = static_cast<char>(KEY);
        bytes[1] = static_cast<char>(flags);
        put_u16(bytes, 2, code);
        // The length field counts the payload alone: a plain register write carries 8 here
        // although the datagram has 16 bytes.
        put_u16(bytes, 4, static_cast<uint16_t>(payload_bytes));
        put_u16(bytes, 6, request_id);
        return bytes;
    }

    uint8_t ack_flags(Ack ack)
    {
        return ack == Ack::Required ? FLAG_ACK_REQUIRED : 0;
    }

    // Copies a text field of the discovery block into a record field of `width` bytes, keeping the
    // last byte zero.
    void copy_text(
        const zcp_msg& msg, std::size_t offset, std::size_t source_width, char* target, std::size_t width)
    {
        // One byte is held back for the terminator, so a full 32-byte field copied into a 32-byte
        // target keeps 31 characters. The width must be at least 1, or the subtraction wraps
        // around.
        const std::size_t count = std::min(source_width, width - 1);
        const auto* source = reinterpret_cast<const char*>(msg.bytes.data() + offset);
        // A field that fills its whole width has no zero byte on the wire, hence the bounded
        // length search.
        const std::size_t length = strnlen(source, count);
        std::memcpy(target, source, length);
        std::memset(target + length, 0, width - length);
    }

} // namespace

uint16_t next_request_id(uint16_t& counter)
{
    counter = static_cast<uint16_t>(counter + 1);
    return counter;
}

QByteArray build_discovery(uint16_t request_id)
{
    return command(request_id, FLAGS_BROADCAST_COMMAND, CMD_DISCOVERY, 0);
}

QByteArray build_force_ip(
    uint16_t request_id, const uint8_t* mac, uint32_t ip_key, uint32_t mask_key, uint32_t gateway_key)
{
    QByteArray bytes = command(request_id, FLAGS_BROADCAST_COMMAND, CMD_FORCEIP, FORCEIP_SIZE - HEADER_SIZE);
    // These four copies must not go through put_u32(): the values already hold their bytes in wire
    // order, and a conversion would reverse them on a little-endian host. Payload bytes between
    // the fields stay zero from command().
    std::memcpy(bytes.data() + FORCEIP_MAC, mac, 6);
    std::memcpy(bytes.data() + FORCEIP_IP, &ip_key, 4);
    std::memcpy(bytes.data() + FORCEIP_MASK, &mask_key, 4);
    std::memcpy(bytes.data() + FORCEIP_GATEWAY, &gateway_key, 4);
    return bytes;
}

QByteArray build_read_regs(uint16_t request_id, const REG_ADDR_LIST& regs)
{
    // The limited count sizes the payload as well as the loop, so header and content agree: three
    // registers give a payload of 12 and a datagram of 20 bytes. An empty list gives a bare
    // header.
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(regs.size()), MAX_READREG_COUNT);
    QByteArray bytes = command(request_id, FLAG_ACK_REQUIRED, CMD_READREG, 4 * count);
    for (std::size_t i = 0; i < count; ++i)
        put_u32(bytes, HEADER_SIZE + 4 * i, regs[static_cast<qsizetype>(i)]);
    return bytes;
}

QByteArray build_write_reg(uint16_t request_id, uint32_t reg, uint32_t value, Ack ack, Bracket bracket)
{
    if (bracket == Bracket::None) {
        QByteArray bytes = command(request_id, ack_flags(ack), CMD_WRITEREG, 8);
        put_u32(bytes, 8, reg);
        put_u32(bytes, 12, value);
        return bytes;
    }
    QByteArray bytes = command(request_id, ack_flags(ack), CMD_WRITEREG, 24);
    // Address and value pairs in the order they are to take effect: take the lock, write the
    // register, release the lock. Travelling in one datagram under one request id, they cannot be
    // separated by another command from this queue.
    const uint32_t words[6] = { GIGE_REG_LOCK, LOCK_TAKE, reg, value, GIGE_REG_LOCK, LOCK_RELEASE };
    for (std::size_t i = 0; i < 6; ++i)
        put_u32(bytes, HEADER_SIZE + 4 * i, words[i]);
    return bytes;
}

QByteArray build_read_mem(uint16_t request_id, uint32_t address, uint32_t count_bytes)
{
    QByteArray bytes = command(request_id, FLAG_ACK_REQUIRED, CMD_READMEM, 8);
    put_u32(bytes, 8, address);
    put_u16(bytes, 12, 0);
    // The limit is applied before the narrowing cast; the other way round, a request for 65540
    // bytes would turn into one for 4.
    put_u16(bytes, 14, static_cast<uint16_t>(std::min<uint32_t>(count_bytes, MAX_MEMORY_BLOCK)));
    return bytes;
}

QByteArray build_write_mem(uint16_t request_id, uint32_t address, const QByteArray& data, Ack ack)
{
    // Data beyond the limit is dropped without notice, so a caller with more must split it and
    // advance the address itself. The payload includes the 4 address bytes: 10 data bytes give a
    // length of 14.
    const auto data_bytes = std::min<std::size_t>(static_cast<std::size_t>(data.size()), MAX_MEMORY_BLOCK);
    QByteArray bytes = command(request_id, ack_flags(ack), CMD_WRITEMEM, 4 + data_bytes);
    put_u32(bytes, 8, address);
    std::memcpy(bytes.data() + 12, data.constData(), data_bytes);
    return bytes;
}

// The offset is not checked here; the caller keeps the whole field inside the block.
uint16_t read_u16(const zcp_msg& msg, std::size_t offset)
{
    return qFromBigEndian<uint16_t>(msg.bytes.data() + offset);
}

uint32_t read_u32(const zcp_msg& msg, std::size_t offset)
{
    return qFromBigEndian<uint32_t>(msg.bytes.data() + offset);
}

AckHeader read_ack_header(const zcp_msg& msg)
{
    // The values are matched to the members by position, so this order must follow the declaration
    // of AckHeader.
    return { read_u16(msg, 0), read_u16(msg, 2), read_u16(msg, 4), read_u16(msg, 6) };
}

// Only the code decides, not the status: an acknowledge that reports an error is still an
// Acknowledge and has to be checked by the caller.
Received classify_received(const zcp_msg& msg)
{
    switch (read_u16(msg, 2)) {
    case ACK_FORCEIP:
    case ACK_READREG:
    case ACK_WRITEREG:
    case ACK_READMEM:
    case ACK_WRITEMEM:
        return Received::Acknowledge;
    case ACK_DISCOVERY:
        return read_u32(msg, DISC_CURRENT_IP) != 0 ? Received::Discovery : Received::DiscoveryWithoutAddress;
    default:
        return Received::Unexpected;
    }
}

Event parse_event(const zcp_msg& msg)
{
    Event event;
    event.command = read_u16(msg, 2);
    event.length = read_u16(msg, 4);
    // Tested first, because command 0 would otherwise count as Unexpected. In the first three
    // branches reg and value keep their zero defaults.
    if (event.command == 0) {
        event.kind = EventKind::Empty;
    } else if (event.command != CMD_EVENTDATA) {
        event.kind = EventKind::Unexpected;
    } else if (event.length != EVENTDATA_LENGTH) {
        event.kind = EventKind::WrongLength;
    } else {
        // The event id has 16 bits on the wire and is widened here; 0x0A00 and 0xC58C both fit, so
        // it can be compared with the register addresses.
        event.reg = read_u16(msg, EVENT_ID);
        event.value = read_u32(msg, EVENT_VALUE);
        event.kind = (event.reg == GIGE_REG_CCP || event.reg == GIGE_REG_LOCK) ? EventKind::ControlLock
                                                                               : EventKind::Register;
    }
    return event;
}

bool camera_info_from_discovery(const zcp_msg& msg, uint32_t pkt_delay_us, KX_CAMERA_INFO& info)
{
    // Clears whatever a reused record held. The fields below are filled in even when the function
    // ends up returning false, so the result must be checked, not the content.
    std::memset(&info, 0, sizeof info);
    info.pkt_delay = pkt_delay_us;
    const uint8_t* bytes = msg.bytes.data();
    // Kept as raw wire bytes, which makes the address usable as a key directly; ip_config below is
    // converted to a host-order number instead.
    std::memcpy(&info.ip_addr, bytes + DISC_CURRENT_IP, 4);
    std::memcpy(&info.subnet_mask, bytes + DISC_SUBNET_MASK, 4);
    std::memcpy(&info.gateway, bytes + DISC_GATEWAY, 4);
    std::memcpy(&info.spec_version, bytes + DISC_SPEC_VERSION, 4);
    std::memcpy(info.mac, bytes + DISC_MAC, 6);
    info.ip_config = read_u32(msg, DISC_IP_CONFIG_CURRENT);
    copy_text(msg, DISC_MANUFACTURER, 32, info.vendor, sizeof info.vendor);
    copy_text(msg, DISC_MODEL, 32, info.model, sizeof info.model);
    copy_text(msg, DISC_DEVICE_VERSION, 32, info.device_version, sizeof info.device_version);
    copy_text(msg, DISC_MANUFACTURER_INFO, 48, info.manufacturer_info, sizeof info.manufacturer_info);
    copy_text(msg, DISC_SERIAL, 16, info.serial_number, sizeof info.serial_number);
    copy_text(msg, DISC_USER_NAME, 16, info.user_name, sizeof info.user_name);

    // The family code is the two characters after the last dot: "10.22.AB7" gives 'A' and 'B', and
    // "10.A" gives 'A' and a zero.
    const char* last_dot = std::strrchr(info.serial_number, '.');
    if (!last_dot)
        return false;
    // The serial number ends in a zero byte, so reading two bytes past the dot stays inside it;
    // a dot at the very end gives an empty (zero) family code.
    info.family_code[0] = last_dot[1];
    info.family_code[1] = last_dot[1] != '\0' ? last_dot[2] : '\0';
    return true;
}

QString gev_status_name(uint32_t status)
{
    switch (status) {
    case GEV_STATUS_SUCCESS:
        return QStringLiteral("GEV_STATUS_SUCCESS");
    case GEV_STATUS_PACKET_RESEND:
        return QStringLiteral("GEV_STATUS_PACKET_RESEND");
    case GEV_STATUS_NOT_IMPLEMENTED:
        return QStringLiteral("GEV_STATUS_NOT_IMPLEMENTED");
    case GEV_STATUS_INVALID_PARAMETER:
        return QStringLiteral("GEV_STATUS_INVALID_PARAMETER");
    case GEV_STATUS_INVALID_ADDRESS:
        return QStringLiteral("GEV_STATUS_INVALID_ADDRESS");
    case GEV_STATUS_ACCESS_DENIED:
        return QStringLiteral("GEV_STATUS_ACCESS_DENIED");
    case GEV_STATUS_BUSY:
        return QStringLiteral("GEV_STATUS_BUSY");
    case GEV_STATUS_PACKET_NOT_AVAIL:
        return QStringLiteral("GEV_STATUS_PACKET_NOT_AVAIL");
    case GEV_STATUS_DATA_OVERRUN:
        return QStringLiteral("GEV_STATUS_DATA_OVERRUN");
    case GEV_STATUS_INVALID_HEADER:
        return QStringLiteral("GEV_STATUS_INVALID_HEADER");
    case GEV_STATUS_WRONG_CONFIG:
        return QStringLiteral("GEV_STATUS_WRONG_CONFIG");
    case GEV_STATUS_ERROR:
        return QStringLiteral("GEV_STATUS_ERROR");
    default:
        return QStringLiteral("GEV_STATUS_UNKNOWN");
    }
}

QHostAddress host_address_from_key(uint32_t ip_key)
{
    return QHostAddress(host_order_from_key(ip_key));
}

uint32_t key_from_host_address(const QHostAddress& address)
{
    bool ok = false;
    const uint32_t host_order = address.toIPv4Address(&ok);
    return ok ? key_from_host_order(host_order) : 0;
}

uint32_t key_from_host_order(uint32_t ip_host_order)
{
    return qToBigEndian(ip_host_order);
}

uint32_t host_order_from_key(uint32_t ip_key)
{
    return qFromBigEndian(ip_key);
}

} // namespace KX_COMM::ZCP
