#pragma once

// What the metadata model needs of a camera window: the camera's generation. The camera window
// implements it, so that the metadata libraries never link the camera window.

namespace METADATA {

class CameraGeneration {
public:
    // True for the older (Vardo) generation.
    virtual bool is_vardo() const = 0;

protected:
    ~CameraGeneration() = default;
};

}  // namespace METADATA
