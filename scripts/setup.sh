#!/usr/bin/env bash
# Installs every Debian package the project needs. Quick no-op when all are present.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config git
  qt6-base-dev qt6-multimedia-dev
  libpugixml-dev libzip-dev
  libhunspell-dev hunspell-en-gb
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core locales-all
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
