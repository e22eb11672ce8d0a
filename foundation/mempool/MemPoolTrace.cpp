/*
 * Filters pool trace lines through two gates, the category mask and the logger's own info level:
 * category 0x11 passes on its 0x10 bit, while 0x04 is dropped.
 */
#include "MemPoolTrace.h"

#include "Logger.h"

namespace KX_MEMPOOL {

bool MemPoolTraceEnabled(unsigned category)
{
    return (category & TRACE_ENABLED_CATEGORIES) != 0
        && KX_LOG::Logger::instance().isEnabled(KX_LOG::Level::Info);
}

void MemPoolTrace(const char* text, unsigned category)
{
    if (text && MemPoolTraceEnabled(category))
        KX_LOG::Logger::instance().write(KX_LOG::Level::Info, QString::fromUtf8(text));
}

void MemPoolTrace(const QString& text, unsigned category)
{
    if (MemPoolTraceEnabled(category))
        KX_LOG::Logger::instance().write(KX_LOG::Level::Info, text);
}

} // namespace KX_MEMPOOL
