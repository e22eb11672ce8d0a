/*
 * Turns a recording into one byte sequence (a header with the capture record and optional tables,
 * then frame slots, then zeros) and hands it out in blocks. SessionLayout::make settles offsets
 * and sizes first; the SessionFrameSource constructor then patches the record to agree with them.
 * claim numbers the blocks, and the work it returns can run on several threads, as a block follows
 * from its number and the shared layout. The digest still needs block order, so finished blocks
 * wait under a lock for their turn. write_capture_file runs the same path in sequence into a file.
 */
#include "SessionSource.h"

#include "JsonNumbers.h"
#include "pm_metadata.h"

#include <QFile>
#include <QJsonObject>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>

namespace emu {

namespace {

    // Goes with word_bytes: three 10-bit samples use 30 of 32 bits, five 12-bit samples 60 of 64.
    // A depth other than 8 or 10 gets five.
    int samples_per_word(int bits)
    {
        return bits == 8 ? 4 : bits == 10 ? 3 : 5;
    }

    int word_bytes(int bits)
    {
        return bits == 12 ? 8 : 4;
    }

    template <typename T> void put_le(QByteArray& record, std::size_t offset, T value)
    {
        qToLittleEndian<T>(value, record.data() + offset);
    }

    // A table as stored: every 32-bit word big-endian.
    QByteArray stored_words(QByteArray table)
    {
        // Reverses each group of four bytes, 01 02 03 04 becoming 04 03 02 01; up to three bytes
        // left at the end stay as they are. The swap works in both directions, so it also turns
        // big-endian frame words little-endian for the older slots.
        for (qsizetype i = 0; i + 4 <= table.size(); i += 4) {
            std::swap(table[i], table[i + 3]);
            std::swap(table[i + 1], table[i + 2]);
        }
        return table;
    }

