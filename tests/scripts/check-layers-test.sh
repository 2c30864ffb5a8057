#!/usr/bin/env bash
# Runs scripts/check-layers.sh on the fixture trees under
# tests/fixtures/layers/: the clean tree passes; the faulty tree fails with
# exactly its offending lines, one per rule (a view including the
# application among them).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
checker=$here/../../scripts/check-layers.sh
fixtures=$here/../fixtures/layers
failed=0
fail() {
    echo "FAIL: $1" >&2
    failed=1
}

if ! output=$("$checker" "$fixtures/clean" 2>&1); then
    fail "the clean tree is refused: $output"
fi

output=$("$checker" "$fixtures/faulty" 2>&1)
status=$?
[[ $status -eq 1 ]] || fail "the faulty tree gives exit status $status, not 1"
expected=(
    'src/cnc/CCncGro.cpp: #include "cnc/ui/CViewCnc.h" (core code never includes a window)'
    'src/cnc/CCncGro.cpp: #include "project/CData.h" (only src/project/ includes the project)'
    'src/comm/ui/TransferCommands.h: #include <app/CProgressDlg.h> (a view never includes the application)'
    'src/ladder/ui/CViewLD.cpp: #include "app/CMainFrame.h" (a view never includes the application)'
    'src/model/CMem.cpp: #include <QWidget> (core code uses QtCore only)'
)
for line in "${expected[@]}"; do
    grep -qxF "layer check: $line" <<<"$output" || fail "not reported: $line"
done
reported=$(grep -c '^layer check: ' <<<"$output")
[[ $reported -eq ${#expected[@]} ]] || fail "$reported lines reported, ${#expected[@]} expected:
$output"

[[ $failed -eq 0 ]] && echo "check-layers: all cases pass"
exit $failed
