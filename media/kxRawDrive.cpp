/*
 * Opens a camera medium as a raw device, has KxFilesystem decode its layout, and serves frames and
 * records of the first capture. Reads turn a frame number into a ring slot and the slot into a
 * device position, then fetch that through priv_ptr. Two layouts exist: with pfmd_lba set, frames
 * fill whole sectors and their records sit in a separate table; with pfmd_lba 0, slots are packed
 * byte to byte and each ends in a trailer. open must succeed first, because later reads rely on
 * the header fields it checks.
 */
#include "kxRawDrive.h"

#include "ClientMath.h"
#include "Logger.h"
#include "kx_filesystem.h"
#include "kxRawDrivePrivate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTime>

#include <algorithm>
#include <cstring>

using TVK_FILESYSTEM::CAPTURE_DATA;
using TVK_FILESYSTEM::KxFilesystem;
using KX_RAW_DRIVE::kxRawDrivePrivate;

namespace {

constexpr uint32_t SECTOR = kxRawDrivePrivate::SECTOR_BYTES;
constexpr uint32_t RECORD = TVK_FILESYSTEM::PFMD_RECORD_BYTES;
constexpr uint32_t TRAILER = TVK_FILESYSTEM::FRAME_TRAILER_BYTES;
constexpr uint32_t RECORDS_PER_SECTOR = SECTOR / RECORD;
// Frame slots accepted by open: more than a trailer, at most 256 MiB.
constexpr uint64_t MAX_SLOT_BYTES = uint64_t(256) << 20;
// Per-frame records read at once: at most 2^25, as the CAP reader reads.
constexpr uint32_t MAX_RECORDS = uint32_t(1) << 25;

// Rounds up without adding SECTOR - 1 first, which could overflow near the top of uint64_t. 0
// bytes take 0 sectors, SECTOR bytes take 1 and SECTOR + 1 bytes take 2.
uint64_t sectorsFor(uint64_t bytes) { return bytes / SECTOR + (bytes % SECTOR != 0); }

} // namespace

kxRawDrive::kxRawDrive(QObject* parent)
    : QObject(parent)
    , priv_ptr(std::make_unique<kxRawDrivePrivate>())
{
}

kxRawDrive::~kxRawDrive() = default;

const CAPTURE_DATA* kxRawDrive::firstCapture() const
{
    if (partitions.empty() || partitions.front().captures.empty())
        return nullptr;
    return &partitions.front().captures.front();
}

// partitions keeps its contents until the next open, so getFrameCount still answers after a close,
// while reads fail: the record is gone and readPmMetadata refuses a closed device.
void kxRawDrive::close()
{
    priv_ptr->close_device();
    metadata_ptr.reset();
    drive_uri.clear();
    clearTables();
}

void kxRawDrive::clearTables()
{
    correction_table.clear();
    gain_table.clear();
    tables_recovered = false;
}

QByteArray* kxRawDrive::getCorrectionTable() { return &correction_table; }
QByteArray* kxRawDrive::getRawImageBuffer() { return &raw_image; }

uint32_t kxRawDrive::getFrameCount()
{
    const CAPTURE_DATA* capture = firstCapture();
    if (capture == nullptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No partition information!?";
        return 0;
    }
    return capture->lr.num_frames;
}

// Without a loaded record the drive counts as the older generation; readRawImage has the record
// loaded before it asks.
bool kxRawDrive::isVardo()
{
    return !metadata_ptr || TVK_METADATA::isOlderGeneration(*metadata_ptr);
}

