#pragma once

// What kxSensor needs of the camera window that owns it. The camera window (CameraMDI) implements
// this next to its QWidget base; kxSensor finds it by casting its Qt parent. GUI thread only.

#include "KxCamRegGroup.h"

#include <QSharedPointer>

#include <cstdint>

class kxSensorHost {
public:
    virtual ~kxSensorHost() = default;

    // The camera's u32 IP key as the hub signals it.
    virtual uint32_t get_ip_addr() const = 0;
    // True for a camera of the older generation.
    virtual bool is_vardo() const = 0;
    // True once the camera's stream channel is ready (CameraMDI::stream_ready).
    virtual bool is_stream_ready() const = 0;
    // Asks the hub to read one register; the answer comes as the hub's read_reg_complete.
    virtual void start_camera_read_reg(uint32_t reg) = 0;
    // The cached value of reg (0 when none); fresh may be null.
    virtual uint32_t read_camera_cache(uint32_t reg, bool* fresh) const = 0;
    // Reads a register group; each register's answer comes as the hub's read_reg_complete.
    virtual int read_camera_registers(QSharedPointer<KxCamRegGroup> group) = 0;

protected:
    kxSensorHost() = default;
    kxSensorHost(const kxSensorHost&) = default;
    kxSensorHost& operator=(const kxSensorHost&) = default;
};
