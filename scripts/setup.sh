#!/usr/bin/env bash
# Installs every Debian package the project needs. Quick no-op when all are present.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config git
  qt6-base-dev qt6-multimedia-dev
  # A shell test queues input as a window system does, through Qt's platform interface.
  qt6-base-private-dev
  libpugixml-dev libzip-dev libacl1-dev
  libhunspell-dev hunspell-en-gb
  # The tests that act as several users know them from their own user and group files.
  libnss-wrapper
  libgtest-dev libgmock-dev libbenchmark-dev
  libxcb1-dev
  libicu-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev
  fonts-dejavu-core fonts-wine fontconfig locales-all
  # Makes the stand-in Tahoma's bold look bold (below).
  python3-fonttools
  # The faces of the scripts Tahoma lacks (Thai, Lao, Khmer, Burmese, Devanagari ...): the
  # export measures and names those scripts in these, whatever else is installed, and its tests
  # of those scripts measure with them.
  fonts-noto-core
  # The saving tests mount an exFAT volume for a group, a file system that refuses modes.
  exfatprogs exfat-fuse
  # The fuzzing build (README), which CI builds and runs too: clang with libFuzzer and the
  # sanitizers' runtime.
  clang libclang-rt-14-dev
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The windows are drawn in Tahoma and Trebuchet MS. Wine's metric-compatible Tahoma ships outside
# the font folders, so the font folder below makes it visible to fontconfig; Trebuchet MS has no
# free stand-in and is drawn in that Tahoma, whose average character width is nearly the same.
# Wine's bold has the regular outlines, only spaced wider, so its text is no darker than regular:
# the folder holds a copy with thickened outlines and every metric kept (scripts/embolden-font.py),
# made again whenever that script or Wine's Tahoma changes.
FONT_DIR=/usr/local/share/fonts/tolvexqx3
FONT_CONF=/etc/fonts/conf.d/35-tolvexqx3-standins.conf
WINE_REGULAR=/usr/share/wine/fonts/tahoma.ttf
WINE_BOLD=/usr/share/wine/fonts/tahomabd.ttf
EMBOLDEN="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/embolden-font.py"
BOLD_STAMP="$FONT_DIR/.tahomabd.source"
bold_source="$(cat "$EMBOLDEN" "$WINE_REGULAR" "$WINE_BOLD" | sha256sum | cut -d' ' -f1)"
if [ ! -e "$FONT_DIR/tahoma.ttf" ] || [ ! -e "$FONT_CONF" ] ||
   [ "$(cat "$BOLD_STAMP" 2>/dev/null)" != "$bold_source" ]; then
  $SUDO mkdir -p "$FONT_DIR"
  $SUDO ln -sf "$WINE_REGULAR" "$FONT_DIR/"
  # Debian's Python, which has the font tools, whatever python3 comes first on the path.
  $SUDO /usr/bin/python3 "$EMBOLDEN" "$WINE_REGULAR" "$WINE_BOLD" "$FONT_DIR/tahomabd.ttf"
  echo "$bold_source" | $SUDO tee "$BOLD_STAMP" >/dev/null
  $SUDO tee "$FONT_CONF" >/dev/null <<'XML'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>Trebuchet MS</family>
    <prefer><family>Tahoma</family></prefer>
  </alias>
</fontconfig>
XML
  $SUDO fc-cache -f "$FONT_DIR" >/dev/null
fi
