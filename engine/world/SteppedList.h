#pragma once
// The components of one kind in a runtime, stepped together with the frame time in one frame
// phase. A destroyed member leaves a null slot that the next step drops; a step may add members.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/world/RuntimeLocal.h"

namespace engine {

template <class T, void (T::*Advance)(float)>
struct SteppedList {
    std::vector<T*> items;

    void Step(Runtime& rt) {
        std::erase(items, nullptr);
        const float dt = static_cast<float>(rt.delta());
        for (size_t i = 0; i < items.size(); ++i)
            if (T* item = items[i]; item && item->isActiveAndEnabled()) (item->*Advance)(dt);
    }

    // Puts `item` on the current runtime's list of kind `List` unless `slot` already holds one.
    template <class List>
    static void Join(T* item, std::weak_ptr<List>& slot, FramePhase phase) {
        if (!slot.expired()) return;
        auto list = RuntimeLocal<List>::Get(phase);
        list->items.push_back(item);
        slot = list;
    }

    template <class List>
    static void Leave(T* item, const std::weak_ptr<List>& slot) {
        if (auto list = slot.lock())
            std::replace(list->items.begin(), list->items.end(), item, static_cast<T*>(nullptr));
    }
};

}  // namespace engine
