# Sourced by the build scripts. One compiler cache for every clone and worktree
# on this machine, kept outside the source tree: CI runs on the machine the
# work was done on, so it starts warm.
export CCACHE_BASEDIR="$PWD"
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zr-tessel-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
# Objects built in another clone are reused: paths below the clone are made
# relative (base dir) and the working directory is left out of the hash.
export CCACHE_NOHASHDIR=1
