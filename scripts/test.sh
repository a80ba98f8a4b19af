#!/usr/bin/env bash
# Runs every test: installs what is missing, then builds and tests the debug
# build, then the same tests under the address and undefined-behaviour sanitizers,
# then fuzzes the result file reader for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
export QT_QPA_PLATFORM=offscreen

for preset in dev asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

echo "== fuzz"
bash scripts/fuzz.sh 60
