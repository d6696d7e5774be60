#!/usr/bin/env bash
# Checks a Windows Installer package as a school's IT would use it, under wine: its tables
# read back with msiinfo, then, in a fresh 64-bit wine prefix (the lab PC), a silent install,
# the installed program run on the input 2, the Start-menu shortcut, Apps and Features, a
# second install that changes nothing, a silent removal that leaves nothing behind, and a
# later version that replaces this one (built from the same files with cmake/msi.cmake) while
# this one does not replace the later.
#
#   check_msi.sh MSI ARCH VERSION GOLDEN_TWO MSI_SCRIPT CMAKE WINE WINESERVER
#
# ARCH is x64 or x86; WINE the loader that runs the package's programs (wine64, or Debian's
# wine launcher for 32-bit ones); the .zip beside the .msi holds the files it must install.
set -uo pipefail
msi=$1 arch=$2 version=$3 golden_two=$4 msi_script=$5 cmake=$6 wine=$7 wineserver=$8
fail() { echo "FAIL: ${msi##*/}: $*" >&2; exit 1; }

# The upgrade codes never change: a package with another one installs beside the old one.
case $arch in
    x64) upgrade_code=321992F5-D971-45D5-B76D-4732C14CFD8E template='x64;1033'
         folder=ProgramFiles64Folder program_files='Program Files' other='Program Files (x86)' ;;
    x86) upgrade_code=11A99056-78DA-4529-99A8-961F18735D97 template='Intel;1033'
         folder=ProgramFilesFolder program_files='Program Files (x86)' other='Program Files' ;;
    *) fail "no architecture '$arch'" ;;
esac
zip=${msi%.msi}.zip
[[ -f $msi && -f $zip ]] || fail "no $msi beside $zip"

# --- The tables -------------------------------------------------------------------------
# A table's rows without its three lines of header; a row by its key; a property, of this
# package or of another one.
table() { msiinfo export "${2:-$msi}" "$1" | tr -d '\r' | tail -n +4; }
row() { table "$1" "${3:-}" | awk -F '\t' -v key="$2" '$1 == key' ; }
property() { row Property "$1" "${2:-}" | cut -f 2; }

summary=$(msiinfo suminfo "$msi") || fail "msiinfo cannot read it"
grep -qx "Template: $template" <<<"$summary" || fail "not a package for $template"
[[ $(property ProductName) == wortel ]] || fail "ProductName '$(property ProductName)'"
[[ $(property ProductVersion) == "$version" ]] || fail "ProductVersion '$(property ProductVersion)'"
[[ $(property Manufacturer) == 'wortel developers' ]] || fail "Manufacturer '$(property Manufacturer)'"
[[ $(property UpgradeCode) == "{$upgrade_code}" ]] || fail "UpgradeCode '$(property UpgradeCode)'"
[[ $(property ALLUSERS) == 1 ]] || fail "not installed per machine (ALLUSERS '$(property ALLUSERS)')"
product_code=$(property ProductCode)
icon=$(property ARPPRODUCTICON)
[[ -n $icon && -n $(row Icon "$icon") ]] || fail "no icon for Apps and Features"
[[ -z $(table CustomAction) ]] || fail "has custom actions"
grep -q -E '^(ScheduleReboot|ForceReboot)' <(table InstallExecuteSequence) && fail "asks for a reboot"

# Each file into INSTALLDIR, the folder wortel in the right Program Files; 64-bit components
# only in the 64-bit package.
[[ $(row Directory INSTALLDIR | cut -f 2,3) == "$folder"$'\t'wortel ]] ||
    fail "INSTALLDIR is not $folder\\wortel: $(row Directory INSTALLDIR)"
[[ $(table File | cut -f 3 | sed 's/^.*|//' | sort | tr '\n' ' ') == 'LICENSE.txt README.txt wortel.exe ' ]] ||
    fail "its files are not wortel.exe, README.txt and LICENSE.txt: $(table File | cut -f 3)"
while IFS=$'\t' read -r file component; do
    IFS=$'\t' read -r _ _ directory attributes _ < <(row Component "$component")
    [[ $directory == INSTALLDIR ]] || fail "$file goes to $directory"
    if [[ $arch == x64 ]]; then ((attributes & 256)) || fail "$file is not a 64-bit component"
    else ((attributes & 256)) && fail "$file is a 64-bit component"; fi
done < <(table File | cut -f 3,2 | awk -F '\t' '{ sub(/^.*\|/, "", $2); print $2 "\t" $1 }')
[[ $(table Shortcut | cut -f 2,3,5) == ProgramMenuFolder$'\t'wortel$'\t''[INSTALLDIR]wortel.exe' ]] ||
    fail "no Start-menu shortcut wortel to [INSTALLDIR]wortel.exe: $(table Shortcut)"

# --- Installed, run, removed in a fresh wine prefix -----------------------------------------
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
# No .NET or HTML engine to install; no desktop menu entries for this machine's own user.
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
trap '"$wineserver" -k 2>/dev/null; "$wineserver" -w 2>/dev/null; rm -rf "$work"' EXIT
# A 64-bit Windows, made by the 64-bit loader, and finished (its server gone) before anything
# else starts: 32-bit wine starting in a new prefix makes it through the 64-bit loader, and
# once, under load, failed to find its kernel32.dll there.
"${wineserver%/*}/wine64" wineboot --init >"$work/wineboot.log" 2>&1 && "$wineserver" -w ||
    { cat "$work/wineboot.log"; fail "no wine prefix"; }
