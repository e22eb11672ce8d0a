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
    // Each READMEM returns the next piece of the content (from its start again after a new
    // content); past the end zeros.
    bool sequential = false;
    int read_position = 0;
};

class MemoryBuffers {
public:
    void declare(const MemoryBufferDecl& decl);
    bool contains(uint32_t selector) const { return buffers.contains(selector); }
    // Exactly `count` bytes from the start of the buffer (a sequential one: from where the last read
    // ended), zero-padded; nothing for an unknown selector.
    std::optional<QByteArray> read(uint32_t selector, int count);
    // Replaces the buffer's content. Returns the acknowledge status.
    uint16_t write(uint32_t selector, const QByteArray& data);
    std::optional<QByteArray> content(uint32_t selector) const;
    // The camera's own new content (any buffer, writable or not); false for an unknown selector.
    bool set_content(uint32_t selector, const QByteArray& data);

private:
    QMap<uint32_t, MemoryBufferDecl> buffers;
};

} // namespace emu
