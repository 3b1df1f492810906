/*
 * Runs the banner program at BANNER_PATH as a child process and checks what it writes, against
 * blocks built glyph by glyph in expected_blocks.h. run_banner sets the locale through LC_ALL
 * alone, picks where standard output goes, and collects the output, the errors and either the exit
 * status or the ending signal. A parameterized table covers how words split into blocks of at most
 * nine characters, the 255-character limit and how text becomes code page 437 in either locale.
 * Further tests cover the usage box, writes that fail, a broken pipe and a missing code page 437
 * converter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "expected_blocks.h"

// The test's own environment, which run_banner copies into the child's.
extern char **environ;

namespace {

struct run_result {
	std::string output;
	std::string errors;	/* standard error */
	int status;		/* -1 when a signal ended the program */
	// Stays 0 when the program exited normally.
	int signal;
};

/*
 * Where the program's standard output goes.  A full pipe takes one page and
 * is read only after the program has ended; writing to it fails at once
 * instead of waiting.
 */
enum class output_to { pipe, closed_pipe, full_pipe, dev_full, nowhere };

// Reads until end of file or a read error, then closes fd; end of file comes only after every
// write end is closed, so run_banner closes its own copies before calling this.
std::string
read_all(int fd)
{
	std::string text;
	char buf[4096];
	ssize_t n;
	while ((n = read(fd, buf, sizeof(buf))) > 0)
		text.append(buf, n);
	close(fd);
	return text;
}

/*
 * Runs banner with the given argument 0 and words under the locale, with
 * SIGPIPE at its default action as a shell leaves it.
 */
run_result
run_banner(const std::string &name, const std::vector<std::string> &words,
    const std::string &locale, output_to out = output_to::pipe,
    std::vector<std::string> env = {})
{
	// Drops every LC_ and LANG variable, LANGUAGE included, so only the LC_ALL added next decides
	// the child's locale; extras passed in env stay in front.
	for (char **e = environ; *e != nullptr; e++)
		if (std::strncmp(*e, "LC_", 3) != 0 && std::strncmp(*e, "LANG", 4) != 0)
			env.push_back(*e);
	env.push_back("LC_ALL=" + locale);

	// These point into env and into the caller's strings, which live until the spawn; name is
	// passed as argument 0, which the usage box and the error messages print back.
	std::vector<char *> envp, argv;
	for (std::string &s : env)
		envp.push_back(s.data());
	envp.push_back(nullptr);
	argv.push_back(const_cast<char *>(name.c_str()));
	for (const std::string &w : words)
		argv.push_back(const_cast<char *>(w.c_str()));
	argv.push_back(nullptr);

	// ADD_FAILURE marks the test failed but lets the run go on.
	int outs[2], errs[2];
	if (pipe(outs) != 0 || pipe(errs) != 0)
		ADD_FAILURE() << "pipe failed";
	// With its only read end closed before the spawn, the child's first write to the pipe gets a
	// broken pipe; -1 tells the later steps not to close or read it.
	if (out == output_to::closed_pipe) {
		close(outs[0]);
		outs[0] = -1;
	}
	// A 4096-byte pipe whose write end is non-blocking; the flag belongs to the open file, which
	// the child shares through dup2, so a write to the full pipe fails with EAGAIN instead of
	// waiting.
	if (out == output_to::full_pipe &&
	    (fcntl(outs[1], F_SETPIPE_SZ, 4096) < 0 ||
	    fcntl(outs[1], F_SETFL, O_NONBLOCK) != 0))
		ADD_FAILURE() << "cannot make the pipe small and non-blocking";
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	switch (out) {
	case output_to::pipe:
	case output_to::closed_pipe:
	case output_to::full_pipe:
		posix_spawn_file_actions_adddup2(&actions, outs[1], STDOUT_FILENO);
		break;
	// Writes to /dev/full fail with ENOSPC.
	case output_to::dev_full:
		posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
		    "/dev/full", O_WRONLY, 0);
		break;
	// Standard output closed in the child, so writes to it fail with EBADF.
	case output_to::nowhere:
		posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
		break;
	}
	// Errors always go to the pipe, whatever happens to standard output.
	posix_spawn_file_actions_adddup2(&actions, errs[1], STDERR_FILENO);
	// File actions run in order, so these closes come after the dup2 entries; the child keeps the
	// pipes only as descriptors 1 and 2.
	posix_spawn_file_actions_addclose(&actions, outs[1]);
	posix_spawn_file_actions_addclose(&actions, errs[0]);
	posix_spawn_file_actions_addclose(&actions, errs[1]);
	if (outs[0] >= 0)
		posix_spawn_file_actions_addclose(&actions, outs[0]);
	posix_spawnattr_t attributes;
	posix_spawnattr_init(&attributes);
	// A signal the test process ignores stays ignored across exec; resetting SIGPIPE to its
	// default lets a broken pipe end the child as it would under a shell.
	sigset_t default_signals;
	sigemptyset(&default_signals);
	sigaddset(&default_signals, SIGPIPE);
	posix_spawnattr_setsigdefault(&attributes, &default_signals);
	posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
	pid_t pid;
	int spawned = posix_spawn(&pid, BANNER_PATH, &actions, &attributes,
	    argv.data(), envp.data());
	posix_spawnattr_destroy(&attributes);
	posix_spawn_file_actions_destroy(&actions);
	// The parent's write ends must be closed or read_all would never see end of file.
	close(outs[1]);
	close(errs[1]);

	run_result result{ "", "", -1, 0 };
	// With the full pipe, errors are read to end of file first, which waits for the child to end,
	// so the one-page pipe is never drained while the child writes; otherwise output is read first
	// so a large output never stalls the child.
	if (out == output_to::full_pipe)
		result.errors = read_all(errs[0]);
	if (outs[0] >= 0)
		result.output = read_all(outs[0]);
	if (out != output_to::full_pipe)
		result.errors = read_all(errs[0]);
	// Even when the spawn fails the pipes are read, and return at once since no child holds their
	// write ends.
	if (spawned != 0) {
		ADD_FAILURE() << "cannot run " << BANNER_PATH;
		return result;
	}
	int status;
	waitpid(pid, &status, 0);
	if (WIFEXITED(status))
		result.status = WEXITSTATUS(status);
	if (WIFSIGNALED(status))
		result.signal = WTERMSIG(status);
	return result;
}

