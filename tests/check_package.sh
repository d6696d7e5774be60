#!/usr/bin/env bash
# Makes the package of a build tree with cpack and checks what it holds: the .deb (program
# and man page, version) or the Windows .zip (the exe).
#
#   check_package.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1 build=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

cd "$build"
rm -rf packages
"$cpack" --config CPackConfig.cmake >cpack.log 2>&1 || { cat cpack.log; fail "cpack failed"; }
shopt -s nullglob
debs=(packages/wortel_"$version"_*.deb)
zips=(packages/wortel-"$version"-windows-*.zip)
if ((${#debs[@]} == 1)); then
    [[ $(dpkg-deb -f "${debs[0]}" Package Version) == $'Package: wortel\nVersion: '"$version" ]] ||
        fail "${debs[0]}: not wortel $version"
    contents=$(dpkg-deb -c "${debs[0]}")
    for path in ./usr/bin/wortel ./usr/share/man/man1/wortel.1; do
        grep -q " $path\$" <<<"$contents" || fail "${debs[0]} lacks $path"
    done
    echo "${debs[0]}: wortel $version with its man page"
elif ((${#zips[@]} == 1)); then
    unzip -l "${zips[0]}" | grep -q '/bin/wortel\.exe$' || fail "${zips[0]} lacks bin/wortel.exe"
    echo "${zips[0]}: wortel.exe"
else
    ls -l packages
    fail "expected one package of version $version"
fi
