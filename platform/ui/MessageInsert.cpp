/*
 * Converts every insert to UTF-8 once, when it is made: program text through hostText from code
 * page 437, host text straight from QString.
 */
#include "MessageInsert.h"

#include <QFile>

#include "CodePageText.h"

MessageInsert::MessageInsert(const char* cp437) : utf8(hostText(cp437)) {}

MessageInsert::MessageInsert(const IString& cp437) : utf8(hostText(cp437)) {}

MessageInsert::MessageInsert(const QString& host) : utf8(host.toStdString()) {}

MessageInsert shownName(const char* fileName) {
  // The decoded QString becomes an insert through the host-text constructor.
  return QFile::decodeName(fileName);
}
