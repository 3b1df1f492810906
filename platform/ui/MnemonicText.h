#pragma once

#include <QString>
#include <string_view>

// A control's or menu item's code page 437 text as the toolkit shows it: "~" marks the next
// letter as the mnemonic and becomes the toolkit's "&"; a literal "&" is doubled.
QString withMnemonicMark(std::string_view cp437);
