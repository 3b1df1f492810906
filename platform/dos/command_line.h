#ifndef COMMAND_LINE_H
#define COMMAND_LINE_H

/*
 * Splits a DOS command line in place into at most max words and returns
 * their number.  Blanks and tabs separate words; a double quote opens or
 * closes a phrase whose blanks and tabs belong to the word, and the quotes
 * themselves are dropped ("" is an empty word); a backslash directly before
 * a double quote stands for a literal double quote.
 */
int split_command_line(char *line, char *words[], int max);

#endif
