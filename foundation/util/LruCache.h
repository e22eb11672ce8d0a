#pragma once

// A small least-recently-used cache of values under 32-bit keys (open CAP files of a long-record
// set, recent per-frame metadata records). Values are held by value: a QSharedPointer is one
// reference of the cache, a QByteArray an implicitly shared copy. Evicting or clearing drops the
// cache's copy only, so a value a caller took out stays valid however the cache changes since.
// GUI thread only; no lock.

#include <QHash>
#include <QList>

#include <algorithm>

template <typename V>
class LruCache {
public:
    // At least one key is always held, so a capacity below 1 is taken as 1.
    explicit LruCache(int capacity)
        : capacity_(std::max(capacity, 1))
    {
    }

    // Stores value under key as the most recently used one and returns true. A key already held
    // keeps its stored value and only becomes the most recently used one (returns false). When
    // the cache is full the least recently used key is evicted first.
    bool insert(uint key, V value)
    {
        if (touch(key))
            return false;
        if (keys_.size() >= capacity_)
            values_.remove(keys_.takeLast());
        values_.insert(key, std::move(value));
        keys_.prepend(key);
        return true;
    }

    // The key's value, which becomes the most recently used one; a null (default) value when the
    // key is not held, without any change.
    V object(uint key)
    {
        if (!touch(key))
            return V();
        return values_.value(key);
    }

    bool contains(uint key) const { return values_.contains(key); }
    int size() const { return static_cast<int>(keys_.size()); }
    int capacity() const { return capacity_; }
    // The held keys, most recently used first.
    const QList<uint>& keys() const { return keys_; }

    void clear()
    {
        keys_.clear();
        values_.clear();
    }

private:
    // Moves a held key to the front; false when the key is not held.
    bool touch(uint key)
    {
        const qsizetype index = keys_.indexOf(key);
        if (index < 0)
            return false;
        keys_.move(index, 0);
        return true;
    }

    int capacity_;
    QList<uint> keys_;
    QHash<uint, V> values_;
};
