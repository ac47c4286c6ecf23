// The game side's singleton base: the object's constructor makes it the class's one instance,
// its destructor withdraws it. The owner creates and deletes the object.
#pragma once

template <class T>
class LMSingleton {
public:
  // The live instance, or null before it is made and after it is deleted.
  static T* GetInstancePtr() { return s_pInstance ? static_cast<T*>(s_pInstance) : nullptr; }

  LMSingleton(const LMSingleton&) = delete;
  LMSingleton& operator=(const LMSingleton&) = delete;

protected:
  // The base is stored, not T*: while the base is being built the object is no T yet.
  LMSingleton() { s_pInstance = this; }
  ~LMSingleton() {
    if (s_pInstance == this) s_pInstance = nullptr;
  }

private:
  static inline LMSingleton* s_pInstance = nullptr;
};
