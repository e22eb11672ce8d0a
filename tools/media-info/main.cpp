// media-info <image|device>: what a camera medium holds. Prints the label, the partitions and
// their captures, and the first capture's record; exits 1 with one error line when the medium
// cannot be read as a camera medium. -v shows the libraries' log lines on standard error.
// --layout FILE.json lays out a new medium first (its label, drive sectors and partitions);
// --rename LABEL writes a new label. Both then print the layout.
#include "Logger.h"
#include "kx_filesystem.h"
#include "kx_log_sink.h"
#include "kxRawDrive.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace TVK_FILESYSTEM;

namespace {

// Keeps the last line the reader logged, to name the reason of a refusal.
class LastLine : public KX_LOG::Destination {
public:
    // Lines at Warn or above are kept, and lower ones only if they contain one of the two phrases.
    // Each accepted line replaces the one before, so after a failure last holds the most recent
    // candidate for the reason.
    void write(const QString& line, KX_LOG::Level level) override
    {
        if (level >= KX_LOG::Level::Warn || line.contains(QLatin1String("Unexpected")) || line.contains(QLatin1String("No ")))
        {
            // "LEVEL time signature(arguments) text": the text alone.
            const qsizetype end = line.indexOf(QLatin1String(") "));
            // From "WARN 12:00 open(x) No capture" this keeps "No capture". A line without a
            // closing parenthesis and space loses its first two words instead, the level and the
            // time.
            last = end >= 0 ? line.mid(end + 2) : line.section(QLatin1Char(' '), 2);
        }
    }
    bool isValid() const override { return true; }
    // Read by main when the raw drive reader refuses the medium; the other errors take their
    // reason from the log file through lastLibraryLine.
    QString last;
};

// Finds the reason for a failure by walking the log file backwards past general failure messages.
// The result is empty when the file cannot be opened or no line qualifies, so callers must cope
// with an empty reason.
QString lastLibraryLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = QString::fromUtf8(*it).trimmed();
        // The reason is the first specific line, not the summaries of the callers above it.
        if (!line.isEmpty() && !line.contains(QLatin1String("analyze failed")) && !line.contains(QLatin1String("() failed.")))
            return line.section(QLatin1String("): "), -1);
    }
    return {};
}

// Copies the four characters in memory order, so "STOR" gives the bytes S, T, O, R whatever the
// machine's byte order. Any other length gives 0, which readLayout refuses as an unknown
// signature.
uint32_t signatureOf(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() != 4)
        return 0;
    uint32_t value = 0;
    std::memcpy(&value, bytes.constData(), 4);
    return value;
}

// A layout request from JSON: {"label", "drive_sectors" (0 or missing: the medium's size),
// "partitions": [{"signature", "part_size", "part_param", "captures": [{"cap_size", "table_size"}]}]}.
bool readLayout(const QString& path, std::string& label, uint64_t& drive_sectors, LAYOUT_PARTITION_VEC& request,
                QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    // A syntax error leaves a null document, which is not an object either, so this one test
    // covers both broken JSON and a root of another kind.
    if (!doc.isObject()) {
        error = QStringLiteral("%1: not a JSON object (%2)").arg(path, parse.errorString());
        return false;
    }
    const QJsonObject root = doc.object();
    label = root[QLatin1String("label")].toString().toStdString();
    // Negative numbers become 0 before the conversion to unsigned; -1 would otherwise turn into a
    // huge sector count. A result of 0 makes main use the size of the medium.
    drive_sectors = uint64_t(std::max<qint64>(0, root[QLatin1String("drive_sectors")].toInteger()));
    // A missing "partitions" key reads as an empty array, so the request stays empty and the
    // function still succeeds.
    for (const QJsonValue& p : root[QLatin1String("partitions")].toArray()) {
        const QJsonObject o = p.toObject();
        LAYOUT_PARTITION entry;
        entry.signature = signatureOf(o[QLatin1String("signature")].toString());
        if (entry.signature != SIG_STOR && entry.signature != SIG_PART && entry.signature != SIG_AVAL) {
            error = QStringLiteral("%1: partition signature \"%2\" is not STOR, PART or AVAL")
                        .arg(path, o[QLatin1String("signature")].toString());
            // The outputs may be partly filled at this point; the caller must not use them after
            // false.
            return false;
        }
        entry.part_size = uint64_t(std::max<qint64>(0, o[QLatin1String("part_size")].toInteger()));
        entry.part_param = uint32_t(o[QLatin1String("part_param")].toInteger());
        for (const QJsonValue& c : o[QLatin1String("captures")].toArray()) {
            const QJsonObject co = c.toObject();
            LAYOUT_CAPTURE capture;
            // The kind of capture follows from its partition and is not read from the JSON: STOR
            // partitions get CSTR captures, PART and AVAL get CAPT.
            capture.signature = entry.signature == SIG_STOR ? SIG_CSTR : SIG_CAPT;
            capture.cap_size = uint64_t(std::max<qint64>(0, co[QLatin1String("cap_size")].toInteger()));
            // Limits the value to what 32 bits can hold: 5000000000 becomes 4294967295 instead of
            // wrapping to a small size.
            capture.table_size = uint32_t(std::clamp<qint64>(co[QLatin1String("table_size")].toInteger(), 0, UINT32_MAX));
            entry.captures.push_back(capture);
        }
        request.push_back(std::move(entry));
    }
    return true;
}

