// The registries that turn handles into objects. A handle is the 1-based index of a slot; closing an
// object empties its slot (the lowest empty slot is reused first) and the registry never shrinks.
//
// One library-wide shared mutex guards both registries: creating and closing hold it exclusively while
// they change a slot; every other call holds it shared only while it copies its object's shared
// pointer, then works on the copy, so a close never frees an object that another call is using.
#pragma once

#include "tvk_internal.h"

#include <memory>
#include <shared_mutex>
#include <vector>

namespace TVK_INTERNAL {

std::shared_mutex& registryMutex();

template <typename T>
class HandleRegistry {
public:
    // Caller holds registryMutex() exclusively.
    KXP_HANDLE add(std::shared_ptr<T> object)
    {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i]) {
                slots[i] = std::move(object);
                return KXP_HANDLE(i + 1);
            }
        }
        slots.push_back(std::move(object));
        return KXP_HANDLE(slots.size());
    }

    // Caller holds registryMutex() (shared is enough). Null for handle 0, out of range or empty.
    std::shared_ptr<T> find(KXP_HANDLE handle) const
    {
        if (handle == 0 || handle > slots.size())
            return nullptr;
        return slots[handle - 1];
    }

    // Caller holds registryMutex() exclusively. Empties the slot and hands its object over.
    std::shared_ptr<T> take(KXP_HANDLE handle)
    {
        if (handle == 0 || handle > slots.size())
            return nullptr;
        return std::move(slots[handle - 1]);
    }

    size_t size() const { return slots.size(); }

private:
    std::vector<std::shared_ptr<T>> slots;
};

}  // namespace TVK_INTERNAL
