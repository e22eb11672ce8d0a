/*
 * Drives an sshd for one test by running a bash script and keeping what it reports: a working
 * folder, the daemon's pid and its host key fingerprint. start() fills that state, most other
 * methods work through files in the folder or signals to the pid, and stop() gives the folder to
 * the script's remove command and clears folder and pid. A non-empty folder marks an instance that
 * still has to be removed, so the file-based methods belong between a successful start() and
 * stop().
 */
#include "CameraSsh.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <signal.h>

namespace selvane_test {

namespace {

const QString kStartScript = QStringLiteral(SELVANE_CAMERA_SSH_DIR "/start.sh");

// An empty result means failure, so a successful run that printed nothing returns a single newline
// and callers need only test isEmpty(). A script that does not start, crashes, exits non-zero or
// takes over 30 seconds fails, with its standard error put into error unless that is null.
QByteArray camera_ssh_script(const QStringList& args, const QProcessEnvironment& env, QString* error)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), QStringList { kStartScript } + args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("camera-ssh %1: %2").arg(args.join(QLatin1Char(' ')),
                QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        // Only a timeout leaves the script running; it is killed and waited for here so that the
        // QProcess is not destroyed with a live child.
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
        return {};
    }
    const QByteArray out = p.readAllStandardOutput();
    return out.isEmpty() ? QByteArray("\n") : out;
}

} // namespace

CameraSsh::~CameraSsh()
{
    stop();
}

// Takes key=value lines in any order and ignores the rest; the last line of a key wins. The folder
// is stored even when another value is missing and this returns false, so stop() can still remove
// it. error must not be null.
bool CameraSsh::parse_start_output(const QByteArray& out, QString* error)
{
    for (const QByteArray& line : out.split('\n')) {
        // mid() skips the key and its equals sign, 7 characters for the folder. A line
        // "fingerprint=256 SHA256:abc name" yields "SHA256:abc", the second word; value(1) gives
        // an empty string when there is no second word, which the check below rejects.
        if (line.startsWith("folder="))
            dir = QString::fromLocal8Bit(line.mid(7));
        else if (line.startsWith("pid="))
            sshd_pid = line.mid(4).toInt();
        else if (line.startsWith("fingerprint="))
            key_fingerprint = QString::fromLatin1(line.mid(12).split(' ').value(1));
    }
    if (dir.isEmpty() || sshd_pid <= 0 || key_fingerprint.isEmpty()) {
        *error = QStringLiteral("camera-ssh: unexpected output: %1").arg(QString::fromLocal8Bit(out));
        return false;
    }
    return true;
}

