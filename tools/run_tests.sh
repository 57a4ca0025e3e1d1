#!/usr/bin/env bash
# Runs every test of a built tree quietly: one progress line while they run
# (kept on one line on a terminal, a line at each tenth elsewhere), then the
# summary and each failure with its output. The whole of ctest's output goes
# to a log file, which it names. A test that did not run (a skipped unit test
# among them) fails the run.
#   tools/run_tests.sh BUILD_DIR JOBS
set -uo pipefail

build=${1:?usage: $0 BUILD_DIR JOBS}
jobs=${2:-2}
log="$build/test.log"
disabled="$build/Testing/Temporary/LastTestsDisabled.log"
total=$(cd "$build" && ctest -N | sed -n 's/^Total Tests: //p')
rm -f "$disabled" "$log" "$build/Testing/Temporary/LastTest.log.tmp"
echo "Running the $total tests of $build; all their output goes to $log"

# Its standard output is no terminal, so that its log holds no colours.
(cd "$build" && exec ctest -Q -O test.log --output-on-failure -j"$jobs" > /dev/null) &
ctest_pid=$!

# ctest writes its own log only at the end; the record it keeps as it goes
# holds a block for each test that has ended, its result before its end.
running="$build/Testing/Temporary/LastTest.log.tmp"
tally() {
  awk '/^Test [A-Z][a-z]+\.$/ { result = $0 }
       /^"[^"]*" end time:/ { ended++; if (result != "Test Passed.") failed++ }
       END { printf "%d %d\n", ended, failed }' "$running" 2>/dev/null || echo "0 0"
}
progress() {
  local ended failed
  read -r ended failed < <(tally)
  printf '%d of %d tests run, %d failed' "$ended" "$total" "$failed"
}
count() { grep -Ec "$1" "$2" 2>/dev/null || true; }
shown_tenth=0
while kill -0 "$ctest_pid" 2>/dev/null; do
  if [ -t 1 ]; then
    printf '\r%s ' "$(progress)"
  else
    read -r run _ < <(tally)
    tenth=$(( total > 0 ? run * 10 / total : 10 ))
    if [ "$tenth" -gt "$shown_tenth" ]; then
      shown_tenth=$tenth
      progress; echo
    fi
  fi
  sleep 1
done
wait "$ctest_pid"
status=$?
# Each failure: its result line (" 12/470 Test  #5: NAME ...***Failed") and
# the output ctest put under it, up to the next test's line.
result_line='^ *[0-9]+/[0-9]+ Test +#[0-9]+: '
[ -t 1 ] && printf '\r%d of %d tests run, %d failed\n' "$(count "$result_line" "$log")" "$total" \
  "$(count "$result_line.*\*\*\*" "$log")"
awk -v result="$result_line" '
  $0 ~ result { show = ($0 ~ /\*\*\*/) }
  /^ +Start +[0-9]+: / { show = 0 }
  /^[0-9]+% tests passed/ { show = 0 }
  show { print }
' "$log"
# The summary: from the percentage passed to the end, without ctest's own markers.
sed -n '/^[0-9]*% tests passed/,$p' "$log" | grep -v '^\[[A-Z_]*\] *$'

if [ -s "$disabled" ]; then
  echo "These tests did not run, so the run fails:"
  cat "$disabled"
  status=1
fi
echo "The whole output: $log"
exit "$status"
