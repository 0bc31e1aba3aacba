# Shared start of the scan benchmarks: sourced, not run.
#
#   require_tools TOOL...   stop with a message when one is missing
#   make_workdir            a private folder in $work (removed on exit) with
#                           TMPDIR inside it, so the scan's unpacking is timed
#                           on the same file system and nothing is left behind

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" > /dev/null || { echo "missing $tool" >&2; exit 1; }
    done
}

make_workdir() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export TMPDIR="$work/tmp"
    mkdir -p "$TMPDIR"
}
