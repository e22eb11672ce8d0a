/*
 * Emulates the camera's file access: a client writes a path and then an action code, or on the
 * newer generation one JSON request, polls the status register until it is no longer busy, and
 * reads the result in pieces. The constructor hooks these steps into the camera's signals, checks
 * and memory reader. The work is done at once when the action arrives, and start() only stages its
 * outcome, so the busy phase is a countdown of status reads, not time. Fault rules can change the
 * outcome or the number of busy reads, and served listings replace real ones.
 */
#include "FileAccess.h"

#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "JsonNumbers.h"
#include "LutListing.h"
#include "MediaTree.h"
#include "ZcpConstants.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    // The mount folders of the mounted devices of the media list.
    QStringList mounted_folders(const QJsonObject& media)
    {
        QStringList folders;
        for (const char* key : { "sdcard", "nvme", "usb" })
            for (const QJsonValue& device : media.value(QLatin1StringView(key)).toArray()) {
                const QString folder = device.toObject().value(QLatin1StringView("mountdir")).toString();
                // A device without a mount folder is not mounted. Skipping it also keeps an empty
                // name out of the list of valid destinations.
                if (!folder.isEmpty())
                    folders.append(folder);
            }
        return folders;
    }

    std::optional<QJsonObject> request_object(const QByteArray& data)
    {
        // The request may be followed by zeros (a buffer written whole).
        const qsizetype end = data.indexOf('\0');
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(end < 0 ? data : data.left(end), &error);
        // Arrays and broken text both give nothing, so callers need only one test.
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return std::nullopt;
        return document.object();
    }

} // namespace

// The camera is the QObject parent and so owns this object. A negative busy_reads is raised to 0,
// which makes operations finish at once.
FileAccess::FileAccess(EmulatedCamera* camera, CommandLog& log, int busy_reads)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , busy_reads(std::max(busy_reads, 0))
{
    // of() finds the object by this name, so the two strings must stay the same.
    setObjectName(QStringLiteral("file_access"));
    // Direct: the status a read took is counted before the next command is handled.
    connect(camera, &EmulatedCamera::register_read, this, &FileAccess::register_read);
    connect(camera, &EmulatedCamera::memory_written, this, &FileAccess::request_written);
    connect(camera, &EmulatedCamera::register_written, this, [this](uint32_t address, uint32_t value) {
        if (address == REG_ACTION)
            action_written(value);
    });
    camera->set_register_write_check(REG_ACTION, [this](uint32_t value) { return check_action(value); });
    camera->set_memory_reader(BUFFER_PATH, [this](uint32_t count) { return next_result_piece(count); });
    if (camera->generation() == Generation::Newer)
        camera->set_memory_write_check(BUFFER_REQUEST, [this](const QByteArray& data) { return check_request(data); });
}

// Answers whether an action code may be written now. Cancel, system logs and the LUT list need no
// path; the others need one written since the last action, because action_written uses it up.
// Codes outside the switch pass only if add_path_action registered them.
uint16_t FileAccess::check_action(uint32_t value) const
{
    switch (value) {
    case ACTION_CANCEL:
    case ACTION_SAVE_SYSTEM_LOGS:
    case ACTION_LIST_LUTS:
        return Z::GEV_STATUS_SUCCESS;
    case ACTION_DELETE:
    case ACTION_LIST_FOLDER:
        return path ? Z::GEV_STATUS_SUCCESS : Z::GEV_STATUS_INVALID_PARAMETER;
    default:
        return path && path_actions.contains(value) ? Z::GEV_STATUS_SUCCESS : Z::GEV_STATUS_INVALID_PARAMETER;
    }
}

void FileAccess::add_path_action(uint32_t code, PathAction run)
{
    path_actions.insert(code, std::move(run));
}

void FileAccess::add_request_action(uint32_t action, RequestAction handler)
{
    request_actions.insert(action, std::move(handler));
}

