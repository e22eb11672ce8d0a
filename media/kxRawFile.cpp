#include "kxRawFile.h"

#include "Logger.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#include <unistd.h>

namespace {

constexpr uint32_t NEWER_RECORD = 64;
constexpr uint32_t OLDER_RECORD = 32;
// Frame slots are at most 256 MiB, tables at most 64 MiB, per-frame records at most 2^25.
constexpr uint64_t MAX_SLOT_BYTES = uint64_t(256) << 20;
constexpr uint64_t MAX_TABLE_BYTES = uint64_t(64) << 20;
constexpr uint64_t MAX_RECORDS = uint64_t(1) << 25;

} // namespace

kxRawFile::kxRawFile(QObject* parent)
    : kxRawDrive(parent)
{
}

kxRawFile::~kxRawFile() { close(); }

void kxRawFile::close()
{
    root.reset();
    span.reset();
    metadata_ptr.reset();
    clearTables();
}

QString kxRawFile::spanFileName(const QString& rootPath)
{
    const qsizetype slash = rootPath.lastIndexOf(QLatin1Char('/'));
    const qsizetype point = rootPath.lastIndexOf(QLatin1Char('.'));
    const QString stem = point > slash ? rootPath.left(point) : rootPath;
    return stem + QStringLiteral("_1.cap");
}

uint64_t kxRawFile::slotBytes() const
{
    return TVK_METADATA::placementBytes(*metadata_ptr, metadata_ptr->frame_stride);
}

bool kxRawFile::recordIsReadable()
{
    const pm_metadata_type& r = *metadata_ptr;
    const bool older = isVardo();
    const uint64_t slot = slotBytes();
    const uint32_t minimum = older ? OLDER_RECORD : NEWER_RECORD;
    if (slot <= minimum || slot > MAX_SLOT_BYTES) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Refused: frame_stride" << r.frame_stride << "gives a frame slot of" << slot
                       << "bytes (more than" << minimum << "and at most 256 MiB are readable)";
        return false;
    }
    return true;
}

bool kxRawFile::open(const QString& path)
{
    close();
    root = std::make_unique<QFile>(path);
    if (!root->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to open:" << path;
        close();
        return false;
    }
    pm_metadata_type record {};
    if (!readPmMetadata(&record)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to read the PM metadata.";
        close();
        return false;
    }
    if (!recordIsReadable()) {
        close();
        return false;
    }
    if (!isVardo())
        return true;
    const uint64_t data = TVK_METADATA::placementBytes(record, record.data_offset);
    if (data + uint64_t(record.frame_count) * slotBytes() <= SPAN_BOUNDARY)
        return true;
    span = std::make_unique<QFile>(spanFileName(path));
    if (!span->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No span file. Maybe post-vardo?" << span->fileName();
        span.reset();
    }
    return true;
}

bool kxRawFile::getFileName(QString& name)
{
    name.clear();
    if (!root || !root->isOpen())
        return false;
    name = root->fileName();
    return true;
}

uint32_t kxRawFile::getFrameCount()
{
    if (!metadata_ptr) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No metadata_ptr!";
        return 0;
    }
    return metadata_ptr->frame_count;
}

uint32_t kxRawFile::getFirstFrame()
{
    if (!metadata_ptr) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No metadata_ptr!";
        return 0;
    }
    return metadata_ptr->start_frame;
}

uint32_t kxRawFile::get_skip_count()
{
    if (!metadata_ptr || isVardo())
        return 0;
    return metadata_ptr->skip_count;
}

uint32_t kxRawFile::convertToAbsFrameNum(uint32_t frame_num, bool absolute)
{
    const uint32_t count = getFrameCount();
    if (absolute) {
        if (frame_num < count)
            return frame_num;
        KX_LOG_WARN() << Q_FUNC_INFO << "absolute=T but frame_num =" << frame_num << "total_frames =" << count;
        return count == 0 ? frame_num : frame_num % count;
    }
    if (get_skip_count() != 0)
        return frame_num;
    const uint32_t s = frame_num + getFirstFrame();
    return s < count ? s : s - count;
}

bool kxRawFile::readPmMetadata(pm_metadata_type* out)
{
    if (out == nullptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Null metadata_ptr!";
        return false;
    }
    if (metadata_ptr) {
        *out = *metadata_ptr;
        return true;
    }
    if (!root || !root->isOpen())
        return false;
    pm_metadata_type record {};
    qint64 got = -1;
    if (root->seek(0))
        got = root->read(reinterpret_cast<char*>(&record), qint64(sizeof record));
    if (got != qint64(sizeof record)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to read the metadata, read_len=" << got << "of" << sizeof record
                       << "from" << root->fileName();
        return false;
    }
    *out = record;
    metadata_ptr = std::make_unique<pm_metadata_type>(record);
    return true;
}

