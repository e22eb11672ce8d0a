/*
 * Writes the files that describe a save beside its images: a text file, an optional cfg record,
 * the raw per-frame records and an XML document made from them by RawToXML in a thread of its own.
 * File names are derived from the current settings, and what was written, with the inputs needed
 * to make it again, is kept in written. When a save ends early, describeSavedFrames uses that to
 * bring the files into line with the frames saved. It waits for running conversions first, since
 * they read the per-frame file while it would be cut.
 */
#include "SaveMetadataFiles.h"

#include "SaveDestinationChecks.h"

#include "Logger.h"
#include "RawToXML.h"
#include "SourceText.h"
#include "kx_video.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Marks a gain the caller does not supply. When all three gains hold it, the text is made without
// gains and the converter keeps those of the capture record.
constexpr uint32_t kNoGain = 0xFFFFFFFFu;

// For these types destPath names the output file itself; for the others it is a prefix to which
// file names are appended.
bool isFileOutput(KX_SAVER::STREAM_TYPE type)
{
    return type == KX_SAVER::AVI || type == KX_SAVER::MP4 || type == KX_SAVER::CAP_PARTITION ||
           type == KX_SAVER::DUZ_PACKED;
}

QString extensionOf(KX_SAVER::STREAM_TYPE type, const QString& configured)
{
    switch (type) {
    case KX_SAVER::AVI:
        return QStringLiteral("avi");
    case KX_SAVER::MP4:
        return QStringLiteral("mp4");
    case KX_SAVER::DUZ_PACKED:
        return QStringLiteral("duz");
    case KX_SAVER::CAP_PARTITION:
        return QStringLiteral("cap");
    default:
        return configured;
    }
}

// path with the last `from` replaced by `to`; `to` appended when `from` does not occur.
QString replaceLast(const QString& path, const QString& from, const QString& to)
{
    // The last match is taken so that a folder of the same name survives: "/avi/run.avi" with
    // "avi" and "txt" becomes "/avi/run.txt". An empty from counts as not found.
    const qsizetype at = from.isEmpty() ? -1 : path.lastIndexOf(from);
    if (at < 0)
        return path + to;
    return path.left(at) + to + path.mid(at + from.size());
}

// path without the extension of its last element
QString withoutExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder, so "/data.1/shot" stays whole while
    // "/data.1/shot.tif" loses ".tif".
    return dot > path.lastIndexOf(QLatin1Char('/')) ? path.left(dot) : path;
}

// The tabbed lines that end the metadata text. A type without a case yields an empty string, which
// metadataToText treats as an error. The image type matters for AVI alone, where it tells
// uncompressed frames from JPEG ones.
QString codecLines(KX_SAVER::STREAM_TYPE type, KX_SAVER::IMAGE_TYPE imageType, const MetadataFileSettings& s)
{
    switch (type) {
    case KX_SAVER::JPG_STACK:
        return QStringLiteral("\traw=0\n\tcodec=JPEG\n");
    case KX_SAVER::BMP_STACK:
        return QStringLiteral("\traw=0\n\tcodec=BMP\n");
    case KX_SAVER::TIF_STACK:
        return QStringLiteral("\traw=0\n\tcodec=TIFF\n");
    case KX_SAVER::TIF_RAW_STACK:
        return QStringLiteral("\traw=1\n\tcodec=TIFF\n");
    case KX_SAVER::DNG_STACK:
        return QStringLiteral("\traw=1\n\tcodec=DNG\n");
    case KX_SAVER::AVI:
        return imageType == KX_SAVER::BMP ? QStringLiteral("\traw=0\n\tcodec=DIB\n")
                                          : QStringLiteral("\traw=0\n\tcodec=MJPEG\n");
    case KX_SAVER::MP4:
        return QStringLiteral("\traw=0\n\tcodec=H264:speed=%1:quality=%2:keyframes=%3\n")
            .arg(QString::fromStdString(TVK_VIDEO::H264SpeedToString(TVK_VIDEO::H264_SPEEDS(s.h264Speed))))
            .arg(s.h264Quality)
            .arg(s.h264AllKeyframes ? QStringLiteral("All") : QStringLiteral("60"));
    case KX_SAVER::CAP_PARTITION:
        return QStringLiteral("\traw=1\n\tcodec=CAP\n");
    case KX_SAVER::CAP_STACK:
        return QStringLiteral("\traw=1\n\tcodec=CAPSTK\n");
    default:
        return {};
    }
}

}  // namespace