// name becomes the test's name through the lambda at the instantiation, so it has to be a valid
// test name.
struct output_case {
	const char *name;
	std::vector<std::string> words;
	const char *locale;
	std::string expected;
	int status;
};

// Lets failure messages name the case instead of printing its bytes.
void
PrintTo(const output_case &c, std::ostream *os)
{
	*os << c.name;
}

class BannerOutput : public testing::TestWithParam<output_case> {};

TEST_P(BannerOutput, MatchesByteForByte)
{
	const output_case &c = GetParam();
	run_result r = run_banner("banner", c.words, c.locale);

	EXPECT_EQ(r.status, c.status);
	EXPECT_EQ(r.output, c.expected)
	    << "--- expected ---\n" << c.expected << "--- got ---\n" << r.output;
	// Even the over-long cases, which end with status 1, leave standard error empty: their message
	// is part of the expected output.
	EXPECT_EQ(r.errors, "");
}

// One character over the 255 limit.
const std::string H256(256, 'H');
const std::string too_long_third =
    "Expression 3 exceeds the maximum of 255 characters.\n\n";
// A plane-14 character that code page 437 lacks.
const std::string tag_a = "\U000E0041";	/* the tag character of A */

// Each block holds at most nine characters: ten give 9 + 1, and 255 give 28 blocks of nine and one
// of three (28 × 9 + 3 = 255). GlyphlessGroup gives only the block's seven empty rows and its
// empty line, eight line ends, since no code in it has a glyph. Ten é are 20 bytes but ten codes
// under C.UTF-8, so 255 of them fit there but exceed the limit as 510 bytes in the C locale; 255
// tag characters plus H are 256 codes.
INSTANTIATE_TEST_SUITE_P(Banner, BannerOutput, testing::Values(
    output_case{ "Hi", { "Hi" }, "C", block({ H, i }), 0 },
    output_case{ "TwoWords", { "AB", "C" }, "C",
	block({ A, B }) + block({ C }), 0 },
    output_case{ "NineCharacters", { std::string(9, 'H') }, "C",
	block(copies(H, 9)), 0 },
    output_case{ "TenCharacters", { std::string(10, 'H') }, "C",
	block(copies(H, 9)) + block({ H }), 0 },
    output_case{ "EighteenCharacters", { std::string(18, 'H') }, "C",
	block(copies(H, 9)) + block(copies(H, 9)), 0 },
    output_case{ "MaximumWord", { std::string(255, 'H') }, "C",
	repeat(block(copies(H, 9)), 28) + block(copies(H, 3)), 0 },
    output_case{ "OverLongWord", { H256 }, "C",
	"Expression 1 exceeds the maximum of 255 characters.\n\n", 1 },
    output_case{ "OverLongThirdWordStopsTheRun", { "Hi", "AB", H256, "C" }, "C",
	block({ H, i }) + block({ A, B }) + too_long_third, 1 },
    output_case{ "EmptyWord", { "" }, "C", "", 0 },
    output_case{ "EmptyWordBetween", { "C", "", "C" }, "C",
	block({ C }) + block({ C }), 0 },
    output_case{ "GlyphlessGroup", { "\t\x01\xC8\xFF" }, "C", std::string(8, '\n'), 0 },
    output_case{ "TabTakesNoWidth", { "H\ti" }, "C", block({ H, i }), 0 },
    output_case{ "HighCodeAsByte", { "\x80" }, "C", block({ c_cedilla }), 0 },
    output_case{ "HighCodeFromUtf8", { "Ç" }, "C.UTF-8", block({ c_cedilla }), 0 },
    output_case{ "AccentFromUtf8", { "Café" }, "C.UTF-8",
	block({ C, a, f, e_acute }), 0 },
    /* Without a UTF-8 locale, é is its two bytes 195 (no glyph) and 169. */
    output_case{ "Utf8BytesInCLocale", { "Café" }, "C",
	block({ C, a, f, reversed_not }), 0 },
    output_case{ "InvalidUtf8TakenByteForByte", { "é\x80" }, "C.UTF-8",
	block({ reversed_not, c_cedilla }), 0 },
    output_case{ "UnmappableBecomesQuestionMark", { "H€中" }, "C.UTF-8",
	block({ H, question, question }), 0 },
    output_case{ "LimitCountsCodes", { repeat("é", 255) }, "C.UTF-8",
	repeat(block(copies(e_acute, 9)), 28) + block(copies(e_acute, 3)), 0 },
    output_case{ "LimitCountsBytesInCLocale", { repeat("é", 255) }, "C",
	"Expression 1 exceeds the maximum of 255 characters.\n\n", 1 },
    /* The graphics of codes 1 to 31 have no glyph; the house (127) has. */
    output_case{ "GraphicCharactersFromUtf8", { "☺H▼⌂" }, "C.UTF-8",
	block({ H, house }), 0 },
    output_case{ "TagCharacterBecomesQuestionMark", { "H" + tag_a }, "C.UTF-8",
	block({ H, question }), 0 },
    output_case{ "TagCharactersCountTowardsTheLimit", { repeat(tag_a, 255) + "H" },
	"C.UTF-8", "Expression 1 exceeds the maximum of 255 characters.\n\n", 1 }),
    [](const testing::TestParamInfo<output_case> &info) { return info.param.name; });

