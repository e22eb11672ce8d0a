/*
 * Builds a journalctl command from the options and runs it through one of two runners, local or
 * remote, chosen by the constructor. Either runner's output comes back through takeBytes and
 * takeEnd, which decode it and signal the consumer. run and close raise the generation number, and
 * deliveries carrying an older one are dropped. For the remote runner, takeBytes also collects the
 * bytes to report back, and a timer returns them as room for the reader.
 */
#include "KxJournalCtl.h"

#include "JournalLocal.h"
#include "JournalRemote.h"
#include "Logger.h"

#include <QMutex>

#include <utility>

namespace {

const QString kJournalctl = QStringLiteral("/usr/bin/journalctl");
const QString kSudo = QStringLiteral("/usr/bin/sudo");

// Guards the two paths below, which all instances share; the getters return copies made under it.
QMutex journal_programs_lock;
QString journal_local_journalctl = kJournalctl;
QString journal_local_sudo = kSudo;

} // namespace

KxJournalCtl::KxJournalCtl(QObject* parent)
    : QObject(parent)
    , local(std::make_unique<KX_JOURNALCTL::jcLocal>())
{
    connectRunner(local.get());
}

KxJournalCtl::KxJournalCtl(QObject* parent, const KX_JOURNALCTL::SSH_SETTINGS* settings)
    : QObject(parent)
    , remote_runner(std::make_unique<KX_JOURNALCTL::jcRemote>())
    , remote(true)
{
    release_timer.setSingleShot(true);
    release_timer.setInterval(1);
    // One call reports all that has gathered since the last turn: three chunks of 65536 bytes give
    // a single consumed(196608).
    connect(&release_timer, &QTimer::timeout, this, [this] {
        if (remote_runner)
            remote_runner->consumed(std::exchange(unreleased, 0));
    });
    // Connected before setSecurity, which starts the reader thread.
    connectRunner(remote_runner.get());
    if (!remote_runner->setSecurity(settings)) {
        // The reason is copied out before the runner is destroyed. From then on isValid() is false
        // and errorString() falls back to this copy.
        error_text = remote_runner->errorString();
        failure = remote_runner->failure();
        KX_LOG_ERROR() << "KxJournalCtl::KxJournalCtl(QObject*, const KX_JOURNALCTL::SSH_SETTINGS*)"
                       << "setSecurity() failed:" << remote_runner->errorLogText();
        remote_runner.reset();
    }
}

KxJournalCtl::~KxJournalCtl()
{
    close();
}

void KxJournalCtl::connectRunner(QObject* runner)
{
    // queued: the remote reader emits from its own thread; the output reaches us in order
    if (auto* r = qobject_cast<KX_JOURNALCTL::jcRemote*>(runner)) {
        connect(r, &KX_JOURNALCTL::jcRemote::bytesAvailable, this, &KxJournalCtl::takeBytes, Qt::QueuedConnection);
        connect(r, &KX_JOURNALCTL::jcRemote::ended, this, &KxJournalCtl::takeEnd, Qt::QueuedConnection);
    } else if (auto* l = qobject_cast<KX_JOURNALCTL::jcLocal*>(runner)) {
        connect(l, &KX_JOURNALCTL::jcLocal::bytesAvailable, this, &KxJournalCtl::takeBytes);
        connect(l, &KX_JOURNALCTL::jcLocal::ended, this, &KxJournalCtl::takeEnd);
    }
}

bool KxJournalCtl::isValid() const
{
    return local || remote_runner;
}

QString KxJournalCtl::errorString() const
{
    if (remote_runner)
        return remote_runner->errorString();
    if (local)
        return local->errorString();
    return error_text;
}

bool KxJournalCtl::isRunning() const
{
    if (remote_runner)
        return remote_runner->isRunning();
    if (local)
        return local->isRunning();
    return false;
}

bool KxJournalCtl::isIdle() const
{
    return !remote_runner || remote_runner->isIdle();
}

qint64 KxJournalCtl::inFlight() const
{
    return remote_runner ? remote_runner->inFlight() : 0;
}

qint64 KxJournalCtl::mostInFlight() const
{
    return remote_runner ? remote_runner->mostInFlight() : 0;
}

quint64 KxJournalCtl::readerPolls() const
{
    return remote_runner ? remote_runner->polls() : 0;
}