// The steps depend on each other: the device size must be known before the header checks, and
// those must pass before the record is read. A failure leaves drive_uri empty but can leave the
// device open, so a close is still needed, as in camera_drives.
bool kxRawDrive::open(const QString& uri)
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << "drive_uri:" << uri;
    // Must go before anything is read: readPmMetadata returns the cached record whenever there is
    // one, so an old one would be taken for the new drive's.
    metadata_ptr.reset();
    drive_uri.clear();
    partitions.clear();
    clearTables();
    if (!priv_ptr->open_device(uri)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to open the device";
        return false;
    }
    if (!priv_ptr->query_device_info())
        return false;
    auto* fs = KxFilesystem::GetInstance();
    const std::string path = uri.toStdString();
    fs->clearCache(std::string());
    if (!fs->analyze(path)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "analyze() failed.";
        return false;
    }
    uint64_t drive_sectors = 0;
    std::string label;
    if (!fs->getDriveInfo(path, partitions, drive_sectors, label)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "getPartitionInfo() failed.";
        return false;
    }
    if (partitions.empty()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No partitions found.";
        return false;
    }
    if (partitions.front().signature != TVK_FILESYSTEM::SIG_PART) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unexpected type for the first partition:"
                       << QStringLiteral("0x%1").arg(partitions.front().signature, 0, 16);
        return false;
    }
    if (partitions.front().captures.empty()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No captures found.";
        return false;
    }
    if (partitions.front().captures.front().signature != TVK_FILESYSTEM::SIG_CAPT) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unexpected type for the first capture:"
                       << QStringLiteral("0x%1").arg(partitions.front().captures.front().signature, 0, 16);
        return false;
    }
    if (!captureIsReadable())
        return false;
    pm_metadata_type scratch {};
    if (!readPmMetadata(&scratch)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to read pm_metadata!";
        return false;
    }
    drive_uri = uri;
    return true;
}

// Checks the first capture's geometry against the limits and the device size, so that later offset
// arithmetic stays in range. It also cuts num_frames down in partitions itself, so later readers
// see the reduced count.
bool kxRawDrive::captureIsReadable()
{
    CAPTURE_DATA& capture = partitions.front().captures.front();
    TVK_FILESYSTEM::LR_CAPTURE_HDR& h = capture.lr;
    if (h.num_frames > h.allocated_frames) {
        KX_LOG_WARN() << Q_FUNC_INFO << "num_frames" << h.num_frames << "cut down to allocated_frames" << h.allocated_frames;
        h.num_frames = h.allocated_frames;
    }
    // This also covers allocated_frames 0, since num_frames has just been cut to it. The geometry
    // below stays unchecked in this case.
    if (h.num_frames == 0)
        return true;  // opens; its frame reads fail
    const char* function = Q_FUNC_INFO;
    auto refuse = [function](const char* field, uint64_t value, const char* why) {
        KX_LOG_ERROR() << function << "Refused:" << field << value << why;
        return false;
    };
    const bool table = h.pfmd_lba != 0;
    const uint64_t slot_bytes = table ? uint64_t(h.frame_sectors) * SECTOR : h.frame_bytes;
    if (table && h.frame_sectors == 0)
        return refuse("frame_sectors", h.frame_sectors, "(a slot needs at least one sector)");
    if (!table && h.frame_bytes <= TRAILER)
        return refuse("frame_bytes", h.frame_bytes, "(a slot needs more than its 64-byte trailer)");
    if (slot_bytes > MAX_SLOT_BYTES)
        return refuse(table ? "frame_sectors" : "frame_bytes", table ? h.frame_sectors : h.frame_bytes,
                      "(a slot is at most 256 MiB)");
    if (h.start_frame >= h.allocated_frames)
        return refuse("start_frame", h.start_frame, "(not below allocated_frames)");
    // The ring is measured over allocated_frames, not num_frames, because it can start at any slot
    // and wrap. With slots limited to 2^28 bytes, a 32-bit frame count keeps the product below
    // 2^60.
    const uint64_t ring_sectors = sectorsFor(uint64_t(h.allocated_frames) * slot_bytes);
    if (ring_sectors > h.data_sectors)
        return refuse("allocated_frames", h.allocated_frames, "(the ring is larger than its data area)");
    const uint64_t device_sectors = priv_ptr->device_bytes() / SECTOR;
    // data_lba is compared first so that the subtraction cannot wrap; adding the two values
    // instead could overflow on a huge data_lba and pass.
    if (h.data_lba > device_sectors || ring_sectors > device_sectors - h.data_lba)
        return refuse("data_lba", h.data_lba, "(the ring lies past the end of the device)");
    if (table) {
        const uint64_t table_sectors = sectorsFor(uint64_t(h.allocated_frames) * RECORD);
        if (h.pfmd_lba > device_sectors || table_sectors > device_sectors - h.pfmd_lba)
            return refuse("pfmd_lba", h.pfmd_lba, "(the record table lies past the end of the device)");
    }
    return true;
}

