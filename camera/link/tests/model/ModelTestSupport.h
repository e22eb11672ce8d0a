#pragma once

// Stand-ins for the camera window and the hub around kxSensor, and a log recorder.

#include "KxCamRegGroup.h"
#include "Logger.h"
#include "kxSensorHost.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>

#include <memory>
#include <utility>
#include <vector>

namespace model_test {

// The hub's two signals that kxSensor listens to.
class FakeHub : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void read_reg_complete(uint32_t ip_addr, uint32_t reg_addr);
    void unsol_msg_received(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value);
};

// A camera window: a register cache of its own and a record of what the sensor asked for.
class FakeCamera : public QObject, public kxSensorHost {
    Q_OBJECT

public:
    explicit FakeCamera(uint32_t ip_addr)
        : ip_addr(ip_addr)
    {
    }

    uint32_t get_ip_addr() const override { return ip_addr; }
    bool is_vardo() const override { return vardo; }
    bool is_stream_ready() const override { return stream_ready; }
    void start_camera_read_reg(uint32_t reg) override { single_reads.append(reg); }
    uint32_t read_camera_cache(uint32_t reg, bool* fresh) const override
    {
        if (fresh)
            *fresh = cache.contains(reg);
        return cache.value(reg);
    }
    int read_camera_registers(QSharedPointer<KxCamRegGroup> group) override
    {
        groups.append(group);
        return 0;
    }

    uint32_t ip_addr;
    bool vardo = false;
    bool stream_ready = false;
    QMap<uint32_t, uint32_t> cache;
    QList<uint32_t> single_reads;
    QList<QSharedPointer<KxCamRegGroup>> groups;
};


}  // namespace model_test
