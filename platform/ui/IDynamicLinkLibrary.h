#pragma once

#include <QPixmap>
#include <memory>

#include "IString.h"

class ModuleRegistration;

// A module of resources loaded by name: the file <name>.rcc in the program's own directory,
// never the current one. Objects for one module share one registration, which ends with the
// last of them. A module holds its bitmaps as <id>.xpm and its string table as strings.txt,
// lines of "id<TAB>text" in UTF-8.
class IDynamicLinkLibrary {
public:
  // Throws a recoverable IAccessError when the module cannot be loaded.
  explicit IDynamicLinkLibrary(const char* moduleName);

  // The program's own module: resources compiled into the program under "/program".
  static const IDynamicLinkLibrary& programModule();

  const IString& name() const;
  // Throws IInvalidRequest when the module has no bitmap `id`.
  QPixmap loadBitmap(unsigned long id) const;
  // Text in code page 437; a missing entry reads as "".
  IString loadString(unsigned long id) const;

private:
  explicit IDynamicLinkLibrary(std::shared_ptr<const ModuleRegistration> registration);

  std::shared_ptr<const ModuleRegistration> registration;
};
