"""The INI comparison: Python's configparser writing the entries that colvane-gen --ini writes.

Reads the definition (rows of plain decimal sizes, as compare.py writes them), sets the three
entries of every element and writes the file, keys in their case and "key=value" lines. With
--existing FILE it first reads that INI file, as a merge into it must.
"""
import argparse
import configparser


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("definition")
    parser.add_argument("target")
    parser.add_argument("--existing", help="an INI file read before the entries are set")
    args = parser.parse_args()
    config = configparser.RawConfigParser(interpolation=None)
    config.optionxform = str
    if args.existing:
        with open(args.existing, encoding="cp949", newline=None) as f:
            config.read_file(f)
    with open(args.definition, "rb") as f:
        f.readline()
        for raw in f:
            cells = raw.decode("cp949").replace("\r", "").rstrip("\n").split(",")
            if len(cells) < 9:
                continue
            section, key, kind, dim1, dim2, default, explain = (c.strip() for c in cells[1:8])
            d1, d2 = int(dim1), int(dim2)
            if d1 < 2:
                suffixes = [""]
            elif d2 < 2:
                suffixes = ["_%d" % i for i in range(d1)]
            else:
                suffixes = ["_%d_%d" % (i, j) for i in range(d1) for j in range(d2)]
            for name in (section, section + "_EXPLAIN", section + "_DIVISION"):
                if not config.has_section(name):
                    config.add_section(name)
            for suffix in suffixes:
                config.set(section, key + suffix, default)
                config.set(section + "_EXPLAIN", key + suffix, explain + suffix)
                config.set(section + "_DIVISION", key + suffix, kind)
    with open(args.target, "w", encoding="cp949", newline="\r\n") as f:
        config.write(f, space_around_delimiters=False)


if __name__ == "__main__":
    main()
