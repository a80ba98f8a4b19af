#!/usr/bin/env bash
# Starts the program on a virtual X display, waits for its window, chooses
# File > Exit with the keyboard (Alt+F, X) and checks that it ends with exit
# code 0. Exits 77 (skipped) where Xvfb or xdotool is missing.
set -uo pipefail
program=$1

for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

# The tests run with QT_QPA_PLATFORM=offscreen; the program needs the real X platform here.
timeout 120 xvfb-run -a bash -c '
    QT_QPA_PLATFORM=xcb "$0" & pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Quorvane$" | head -1)
    [[ -n "$window" ]] || { echo "no window appeared"; kill $pid; exit 2; }
    kill -0 $pid || { echo "the program ended before being asked to"; exit 3; }
    xdotool windowfocus --sync "$window"
    sleep 0.5
    xdotool key alt+f
    sleep 0.5
    xdotool key x
    wait $pid
' "$program"
code=$?
echo "exit code: $code"
exit $code
