#!/usr/bin/env python3
"""tvphost --convert over a folder of samples, every file's bytes checked before and after.

The folder holds old-format Mistgale replays (duel, story with ten stages, arcade with a name
that ends early), new-format ones, replays of other games, an empty and a 59-byte file, an
old-format replay under another extension and cut inside its header, and old-format replays
that cannot be converted: read-only, cut inside a stage record, and with a stage that has no
name. The dry run must leave every byte; the conversion must write exactly the converted image
of each convertible replay (worked out here from the layout, not by the code under test) and
leave every other file as it was, with nothing left beside them; both exit with 3 because of
the replays that cannot be converted. A folder of convertible replays only, and one with none
left, exit with 0. The converted replays are listed by sundrel as the new format, and keep
their last-write time and so the version that a version file gives them by it.

usage: convert_replays.py WRITE_SAMPLES TVPHOST [WINE]   (exit 0 passed, 1 failed, 77 not built)
With WINE, TVPHOST is tvphost.exe run under that loader (paths passed as Z:\\...); the
environment (WINEPREFIX and the rest) is the caller's, see scripts/wine-env.sh.
"""
import glob
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile

failures = []
OLD_HEADER, NEW_HEADER, NAME_END, NAME_FILL = 48, 60, 92, 100


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


class Host:
    """Runs tvphost natively or under wine; wine's output goes to files, never to a pipe."""

    def __init__(self, tvphost, wine, work):
        self.tvphost, self.wine, self.work = tvphost, wine, work

    def path(self, path):
        return "Z:" + os.path.realpath(path).replace("/", "\\") if self.wine else path

    def run(self, *args):
        command = ([self.wine] if self.wine else []) + [self.tvphost, *args]
        out, err = os.path.join(self.work, "out.txt"), os.path.join(self.work, "err.txt")
        with open(out, "wb") as o, open(err, "wb") as e:
            code = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=o, stderr=e, timeout=600).returncode
        return code, open(out, "rb").read().decode("utf-8"), open(err, "rb").read().decode("utf-8", "replace")

    def convert(self, *paths, dry_run=False):
        return self.run("--convert", *(["--dry-run"] if dry_run else []), *(self.path(p) for p in paths))


def converted(old):
    """The new-format image of an old-format replay as the edit dialog saves it."""
    name = bytearray(old[:8])
    end = next((i for i, b in enumerate(name) if b >= NAME_END), 8)
    name[end:] = bytes([NAME_FILL]) * (8 - end)
    header = bytearray(old[:OLD_HEADER])
    header[:8] = name
    header[14] = min(header[14], 7)
    return bytes(header) + bytes(NEW_HEADER - OLD_HEADER) + old[OLD_HEADER:]


def snapshot(folder):
    return {name: open(os.path.join(folder, name), "rb").read() for name in sorted(os.listdir(folder))}


def lines_by_file(output):
    """{file name: line} for the lines about one file, and the last line (the summary)."""
    lines = output.splitlines()
    about = {}
    for line in lines[:-1]:
        verdict, _, rest = line.partition(": ")
        path, _, why = rest.partition(": ")
        about[path.replace("\\", "/").rsplit("/", 1)[-1]] = (verdict, why)
    return about, lines[-1] if lines else ""


def sample(samples, name):
    """A file of the sample set, in whichever of its folders it is."""
    return glob.glob(os.path.join(glob.escape(samples), "*", name))[0]


def make_folder(samples, folder):
    os.mkdir(folder)
    copy = lambda name, to=None: shutil.copy(sample(samples, name), os.path.join(folder, to or name))
    for name in ("replay002.rep", "REPLAY011.REP", "my_best.rep",          # old format
                 "replay001.rep", "replay123.rep", "replay020.rep",        # new format
                 "varesk_01.rpy", "vortalis_match.rep", "zero.rep", "mistgale_59_bytes.rep"):
        copy(name)
    copy("replay002.rep", "old_duel.rpy")  # an old-format replay by its bytes, but not by its name
    old_arcade = open(sample(samples, "my_best.rep"), "rb").read()
    write = lambda name, data: open(os.path.join(folder, name), "wb").write(data)
    write("cut_header.rep", old_arcade[:40])
    write("cut_record.rep", old_arcade[:OLD_HEADER + 16 * 2 + 3])  # inside stage record 3
    unnamed = bytearray(old_arcade)
    unnamed[OLD_HEADER + 6] = 17  # stage record 1: an empty entry of the stage table
    write("unnamed_stage.rep", bytes(unnamed))
    copy("replay002.rep", "read_only.rep")
    os.chmod(os.path.join(folder, "read_only.rep"), stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)


