#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "DeviceOutput.h"

namespace {
using namespace std::chrono_literals;

// A pipe with a reader that takes nothing: a device that has stopped, or a reader that goes.
TEST(DeviceOutput, ADeviceThatTakesNothingFailsTheWriteWithoutEndingTheProgram) {
  struct Case {
    const char* name;
    bool readerStays;
    int error;
  };
  const Case cases[] = {
      {"the reader takes nothing", true, ETIMEDOUT},
      {"the reader has gone", false, EPIPE},
  };
  QTemporaryDir directory;
  const std::string pipe = directory.filePath("pipe").toStdString();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string moreThanThePipeHolds(1 << 20, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    DeviceOutput device(pipe, DeviceOutput::Opening::emptying, 200ms);
    ASSERT_TRUE(device.isOpen());
    if (!c.readerStays)
      ::close(reader);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(device.write(moreThanThePipeHolds));
    EXPECT_EQ(errno, c.error);
    // Well before the usual limit, which a write that kept to it instead would reach.
    EXPECT_LT(std::chrono::steady_clock::now() - start, DeviceOutput::stallLimit);
    if (c.readerStays)
      ::close(reader);
  }
}
} // namespace
