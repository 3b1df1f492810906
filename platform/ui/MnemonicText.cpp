/*
 * Maps mnemonic marks one character at a time, then converts the code page 437 result to a
 * QString.
 */
#include "MnemonicText.h"

#include "CodePageText.h"
#include "IString.h"

QString withMnemonicMark(std::string_view cp437) {
  IString marked;
  for (const char c : cp437) {
    if (c == '&')
      marked += "&&";
    else
      marked += c == '~' ? '&' : c;
  }
  return toQString(marked);
}
