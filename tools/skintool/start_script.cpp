/*
 * Builds the start script by setting the runtime needs between two fixed pieces of shell text. The
 * first piece stops in the middle of system_runtime_will_do, StartScript completes that function's
 * condition, and the second piece closes it and goes on to choose a runtime, look for lacking
 * libraries and start the program. The pieces therefore work only in this order, and each need
 * passes through Checked before it enters the text.
 */
#include "tools/skintool/start_script.h"

#include "platform/ascii.h"
#include "tools/skintool/pack_error.h"

namespace {

// The text must end with the space after at_least's first argument, since the glibc version is
// appended directly. at_least compares part by part as numbers: 2.9 against 2.31 ties on 2, then
// fails because 9 is less than 31; absent parts count as 0. defines turns NUL bytes into newlines
// so that grep -x matches a whole name, and GLIBCXX_3.4.10 does not pass for GLIBCXX_3.4.1. The
// first folder holding the library decides.
constexpr const char* kHead = R"sh(#!/bin/sh
# Starts this disc's menu, with the disc's folder as working folder: with the system's C and C++
# runtime when it is as new as the menu needs, else through the runtime carried on the disc.
# The script's own helpers come from the system's folders; the menu gets the user's PATH back.
user_path=$PATH
PATH=/usr/local/bin:/usr/bin:/bin
disc=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd -P) || exit 1
cd -- "$disc" || exit 1
program="$disc/discmenu-linux/discmenu"
runtime="$disc/discmenu-linux/runtime"
plugin="$disc/discmenu-linux/plugins/platforms/libqxcb.so"

# Whether the dotted version $1 is at least $2.
at_least() {
  have=$1 need=$2
  while [ -n "$need" ]; do
    h=${have%%.*} n=${need%%.*}
    if [ "$have" = "$h" ]; then have=; else have=${have#*.}; fi
    if [ "$need" = "$n" ]; then need=; else need=${need#*.}; fi
    case $h in '' | *[!0-9]*) h=0 ;; esac
    [ "$h" -gt "$n" ] && return 0
    [ "$h" -lt "$n" ] && return 1
  done
  return 0
}

# Whether the system's library $1 defines the symbol version $2.
defines() {
  for dir in /lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu /lib64 /usr/lib64 /lib /usr/lib; do
    if [ -f "$dir/$1" ]; then
      tr '\000' '\n' <"$dir/$1" | grep -Fqx -- "$2"
      return
    fi
  done
  return 1
}

# Shows a message where the user sees it.
tell() {
  printf '%s\n' "$1" >&2
  if command -v zenity >/dev/null 2>&1; then zenity --error --no-markup --title="Disc menu" --text="$1"
  elif command -v kdialog >/dev/null 2>&1; then kdialog --title "Disc menu" --error "$1"
  elif command -v xmessage >/dev/null 2>&1; then xmessage -center -title "Disc menu" -- "$1"
  elif [ ! -t 2 ] && command -v x-terminal-emulator >/dev/null 2>&1; then
    x-terminal-emulator -e sh -c 'printf "%s\n\nPress Enter to close." "$1"; read -r line' sh "$1"
  fi
}

# The libraries the program or its X11 plugin needs that the loader $@ cannot find or load.
missing() {
  for file in "$program" "$plugin"; do
    "$@" --list "$file" 2>&1
  done | sed -n -e 's/^[[:space:]]*\([^[:space:]]*\) => not found.*/\1/p' \
    -e 's/.*error while loading shared libraries: \([^:]*\):.*/\1/p' | sort -u | tr '\n' ' '
}

system_runtime_will_do() {
  glibc=$(getconf GNU_LIBC_VERSION 2>/dev/null) || return 1
  at_least "${glibc#glibc }" )sh";

// The opening newline ends the condition, and the brace closes the function. Both forms of start
// use exec, so the menu replaces the shell, and --argv0 keeps the program's own path as its name
// when the loader runs it.
constexpr const char* kTail = R"sh(
}

loader="$runtime/ld-linux-x86-64.so.2"
if system_runtime_will_do; then
  lacking=$(missing /lib64/ld-linux-x86-64.so.2)
  start() { PATH=$user_path exec "$program" "$@"; }
else
  lacking=$(missing "$loader" --library-path "$runtime")
  start() { PATH=$user_path exec "$loader" --library-path "$runtime" --argv0 "$program" "$program" "$@"; }
fi
if [ -n "$lacking" ]; then
  tell "The disc's menu cannot start: this system lacks the libraries ${lacking% }. Install them from the system's packages and start the disc again."
  exit 1
fi
start "$@"
)sh";

// Library and version names as objdump prints them: letters, digits, "._+".
std::string Checked(const std::string& name) {
  // Names are written into the script unquoted, so a space, quote, "$" or ";" would change what
  // the shell reads; such a name throws instead.
  if (name.empty()) throw EPackError("an empty runtime need");
  for (char c : name)
    if (!ascii::IsLetterOrDigit(c) && c != '.' && c != '_' && c != '+')
      throw EPackError("a runtime need that is not a plain name: " + name);
  return name;
}

}  // namespace

std::string StartScript(const TRuntimeNeeds& needs) {
  std::string script = kHead + Checked(needs.Glibc);
  // Each need adds one more "&& defines LIBRARY VERSION" line, so the system runtime is chosen
  // only if all tests pass. With no such needs, the glibc test alone decides.
  for (const TRuntimeVersion& v : needs.Cxx) script += " &&\n    defines " + Checked(v.Library) + " " + Checked(v.Version);
  return script + kTail;
}
