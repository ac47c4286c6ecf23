// Base of the SDK's process-wide objects: made by the first caller, kept until exit or until
// their owner deletes them (the next use then makes a fresh one).
#pragma once

#include <atomic>
#include <mutex>

namespace NOVA {

template <class T>
class NOVASingleton {
public:
  // The instance, made on first use. Safe to call from any thread.
  static T* GetInstance() {
    T* p = s_pInstance.load(std::memory_order_acquire);
    if (p) return p;
    std::lock_guard<std::mutex> lock(CreateMutex());
    p = s_pInstance.load(std::memory_order_acquire);
    if (!p) {
      p = new T();
      s_pInstance.store(p, std::memory_order_release);
    }
    return p;
  }

  // The instance when one exists, without making one.
  static T* PeekInstance() { return s_pInstance.load(std::memory_order_acquire); }

  // Installs an instance made elsewhere (a test's, over a fake adapter) after deleting the
  // current one; the installed object is owned like one GetInstance made.
  static void ReplaceInstance(T* p) {
    DestroyInstance();
    std::lock_guard<std::mutex> lock(CreateMutex());
    s_pInstance.store(p, std::memory_order_release);
  }

  // Deletes the instance; the next GetInstance makes a new one.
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
