/*
 * Answers questions about a recording from three sources: a grouped key and value text, a
 * per-frame XML table and a binary file of fixed-length per-frame records. setMetadataFile() fills
 * `groups`, and the getters convert its values at each call, so an absent value reads as empty
 * text or 0. Per-frame queries such as getPfmdTime() and findFrame() use the binary file once
 * rawMetadataFileName is set and turn to the XML table only without it. Record length and byte
 * order come from pfmd_len or, while that is 0, from the camera model, so the text should be
 * loaded before the per-frame data. A missing binary file can be built from the XML table, which
 * therefore has to be loaded first.
 */
#include "PlaybackMetadata.h"

#include "Logger.h"
#include "RegularFile.h"
#include "SourceText.h"
#include "metadata_keys.h"
#include "metadata_values.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace METADATA {

namespace K = TVK_METADATA::Keys;

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// This file's texts, translated in the PlaybackMetaInfo context.
struct PlaybackMetadataTexts {
    Q_DECLARE_TR_FUNCTIONS(PlaybackMetaInfo)
};

// Goes through text, so an int stored by an export setter and a string from the metadata text read
// alike. Anything that is no decimal number in range counts as 0: "-1", "0x10" and "4294967296"
// all do.
uint32_t toUnsigned(const QVariant& value)
{
    bool ok = false;
    const uint32_t v = value.toString().toUInt(&ok, 10);
    return ok ? v : 0;
}

// Accepts a sign. Text that is no number or does not fit 32 bits counts as 0, so a caller cannot
// tell it from a stored 0.
int32_t toSigned(const QString& text)
{
    bool ok = false;
    const int32_t v = text.toInt(&ok, 10);
    return ok ? v : 0;
}

// Copies the bytes because a record inside a char buffer need not be aligned for uint32_t. The
// value is in the byte order of the record, and the caller makes sure that 4 * word + 4 bytes
// exist.
uint32_t wordAt(const char* data, int word)
{
    uint32_t v;
    std::memcpy(&v, data + 4 * word, 4);
    return v;
}

// Reverses the bytes of each word in place, so a second call restores the data. The buffer must
// hold at least 4 * words bytes.
void swapWords(char* data, int words)
{
    for (int i = 0; i < words; ++i) {
        uint32_t v;
        std::memcpy(&v, data + 4 * i, 4);
        v = qbswap(v);
        std::memcpy(data + 4 * i, &v, 4);
    }
}

// Colour sensors, by their 32-bit codes (first character the most significant byte).
constexpr uint32_t kColourSensors[] = {0x58323143, 0x58363043, 0x58394843, 0x58334843,
                                       0x47454E43, 0x4C313343, 0x414C3543};

// A multiple of both record lengths, so a block holds whole records: 2048 of 32 bytes or 1024 of
// 64. The read loops rely on this to step from block to block without splitting a record.
constexpr int64_t kBlockBytes = 64 * 1024;

// Opens a per-frame file and checks its record count against the limit.
bool openRecords(RegularFile& file, const QString& path, uint32_t length, const char* who)
{
    if (!file.open(path)) {
        if (file.isMissing())
            KX_LOG_DEBUG() << who << "Unable to open:" << path << ", err:" << file.error();
        else
            KX_LOG_WARN() << who << "Refused" << path << ":" << file.error();
        return false;
    }
    // The division counts whole records, so 100 bytes at a length of 32 are 3 records and the odd
    // 4 bytes are ignored. The length must not be 0.
    if (file.size() / length > kMaxFrames) {
        KX_LOG_WARN() << who << "Refused" << path << ": more than the limit of" << kMaxFrames << "records";
        file.close();
        return false;
    }
    return true;
}

}  // namespace

PlaybackMetadata::PlaybackMetadata() = default;
PlaybackMetadata::~PlaybackMetadata() = default;

// isVardo() asks this function while no metadata text is loaded. An empty optional means it has no
// answer, and the camera model is looked at instead.
void PlaybackMetadata::setParentGeneration(std::function<std::optional<bool>()> generation)
{
    parentGeneration = std::move(generation);
}

// ---- group access ------------------------------------------------------------------------------

QVariant PlaybackMetadata::getGroupValue(const QString& group, const QString& name) const
{
    // A missing group and a missing name both give an invalid QVariant. textValue() turns that
    // into empty text and unsignedValue() into 0, while exportAwareValue() takes it as the sign to
    // fall back.
    const auto g = groups.constFind(group);
    if (g == groups.cend())
        return {};
    return g->value(name);
}

QVariant PlaybackMetadata::getExportValue(const QString& name) const
{
    // Switched off, the export group looks the same to exportAwareValue() as one without the name,
    // though its values stay stored.
    if (!useExportValues)
        return {};
    return getGroupValue(key(K::Export), name);
}

void PlaybackMetadata::setGroupValue(const QString& group, const QString& name, const QVariant& value)
{
    // Without loaded metadata nothing is stored. A lone export group would make `groups`
    // non-empty, which isVardo(), hasPfmd() and saveMetadataFile() take to mean that a text was
    // loaded.
    if (groups.isEmpty())
        return;
    // The first write creates the group, so hasExport() is true from then on. A later write under
    // the same name replaces the value.
    groups[group].insert(name, value);
}

bool PlaybackMetadata::hasExport() const
{
    return groups.contains(key(K::Export));
}

// With the group gone, the export-aware getters return the Image values even while useExportValues
// is on.
void PlaybackMetadata::clearExport()
{
    groups.remove(key(K::Export));
}

