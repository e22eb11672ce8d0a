/*
 * Launches the emulator process for a test and talks to it over two paths: line-by-line JSON on
 * its standard input and output for control requests, and a log file in the temporary folder for
 * what it recorded. Control needs a successful start first, since replies are read from the live
 * process, while the log is read from disk and stays readable after a stop. The waits poll while
 * the event loop runs, so the program under test keeps working in the same thread. The fixture at
 * the end turns a failed start into an exception and checks the collected standard error once the
 * process has ended.
 */
#include "CameraEmulator.h"

#include <stdexcept>

#include <signal.h>
#include <sys/prctl.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace selvane_test {

namespace {

    // Accepts a JSON number or a string whose prefix sets the base, so "0x1F" gives 31 and "31"
    // gives 31 too. Text that does not parse gives 0.
    uint32_t number(const QJsonValue& value)
    {
        if (value.isDouble())
            return static_cast<uint32_t>(value.toDouble());
        return static_cast<uint32_t>(value.toString().toULongLong(nullptr, 0));
    }

} // namespace

CameraEmulator::CameraEmulator() = default;

CameraEmulator::~CameraEmulator()
{
    stop();
}

// The timeout applies separately to the process start, the ready line and the ping, so a call can
// last about three times its value.
bool CameraEmulator::start(const QJsonObject& config, QString* error, int timeout_ms)
{
    const QByteArray ns = qgetenv("SELVANE_CAM_NS");
    if (ns.isEmpty()) {
        *error = QStringLiteral(
            "SELVANE_CAM_NS is not set: run the tests through scripts/run-tests-in-netns.sh");
        return false;
    }
    if (!directory.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString config_path = directory.filePath(QStringLiteral("cameras.json"));
    QFile file(config_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(config).toJson()) < 0) {
        *error = QStringLiteral("cannot write %1").arg(config_path);
        return false;
    }
    // Closing flushes Qt's write buffer, so the child finds the whole configuration when it opens
    // the file.
    file.close();

    process = std::make_unique<QProcess>();
    process->setProgram(QStringLiteral("ip"));
    // "ip netns exec" replaces itself with the command it runs, so the signals sent to this
    // process reach the emulator itself.
    process->setArguments({ QStringLiteral("netns"), QStringLiteral("exec"), QString::fromLocal8Bit(ns),
        QStringLiteral(SELVANE_CAMERA_EMULATOR_PATH), QStringLiteral("--config"), config_path,
        QStringLiteral("--log"), directory.filePath(QStringLiteral("commands.jsonl")) });
    // The emulator goes with the test: a test that crashes must not leave it holding the cameras'
    // addresses for the tests after it.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // The kernel sends the death signal when the thread that forked the child ends, so this must
    // run in a thread that outlives the emulator.
    process->start();
    if (!process->waitForStarted(timeout_ms)) {
        *error = QStringLiteral("cannot start the emulator: %1").arg(process->errorString());
        return false;
    }
    std::optional<QJsonObject> ready;
    (void)QTest::qWaitFor(
        [this, &ready] {
            ready = take_line();
            return ready.has_value() || process->state() == QProcess::NotRunning;
        },
        timeout_ms);
    // Collected before the message below is built, because it quotes this text as the reason.
    error_output += QString::fromLocal8Bit(process->readAllStandardError());
    if (!ready || ready->value(QLatin1StringView("event")).toString() != QLatin1StringView("ready")) {
        *error = process->state() == QProcess::NotRunning
            ? QStringLiteral("the emulator did not come up: %1").arg(error_output.trimmed())
            : QStringLiteral("the emulator said nothing within %1 s: %2").arg(timeout_ms / 1000).arg(error_output.trimmed());
        // Comes after the message, which still needs the process object that this call destroys.
        stop();
        return false;
    }
    const QJsonObject pong = control({ { QStringLiteral("op"), QStringLiteral("ping") } }, timeout_ms);
    if (!pong.value(QLatin1StringView("ok")).toBool()) {
        *error = QStringLiteral("the emulator does not answer its control channel");
        stop();
        return false;
    }
    return true;
}

// Can be called repeatedly: without a process it does nothing. An emulator that ignores the polite
// request for 3 s is killed.
void CameraEmulator::stop()
{
    if (!process)
        return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
    // Saves the last output before the process object goes, so that stderr_text() still has it
    // afterwards.
    error_output += QString::fromLocal8Bit(process->readAllStandardError());
    process.reset();
}

bool CameraEmulator::running() const
{
    return process && process->state() == QProcess::Running;
}