CONVERTIBLE = {"replay002.rep", "REPLAY011.REP", "my_best.rep"}
NOT_CONVERTIBLE = {"read_only.rep": "read-only", "cut_record.rep": "stage record 3 lies past the end",
                   "unnamed_stage.rep": "stage record 1 holds a stage without a name"}


def check_lines(what, output, done_verdict, failed_verdict):
    about, summary = lines_by_file(output)
    expected = {name: done_verdict for name in CONVERTIBLE} | {name: failed_verdict for name in NOT_CONVERTIBLE}
    check({name: verdict for name, (verdict, _) in about.items()} == expected,
          f"{what}: lines {sorted(about.items())}, expected {sorted(expected.items())}")
    for name, reason in NOT_CONVERTIBLE.items():
        check(reason in about.get(name, ("", ""))[1], f"{what}: {name} fails without saying '{reason}': {about.get(name)}")
    check(summary.startswith(f"6 old-format Mistgale replays: 3 ") and f"3 {failed_verdict}" in summary,
          f"{what}: summary {summary!r}")


def check_folder(host, samples, work, plugins_folder):
    folder = os.path.join(work, "replays")
    make_folder(samples, folder)
    played_long_ago(folder)
    versions = {name: row["バージョン"] for name, row in sundrel_rows(host, plugins_folder, folder).items()
                if name in CONVERTIBLE}
    before = snapshot(folder)

    code, output, _ = host.convert(folder, dry_run=True)
    check(code == 3, f"dry run ended with {code}, not 3")
    check(snapshot(folder) == before, "the dry run changed a file")
    check_lines("dry run", output, "would convert", "would fail")

    code, output, _ = host.convert(folder)
    check(code == 3, f"conversion ended with {code}, not 3")
    after = snapshot(folder)
    check(sorted(after) == sorted(before), f"files after the conversion: {sorted(after)}")
    for name, data in before.items():
        expected = converted(data) if name in CONVERTIBLE else data
        check(after.get(name) == expected,
              f"{name}: {'not the converted image' if name in CONVERTIBLE else 'changed'} after the conversion")
    check_lines("conversion", output, "converted", "failed")

    # Run again: the converted replays are new format now and stay as they are.
    code, output, _ = host.convert(folder)
    check(code == 3 and snapshot(folder) == after and "3 old-format Mistgale replays: 0 converted, 3 failed" in output,
          f"second run: {code} {output!r}")
    code, output, _ = host.convert(*(os.path.join(folder, name) for name in sorted(CONVERTIBLE)))
    check(code == 0 and output.startswith("No old-format Mistgale replay among the 3 files given"),
          f"the converted replays again: {code} {output!r}")
    return folder, versions


def check_clean_folder(host, samples, work):
    folder = os.path.join(work, "convertible")
    os.mkdir(folder)
    for name in ("replay002.rep", "replay001.rep", "varesk_01.rpy"):
        shutil.copy(sample(samples, name), folder)
    before = snapshot(folder)
    code, output, _ = host.convert(folder)
    check(code == 0 and snapshot(folder) == before | {"replay002.rep": converted(before["replay002.rep"])},
          f"a folder whose one old-format replay converts: {code} {output!r}")


