#pragma once

// The camera's side of the control protocol: decodes the commands a camera receives and encodes
// the acknowledges and events it sends. Written independently of the program's codec (only the
// numeric constants are shared), so that a fault on one side is not mirrored on the other.
// Pure functions: no sockets, no clocks.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

struct Identity;

// One received command, decoded.
struct Command {
    uint8_t flags = 0;
    uint16_t code = 0;
    uint16_t length = 0; // payload length from the header
    uint16_t request_id = 0;
    QByteArray payload; // exactly `length` bytes

    bool ack_required() const { return (flags & 0x01) != 0; }
};

// Why a datagram is not a command.
enum class DecodeError { None, TooShort, BadKey, LengthMismatch };

struct Decoded {
    DecodeError error = DecodeError::None;
    Command command;
};

Decoded decode_command(const QByteArray& datagram);
QString decode_error_text(DecodeError error);
QString command_name(uint16_t code);

// Payload readers (big-endian). Each returns nothing when the payload has the wrong shape.
std::optional<QList<uint32_t>> readreg_addresses(const Command& command);
std::optional<QList<QPair<uint32_t, uint32_t>>> writereg_pairs(const Command& command);
struct MemoryRead {
    uint32_t address = 0;
    uint16_t count = 0;
};
std::optional<MemoryRead> readmem_request(const Command& command);
struct MemoryWrite {
    uint32_t address = 0;
    QByteArray data;
};
std::optional<MemoryWrite> writemem_request(const Command& command);
struct ForceIp {
    QByteArray mac; // 6 bytes
    uint32_t ip = 0; // host order (first octet in the top byte)
    uint32_t mask = 0;
    uint32_t gateway = 0;
};
std::optional<ForceIp> forceip_request(const Command& command);

// The register or memory address a command is about, for fault rules: the first address of a
// READREG/READMEM/WRITEMEM, the written register of a WRITEREG (inside a 0xC58C bracket, the one
// between take and release).
std::optional<uint32_t> subject_address(const Command& command);

// Acknowledge builders: 8-byte header (status, command + 1, length, request id) plus payload.
QByteArray encode_ack(uint16_t status, uint16_t command_code, uint16_t request_id, const QByteArray& payload);
QByteArray readreg_payload(const QList<uint32_t>& values);
// WRITEREG/WRITEMEM acknowledge payload: 16 reserved bits, then a 16-bit index (registers or
// bytes written).
QByteArray index_payload(uint16_t index);
QByteArray readmem_payload(uint32_t address, const QByteArray& data);
// The 248-byte payload of the 256-byte DISCOVERY acknowledge.
QByteArray discovery_payload(const Identity& identity);
// EVENTDATA (28 bytes): the changed register's low 16 bits as event id at +10, its value at +24.
QByteArray encode_event(uint16_t request_id, uint32_t reg, uint32_t value, uint64_t timestamp);

} // namespace emu
