/*
 * Holds the installed asker in one atomic pointer, null at first and never deleted here.
 */
#include "JournalAsker.h"

#include <atomic>

namespace {
std::atomic<JournalAsker*> journal_installed_asker { nullptr };
}

JournalAsker* JournalAsker::installed()
{
    return journal_installed_asker.load();
}

void JournalAsker::install(JournalAsker* asker)
{
    journal_installed_asker.store(asker);
}
