#include "SourceText.h"

namespace KX_LOG {

namespace {
    thread_local int source_language_depth = 0;
}

SourceLanguageScope::SourceLanguageScope()
{
    ++source_language_depth;
}

SourceLanguageScope::~SourceLanguageScope()
{
    --source_language_depth;
}

bool SourceLanguageScope::active()
{
    return source_language_depth > 0;
}

QString InterfaceTranslator::translate(
    const char* context, const char* sourceText, const char* disambiguation, int n) const
{
    if (SourceLanguageScope::active())
        return {};
    return QTranslator::translate(context, sourceText, disambiguation, n);
}

} // namespace KX_LOG
