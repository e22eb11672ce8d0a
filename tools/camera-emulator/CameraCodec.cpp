/*
 * Translates between control-channel datagrams and the emulator's own structures, keeping no state
 * between calls. An incoming datagram goes through decode_command first, which checks the header
 * and cuts out the payload; the parser for that command then takes the payload apart, returning
 * nullopt if its size is wrong. For the answer, a payload builder makes the body and encode_ack
 * puts the header in front. Events are built whole by encode_event. Numbers are big-endian
 * throughout.
 */
#include "CameraCodec.h"

#include "Identity.h"
#include "ZcpConstants.h"

#include <QtEndian>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    // Doesn't check the range itself; callers test the size first. The casts to uint8_t matter
    // because char may be signed, and a byte such as 0x80 would otherwise spread its sign over the
    // high bits. The bytes 0x01 0x02 give 0x0102 = 258.
    uint16_t be16(const QByteArray& bytes, qsizetype offset)
    {
        return static_cast<uint16_t>(
            (static_cast<uint8_t>(bytes[offset]) << 8) | static_cast<uint8_t>(bytes[offset + 1]));
    }

    uint32_t be32(const QByteArray& bytes, qsizetype offset)
    {
        return (static_cast<uint32_t>(be16(bytes, offset)) << 16) | be16(bytes, offset + 2);
    }

    void append16(QByteArray& bytes, uint16_t value)
    {
        bytes.append(static_cast<char>(value >> 8));
        bytes.append(static_cast<char>(value & 0xFF));
    }

    void append32(QByteArray& bytes, uint32_t value)
    {
        append16(bytes, static_cast<uint16_t>(value >> 16));
        append16(bytes, static_cast<uint16_t>(value & 0xFFFF));
    }

    // A text field of `width` bytes: the UTF-8 text cut to fit, zero-padded.
    QByteArray text_field(const QString& text, qsizetype width)
    {
        // The cut counts bytes, not characters. With a width of 16, a three-byte text gets 13
        // zeros, while one of 16 bytes or more fills the field and leaves no terminating zero.
        QByteArray field = text.toUtf8().left(width);
        field.append(QByteArray(width - field.size(), '\0'));
        return field;
    }

} // namespace

// The header fields are filled in before the key and length are checked, so with those two errors
// the caller still has the code and request id. A datagram that is too short leaves them at their
// defaults, and the payload is set only on success.
Decoded decode_command(const QByteArray& datagram)
{
    Decoded result;
    if (datagram.size() < 8) {
        result.error = DecodeError::TooShort;
        return result;
    }
    Command& command = result.command;
    command.flags = static_cast<uint8_t>(datagram[1]);
    command.code = be16(datagram, 2);
    command.length = be16(datagram, 4);
    command.request_id = be16(datagram, 6);
    if (static_cast<uint8_t>(datagram[0]) != Z::KEY) {
        result.error = DecodeError::BadKey;
        return result;
    }
    // The length field counts the payload alone and must match exactly: a length of 4 needs a
    // datagram of 12 bytes, and trailing bytes are refused too.
    if (datagram.size() != 8 + command.length) {
        result.error = DecodeError::LengthMismatch;
        return result;
    }
    command.payload = datagram.mid(8);
    return result;
}

QString decode_error_text(DecodeError error)
{
    switch (error) {
    case DecodeError::None:
        return QStringLiteral("none");
    case DecodeError::TooShort:
        return QStringLiteral("shorter than a header");
    case DecodeError::BadKey:
        return QStringLiteral("key is not 0x42");
    case DecodeError::LengthMismatch:
        return QStringLiteral("length field does not match the datagram");
    }
    // Reached only by a value outside the enumeration. Without a default case, the compiler can
    // warn when a new error has no text.
    return QStringLiteral("unknown");
}

QString command_name(uint16_t code)
{
    switch (code) {
    case Z::CMD_DISCOVERY:
        return QStringLiteral("DISCOVERY");
    case Z::CMD_FORCEIP:
        return QStringLiteral("FORCEIP");
    case Z::CMD_READREG:
        return QStringLiteral("READREG");
    case Z::CMD_WRITEREG:
        return QStringLiteral("WRITEREG");
    case Z::CMD_READMEM:
        return QStringLiteral("READMEM");
    case Z::CMD_WRITEMEM:
        return QStringLiteral("WRITEMEM");
    default:
        // Unknown codes are padded to four hex digits, so 0x86 becomes 0x0086.
        return QStringLiteral("0x%1").arg(code, 4, 16, QLatin1Char('0'));
    }
}

