#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>

#include "DeviceOverride.h"
#include "IDeviceStream.h"
#include "Patience.h"
#include "SystemCallTrap.h"

namespace {
bool exists(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0;
}

std::string contentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What the program sends for a banner: the text, a form feed and a line end.
void printTo(IDeviceStream& device, const std::string& text) {
  device << text.c_str() << '\f' << std::endl;
}

class PrintDevice : public testing::Test {
protected:
  std::string path(const char* name) const { return directory.filePath(name).toStdString(); }

  QTemporaryDir directory;
};
} // namespace

TEST_F(PrintDevice, EveryLineFeedReachesTheDeviceAsCarriageReturnLineFeed) {
  std::string rows, rowsOnDevice;
  for (int row = 0; row < 1000; ++row) {  // more than the stream buffers at once
    rows += "********\n";
    rowsOnDevice += "********\r\n";
  }
  struct Case {
    std::string text;
    std::string sent;
  };
  const Case cases[] = {
      {"Hi", "Hi\f\r\n"},
      {"a\nb", "a\r\nb\f\r\n"},
      {"a\r\nb", "a\r\r\nb\f\r\n"},
      {"a\rb", "a\rb\f\r\n"},
      {"", "\f\r\n"},
      {"\xDB\x81\xFF\n", "\xDB\x81\xFF\r\n\f\r\n"},
      {rows, rowsOnDevice + "\f\r\n"},
  };
  const DeviceOverride printer("PRN", path("printer"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    {
      IDeviceStream device("PRN");
      printTo(device, c.text);
      EXPECT_FALSE(device.fail());
      EXPECT_EQ(contentsOf(path("printer")), c.sent);  // endl has handed everything over
    }
    EXPECT_EQ(contentsOf(path("printer")), c.sent);
  }
}

TEST_F(PrintDevice, EachDeviceNameWritesWhereItsVariablePoints) {
  const char* const names[] = {"PRN", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const DeviceOverride device(name, path(name));
    IDeviceStream stream(name);
    printTo(stream, name);
    EXPECT_FALSE(stream.fail());
    EXPECT_EQ(contentsOf(path(name)), name + std::string("\f\r\n"));
  }
}

TEST_F(PrintDevice, OpeningTruncatesWhatTheFileHeld) {
  { std::ofstream(path("lpt1")) << "an earlier, much longer banner\n"; }
  const DeviceOverride lpt1("LPT1", path("lpt1"));
  IDeviceStream device("LPT1");
  printTo(device, "Hi");
  device.close();
  EXPECT_FALSE(device.fail());
  EXPECT_EQ(contentsOf(path("lpt1")), "Hi\f\r\n");
}

TEST_F(PrintDevice, ADeviceThatCannotBeOpenedLeavesTheStreamFailedAndWritesNothing) {
  struct Case {
    std::string name;
    std::string pointedAt;  // the file its variable names, if any
    std::string notWritten;
  };
  const Case cases[] = {
      {"LPT2", path("missing/lpt2"), path("missing/lpt2")},
      // Only the eight device names are devices: neither a name nor its variable picks a file.
      {"LPT4", path("lpt4"), path("lpt4")},
      {"LPT1:", path("lpt1colon"), path("lpt1colon")},
      {"lpt1", path("lower"), path("lower")},
      {path("chosen"), "", path("chosen")},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DeviceOverride device(c.name, c.pointedAt);
    IDeviceStream stream(c.name);
    EXPECT_TRUE(stream.fail());
    printTo(stream, "Hi");
    stream.close();
    EXPECT_TRUE(stream.fail());
    EXPECT_FALSE(exists(c.notWritten));
  }
}

TEST_F(PrintDevice, ADeviceThatRefusesTheBytesTurnsTheStreamFailed) {
  if (!exists("/dev/full"))
    GTEST_SKIP() << "no /dev/full here";
  const DeviceOverride com1("COM1", "/dev/full");
  IDeviceStream device("COM1");
  EXPECT_FALSE(device.fail());
  printTo(device, "Hi");
  EXPECT_TRUE(device.fail());
}

TEST_F(PrintDevice, AMissingDeviceNodeIsNotMadeInPlaceOfTheDevice) {
  const std::string node = "/dev/lp2";  // LPT3 without a variable
  if (exists(node))
    GTEST_SKIP() << node << " exists here; a test does not print to a real device";
  const DeviceOverride lpt3("LPT3", "");
  {
    IDeviceStream device("LPT3");
    EXPECT_TRUE(device.fail());
    printTo(device, "Hi");
  }
  const bool made = exists(node);
  if (made)
    std::remove(node.c_str());
  EXPECT_FALSE(made);
}

// A device that nothing is ready to take output from, like a serial line without carrier, is
// a failure at once: the open never holds the window.
TEST_F(PrintDevice, ADeviceThatIsNotReadyFailsWithoutWaiting) {
  const std::string line = path("line");
  ASSERT_EQ(::mkfifo(line.c_str(), 0600), 0);
  const DeviceOverride serial("COM1", line);
  IDeviceStream device("COM1");
  EXPECT_TRUE(device.fail());
}

namespace {
// A terminal, such as a serial line, that a test can read what is sent to: the far end of a
// pseudo-terminal, and its near end held open so that its settings stay to be looked at.
class Terminal {
public:
  Terminal() : farEnd(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)) {
    if (farEnd >= 0 && ::grantpt(farEnd) == 0 && ::unlockpt(farEnd) == 0)
      name = ::ptsname(farEnd);
    nearEnd = ::open(name.c_str(), O_RDWR | O_NOCTTY);
  }
  ~Terminal() {
    ::close(nearEnd);
    ::close(farEnd);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool isOpen() const { return nearEnd >= 0; }
  const std::string& path() const { return name; }
  tcflag_t outputFlags() const {
    termios settings{};
    ::tcgetattr(nearEnd, &settings);
    return settings.c_oflag;
  }
  // What the line has been sent so far. The far end gets it a moment after it was written, so
  // a mark is written after it, and the bytes before the mark are what was sent.
  std::string received() const {
    const char mark = '\x01';
    if (::write(nearEnd, &mark, 1) != 1)
      return "(no mark could be written)";
    std::string bytes;
    char chunk[4096];
    pollfd data{farEnd, POLLIN, 0};
    while ((bytes.empty() || bytes.back() != mark) &&
           ::poll(&data, 1, patienceMilliseconds) > 0) {
      const ssize_t got = ::read(farEnd, chunk, sizeof chunk);
      if (got <= 0)
        break;
      bytes.append(chunk, static_cast<std::size_t>(got));
    }
    if (bytes.empty() || bytes.back() != mark)
      return bytes + "(no mark)";
    bytes.pop_back();
    return bytes;
  }

private:
  int farEnd;
  int nearEnd = -1;
  std::string name;
};
} // namespace

// A terminal's own output processing would turn each LF into CR LF once more.
TEST_F(PrintDevice, ATerminalGetsEveryByteAsSentAndKeepsItsSettings) {
  const Terminal line;
  if (!line.isOpen())
    GTEST_SKIP() << "no pseudo-terminal here";
  const tcflag_t before = line.outputFlags();
  ASSERT_NE(before & OPOST, 0u);
  const DeviceOverride com1("COM1", line.path());
  {
    IDeviceStream device("COM1");
    printTo(device, "a\nb\r\n\tc");
    device.close();
    EXPECT_FALSE(device.fail());
  }
  EXPECT_EQ(line.received(), "a\r\nb\r\r\n\tc\f\r\n");
  EXPECT_EQ(line.outputFlags(), before);
}

// Where the terminal refuses to leave the bytes alone, nothing is sent.
TEST_F(PrintDevice, ATerminalThatKeepsItsOutputProcessingGetsNothing) {
  const Terminal line;
  if (!line.isOpen())
    GTEST_SKIP() << "no pseudo-terminal here";
  const tcflag_t before = line.outputFlags();
  const DeviceOverride com1("COM1", line.path());
  const std::optional<SystemCallTrap::Run> run =
      SystemCallTrap{SYS_ioctl, SECCOMP_RET_ERRNO | EPERM, TCSETS}.run([] {
        IDeviceStream device("COM1");
        printTo(device, "Hi");
        return std::string(device.fail() ? "failed" : "printed");
      });
  if (!run)
    GTEST_SKIP() << "no system call may be trapped here";
  EXPECT_EQ(run->report, "failed");
  EXPECT_EQ(line.received(), "");
  EXPECT_EQ(line.outputFlags(), before);
}

// A print to the terminal that the program was started from, while the program runs in the
// background there, goes ahead instead of stopping the program.
TEST_F(PrintDevice, APrintToItsOwnTerminalFromTheBackgroundIsNotStopped) {
  const Terminal line;
  if (!line.isOpen())
    GTEST_SKIP() << "no pseudo-terminal here";
  const DeviceOverride com1("COM1", line.path());
  enum { printed, failed, stopped };
  const pid_t session = ::fork();
  if (session == 0) {
    // A session whose controlling terminal is the line, and a print in a process group of its
    // own, which is not in the foreground.
    ::setsid();
    ::open(line.path().c_str(), O_RDWR);
    const pid_t job = ::fork();
    if (job == 0) {
      ::setpgid(0, 0);
      IDeviceStream device("COM1");
      printTo(device, "Hi");
      device.close();
      ::_exit(device.fail() ? failed : printed);
    }
    int status = 0;
    ::waitpid(job, &status, WUNTRACED);
    if (WIFSTOPPED(status))
      ::kill(job, SIGKILL);
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : stopped);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(session, &status, 0), session);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), printed);
  EXPECT_EQ(line.received(), "Hi\f\r\n");
}
