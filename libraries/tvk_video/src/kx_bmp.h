#pragma once

// BMP images: KxBMP for uncompressed BMP (8-bit grey with a colour table, or 24-bit colour) and
// KxBMPPlanar for planar frames ('Y8  ', 'NV12') that carry the same header behind their own
// signature ("Y8", "NV"). Writer side: CreateHeader builds the header from a metadata record.
// Reader side: every attached package is a whole BMP frame, header first.

#include "kx_frame.h"
#include "kx_image.h"

#include <array>

namespace KX_BMP {

using TVK_VIDEO::FRAME_ORIENTATION;
using TVK_VIDEO::FRAME_PLANAR_DATA;

class KxBMP : public TVK_VIDEO::KxImage {
public:
    // Bytes of the header proper (file header and 40-byte DIB header) and of the 8-bit colour table.
    static constexpr uint32_t kHeaderBytes = 54;
    static constexpr uint32_t kColorTableBytes = 8192;

    KxBMP() = default;
    ~KxBMP() override;

    int CreateHeader(uint32_t fourcc, const pm_metadata_type* metadata) override;
    std::unique_ptr<std::vector<uint8_t>> GetHeader() override;
    using KxImage::GetAttachedFrameData;
    const uint8_t* GetAttachedFrameData(uint32_t& frameSize, FRAME_PLANAR_DATA& planes,
        FRAME_ORIENTATION orientation) override;
    TVK_VIDEO::IMAGE_FORMAT GetImageType() const override { return TVK_VIDEO::KX_BMP_IMAGE; }
    uint32_t GetWidth() const override;
    uint32_t GetHeight() const override;
    uint32_t GetBitsPerPixel() const override;
    uint32_t GetRowAlignment() const override { return 4; }
    uint32_t GetFullFramesize() const override;
    bool VerifyImageData(const uint8_t* data, uint32_t size) override;
    bool GetPlanarData(FRAME_PLANAR_DATA& planes) override;
    virtual int32_t GetHeaderSize() const { return hdr_size; }
    virtual bool CopyBMPHeaderData(const uint8_t* data, uint32_t size);

protected:
    // Fields of the 52 header bytes that follow the signature (file offset minus 2).
    enum HeaderField : size_t {
        FILE_SIZE = 0,
        PIXEL_OFFSET = 8,
        DIB_SIZE = 12,
        WIDTH = 16,
        HEIGHT = 20,
        PLANES = 24,
        DEPTH = 26,
        COMPRESSION = 28,
        IMAGE_SIZE = 32,
    };

    bool HasHeader() const { return hdr_size > 51; }
    bool HasSignature(const uint8_t* data, const char* signature) const;
    bool IsBMPData(const uint8_t* data) const { return HasSignature(data, "BM"); }
    bool IsY8Data(const uint8_t* data) const { return HasSignature(data, "Y8"); }
    bool IsNV12Data(const uint8_t* data) const { return HasSignature(data, "NV"); }
    void BuildColorTable();
    const uint8_t* GetColorTable();

    int32_t HeldWidth() const { return ReadI32(header.data(), WIDTH); }
    int32_t HeldHeight() const { return ReadI32(header.data(), HEIGHT); }
    uint32_t HeldDepth() const { return ReadU16(header.data(), DEPTH); }
    uint32_t HeldPixelOffset() const { return ReadU32(header.data(), PIXEL_OFFSET); }
    void SetHeaderU32(size_t field, uint32_t value);
    void SetHeaderU16(size_t field, uint16_t value);
    // Starts a writer-side header: the record copied in, the 52 bytes zeroed, DIB size and planes.
    void StartHeader(uint32_t fourcc, const pm_metadata_type* metadata, uint16_t depth);
    // Writes the geometry fields of a writer-side header; false (and a log line) when the file of
    // fileBytes would not fit the 32-bit size fields.
    bool FinishHeader(const char* caller, int32_t height, uint64_t imageSize, uint64_t fileBytes);

    // Checks the header of a reader-side package (file offsets 0..53) and the held pixel offset
    // against the package; one log line naming the refused field.
    bool IsSoundPackageHeader(const uint8_t* data, uint32_t size, int32_t minHeight, const char* caller) const;
    // The frame-making step shared by both classes.
    const uint8_t* MakeFrame(const char* caller, uint32_t frameFourcc, uint32_t width, uint32_t rows, uint32_t align,
        FRAME_ORIENTATION orientation, const uint8_t* data, uint32_t offset, uint32_t packageSize, bool reverse,
        uint32_t& frameSize);
    void ReleaseFrame();
    bool PlanesOut(const char* caller, const char* locateText, const char* verifyText, FRAME_PLANAR_DATA& planes);

    static uint32_t ReadU32(const uint8_t* p, size_t offset);
    static uint16_t ReadU16(const uint8_t* p, size_t offset);
    static int32_t ReadI32(const uint8_t* p, size_t offset) { return static_cast<int32_t>(ReadU32(p, offset)); }

    bool hdr_created = false;
    int32_t hdr_size = 0;
    std::array<uint8_t, 52> header{};
    std::vector<uint8_t> color_table;
    std::unique_ptr<TVK_VIDEO::KxFrame> attached_frame;
    // The buffer of the last reversed frame, kept for the next one: every byte of it is overwritten.
    std::unique_ptr<std::vector<uint8_t>> spare_rows;
    FRAME_PLANAR_DATA planar_data{};
};

class KxBMPPlanar : public KxBMP {
public:
    KxBMPPlanar() = default;
    ~KxBMPPlanar() override = default;

    int CreateHeader(uint32_t fourcc, const pm_metadata_type* metadata) override;
    std::unique_ptr<std::vector<uint8_t>> GetHeader() override;
    using KxImage::GetAttachedFrameData;
    const uint8_t* GetAttachedFrameData(uint32_t& frameSize, FRAME_PLANAR_DATA& planes,
        FRAME_ORIENTATION orientation) override;
    TVK_VIDEO::IMAGE_FORMAT GetImageType() const override { return TVK_VIDEO::KX_BMP_PLANAR_IMAGE; }
    uint32_t GetWidth() const override;
    uint32_t GetHeight() const override;
    uint32_t GetBitsPerPixel() const override { return 8; }
    uint32_t GetRowAlignment() const override { return 1; }
    uint32_t GetFullFramesize() const override;
    bool VerifyImageData(const uint8_t* data, uint32_t size) override;
    bool CopyBMPHeaderData(const uint8_t* data, uint32_t size) override;
    virtual bool IsValidFourcc(uint32_t fourcc, const char* caller) const;
};

} // namespace KX_BMP
