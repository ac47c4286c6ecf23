#!/usr/bin/env bash
# Runs the client headless for a number of frames in a fresh program folder whose server list
# points at the loopback (the login service and the table's package address too: the launcher's
# keys start a login, the game logic asks for the packages), and checks that it exits 0, that its
# log holds the start-up and shut-down lines, and that it looked up and reached no address but
# the loopback.
#   run_frames.sh LANDLORD_BINARY [FRAMES]
set -euo pipefail
binary=$1
frames=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/App/loopback_servers.sh
. "$here/loopback_servers.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
write_loopback_servers "$dir"
"$binary" --frames "$frames" --program-dir "$dir" Channel=7 LAUNCHPARA=firstSession,secondSession >"$dir/out" 2>&1 ||
  { cat "$dir/out" >&2; exit 1; }
# The log folder carries the game id the SDK was started with.
log=$(cat "$dir"/Log260/*.log)
# The table's packages were asked for; the download library's lines in the output name where.
grep -qF "[Download]: [[Download]] add download! name=vexel_0" <<<"$log" ||
  { echo "the client asked for no table package" >&2; exit 1; }
only_loopback "client run" "$dir"/Log260/*.log "$dir/out"
for line in "******************** Begin Log " "[AppDelegate]: [[MainProc]][[OneInstance]] start instance!" \
    "CMsgChannel::Setkeys====" "AppDelegate::applicationDidFinishLaunching bUseCassia = 1" \
    "Login gameID:260,  accountType:4" "[onEnter]: [[Login]] LoginGame entrance in!" \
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
