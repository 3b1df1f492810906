/*
 * banner's code page on DOS: the command line and the console are code page
 * 437 already, so every byte of a word is its code and the usage box prints
 * as it is.
 */

#include <stdio.h>
#include <string.h>

#include "banner.h"

size_t
word_codes(const char *word, char *codes, size_t room)
{
	size_t n = strlen(word);

	if (n < room)
		memcpy(codes, word, n + 1);
	return n;
}

void
print_box(const char *box)
{
	fputs(box, stdout);
}
