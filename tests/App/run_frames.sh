#!/usr/bin/env bash
# Runs the client headless for a number of frames in a fresh program folder whose server list
# points at the loopback (the login service too: the launcher's keys start a login), and checks
# that it exits 0, that its log holds the start-up and
# shut-down lines, and that it looked up and reached no address but the loopback.
#   run_frames.sh LANDLORD_BINARY [FRAMES]
set -euo pipefail
binary=$1
frames=${2:-30}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The SDK's servers point at the loopback: a test never looks up or reaches another address.
# Nothing listens on port 1, so every connection is refused at once.
cat >"$dir/260.xml" <<'XML'
<?xml version="1.0"?>
<RKY>
  <Heron timeout="1000" retrytimes="1">
    <HeronURL ip="127.0.0.1" port="1"/>
    <SvrGroup svrtype="0"><SvrInfo ip="127.0.0.1" port="1" isDomian="true"/></SvrGroup>
  </Heron>
  <PinGoConfig><SafeLoginSvrInfo host="https://127.0.0.1:1"/></PinGoConfig>
  <NatterConfig><SafeLoginSvrInfo host="https://127.0.0.1:1"/></NatterConfig>
  <LookoutEyeSvr><SvrInfo host="127.0.0.1" port="1" timeout="1000" retrytimes="1"/></LookoutEyeSvr>
</RKY>
XML
"$binary" --frames "$frames" --program-dir "$dir" Channel=7 LAUNCHPARA=firstSession,secondSession
# The log folder carries the game id the SDK was started with.
log=$(cat "$dir"/Log260/*.log)
# Every host the SDK connected to or looked up is the loopback.
hosts=$(grep -oE "(HOST is : |ServerURL=|IP is : )[^ ,]*" <<<"$log" | sed -E 's/^(HOST is : |ServerURL=|IP is : )//' | sort -u)
if [ -z "$hosts" ]; then
  echo "the log names no server the client tried: the loopback check sees nothing" >&2
  exit 1
fi
if grep -qvxE "127\.0\.0\.1|localhost" <<<"$hosts"; then
  echo "the client looked up or reached a host other than the loopback:" >&2
  grep -vxE "127\.0\.0\.1|localhost" <<<"$hosts" >&2
  exit 1
fi
for line in "******************** Begin Log " "[AppDelegate]: [[MainProc]][[OneInstance]] start instance!" \
    "CMsgChannel::Setkeys====" "AppDelegate::applicationDidFinishLaunching bUseCassia = 0" \
    "LoginWithLauncherKeys: LoginWithToken returned 0" \
    "[applicationDidAskToQuit]: enter!"; do
  if ! grep -qF -- "$line" <<<"$log"; then
    echo "missing from the log: $line" >&2
    echo "$log" >&2
    exit 1
  fi
done
if grep -q "firstSession\|secondSession" <<<"$log"; then
  echo "a session string reached the log" >&2
  exit 1
fi
grep -q "GameVersion" "$dir/GameAppInfo.ini"
echo "ran $frames frames"
