#!/usr/bin/env bash
# Starts tools/local-servers with ready binaries and checks the run: the client exits 0 after
# its frames, logged in with the launcher's keys over the loopback login service and reached the
# directory server, reached for no address outside the loopback peers, and no secret of the run
# (launcher keys, session, packet and web keys) reached its log or the tool's output.
#   local_servers.sh TOOL LOCAL_SERVERS_BINARY LANDLORD_BINARY
set -euo pipefail
tool=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
LM_LOCAL_SERVERS=$2 LM_LANDLORD=$3 "$tool" --frames 400 --headless >"$out" 2>&1 || status=$?
fail() {
  echo "$1" >&2
  cat "$out" >&2
  exit 1
}
[ "$status" -eq 0 ] || fail "the client exited with $status"
# The road as far as it goes unattended: the login scene, the launcher's login, the directory
# server, the profile from the loopback service and the lobby made ready behind the login.
for line in "[[Login]] LoginGame entrance in!" "LoginWithLauncherKeys: LoginWithToken returned 0" \
    "OnRspSafeLoginCgi success: 1, rspCode: 200" "HeronSvr OnConnected errorCode : 0." \
    "FetchPingoSelfInfo Url is :https://127.0.0.1:" "[onProviderInit]: [[UICtrl]] class LMOuterMainScene" \
    "local-servers: landlord exited with 0"; do
  grep -qF -- "$line" "$out" || fail "missing from the run: $line"
done
grep -qE "local-servers: [1-9][0-9]* safe-login posts, [1-9][0-9]* directory connections" "$out" ||
  fail "the servers saw no login or no directory connection"
# Every address the client reached or looked up is the loopback peers'.
outside=$(grep -oE "https?://[^/:\" ]+|Could not resolve host" "$out" | grep -vE "^https?://127\.0\.0\.1$" || true)
[ -z "$outside" ] || fail "the client reached for an address outside the loopback peers: $(echo "$outside" | sort -u | tr '\n' ' ')"
if grep -qE "(open|key|session|web)-[0-9a-f]{8}|localpacketkey01" "$out"; then
  grep -nE "(open|key|session|web)-[0-9a-f]{8}|localpacketkey01" "$out" >&2
  fail "a secret of the run reached the log"
fi
echo "local servers: logged in and ran the frames"
