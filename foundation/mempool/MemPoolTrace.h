#pragma once

// The pool's category trace. Categories: 0x01 reservation detail, 0x02 release detail, 0x04
// reservation switching, block destruction and image-buffer replacement, 0x08 reserved, 0x10 pool
// and block anomalies. Only 0x08 and 0x10 are enabled; their lines go to the application log at
// info level. Callable from any thread.

#include <QString>

namespace KX_MEMPOOL {

inline constexpr unsigned TRACE_RESERVATION = 0x01;
inline constexpr unsigned TRACE_RELEASE = 0x02;
inline constexpr unsigned TRACE_SWITCHING = 0x04;
inline constexpr unsigned TRACE_ANOMALY = 0x10;
inline constexpr unsigned TRACE_ENABLED_CATEGORIES = 0x18;

// True when a line of this category would be written (lets callers skip building the text).
bool MemPoolTraceEnabled(unsigned category);

// Writes text unchanged at info level when the category is enabled.
void MemPoolTrace(const char* text, unsigned category);
void MemPoolTrace(const QString& text, unsigned category);

} // namespace KX_MEMPOOL
