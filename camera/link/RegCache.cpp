/*
 * Maps each register address to a shared entry that holds both an expiry rule and the last stored
 * value. set_entries lays down the rules, the two set_reg overloads find or create an entry and
 * fill it, and the getters look it up through held_entry and judge its age with entry_has_expired.
 * An expired value is still returned, so callers must check the expired flag themselves.
 */
#include "RegCache.h"

#include "Logger.h"

namespace REG_CACHE {

std::chrono::milliseconds steady_now()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace REG_CACHE

using namespace REG_CACHE;

RegCache::RegCache()
    : RegCache(CACHE_LIST{})
{
}

// clock_ must never be empty, since calling an empty std::function throws; hence the fallback to
// steady_now.
RegCache::RegCache(const CACHE_LIST& list, QObject* parent, MonotonicClock clock)
    : QObject(parent)
    , clock_(clock ? std::move(clock) : MonotonicClock(&steady_now))
{
    set_entries(list);
}

RegCache::~RegCache() = default;

void RegCache::set_entries(const CACHE_LIST& list)
{
    entries_.clear();
    for (const CACHE_SETTING& row : list) {
        auto entry = CacheEntryPtr::create();
        entry->flags = row.flags;
        entry->seconds = row.seconds;
        entry->msecs = row.msecs;
        entries_.insert(row.reg, entry);
    }
}

CACHE_ENTRY& RegCache::entry_for_store(uint32_t reg)
{
    auto it = entries_.find(reg);
    if (it == entries_.end()) {
        auto entry = CacheEntryPtr::create();
        // Flags and seconds stay 0, so this rule remains on the entry for later stores too.
        entry->msecs = DEFAULT_EXPIRY_MSECS;
        it = entries_.insert(reg, entry);
    }
    return **it;
}

void RegCache::set_reg(uint32_t reg, uint32_t value)
{
    CACHE_ENTRY& entry = entry_for_store(reg);
    entry.value = QVariant::fromValue(value);
    entry.has_value = true;
    entry.stamp = clock_();
}

void RegCache::set_reg(uint32_t reg, const QByteArray& bytes)
{
    CACHE_ENTRY& entry = entry_for_store(reg);
    entry.value = QVariant(bytes);
    entry.has_value = true;
    entry.stamp = clock_();
}

// A missing entry and an invalidated one look the same to the getters. The raw pointer does not
// keep the entry alive, so use it before entries_ changes.
const CACHE_ENTRY* RegCache::held_entry(uint32_t reg) const
{
    const auto it = entries_.constFind(reg);
    if (it == entries_.constEnd() || !(*it)->has_value)
        return nullptr;
    return it->get();
}

uint32_t RegCache::get_value(uint32_t reg, bool* ok, bool* expired) const
{
    const CACHE_ENTRY* entry = held_entry(reg);
    if (!entry) {
        if (ok)
            *ok = false;
        return 0;
    }
    bool converted = false;
    const uint32_t value = entry->value.toUInt(&converted);
    if (ok)
        *ok = converted;
    if (expired)
        *expired = entry_has_expired(entry);
    return converted ? value : 0;
}

std::unique_ptr<QByteArray> RegCache::get_buffer(uint32_t reg, bool* present, bool* expired) const
{
    const CACHE_ENTRY* entry = held_entry(reg);
    if (!entry) {
        if (present)
            *present = false;
        return nullptr;
    }
    if (present)
        *present = true;
    if (expired)
        *expired = entry_has_expired(entry);
    return std::make_unique<QByteArray>(entry->value.toByteArray());
}

void RegCache::invalidate(uint32_t reg)
{
    const auto it = entries_.find(reg);
    // The expiry rule survives, so the next set_reg reuses it; after clear() the same register
    // would get the 100 ms default instead.
    if (it != entries_.end())
        (*it)->has_value = false;
}

void RegCache::clear()
{
    entries_.clear();
}

bool RegCache::entry_has_expired(const CACHE_ENTRY* entry) const
{
    if (!entry) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Null entry_ptr!?";
        return false;
    }
    // Tested first, so never wins when both flag bits are set.
    if (entry->flags & FLAG_NEVER_EXPIRES)
        return false;
    if (entry->flags & FLAG_ALWAYS_EXPIRED)
        return true;
    const std::chrono::milliseconds age = clock_() - entry->stamp;
    if (age.count() < 0)
        return true;
    const std::chrono::milliseconds lifetime =
        std::chrono::seconds(entry->seconds) + std::chrono::milliseconds(entry->msecs);
    // The limit itself is still fresh: with 0 s and 500 ms, an age of 500 is fresh and 501 is
    // expired.
    return age > lifetime;
}

CacheEntryPtr RegCache::entry(uint32_t reg) const
{
    // value() gives a null pointer for an unknown register without inserting one. A non-null entry
    // may still have has_value false.
    return entries_.value(reg);
}

#include "moc_RegCache.cpp"