QString timeText(uint32_t sec, uint32_t nsec)
{
    // UTC keeps the text independent of the machine's time zone. The nanoseconds are padded to
    // nine digits, so 5000 prints as .000005000; without the zeros it would read as half a second.
    return QDateTime::fromSecsSinceEpoch(sec, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
        + QStringLiteral(".%1 UTC").arg(nsec, 9, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool verbose = args.removeAll(QStringLiteral("-v")) > 0;
    QString layout_file;
    QString new_label;
    bool rename = false;
    // Each option is removed together with its value, so only the medium may be left for the count
    // below: "--layout a.json disk.img" leaves "disk.img". A repeated option stays in the list and
    // ends in the usage error.
    for (const QString& option : { QStringLiteral("--layout"), QStringLiteral("--rename") }) {
        const qsizetype at = args.indexOf(option);
        if (at < 0)
            continue;
        if (at + 1 >= args.size()) {
            std::fprintf(stderr, "media-info: %s needs a value\n", qPrintable(option));
            return 2;
        }
        (option == QLatin1String("--layout") ? layout_file : new_label) = args.at(at + 1);
        // A separate flag is needed because an empty label is also a request to rename.
        rename = rename || option == QLatin1String("--rename");
        args.remove(at, 2);
    }
    const bool writes = !layout_file.isEmpty() || rename;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: media-info [-v] [--layout FILE.json] [--rename LABEL] <image|device>\n");
        return 2;
    }
    const QString device = args.front();
    const std::string path = device.toStdString();

    // The report goes to the standard output; the libraries' echo to standard error or nowhere.
    FILE* report = fdopen(dup(STDOUT_FILENO), "w");
    // report already holds a duplicate of the real standard output. That copy has to be made
    // before descriptor 1 is redirected, or the report would vanish into the sink together with
    // the libraries' echo.
    const int sink = verbose ? dup(STDERR_FILENO) : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(sink, STDOUT_FILENO);
    ::close(sink);
    // The directory and the log in it are deleted when main returns, so reasons have to be read
    // from it before then.
    QTemporaryDir logs;
    const QString log_path = logs.filePath(QStringLiteral("media.log"));
    open_log_file(log_path.toLocal8Bit().constData());
    auto last = std::make_shared<LastLine>();
    // LastLine also accepts some lines below Warn by their text, and a higher threshold would keep
    // those from reaching it.
    KX_LOG::Logger::instance().setLoggingLevel(KX_LOG::Level::Debug);
    KX_LOG::Logger::instance().addDestination(last);

    // Returns the exit code so that callers can write return fail(...). Their argument, often a
    // reason taken from the log, is built before the log file is switched off in here.
    auto fail = [&](const QString& text) {
        std::fprintf(stderr, "media-info: %s: %s\n", qPrintable(device), qPrintable(text));
        open_log_file(nullptr);
        return 1;
    };

    auto* fs = KxFilesystem::GetInstance();
    fs->clearCache(std::string());
    if (!layout_file.isEmpty()) {
        std::string label;
        uint64_t sectors = 0;
        LAYOUT_PARTITION_VEC request;
        QString error;
        if (!readLayout(layout_file, label, sectors, request, error))
            return fail(error);
        if (sectors == 0) {
            // Sizes are counted in sectors of 512 bytes: an image of 1073741824 bytes gives
            // 2097152. If the medium cannot be opened, the count stays 0 and layout has to deal
            // with it.
            QFile medium(device);
            if (medium.open(QIODevice::ReadOnly))
                sectors = uint64_t(medium.size()) / 512;
        }
        if (!fs->layout(path, label, sectors, request))
            return fail(QStringLiteral("the layout was not written: %1").arg(lastLibraryLine(log_path)));
    }
    // Runs after the layout, so when both options are given the label from --rename replaces the
    // one from the JSON file.
    if (rename && !fs->rename(path, new_label.toStdString()))
        return fail(QStringLiteral("the label was not written: %1").arg(lastLibraryLine(log_path)));
    // The analysis comes after any writing, so the report shows what was read back from the medium
    // and not what was asked for.
    if (!fs->analyze(path)) {
        PARTITION_INFO_VEC ignored;
        uint64_t sectors = 0;
        std::string label;
        // Called only to find out whether the drive information can be read at all; its values are
        // dropped. The log is read after it, so the reason can come from this call too.
        const bool info = fs->getDriveInfo(path, ignored, sectors, label);
        const QString reason = lastLibraryLine(log_path);
        // Both signs are required: when the drive information can be read, the fault lies further
        // in and the general message with its reason is used.
        if (!info && reason.contains(QLatin1String("verify failed")))
            return fail(QStringLiteral("no camera file system (the drive header does not verify)"));
        return fail(reason.isEmpty() ? QStringLiteral("the analysis failed") : QStringLiteral("the analysis failed: %1").arg(reason));
    }
    PARTITION_INFO_VEC parts;
    uint64_t drive_sectors = 0;
    std::string label;
    if (!fs->getDriveInfo(path, parts, drive_sectors, label))
        return fail(QStringLiteral("the drive information cannot be read: %1").arg(lastLibraryLine(log_path)));

    std::fprintf(report, "Label: %s\nDrive sectors: %llu\n", label.c_str(), static_cast<unsigned long long>(drive_sectors));
    for (size_t i = 0; i < parts.size(); ++i) {
        const PARTITION_INFO& part = parts[i];
        // The signature decides which member describes the data area: aval for AVAL partitions,
        // stor for the other kinds.
        const bool aval = part.signature == SIG_AVAL;
        std::fprintf(report, "Partition %zu: %s at LBA %llu, data %llu + %llu sectors, %zu captures\n", i,
                     signatureText(part.signature), static_cast<unsigned long long>(part.header_lba),
                     static_cast<unsigned long long>(aval ? part.aval.data_lba : part.stor.data_lba),
                     static_cast<unsigned long long>(aval ? part.aval.data_sectors : part.stor.data_sectors),
                     part.captures.size());
        for (size_t j = 0; j < part.captures.size(); ++j) {
            const CAPTURE_DATA& c = part.captures[j];
            if (c.signature == SIG_CSTR) {
                std::fprintf(report, "  Capture %zu @%llu: CSTR state %u, data %llu + %llu sectors, %llu used\n", j,
                             static_cast<unsigned long long>(c.header_lba), c.stor.state,
                             static_cast<unsigned long long>(c.stor.data_lba),
                             static_cast<unsigned long long>(c.stor.data_sectors),
                             static_cast<unsigned long long>(c.stor.used_sectors));
                // CSTR captures are fully described by stor; the frame counts, times and CT and GT
                // reads below are for the other captures.
                continue;
            }
            std::vector<unsigned char> ct;
            std::vector<unsigned char> gt;
            // The call fills ct before its size is taken. A failed read does not stop the report:
            // a CT that fails is shown as unreadable, a GT that fails as none.
            const QString ct_text = fs->getCaptureCT(path, c.header_lba, ct) ? QStringLiteral("%1 bytes").arg(ct.size())
                                                                            : QStringLiteral("unreadable");
            const QString gt_text = fs->getCaptureGT(path, c.header_lba, gt) ? QStringLiteral("%1 bytes").arg(gt.size())
                                                                            : QStringLiteral("none");
            std::fprintf(report,
                         "  Capture %zu @%llu: CAPT state %u, frames %u of %u, start %u, trigger %u, time %s, "
                         "CT %s, GT %s\n",
                         j, static_cast<unsigned long long>(c.header_lba), c.lr.state, c.lr.num_frames,
                         c.lr.allocated_frames, c.lr.start_frame, c.lr.trigger_frame,
                         qPrintable(timeText(c.lr.time_sec, c.lr.time_nsec)), qPrintable(ct_text), qPrintable(gt_text));
        }
    }
    // Pushes the listing out now, so that it stands before any error line from the reading of the
    // first capture.
    std::fflush(report);
    // After a layout or rename the run ends here with success, so a newly laid out medium need not
    // contain a readable capture.
    if (writes) {
        std::fclose(report);
        open_log_file(nullptr);
        return 0;
    }

    kxRawDrive reader;
    // Opens the medium a second time, through the raw drive reader, because the record printed
    // below comes from that class and not from the file system object.
    if (!reader.open(device))
        return fail(QStringLiteral("the first capture cannot be read: %1").arg(last->last));
    pm_metadata_type record {};
    if (!reader.readPmMetadata(&record))
        return fail(QStringLiteral("the capture record cannot be read"));
    std::fprintf(report, "Make: %s\nModel: %s\nSerial: %s\n", TVK_METADATA::fieldText(record.make).c_str(),
                 TVK_METADATA::fieldText(record.model).c_str(), TVK_METADATA::fieldText(record.serial_number).c_str());
    std::fclose(report);
    open_log_file(nullptr);
    return 0;
}
