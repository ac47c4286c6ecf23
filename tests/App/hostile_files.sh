#!/usr/bin/env bash
# The client against hostile files: a directory-server list nested 100,000 deep (or 40,000
# attributes wide) behind each construct a shape check could misread is refused with a log
# line and the client runs its frames and exits 0; under a small file-size limit (ulimit -f)
# the client exits 0 too and its log holds only whole records. The hostile list is the
# channel's own; the fall-back list beside it points at the loopback, and no run looks up or
# reaches anything else.
#   hostile_files.sh LANDLORD_BINARY
set -uo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/App/log_checks.sh
. "$here/log_checks.sh"
# shellcheck source=tests/App/loopback_servers.sh
. "$here/loopback_servers.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

deep=$(python3 -c 'print("<a>" * 100000, end="")')
wide=$(python3 -c 'print("<w" + "".join(" a%d=\"1\"" % i for i in range(40000)) + "/>", end="")')
# The reproducer (a processing instruction ended by its first '>') and two more constructs; the
# unit tests take every construct through every reader.
cases=("<?x>$deep" "<!-- > -->$deep" "<r a=\">\" b='>'>$wide")
n=0
for body in "${cases[@]}"; do
  n=$((n + 1))
  prog="$dir/run$n"
  mkdir -p "$prog/NOVAConfig"
  write_loopback_servers "$prog"
  mv "$prog/260.xml" "$prog/NOVAConfig/rookery.xml"
  printf '%s' "$body" >"$prog/260.xml"
  timeout 120 "$binary" --frames 5 --program-dir "$prog" Channel=7 LAUNCHPARA=firstSession,secondSession >"$prog/out" 2>&1
  rc=$?
  what="server list starting '${body:0:12}' (${#body} bytes)"
  if [ "$rc" != 0 ]; then
    echo "$what: exit $rc" >&2
    tail -5 "$prog/out" >&2
    failed=1
    continue
  fi
  if ! cat "$prog"/Log*/*.log | grep -q "260.xml refused: "; then
    echo "$what: no refusal in the log" >&2
    failed=1
  fi
  whole_records "$what" "$prog"/Log*/*.log || failed=1
  only_loopback "$what" "$prog"/Log*/*.log || failed=1
done

# Over the file-size limit the writes fail (the client ignores SIGXFSZ) and the client goes on.
prog="$dir/limited"
mkdir -p "$prog"
write_loopback_servers "$prog"
(
  ulimit -f 8
  exec timeout 120 "$binary" --frames 30 --program-dir "$prog" Channel=7 LAUNCHPARA=firstSession,secondSession
) >"$prog.out" 2>&1
rc=$?
if [ "$rc" != 0 ]; then
  echo "under ulimit -f 8: exit $rc" >&2
  tail -5 "$prog.out" >&2
  failed=1
fi
whole_records "under ulimit -f 8" "$prog"/Log*/*.log || failed=1
only_loopback "under ulimit -f 8" "$prog"/Log*/*.log || failed=1
size=$(cat "$prog"/Log*/*.log | wc -c)
[ "$size" -le 8192 ] || { echo "under ulimit -f 8: log of $size bytes" >&2; failed=1; }

exit $failed