void FileAccess::action_written(uint32_t value)
{
    const QString target = path.value_or(QString());
    // The path is dropped for every action, cancel included, so an old path cannot serve a later
    // delete by mistake. The copy in target is what the cases below work on.
    path.reset();
    MediaTree* tree = MediaTree::of(camera);
    switch (value) {
    case ACTION_CANCEL:
        // With no reads left, register_read leaves the status alone, so the 0 set below stays
        // until another operation starts.
        reads_left = 0;
        log.write({ { QStringLiteral("kind"), QStringLiteral("file_access") },
            { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("action"), hex_text(value) },
            { QStringLiteral("path"), QString() }, { QStringLiteral("outcome"), QStringLiteral("cancelled") } });
        set_status(0);
        return;
    case ACTION_DELETE:
        result.clear();
        result_at = 0;
        // A delete that a rule fails leaves the files where they are.
        start(value, target, failing_rule(value, target) ? 0 : tree ? tree->remove(target) : ENOENT_);
        return;
    case ACTION_LIST_FOLDER: {
        uint32_t error = ENOENT_;
        // A served listing is used first and once only; the next request for the same folder goes
        // to the media tree again. Without a tree, the error stays at ENOENT_.
        auto document = take_served(value, target);
        if (!document)
            document = tree ? tree->listing(target, &error) : std::nullopt;
        result = document.value_or(QByteArray());
        result_at = 0;
        // The result's size becomes the final status word, which tells the client how many bytes
        // to read from the buffer.
        start(value, target, document ? 0 : error, static_cast<uint32_t>(result.size()));
        return;
    }
    case ACTION_LIST_LUTS:
        result = take_served(value, QString()).value_or(lut_listing(*camera));
        result_at = 0;
        start(value, QString(), 0, static_cast<uint32_t>(result.size()));
        return;
    case ACTION_SAVE_SYSTEM_LOGS:
        log.write({ { QStringLiteral("kind"), QStringLiteral("system_logs") },
            { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("action"), hex_text(value) } });
        result.clear();
        result_at = 0;
        start(value, QString(), 0);
        return;
    default:
        if (const auto run = path_actions.constFind(value); run != path_actions.cend()) {
            result.clear();
            result_at = 0;
            // A registered action returns its error number, 0 for success. It is not run when a
            // rule is going to fail it, so a simulated failure has no side effects.
            start(value, target, failing_rule(value, target) ? 0 : (*run)(target));
        }
        return;
    }
}

// Each read continues where the last one ended and returns at most PATH_BYTES. If that limit
// allows 100 bytes, a 250-byte result read by hundreds comes as 100, 100 and 50, then as empty
// pieces. A new action that produces or clears a result starts again at 0.
QByteArray FileAccess::next_result_piece(uint32_t count)
{
    const QByteArray piece = result.mid(result_at, static_cast<qsizetype>(std::min<uint32_t>(count, PATH_BYTES)));
    result_at += piece.size();
    return piece;
}

void FileAccess::serve_listing(const std::optional<QString>& on_path, const QByteArray& text)
{
    served.append({ on_path, text });
}

std::optional<QByteArray> FileAccess::take_served(uint32_t action, const QString& on_path)
{
    for (qsizetype i = 0; i < served.size(); ++i) {
        const Served& rule = served.at(i);
        // A rule without a path is meant for the LUT list, one with a path for that exact folder,
        // so neither kind can answer for the other.
        const bool matches = action == ACTION_LIST_LUTS ? !rule.path : (rule.path && *rule.path == on_path);
        // The rule is removed as it is used. Several rules for one path are therefore served in
        // the order they were added, one per request.
        if (matches)
            return served.takeAt(i).text;
    }
    return std::nullopt;
}

FileAccess* FileAccess::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<FileAccess*>(QStringLiteral("file_access"), Qt::FindDirectChildrenOnly) : nullptr;
}

// Runs before the request is carried out: unknown actions and malformed JSON are refused as a bad
// write and never reach the status register. A handler's own check is optional, and without one
// the request passes.
uint16_t FileAccess::check_request(const QByteArray& data) const
{
    const auto request = request_object(data);
    if (!request)
        return Z::GEV_STATUS_INVALID_PARAMETER;
    const QJsonValue action = request->value(QLatin1StringView("action"));
    if (!action.isDouble())
        return Z::GEV_STATUS_INVALID_PARAMETER;
    // Saving logs has no entry in request_actions, so it must pass before the lookup. Its
    // destination is judged in request_written and a bad one is reported through the status.
    if (action.toDouble() == ACTION_SAVE_LOGS)
        return Z::GEV_STATUS_SUCCESS;
    const auto code = json_u32(action);
    const auto handler = code ? request_actions.constFind(*code) : request_actions.cend();
    if (handler == request_actions.cend())
        return Z::GEV_STATUS_INVALID_PARAMETER;
    return handler->check ? handler->check(*request) : Z::GEV_STATUS_SUCCESS;
}

void FileAccess::request_written(uint32_t selector, const QByteArray& data)
{
    if (selector == BUFFER_PATH) {
        const qsizetype end = data.indexOf('\0');
        // The text ends at the first zero byte. An empty path still counts as written, so the
        // check of an action that needs a path passes and the action itself gets the empty name.
        path = QString::fromUtf8(end < 0 ? data : data.left(end));
        return;
    }
    if (selector != BUFFER_REQUEST || camera->generation() != Generation::Newer)
        return;
    const auto request = request_object(data);
    if (!request)
        return;
    if (const auto code = json_u32(request->value(QLatin1StringView("action"))); code && *code != ACTION_SAVE_LOGS) {
        const auto handler = request_actions.constFind(*code);
        if (handler == request_actions.cend())
            return;
        const QString source = request->value(QLatin1StringView("srcpath")).toString();
        result.clear();
        result_at = 0;
        // As with the path actions, a rule that fails the request keeps the handler from running.
        // The source path is what fault rules are compared with here.
        start(*code, source, failing_rule(*code, source) ? 0 : handler->run(*request));
        return;
    }
    const QJsonValue destination = request->value(QLatin1StringView("dstpath"));
    // This local hides the member of the same name, so saving logs neither uses nor clears a path
    // written for a later action.
    const QString path = destination.toString();
    // The destination must equal a mount folder exactly; a subfolder or a trailing slash gives
    // ENOENT_.
    const bool known = destination.isString() && !path.isEmpty() && mounted_folders(camera->media_devices()).contains(path);
    start(ACTION_SAVE_LOGS, path, known ? 0 : ENOENT_);
}