bool CameraSsh::start(const QString& address, const QString& user, const QString& password, QString* error)
{
    const QByteArray ns = qgetenv("SELVANE_CAM_NS");
    if (ns.isEmpty()) {
        *error = QStringLiteral("SELVANE_CAM_NS is not set: run the tests through scripts/with-own-testnet.sh");
        return false;
    }
    if (!QFile::exists(QStringLiteral("/usr/sbin/sshd"))) {
        *error = QStringLiteral("openssh-server is not installed (scripts/install-deps.sh)");
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CAMERA_SSH_USER"), user);
    env.insert(QStringLiteral("CAMERA_SSH_PASSWORD"), password);
    // The test main points TMPDIR at a folder it deletes when the run ends; the script is kept
    // from inheriting it.
    env.remove(QStringLiteral("TMPDIR"));
    const QByteArray out = camera_ssh_script({ QString::fromLocal8Bit(ns), address }, env, error);
    if (out.isEmpty())
        return false;
    // Kept for run_openssh(), which logs in with the same account, password and address.
    account = user;
    secret = password;
    this->address = address;
    return parse_start_output(out, error);
}

void CameraSsh::stop()
{
    // The folder is cleared below, so a second call, such as the destructor's after an explicit
    // stop(), ends here.
    if (dir.isEmpty())
        return;
    // A process halted by SIGSTOP does not handle a termination signal until it is continued, so a
    // paused daemon is woken before the script removes it.
    resume();
    camera_ssh_script({ QStringLiteral("remove"), dir }, QProcessEnvironment::systemEnvironment(), nullptr);
    dir.clear();
    sshd_pid = 0;
}

QString CameraSsh::journal() const
{
    return dir + QStringLiteral("/journal");
}

QString CameraSsh::following() const
{
    return dir + QStringLiteral("/home/following");
}

bool CameraSsh::replace_host_key(QString* error, const QString& key_type)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The old daemon has to be gone before the restart, since the new one serves the same folder.
    // Folder and journal path stay as they were; pid and fingerprint are read anew from the
    // restart's output.
    if (camera_ssh_script({ QStringLiteral("stop-sshd"), dir }, env, error).isEmpty())
        return false;
    env.insert(QStringLiteral("CAMERA_SSH_NEW_KEY"), QStringLiteral("1"));
    env.insert(QStringLiteral("CAMERA_SSH_KEY_TYPE"), key_type);
    const QByteArray out = camera_ssh_script({ QStringLiteral("restart"), dir }, env, error);
    if (out.isEmpty())
        return false;
    const QString keep = dir;
    // The parser insists on a folder, so the known one is appended. The leading newline separates
    // it from an unfinished last line, and coming last it overrides a folder line in the output.
    if (!parse_start_output(out + "\nfolder=" + keep.toLocal8Bit(), error))
        return false;
    return true;
}

void CameraSsh::pause()
{
    // The check matters: kill() with pid 0 signals the caller's whole process group, which would
    // halt the test itself.
    if (sshd_pid > 0)
        ::kill(sshd_pid, SIGSTOP);
}

void CameraSsh::resume()
{
    // SIGCONT leaves a running process running, so stop() need not know whether pause() came
    // first.
    if (sshd_pid > 0)
        ::kill(sshd_pid, SIGCONT);
}

void CameraSsh::drop_connections()
{
    if (sshd_pid <= 0)
        return;
    // every process below the listener: the per-connection sshd processes and their commands
    QList<int> found;
    // Breadth-first walk down from the listener, which is a starting point only and never enters
    // found, so it survives.
    QList<int> parents { sshd_pid };
    while (!parents.isEmpty()) {
        const int parent = parents.takeFirst();
        // The kernel lists the child pids here separated by spaces. "812 815 " splits into two
        // pids and an empty piece that toInt() turns into 0, which is skipped. A process that has
        // ended meanwhile cannot be opened and is passed over.
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(parent));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& word : children.readAll().split(' ')) {
            const int child = word.trimmed().toInt();
            if (child > 0) {
                found.append(child);
                parents.append(child);
            }
        }
    }
    // Killing waits until the walk is done: the children of a killed process get another parent
    // and could no longer be found below the listener.
    for (const int child : found)
        ::kill(child, SIGKILL);
}

// Reads the whole log afresh on each call; without a file the list is empty. A line that does not
// parse gives an empty object, so callers must expect missing keys.
QList<QJsonObject> CameraSsh::commands() const
{
    QList<QJsonObject> out;
    QFile file(dir + QStringLiteral("/commands.jsonl"));
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            out.append(QJsonDocument::fromJson(line).object());
    return out;
}

std::optional<QJsonObject> CameraSsh::wait_for_command(
    const std::function<bool(const QJsonObject&)>& match, int timeout_ms) const
{
    // Each poll goes through the log from its start, so the earliest match wins and a command
    // received before this call counts too. qWaitFor() processes events between polls, which keeps
    // the test's own Qt objects working. On a timeout the result stays empty.
    std::optional<QJsonObject> found;
    (void)QTest::qWaitFor(
        [&] {
            for (const QJsonObject& c : commands())
                if (match(c)) {
                    found = c;
                    return true;
                }
            return false;
        },
        timeout_ms);
    return found;
}

