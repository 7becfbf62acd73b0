# Sourced by the scripts that install Debian packages (install-deps.sh, wine32-setup.sh): how
# they call apt-get. Every install leaves recommended packages out; the packages that a stage
# needs are named by the script. Without a terminal (CI, a log file) dpkg writes to the output
# itself instead of through apt's pseudo-terminal, so that each step is a line of its own rather
# than a run of percentages joined by carriage returns.
apt_get_options=(-q -o DPkg::Lock::Timeout=900)
if [[ ! -t 1 ]]; then
  apt_get_options+=(-o Dpkg::Use-Pty=0 -o Dpkg::Progress-Fancy=0)
fi
