// Base of the SDK's process-wide objects: made by the first caller, owned by the SDK context
// (sdk/SdkContext.h), which makes them in a fixed order and deletes them in reverse at shut-down.
#pragma once

#include <typeinfo>

#include "sdk/ContextSlot.h"

namespace NOVA {

// False, with the refusal logged once per class, while the SDK context shuts down and after
// it has: a late callback must not bring an object back.
bool SdkContextMayCreate(const std::type_info& type);

template <class T>
class NOVASingleton {
  // A class may keep its constructor for its friend NOVASingleton<T>.
  static T* Make() { return new T(); }
  using Slot = TContextSlot<T, &SdkContextMayCreate, &NOVASingleton::Make>;

public:
  // The instance, made on first use; null once the SDK context has shut down. Safe to call
  // from any thread.
  static T* GetInstance() { return Slot::Get(); }

  // The instance when one exists, without making one.
  static T* PeekInstance() { return Slot::Peek(); }

  // Installs an instance made elsewhere (a test's, over a fake adapter) after deleting the
  // current one; the installed object is owned like one GetInstance made. After shut-down the
  // object is deleted instead.
  static void ReplaceInstance(T* p) { Slot::Replace(p); }

  // Deletes the instance; while the SDK runs the next GetInstance makes a new one.
  static void DestroyInstance() { Slot::Destroy(); }

protected:
  NOVASingleton() = default;
  // Clears the kept pointer when the instance is deleted by its owner.
  virtual ~NOVASingleton() {
    // Compared as base pointers: a cast down to T is not allowed once T's part is gone.
    T* current = Slot::Peek();
    if (current && static_cast<NOVASingleton*>(current) == this) Slot::Release(current);
  }
  NOVASingleton(const NOVASingleton&) = delete;
  NOVASingleton& operator=(const NOVASingleton&) = delete;
};

}  // namespace NOVA
