#include "JournalLogin.h"

#include "JournalAsker.h"

#include <QHash>
#include <QMutex>
#include <QSettings>

namespace {

// Same account as the preferences' defaults.
constexpr auto kJournalDefaultAccount = "wirdol";

QMutex journal_login_lock;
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
    ssh.password = settings.value(QStringLiteral("cam_pass"), QString::fromLatin1(kJournalDefaultAccount)).toString();
    settings.endGroup();
    ssh.asker = asker;
    bool typed = false;
    {
        const QMutexLocker lock(&journal_login_lock);
        ssh.known_hosts = journal_known_hosts;
        ssh.global_known_hosts = journal_global_known_hosts;
        if (ssh.password.isEmpty() && journal_typed_passwords.contains(host)) {
            ssh.password = journal_typed_passwords.value(host);
            typed = true;
        }
    }
    if (ssh.password.isEmpty() && asker) {
        const std::optional<QString> answer = asker->password(host, ssh.user);
        if (answer && !answer->isEmpty()) {
            ssh.password = *answer;
            typed = true;
        }
    }
    auto* journal = new KxJournalCtl(parent, &ssh);
    if (typed) {
        const QMutexLocker lock(&journal_login_lock);
        if (journal->isValid())
            journal_typed_passwords.insert(host, ssh.password);
        else if (journal->loginFailure() == KX_JOURNALCTL::LoginFailure::Authentication)
            journal_typed_passwords.remove(host);
    }
    ssh.password.fill(QLatin1Char(' '));
    return journal;
}

void JournalLogin::setKnownHostsFiles(const QString& known_hosts, const QString& global_known_hosts)
{
    const QMutexLocker lock(&journal_login_lock);
    journal_known_hosts = known_hosts;
    journal_global_known_hosts = global_known_hosts;
}

void JournalLogin::forgetPasswords()
{
    const QMutexLocker lock(&journal_login_lock);
    journal_typed_passwords.clear();
}
