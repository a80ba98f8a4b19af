#!/usr/bin/env bash
# Runs a test program as the unprivileged user "nobody" when the tests run as
# the superuser, whom permission bits do not stop: the cases about read-only
# files and closed folders then hold for an ordinary user too.
# Usage: RunAsNobody.sh PROGRAM [ARGUMENTS...]. Exits 77 (skipped), saying
# why, when not running as the superuser (the suite then runs as an ordinary
# user already) or when setpriv or the user "nobody" is missing.
set -euo pipefail

program=$1
shift

skip() {
    echo "skipped: $*"
    exit 77
}
(($(id -u) == 0)) || skip "not running as the superuser; the other tests ran as $(id -un) already"
command -v setpriv >/dev/null || skip "setpriv (util-linux) is not installed"
id nobody >/dev/null 2>&1 || skip "there is no user nobody"
getent group nogroup >/dev/null || skip "there is no group nogroup"

# The program may lie where nobody cannot reach it (a clone in /root): a copy
# goes into a folder of its own, with a temporary folder that nobody owns.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
chmod 755 "$folder"
cp "$program" "$folder/"
mkdir "$folder/tmp"
chown nobody:nogroup "$folder/tmp"

echo "running $(basename "$program") $* as nobody"
cd "$folder/tmp"
TMPDIR="$folder/tmp" HOME="$folder/tmp" \
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$folder/$(basename "$program")" "$@"
