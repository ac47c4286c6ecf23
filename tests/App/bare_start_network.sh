#!/usr/bin/env bash
# A bare start (no launcher keys, no server lists, a fresh program folder) asks nothing over
# plain HTTP. The client runs in network and mount namespaces of its own whose only interface is
# the loopback; there every host name resolves to 127.0.0.1 (loopback_names.py answers them),
# and listeners on ports 80, 443 and 1 (where a test build names its web services) note what
# each connection sends. The test fails on a connection to port 80 or a plain-HTTP request line
# on any of them; where strace exists, on a connection to any other port, which no listener
# could check; on an "http://" address in the client's output or log; and when the client made
# no TLS connection at all, since then it proved nothing.
# Without root or a user namespace the test says why and is skipped (exit 77).
#   bare_start_network.sh LANDLORD_BINARY [FRAMES]
set -uo pipefail
binary=$(realpath "$1")
frames=${2:-600}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${LM_BARE_START_INSIDE:-}" ]; then
  isolate=(unshare --net --mount)
  [ "$(id -u)" = 0 ] || isolate=(unshare --user --map-root-user --net --mount)
  if ! "${isolate[@]}" true 2>/dev/null; then
    echo "bare start not tried: no network namespace of its own can be made here"
    exit 77
  fi
  LM_BARE_START_INSIDE=1 exec "${isolate[@]}" "$0" "$binary" "$frames"
fi

dir=$(mktemp -d)
resolver=""
trap '[ -n "$resolver" ] && kill "$resolver" 2>/dev/null; umount /etc/resolv.conf 2>/dev/null; rm -rf "$dir"' EXIT
ip link set lo up || { echo "the loopback cannot be brought up" >&2; exit 1; }
echo "nameserver 127.0.0.1" >"$dir/resolv.conf"
mount --bind "$dir/resolv.conf" /etc/resolv.conf || { echo "cannot replace resolv.conf" >&2; exit 1; }
ports=(1 80 443)
python3 "$here/loopback_names.py" "$dir/report" "${ports[@]}" &
resolver=$!
for _ in $(seq 100); do
  [ -e "$dir/report.ready" ] && break
  sleep 0.1
done
[ -e "$dir/report.ready" ] || { echo "the loopback resolver did not start" >&2; exit 1; }

mkdir "$dir/prog"
tracer=()
if command -v strace >/dev/null; then
  tracer=(strace -f -qq -e trace=connect -o "$dir/connects")
  # The leak checker cannot run under a tracer.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
else
  echo "strace not found: the connects are not traced (the listeners still are)"
fi
timeout 300 "${tracer[@]}" "$binary" --headless --frames "$frames" --program-dir "$dir/prog" >"$dir/out" 2>&1
rc=$?
failed=0
if [ "$rc" != 0 ]; then
  echo "the bare start exited $rc" >&2
  tail -5 "$dir/out" >&2
  failed=1
fi
sleep 1  # connections accepted at the end are noted

echo "names asked: $(awk '$1 == "name" { print $2 }' "$dir/report" | sort -u | tr '\n' ' ')"
echo "connections: $(awk '$1 == "connect" { print $2 "/" $3 }' "$dir/report" | sort | uniq -c | tr -s ' \n' ' ')"
if awk '$1 == "connect" && ($2 == 80 || $3 == "http") { found = 1 } END { exit !found }' "$dir/report"; then
  echo "a plain-HTTP connection was made:" >&2
  grep '^connect' "$dir/report" | sort | uniq -c >&2
  failed=1
fi
if [ ${#tracer[@]} -gt 0 ]; then
  # The resolver's port aside, every connection went to a listener.
  grep -o 'sin6\?_port=htons([0-9]*)' "$dir/connects" | tr -dc '0-9\n' | sort -n >"$dir/ports"
  echo "ports connected: $(uniq -c "$dir/ports" | tr -s ' \n' ' ')"
  for port in $(sort -un "$dir/ports"); do
    case " 53 ${ports[*]} " in
      *" $port "*) ;;
      *)
        echo "the client connected to port $port, where nothing checks what it sends:" >&2
        grep "htons($port)" "$dir/connects" >&2
        failed=1
        ;;
    esac
  done
fi
find "$dir/prog" -name '*.log' -type f -print0 | xargs -0 grep -ahoE 'http://[^ "<>]+' "$dir/out" | sort -u >"$dir/plain"
if [ -s "$dir/plain" ]; then
  echo "plain-HTTP addresses in the client's output or log:" >&2
  cat "$dir/plain" >&2
  failed=1
fi
if ! grep -q '^connect 443 tls' "$dir/report"; then
  echo "the bare start made no TLS connection: it asked nothing, so nothing was checked" >&2
  failed=1
fi
exit "$failed"
