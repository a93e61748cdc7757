#pragma once
// The process's resident memory, for the benchmarks that report whether a
// long stream keeps its memory flat.
#include <fstream>
#include <string>

namespace kvbench {

// VmRSS of /proc/self/status in KiB; 0 where it cannot be read.
inline long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

}  // namespace kvbench
