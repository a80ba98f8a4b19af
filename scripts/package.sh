#!/usr/bin/env bash
# Builds the Debian package of Quorvane: installs what is missing, then an
# optimised build of the two programs alone (no tests, no benchmarks) in
# build/package, and CPack's package of what the install rules install.
# The last line printed is the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --workflow --preset package
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
deb="$PWD/build/package/quorvane_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || { echo "The package was not made: $deb is missing." >&2; exit 1; }
echo "Install it with: apt install $deb"
echo "$deb"
