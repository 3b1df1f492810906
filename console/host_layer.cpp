/*
 * banner's layer on Linux and Windows, whose command line and console carry
 * UTF-8 text (on Linux, in a UTF-8 locale): each word becomes code page 437
 * codes before it is drawn and the usage box becomes UTF-8 again.  Output
 * that never reached the user makes the run a failure.
 */

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "banner.h"
#include "code_page.h"
#include "host_layer.h"

namespace {

bool utf8;
int write_error;	/* errno of the first write that failed, or 0 */

/* Keeps the reason of the first failed write: errno moves on with later calls. */
void
note_write(bool written)
{
	if (!written && write_error == 0)
		write_error = errno;
}

/*
 * Returns the run's status, or 1 when standard output did not take all of
 * the output.  The error state also tells of a write that failed outside
 * this layer, whose reason is not known.  SIGPIPE keeps its usual action, so
 * a closed pipe ends the program quietly at the write that finds it closed.
 */
int
checked_output(int status)
{
	note_write(fflush(stdout) == 0);
	if (write_error != 0)
		fprintf(stderr, "banner: write error: %s\n", strerror(write_error));
	else if (ferror(stdout))
		fputs("banner: write error\n", stderr);
	else
		return status;
	return 1;
}

/* Runs the steps; a conversion that the system cannot make ends them. */
int
run_steps(int argc, char *argv[])
try {
	return banner(argc, argv);
} catch (const std::system_error &e) {
	/* What was printed stays. */
	note_write(fflush(stdout) == 0);
	fprintf(stderr, "banner: %s\n", e.what());
	return 1;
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
	note_write(fputs(utf8 ? utf8_from_cp437(box).c_str() : box, stdout) >= 0);
}

void
print_block(const char *block, size_t len)
{
	note_write(fwrite(block, 1, len, stdout) == len);
}

int
run_banner(int argc, char *argv[])
{
	/* Only the character set of the locale matters here. */
	setlocale(LC_CTYPE, "");
	utf8 = locale_is_utf8();
	/* Banners are long; a large buffer saves most write calls. */
	static char outbuf[1 << 16];
	setvbuf(stdout, outbuf, _IOFBF, sizeof(outbuf));

	return checked_output(run_steps(argc, argv));
}
