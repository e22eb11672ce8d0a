/*
 * Converts a capture record and its file of per-frame binary records into one XML document.
 * set_conversion supplies the paths, frame range and record, set_gains may then replace the gains,
 * and start_convert does the work: it opens the output and runs the section writers in document
 * order. They share the member xml, which points to a writer only while start_convert runs. A
 * cancel skips the remaining sections and frames, but the document is still closed and finished
 * still emitted.
 */
#include "RawToXML.h"

#include "Logger.h"
#include "SourceText.h"
#include "metadata_values.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <cstring>

namespace {

constexpr const char* kStartConvert = "void RawToXML::start_convert()";
constexpr const char* kSaveFrames = "void RawToXML::save_frame_metadata()";

QString recordText(const char* field, std::size_t width)
{
    return QString::fromStdString(TVK_METADATA::fieldText(field, width));
}

QString hex(uint32_t value)
{
    return QStringLiteral("0x%1").arg(value, 0, 16);
}

// The day is printed from 1 while tm_yday counts from 0: year 24, tm_yday 0, 01:02:03 and 45
// microseconds give 24:001:01:02:03.000045.
QString timeText(const std::tm& t, uint32_t microseconds)
{
    return QStringLiteral("%1:%2:%3:%4:%5.%6")
        .arg(t.tm_year, 2, 10, QLatin1Char('0'))
        .arg(t.tm_yday + 1, 3, 10, QLatin1Char('0'))
        .arg(t.tm_hour, 2, 10, QLatin1Char('0'))
        .arg(t.tm_min, 2, 10, QLatin1Char('0'))
        .arg(t.tm_sec, 2, 10, QLatin1Char('0'))
        .arg(microseconds, 6, 10, QLatin1Char('0'));
}

QString matrixRow(const uint32_t row[3])
{
    return QStringLiteral("[%1,%2,%3]")
        .arg(TVK_METADATA::slotValue(row[0]))
        .arg(TVK_METADATA::slotValue(row[1]))
        .arg(TVK_METADATA::slotValue(row[2]));
}

}  // namespace

RawToXML::RawToXML(QObject* parent) : QObject(parent) {}

RawToXML::~RawToXML() = default;

// Takes its own copy of the record, so the caller's may change afterwards. The gains are loaded
// from it here, so set_gains has to come after this call or its values are overwritten.
void RawToXML::set_conversion(const QString& pmPath, const QString& xmlPath, const pm_metadata_type& metadata,
                              uint32_t first, uint32_t last)
{
    pm_path = pmPath;
    xml_path = xmlPath;
    first_frame = first;
    last_frame = last;
    capture = metadata;
    red_gain = capture.red_gain;
    green_gain = capture.green_gain;
    blue_gain = capture.blue_gain;
    if (TVK_METADATA::isOlderGeneration(capture))
        vardo = true;
    // Frame records are 8 words (32 bytes) for the older generation and 16 words (64 bytes)
    // otherwise. save_frame_entry reads up to word 7, so both are long enough.
    words = vardo ? 8 : 16;
}

void RawToXML::set_gains(uint32_t red, uint32_t green, uint32_t blue)
{
    red_gain = red;
    green_gain = green;
    blue_gain = blue;
}

// Fills the tm in its own way: tm_year is the plain number of whole years, not years since 1900,
// and month and day of month stay 0. 90061 seconds give tm_yday 1 and 01:01:01.
std::tm RawToXML::split_seconds(uint32_t seconds)
{
    std::tm t{};
    t.tm_year = int(seconds / TVK_METADATA::kSecondsPerYear);
    uint32_t r = seconds % TVK_METADATA::kSecondsPerYear;
    t.tm_yday = int(r / TVK_METADATA::kSecondsPerDay);
    r %= TVK_METADATA::kSecondsPerDay;
    t.tm_hour = int(r / 3600);
    t.tm_min = int(r % 3600 / 60);
    t.tm_sec = int(r % 60);
    return t;
}

QString RawToXML::gain_text(uint32_t gain)
{
    // The low 8 bits are 256ths, turned into thousandths with rounding: gain 0x180 has 128, which
    // gives 5000, then 500, so 1.500. The largest, 255, gives 996, so no carry into the whole part
    // can arise.
    const uint32_t fraction = ((gain & 0xFFu) * 10000u / 256u + 5u) / 10u;
    return QStringLiteral("%1.%2").arg(gain >> 8).arg(fraction, 3, 10, QLatin1Char('0'));
}

void RawToXML::cancel_convert()
{
    // The section writers test this flag on entry and the frame loop before each record, so a
    // section already begun is finished with its closing tags.
    cancelled = true;
}