SaveMetadataFiles::SaveMetadataFiles(QObject* parent) : QObject(parent) {}

SaveMetadataFiles::~SaveMetadataFiles()
{
    // Waits without a time limit, so that no conversion outlives this object. A thread that has
    // already deleted itself shows up as a null QPointer and is skipped.
    for (const QPointer<QThread>& thread : threads)
        if (thread)
            thread->wait();
}

int SaveMetadataFiles::runningConversions()
{
    // Drops threads that are deleted, or finished and still awaiting deletion, so the count covers
    // just those not yet finished.
    threads.erase(std::remove_if(threads.begin(), threads.end(),
                                 [](const QPointer<QThread>& t) { return !t || t->isFinished(); }),
                  threads.end());
    return int(threads.size());
}

QString SaveMetadataFiles::metadataTextPath() const
{
    if (!current.frameFile.isEmpty())
        return withoutExtension(current.frameFile) + QStringLiteral(".txt");
    switch (current.streamType) {
    case KX_SAVER::AVI:
    case KX_SAVER::MP4:
    case KX_SAVER::CAP_PARTITION:
    case KX_SAVER::DUZ_PACKED:
        return replaceLast(current.destPath, extensionOf(current.streamType, current.fileExtension),
                           QStringLiteral("txt"));
    default:
        // No separator is added, so destPath must end in one for the file to land inside the
        // folder.
        return current.destPath + QStringLiteral("metadata.txt");
    }
}

QString SaveMetadataFiles::metadataCfgPath() const
{
    return replaceLast(metadataTextPath(), QStringLiteral("txt"), QStringLiteral("cfg"));
}

QString SaveMetadataFiles::perFrameMetadataPath() const
{
    // A CAP (Partition) save is named like a video's (x.pm beside x.cap), so that its per-frame
    // files are not put "inside" the CAP file's path.
    if (!current.frameFile.isEmpty())
        return withoutExtension(current.frameFile) + QStringLiteral(".pm");
    // The match below includes the dot, unlike the one for the text file. For a CAP save
    // "/v/cap.cap" gives "/v/cap.pm"; a path without the expected extension gets ".pm" appended.
    if (!isFileOutput(current.streamType))
        return current.destPath + QStringLiteral("metadata.pm");
    return replaceLast(current.destPath,
                       QLatin1Char('.') + extensionOf(current.streamType, current.fileExtension),
                       QStringLiteral(".pm"));
}

QString SaveMetadataFiles::xmlDocumentPath() const
{
    return replaceLast(perFrameMetadataPath(), QStringLiteral(".pm"), QStringLiteral(".xml"));
}

QString SaveMetadataFiles::metadataToText(QByteArray* capture, KX_SAVER::STREAM_TYPE type,
                                          KX_SAVER::IMAGE_TYPE imageType, uint32_t firstFrame, uint32_t lastFrame,
                                          const VIDEO_GAINS* gains) const
{
    static const char* const fn = "QString KxSaver::metadataToText(QByteArray*, KX_SAVER::STREAM_TYPE, "
                                  "KX_SAVER::IMAGE_TYPE, uint32_t, uint32_t, const VIDEO_GAINS*)";
    // The record is handed on as raw bytes, so a size other than that of the full record is
    // refused before anything reads it.
    if (!capture || capture->size() != qsizetype(TVK_METADATA::kRecordSize)) {
        KX_LOG_ERROR() << fn << "Bad metadata!";
        return {};
    }
    std::string text;
    const int32_t rc = TVK_VIDEO::KxVideo::CreateMetadataString(text, capture->constData(),
                                                                uint32_t(capture->size()), firstFrame, lastFrame, gains);
    if (rc <= 0) {
        KX_LOG_ERROR() << fn << "Unable to create metadata string! Err:" << rc;
        return {};
    }
    const QString codec = codecLines(type, imageType, current);
    if (codec.isEmpty()) {
        KX_LOG_ERROR() << fn << "Unexpected stream format:" << uint32_t(type);
        return {};
    }
    return QString::fromUtf8(text.data(), qsizetype(text.size())) + codec;
}