def folder_of_length(base, length):
    """Nested folders under base whose deepest one's path is exactly length characters."""
    folder = base
    while length - len(folder) > 2 * 201:
        folder = os.path.join(folder, "d" * 200)
    left = length - len(folder)
    folder = os.path.join(folder, "e" * (left // 2 - 1))
    folder = os.path.join(folder, "f" * (length - len(folder) - 1))
    os.makedirs(folder)
    return folder


def check_long_paths(host, samples, work):
    """A replay whose path is at the system's limit (PATH_MAX, or MAX_PATH for tvphost.exe's
    ANSI calls) converts when its name is longer than the save's temporary name, and fails with
    the reason, every byte kept and nothing left beside it, when the temporary path would pass
    the limit."""
    limit = 259 if host.wine else 4095
    temp_name = ".pellan-0000.tmp" if host.wine else ".pellan-000000"
    base = os.path.realpath(os.path.join(work, "long"))
    os.mkdir(base)
    prefix = len(host.path(base)) - len(base)  # "Z:" under wine
    old = open(sample(samples, "replay002.rep"), "rb").read()
    for index, (name, converts) in enumerate((("a_replay_with_a_long_name.rep", True), ("a.rep", False))):
        folder = folder_of_length(os.path.join(base, str(index)), limit - prefix - 1 - len(name))
        path = os.path.join(folder, name)
        open(path, "wb").write(old)
        check(len(host.path(path)) == limit and (len(host.path(folder)) + 1 + len(temp_name) > limit) != converts,
              f"{name}: a path of {len(host.path(path))} characters does not show the case")
        code, output, _ = host.convert(path)
        if converts:
            check(code == 0 and open(path, "rb").read() == converted(old), f"{name} at the path limit: {code} {output!r}")
        else:
            check(code == 3 and "path is too long" in output and open(path, "rb").read() == old,
                  f"{name} whose temporary path is too long: {code} {output!r}")
        check(os.listdir(folder) == [name], f"{name}: left beside it {os.listdir(folder)}")


# A day on which the version file below names another version than today's; the fraction is
# whole 100-ns ticks, as a Windows file time holds them.
PLAYED = 1107172800 * 10**9 + 123456700  # 2005-01-31 12:00:00.1234567 UTC
VERSIONS = "2005/03/01:Ver1.03\n2004/12/30:Ver1.02\n"


def played_long_ago(folder):
    for name in CONVERTIBLE:
        os.utime(os.path.join(folder, name), ns=(PLAYED, PLAYED))


def sundrel_rows(host, plugins_folder, folder):
    code, output, error = host.run("--plugins", host.path(plugins_folder), "--format", "json",
                                   *(host.path(os.path.join(folder, n)) for n in ("replay001.rep", *sorted(CONVERTIBLE))))
    if not check(code == 0, f"listing the replays: {code} {error}"):
        return {}
    sundrel = next(p for p in json.loads(output) if p["file"] == "sundrel.tvp")
    return {row["path"].replace("\\", "/").rsplit("/", 1)[-1]: row["cells"] for row in sundrel["rows"]}


def check_listed_as_new(host, plugins_folder, folder, versions_before):
    cells = sundrel_rows(host, plugins_folder, folder)
    formats = {name: row["リプレイ仕様"] for name, row in cells.items()}
    check(len(formats) == 4 and len(set(formats.values())) == 1,
          f"the converted replays are not listed as the new format: {formats}")
    versions = {name: row["バージョン"] for name, row in cells.items() if name in CONVERTIBLE}
    check(versions == versions_before and set(versions.values()) == {"Ver1.02"},
          f"versions before the conversion {versions_before}, after it {versions}")
    for name in CONVERTIBLE:
        kept = os.stat(os.path.join(folder, name)).st_mtime_ns
        check(kept == PLAYED, f"{name}: last written {kept} after the conversion, not {PLAYED}")


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        return 1
    write_samples, tvphost = sys.argv[1], sys.argv[2]
    wine = sys.argv[3] if len(sys.argv) == 4 else None
    if not (os.access(write_samples, os.X_OK) and os.path.isfile(tvphost)):
        print("convert_replays: no write_samples or tvphost; build first")
        return 77
    work = tempfile.mkdtemp(prefix="pellan-convert-")
    try:
        samples = os.path.join(work, "samples")
        subprocess.run([write_samples, samples], check=True, stdout=subprocess.DEVNULL)
        host = Host(tvphost, wine, work)
        # sundrel beside a version file of its own.
        plugins_folder = os.path.join(work, "plugins")
        os.mkdir(plugins_folder)
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(tvphost)), "sundrel.tvp"), plugins_folder)
        with open(os.path.join(plugins_folder, "sundrelVersion.txt"), "w") as versions:
            versions.write(VERSIONS)
        folder, versions_before = check_folder(host, samples, work, plugins_folder)
        check_clean_folder(host, samples, work)
        check_long_paths(host, samples, work)
        check_listed_as_new(host, plugins_folder, folder, versions_before)
    finally:
        for root, dirs, files in os.walk(work):
            for name in files:
                os.chmod(os.path.join(root, name), 0o644)
        shutil.rmtree(work)
    for failure in failures:
        print("convert_replays:", failure)
    if not failures:
        print(f"convert_replays: dry run and conversion as expected ({'wine ' + tvphost if wine else tvphost})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