// The number is stored as an int and read back through text by toUnsigned(), so a negative frame
// would read as 0.
void PlaybackMetadata::setExportStartFrame(int frame)
{
    setGroupValue(key(K::Export), key(K::start_frame), frame);
}

void PlaybackMetadata::setExportEndFrame(int frame)
{
    setGroupValue(key(K::Export), key(K::end_frame), frame);
}

void PlaybackMetadata::setExportFrameCount(int count)
{
    setGroupValue(key(K::Export), key(K::frame_count), count);
}

void PlaybackMetadata::setExportCodec(KX_SAVER::STREAM_TYPE type)
{
    const char* codec = nullptr;
    switch (type) {
    case KX_SAVER::JPG_STACK:
        codec = "JPG Stack";
        break;
    case KX_SAVER::BMP_STACK:
        codec = "BMP Stack";
        break;
    case KX_SAVER::TIF_STACK:
        codec = "TIF Stack";
        break;
    case KX_SAVER::AVI:
        codec = "AVI";
        break;
    default:
        // A type without a codec name leaves an earlier codec entry in place.
        return;
    }
    setGroupValue(key(K::Export), key(K::codec), QString::fromLatin1(codec));
}

void PlaybackMetadata::setExportComment(const QString& comment)
{
    // An empty comment is ignored, so this setter cannot erase one stored before.
    if (!comment.isEmpty())
        setGroupValue(key(K::Export), key(K::comment), comment);
}

// ---- getters -----------------------------------------------------------------------------------

QString PlaybackMetadata::textValue(const QString& group, const QString& name) const
{
    return getGroupValue(group, name).toString();
}

uint32_t PlaybackMetadata::unsignedValue(const QString& group, const QString& name) const
{
    return toUnsigned(getGroupValue(group, name));
}

// The choice is made for each name by presence, not by value: an exported 0 still wins. If Export
// holds only start_frame = 100 and Image holds start_frame = 0 and width = 1920, the start frame
// is 100 and the width 1920.
uint32_t PlaybackMetadata::exportAwareValue(const QString& name) const
{
    const QVariant exported = getExportValue(name);
    if (exported.isValid())
        return toUnsigned(exported);
    return unsignedValue(key(K::Image), name);
}

QString PlaybackMetadata::getCameraName() const { return textValue(key(K::Camera), key(K::camera_name)); }
QString PlaybackMetadata::getMake() const { return textValue(key(K::Camera), key(K::make)); }
QString PlaybackMetadata::getModel() const { return textValue(key(K::Camera), key(K::model)); }
QString PlaybackMetadata::getMacAddress() const { return textValue(key(K::Camera), key(K::mac_address)); }
QString PlaybackMetadata::getSoftwareVersion() const { return textValue(key(K::Camera), key(K::software_version)); }
QString PlaybackMetadata::getSensorOptions() const { return textValue(key(K::Image), key(K::sensor_options)); }
QString PlaybackMetadata::getComment() const { return textValue(key(K::Image), key(K::comment)); }
QString PlaybackMetadata::getTimeStampText() const { return textValue(key(K::Image), key(K::time_stamp)); }

