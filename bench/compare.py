"""Whole-process comparisons of colvane-gen against its floors and rivals; prints the ratios.

(a) --cpp on ROWS rows against bench_floor (three reads of the definition, the same bytes
    written with an fsync); bound: at most 3 x the floor's wall time.
(b) --ini on ROWS rows against Python's configparser writing the same entries; bound: at least
    5 x faster, with a lower peak memory.
(c) --cpp on KCFG_ROWS rows against kconfig_compiler_kf5 on an equivalent .kcfg; bound: at
    least 100 x faster.
Each of our commands runs RUNS times and the best is kept; the rivals run once each.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

TYPES = ["int", "double", "bool", "char", "AnsiString", "long", "float", "cstring"]
DIMS = [("1", "0"), ("4", "0"), ("3", "2")]
KCFG_TYPES = {"int": "Int", "long": "Int", "double": "Double", "float": "Double", "bool": "Bool"}


def write_definition(path, rows):
    with open(path, "w", newline="") as f:
        f.write("No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n")
        for i in range(rows):
            d1, d2 = DIMS[i % 3]
            f.write("%d,Section%d,Key%d,%s,%s,%s,%d,Comment for entry %d,\r\n" % (i, i % 50, i, TYPES[i % 8], d1, d2, i, i))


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


def run(command, cwd=None):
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


def best(command, runs, before=None, cwd=None):
    results = []
    for _ in range(runs):
        if before:
            before()
        results.append(run(command, cwd))
    return min(results, key=lambda r: r[0])


def remove(path):
    if os.path.exists(path):
        os.remove(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--gen", required=True, help="colvane-gen to measure")
    parser.add_argument("--floor", required=True, help="bench_floor")
    parser.add_argument("--kconfig", default="/usr/lib/libexec/kf5/kconfig_compiler_kf5")
    parser.add_argument("--python", default="/usr/bin/python3")
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--kcfg-rows", type=int, default=100_000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--only", choices=["cpp", "ini", "kconfig"], help="run only (a), (b) or (c)")
    args = parser.parse_args()
    wanted = lambda name: args.only in (None, name)
    here = os.path.dirname(os.path.abspath(__file__))
    work = tempfile.mkdtemp(prefix="colvane-compare-")
    try:
        big = os.path.join(work, "big")
        small = os.path.join(work, "small")
        for folder in (big, small, os.path.join(work, "floor"), os.path.join(work, "kconfig")):
            os.makedirs(folder)
        write_definition(os.path.join(big, "Bench.csv"), args.rows)
        base = os.path.join(big, "out")

        if wanted("cpp"):
            gen = best([args.gen, "--cpp", os.path.join(big, "Bench.csv"), base], args.runs)
            outputs = [base + ".h", base + ".cpp"]
            floor_command = [args.floor, os.path.join(big, "Bench.csv")]
            for path in outputs:
                floor_command += [path, os.path.join(work, "floor", os.path.basename(path))]
            floors = [float(run(floor_command)[2]) for _ in range(args.runs)]
            floor = min(floors)
            output_mb = sum(os.path.getsize(p) for p in outputs) / 1e6
            print("(a) C++ generation, %d rows, %.1f MB out: colvane-gen %.3f s (%.0f MiB), floor %.3f s: ratio %.2f x"
                  " (bound: at most 3 x) %s" % (args.rows, output_mb, gen[0], gen[1], floor, gen[0] / floor,
                                                "ok" if gen[0] / floor <= 3 else "MISSED"))

        if wanted("ini"):
            ini_target = base + ".ini"
            ini = best([args.gen, "--ini", os.path.join(big, "Bench.csv"), base], args.runs, lambda: remove(ini_target))
            ini_mb = os.path.getsize(ini_target) / 1e6
            py_target = os.path.join(big, "configparser.ini")
            py = run([args.python, os.path.join(here, "configparser_ini.py"), os.path.join(big, "Bench.csv"), py_target])
            print("(b) INI writing, %d rows, %.1f MB: colvane-gen %.3f s (%.0f MiB), configparser %.3f s (%.0f MiB):"
                  " %.2f x faster (bound: at least 5 x, less memory) %s" %
                  (args.rows, ini_mb, ini[0], ini[1], py[0], py[1], py[0] / ini[0],
                   "ok" if py[0] / ini[0] >= 5 and ini[1] < py[1] else "MISSED"))

        if wanted("kconfig"):
            write_definition(os.path.join(small, "Bench.csv"), args.kcfg_rows)
            write_kcfg(os.path.join(work, "kconfig"), args.kcfg_rows)
            small_gen = best([args.gen, "--cpp", os.path.join(small, "Bench.csv"), os.path.join(small, "out")], args.runs)
            kconfig_out = os.path.join(work, "kconfig", "out")
            os.makedirs(kconfig_out)
            kconfig = run([args.kconfig, "-d", kconfig_out, "bench.kcfg", "bench.kcfgc"], cwd=os.path.join(work, "kconfig"))
            print("(c) C++ generation, %d rows: colvane-gen %.3f s (%.0f MiB), kconfig_compiler_kf5 %.3f s (%.0f MiB):"
                  " %.1f x faster (bound: at least 100 x) %s" %
                  (args.kcfg_rows, small_gen[0], small_gen[1], kconfig[0], kconfig[1], kconfig[0] / small_gen[0],
                   "ok" if kconfig[0] / small_gen[0] >= 100 else "MISSED"))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
