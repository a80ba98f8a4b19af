#!/bin/sh
# Runs the display benchmark of the release build twice: without a display
# (Qt's offscreen platform) and in a virtual X server (Xvfb, Qt's xcb
# platform).
#
#   bench/display/display_bench.sh [REPETITIONS [CASE]]
#
# Build first: cmake --preset release && cmake --build --preset release
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
bench="$here/build/release/bench/display/display_bench"
if [ ! -x "$bench" ]; then
    echo "no $bench: build the release preset first" >&2
    exit 1
fi
QT_QPA_PLATFORM=offscreen "$bench" "$@"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$bench" "$@"
