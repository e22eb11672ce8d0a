#include "TransferCache.h"

#include "FrameDigest.h"

namespace emu {

namespace {

// Sends the frames of a complete store again.
class ReplaySource final : public FrameSource {
public:
    explicit ReplaySource(std::shared_ptr<const TransferCache::Store> store)
        : store(std::move(store))
    {
    }
    bool next(StreamFrame& frame) override
    {
        if (at >= store->frames.size())
            return false;
        frame = store->frames[at++];
        return true;
    }
    QJsonObject summary() const override { return store->summary; }

private:
    std::shared_ptr<const TransferCache::Store> store;
    std::size_t at = 0;
};

// Passes the frames of the real source on, each with its digest, and keeps them; the store is
// complete once the source has no more.
class RecordingSource final : public FrameSource {
public:
    RecordingSource(std::unique_ptr<FrameSource> source, std::shared_ptr<TransferCache::Store> store)
        : source(std::move(source))
        , store(std::move(store))
    {
    }
    bool next(StreamFrame& frame) override
    {
        if (!source->next(frame)) {
            store->summary = source->summary();
            store->complete.store(true, std::memory_order_release);
            return false;
        }
        frame.digest = frame_digest(frame.bytes);
        store->frames.push_back(frame);
        return true;
    }
    QJsonObject summary() const override { return source->summary(); }

private:
    std::unique_ptr<FrameSource> source;
    std::shared_ptr<TransferCache::Store> store;
};

} // namespace

std::unique_ptr<FrameSource> TransferCache::wrap(const Key& key, std::unique_ptr<FrameSource> source)
{
    if (!source)
        return source;
    if (store && store->complete.load(std::memory_order_acquire) && store->key == key)
        return std::make_unique<ReplaySource>(store);
    // a new transfer, or one that did not run to its end: made again and kept
    store = std::make_shared<Store>();
    store->key = key;
    return std::make_unique<RecordingSource>(std::move(source), store);
}

} // namespace emu
