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

class LogRecorder final : public KX_LOG::Destination {
public:
    void write(const QString& line, KX_LOG::Level level) override { lines.emplace_back(level, line); }
    bool isValid() const override { return true; }

    bool contains(KX_LOG::Level level, const QString& text) const
    {
        for (const auto& [line_level, line] : lines) {
            if (line_level == level && line.contains(text))
                return true;
        }
        return false;
    }

    std::vector<std::pair<KX_LOG::Level, QString>> lines;
};

// Records every log line, at every level, while it lives.
class ScopedLogRecorder {
public:
    ScopedLogRecorder()
        : recorder(std::make_shared<LogRecorder>())
        , previous_level(KX_LOG::Logger::instance().loggingLevel())
    {
        KX_LOG::Logger::instance().setLoggingLevel(KX_LOG::Level::Trace);
        KX_LOG::Logger::instance().addDestination(recorder);
    }
    ~ScopedLogRecorder()
    {
        KX_LOG::Logger::instance().removeDestination(recorder);
        KX_LOG::Logger::instance().setLoggingLevel(previous_level);
    }
    ScopedLogRecorder(const ScopedLogRecorder&) = delete;
    ScopedLogRecorder& operator=(const ScopedLogRecorder&) = delete;

    const LogRecorder& operator*() const { return *recorder; }
    const LogRecorder* operator->() const { return recorder.get(); }

private:
    std::shared_ptr<LogRecorder> recorder;
    KX_LOG::Level previous_level;
};

}  // namespace model_test
