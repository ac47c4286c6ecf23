#!/usr/bin/env bash
# The client's start-up refusals as a process, one start per way out: a bad option exits 2 with
# the usage on standard error, --help prints the options, and a program folder that cannot take
# the program's files is named on standard error with exit 1 before anything runs (a missing,
# read-only or full folder, a file in its place).
#   startup_errors.sh LANDLORD_BINARY
set -uo pipefail
binary=$1
dir=$(mktemp -d)
trap 'chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
failed=0
runner=()  # what the client runs under (another user for the read-only folder)
err=""

# expect CODE STDERR_TEXT ARGS...: the exit code, and a text standard error must hold ("" for
# an empty standard error); standard error stays in $err, standard output in $dir/out.
expect() {
  local code=$1 text=$2
  shift 2
  local rc
  # Standard error through a pipe: a file-size limit would refuse it a file.
  err=$(timeout 60 "${runner[@]}" "$binary" "$@" 2>&1 >"$dir/out")
  rc=$?
  if [ "$rc" != "$code" ]; then
    echo "landlord $*: exit $rc, expected $code; stderr: $err" >&2
    failed=1
  elif [ -z "$text" ] && [ -n "$err" ]; then
    echo "landlord $*: unexpected stderr: $err" >&2
    failed=1
  elif [ -n "$text" ] && ! grep -qF -- "$text" <<<"$err"; then
    echo "landlord $*: stderr lacks '$text': $err" >&2
    failed=1
  fi
}

expect 0 "" --help
grep -qF -- "--frames N" "$dir/out" && grep -qF -- "--program-dir DIR" "$dir/out" &&
  grep -qF -- "--window" "$dir/out" && grep -qF -- "--screenshot FILE" "$dir/out" ||
  { echo "--help does not list the options" >&2; failed=1; }
# Every refusal of the option parser, with its text, is checked in one process by the unit
# test StartOptions.* (App_tests); one start here covers the refusal's way out of the program.
expect 2 "unknown option --bogus" --bogus Channel=7
grep -qF -- "usage: landlord" <<<"$err" || { echo "a refusal does not print the usage" >&2; failed=1; }
[ ! -s "$dir/out" ] || { echo "a refusal wrote to standard output" >&2; failed=1; }

expect 1 "$dir/missing/" --frames 1 --program-dir "$dir/missing"
touch "$dir/file"
expect 1 "is not a folder" --frames 1 --program-dir "$dir/file"
# A folder without write permission stops everyone but root: root tries it as nobody.
mkdir "$dir/readonly" && chmod 555 "$dir/readonly" && chmod 755 "$dir"
try=1
if [ "$(id -u)" = 0 ]; then
  runner=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  if ! command -v setpriv >/dev/null || ! "${runner[@]}" test -x "$binary"; then
    echo "read-only folder not tried: root without a way to run as another user"
    try=0
  fi
fi
if [ "$try" = 1 ]; then
  expect 1 "cannot write in the program folder" --frames 1 --program-dir "$dir/readonly"
  [ -z "$(ls -A "$dir/readonly")" ] || { echo "files were left in the read-only folder" >&2; failed=1; }
fi
runner=()
[ ! -e "$dir/missing" ] || { echo "the missing folder was made" >&2; failed=1; }

# A folder where files can be made but not grow: under a file-size limit of 0, and on a full
# disk (a small memory file system filled up, where mounting one is allowed). Both exit 1 with
# the reason, never 0 with nothing written.
mkdir "$dir/limited"
runner=(bash -c 'ulimit -f 0 && exec "$@"' limited)
expect 1 "cannot write in the program folder $dir/limited/: File too large" --frames 1 --program-dir "$dir/limited"
[ -z "$(ls -A "$dir/limited")" ] || { echo "files were left in the limited folder" >&2; failed=1; }
mkdir "$dir/full"
runner=(unshare --mount --propagation private bash -c \
  'mount -t tmpfs -o size=64k tmpfs "$1" && { dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null; shift; exec "$@"; }' full "$dir/full")
if [ "$(id -u)" = 0 ] && command -v unshare >/dev/null && unshare --mount true 2>/dev/null; then
  expect 1 "cannot write in the program folder $dir/full/: No space left on device" --frames 1 --program-dir "$dir/full"
else
  echo "full disk not tried: no small file system can be mounted here (the file-size limit covers it)"
fi
runner=()

exit $failed
