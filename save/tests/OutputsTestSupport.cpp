/*
 * Builds the input data of the save-output tests and runs the outside programs that judge the
 * results. The record and per-frame builders are deterministic, so expected values can be written
 * out in the tests and checkers. The Python and xmllint runners share one convention: an empty
 * string means success and any other text describes the failure, so a test compares the result
 * with "" and gets the message printed.
 */
#include "OutputsTestSupport.h"

#include <QFile>
#include <QProcess>

#include <cstring>

namespace save_test {

pm_metadata_type craftedRecord(bool older)
{
    pm_metadata_type r{};
    TVK_METADATA::setFieldText(r.make, "Tervik");
    TVK_METADATA::setFieldText(r.model, older ? "WD2000" : "TS5-2560");
    TVK_METADATA::setFieldText(r.serial_number, "A3-000123");
    TVK_METADATA::setFieldText(r.software_version, "4.2.17");
    // The escapes are UTF-8 bytes, so readers must decode the field as UTF-8; the comment field
    // below adds characters that XML has to escape.
    TVK_METADATA::setFieldText(r.camera_name, "Bench \xc3\xa9t\xc3\xa9");
    const uint8_t mac[6] = {0x02, 0x53, 0x56, 0x00, 0x00, 0x0c};
    std::memcpy(r.mac_address, mac, 6);
    r.bit_mode = 48;
    r.fpga_rev = 0x1a2b;
    r.roi_x = 8;
    r.roi_y = 16;
    r.width = 1280;
    r.height = 1024;
    r.fps = 1000;
    r.shutter_speed = 500;
    std::memcpy(&r.sensor_type, "C5MN", 4);
    r.frame_count = 4096;
    r.start_frame = 1000;
    r.trigger_frame = 5;
    // One day, hour, minute and second, so a mix-up of the parts is visible.
    r.time_stamp = 90061;
    r.time_stamp_ns = 1500000;
    // Some entries have bits set above the low 16, so the width read matters: 0xFFFF is 65535 as
    // 32 bits but -1 as signed 16 bits. Each row takes three words, 12 bytes.
    const uint32_t matrix[9] = {4096, 0xFFFFFF38u, 7, 0xABCD0010u, 4000, 0xFFFF, 1, 2, 3};
    std::memcpy(r.red_matrix, matrix, 12);
    std::memcpy(r.green_matrix, matrix + 3, 12);
    std::memcpy(r.blue_matrix, matrix + 6, 12);
    r.red_balance = 1100;
    r.green_balance = 1000;
    r.blue_balance = 1300;
    r.multi_slope[0] = 3;
    r.multi_slope[1] = 4;
    r.trigger_percent = 50;
    r.sync_in = 0x0A;
    r.sync_out = 0x1F;
    r.brightness = 50;
    r.contrast = 60;
    TVK_METADATA::setFieldText(r.comment, "run 7 & <rig> 100% \xc3\xbc");
    r.binning = 2;
    r.subsampling = 1;
    r.sensor_gain = 200;
    r.red_gain = 0x100;
    r.green_gain = 0x180;
    r.blue_gain = 0x105;
    r.gamma = 22;
    return r;
}

pm_metadata_type packedStreamRecord(bool older, uint16_t width, uint16_t height, uint8_t bitMode, uint32_t fps)
{
    pm_metadata_type r = craftedRecord(older);
    r.width = width;
    r.height = height;
    r.bit_mode = bitMode;
    r.fps = fps;
    r.frame_count = 4096;
    r.start_frame = 0;
    r.trigger_frame = 500;
    r.time_stamp = 1000;
    r.time_stamp_ns = 250'000'000;
    return r;
}

// The bytes are copied, so the result outlives the record.
QByteArray recordBytes(const pm_metadata_type& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

QByteArray perFrameRecords(bool older, int count)
{
    // Older records hold just the first 8 words, so word 7 is the last one that both layouts
    // share.
    const int words = older ? 8 : 16;
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        uint32_t w[16] = {};
        w[0] = 90061u + uint32_t(i);
        // Later records vary each bit field: i = 5 gives 1 in bit 31, 1 from bit 24, 5 from bit 20
        // and 5007 below, together 0x8150138F.
        w[1] = i == 0 ? 0x83100005u : (uint32_t(i % 2) << 31) | (uint32_t(i % 4) << 24) | (uint32_t(i % 8) << 20) |
                                          uint32_t(1000 * i + 7);
        w[2] = i == 0 ? 0x00ffu : 0xABCD0000u | uint32_t(i);
        w[3] = 5000u + uint32_t(i);
        w[7] = 0x00200000u | uint32_t(0x1ABC0 + i);
        for (int k = 0; k < words; ++k) {
            // On a little-endian host the swap yields the big-endian bytes of older cameras.
            const uint32_t v = older ? __builtin_bswap32(w[k]) : w[k];
            out.append(reinterpret_cast<const char*>(&v), 4);
        }
    }
    return out;
}

QString runPython(const QString& script, const QStringList& args)
{
    QProcess python;
    // Merged so that a Python traceback, which goes to stderr, is part of the returned text.
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + args);
    // Also false when the program could not be started; errorString() tells the cases apart.
    if (!python.waitForFinished(60000))
        return QStringLiteral("python did not finish: ") + python.errorString();
    const QString output = QString::fromUtf8(python.readAll());
    // The exit code means nothing after a crash, so the exit status is tested first.
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("python failed") : output;
    return {};
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // An unreadable file looks like an empty one to the caller.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString xmllint(const QString& path)
{
    QProcess lint;
    lint.setProcessChannelMode(QProcess::MergedChannels);
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    if (!lint.waitForFinished(30000))
        return QStringLiteral("xmllint did not finish");
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
        return {};
    // The suffix keeps the result non-empty even if xmllint printed nothing.
    return QString::fromUtf8(lint.readAll()) + QStringLiteral(" (xmllint failed)");
}

}  // namespace save_test
