#pragma once

#include <QByteArrayView>
#include <QString>

namespace emu {

// The SHA-256 of a frame's bytes in lower-case hex, as the stream log carries it. Worked out with
// libcrypto, which uses the processor's SHA instructions where there are any: a stream at gigabit
// rate digests over a hundred megabytes a second, several times what a plain C implementation does.
QString frame_digest(QByteArrayView bytes);

} // namespace emu
