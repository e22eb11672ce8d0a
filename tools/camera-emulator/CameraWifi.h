#pragma once

#include "CameraConfig.h"
#include "RegisterMap.h"

#include <QObject>
#include <QTimer>

#include <cstdint>

namespace emu {

class CommandLog;
class EmulatedCamera;

// The camera's Wi-Fi interface.
//
//   0xC380  status, bit 0: the camera has Wi-Fi ("wifi": false clears it)
//   0xC310  addressing: 0x02000000 DHCP, 0x01000000 static (others 0x8002)
//   0xC314, 0xC318, 0xC31C  static address, net mask, gateway (first octet most significant; kept
//           as written)
//   0xC588  security: bits 0-1 index, bit 2 ad hoc (above 7: 0x8002)
//   0xC320  network name, 32-byte buffer; 0xC340 passphrase, 65-byte buffer
//   0xC384  := 1 starts a scan: the 512-byte 0xC388 is cleared and, scan_ms later (time-scaled),
//           holds the configured access points ("access_points") as 36-byte records (name of at
//           most 32 bytes with its NUL in 33, security index, ad hoc, quality in percent), zeros
//           after them; at most 14 records. Other values 0x8002.
// Each scan logs a `"kind": "wifi_scan"` line when its results show.
class CameraWifi : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t REG_STATUS = 0xC380;
    static constexpr uint32_t REG_ADDRESSING = 0xC310;
    static constexpr uint32_t REG_ADDRESS = 0xC314;
    static constexpr uint32_t REG_NETMASK = 0xC318;
    static constexpr uint32_t REG_GATEWAY = 0xC31C;
    static constexpr uint32_t REG_SECURITY = 0xC588;
    static constexpr uint32_t REG_START_SCAN = 0xC384;
    static constexpr uint32_t BUFFER_SSID = 0xC320;
    static constexpr uint32_t BUFFER_PASSPHRASE = 0xC340;
    static constexpr uint32_t BUFFER_SCAN = 0xC388;
    static constexpr int SSID_BYTES = 32;
    static constexpr int PASSPHRASE_BYTES = 65;
    static constexpr int SCAN_BYTES = 512;
    static constexpr int RECORD_BYTES = 36;
    static constexpr uint32_t DHCP = 0x02000000u;
    static constexpr uint32_t STATIC_ADDRESS = 0x01000000u;
    static constexpr int scan_ms = 1000;

    // Made as a child of the camera (found again with of()).
    CameraWifi(EmulatedCamera* camera, CommandLog& log, const QJsonArray& access_points, int scan_delay_ms);
    static CameraWifi* of(EmulatedCamera* camera);

    // The scan buffer's content for a list of access points (configuration form).
    static QByteArray scan_records(const QJsonArray& access_points);
    // The access points a camera lists when none are configured.
    static QJsonArray default_access_points();
    // Checks "access_points" of the configuration; false with an error text.
    static bool check_access_points(const QJsonValue& value, QString* error);

private:
    void register_written(uint32_t address, uint32_t value);

    EmulatedCamera* camera;
    CommandLog& log;
    QByteArray results;
    QTimer scan_timer;
};

QList<RegisterDecl> wifi_registers(const CameraConfig& setup);
QList<MemoryBufferDecl> wifi_buffers(const CameraConfig& setup);

} // namespace emu
