#!/usr/bin/env bash
# Fails when a C++ source differs from what .clang-format makes of it, and shows the difference.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v clang-format >/dev/null || "$root/scripts/setup.sh"
status=0
while IFS= read -r -d '' file; do
  if ! clang-format --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" -; then
    status=1
  fi
done < <(git ls-files -z '*.cpp' '*.h')
if ((status)); then
  echo "format-check: the files above differ from .clang-format; run: bash scripts/format.sh" >&2
fi
exit $status