uint32_t PlaybackMetadata::getSensorType() const
{
    // The text's first four bytes, the first character the least significant byte; a shorter text
    // is padded with 0 bytes.
    const QByteArray utf8 = textValue(key(K::Camera), key(K::sensor_type)).toUtf8();
    uint8_t bytes[4] = {};
    std::memcpy(bytes, utf8.constData(), std::min<std::size_t>(4, std::size_t(utf8.size())));
    // The shifts fix the byte order whatever the host uses: "AB" gives 0x00004241.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// All four bytes have to match a listed code. An absent or unlisted sensor type counts as not
// colour, and getColorMatrix() and isUnityMatrix() then return false.
bool PlaybackMetadata::isColor() const
{
    const uint32_t code = getSensorType();
    return std::find(std::begin(kColourSensors), std::end(kColourSensors), code) != std::end(kColourSensors);
}

// Decides between two camera families and, through getPfmdLength() and recordsBigEndian(), how
// per-frame records are read while no length was set.
bool PlaybackMetadata::isVardo() const
{
    // The parent's answer counts only while this object has no groups of its own; once a text is
    // loaded, its model decides.
    if (groups.isEmpty() && parentGeneration) {
        if (const auto generation = parentGeneration())
            return *generation;
    }
    const QString model = getModel();
    // The search is case-sensitive and finds the letters anywhere in the model text.
    if (!model.isEmpty())
        return model.contains(QLatin1String("WD")) || model.contains(QLatin1String("JQ"));
    KX_LOG_DEBUG() << "bool PlaybackMetaInfo::isVardo()" << "No camera model found!?";
    // An unknown model counts as true, so the default record is then 32 bytes long and big-endian.
    return true;
}

// Packs two codes into one number, binning in the low byte and subsampling in the next: codes 2
// and 1 give 0x0102. recoverPmMetadata() takes them apart again with the same shifts.
uint32_t PlaybackMetadata::getBinning() const
{
    const QByteArray text = getSensorOptions().toUtf8();
    const auto options = TVK_METADATA::sensorOptionsFromText(std::string_view(text.constData(), size_t(text.size())));
    return uint32_t(options.binning) | uint32_t(options.subsampling) << 8;
}

// `usec` is written only when the text can be split as a time, so callers should set it
// beforehand.
uint32_t PlaybackMetadata::getTimeStamp(uint32_t& usec) const
{
    return stringToSBS(getTimeStampText(), usec);
}

// The stored bit positions count from 0 and the returned ones from 1: "9:2" becomes "10:3". Text
// without exactly one colon, such as a named selection, is returned unchanged.
QString PlaybackMetadata::getBitModeText() const
{
    const QString text = textValue(key(K::Image), key(K::bit_mode));
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return text;
    return QStringLiteral("%1:%2").arg(toSigned(parts[0]) + 1).arg(toSigned(parts[1]) + 1);
}

// Works on the text of getBitModeText(), whose positions already count from 1. A stored "11:4"
// arrives here as "12:5" and gives 0x14. Whatever cannot be matched is logged and gives 2.
uint8_t PlaybackMetadata::getConvertedBitMode() const
{
    constexpr auto kSignature = "uint8_t PlaybackMetaInfo::getConvertedBitMode()";
    const QString text = getBitModeText();
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2) {
        // The named selections stored by the camera ("low 8" ... "full 10") keep their codes.
        const QByteArray utf8 = text.toUtf8();
        const auto named = TVK_METADATA::bitModeFromText(std::string_view(utf8.constData(), size_t(utf8.size())));
        // Only codes up to 3 are accepted from a name; a higher one is treated like an unknown
        // text and ends in the fallback of 2.
        if (named && *named <= 3)
            return *named;
        KX_LOG_DEBUG() << kSignature << "I expected a bit mode of <m:n>, but I got:" << text;
        return 2;
    }
    const int m = toSigned(parts[0]);
    const int n = toSigned(parts[1]);
    switch (m) {
    case 8:
        // The lower position is not looked at for 8 and 9, so "8:1" and "8:5" give the same code.
        return 0x10;
    case 9:
        return 0x11;
    case 10:
        // From here on the lower position matters too. A pair that is not listed breaks out of the
        // switch to the last return, so "10:2" gives 2.
        if (n == 3)
            return 0x12;
        if (n == 1)
            return 0x20;
        break;
    case 11:
        if (n == 4)
            return 0x13;
        if (n == 2)
            return 0x21;
        break;
    case 12:
        if (n == 5)
            return 0x14;
        if (n == 3)
            return 0x23;
        if (n == 1)
            return 0x30;
        break;
    default:
        KX_LOG_DEBUG() << kSignature << "Unexpected upper bit-mode:" << text;
        return 2;
    }
    KX_LOG_DEBUG() << kSignature << "Unexpected lower bit-mode:" << text;
    return 2;
}

// Geometry, frame range and frame count follow the export group while useExportValues is on, so
// their results can change between calls without a new file being loaded.
uint32_t PlaybackMetadata::getWidth() const { return exportAwareValue(key(K::width)); }
uint32_t PlaybackMetadata::getHeight() const { return exportAwareValue(key(K::height)); }
uint32_t PlaybackMetadata::getRoiX() const { return exportAwareValue(key(K::roi_x)); }
uint32_t PlaybackMetadata::getRoiY() const { return exportAwareValue(key(K::roi_y)); }
uint32_t PlaybackMetadata::getStartFrame() { return exportAwareValue(key(K::start_frame)); }
uint32_t PlaybackMetadata::getEndFrame() { return exportAwareValue(key(K::end_frame)); }
uint32_t PlaybackMetadata::getFrameCount() { return exportAwareValue(key(K::frame_count)); }
// Not export-aware: this stays the recording's own value even when the start and end frames
// describe an exported part.
uint32_t PlaybackMetadata::getTriggerFrame() { return unsignedValue(key(K::Image), key(K::trigger_frame)); }
uint32_t PlaybackMetadata::getShutterSpeed() const { return unsignedValue(key(K::Record), key(K::shutter_speed)); }
uint32_t PlaybackMetadata::getFps() const { return unsignedValue(key(K::Record), key(K::fps)); }

uint32_t PlaybackMetadata::getSensorGain() const
{
    const uint32_t stored = unsignedValue(key(K::Normalization), key(K::sensor_gain));
    // The conversion takes 16 bits, so a larger stored number is returned as it is; cutting it
    // down would turn 65536 into 0.
    return stored <= 0xFFFF ? TVK_METADATA::sensorGainValue(uint16_t(stored)) : stored;
}

// Only the number 1 counts as raw. A missing value, "true" or 2 gives false, which sends
// recoverPmMetadata() down its path for processed images.
bool PlaybackMetadata::isRaw() const
{
    bool ok = false;
    const int v = textValue(key(K::Normalization), key(K::raw)).toInt(&ok, 10);
    return ok && v == 1;
}

uint32_t PlaybackMetadata::getRedBalance() const { return unsignedValue(key(K::Normalization), key(K::red_balance)); }
uint32_t PlaybackMetadata::getGreenBalance() const { return unsignedValue(key(K::Normalization), key(K::green_balance)); }
uint32_t PlaybackMetadata::getBlueBalance() const { return unsignedValue(key(K::Normalization), key(K::blue_balance)); }

