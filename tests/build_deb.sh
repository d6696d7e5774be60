#!/usr/bin/env bash
# Makes the .deb of one Debian architecture from the source package (debian/), the one way
# the packages of tools/check are made: the sources exported to OUT/wortel-VERSION (what git
# tracks and does not ignore; outside a git checkout, the tree without build/ and .git/),
# every file's time set to the changelog's, then dpkg-buildpackage for that architecture,
# with Debian's cross compiler where it is not this machine's. With "source", the source
# package too (wortel_VERSION.dsc and .tar.xz). The results land in OUT, the build's log in
# OUT/build.log, the build tree stays in OUT/wortel-VERSION for the checks.
#
#   build_deb.sh [--check] SOURCE_DIR OUT DEB_ARCH [source]
#
# Without --check, nocheck: the configuration that calls this has run the project's tests on
# these sources just before, in its own build tree, and runs the packaged program itself
# (check_package.sh); and noddebs: no debug symbols package, which nothing publishes, so no
# debug information compiled either (-g, a quarter of the compiler's time here, which changes
# no code: only the build ID that names it). With --check, as Debian builds it
# (tools/debian-build): the package build runs the project's tests, and makes the debug
# symbols package.
set -euo pipefail
options="nocheck noddebs" profiles=nocheck strip=-g
[[ ${1:-} == --check ]] && { options="" profiles="" strip=""; shift; }
source=$1 out=$2 arch=$3 with_source=${4:-}
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
epoch=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)
tree=$out/wortel-$version
rm -rf "$out"
mkdir -p "$tree"
if [[ $(git -C "$source" rev-parse --show-toplevel 2>/dev/null) == "$(realpath "$source")" ]]; then
    git -C "$source" ls-files -z --cached --others --exclude-standard |
        (cd "$source" && tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) |
        tar -xf - -C "$tree"
else
    tar -C "$source" --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$tree"
fi
# dpkg keeps a file's time where it is older than SOURCE_DATE_EPOCH (the changelog's): the
# same time for every file, however long ago this checkout was made.
find "$tree" -exec touch -h -d "@$epoch" {} +

build=(--build=any)
if [[ $arch != "$(dpkg --print-architecture)" ]]; then
    build+=(--host-arch "$arch")
    profiles+=${profiles:+,}cross
elif [[ $with_source == source ]]; then
    build=(--build=source,any)
fi
(
    cd "$tree"
    env -u DEB_BUILD_PROFILES -u MAKEFLAGS -u DESTDIR DEB_BUILD_OPTIONS="$options parallel=$(nproc)" \
        DEB_CFLAGS_STRIP="$strip" DEB_CXXFLAGS_STRIP="$strip" SOURCE_DATE_EPOCH="$epoch" \
        dpkg-buildpackage -us -uc "${build[@]}" ${profiles:+-P"$profiles"}
) >"$out/build.log" 2>&1 || {
    # CMake's own error, which debhelper buries under the configuration's logs, then the end.
    grep -A 6 '^CMake Error' "$out/build.log" | head -n 40 || true
    tail -n 30 "$out/build.log"
    fail "dpkg-buildpackage failed for $arch; see $out/build.log"
}
[[ -f $out/wortel_${version}_$arch.deb ]] || fail "dpkg-buildpackage made no wortel_${version}_$arch.deb"
