#!/usr/bin/env bash
# The installed tree: `cmake --install` into a temporary prefix puts the program in bin/, its
# resources in share/landlord/, the desktop entry and the icon in share/; the installed program
# runs headless for a few frames from there, reads its resources from share/landlord/ and writes
# its files into the user's data folder, nothing under the prefix.
#   installed_run.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/App/loopback_servers.sh
. "$here/loopback_servers.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
prefix="$dir/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/landlord share/landlord/resources.manifest share/landlord/image/UI/Tips_1/Tips_1.json \
    share/landlord/image/UI/playing_pc/CardWidgetEx_1.png share/landlord/Sound/Special/SpecOk.ogg \
    share/applications/landlord.desktop share/icons/hicolor/128x128/apps/landlord.png; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
# Every file the build generated is installed.
while read -r f; do
  [ -f "$prefix/share/landlord/$f" ] || { echo "listed but not installed: $f" >&2; exit 1; }
done <"$prefix/share/landlord/resources.manifest"
grep -qx "Exec=landlord" "$prefix/share/applications/landlord.desktop"

(cd "$prefix" && find . -printf '%p %s %T@\n' | sort) >"$dir/before"
mkdir -p "$dir/home"
# The installed program reads its server list from the user's data folder.
mkdir -p -m 700 "$dir/data/landlord"
write_loopback_servers "$dir/data/landlord"
(cd "$dir" && HOME="$dir/home" XDG_DATA_HOME="$dir/data" "$prefix/bin/landlord" --frames 20 Channel=7 LAUNCHPARA=firstSession,secondSession)
(cd "$prefix" && find . -printf '%p %s %T@\n' | sort) >"$dir/after"
if ! diff -u "$dir/before" "$dir/after" >&2; then
  echo "the installed program wrote under its prefix" >&2
  exit 1
fi
data="$dir/data/landlord"
grep -q "GameVersion" "$data/GameAppInfo.ini" || { echo "no settings in $data" >&2; exit 1; }
log=$(cat "$data"/Log*/*.log)
only_loopback "installed run" "$data"/Log*/*.log
if ! grep -qF "resource folder $prefix/share/landlord/" <<<"$log"; then
  echo "the resources were not taken from share/landlord:" >&2
  grep -F "resource folder" <<<"$log" >&2 || true
  exit 1
fi
[ -z "$(ls -A "$dir/home")" ] || { echo "files outside the data folder: $(ls -A "$dir/home")" >&2; exit 1; }
echo "installed run ok"