bool FileAccess::add_fault(const QJsonObject& json, QString* error)
{
    Fault fault;
    // Without an action or a path the rule matches any, so a rule with neither hits the next
    // operation that starts.
    if (json.contains(QLatin1StringView("action"))) {
        fault.action = json_u32(json.value(QLatin1StringView("action")));
        if (!fault.action) {
            *error = QStringLiteral("fa_fault: \"action\" is not a number");
            return false;
        }
    }
    if (json.contains(QLatin1StringView("path")))
        fault.path = json.value(QLatin1StringView("path")).toString();
    fault.remaining = json.value(QLatin1StringView("count")).toInt(1);
    const auto error_number = json_u32(json.value(QLatin1StringView("errno")));
    const QJsonValue busy = json.value(QLatin1StringView("busy_reads"));
    // The limit comes from the status word, which leaves 30 bits for the error number. If both
    // fields are valid, "errno" wins and "busy_reads" is ignored.
    if (error_number && *error_number > 0 && *error_number < (1u << 30)) {
        fault.error = *error_number;
    } else if (busy.isDouble() && busy.toInt(-1) >= 0) {
        fault.busy_reads = busy.toInt();
    } else {
        *error = QStringLiteral("fa_fault needs \"errno\" (1 .. 2^30 - 1) or \"busy_reads\" (0 or more)");
        return false;
    }
    if (fault.remaining < 1) {
        *error = QStringLiteral("fa_fault: \"count\" must be 1 or more");
        return false;
    }
    faults.append(fault);
    return true;
}

// Looks ahead without using the rule up, so that callers can skip the real work. The matching test
// and the order must stay the same as in start(), which consumes the rule.
bool FileAccess::failing_rule(uint32_t action, const QString& path) const
{
    for (const Fault& fault : faults)
        if ((!fault.action || *fault.action == action) && (!fault.path || *fault.path == path))
            return !fault.busy_reads; // the first match decides, as in start
    return false;
}

void FileAccess::start(uint32_t action, const QString& path, uint32_t error, uint32_t result_length)
{
    // The first matching rule is the only one used. One with busy_reads changes just the length of
    // the busy phase and keeps the caller's error; any other replaces the error.
    int reads = busy_reads;
    for (qsizetype i = 0; i < faults.size(); ++i) {
        Fault& fault = faults[i];
        if ((fault.action && *fault.action != action) || (fault.path && *fault.path != path))
            continue;
        if (fault.busy_reads)
            reads = *fault.busy_reads;
        else
            error = fault.error;
        // Removing the entry leaves the reference to it invalid, so the loop has to end right
        // after this.
        if (--fault.remaining == 0)
            faults.removeAt(i);
        break;
    }
    // The low 30 bits carry either the error number with FAILED set or the result length: a
    // 300-byte listing ends as 300. The masks keep a large value from spilling into the flag bits.
    final_word = error != 0 ? (FAILED | (error & 0x3FFFFFFFu)) : (result_length & 0x3FFFFFFFu);
    // The total is kept beside the countdown because register_read needs it to work out the
    // percentage.
    reads_left = reads_total = reads;
    log.write({ { QStringLiteral("kind"), QStringLiteral("file_access") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("action"), hex_text(action) },
        { QStringLiteral("path"), path },
        { QStringLiteral("outcome"), error != 0 ? QStringLiteral("errno %1").arg(error) : QStringLiteral("done") },
        { QStringLiteral("busy_reads"), reads } });
    // With no busy reads the very first status read already gives the final word.
    set_status(reads > 0 ? BUSY : final_word);
}

void FileAccess::register_read(uint32_t address)
{
    // Only status reads count, and only while an operation is pending, so reads after the end or
    // after a cancel change nothing.
    if (address != REG_STATUS || reads_left <= 0)
        return;
    --reads_left;
    // Each read prepares the value for the next one. With 4 busy reads the client sees BUSY alone,
    // then BUSY with 25, 50 and 75, and the final word on the fifth read. Since reads_left is
    // above 0 on entry, the total is too, and the division cannot be by zero.
    if (reads_left == 0)
        set_status(final_word);
    else
        set_status(BUSY | static_cast<uint32_t>((reads_total - reads_left) * 100 / reads_total));
}

void FileAccess::set_status(uint32_t value)
{
    camera->set_register_quietly(REG_STATUS, value);
}

} // namespace emu

#include "moc_FileAccess.cpp"
