#pragma once

// The camera's write statuses as the save engine's log lines and messages name them (the names of
// the status codes; "NO STATUS" when the hub recorded none).

#include <QString>

#include <cstdint>

namespace SAVE_ENGINE_TEXT {

inline QString gev_status_name(uint32_t status)
{
    switch (status) {
    case 0: return QStringLiteral("GEV_STATUS_SUCCESS");
    case 0x8001: return QStringLiteral("GEV_STATUS_NOT_IMPLEMENTED");
    case 0x8002: return QStringLiteral("GEV_STATUS_INVALID_PARAMETER");
    case 0x8003: return QStringLiteral("GEV_STATUS_INVALID_ADDRESS");
    case 0x8004: return QStringLiteral("GEV_STATUS_WRITE_PROTECT");
    case 0x8006: return QStringLiteral("GEV_STATUS_ACCESS_DENIED");
    case 0x8007: return QStringLiteral("GEV_STATUS_BUSY");
    case 0xFFFFFFFFu: return QStringLiteral("NO STATUS");
    default: return QStringLiteral("0x%1").arg(status, 4, 16, QLatin1Char('0'));
    }
}

} // namespace SAVE_ENGINE_TEXT
