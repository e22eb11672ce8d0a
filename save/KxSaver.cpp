/*
 * Turns a camera stream-format code into its constant's name for display or logging, with a fixed
 * text for codes it does not list.
 */
#include "KxSaver.h"

QString KxSaver::cameraStreamFormatToQString(uint32_t format)
{
    switch (format) {
    case 1:
        return QStringLiteral("GIGE_STREAM_FORMAT_JPEG");
    case 2:
        return QStringLiteral("GIGE_STREAM_FORMAT_BMP");
    case 3:
        return QStringLiteral("GIGE_STREAM_FORMAT_TIF");
    case 4:
        return QStringLiteral("GIGE_STREAM_FORMAT_DNG");
    case 5:
        return QStringLiteral("GIGE_STREAM_FORMAT_AVI");
    case 6:
        return QStringLiteral("GIGE_STREAM_FORMAT_CAPTURE");
    case 7:
        return QStringLiteral("GIGE_STREAM_FORMAT_META_ONLY");
    case 8:
        return QStringLiteral("GIGE_STREAM_FORMAT_MP4");
    case 9:
        return QStringLiteral("GIGE_STREAM_FORMAT_PLANAR");
    case 11:
        return QStringLiteral("GIGE_STREAM_FORMAT_PACK");
    // The whole value is compared, top bit included, so 3 and 0x80000003 get different names.
    case 0x80000003:
        return QStringLiteral("GIGE_STREAM_FORMAT_TIF + RAW");
    default:
        return QStringLiteral("UNKNOWN GIGE_STREAM_FORMAT VALUE");
    }
}
