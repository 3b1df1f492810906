/*
 * The DOS start-up of banner.  The C library's own start-up gives "C" as
 * argument 0 and cuts a quoted phrase at its blanks, so the words are read
 * here from the command line in the program segment prefix, and argument 0
 * is the program file's full path, which DOS puts after the environment.
 */

#include <stdio.h>
#include <dos.h>

#include "banner.h"
#include "command_line.h"

enum {
	TAIL_LENGTH = 0x80,	/* where the prefix holds the command line */
	TAIL = 0x81,
	LINE_SIZE = 128,	/* 126 characters at most, and a carriage return */
	MAX_WORDS = LINE_SIZE / 2,
	PATH_SIZE = 128,
	ENVIRONMENT_SIZE = 0x8000
};

static void read_command_line(char *line);
static void read_program_path(char *path);
static unsigned int skip_string(unsigned int offset);

int
main(void)
{
	static char line[LINE_SIZE], path[PATH_SIZE];
	static char *args[1 + MAX_WORDS + 1];
	int count, status;

	read_program_path(path);
	read_command_line(line);
	args[0] = path;
	count = 1 + split_command_line(line, args + 1, MAX_WORDS);
	args[count] = NULL;

	status = banner(count, args);
	/* DOS tells of a full disk only as a short write, without a reason. */
	if (fflush(stdout) != 0 || ferror(stdout)) {
		fputs("banner: write error\n", stderr);
		return 1;
	}
	return status;
}

static void
read_command_line(char *line)
{
	int length, i;

	__set_es(__psp);
	length = __peek_es(TAIL_LENGTH);
	for (i = 0; i < length && i < LINE_SIZE - 1; i++) {
		line[i] = (char)__peek_es(TAIL + i);
		if (line[i] == '\r')
			break;
	}
	line[i] = '\0';
}

/*
 * The environment is a run of strings ended by an empty one; from DOS 3 on,
 * a count of 1 and the program file's path follow it.
 */
static void
read_program_path(char *path)
{
	unsigned int offset = 0;
	int i = 0;

	__set_es(__envseg);
	while (offset < ENVIRONMENT_SIZE && __peek_es(offset) != 0)
		offset = skip_string(offset);
	if (offset < ENVIRONMENT_SIZE && __deek_es(offset + 1) == 1) {
		offset += 3;
		for (; i < PATH_SIZE - 1 && __peek_es(offset + i) != 0; i++)
			path[i] = (char)__peek_es(offset + i);
	}
	path[i] = '\0';
}

/* Returns the offset after the NUL of the environment string at offset. */
static unsigned int
skip_string(unsigned int offset)
{
	while (offset < ENVIRONMENT_SIZE && __peek_es(offset) != 0)
		offset++;
	return offset + 1;
}
