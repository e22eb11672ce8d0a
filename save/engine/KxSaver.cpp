// The saver base: set-up, output folders and file names.
#include "KxSaver.h"

#include "KxH264Settings.h"
#include "Logger.h"
#include "PackedStreamOutput.h"
#include "RawToXML.h"
#include "SaveMetadataFiles.h"
#include "SaveAsker.h"
#include "SaveDestinationChecks.h"

#include "kx_durations.h"
#include "kx_image.h"
#include "kx_video.h"
#include "kx_video_stream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

constexpr uint32_t kMaxNameRounds = 1000000;
constexpr uint32_t kNoCounter = 0xFFFFFFFF;
constexpr uint32_t kFramesPerSubFolder = 30000;

QString withSlashes(const QString& path)
{
    QString p = QDir::fromNativeSeparators(path);
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// The first entry stem + "." + one of extensions that exists (a dangling link among them), in
// the order of extensions; empty when there is none.
QString stemFile(const QString& stem, const QStringList& extensions)
{
    for (const QString& ext : extensions) {
        const QString file = stem + QLatin1Char('.') + ext;
        if (KX_SAVER::entryExists(file))
            return file;
    }
    return {};
}

bool stemHasFile(const QString& stem, const QStringList& extensions)
{
    return !stemFile(stem, extensions).isEmpty();
}

// The files a single-file save and its metadata leave beside the folder: one counter numbers
// folders and these alike, so that no folder shares its name with an earlier video or CAP file.
const QStringList& singleFileExtensions()
{
    static const QStringList extensions = { QStringLiteral("avi"), QStringLiteral("mp4"), QStringLiteral("duz"),
        QStringLiteral("cap"), QStringLiteral("txt"), QStringLiteral("cfg"), QStringLiteral("xml"),
        QStringLiteral("pm") };
    return extensions;
}

// Makes folder with its missing parents: 0, or the number of the error that stopped it, taken
// before anything else can change errno.
int makeFolder(const QString& folder, const char* caller)
{
    errno = 0;
    if (QDir().mkpath(folder))
        return 0;
    const int code = errno != 0 ? errno : EIO;
    KX_LOG_ERROR() << caller << "Unable to create folder:" << folder << QString::fromLocal8Bit(std::strerror(code));
    return code;
}

}  // namespace

KxSaver::KxSaver(QObject* parent)
    : QObject(parent)
{
}

KxSaver::~KxSaver() = default;

bool KxSaver::verifyJpegQuality(const char* caller, const char* name, uint32_t quality, bool showBox)
{
    if (quality >= 10)
        return true;
    KX_LOG_WARN() << (caller ? caller : Q_FUNC_INFO) << " Name[" << name << "]"
                  << QStringLiteral("[JPEG QUALITY WARNING] Setting [%1] is below %2 percent!").arg(quality).arg(10);
    if (showBox)
        KX_SAVER::SaveAsker::instance().show(KX_SAVER::SaveAsker::Kind::Warning, nullptr,
            tr("JPEG Quality Warning"), tr("JPEG Quality Factor ."));
    return false;
}

int KxSaver::configure(const KX_SAVER::SAVE_PARAMS& p)
{
    commentBytes = p.comment.toUtf8();
    commentBytes.append('\0');
    fileName.clear();
    lastWritten = QStringLiteral("No files have been written yet.");
    lastWriteFailed = false;
    lastSeqAttempted = lastSeqWritten = 0;
    framesWritten = 0;
    destination = p.destination;
    mediaLabel = p.media_label;
    createXml = p.create_xml;
    savePfmd = p.save_pfmd;
    saveMetadataCfg = p.save_metadata_cfg;
    createdDestFolder = createdOutputFile = outputFinished = lastOfferDropped = false;
    takenName.clear();
    takenBy.clear();
    writtenSeqs.clear();
    outputFrames = 0;
    notePath.clear();
    if (metadataWriter)
        metadataWriter->forgetWrittenFiles();
    return 0;
}

