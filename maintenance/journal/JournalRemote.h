#pragma once

// The remote journal runner: one SSH session (libssh) to the camera, and a reader thread of its own
// that streams the running command's output. Every libssh call on the session is made under
// `channel_lock`.
//
// The output goes to the consumer's thread as queued bytesAvailable signals. At most
// IN_FLIGHT_BYTES of them are on their way at a time: past that the reader waits until the consumer
// reports them taken (consumed()), so that a camera writing faster than the consumer reads is held
// back by the SSH window instead of its output piling up in the event queue.

#include "KxJournalCtl.h"
#include "SourceText.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

struct ssh_session_struct;
struct ssh_channel_struct;

namespace KX_JOURNALCTL {

class jcRemote : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 IN_FLIGHT_BYTES = 4 * 1024 * 1024;

    explicit jcRemote(QObject* parent = nullptr);
    ~jcRemote() override;

    // Connects (5 s at most), checks the host key, logs in and starts the reader.
    bool setSecurity(const SSH_SETTINGS* settings);
    // Replaces the running command: its channel is closed, a new one opened (1 s at most) and the
    // command started on it. False when no channel could be opened.
    bool run(const QByteArray& command, quint64 generation);
    // One command on a channel of its own, to its end (10 s at most).
    QString runAndWait(const QByteArray& command);
    bool isRunning();
    // Ends the reader thread and closes the channel; the session stays until the destructor.
    void close();
    bool isIdle() const { return idle.load(); }
    // The consumer has taken `bytes` of what bytesAvailable delivered (any thread).
    void consumed(qint64 bytes);
    // What has been delivered and not yet taken; the most that ever was (tests).
    qint64 inFlight() const { return in_flight.load(); }
    qint64 mostInFlight() const { return most_in_flight.load(); }
    // How many times the reader has looked at its channel (tests: it does not while idle).
    quint64 polls() const { return poll_count.load(); }

    QString errorString() const { return error_text.shown; }
    // The same in the source language, for the log.
    QString errorLogText() const { return error_text.logged; }
    LoginFailure failure() const { return login_failure; }

signals:
    void bytesAvailable(quint64 generation, const QByteArray& data);
    // The command's output has ended: its exit status (-1 when none came, as when the connection
    // was lost or the command was ended by a signal) and the end of its error output.
    void ended(quint64 generation, int exit_status, const QByteArray& error_output);

private:
    bool fail(LoginFailure why, const KX_LOG::UserText& text);
    bool checkHostKey(const SSH_SETTINGS* settings);
    ssh_channel_struct* openChannelLocked();
    void closeChannelLocked();
    void readerLoop();
    // Waits until what is in flight leaves room for more, or the reader is to stop or follow
    // another command; false then.
    bool waitForRoom(quint64 followed);

    KX_LOG::UserText error_text;
    LoginFailure login_failure = LoginFailure::None;

    ssh_session_struct* session = nullptr;
    ssh_channel_struct* channel = nullptr;
    std::mutex channel_lock;

    std::mutex cmd_lock;
    std::condition_variable cmd_wait;
    quint64 pending_generation = 0; // under cmd_lock: the command the reader is to follow
    std::atomic<quint64> current_generation { 0 };
    std::atomic<bool> thread_stop { false };
    std::atomic<bool> idle { true };
    std::mutex flight_lock;
    std::condition_variable flight_wait;
    std::atomic<qint64> in_flight { 0 };
    std::atomic<qint64> most_in_flight { 0 };
    std::atomic<quint64> poll_count { 0 };
    std::thread reader;
};

} // namespace KX_JOURNALCTL
