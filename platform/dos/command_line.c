#include <stddef.h>	/* bcc takes const only after a library header */

#include "command_line.h"

int
split_command_line(char *line, char *words[], int max)
{
	const char *in = line;
	char *out = line;	/* never ahead of in */
	int count = 0, in_word = 0, quoted = 0;

	for (; *in != '\0'; in++) {
		if ((*in == ' ' || *in == '\t') && !quoted) {
			if (in_word)
				*out++ = '\0';
			in_word = 0;
			continue;
		}
		if (!in_word) {
			if (count == max)
				break;
			words[count++] = out;
			in_word = 1;
		}
		if (*in == '\\' && in[1] == '"')
			*out++ = *++in;
		else if (*in == '"')
			quoted = !quoted;
		else
			*out++ = *in;
	}
	if (in_word)
		*out = '\0';
	return count;
}
