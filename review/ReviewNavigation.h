#pragma once

#include <QList>

#include <cstdint>
#include <optional>

// The frame coordinates and navigation targets of the review strip. Positions are frame numbers relative
// to the trigger frame (position 0); marks are positions in ascending order, and 0x7FFFFFFF marks none.
namespace review {

struct PositionRange {
    int lower = 0; // first frame of the recording, -T
    int upper = 0; // last frame, N - T - 1
};

// The range of a recording of n frames with the trigger at absolute frame t, computed in 64 bits. None for
// an empty recording or when n or t does not fit a position (above INT32_MAX). t >= n is a recording
// where every frame lies before the trigger.
std::optional<PositionRange> position_range(uint32_t n, uint32_t t);

// The highest playback rate offered for a recording rate of fps frames per second; never below 1.
int playback_rate_maximum(double fps);

// Target of a jump towards the start: the latest mark before v, but not before the clip start when v
// lies after it (else the slider minimum).
int jump_back_target(int v, int clip_start, int minimum, const QList<int>& marks);
// Target of a jump towards the end: the first mark after v, but not after the clip end when v lies
// before it (else the slider maximum).
int jump_ahead_target(int v, int clip_end, int maximum, const QList<int>& marks);

// One frame forward or back; none at the range's end.
std::optional<int> step_target(int v, int direction, const PositionRange& range);

// Seconds of position p at fps frames per second; 0 without a rate.
double position_seconds(int p, double fps);

constexpr int no_mark = 0x7FFFFFFF;

} // namespace review