void KxSaver::setPath(const QString& path)
{
    if (path.isEmpty())
        KX_LOG_WARN() << Q_FUNC_INFO << "Empty save path!";
    basePath = withSlashes(path);
}

void KxSaver::setFileExtension(KX_SAVER::STREAM_TYPE t)
{
    switch (t) {
    case KX_SAVER::JPG_STACK: fileExtension = QStringLiteral("jpg"); break;
    case KX_SAVER::BMP_STACK: fileExtension = QStringLiteral("bmp"); break;
    case KX_SAVER::TIF_STACK:
    case KX_SAVER::TIF_RAW_STACK: fileExtension = QStringLiteral("tif"); break;
    case KX_SAVER::DNG_STACK: fileExtension = QStringLiteral("dng"); break;
    case KX_SAVER::AVI: fileExtension = QStringLiteral("avi"); break;
    case KX_SAVER::MP4: fileExtension = QStringLiteral("mp4"); break;
    case KX_SAVER::CAP_PARTITION:
    case KX_SAVER::CAP_STACK: fileExtension = QStringLiteral("cap"); break;
    case KX_SAVER::DUZ_PACKED: fileExtension = QStringLiteral("duz"); break;
    default:
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unexpected format:" << QStringLiteral("0x%1").arg(uint32_t(t), 0, 16);
        break;
    }
}

bool KxSaver::setStreamType(KX_SAVER::STREAM_TYPE t, KX_SAVER::IMAGE_TYPE in, KX_SAVER::IMAGE_TYPE out)
{
    streamType = t;
    switch (t) {
    case KX_SAVER::JPG_STACK: imageInputType = imageOutputType = KX_SAVER::JPEG; return true;
    case KX_SAVER::BMP_STACK: imageInputType = imageOutputType = KX_SAVER::BMP; return true;
    case KX_SAVER::TIF_STACK: imageInputType = imageOutputType = KX_SAVER::TIF; return true;
    case KX_SAVER::TIF_RAW_STACK: imageInputType = imageOutputType = KX_SAVER::TIF_RAW; return true;
    case KX_SAVER::DNG_STACK: imageInputType = imageOutputType = KX_SAVER::DNG; return true;
    case KX_SAVER::AVI:
    case KX_SAVER::MP4:
    case KX_SAVER::DUZ_PACKED:
        imageInputType = in;
        imageOutputType = out;
        return true;
    case KX_SAVER::CAP_PARTITION:
    case KX_SAVER::CAP_STACK: imageInputType = imageOutputType = KX_SAVER::NO_IMAGE; return true;
    default:
        imageInputType = imageOutputType = KX_SAVER::NO_IMAGE;
        streamType = KX_SAVER::UNKNOWN;
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unexpected format:" << QStringLiteral("0x%1").arg(uint32_t(t), 0, 16);
        return false;
    }
}

bool KxSaver::composeDestPath()
{
    // The camera's user-defined name and the tag come from outside: they may name no folder of
    // their own, and the result must stay inside the chosen folder.
    const QString name = sanitizeNameElement(cameraName);
    const QString label = sanitizeNameElement(tag);
    QString part;
    if (!name.isEmpty() && !label.isEmpty())
        part = name + QLatin1Char('_') + label;
    else if (!name.isEmpty())
        part = name;
    else if (!label.isEmpty())
        part = label;
    else
        part = QStringLiteral("kx");
    if (nameHasCounter())
        part += QStringLiteral("_%1").arg(folderCounter, 6, 10, QLatin1Char('0'));
    destPath = withSlashes(basePath + part);
    const QString base = QDir::cleanPath(basePath);
    const QString clean = QDir::cleanPath(destPath);
    if (!clean.startsWith(base == QLatin1String("/") ? base : base + QLatin1Char('/')) || clean == base) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "The destination leaves the base folder:" << destPath;
        return false;
    }
    return true;
}

bool KxSaver::nameHasCounter() const
{
    // a single JPEG image is named by its frame, beside the folder name; 0xFFFFFFFF is no counter
    const bool singleJpeg = imageInputType == KX_SAVER::JPEG && frameCount == 1;
    return !singleJpeg && folderCounter != kNoCounter;
}

