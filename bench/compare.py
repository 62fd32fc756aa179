"""Whole-process comparisons of colvane-gen against its floors and rivals; prints the ratios.

(a) --cpp on ROWS rows against bench_floor (the definition read once, the same bytes written
    with an fsync); bound: at most 1.5 x the floor's wall time, peak at most the definition's
    size + 16 MB.
(b) --ini on ROWS rows against Python's configparser writing the same entries, into a new file
    and merged into an existing file of the same rows (2 of 3 values differ; configparser reads
    it first); bound: at least 10 x faster, at most 0.25 of its peak memory.
(c) --cpp on KCFG_ROWS rows against kconfig_compiler_kf5 on an equivalent .kcfg; bound: at
    least 300 x faster.
(d) --check on ROWS rows against `wc -l` on the same file; bound: at most 5 x.
Each command runs RUNS times (the rivals RIVAL_RUNS times) and the median counts.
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


def run(command, cwd=None, stdout=False):
    """Wall seconds, peak memory (MiB) and standard output of one whole process.

    The peak comes from GNU time: Linux keeps the peak of the process image an exec replaces,
    so a child started straight from this script would report at least this script's size.
    """
    with tempfile.NamedTemporaryFile("r") as report:
        start = time.monotonic()
        child = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, cwd=cwd,
                               stdout=subprocess.PIPE)
        wall = time.monotonic() - start
        if child.returncode != 0:
            sys.exit("failed: %s" % " ".join(command))
        peak_kib = int(report.read().split()[-1])
    return wall, peak_kib / 1024.0, child.stdout


def median(command, runs, before=None, cwd=None):
    """The median wall time and the median peak of `runs` runs; `before` runs untimed ahead of each."""
    results = []
    for _ in range(runs):
        if before:
            before()
        results.append(run(command, cwd))
    return statistics.median(r[0] for r in results), statistics.median(r[1] for r in results)


def remove(path):
    if os.path.exists(path):
        os.remove(path)


def verdict(ok):
    return "ok" if ok else "MISSED"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--gen", required=True, help="colvane-gen to measure")
    parser.add_argument("--floor", required=True, help="bench_floor")
    parser.add_argument("--kconfig", default="/usr/lib/libexec/kf5/kconfig_compiler_kf5")
    parser.add_argument("--python", default="/usr/bin/python3")
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--kcfg-rows", type=int, default=100_000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--rival-runs", type=int, default=1, help="runs of configparser and kconfig_compiler")
    parser.add_argument("--clean", action="store_true", help="a definition without findings")
    parser.add_argument("--only", choices=["cpp", "ini", "merge", "kconfig", "check"], action="append",
                        help="run only these comparisons (repeatable)")
    args = parser.parse_args()
    types = CLEAN_TYPES if args.clean else TYPES
    wanted = lambda name: not args.only or name in args.only
    here = os.path.dirname(os.path.abspath(__file__))
    work = tempfile.mkdtemp(prefix="colvane-compare-")
    try:
        big = os.path.join(work, "big")
        small = os.path.join(work, "small")
        for folder in (big, small, os.path.join(work, "floor"), os.path.join(work, "kconfig")):
            os.makedirs(folder)
        definition = os.path.join(big, "Bench.csv")
        write_definition(definition, args.rows, types=types)
        definition_mib = os.path.getsize(definition) / 2**20
        base = os.path.join(big, "out")

        if wanted("cpp"):
            gen = median([args.gen, "--cpp", definition, base], args.runs)
            outputs = [base + ".h", base + ".cpp"]
            floor_command = [args.floor, definition]
            for path in outputs:
                floor_command += [path, os.path.join(work, "floor", os.path.basename(path))]
            floor = statistics.median(float(run(floor_command)[2]) for _ in range(args.runs))
            for path in outputs:
                remove(os.path.join(work, "floor", os.path.basename(path)))
            output_mb = sum(os.path.getsize(p) for p in outputs) / 1e6
            for path in outputs:
                remove(path)
            peak_bound = definition_mib + 16
            print("(a) C++ generation, %d rows, %.1f MB out: colvane-gen %.3f s (%.0f MiB), floor %.3f s:"
                  " ratio %.2f x (bound: at most 1.5 x) %s; peak %.0f MiB (bound: %.0f MiB) %s" %
                  (args.rows, output_mb, gen[0], gen[1], floor, gen[0] / floor, verdict(gen[0] / floor <= 1.5),
                   gen[1], peak_bound, verdict(gen[1] <= peak_bound)), flush=True)

        def report_ini(what, ours, py):
            speed = py[0] / ours[0]
            memory = ours[1] / py[1]
            print("(b) INI %s, %d rows, %.1f MB: colvane-gen %.3f s (%.0f MiB), configparser %.3f s (%.0f MiB):"
                  " %.2f x faster (bound: at least 10 x) %s, %.2f of its peak (bound: at most 0.25) %s" %
                  (what, args.rows, os.path.getsize(ini_target) / 1e6, ours[0], ours[1], py[0], py[1],
                   speed, verdict(speed >= 10), memory, verdict(memory <= 0.25)), flush=True)

        ini_target = base + ".ini"
        py_target = os.path.join(big, "configparser.ini")
        script = os.path.join(here, "configparser_ini.py")
        if wanted("ini"):
            ours = median([args.gen, "--ini", definition, base], args.runs, lambda: remove(ini_target))
            py = median([args.python, script, definition, py_target], args.rival_runs, lambda: remove(py_target))
            report_ini("writing, new file", ours, py)
            remove(py_target)

        if wanted("merge"):
            old_definition = os.path.join(big, "Old.csv")
            existing = os.path.join(big, "existing.ini")
            write_definition(old_definition, args.rows, old=True, types=types)
            run([args.gen, "--ini", old_definition, os.path.join(big, "existing")])
            remove(old_definition)
            ours = median([args.gen, "--ini", definition, base], args.runs, lambda: shutil.copyfile(existing, ini_target))
            py = median([args.python, script, "--existing", existing, definition, py_target], args.rival_runs,
                        lambda: remove(py_target))
            report_ini("merged into an existing file", ours, py)
            remove(py_target)
            remove(existing)
        remove(ini_target)

        if wanted("check"):
            ours = median([args.gen, "--check", definition], args.runs)
            wc = median(["wc", "-l", definition], args.runs)
            print("(d) Definition check, %d rows: colvane-gen --check %.3f s (%.0f MiB), wc -l %.3f s: ratio %.1f x"
                  " (bound: at most 5 x) %s" % (args.rows, ours[0], ours[1], wc[0], ours[0] / wc[0],
                                                 verdict(ours[0] / wc[0] <= 5)), flush=True)

        if wanted("kconfig"):
            write_definition(os.path.join(small, "Bench.csv"), args.kcfg_rows, types=types)
            write_kcfg(os.path.join(work, "kconfig"), args.kcfg_rows)
            small_gen = median([args.gen, "--cpp", os.path.join(small, "Bench.csv"), os.path.join(small, "out")], args.runs)
            kconfig_out = os.path.join(work, "kconfig", "out")
            os.makedirs(kconfig_out)
            kconfig = median([args.kconfig, "-d", kconfig_out, "bench.kcfg", "bench.kcfgc"], args.rival_runs,
                             cwd=os.path.join(work, "kconfig"))
            print("(c) C++ generation, %d rows: colvane-gen %.3f s (%.0f MiB), kconfig_compiler_kf5 %.3f s (%.0f MiB):"
                  " %.1f x faster (bound: at least 300 x) %s" %
                  (args.kcfg_rows, small_gen[0], small_gen[1], kconfig[0], kconfig[1], kconfig[0] / small_gen[0],
                   verdict(kconfig[0] / small_gen[0] >= 300)), flush=True)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