bool PlaybackMetadata::matrixRow(const QString& name, int32_t out[3]) const
{
    // "[a,b,c]": split at the commas, each part trimmed; the first part loses its first character
    // and the third its last.
    const QStringList parts = textValue(key(K::Normalization), name).split(QLatin1Char(','));
    // Any other number of parts leaves `out` untouched. A part that is no number still counts as 0
    // and does not make the row fail.
    if (parts.size() != 3)
        return false;
    // Trimming comes before the bracket is cut off, so spaces around it do no harm: " [4096, 0,
    // -12] " gives 4096, 0 and -12. The outer characters are dropped without a look, so the text
    // must have its brackets.
    out[0] = toSigned(parts[0].trimmed().mid(1));
    out[1] = toSigned(parts[1].trimmed());
    QString last = parts[2].trimmed();
    last.chop(1);
    out[2] = toSigned(last);
    return true;
}

// Fills each row with the offset in column 0 and the three coefficients in columns 1 to 3, with
// 4096 standing for 1.0. An offset of 1024 and "[4096,-2048,0]" give 0.25, 1.0, -0.5 and 0.
bool PlaybackMetadata::getColorMatrix(double m[3][4]) const
{
    if (!isColor())
        return false;
    const char* rows[3][2] = {{K::red_matrix, K::red_offset},
                              {K::green_matrix, K::green_offset},
                              {K::blue_matrix, K::blue_offset}};
    for (int r = 0; r < 3; ++r) {
        int32_t row[3];
        // Rows before the failing one are already written, so `m` is usable only when the method
        // returns true. A missing offset, unlike a missing row, simply counts as 0.
        if (!matrixRow(key(rows[r][0]), row))
            return false;
        m[r][0] = toSigned(textValue(key(K::Normalization), key(rows[r][1]))) / 4096.0;
        for (int c = 0; c < 3; ++c)
            m[r][c + 1] = row[c] / 4096.0;
    }
    return true;
}

// Compares the stored integers, so no rounding is involved: 4096 on the diagonal and 0 elsewhere.
// The offsets are not considered, and false can also mean a sensor without colour or a row that
// could not be read.
bool PlaybackMetadata::isUnityMatrix() const
{
    if (!isColor())
        return false;
    const char* keys[3] = {K::red_matrix, K::green_matrix, K::blue_matrix};
    for (int r = 0; r < 3; ++r) {
        int32_t row[3];
        if (!matrixRow(key(keys[r]), row))
            return false;
        for (int c = 0; c < 3; ++c)
            if (row[c] != (c == r ? 4096 : 0))
                return false;
    }
    return true;
}

// A per-frame source alone is not enough; the metadata text must be loaded as well.
bool PlaybackMetadata::hasPfmd() const
{
    return !groups.isEmpty() && (xmlLoaded || !rawMetadataFileName.isEmpty());
}

// A length given to setRawMetadataFile() wins over the camera model. recordsBigEndian() makes the
// same choice in the same order, pairing 32 bytes with big-endian and 64 with little-endian, so
// the two have to change together.
uint32_t PlaybackMetadata::getPfmdLength() const
{
    if (pfmd_len != 0)
        return pfmd_len;
    return isVardo() ? 32 : 64;
}

bool PlaybackMetadata::recordsBigEndian() const
{
    if (pfmd_len != 0)
        return pfmd_len == 32;
    return isVardo();
}

std::optional<uint32_t> PlaybackMetadata::recordLength(int length, const char* who) const
{
    // A length of 0 asks for the default. Widening to 64 bits keeps a negative length negative, so
    // it is refused rather than turned into a large unsigned number.
    const int64_t l = length != 0 ? int64_t(length) : int64_t(getPfmdLength());
    if (l != 32 && l != 64) {
        KX_LOG_ERROR() << who << "Unsupported per frame record length:" << length << "(32 or 64 expected)";
        return std::nullopt;
    }
    return uint32_t(l);
}

// Turns a camera time text into seconds, tried first in the regular form and then part by part.
// When both fail it returns 0 and leaves `usec` as the caller set it.
uint32_t PlaybackMetadata::stringToSBS(const QString& text, uint32_t& usec) const
{
    const QByteArray utf8 = text.toUtf8();
    if (const auto ts = TVK_METADATA::timeStampFromText(std::string_view(utf8.constData(), size_t(utf8.size())))) {
        usec = ts->microseconds;
        return static_cast<uint32_t>(ts->seconds);
    }
    // Not a regular time text: the lenient reading, each part that is no number counting 0.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 5) {
        KX_LOG_ERROR() << "uint32_t PlaybackMetaInfo::stringToSBS(const QString&, uint32_t&)"
                       << "split failed, only produced" << parts;
        return 0;
    }
    auto number = [](const QString& part) { return toUnsigned(part); };
    const QStringList secondParts = parts[4].split(QLatin1Char('.'));
    // A year counts 365 days, and days start at 1, hence the one day taken off. For 1:2:3:4:5 the
    // sum is 31,536,000 + 172,800 - 86,400 + 10,800 + 240 + 5 = 31,633,445.
    const uint32_t seconds = number(parts[0]) * 31'536'000u + number(parts[1]) * 86'400u - 86'400u
        + number(parts[2]) * 3'600u + number(parts[3]) * 60u + number(secondParts[0]);
    // The digits after the point are taken as a whole number of microseconds; without a point it
    // is 0.
    usec = secondParts.size() > 1 ? number(secondParts[1]) : 0;
    return seconds;
}