int KxSaver::createDestPath()
{
    createdDestFolder = false;
    takenName.clear();
    takenBy.clear();
    uint32_t round = 0;
    for (; round < nameRounds; ++round) {
        if (!composeDestPath())
            return -1;
        if (imageInputType == KX_SAVER::JPEG && frameCount == 1)
            break; // a single JPEG image is written beside the name, not into it
        const QString stem = QDir::cleanPath(destPath);
        const bool folderExists = QFileInfo(stem).isDir();
        // A one-frame save reuses an existing folder of the name; every other save takes a name
        // that neither a folder nor a single-file save holds.
        if (frameCount == 1 && folderExists)
            break;
        if (!folderExists && !KX_SAVER::entryExists(stem) && !stemHasFile(stem, singleFileExtensions()))
            break;
        ++folderCounter;
    }
    if (round == nameRounds) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to find an available name!";
        return -1;
    }
    writtenSeqs.assign(frameCount, false);
    if (imageInputType == KX_SAVER::JPEG && frameCount == 1) {
        subFolders = false;
        return 0;
    }
    const bool existed = QFileInfo::exists(QDir::cleanPath(destPath));
    if (const int code = makeFolder(destPath, Q_FUNC_INFO); code != 0)
        return code;
    createdDestFolder = !existed;
    createSubFolders();
    notePath = QDir::cleanPath(destPath) + QString::fromStdString(TVK_VIDEO::KxVideo::GetIncompleteFileSuffix());
    writeIncompleteNote(QStringLiteral("Image stack is being written or its save was interrupted.\n"));
    return 0;
}

int KxSaver::createFilePath()
{
    if (!QFileInfo::exists(basePath)) {
        if (const int code = makeFolder(basePath, Q_FUNC_INFO); code != 0)
            return code;
    }
    const QStringList extensions = { fileExtension, QStringLiteral("txt"), QStringLiteral("cfg"),
        QStringLiteral("xml"), QStringLiteral("pm"), QStringLiteral("avi"), QStringLiteral("mp4"),
        QStringLiteral("duz") };
    takenName.clear();
    takenBy.clear();
    for (uint32_t round = 0; round < nameRounds; ++round) {
        if (!composeDestPath())
            return 13;
        // Any entry takes a name, a link that points nowhere too: the output is never written
        // through a link.
        const QString stem = destPath.chopped(1);
        const QString holder = KX_SAVER::entryExists(stem) ? stem : stemFile(stem, extensions);
        if (holder.isEmpty()) {
            destPath = stem + QLatin1Char('.') + fileExtension;
            return 0;
        }
        // Without a counter every further round composes this same name: the search is over.
        if (!nameHasCounter()) {
            takenName = stem + QLatin1Char('.') + fileExtension;
            takenBy = holder;
            KX_LOG_ERROR() << Q_FUNC_INFO << "The name is taken:" << takenName << "by" << takenBy;
            return NameTaken;
        }
        ++folderCounter;
    }
    KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to find an available name!";
    return 13;
}

KX_LOG::UserText KxSaver::nameTakenText() const
{
    const QString name = QDir::toNativeSeparators(takenName);
    if (takenBy == takenName)
        return KX_LOG::userText([&]() -> QString { return tr("Cannot create %1, file already exists.").arg(name); });
    const QString by = QDir::toNativeSeparators(takenBy);
    return KX_LOG::userText([&]() -> QString { return tr("Cannot create %1, %2 already exists.").arg(name, by); });
}

QString KxSaver::subFolderPath(uint32_t index) const
{
    return destPath + QStringLiteral("img%1/").arg(index, 4, 10, QLatin1Char('0'));
}

