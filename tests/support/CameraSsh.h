#pragma once

// The camera's SSH side for a test (tools/camera-ssh/start.sh): an sshd in the cameras' namespace of
// the test network whose only command is the camera's journalctl, reading a journal file the test
// (or the emulator) writes. Stopped by its pid and removed with the object, also when the test fails.

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace selvane_test {

class CameraSsh {
public:
    CameraSsh() = default;
    ~CameraSsh();
    CameraSsh(const CameraSsh&) = delete;
    CameraSsh& operator=(const CameraSsh&) = delete;

    // Starts the sshd on address:22 with a test account; false with a reason.
    bool start(const QString& address, const QString& user, const QString& password, QString* error);
    void stop();

    QString folder() const { return dir; }
    // The camera's journal file (the emulator's "journal").
    QString journal() const;
    // A file that appears once a follow (journalctl -f) on the camera has printed what the journal
    // held and waits for more (the emulator's "update_after").
    QString following() const;
    QString user() const { return account; }
    // The host key's SHA-256 fingerprint, as ssh-keygen prints it ("SHA256:...").
    QString fingerprint() const { return key_fingerprint; }
    pid_t pid() const { return sshd_pid; }

    // Restarts the sshd with a new host key of this type (an ssh-keygen -t value).
    bool replace_host_key(QString* error, const QString& key_type = QStringLiteral("ed25519"));
    // SIGSTOP / SIGCONT: the port accepts, no banner comes.
    void pause();
    void resume();
    // Kills the per-connection sshd children; the listener stays (a connection lost without a close).
    void drop_connections();

    // The commands the camera received, in order (one JSON object each: camera, raw, argv, start,
    // end, how, exit).
    QList<QJsonObject> commands() const;
    std::optional<QJsonObject> wait_for_command(
        const std::function<bool(const QJsonObject&)>& match, int timeout_ms) const;

    // Journal entries: one JSON line of the emulator's format.
    void append_entry(int boot, qint64 t_ms, int prio, const QString& ident, const QString& msg, int pid = 100);
    void append_marker(int boot);
    void append_raw(const QByteArray& lines);
    // From now on every command writes this many MB of lines at full speed (0: the journal again).
    void set_burst(int megabytes);
    // From now on sudo refuses every command ("sudo: a password is required", exit status 1).
    void set_sudo_refuses(bool refuses);

    // The openssh client against it, the password through SSH_ASKPASS; its standard output.
    // With `discard` its output goes to /dev/null (nothing is returned).
    QByteArray run_openssh(const QString& command, int* exit_code = nullptr, bool discard = false) const;

private:
    bool parse_start_output(const QByteArray& out, QString* error);
    void set_setting(const QString& key, const QJsonValue& value);

    QString dir;
    QString account;
    QString secret;
    QString address;
    QString key_fingerprint;
    pid_t sshd_pid = 0;
};

} // namespace selvane_test
