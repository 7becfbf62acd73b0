#!/usr/bin/env python3
"""tvphost's listings as a user, a spreadsheet and a script take them.

- CSV is one table per plug-in: with --output DIR one DIR/<plug-in>.csv for each plug-in that
  accepted a file (UTF-8 with a byte-order mark, CR LF), each read back by Python's csv module
  as exactly the rows of the JSON listing, quotes, commas and line breaks in cells included;
  to standard output only when one plug-in's files are listed, else refused with exit 64.
- The table leaves out the plug-ins that accepted nothing and says so in one line when none
  did; JSON keeps every plug-in.
- A .tvp file that does not load is named on standard error and the listing goes on with the
  others (exit 3); --probe stops.
- The file name and folder columns split paths as the file system does: on Linux a backslash
  is part of a file name.
- A row the plug-in could not fill (a replay over 4 GiB) shows the host's cells and nothing of
  the file listed before it.
- A listing that standard output cannot take whole (a full disk) fails with exit 73.

usage: listing_outputs.py DIST_DIR   (exit 0 passed, 1 failed, 77 not built)
"""
import csv
import glob
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile

BOM = b"\xef\xbb\xbf"
HOST_FILE_NAME, HOST_DIRECTORY = 3, 2  # hostColumn values of the host contract

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(tvphost, *args):
    return subprocess.run([tvphost, *args], stdin=subprocess.DEVNULL, capture_output=True)


def sample(samples, name):
    """A file of the sample set, in whichever of its folders it is."""
    return glob.glob(os.path.join(glob.escape(samples), "*", name))[0]


def csv_bytes(rows, bom):
    """The bytes of rows as a standard CSV writer puts them: minimal quoting, CR LF."""
    text = io.StringIO(newline="")
    csv.writer(text, lineterminator="\r\n").writerows(rows)
    return (BOM if bom else b"") + text.getvalue().encode("utf-8")


def expected_rows(plugin):
    """The CSV table of one plug-in from its JSON listing: a header, then a row per file."""
    labels = [column["label"] for column in plugin["columns"]]
    rows = [["plugin"] + labels]
    rows += [[plugin["file"]] + [row["cells"][label] for label in labels] for row in plugin["rows"]]
    return rows


def parse_csv(data, bom):
    if not check(data.startswith(BOM) == bom, f"CSV {'without' if bom else 'with'} a byte-order mark"):
        return []
    return list(csv.reader(io.StringIO(data[len(BOM) if bom else 0:].decode("utf-8"), newline="")))


def check_csv_files(tvphost, plugins, listed, work):
    listing = run(tvphost, "--plugins", plugins, "--format", "json", listed)
    check(listing.returncode == 0, f"JSON listing ended with {listing.returncode}")
    reports = json.loads(listing.stdout)
    out = os.path.join(work, "csv")
    written = run(tvphost, "--plugins", plugins, "--format", "csv", "--output", out, listed)
    check(written.returncode == 0, f"--output ended with {written.returncode}: {written.stderr!r}")
    with_rows = {r["file"][: -len(".tvp")] + ".csv": r for r in reports if r["rows"]}
    check(sorted(os.listdir(out)) == sorted(with_rows),
          f"--output wrote {sorted(os.listdir(out))}, expected one file per plug-in with rows {sorted(with_rows)}")
    cells = []
    for name, report in with_rows.items():
        path = os.path.join(out, name)
        if not check(os.path.exists(path), f"no {name}"):
            continue
        data = open(path, "rb").read()
        rows = parse_csv(data, bom=True)
        check(rows == expected_rows(report), f"{name} does not read back as the rows of the JSON listing")
        check(data == csv_bytes(rows, bom=True), f"{name} is not written as one CSV table with CR LF line ends")
        cells += [cell for row in rows[1:] for cell in row]
    # The fixture must keep the cells that need quoting, or the checks above prove little.
    for what, mark in (("a quote", '"'), ("a comma", ","), ("a line break", "\n")):
        check(any(mark in cell for cell in cells), f"no CSV cell holds {what}: the fixture lost it")
    return reports