// Works through this object's own open and close, so trying the first path already gives up a
// drive that was open before the call.
QStringList kxRawDrive::camera_drives()
{
    QStringList accepted;
    for (const QString& path : kxRawDrivePrivate::all_physical_drives()) {
        if (open(path))
            accepted << path;
        // Needed after a refusal too, because open can return false with the device handle still
        // open.
        close();
    }
    return accepted;
}

// A relative number is shifted by start_frame and wraps once at the end of the ring. With
// allocated_frames 100 and start_frame 90, frame 5 is slot 95, and frame 15 gives 105, so slot 5.
// Frame 115 gives 205 and then 105, still outside the ring, which readRawImage refuses.
uint32_t kxRawDrive::convertToAbsFrameNum(uint32_t frame_num, bool absolute)
{
    const CAPTURE_DATA* capture = firstCapture();
    if (capture == nullptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No partition information!?";
        return 0xFFFFFFFF;
    }
    const uint32_t count = capture->lr.allocated_frames;
    if (!absolute) {
        const uint32_t s = frame_num + capture->lr.start_frame;
        return s >= count ? s - count : s;
    }
    if (frame_num < count)
        return frame_num;
    KX_LOG_WARN() << Q_FUNC_INFO
                  << QStringLiteral("absolute=true but frame_num=%1 allocated_frames=%2").arg(frame_num).arg(count);
    // An absolute number past the ring is folded back, so 103 in a ring of 100 becomes 3. An empty
    // ring returns the number as it came, since a remainder by 0 is undefined.
    return count == 0 ? frame_num : frame_num % count;
}

uint32_t kxRawDrive::bytesToSectors(uint32_t bytes)
{
    if (!priv_ptr) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Bad private information!";
        return 0;
    }
    return uint32_t(sectorsFor(bytes));
}

bool kxRawDrive::get_metadata_location(const CAPTURE_DATA& capture, uint32_t frame, bool absolute, uint64_t& lba,
                                       uint32_t& offset)
{
    const uint32_t slot = convertToAbsFrameNum(frame, absolute);
    if (capture.lr.pfmd_lba != 0) {
        // The quotient picks the table sector and the remainder the record in it. With 8 records
        // to a sector, slot 19 would be record 3 of sector 2, both counted from 0.
        lba = capture.lr.pfmd_lba + slot / RECORDS_PER_SECTOR;
        offset = (slot % RECORDS_PER_SECTOR) * RECORD;
        return true;
    }
    // The trailer takes the last TRAILER bytes of the slot. For slot 2 with 1000-byte slots and a
    // 64-byte trailer it starts 2 × 1000 + 1000 - 64 = 2936 bytes after the start of the data.
    const uint64_t position = uint64_t(slot) * capture.lr.frame_bytes + uint64_t(SECTOR) * capture.lr.data_lba
        + capture.lr.frame_bytes - TRAILER;
    lba = position / SECTOR;
    offset = uint32_t(position % SECTOR);
    return true;
}

// Reads one trailer for an already converted slot, so it applies only when pfmd_lba is 0. buffer
// must hold TRAILER bytes; the result is buffer itself, or null when the read fails.
uint8_t* kxRawDrive::get_metadata(const CAPTURE_DATA& capture, uint8_t* buffer, uint32_t slot)
{
    const uint64_t position = uint64_t(slot) * capture.lr.frame_bytes + uint64_t(SECTOR) * capture.lr.data_lba
        + capture.lr.frame_bytes - TRAILER;
    return priv_ptr->read_data(position, buffer, TRAILER) ? buffer : nullptr;
}

