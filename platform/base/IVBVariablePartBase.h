#pragma once

#include "IObserver.h"
#include "IVBVariableClassBase.h"

// The base of a variable part for objects of class Target: the variable's notifier, its
// auto-delete word, and an observer part with which it watches the object it holds.
template <class Target>
class IVBVariablePartBase : public IVBVariableClassBase, public IObserver {
public:
  using TargetType = Target;
};
