/*
 * Runs the update server's scripts as child processes and follows the server through its standard
 * output. The constructor builds the file tree, starts serve.py and reads its first line for the
 * port; if a step fails, the port stays 0 and error_ says why. Each later line is a JSON record of
 * one request, which requests() moves into a log that the waiting methods examine again after each
 * stretch of output. Faults travel the other way, through a control file in a second temporary
 * folder.
 */
#include "UpdateServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>

namespace update_test {

namespace {
const QString kScripts = QStringLiteral(SELVANE_UPDATE_SERVER_DIR);
const QString kPython = QStringLiteral("/usr/bin/python3");
} // namespace

bool UpdateServer::run_script(const QString& program, const QStringList& args, QString* error)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000) || process.exitCode() != 0) {
        if (error)
            *error = program + QStringLiteral(": ") + QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    return true;
}

UpdateServer::UpdateServer(const QStringList& tree_args, const QStringList& serve_args)
{
    if (!run_script(kPython, QStringList { kScripts + QStringLiteral("/make_tree.py"), tree_.path() } + tree_args,
            &error_))
        return;
    tls_ = serve_args.contains(QStringLiteral("--tls"));
    process_ = std::make_unique<QProcess>();
    // Keeps error text out of the JSON lines on standard output and available for the message
    // below.
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->start(kPython,
        QStringList { kScripts + QStringLiteral("/serve.py"), tree_.path(), QStringLiteral("--control"),
            work_.path() + QStringLiteral("/control.json") }
            + serve_args);
    if (!process_->waitForStarted(10000)) {
        error_ = QStringLiteral("serve.py did not start");
        return;
    }
    QDeadlineTimer deadline(20000);
    // Waits for a whole line, as a partial one would not parse. A line such as {"listening":
    // 40123} sets the port; no line or another text gives 0. Reading it here also keeps it out of
    // the request log.
    while (!deadline.hasExpired() && !process_->canReadLine())
        process_->waitForReadyRead(200);
    const QJsonObject first = QJsonDocument::fromJson(process_->readLine()).object();
    port_ = first.value(QStringLiteral("listening")).toInt();
    if (port_ <= 0)
        error_ = QStringLiteral("serve.py: ") + QString::fromUtf8(process_->readAllStandardError());
}

UpdateServer::~UpdateServer()
{
    if (process_) {
        // The process must be gone before the members are destroyed, which deletes the folders it
        // serves from.
        process_->kill();
        process_->waitForFinished(5000);
    }
}

QString UpdateServer::url() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_);
}

void UpdateServer::set_faults(const QJsonObject& faults)
{
    QFile control(work_.path() + QStringLiteral("/control.json"));
    // Each call replaces the whole set, so an empty object ends all faults.
    if (control.open(QIODevice::WriteOnly | QIODevice::Truncate))
        control.write(QJsonDocument(faults).toJson());
}

QList<QJsonObject> UpdateServer::requests()
{
    if (process_) {
        pending_ += process_->readAllStandardOutput();
        qsizetype end = 0;
        // Output may stop in the middle of a line: the rest stays in pending_ until a later call
        // brings its newline.
        while ((end = pending_.indexOf('\n')) >= 0) {
            log_.append(QJsonDocument::fromJson(pending_.left(end)).object());
            pending_.remove(0, end + 1);
        }
    }
    return log_;
}

QStringList UpdateServer::requested_paths()
{
    QStringList paths;
    for (const QJsonObject& entry : requests())
        paths.append(entry.value(QStringLiteral("path")).toString());
    return paths;
}

bool UpdateServer::wait_until(const std::function<bool(const QList<QJsonObject>&)>& done, int timeout_ms)
{
    QDeadlineTimer deadline(timeout_ms);
    // The log is tested before the deadline, so a condition already met succeeds even with no time
    // left.
    while (!done(requests())) {
        if (!process_ || deadline.hasExpired())
            return false;
        process_->waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 200)));
    }
    return true;
}

bool UpdateServer::wait_for_request(const QString& path, int timeout_ms, qsizetype times)
{
    return wait_until(
        [&](const QList<QJsonObject>& log) {
            qsizetype seen = 0;
            for (const QJsonObject& entry : log)
                seen += entry.value(QStringLiteral("path")).toString() == path;
            return seen >= times;
        },
        timeout_ms);
}

bool UpdateServer::wait_for_requests(qsizetype count, int timeout_ms)
{
    // Counts from the server's start, not from this call, so earlier requests are included.
    return wait_until([&](const QList<QJsonObject>& log) { return log.size() >= count; }, timeout_ms);
}

TestCertificates::TestCertificates()
{
    ok_ = UpdateServer::run_script(QStringLiteral("/bin/bash"),
        { kScripts + QStringLiteral("/make_certs.sh"), dir_.path() }, &error_);
}

} // namespace update_test