// The first successful read is cached, and later calls copy the cache without touching the device.
// On failure out stays unwritten, as it is filled only after the sectors have been read.
bool kxRawDrive::readPmMetadata(pm_metadata_type* out)
{
    if (out == nullptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Null metadata_ptr passed in!";
        return false;
    }
    if (metadata_ptr) {
        *out = *metadata_ptr;
        return true;
    }
    const CAPTURE_DATA* capture = firstCapture();
    if (capture == nullptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No partition information!?";
        return false;
    }
    if (!priv_ptr->is_open()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Device not opened!";
        return false;
    }
    const auto& h = capture->lr;
    constexpr uint32_t size = sizeof(pm_metadata_type);
    // A different size is logged but accepted unless it is 0: a longer record is cut to the
    // struct, and a shorter one leaves the rest of it zero.
    if (h.pm_bytes != size)
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unexpected PM size on SSD, expected:" << size << "got:" << h.pm_bytes;
    if (h.pm_bytes == 0)
        return false;
    const uint32_t length = std::min(h.pm_bytes, size);
    // The record's bytes lie pm_offset bytes after the header sector and end at or before the
    // capture's data.
    if (capture->header_lba > h.data_lba || sectorsFor(uint64_t(h.pm_offset) + length) > h.data_lba - capture->header_lba) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Refused: pm_offset" << h.pm_offset << "puts the record past data_lba"
                       << h.data_lba;
        return false;
    }
    // Only the sectors that hold them are read (pm_offset may be up to 4 GiB), once they are known
    // to lie on the device.
    const uint64_t first = capture->header_lba + h.pm_offset / SECTOR;
    const uint32_t within = h.pm_offset % SECTOR;
    const uint64_t sectors = sectorsFor(uint64_t(within) + length);
    const uint64_t device_sectors = priv_ptr->device_bytes() / SECTOR;
    if (first > device_sectors || sectors > device_sectors - first) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Refused: pm_offset" << h.pm_offset << "puts the record past the end of the device";
        return false;
    }
    QByteArray buffer(qsizetype(sectors * SECTOR), '\0');
    if (!priv_ptr->read_sectors(first, reinterpret_cast<uint8_t*>(buffer.data()), uint32_t(sectors)))
        return false;
    std::memset(out, 0, size);
    std::memcpy(out, buffer.constData() + within, length);
    // The header's values replace those in the stored record, so the record agrees with a
    // num_frames that captureIsReadable has cut down.
    out->frame_count = h.num_frames;
    out->start_frame = h.start_frame;
    out->time_stamp = h.time_sec;
    out->time_stamp_ns = h.time_nsec;
    // The trigger is held relative to the first frame and becomes a ring slot. With start_frame
    // 90, trigger_frame 25 and allocated_frames 100, 115 becomes 15.
    uint32_t trigger = h.start_frame + h.trigger_frame;
    if (trigger >= h.allocated_frames)
        trigger -= h.allocated_frames;
    out->trigger_frame = trigger;
    metadata_ptr = std::make_unique<pm_metadata_type>(*out);
    return true;
}

