// The saver's static names and conversions: GUI-free, linked by the stream library.
#include "KxSaver.h"

#include "Logger.h"

// Matches the full 32-bit code, unlike cameraStreamTypeToStreamType(), which masks it: 0x80000001
// gives the unknown text here but JPG_STACK there.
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
    case 0x80000003:
        return QStringLiteral("GIGE_STREAM_FORMAT_TIF + RAW");
    default:
        return QStringLiteral("UNKNOWN GIGE_STREAM_FORMAT VALUE");
    }
}

namespace {

// Indexed by the numeric STREAM_TYPE value, so the order must follow the enum. The bounds test in
// streamTypeToQString() ends at DUZ_PACKED, which must stay the last entry; a type added to the
// enum needs its caption here.
const char* const kCaptions[] = { "Unknown", "JPG Stack", "BMP Stack", "TIF Stack", "TIF (Raw) Stack", "DNG Stack",
    "AVI", "MP4", "CAP (Partition)", "CAP Stack", "DUZ Packed" };

void logUnknownStreamType(uint32_t type)
{
    KX_LOG_DEBUG() << "UNKNOWN KX_SAVER::STREAM_TYPE[" << type << "].";
}

}  // namespace

QString KxSaver::streamTypeToQString(KX_SAVER::STREAM_TYPE type, bool decorated)
{
    QString caption;
    // The unsigned comparison guards both ends of the table, since a negative value would turn
    // into a very large one.
    if (uint32_t(type) <= uint32_t(KX_SAVER::DUZ_PACKED)) {
        caption = QString::fromLatin1(kCaptions[type]);
    } else {
        logUnknownStreamType(type);
        caption = QStringLiteral("Unknown");
    }
    return decorated ? QStringLiteral("Video Stream[%1]").arg(caption) : caption;
}

QString KxSaver::imageTypeToQString(KX_SAVER::IMAGE_TYPE type)
{
    // Stays in place for a type without a case below, PACKED among them.
    const char* text = "NO_IMAGE";
    switch (type) {
    case KX_SAVER::JPEG: text = "JPEG"; break;
    case KX_SAVER::BMP: text = "BMP"; break;
    case KX_SAVER::BMP_PLANAR: text = "BMP_PLANAR"; break;
    case KX_SAVER::TIF: text = "TIF"; break;
    case KX_SAVER::TIF_RAW: text = "TIF_RAW"; break;
    case KX_SAVER::DNG: text = "DNG"; break;
    default: break;
    }
    return QStringLiteral("Video Stream Image[%1]").arg(QLatin1String(text));
}

// Expects the extension without its dot, in either case: "JPG" matches, ".jpg" does not. An
// extension cannot tell raw from processed TIFF, so "tif" gives TIF and never TIF_RAW.
KX_SAVER::IMAGE_TYPE KxSaver::fileExtToImageType(const QString& ext)
{
    const QString e = ext.toLower();
    if (e == QLatin1String("bmp"))
        return KX_SAVER::BMP;
    if (e == QLatin1String("dng"))
        return KX_SAVER::DNG;
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg"))
        return KX_SAVER::JPEG;
    if (e == QLatin1String("tif") || e == QLatin1String("tiff"))
        return KX_SAVER::TIF;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to convert file extension:" << ext;
    return KX_SAVER::NO_IMAGE;
}

// Where several stream types share an extension, the plain one is chosen: "tif" gives TIF_STACK,
// not TIF_RAW_STACK, and "cap" gives CAP_PARTITION, not CAP_STACK.
KX_SAVER::STREAM_TYPE KxSaver::fileExtToStreamType(const QString& ext)
{
    const QString e = ext.toLower();
    if (e == QLatin1String("avi"))
        return KX_SAVER::AVI;
    if (e == QLatin1String("mp4"))
        return KX_SAVER::MP4;
    if (e == QLatin1String("bmp"))
        return KX_SAVER::BMP_STACK;
    if (e == QLatin1String("cap"))
        return KX_SAVER::CAP_PARTITION;
    if (e == QLatin1String("dng"))
        return KX_SAVER::DNG_STACK;
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg"))
        return KX_SAVER::JPG_STACK;
    if (e == QLatin1String("tif") || e == QLatin1String("tiff"))
        return KX_SAVER::TIF_STACK;
    if (e == QLatin1String("duz"))
        return KX_SAVER::DUZ_PACKED;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to convert file extension:" << ext;
    return KX_SAVER::UNKNOWN;
}