// Twelve payload bytes give three addresses, in request order. An empty payload is refused, so a
// returned list has at least one entry and subject_address may call first() on it.
std::optional<QList<uint32_t>> readreg_addresses(const Command& command)
{
    const qsizetype size = command.payload.size();
    if (size == 0 || size % 4 != 0)
        return std::nullopt;
    QList<uint32_t> addresses;
    for (qsizetype offset = 0; offset < size; offset += 4)
        addresses << be32(command.payload, offset);
    return addresses;
}

// Each pair is a 4-byte address followed by its 4-byte value, so 16 bytes give two pairs. As with
// reads, a returned list is never empty.
std::optional<QList<QPair<uint32_t, uint32_t>>> writereg_pairs(const Command& command)
{
    const qsizetype size = command.payload.size();
    if (size == 0 || size % 8 != 0)
        return std::nullopt;
    QList<QPair<uint32_t, uint32_t>> pairs;
    for (qsizetype offset = 0; offset < size; offset += 8)
        pairs.append({ be32(command.payload, offset), be32(command.payload, offset + 4) });
    return pairs;
}

std::optional<MemoryRead> readmem_request(const Command& command)
{
    if (command.payload.size() != 8)
        return std::nullopt;
    // The address fills bytes 0 to 3 and the count bytes 6 and 7; bytes 4 and 5 are skipped
    // without a check.
    return MemoryRead { be32(command.payload, 0), be16(command.payload, 6) };
}

std::optional<MemoryWrite> writemem_request(const Command& command)
{
    // Four bytes of address and at least one byte of data.
    if (command.payload.size() < 5)
        return std::nullopt;
    return MemoryWrite { be32(command.payload, 0), command.payload.mid(4) };
}

std::optional<ForceIp> forceip_request(const Command& command)
{
    // Offsets inside the payload: datagram offset - 8.
    if (command.payload.size() != static_cast<qsizetype>(Z::FORCEIP_SIZE - Z::HEADER_SIZE))
        return std::nullopt;
    ForceIp request;
    request.mac = command.payload.mid(Z::FORCEIP_MAC - 8, 6);
    request.ip = be32(command.payload, Z::FORCEIP_IP - 8);
    request.mask = be32(command.payload, Z::FORCEIP_MASK - 8);
    request.gateway = be32(command.payload, Z::FORCEIP_GATEWAY - 8);
    return request;
}