// The reverse of the sum in stringToSBS(), with the same 365-day years and days from 1: 31,633,445
// seconds and 0 microseconds give "01:002:03:04:05.000000".
QString PlaybackMetadata::cameraTimeText(uint32_t seconds, uint32_t usec)
{
    const uint32_t years = seconds / 31'536'000u;
    const uint32_t rest = seconds % 31'536'000u;
    return PlaybackMetadataTexts::tr("%1:%2:%3:%4:%5.%6")
        .arg(years, 2, 10, QLatin1Char('0'))
        .arg(rest / 86'400u + 1, 3, 10, QLatin1Char('0'))
        .arg((rest % 86'400u) / 3'600u, 2, 10, QLatin1Char('0'))
        .arg((rest % 3'600u) / 60u, 2, 10, QLatin1Char('0'))
        .arg(rest % 60u, 2, 10, QLatin1Char('0'))
        .arg(usec, 6, 10, QLatin1Char('0'));
}

// ---- metadata text -----------------------------------------------------------------------------

void PlaybackMetadata::setMetadataFile(const QString& path)
{
    // Cleared before reading, so a failed load leaves no metadata rather than that of the previous
    // file. Export values set earlier go with it.
    groups.clear();
    text.clear();
    QByteArray bytes;
    if (!readWholeRegularFile(path, kMaxTextBytes, bytes, "virtual void PlaybackMetaInfo::setMetadataFile(const QString&)"))
        return;
    groups = parseMetadataText(bytes);
    // The bytes are kept only when they produced groups, so `text` is not left holding something
    // that could not be parsed.
    if (!groups.isEmpty())
        text = std::move(bytes);
}

bool PlaybackMetadata::saveMetadataFile(const QString& path)
{
    constexpr auto kSignature = "bool PlaybackMetaInfo::saveMetadataFile(const QString&)";
    if (groups.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // on the way leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        KX_LOG_ERROR() << kSignature << "Unable to open" << path
                       << ", err=" << KX_LOG::errorName(file.error());
        return false;
    }
    // Formats the groups as they are now, including changed export values, not the bytes kept from
    // loading.
    const QByteArray bytes = formatMetadataText(groups);
    // The order matters: after a short write commit() is not reached, so an incomplete file cannot
    // replace the target.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        KX_LOG_ERROR() << kSignature << "Unable to write" << path
                       << ", err=" << KX_LOG::errorName(file.error());
        file.cancelWriting();
        return false;
    }
    return true;
}

// ---- per-frame metadata ------------------------------------------------------------------------

void PlaybackMetadata::setXmlMetadataFile(const QString& path)
{
    // A failed load keeps the table's earlier content, so the flag is not lowered: it says that
    // some document was loaded, not that the last one was.
    if (xml.load(path))
        xmlLoaded = true;
}

void PlaybackMetadata::setRawMetadataFile(const QString& path, int length)
{
    constexpr auto kSignature = "void PlaybackMetaInfo::setRawMetadataFile(const QString&, int)";
    if (length != 0) {
        // An unsupported length is refused before any state changes.
        if (!recordLength(length, kSignature))
            return;
        // The length stays in force for later calls and settles the byte order too. Passing 0
        // keeps whatever was set before.
        pfmd_len = uint32_t(length);
    }
    // The cached bytes belong to the previous file; emptied, they make getRawBuffer() read again.
    rawData.clear();
    RegularFile file;
    if (file.open(path)) {
        // The file is opened here only to check it. Just the path is kept, and each reading method
        // opens the file anew.
        if (file.size() / getPfmdLength() > kMaxFrames) {
            KX_LOG_WARN() << kSignature << "Refused" << path << ": more than the limit of" << kMaxFrames << "records";
            return;
        }
        rawMetadataFileName = path;
        return;
    }
    // Only a missing file may be built from the XML table. One that exists but was refused ends
    // here, so nothing is put in its place.
    if (!file.isMissing()) {
        KX_LOG_WARN() << kSignature << "Refused" << path << ":" << file.error();
        return;
    }
    // The argument is passed on, not the default from getPfmdLength(), so a missing file is built
    // only when the caller names a length of 32 or 64.
    if (xmlLoaded && buildRawData(path, length))
        rawMetadataFileName = path;
}

bool PlaybackMetadata::buildRawData(const QString& path, int length)
{
    constexpr auto kSignature = "bool PlaybackMetaInfo::buildRawData(const QString&, int)";
    const QFileInfo info(path);
    // exists() follows links and is false for one whose target is gone, so links are tested
    // separately.
    if (info.exists() || info.isSymLink()) {
        KX_LOG_ERROR() << kSignature << path << "already exists!";
        return false;
    }
    if (length == 0) {
        KX_LOG_ERROR() << kSignature << "pfmd_len is 0!?";
        return false;
    }
    if (length != 32 && length != 64) {
        KX_LOG_ERROR() << kSignature << "Unsupported per frame record length:" << length << "(32 or 64 expected)";
        return false;
    }
    if (!xmlLoaded) {
        KX_LOG_ERROR() << kSignature << "No XML file to build from!";
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        KX_LOG_ERROR()
            << kSignature
            << QStringLiteral("Unable to open %2, err=%3").arg(path, KX_LOG::errorName(file.error()));
        return false;
    }
    const bool bigEndian = isVardo();
    QByteArray block;
    block.reserve(qsizetype(kBlockBytes));
    bool ok = true;
    // Records are written in document order. The frame number goes into word 3, but getRawPFMD()
    // finds a record by its position in the file. An empty table gives an empty file and still
    // succeeds.
    for (std::size_t i = 0; i < xml.size() && ok; ++i) {
        const XmlFrame& f = xml.frame(i);
        // Room for the longer record of 64 bytes; a 32-byte one takes the first half. Words 4 and
        // up stay 0, which is why swapping the first four is enough.
        uint32_t words[16] = {};
        words[0] = xml.seconds(i);
        words[1] = xml.microseconds(i);
        words[2] = f.markers;
        words[3] = f.number;
        if (bigEndian)
            for (int w = 0; w < 4; ++w)
                words[w] = qbswap(words[w]);
        block.append(reinterpret_cast<const char*>(words), length);
        // Writes when the block is full, after 2048 records of 32 bytes, and once more for the
        // rest at the last frame. A short write clears `ok` and ends the loop.
        if (block.size() >= kBlockBytes || i + 1 == xml.size()) {
            ok = file.write(block) == block.size();
            block.clear();
        }
    }
    if (!ok || !file.commit()) {
        KX_LOG_ERROR()
            << kSignature
            << QStringLiteral("Unable to write %2, err=%3").arg(path, KX_LOG::errorName(file.error()));
        file.cancelWriting();
        return false;
    }
    return true;
}

// Returns null only when no binary file is set. After a failed read it points to an empty array,
// so callers check for both. The array belongs to this object, and setRawMetadataFile() empties
// it.
const QByteArray* PlaybackMetadata::getRawBuffer()
{
    constexpr auto kSignature = "const QByteArray* PlaybackMetaInfo::getRawBuffer()";
    if (rawMetadataFileName.isEmpty())
        return nullptr;
    // An empty buffer counts as not yet read, so a failed read is tried again at the next call.
    if (rawData.isEmpty()) {
        RegularFile file;
        const uint32_t length = getPfmdLength();
        QString error;
        if (openRecords(file, rawMetadataFileName, length, kSignature)) {
            QByteArray bytes(qsizetype(file.size()), Qt::Uninitialized);
            const int64_t n = file.readAt(bytes.data(), file.size(), 0);
            if (n >= 0) {
                // The array starts out uninitialized, so the part that the read did not fill has
                // to be cut off.
                bytes.truncate(qsizetype(n));
                rawData = std::move(bytes);
            }
        }
        error = file.error();
        if (rawData.isEmpty())
            KX_LOG_WARN() << kSignature << "No data available? Err:" << error;
    }
    return &rawData;
}

// Reads one record by its position in the file, counted from 0. The caller owns the returned array
// and has to delete it.
QByteArray* PlaybackMetadata::getRawPFMD(uint32_t frame_num, bool bigEndian)
{
    constexpr auto kSignature = "virtual QByteArray* PlaybackMetaInfo::getRawPFMD(uint32_t, bool)";
    if (rawMetadataFileName.isEmpty())
        return nullptr;
    const uint32_t length = getPfmdLength();
    RegularFile file;
    if (!openRecords(file, rawMetadataFileName, length, kSignature))
        return nullptr;
    // Filled with zeros so that a read delivering fewer bytes still gives a record of full length
    // with a defined rest. Only a negative result counts as an error.
    auto record = std::make_unique<QByteArray>(qsizetype(length), '\0');
    // The offset is computed in 64 bits: frame 100,000,000 at 64 bytes starts at 6,400,000,000,
    // beyond 32 bits.
    if (file.readAt(record->data(), length, int64_t(frame_num) * length) < 0) {
        KX_LOG_ERROR() << kSignature << "Error reading the file:" << file.error();
        return nullptr;
    }
    // Only the first four words are reversed; from byte 16 on the record stays as it is in the
    // file.
    if (bigEndian)
        swapWords(record->data(), 4);
    return record.release();
}

// Collects one event byte per frame. The caller owns the array and frees it with delete[]; null
// means no file, no frames, no records or a read error.
uint8_t* PlaybackMetadata::getRawEventFlags(int length_arg, bool bigEndian)
{
    constexpr auto kSignature = "virtual uint8_t* PlaybackMetaInfo::getRawEventFlags(int, bool)";
    if (rawMetadataFileName.isEmpty())
        return nullptr;
    const auto length = recordLength(length_arg, kSignature);
    if (!length)
        return nullptr;
    const uint32_t n = getFrameCount();
    if (n == 0) {
        KX_LOG_DEBUG() << kSignature << "No frames!";
        return nullptr;
    }
    // The count comes from the metadata text, not from the file, so it is limited before it sets
    // the size of an allocation.
    if (n > kMaxFrames) {
        KX_LOG_WARN() << kSignature << "Refused a frame count of" << n << ": more than the limit of" << kMaxFrames;
        return nullptr;
    }
    // A length set earlier overrides the caller's flag; the flag counts only while pfmd_len is 0.
    if (pfmd_len != 0)
        bigEndian = *length == 32;
    RegularFile file;
    if (!openRecords(file, rawMetadataFileName, *length, kSignature))
        return nullptr;
    // Bounded by both sides, so the loop neither reads past the file nor writes past the n entries
    // of the array.
    const int64_t records = std::min<int64_t>(file.size() / *length, n);
    if (records == 0) {
        KX_LOG_DEBUG() << kSignature << "No records in" << rawMetadataFileName;
        return nullptr;
    }
    // Sized by the frame count and zeroed by the trailing parentheses, so frames without a record
    // report 0.
    std::unique_ptr<uint8_t[]> events(new uint8_t[n]());
    // The event byte is bits 24-31 of word 2: byte 11 of a little-endian record, byte 8 of a
    // big-endian one.
    const int byteInRecord = bigEndian ? 8 : 11;
    std::vector<char> block(static_cast<std::size_t>(kBlockBytes));
    const int64_t perBlock = kBlockBytes / *length;
    for (int64_t first = 0; first < records; first += perBlock) {
        const int64_t count = std::min(perBlock, records - first);
        const int64_t got = file.readAt(block.data(), count * *length, first * *length);
        if (got < 0) {
            KX_LOG_ERROR() << kSignature << "Error reading the file:" << file.error();
            return nullptr;
        }
        const int64_t whole = got / *length;
        for (int64_t i = 0; i < whole; ++i)
            events[std::size_t(first + i)] = uint8_t(block[std::size_t(i * *length + byteInRecord)]);
        // A short read is taken as the end of the data, and the remaining entries keep their 0.
        if (whole < count)
            break;
    }
    return events.release();
}

// Returns 0 on failure, which looks the same as a time of 0; getPfmdTimeStr() tells them apart.
// `frame` is a position in the binary file but a frame number in the XML table.
uint32_t PlaybackMetadata::getPfmdTime(uint32_t frame, uint32_t& usec, int)
{
    usec = 0;
    if (!rawMetadataFileName.isEmpty()) {
        // getRawPFMD() hands over ownership, so the pointer goes straight into a unique_ptr. If
        // the read fails the method returns without trying the XML table.
        const std::unique_ptr<QByteArray> record(getRawPFMD(frame, recordsBigEndian()));
        if (!record || record->size() < 8)
            return 0;
        // The microseconds fill the low 20 bits, enough for 999,999 since 2^20 is 1,048,576. The
        // mask drops the bits above them.
        usec = wordAt(record->constData(), 1) & 0xFFFFFu;
        return wordAt(record->constData(), 0);
    }
    if (xmlLoaded) {
        const std::size_t i = xml.findByNumber(frame);
        if (i != PerFrameXml::npos) {
            usec = xml.microseconds(i);
            return xml.seconds(i);
        }
    }
    return 0;
}

bool PlaybackMetadata::getPfmdTimeStr(uint32_t frame, QString& out, int)
{
    out.clear();
    if (!rawMetadataFileName.isEmpty()) {
        const std::unique_ptr<QByteArray> record(getRawPFMD(frame, recordsBigEndian()));
        if (!record || record->size() < 8)
            return false;
        out = cameraTimeText(wordAt(record->constData(), 0), wordAt(record->constData(), 1) & 0xFFFFFu);
        return true;
    }
    if (xmlLoaded) {
        const std::size_t i = xml.findByNumber(frame);
        // A time that did not parse is stored as 0 and would otherwise be shown as a real one.
        if (i == PerFrameXml::npos || !xml.frame(i).time_valid)
            return false;
        out = cameraTimeText(xml.seconds(i), xml.microseconds(i));
        return true;
    }
    return false;
}

// Finds the first frame at or after a time. With a binary file the result is a record position, or
// the record count when all are earlier; with the XML table it is the frame's number, or 0 when
// none matches.
uint32_t PlaybackMetadata::findFrame(uint32_t time_sec, uint32_t time_usec, int length_arg)
{
    constexpr auto kSignature = "virtual uint32_t PlaybackMetaInfo::findFrame(uint32_t, uint32_t, int)";
    if (!rawMetadataFileName.isEmpty()) {
        const auto length = recordLength(length_arg, kSignature);
        if (!length)
            return 0;
        RegularFile file;
        if (!openRecords(file, rawMetadataFileName, *length, kSignature))
            return 0;
        const int64_t count = file.size() / *length;
        if (count == 0)
            return 0;
        const bool swap = pfmd_len != 0 ? *length == 32 : isVardo();
        std::vector<char> block(static_cast<std::size_t>(kBlockBytes));
        const int64_t perBlock = kBlockBytes / *length;
        // Scans from the start, so the times need not be in order; the first match in file order
        // wins.
        for (int64_t first = 0; first < count; first += perBlock) {
            const int64_t want = std::min(perBlock, count - first);
            const int64_t got = file.readAt(block.data(), want * *length, first * *length);
            if (got < 0) {
                qDebug() << "findFrame" << "error reading the file!";
                // On a read error the answer is the first position that could not be examined.
                return uint32_t(first);
            }
            const int64_t whole = got / *length;
            for (int64_t i = 0; i < whole; ++i) {
                const char* record = block.data() + i * *length;
                uint32_t sec = wordAt(record, 0);
                uint32_t word1 = wordAt(record, 1);
                if (swap) {
                    sec = qbswap(sec);
                    word1 = qbswap(word1);
                }
                const uint32_t us = word1 & 0xFFFFFu;
                // Seconds decide first, microseconds only on a tie. For 10 s and 500 us, a record
                // at 10 s and 499 us is passed over, while 10 s and 500 us or 11 s and 0 us
                // matches.
                if (sec > time_sec || (sec == time_sec && us >= time_usec))
                    return uint32_t(first + i);
            }
            if (whole < want)
                return uint32_t(first + whole);
        }
        return uint32_t(count);
    }
    if (xmlLoaded) {
        const std::size_t i = xml.findByTime(time_sec, time_usec);
        return i != PerFrameXml::npos ? xml.frame(i).number : 0;
    }
    return 0;
}

uint32_t PlaybackMetadata::findFrameByTime(const QString& time)
{
    uint32_t usec = 0;
    const uint32_t sec = stringToSBS(time, usec);
    // A text that cannot be read gives 0 seconds and 0 microseconds, which the first frame already
    // satisfies. The length of 0 asks for the default.
    return findFrame(sec, usec, 0);
}

QString PlaybackMetadata::frameMetadataLine(int frame) const
{
    // Only the XML table is used here, even when a binary file is set. The sign is tested before
    // the cast, which would turn -1 into 4294967295.
    const std::size_t i = (xmlLoaded && frame >= 0) ? xml.findByNumber(uint32_t(frame)) : PerFrameXml::npos;
    if (i == PerFrameXml::npos)
        return PlaybackMetadataTexts::tr("No per frame metadata");
    const XmlFrame* f = &xml.frame(i);
    QString sync;
    switch (f->sync_mode) {
    case 0:
        sync = PlaybackMetadataTexts::tr("Internal");
        break;
    case 1:
        sync = PlaybackMetadataTexts::tr("1PPF");
        break;
    case 2:
        sync = PlaybackMetadataTexts::tr("1PPS");
        break;
    default:
        sync = PlaybackMetadataTexts::tr("Unknown");
        break;
    }
    QString state;
    if (f->time_state == 0)
        state = PlaybackMetadataTexts::tr("Internal");
    else if (f->time_state >= 1 && f->time_state <= 3)
        state = PlaybackMetadataTexts::tr("1PPS");
    else if (f->time_state >= 4)
        state = PlaybackMetadataTexts::tr("IRIG");
    else
        state = PlaybackMetadataTexts::tr("Unknown");
    // Gives one marker bit as "0" or "1". The line prints bits 5 down to 0, so markers of 0x05
    // appear as 000101.
    auto bit = [f](int b) { return QString::number((f->markers >> b) & 1u); };
    // Each arg() call fills the lowest numbers still open: the first call %1 to %7, the next %8,
    // the last %9 and %10. The calls must keep this order.
    return PlaybackMetadataTexts::tr("Time:%1 Markers:%2%3%4%5%6%7 IRIG:%8 Sync:%9 Time:%10")
        .arg(cameraTimeText(xml.seconds(i), xml.microseconds(i)), bit(5), bit(4), bit(3), bit(2), bit(1),
            bit(0))
        .arg(f->irig)
        .arg(sync, state);
}

// ---- capture record ----------------------------------------------------------------------------

void PlaybackMetadata::recoverPmMetadata()
{
    constexpr auto kSignature = "void PlaybackMetaInfo::recoverPmMetadata()";
    // An existing record is kept as it is, even when the metadata text has changed since it was
    // made.
    if (pm_metadata) {
        KX_LOG_DEBUG() << kSignature << "We already have the pm_metadata.";
        return;
    }
    auto record = std::make_unique<pm_metadata_type>();
    // Clears the whole structure, padding included, so fields that are not set below are 0.
    std::memset(record.get(), 0, sizeof(pm_metadata_type));
    auto copyText = [](char* field, std::size_t width, const QString& value) {
        const QByteArray latin1 = value.toLatin1();
        TVK_METADATA::setFieldText(field, width, std::string_view(latin1.constData(), size_t(latin1.size())));
    };
    copyText(record->make, sizeof(record->make), getMake());
    copyText(record->model, sizeof(record->model), getModel());
    copyText(record->software_version, sizeof(record->software_version), getSoftwareVersion());
    copyText(record->camera_name, sizeof(record->camera_name), getCameraName());

    const QString mac = getMacAddress();
    const QStringList macParts = mac.split(QLatin1Char(':'));
    if (macParts.size() == 6) {
        for (int i = 0; i < 6; ++i) {
            bool ok = false;
            const uint32_t v = macParts[i].toUInt(&ok, 16);
            // Each part is read as hexadecimal: "1F" gives 31, while "1FF" is too large for a byte
            // and gives 0. An address without six parts leaves all the bytes 0.
            record->mac_address[i] = (ok && v <= 0xFF) ? uint8_t(v) : 0;
        }
    } else {
        KX_LOG_DEBUG() << kSignature << "Didn't get 6 values from mac:" << mac;
    }

    if (isRaw()) {
        record->bit_mode = getConvertedBitMode();
    } else if (isColor()) {
        // A record cannot describe processed colour frames; without one the packed writer refuses
        // the save instead of writing a stream that no reader can decode.
        KX_LOG_ERROR() << kSignature << "Processed color images are not currently supported!";
        return;
    } else {
        // The same code that getConvertedBitMode() gives for an upper position of 8.
        record->bit_mode = 0x10;
    }

    record->roi_x = uint16_t(getRoiX());
    record->roi_y = uint16_t(getRoiY());
    record->width = uint16_t(getWidth());
    record->height = uint16_t(getHeight());
    record->fps = getFps();
    record->shutter_speed = getShutterSpeed();
    record->sensor_type = getSensorType();
    record->frame_count = getFrameCount();
    record->start_frame = getStartFrame();
    record->trigger_frame = getTriggerFrame();
    uint32_t usec = 0;
    record->time_stamp = getTimeStamp(usec);
    // Microseconds to nanoseconds: 999,999 gives 999,999,000, which fits 32 bits.
    record->time_stamp_ns = usec * 1000u;
    copyText(record->comment, sizeof(record->comment), getComment());
    const uint32_t binning = getBinning();
    record->binning = uint8_t(binning & 0xFF);
    record->subsampling = uint8_t((binning >> 8) & 0xFF);
    // Handed over only when complete, so the early return above leaves pm_metadata empty and a
    // later call can try again.
    pm_metadata = std::move(record);
}

}  // namespace METADATA
