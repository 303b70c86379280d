#!/usr/bin/env bash
# Builds the Debian package from a copy of the sources and checks it with lintian.
#   tools/package.sh [FOLDER]   FOLDER: where the package lands (default build-package/)
# The sources are copied into FOLDER/plinaro-VERSION, so dpkg-buildpackage writes the .deb, its
# .buildinfo and .changes into FOLDER and nothing beside the clone.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="${1:-$root/build-package}"
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac

tools/install-deps.sh --package
version=$(dpkg-parsechangelog -S Version)
src="$out/plinaro-$version"
rm -rf "$src" && mkdir -p "$src"
# What git keeps, as it stands in the working tree (uncommitted changes included).
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$src"

(cd "$src" && dpkg-buildpackage -us -uc -b)
deb="$out/plinaro_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
echo "package: $deb"
# Errors fail the run; the warnings that stay are listed, with why, in docs/install.md.
lintian --fail-on error --info "$out"/plinaro_"${version}"_*.changes