// Picks one address to stand for the whole command, the first one for register reads and writes.
// Commands without an address, and payloads their parser refuses, give nullopt.
std::optional<uint32_t> subject_address(const Command& command)
{
    switch (command.code) {
    case Z::CMD_READREG:
        if (const auto addresses = readreg_addresses(command))
            return addresses->first();
        return std::nullopt;
    case Z::CMD_WRITEREG:
        if (const auto pairs = writereg_pairs(command)) {
            // A write wrapped in two writes of the lock register is really about the middle one:
            // lock, 0xC028, lock gives 0xC028. With any other number of pairs the first address is
            // taken.
            const bool bracketed = pairs->size() == 3 && pairs->first().first == Z::GIGE_REG_LOCK
                && pairs->last().first == Z::GIGE_REG_LOCK;
            return bracketed ? pairs->at(1).first : pairs->first().first;
        }
        return std::nullopt;
    case Z::CMD_READMEM:
        if (const auto request = readmem_request(command))
            return request->address;
        return std::nullopt;
    case Z::CMD_WRITEMEM:
        if (const auto request = writemem_request(command))
            return request->address;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The status takes the two bytes that hold key and flags in a command, and the answer's code is
// the command's plus one. The request id has to be the command's own, so that the sender can match
// the answer. The length field has 16 bits, so a payload may not exceed 65535 bytes.
QByteArray encode_ack(uint16_t status, uint16_t command_code, uint16_t request_id, const QByteArray& payload)
{
    QByteArray bytes;
    bytes.reserve(8 + payload.size());
    append16(bytes, status);
    append16(bytes, static_cast<uint16_t>(command_code + 1));
    append16(bytes, static_cast<uint16_t>(payload.size()));
    append16(bytes, request_id);
    bytes.append(payload);
    return bytes;
}

QByteArray readreg_payload(const QList<uint32_t>& values)
{
    QByteArray payload;
    for (const uint32_t value : values)
        append32(payload, value);
    return payload;
}

// Two zero bytes come before the index, so 3 is sent as 00 00 00 03.
QByteArray index_payload(uint16_t index)
{
    QByteArray payload;
    append16(payload, 0);
    append16(payload, index);
    return payload;
}

// The address is repeated ahead of the data, making the payload four bytes longer than what was
// read.
QByteArray readmem_payload(uint32_t address, const QByteArray& data)
{
    QByteArray payload;
    append32(payload, address);
    payload.append(data);
    return payload;
}

QByteArray discovery_payload(const Identity& identity)
{
    // Sized for the whole datagram, header included, so that the DISC offsets apply unchanged. The
    // last line drops the 8 header bytes again, since encode_ack adds its own.
    QByteArray bytes(static_cast<qsizetype>(Z::DISCOVERY_ACK_SIZE), '\0');
    auto put32 = [&bytes](std::size_t offset, uint32_t value) { qToBigEndian(value, bytes.data() + offset); };
    qToBigEndian(identity.spec_major, bytes.data() + Z::DISC_SPEC_VERSION);
    qToBigEndian(identity.spec_minor, bytes.data() + Z::DISC_SPEC_VERSION + 2);
    put32(Z::DISC_DEVICE_MODE, 0x80000001); // big-endian registers, transmitter class, UTF-8
    // Replacing keeps the buffer's size only if the new bytes are as many as the old. The address
    // must therefore have six bytes, and text_field pads each text to its exact width; otherwise
    // all later fields would shift.
    bytes.replace(Z::DISC_MAC, 6, identity.mac.left(6));
    put32(Z::DISC_IP_CONFIG_OPTIONS, 0x00000007);
    put32(Z::DISC_IP_CONFIG_CURRENT, identity.ip_config);
    put32(Z::DISC_CURRENT_IP, identity.ip);
    put32(Z::DISC_SUBNET_MASK, identity.mask);
    put32(Z::DISC_GATEWAY, identity.gateway);
    bytes.replace(Z::DISC_MANUFACTURER, 32, text_field(identity.manufacturer, 32));
    bytes.replace(Z::DISC_MODEL, 32, text_field(identity.model, 32));
    bytes.replace(Z::DISC_DEVICE_VERSION, 32, text_field(identity.device_version, 32));
    bytes.replace(Z::DISC_MANUFACTURER_INFO, 48, text_field(identity.manufacturer_info, 48));
    bytes.replace(Z::DISC_SERIAL, 16, text_field(identity.serial_number, 16));
    bytes.replace(Z::DISC_USER_NAME, 16, text_field(identity.user_name, 16));
    return bytes.mid(8);
}

// The body after the 8-byte header is always 20 bytes: four 16-bit fields, the timestamp in two
// 32-bit halves with the high one first, and the value. The length constant has to agree with that
// when a field is added or removed.
QByteArray encode_event(uint16_t request_id, uint32_t reg, uint32_t value, uint64_t timestamp)
{
    QByteArray bytes;
    bytes.append(static_cast<char>(Z::KEY));
    bytes.append('\0'); // the program sends no acknowledge for events
    append16(bytes, Z::CMD_EVENTDATA);
    append16(bytes, Z::EVENTDATA_LENGTH);
    append16(bytes, request_id);
    append16(bytes, 0); // reserved
    // Only the low half of the register address fits, so 0xC028 is sent whole, while an address
    // above 0xFFFF would lose its upper 16 bits.
    append16(bytes, static_cast<uint16_t>(reg & 0xFFFF)); // event id
    append16(bytes, 0); // stream channel index
    append16(bytes, 0); // block id
    append32(bytes, static_cast<uint32_t>(timestamp >> 32));
    append32(bytes, static_cast<uint32_t>(timestamp & 0xFFFFFFFF));
    append32(bytes, value);
    return bytes;
}

} // namespace emu