// Needs an existing process. Output arrives in arbitrary pieces, so an unfinished line stays
// buffered for the next call: from `{"id":1}\n{"id"` it returns the first object and keeps
// `{"id"`. A complete line that is no JSON object gives an empty object, not nullopt.
std::optional<QJsonObject> CameraEmulator::take_line()
{
    stdout_buffer += process->readAllStandardOutput();
    const qsizetype newline = stdout_buffer.indexOf('\n');
    if (newline < 0)
        return std::nullopt;
    const QByteArray line = stdout_buffer.left(newline);
    stdout_buffer.remove(0, newline + 1);
    return QJsonDocument::fromJson(line).object();
}

QJsonObject CameraEmulator::control(const QJsonObject& request, int timeout_ms)
{
    if (!running())
        return {};
    QJsonObject tagged = request;
    const int id = next_request_id++;
    // Replaces an "id" the caller may have set; the reply is matched by this number.
    tagged.insert(QStringLiteral("id"), id);
    process->write(QJsonDocument(tagged).toJson(QJsonDocument::Compact) + '\n');
    QJsonObject reply;
    (void)QTest::qWaitFor(
        [this, id, &reply] {
            // Drops lines with other ids, such as the late reply to request 4 while request 5
            // waits. Buffered lines are drained before the process state is checked, so a reply
            // sent just before exit still counts.
            while (const auto line = take_line()) {
                if (line->value(QLatin1StringView("id")).toInt() == id) {
                    reply = *line;
                    return true;
                }
            }
            return !running();
        },
        timeout_ms);
    return reply;
}

// Rereads the whole file on each call. A last line caught half written does not parse and is left
// out until a later call.
QList<QJsonObject> CameraEmulator::log() const
{
    QList<QJsonObject> entries;
    QFile file(directory.filePath(QStringLiteral("commands.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (document.isObject())
            entries.append(document.object());
    }
    return entries;
}

QList<QJsonObject> CameraEmulator::log(const QString& kind) const
{
    QList<QJsonObject> entries;
    const QList<QJsonObject> all = log();
    for (const QJsonObject& entry : all)
        if (entry.value(QLatin1StringView("kind")).toString() == kind)
            entries.append(entry);
    return entries;
}

std::optional<QJsonObject> CameraEmulator::wait_for_log(
    const std::function<bool(const QJsonObject&)>& match, int timeout_ms, qint64 after_seq) const
{
    const QList<QJsonObject> found = wait_for_logs(match, 1, timeout_ms, after_seq);
    return found.isEmpty() ? std::nullopt : std::optional<QJsonObject>(found.first());
}

QList<QJsonObject> CameraEmulator::wait_for_logs(
    const std::function<bool(const QJsonObject&)>& match, qsizetype count, int timeout_ms, qint64 after_seq) const
{
    QList<QJsonObject> found;
    (void)QTest::qWaitFor(
        [&] {
            // Each poll starts from the full log again; without this, one match seen in two polls
            // would count as two.
            found.clear();
            const QList<QJsonObject> entries = log();
            for (const QJsonObject& entry : entries)
                if (entry.value(QLatin1StringView("seq")).toInteger() > after_seq && match(entry))
                    found.append(entry);
            return found.size() >= count;
        },
        timeout_ms);
    return found;
}

// Taken before an action and passed as `after_seq`, it hides older entries: with 12, matching
// starts at 13.
qint64 CameraEmulator::last_seq() const
{
    const QList<QJsonObject> entries = log();
    return entries.isEmpty() ? 0 : entries.last().value(QLatin1StringView("seq")).toInteger();
}

void EmulatorTest::start_emulator(const QJsonObject& config)
{
    QString error;
    if (emulator.start(config, &error))
        return;
    // Ends the whole test at once (a failed assertion would only leave this helper, and the test
    // would go on waiting for cameras that are not there).
    const std::string message = "the camera emulator did not start: " + error.toStdString();
    ADD_FAILURE() << message;
    throw std::runtime_error(message);
}

void EmulatorTest::TearDown()
{
    // Stopping first matters: leak reports are printed as a process exits, and stop() gathers that
    // final output.
    emulator.stop();
    // In the sanitizer builds the emulator is built with the same checks; its reports go to its
    // standard error, which nothing else reads.
    const QString errors = emulator.stderr_text();
    for (const char* report : { "WARNING: ThreadSanitizer", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", ": runtime error: " })
        EXPECT_FALSE(errors.contains(QLatin1StringView(report))) << "the emulator: " << errors.toStdString();
}

// Keeps the entry's order; an entry without the field gives an empty list.
QList<uint32_t> log_addresses(const QJsonObject& entry)
{
    QList<uint32_t> numbers;
    for (const QJsonValue& value : entry.value(QLatin1StringView("addresses")).toArray())
        numbers << number(value);
    return numbers;
}

QList<uint32_t> log_values(const QJsonObject& entry)
{
    QList<uint32_t> numbers;
    for (const QJsonValue& value : entry.value(QLatin1StringView("values")).toArray())
        numbers << number(value);
    return numbers;
}

} // namespace selvane_test