void CameraSsh::append_entry(int boot, qint64 t_ms, int prio, const QString& ident, const QString& msg, int pid)
{
    const QJsonObject line { { QStringLiteral("boot"), boot }, { QStringLiteral("t_ms"), t_ms },
        { QStringLiteral("prio"), prio }, { QStringLiteral("ident"), ident }, { QStringLiteral("pid"), pid },
        { QStringLiteral("msg"), msg } };
    // Compact JSON escapes line breaks inside msg, so an entry takes exactly one line of the
    // journal.
    append_raw(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

void CameraSsh::append_marker(int boot)
{
    append_raw(QJsonDocument(QJsonObject { { QStringLiteral("boot"), boot }, { QStringLiteral("marker"), QStringLiteral("boot") } })
                   .toJson(QJsonDocument::Compact)
        + '\n');
}

void CameraSsh::append_raw(const QByteArray& lines)
{
    // The file is closed on return, so the lines are flushed and visible to a reader by then.
    QFile file(journal());
    if (file.open(QIODevice::Append))
        file.write(lines);
}

// Reads, changes and rewrites the settings file so that the other keys survive; an undefined value
// removes the key. It changes nothing when the file does not exist yet.
void CameraSsh::set_setting(const QString& key, const QJsonValue& value)
{
    QFile file(dir + QStringLiteral("/camera-journal.json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonObject conf = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    if (value.isUndefined())
        conf.remove(key);
    else
        conf.insert(key, value);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(conf).toJson(QJsonDocument::Compact));
}

void CameraSsh::set_burst(int megabytes)
{
    // Zero or a negative size removes the key instead of storing 0.
    set_setting(QStringLiteral("burst_mb"), megabytes > 0 ? QJsonValue(megabytes) : QJsonValue(QJsonValue::Undefined));
}

void CameraSsh::set_sudo_refuses(bool refuses)
{
    set_setting(QStringLiteral("sudo_refuses"), refuses ? QJsonValue(true) : QJsonValue(QJsonValue::Undefined));
}

QByteArray CameraSsh::run_openssh(const QString& command, int* exit_code, bool discard) const
{
    // Written once per folder. The helper prints an environment variable, so the password itself
    // is not stored in the file.
    const QString askpass = dir + QStringLiteral("/askpass");
    if (!QFile::exists(askpass)) {
        QFile script(askpass);
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\nprintf '%s\\n' \"$CAMERA_SSH_ASKPASS_TEXT\"\n");
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
        }
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SSH_ASKPASS"), askpass);
    // Makes ssh ask the helper even when a terminal is present, so it cannot stop at a prompt.
    env.insert(QStringLiteral("SSH_ASKPASS_REQUIRE"), QStringLiteral("force"));
    env.insert(QStringLiteral("CAMERA_SSH_ASKPASS_TEXT"), secret);
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    if (discard)
        p.setStandardOutputFile(QProcess::nullDevice());
    // The user's and the system's ssh settings and known hosts are left out, and keys are off, so
    // the outcome does not depend on the machine's configuration. Host keys are recorded in this
    // instance's folder.
    p.start(QStringLiteral("ssh"),
        { QStringLiteral("-F"), QStringLiteral("/dev/null"), QStringLiteral("-o"),
            QStringLiteral("UserKnownHostsFile=%1/client_known_hosts").arg(dir), QStringLiteral("-o"),
            QStringLiteral("GlobalKnownHostsFile=/dev/null"), QStringLiteral("-o"),
            QStringLiteral("StrictHostKeyChecking=no"), QStringLiteral("-o"),
            QStringLiteral("PreferredAuthentications=password"), QStringLiteral("-o"),
            QStringLiteral("PubkeyAuthentication=no"), QStringLiteral("-o"), QStringLiteral("LogLevel=ERROR"),
            QStringLiteral("%1@%2").arg(account, address),
            command });
    p.waitForFinished(600000);
    if (exit_code)
        *exit_code = p.exitCode();
    return p.readAllStandardOutput();
}

} // namespace selvane_test
