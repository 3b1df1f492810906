/*
 * Runs BANNER.COM in DOSBox.  One DOSBox start runs a batch file that calls
 * the program once for each case, each time with its output in a file of
 * its own and its status recorded by the batch file, since DOSBox's own
 * status is always 0.  The outputs are the blocks that the Linux program's
 * test expects, with DOS's line ends.
 */

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "expected_blocks.h"

extern char **environ;

namespace fs = std::filesystem;

namespace {

struct dos_case {
	const char *name;
	std::string words;	/* as the batch file hands them to BANNER.COM */
	std::string expected;	/* with "\n" for DOS's line end */
	int status;
	int loadfix = 0;	/* KiB that LOADFIX takes from DOS's memory first, or 0 */
};

const dos_case cases[] = {
	{ "Word", "Hi", block({ H, i }), 0 },
	{ "TwoWords", "AB C", block({ A, B }) + block({ C }), 0 },
	{ "TabBetweenWords", "AB\tC", block({ A, B }) + block({ C }), 0 },
	{ "QuotedPhrase", "\"H i\" C", block({ H, blank, i }) + block({ C }), 0 },
	{ "EscapedQuote", "H\\\"i", block({ H, quote, i }), 0 },
	{ "EmptyWord", "\"\"", "", 0 },
	{ "EmptyWordBetween", "C \"\" C", block({ C }) + block({ C }), 0 },
	{ "TenCharacters", std::string(10, 'H'), block(copies(H, 9)) + block({ H }), 0 },
	/* Ç and é have glyphs; the box-drawing character 200 has none. */
	{ "HighCodes", "\x80\x82 \xC8", block({ c_cedilla, e_acute }) + std::string(8, '\n'), 0 },
	/*
	 * DOSBox leaves about 633 KiB, and BANNER.COM needs about 26 KiB: 5 KiB
	 * of prefix and code, 19 KiB of data and BSS (mostly the glyph table)
	 * and 2 KiB of stack.  Each block left is about 1 KiB or more off that.
	 */
	{ "JustEnoughMemory27K", "Hi", block({ H, i }), 0, 606 },
	/* All but the stack fits. */
	{ "TooLittleMemory25K", "Hi", "", 1, 608 },
	/* The stack would lie in the glyph table. */
	{ "TooLittleMemory22K", "Hi", "", 1, 611 },
	/* Clearing the BSS would run past the block. */
	{ "TooLittleMemory17K", "Hi", "", 1, 616 },
};

/*
 * Big enough for DOSBox to find the disk full: it writes through a buffer
 * of its own, and a write error that shows only when DOSBox closes the file
 * never reaches the program.
 */
const std::string long_word(120, 'H');

/* The path that DOS gives BANNER.COM as argument 0 when it runs from C:'s root. */
const char *const dos_path = "C:\\BANNER.COM";

std::string
read_file(const fs::path &path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

void
write_file(const fs::path &path, const std::string &text)
{
	std::ofstream(path, std::ios::binary) << text;
}

std::string
dos_text(const std::string &text)
{
	std::string dos;
	for (char c : text) {
		if (c == '\n')
			dos += '\r';
		dos += c;
	}
	return dos;
}

/*
 * Runs the program file with the arguments (argument 0 first), its standard
 * output and standard error into the file given; returns its exit status, or
 * -1.
 */
int
run(const std::string &file, const std::vector<std::string> &args,
    const fs::path &output, const std::vector<std::string> &extra_env = {})
{
	std::vector<std::string> env(extra_env);
	for (char **e = environ; *e != nullptr; e++)
		env.push_back(*e);
	std::vector<char *> argv, envp;
	for (const std::string &a : args)
		argv.push_back(const_cast<char *>(a.c_str()));
	argv.push_back(nullptr);
	for (std::string &e : env)
		envp.push_back(e.data());
	envp.push_back(nullptr);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
	    O_WRONLY | O_CREAT | O_TRUNC, 0644);
	posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
	pid_t pid;
	int spawned = posix_spawnp(&pid, file.c_str(), &actions, nullptr,
	    argv.data(), envp.data());
	posix_spawn_file_actions_destroy(&actions);
	int status;
	if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

/*
 * The one DOSBox start, before every test: drive C: is a folder of its own
 * with BANNER.COM and the batch file, and drive D: a full disk where one can
 * be mounted.
 */
class DosBoxRun : public testing::Environment {
public:
	fs::path dir;		/* drive C: */
	fs::path full_disk;	/* drive D:, or empty */
	std::string no_full_disk;	/* why there is no drive D: */
	std::string log;	/* what DOSBox printed */

	void SetUp() override;
	void TearDown() override;

	/* Whether DOSBox ran the batch file to its end. */
	bool ran() const { return fs::exists(dir / "DONE.TXT"); }
	/* The status of the run whose files are named so. */
	int status(const std::string &name) const;

private:
	void mount_full_disk();
	std::string batch_file() const;
};

void
DosBoxRun::SetUp()
{
	char name[] = "/tmp/banner-dos-XXXXXX";
	ASSERT_NE(mkdtemp(name), nullptr) << strerror(errno);
	dir = name;
	fs::copy_file(BANNER_COM, dir / "BANNER.COM");
	mount_full_disk();

	std::string config = "[cpu]\ncycles=max\n[autoexec]\n";
	config += "mount c \"" + dir.string() + "\"\n";
	if (!full_disk.empty())
		config += "mount d \"" + full_disk.string() + "\"\n";
	config += "c:\ncall RUN.BAT\nexit\n";
	write_file(dir / "dosbox.conf", config);
	write_file(dir / "RUN.BAT", batch_file());

	run("timeout", { "timeout", "60", DOSBOX, "-conf", (dir / "dosbox.conf").string(),
	    "-noconsole" }, dir / "dosbox.log",
	    { "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy" });
	log = read_file(dir / "dosbox.log");
}

/*
 * A tmpfs of one page, filled up.  Mounting needs a right that a container
 * may not give.
 */
void
DosBoxRun::mount_full_disk()
{
	fs::path mount_point = dir.string() + "-full";
	fs::create_directory(mount_point);
	if (mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=4k") != 0) {
		no_full_disk = std::string("cannot mount a tmpfs: ") + strerror(errno);
		fs::remove(mount_point);
		return;
	}
	full_disk = mount_point;
	std::ofstream filler(full_disk / "FILLER", std::ios::binary);
	const std::string page(4096, '\0');
	while (filler.write(page.data(), page.size()) && filler.flush())
		;
}

/*
 * Each run writes its output to NAME.TXT and its status, one line for 0 and
 * one more for each errorlevel reached, to NAME.ST on C:.  The status file is
 * made first, since DOSBox makes the file of a redirection even when the
 * condition before it is false.  The redirection comes first, since DOSBox's
 * shell would take it as part of a word after a backslash and a quote.  A run
 * in little memory has LOADFIX hold the memory below it until it has ended.
 */
std::string
DosBoxRun::batch_file() const
{
	struct batch_run {
		std::string name, words;
		int loadfix;
	};
	std::vector<batch_run> runs = { { "USAGE", "", 0 } };
	for (size_t n = 0; n < std::size(cases); n++)
		runs.push_back({ "CASE" + std::to_string(n), cases[n].words, cases[n].loadfix });
	if (!full_disk.empty())
		runs.push_back({ "D:\\FULL", long_word, 0 });

	std::string batch = "@echo off\r\n";
	for (const batch_run &r : runs) {
		std::string status = "C:\\" + r.name.substr(r.name.rfind('\\') + 1) + ".ST";
		if (r.loadfix != 0)
			batch += "loadfix -" + std::to_string(r.loadfix) + " >NUL\r\n";
		batch += "echo 0 >" + status + "\r\n";
		batch += ">" + r.name + ".TXT BANNER.COM " + r.words + "\r\n";
		batch += "if errorlevel 1 echo 1 >>" + status + "\r\n";
		batch += "if errorlevel 2 echo 2 >>" + status + "\r\n";
		if (r.loadfix != 0)
			batch += "loadfix -f >NUL\r\n";
	}
	return batch + "echo done >DONE.TXT\r\n";
}

int
DosBoxRun::status(const std::string &name) const
{
	std::string lines = read_file(dir / (name + ".ST"));
	return static_cast<int>(std::count(lines.begin(), lines.end(), '\n')) - 1;
}

void
DosBoxRun::TearDown()
{
	if (!full_disk.empty()) {
		umount2(full_disk.c_str(), MNT_DETACH);
		fs::remove(full_disk);
	}
	fs::remove_all(dir);
}

DosBoxRun *const dosbox = static_cast<DosBoxRun *>(
    testing::AddGlobalTestEnvironment(new DosBoxRun));

class BannerInDosBox : public testing::TestWithParam<size_t> {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(dosbox->ran()) << "DOSBox did not run the batch file:\n"
		    << dosbox->log;
	}
};

TEST_P(BannerInDosBox, MatchesByteForByte)
{
	const dos_case &c = cases[GetParam()];
	const std::string name = "CASE" + std::to_string(GetParam());
	const std::string expected = dos_text(c.expected);
	const std::string got = read_file(dosbox->dir / (name + ".TXT"));

	EXPECT_EQ(dosbox->status(name), c.status);
	EXPECT_EQ(got, expected) << "--- expected ---\n" << expected << "--- got ---\n" << got;
}

INSTANTIATE_TEST_SUITE_P(Banner, BannerInDosBox, testing::Range<size_t>(0, std::size(cases)),
    [](const testing::TestParamInfo<size_t> &info) { return cases[info.param].name; });

/* The usage box and line, with the program file's path, as the Linux program prints them. */
TEST_F(BannerInDosBox, UsageAsOnLinux)
{
	const fs::path linux_output = dosbox->dir / "linux.txt";
	ASSERT_EQ(run(BANNER_PATH, { dos_path }, linux_output, { "LC_ALL=C" }), 0);
	const std::string expected = dos_text(read_file(linux_output));
	const std::string got = read_file(dosbox->dir / "USAGE.TXT");

	EXPECT_EQ(dosbox->status("USAGE"), 0);
	EXPECT_EQ(got, expected) << "--- expected ---\n" << expected << "--- got ---\n" << got;
}

/* Output that the full disk did not take makes the run a failure; what was written stays. */
TEST_F(BannerInDosBox, FullDiskIsAFailure)
{
	if (dosbox->full_disk.empty())
		GTEST_SKIP() << dosbox->no_full_disk << "; the full disk is not tried";
	const std::string expected = dos_text(repeat(block(copies(H, 9)), 13) +
	    block(copies(H, 3)));
	const std::string got = read_file(dosbox->full_disk / "FULL.TXT");

	EXPECT_EQ(dosbox->status("FULL"), 1);
	EXPECT_LT(got.size(), expected.size());
	EXPECT_EQ(expected.compare(0, got.size(), got), 0) << "not the start of the output:\n" << got;
}

/*
 * A .COM program is loaded whole into one segment of 64 KiB, after a prefix
 * of 256 bytes.  The glyph table is filled at run time, not carried.
 */
TEST(BannerCom, FitsInOneSegment)
{
	const auto size = fs::file_size(BANNER_COM);
	EXPECT_LE(size, 65536u - 256u);
	EXPECT_LT(size, sizeof(char[256][7][9])) << "the file carries the glyph table";
}

}
