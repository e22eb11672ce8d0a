// The names of the camera's stream formats, including the combined TIFF + raw value and values
// next to the named ones (10 lies between PLANAR and PACK).
#include "KxSaver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

TEST(KxSaverTest, StreamFormatNames)
{
    const std::pair<uint32_t, const char*> cases[] = {
        { 1, "GIGE_STREAM_FORMAT_JPEG" },
        { 2, "GIGE_STREAM_FORMAT_BMP" },
        { 3, "GIGE_STREAM_FORMAT_TIF" },
        { 4, "GIGE_STREAM_FORMAT_DNG" },
        { 5, "GIGE_STREAM_FORMAT_AVI" },
        { 6, "GIGE_STREAM_FORMAT_CAPTURE" },
        { 7, "GIGE_STREAM_FORMAT_META_ONLY" },
        { 8, "GIGE_STREAM_FORMAT_MP4" },
        { 9, "GIGE_STREAM_FORMAT_PLANAR" },
        { 11, "GIGE_STREAM_FORMAT_PACK" },
        { 0x80000003, "GIGE_STREAM_FORMAT_TIF + RAW" },
        { 0, "UNKNOWN GIGE_STREAM_FORMAT VALUE" },
        { 10, "UNKNOWN GIGE_STREAM_FORMAT VALUE" },
        { 12, "UNKNOWN GIGE_STREAM_FORMAT VALUE" },
        { 0x80000001, "UNKNOWN GIGE_STREAM_FORMAT VALUE" },
        { 0xFFFFFFFF, "UNKNOWN GIGE_STREAM_FORMAT VALUE" },
    };
    for (const auto& [format, name] : cases)
        EXPECT_EQ(KxSaver::cameraStreamFormatToQString(format).toStdString(), name) << "format " << format;
}
