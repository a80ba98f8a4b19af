#!/usr/bin/env bash
# The real program in a virtual X display, driven with xdotool the way a user
# drives it with the keyboard:
#   1. types other inputs into the four fields and runs them, and saves
#      the table with File > Save As: every row as the model written apart
#      from the program (tests/support/carrier_model.py) gives it, to the six
#      significant digits of the file;
#   2. Clear brings the default inputs back, and a second Run computes them;
#      then the result grid's context menu, opened with the Menu key, writes
#      the table as CSV through its "CSV 形式で書き出し..." item: every value
#      as that model gives it, and the known rows at 10, 300 and 1000 K to 15
#      significant digits;
#   3. File > Save As, a name without extension typed into Qt's save dialog:
#      the file gets ".txt" and holds the header line and the rows of the
#      default inputs, checked byte for byte at both ends of the table;
#   4. File > Open cancelled with Esc, then File > Open of that file through
#      the open dialog; the grid's "すべてコピー" puts the grid on the
#      clipboard, read back with xclip: the header row, then the file's
#      values in every row;
#   5. the Fermi level chart's context menu, opened with the mouse, saves
#      the chart as a PNG picture through the picture and size dialogs;
#   6. Help > About: the About box shows, so the Open has finished, and no
#      error box did; then Help > 使い方 shows the guide, and Esc closes it;
#   7. File > Exit: the program ends with exit code 0.
# Every key is sent once: a key that the program loses (after a dialog has
# closed, say) fails the test. After each dialog nothing of it may stay on
# screen, and the main window must have the keyboard back.
# Usage: SmokeTest.sh PROGRAM [WINDOW_MANAGER], with no window manager, or
# under the one named (openbox). Exits 77 (skipped) where Xvfb, xdotool,
# xclip, Python 3 or the window manager is missing, or fails there when QUORVANE_NO_SKIPS is set
# (tests/support/skip.sh). Every wait polls with a limit, and the whole run has a hard one.
# The waits call their conditions through wait_until (SC2317), and "grep -q"
# would end a pipeline early, which pipefail reports as failure (SC2143).
# shellcheck disable=SC2317,SC2143
set -uo pipefail

# Limits in seconds. The sanitizer build on a busy machine is the slow case.
readonly WINDOW_LIMIT=60
readonly STEP_LIMIT=30
readonly EXIT_LIMIT=30
readonly TOTAL_LIMIT=150

# A place on the Fermi level chart, in the main window's coordinates.
readonly CHART_SPOT=(480 260)

# Names the failure and, inside the display, lists the windows showing.
fail() {
    echo "FAILED: $*" >&2
    if [[ -n "${DISPLAY-}" ]]; then
        local window
        echo "windows showing:" >&2
        for window in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
            echo "  $window \"$(xdotool getwindowname "$window")\" $(xdotool getwindowgeometry "$window" | tail -1)" >&2
        done
        echo "keyboard focus: $(xdotool getwindowfocus 2>&1)" >&2
    fi
    exit 1
}

