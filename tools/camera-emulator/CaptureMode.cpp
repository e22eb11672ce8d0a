/*
 * Models the recording mode word and the session length, which sets how much image memory a
 * session takes. The write hooks check a value against the stored registers; once it is accepted,
 * CaptureMode::register_written carries out what follows. A session write resizes at once and
 * empties the recording memory. A change of the mode bits is acknowledged while the old word still
 * shows, and show_word puts the new one in place later, after a delay on the newer camera or
 * through a restart on the older.
 */
#include "CaptureMode.h"

#include "CameraReboot.h"
#include "CameraWindowRegisters.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "FileAccess.h"
#include "JsonNumbers.h"
#include "RecordingMemory.h"
#include "ZcpConstants.h"

#include <QJsonObject>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    // A missing register map or an undeclared address reads as 0.
    uint32_t stored_of(const RegisterContext& context, uint32_t address)
    {
        return context.registers ? context.registers->stored(address).value_or(0) : 0;
    }

    // Armed (2) and triggered (4) both count, so session and mode are locked from arming onwards.
    bool recording(const RegisterContext& context)
    {
        const uint32_t state = stored_of(context, REG_CAMERA_STATE);
        return state == 2 || state == 4;
    }

    uint16_t write_session(const RegisterContext& context, uint32_t value, uint32_t& stored)
    {
        // The limit is worked out from the memory bounds at each write. If those are missing or
        // reversed it is 0, and every length is refused.
        const uint32_t most = CaptureMode::max_session_units(
            stored_of(context, CaptureMode::REG_MEMORY_END), stored_of(context, CaptureMode::REG_MEMORY_START));
        // Range comes before busy: a bad length is reported as invalid even while the camera is
        // armed.
        if (value < 1 || value > most)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        if (recording(context))
            return Z::GEV_STATUS_BUSY;
        stored = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    uint16_t write_mode(const RegisterContext& context, uint32_t value, uint32_t& stored)
    {
        const bool older = context.identity.generation() == Generation::Older;
        const uint32_t own = older ? CaptureMode::LONG_RECORD : CaptureMode::STREAMING;
        const uint32_t foreign = older ? CaptureMode::STREAMING : CaptureMode::LONG_RECORD;
        // The exclusive or leaves the bits that would change, so LONG_RECORD_DUAL has to be
        // written back as it stands. The other generation's mode is refused, and so are ROC and
        // BROC together; either one alone passes.
        if (((value ^ stored) & CaptureMode::LONG_RECORD_DUAL) != 0 || (value & foreign) != 0
            || (value & (CaptureMode::ROC | CaptureMode::BROC)) == (CaptureMode::ROC | CaptureMode::BROC))
            return Z::GEV_STATUS_INVALID_PARAMETER;
        (void)own;
        if (recording(context))
            return Z::GEV_STATUS_BUSY;
        // A change of the mode shows later (CaptureMode); the sub-mode and other bits at once.
        if (((value ^ stored) & CaptureMode::MODE_BITS) == 0)
            stored = value;
        // Success is also returned when `stored` was left alone. register_written relies on that:
        // it recognises a mode change by the written value differing from the word still shown.
        return Z::GEV_STATUS_SUCCESS;
    }

    uint16_t write_burst(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        if (value < 10)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        stored = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    RegisterDecl row(uint32_t address, const char* name, Access access, uint32_t value, WriteHook on_write = nullptr)
    {
        return RegisterDecl { address, QLatin1StringView(name), access, Guard::Controlled, value, nullptr, on_write };
    }

} // namespace

uint32_t CaptureMode::max_session_units(uint32_t memory_end, uint32_t memory_start)
{
    if (memory_end <= memory_start)
        return 0;
    // Widened to 64 bits so that the rounding up cannot overflow. A span of two and a half steps
    // gives 3 units, the last of them only partly backed by memory; set_session cuts the size back
    // to the span.
    const uint64_t span = uint64_t(memory_end) - memory_start;
    return static_cast<uint32_t>((span + UNITS_PER_SESSION_STEP - 1) / UNITS_PER_SESSION_STEP);
}

QList<RegisterDecl> capture_mode_registers(const CameraConfig& setup)
{
    const bool older = setup.identity.generation() == Generation::Older;
    const uint32_t memory_end = older ? 0x20000000u : 0x80000000u;
    // The session starts out at the whole memory. Its default is computed with a start of 0 and
    // has to agree with the memory_start row.
    QList<RegisterDecl> rows {
        row(CaptureMode::REG_MEMORY_END, "memory_end", Access::ReadOnly, memory_end),
        row(CaptureMode::REG_MEMORY_START, "memory_start", Access::ReadOnly, 0),
        row(CaptureMode::REG_SESSION, "session_length", Access::ReadWrite,
            CaptureMode::max_session_units(memory_end, 0), write_session),
        row(CaptureMode::REG_LTR_MODE, "ltr_mode", Access::ReadWrite, CaptureMode::LONG_RECORD_DUAL, write_mode),
        row(CaptureMode::REG_BURST, "burst_length", Access::ReadWrite, 100, write_burst),
        row(0xC7B4, "long_record_sectors", Access::ReadOnly, older ? 0x1DCD6500u : 0x3A386000u),
        row(0xC7C8, "ltr_status", Access::ReadOnly, 0),
        row(0xE8A8, "ltr_capacity_change", Access::ReadOnly, 0),
        row(FileAccess::REG_STATUS, "file_access_status", Access::ReadOnly, 0),
        // its writes are checked by FileAccess
        row(FileAccess::REG_ACTION, "file_action", Access::ReadWrite, 0),
    };
    return rows;
}

QList<MemoryBufferDecl> capture_mode_buffers(const CameraConfig& setup)
{
    QList<MemoryBufferDecl> buffers { MemoryBufferDecl { FileAccess::BUFFER_PATH, QStringLiteral("file_access_path"),
        FileAccess::PATH_BYTES, true, {} } };
    if (setup.identity.generation() == Generation::Older)
        return buffers;
    // Only the newer camera has the request buffer.
    return buffers << MemoryBufferDecl { FileAccess::BUFFER_REQUEST, QStringLiteral("file_action_request"),
        FileAccess::REQUEST_BYTES, true, {} };
}

CaptureMode::CaptureMode(EmulatedCamera* camera, CommandLog& log, int switch_ms, uint32_t streaming_step)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , streaming_step(streaming_step)
{
    setObjectName(QStringLiteral("capture_mode"));
    switch_timer.setSingleShot(true);
    switch_timer.setInterval(std::max(switch_ms, 0));
    connect(&switch_timer, &QTimer::timeout, this, [this] {
        // `pending` is emptied before the word is shown, and a timeout with nothing pending does
        // nothing.
        if (const auto word = std::exchange(pending, std::nullopt))
            show_word(*word);
    });
    // Direct: the session follows a write before it is acknowledged.
    connect(camera, &EmulatedCamera::register_written, this, &CaptureMode::register_written);
    // The length to return to when streaming ends. It is read from the register, so the table must
    // be in place before this object is made.
    image_memory_session = camera->register_value(REG_SESSION).value_or(1);
}

CaptureMode* CaptureMode::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<CaptureMode*>(QStringLiteral("capture_mode"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void CaptureMode::register_written(uint32_t address, uint32_t value)
{
    if (address == REG_SESSION) {
        // A length written while streaming takes effect but is not remembered, so leaving
        // streaming brings back the one used before.
        if (!(camera->register_value(REG_LTR_MODE).value_or(0) & STREAMING))
            image_memory_session = value;
        set_session(value);
        if (RecordingMemory* memory = RecordingMemory::of(camera))
            memory->free_all();
        return;
    }
    if (address != REG_LTR_MODE)
        return;
    // For a mode change this is still the old word, because the hook did not store the new one.
    const uint32_t shown = camera->register_value(REG_LTR_MODE).value_or(0);
    if (((value ^ shown) & MODE_BITS) == 0) {
        // the sub-mode changed at once; a mode change still on its way is overtaken
        pending.reset();
        // Writing the current mode again within the delay therefore calls off the change.
        switch_timer.stop();
        return;
    }
    if (camera->generation() == Generation::Older) {
        // The write is acknowledged first, then the camera restarts into the new mode.
        QTimer::singleShot(0, this, [this, value] {
            // The word changes only in the callback handed to the restart; without a CameraReboot
            // object the old mode stays.
            if (CameraReboot* reboot = CameraReboot::of(camera))
                reboot->start(QStringLiteral("ltr_mode %1").arg(hex_text(value)), [this, value] { show_word(value); });
        });
        return;
    }
    // A further mode write replaces the waiting word and starts the delay afresh, so only the last
    // one is shown.
    pending = value;
    switch_timer.start();
}

void CaptureMode::show_word(uint32_t word)
{
    // Read before the register changes: the log line and the test for entering or leaving
    // streaming both need the old word.
    const uint32_t before = camera->register_value(REG_LTR_MODE).value_or(0);
    log.write({ { QStringLiteral("kind"), QStringLiteral("ltr_mode") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("from"), hex_text(before) },
        { QStringLiteral("to"), hex_text(word) } });
    if (RecordingMemory* memory = RecordingMemory::of(camera))
        memory->free_all();
    camera->change_register(REG_LTR_MODE, word);
    const bool streaming_before = (before & STREAMING) != 0;
    const bool streaming_now = (word & STREAMING) != 0;
    if (streaming_now && !streaming_before) {
        // Saved before the streaming step overwrites it. The size that follows is the plain
        // product, without the limit set_session applies.
        image_memory_session = camera->register_value(REG_SESSION).value_or(1);
        camera->change_register(REG_SESSION, streaming_step);
        camera->change_register(REG_SESSION_SIZE, streaming_step * UNITS_PER_SESSION_STEP);
    } else if (!streaming_now && streaming_before) {
        // Length and size are restored together. When the streaming bit is the same before and
        // after, neither is touched.
        camera->change_register(REG_SESSION, image_memory_session);
        set_session(image_memory_session);
    }
}

void CaptureMode::set_session(uint32_t units)
{
    const uint32_t end = camera->register_value(REG_MEMORY_END).value_or(0);
    const uint32_t start = camera->register_value(REG_MEMORY_START).value_or(0);
    const uint64_t span = end > start ? uint64_t(end) - start : 0;
    // The product is formed in 64 bits and limited to the memory there is; bounds that are equal
    // or reversed give a size of 0.
    const uint64_t size = std::min<uint64_t>(uint64_t(units) * UNITS_PER_SESSION_STEP, span);
    // Changed only when the size differs, so repeating a length leaves this register alone.
    if (camera->register_value(REG_SESSION_SIZE) != static_cast<uint32_t>(size))
        camera->change_register(REG_SESSION_SIZE, static_cast<uint32_t>(size));
}

} // namespace emu

#include "moc_CaptureMode.cpp"
