/*
 * banner's text on DOS: the command line and the console are code page 437
 * already, so every byte of a word is its code and the usage box prints as
 * it is.
 */

#include <stdio.h>
#include <string.h>

#include "banner.h"

const char *
word_codes(const char *word, size_t *count)
{
	*count = strlen(word);
	return word;
}

void
print_box(const char *box)
{
	fputs(box, stdout);
}

/* The C library's fwrite would leave out the carriage returns. */
void
print_block(const char *block, size_t len)
{
	(void)len;
	fputs(block, stdout);
}
