#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

// One block of camera memory, addressed by its selector: READMEM and WRITEMEM name a buffer, not a
// place in a flat memory map (so 0xE948 with 52 bytes, 0xE94C with 16 bytes and the register 0xE950
// do not overlap).
struct MemoryBufferDecl {
    uint32_t selector = 0;
    QString name;
    int size_bytes = 0; // the largest content; reads of more bytes are padded with zeros
    bool writable = false;
    QByteArray content;
};

class MemoryBuffers {
public:
    void declare(const MemoryBufferDecl& decl);
    bool contains(uint32_t selector) const { return buffers.contains(selector); }
    // Exactly `count` bytes from the start of the buffer, zero-padded; nothing for an unknown
    // selector.
    std::optional<QByteArray> read(uint32_t selector, int count) const;
    // Replaces the buffer's content. Returns the acknowledge status.
    uint16_t write(uint32_t selector, const QByteArray& data);
    std::optional<QByteArray> content(uint32_t selector) const;

private:
    QMap<uint32_t, MemoryBufferDecl> buffers;
};

} // namespace emu
