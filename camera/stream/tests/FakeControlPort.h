#pragma once

// Stands in for the camera's control socket: records every register write of the receiver and
// signals it, so tests can await flow-control writes.

#include "StreamControlPort.h"

#include <QHostAddress>
#include <QObject>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace stream_test {

struct RegisterWrite {
    uint32_t ip = 0;
    uint32_t reg = 0;
    uint32_t value = 0;
    bool ack = false;
    bool bracket = false;
    bool operator==(const RegisterWrite&) const = default;
};

class FakeControlPort : public QObject, public KX_STREAM::StreamControlPort {
    Q_OBJECT

public:
    explicit FakeControlPort(const QHostAddress& camera)
        : key_(qToBigEndian(camera.toIPv4Address()))
    {
    }

    uint32_t camera_key() const override { return key_; }
    bool is_offline() const override { return offline; }
    QHostAddress local_address() const override { return local; }
    int write_reg(uint32_t ip, uint32_t reg, uint32_t value, bool ack, bool bracket) override
    {
        writes.push_back(RegisterWrite{ip, reg, value, ack, bracket});
        emit written(reg, value);
        return 0;
    }

    // Writes of one register, in order.
    std::vector<uint32_t> values_of(uint32_t reg) const
    {
        std::vector<uint32_t> out;
        for (const auto& w : writes)
            if (w.reg == reg)
                out.push_back(w.value);
        return out;
    }

    bool offline = false;
    QHostAddress local;
    std::vector<RegisterWrite> writes;

signals:
    void written(uint32_t reg, uint32_t value);

private:
    uint32_t key_;
};

}  // namespace stream_test
