/*
 * Gathers what an SSH journal login needs and words its failures. openRemote() takes the account
 * from the preferences, fills an empty password from those typed earlier or from the asker,
 * creates the journal, and then keeps or forgets the typed password by the outcome. The typed
 * passwords and the known hosts paths are shared by the methods under one mutex.
 */
#include "JournalLogin.h"

#include "JournalAsker.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMutex>
#include <QSettings>

namespace {

// Same account as the preferences' defaults.
constexpr auto kJournalDefaultAccount = "wirdol";

QMutex journal_login_lock;
// Keyed by host alone, not by user; held in memory until refused or cleared by forgetPasswords().
QHash<QString, QString> journal_typed_passwords;
QString journal_known_hosts;
QString journal_global_known_hosts;

} // namespace

KxJournalCtl* JournalLogin::openRemote(QObject* parent, const QString& host, JournalAsker* asker)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Preferences"));
    KX_JOURNALCTL::SSH_SETTINGS ssh;
    ssh.host = host;
    ssh.user = settings.value(QStringLiteral("cam_user"), QString::fromLatin1(kJournalDefaultAccount)).toString();
    // The default applies only when the key is absent: a password stored as empty stays empty and
    // leads to the typed ones below.
    ssh.password = settings.value(QStringLiteral("cam_pass"), QString::fromLatin1(kJournalDefaultAccount)).toString();
    settings.endGroup();
    ssh.asker = asker;
    bool typed = false;
    {
        // The lock ends with this block, before the asker is called: a dialog runs its own event
        // loop, and a second login started from there would deadlock on this non-recursive mutex.
        const QMutexLocker lock(&journal_login_lock);
        ssh.known_hosts = journal_known_hosts;
        ssh.global_known_hosts = journal_global_known_hosts;
        if (ssh.password.isEmpty() && journal_typed_passwords.contains(host)) {
            ssh.password = journal_typed_passwords.value(host);
            typed = true;
        }
    }
    // A cancelled or empty answer does not stop the login; it goes on with an empty password.
    if (ssh.password.isEmpty() && asker) {
        const std::optional<QString> answer = asker->password(host, ssh.user);
        if (answer && !answer->isEmpty()) {
            ssh.password = *answer;
            typed = true;
        }
    }
    auto* journal = new KxJournalCtl(parent, &ssh);
    if (typed) {
        // Other failures, such as no connection, say nothing about the password, so an earlier
        // entry stays. A refused one goes, so that the next call asks again.
        const QMutexLocker lock(&journal_login_lock);
        if (journal->isValid())
            journal_typed_passwords.insert(host, ssh.password);
        else if (journal->loginFailure() == KX_JOURNALCTL::LoginFailure::Authentication)
            journal_typed_passwords.remove(host);
    }
    // Blanks this copy only: fill() detaches from shared text, so the entry inserted above keeps
    // its password.
    ssh.password.fill(QLatin1Char(' '));
    return journal;
}

QString JournalLogin::failureText(KX_JOURNALCTL::LoginFailure why, const QString& name, const QString& host)
{
    using KX_JOURNALCTL::LoginFailure;
    QString known_hosts;
    {
        const QMutexLocker lock(&journal_login_lock);
        known_hosts = journal_known_hosts;
    }
    switch (why) {
    case LoginFailure::HostKeyChanged: {
        // ssh-keygen's own default file is libssh's too
        const QString command = known_hosts.isEmpty()
            ? QStringLiteral("ssh-keygen -R %1").arg(host)
            : QStringLiteral("ssh-keygen -f \"%1\" -R %2").arg(QDir::toNativeSeparators(known_hosts), host);
        // One arg() call fills all the places in a single pass, so a %1 inside a camera name is
        // not replaced in turn.
        return tr("The SSH host key of camera %1 at %2 is not the one on record, so the connection was refused: "
                  "another device may be posing as the camera.\n\n"
                  "If the camera's key changed on purpose (new camera software, another camera at this address), "
                  "remove the old key with\n\n%3\n\nthen open System Logs again and accept the new key.")
            .arg(name, host, command);
    }
    case LoginFailure::Authentication:
        return tr("Camera %1 at %2 refused the SSH login: the user name or the password is wrong.\n\n"
                  "Check the camera account in the preferences.")
            .arg(name, host);
    case LoginFailure::KnownHosts:
        return tr("The SSH host key of camera %1 at %2 could not be checked against the known hosts file %3.")
            .arg(name, host,
                known_hosts.isEmpty() ? QStringLiteral("~/.ssh/known_hosts") : QDir::toNativeSeparators(known_hosts));
    case LoginFailure::Connection:
        return tr("No SSH connection could be made to camera %1 at %2.").arg(name, host);
    case LoginFailure::Allocation:
        return tr("The SSH connection to camera %1 at %2 could not be set up.").arg(name, host);
    // These two give an empty text, meaning there is nothing to tell.
    case LoginFailure::HostKeyRefused:
    case LoginFailure::None:
        break;
    }
    return {};
}

void JournalLogin::setKnownHostsFiles(const QString& known_hosts, const QString& global_known_hosts)
{
    // Takes effect from the next openRemote(), which copies both paths; empty ones make
    // failureText() name the default file.
    const QMutexLocker lock(&journal_login_lock);
    journal_known_hosts = known_hosts;
    journal_global_known_hosts = global_known_hosts;
}

void JournalLogin::forgetPasswords()
{
    const QMutexLocker lock(&journal_login_lock);
    journal_typed_passwords.clear();
}
