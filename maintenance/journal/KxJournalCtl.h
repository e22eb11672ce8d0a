#pragma once

// Reads a camera's systemd journal: journalctl run on the camera over SSH (libssh), or as a local
// process when the program runs on the camera's own computer. The consumer sets the options, calls
// run() and receives the output, decoded as UTF-8 exactly as it was written, through dataAvailable
// (on the GUI thread); commandEnded() follows when the command's output has ended, and then
// exitStatus() and errorOutput() tell how it ended.

#include <QObject>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTimer>

#include <memory>

class JournalAsker;

namespace KX_JOURNALCTL {

struct SSH_SETTINGS {
    QString host;
    QString user;
    QString password;
    // Known-hosts files; empty: libssh's defaults for the user running the program.
    QString known_hosts;
    QString global_known_hosts;
    // Asked about a host key not yet on record; without one such a key is refused.
    JournalAsker* asker = nullptr;
};

class jcLocal;
class jcRemote;

// Why a remote login failed.
enum class LoginFailure { None, Allocation, Connection, HostKeyChanged, HostKeyRefused, KnownHosts, Authentication };

} // namespace KX_JOURNALCTL

class KxJournalCtl : public QObject {
    Q_OBJECT

public:
    explicit KxJournalCtl(QObject* parent);
    KxJournalCtl(QObject* parent, const KX_JOURNALCTL::SSH_SETTINGS* settings);
    ~KxJournalCtl() override;

    bool isValid() const;
    bool isRemote() const { return remote; }
    QString errorString() const;
    KX_JOURNALCTL::LoginFailure loginFailure() const { return failure; }
    bool isRunning() const;

    void setFollow(bool on) { follow = on; }
    void setUseSudo(bool on) { sudo = on; }
    void setArguments(const QStringList& list) { arguments = list; }
    void setIdentifiers(const QStringList& identifiers);

    // Replaces the running command with the one the options make. Once it has returned no output of
    // the earlier command arrives. False when the command could not be started (errorString says
    // why).
    bool run();
    // Runs one command to its end (at most 10 s) and returns its output.
    QString runAndWait(const QString& program, const QStringList& arguments);
    // Stops the running command.
    void close();
    // The remote reader waits for a command (tests).
    bool isIdle() const;
    // The remote reader's output not yet taken here, the most there ever was, and how often it
    // has looked at its channel (tests; 0 for the local runner).
    qint64 inFlight() const;
    qint64 mostInFlight() const;
    quint64 readerPolls() const;
    // How the last command whose end was signalled ended: its exit status (-1 when none came: the
    // connection was lost, or the command was ended by a signal) and the end of its error output.
    int exitStatus() const { return exit_status; }
    QString errorOutput() const { return error_output; }

    // The remote command text: the words joined by single spaces, then a line feed.
    static QByteArray commandText(const QString& program, const QStringList& arguments);

    // The local programs (tests point them at a stand-in).
    static void setLocalPrograms(const QString& journalctl, const QString& sudo);
    static QString localJournalctl();
    static QString localSudo();

signals:
    void dataAvailable(QString log_data);
    void commandEnded();

private slots:
    void takeBytes(quint64 generation, const QByteArray& data);
    void takeEnd(quint64 generation, int exit_status, const QByteArray& error_output);

private:
    void connectRunner(QObject* runner);

    std::unique_ptr<KX_JOURNALCTL::jcLocal> local;
    std::unique_ptr<KX_JOURNALCTL::jcRemote> remote_runner;
    QString error_text;
    KX_JOURNALCTL::LoginFailure failure = KX_JOURNALCTL::LoginFailure::None;
    bool remote = false;
    bool follow = false;
    bool sudo = false;
    QStringList arguments;
    QStringList identifier_arguments;
    quint64 generation = 0;
    int exit_status = -1;
    QString error_output;
    QStringDecoder decoder { QStringDecoder::Utf8 };
    // Bytes taken from the remote reader and not yet given back to it as room: given back by a
    // timer, so only once the event loop has turned (a flood cannot keep this thread in posted
    // deliveries of the reader's output while timers, input and painting wait).
    qint64 unreleased = 0;
    QTimer release_timer;
};
