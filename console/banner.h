#ifndef BANNER_H
#define BANNER_H

#include <stddef.h>

/*
 * banner's own steps and what they need of the platform.  Every build
 * compiles them, the DOS build with a compiler that takes only early C, so
 * this is C that is also C++.
 */

/*
 * Draws the words of the command line (argument 0 is the program's path,
 * shown only in the usage line) and returns the exit status.  Called by the
 * platform's start-up.
 */
int banner(int argc, char *argv[]);

/*
 * The platform's part, for standard output as text.  word_codes returns the
 * code page 437 codes of a word of the command line, one per character, and
 * sets *count to their number; they stay valid until the next call.
 * print_box prints text of code page 437 codes as the console shows it.
 * print_block prints a block of glyph rows, len characters ended by a NUL.
 */
const char *word_codes(const char *word, size_t *count);
void print_box(const char *box);
void print_block(const char *block, size_t len);

#endif
