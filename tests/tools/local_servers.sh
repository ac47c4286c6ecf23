#!/usr/bin/env bash
# Starts tools/local-servers with ready binaries and checks two runs of the client against the
# loopback servers. A free player: the login scene logs in with the launcher's keys over the
# loopback login service and the directory, the player information answers the login's
# questions and the lobby comes, with the default avatar's figure from the avatar table the tool
# writes, the resource configuration is fetched over HTTPS, checked, saved and read, and the
# table's three resource packages are downloaded, unpacked and recorded. The number-unit table
# the client ships is read from the run's program folder. The
# lobby finds its tables (the session table's classic room suits the player for quick start, the
# texts are there), shows the player's nickname and level, and gets its rank pages, marquee
# notices and the day's sign-in state, the goods and mission tables, the missions and the match
# list, the player's head and the picture notice come from the loopback picture server; no
# request times out but those no service replies to, and every web request the client
# carries over the directory is served (the mail limits, the mission state, the gifts, the login
# check). A player whose game the servers hold: the same login leads back into that room at the
# game server and, once the table's package is downloaded, to its table, the player's record
# naming the player. In both, the
# client exits 0 after its frames, reached for no address outside the loopback peers, and no
# secret of the run (launcher keys, session, packet and web keys) reached its log or the tool's
# output. The two runs have their own servers and program folders and go side by side; each
# client is asked to quit once the time-out of its requests has passed since its lobby or its
# table showed (its frames bound the run if it never shows), so that a request left unanswered
# logs its time-out however fast the machine runs the frames. Then three games that play
# themselves (--play-mode 0, 21, 4 and the match mode 2) each reach that mode's table and its
# result board.
#   local_servers.sh TOOL LOCAL_SERVERS_BINARY LANDLORD_BINARY
set -euo pipefail
tool=$1
free_out=$(mktemp)
held_out=$(mktemp)
trap 'rm -f "$free_out" "$held_out"' EXIT
out=$free_out
fail() {
  echo "$1" >&2
  cat "$out" >&2
  exit 1
}
expect() {
  local name=$1
  shift
  for line in "$@"; do
    grep -qF -- "$line" "$out" || fail "$name: missing from the run: $line"
  done
}
# Every address the client reached or looked up is the loopback peers', and no secret is logged.
loopback_only() {
  local outside
  outside=$(grep -oE "https?://[^/:\" ]+|Could not resolve host" "$out" | grep -vE "^https?://127\.0\.0\.1$" || true)
  [ -z "$outside" ] || fail "$1: the client reached for an address outside the loopback peers: $(echo "$outside" | sort -u | tr '\n' ' ')"
  if grep -qE "(open|key|session|web)-[0-9a-f]{8}|localpacketkey01" "$out"; then
    grep -nE "(open|key|session|web)-[0-9a-f]{8}|localpacketkey01" "$out" >&2
    fail "$1: a secret of the run reached the log"
  fi
}
# No request timed out: the servers answer every one, but for the two that the client sends with
# a time-out and no reply to wait for (the marquee request, which the notice answers, and the
# client's statistic report, whose replies it drops).
no_answered_timeouts() {
  local late
  late=$(grep -oE "shMessageId=[0-9]+,unSequenceId=[0-9]+ timeout" "$out" | grep -vE "shMessageId=(1008|14799)," || true)
  [ -z "$late" ] || fail "$1: requests timed out: $(echo "$late" | tr '\n' ' ')"
}
# Every web request the client carried over the directory (15502) was served (result 0) under its
# index; their time-out is a minute, past a run of these frames, so the answers are counted.
web_requests_served() {
  local index missing=""
  for index in $(grep -oE "SendHttpRequestCS unSequenceID = [0-9]+,index = [0-9]+" "$out" | sed 's/.*index = //' | sort -u); do
    grep -qE "iResultid=0,nCgiID = $index," "$out" || missing="$missing $index"
  done
  [ -z "$missing" ] || fail "$1: web requests not served:$missing"
}
servers=$2
landlord=$3
login_lines=("[[Login]] LoginGame entrance in!" "Login gameID:260,  accountType:4"
  "OnRspSafeLoginCgi success: 1, rspCode: 200" "HeronSvr OnConnected errorCode : 0."
  "CBehaviorLogin::onLoginResponse Suc!" "[DecodeTLVNewbieGuideFlag]: [[Login]] newbieFinish = 1"
  "LMLoginSceneEx::onAvatarList,error = 0")

