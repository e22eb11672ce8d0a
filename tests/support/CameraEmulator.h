#pragma once

// Runs tools/camera-emulator for a test: in the cameras' namespace of the test network
// (ip netns exec "$SELVANE_CAM_NS" camera-emulator ...), with a JSON configuration, until the
// object is destroyed, also when the test fails. Offers the emulator's control channel and its
// ordered command log.

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace selvane_test {

class CameraEmulator {
public:
    CameraEmulator();
    ~CameraEmulator();
    CameraEmulator(const CameraEmulator&) = delete;
    CameraEmulator& operator=(const CameraEmulator&) = delete;

    // Starts the emulator and waits until it has bound its sockets and answers its control channel.
    // Returns false with a reason (no cameras' namespace, emulator refused its configuration, ...).
    // The bound only guards against a hang: on two loaded cores the start alone can take seconds.
    bool start(const QJsonObject& config, QString* error, int timeout_ms = 30000);
    void stop();
    bool running() const;

    // Sends one control request and waits for its reply (event loop kept running). An empty object
    // when no reply came in time. The emulator answers every request, so the wait ends with the
    // reply (or with the emulator's end): the bound only guards against a hang. An emulator kept
    // busy on two loaded cores has answered a request after more than 5 s.
    QJsonObject control(const QJsonObject& request, int timeout_ms = 30000);

    // The command log so far, in order.
    QList<QJsonObject> log() const;
    // Log entries of one kind ("command", "event", "lock_lost", "moved", "marker").
    QList<QJsonObject> log(const QString& kind) const;
    // The emulator writes its log from its own process, and some lines only after what they record
    // went out (an event, a stream frame, the end of a transfer), so the program may have acted on
    // it before the line is there: a check of the log waits for the line with one of these first.
    //
    // Waits (event loop kept running) for the first log entry after `after_seq` that matches.
    std::optional<QJsonObject> wait_for_log(const std::function<bool(const QJsonObject&)>& match,
        int timeout_ms = 5000, qint64 after_seq = 0) const;
    // Waits as above until at least `count` entries after `after_seq` match; the matching entries
    // then, in order (fewer when the bound passed first).
    QList<QJsonObject> wait_for_logs(const std::function<bool(const QJsonObject&)>& match, qsizetype count,
        int timeout_ms = 10000, qint64 after_seq = 0) const;
    // The sequence number of the last entry so far (0 for an empty log).
    qint64 last_seq() const;

    QString stderr_text() const { return error_output; }

private:
    QTemporaryDir directory;
    std::unique_ptr<QProcess> process;
    QByteArray stdout_buffer;
    QString error_output;
    int next_request_id = 1;

    std::optional<QJsonObject> take_line();
};

// A GoogleTest fixture that owns one emulator per test.
class EmulatorTest : public ::testing::Test {
protected:
    // Starts the emulator; the test fails (fatally) when it does not come up.
    void start_emulator(const QJsonObject& config);
    void TearDown() override;

    CameraEmulator emulator;
};

// "cmd" of a command log entry, and its "addresses" as numbers.
QList<uint32_t> log_addresses(const QJsonObject& entry);
QList<uint32_t> log_values(const QJsonObject& entry);

} // namespace selvane_test
