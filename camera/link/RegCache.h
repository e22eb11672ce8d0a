#pragma once

// Last known register values and memory blocks of one camera, each with an expiry rule.
//
// The hub owns one cache per camera address, answers reads from it while a value is fresh and
// stores every acknowledge and register event in it. Ages are measured on a monotonic clock, never
// on the wall clock: a step of the time of day (daylight saving, NTP, the operator setting the
// clock) can neither make a stale value fresh nor an absent one present. Whether an entry holds a
// value is its own flag, not a special time stamp.
//
// No lock inside: the hub serialises every call (GUI thread). Entries are shared so that a reader
// keeps the entry it looks at alive while the hub replaces the cache's content.

#include "RegCacheSettings.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QVariant>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace REG_CACHE {

// Milliseconds on a clock that only moves forward (steady_clock by default). Tests inject their own.
using MonotonicClock = std::function<std::chrono::milliseconds()>;

// The process's steady clock, in milliseconds.
std::chrono::milliseconds steady_now();

struct CACHE_ENTRY {
    QVariant value;                   // uint32 register value or QByteArray memory block
    bool has_value = false;           // false until the first store, and again after invalidate
    uint32_t flags = 0;               // CACHE_SETTING::flags
    uint32_t seconds = 0;             // expiry time, whole seconds
    uint32_t msecs = 0;               // expiry time, milliseconds added to the seconds
    std::chrono::milliseconds stamp{}; // monotonic time of the last store
};

using CacheEntryPtr = QSharedPointer<CACHE_ENTRY>;

}  // namespace REG_CACHE

class RegCache : public QObject {
    Q_OBJECT

public:
    // An empty cache on the steady clock (for Qt's type registration).
    RegCache();
    // A cache filled with one empty entry per row of list. An empty clock means the steady clock.
    explicit RegCache(const REG_CACHE::CACHE_LIST& list, QObject* parent = nullptr,
                      REG_CACHE::MonotonicClock clock = {});
    ~RegCache() override;

    // Replaces the whole content by one empty entry per row; a later row for the same register
    // replaces an earlier one.
    void set_entries(const REG_CACHE::CACHE_LIST& list);

    // Stores a register value, or a copy of a memory block, and stamps it now. A register that has
    // no entry yet gets one that stays fresh for 100 ms.
    void set_reg(uint32_t reg, uint32_t value);
    void set_reg(uint32_t reg, const QByteArray& bytes);

    // The cached value of reg. Without a value: 0, ok := false, expired untouched. Otherwise ok
    // tells whether the value is a number (a block only when its bytes spell one) and expired
    // whether its age passed its rule. Either pointer may be null.
    uint32_t get_value(uint32_t reg, bool* ok, bool* expired) const;

    // A copy of the cached block (a register value gives its decimal text); null without a value.
    std::unique_ptr<QByteArray> get_buffer(uint32_t reg, bool* present, bool* expired) const;

    // The entry keeps its value but reads as absent until the next store.
    void invalidate(uint32_t reg);
    // Removes every entry (the expiry rules too).
    void clear();

    // Flag bit 0: never; bit 1: always; otherwise when more than seconds + msecs passed since the
    // store. A monotonic time before the stamp (a broken clock source) also counts as expired: a
    // value whose age cannot be told is not fresh. Null entry: false (logged).
    bool entry_has_expired(const REG_CACHE::CACHE_ENTRY* entry) const;

    // The shared entry of reg, or null; a reader holds it while it reads.
    REG_CACHE::CacheEntryPtr entry(uint32_t reg) const;
    int count() const { return static_cast<int>(entries_.size()); }

private:
    REG_CACHE::CACHE_ENTRY& entry_for_store(uint32_t reg);
    const REG_CACHE::CACHE_ENTRY* held_entry(uint32_t reg) const;

    QMap<uint32_t, REG_CACHE::CacheEntryPtr> entries_;
    REG_CACHE::MonotonicClock clock_;
};