LM_LOCAL_SERVERS=$servers LM_LANDLORD=$landlord "$tool" --quit-in-lobby --frames 3000 --headless >"$free_out" 2>&1 &
free_pid=$!
# This run names the client relative to the working folder, as a person at a shell may: the
# resources linked into its program folder must still be found (the table's package is among
# them, and without it there is no room entry).
(cd "$(dirname "$landlord")" &&
  LM_LOCAL_SERVERS=$servers LM_LANDLORD="./$(basename "$landlord")" "$tool" --held-game --quit-at-table --frames 3000 --headless) >"$held_out" 2>&1 &
held_pid=$!
free_status=0
wait "$free_pid" || free_status=$?
held_status=0
wait "$held_pid" || held_status=$?

[ "$free_status" -eq 0 ] || fail "free player: the client exited with $free_status"
expect "free player" "local-servers: the lobby shows; the client is asked to quit in"
expect "free player" "${login_lines[@]}" "[onProviderEnter]: [[UICtrl]] class LMOuterMainScene" \
  "LoadAvatar:10000000" "local-servers: landlord exited with 0" \
  "[Download]: [[Download]] add download! name=vexel_0" "[addToKeyFiles]: download finished, vexel_0" \
  "local-servers: 3 package downloads"
# The resource check: the configuration came from the game service's web address over HTTPS,
# trusted through the program folder's CA, passed its check, was saved and read.
expect "free player" "onHttpRequestCompleted ：0"
grep -qE "Parse resource config : file = .*/DyResource/Config/UpgradeRes.xml result = 1" "$out" ||
  fail "free player: the resource configuration was not saved and read"
! grep -qF "dowload confi faile" "$out" || fail "free player: the resource configuration download failed"
# The three table packages were fetched from the loopback, unpacked and recorded done.
[ "$(grep -cF "[addToKeyFiles]: download finished, vexel_0" "$out")" -eq 3 ] ||
  fail "free player: not every table package was unpacked and recorded"
! grep -qF "avatar table not read" "$out" || fail "free player: the avatar table was not read"
# Every sprite sheet the login, the lobby and the table load ships with the program.
sheets_ship() {
  ! grep -F "CCSpriteFrameCache: cannot read the sheet" "$out" | sort -u | grep . >&2 || fail "$1: a sheet is missing"
}
sheets_ship "free player"
# The beans on the strip take their unit word from the number-unit table the client ships, which
# the program folder of the run shows (the table's reader logs the rows it reads).
expect "free player" "10000 万" "100000000 亿"
# The lobby: its tables read (a missing table or a classic room that does not suit the player's
# beans shows in these lines), the profile's nickname, the level, a rank page, the notices, the
# sign-in state with today still to sign.
expect "free player" "OnFetchPingoSelfInfo nickName is :本地玩家" "SelfPlayerInfo m_nLevel = 12" \
  "###uin:900001" "CBehaviorMarquee::OnRecvMsg:nResult = 0" "onNotifyRewardStatus canSign Today = 1"
# The configuration store's goods and mission library, saved for the shop and the mission
# centre; the mission service's missions and the match list in the lobby.
expect "free player" 'SaveCfg file: Config\Items_OL' 'SaveCfg file: Config\Shop_OL' 'SaveCfg file: Config\ShopUI_OL.ini' \
  'SaveCfg file: Config\MissionSysConfig_OL.ini' "rspMissionAllInfo cmdID:100, nMissionType=-1, nMissionID:0, iM_iNewMissionNum:6" \
  "OnRspFetchMatchList:m_nResultID = 0,MatchListLen = 2"
for missing in "cfg not exist! name=SessionRoomCfgNew" "cfg not exist! name=StringInfo" "cfg not exist! name=SceneInfo" \
  "vecModeBtnCfg.size() == 0" "NOT FOUND RECOMMAND ROOM"; do
  ! grep -qF -- "$missing" "$out" || fail "free player: the lobby's tables fall short: $missing"
done
# The pictures the client downloads come from the loopback picture server: the player's head
# (the profile's address) and the lobby's picture notice, and every picture asked for is there.
expect "free player" "OnFetchPingoSelfInfo picture100 is :http://127.0.0.1:" \
  "CBehaviorPictureNotice::OnPictureNoticeConfigRsp RspGroupConfigNum:1"
grep -qE "local-servers: [1-9][0-9]* pictures served; asked for and not there:$" "$out" ||
  fail "free player: no picture served, or one asked for that the picture server lacks"
grep -qE "requestNextTask send http url http://127\.0\.0\.1:[0-9]+/texture/heads/player/100" "$out" ||
  fail "free player: the head picture was not fetched from the picture server"
