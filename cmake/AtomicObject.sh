#!/bin/sh
# Compiler launcher in front of ccache: the compile writes its object into a private file
# beside the target and it is renamed into place only after success. A killed compile (or an
# orphan of a killed build still running) then never leaves a cut object for Ninja or the
# linker, and ccache never stores an object another writer was truncating under it.
set -u
out=""
prev=""
for a in "$@"; do
  [ "$prev" = "-o" ] && out="$a"
  prev="$a"
done
[ -n "$out" ] || exec "$@"
tmp="$out.part.$$"
count=$#
prev=""
for a in "$@"; do
  if [ "$prev" = "-o" ]; then set -- "$@" "$tmp"; else set -- "$@" "$a"; fi
  prev="$a"
done
shift "$count"
trap 'rm -f "$tmp"; exit 130' INT TERM HUP
"$@"
status=$?
if [ "$status" -eq 0 ] && [ -f "$tmp" ]; then
  mv -f "$tmp" "$out" || status=$?
fi
rm -f "$tmp"
exit "$status"
