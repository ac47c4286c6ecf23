#!/bin/bash
# Runs one test program for CTest and runs it once more when the leak checker itself crashed at
# the exit: its stop-the-world tracer now and then dies of a signal on a loaded machine after
# every case has passed ("Tracer caught signal"). That is the checker failing, not the program;
# any other failure, a leak found among them, counts at once.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && grep -q "Tracer caught signal" "$log" &&
   grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
   ! grep -q "detected memory leaks" "$log"; then
  echo "RunTest.sh: the leak checker crashed at the exit; running the program again"
  "$@"
  status=$?
fi
exit "$status"
