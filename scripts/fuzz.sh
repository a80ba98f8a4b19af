#!/usr/bin/env bash
# Fuzzes the result file reader for a bounded time and fails on any crash,
# leak, sanitizer report or difference between whole and chunked reads.
#   bash scripts/fuzz.sh [SECONDS]     (default 60)
# The corpus grows in build/fuzz/corpus (seeded from tests/data/resultfile/)
# and is kept between runs; a finding is saved in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
bash scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/corpus build/fuzz/findings
# Inputs up to 20000 bytes reach the reader's 5132-digit limit; the
# fuzzer's own default would stop near the seeds' sizes.
build/fuzz/fuzz/result_reader_fuzz -max_total_time="$seconds" -max_len=20000 \
  -print_final_stats=1 -artifact_prefix=build/fuzz/findings/ \
  build/fuzz/corpus tests/data/resultfile
