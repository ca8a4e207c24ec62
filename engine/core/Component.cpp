/*
 * Carries out the enabling, sequence and message parts of a behaviour. Enable and disable notices
 * go out only while the owner is active in its hierarchy, and started sequences are held by handle
 * so that they stop with the component.
 */
#include "engine/core/Component.h"

#include "engine/core/ExceptionGuard.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() {
    StopAllSequences();
}

Transform& Component::transform() const {
    return _owner->transform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already stored; without an active owner only the notices are skipped.
    if (!_owner || !_owner->activeInHierarchy()) return;
    if (enabled) Runtime::Current().world().NoteNewComponent();
    if (enabled)
        OnEnable();
    else
        OnDisable();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _owner && _owner->activeInHierarchy() && !_destroyPending;
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // Handles of finished sequences are dropped here, so the list does not grow with each start.
    std::erase_if(_sequences, [](const SequenceHandle& h) { return !h.running(); });
    auto handle = Runtime::Current().sequences().Start(this, std::move(sequence));
    if (handle.running()) _sequences.push_back(handle);
    return handle;
}

void Component::StopSequence(const SequenceHandle& handle) {
    handle.Stop();
}

void Component::StopAllSequences() {
    for (auto& h : _sequences) h.Stop();
    _sequences.clear();
}

bool Component::HandleMessage(const std::string& method, const std::string& argument) {
    auto it = _handlers.find(method);
    if (it == _handlers.end()) return false;
    auto handler = it->second;  // the handler may replace itself
    // The result stays true even if the handler throws: it says that a handler was registered, not
    // that it succeeded.
    ExceptionGuard::Run(this, method, [&] { handler(argument); });
    return true;
}

}  // namespace engine