    // Copies the part of source (which starts at session byte source_at) that falls inside piece
    // (which starts at session byte piece_at).
    void overlay(QByteArray& piece, uint64_t piece_at, const QByteArray& source, uint64_t source_at)
    {
        // Both ranges are compared in session bytes: a piece of 100 at 1000 and a source of 200 at
        // 1050 share 1050 to 1100, so 50 bytes land at offset 50 of the piece. An empty or distant
        // source gives from >= to and copies nothing.
        const uint64_t from = std::max(piece_at, source_at);
        const uint64_t to = std::min(piece_at + static_cast<uint64_t>(piece.size()),
            source_at + static_cast<uint64_t>(source.size()));
        if (from < to)
            std::memcpy(piece.data() + (from - piece_at), source.constData() + (from - source_at), to - from);
    }

} // namespace

std::optional<SessionOptions> SessionOptions::from_json(const QJsonObject& json, QString* error)
{
    SessionOptions options;
    options.fpn = json.value(QLatin1StringView("fpn")).toBool(false);
    // A missing key keeps the member's default; a present one that json_u32 rejects fails the
    // whole parse, and error must then point to a string.
    for (const auto& [key, field] : { std::pair { "fpn_seed", &options.fpn_seed },
             std::pair { "ring_start", &options.ring_start } }) {
        const QLatin1StringView name(key);
        if (!json.contains(name))
            continue;
        const auto value = json_u32(json.value(name));
        if (!value) {
            *error = QStringLiteral("stream: session %1 must be a 32-bit number").arg(name);
            return std::nullopt;
        }
        *field = *value;
    }
    return options;
}

QByteArray session_fpn_table(uint32_t seed, uint32_t width, uint32_t height, bool gain)
{
    const uint64_t bytes = ((static_cast<uint64_t>(width) + 3) & ~uint64_t { 3 }) * height;
    QByteArray table(static_cast<qsizetype>(bytes), '\0');
    // The two tables of one seed come from different generator seeds, 10 and 11 for seed 5. The
    // output of std::mt19937 is fixed by the standard, so the same seed gives the same table on
    // each platform.
    std::mt19937 random(seed * 2u + (gain ? 1u : 0u));
    for (char& value : table)
        value = static_cast<char>(gain ? random() & 0xFF : random() % 48);
    return table;
}

uint64_t stored_frame_bytes(uint32_t width, uint32_t height, uint32_t bit_mode)
{
    // The program's frame-size arithmetic: five 12-bit samples in 8 bytes for mode 48, three 10-bit
    // samples in 4 bytes, whole 4-byte words of four samples for every other mode.
    const uint64_t w = width;
    if (bit_mode == 48)
        return uint64_t { height } * ((w + 4) / 5) * 8;
    if (bit_mode == 3 || (bit_mode >= 32 && bit_mode <= 35))
        return uint64_t { height } * ((w + 2) / 3) * 4;
    return uint64_t { height } * ((w + 3) / 4) * 4;
}

QByteArray pack_stored_frame(const RawFrame& frame)
{
    const int bits = frame.bits();
    const int per_word = samples_per_word(bits);
    // Each row starts on a new word: 1282 samples at 10 bits take 428 words, the last holding one
    // sample and two zeros.
    const int words = (frame.width() + per_word - 1) / per_word;
    // Modes outside the table (12 bits but not 48) get the packing of 48 in the slot the
    // arithmetic gives them, cut or padded.
    const uint64_t slot_bytes = stored_frame_bytes(frame.width(), frame.height(), frame.geometry.bit_mode);
    QByteArray out(static_cast<qsizetype>(uint64_t { static_cast<uint32_t>(frame.height()) } * words * word_bytes(bits)),
        '\0');
    auto* at = reinterpret_cast<uchar*>(out.data());
    for (int y = 0; y < frame.height(); ++y) {
        const uint16_t* row = frame.samples.data() + static_cast<std::size_t>(y) * frame.width();
        for (int w = 0; w < words; ++w) {
            // The first sample takes the highest position: 10-bit shifts are 20, 10, 0 and 12-bit
            // ones 48, 36, 24, 12, 0, which leaves the top bits of the word 0. Shifts past 31 need
            // the 64-bit sample.
            uint64_t word = 0;
            for (int k = 0; k < per_word; ++k) {
                const int x = w * per_word + k;
                const uint64_t sample = x < frame.width() ? row[x] : 0;
                if (bits == 8)
                    at[k] = static_cast<uchar>(sample); // 8-bit samples as they are
                else
                    word |= sample << (bits * (per_word - 1 - k));
            }
            if (bits == 10)
                qToBigEndian<uint32_t>(static_cast<uint32_t>(word), at);
            else if (bits == 12)
                qToBigEndian<uint64_t>(word, at);
            at += word_bytes(bits);
        }
    }
    out.resize(static_cast<qsizetype>(slot_bytes), '\0');
    return out;
}

SessionLayout SessionLayout::make(const RecordedCapture& capture, uint32_t first, uint32_t last, uint32_t header_units,
    uint32_t memory_end_units, uint32_t length_units, const SessionOptions& options)
{
    SessionLayout layout;
    layout.options = options;
    // With a block size of 0 each block would start at 0 and be empty, and make_block would not
    // reach the end.
    if (layout.options.block_bytes == 0)
        layout.options.block_bytes = BLOCK_BYTES;
    const RawGeometry& g = capture.geometry();
    layout.older = capture.record_bytes() == 32;
    layout.record_bytes = static_cast<uint64_t>(capture.record_bytes());
    // The older generation, known by its 32-byte frame records, places data in 16-byte units.
    // Header and slots are rounded up to the unit, so that dividing by it later is exact.
    const uint64_t unit = layout.older ? 16 : 1;
    layout.header_bytes = std::max<uint64_t>(static_cast<uint64_t>(header_units) * 16, sizeof(pm_metadata_type));
    layout.header_bytes = (layout.header_bytes + unit - 1) / unit * unit;
    const uint64_t table = ((static_cast<uint64_t>(g.width) + 3) & ~uint64_t { 3 }) * static_cast<uint64_t>(g.height);
    const uint64_t gain_at = (CT_OFFSET + table + 63) / 64 * 64;
    // (tables are at most 64 MiB, as readers take them)
    if (options.fpn && !layout.older && table > 0 && table <= (uint64_t { 64 } << 20)
        && gain_at + table <= layout.header_bytes) {
        // Both tables have to fit ahead of the first frame; otherwise neither is placed and the
        // record says there are none.
        layout.table_bytes = table;
        layout.gain_offset = gain_at;
    }
    layout.frame_bytes = stored_frame_bytes(static_cast<uint32_t>(g.width), static_cast<uint32_t>(g.height), g.bit_mode);
    layout.slot_bytes = (layout.frame_bytes + layout.record_bytes + unit - 1) / unit * unit;
    // first and last may come in either order, and a range past the end is cut: 90 to 120 of 100
    // frames gives end 99 and 10 frames.
    layout.first = std::min(first, last);
    const uint32_t end = std::min<uint64_t>(std::max(first, last), capture.frame_count() ? capture.frame_count() - 1 : 0);
    layout.frames = capture.frame_count() == 0 || layout.first > end ? 0 : end - layout.first + 1;
    layout.whole = layout.first == 0 && capture.frame_count() > 0 && std::max(first, last) + 1 >= capture.frame_count();
    if (layout.whole) {
        // A whole capture is sized by the memory it stands for, not by its frames. length_units
        // caps that in steps of 256 MiB, with 0 for no cap.
        layout.total_bytes = static_cast<uint64_t>(memory_end_units) * 16;
        if (length_units)
            layout.total_bytes = std::min(layout.total_bytes, static_cast<uint64_t>(length_units) << 28);
        // the frames that fit the memory sent
        const uint64_t room = layout.total_bytes > layout.header_bytes ? layout.total_bytes - layout.header_bytes : 0;
        // Only full slots count: room for 2.5 slots gives at most 2 frames, and make_block fills
        // the rest with zeros.
        layout.frames = static_cast<uint32_t>(std::min<uint64_t>(layout.frames, room / layout.slot_bytes));
        layout.total_bytes = std::max(layout.total_bytes, layout.header_bytes);
    } else {
        layout.total_bytes = layout.header_bytes + layout.frames * layout.slot_bytes;
    }
    // Comes after frames has its final value, because the start is taken modulo that count and a
    // count of 0 cannot divide.
    if (layout.whole && layout.frames > 0)
        layout.ring_start = options.ring_start % layout.frames;
    return layout;
}

// In a whole capture slot ring_start holds frame 0 and the numbering wraps: with 10 frames and
// ring_start 3, slot 3 gives 0 and slot 2 gives (2 + 10 - 3) % 10 = 9. Adding frames before
// subtracting keeps the unsigned difference from wrapping.
uint64_t SessionLayout::frame_in_slot(uint32_t slot) const
{
    if (whole && frames > 0)
        return (static_cast<uint64_t>(slot) + frames - ring_start) % frames;
    return static_cast<uint64_t>(first) + slot;
}

SessionFrameSource::SessionFrameSource(
    const RecordedCapture& capture, const SessionLayout& layout, const QByteArray& capture_record)
    : shared(std::make_shared<Shared>(capture, layout))
{
    QByteArray& record = shared->record;
    // Padded or cut to exactly the size of the structure, so the field writes below stay inside
    // it.
    record = capture_record.leftJustified(sizeof(pm_metadata_type), '\0', true);
    // The placement fields of a newer-generation CAP file, in bytes.
    const uint32_t skip = layout.whole ? 0 : layout.first;
    const uint32_t start = layout.whole ? layout.ring_start : layout.first;
    // The trigger in the file's own numbering: a range counts frames as the recording does (slot 0
    // holds frame `skip`), a whole capture counts ring slots from `start`. The camera's ring slot
    // of the trigger means neither.
    const uint64_t trigger_index = capture.timing().trigger_frame;
    // With 10 frames, ring_start 3 and trigger frame 8, the whole capture gets slot (3 + 8) % 10 =
    // 1.
    const uint32_t trigger = layout.whole
        ? (layout.frames ? static_cast<uint32_t>((layout.ring_start + trigger_index) % layout.frames) : 0)
        : static_cast<uint32_t>(trigger_index);
    put_le<uint16_t>(record, offsetof(pm_metadata_type, width), static_cast<uint16_t>(capture.geometry().width));
    put_le<uint16_t>(record, offsetof(pm_metadata_type, height), static_cast<uint16_t>(capture.geometry().height));
    record[static_cast<qsizetype>(offsetof(pm_metadata_type, bit_mode))] = static_cast<char>(capture.geometry().bit_mode);
    // placement fields in the generation's units
    const uint64_t unit = layout.older ? 16 : 1;
    put_le<uint32_t>(record, offsetof(pm_metadata_type, frame_count), layout.frames);
    put_le<uint32_t>(record, offsetof(pm_metadata_type, frame_stride), static_cast<uint32_t>(layout.slot_bytes / unit));
    put_le<uint32_t>(record, offsetof(pm_metadata_type, start_frame), start);
    put_le<uint32_t>(record, offsetof(pm_metadata_type, trigger_frame), trigger);
    put_le<uint32_t>(record, offsetof(pm_metadata_type, data_offset), static_cast<uint32_t>(layout.header_bytes / unit));
    put_le<uint32_t>(record, offsetof(pm_metadata_type, skip_count), layout.older ? 0 : skip);
    // The FPN tables, or none: a file says it is to be corrected only when it holds them.
    auto& flags = record[static_cast<qsizetype>(offsetof(pm_metadata_type, fpn_flags))];
    const auto table = static_cast<uint32_t>(layout.table_bytes);
    // The record passed in may carry the flag already, so it is cleared as well as set.
    flags = static_cast<char>(table ? flags | TVK_METADATA::kFpnCorrectFlag : flags & ~TVK_METADATA::kFpnCorrectFlag);
    put_le<uint32_t>(record, offsetof(pm_metadata_type, ct_offset), table ? SessionLayout::CT_OFFSET : 0);
    put_le<uint32_t>(record, offsetof(pm_metadata_type, ct_length), table);
}

void SessionFrameSource::Shared::make_tables()
{
    // with the first block, on the stream's worker: tables of a large sensor take a while
    const auto table = static_cast<uint32_t>(layout.table_bytes);
    if (!table)
        return;
    const uint32_t width = static_cast<uint32_t>(capture.geometry().width);
    const uint32_t height = static_cast<uint32_t>(capture.geometry().height);
    // tables begins at CT_OFFSET, not at the start of the header. The zeros put between the two
    // tables make the second begin at gain_offset, which make rounded up to 64 bytes.
    tables = stored_words(session_fpn_table(layout.options.fpn_seed, width, height, false));
    tables.append(QByteArray(static_cast<qsizetype>(layout.gain_offset - SessionLayout::CT_OFFSET - table), '\0'));
    tables.append(stored_words(session_fpn_table(layout.options.fpn_seed, width, height, true)));
}

bool SessionFrameSource::Shared::make_block(uint32_t block, StreamFrame& frame)
{
    const uint64_t begin = static_cast<uint64_t>(block) * layout.options.block_bytes;
    if (begin >= layout.total_bytes)
        return false;
    std::call_once(tables_made, [this] { make_tables(); });
    const uint64_t end = std::min(layout.total_bytes, begin + layout.options.block_bytes);
    const uint64_t slots_end = layout.header_bytes + layout.frames * layout.slot_bytes;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(end - begin));
    QJsonArray packed;
    uint64_t position = begin;
    while (position < end) {
        if (position < layout.header_bytes) {
            const uint64_t n = std::min(end, layout.header_bytes) - position;
            QByteArray piece(static_cast<qsizetype>(n), '\0');
            overlay(piece, position, record, 0);
            overlay(piece, position, tables, SessionLayout::CT_OFFSET);
            bytes.append(piece);
            position += n;
        } else if (position < slots_end) {
            const uint64_t at = position - layout.header_bytes;
            const auto index = static_cast<uint32_t>(at / layout.slot_bytes);
            const uint64_t offset = at % layout.slot_bytes;
            const uint64_t n = std::min(end - position, layout.slot_bytes - offset);
            const uint64_t frame_index = layout.frame_in_slot(index);
            // A slot cut by a block boundary is built in full for each block that touches it, and
            // only the n bytes from offset on are used. Blocks thus need nothing from one another.
            const RawFrame raw = capture.raw_frame(frame_index);
            QByteArray slot;
            if (layout.older) {
                // little-endian words, the record at the end of the slot
                slot = stored_words(pack_stored_frame(raw));
                slot.resize(static_cast<qsizetype>(layout.slot_bytes - layout.record_bytes), '\0');
                slot += capture.metadata_record(frame_index, true);
            } else {
                slot = pack_stored_frame(raw) + capture.metadata_record(frame_index, true);
            }
            // a slot is listed with the block that holds its start
            if (offset == 0)
                packed.append(QJsonObject { { QStringLiteral("number"), static_cast<qint64>(index + 1) },
                    { QStringLiteral("index"), static_cast<qint64>(frame_index) },
                    { QStringLiteral("sample_digest"), raw.sample_digest() } });
            bytes.append(QByteArrayView(slot).sliced(static_cast<qsizetype>(offset), static_cast<qsizetype>(n)));
            position += n;
        } else {
            bytes.append(QByteArray(static_cast<qsizetype>(end - position), '\0'));
            position = end;
        }
    }
    add_to_digest(block, bytes);
    frame.bytes = bytes;
    frame.number = block + 1;
    frame.index = block + 1;
    frame.packed = packed;
    return true;
}

