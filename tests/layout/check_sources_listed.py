#!/usr/bin/python3
"""Checks that every C++ source file of the tree is built: CMake lists sources explicitly, so a file
added without its line in a CMakeLists.txt would silently not be compiled (a test that never runs).

Usage: check_sources_listed.py SOURCE_DIR LISTED_FILE FOLDER...
LISTED_FILE holds the absolute paths of every target's sources, one a line, as CMake wrote them; the
folders (below SOURCE_DIR) are those this build configures.
"""

import pathlib
import sys

def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    listed = {pathlib.Path(line).resolve() for line in pathlib.Path(sys.argv[2]).read_text().split("\n") if line}
    missing = []
    for folder in sys.argv[3:]:
        for file in sorted((root / folder).rglob("*.cpp")):
            if file not in listed:
                missing.append(file.relative_to(root))
    for file in missing:
        print(f"{file}: not in the sources of any target (add it to its folder's CMakeLists.txt)")
    if not missing:
        print(f"every source file is built ({len(listed)} listed)")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
