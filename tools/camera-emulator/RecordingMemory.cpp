/*
 * Keeps the recordings a camera holds in a list, oldest first, and shows them through registers. A
 * register write takes two steps: the write hook decides the status and, for some registers, the
 * stored value, and register_written then changes the list. The list is the one source of truth: a
 * change to the partitions held, their length or their saved mark ends in publish, which derives
 * the register values from it again. Frame sizes, capacity and stride are plain arithmetic that
 * needs no object.
 */
#include "RecordingMemory.h"

#include "CameraWindowRegisters.h"
#include "CaptureRecord.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "ZcpConstants.h"

#include <QJsonObject>

#include <utility>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    // Reads another register without its read hook. A context without a map, or an undeclared
    // address, counts as 0, so a hook that needs frames then refuses the write.
    uint32_t stored_of(const RegisterContext& context, uint32_t address)
    {
        return context.registers ? context.registers->stored(address).value_or(0) : 0;
    }

    // 0x20000000 frees the current partition (the count changes when the memory applies it); any
    // other write sets autosave on or off by bit 31 and leaves the counts alone.
    uint16_t write_autosave(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        if (value == RecordingMemory::FREE_CURRENT) {
            // Bits 15-8 hold the partition count that publish wrote, so the hook can refuse
            // without access to the list.
            if (((stored >> 8) & 0xFF) == 0)
                return Z::GEV_STATUS_ERROR;
            return Z::GEV_STATUS_SUCCESS;
        }
        // Only bit 31 is taken from the written value: 0x80000001 written over 0x00000302 leaves
        // 0x80000302, so the counts survive.
        stored = (stored & 0x7FFFFFFFu) | (value & 0x80000000u);
        return Z::GEV_STATUS_SUCCESS;
    }

    // Only 0 (free everything) may be written.
    uint16_t write_recording_status(const RegisterContext&, uint32_t value, uint32_t&)
    {
        return value == 0 ? Z::GEV_STATUS_SUCCESS : Z::GEV_STATUS_INVALID_PARAMETER;
    }

    uint16_t write_active_metadata(const RegisterContext& context, uint32_t value, uint32_t&)
    {
        if (value != 0)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        if (stored_of(context, RecordingMemory::REG_FRAME_COUNT) == 0)
            return Z::GEV_STATUS_ERROR;
        return Z::GEV_STATUS_SUCCESS;
    }

    // Keeps frames 0..f-1 of the current partition: only in LIVE, with 0 < f < its frames.
    uint16_t write_truncate(const RegisterContext& context, uint32_t value, uint32_t& stored)
    {
        const uint32_t frames = stored_of(context, RecordingMemory::REG_FRAME_COUNT);
        // The bounds match those of truncate(): with 100 frames held, 1 to 99 pass and 100 is
        // refused, as it would cut nothing.
        if (stored_of(context, REG_CAMERA_STATE) != 1 || value == 0 || value >= frames)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        stored = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    RegisterDecl row(uint32_t address, const char* name, Access access, uint32_t value, WriteHook on_write = nullptr)
    {
        return RegisterDecl { address, QLatin1StringView(name), access, Guard::Controlled, value, nullptr, on_write };
    }

    // Rounds up to a multiple of step, which must not be 0 but need not be a power of two: 100
    // with step 64 gives 163 / 64 * 64 = 128.
    uint64_t round_up(uint64_t value, uint64_t step)
    {
        return (value + step - 1) / step * step;
    }

} // namespace

QList<RegisterDecl> recording_registers(const CameraConfig&)
{
    return {
        row(RecordingMemory::REG_AUTOSAVE, "autosave", Access::ReadWrite, 0, write_autosave),
        row(REG_RECORDING_STATUS, "recording_status", Access::ReadWrite, 0, write_recording_status),
        row(RecordingMemory::REG_FRAME_COUNT, "partition_frames", Access::ReadOnly, 0),
        row(RecordingMemory::REG_TRIGGER_FRAME, "partition_trigger_frame", Access::ReadOnly, 0),
        row(RecordingMemory::REG_ACTIVE_METADATA, "active_metadata", Access::ReadWrite, 0, write_active_metadata),
        row(RecordingMemory::REG_TRUNCATE, "truncate", Access::ReadWrite, 0, write_truncate),
        row(0xC08C, "frames_before_trigger", Access::ReadOnly, 0),
        row(0xC090, "frames_after_trigger", Access::ReadOnly, 0),
        row(0xC008, "recording_status_word", Access::ReadOnly, 0),
        // camera preferences: bit 0 plays the recording back when review starts
        row(0xA03C, "camera_preferences", Access::ReadWrite, 0),
    };
}

