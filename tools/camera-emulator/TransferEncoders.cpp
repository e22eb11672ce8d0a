/*
 * Encodes one raw frame into the bytes of a transfer format picked by its code. JPEG, BMP, TIFF
 * and planar start from the frame's picture, while DNG, raw TIFF and packed take the sensor
 * samples. Except for JPEG and packed, the output begins with an image header made from the
 * capture record and the frame's own geometry, and the pixel bytes are appended straight behind
 * it; an empty header ends the encoding with no result. The code here keeps no state between
 * calls.
 */
#include "TransferEncoders.h"

#include "KxDUZPacked.h"
#include "kx_video.h"
#include "pm_metadata.h"
#include "tvk_video_types.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstring>

namespace emu {

namespace {

    using namespace TVK_VIDEO;

    // Uses the capture record only when its length is exactly that of pm_metadata_type; for any
    // other length, empty included, a zeroed record with just a model name stands in. Failure
    // fills error and returns an empty array, which the callers test for.
    QByteArray header_for(
        VIDEO_CODEC codec, uint32_t fourcc, const RawFrame& frame, const QByteArray& capture, QString* error)
    {
        pm_metadata_type record {};
        if (capture.size() == static_cast<qsizetype>(sizeof(record))) {
            // the camera's make, model, exposure, time and white balance
            std::memcpy(&record, capture.constData(), sizeof(record));
        } else {
            const QByteArray model = QByteArrayLiteral("Emulated camera");
            std::memcpy(record.model, model.constData(), static_cast<std::size_t>(model.size()));
        }
        // the frame's own geometry and pixel format (a resized frame is smaller than the recording)
        record.width = static_cast<uint16_t>(frame.width());
        // These assignments must follow the memcpy, which would overwrite them. The casts keep 16
        // bits, so a side must not exceed 65535.
        record.height = static_cast<uint16_t>(frame.height());
        record.bit_mode = static_cast<uint8_t>(frame.geometry.bit_mode);
        record.sensor_type = frame.geometry.sensor_code;
        const auto header = KxVideo::CreateImageHeader(codec, fourcc, &record);
        if (!header || header->empty()) {
            *error = QStringLiteral("no image header for %1 x %2").arg(frame.width()).arg(frame.height());
            return {};
        }
        return QByteArray(reinterpret_cast<const char*>(header->data()), static_cast<qsizetype>(header->size()));
    }

    // Rows of `bytes_per_row` bytes padded with zeros to `stride`.
    template <typename RowFn> void append_rows(QByteArray& out, int rows, int stride, RowFn row_bytes)
    {
        for (int y = 0; y < rows; ++y) {
            const qsizetype start = out.size();
            row_bytes(out, y);
            // row_bytes must not append more than stride bytes: a longer row makes this count
            // negative, which adds nothing, and the rows after it are shifted.
            out.append(QByteArray(stride - (out.size() - start), '\0'));
        }
    }

    std::optional<QByteArray> jpeg(const RawFrame& frame, int quality, QString* error)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        if (!writer.write(frame.picture())) {
            *error = writer.errorString();
            return std::nullopt;
        }
        return bytes;
    }

    std::optional<QByteArray> bmp(const RawFrame& frame, const QByteArray& record, QString* error)
    {
        const bool colour = frame.geometry.bayer;
        QByteArray out = header_for(KX_BMP_CODEC, colour ? FOURCC_RGB2 : FOURCC_Y8, frame, record, error);
        if (out.isEmpty())
            return std::nullopt;
        const QImage picture = frame.picture();
        const int row_bytes = frame.width() * (colour ? 3 : 1);
        // Rounds up to BMP's row alignment of 4 bytes: 10 colour pixels are 30 bytes and get 2
        // zeros, 8 pixels are 24 and get none.
        append_rows(out, frame.height(), (row_bytes + 3) & ~3, [&](QByteArray& bytes, int y) {
            const uchar* row = picture.constScanLine(y);
            if (!colour) {
                bytes.append(reinterpret_cast<const char*>(row), frame.width());
                return;
            }
            for (int x = 0; x < frame.width(); ++x) { // BMP keeps blue, green, red
                bytes.append(static_cast<char>(row[3 * x + 2]));
                bytes.append(static_cast<char>(row[3 * x + 1]));
                bytes.append(static_cast<char>(row[3 * x]));
            }
        });
        return out;
    }

    std::optional<QByteArray> tiff(const RawFrame& frame, const QByteArray& record, QString* error)
    {
        const bool colour = frame.geometry.bayer;
        QByteArray out = header_for(KX_TIFF_STACK_CODEC, colour ? FOURCC_RGB2 : FOURCC_Y8, frame, record, error);
        if (out.isEmpty())
            return std::nullopt;
        // Copied row by row because QImage scan lines can end in padding, which the output must
        // not contain: of 10 colour pixels' 32 bytes only 30 are taken.
        const QImage picture = frame.picture();
        for (int y = 0; y < frame.height(); ++y)
            out.append(reinterpret_cast<const char*>(picture.constScanLine(y)), frame.width() * (colour ? 3 : 1));
        return out;
    }

