#pragma once

#include <cstdint>

// One word that travels with a notification: a number or a pointer.
class IEventData {
public:
  IEventData() = default;
  IEventData(unsigned long number) : word(number) {}
  template <class T>
  explicit IEventData(T* pointer) : word(reinterpret_cast<std::uintptr_t>(pointer)) {}

  unsigned long asUnsignedLong() const { return static_cast<unsigned long>(word); }
  void* asPointer() const { return reinterpret_cast<void*>(word); }

private:
  std::uintptr_t word = 0;
};