drive_c=$WINEPREFIX/drive_c
installed=$drive_c/$program_files/wortel
exe_path="C:\\$program_files\\wortel\\wortel.exe"
mkdir "$work/files" && unzip -q -j "$zip" -d "$work/files" || fail "cannot unpack $zip"

# msiexec, silent, with a verbose log whose end is shown when it fails; the package given by
# its name in its own directory (wine maps the working directory to a drive).
msiexec() {
    local what=$1 package=$2 log=$work/msiexec-$3.log status
    (cd "${package%/*}" && "$wine" msiexec "$what" "${package##*/}" /qn /l*v "$log" </dev/null)
    status=$?
    if ((status != 0)); then
        echo "msiexec $what ${package##*/}: status $status; the end of its log:" >&2
        tail -n 20 "$log" 2>/dev/null | tr -d '\r' >&2
    fi
    return $status
}
# What an install leaves: the files under both Program Files folders, with their hashes, the
# Start menu's shortcuts, the product's registry key and its entry in Apps and Features.
# (reg says that a key is missing on standard output, and fails.)
registry() {
    local key
    key=$("$wine" reg query "HKLM\\Software\\$1" 2>/dev/null) && tr -d '\r' <<<"$key"
}
uninstall_entry() { registry "Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"; }
footprint() {
    (cd "$drive_c" && find "Program Files" "Program Files (x86)" -path '*wortel*' -type f \
        -exec sha256sum {} + | sort)
    (cd "$drive_c" && find . -path '*/Start Menu/*' -iname '*wortel*' | sort)
    registry wortel
    uninstall_entry "$product_code"
}
value() { awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }

msiexec /i "$msi" install || fail "msiexec /i /qn failed with status $?"
for file in wortel.exe README.txt LICENSE.txt; do
    cmp -s "$installed/$file" "$work/files/$file" || fail "$file is not installed in $installed as in $zip"
done
[[ $(ls "$installed" | wc -l) == 3 ]] || fail "$installed holds more than its three files: $(ls "$installed")"
[[ -e "$drive_c/$other/wortel" ]] && fail "installed into $other too"

printf '2\n\n' | "$wine" "$exe_path" >"$work/two.out" 2>"$work/two.err" ||
    fail "$exe_path failed: $(cat "$work/two.err")"
# Windows line ends: each LF of the golden output as CR LF.
perl -pe 's/\n/\r\n/' "$golden_two" | cmp - "$work/two.out" || fail "$exe_path printed other bytes for 2"

mapfile -t shortcuts < <(find "$drive_c" -path '*/Start Menu/Programs/*' -name '*.lnk')
[[ ${#shortcuts[@]} == 1 && ${shortcuts[0]##*/} == wortel.lnk ]] ||
    fail "the Start menu's shortcuts are not wortel.lnk alone: ${shortcuts[*]}"
# A shell link holds its target's path as a plain string.
strings -n 8 "${shortcuts[0]}" | grep -qxF "$exe_path" || fail "the shortcut does not start $exe_path"

entry=$(uninstall_entry "$product_code")
[[ $(value DisplayName <<<"$entry") == wortel && $(value DisplayVersion <<<"$entry") == "$version" &&
    $(value Publisher <<<"$entry") == 'wortel developers' ]] ||
    fail "Apps and Features does not list wortel $version by wortel developers: $entry"

before=$(footprint)
msiexec /i "$msi" again || fail "a second msiexec /i /qn failed with status $?"
[[ $(footprint) == "$before" ]] || fail "a second install changed what is installed"

msiexec /x "$msi" remove || fail "msiexec /x /qn failed with status $?"
[[ -e $installed ]] && fail "$installed is still there after the removal: $(ls -A "$installed")"
[[ -z $(footprint) ]] || fail "the removal left: $(footprint)"
echo "${msi##*/}: $template, wortel $version, product code $product_code; installed into" \
    "C:\\$program_files\\wortel, runs, Start menu, Apps and Features; a second install" \
    "changes nothing; removed without a trace"

# --- A later version replaces it; it does not replace the later ----------------------------
later_version=$version.1
later=$work/later/wortel-$later_version.msi
"$cmake" -D WORTEL_MSI_FILES="$work/files" -D WORTEL_MSI_OUTPUT="$later" \
    -D WORTEL_MSI_VERSION="$later_version" -D WORTEL_MSI_ARCH="$arch" -D WORTEL_MSI_EPOCH="$(date +%s)" \
    -P "$msi_script" >"$work/later.log" 2>&1 || { cat "$work/later.log"; fail "no later version"; }
later_code=$(property ProductCode "$later")
[[ $later_code != "$product_code" ]] || fail "the later version has the same product code"
msiexec /i "$msi" first || fail "msiexec /i /qn failed with status $?"
msiexec /i "$later" later || fail "msiexec /i /qn of version $later_version failed with status $?"
[[ -z $(uninstall_entry "$product_code") ]] || fail "version $later_version did not replace $version"
[[ $(value DisplayVersion < <(uninstall_entry "$later_code")) == "$later_version" ]] ||
    fail "version $later_version is not in Apps and Features"
[[ -f $installed/wortel.exe ]] || fail "version $later_version installed no wortel.exe"
msiexec /i "$msi" older && fail "version $version was installed over $later_version"
[[ -z $(uninstall_entry "$product_code") && -n $(uninstall_entry "$later_code") ]] ||
    fail "version $version replaced $later_version"
msiexec /x "$later" remove-later || fail "msiexec /x /qn of version $later_version failed with status $?"
[[ -z $(footprint)$(uninstall_entry "$later_code") ]] ||
    fail "the removal of version $later_version left: $(footprint)$(uninstall_entry "$later_code")"
echo "${msi##*/}: version $later_version replaces it; it does not replace $later_version"
