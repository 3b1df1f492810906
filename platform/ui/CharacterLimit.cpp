/*
 * Counts the input in code points and removes the excess one character per step from just before
 * the cursor, which moves back with each cut.
 */
#include "CharacterLimit.h"

CharacterLimit::CharacterLimit(unsigned long limit, QObject* parent)
    : QValidator(parent), maximum(limit) {}

QValidator::State CharacterLimit::validate(QString& input, int& position) const {
  auto excess = static_cast<long long>(input.toUcs4().size()) - static_cast<long long>(maximum);
  for (; excess > 0 && position > 0; --excess) {
    // A surrogate pair counts once, so both its units go together.
    const bool pair = position > 1 && input[position - 1].isLowSurrogate() &&
                      input[position - 2].isHighSurrogate();
    const int length = pair ? 2 : 1;
    position -= length;
    input.remove(position, length);
  }
  return excess > 0 ? Invalid : Acceptable;
}
