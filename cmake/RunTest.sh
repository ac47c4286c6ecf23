#!/bin/bash
# Runs one test program for CTest and runs it once more when the leak checker itself crashed at
# the exit: its stop-the-world tracer now and then dies of a signal after every case has passed
# ("Tracer caught signal"). That is the checker failing, not the program; any other failure, a
# leak found among them, counts at once. The rerun leaves the dynamic thread-local blocks of
# loaded libraries untracked (intercept_tls_get_addr=0): a slot of the thread vector that the
# checker takes for such a block is where the tracer's signal came from in the cases seen, and
# with the same libraries loaded in the same order the rerun would meet it again.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && grep -q "Tracer caught signal" "$log" &&
   grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
   ! grep -q "detected memory leaks" "$log"; then
  echo "RunTest.sh: the leak checker crashed at the exit; running the program again"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0" "$@"
  status=$?
fi
exit "$status"
