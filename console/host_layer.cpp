/*
 * banner's layer on Linux and Windows, whose command line and console carry
 * UTF-8 text (on Linux, in a UTF-8 locale): each word becomes code page 437
 * codes before it is drawn and the usage box becomes UTF-8 again.  Output
 * that never reached the user makes the run a failure.
 */

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "banner.h"
#include "code_page.h"

namespace {

bool utf8;

/*
 * Runs at exit, whichever way the program ends.  The error state also tells
 * of a write that failed before the last flush, but errno has moved on
 * since, so only a failure of the last flush itself comes with its reason.
 * SIGPIPE keeps its usual action, so a closed pipe ends the program quietly
 * at the write that finds it closed.
 */
void
check_output()
{
	if (fflush(stdout) != 0)
		fprintf(stderr, "banner: write error: %s\n", strerror(errno));
	else if (ferror(stdout))
		fputs("banner: write error\n", stderr);
	else
		return;
	std::_Exit(1);
}

}

const char *
word_codes(const char *word, size_t *count)
{
	static std::string codes;

	if (utf8)
		codes = cp437_from_utf8(word);
	else
		codes = word;
	*count = codes.size();
	return codes.c_str();
}

void
print_box(const char *box)
{
	fputs(utf8 ? utf8_from_cp437(box).c_str() : box, stdout);
}

void
print_block(const char *block, size_t len)
{
	fwrite(block, 1, len, stdout);
}

int
main(int argc, char *argv[])
try {
	/* Only the character set of the locale matters here. */
	setlocale(LC_CTYPE, "");
	utf8 = locale_is_utf8();
	atexit(check_output);
	/* Banners are long; a large buffer saves most write calls. */
	static char outbuf[1 << 16];
	setvbuf(stdout, outbuf, _IOFBF, sizeof(outbuf));

	return banner(argc, argv);
} catch (const std::system_error &e) {
	/* A conversion that the system cannot make; what was printed stays. */
	fflush(stdout);
	fprintf(stderr, "banner: %s\n", e.what());
	return 1;
}
