#!/usr/bin/env python3
"""Colvane.xml, the Visual Studio property page, against Colvane.targets: both well-formed, the
page's properties exactly the ColvaneDefinition metadata the targets read, and each choice the
page offers one that colvane-gen takes for the option the targets pass it to.

usage: check-schema.py MSBUILD_DIR COLVANE_GEN
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

RULES = "{http://schemas.microsoft.com/build/2009/properties}"
# MSBuild's own metadata of every item, which no page sets.
WELL_KNOWN = {"FullPath", "RootDir", "Filename", "Extension", "RelativeDir", "Directory", "RecursiveDir",
              "Identity", "ModifiedTime", "CreatedTime", "AccessedTime"}


def texts(element):
    for node in element.iter():
        yield from node.attrib.values()
        if node.text:
            yield node.text


def main(folder, program):
    failures = []
    trees = {}
    for name in ("Colvane.props", "Colvane.targets", "Colvane.xml"):
        try:
            trees[name] = ET.parse(os.path.join(folder, name)).getroot()
        except ET.ParseError as error:
            failures.append(f"{name}: not well-formed: {error}")
    if failures:
        return failures

    targets = trees["Colvane.targets"]
    read = set()
    options = {}  # metadata -> the option its value follows
    for text in texts(targets):
        for match in re.finditer(r"(--[a-z-]+ )?%\(ColvaneDefinition\.(\w+)\)", text):
            if match.group(2) in WELL_KNOWN:
                continue
            read.add(match.group(2))
            if match.group(1):
                options[match.group(2)] = match.group(1).strip()

    rules = trees["Colvane.xml"].findall(RULES + "Rule")
    if len(rules) != 1:
        return [f"Colvane.xml: {len(rules)} rules, expected one"]
    rule = rules[0]
    sources = rule.findall(f"{RULES}Rule.DataSource/{RULES}DataSource")
    if [s.get("ItemType") for s in sources] != ["ColvaneDefinition"] or sources[0].get("Persistence") != "ProjectFile":
        failures.append("Colvane.xml: the rule's data source is not the ColvaneDefinition items of the project file")
    properties = {child.get("Name"): child for child in rule if child.tag.endswith("Property")}
    for name in sorted(read - properties.keys()):
        failures.append(f"Colvane.xml: no property for the metadata {name} that Colvane.targets reads")
    for name in sorted(properties.keys() - read):
        failures.append(f"Colvane.xml: property {name} is no metadata Colvane.targets reads")
    categories = {c.get("Name") for c in rule.iter(RULES + "Category")}
    for name, element in properties.items():
        if element.get("Category") not in categories:
            failures.append(f"Colvane.xml: property {name} has no category of the rule")

    with tempfile.TemporaryDirectory() as work:
        definition = os.path.join(work, "Config.csv")
        with open(definition, "wb") as file:
            file.write(b"No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n1,Serial,Port,int,1,0,3,Port,\r\n")
        for name, element in properties.items():
            if element.tag != RULES + "EnumProperty":
                continue
            if name not in options:
                failures.append(f"Colvane.targets: {name} follows no option")
                continue
            for value in element.iter(RULES + "EnumValue"):
                run = subprocess.run([program, "--check", options[name], value.get("Name"), definition],
                                     capture_output=True, text=True)
                if run.returncode != 0:
                    failures.append(f"Colvane.xml: {name} offers '{value.get('Name')}', which "
                                    f"colvane-gen {options[name]} refuses: {run.stderr.strip()}")
    return failures


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    problems = main(sys.argv[1], sys.argv[2])
    for problem in problems:
        print(problem, file=sys.stderr)
    sys.exit(1 if problems else 0)
