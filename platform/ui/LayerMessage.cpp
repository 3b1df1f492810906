#include "LayerMessage.h"

#include "ICurrentApplication.h"

IString LayerMessage::text(unsigned long id, std::initializer_list<IString> inserts) {
  return ICurrentApplication::current().messageText(id, inserts);
}
