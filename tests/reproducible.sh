#!/usr/bin/env bash
# Makes the packages of a configuration a second time, from a copy of the sources in a
# temporary directory, seconds later, and requires the same bytes as the packages that
# artifact.package made in the build tree under test. A .deb (and the source package) from
# the source package comes from dpkg-buildpackage again (build_deb.sh); a package of cpack's
# from the program and what it packages, built again with cmake. On a difference,
# diffoscope tells where it lies.
#
#   reproducible.sh CMAKE CPACK SOURCE_DIR BUILD_DIR PRESET SOURCE_DATE_EPOCH DEB_MAKER DEB_ARCH
#
# SOURCE_DATE_EPOCH is the one the build tree was configured with: the copy is not a git
# checkout, and a rebuild from a release's sources gets it from outside in the same way. A
# build from the source package takes the changelog's, as dpkg-buildpackage does.
set -euo pipefail
cmake=$1 cpack=$2 source=$3 build=$4 preset=$5 epoch=$6 deb_maker=$7 deb_arch=$8
here=$(dirname "$(realpath "$0")")
fail() { echo "FAIL: $*" >&2; exit 1; }

shopt -s nullglob
packages=("$build"/packages/*.deb "$build"/packages/*.dsc "$build"/packages/*.tar.* "$build"/packages/*.zip
    "$build"/packages/*.msi)
((${#packages[@]})) || fail "no package in $build/packages (artifact.package makes them)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The sources as they are, without build trees or git's files, under another path.
mkdir "$work/copy"
tar -C "$source" --exclude=./build --exclude=./.git -cf - . | tar -C "$work/copy" -xf -
sleep 1  # another second on every clock that goes into a package
if [[ $deb_maker == dpkg-buildpackage* ]]; then
    bash "$here/build_deb.sh" "$work/copy" "$work/second" "$deb_arch" "${deb_maker#dpkg-buildpackage+}" ||
        fail "the second build failed"
else
    export SOURCE_DATE_EPOCH=$epoch
    (
        cd "$work/copy"
        "$cmake" --preset "$preset" -DWORTEL_TESTS=OFF -DWORTEL_BENCH=OFF &&
            "$cmake" --build --preset "$preset" &&
            "$cpack" --config "build/$preset/CPackConfig.cmake" -B "$work/second"
    ) >"$work/second.log" 2>&1 || { cat "$work/second.log"; fail "the second build failed"; }
fi

different=0
for first in "${packages[@]}"; do
    name=${first##*/} second=$work/second/${first##*/}
    [[ -f $second ]] || fail "the second build made no $name"
    if cmp -s "$first" "$second"; then
        echo "$name: the same $(stat -c %s "$first") bytes, sha256 $(sha256sum <"$first" | cut -c1-64)"
    else
        echo "$name differs between the two builds:" >&2
        if command -v diffoscope >/dev/null; then
            diffoscope --text - "$first" "$second" >&2 || true
        else
            cmp "$first" "$second" >&2 || true
        fi
        different=1
    fi
done
exit $different
