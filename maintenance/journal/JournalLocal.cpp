/*
 * Runs one child process at a time and passes its output on in signals that carry the number given
 * to run(). processHasData() sends output as it comes; when the child ends by itself,
 * processFinished() sends the remainder and then ended. close() silences the process first, so a
 * command it ends gives no ended.
 */
#include "JournalLocal.h"

#include "Logger.h"

namespace KX_JOURNALCTL {

namespace {
constexpr qint64 kLocalReadBytes = 8192000;
constexpr int kLocalTermMs = 2000;
constexpr int kLocalWaitMs = 10000;
}

jcLocal::jcLocal(QObject* parent)
    : QObject(parent)
    , process(new QProcess(this))
{
    connect(process, &QProcess::readyReadStandardOutput, this, &jcLocal::processHasData);
    connect(process, &QProcess::finished, this, &jcLocal::processFinished);
}

jcLocal::~jcLocal()
{
    if (isRunning())
        close();
}

void jcLocal::run(const QString& program, const QStringList& arguments, quint64 gen)
{
    KX_LOG_TRACE() << "void jcLocal::run(const QString&, const QStringList&)" << program << arguments;
    if (isRunning())
        close();
    generation = gen;
    // open both ways, nothing written: its input stays open while it runs
    process->start(program, arguments, QIODevice::ReadWrite);
}

void jcLocal::processHasData()
{
    const QByteArray data = process->read(kLocalReadBytes);
    if (!data.isEmpty())
        emit bytesAvailable(generation, data);
    // The remainder waits for another turn of the event loop; it is asked for here because
    // readyRead is not emitted again for bytes already buffered.
    if (process->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &jcLocal::processHasData, Qt::QueuedConnection);
}

void jcLocal::processFinished()
{
    // Read once, so both signals carry the same number even if a slot on the first calls run().
    const quint64 gen = generation;
    const QByteArray rest = process->readAllStandardOutput();
    if (!rest.isEmpty())
        emit bytesAvailable(gen, rest);
    const int status = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    emit ended(gen, status, process->readAllStandardError().right(4096));
}

QString jcLocal::runAndWait(const QString& program, const QStringList& arguments)
{
    KX_LOG_TRACE() << "QString jcLocal::runAndWait(const QString&, const QStringList&)" << program << arguments;
    QProcess once;
    // A process of its own, so a command started by run() goes on undisturbed. The caller is
    // blocked for up to 10 s, plus 2 s after a kill, and gets whatever output came by then.
    once.start(program, arguments, QIODevice::ReadOnly);
    if (!once.waitForFinished(kLocalWaitMs)) {
        once.kill();
        once.waitForFinished(kLocalTermMs);
    }
    return QString::fromUtf8(once.readAllStandardOutput());
}

void jcLocal::close()
{
    KX_LOG_TRACE() << "void jcLocal::close()";
    if (process->state() == QProcess::NotRunning)
        return;
    KX_LOG_TRACE() << "Close the process";
    // whatever it still says belongs to the command being ended: nothing more is delivered
    const QSignalBlocker quiet(process);
    process->terminate();
    if (!process->waitForFinished(kLocalTermMs)) {
        process->kill();
        process->waitForFinished(kLocalTermMs);
    }
    // Empties the buffer, so a processHasData() call still queued finds nothing to send.
    process->readAll();
}

bool jcLocal::isRunning() const
{
    return process->state() != QProcess::NotRunning;
}

QString jcLocal::errorString() const
{
    return process->errorString();
}

} // namespace KX_JOURNALCTL

#include "moc_JournalLocal.cpp"