void KxJournalCtl::setIdentifiers(const QStringList& identifiers)
{
    // Replaces the earlier list: the names a and b give --identifier=a and --identifier=b, and an
    // empty list removes the filter.
    identifier_arguments.clear();
    for (const QString& name : identifiers)
        identifier_arguments.append(QStringLiteral("--identifier=%1").arg(name));
}

QByteArray KxJournalCtl::commandText(const QString& program, const QStringList& args)
{
    QString text = program;
    for (const QString& a : args)
        text += QLatin1Char(' ') + a;
    return text.toUtf8() + '\n';
}

bool KxJournalCtl::run()
{
    if (!isValid())
        return false;
    QString program;
    QStringList args;
    if (sudo) {
        program = kSudo;
        // With -n sudo fails instead of asking for a password, which nobody could type here.
        args << QStringLiteral("-n") << kJournalctl;
    } else {
        program = kJournalctl;
    }
    args << QStringLiteral("--no-pager");
    if (follow)
        args << QStringLiteral("-f");
    // With sudo and follow on and one identifier cam, the remote text is "/usr/bin/sudo -n
    // /usr/bin/journalctl --no-pager -f --identifier=cam" and a line feed, if no other arguments
    // are set.
    args << identifier_arguments << arguments;
    KX_LOG_TRACE() << "cmd:" << program << "args:" << args;

    // a new command starts a new text: nothing of the earlier one is delivered from here on
    ++generation;
    exit_status = -1;
    error_output.clear();
    // A fresh decoder, as the old one may still hold the first bytes of a character cut off in the
    // earlier output.
    decoder = QStringDecoder(QStringDecoder::Utf8);
    if (remote_runner)
        return remote_runner->run(commandText(program, args), generation);
    if (sudo) {
        program = localSudo();
        // Index 1 is the journalctl path, right after -n. The paths set by setLocalPrograms apply
        // only to the local runner.
        args[1] = localJournalctl();
    } else {
        program = localJournalctl();
    }
    local->run(program, args, generation);
    return true;
}

QString KxJournalCtl::runAndWait(const QString& program, const QStringList& args)
{
    if (remote_runner)
        return remote_runner->runAndWait(commandText(program, args));
    if (local)
        return local->runAndWait(program, args);
    return {};
}

void KxJournalCtl::close()
{
    KX_LOG_TRACE() << "void KxJournalCtl::close()";
    // Makes deliveries already queued stale before the runner is closed.
    ++generation;
    if (remote_runner)
        remote_runner->close();
    if (local)
        local->close();
}

void KxJournalCtl::takeBytes(quint64 gen, const QByteArray& data)
{
    // the remote reader sends more once what it sent is taken, whoever takes it, and the event
    // loop has turned since
    if (remote_runner) {
        // Counted before the generation check, so stale output is reported too. Otherwise its
        // bytes would stay in flight for good and the reader would in time stop for lack of room.
        unreleased += data.size();
        if (!release_timer.isActive())
            release_timer.start();
    }
    if (gen != generation)
        return;
    // The decoder keeps an incomplete character for the next call: if a chunk ends after the first
    // byte of a two-byte character, that character comes with the following chunk. A chunk that
    // yields no text sends no signal.
    const QString text = decoder.decode(data);
    if (!text.isEmpty())
        emit dataAvailable(text);
}

void KxJournalCtl::takeEnd(quint64 gen, int status, const QByteArray& error_text)
{
    if (gen != generation)
        return;
    // Both results are stored before the signal, so a slot connected to commandEnded can read
    // them.
    exit_status = status;
    error_output = QString::fromUtf8(error_text);
    emit commandEnded();
}

void KxJournalCtl::setLocalPrograms(const QString& journalctl, const QString& sudo)
{
    const QMutexLocker lock(&journal_programs_lock);
    // An empty path restores the default. A command already running is not affected, as run()
    // reads the paths when it starts one.
    journal_local_journalctl = journalctl.isEmpty() ? kJournalctl : journalctl;
    journal_local_sudo = sudo.isEmpty() ? kSudo : sudo;
}

QString KxJournalCtl::localJournalctl()
{
    const QMutexLocker lock(&journal_programs_lock);
    return journal_local_journalctl;
}

QString KxJournalCtl::localSudo()
{
    const QMutexLocker lock(&journal_programs_lock);
    return journal_local_sudo;
}

#include "moc_KxJournalCtl.cpp"
