#pragma once

// The camera generation of the window that opens a review dialog: a camera window answers for its
// camera, a playback window for its capture's metadata. The event-marker dialog asks its parent
// for it; a parent without it counts as the older generation.

class ReviewGeneration {
public:
    virtual ~ReviewGeneration() = default;
    virtual bool review_is_vardo() const = 0;
};