/* Splits text into its lines; the text must end in a line end. */
std::vector<std::string>
lines_of(const std::string &text)
{
	// Each line is returned without its line end, so two line ends in a row give an empty line.
	std::vector<std::string> lines;
	size_t start = 0, end;
	while ((end = text.find('\n', start)) != std::string::npos) {
		lines.push_back(text.substr(start, end - start));
		start = end + 1;
	}
	EXPECT_EQ(start, text.size()) << "text does not end in a line end";
	return lines;
}

TEST(Banner, UsageBox)
{
	// The shade is the single code page 437 byte in the C locale and ▒ as UTF-8 text in a UTF-8
	// locale.
	const std::string shade_byte = "\xB1", shade_utf8 = "▒";
	// No words, so the program prints the usage box; argument 0 with a space shows the usage line
	// prints it as given.
	run_result r = run_banner("./my banner", {}, "C");
	ASSERT_EQ(r.status, 0);

	// Three spaces, 47 underscores and one space: the box's width of 51, which every inner line is
	// padded to.
	const std::string rule = "   " + std::string(47, '_') + " ";
	const std::string empty(51, ' ');
	auto padded = [](std::string s) { s.resize(51, ' '); return s; };
	std::vector<std::string> lines = lines_of(r.output);
	ASSERT_EQ(lines.size(), 17u) << r.output;
	EXPECT_EQ(lines[0], "");
	EXPECT_EQ(lines[1], rule);
	// The logo rows are checked only for width, a three-space margin and being made of spaces and
	// at least one shade.
	for (int n = 2; n <= 6; n++) {
		const std::string &logo = lines[n];
		EXPECT_EQ(logo.size(), 51u) << logo;
		EXPECT_EQ(logo.substr(0, 3), "   ");
		EXPECT_EQ(logo.find_first_not_of(" " + shade_byte), std::string::npos) << logo;
		EXPECT_NE(logo.find(shade_byte), std::string::npos) << logo;
	}
	EXPECT_EQ(lines[7], empty);
	EXPECT_EQ(lines[8], padded("   UNIX-style banner creation software for"));
	EXPECT_EQ(lines[9], padded("   OS/2, DOS, and Windows (TM)."));
	// These rows are checked for width and for text starting at column 3, not for their words.
	for (int n = 10; n <= 12; n++) {
		EXPECT_EQ(lines[n].size(), 51u) << lines[n];
		EXPECT_EQ(lines[n].find_first_not_of(' '), 3u) << lines[n];
	}
	EXPECT_EQ(lines[13], rule);
	EXPECT_EQ(lines[14], empty);
	EXPECT_EQ(lines[15], "   Usage: ./my banner <word 1> ... <word n>");
	EXPECT_EQ(lines[16], "");

	/* In a UTF-8 locale the same box, with the shade as UTF-8 text. */
	std::string expected = r.output;
	// Each one-byte shade is replaced by three UTF-8 bytes, and p moves past all three before the
	// next search.
	for (size_t p = 0; (p = expected.find(shade_byte, p)) != std::string::npos;
	    p += shade_utf8.size())
		expected.replace(p, 1, shade_utf8);
	run_result utf8 = run_banner("./my banner", {}, "C.UTF-8");
	EXPECT_EQ(utf8.status, 0);
	EXPECT_EQ(utf8.output, expected);
}