// Reads a slot's stored bytes into out, then unpacks or byte-swaps them according to bit_mode. out
// is resized before the read, so after a failure its contents mean nothing and only the return
// value counts.
bool kxRawDrive::readRawImage(uint32_t frame_num, QByteArray& out)
{
    QElapsedTimer timer;
    timer.start();
    const CAPTURE_DATA* capture = firstCapture();
    if (!priv_ptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No priv_ptr!?";
        return false;
    }
    if (capture == nullptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No partition information!?";
        return false;
    }
    if (!metadata_ptr) {
        pm_metadata_type scratch {};
        if (!readPmMetadata(&scratch)) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to load the pm_metadata!";
            return false;
        }
    }
    const auto& h = capture->lr;
    if (h.num_frames == 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "The capture holds no frames; frame" << frame_num << "cannot be read.";
        return false;
    }
    const uint32_t slot = convertToAbsFrameNum(frame_num, false);
    if (slot >= h.allocated_frames) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to read frame:" << frame_num << "abs_frame:" << slot
                       << "lies outside the ring of" << h.allocated_frames;
        return false;
    }
    if (h.pfmd_lba != 0) {
        out.resize(qsizetype(uint64_t(h.frame_sectors) * SECTOR));
        const uint64_t lba = h.data_lba + uint64_t(h.frame_sectors) * slot;
        if (!priv_ptr->read_sectors(lba, reinterpret_cast<uint8_t*>(out.data()), h.frame_sectors)) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to read frame:" << frame_num << "abs_frame:" << slot
                           << "frame_lba:" << lba;
            return false;
        }
        if (h.frame_bytes % 4 != 0)
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Frame size:" << h.frame_bytes << "is not word aligned!";
    } else {
        // The trailer stays out of the pixels. The subtraction cannot wrap, since
        // captureIsReadable requires frame_bytes above TRAILER when there are frames.
        out.resize(qsizetype(h.frame_bytes - TRAILER));
        const uint64_t offset = uint64_t(slot) * h.frame_bytes + uint64_t(SECTOR) * h.data_lba;
        if (!priv_ptr->read_data(offset, reinterpret_cast<uint8_t*>(out.data()), h.frame_bytes - TRAILER)) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to read frame:" << frame_num << "frame_offset:" << offset;
            return false;
        }
    }
    if (KX_RAW_DRIVE::bitModeInfo(metadata_ptr->bit_mode).storedBits != 8) {
        if (!expandThePixels(out, uint32_t(out.size()), false, true)) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to unpack frame:" << frame_num;
            return false;
        }
    } else {
        // 8-bit frames are stored as big-endian 32-bit words; the older generation's over its stride.
        uint64_t swap = uint64_t(out.size());
        if (isVardo())
            swap = std::min<uint64_t>(swap, ClientMath::units16_to_bytes(metadata_ptr->frame_stride));
        if (!swap8BitFrame(out, swap))
            return false;
    }
    KX_LOG_TRACE() << Q_FUNC_INFO << "Duration:"
                   << QTime::fromMSecsSinceStartOfDay(int(timer.elapsed())).toString(QStringLiteral("hh:mm:ss.zzz"));
    return true;
}

