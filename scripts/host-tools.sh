# Sourced by the scripts that need tools beyond scripts/install-deps.sh (the arm64 cross build, the
# Android check). install_host_tools NAME PACKAGE... installs the missing packages, as root, and
# only when that adds packages: a run that would upgrade or remove a host package stops and says so.

install_host_tools() {
  local name=$1
  shift
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "$name: run as root to install: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  # apt-get's dry run: an "Inst" line with the installed version in brackets is an upgrade.
  local changes
  changes=$(apt-get install -s -q --no-install-recommends "${missing[@]}" | grep -E '^(Remv |Inst [^ ]+ \[)' || true)
  if [ -n "$changes" ]; then
    echo "$name: installing ${missing[*]} would change these host packages; nothing was installed:" >&2
    echo "$changes" >&2
    exit 1
  fi
  echo "$name: installing ${#missing[@]} packages: ${missing[*]}"
  apt-get install -y -q --no-install-recommends --no-upgrade "${missing[@]}" >/dev/null
}
