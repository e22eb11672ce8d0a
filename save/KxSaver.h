#pragma once

// The save engine of the application. For now it holds only the names of the camera's stream
// formats (GIGE_STREAM_FORMAT values of register 0xC294), which the stream state machine writes into
// its log lines.

#include <QString>

#include <cstdint>

class KxSaver {
public:
    // "GIGE_STREAM_FORMAT_JPEG" for 1, ... ; "UNKNOWN GIGE_STREAM_FORMAT VALUE" for any value that
    // names no format.
    static QString cameraStreamFormatToQString(uint32_t format);
};
