"""Whole-process comparisons of colvane-gen against its floors and rivals; prints the ratios.

(a) --cpp on ROWS rows against bench_floor (the definition read once, the same bytes written
    with an fsync) and against `cat` of the definition plus `dd bs=1M conv=fsync` of the two files.
(b) --ini on ROWS rows into a new file, against Python's configparser and SimpleIni writing the
    same entries and against `dd bs=1M conv=fsync` of the file written; and merged into an
    existing file of the same rows (2 of 3 values differ; the rivals read it first).
(c) --cpp on KCFG_ROWS rows against kconfig_compiler_kf5 on an equivalent .kcfg.
(d) --check on ROWS rows against `wc -l` on the same file.
(e) --validate of the new INI file (b) against the definition, against inih's bare parser
    (a handler that stores nothing) and inih's INIReader on the same file.
The commands of one comparison run in turn, round after round (ours, then each rival), so that
they share the machine's load; ours run RUNS rounds, the slow rivals RIVAL_RUNS. Each figure is
the min-median of its runs: wall time from start to exit, peak memory from GNU time. With
--baseline another colvane-gen (say main's) runs in the same rounds, for before and after.
The definition draws a finding on every eighth row (type "cstring", which the header does not
know); --clean puts "BOOL" there instead, so that nothing is found, as in a working definition.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TYPES = ["int", "double", "bool", "char", "AnsiString", "long", "float", "cstring"]
CLEAN_TYPES = TYPES[:7] + ["BOOL"]
DIMS = [("1", "0"), ("4", "0"), ("3", "2")]
KCFG_TYPES = {"int": "Int", "long": "Int", "double": "Double", "float": "Double", "bool": "Bool"}
COMPARISONS = ["cpp", "ini", "merge", "kconfig", "check", "validate"]


def write_definition(path, rows, old=False, types=TYPES):
    """`old` gives the same rows with another default and comment: the file a merge starts from."""
    comment = "Old comment for entry" if old else "Comment for entry"
    shift = 7 if old else 0
    with open(path, "w", newline="") as f:
        f.write("No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n")
        for i in range(rows):
            d1, d2 = DIMS[i % 3]
            f.write("%d,Section%d,Key%d,%s,%s,%s,%d,%s %d,\r\n" % (i, i % 50, i, types[i % 8], d1, d2, i + shift, comment, i))


def write_kcfg(folder, rows):
    """The same entries as a .kcfg: one group per section, an array as an entry with a parameter."""
    groups = {}
    for i in range(rows):
        d1, d2 = (int(d) for d in DIMS[i % 3])
        kind = TYPES[i % 8]
        elements = 1 if d1 < 2 else d1 if d2 < 2 else d1 * d2
        default = {"Bool": "false"}.get(KCFG_TYPES.get(kind, "String"), str(i))
        lines = ['    <entry name="Key%d%s" type="%s"%s>' % (i, "_$(i)" if elements > 1 else "", KCFG_TYPES.get(kind, "String"),
                                                          ' key="Key%d_$(i)"' % i if elements > 1 else "")]
        if elements > 1:
            lines.append('      <parameter name="i" type="Int" max="%d"/>' % (elements - 1))
        lines.append("      <label>Comment for entry %d</label>" % i)
        lines.append("      <default>%s</default>" % default)
        lines.append("    </entry>")
        groups.setdefault("Section%d" % (i % 50), []).extend(lines)
    with open(os.path.join(folder, "bench.kcfg"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<kcfg xmlns="http://www.kde.org/standards/kcfg/1.0"\n'
                '      xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"\n'
                '      xsi:schemaLocation="http://www.kde.org/standards/kcfg/1.0 '
                'http://www.kde.org/standards/kcfg/1.0/kcfg.xsd">\n')
        f.write('  <kcfgfile name="benchrc"/>\n')
        for name, lines in groups.items():
            f.write('  <group name="%s">\n' % name)
            f.write("\n".join(lines) + "\n")
            f.write("  </group>\n")
        f.write("</kcfg>\n")
    with open(os.path.join(folder, "bench.kcfgc"), "w") as f:
        f.write("File=bench.kcfg\nClassName=BenchConfig\nMutators=true\n")


def run(command, cwd=None, ok=(0,), keep=False):
    """Wall seconds, peak memory (MiB) and standard output of one whole process.

    The peak comes from GNU time: Linux keeps the peak of the process image an exec replaces,
    so a child started straight from this script would report at least this script's size.
    Standard error, and standard output unless `keep`, go to /dev/null: the findings are not
    what is timed.
    """
    with tempfile.NamedTemporaryFile("r") as report:
        start = time.monotonic()
        child = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, cwd=cwd,
                               stdout=subprocess.PIPE if keep else subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall = time.monotonic() - start
        if child.returncode not in ok:
            sys.exit("failed (%d): %s" % (child.returncode, " ".join(command)))
        peak_kib = int(report.read().split()[-1])
    return wall, peak_kib / 1024.0, child.stdout


class Entry:
    """One command of a comparison: its runs' wall times and peaks."""

    def __init__(self, name, command, runs, before=None, cwd=None, ok=(0,), clock=None):
        self.name, self.command, self.runs, self.before, self.cwd, self.ok = name, command, runs, before, cwd, ok
        self.clock = clock  # reads the wall time from the command's output instead (bench_floor)
        self.walls, self.peaks = [], []

    def once(self):
        if self.before:
            self.before()
        wall, peak, out = run(self.command, self.cwd, self.ok, keep=self.clock is not None)
        self.walls.append(self.clock(out) if self.clock else wall)
        self.peaks.append(peak)

    def wall(self):
        return min(self.walls), statistics.median(self.walls)

    def peak(self):
        return statistics.median(self.peaks)

    def text(self):
        low, mid = self.wall()
        return "%s %.3f-%.3f s (%.0f MiB)" % (self.name, low, mid, self.peak())


