#!/usr/bin/env bash
# Saves PNG pictures of the main window (one per result page) and of the
# About box, drawn without a display, for a person to look at.
#   bash scripts/pictures.sh [FOLDER] [--run]
# FOLDER defaults to build/pictures; --run first runs the default inputs, so
# that the charts and the grid show results.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/pictures}
shift $(( $# > 0 ? 1 : 0 ))
bash scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target save_pictures
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen build/dev/tests/ui/save_pictures "$out" "$@"
