/*
 * Computes which frames of a recording count as events, what the display tables hold, where
 * playback steps next, how numbered image files are named and found, and how seconds split into
 * time fields. The marker functions share one bit layout and one condition table: lineBits places
 * a code, EventMarkerTester::holds judges it, and both the one-shot test and the prepared tester
 * go through them. frameNumberOfName decides for parseSequenceName and scanSequence alike what is
 * a frame file. Nothing is kept between calls; results leave through return values, references and
 * the caller's arrays.
 */
#include "PlaybackCore.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace PLAYBACK {

// ---- event markers --------------------------------------------------------------------------

namespace {

struct LineBits {
    int state;
    int edge;
};

// Bits of entry i, or state -1 when the generation does not read the entry.
LineBits lineBits(int entry, bool vardo)
{
    if (vardo)
        return {24 + entry, 16 + entry};
    // Entries 0 to 2 have no line here, and the state bits jump from 26 to 30 between entries 5
    // and 6, so the plain offset used above does not fit.
    switch (entry) {
    case 3: return {24, 16};
    case 4: return {25, 17};
    case 5: return {26, 18};
    case 6: return {30, 22};
    case 7: return {31, 23};
    default: return {-1, -1};
    }
}

// Uses the tester's own condition table, so that eventMarkerTest and EventMarkerTester give the
// same answer.
bool lineHolds(int code, uint32_t previous, uint32_t current, LineBits bits)
{
    return EventMarkerTester::holds({code, bits.state, bits.edge}, previous, current);
}

} // namespace

bool eventMarkerTest(uint32_t previous, uint32_t current, const QList<int>& codes, bool andLogic, bool vardo)
{
    int used = 0;
    int holding = 0;
    // A list shorter than eight is read as far as it goes; entries past the eighth have no bits.
    const int entries = std::min<int>(8, int(codes.size()));
    for (int entry = vardo ? 0 : 3; entry < entries; ++entry) {
        const int code = codes[entry];
        if (code < 1 || code > 6)
            continue;
        const LineBits bits = lineBits(entry, vardo);
        if (bits.state < 0)
            continue;
        ++used;
        if (lineHolds(code, previous, current, bits))
            ++holding;
    }
    // Without this, AND with no used line would compare 0 with 0 and make the frame an event.
    if (used == 0)
        return false;
    return andLogic ? holding == used : holding > 0;
}

// Applies the same filter as eventMarkerTest, so the two must change together. At most eight
// entries pass, which is the size of lines.
EventMarkerTester::EventMarkerTester(const QList<int>& codes, bool andLogic, bool vardo)
    : andLogic(andLogic)
{
    const int entries = std::min<int>(8, int(codes.size()));
    for (int entry = vardo ? 0 : 3; entry < entries; ++entry) {
        const int code = codes[entry];
        const LineBits bits = lineBits(entry, vardo);
        if (code >= 1 && code <= 6 && bits.state >= 0)
            lines[used++] = Line {code, bits.state, bits.edge};
    }
}

void addEventMark(QList<int>& marks, int position)
{
    // Appending 5, 6, 7, 8 gives 5, 6, then 5, kMarkRun, 7, then 5, kMarkRun, 8. A later 10 is no
    // neighbour of 8 and starts afresh. The 64-bit arithmetic keeps position - 1 and - 2 from
    // overflowing at the lowest int.
    const qsizetype n = marks.size();
    if (n >= 2 && int64_t(marks[n - 1]) == int64_t(position) - 1) {
        const int before = marks[n - 2];
        if (int64_t(before) == int64_t(position) - 2) {
            marks[n - 1] = kMarkRun;
            marks.append(position);
            return;
        }
        // The run is already folded, so its end moves on and the list does not grow.
        if (before == kMarkRun) {
            marks[n - 1] = position;
            return;
        }
    }
    marks.append(position);
}

