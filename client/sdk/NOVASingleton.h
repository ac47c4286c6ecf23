// Base of the SDK's process-wide objects: made by the first caller, owned by the SDK context
// (sdk/SdkContext.h), which makes them in a fixed order and deletes them in reverse at shut-down.
#pragma once

#include <atomic>
#include <mutex>
#include <typeinfo>

namespace NOVA {

// False, with the refusal logged once per class, while the SDK context shuts down and after
// it has: a late callback must not bring an object back.
bool SdkContextMayCreate(const std::type_info& type);

template <class T>
class NOVASingleton {
public:
  // The instance, made on first use; null once the SDK context has shut down. Safe to call
  // from any thread.
  static T* GetInstance() {
    T* p = s_pInstance.load(std::memory_order_acquire);
    if (p) return p;
    std::lock_guard<std::mutex> lock(CreateMutex());
    p = s_pInstance.load(std::memory_order_acquire);
    if (!p && SdkContextMayCreate(typeid(T))) {
      p = new T();
      s_pInstance.store(p, std::memory_order_release);
    }
    return p;
  }

  // The instance when one exists, without making one.
  static T* PeekInstance() { return s_pInstance.load(std::memory_order_acquire); }

  // Installs an instance made elsewhere (a test's, over a fake adapter) after deleting the
  // current one; the installed object is owned like one GetInstance made. After shut-down the
  // object is deleted instead.
  static void ReplaceInstance(T* p) {
    DestroyInstance();
    if (!SdkContextMayCreate(typeid(T))) {
      delete p;
      return;
    }
    std::lock_guard<std::mutex> lock(CreateMutex());
    s_pInstance.store(p, std::memory_order_release);
  }

  // Deletes the instance; while the SDK runs the next GetInstance makes a new one.
  static void DestroyInstance() {
    T* p = nullptr;
    {
      std::lock_guard<std::mutex> lock(CreateMutex());
      p = s_pInstance.exchange(nullptr, std::memory_order_acq_rel);
    }
    delete p;
  }

protected:
  NOVASingleton() = default;
  // Clears the global pointer when the instance is deleted by its owner.
  virtual ~NOVASingleton() {
    // Compared as base pointers: a cast down to T is not allowed once T's part is gone.
    T* current = s_pInstance.load(std::memory_order_acquire);
    if (current && static_cast<NOVASingleton*>(current) == this) {
      s_pInstance.compare_exchange_strong(current, nullptr, std::memory_order_acq_rel);
    }
  }
  NOVASingleton(const NOVASingleton&) = delete;
  NOVASingleton& operator=(const NOVASingleton&) = delete;

private:
  static std::mutex& CreateMutex() {
    static std::mutex m;
    return m;
  }
  static inline std::atomic<T*> s_pInstance{nullptr};
};

}  // namespace NOVA
