#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs; does nothing (quickly)
# when they are all there already.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
          lld  # CI links with it: a third of the GNU linker's time
          qt6-base-dev libgl-dev libexpat1-dev libtiff-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          poppler-utils  # pdftoppm: the print tests render printed pages
          fonts-dejavu-core  # the one font the tests draw text in
          desktop-file-utils  # desktop-file-validate checks the desktop entry
          # the desktop's own answers on the registered types: update-mime-database,
          # gio (its default handler, a double click), xdg-mime
          shared-mime-info libglib2.0-bin xdg-utils)

# The test command also wants a browser, to open exported web pages
# headless; only where apt offers Debian's chromium (the test is skipped
# without it).
if [ "${1:-}" = "--browser" ] && ! command -v chromium >/dev/null 2>&1 &&
    apt-cache show chromium >/dev/null 2>&1; then
    packages+=(chromium)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Run as root or install sudo: missing ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