// Fills out with the records in frame order and returns the number of valid bytes, 0 on failure or
// without frames. With a table, out is longer than that, since it keeps the slack of the sector
// reads, so go by the returned count.
uint32_t kxRawDrive::readPerFrameMetadata(QByteArray& out)
{
    const CAPTURE_DATA* capture = firstCapture();
    if (capture == nullptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No partition information!?";
        return 0;
    }
    if (!priv_ptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No private pointer!?";
        return 0;
    }
    if (!priv_ptr->is_open()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Device not opened!";
        return 0;
    }
    const auto& h = capture->lr;
    const uint32_t frames = h.num_frames;
    // The limit also protects the uint32_t result: 2^25 trailers of 64 bytes are 2^31 bytes, which
    // still fits.
    if (frames > MAX_RECORDS) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Refused: num_frames" << frames << "(at most" << MAX_RECORDS
                       << "records are read)";
        out.clear();
        return 0;
    }
    if (events_interval == 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Refused: events_interval 0 (events are processed every 1 or more frames)";
        out.clear();
        return 0;
    }
    if (h.pfmd_lba == 0) {
        out.clear();
        uint8_t scratch[SECTOR];
        uint32_t i = 0;
        for (; i < frames; ++i) {
            if (i % events_interval == 0)
                QCoreApplication::processEvents();
            if (get_metadata(*capture, scratch, convertToAbsFrameNum(i, false)) == nullptr) {
                KX_LOG_WARN() << Q_FUNC_INFO << "get_metadata() failed!";
                break;
            }
            out.append(reinterpret_cast<const char*>(scratch), TRAILER);
        }
        // The result is all or nothing: a loop that broke off has i below frames, and the trailers
        // gathered so far are discarded.
        if (i == frames)
            return uint32_t(out.size());
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to load the PFMD.";
        out.clear();
        return 0;
    }
    if (frames == 0) {
        out.clear();
        return 0;
    }
    const uint64_t valid = uint64_t(frames) * RECORD;
    // Whole sectors are read while the records may start and end inside one, so two spare sectors
    // take the unused bytes at either end.
    const uint64_t capacity = (sectorsFor(valid) + 2) * SECTOR;
    out.resize(qsizetype(capacity));
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    // Reads sectors first..last to byte `at` of out, inside its capacity.
    auto readRun = [&](uint64_t first, uint64_t last, uint64_t at) {
        const uint64_t count = last >= first ? last - first + 1 : 0;
        if (count == 0 || count > UINT32_MAX / SECTOR || at > capacity || count * SECTOR > capacity - at
            || !priv_ptr->read_sectors(first, bytes + at, uint32_t(count))) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to read from start:" << first << "for count:" << count;
            return false;
        }
        return true;
    };
    uint64_t lba0 = 0, lbaE = 0;
    uint32_t ofs0 = 0, ofsE = 0;
    get_metadata_location(*capture, 0, false, lba0, ofs0);
    get_metadata_location(*capture, frames, false, lbaE, ofsE);
    // The end position belongs to the slot after the last frame. If it lies after the start, the
    // records form one unbroken run. When the ring wraps, or the last frame fills its last slot,
    // the end has gone round and is at or before the start.
    if (lbaE > lba0 || (lbaE == lba0 && ofsE > ofs0)) {
        if (!readRun(lba0, lbaE, 0)) {
            out.clear();
            return 0;
        }
        if (ofs0 != 0)
            std::memmove(bytes, bytes + ofs0, size_t(capacity - ofs0));
    } else {
        // The records lie in two runs, from the first frame to the end of the table and from slot
        // 0 to the end position. With 100 slots, start_frame 90 and 30 frames, slots 90 to 99 come
        // first and slots 0 to 19 follow, so tail is 10 records.
        uint64_t lbaL = 0, lbaZ = 0;
        uint32_t ofsL = 0, ofsZ = 0;
        get_metadata_location(*capture, h.allocated_frames - 1, true, lbaL, ofsL);
        if (ofsL != SECTOR - RECORD)
            KX_LOG_DEBUG() << Q_FUNC_INFO
                           << QStringLiteral("Got crazy numbers, lba=%1 ofs=%2 for last frame #%3 metadata!")
                                  .arg(lbaL)
                                  .arg(ofsL)
                                  .arg(h.allocated_frames - 1);
        if (!readRun(lba0, lbaL, 0)) {
            out.clear();
            return 0;
        }
        if (ofs0 != 0)
            std::memmove(bytes, bytes + ofs0, size_t(capacity - ofs0));
        get_metadata_location(*capture, 0, true, lbaZ, ofsZ);
        if (ofsZ != 0)
            KX_LOG_DEBUG() << Q_FUNC_INFO
                           << QStringLiteral("Got crazy numbers, lba=%1 ofs=%2 for first frame #0 metadata!").arg(lbaZ).arg(ofsZ);
        // tail is the length of the first run once it has been moved to byte 0, so the second read
        // has to come after the memmove.
        const uint64_t tail = uint64_t(h.allocated_frames - convertToAbsFrameNum(0, false)) * RECORD;
        if (!readRun(lbaZ, lbaE, tail)) {
            out.clear();
            return 0;
        }
    }
    // Table records have their words reversed here, whereas trailers are handed out as they were
    // read.
    byteSwap32(bytes, uint32_t(std::min<uint64_t>(valid, capacity)));
    return uint32_t(valid);
}

bool kxRawDrive::recoverCT()
{
    // Set before any check, so a failed attempt also counts as done until clearTables resets it.
    tables_recovered = true;
    const CAPTURE_DATA* capture = firstCapture();
    if (capture == nullptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No partition information!?";
        return false;
    }
    auto* fs = KxFilesystem::GetInstance();
    const std::string path = drive_uri.toUtf8().toStdString();
    std::vector<unsigned char> bytes;
    if (!fs->getCaptureCT(path, capture->header_lba, bytes)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "KxFileSystem's getCaptureCT failed!";
        return false;
    }
    if (bytes.empty()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to recover correction table!";
        return false;
    }
    correction_table = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    // bytes is reused, and emptied so that correction data cannot pass for a gain table if the
    // next call succeeds without filling it.
    bytes.clear();
    // Without a gain table every pixel's gain factor is 1.
    gain_table.clear();
    if (!fs->getCaptureGT(path, capture->header_lba, bytes)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "KxFileSystem's getCaptureGT failed!";
        return true;
    }
    if (bytes.empty()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to recover PRNU gain table!";
        return true;
    }
    gain_table = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    return true;
}

#include "moc_kxRawDrive.cpp"
