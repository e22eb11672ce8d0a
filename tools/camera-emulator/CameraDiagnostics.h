#pragma once

#include "MemoryBuffers.h"
#include "RegisterMap.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

class CommandLog;
class EmulatedCamera;
struct CameraConfig;

// The health and register-console side of a camera.
//
// Newer camera:
//   WRITEREG 0xC0C0 := 0  builds the telemetry document (any other value: 0x8002); READMEM 0xC0C0
//                         (up to 536 bytes) returns it as compact UTF-8 JSON, zero-padded. The 22
//                         members come from the configuration's "telemetry" object or from defaults
//                         that drift a little with every trigger; numbers are rounded to two
//                         decimals. Every trigger is logged ("kind": "telemetry").
//   WRITEMEM 0xC0DC       one JSON request of the FPGA register console:
//                           {"poke": false, "reg": N}            reply {"value": V} (signed 32-bit)
//                           {"poke": true, "reg": N, "value": V} reply {"status": 0}
//                         an unaligned or out-of-range "reg" (FPGA space 0..0xFFFC, 4-byte aligned)
//                         gets the reply {"error": "no such register"}. Not JSON, no "poke" or "reg",
//                         or a "value" outside 0..4294967295: status 0x8002 and nothing changes.
//                         READMEM 0xC0DC returns the last reply. Logged as "kind": "peek_poke".
//                         Configuration "fpga_registers": {"0x10": 255} presets FPGA words.
// Older camera:
//   0xC2A8                board temperatures, read-only: component side in bits 31-16, imager side
//                         in bits 15-0, tenths of a degree; default (412 << 16) | 385.
inline constexpr uint32_t REG_TELEMETRY_JSON = 0xC0C0;
inline constexpr uint32_t REG_PEEK_POKE_JSON = 0xC0DC;
inline constexpr uint32_t REG_BOARD_TEMPS = 0xC2A8;
inline constexpr int DIAGNOSTICS_BUFFER_BYTES = 512;
// The largest document the camera serves (one byte of the 512 stays for the NUL).
inline constexpr int TELEMETRY_DOCUMENT_LIMIT = 511;
inline constexpr uint32_t FPGA_REGISTER_END = 0x10000;

QList<RegisterDecl> diagnostics_registers(const CameraConfig& setup);
QList<MemoryBufferDecl> diagnostics_buffers(const CameraConfig& setup);
// Checks the configuration's "telemetry" object and "fpga_registers" map; false and an error text
// for values the camera cannot use.
bool check_diagnostics_config(
    const QJsonObject& telemetry, const QJsonObject& fpga_registers, QString* error);

class CameraDiagnostics : public QObject {
    Q_OBJECT

public:
    // Made as a child of a newer camera (found again with of()).
    CameraDiagnostics(EmulatedCamera* camera, CommandLog& log, const QJsonObject& telemetry,
        const QJsonObject& fpga_registers);
    static CameraDiagnostics* of(EmulatedCamera* camera);

    // The document the next trigger would build (without drifting the defaults).
    QByteArray telemetry_document() const;
    // The control channel's `telemetry`: {set: {member: value}, remove: [members], raw: text|null}.
    // False and an error when a set would make the document longer than 511 bytes, or a field is
    // of the wrong type; nothing changes then.
    bool change(const QJsonObject& request, QString* error);
    // A peek/poke request written to 0xC0DC: the acknowledge status.
    uint16_t request(const QByteArray& document);
    uint32_t fpga_register(uint32_t reg) const { return fpga.value(reg, 0); }

private:
    void trigger();
    QJsonObject members() const;

    EmulatedCamera* camera;
    CommandLog& log;
    QJsonObject fixed; // configured or set members
    QStringList removed; // members left out of the document
    std::optional<QByteArray> raw; // served in place of the document
    QMap<uint32_t, uint32_t> fpga;
    uint32_t triggers = 0;
};

} // namespace emu
