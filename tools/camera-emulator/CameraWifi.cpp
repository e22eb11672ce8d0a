/*
 * Emulates the camera's Wi-Fi settings and its network scan. Two free functions declare the
 * registers and memory buffers with their start values, and small write hooks limit what some of
 * the registers accept. The CameraWifi object adds the behaviour over time: writing 1 to the scan
 * register empties the result buffer and starts a timer, and when it runs out the results appear
 * and are logged. Those results are packed once, in the constructor, so each scan shows the same
 * list. check_access_points() is the test for a configured list before it gets that far.
 */
#include "CameraWifi.h"

#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "ZcpConstants.h"

#include <QJsonArray>
#include <QJsonObject>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    // Like the two hooks below, a refusal returns before stored is assigned, so the hook passes on
    // no new value.
    uint16_t wifi_write_addressing(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        if (value != CameraWifi::DHCP && value != CameraWifi::STATIC_ADDRESS)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        stored = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    uint16_t wifi_write_security(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        if (value > 7)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        stored = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    // 0 is accepted as well, but it neither starts a scan nor stops one that is running.
    uint16_t wifi_write_scan(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        if (value > 1)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        stored = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    // Gives every Wi-Fi register the same guard, Controlled. Rows without a hook leave on_write
    // null.
    RegisterDecl wifi_row(uint32_t address, const char* name, Access access, uint32_t value, WriteHook on_write = nullptr)
    {
        return RegisterDecl { address, QLatin1StringView(name), access, Guard::Controlled, value, nullptr, on_write };
    }

} // namespace

QList<RegisterDecl> wifi_registers(const CameraConfig& setup)
{
    return {
        wifi_row(CameraWifi::REG_STATUS, "wifi_status", Access::ReadOnly, setup.wifi ? 1u : 0u),
        wifi_row(CameraWifi::REG_ADDRESSING, "wifi_addressing", Access::ReadWrite, CameraWifi::DHCP,
            wifi_write_addressing),
        wifi_row(CameraWifi::REG_ADDRESS, "wifi_address", Access::ReadWrite, 0xC0A80164u), // 192.168.1.100
        wifi_row(CameraWifi::REG_NETMASK, "wifi_netmask", Access::ReadWrite, 0xFFFFFF00u),
        wifi_row(CameraWifi::REG_GATEWAY, "wifi_gateway", Access::ReadWrite, 0xC0A80101u),
        wifi_row(CameraWifi::REG_SECURITY, "wifi_security", Access::ReadWrite, 3, wifi_write_security),
        wifi_row(CameraWifi::REG_START_SCAN, "wifi_start_scan", Access::ReadWrite, 0, wifi_write_scan),
    };
}

QList<MemoryBufferDecl> wifi_buffers(const CameraConfig&)
{
    return {
        MemoryBufferDecl { CameraWifi::BUFFER_SSID, QStringLiteral("wifi_ssid"), CameraWifi::SSID_BYTES, true,
            QByteArrayLiteral("bench-ap") },
        MemoryBufferDecl { CameraWifi::BUFFER_PASSPHRASE, QStringLiteral("wifi_passphrase"),
            CameraWifi::PASSPHRASE_BYTES, true, {} },
        MemoryBufferDecl { CameraWifi::BUFFER_SCAN, QStringLiteral("wifi_scan_results"), CameraWifi::SCAN_BYTES,
            false, {} },
    };
}

QJsonArray CameraWifi::default_access_points()
{
    return {
        QJsonObject { { "ssid", "bench-ap" }, { "security", 3 }, { "quality", 82 } },
        QJsonObject { { "ssid", "lab-guest" }, { "security", 1 }, { "quality", 47 } },
        QJsonObject { { "ssid", "field-link" }, { "security", 2 }, { "adhoc", true }, { "quality", 12 } },
    };
}

bool CameraWifi::check_access_points(const QJsonValue& value, QString* error)
{
    // A missing list is fine and leaves error untouched. An empty array passes as well.
    if (value.isUndefined())
        return true;
    if (!value.isArray() || value.toArray().size() > SCAN_BYTES / RECORD_BYTES) {
        *error = QStringLiteral("\"access_points\" is a list of at most 14 access points");
        return false;
    }
    // The name is measured in UTF-8 bytes, not characters: eleven characters of three bytes each
    // make 33 and are refused. Security and quality must fit the single byte that scan_records()
    // gives them. A missing or non-numeric one counts as 0.
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonObject point = entry.toObject();
        const int security = point.value(QLatin1StringView("security")).toInt(0);
        const int quality = point.value(QLatin1StringView("quality")).toInt(0);
        if (!entry.isObject() || !point.value(QLatin1StringView("ssid")).isString()
            || point.value(QLatin1StringView("ssid")).toString().toUtf8().size() > 32 || security < 0 || security > 255
            || quality < 0 || quality > 255) {
            *error = QStringLiteral("an access point is {\"ssid\": up to 32 bytes, \"security\": 0-3, \"adhoc\": "
                                    "bool, \"quality\": 0-100}");
            return false;
        }
    }
    return true;
}

// Builds the whole buffer, zero-filled, with one fixed-size record per access point: the name from
// byte 0, security at 33, the ad hoc flag at 34 and quality at 35. Unused records stay zero.
QByteArray CameraWifi::scan_records(const QJsonArray& access_points)
{
    QByteArray records(SCAN_BYTES, '\0');
    int offset = 0;
    for (const QJsonValue& entry : access_points) {
        // Stops before a record that would not fit whole, so a list that is too long is cut and
        // the buffer keeps its size.
        if (offset + RECORD_BYTES > SCAN_BYTES)
            break;
        const QJsonObject point = entry.toObject();
        // At most 32 bytes, so byte 32 of the record stays zero and ends even the longest name.
        const QByteArray name = point.value(QLatin1StringView("ssid")).toString().toUtf8().left(32);
        // Replaces as many bytes as it inserts; any other length would shift the records behind
        // it.
        records.replace(offset, name.size(), name);
        records[offset + 33] = static_cast<char>(point.value(QLatin1StringView("security")).toInt(0));
        records[offset + 34] = point.value(QLatin1StringView("adhoc")).toBool(false) ? 1 : 0;
        records[offset + 35] = static_cast<char>(point.value(QLatin1StringView("quality")).toInt(0));
        offset += RECORD_BYTES;
    }
    return records;
}

CameraWifi::CameraWifi(EmulatedCamera* camera, CommandLog& log, const QJsonArray& access_points, int scan_delay_ms)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , results(scan_records(access_points))
{
    setObjectName(QStringLiteral("camera_wifi"));
    scan_timer.setSingleShot(true);
    scan_timer.setInterval(std::max(scan_delay_ms, 0));
    // The lambda names the members through this, because the constructor's parameters of the same
    // names hide them and are not captured. The logged count is capped like the packed records, so
    // 20 configured points are logged as 14.
    connect(&scan_timer, &QTimer::timeout, this, [this, count = access_points.size()] {
        this->camera->set_memory_content(BUFFER_SCAN, results);
        this->log.write({ { QStringLiteral("kind"), QStringLiteral("wifi_scan") },
            { QStringLiteral("camera"), this->camera->address().toString() },
            { QStringLiteral("access_points"), static_cast<int>(std::min<qsizetype>(count, SCAN_BYTES / RECORD_BYTES)) } });
    });
    connect(camera, &EmulatedCamera::register_written, this, &CameraWifi::register_written);
}

CameraWifi* CameraWifi::of(EmulatedCamera* camera)
{
    // Looks among the camera's direct children for the name set in the constructor. A null camera
    // gives null.
    return camera ? camera->findChild<CameraWifi*>(QStringLiteral("camera_wifi"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void CameraWifi::register_written(uint32_t address, uint32_t value)
{
    if (address != REG_START_SCAN || value != 1)
        return;
    // A new scan forgets the last one's results until its own show.
    camera->set_memory_content(BUFFER_SCAN, QByteArray(SCAN_BYTES, '\0'));
    // Starting a running timer begins its delay again. With a delay of 500 ms, a second request
    // after 300 ms moves the results to 800 ms, and they are logged once.
    scan_timer.start();
}

} // namespace emu

#include "moc_CameraWifi.cpp"