bool SaveMetadataFiles::writeFile(const char* fn, const QString& path, const char* data, qint64 size) const
{
    // A previous file, or a link standing at this name, is taken away first, so the data goes into
    // a new file and not through the link.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        KX_LOG_ERROR() << fn << "Unable to open file:" << path << "Err:" << KX_LOG::errorName(file.error());
        failed_path = path;
        failure_reason = file.errorString();
        return false;
    }
    // A short write (a full disk) must not pass for a complete file; its cause is taken before the
    // close, which forgets it.
    const bool complete = KX_SAVER::writeAll(file, data, size) && file.flush();
    const bool full = KX_SAVER::isDiskFull(file);
    const QString reason = full ? KX_SAVER::diskFullText(path) : file.errorString();
    const QString logged = full ? QStringLiteral("the disk is full") : KX_LOG::errorName(file.error());
    file.close();
    // Closing can bring up an error of its own, so the state is looked at again. If the write had
    // succeeded, the cause comes from the close; otherwise it is the reason saved before closing.
    if (!complete || file.error() != QFileDevice::NoError) {
        failed_path = path;
        failure_reason = complete ? file.errorString() : reason;
        KX_LOG_ERROR() << fn << "Unable to write file:" << path
                       << "Err:" << (complete ? KX_LOG::errorName(file.error()) : logged);
        return false;
    }
    return true;
}

bool SaveMetadataFiles::savePartitionMetadata(QByteArray* capture, uint32_t red, uint32_t green, uint32_t blue)
{
    static const char* const fn = "bool KxSaver::savePartitionMetadata(QByteArray*, uint32_t, uint32_t, uint32_t)";
    // Cleared at the start, so that after a false return an empty path means the input was refused
    // and a filled one names the file that failed.
    failed_path.clear();
    failure_reason.clear();
    if (!capture || capture->size() != qsizetype(TVK_METADATA::kRecordSize)) {
        KX_LOG_ERROR() << fn << "Bad metadata!";
        return false;
    }
    VIDEO_GAINS gains{red, green, blue};
    const bool noGains = red == kNoGain && green == kNoGain && blue == kNoGain;
    // The last frame is inclusive: a clip start of 100 with 50 frames gives 149. The sum is made
    // in 64 bits and then narrowed.
    const uint32_t last = uint32_t(uint64_t(current.clipStart) + current.frameCount - 1);
    const QString text = metadataToText(capture, current.streamType, current.imageInputType, current.clipStart, last,
                                        noGains ? nullptr : &gains);
    if (text.isEmpty()) {
        KX_LOG_WARN() << fn << "Unable to convert metadata";
        return false;
    }
    const QByteArray utf8 = text.toUtf8();
    if (!writeFile(fn, metadataTextPath(), utf8.constData(), utf8.size()))
        return false;
    // Noted only once the file is complete. The capture is copied because describeSavedFrames may
    // need it long after the caller's buffer has changed.
    written.textPath = metadataTextPath();
    written.capture = *capture;
    written.gains[0] = red;
    written.gains[1] = green;
    written.gains[2] = blue;
    if (!current.saveMetadataCfg)
        return true;

    std::unique_ptr<std::vector<uint8_t>> record;
    // The end passed here is one past the last frame, 150 for a start of 100 and 50 frames,
    // whereas the text above was given 149.
    const int32_t length = TVK_VIDEO::KxVideo::CreateX_CFG_MetadataString(
        record, capture->constData(), uint32_t(capture->size()), current.clipStart,
        uint32_t(uint64_t(current.clipStart) + current.frameCount));
    // The vector must hold at least the reported length, since that many bytes are written from
    // it. On failure the text file stays on disk and remains noted in written.
    if (length <= 0 || !record || record->size() < std::size_t(length)) {
        KX_LOG_ERROR() << fn << "Unable to create the xcite metadata record!" << length;
        return false;
    }
    if (!writeFile(fn, metadataCfgPath(), reinterpret_cast<const char*>(record->data()), length))
        return false;
    written.cfgPath = metadataCfgPath();
    return true;
}

