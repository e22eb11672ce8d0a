#pragma once

// Reading back what a save wrote: digests, the outside readers of each output type (tiffinfo,
// exiftool, raw-identify, identify, ffprobe, ffmpeg) and picture comparisons.

#include "CameraMDI.h"
#include "KxSaverTypes.h"
#include "SaveVideo.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>

namespace camera_save_test {

// The camera window's save engine.
inline SaveVideo* camera_saver(CameraMDI* camera)
{
    return camera ? camera->get_save_video() : nullptr;
}

inline QString sha256_of_file(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(unreadable %1)").arg(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

struct ToolResult {
    bool ok = false;
    QString text; // standard output, or the error output when the tool failed
};

// Runs a tool with a bound of 30 s; ok when it ran and exited with 0.
inline ToolResult run_tool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    ToolResult result;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(1000);
        result.text = program + QStringLiteral(" did not end: ") + process.errorString();
        return result;
    }
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    if (output)
        *output = out;
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    result.text = QString::fromLocal8Bit(result.ok ? out : err + out);
    return result;
}

inline QString stack_extension(KX_SAVER::STREAM_TYPE type)
{
    switch (type) {
    case KX_SAVER::JPG_STACK: return QStringLiteral("jpg");
    case KX_SAVER::BMP_STACK: return QStringLiteral("bmp");
    case KX_SAVER::TIF_STACK:
    case KX_SAVER::TIF_RAW_STACK: return QStringLiteral("tif");
    case KX_SAVER::DNG_STACK: return QStringLiteral("dng");
    default: return QString();
    }
}

// The stack file's reader: identify (a JPEG gives its quality as text), tiffinfo (no warning),
// raw-identify and exiftool -validate (no error, no warning) for DNG.
inline ToolResult read_stack_file(KX_SAVER::STREAM_TYPE type, const QString& path)
{
    switch (type) {
    case KX_SAVER::JPG_STACK:
        return run_tool(QStringLiteral("/usr/bin/identify"), { QStringLiteral("-format"), QStringLiteral("%Q"), path });
    case KX_SAVER::BMP_STACK:
        return run_tool(QStringLiteral("/usr/bin/identify"), { path });
    case KX_SAVER::TIF_STACK:
    case KX_SAVER::TIF_RAW_STACK: {
        QProcess process;
        process.start(QStringLiteral("/usr/bin/tiffinfo"), { path });
        ToolResult result;
        if (!process.waitForFinished(30000))
            return result;
        const QByteArray err = process.readAllStandardError();
        result.ok = process.exitCode() == 0 && err.trimmed().isEmpty();
        result.text = QString::fromLocal8Bit(err + process.readAllStandardOutput());
        return result;
    }
    case KX_SAVER::DNG_STACK: {
        ToolResult raw = run_tool(QStringLiteral("/usr/bin/raw-identify"), { path });
        if (!raw.ok)
            return raw;
        ToolResult valid = run_tool(QStringLiteral("/usr/bin/exiftool"),
            { QStringLiteral("-validate"), QStringLiteral("-warning"), QStringLiteral("-error"), QStringLiteral("-a"), path });
        // "Validate : OK" and nothing else
        valid.ok = valid.ok && valid.text.contains(QStringLiteral("Validate")) && valid.text.contains(QStringLiteral("OK"))
            && !valid.text.contains(QStringLiteral("Warning")) && !valid.text.contains(QStringLiteral("Error"));
        return valid;
    }
    default:
        return { false, QStringLiteral("not a stack type") };
    }
}

// The frames of a video file counted by decoding (ffprobe -count_frames); -1 when unreadable.
inline int video_frame_count(const QString& path)
{
    const ToolResult r = run_tool(QStringLiteral("/usr/bin/ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"), QStringLiteral("-select_streams"),
            QStringLiteral("v:0"), QStringLiteral("-show_entries"), QStringLiteral("stream=nb_read_frames"),
            QStringLiteral("-of"), QStringLiteral("csv=p=0"), path });
    bool ok = false;
    const int n = r.text.trimmed().toInt(&ok);
    return r.ok && ok ? n : -1;
}

// Every video packet as stored, taken out with ffmpeg -c copy (one file each), in order.
inline QList<QByteArray> video_packets(const QString& path, const QString& scratch)
{
    QList<QByteArray> packets;
    QDir().mkpath(scratch);
    const ToolResult r = run_tool(QStringLiteral("/usr/bin/ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-map"), QStringLiteral("0:v"),
            QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"), QStringLiteral("image2"),
            QDir(scratch).filePath(QStringLiteral("p%05d.jpg")) });
    if (!r.ok)
        return packets;
    for (const QString& name : QDir(scratch).entryList(QDir::Files, QDir::Name)) {
        QFile file(QDir(scratch).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            packets << file.readAll();
    }
    return packets;
}

// Every frame of a video decoded to packed RGB (width x height x 3 bytes each).
inline QList<QByteArray> decoded_rgb24_frames(const QString& path, int width, int height)
{
    QByteArray out;
    const ToolResult r = run_tool(QStringLiteral("/usr/bin/ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-f"), QStringLiteral("rawvideo"),
            QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"), QStringLiteral("-") },
        &out);
    QList<QByteArray> frames;
    const qsizetype size = qsizetype(width) * height * 3;
    if (!r.ok)
        return frames;
    for (qsizetype at = 0; at + size <= out.size(); at += size)
        frames << out.mid(at, size);
    return frames;
}

inline QByteArray rgb24_bytes(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    bytes.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    return bytes;
}

// Peak signal-to-noise ratio of two 8-bit pictures of equal size, in dB (infinite when equal).
inline double psnr(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size() || a.isEmpty())
        return 0;
    double sum = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const double d = double(uint8_t(a[i])) - double(uint8_t(b[i]));
        sum += d * d;
    }
    if (sum == 0)
        return std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(255.0 * 255.0 / (sum / double(a.size())));
}

}  // namespace camera_save_test
