#!/usr/bin/python3
"""Checks that the includes of every engine module match the libraries its CMakeLists.txt declares.

Each engine/<module>/ file may include headers of its own module and of the engine modules and
third-party libraries its module declares, and nothing of the game or the tests; each declared
dependency is included somewhere, so that no module links what it does not use; and a module uses only
modules declared before it, so that there is no cycle. The declared dependencies come from CMake (one
line per module, in the order engine/CMakeLists.txt declares them: "engine_x: dep dep ...").

Usage: check_module_includes.py ENGINE_DIR DEPENDENCIES_FILE
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)

# Third-party headers and the CMake targets that provide them.
THIRD_PARTY = [
    (re.compile(r"^(SDL2/)?SDL_image\.h$"), "SDL2_image::SDL2_image"),
    (re.compile(r"^(SDL2/)?SDL_ttf\.h$"), "SDL2_ttf::SDL2_ttf"),
    (re.compile(r"^(SDL2/)?SDL_mixer\.h$"), "SDL2_mixer::SDL2_mixer"),
    (re.compile(r"^(SDL2/)?SDL(_[a-z0-9_]+)?\.h$"), "SDL2::SDL2"),
    (re.compile(r"^box2d/"), "box2d::box2d"),
    (re.compile(r"^nlohmann/"), "nlohmann_json::nlohmann_json"),
]


def read_declared(path):
    declared = {}
    for line in pathlib.Path(path).read_text().splitlines():
        if not line.strip():
            continue
        module, _, deps = line.partition(":")
        declared[module.strip()] = set(deps.split())
    return declared


def needed_target(quote, header):
    if quote == '"':
        parts = header.split("/")
        if parts[0] == "engine" and len(parts) > 2:
            return "engine_" + parts[1]
        if parts[0] in ("game", "tests"):
            return parts[0]
        return None
    for pattern, target in THIRD_PARTY:
        if pattern.search(header):
            return target
    return None


def read_order(path):
    return [line.partition(":")[0].strip() for line in pathlib.Path(path).read_text().splitlines() if line.strip()]


def main():
    engine_dir = pathlib.Path(sys.argv[1])
    declared = read_declared(sys.argv[2])
    problems = []
    for module, deps in sorted(declared.items()):
        folder = engine_dir / module.removeprefix("engine_")
        used = set()
        for file in sorted(folder.rglob("*")):
            if file.suffix not in (".cpp", ".hpp"):
                continue
            for quote, header in INCLUDE.findall(file.read_text()):
                target = needed_target(quote, header)
                if target is None or target == module:
                    continue
                used.add(target)
                if target not in deps:
                    where = file.relative_to(engine_dir.parent)
                    problems.append(f"{where}: includes {header}, but {module} does not declare {target}")
        for dep in sorted(deps - used):
            problems.append(f"{module} declares {dep} but includes nothing of it")
    order = read_order(sys.argv[2])
    for position, module in enumerate(order):
        for dep in sorted(declared[module]):
            if dep in declared and order.index(dep) >= position:
                problems.append(f"{module} uses {dep}, which engine/CMakeLists.txt declares after it")
    for problem in problems:
        print(problem)
    if not problems:
        print(f"{len(declared)} engine modules include only what they declare and use all of it")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
