#pragma once

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// One system call that the kernel answers as a test chooses, in a child process: with
// SECCOMP_RET_KILL_PROCESS the process ends there, as in a crash or a power cut, and with
// SECCOMP_RET_ERRNO | e the call fails with e. A request, where given, narrows the trap to the
// calls whose second argument it is (an ioctl's request).
struct SystemCallTrap {
  long number;
  std::uint32_t answer;
  std::optional<std::uint32_t> request = std::nullopt;

  struct Run {
    int status;          // as waitpid gives it
    std::string report;  // what the steps returned
  };

  // Runs `steps` in a child process under the trap; nothing where no child can be made or
  // trapped here.
  std::optional<Run> run(const std::function<std::string()>& steps) const {
    int report[2];
    if (::pipe(report) != 0)
      return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(report[0]);
      if (!setHere())
        ::_exit(untrapped);
      const std::string text = steps();
      [[maybe_unused]] const ssize_t written = ::write(report[1], text.data(), text.size());
      ::_exit(0);
    }
    ::close(report[1]);
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(report[0], chunk, sizeof chunk)) > 0;)
      text.append(chunk, static_cast<std::size_t>(got));
    ::close(report[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child ||
        (WIFEXITED(status) && WEXITSTATUS(status) == untrapped))
      return std::nullopt;
    return Run{status, text};
  }

private:
  static constexpr int untrapped = 125;

  bool setHere() const {
    const auto argument = static_cast<std::uint32_t>(offsetof(seccomp_data, args[1]));
    sock_filter steps[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(number), 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, request.value_or(0), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, answer),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    if (!request)  // every call of the number
      steps[3] = BPF_JUMP(BPF_JMP | BPF_JA, 0, 0, 0);
    const sock_fprog program{static_cast<unsigned short>(sizeof steps / sizeof *steps), steps};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
  }
};
