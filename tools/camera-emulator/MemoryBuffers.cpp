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

std::optional<QByteArray> MemoryBuffers::read(uint32_t selector, int count) const
{
    const auto found = buffers.constFind(selector);
    if (found == buffers.cend())
        return std::nullopt;
    QByteArray data = found->content.left(count);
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
    if (data.size() > found->size_bytes)
        return Z::GEV_STATUS_INVALID_PARAMETER;
    found->content = data;
    return Z::GEV_STATUS_SUCCESS;
}

std::optional<QByteArray> MemoryBuffers::content(uint32_t selector) const
{
    const auto found = buffers.constFind(selector);
    return found == buffers.cend() ? std::nullopt : std::optional<QByteArray>(found->content);
}

} // namespace emu
