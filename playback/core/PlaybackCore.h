#pragma once

// The GUI-free rules of playback and review: the event-marker test and the event word of a
// per-frame record, the runs of event marks, the display look-up tables, the stepping of local
// playback, the names and scan of image sequences, and the time arithmetic of the jump dialog.
// Plain functions without state; none of them logs.

#include <QList>
#include <QString>
#include <QVector>
#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace PLAYBACK {

// ---- event markers

// Whether a frame is an event: the I/O word of the frame and of the frame before, eight condition
// codes (0 "X" unused, 1 low, 2 falling, 3 high, 4 rising, 5 changed, 6 edge without change; any
// other value counts as unused), AND or OR of the used lines. The older generation tests entries
// 0-7 (state bit 24 + i, edge bit 16 + i); the newer entries 3-7 (channels 0-2 in bits 24-26 /
// 16-18, record start in 30 / 22, video trigger in 31 / 23). No used line: false. The caller
// hands at least eight codes.
bool eventMarkerTest(uint32_t previous, uint32_t current, const QList<int>& codes, bool andLogic, bool vardo);

// eventMarkerTest with the codes looked at once, for a scan of many records: the same answer for
// every pair of words, without going over the unused lines again for each record.
class EventMarkerTester {
public:
    EventMarkerTester(const QList<int>& codes, bool andLogic, bool vardo);
    bool operator()(uint32_t previous, uint32_t current) const
    {
        int holding = 0;
        for (int k = 0; k < used; ++k)
            holding += holds(lines[k], previous, current) ? 1 : 0;
        return used > 0 && (andLogic ? holding == used : holding > 0);
    }

    // A used line: its code (1 to 6) and its state and edge bits.
    struct Line {
        int code;
        int state;
        int edge;
    };
    static bool holds(const Line& line, uint32_t previous, uint32_t current)
    {
        const bool state = (current >> line.state) & 1u;
        const bool edge = (current >> line.edge) & 1u;
        const bool before = (previous >> line.state) & 1u;
        switch (line.code) {
        case 1: return !state;
        case 2: return edge && !state;
        case 3: return state;
        case 4: return edge && state;
        case 5: return state != before;
        case 6: return edge && state == before;
        default: return false;
        }
    }

private:
    Line lines[8] {};
    int used = 0;
    bool andLogic = false;
};

// The I/O word of one per-frame record (at byte 8). A 32-byte record holds big-endian words, a
// 64-byte record little-endian ones; any other length reads little-endian.
// Inline: the event search reads it for every record.
inline uint32_t eventWord(const char* record, uint32_t length)
{
    uint32_t word;
    std::memcpy(&word, record + 8, 4);
    return length == 32 ? qFromBigEndian(word) : qFromLittleEndian(word);
}

// The value that stands for the inner frames of a run of marks.
constexpr int kMarkRun = 0x7FFFFFFF;

// Appends position to ascending marks, folding runs: three or more consecutive positions a..b
// are kept as a, kMarkRun, b; two as themselves.
void addEventMark(QList<int>& marks, int position);

// Folds the video-trigger flags of a newer camera's per-frame record (bit 20 an event, bit 21 the
// trigger holding) into its event word, for frame index of a scan: bit 23 on an event and where a
// run of bit 21 begins or ends, bit 31 while it holds; at index 0 a holding trigger marks
// *previous (when given) instead of a run start. True when bit 21 holds or a run ended here.
bool mergeVideoTriggerFlags(uint32_t index, uint32_t& word, uint32_t* previous, uint32_t flags,
    uint32_t previous_flags);

// ---- display tables

struct LutSettings {
    double brightness = 100.0;       // 100 neutral
    double contrast = 100.0;         // 100 neutral; slope (contrast - 100) * 0.025 + 1
    double gamma = 1.0;              // 0 while display_curve is in use
    QVector<double> display_curve;   // 256 points, replaces the gamma when set
    double gain[3] = {1.0, 1.0, 1.0}; // red, green, blue; 0 selects the channel's curve
    QVector<double> curve[3];        // 256 points each when set
    bool colorize = false;           // any channel above 250 shows pure red
};

// Fills the three 256-entry tables. Curve values and indexes are kept within 0..255; a channel
// with gain 0 and no curve gives 0.
void buildLuts(const LutSettings& settings, uint8_t* red, uint8_t* green, uint8_t* blue);

// ---- local playback

struct PlayTiming {
    uint32_t step = 1;    // frames per tick
    int interval_ms = 33; // tick interval
};

// Above 29 frames per second: rate / 30 frames every 33 ms; otherwise one frame every 1000 / rate
// ms. A rate below 1 counts as 1.
PlayTiming playTiming(int rate);

// The next position of local playback within the clip [start, end], wrapping at its ends.
uint32_t nextPlayPosition(uint32_t position, uint32_t start, uint32_t end, uint32_t step, bool forward);

// ---- image sequences

constexpr uint32_t kFramesPerSubfolder = 30000;

// The frame number of a file name: its base name (up to the first dot) as a decimal number of
// at most 32 bits, digits only.
bool frameNumberOfName(const QString& fileName, uint32_t& number);

// Folder (with a trailing "/") and number of a sequence file; for a sequence in "img"
// subfolders the folder is the one above the file's own. False (folder untouched, number 0)
// when the base name is no frame number.
bool parseSequenceName(const QString& path, bool imgSubfolders, QString& folder, uint32_t& number);

// The path of frame n: folder + 7 digits + "." + suffix, or in subfolders folder + "img" + 4
// digits + "/" + 7 digits + "." + suffix, the subfolder counting 30000 frames from clipStart.
QString sequenceFileName(const QString& folder, uint32_t frame, const QString& suffix, bool subfolders,
    uint32_t clipStart);

struct SequenceScan {
    uint32_t count = 0;
    uint32_t first = 0xFFFFFFFF;
    uint32_t last = 0xFFFFFFFF;
};

// Every file in the folder and its subfolders whose name is a frame number, whatever its suffix.
SequenceScan scanSequence(const QString& folder);

// ---- jump to time

constexpr double kSecondsPerYear = 31536000.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kSecondsPerMinute = 60.0;

struct TimeFields {
    int year = 0;
    int yday = 1; // 1-based
    int hour = 0;
    int minute = 0;
    double seconds = 0.0;
};

// A non-negative span of seconds split into the dialog's fields (day counted from 1).
TimeFields splitSpan(double seconds);

// Which unit columns a span (seconds between the trigger and the clip's end on the chosen side)
// reaches: a unit is shown from one whole unit on.
struct UnitColumns {
    bool year = false;
    bool yday = false;
    bool hour = false;
    bool minute = false;
};
UnitColumns unitColumns(double span);

// A time in seconds as the metadata's seconds and microseconds: clamped to 0 .. 2^32 - 1 first,
// microseconds rounded (a fraction of 0.9999995 s or more gives 1000000).
struct CameraTime {
    uint32_t seconds = 0;
    uint32_t usec = 0;
};
CameraTime cameraTimeOf(double t);

} // namespace PLAYBACK
