#!/usr/bin/env bash
# The client with its program folder on a 256 KiB tmpfs filled to its last page: it runs its
# frames and exits 0, its log holds only whole records and GameAppInfo.ini keeps its keys;
# after space returns the next run appends whole records and one line counting the records
# the full run lost. Mounting needs root or a user namespace; without either the test says
# why and is skipped (exit 77).
#   full_disk.sh LANDLORD_BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${LM_FULL_DISK_INSIDE:-}" ] && [ "$(id -u)" != 0 ]; then
  # A mount namespace of our own, as its root: the tmpfs is seen by this run alone.
  if unshare --user --map-root-user --mount true 2>/dev/null; then
    LM_FULL_DISK_INSIDE=1 exec unshare --user --map-root-user --mount "$0" "$binary"
  fi
  echo "full disk not tried: not root and no user namespace to mount a tmpfs in"
  exit 77
fi
# shellcheck source=tests/App/log_checks.sh
. "$here/log_checks.sh"
# shellcheck source=tests/App/loopback_servers.sh
. "$here/loopback_servers.sh"
dir=$(mktemp -d)
prog="$dir/prog"
mkdir "$prog"
trap 'umount "$prog" 2>/dev/null; rm -rf "$dir"' EXIT
if ! mount -t tmpfs -o size=256k lmtest "$prog" 2>"$dir/mount.err"; then
  echo "full disk not tried: cannot mount a tmpfs ($(cat "$dir/mount.err"))"
  exit 77
fi
write_loopback_servers "$prog"
failed=0
run() {
  timeout 120 "$binary" --frames 30 --program-dir "$prog" Channel=7 LAUNCHPARA=firstSession,secondSession >"$dir/$1.out" 2>&1
  local rc=$?
  if [ "$rc" != 0 ]; then
    echo "$1: exit $rc" >&2
    tail -5 "$dir/$1.out" >&2
    failed=1
  fi
}

run first
cp "$prog/GameAppInfo.ini" "$dir/GameAppInfo.before"
grep -q "GameVersion" "$dir/GameAppInfo.before" || { echo "first run wrote no GameVersion" >&2; failed=1; }
# Full but for its last page: the start-up write probe still passes (a folder with no room at
# all is refused at start, startup_errors.sh), and the log fills the page and runs out. The
# first run's log goes first, so that no room is left in its last page either: a run logs more
# than one page.
rm -f "$prog"/Log*/*.log
dd if=/dev/zero of="$prog/filler" bs=4096 2>/dev/null
truncate -s -4096 "$prog/filler"

run full
whole_records "full run" "$prog"/Log*/*.log || failed=1
cmp -s "$prog/GameAppInfo.ini" "$dir/GameAppInfo.before" || { echo "GameAppInfo.ini changed on the full disk" >&2; failed=1; }
before=$(cat "$prog"/Log*/*.log | wc -l)

rm -f "$prog/filler"
run after
whole_records "run after space returned" "$prog"/Log*/*.log || failed=1
only_loopback "full disk runs" "$prog"/Log*/*.log || failed=1
dropped=$(cat "$prog"/Log*/*.log | grep -c "log records were dropped: the log file could not be written (No space left on device)")
# The full run may note a drop itself when the short note still fits the last page's remaining
# bytes (it depends on the lengths of the records before it); the run after always notes one.
[ "$dropped" -ge 1 ] && [ "$dropped" -le 2 ] ||
  { echo "run after space returned: $dropped dropped-records lines, expected 1 or 2" >&2; failed=1; }
after=$(cat "$prog"/Log*/*.log | wc -l)
[ "$after" -gt "$before" ] || { echo "run after space returned appended nothing" >&2; failed=1; }
grep -q "GameVersion" "$prog/GameAppInfo.ini" || { echo "GameAppInfo.ini lost its keys" >&2; failed=1; }
exit $failed