bool mergeVideoTriggerFlags(uint32_t index, uint32_t& word, uint32_t* previous, uint32_t flags,
    uint32_t previous_flags)
{
    constexpr uint32_t kEvent = 1u << 20, kState = 1u << 21;
    if (flags & kEvent)
        word |= 1u << 23;
    // At index 0 previous_flags is not looked at. Setting bit 31 in the earlier word makes both
    // words agree, so a "changed" condition on that bit does not report the start of the scan.
    if (flags & kState) {
        word |= 1u << 31;
        if (index != 0) {
            if (!(previous_flags & kState))
                word |= 1u << 23;
        } else if (previous) {
            *previous |= 1u << 31;
        }
        return true;
    }
    // The edge bit marks the first frame after the run; this function leaves bit 31 as it was.
    if (index > 0 && (previous_flags & kState)) {
        word |= 1u << 23;
        return true;
    }
    return false;
}

// ---- display tables ---------------------------------------------------------------------------

namespace {

double clampByte(double v)
{
    return std::clamp(v, 0.0, 255.0);
}

int indexOf(double v)
{
    // Truncation, within the 256 points of a curve.
    return std::clamp(int(clampByte(v)), 0, 255);
}

} // namespace

void buildLuts(const LutSettings& s, uint8_t* red, uint8_t* green, uint8_t* blue)
{
    uint8_t* tables[3] = {red, green, blue};
    // Contrast 140 gives slope 2, and 60 gives 0, a flat table. With slope 2 and brightness 110,
    // input 100 becomes (100 - 128) * 2 + 10 + 128 = 82; 128 is the pivot that contrast leaves in
    // place.
    const double k = (s.contrast - 100.0) * 0.025 + 1.0;
    const double p = std::fabs(s.gamma) <= 1e-12 ? 1.0 : 1.0 / s.gamma;
    const bool displayCurve = s.display_curve.size() == 256;
    for (int i = 0; i < 256; ++i) {
        const double v = clampByte((i - 128) * k + (s.brightness - 100.0) + 128.0);
        const double y = displayCurve ? clampByte(s.display_curve[indexOf(v)]) : std::pow(v / 255.0, p) * 255.0;
        double out[3];
        bool saturated = false;
        for (int c = 0; c < 3; ++c) {
            // A gain other than 0 wins over the channel's curve. Its product is not clamped yet
            // and may exceed 255.
            if (s.gain[c] != 0.0)
                out[c] = std::trunc(s.gain[c] * y + 0.5);
            else if (s.curve[c].size() == 256)
                out[c] = std::trunc(clampByte(s.curve[c][indexOf(y)]) + 0.5);
            else
                out[c] = 0.0;
            if (out[c] > 250.0)
                saturated = true;
        }
        // Clamping comes before the cast because a double outside the byte's range has no defined
        // conversion.
        for (int c = 0; c < 3; ++c)
            tables[c][i] = uint8_t(clampByte(out[c]));
        // Runs after the tables are written, since it replaces all three channels of this entry.
        if (s.colorize && saturated) {
            red[i] = 255;
            green[i] = 0;
            blue[i] = 0;
        }
    }
}

// ---- local playback ---------------------------------------------------------------------------

PlayTiming playTiming(int rate)
{
    rate = std::max(rate, 1);
    // The division drops the remainder: 59 still steps one frame, 60 steps two. At 29 the interval
    // is 1000 / 29 = 34 ms.
    if (rate > 29)
        return {uint32_t(rate / 30), 33};
    return {1, 1000 / rate};
}

uint32_t nextPlayPosition(uint32_t position, uint32_t start, uint32_t end, uint32_t step, bool forward)
{
    if (forward) {
        // Summed in 64 bits so that a position near the top of the 32-bit range cannot wrap to a
        // small number. Overshoot is dropped: from 98 by 5 with end 100, playback goes to start
        // itself.
        const uint64_t next = uint64_t(position) + step;
        return next > end ? start : uint32_t(next);
    }
    // Checked before subtracting, as the unsigned difference would wrap to a huge position.
    if (position < step)
        return end;
    const uint32_t next = position - step;
    return (next < start || next > end) ? end : next;
}

// ---- image sequences --------------------------------------------------------------------------

bool frameNumberOfName(const QString& fileName, uint32_t& number)
{
    const QString base = fileName.section(QLatin1Char('.'), 0, 0);
    // Ten digits are enough for 4294967295; an empty base comes from a name such as ".jpg".
    if (base.isEmpty() || base.size() > 10)
        return false;
    // Compares with ASCII digits, which also turns away signs, spaces and the digits of other
    // scripts. number stays untouched on each failure.
    for (const QChar c : base)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    const qulonglong value = base.toULongLong(&ok, 10);
    if (!ok || value > 0xFFFFFFFFull)
        return false;
    number = uint32_t(value);
    return true;
}