// raw matters for DUZ_PACKED alone. A raw packed save asks for 0x80000003, the code of
// TIF_RAW_STACK, so converting that code back gives TIF_RAW_STACK and not DUZ_PACKED. 0 means no
// code.
uint32_t KxSaver::streamTypeToCameraStreamType(KX_SAVER::STREAM_TYPE type, bool raw)
{
    switch (type) {
    case KX_SAVER::JPG_STACK: return 1;
    case KX_SAVER::BMP_STACK: return 2;
    case KX_SAVER::TIF_STACK: return 3;
    case KX_SAVER::TIF_RAW_STACK: return 0x80000003;
    case KX_SAVER::DNG_STACK: return 4;
    case KX_SAVER::AVI: return 5;
    case KX_SAVER::MP4: return 8;
    case KX_SAVER::CAP_PARTITION: return 6;
    case KX_SAVER::CAP_STACK: return 10;
    case KX_SAVER::DUZ_PACKED: return raw ? 0x80000003 : 11;
    default:
        logUnknownStreamType(type);
        return 0;
    }
}

// JPEG and BMP translate for any stream type; the other image types need the stream type they
// belong to. A mismatch breaks out of the switch to the shared error log and returns 0: TIF with
// TIF_STACK gives 3, TIF with AVI gives 0.
uint32_t KxSaver::imageTypeToCameraImageType(KX_SAVER::STREAM_TYPE st, KX_SAVER::IMAGE_TYPE it, bool raw)
{
    switch (it) {
    case KX_SAVER::JPEG: return 1;
    case KX_SAVER::BMP: return 2;
    case KX_SAVER::BMP_PLANAR:
        if (st == KX_SAVER::MP4)
            return 9;
        break;
    case KX_SAVER::TIF:
        if (st == KX_SAVER::TIF_STACK)
            return 3;
        break;
    // Raw frames are asked for under the same code whether they end up in a TIFF stack or in a
    // packed stream.
    case KX_SAVER::TIF_RAW:
        if (st == KX_SAVER::TIF_RAW_STACK || (st == KX_SAVER::DUZ_PACKED && raw))
            return 0x80000003;
        break;
    case KX_SAVER::DNG:
        if (st == KX_SAVER::DNG_STACK)
            return 4;
        break;
    case KX_SAVER::PACKED:
        if (st == KX_SAVER::DUZ_PACKED)
            return raw ? 0x80000003 : 11;
        break;
    default:
        break;
    }
    KX_LOG_ERROR() << Q_FUNC_INFO << "NO GIGE Image Type Translatable" << "IMAGE TYPE: " << uint32_t(it)
                   << " STREAM TYPE: " << uint32_t(st) << "!";
    return 0;
}

KX_SAVER::STREAM_TYPE KxSaver::cameraStreamTypeToStreamType(uint32_t code)
{
    // The low four bits select the format and the top bit marks raw, which is looked at for format
    // 3 only. 0x80000003 masks to 3 and, with the top bit set, gives TIF_RAW_STACK; plain 3 gives
    // TIF_STACK. Codes 7 and 9 have no stream type and give UNKNOWN.
    switch (code & 0xF) {
    case 1: return KX_SAVER::JPG_STACK;
    case 2: return KX_SAVER::BMP_STACK;
    case 3: return (code & 0x80000000u) ? KX_SAVER::TIF_RAW_STACK : KX_SAVER::TIF_STACK;
    case 4: return KX_SAVER::DNG_STACK;
    case 5: return KX_SAVER::AVI;
    case 6: return KX_SAVER::CAP_PARTITION;
    case 8: return KX_SAVER::MP4;
    case 10: return KX_SAVER::CAP_STACK;
    case 11: return KX_SAVER::DUZ_PACKED;
    default: return KX_SAVER::UNKNOWN;
    }
}

// Replaces character for character, so the length stays the same: "a/b\c" becomes "a_b_c". The
// caller must be ready for an empty result.
QString KxSaver::sanitizeNameElement(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    }
    // Tested after the replacement and against the whole text, so "../x" has already become ".._x"
    // and is kept, while a bare ".." is emptied because it would name the parent folder.
    if (out == QLatin1String(".") || out == QLatin1String(".."))
        return QString();
    return out;
}
