/*
 * Exercises a bounded cache with uint keys: which key is evicted, what a repeated insert does, and
 * when a stored value is released. Each test builds its own cache and reads the order of use
 * through keys(), which lists the most recent key first. A successful object() changes that order
 * just as insert() does, so the sequence of calls in a test is part of what it checks.
 */
#include "LruCache.h"

#include <QByteArray>
#include <QSharedPointer>

#include <gtest/gtest.h>

TEST(LruCache, EvictsTheLeastRecentlyUsedKey)
{
    LruCache<QByteArray> cache(2);
    EXPECT_TRUE(cache.insert(1, "one"));
    EXPECT_TRUE(cache.insert(2, "two"));
    EXPECT_TRUE(cache.insert(3, "three"));
    EXPECT_FALSE(cache.contains(1));
    EXPECT_TRUE(cache.object(1).isNull());

    EXPECT_EQ(cache.object(2), "two");  // 2 is now newer than 3
    cache.insert(4, "four");
    // Reading 2 left 3 as the oldest key, so inserting 4 evicts 3.
    EXPECT_EQ(cache.keys(), (QList<uint>{4, 2}));
    EXPECT_FALSE(cache.contains(3));
    EXPECT_EQ(cache.object(4), "four");
}

TEST(LruCache, AHeldKeyKeepsItsValueAndOnlyMovesToTheFront)
{
    LruCache<QByteArray> cache(3);
    cache.insert(1, "first");
    cache.insert(2, "second");
    EXPECT_FALSE(cache.insert(1, "replacement"));
    EXPECT_EQ(cache.keys(), (QList<uint>{1, 2}));
    EXPECT_EQ(cache.object(1), "first");
}

TEST(LruCache, LookingUpAMissingKeyChangesNothing)
{
    LruCache<QByteArray> cache(2);
    cache.insert(1, "one");
    cache.insert(2, "two");
    EXPECT_TRUE(cache.object(7).isNull());
    EXPECT_EQ(cache.keys(), (QList<uint>{2, 1}));
    EXPECT_EQ(cache.size(), 2);
}

TEST(LruCache, EvictionAndClearDropOnlyTheCachesReference)
{
    LruCache<QSharedPointer<int>> cache(1);
    auto evicted = QSharedPointer<int>::create(1);
    const QWeakPointer<int> watchEvicted = evicted;
    // Moved in, so the test itself holds no strong reference until taken is fetched.
    cache.insert(1, std::move(evicted));
    const QSharedPointer<int> taken = cache.object(1);  // a caller still holding the value
    cache.insert(2, QSharedPointer<int>::create(2));
    EXPECT_FALSE(cache.contains(1));
    ASSERT_FALSE(watchEvicted.isNull());  // the caller's copy outlives the eviction
    EXPECT_EQ(*taken, 1);

    const QWeakPointer<int> watchSecond = cache.object(2);
    cache.clear();
    EXPECT_TRUE(watchSecond.isNull());  // the cache held the only reference
    EXPECT_EQ(cache.size(), 0);
    EXPECT_TRUE(cache.object(2).isNull());
}

TEST(LruCache, ACapacityBelowOneHoldsOneKey)
{
    for (int capacity : {0, -5}) {
        LruCache<QByteArray> cache(capacity);
        EXPECT_EQ(cache.capacity(), 1);
        cache.insert(1, "one");
        cache.insert(2, "two");
        // With room for one key, inserting 2 pushes out 1.
        EXPECT_EQ(cache.keys(), (QList<uint>{2}));
        EXPECT_EQ(cache.object(2), "two");
    }
}
