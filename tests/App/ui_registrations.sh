#!/usr/bin/env bash
# Checks that every static initializer of every UI area library reached the program: the
# libraries are linked whole (cmake/LMUiArea.cmake), so a class that registers itself from a
# static object, referenced by nothing else, is still registered when the program starts.
# A shared area library (the Debug builds') is loaded whole: the program must need it, directly
# or through another library it needs, and the loader must find it.
#   ui_registrations.sh PROGRAM [AREA_LIBRARY.a|AREA_LIBRARY.so ...]
set -euo pipefail
program=$1
shift
linked=$(nm "$program" | awk '$3 ~ /^_GLOBAL__sub_I_/ {print $3}' | sort -u)
missing=0
checked=0
loaded=$(ldd "$program" 2>/dev/null || true)
for library in "$@"; do
  if [[ "$library" == *.so ]]; then
    checked=$((checked + 1))
    if ! grep -qF -- "$(basename "$library") => $library" <<<"$loaded"; then
      echo "$(basename "$library"): not loaded with $(basename "$program")" >&2
      missing=1
    fi
    continue
  fi
  while read -r symbol; do
    [ -n "$symbol" ] || continue
    checked=$((checked + 1))
    if ! grep -qxF -- "$symbol" <<<"$linked"; then
      echo "$(basename "$library"): $symbol is not in $(basename "$program")" >&2
      missing=1
    fi
  done < <(nm "$library" 2>/dev/null | awk '$3 ~ /^_GLOBAL__sub_I_/ {print $3}' | sort -u)
done
[ "$missing" -eq 0 ] || exit 1
echo "$checked static initializers of $# UI area libraries are in the program"
