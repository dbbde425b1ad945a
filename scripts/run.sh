#!/usr/bin/env bash
# Sets up everything, builds, and starts the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build="${QX3_BUILD_DIR:-$root/build}"
exe="$build/bin/TolvexQX3"
if [ ! -x "$exe" ]; then
  echo "The build did not produce $exe." >&2
  exit 1
fi
exec "$exe" "$@"
