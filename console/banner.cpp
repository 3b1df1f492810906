/*
 * banner: draws the words of its command line in big letters on standard
 * output, each word cut into blocks of at most nine characters.
 */

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "code_page.h"
#include "glyph_table.h"

static void print_usage(const char *progname, bool utf8);
static void add_box_line(std::string &box, std::string line);
static void print_glyph_group(std::string_view group);
static void check_output();

/* The longest word that is drawn, counted in codes. */
constexpr size_t MAX_WORD = 255;
constexpr size_t GROUP_SIZE = 9;
constexpr size_t BOX_WIDTH = 51;
constexpr char LOGO_INK = '\xB1';	/* medium shade in code page 437 */

static const char *const logo[] = {
	"    ###",
	"   #   # # ## #   #  ### ###   ##",
	"   #   # ##   #   # #  # #  # ####",
	"   #   # #     # #  #  # #  # #",
	"    ###  #      #    ### #  #  ###",
};

int
main(int argc, char *argv[])
try {
	/* Only the character set of the locale matters here. */
	setlocale(LC_CTYPE, "");
	bool utf8 = locale_is_utf8();
	atexit(check_output);

	if (argc < 2) {
		print_usage(argc > 0 ? argv[0] : "banner", utf8);
		return 0;
	}
	/* Banners are long; a large buffer saves most write calls. */
	static char outbuf[1 << 16];
	setvbuf(stdout, outbuf, _IOFBF, sizeof(outbuf));

	init_glyph_table();
	for (int i = 1; i < argc; i++) {
		std::string codes = utf8 ? cp437_from_utf8(argv[i]) : argv[i];

		/* A refused word is a failure, whatever was printed before. */
		if (codes.size() > MAX_WORD) {
			printf("Expression %d exceeds the maximum of %d characters.\n\n",
			    i, static_cast<int>(MAX_WORD));
			return 1;
		}
		for (size_t p = 0; p < codes.size(); p += GROUP_SIZE)
			print_glyph_group(std::string_view(codes).substr(p, GROUP_SIZE));
	}
	return 0;
} catch (const std::system_error &e) {
	/* A conversion that iconv cannot open; what was printed stays. */
	fflush(stdout);
	fprintf(stderr, "banner: %s\n", e.what());
	return 1;
}

static void
print_usage(const char *progname, bool utf8)
{
	const std::string rule = std::string(3, ' ') + std::string(47, '_');
	std::string box;	/* code page 437 */

	add_box_line(box, rule);
	for (std::string row : logo) {
		std::replace(row.begin(), row.end(), '#', LOGO_INK);
		add_box_line(box, row);
	}
	add_box_line(box, "");
	add_box_line(box, "   UNIX-style banner creation software for");
	add_box_line(box, "   OS/2, DOS, and Windows (TM).");
	add_box_line(box, "   (C) The Orvane authors");
	add_box_line(box, "   Source and notes: see the README of Orvane.");
	add_box_line(box, "   Questions and faults: the project's issues.");
	add_box_line(box, rule);
	add_box_line(box, "");

	putchar('\n');
	fputs((utf8 ? utf8_from_cp437(box) : box).c_str(), stdout);
	printf("   Usage: %s <word 1> ... <word n>\n\n", progname);
}

static void
add_box_line(std::string &box, std::string line)
{
	line.resize(BOX_WIDTH, ' ');
	box += line;
	box += '\n';
}

/*
 * Prints the group's seven rows and an empty line with one write.  A code
 * without a glyph has empty cells and so takes no width.
 */
static void
print_glyph_group(std::string_view group)
{
	char block[GLYPH_ROWS * (GROUP_SIZE * GLYPH_WIDTH + 1) + 1];
	size_t len = 0;

	for (int row = 0; row < GLYPH_ROWS; row++) {
		for (unsigned char code : group) {
			const char *cell = glyph_table[code][row];
			if (cell[0] != '\0') {
				memcpy(block + len, cell, GLYPH_WIDTH);
				len += GLYPH_WIDTH;
			}
		}
		block[len++] = '\n';
	}
	block[len++] = '\n';
	fwrite(block, 1, len, stdout);
}

/*
 * Runs at exit, whichever way the program ends: output that never reached
 * the user is a failure.  The error state also tells of a write that failed
 * before the last flush.  SIGPIPE keeps its usual action, so a closed pipe
 * ends the program quietly at the write that finds it closed.
 */
static void
check_output()
{
	if (fflush(stdout) == 0 && !ferror(stdout))
		return;
	fprintf(stderr, "banner: write error: %s\n", strerror(errno));
	std::_Exit(1);
}
