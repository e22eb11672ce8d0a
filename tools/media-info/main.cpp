// media-info <image|device>: what a camera medium holds. Prints the label, the partitions and
// their captures, and the first capture's record; exits 1 with one error line when the medium
// cannot be read as a camera medium. -v shows the libraries' log lines on standard error.
#include "Logger.h"
#include "kx_filesystem.h"
#include "kx_log_sink.h"
#include "kxRawDrive.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace TVK_FILESYSTEM;

namespace {

// Keeps the last line the reader logged, to name the reason of a refusal.
class LastLine : public KX_LOG::Destination {
public:
    void write(const QString& line, KX_LOG::Level level) override
    {
        if (level >= KX_LOG::Level::Warn || line.contains(QLatin1String("Unexpected")) || line.contains(QLatin1String("No ")))
        {
            // "LEVEL time signature(arguments) text": the text alone.
            const qsizetype end = line.indexOf(QLatin1String(") "));
            last = end >= 0 ? line.mid(end + 2) : line.section(QLatin1Char(' '), 2);
        }
    }
    bool isValid() const override { return true; }
    QString last;
};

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

QString timeText(uint32_t sec, uint32_t nsec)
{
    return QDateTime::fromSecsSinceEpoch(sec, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
        + QStringLiteral(".%1 UTC").arg(nsec, 9, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool verbose = args.removeAll(QStringLiteral("-v")) > 0;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: media-info [-v] <image|device>\n");
        return 2;
    }
    const QString device = args.front();
    const std::string path = device.toStdString();

    // The report goes to the standard output; the libraries' echo to standard error or nowhere.
    FILE* report = fdopen(dup(STDOUT_FILENO), "w");
    const int sink = verbose ? dup(STDERR_FILENO) : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(sink, STDOUT_FILENO);
    ::close(sink);
    QTemporaryDir logs;
    const QString log_path = logs.filePath(QStringLiteral("media.log"));
    open_log_file(log_path.toLocal8Bit().constData());
    auto last = std::make_shared<LastLine>();
    KX_LOG::Logger::instance().setLoggingLevel(KX_LOG::Level::Debug);
    KX_LOG::Logger::instance().addDestination(last);

    auto fail = [&](const QString& text) {
        std::fprintf(stderr, "media-info: %s: %s\n", qPrintable(device), qPrintable(text));
        open_log_file(nullptr);
        return 1;
    };

    auto* fs = KxFilesystem::GetInstance();
    fs->clearCache(std::string());
    if (!fs->analyze(path)) {
        PARTITION_INFO_VEC ignored;
        uint64_t sectors = 0;
        std::string label;
        const bool info = fs->getDriveInfo(path, ignored, sectors, label);
        const QString reason = lastLibraryLine(log_path);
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
                continue;
            }
            std::vector<unsigned char> ct;
            std::vector<unsigned char> gt;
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
    std::fflush(report);

    kxRawDrive reader;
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
