#pragma once

#include <QValidator>

// Holds a line edit to a number of characters, each Unicode character counting once since it
// becomes one code page 437 code; QLineEdit's own maximum counts UTF-16 units, two for a
// character such as U+1F600. What goes beyond the limit is cut just before the cursor, where an
// edit ends: typing into a full field adds nothing, and a long paste keeps its start.
class CharacterLimit : public QValidator {
public:
  CharacterLimit(unsigned long limit, QObject* parent);

  State validate(QString& input, int& position) const override;
  unsigned long limit() const { return maximum; }

private:
  unsigned long maximum;
};