kxRawFile::Placement kxRawFile::place(const char* caller, uint64_t p, uint64_t n)
{
    Placement where;
    const bool older = isVardo();
    where.inRoot = !older ? n : (p >= SPAN_BOUNDARY ? 0 : std::min(n, SPAN_BOUNDARY - p));
    where.inSpan = n - where.inRoot;
    where.spanAt = where.inSpan == 0 ? 0 : p + where.inRoot - SPAN_BOUNDARY;
    if (where.inRoot > 0 && (!root || !root->isOpen())) {
        KX_LOG_DEBUG() << caller << "Need the root file but we don't have one!";
        return where;
    }
    if (where.inSpan > 0 && !span) {
        KX_LOG_DEBUG() << caller << "Need the span file but we don't have one! position:" << p << "count:" << n;
        return where;
    }
    auto holds = [](const QFile& file, uint64_t at, uint64_t count) {
        const uint64_t size = uint64_t(std::max<qint64>(file.size(), 0));
        return at <= size && count <= size - at;
    };
    if ((where.inRoot > 0 && !holds(*root, p, where.inRoot)) || (where.inSpan > 0 && !holds(*span, where.spanAt, where.inSpan))) {
        KX_LOG_ERROR() << caller << "Unable to read" << n << "bytes at position" << p << "of"
                       << (root ? root->fileName() : QString()) << "(the file ends before them)";
        return where;
    }
    where.present = true;
    return where;
}

bool kxRawFile::readBytes(uint64_t p, uint64_t n, QByteArray& out)
{
    const Placement where = place(Q_FUNC_INFO, p, n);
    if (!where.present)
        return false;
    const uint64_t inRoot = where.inRoot;
    const uint64_t inSpan = where.inSpan;
    const uint64_t spanAt = where.spanAt;
    if (inRoot > 0 && inSpan > 0)
        KX_LOG_TRACE() << Q_FUNC_INFO << "split buffer 1st:" << inRoot << "2nd:" << inSpan;
    out.resize(qsizetype(n));
    auto readPart = [&](QFile& file, uint64_t at, uint64_t count, char* dst) {
        if (count == 0)
            return true;
        if (file.seek(qint64(at)) && file.read(dst, qint64(count)) == qint64(count))
            return true;
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to read" << count << "bytes at position" << at << "of"
                       << file.fileName();
        return false;
    };
    if (!readPart(*root, p, inRoot, out.data()) || (inSpan > 0 && !readPart(*span, spanAt, inSpan, out.data() + inRoot))) {
        out.clear();
        return false;
    }
    return true;
}

bool kxRawFile::readRawImage(uint32_t frame, QByteArray& out)
{
    if (!metadata_ptr) {
        pm_metadata_type scratch {};
        if (!readPmMetadata(&scratch)) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to load the pm_metadata!";
            return false;
        }
    }
    const pm_metadata_type& r = *metadata_ptr;
    const bool older = isVardo();
    const uint64_t slot = slotBytes();
    const uint64_t data = TVK_METADATA::placementBytes(r, r.data_offset);
    const uint64_t skip = get_skip_count();
    if (uint64_t(frame) < skip || uint64_t(frame) - skip >= r.frame_count) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Frame" << frame << "lies outside the file's frames" << skip << "to"
                       << skip + r.frame_count << "(exclusive)";
        return false;
    }
    const uint64_t position = (uint64_t(frame) - skip) * slot + data;
    const uint64_t length = older ? slot : slot - NEWER_RECORD;
    if (!readBytes(position, length, out))
        return false;
    if (KX_RAW_DRIVE::bitModeInfo(r.bit_mode).storedBits == 8)
        return older ? swap8BitFrame(out, length) : true;
    return older ? expandThePixels(out, uint32_t(length), false, true)
                 : expandThePixels(out, uint32_t(length), true, false);
}

bool kxRawFile::readFrame(uint32_t frame, bool applyFpn, const uint8_t* lut, bool force8BitMono,
                          TVK_VIDEO::VIDEO_CODEC* codec, QByteArray* out)
{
    return kxRawDrive::readFrame(convertToAbsFrameNum(frame, false), applyFpn, lut, force8BitMono, codec, out);
}

bool kxRawFile::readFrame(uint32_t frame, bool applyFpn, kxPixmap* pixmap)
{
    return kxRawDrive::readFrame(convertToAbsFrameNum(frame, false), applyFpn, pixmap);
}