/* Output that standard output refused is reported, on every path. */
TEST(Banner, LostOutputIsAWriteError)
{
	// Six words of 255 characters make 6 × 14512 = 87072 bytes of blocks: 28 blocks of 512 bytes
	// and one of 176 per word.
	const struct {
		const char *name;
		std::vector<std::string> words;
	} paths[] = {
		{ "blocks", { "Hi" } },
		{ "blocks beyond the output buffer", std::vector<std::string>(6, H256.substr(1)) },
		{ "usage box", {} },
		{ "over-long message", { H256 } },
	};
	// Each path is run once with each refused output, eight runs in all; the error named must be
	// the one the write got.
	const struct {
		output_to out;
		int error;
	} outputs[] = {
		{ output_to::dev_full, ENOSPC },
		{ output_to::nowhere, EBADF },
	};

	for (const auto &path : paths) {
		for (const auto &output : outputs) {
			SCOPED_TRACE(testing::Message() << path.name << ", " << strerror(output.error));
			run_result r = run_banner("banner", path.words, "C", output.out);
			EXPECT_EQ(r.status, 1);
			EXPECT_EQ(r.errors, std::string("banner: write error: ") +
			    strerror(output.error) + "\n");
		}
	}
}

/*
 * The reason of a write error is the failed write's, never one that errno
 * took up later.  Here 128 blocks fill the output buffer, the 129th
 * flushes it into the full pipe, which fails and drops the buffer, and then
 * the converter for the last word cannot be opened.
 */
TEST(Banner, WriteErrorGivesTheFailedWritesReason)
{
	// 129 words of nine characters are one 512-byte block each; 128 × 512 = 65536 bytes. The last
	// word needs the converter that the GCONV_PATH given here lacks.
	std::vector<std::string> words(129, std::string(9, 'H'));
	words.push_back("Ça");
	run_result r = run_banner("banner", words, "C.UTF-8", output_to::full_pipe,
	    { "GCONV_PATH=" GCONV_WITHOUT_CP437 });

	EXPECT_EQ(r.status, 1);
	// Searching back from the second-to-last byte skips the final line end; when there is only one
	// line, rfind gives npos and npos + 1 wraps to 0, the whole text.
	const std::string last_line = r.errors.substr(r.errors.rfind('\n', r.errors.size() - 2) + 1);
	EXPECT_EQ(last_line, std::string("banner: write error: ") + strerror(EAGAIN) + "\n");
}

TEST(Banner, BrokenPipeEndsTheProgramBySignal)
{
	// No status is expected: the program ends by SIGPIPE, so status stays -1, and nothing is
	// written to errors first.
	run_result r = run_banner("banner", { "Hi" }, "C", output_to::closed_pipe);
	EXPECT_EQ(r.signal, SIGPIPE);
	EXPECT_EQ(r.errors, "");
}

/*
 * Without the code page 437 converter, what was printed before still comes
 * out, one line says what failed, and the status is 1.  ASCII needs no
 * conversion.
 */
TEST(Banner, MissingConverterIsReported)
{
	// glibc's iconv looks for converters under GCONV_PATH.
	const std::vector<std::string> env = { "GCONV_PATH=" GCONV_WITHOUT_CP437 };
	const struct {
		const char *name;
		std::vector<std::string> words;
		std::string output;
		int status;
	} cases[] = {
		{ "word", { "Hi", "Ça", "C" }, block({ H, i }), 1 },
		{ "usage box", {}, "\n", 1 },
		{ "ASCII", { "Hi" }, block({ H, i }), 0 },
	};

	for (const auto &c : cases) {
		SCOPED_TRACE(c.name);
		run_result r = run_banner("banner", c.words, "C.UTF-8", output_to::pipe, env);
		EXPECT_EQ(r.status, c.status);
		EXPECT_EQ(r.output, c.output);
		if (c.status == 0) {
			EXPECT_EQ(r.errors, "");
		} else {
			// Checks the program's prefix first, so a wholly different message fails with a
			// clearer cause than the exact comparison below.
			EXPECT_EQ(r.errors.rfind("banner: ", 0), 0u) << r.errors;
			EXPECT_EQ(r.errors,
			    "banner: no converter for code page 437 is installed\n");
		}
	}
}

}
