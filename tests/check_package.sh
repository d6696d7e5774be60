#!/usr/bin/env bash
# Makes the package of a build tree with cpack and checks it as a user and a distribution
# would. The .deb: its name, version, architecture and dependency on the C library, the
# files it must hold, lintian, and the packaged program, unpacked, run on the input 2 (and the
# grader asked for its usage). The
# Windows .zip: the exe with its licence and readme, the readme with Windows line ends, and
# the Windows Installer package beside it (check_msi.sh installs it). The web .zip: the page.
#
#   check_package.sh CPACK BUILD_DIR VERSION DEB_ARCH GOLDEN_TWO [EMULATOR...]
set -euo pipefail
cpack=$1 build=$2 version=$3 deb_arch=$4 golden_two=$5
shift 5
emulator=("$@")
fail() { echo "FAIL: $*" >&2; exit 1; }

cd "$build"
rm -rf packages
"$cpack" --config CPackConfig.cmake >cpack.log 2>&1 || { cat cpack.log; fail "cpack failed"; }
shopt -s nullglob
debs=(packages/*.deb)
zips=(packages/*.zip)
msis=(packages/*.msi)

check_deb() {
    local deb=$1 name=wortel_${version}_${deb_arch}.deb
    [[ ${deb##*/} == "$name" ]] || fail "$deb: expected $name"
    [[ $(dpkg-deb -f "$deb" Package Version Architecture) == \
        "Package: wortel"$'\n'"Version: $version"$'\n'"Architecture: $deb_arch" ]] ||
        fail "$deb: not wortel $version for $deb_arch"

    local contents path
    contents=$(dpkg-deb -c "$deb")
    for path in ./usr/bin/wortel ./usr/bin/wortel-grade ./usr/share/man/man1/wortel.1.gz \
        ./usr/share/man/man1/wortel-grade.1.gz ./usr/share/doc/wortel/copyright \
        ./usr/share/doc/wortel/changelog.gz; do
        grep -q " $path\$" <<<"$contents" || fail "$deb lacks $path"
    done

    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg-deb -x "$deb" "$root"

    # The one library the programs need, the C library (libgcc's helpers and the grader's
    # C++ library are linked in), at the version that brought the newest symbol version the
    # programs use. On the build machine's own architecture dpkg-shlibdeps must have come to
    # the same.
    local elf others depends
    elf=$(readelf --wide --dynamic --version-info "$root/usr/bin/wortel" "$root/usr/bin/wortel-grade")
    others=$(grep -o 'Shared library: \[[^]]*\]' <<<"$elf" |
        grep -v -E -e 'libc\.so\.6' -e 'libm\.so\.6' -e '\[ld(64)?(-linux[^]]*)?\.so\.[0-9]+\]' || true)
    [[ -z $others ]] || fail "$deb: the programs need more than the C library: $others"
    depends="libc6 (>= $(grep -o 'GLIBC_[0-9.]*' <<<"$elf" | sed 's/GLIBC_//' | sort -V | tail -n 1))"
    [[ $(dpkg-deb -f "$deb" Depends) == "$depends" ]] ||
        fail "$deb: Depends '$(dpkg-deb -f "$deb" Depends)', expected '$depends'"

    # The first entry of the changelog is this version.
    [[ $(gzip -dc "$root/usr/share/doc/wortel/changelog.gz" | head -n 1) == "wortel ($version) "* ]] ||
        fail "$deb: the changelog does not start with version $version"

    lintian --fail-on error,warning --tag-display-limit 0 "$deb" ||
        fail "$deb: lintian found errors or warnings"

    printf '2\n\n' | "${emulator[@]}" "$root/usr/bin/wortel" >"$root/two.out" ||
        fail "$deb: the packaged program failed"
    cmp "$root/two.out" "$golden_two" || fail "$deb: the packaged program printed other bytes"
    "${emulator[@]}" "$root/usr/bin/wortel-grade" --help >"$root/grade.out" ||
        fail "$deb: the packaged grader failed"
    grep -q '^usage: wortel-grade' "$root/grade.out" || fail "$deb: the packaged grader has no usage"
    echo "$deb: wortel $version for $deb_arch, $(dpkg-deb -f "$deb" Depends), lintian clean, runs"
}

check_zip() {
    local zip=$1 listing entry
    listing=$(unzip -Z1 "$zip")
    if [[ ${zip##*/} == "wortel-$version-web.zip" ]]; then
        for entry in index.html style.css print.css numbers.js links.js texts_nl.js texts.js lesson.js quiz.js reading.js heron.js code.js run.js draw.js bracket_view.js width_view.js table_view.js code_view.js ending_view.js heron_view.js quiz_view.js language.js terminal.js address.js console.js load.js module.js figure.js check.js check_view.js exercise.html exercise.css exercise.js wortel.js wortel.wasm wortel.wasm.js wortel_check.js wortel_check.wasm wortel_check.wasm.js LICENSE.txt; do
            grep -q "/$entry\$" <<<"$listing" || fail "$zip lacks $entry"
        done
        echo "$zip: the page, its style sheet, scripts and module, LICENSE.txt"
        return
    fi
    [[ ${zip##*/} == "wortel-$version-windows-"* ]] || fail "$zip: not a package of wortel $version"
    for entry in wortel.exe LICENSE.txt README.txt; do
        grep -q "/$entry\$" <<<"$listing" || fail "$zip lacks $entry"
    done
    local readme
    readme=$(unzip -p "$zip" '*/README.txt' | od -An -c | tr -d ' \n')
    grep -q '\\n' <<<"${readme//\\r\\n/}" && fail "$zip: README.txt has a line end other than CR LF"
    echo "$zip: wortel.exe, LICENSE.txt, README.txt"
    [[ ${msis[*]} == "${zip%.zip}.msi" ]] || fail "no ${zip%.zip}.msi beside $zip alone: ${msis[*]}"
}

if ((${#debs[@]} == 1 && ${#zips[@]} == 0 && ${#msis[@]} == 0)); then
    check_deb "${debs[0]}"
elif ((${#zips[@]} == 1 && ${#debs[@]} == 0)); then
    check_zip "${zips[0]}"
else
    ls -l packages
    fail "expected one package"
fi
