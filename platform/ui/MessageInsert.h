#pragma once

#include <QString>
#include <string>

#include "IString.h"

// An insert of one of the layer's messages (see LayerMessage.h), held as the host's text, UTF-8:
// either text of the program, in code page 437, or the host's own text, such as a file's name,
// which code page 437 may not be able to spell and which so stays whole.
class MessageInsert {
public:
  MessageInsert(const char* cp437);
  MessageInsert(const IString& cp437);
  MessageInsert(const QString& host);

  const std::string& text() const { return utf8; }

private:
  std::string utf8;
};

// A file's name as an insert: the host's name, decoded as the toolkit decodes file names.
MessageInsert shownName(const char* fileName);
