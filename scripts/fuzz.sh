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
# Inputs of up to 20000 bytes can hold a number longer than the reader's
# 5132-digit limit; without -max_len, libFuzzer keeps its inputs about as
# long as the longest file it starts from.
build/fuzz/fuzz/result_reader_fuzz -max_total_time="$seconds" -max_len=20000 \
  -print_final_stats=1 -artifact_prefix=build/fuzz/findings/ \
  build/fuzz/corpus tests/data/resultfile