    // The samples as 8-bit values (8-bit modes) or MSB-aligned 16-bit little-endian words.
    QByteArray samples_msb(const RawFrame& frame, int row_alignment)
    {
        QByteArray out;
        const bool eight = frame.bits() == 8;
        const int row_bytes = frame.width() * (eight ? 1 : 2);
        // Rounds up to a multiple of row_alignment: 5 samples of 16 bits are 10 bytes, which
        // become 12 with an alignment of 4 and stay 10 with 1.
        const int stride = (row_bytes + row_alignment - 1) / row_alignment * row_alignment;
        // Moves a sample's top bit to bit 15: a 12-bit 0xABC becomes 0xABC0 and is written as C0
        // AB. This holds for depths up to 16; 8-bit samples are not shifted.
        const int shift = 16 - frame.bits();
        out.reserve(static_cast<qsizetype>(stride) * frame.height());
        append_rows(out, frame.height(), stride, [&](QByteArray& bytes, int y) {
            const uint16_t* row = frame.samples.data() + static_cast<std::size_t>(y) * frame.width();
            for (int x = 0; x < frame.width(); ++x) {
                if (eight) {
                    bytes.append(static_cast<char>(row[x]));
                } else {
                    const auto value = static_cast<uint16_t>(row[x] << shift);
                    bytes.append(static_cast<char>(value & 0xFF));
                    bytes.append(static_cast<char>(value >> 8));
                }
            }
        });
        return out;
    }

    std::optional<QByteArray> raw_image(VIDEO_CODEC codec, const RawFrame& frame, const QByteArray& record, QString* error)
    {
        const bool eight = frame.bits() == 8;
        // The 8-bit codes tell Bayer from grey, while deeper frames use BYR2 either way.
        // samples_msb makes the same test for 8 bits, so the code and the sample size agree.
        const uint32_t fourcc = eight ? (frame.geometry.bayer ? FOURCC_BYR1 : FOURCC_Y8) : FOURCC_BYR2;
        QByteArray out = header_for(codec, fourcc, frame, record, error);
        if (out.isEmpty())
            return std::nullopt;
        return out + samples_msb(frame, 1);
    }

    std::optional<QByteArray> planar(const RawFrame& frame, const QByteArray& record, QString* error)
    {
        const bool colour = frame.geometry.bayer;
        QByteArray out = header_for(KX_BMP_PLANAR_CODEC, colour ? FOURCC_NV12 : FOURCC_Y8, frame, record, error);
        if (out.isEmpty())
            return std::nullopt;
        const int w = frame.width();
        const int h = frame.height();
        const QImage picture = frame.picture();
        auto rgb = [&](int x, int y, int c) { return static_cast<double>(picture.constScanLine(y)[3 * x + c]); };
        // Adding 0.5 rounds to nearest. The clamp is needed because pure blue gives U = 128 +
        // 127.5 = 255.5, which becomes 256 and would wrap to 0.
        auto clamp8 = [](double v) { return static_cast<char>(std::clamp(static_cast<int>(v + 0.5), 0, 255)); };
        if (!colour) {
            for (int y = 0; y < h; ++y)
                out.append(reinterpret_cast<const char*>(picture.constScanLine(y)), w);
            return out;
        }
        // Full-range BT.601: luma per pixel, chroma per 2 x 2 cell (U then V), chroma plane from a
        // 64-byte boundary.
        const qsizetype start = out.size();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.append(clamp8(0.299 * rgb(x, y, 0) + 0.587 * rgb(x, y, 1) + 0.114 * rgb(x, y, 2)));
        const qsizetype luma = out.size() - start;
        // The boundary is counted from the end of the header, not from the start of out: 100 x 50
        // pixels give 5000 luma bytes, padded with 56 to 5056.
        out.append(QByteArray((luma + 63) / 64 * 64 - luma, '\0'));
        // One U and one V for four pixels make half the luma size: for 100 x 50 that is 25 rows of
        // 50 pairs, 2500 bytes.
        const qsizetype chroma_bytes = luma / 2;
        const qsizetype chroma_start = out.size();
        for (int y = 0; y + 1 < h + 1 && out.size() - chroma_start < chroma_bytes; y += 2)
            for (int x = 0; x < w && out.size() - chroma_start < chroma_bytes; x += 2) {
                double r = 0, g = 0, b = 0;
                int n = 0;
                // The bounds cut a cell at an odd right or bottom edge. n counts the pixels really
                // summed, 4 inside, 2 at an edge and 1 in the corner, so missing pixels do not
                // darken the average.
                for (int dy = 0; dy < 2 && y + dy < h; ++dy)
                    for (int dx = 0; dx < 2 && x + dx < w; ++dx, ++n) {
                        r += rgb(x + dx, y + dy, 0);
                        g += rgb(x + dx, y + dy, 1);
                        b += rgb(x + dx, y + dy, 2);
                    }
                r /= n;
                g /= n;
                b /= n;
                // The three weights of each chroma line add up to zero, so a grey cell gives 128
                // for both U and V.
                out.append(clamp8(128 - 0.168736 * r - 0.331264 * g + 0.5 * b));
                out.append(clamp8(128 + 0.5 * r - 0.418688 * g - 0.081312 * b));
            }
        out.append(QByteArray(chroma_bytes - (out.size() - chroma_start), '\0'));
        return out;
    }

