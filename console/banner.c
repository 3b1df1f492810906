/*
 * banner: draws the words of its command line in big letters on standard
 * output, each word cut into blocks of at most nine characters.
 */

#include <stdio.h>
#include <string.h>

#include "banner.h"
#include "glyph_table.h"

static void print_usage(const char *progname);
static char *add_box_line(char *line, const char *text);
static void print_glyph_group(const char *group, size_t n);

enum {
	MAX_WORD = 255,		/* the longest word that is drawn, in codes */
	GROUP_SIZE = 9,
	BOX_WIDTH = 51
};

/* The logo's '#' prints as the medium shade of code page 437. */
#define LOGO_INK '\xB1'

/* Three blanks and 47 underscores. */
static const char rule[] =
    "   _______________________________________________";

/* The usage box, one entry a line, each written as BOX_WIDTH columns. */
static const char *const box_lines[] = {
	rule,
	"    ###",
	"   #   # # ## #   #  ### ###   ##",
	"   #   # ##   #   # #  # #  # ####",
	"   #   # #     # #  #  # #  # #",
	"    ###  #      #    ### #  #  ###",
	"",
	"   UNIX-style banner creation software for",
	"   OS/2, DOS, and Windows (TM).",
	"   (C) The Orvane authors",
	"   Source and notes: see the README of Orvane.",
	"   Questions and faults: the project's issues.",
	rule,
	""
};

#define BOX_LINES (sizeof(box_lines) / sizeof(box_lines[0]))

int
banner(int argc, char *argv[])
{
	const char *codes;
	size_t n, p, len;
	int i;

	if (argc < 2) {
		print_usage(argc > 0 ? argv[0] : "banner");
		return 0;
	}
	init_glyph_table();
	for (i = 1; i < argc; i++) {
		codes = word_codes(argv[i], &n);

		/* A refused word is a failure, whatever was printed before. */
		if (n > MAX_WORD) {
			printf("Expression %d exceeds the maximum of %d characters.\n\n",
			    i, (int)MAX_WORD);
			return 1;
		}
		for (p = 0; p < n; p += len) {
			len = n - p;
			if (len > GROUP_SIZE)
				len = GROUP_SIZE;
			print_glyph_group(codes + p, len);
		}
	}
	return 0;
}

static void
print_usage(const char *progname)
{
	char box[BOX_LINES * (BOX_WIDTH + 1) + 1];
	char *end = box;
	size_t i;

	for (i = 0; i < BOX_LINES; i++)
		end = add_box_line(end, box_lines[i]);
	*end = '\0';

	putchar('\n');
	print_box(box);
	printf("   Usage: %s <word 1> ... <word n>\n\n", progname);
}

/* Writes one box line of the text, padded with blanks; returns its end. */
static char *
add_box_line(char *line, const char *text)
{
	char c;
	int col;

	for (col = 0; col < BOX_WIDTH; col++) {
		c = *text != '\0' ? *text++ : ' ';
		line[col] = c == '#' ? LOGO_INK : c;
	}
	line[BOX_WIDTH] = '\n';
	return line + BOX_WIDTH + 1;
}

/*
 * Prints the seven rows of the group's n codes and an empty line with one
 * call.  A code without a glyph has empty cells and so takes no width.
 */
static void
print_glyph_group(const char *group, size_t n)
{
	char block[GLYPH_ROWS * (GROUP_SIZE * GLYPH_WIDTH + 1) + 2];
	const char *c, *cell;
	size_t len = 0;
	int row;

	for (row = 0; row < GLYPH_ROWS; row++) {
		for (c = group; c < group + n; c++) {
			cell = glyph_table[(unsigned char)*c][row];
			if (cell[0] != '\0') {
				memcpy(block + len, cell, GLYPH_WIDTH);
				len += GLYPH_WIDTH;
			}
		}
		block[len++] = '\n';
	}
	block[len++] = '\n';
	block[len] = '\0';
	print_block(block, len);
}