QList<MemoryBufferDecl> recording_buffers(const CameraConfig&)
{
    // room for a longer record served on request
    MemoryBufferDecl record { RecordingMemory::REG_ACTIVE_METADATA, QStringLiteral("active_metadata"), 4096, false, {} };
    record.sequential = true;
    return { record };
}

RecordingMemory::RecordingMemory(EmulatedCamera* camera, CommandLog& log)
    : QObject(camera)
    , camera(camera)
    , log(log)
{
    // of() looks the object up by this same name; the two strings must change together.
    setObjectName(QStringLiteral("recording_memory"));
    // Direct: the registers are in line with the partitions before the write is acknowledged, so
    // that a read right after the acknowledge sees the result.
    connect(camera, &EmulatedCamera::register_written, this, &RecordingMemory::register_written);
}

RecordingMemory* RecordingMemory::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<RecordingMemory*>(QStringLiteral("recording_memory"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

std::optional<Partition> RecordingMemory::current() const
{
    if (held.isEmpty())
        return std::nullopt;
    return held.last();
}

void RecordingMemory::add(const Partition& partition)
{
    held.append(partition);
    publish("added");
}

// Merges the words: an index given again replaces the earlier value, other indexes stay. No
// register shows these words, so nothing is published.
bool RecordingMemory::set_record_words(uint32_t frame, const QMap<int, uint32_t>& words)
{
    if (held.isEmpty() || frame >= held.last().frames)
        return false;
    QMap<int, uint32_t>& set = held.last().record_words[frame];
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        set.insert(it.key(), it.value());
    return true;
}

bool RecordingMemory::free_current()
{
    if (held.isEmpty())
        return false;
    held.removeLast();
    publish("freed");
    return true;
}

bool RecordingMemory::truncate(uint32_t frames)
{
    if (held.isEmpty() || frames == 0 || frames >= held.last().frames)
        return false;
    Partition& partition = held.last();
    partition.frames = frames;
    // Keeps the trigger inside the partition: with 50 frames kept, a trigger at 80 moves to 49.
    // The check above rules out 0 frames here, so the subtraction cannot wrap.
    if (partition.trigger >= frames)
        partition.trigger = frames - 1;
    publish("truncated");
    return true;
}

bool RecordingMemory::mark_current_saved()
{
    if (held.isEmpty() || held.last().saved)
        return false;
    held.last().saved = true;
    publish("saved");
    return true;
}

bool RecordingMemory::mark_oldest_unsaved_saved()
{
    // New partitions are appended, so the first unsaved one found is the oldest.
    for (Partition& partition : held)
        if (!partition.saved) {
            partition.saved = true;
            publish("saved");
            return true;
        }
    return false;
}

void RecordingMemory::free_all()
{
    held.clear();
    publish("freed all");
}

// An autosave write other than the free command needs no action, as the hook has stored its bit.
// The results of free_current and truncate are dropped, because the status is the hook's to
// decide.
void RecordingMemory::register_written(uint32_t address, uint32_t value)
{
    if (address == REG_AUTOSAVE && value == FREE_CURRENT)
        free_current();
    else if (address == REG_RECORDING_STATUS && value == 0)
        free_all();
    else if (address == REG_ACTIVE_METADATA && value == 0)
        prepare_record();
    else if (address == REG_TRUNCATE)
        truncate(value);
}

void RecordingMemory::set_if_changed(uint32_t address, uint32_t value)
{
    if (camera->register_value(address) != value)
        camera->change_register(address, value);
}

void RecordingMemory::publish(const char* what)
{
    // The count field is eight bits wide; a count of 256 would spill into bit 16, so it stops at
    // 255.
    const uint32_t count = static_cast<uint32_t>(std::min<qsizetype>(held.size(), 0xFF));
    uint32_t saved = 0;
    for (const Partition& partition : std::as_const(held))
        saved += partition.saved ? 1 : 0;
    saved = std::min(saved, count);
    const uint32_t autosave = camera->register_value(REG_AUTOSAVE).value_or(0);
    // The upper half is kept for the autosave bit: three held, two saved and autosave on give
    // 0x80000302.
    set_if_changed(REG_AUTOSAVE, (autosave & 0xFFFF0000u) | (count << 8) | saved);
    const std::optional<Partition> now = current();
    const uint32_t frames = now ? now->frames : 0;
    set_if_changed(REG_FRAME_COUNT, frames);
    set_if_changed(REG_TRIGGER_FRAME, now ? now->trigger : 0);
    set_if_changed(REG_CUT_IN, 0);
    // Without the test, 0 frames would wrap to 0xFFFFFFFF.
    set_if_changed(REG_CUT_OUT, frames > 0 ? frames - 1 : 0);
    set_if_changed(REG_RECORDING_STATUS, held.isEmpty() ? 0u : (saved < count ? 3u : 1u));
    log.write({ { QStringLiteral("kind"), QStringLiteral("recording") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("what"), QLatin1StringView(what) },
        { QStringLiteral("partitions"), to_json() } });
}

void RecordingMemory::prepare_record()
{
    const std::optional<Partition> now = current();
    if (!now)
        return;
    // std::exchange empties next_record as it hands the bytes over, so the preparation after this
    // one is built from the partition again. Bytes set while nothing is held stay waiting, because
    // of the return above.
    const QByteArray record
        = next_record ? *std::exchange(next_record, std::nullopt) : build_capture_record(capture_record_source(*camera, *now));
    camera->set_memory_content(REG_ACTIVE_METADATA, record);
    log.write({ { QStringLiteral("kind"), QStringLiteral("recording") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("what"), QStringLiteral("record") },
        { QStringLiteral("bytes"), QString::fromLatin1(record.toHex()) } });
}

QJsonArray RecordingMemory::to_json() const
{
    QJsonArray list;
    for (const Partition& partition : held)
        list.append(QJsonObject { { QStringLiteral("frames"), static_cast<qint64>(partition.frames) },
            { QStringLiteral("trigger"), static_cast<qint64>(partition.trigger) },
            { QStringLiteral("saved"), partition.saved },
            { QStringLiteral("trigger_time"), partition.trigger_time.toString(Qt::ISODateWithMs) } });
    return list;
}

// Rows are padded one by one to whole words. A width of 1280 takes 256 * 8 = 2048 bytes in mode
// 48, 427 * 4 = 1708 in modes 3 and 32 to 35, and 1280 otherwise. Widening to 64 bits first keeps
// the product from overflowing 32 bits.
uint64_t RecordingMemory::frame_bytes(uint32_t width, uint32_t height, uint32_t bit_mode)
{
    const uint64_t w = width;
    const uint64_t h = height;
    if (bit_mode == 48)
        return h * ((w + 4) / 5) * 8; // five pixels in eight bytes
    if (bit_mode == 3 || (bit_mode >= 32 && bit_mode <= 35))
        return h * ((w + 2) / 3) * 4; // three pixels in four bytes
    return h * ((w + 3) / 4) * 4;
}

uint32_t RecordingMemory::capacity_frames(
    uint64_t memory_bytes, uint32_t width, uint32_t height, uint32_t bit_mode, bool older)
{
    const uint64_t frame = frame_bytes(width, height, bit_mode);
    if (frame == 0)
        return 0;
    uint64_t frames = 0;
    if (older) {
        frames = memory_bytes / (round_up(frame, 16) + 32);
    } else {
        // For a frame of 1310720 bytes the slot is 1310784, or 1314816 as the last one. Memory of
        // 2621568 bytes divides into two slots, but 1310784 + 1314816 is more than that, so one
        // frame fits.
        const uint64_t slot = round_up(frame, 64) + 64;
        frames = memory_bytes / slot;
        // the last frame's slot is rounded up to 4096 bytes
        if (frames > 0 && memory_bytes < (frames - 1) * slot + round_up(slot, 4096))
            --frames;
    }
    return static_cast<uint32_t>(std::min<uint64_t>(frames, UINT32_MAX));
}

uint32_t RecordingMemory::frame_stride(uint32_t width, uint32_t height, uint32_t bit_mode, bool older)
{
    const uint64_t frame = frame_bytes(width, height, bit_mode);
    // The older slot is a multiple of 16, so the division is exact: a frame of 1310720 bytes gives
    // 1310752 / 16 = 81922 units, against 1310784 bytes for the newer.
    const uint64_t stride = older ? (round_up(frame, 16) + 32) / 16 : round_up(frame, 64) + 64;
    return static_cast<uint32_t>(std::min<uint64_t>(stride, UINT32_MAX));
}

} // namespace emu

#include "moc_RecordingMemory.cpp"
