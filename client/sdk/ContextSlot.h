// Where a process-wide object owned by a layer's context (sdk/ObjectContext.h) is kept: its
// accessor makes it on first use while the layer's gate allows, the context deletes it.
#pragma once

#include <atomic>
#include <mutex>
#include <typeinfo>

namespace NOVA {

// One object of a context: made through its own accessor, deleted, and looked at.
struct ContextObject {
  const char* name;
  bool (*make)();
  void (*destroy)();
  bool (*alive)();
};

template <class T>
T* MakeContextObject() {
  return new T();
}

// The object of class T; `MayCreate` is the gate of T's layer, `Make` makes the object (for a
// class whose constructor only a friend may call). Safe to call from any thread.
template <class T, bool (*MayCreate)(const std::type_info&), T* (*Make)() = &MakeContextObject<T>>
class TContextSlot {
public:
  // The object, made on first use; null while the gate refuses.
  static T* Get() {
    T* p = s_pObject.load(std::memory_order_acquire);
    if (p) return p;
    // Asked before the lock: a refusal is logged, and logging may ask for this very class.
    if (!MayCreate(typeid(T))) return nullptr;
    std::lock_guard<std::mutex> lock(Mutex());
    p = s_pObject.load(std::memory_order_acquire);
    if (!p) {
      p = Make();
      s_pObject.store(p, std::memory_order_release);
    }
    return p;
  }
  static T* Peek() { return s_pObject.load(std::memory_order_acquire); }
  // Deletes the object; while the gate allows, the next Get makes a new one.
  static void Destroy() {
    T* p = nullptr;
    {
      std::lock_guard<std::mutex> lock(Mutex());
      p = s_pObject.exchange(nullptr, std::memory_order_acq_rel);
    }
    delete p;
  }
  // Keeps an object made elsewhere in place of the current one (deleted); while the gate
  // refuses, the object is deleted instead.
  static void Replace(T* p) {
    Destroy();
    if (!MayCreate(typeid(T))) {
      delete p;
      return;
    }
    std::lock_guard<std::mutex> lock(Mutex());
    s_pObject.store(p, std::memory_order_release);
  }
  // Forgets the object when it is the one kept (its owner deletes it).
  static void Release(T* p) { s_pObject.compare_exchange_strong(p, nullptr, std::memory_order_acq_rel); }

  // The context's entry for the class.
  static constexpr ContextObject Entry(const char* name) {
    return ContextObject{name, [] { return Get() != nullptr; }, &Destroy, [] { return Peek() != nullptr; }};
  }

private:
  static std::mutex& Mutex() {
    static std::mutex m;
    return m;
  }
  static inline std::atomic<T*> s_pObject{nullptr};
};

}  // namespace NOVA
