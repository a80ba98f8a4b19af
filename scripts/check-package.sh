#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it without
# installing it: the committed icons are what make_pictures.py draws, the menu
# entry and the AppStream metainfo validate, lintian finds no error, and from
# the package's contents, unpacked into a scratch folder, quorvane-sweep
# answers --version and quorvane opens its window in a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly WINDOW_LIMIT=60
readonly app_id=org.quorvane.Quorvane

fail() { echo "FAILED: $*" >&2; exit 1; }

# The unpacked program opens its window in a virtual display; it is then
# ended. Qt's settings and runtime folder go to the scratch folder.
window_opens() {
  local program=$1 folder=$2
  mkdir -m 700 "$folder/runtime"
  XDG_CONFIG_HOME="$folder/config" XDG_RUNTIME_DIR="$folder/runtime" QT_QPA_PLATFORM=xcb "$program" &
  local pid=$!
  local window
  window=$(timeout "$WINDOW_LIMIT" xdotool search --sync --onlyvisible --name '^Quorvane$' | head -1) || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [[ -n "$window" ]]
}
if [[ ${1-} == --in-display ]]; then
  window_opens "$2" "$3"
  exit
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The build's output is shown as it comes; its last line is the package's
# path. (tee writes to the inherited descriptor: reopening /dev/stderr would
# truncate a log file that stderr goes to.)
bash scripts/package.sh | tee "$scratch/package.log" >&2
deb=$(tail -1 "$scratch/package.log")

echo "== icons drawn by make_pictures.py"
mkdir -p "$scratch/draw/ui/resources"
cp ui/resources/make_pictures.py "$scratch/draw/ui/resources/"
(cd "$scratch/draw/ui/resources" && python3 make_pictures.py)
diff -r "$scratch/draw/packaging/icons" packaging/icons ||
  fail "packaging/icons differs from what ui/resources/make_pictures.py draws: run it again"
for picture in Quorvane.bmp Quorvane.ico; do
  cmp "$scratch/draw/ui/resources/$picture" "ui/resources/$picture" ||
  fail "ui/resources/$picture differs from what make_pictures.py draws"
done

echo "== contents"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"
for size in 16 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [[ -f "$icon" ]] || fail "no ${size}x${size} icon"
  file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "$icon is not a $size x $size PNG"
done
for file in "icons/hicolor/scalable/apps/$app_id.svg" man/man1/quorvane.1.gz man/man1/quorvane-sweep.1.gz \
  doc/quorvane/copyright doc/quorvane/changelog.gz; do
  [[ -f "$share/$file" ]] || fail "the package has no /usr/share/$file"
done

echo "== desktop-file-validate"
desktop-file-validate "$share/applications/$app_id.desktop"

echo "== appstreamcli validate"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml"

echo "== lintian"
# Errors fail the check; warnings and notes are shown.
lintian --fail-on error "$deb"

echo "== the unpacked programs"
"$root/usr/bin/quorvane-sweep" --version | grep -qx "quorvane-sweep [0-9.]*" ||
  fail "the unpacked quorvane-sweep does not answer --version"
"$root/usr/bin/quorvane" --version | grep -qx "quorvane [0-9.]*" || fail "the unpacked quorvane does not answer --version"

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --in-display "$root/usr/bin/quorvane" "$scratch" ||
  fail "the unpacked quorvane opened no window within $WINDOW_LIMIT s"
echo "The package passed its checks: $deb"