bool kxRawFile::readFrameMetadata(uint32_t slot, QByteArray& out)
{
    if (!metadata_ptr) {
        pm_metadata_type scratch {};
        if (!readPmMetadata(&scratch)) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to load the pm_metadata!";
            return false;
        }
    }
    if (slot >= metadata_ptr->frame_count) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Slot" << slot << "lies past the file's" << metadata_ptr->frame_count << "frames";
        return false;
    }
    const uint32_t record = isVardo() ? OLDER_RECORD : NEWER_RECORD;
    const uint64_t end = (uint64_t(slot) + 1) * slotBytes() + TVK_METADATA::placementBytes(*metadata_ptr, metadata_ptr->data_offset);
    return readBytes(end - record, record, out);
}

uint32_t kxRawFile::readPerFrameMetadata(QByteArray& out)
{
    out.clear();
    if (!metadata_ptr)
        return 0;
    const uint32_t count = metadata_ptr->frame_count;
    if (count == 0) {
        KX_LOG_INFO() << Q_FUNC_INFO << "No images found!";
        return 0;
    }
    if (count > MAX_RECORDS) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Refused: frame_count" << count << "(at most" << MAX_RECORDS << "records are read)";
        return 0;
    }
    const uint32_t record = isVardo() ? OLDER_RECORD : NEWER_RECORD;
    // Where every record lies inside the root file, each is read straight into its place with one
    // call; otherwise (a span file, a file ending early) record by record, with the reader's checks.
    const uint64_t data = TVK_METADATA::placementBytes(*metadata_ptr, metadata_ptr->data_offset);
    const uint64_t last = data + uint64_t(count) * slotBytes();
    // The last frame's record must be in the file before a buffer for them all is made: a record of a
    // few KiB may claim 2^25 frames. (Frame slots are larger than records, so the buffer is then
    // smaller than the file.)
    if (!place(Q_FUNC_INFO, last - record, record).present) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Refused: frame_count" << count << "(the file ends before the last frame's record)";
        return 0;
    }
    const int fd = root && root->isOpen() ? root->handle() : -1;
    bool direct = fd >= 0 && last <= uint64_t(std::max<qint64>(root->size(), 0)) && (!isVardo() || last <= SPAN_BOUNDARY);
    out.resize(qsizetype(uint64_t(count) * record));
    QByteArray one;
    for (uint32_t i = 0; i < count; ++i) {
        if (events_interval != 0 && i % events_interval == 0) {
            QCoreApplication::processEvents();
            direct = direct && root && root->isOpen() && root->handle() == fd; // closed meanwhile: checked reads
        }
        const uint32_t slot = convertToAbsFrameNum(i, false);
        char* to = out.data() + uint64_t(i) * record;
        if (direct && slot < count) {
            const uint64_t at = (uint64_t(slot) + 1) * slotBytes() + data - record;
            if (::pread(fd, to, record, off_t(at)) == ssize_t(record))
                continue;
        }
        if (readFrameMetadata(slot, one) && uint64_t(one.size()) == record) {
            std::memcpy(to, one.constData(), record);
        } else {
            KX_LOG_WARN() << Q_FUNC_INFO << "Error reading frame metadata, frame_num:" << i;
            out.clear();
            return 0;
        }
    }
    // The .pm file holds the newer generation's records little-endian, the older's as stored.
    if (record == NEWER_RECORD)
        byteSwap32(reinterpret_cast<uint8_t*>(out.data()), uint32_t(out.size()));
    return uint32_t(out.size());
}

bool kxRawFile::recoverCT()
{
    if (!root || !root->isOpen()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No root file!";
        return false;
    }
    if (!metadata_ptr) {
        pm_metadata_type scratch {};
        if (!readPmMetadata(&scratch)) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to load the pm_metadata!";
            return false;
        }
    }
    tables_recovered = true;
    correction_table.clear();
    gain_table.clear();
    const pm_metadata_type& r = *metadata_ptr;
    const uint64_t o = TVK_METADATA::placementBytes(r, r.ct_offset);
    const uint64_t n = TVK_METADATA::placementBytes(r, r.ct_length);
    if (n == 0 || n > MAX_TABLE_BYTES) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Refused: ct_length" << r.ct_length << "gives a table of" << n
                       << "bytes (1 to 64 MiB are readable)";
        return false;
    }
    QByteArray table;
    if (!readBytes(o, n, table))
        return false;
    byteSwap32(reinterpret_cast<uint8_t*>(table.data()), uint32_t(table.size()));
    correction_table = table;
    if (!isVardo()) {
        const uint64_t g = (o + n + 63) / 64 * 64;
        if (g < TVK_METADATA::placementBytes(r, r.data_offset) && readBytes(g, n, table)) {
            byteSwap32(reinterpret_cast<uint8_t*>(table.data()), uint32_t(table.size()));
            gain_table = table;
        }
    }
    return true;
}

#include "moc_kxRawFile.cpp"
