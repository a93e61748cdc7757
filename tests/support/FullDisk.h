#pragma once
// A disk that takes no more than a few bytes of any file, for the span of
// one write a test tries: the process's file size limit (RLIMIT_FSIZE) set
// to kBytes (or the size given), with SIGXFSZ ignored, so that a write past
// the limit fails (EFBIG), as a write to a full disk does (ENOSPC), instead
// of ending the process: a write that crosses it is cut there. Files written
// before keep their size and bytes; a new file (the temporary file of a
// whole write) cannot grow past the limit, and no file is written past it,
// not even over bytes it holds (where a full disk would take them).
//
// Both bind the whole process: every file it writes meanwhile, the test's
// own output when it goes to a file, a log. So a test holds one only around
// the one write, and the old limit and handler come back when it goes.
#include <csignal>
#include <sys/resource.h>

namespace kvtest {

class FullDisk {
public:
    // Fewer than any of the writers' new contents.
    static constexpr rlim_t kBytes = 4;

    explicit FullDisk(rlim_t bytes = kBytes)
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ignoring_ = sigaction(SIGXFSZ, &ignore, &oldHandler_) == 0;
        if (getrlimit(RLIMIT_FSIZE, &oldLimit_) != 0)
            return;
        rlimit few = oldLimit_;
        few.rlim_cur = bytes;
        limited_ = setrlimit(RLIMIT_FSIZE, &few) == 0;
    }
    ~FullDisk()
    {
        if (limited_)
            setrlimit(RLIMIT_FSIZE, &oldLimit_);
        if (ignoring_)
            sigaction(SIGXFSZ, &oldHandler_, nullptr);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // False when the limit could not be set: the test cannot tell anything.
    bool full() const { return ignoring_ && limited_; }

private:
    struct sigaction oldHandler_ = {};
    rlimit oldLimit_ = {};
    bool ignoring_ = false;
    bool limited_ = false;
};

}  // namespace kvtest