bool SaveMetadataFiles::saveRawMetadata(const QByteArray* perFrame, const pm_metadata_type* capture, uint32_t red,
                                        uint32_t green, uint32_t blue)
{
    static const char* const fn =
        "bool KxSaver::saveRawMetadata(const QByteArray*, const pm_metadata_type*, uint32_t, uint32_t, uint32_t)";
    failed_path.clear();
    failure_reason.clear();
    if (current.streamType == KX_SAVER::AVI || current.streamType == KX_SAVER::MP4 ||
        current.streamType == KX_SAVER::DUZ_PACKED)
        current.fileExtension = extensionOf(current.streamType, current.fileExtension);
    const QString pmPath = perFrameMetadataPath();
    const QString xmlPath = xmlDocumentPath();
    // Done even when savePfmd is off, so that the records of an earlier save under the same name
    // do not stay beside the new images.
    QFile::remove(pmPath);
    // Without per-frame data an empty file is written, which counts as success.
    if (current.savePfmd && !writeFile(fn, pmPath, perFrame ? perFrame->constData() : nullptr,
                                       perFrame ? perFrame->size() : 0))
        return false;
    if (current.savePfmd)
        written.pmPath = pmPath;
    if (!capture || !current.createXml)
        return true;

    // An overlap is only logged, because each conversion has its own thread and converter. The
    // converter pointer follows just the newest one.
    if (converter)
        KX_LOG_WARN() << fn << "Overlap conversions!";
    // Noted before the conversion runs, so a true return means that it was started, not that the
    // document exists. The capture and gains are kept for making the document again over a shorter
    // range.
    written.xmlPath = xmlPath;
    written.xmlCapture = *capture;
    written.xmlGains[0] = red;
    written.xmlGains[1] = green;
    written.xmlGains[2] = blue;
    startConversion(pmPath, xmlPath, *capture, current.clipStart,
                    uint32_t(uint64_t(current.clipStart) + current.frameCount - 1), red, green, blue);
    return true;
}

void SaveMetadataFiles::startConversion(const QString& pmPath, const QString& xmlPath,
                                        const pm_metadata_type& capture, uint32_t first, uint32_t last, uint32_t red,
                                        uint32_t green, uint32_t blue)
{
    // Neither the thread nor the converter gets a parent: an object with a parent cannot be moved
    // to another thread, and both delete themselves through the connections below.
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("RawToXML"));
    auto* conversion = new RawToXML;
    converter = conversion;
    conversion->moveToThread(thread);
    connect(thread, &QThread::started, conversion, &RawToXML::start_convert, Qt::UniqueConnection);
    // Quit from the converter's own thread: the thread ends even while this thread waits for it.
    connect(conversion, &RawToXML::finished, thread, &QThread::quit,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    connect(conversion, &RawToXML::finished, this, &SaveMetadataFiles::cleanUpConversion, Qt::UniqueConnection);
    // The converter is deleted in its own thread as that thread ends, so no other conversion's end
    // can release it while it still converts.
    connect(thread, &QThread::finished, conversion, &QObject::deleteLater, Qt::UniqueConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater, Qt::UniqueConnection);
    // Everything is set before the thread starts, so start_convert finds complete values without a
    // lock.
    conversion->set_conversion(pmPath, xmlPath, capture, first, last);
    // The AND is all ones only when each gain is, so one real gain is enough for all three to be
    // passed on. This must follow set_conversion, which puts the record's display gains in their
    // place.
    if ((red & green & blue) != kNoGain)
        conversion->set_gains(red, green, blue);
    // Called for its pruning, not its count: ended threads leave the list before the new one
    // joins.
    runningConversions();
    threads.emplace_back(thread);
    thread->start(QThread::InheritPriority);
}

bool SaveMetadataFiles::waitForConversions()
{
    // A conversion reads a few bytes a frame: one that has not ended within this bound is stuck.
    QDeadlineTimer deadline(10000);
    // One deadline serves all threads, so the whole wait takes 10 seconds at most, however many
    // there are. On a timeout the list and the converter pointer stay as they were.
    for (const QPointer<QThread>& thread : threads)
        if (thread && !thread->wait(deadline))
            return false;
    runningConversions();
    // The queued cleanUpConversion may not have run while this thread was blocked, and a pointer
    // left over would be reported as an overlap by the next save.
    converter.clear();
    return true;
}

void SaveMetadataFiles::forgetWrittenFiles()
{
    written = Written {};
}

