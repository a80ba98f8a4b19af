// Writing a full result file and its CSV, reading the result file, and
// reading 200 MB files made to be hard on the reader. Every file lives in a
// temporary folder made at run time and removed at the end.
//
// Peak memory rise: the peak resident set size is reset before a read (via
// /proc/self/clear_refs) and compared with the resident size before it.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/support/BenchFolder.h"
#include "model/Sweep.h"
#include "resultfile/CsvFile.h"
#include "resultfile/ResultFile.h"

namespace {

namespace fs = std::filesystem;

qv::bench::BenchFolder& Folder() {
    static qv::bench::BenchFolder folder("qv-resultfile-bench");
    return folder;
}

qv::ResultTable FullTable() {
    qv::ResultTable table;
    for (int k = 1; k <= qv::ResultTable::kRowCount; ++k) {
        table.Row(k) = {10.0 * k, 0.0123456789 * k, 1e10 * std::pow(1.37, k), 1e20 / std::pow(1.9, k)};
    }
    return table;
}

// Resident set size and its peak, kB, from /proc/self/status.
long StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    }
    return -1;
}

void ResetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_ResultFileBytes(benchmark::State& state) {
    const qv::ResultTable table = FullTable();
    for (auto _ : state) benchmark::DoNotOptimize(qv::ResultFileBytes(table));
}
BENCHMARK(BM_ResultFileBytes)->Unit(benchmark::kMicrosecond);

void BM_WriteResultFile(benchmark::State& state) {
    const qv::ResultTable table = FullTable();
    const fs::path path = Folder() / "full.txt";
    for (auto _ : state) qv::WriteResultFile(path, table);
}
BENCHMARK(BM_WriteResultFile)->Unit(benchmark::kMicrosecond);

// The CSV text of a table, every value in its shortest round-trip form.
void BM_CsvBytes(benchmark::State& state) {
    const qv::ResultTable table = FullTable();
    for (auto _ : state) benchmark::DoNotOptimize(qv::CsvBytes(table));
}
BENCHMARK(BM_CsvBytes)->Unit(benchmark::kMicrosecond);

void BM_WriteCsvFile(benchmark::State& state) {
    const qv::ResultTable table = FullTable();
    const fs::path path = Folder() / "full.csv";
    for (auto _ : state) qv::WriteCsvFile(path, table);
}
BENCHMARK(BM_WriteCsvFile)->Unit(benchmark::kMicrosecond);

void BM_ReadResultFile(benchmark::State& state) {
    const fs::path path = Folder() / "full-read.txt";
    qv::WriteResultFile(path, FullTable());
    qv::ResultTable table;
    for (auto _ : state) {
        qv::ReadResultFile(path, table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_ReadResultFile)->Unit(benchmark::kMicrosecond);

// A header line, then `lead`, then `fill` repeated up to 200 MB.
fs::path MakeLargeFile(const std::string& name, const std::string& lead, char fill) {
    const fs::path path = Folder() / name;
    if (fs::exists(path)) return path;
    std::ofstream out(path, std::ios::binary);
    out << "% header\r\n" << lead;
    const std::string chunk(1 << 20, fill);
    for (int i = 0; i < 200; ++i) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    out << " 1 2 3\r\n";
    return path;
}

void ReadLargeFile(benchmark::State& state, const fs::path& path) {
    qv::ResultTable table;
    long peakRiseKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeakRss();
        const long before = StatusKb("VmRSS");
        state.ResumeTiming();
        qv::ReadResultFile(path, table);
        benchmark::DoNotOptimize(table);
        state.PauseTiming();
        peakRiseKb = std::max(peakRiseKb, StatusKb("VmHWM") - before);
        state.ResumeTiming();
    }
    state.counters["peak_rise_kB"] = static_cast<double>(peakRiseKb);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(path)));
}

// One number of 200 million digits: consumed to its end, then the read fails.
void BM_Read200MBDigits(benchmark::State& state) {
    ReadLargeFile(state, MakeLargeFile("digits.txt", "1 2 3 ", '7'));
}
BENCHMARK(BM_Read200MBDigits)->Unit(benchmark::kMillisecond)->Iterations(3);

// 200 MB of spaces between two numbers.
void BM_Read200MBSpaces(benchmark::State& state) {
    ReadLargeFile(state, MakeLargeFile("spaces.txt", "1 2 3 ", ' '));
}
BENCHMARK(BM_Read200MBSpaces)->Unit(benchmark::kMillisecond)->Iterations(3);

// 200 MB of CR bytes, which the reader drops one by one.
void BM_Read200MBCarriageReturns(benchmark::State& state) {
    ReadLargeFile(state, MakeLargeFile("cr.txt", "1 2 3 ", '\r'));
}
BENCHMARK(BM_Read200MBCarriageReturns)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
