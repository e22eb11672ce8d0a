#pragma once

#include <QByteArrayView>
#include <QString>

struct evp_md_ctx_st;

namespace emu {

// The SHA-256 of a frame's bytes in lower-case hex, as the stream log carries it. Worked out with
// libcrypto, which uses the processor's SHA instructions where there are any: a stream at gigabit
// rate digests over a hundred megabytes a second, several times what a plain C implementation does.
QString frame_digest(QByteArrayView bytes);

// The same SHA-256 worked out piece by piece (a session's digest, block after block), with
// libcrypto as frame_digest.
class RunningDigest {
public:
    RunningDigest();
    ~RunningDigest();
    RunningDigest(const RunningDigest&) = delete;
    RunningDigest& operator=(const RunningDigest&) = delete;

    void add(QByteArrayView bytes);
    // The digest of everything added, in lower-case hex; adds nothing more after it.
    QString result();

private:
    ::evp_md_ctx_st* context;
};

} // namespace emu