    std::optional<QByteArray> packed(const RawFrame& frame, const FrameStamp& stamp)
    {
        // The packer takes TIFF-strip rows: 8-bit rows padded to 4 bytes, else 16-bit samples with
        // the row padded to a whole number of sample pairs.
        const bool eight = frame.bits() == 8;
        const QByteArray strip = samples_msb(frame, 4);
        const auto w = static_cast<uint32_t>(frame.width());
        const auto h = static_cast<uint32_t>(frame.height());
        KX_DUZ_PACKED::KxDUZPacked packer;
        // The depth is that of the stored word: a 12-bit frame is passed as 16. strip is a named
        // local that outlives the packer's use, so the packer may keep the pointer.
        packer.setTiffImageData(reinterpret_cast<const uint8_t*>(strip.constData()), w, h, eight ? 8 : 16);
        packer.setHeader(stamp.number, stamp.seconds, stamp.microseconds);
        if (!packer.getPackedData() && packer.getPackedDataSize() != 0)
            return std::nullopt;
        QByteArray out(reinterpret_cast<const char*>(packer.getHeader()),
            static_cast<qsizetype>(KX_DUZ_PACKED::KxDUZPacked::getHeaderSize()));
        out.append(reinterpret_cast<const char*>(packer.getPackedData()),
            static_cast<qsizetype>(packer.getPackedDataSize()));
        return out;
    }

} // namespace

// Must list the same codes as the switch in encode_transfer_frame: a code accepted here without an
// encoder there would end in its default branch with no frame. transfer_format_name needs the new
// case too, or it shows the number in hex.
bool transfer_format_supported(uint32_t format)
{
    switch (format) {
    case FORMAT_JPEG:
    case FORMAT_BMP:
    case FORMAT_TIFF:
    case FORMAT_DNG:
    case FORMAT_PLANAR:
    case FORMAT_PACKED:
    case FORMAT_RAW_TIFF:
        return true;
    default:
        return false;
    }
}

QString transfer_format_name(uint32_t format)
{
    switch (format) {
    case FORMAT_JPEG:
        return QStringLiteral("jpeg");
    case FORMAT_BMP:
        return QStringLiteral("bmp");
    case FORMAT_TIFF:
        return QStringLiteral("tiff");
    case FORMAT_DNG:
        return QStringLiteral("dng");
    case FORMAT_PLANAR:
        return QStringLiteral("planar");
    case FORMAT_PACKED:
        return QStringLiteral("packed");
    case FORMAT_RAW_TIFF:
        return QStringLiteral("raw_tiff");
    default:
        return QStringLiteral("0x%1").arg(format, 0, 16);
    }
}

std::optional<QByteArray> encode_transfer_frame(uint32_t format, const RawFrame& frame, int quality,
    const FrameStamp& stamp, QString* error, const QByteArray& record)
{
    QString ignored;
    // Lets the encoders write through error without a null check of their own.
    if (error == nullptr)
        error = &ignored;
    switch (format) {
    case FORMAT_JPEG:
        return jpeg(frame, quality, error);
    case FORMAT_BMP:
        return bmp(frame, record, error);
    case FORMAT_TIFF:
        return tiff(frame, record, error);
    // DNG and raw TIFF carry the same sample bytes and differ only in the codec given to the
    // header. FORMAT_TIFF shares raw TIFF's codec but carries rows of the picture.
    case FORMAT_DNG:
        return raw_image(KX_DNG_CODEC, frame, record, error);
    case FORMAT_RAW_TIFF:
        return raw_image(KX_TIFF_STACK_CODEC, frame, record, error);
    case FORMAT_PLANAR:
        return planar(frame, record, error);
    case FORMAT_PACKED:
        return packed(frame, stamp);
    default:
        *error = QStringLiteral("stream format %1 is not supported").arg(transfer_format_name(format));
        return std::nullopt;
    }
}

} // namespace emu
