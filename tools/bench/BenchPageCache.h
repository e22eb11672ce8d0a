// The state of memory a timed write meets. On the development machine (a virtual machine that
// hands free memory back to its host) memory freed more than a moment ago is no longer backed: the
// first touch of each of its pages, as the kernel takes it for the page cache or tmpfs, costs
// several times the copy itself. A case whose set-up takes seconds (a camera window opening) would
// otherwise write into such memory while a tight loop of plain writes reuses what its previous
// pass has just freed, and the two would be compared under different conditions. Every timed
// write of bench_save therefore starts from one of the two states below, the same for a case and
// its reference.
#pragma once

#include <QString>

#include <cstdint>

namespace bench_page_cache {

enum class Memory {
    Warm, // just freed and still backed: the writer's pages cost only the copy
    Cold, // freed long enough ago to have been handed back: what a save meets after a pause
};

// Writes back what earlier cases left dirty (sync), then readies memory for a writer of bytes into
// folder: Warm writes that many bytes into a scratch file in folder and removes it (its dirty
// pages are dropped, not written); Cold waits until memory freed before has been handed back.
// False when the scratch file could not be written.
bool prepare(const QString& folder, uint64_t bytes, Memory memory);

// "warm" or "cold", for labels.
const char* name(Memory memory);

}  // namespace bench_page_cache
