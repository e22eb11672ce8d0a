#pragma once

// The event through which a video view's conversion task hands a decoded frame back to the GUI
// thread. It points at one of the view's conversion images (or is null when none was taken) and
// does not own it: the view takes the image back when it handles the event.

#include <QEvent>

class QImage;

namespace CAMERA_VIDEO {

inline constexpr QEvent::Type CONVERSION_EVENT_TYPE = static_cast<QEvent::Type>(1001);
// Posted by a rectangle item owned by the view when a drag or resize of it ends.
inline constexpr QEvent::Type RECT_CHANGED_EVENT_TYPE = static_cast<QEvent::Type>(1008);

class ConversionEvent : public QEvent {
public:
    explicit ConversionEvent(QImage* image)
        : QEvent(CONVERSION_EVENT_TYPE)
        , image_ptr(image)
    {
    }

    QImage* image_ptr;
};

} // namespace CAMERA_VIDEO
