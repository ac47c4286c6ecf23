# Shared by the client's run scripts: checks on its log files.

# whole_records WHAT FILE...: every file ends with a line feed and each of its lines is one
# whole record (starts with a record's time and holds no second one). Prints what is wrong.
whole_records() {
  local what=$1 file
  shift
  local stamp='[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} '
  for file in "$@"; do
    [ -e "$file" ] || continue
    if [ -s "$file" ] && [ "$(tail -c1 "$file" | od -An -c | tr -d ' ')" != '\n' ]; then
      echo "$what: $file ends inside a record" >&2
      return 1
    fi
    if grep -vqE "^$stamp" "$file"; then
      echo "$what: $file has a line that is no record: $(grep -vE "^$stamp" "$file" | head -1)" >&2
      return 1
    fi
    if grep -qE ".$stamp[a-z]+\|" "$file"; then
      echo "$what: $file has two records on one line: $(grep -E ".$stamp[a-z]+\|" "$file" | head -1)" >&2
      return 1
    fi
  done
  return 0
}