void SessionFrameSource::Shared::add_to_digest(uint32_t block, const QByteArray& bytes)
{
    const std::lock_guard hold(lock);
    // Blocks arriving as 0, 2, 1 are digested as 0, 1, 2: block 2 stays in waiting until 1 is
    // done. Each number must come once, since a block already digested would stay at the front and
    // hold up the rest.
    waiting.emplace(block, bytes);
    while (!waiting.empty() && waiting.begin()->first == digested) {
        digest.add(waiting.begin()->second);
        waiting.erase(waiting.begin());
        ++digested;
    }
    if (digested == layout.blocks() && session_digest.isEmpty())
        session_digest = digest.result();
    digested_one.notify_all();
}

void SessionFrameSource::Shared::wait_for_digest(uint32_t blocks)
{
    // every block before is being made by a worker, which finishes it even when it is thrown away
    std::unique_lock hold(lock);
    digested_one.wait(hold, [&] { return digested >= blocks; });
}

// The block number is fixed when the work is claimed, not when it runs. next_block has no lock, so
// claims must come one at a time. The work holds its own reference to the shared state and can
// outlive the source. Claims past the end can have numbers above the block count; std::min keeps
// them from waiting for blocks that do not exist.
FrameSource::Work SessionFrameSource::claim()
{
    return [shared = shared, block = next_block++](StreamFrame& frame) {
        if (shared->make_block(block, frame))
            return true;
        // the end: the summary follows, with the digest of every block
        shared->wait_for_digest(std::min(block, shared->layout.blocks()));
        return false;
    };
}