def alternate(entries):
    """Round after round, each entry that still has runs left once, in the order given."""
    for round_ in range(max(e.runs for e in entries)):
        for entry in entries:
            if round_ < entry.runs:
                entry.once()


def ratio(slow, fast):
    """slow / fast as min-median: the mins' ratio, then the medians'."""
    return "%.2f-%.2f x" % (slow.wall()[0] / fast.wall()[0], slow.wall()[1] / fast.wall()[1])


def remove(path):
    if os.path.exists(path):
        os.remove(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--gen", required=True, help="colvane-gen to measure")
    parser.add_argument("--baseline", help="another colvane-gen run in the same rounds (before)")
    parser.add_argument("--floor", required=True, help="bench_floor")
    parser.add_argument("--rivals", required=True, help="the folder of rival_inih and rival_simpleini")
    parser.add_argument("--kconfig", default="/usr/lib/libexec/kf5/kconfig_compiler_kf5")
    parser.add_argument("--python", default="/usr/bin/python3")
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--kcfg-rows", type=int, default=100_000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--rival-runs", type=int, default=1, help="runs of configparser, SimpleIni and kconfig_compiler")
    parser.add_argument("--clean", action="store_true", help="a definition without findings")
    parser.add_argument("--only", choices=COMPARISONS, action="append", help="run only these comparisons (repeatable)")
    args = parser.parse_args()
    types = CLEAN_TYPES if args.clean else TYPES
    wanted = lambda name: not args.only or name in args.only
    here = os.path.dirname(os.path.abspath(__file__))
    simpleini = os.path.join(args.rivals, "rival_simpleini")
    inih = os.path.join(args.rivals, "rival_inih")
    work = tempfile.mkdtemp(prefix="colvane-compare-")

    def ours(name, arguments, before=None, ok=(0,), cwd=None):
        """Our command, and the baseline's in the same rounds."""
        entries = [Entry(name, [args.gen] + arguments, args.runs, before, cwd, ok)]
        if args.baseline:
            entries.append(Entry("before: " + name, [args.baseline] + arguments, args.runs, before, cwd, ok))
        return entries

    def report(label, entries, rivals):
        """Our entries' figures, and for each rival how many times our time it takes."""
        parts = [e.text() for e in entries + rivals]
        for rival in rivals:
            parts.append("%s / %s: %s" % (rival.name, entries[0].name, ratio(rival, entries[0])))
            if args.baseline:
                parts.append("%s / %s: %s" % (rival.name, entries[1].name, ratio(rival, entries[1])))
        print("%s: %s" % (label, "; ".join(parts)), flush=True)

    try:
        big = os.path.join(work, "big")
        small = os.path.join(work, "small")
        floor_dir = os.path.join(work, "floor")
        for folder in (big, small, floor_dir, os.path.join(work, "kconfig")):
            os.makedirs(folder)
        definition = os.path.join(big, "Bench.csv")
        write_definition(definition, args.rows, types=types)
        base = os.path.join(big, "out")
        ini_target = base + ".ini"

        if wanted("cpp"):
            outputs = [base + ".h", base + ".cpp"]
            run([args.gen, "--cpp", definition, base])
            floor_command = [args.floor, definition]
            dd = "cat %s >/dev/null" % definition
            for path in outputs:
                target = os.path.join(floor_dir, os.path.basename(path))
                floor_command += [path, target]
                dd += " && dd if=%s of=%s bs=1M conv=fsync status=none" % (path, target)
            clear = lambda: [remove(os.path.join(floor_dir, os.path.basename(p))) for p in outputs]
            gen = ours("--cpp", ["--cpp", definition, base])
            floors = [Entry("bench_floor", floor_command, args.runs, clear, clock=lambda out: float(out)),
                      Entry("cat + dd", ["sh", "-c", dd], args.runs, clear)]
            alternate(gen + floors)
            clear()
            output_mb = sum(os.path.getsize(p) for p in outputs) / 1e6
            for path in outputs:
                remove(path)
            print("(a) C++ generation, %d rows, %.1f MB out, definition %.1f MiB" %
                  (args.rows, output_mb, os.path.getsize(definition) / 2**20), flush=True)
            for floor in floors:
                print("    %s: %s; --cpp / %s: %s" % (" ; ".join(e.text() for e in gen), floor.text(), floor.name,
                                                      "; ".join(ratio(e, floor) for e in gen)), flush=True)

        py_target = os.path.join(big, "configparser.ini")
        si_target = os.path.join(big, "simpleini.ini")
        floor_ini = os.path.join(floor_dir, "floor.ini")
        script = os.path.join(here, "configparser_ini.py")
        if wanted("ini") or wanted("validate"):
            gen = ours("--ini new", ["--ini", definition, base], lambda: remove(ini_target))
            if wanted("ini"):
                # After each of our runs the file it wrote is there for dd to copy.
                dd = Entry("dd", ["dd", "if=" + ini_target, "of=" + floor_ini, "bs=1M", "conv=fsync", "status=none"],
                           args.runs, lambda: remove(floor_ini))
                rivals = [Entry("configparser", [args.python, script, definition, py_target], args.rival_runs,
                                lambda: remove(py_target)),
                          Entry("SimpleIni", [simpleini, definition, si_target], args.rival_runs, lambda: remove(si_target))]
                entries = [gen[0], dd] + gen[1:] + rivals
                alternate(entries)
                remove(floor_ini)
                print("(b) INI new file, %d rows, %.1f MB" % (args.rows, os.path.getsize(ini_target) / 1e6), flush=True)
                for e in gen:
                    print("    %s / dd: %s" % (e.name, ratio(e, dd)), flush=True)
                report("    new file", gen, rivals)
                for e in gen:
                    print("    peak %s / configparser %.2f, / SimpleIni %.2f" %
                          (e.name, e.peak() / rivals[0].peak(), e.peak() / rivals[1].peak()), flush=True)
                remove(py_target)
                remove(si_target)
            else:
                run(gen[0].command)

        if wanted("validate"):
            # The new file of (b) against its own definition: every "cstring" row's values are findings.
            checked = os.path.join(big, "checked.ini")
            shutil.copyfile(ini_target, checked)
            gen = ours("--validate", ["--validate", definition, checked], ok=(0, 1))
            rivals = [Entry("inih ini_parse", [inih, "parse", checked], args.runs),
                      Entry("INIReader", [inih, "reader", checked], args.runs)]
            alternate(gen + rivals)
            print("(e) INI validation, %.1f MB: %s" % (os.path.getsize(checked) / 1e6, "; ".join(
                ["%s / %s: %s" % (e.name, r.name, ratio(e, r)) for e in gen for r in rivals])), flush=True)
            print("    " + "; ".join(e.text() for e in gen + rivals), flush=True)
            remove(checked)

        if wanted("merge"):
            old_definition = os.path.join(big, "Old.csv")
            existing = os.path.join(big, "existing.ini")
            write_definition(old_definition, args.rows, old=True, types=types)
            run([args.gen, "--ini", old_definition, os.path.join(big, "existing")])
            remove(old_definition)
            gen = ours("--ini merge", ["--ini", definition, base], lambda: shutil.copyfile(existing, ini_target))
            rivals = [Entry("configparser", [args.python, script, "--existing", existing, definition, py_target],
                            args.rival_runs, lambda: remove(py_target)),
                      Entry("SimpleIni", [simpleini, "--existing", existing, definition, si_target], args.rival_runs,
                            lambda: remove(si_target))]
            alternate(gen + rivals)
            print("(b) INI merged into an existing file, %d rows" % args.rows, flush=True)
            report("    merge", gen, rivals)
            for e in gen:
                print("    peak %s / configparser %.2f, / SimpleIni %.2f" %
                      (e.name, e.peak() / rivals[0].peak(), e.peak() / rivals[1].peak()), flush=True)
            remove(py_target)
            remove(si_target)
            remove(existing)
        remove(ini_target)

        if wanted("check"):
            gen = ours("--check", ["--check", definition])
            wc = Entry("wc -l", ["wc", "-l", definition], args.runs)
            alternate(gen + [wc])
            print("(d) Definition check, %d rows: %s; %s" % (args.rows, "; ".join(e.text() for e in gen + [wc]),
                                                            "; ".join("%s / wc -l: %s" % (e.name, ratio(e, wc)) for e in gen)),
                  flush=True)

        if wanted("kconfig"):
            write_definition(os.path.join(small, "Bench.csv"), args.kcfg_rows, types=types)
            write_kcfg(os.path.join(work, "kconfig"), args.kcfg_rows)
            gen = ours("--cpp", ["--cpp", os.path.join(small, "Bench.csv"), os.path.join(small, "out")])
            kconfig_out = os.path.join(work, "kconfig", "out")
            os.makedirs(kconfig_out)
            kconfig = Entry("kconfig_compiler_kf5", [args.kconfig, "-d", kconfig_out, "bench.kcfg", "bench.kcfgc"],
                            args.rival_runs, cwd=os.path.join(work, "kconfig"))
            alternate(gen + [kconfig])
            print("(c) C++ generation, %d rows: %s; %s" % (args.kcfg_rows, "; ".join(e.text() for e in gen + [kconfig]),
                                                          "; ".join("kconfig / %s: %s" % (e.name, ratio(kconfig, e))
                                                                    for e in gen)), flush=True)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
