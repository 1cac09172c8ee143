#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# Runs apt-get update once, then apt-get install -y; uses sudo when not root.
set -euo pipefail

packages=(
  cmake g++ make
  libwxgtk3.2-dev libwxgtk-webview3.2-dev
  libsqlite3-dev libcurl4-openssl-dev libboost-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libexpat1-dev libcairo2-dev
  clang libclang-rt-dev
  xvfb xauth openbox x11-utils fonts-dejavu-core locales tzdata python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
# env passes the setting through sudo, which drops the caller's environment.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
