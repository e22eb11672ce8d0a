/*
 * Builds the register rows and memory buffers for single frame records, the capture comment and
 * the save quality, to suit the camera's generation. Any generation but Older also gets
 * frame_pfmd, as a register and a buffer at the same address.
 */
#include "FrameRecordRegisters.h"

#include <algorithm>

namespace emu {

namespace {

    uint16_t write_jpeg_quality(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        // Out-of-range values are adjusted, not refused: a write of 10 stores 25, one of 200
        // stores 100, and both return 0.
        stored = std::clamp<uint32_t>(value, 25, 100);
        return 0;
    }

    RegisterDecl row(uint32_t address, const char* name, uint32_t value, WriteHook on_write = nullptr)
    {
        return RegisterDecl { address, QLatin1StringView(name), Access::ReadWrite, Guard::Controlled, value,
            nullptr, on_write };
    }

    bool newer(const CameraConfig& setup)
    {
        return setup.identity.generation() != Generation::Older;
    }

} // namespace

QList<RegisterDecl> frame_record_registers(const CameraConfig& setup)
{
    QList<RegisterDecl> rows {
        row(REG_ACTIVE_FRAME_NUM, "active_frame_num", 0),
        row(REG_JPEG_QUALITY, "jpeg_quality", 90, write_jpeg_quality),
    };
    if (newer(setup))
        rows << row(REG_FRAME_PFMD, "frame_pfmd", 0);
    return rows;
}

QList<MemoryBufferDecl> frame_record_buffers(const CameraConfig& setup)
{
    // Shared by both record buffers; the comment buffer keeps its own size in either generation.
    const int record = newer(setup) ? 64 : 32;
    QList<MemoryBufferDecl> buffers {
        MemoryBufferDecl { REG_FRAME_METADATA, QStringLiteral("frame_metadata"), record, false, {} },
        MemoryBufferDecl { REG_CAPTURE_COMMENT, QStringLiteral("capture_comment"), CAPTURE_COMMENT_BYTES, true, {} },
    };
    if (newer(setup))
        buffers << MemoryBufferDecl { REG_FRAME_PFMD, QStringLiteral("frame_pfmd"), record, false, {} };
    return buffers;
}

} // namespace emu
