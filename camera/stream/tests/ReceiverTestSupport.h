#pragma once

// Shared pieces of the receiver tests: a small image memory pool (created once per process), a
// TCP "camera" on the loopback stream port, and waiting helpers.

#include "KxMemoryPool.h"

#include "StreamTestPackets.h"

#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <cstdint>
#include <memory>
#include <random>

namespace stream_test {

// 40 blocks of 256 KiB (10 MiB in all); the pool is low at 4 free blocks.
inline constexpr uint32_t kPoolBlockBytes = 256 * 1024;
inline constexpr uint32_t kPoolBackoffBlocks = 4;

inline bool ensure_pool()
{
    static const bool created = KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, kPoolBlockBytes, kPoolBackoffBlocks);
    return created && KX_MEMPOOL::KxMemoryPool::PoolExists();
}

template <typename Predicate>
bool wait_for(Predicate predicate, int timeout_ms = 5000)
{
    return QTest::qWaitFor(predicate, timeout_ms);
}

// Listens on 127.0.0.1:3957 and writes stream bytes to the one receiver that connects.
class TcpCamera {
public:
    bool listen()
    {
        server_.setProxy(QNetworkProxy::NoProxy);
        return server_.listen(QHostAddress::LocalHost, 3957);
    }
    bool wait_connected(int timeout_ms = 5000)
    {
        return wait_for([this]() {
            if (!client_ && server_.hasPendingConnections())
                client_.reset(server_.nextPendingConnection());
            return static_cast<bool>(client_);
        }, timeout_ms);
    }
    void send(const Bytes& bytes)
    {
        client_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        client_->flush();
    }
    // Writes in pieces of 1 byte to 64 KiB, letting the event loop run between them.
    void send_split(const Bytes& bytes, std::mt19937& rng)
    {
        std::uniform_real_distribution<double> log_size(0.0, 16.0);
        std::size_t at = 0;
        while (at < bytes.size()) {
            std::size_t n = std::clamp<std::size_t>(static_cast<std::size_t>(std::exp2(log_size(rng))), 1, 65536);
            n = std::min(n, bytes.size() - at);
            client_->write(reinterpret_cast<const char*>(bytes.data() + at), static_cast<qint64>(n));
            client_->flush();
            at += n;
            QCoreApplication::processEvents();
        }
    }
    void close()
    {
        if (client_)
            client_->disconnectFromHost();
    }

private:
    QTcpServer server_;
    std::unique_ptr<QTcpSocket> client_;
};

}  // namespace stream_test