# Polls COMMAND every 50 ms until it succeeds or SECONDS have passed.
wait_until() {
    local seconds=$1; shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# --- The checks of the saved file --------------------------------------------

# Prints the bytes given as hex pairs, e.g. "25 20 0D 0A".
hex_bytes() {
    local escaped="" byte
    for byte in $1; do escaped+="\\x$byte"; done
    printf '%b' "$escaped"
}

# The Shift_JIS header line "% 温度 [K]   フェルミ準位 [eV]    電子密度 [cm^-3]
# 正孔密度 [cm^-3]" with its CR LF: 72 bytes.
readonly HEADER_HEX="25 20 89 B7 93 78 20 5B 4B 5D 20 20 20 \
83 74 83 46 83 8B 83 7E 8F 80 88 CA 20 5B 65 56 5D 20 20 20 20 \
93 64 8E 71 96 A7 93 78 20 5B 63 6D 5E 2D 33 5D 20 20 20 20 \
90 B3 8D 45 96 A7 93 78 20 5B 63 6D 5E 2D 33 5D 0D 0A"

# Compares the files EXPECTED and ACTUAL byte for byte; shows both when they
# differ.
same_bytes() {
    local what=$1 expected=$2 actual=$3
    cmp -s "$expected" "$actual" && return 0
    echo "$what: expected the bytes" >&2
    od -An -c -v "$expected" >&2
    echo "but found" >&2
    od -An -c -v "$actual" >&2
    return 1
}

# The file is complete once it holds 101 lines and ends with CR LF: the
# format has nothing after the last line end.
file_complete() {
    [[ -f "$1" ]] && (($(wc -l <"$1") == 101)) && [[ "$(tail -c 2 "$1" | od -An -tx1)" == " 0d 0a" ]]
}

# The model written apart from the program.
CARRIER_MODEL=$(dirname "$0")/../support/carrier_model.py
readonly CARRIER_MODEL

# Checks the result FILE of a Run of the inputs DED ND DEA NA: the header
# line, then every data line as the model gives it. SCRATCH is a folder for
# the pieces compared.
check_run_file() {
    local file=$1 scratch=$2
    shift 2
    { hex_bytes "$HEADER_HEX"; python3 "$CARRIER_MODEL" --result-lines "$@"; } >"$scratch/run.expected"
    same_bytes "the Run's file" "$scratch/run.expected" "$file"
}

# A PNG file, whole: it ends with the IEND chunk.
png_written() { [[ -f "$1" ]] && [[ "$(tail -c 8 "$1" | od -An -tx1)" == " 49 45 4e 44 ae 42 60 82" ]]; }

# The CSV file is complete once it holds its header line and 100 rows and
# ends with CR LF.
csv_complete() {
    [[ -f "$1" ]] && (($(wc -l <"$1") == 101)) && [[ "$(tail -c 2 "$1" | od -An -tx1)" == " 0d 0a" ]]
}

# Checks the CSV FILE of the default inputs' table: the header line, four
# fields on every line, T from 10 K to 1000 K, every line ended by CR LF;
# every value as the model gives it, to six significant digits; the rows
# of 10, 300 and 1000 K, to 15 significant digits: Ef 1.14250662127515 eV,
# n 438.562722077683, p 0; Ef 0.964907118620781 eV, n 9.90673968100313e15,
# p 630.69585804079; Ef 0.475112639813522 eV, n 2.61012000419342e17, p
# 2.5115176903694e17; and the 300 K line as written, each value the
# shortest text that reads back as the same double, in plain notation
# where that is shorter than with an exponent. SCRATCH is a folder for the
# pieces compared.
check_csv_file() {
    local file=$1 scratch=$2
    [[ "$(head -n 1 "$file")" == $'T_K,Ef_eV,n_cm3,p_cm3\r' ]] || { echo "wrong header line" >&2; return 1; }
    awk -F, 'NR > 1 && (NF != 4 || $1 != (NR - 1) * 10 || $4 !~ /\r$/) { bad = 1 } END { exit bad }' "$file" ||
        { echo "wrong data lines" >&2; return 1; }
    # The same text for a value and for the model's value of it.
    # shellcheck disable=SC2016
    local digits6='{ printf "%.6g %.6g %.6g %.6g\n", $1, $2, $3, $4 }'
    python3 "$CARRIER_MODEL" 39 1e16 45 1e10 | awk "$digits6" >"$scratch/csv.expected"
    tail -n +2 "$file" | tr -d '\r' | tr , ' ' | awk "$digits6" >"$scratch/csv.values"
    same_bytes "the CSV's values to six digits" "$scratch/csv.expected" "$scratch/csv.values" || return 1
    printf '%s\n' "10 1.14250662127515 438.562722077683 0" \
        "300 0.964907118620781 9.90673968100313e+15 630.69585804079" \
        "1000 0.475112639813522 2.61012000419342e+17 2.5115176903694e+17" >"$scratch/csv.known"
    tail -n +2 "$file" | tr -d '\r' | tr , ' ' | sed -n '1p;30p;100p' |
        awk '{ printf "%.15g %.15g %.15g %.15g\n", $1, $2, $3, $4 }' >"$scratch/csv.rows"
    same_bytes "the CSV's rows at 10, 300 and 1000 K" "$scratch/csv.known" "$scratch/csv.rows" || return 1
    printf '300,0.9649071186207807,9906739681003126,630.6958580407902\r\n' >"$scratch/csv.line"
    sed -n 31p "$file" >"$scratch/csv.line300"
    same_bytes "the CSV's 300 K line" "$scratch/csv.line" "$scratch/csv.line300"
}

# The grid's header row and rows as "すべてコピー" copies them: cells
# separated by tabs, a line feed after each row.
readonly GRID_HEADER=$'温度 T [K]\tフェルミ準位 Ef(T) [eV]\t電子濃度 n(T) [cm^-3]\t正孔濃度 p(T) [cm^-3]'

# Reads the clipboard into FILE; true once it holds the header row and 100
# rows.
clipboard_has_table() {
    timeout 10 xclip -o -selection clipboard >"$1" 2>/dev/null && (($(wc -l <"$1") == 101))
}

# Checks the grid's copy COPY after Open of the result FILE: the header row,
# then in every row the file's values (the cells written as the grid writes
# them, "9.90674E15" for the file's "9.90674e+15"), and the rows of 10, 300
# and 1000 K as the grid shows them.
check_grid_copy() {
    local copy=$1 file=$2 scratch=$3
    [[ "$(head -n 1 "$copy")" == "$GRID_HEADER" ]] || { echo "wrong header row: $(head -n 1 "$copy")" >&2; return 1; }
    tail -n +2 "$file" | tr -d '\r' | awk '{ print $1 + 0, $2 + 0, $3 + 0, $4 + 0 }' >"$scratch/grid.expected"
    tail -n +2 "$copy" | awk -F '\t' '{ print $1 + 0, $2 + 0, $3 + 0, $4 + 0 }' >"$scratch/grid.values"
    same_bytes "the grid's values after Open" "$scratch/grid.expected" "$scratch/grid.values" || return 1
    printf '%s\n' $'10\t1.14251\t438.563\t0' $'300\t0.964907\t9.90674E15\t630.696' \
        $'1000\t0.475113\t2.61012E17\t2.51152E17' >"$scratch/grid.known"
    sed -n '2p;31p;101p' "$copy" >"$scratch/grid.rows"
    same_bytes "the grid's rows at 10, 300 and 1000 K" "$scratch/grid.known" "$scratch/grid.rows"
}

# --- Driving the program, inside the virtual display --------------------------

program_pid=""
main_window=""

# The program's windows carry its window class. Dialogs and error boxes
# have a title (WM_NAME); menus have none, which keeps them out of xdotool's
# name search (although getwindowname reports the program's name for them).
program_windows() { xdotool search --onlyvisible --class '^quorvane$' 2>/dev/null; }
titled_windows() { xdotool search --onlyvisible --name "${1:-.}" 2>/dev/null; }

# The dialogs and error boxes showing.
other_windows() { program_windows | grep -Fxf <(titled_windows) | grep -vx "$main_window"; }
no_other_window() { [[ -z "$(other_windows)" ]]; }
other_window_shown() { [[ -n "$(other_windows)" ]]; }

# Fails when an error box is showing: a window titled "Quorvane" other than
# the main window.
error_box_shown() { [[ -n "$(other_windows | grep -Fxf <(titled_windows '^Quorvane$'))" ]]; }
expect_no_error_box() { ! error_box_shown || fail "an error box appeared $1"; }

menu_shown() { [[ -n "$(program_windows | grep -vFxf <(titled_windows))" ]]; }
# A modal error box takes the keys meant for the menu.
menu_or_error_box_shown() { menu_shown || error_box_shown; }

# Opens a menu with KEY, sent once, and waits for it to show.
open_menu() {
    xdotool key "$1"
    wait_until "$STEP_LIMIT" menu_or_error_box_shown || fail "the menu did not open after $1: the key was lost"
    expect_no_error_box "when $1 was pressed"
}

# Ended, or ended and not yet waited for.
program_ended() {
    local state
    state=$(cut -d' ' -f3 "/proc/$program_pid/stat" 2>/dev/null) || return 0
    [[ "$state" == Z ]]
}

expect_running() { kill -0 "$program_pid" 2>/dev/null || fail "the program ended $1"; }

# Waits for a dialog opened by the last keys and for it to have the
# keyboard, and prints its window id. Fails if an error box came instead.
dialog_window() {
    wait_until "$STEP_LIMIT" other_window_shown || fail "no $1 appeared"
    expect_no_error_box "instead of the $1"
    local window
    window=$(other_windows | head -1)
    wait_until "$STEP_LIMIT" has_keyboard "$window" || fail "the $1 did not get the keyboard"
    echo "$window"
}

has_keyboard() { [[ "$(xdotool getwindowfocus -f 2>/dev/null)" == "$1" ]]; }

# Alt+F and then the access key of a File menu item. The item's key is sent
# once the menu shows, so it cannot reach the window instead.
choose_file_menu_item() {
    open_menu alt+f
    xdotool key "$1"
}

# Opens a menu with MENU_KEY and chooses the item with ITEM_KEY, each key
# sent once.
open_dialog_from_menu() {
    open_menu "$1"
    xdotool key "$2"
}

# Nothing of a closed dialog stays on screen: no list of file names, no
# other popup of the program.
expect_no_popup() { ! menu_shown || fail "a popup of the $1 stayed on screen after it closed"; }

# Types PATH into the file name field of Qt's file dialog, which has the
# focus when the dialog opens, and accepts it.
choose_file() {
    dialog_window "$1" >/dev/null
    xdotool type --delay 5 "$2"
    xdotool key Return
    dialog_closed "$1"
}

# Waits for the dialog NAME to close: nothing of it may stay on screen, and
# the main window gets the keyboard back, so that the next key goes there.
dialog_closed() {
    wait_until "$STEP_LIMIT" no_other_window || fail "the $1 did not close"
    expect_no_popup "$1"
    wait_until "$STEP_LIMIT" has_keyboard "$main_window" ||
        fail "the main window did not get the keyboard back after the $1"
}

# Without a window manager nobody gives a new window the keyboard: the user
# clicks it first. A window manager gives it the keyboard itself.
take_keyboard_at_start() {
    if [[ -n "$window_manager" ]]; then
        wait_until "$STEP_LIMIT" has_keyboard "$main_window" || fail "$window_manager did not give the window the keyboard"
    else
        xdotool windowfocus --sync "$main_window"
    fi
}

# Starts the window manager named in WINDOW_MANAGER, if any, and waits until
# it manages the screen (it then names the current desktop).
start_window_manager() {
    [[ -n "$window_manager" ]] || return 0
    "$window_manager" >/dev/null 2>&1 &
    wait_until "$STEP_LIMIT" xdotool get_desktop >/dev/null 2>&1 || fail "$window_manager did not start"
}

drive_program() {
    local program=$1 folder=$2
    # Qt keeps file dialog settings and a runtime folder: both go to the
    # scratch folder rather than the user's home.
    mkdir -m 700 "$folder/runtime"
    start_window_manager
    XDG_CONFIG_HOME="$folder/config" XDG_RUNTIME_DIR="$folder/runtime" QT_QPA_PLATFORM=xcb \
        "$program" &
    program_pid=$!
    trap 'kill "$program_pid" 2>/dev/null' EXIT

    main_window=$(timeout "$WINDOW_LIMIT" xdotool search --sync --onlyvisible --name '^Quorvane$' | head -1)
    [[ -n "$main_window" ]] || fail "no window appeared"
    expect_running "before being asked to"
    take_keyboard_at_start

    # The donor level field has the focus with its text selected; Tab selects
    # the whole text of the next field; after the acceptor density comes the
    # Run button.
    xdotool type 50
    xdotool key Tab && xdotool type 2e16
    xdotool key Tab && xdotool type 40
    xdotool key Tab && xdotool type 1e12
    xdotool key Tab space
    mkdir "$folder/pieces"
    open_dialog_from_menu alt+f a
    choose_file "save dialog" "$folder/first"
    wait_until "$STEP_LIMIT" file_complete "$folder/first.txt" ||
        { expect_no_error_box "after Save As"; fail "first.txt was not written (files: $(ls "$folder"))"; }
    check_run_file "$folder/first.txt" "$folder/pieces" 50 2e16 40 1e12 ||
        fail "first.txt is not the table of the inputs typed"
    # Run, the page tabs, Clear: Clear puts the default inputs back. Then
    # the four fields and Run again, which computes the default inputs.
    xdotool key Tab Tab space
    xdotool key Tab Tab Tab Tab Tab space

    # From Run to the page tabs, on to the grid's page, into the grid; the
    # Menu key opens its context menu, whose last item writes the CSV file.
    xdotool key Tab Right Right Right Tab
    xdotool key Menu
    wait_until "$STEP_LIMIT" menu_or_error_box_shown || fail "the grid's context menu did not open"
    expect_no_error_box "when the grid's context menu was asked for"
    xdotool key Up Return
    choose_file "CSV dialog" "$folder/table"
    wait_until "$STEP_LIMIT" csv_complete "$folder/table.csv" ||
        { expect_no_error_box "after the CSV export"; fail "table.csv was not written (files: $(ls "$folder"))"; }
    check_csv_file "$folder/table.csv" "$folder/pieces" || fail "table.csv is not the table of the default inputs"

    # A name without extension: the dialog adds ".txt".
    open_dialog_from_menu alt+f a
    choose_file "save dialog" "$folder/result"
    wait_until "$STEP_LIMIT" file_complete "$folder/result.txt" ||
        { expect_no_error_box "after Save As"; fail "result.txt was not written (files: $(ls "$folder"))"; }
    [[ ! -e "$folder/result" ]] || fail "the file was saved without its extension"
    check_run_file "$folder/result.txt" "$folder/pieces" 39 1e16 45 1e10 ||
        fail "result.txt is not the table of the default inputs"

    # File > Open cancelled with Esc, then File > Open of the saved file.
    open_dialog_from_menu alt+f o
    dialog_window "open dialog" >/dev/null
    xdotool key Escape
    dialog_closed "cancelled open dialog"
    open_dialog_from_menu alt+f o
    choose_file "open dialog" "$folder/result.txt"
    # The grid has the keyboard back after the dialog; its context menu's "すべてコピー",
    # two items up from the last, copies the grid.
    xdotool key Menu
    wait_until "$STEP_LIMIT" menu_or_error_box_shown || fail "the grid's context menu did not open after Open"
    expect_no_error_box "when the grid's context menu was asked for after Open"
    xdotool key Up Up Return
    wait_until "$STEP_LIMIT" clipboard_has_table "$folder/grid.txt" ||
        fail "the grid was not copied (clipboard: $(head -c 200 "$folder/grid.txt"))"
    check_grid_copy "$folder/grid.txt" "$folder/result.txt" "$folder/pieces" ||
        fail "the grid after Open does not show the file"

    # From the grid back to the page tabs and the Fermi level page; its
    # chart's context menu, opened with the right mouse button, saves it as
    # a PNG picture (the first file type) at the size the next dialog sets.
    xdotool key shift+Tab Left Left Left
    xdotool mousemove --window "$main_window" "${CHART_SPOT[@]}" click 3
    wait_until "$STEP_LIMIT" menu_or_error_box_shown || fail "the chart's context menu did not open"
    expect_no_error_box "when the chart's context menu was asked for"
    xdotool key Down Return
    dialog_window "picture dialog" >/dev/null
    xdotool type --delay 5 "$folder/chart"
    xdotool key Return
    wait_until "$STEP_LIMIT" titled_windows '^画像の大きさ$' >/dev/null || fail "no picture size dialog appeared"
    wait_until "$STEP_LIMIT" has_keyboard "$(titled_windows '^画像の大きさ$')" ||
        fail "the picture size dialog did not get the keyboard"
    xdotool key Return
    dialog_closed "picture size dialog"
    wait_until "$STEP_LIMIT" png_written "$folder/chart.png" || fail "chart.png was not written (files: $(ls "$folder"))"
    # The About box shows only after the Open has finished: an error box
    # from the Open would be showing instead.
    open_dialog_from_menu alt+h a
    dialog_window "About box after Open" >/dev/null
    expect_running "after Open"
    (($(other_windows | wc -l) == 1)) || fail "more windows than the About box are open after Open"
    xdotool key Return
    dialog_closed "About box"

    # Help > 使い方 shows the guide, which Esc closes.
    open_dialog_from_menu alt+h u
    dialog_window "guide" >/dev/null
    xdotool key Escape
    dialog_closed "guide"

    choose_file_menu_item x
    local code=0
    wait_until "$EXIT_LIMIT" program_ended || fail "the program did not end after File > Exit"
    wait "$program_pid" || code=$?
    trap - EXIT
    ((code == 0)) || fail "exit code $code after File > Exit"
    echo "the program ended with exit code 0"
}

if [[ ${1-} == --in-display ]]; then
    window_manager=${4-}
    drive_program "$2" "$3"
    exit
fi

# --- Outside: a virtual display and a scratch folder --------------------------

program=$1
window_manager=${2-}
# shellcheck source=tests/support/skip.sh
source "$(dirname "$0")/../support/skip.sh"
for tool in xvfb-run xdotool xclip python3 $window_manager; do
    command -v "$tool" >/dev/null || skip_or_fail "$tool is not installed"
done
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
timeout --kill-after=5 "$TOTAL_LIMIT" xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --in-display "$program" "$folder" "$window_manager"
code=$?
((code != 124)) || echo "FAILED: the test did not finish within $TOTAL_LIMIT s" >&2
exit $code
