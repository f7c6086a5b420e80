// memory.h - the process's resident memory, for the benchmarks' counters.
#pragma once
#include <fstream>
#include <string>

namespace bench {

// Resident set size of this process in MB, or -1 where /proc is missing.
inline double resident_mb() {
    std::ifstream f("/proc/self/status");
    for (std::string line; std::getline(f, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

}  // namespace bench
