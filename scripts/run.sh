#!/usr/bin/env bash
# Starts Quorvane: installs what is missing, builds the program, then runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quorvane

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Quorvane needs a window system, and this session has none (DISPLAY is not set)." >&2
  echo "On a machine without a display, run it in a virtual one:" >&2
  echo "  xvfb-run -a build/release/app/quorvane" >&2
  exit 1
fi
exec build/release/app/quorvane