bool parseSequenceName(const QString& path, bool imgSubfolders, QString& folder, uint32_t& number)
{
    number = 0;
    const QFileInfo info(path);
    uint32_t n = 0;
    if (!frameNumberOfName(info.fileName(), n))
        return false;
    number = n;
    QString dir = info.path();
    // "/v/img0001/0030000.tif" gives the folder "/v/" and number 30000.
    if (imgSubfolders) {
        dir = QDir::fromNativeSeparators(dir);
        const qsizetype slash = dir.lastIndexOf(QLatin1Char('/'));
        dir = slash >= 0 ? dir.left(slash) : QString();
    }
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    folder = dir;
    return true;
}

QString sequenceFileName(const QString& folder, uint32_t frame, const QString& suffix, bool subfolders,
    uint32_t clipStart)
{
    const QString number = QStringLiteral("%1").arg(frame, 7, 10, QLatin1Char('0'));
    if (!subfolders)
        return QStringLiteral("%1%2.%3").arg(folder, number, suffix);
    // With clipStart 5000, frame 65000 lies in 60000 / 30000 = 2, so under "img0002". A frame
    // before clipStart goes to subfolder 0 instead of wrapping below zero.
    const uint32_t sub = frame >= clipStart ? (frame - clipStart) / kFramesPerSubfolder : 0;
    return QStringLiteral("%1%2%3/%4.%5")
        .arg(folder, QStringLiteral("img"), QStringLiteral("%1").arg(sub, 4, 10, QLatin1Char('0')), number, suffix);
}

SequenceScan scanSequence(const QString& folder)
{
    SequenceScan scan;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        uint32_t n = 0;
        if (!frameNumberOfName(it.fileName(), n))
            continue;
        if (scan.first == 0xFFFFFFFF || n < scan.first)
            scan.first = n;
        // The unset value is the largest uint32_t, so without the first test no number could ever
        // replace it.
        if (scan.last == 0xFFFFFFFF || n > scan.last)
            scan.last = n;
        // Counts files, not distinct numbers: 0000001.jpg and 0000001.tif make two.
        ++scan.count;
    }
    return scan;
}

// ---- jump to time -----------------------------------------------------------------------------

TimeFields splitSpan(double x)
{
    TimeFields f;
    x = std::max(x, 0.0);
    // Each unit takes its whole part and leaves the rest to the next smaller one. 90061.5 s gives
    // 0 years, 1 day (yday 2), 1 hour, 1 minute and 1.5 s. A year here is 365 days.
    const double years = std::trunc(x / kSecondsPerYear);
    x -= years * kSecondsPerYear;
    const double days = std::trunc(x / kSecondsPerDay);
    x -= days * kSecondsPerDay;
    const double hours = std::trunc(x / kSecondsPerHour);
    x -= hours * kSecondsPerHour;
    const double minutes = std::trunc(x / kSecondsPerMinute);
    // Capped so that the conversion to int stays in range for huge spans.
    f.year = int(std::min(years, 1e9));
    f.yday = int(days) + 1;
    f.hour = int(hours);
    f.minute = int(minutes);
    f.seconds = x - minutes * kSecondsPerMinute;
    return f;
}

UnitColumns unitColumns(double span)
{
    UnitColumns c;
    c.year = span >= kSecondsPerYear;
    c.yday = span >= kSecondsPerDay;
    c.hour = span >= kSecondsPerHour;
    c.minute = span >= kSecondsPerMinute;
    return c;
}

CameraTime cameraTimeOf(double t)
{
    CameraTime time;
    if (!(t > 0.0)) // also NaN
        return time;
    // The cap must come before the cast to uint32_t below, which is undefined for larger values.
    t = std::min(t, 4294967295.0);
    const double whole = std::floor(t);
    time.seconds = uint32_t(whole);
    // Takes tenths of a microsecond, adds 5 and divides by 10, which rounds half up: 0.25 s gives
    // 2500005 / 10 = 250000.
    time.usec = (uint32_t(std::trunc((t - whole) * 10000000.0)) + 5u) / 10u;
    return time;
}

} // namespace PLAYBACK
