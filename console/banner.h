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
 * The platform's part.  word_codes returns how many code page 437 codes
 * (one per character, none of them NUL) the word of the command line has,
 * and writes them with a NUL into codes when they fit in room.  print_box
 * prints text of code page 437 codes to standard output, as the console
 * shows them.
 */
size_t word_codes(const char *word, char *codes, size_t room);
void print_box(const char *box);

#endif
