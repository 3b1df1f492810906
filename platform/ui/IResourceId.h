#pragma once

#include "IDynamicLinkLibrary.h"

// A resource by its number within one resource library.
class IResourceId {
public:
  IResourceId(unsigned long id,
              const IDynamicLinkLibrary& library = IDynamicLinkLibrary::programModule())
      : number(id), library(library) {}

  unsigned long id() const { return number; }
  const IDynamicLinkLibrary& resourceLibrary() const { return library; }

private:
  unsigned long number;
  IDynamicLinkLibrary library;
};
