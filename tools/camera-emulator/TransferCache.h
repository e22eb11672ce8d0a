#pragma once

// The frames of a camera's last save transfer (mode 3) or session (mode 8), kept so that the same
// transfer asked for again is sent from memory instead of being rendered, encoded and digested once
// more. For benchmarks of the program's receiving and saving, which must not measure the
// emulator's own rendering. Opt-in per camera: "stream": {"transfer_cache": true}; a cache holds
// one whole transfer (about 600 MB for 300 frames of 2 MB).

#include "FrameSource.h"

#include <QByteArray>

#include <atomic>
#include <memory>
#include <vector>

namespace emu {

class TransferCache {
public:
    // What makes two transfers the same: the stream mode, the registers the transfer was made from
    // and the capture record it carries.
    struct Key {
        std::vector<uint32_t> values;
        QByteArray record;
        bool operator==(const Key& other) const = default;
    };

    // The source for a transfer: the cached frames when the last transfer with this key ran to its
    // end, else `source`, whose frames (with their digests) are kept as they are made.
    std::unique_ptr<FrameSource> wrap(const Key& key, std::unique_ptr<FrameSource> source);

    // Filled by the stream's worker thread as it makes the frames; `complete` is set last, so once it
    // reads true the frames and the summary are whole and no longer change.
    struct Store {
        Key key;
        std::vector<StreamFrame> frames;
        QJsonObject summary;
        std::atomic<bool> complete = false;
    };

private:
    std::shared_ptr<Store> store;
};

} // namespace emu
