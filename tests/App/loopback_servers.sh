# Shared by the client's run scripts: a server list that points every SDK server at the
# loopback, and the check that the client looked up or reached nothing else.

# write_loopback_servers DIR: the game's server list and package address in the program folder DIR. Nothing listens
# on port 1, so every connection is refused at once; the login service points there too (the
# launcher's keys start a login).
write_loopback_servers() {
  cat >"$1/260.xml" <<'XML'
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
  # The table's resource packages come from the loopback too (nothing answers on port 1).
  cat >"$1/gameConfig.xml" <<'XML'
<?xml version="1.0"?>
<gameConfig>
  <fileList srvdir="http://127.0.0.1:1/"/>
</gameConfig>
XML
}

# only_loopback WHAT FILE...: every host the logs (and the client's output, when given) say the
# client looked up, connected to or fetched from (the SDK's servers, web addresses, the download
# library's packages) is the loopback, and they name at least one (else the check would see
# nothing). Prints what is wrong.
only_loopback() {
  local what=$1 hosts
  shift
  hosts=$(cat "$@" | grep -oE "(HOST is : |ServerURL=|IP is : )[^ ,]*|https?://[^/:\" ]+" |
    sed -E 's#^(HOST is : |ServerURL=|IP is : |https?://)##' | sort -u)
  if [ -z "$hosts" ]; then
    echo "$what: the log names no server the client tried: the loopback check sees nothing" >&2
    return 1
  fi
  if grep -qvxE "127\.0\.0\.1|localhost" <<<"$hosts"; then
    echo "$what: the client looked up or reached a host other than the loopback:" >&2
    grep -vxE "127\.0\.0\.1|localhost" <<<"$hosts" >&2
    return 1
  fi
  return 0
}