bool SessionFrameSource::next(StreamFrame& frame)
{
    return claim()(frame);
}

// The digest is empty until the last block has been digested; it is copied under the lock because
// workers may still be writing it. The layout needs no lock, as it stays unchanged while blocks
// are made.
QJsonObject SessionFrameSource::summary() const
{
    const SessionLayout& layout = shared->layout;
    QString session_digest;
    {
        const std::lock_guard hold(shared->lock);
        session_digest = shared->session_digest;
    }
    return { { QStringLiteral("bytes"), static_cast<qint64>(layout.total_bytes) },
        { QStringLiteral("blocks"), static_cast<qint64>(layout.blocks()) },
        { QStringLiteral("frames"), static_cast<qint64>(layout.frames) },
        { QStringLiteral("first"), static_cast<qint64>(layout.first) },
        { QStringLiteral("whole"), layout.whole },
        { QStringLiteral("ring_start"), static_cast<qint64>(layout.ring_start) },
        { QStringLiteral("fpn_tables"), layout.table_bytes != 0 },
        { QStringLiteral("session_digest"), session_digest } };
}

bool write_capture_file(const QString& host_file, const RecordedCapture& capture, const QByteArray& record,
    uint64_t header_bytes, uint64_t min_bytes, QString* error)
{
    SessionOptions options;
    options.block_bytes = 1 << 20;
    // the whole memory: every frame, then zeros up to min_bytes
    const SessionLayout probe = SessionLayout::make(capture, 0, 0, static_cast<uint32_t>((header_bytes + 15) / 16), 0, 0, options);
    const uint64_t frames_end = probe.header_bytes + uint64_t { capture.frame_count() } * probe.slot_bytes;
    const uint64_t total = std::max(frames_end, min_bytes);
    // Sizes go in as 16-byte units, rounded up: a total of 1000 becomes 63 units or 1008 bytes,
    // and the file is cut back to 1000 at the end.
    const SessionLayout layout = SessionLayout::make(capture, 0, capture.frame_count() ? capture.frame_count() - 1 : 0,
        static_cast<uint32_t>((header_bytes + 15) / 16), static_cast<uint32_t>((total + 15) / 16), 0, options);
    SessionFrameSource source(capture, layout, record);
    QFile file(host_file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write %1: %2").arg(host_file, file.errorString());
        return false;
    }
    StreamFrame block;
    while (source.next(block))
        if (file.write(block.bytes) != block.bytes.size()) {
            *error = QStringLiteral("cannot write %1: %2").arg(host_file, file.errorString());
            return false;
        }
    // a size between two 16-byte units ends where it was asked to
    if (static_cast<uint64_t>(file.size()) > total && !file.resize(static_cast<qint64>(total))) {
        *error = QStringLiteral("cannot size %1").arg(host_file);
        return false;
    }
    return true;
}

} // namespace emu
