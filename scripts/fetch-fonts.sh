#!/usr/bin/env bash
# Puts the font files the window embeds, with their licence texts, into a
# cache folder outside the source tree, where the build picks them up.
# Carlito (in Calibri's place) and Lato come from Debian's font packages,
# Russo One from the npm registry. Idempotent.
set -euo pipefail

cache="${TESSEL_FONT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zr-tessel/fonts}"
russo_version="0.4.1"
mkdir -p "$cache"

copy() { cmp -s "$1" "$2" 2>/dev/null || cp "$1" "$2"; }

copy /usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf "$cache/Carlito-Regular.ttf"
copy /usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf "$cache/Carlito-Bold.ttf"
copy /usr/share/doc/fonts-crosextra-carlito/copyright "$cache/LICENSE-Carlito.txt"
copy /usr/share/fonts/truetype/lato/Lato-Bold.ttf "$cache/Lato-Bold.ttf"
copy /usr/share/fonts/truetype/lato/Lato-BoldItalic.ttf "$cache/Lato-BoldItalic.ttf"
copy /usr/share/doc/fonts-lato/copyright "$cache/LICENSE-Lato.txt"

if [ ! -s "$cache/RussoOne-Regular.ttf" ] || [ ! -s "$cache/LICENSE-RussoOne.txt" ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && npm pack --silent "@expo-google-fonts/russo-one@$russo_version" >/dev/null)
  tar -xzf "$work"/*.tgz -C "$work"
  cp "$work/package/400Regular/RussoOne_400Regular.ttf" "$cache/RussoOne-Regular.ttf"
  cp "$work/package/LICENSE_FONT" "$cache/LICENSE-RussoOne.txt" 2>/dev/null || cp "$work/package/LICENSE" "$cache/LICENSE-RussoOne.txt"
fi

echo "fonts: $cache"
