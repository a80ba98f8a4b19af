#pragma once
// The system's load average, which the benchmarks print beside their
// figures: the times depend on what else the machine runs.

#include <fstream>
#include <string>

namespace qv::bench {

// The 1, 5 and 15 minute load averages from /proc/loadavg, "0.52 0.61 0.70";
// "  " where the file cannot be read.
inline std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

}  // namespace qv::bench
