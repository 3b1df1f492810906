/*
 * Looks up layer message texts in the current application's message module.
 */
#include "LayerMessage.h"

#include "ICurrentApplication.h"

std::string LayerMessage::text(unsigned long id, std::initializer_list<MessageInsert> inserts) {
  return ICurrentApplication::current().messageText(id, inserts);
}
