#pragma once

#include <chrono>

// How long a test waits for what it expects before it takes it as not coming: far longer than
// anything takes on a busy machine in the sanitizer build, so that only a fault reaches it, and
// short enough that a case which reaches it still ends within its time limit in ctest.
constexpr std::chrono::seconds patience(30);
// The same, for the calls that take milliseconds (poll, the toolkit's own waits).
constexpr int patienceMilliseconds = static_cast<int>(std::chrono::milliseconds(patience).count());
