#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace rpg::test {

// A full disk, as far as this process can tell: while it lives, every write to a file of this
// process fails (the file size limit drops to one byte; the signal that would end the process is
// ignored), as writes do on a disk with no room left.
class WriteLimit {
  public:
    WriteLimit() {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit full = saved;
        full.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~WriteLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previousHandler);
    }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

  private:
    rlimit saved{};
    sighandler_t previousHandler = nullptr;
};

}  // namespace rpg::test
