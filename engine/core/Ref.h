#pragma once
// Ref<T>: a handle to a scene object or component that reads as empty once its target is destroyed.

#include <memory>

namespace engine {

class Object;
class Component;
class SceneObject;
void Destroy(Component* component);
void Destroy(SceneObject* object);

// Every object that a Ref may point to carries one of these; the object clears it as it dies.
struct Liveness {
    Object* target = nullptr;
};

class Object {
  public:
    Object() : _liveness(std::make_shared<Liveness>(Liveness{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _liveness->target = nullptr; }

    const std::shared_ptr<Liveness>& liveness() const { return _liveness; }
    // True once Destroy was called on it (or an ancestor); it still exists until the frame ends.
    bool destroyPending() const { return _destroyPending; }

  protected:
    friend class World;
    friend class SceneObject;
    friend void Destroy(Component*);
    bool _destroyPending = false;

  private:
    std::shared_ptr<Liveness> _liveness;
};

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _liveness(target ? target->liveness() : nullptr) {}
    template <typename U>
    Ref(const Ref<U>& other) : _liveness(other.get() ? other.get()->liveness() : nullptr) {}

    T* get() const {
        return _liveness && _liveness->target ? static_cast<T*>(_liveness->target) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { _liveness.reset(); }

  private:
    std::shared_ptr<Liveness> _liveness;
};

}  // namespace engine
