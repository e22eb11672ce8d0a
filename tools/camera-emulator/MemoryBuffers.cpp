/*
 * Keeps blocks of camera memory in a map by selector and serves reads and writes on them. A
 * selector has to be declared before the other calls find it. write() obeys the writable flag and
 * the size limit, while set_content() ignores the flag and cuts its data to size; both restart
 * sequential reading at 0.
 */
#include "MemoryBuffers.h"

#include "RegisterMap.h"
#include "ZcpConstants.h"

namespace emu {

namespace Z = KX_COMM::ZCP;

void MemoryBuffers::declare(const MemoryBufferDecl& decl)
{
    MemoryBufferDecl stored = decl;
    stored.content = decl.content.left(decl.size_bytes);
    buffers.insert(decl.selector, stored);
}

std::optional<QByteArray> MemoryBuffers::read(uint32_t selector, int count)
{
    const auto found = buffers.find(selector);
    if (found == buffers.end())
        return std::nullopt;
    QByteArray data;
    if (found->sequential) {
        data = found->content.mid(found->read_position, count);
        // Summed in qsizetype so a large count cannot overflow int, and held at the content's end:
        // 10 bytes read 8 at a time give 8 bytes, then 2 and six zeros, then zeros.
        found->read_position = static_cast<int>(std::min<qsizetype>(found->read_position + qsizetype(count), found->content.size()));
    } else {
        data = found->content.left(count);
    }
    data.append(QByteArray(count - data.size(), '\0'));
    return data;
}

uint16_t MemoryBuffers::write(uint32_t selector, const QByteArray& data)
{
    const auto found = buffers.find(selector);
    if (found == buffers.end())
        return Z::GEV_STATUS_INVALID_ADDRESS;
    if (!found->writable)
        return RegisterMap::GEV_STATUS_WRITE_PROTECT;
    // Data that is too long is refused whole; the old content and read position stay.
    if (data.size() > found->size_bytes)
        return Z::GEV_STATUS_INVALID_PARAMETER;
    found->content = data;
    found->read_position = 0;
    return Z::GEV_STATUS_SUCCESS;
}

bool MemoryBuffers::set_content(uint32_t selector, const QByteArray& data)
{
    const auto found = buffers.find(selector);
    if (found == buffers.end())
        return false;
    found->content = data.left(found->size_bytes);
    found->read_position = 0;
    return true;
}

std::optional<QByteArray> MemoryBuffers::content(uint32_t selector) const
{
    const auto found = buffers.constFind(selector);
    return found == buffers.cend() ? std::nullopt : std::optional<QByteArray>(found->content);
}

} // namespace emu