void RawToXML::text(const char* name, const QString& value)
{
    xml->writeTextElement(QString::fromLatin1(name), value);
}

void RawToXML::start_convert()
{
    QFile file(xml_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        KX_LOG_ERROR() << kStartConvert
                       << QStringLiteral("Unable to open the XML file %1, err=%2")
                              .arg(xml_path, KX_LOG::errorName(file.error()));
        emit finished();
        return;
    }
    QXmlStreamWriter writer(&file);
    // The writer lives on this function's stack, so the pointer is cleared below before the writer
    // goes away.
    xml = &writer;
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("TervikMetadata"));
    save_capture_metadata();
    save_frame_metadata();
    // This also closes the root element, which has no end call of its own.
    writer.writeEndDocument();
    xml = nullptr;
    // The state is taken before close, which can change it, and tested again afterwards, because
    // buffered bytes may reach the disk only then and fail there.
    const bool failed = writer.hasError() || file.error() != QFileDevice::NoError;
    const QString logged = KX_LOG::errorName(file.error());
    file.close();
    if (failed || file.error() != QFileDevice::NoError) {
        KX_LOG_ERROR() << kStartConvert
                       << QStringLiteral("Error writing XML file %1, err=%2").arg(xml_path, logged);
        emit error(QString());
    }
    emit finished();
}

void RawToXML::save_capture_metadata()
{
    if (cancelled)
        return;
    xml->writeStartElement(QStringLiteral("capture"));
    xml->writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    save_image_metadata();
    save_camera_metadata();
    save_record_metadata();
    save_normalization();
    xml->writeEndElement();
}

void RawToXML::save_image_metadata()
{
    if (cancelled)
        return;
    xml->writeStartElement(QStringLiteral("image"));
    // Both ends belong to the range, so 100 to 199 is 100 frames. The 64-bit sum keeps the full
    // 32-bit range from wrapping to 0; first must not exceed last.
    text("frame_count", QString::number(uint64_t(last_frame) - first_frame + 1));
    text("start_frame", QString::number(first_frame));
    text("end_frame", QString::number(last_frame));
    const std::string bitMode = TVK_METADATA::bitModeText(capture.bit_mode);
    if (bitMode == "unknown")
        KX_LOG_DEBUG() << "void RawToXML::save_image_metadata()" << "Unexpected bit_sel:" << hex(capture.bit_mode);
    text("bit_mode", QString::fromStdString(bitMode));
    text("sensor_options", QStringLiteral("bin%1x:subs%2x").arg(capture.binning).arg(capture.subsampling));
    xml->writeStartElement(QStringLiteral("roi"));
    text("x", QString::number(capture.roi_x));
    text("y", QString::number(capture.roi_y));
    text("width", QString::number(capture.width));
    text("height", QString::number(capture.height));
    xml->writeEndElement();
    xml->writeStartElement(QStringLiteral("trigger"));
    text("frame", QString::number(TVK_METADATA::triggerDistance(capture)));
    // The trigger's microseconds are rounded from its nanoseconds; a round-up to a whole second carries.
    const uint64_t nanoseconds = capture.time_stamp_ns < 1'000'000'000u ? capture.time_stamp_ns : 0;
    const uint64_t us = (nanoseconds + 500) / 1000;
    const uint64_t seconds = uint64_t(capture.time_stamp) + us / 1'000'000;
    text("time", timeText(split_seconds(uint32_t(std::min<uint64_t>(seconds, UINT32_MAX))), uint32_t(us % 1'000'000)));
    xml->writeEndElement();
    text("comment", recordText(capture.comment, sizeof capture.comment));
    xml->writeEndElement();
}

void RawToXML::save_camera_metadata()
{
    if (cancelled)
        return;
    xml->writeStartElement(QStringLiteral("camera"));
    text("make", recordText(capture.make, sizeof capture.make));
    text("model", recordText(capture.model, sizeof capture.model));
    text("fpga_rev", hex(capture.fpga_rev));
    text("software_version", recordText(capture.software_version, sizeof capture.software_version));
    text("mac_address", QString::fromStdString(TVK_METADATA::macText(capture.mac_address)));
    text("camera_name", recordText(capture.camera_name, sizeof capture.camera_name));
    // The sensor type is a number whose bytes are written as text, in the order they have in
    // memory.
    char sensor[4];
    std::memcpy(sensor, &capture.sensor_type, sizeof sensor);
    text("sensor_type", recordText(sensor, sizeof sensor));
    xml->writeEndElement();
}