void KxSaver::buildFileName(QString& name, uint32_t frame, bool retry)
{
    const char* metaExt = nullptr;
    switch (frame) {
    case 0xFFFFFFFE: metaExt = "txt"; break;
    case 0xFFFFFFFD: metaExt = "cfg"; break;
    case 0xFFFFFFFC: metaExt = "xml"; break;
    case 0xFFFFFFFB: metaExt = "pm"; break;
    default: break;
    }
    if (metaExt) {
        const QString ext = QLatin1String(metaExt);
        if (isSingleFileType(streamType)) {
            name = destPath;
            const int at = name.lastIndexOf(fileExtension);
            if (at >= 0 && !fileExtension.isEmpty())
                name.replace(at, fileExtension.size(), ext);
        } else {
            name = destPath + QStringLiteral("metadata.") + ext;
        }
        return;
    }

    uint32_t n = frame + clipStart;
    const QString ext = fileExtension;
    const auto numbered = [&ext](const QString& prefix, uint32_t number) {
        QString out = prefix;
        out += QString::number(number).rightJustified(7, QLatin1Char('0'));
        out += QLatin1Char('.');
        out += ext;
        return out;
    };
    if (subFolders) {
        name = numbered(subFolderPath(frame / kFramesPerSubFolder), n);
        return;
    }
    // A one-frame save writes beside earlier files (a single JPEG image beside the folder name, any
    // other frame into a reused folder): it never writes over one, but takes the next free number.
    const auto freeName = [&](const QString& prefix) {
        uint32_t tries = 0;
        name = numbered(prefix, n);
        while (QFileInfo::exists(name) && tries < kMaxNameRounds) {
            ++n;
            ++tries;
            name = numbered(prefix, n);
        }
        if (tries == kMaxNameRounds)
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to find an available name!";
    };
    // (a round of frames sent again also counts its frames in frameCount, and a frame of the transfer
    // may still be written during it: a one-frame save is the one whose whole save holds one frame)
    const bool oneFrameSave = frameCount == 1 && writtenSeqs.size() <= 1;
    if (imageInputType == KX_SAVER::JPEG && oneFrameSave) {
        // The single image lies beside the folder name however it came: a frame sent again after a
        // time-out is the same image, and its metadata files are named after it. A re-sent frame
        // whose first copy was written after all takes that copy's place.
        if (retry && !writtenSeqs.empty() && writtenSeqs.front() && lastWritten.endsWith(QLatin1Char('.') + ext))
            name = lastWritten;
        else
            freeName(destPath.chopped(1) + QLatin1Char('_'));
    } else if (oneFrameSave) {
        // A one-frame save's frame is "kx_<frame>" in its folder however it came; a re-sent copy
        // of a frame that was written after all takes that copy's place.
        if (retry && !writtenSeqs.empty() && writtenSeqs.front() && lastWritten.endsWith(QLatin1Char('.') + ext))
            name = lastWritten;
        else
            freeName(destPath + QStringLiteral("kx_"));
    } else {
        name = numbered(destPath, n);
    }
}

void KxSaver::createSubFolders()
{
    subFolders = false;
    if (isVideoStreamType(streamType))
        return;
    if (frameCount <= 59999)
        return;
    subFolders = true;
    const uint32_t count = (frameCount + kFramesPerSubFolder - 1) / kFramesPerSubFolder;
    for (uint32_t i = 0; i < count; ++i) {
        const QString path = subFolderPath(i);
        if (!QDir().mkpath(path))
            KX_LOG_WARN() << Q_FUNC_INFO << "Unable to create folder:" << path;
    }
}

QString KxSaver::getComment() const
{
    QString text = QString::fromUtf8(commentBytes);
    if (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

void KxSaver::reset()
{
    retryFrame = 0;
    frameHeight = 0;
    playbackRate = 25;
    frameWidth = 0;
    createXml = false;
    savePfmd = false;
    fileName.clear();
    streamType = KX_SAVER::UNKNOWN;
    imageOutputType = imageInputType = KX_SAVER::NO_IMAGE;
    retry_in_progress = false;
    subFolders = false;
}

void KxSaver::setH264Quality(uint32_t q)
{
    h264Quality = KX_SAVER::clampH264Quality(q);
}

void KxSaver::setH264Speed(uint32_t s)
{
    h264Speed = (s == 0) ? 0 : (s == 2 || s == 3) ? s : 1;
}
