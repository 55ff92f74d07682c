# Shared by the scripts that build the project. They run from its root.

# The packages of the named groups of packages.txt.
packages_in() {
  awk -v groups=" $* " '
    /^\[/ { wanted = index(groups, " " substr($0, 2, length($0) - 2) " "); next }
    wanted && /^[a-z0-9]/' packages.txt
}

install_missing() {
  local package missing=() as_root=()
  for package in $(packages_in "$@"); do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Ninja's output without the two lines that it prints even when there is nothing to build, so that
# a build that is up to date says nothing. Progress and errors pass as they come.
without_idle_lines() {
  grep --line-buffered -v -e 'Re-checking globbed directories\.\.\.$' -e '^ninja: no work to do\.$' ||
    (($? == 1))  # Nothing was left to print.
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  cmake --preset "$preset" --log-level WARNING >/dev/null
  cmake --build --preset "$preset" --parallel "$(nproc)" ${1:+--target "$@"} | without_idle_lines
  return "${PIPESTATUS[0]}"
}