// Shortens the description to the frames really saved. With a clip start of 100, 50 frames asked
// for and 20 saved, the text is rewritten for 100 to 119, the per-frame file is cut to 20 records
// and the XML is made anew from it. current must still hold the settings of that save, with
// frameCount as the number asked for.
void SaveMetadataFiles::describeSavedFrames(uint32_t frames)
{
    static const char* const fn = "void KxSaver::describeSavedFrames(uint32_t)";
    if (frames >= current.frameCount)
        return;
    // Only the files this save wrote, under the names they still have.
    const bool text = !written.textPath.isEmpty() && written.textPath == metadataTextPath();
    const bool cfg = !written.cfgPath.isEmpty() && written.cfgPath == metadataCfgPath();
    const bool pm = !written.pmPath.isEmpty() && written.pmPath == perFrameMetadataPath();
    const bool xml = !written.xmlPath.isEmpty() && written.xmlPath == xmlDocumentPath();
    if (!text && !cfg && !pm && !xml)
        return;
    // The conversions read the per-frame file and write the XML document: both wait for them.
    if ((pm || xml) && !waitForConversions()) {
        KX_LOG_WARN() << fn << "An XML conversion is still running: the per-frame files describe the whole range.";
        if (!text && !cfg)
            return;
    }
    // Counted anew, because the wait above may have timed out, or was skipped when neither
    // per-frame file belongs to this save.
    const bool conversionsDone = runningConversions() == 0;

    // The per-frame file and the XML document are left out of the removal while a conversion still
    // runs on them.
    if (frames == 0) {
        // Nothing was saved: nothing is described.
        for (const QString& path : { text ? written.textPath : QString(), cfg ? written.cfgPath : QString(),
                                     pm && conversionsDone ? written.pmPath : QString(),
                                     xml && conversionsDone ? written.xmlPath : QString() })
            if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path))
                KX_LOG_WARN() << fn << "Unable to remove" << path;
        KX_LOG_INFO() << fn << "No frame was saved: its metadata files are removed.";
        forgetWrittenFiles();
        return;
    }

    const uint32_t last = uint32_t(uint64_t(current.clipStart) + frames - 1);
    KX_LOG_INFO() << fn << "The save ended after" << frames << "of" << current.frameCount
                  << "frames: its metadata files describe frames" << current.clipStart << "to" << last;
    if (text) {
        VIDEO_GAINS gains{written.gains[0], written.gains[1], written.gains[2]};
        // The same test as in savePartitionMetadata, so the new text shows gains exactly when the
        // first one did.
        const bool noGains = (written.gains[0] & written.gains[1] & written.gains[2]) == kNoGain;
        const QString updated = metadataToText(&written.capture, current.streamType, current.imageInputType,
                                               current.clipStart, last, noGains ? nullptr : &gains);
        const QByteArray utf8 = updated.toUtf8();
        if (updated.isEmpty() || !writeFile(fn, written.textPath, utf8.constData(), utf8.size()))
            KX_LOG_ERROR() << fn << "Unable to rewrite" << written.textPath;
    }
    // From here on the per-frame file is cut and the document replaced, which must not happen
    // under a converter still at work.
    if (!conversionsDone)
        return;
    if (pm) {
        // The camera sends one record per frame of the range: those of the frames saved stay.
        QFile file(written.pmPath);
        const qint64 size = file.size();
        // The record size follows from the file: 3200 bytes for 50 frames are 64 each, so 20 saved
        // frames keep 1280. The division is by the full frame count, so the file must not have
        // been cut before.
        if (size > 0 && size % current.frameCount == 0) {
            const qint64 keep = size / current.frameCount * frames;
            if (!file.resize(keep))
                KX_LOG_ERROR() << fn << "Unable to cut" << written.pmPath << "to" << keep
                               << "bytes:" << KX_LOG::errorName(file.error());
        } else if (size > 0) {
            KX_LOG_WARN() << fn << written.pmPath << "holds" << size << "bytes, no whole record for each of"
                          << current.frameCount << "frames: left as it is.";
        }
    }
    // Comes after the cut, so that the new conversion reads just the records that remain. It runs
    // on in its thread after this method has returned.
    if (xml) {
        // (the document of the whole range goes at once: no reader finds it while the new one is made)
        QFile::remove(written.xmlPath);
        startConversion(written.pmPath.isEmpty() ? perFrameMetadataPath() : written.pmPath, written.xmlPath,
                        written.xmlCapture, current.clipStart, last, written.xmlGains[0], written.xmlGains[1],
                        written.xmlGains[2]);
    }
}

// The sender is compared so that an older conversion ending late does not clear the pointer to a
// newer one.
void SaveMetadataFiles::cleanUpConversion()
{
    // Only the pointer is compared: the converter that sent finished may already be gone.
    if (converter && static_cast<QObject*>(converter.data()) == sender())
        converter.clear();
}

#include "moc_SaveMetadataFiles.cpp"
