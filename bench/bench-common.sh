# Shared start of the scan benchmarks: sourced, not run.
#
#   require_tools TOOL...   stop with a message when one is missing
#   make_workdir            a private folder in $work (removed on exit) with
#                           TMPDIR inside it, so the scan's unpacking is timed
#                           on the same file system and nothing is left behind
#   real_fixtures           the real builds' folder in $fixtures:
#                           QUORVANE_REAL_FIXTURES, else shared/fixtures/real
#                           in the nearest folder above the repository that
#                           has one; empty when there is none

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

real_fixtures() {
    fixtures=${QUORVANE_REAL_FIXTURES:-}
    if [ -z "$fixtures" ]; then
        local dir
        dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
        while [ "$dir" != / ]; do
            dir=$(dirname "$dir")
            if [ -d "$dir/shared/fixtures/real" ]; then
                fixtures="$dir/shared/fixtures/real"
                break
            fi
        done
    fi
}