void RawToXML::save_record_metadata()
{
    if (cancelled)
        return;
    xml->writeStartElement(QStringLiteral("record"));
    text("fps", QString::number(capture.fps));
    text("shutter_speed", QString::number(capture.shutter_speed));
    text("multi_slope", QStringLiteral("%1:%2").arg(capture.multi_slope[0]).arg(capture.multi_slope[1]));
    text("sync_in", hex(capture.sync_in));
    text("sync_out", hex(capture.sync_out));
    xml->writeEndElement();
}

void RawToXML::save_normalization()
{
    if (cancelled)
        return;
    xml->writeStartElement(QStringLiteral("normalization"));
    text("red_balance", QString::number(uint32_t(capture.red_balance)));
    text("green_balance", QString::number(uint32_t(capture.green_balance)));
    text("blue_balance", QString::number(uint32_t(capture.blue_balance)));
    text("brightness", QString::number(capture.brightness));
    text("contrast", QString::number(capture.contrast));
    text("gamma", QString::number(capture.gamma));
    text("sensor_gain", QString::number(capture.sensor_gain));
    // Taken from the members, not the record, so that values from set_gains appear.
    text("red_gain", gain_text(red_gain));
    text("green_gain", gain_text(green_gain));
    text("blue_gain", gain_text(blue_gain));
    text("red_matrix", matrixRow(capture.red_matrix));
    text("green_matrix", matrixRow(capture.green_matrix));
    text("blue_matrix", matrixRow(capture.blue_matrix));
    xml->writeEndElement();
}

void RawToXML::save_frame_metadata()
{
    if (cancelled)
        return;
    QFile pm(pm_path);
    // If the file cannot be opened, the frames element is left out and the rest of the document
    // stays valid.
    if (!pm.open(QIODevice::ReadOnly)) {
        KX_LOG_ERROR() << kSaveFrames
                       << QStringLiteral("Unable to open the per-frame metadata file %1, err=%2")
                              .arg(pm_path, KX_LOG::errorName(pm.error()));
        return;
    }
    xml->writeStartElement(QStringLiteral("frames"));
    std::array<uint32_t, 16> record{};
    const qint64 recordBytes = qint64(words) * 4;
    uint64_t written = 0;
    // The counter has 64 bits because a 32-bit one could never pass a last frame of UINT32_MAX.
    // Nothing is skipped in the file: its first record is taken as first_frame.
    for (uint64_t n = first_frame; n <= last_frame && !cancelled; ++n) {
        const qint64 got = pm.read(reinterpret_cast<char*>(record.data()), recordBytes);
        if (got < 0) {
            KX_LOG_ERROR()
                << kSaveFrames
                << QStringLiteral("Error reading raw metadata, err=%1").arg(KX_LOG::errorName(pm.error()));
            break;
        }
        // The file ends before the range does: the frames element holds the records that exist.
        if (got < recordBytes) {
            KX_LOG_WARN() << kSaveFrames
                          << QStringLiteral("The per-frame metadata file %1 ends after %2 of %3 frames")
                                 .arg(pm_path)
                                 .arg(written)
                                 .arg(uint64_t(last_frame) - first_frame + 1);
            break;
        }
        // Older records hold their words in the opposite byte order; they must be swapped before
        // save_frame_entry picks out bits.
        if (vardo)
            for (int w = 0; w < words; ++w)
                record[std::size_t(w)] = __builtin_bswap32(record[std::size_t(w)]);
        save_frame_entry(uint32_t(n), record.data());
        ++written;
    }
    xml->writeEndElement();
}

// Word 1 packs several fields: bit 31, bits 24 to 25, bits 20 to 22, and microseconds in the low
// 20 bits. 0x8130007B gives irig 1, sync_mode 1, time_state 3 and 123 microseconds, which end the
// time text as .000123.
void RawToXML::save_frame_entry(uint32_t number, const uint32_t* record)
{
    xml->writeStartElement(QStringLiteral("frame"));
    text("number", QString::number(number));
    text("hw_number", QString::number(record[3]));
    text("irig", QString::number(record[1] >> 31));
    text("sync_mode", QString::number((record[1] >> 24) & 0x3u));
    text("time_state", QString::number((record[1] >> 20) & 0x7u));
    text("markers", QStringLiteral("0x%1").arg(record[2] & 0xFFFFu, 4, 16, QLatin1Char('0')));
    text("time", timeText(split_seconds(record[0]), record[1] & 0xFFFFFu));
    // Word 7 is split likewise: the area is its low 17 bits, at most 131071, and the flags are
    // bits 20 and 21.
    text("vtrig_area", QString::number(record[7] & 0x1FFFFu));
    text("vtrig_flags", QString::number((record[7] >> 20) & 0x3u));
    xml->writeEndElement();
}

#include "moc_RawToXML.cpp"
