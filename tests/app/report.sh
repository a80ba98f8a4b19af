# Shared by the shell tests of the program: reports one case as "ok: NAME",
# or as "FAILED: NAME" followed by its problems, one a line, and then counts
# it in the caller's "failures".
# Usage: report_case NAME [PROBLEM...]
report_case() {
    local name=$1
    shift
    if (($#)); then
        echo "FAILED: $name"
        printf '  %s\n' "$@"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}
