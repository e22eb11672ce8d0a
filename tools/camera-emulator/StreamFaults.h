#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

// A fault switch of the image stream.
//   drop, repeat, reorder, corrupt  UDP: one packet of a block ("packet": 0 the leader, 1.. the
//                                   payload packets, "trailer" or -1 the trailer; default 1).
//                                   reorder sends the packet after the one behind it; corrupt
//                                   xors the byte at "offset" (default 4, the packet format) with
//                                   "xor" (default 0xFF).
//   corrupt_leader                  TCP: the leader's magic id becomes "XX".
//   split                           TCP: the block is written in pieces of "chunks" bytes (cycled)
//                                   or, without chunks, of random sizes 1..65536 ("seed").
//   stall                           sending stops for "stall_ms" before the frame. A single-frame
//                                   step stalled so is on its way: it goes out when the stall ends,
//                                   also once the stream has been stopped or set to another mode
//                                   (ahead of that mode's frames), as a late step of a camera does.
//   close                           the TCP connection is closed before the frame (which then goes
//                                   to the next connection).
//   ignore_pause                    a pause request (0xD314 := 16) is not obeyed.
//   content                         the frame's bytes are replaced, leader and trailer kept: "kind"
//                                   garbage (random bytes, same size), truncated (the first half),
//                                   tiff, png or bmp (the picture in that format).
// Faults of a transfer, keyed by the frame number the leader carries (a block's or chunk's number in
// modes 5, 7 and 8); once a rule has met its frame, re-sends of that frame (the same recorded frame,
// as a retry's one-frame range numbers it 1) meet it too:
//   skip {number, count}            the frame is not sent, `count` times (default 1; resize too)
//   repeat_frame {number}           the frame is sent twice in a row
//   stop_after {number}             the transfer sends nothing after the frame (no transfer_complete)
//   resize {number, kind, ...}      the frame goes out at another size: kind "truncated" (default)
//                                   sends its first "bytes" bytes (default half); "roi" sends the
//                                   recorded frame drawn at "width" x "height" (default half the
//                                   recording's) in the transfer's format, where the mode's frames
//                                   are pictures (modes 2, 3, 4, 6), else truncated as above
// "frame": the emulator's index of the frame (0 = first frame it sends); without it the rule
// applies to the next "count" frames (pause requests for ignore_pause; default 1, -1 = always).
// "step": true: the rule meets only the frames of single-frame steps (stream mode 4); false: only
// other frames (a review's step is numbered 1, as a transfer's first frame is).
enum class StreamFaultAction {
    Drop,
    Repeat,
    Reorder,
    Corrupt,
    CorruptLeader,
    Split,
    Stall,
    Close,
    IgnorePause,
    Content,
    Skip,
    RepeatFrame,
    StopAfter,
    Resize
};

struct StreamFaultRule {
    static constexpr int TRAILER = -1;

    StreamFaultAction action = StreamFaultAction::Drop;
    std::optional<uint64_t> frame;
    int packet = 1;
    int remaining = 1;
    QList<int> chunks;
    uint32_t seed = 1;
    int stall_ms = 0;
    int offset = 4;
    uint8_t xor_mask = 0xFF;
    QString kind; // content: garbage, truncated, tiff, png, bmp
    uint32_t number = 0; // skip, repeat_frame, stop_after, resize
    std::optional<uint32_t> bytes; // resize "truncated"
    int width = 0; // resize "roi"; 0: half the recording's
    int height = 0;
    std::optional<uint64_t> bound_index; // the recorded frame the rule met first
    std::optional<bool> step; // only the frames of single-frame steps (true) or only others (false)
    bool meets_step(bool is_step) const { return !step || *step == is_step; }

    bool keyed_by_number() const
    {
        return action == StreamFaultAction::Skip || action == StreamFaultAction::RepeatFrame
            || action == StreamFaultAction::StopAfter || action == StreamFaultAction::Resize;
    }

    static std::optional<StreamFaultRule> from_json(const QJsonObject& json, QString* error);
    QString name() const;
};

class StreamFaultPlan {
public:
    void add(const StreamFaultRule& rule) { rules.append(rule); }
    void clear() { rules.clear(); }
    int size() const { return static_cast<int>(rules.size()); }
    // The frame rules (all but ignore_pause) that apply to frame `index` (`step`: a single-frame
    // step's); rules without a frame index are counted down, used-up rules removed.
    QList<StreamFaultRule> take_for_frame(uint64_t index, bool step = false);
    // Whether the next pause request is to be ignored (counts the rule down).
    bool take_ignore_pause();
    // The number-keyed rules that meet a transfer frame (counted down, used-up rules removed).
    struct NumberFaults {
        bool skip = false;
        bool repeat = false;
        bool stop_after = false;
        std::optional<StreamFaultRule> resize;
    };
    NumberFaults take_for_number(uint32_t number, uint64_t index, bool step = false);

private:
    QList<StreamFaultRule> rules;
};

} // namespace emu