grep -qE "OnDownloadTexture url:http://127\.0\.0\.1:[0-9]+/texture/welcome_notice\.png" "$out" ||
  fail "free player: the notice's picture was not fetched from the picture server"
no_answered_timeouts "free player"
# The lobby's mail limits, mission state, gifts and login check went over the directory.
for index in 32772 32778 32780 32785 32790; do
  grep -qE "SendHttpRequestCS unSequenceID = [0-9]+,index = $index," "$out" ||
    fail "free player: no web request $index over the directory"
done
web_requests_served "free player"
grep -qE "local-servers: [1-9][0-9]* safe-login posts, [1-9][0-9]* directory connections, [0-9]+ directory requests, 0 room logins" "$out" ||
  fail "free player: the servers saw no login, no directory connection, or a room login"
# One login only: the login scene starts it, nothing else does.
[ "$(grep -cF "Login gameID:260" "$out")" -eq 1 ] || fail "free player: the client logged in more than once"
loopback_only "free player"

out=$held_out
[ "$held_status" -eq 0 ] || fail "held game: the client exited with $held_status"
# The room login's player record names the player: the table shows the nickname.
expect "held game" "${login_lines[@]}" "OnEnterRoomSucc LM_INGAME_DATA.m_unSceneID:9" "szNick = 本地玩家" \
  "[onProviderEnter]: [[UICtrl]] class CInGameRecipientManagerNormal" "local-servers: landlord exited with 0"
grep -qE "local-servers: .* 1 room logins" "$out" || fail "held game: the game server saw no room login"
# The client quit on the tool's request, after its table showed and its requests' time-out passed.
expect "held game" "local-servers: the table shows; the client is asked to quit in"
# The start finds the table's package missing (the lobby loaded beside the login looks for it);
# the servers hold the packages back until the login begins and the directory until they are
# asked for, so the lock query finds the package there and the held room is entered.
expect "held game" "[checkDownloadPackageDone]: index: 2, ret: 0" "[checkDownloadPackageDone]: index: 2, ret: 1" \
  "local-servers: 3 package downloads"
no_answered_timeouts "held game"
sheets_ship "held game"
web_requests_served "held game"
loopback_only "held game"

# Games that play themselves (--play-mode): the classic, two-wild and ranked rooms and the classic
# match each, side by side; the login leads to that mode's table, where the hand is dealt and
# played through with the player's seat in trusteeship to its result board, and the client quits
# on the tool's request.
declare -A play_out play_pid
for mode in 0 21 4 2; do
  play_out[$mode]=$(mktemp)
  LM_LOCAL_SERVERS=$servers LM_LANDLORD=$landlord "$tool" --play-mode "$mode" --quit-at-result --frames 4000 \
    --headless >"${play_out[$mode]}" 2>&1 &
  play_pid[$mode]=$!
done
declare -A play_table=([0]=Normal [21]=Normal [4]=Competitive [2]=Challenge)
declare -A play_scene=([0]=9 [21]=12 [4]=15 [2]=19)
for mode in 0 21 4 2; do
  status=0
  wait "${play_pid[$mode]}" || status=$?
  out=${play_out[$mode]}
  [ "$status" -eq 0 ] || fail "play mode $mode: the client exited with $status"
  expect "play mode $mode" "local-servers: the result board shows; the client is asked to quit in" \
    "OnEnterRoomSucc LM_INGAME_DATA.m_unSceneID:${play_scene[$mode]}" \
    "[onProviderEnter]: [[UICtrl]] class CInGameRecipientManager${play_table[$mode]}" "[onDealCardRsp]" \
    "[doShowResultBase]: enter!" "local-servers: landlord exited with 0"
  loopback_only "play mode $mode"
  # The ranked game is played in the player's run, whose two hearts the room login names: the
  # table does not end the run at its entry.
  if [ "$mode" = 4 ]; then
    expect "play mode 4" "nHeartCurValue:2"
    ! grep -F "onReqEndFight" "$out" >&2 || fail "play mode 4: the run's end was asked for"
  fi
  # The player is in a running match: the lock query names its room with the match's life style,
  # the client enters it with the match's ticket key, no enrolment asked for at the table.
  if [ "$mode" = 2 ]; then
    expect "play mode 2" "iLifeStyle:3  m_iSceneID:19 m_cIsInGame:1" "EnterGame unSceneID:19  shLifeStyle = 3" \
      "[onMatchInfoNotify]: [[ChallengeMatch]] status = 1"
    grep -qE "local-servers: .* 1 room logins" "$out" || fail "play mode 2: not one room login"
  fi
  rm -f "$out"
done
echo "local servers: a free player reached the lobby, a held game its table, games of four modes their results"
