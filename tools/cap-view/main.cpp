// cap-view <file.cap|image> [--frame n] [--fpn] [--png f] [--image f]
// Prints the cleaned-up capture record of a CAP file or camera-drive image, and writes a frame as a
// PNG through the display path and as an image file (TIFF, BMP or DNG) as a saver gets it.

#include "CaptureMetaInfo.h"
#include "kxPixmap.h"
#include "kxRawFile.h"
#include "kx_video.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Opens a CAP file or a camera medium, prints its capture record and, if asked, writes one frame
// in two forms. Either input ends up behind the same kxRawDrive pointer, so the frame code does
// not depend on which it was. The record is printed before a frame is read, so its text appears
// even if the frame then fails. The exit code is 2 for wrong arguments, 1 through fail() for input
// or output that fails, and 0 otherwise.
int fail(const QString& message)
{
    std::fprintf(stderr, "cap-view: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QGuiApplication is built, which picks its platform then. Offscreen
    // needs no display; a platform already chosen in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    uint32_t frame = 0;
    bool fpn = false;
    QString png, image, input;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that is last and lacks its value matches no branch below and ends in the usage
        // text.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--frame") && hasValue)
            frame = args[++i].toUInt();
        else if (a == QLatin1String("--fpn"))
            fpn = true;
        else if (a == QLatin1String("--png") && hasValue)
            png = args[++i];
        else if (a == QLatin1String("--image") && hasValue)
            image = args[++i];
        else if (input.isEmpty() && !a.startsWith(QLatin1String("--")))
            input = a;
        else
            return std::fprintf(stderr, "usage: cap-view <file.cap|image> [--frame n] [--fpn] [--png f] [--image f]\n"), 2;
    }
    if (input.isEmpty())
        return std::fprintf(stderr, "usage: cap-view <file.cap|image> [--frame n] [--fpn] [--png f] [--image f]\n"), 2;

    // A CAP file, else a camera-drive image.
    QSharedPointer<kxRawDrive> reader;
    QSharedPointer<CaptureMetaInfo> info;
    auto file = QSharedPointer<kxRawFile>::create();
    // The ending alone decides, in upper or lower case; any other name is opened as a camera
    // medium.
    if (input.endsWith(QLatin1String(".cap"), Qt::CaseInsensitive)) {
        if (!file->open(input))
            return fail(QStringLiteral("%1 is not a readable CAP file").arg(input));
        info = CaptureMetaInfo::CreateCaptureMetaInfo(file);
        reader = file;
    } else {
        auto drive = QSharedPointer<kxRawDrive>::create();
        if (!drive->open(input))
            return fail(QStringLiteral("%1 is not a readable camera medium").arg(input));
        info = CaptureMetaInfo::CreateCaptureMetaInfo(drive);
        reader = drive;
    }
    if (!info)
        return fail(QStringLiteral("no capture record in %1").arg(input));
    std::string text;
    const pm_metadata_type* r = info->record();
    // The range ends at the last frame, so 100 frames give 0 to 99. An empty record keeps 0 rather
    // than going below it.
    if (TVK_VIDEO::KxVideo::CreateMetadataString(text, r, sizeof *r, 0, r->frame_count ? r->frame_count - 1 : 0, nullptr) < 0)
        return fail(QStringLiteral("the capture record cannot be shown"));
    std::fputs(text.c_str(), stdout);

    if (!png.isEmpty()) {
        kxPixmap pixmap;
        pixmap.sensor_type = r->sensor_type;
        pixmap.white_balance = 3;
        if (!reader->readFrame(frame, fpn, &pixmap) || !pixmap.save(png, "PNG"))
            return fail(QStringLiteral("frame %1 cannot be shown").arg(frame));
    }
    if (!image.isEmpty()) {
        TVK_VIDEO::VIDEO_CODEC codec = KX_RAW_DRIVE::KX_NO_CODEC;
        QByteArray bytes;
        // Without a pixmap, the frame comes back as file bytes. They are written unchanged, so the
        // ending of the output name does not choose the format.
        if (!reader->readFrame(frame, fpn, nullptr, false, &codec, &bytes))
            return fail(QStringLiteral("frame %1 cannot be read").arg(frame));
        QFile out(image);
        // A short write counts as a failure too.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return fail(QStringLiteral("%1 cannot be written").arg(image));
    }
    return 0;
}