def check_host_columns(reports, listed):
    """On Linux the file name and folder columns split at '/' only."""
    for report in reports:
        columns = {c["hostColumn"]: c["label"] for c in report["columns"]}
        for row in report["rows"]:
            if row["path"].endswith("a\\b.rpy"):
                check(row["cells"][columns[HOST_FILE_NAME]] == "a\\b.rpy",
                      f"{report['file']}: file name column {row['cells'][columns[HOST_FILE_NAME]]!r}")
                check(row["cells"][columns[HOST_DIRECTORY]] == listed,
                      f"{report['file']}: folder column {row['cells'][columns[HOST_DIRECTORY]]!r}")
                return
    check(False, "no plug-in listed the file named a\\b.rpy")


def check_unfilled_row(reports):
    """The replay over 4 GiB: status 2, the host's cells filled, the plug-in's cells empty."""
    varesk = next(r for r in reports if r["file"] == "varesk.tvp")
    row = next((row for row in varesk["rows"] if row["path"].endswith("varesk_99.rpy")), None)
    if not check(row is not None, "varesk did not list its replay over 4 GiB"):
        return
    plugin_cells = [row["cells"][c["label"]] for c in varesk["columns"] if c["hostColumn"] == 0]
    host_cells = [row["cells"][c["label"]] for c in varesk["columns"] if c["hostColumn"] != 0]
    check(row["status"] == 2 and not any(plugin_cells) and all(host_cells),
          f"varesk's row of a replay over 4 GiB: status {row['status']}, cells {row['cells']}")


def check_csv_standard_output(tvphost, plugins, listed, only_varesk, work):
    mixed = run(tvphost, "--plugins", plugins, "--format", "csv", listed)
    check(mixed.returncode == 64, f"CSV of several plug-ins to standard output ended with {mixed.returncode}, not 64")
    check(mixed.stdout == b"", "CSV refused, yet something was printed")
    check(b"--output" in mixed.stderr, f"the refusal does not say what to do: {mixed.stderr!r}")
    varesk_csv = open(os.path.join(work, "csv", "varesk.csv"), "rb").read()
    for what, args in (("--plugin varesk.tvp over every file", ["--plugin", os.path.join(plugins, "varesk.tvp"), listed]),
                       ("every plug-in over varesk files only", ["--plugins", plugins, only_varesk])):
        single = run(tvphost, "--format", "csv", *args)
        check(single.returncode == 0, f"{what}: ended with {single.returncode}")
        rows = parse_csv(single.stdout, bom=False)
        check(bool(rows) and rows[0][0] == "plugin" and all(r[0] == "varesk.tvp" for r in rows[1:]),
              f"{what}: not one table of varesk's files")
        check(single.stdout == csv_bytes(rows, bom=False), f"{what}: not one CSV table with CR LF line ends")
        if args[0] == "--plugin":
            check(BOM + single.stdout == varesk_csv, f"{what}: not the rows of --output's varesk.csv")


def check_nothing_accepted(tvphost, plugins, text_file):
    table = run(tvphost, "--plugins", plugins, text_file)
    check(table.returncode == 0 and table.stdout == b"No plug-in accepts any of the files given (1 files).\n",
          f"table of a file no plug-in takes: {table.returncode} {table.stdout!r}")
    csv_out = run(tvphost, "--plugins", plugins, "--format", "csv", text_file)
    check(csv_out.returncode == 0 and csv_out.stdout == b"" and b"No plug-in accepts" in csv_out.stderr,
          f"CSV of a file no plug-in takes: {csv_out.returncode} {csv_out.stdout!r} {csv_out.stderr!r}")
    listing = run(tvphost, "--plugins", plugins, "--format", "json", text_file)
    reports = json.loads(listing.stdout)
    check(len(reports) == 8 and all(r["rows"] == [] for r in reports),
          f"JSON of a file no plug-in takes keeps every plug-in: {[(r['file'], len(r['rows'])) for r in reports]}")


def check_one_replay_table(tvphost, plugins, replay):
    table = run(tvphost, "--plugins", plugins, replay)
    headings = [line for line in table.stdout.decode("utf-8").splitlines() if line.startswith("== ")]
    check(table.returncode == 0 and len(headings) == 1 and headings[0].startswith("== sundrel.tvp"),
          f"one Mistgale replay: {table.returncode}, tables {headings}")


