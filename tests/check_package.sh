#!/usr/bin/env bash
# Makes the package of a build tree and checks it as a user and a distribution would. The
# .deb, made from the source package by dpkg-buildpackage (build_deb.sh; with "source" the
# source package beside it) or, for the architectures that Debian 12 cannot cross-build, by
# cpack from the build tree: its name, version, architecture and dependency on the C
# library; its files, their modes, and no other; the copyright, the changelog and the man
# pages as their sources have them; no file installed twice (by the build and by debhelper);
# lintian; and the packaged program, unpacked, run on the input 2 (and the grader asked for
# its usage). The Windows .zip: the exe with its licence and readme, the readme with Windows
# line ends, and the Windows Installer package beside it (check_msi.sh installs it). The web
# .zip: the page.
#
#   check_package.sh CPACK BUILD_DIR VERSION DEB_ARCH DEB_MAKER SOURCE_DIR GOLDEN_TWO [EMULATOR...]
#
# DEB_MAKER is dpkg-buildpackage, dpkg-buildpackage+source or cpack (and cpack for the .zip).
set -euo pipefail
cpack=$1 build=$2 version=$3 deb_arch=$4 deb_maker=$5 source=$6 golden_two=$7
shift 7
emulator=("$@")
here=$(dirname "$(realpath "$0")")
fail() { echo "FAIL: $*" >&2; exit 1; }

cd "$build"
rm -rf packages
if [[ $deb_maker == dpkg-buildpackage* ]]; then
    bash "$here/build_deb.sh" "$source" "$build/debian" "$deb_arch" "${deb_maker#dpkg-buildpackage+}"
    mkdir packages
    cp debian/*.deb debian/*.dsc debian/*.tar.* packages/ 2>/dev/null || true
else
    "$cpack" --config CPackConfig.cmake >cpack.log 2>&1 || { cat cpack.log; fail "cpack failed"; }
fi
shopt -s nullglob
debs=(packages/*.deb)
zips=(packages/*.zip)
msis=(packages/*.msi)
sources=(packages/*.dsc)

check_deb() {
    local deb=$1 name=wortel_${version}_${deb_arch}.deb
    [[ ${deb##*/} == "$name" ]] || fail "$deb: expected $name"
    [[ $(dpkg-deb -f "$deb" Package Version Architecture) == \
        "Package: wortel"$'\n'"Version: $version"$'\n'"Architecture: $deb_arch" ]] ||
        fail "$deb: not wortel $version for $deb_arch"

    # Every file and folder, its mode and owner, and nothing else (dpkg-deb lists the root
    # as ./, cpack does not).
    local listed expected
    listed=$(dpkg-deb -c "$deb" | awk '$6 != "./" { print $1, $2, $6 }')
    expected="drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/wortel
-rwxr-xr-x root/root ./usr/bin/wortel-grade
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/wortel/
-rw-r--r-- root/root ./usr/share/doc/wortel/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/wortel/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/wortel-grade.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/wortel.1.gz"
    [[ $listed == "$expected" ]] ||
        fail "$deb holds other files or modes than expected:"$'\n'"$(diff <(echo "$expected") <(echo "$listed"))"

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

    # The first entry of the changelog is this version; the copyright, the changelog and
    # the man pages are their sources' bytes.
    [[ $(gzip -dc "$root/usr/share/doc/wortel/changelog.gz" | head -n 1) == "wortel ($version) "* ]] ||
        fail "$deb: the changelog does not start with version $version"
    cmp "$root/usr/share/doc/wortel/copyright" "$source/debian/copyright" ||
        fail "$deb: the copyright is not debian/copyright"
    # debian/copyright's licence is LICENSE's text, each line indented by one blank and an
    # empty line written " ." (the text from "Permission" on: its title and copyright line
    # are the fields above).
    cmp <(awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' \
        "$source/debian/copyright") <(sed -n '/^Permission/,$p' "$source/LICENSE" | sed -e 's/^$/./' -e 's/^/ /') ||
        fail "debian/copyright's licence is not LICENSE's text"
    cmp <(gzip -dc "$root/usr/share/doc/wortel/changelog.gz") "$source/debian/changelog" ||
        fail "$deb: the changelog is not debian/changelog"
    local page
    for page in wortel wortel-grade; do
        cmp <(gzip -dc "$root/usr/share/man/man1/$page.1.gz") "$build/packaging/$page.1" ||
            fail "$deb: the man page $page.1 is not the build's"
    done

    # Each file installed once: debhelper installs the copyright and the changelog from
    # debian/, the build's own install (CMake's install_manifest.txt) everything else.
    if [[ $deb_maker == dpkg-buildpackage* ]]; then
        local installed twice
        installed=$({
            sed -E 's|^(.*/debian/wortel)?/|./|' "$build"/debian/wortel-"$version"/obj-*/install_manifest.txt
            echo
            printf '%s\n' ./usr/share/doc/wortel/copyright ./usr/share/doc/wortel/changelog.gz
        } | sed '/^$/d' | sort)
        twice=$(uniq -d <<<"$installed")
        [[ -z $twice ]] || fail "$deb: installed twice, by the build and by debhelper: $twice"
        [[ $(uniq <<<"$installed") == "$(awk '$1 !~ /^d/ { print $6 }' <<<"$(dpkg-deb -c "$deb")" | sort)" ]] ||
            fail "$deb: its files are not those that the build and debhelper installed"
    fi

    # lintian as Debian's archive runs it, and more: every tag explained (-i), the
    # informational and pedantic ones shown too; none may be an error or a warning. On the
    # .changes of a dpkg-buildpackage build, which names the .deb, its build information
    # and, with the source package, the .dsc.
    local linted=$deb
    [[ $deb_maker == dpkg-buildpackage* ]] && linted=$build/debian/wortel_${version}_$deb_arch.changes
    lintian -i -I --pedantic --fail-on error,warning --tag-display-limit 0 "$linted" ||
        fail "$linted: lintian found errors or warnings"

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
    if [[ $deb_maker == dpkg-buildpackage+source ]]; then
        [[ ${sources[*]} == "packages/wortel_$version.dsc" && -f packages/wortel_$version.tar.xz ]] ||
            fail "no source package wortel_$version.dsc and .tar.xz beside ${debs[0]}"
        # Unpacked as apt-get source would: its files' checksums checked against the .dsc.
        dpkg-source -x "${sources[0]}" "$root/unpacked" >/dev/null 2>&1 ||
            fail "${sources[0]}: dpkg-source cannot unpack it"
        [[ -x $root/unpacked/debian/rules ]] || fail "${sources[0]}: no debian/rules in it"
        echo "${sources[0]}: the source package, unpacked, linted with the .deb"
    elif ((${#sources[@]})); then
        fail "a source package where none was asked for: ${sources[*]}"
    fi
elif ((${#zips[@]} == 1 && ${#debs[@]} == 0)); then
    check_zip "${zips[0]}"
else
    ls -l packages
    fail "expected one package"
fi
