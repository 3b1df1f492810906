# shellcheck shell=bash
# Sourced after own-display.sh by the scripts that run Windows programs under Wine: a Wine
# prefix of their own beside the display's files, ended with the display.

export WINEPREFIX="${display_dir:?own-display.sh is sourced first}/wine" WINEDEBUG=-all
# No prompts to install Mono or Gecko, and no menu entries or file types for the host.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

end_wine() {
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  end_display
}
trap end_wine EXIT

# Makes the prefix: Wine's first start, which takes most of a run's time.
start_wine() {
  command -v wine >/dev/null || fail "wine is missing (scripts/install-deps.sh installs it)"
  local started=$SECONDS
  wine wineboot --init >"$display_dir/wineboot.log" 2>&1 ||
    { cat "$display_dir/wineboot.log"; fail "wineboot failed"; }
  # Windows open on a desktop that Wine draws itself, frames and all: on a display without a
  # window manager, Wine would wait two seconds for one each time a window closes. The desktop
  # that wineboot started takes the setting once Wine starts anew.
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
  wineserver -k
  wineserver -w
  echo "Wine's first start took $((SECONDS - started)) s"
}

# The name of a host file for Windows programs: Wine's drive Z: is the host's root.
windows_path() {
  local path
  path=$(realpath "$1")
  printf 'Z:%s' "${path//\//\\}"
}