def check_plugin_not_loading(tvphost, plugins, listed, work):
    broken = os.path.join(work, "plugins-and-a-stray")
    shutil.copytree(plugins, broken)
    with open(os.path.join(broken, "stray.tvp"), "w") as stray:
        stray.write("not a plug-in\n")
    good = run(tvphost, "--plugins", plugins, listed)
    for args in ([], ["--format", "json"]):
        listing = run(tvphost, "--plugins", broken, *args, listed)
        reference = run(tvphost, "--plugins", plugins, *args, listed) if args else good
        check(listing.returncode == 3, f"listing {args} with a stray .tvp ended with {listing.returncode}, not 3")
        check(listing.stdout == reference.stdout, f"listing {args} with a stray .tvp lost rows of the other plug-ins")
        message = listing.stderr.decode("utf-8", "replace")
        check("cannot load plug-in" in message and "stray.tvp" in message and message.count("\n") == 1,
              f"listing {args}: the stray plug-in is not named in one line with its reason: {message!r}")
    probe = run(tvphost, "--plugins", broken, "--probe", listed)
    check(probe.returncode == 3 and probe.stdout == b"", f"--probe with a stray .tvp: {probe.returncode}, "
                                                         f"{len(probe.stdout)} bytes printed")


def check_full_standard_output(tvphost, plugins, listed):
    """A listing that cannot be written whole to standard output (a full disk) fails with 73."""
    with open("/dev/full", "wb") as full:
        listing = subprocess.run([tvphost, "--plugins", plugins, listed], stdin=subprocess.DEVNULL, stdout=full,
                                 stderr=subprocess.PIPE)
    check(listing.returncode == 73 and b"standard output could not be written" in listing.stderr,
          f"listing to a full disk: {listing.returncode} {listing.stderr!r}")


def main():
    dist = sys.argv[1]
    tvphost, write_samples = os.path.join(dist, "tvphost"), os.path.join(dist, "write_samples")
    if not (os.access(tvphost, os.X_OK) and os.access(write_samples, os.X_OK)):
        print("listing_outputs: no tvphost or write_samples; build the linux preset first")
        return 77
    work = tempfile.mkdtemp(prefix="pellan-listing-")
    try:
        samples, plugins = os.path.join(work, "samples"), os.path.join(work, "plugins")
        subprocess.run([write_samples, samples], check=True, stdout=subprocess.DEVNULL)
        os.mkdir(plugins)
        for name in os.listdir(dist):
            if name.endswith(".tvp"):
                shutil.copy(os.path.join(dist, name), plugins)
        for name in ("SkarnVersion.txt", "sundrelVersion.txt"):
            shutil.copy(sample(samples, name), plugins)
        # Every sample file in one folder, with a file name that needs quoting in CSV (a quote
        # alone) and one with a backslash.
        listed = os.path.join(work, "listed")
        os.mkdir(listed)
        for path in glob.glob(os.path.join(glob.escape(samples), "*", "*")):
            shutil.copy2(path, listed)
        varesk_01 = sample(samples, "varesk_01.rpy")
        shutil.copy(varesk_01, os.path.join(listed, 'varesk_"07".rpy'))
        shutil.copy(varesk_01, os.path.join(listed, "a\\b.rpy"))
        # A replay larger than the host's 32-bit sizes (sparse), after whole ones of its plug-in:
        # its row holds the host's cells alone, none left over from the row before it.
        too_large = os.path.join(listed, "varesk_99.rpy")
        shutil.copy(varesk_01, too_large)
        os.truncate(too_large, 1 << 32)
        only_varesk = os.path.join(work, "only-varesk")
        os.mkdir(only_varesk)
        shutil.copy(varesk_01, only_varesk)

        reports = check_csv_files(tvphost, plugins, listed, work)
        check_host_columns(reports, listed)
        check_unfilled_row(reports)
        check_csv_standard_output(tvphost, plugins, listed, only_varesk, work)
        check_nothing_accepted(tvphost, plugins, sample(samples, "SkarnVersion.txt"))
        check_one_replay_table(tvphost, plugins, sample(samples, "replay001.rep"))
        check_plugin_not_loading(tvphost, plugins, listed, work)
        if os.path.exists("/dev/full"):
            check_full_standard_output(tvphost, plugins, listed)
    finally:
        shutil.rmtree(work)
    for failure in failures:
        print("listing_outputs:", failure)
    if not failures:
        print("listing_outputs: CSV tables, refusals, listings without empty plug-ins and a stray plug-in as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
