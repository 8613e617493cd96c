#!/usr/bin/env python3
"""Checks the Debian package of a Release build: its name and control fields,
the files it installs, and that the installed programs, desktop entry, file
type, AppStream metadata, icons and man pages work and pass their validators.
The package is unpacked into a scratch root with dpkg-deb -x.

usage: check_package.py BUILD_DIR   (after `cpack -G DEB` in BUILD_DIR)
"""
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

APP_ID = "io.github.vornel.Vornel"
ICON_SIZES = (48, 64, 128, 256)
PROGRAMS = ("vornel", "vornel-cli")
PROGRAM_DIR = "usr/libexec/vornel"
MODEL_TYPE = "application/x-vornel-model"
PICTURE_TYPES = ("image/bmp", "image/jpeg", "image/png", "image/gif", "image/webp", "image/tiff")
SAMPLES = ("face-130x150.bmp", "face-101x117.bmp", "README.md")
NETWORKS = ("face_mesh.onnx", "person_segmentation.onnx")

EXPECTED_FILES = {
    *(f"usr/bin/{program}" for program in PROGRAMS),
    *(f"{PROGRAM_DIR}/{name}" for name in (*PROGRAMS, "Orvix.hlp", "Tiemra.hlp", "Rittai.hlp")),
    *(f"{PROGRAM_DIR}/{name}" for name in NETWORKS),
    f"usr/share/applications/{APP_ID}.desktop",
    f"usr/share/metainfo/{APP_ID}.metainfo.xml",
    "usr/share/mime/packages/vornel.xml",
    *(f"usr/share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES),
    f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    *(f"usr/share/man/man1/{program}.1.gz" for program in PROGRAMS),
    *(f"usr/share/vornel/samples/{name}" for name in SAMPLES),
    "usr/share/doc/vornel/NOTICE",
    "usr/share/doc/vornel/copyright",
}

build_dir = ""
version = ""
deb = ""
root = ""


def run(*command, env=None, stdin=None):
    return subprocess.run(command, capture_output=True, text=True, env=env, input=stdin)


def output(*command):
    result = run(*command)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)}: {result.stderr}")
    return result.stdout


def cache_entry(name):
    with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    raise RuntimeError(f"no {name} in CMakeCache.txt")


def project_version():
    with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_PROJECT_VERSION:"):
                return line.split("=", 1)[1].strip()
    raise RuntimeError("no project version in CMakeCache.txt")


def installed(path):
    return os.path.join(root, path)


def no_display():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    return env


def packages_of_libraries(sonames):
    """The installed Debian packages that hold these shared libraries."""
    multiarch = output("dpkg-architecture", "-qDEB_HOST_MULTIARCH").strip()
    paths = {}
    for line in output("ldconfig", "-p").splitlines():
        found = re.match(r"\s*(\S+) \(.*\) => (\S+)$", line)
        if found and found.group(1) in sonames and multiarch in found.group(2):
            paths[found.group(1)] = found.group(2)
    missing = set(sonames) - set(paths)
    if missing:
        raise RuntimeError(f"libraries not found: {missing}")
    # dpkg knows each file under /lib or /usr/lib, whichever its package names.
    candidates = {}
    for soname, path in paths.items():
        # A library chosen through the alternatives system is known by its real file.
        real = os.path.realpath(path)
        for candidate in (path, "/usr" + path, path.removeprefix("/usr"), real):
            candidates[candidate] = soname
    owners = {}
    for line in run("dpkg-query", "-S", *candidates).stdout.splitlines():
        package, path = line.split(": ", 1)
        owners[candidates[path]] = package.split(":")[0]
    if set(owners) != set(sonames):
        raise RuntimeError(f"no package holds {set(sonames) - set(owners)}")
    return set(owners.values())


def control(field):
    return output("dpkg-deb", "-f", deb, field).strip()


def desktop_entry():
    entry = {}
    with open(installed(f"usr/share/applications/{APP_ID}.desktop"), encoding="utf-8") as f:
        for line in f:
            if "=" in line:
                key, value = line.rstrip("\n").split("=", 1)
                entry[key] = value
    return entry


class Package(unittest.TestCase):
    def test_name_and_control_fields(self):
        arch = output("dpkg", "--print-architecture").strip()
        self.assertEqual(os.path.basename(deb), f"vornel_{version}_{arch}.deb")
        self.assertEqual(control("Package"), "vornel")
        self.assertEqual(control("Version"), version)
        self.assertEqual(control("Architecture"), arch)
        self.assertEqual(control("Section"), "graphics")

    def test_depends_names_the_packages_of_the_linked_libraries(self):
        # Computed apart from dpkg-shlibdeps: the NEEDED entries of the programs.
        sonames = set()
        for program in PROGRAMS:
            dynamic = output("readelf", "-d", installed(f"{PROGRAM_DIR}/{program}"))
            sonames.update(re.findall(r"\(NEEDED\)\s+Shared library: \[(\S+)\]", dynamic))
        expected = packages_of_libraries(sonames)
        depends = control("Depends")
        entries = [entry.strip() for entry in depends.split(",")]
        names = {re.match(r"[a-z0-9.+-]+", entry).group(0) for entry in entries}
        self.assertEqual(names, expected, depends)
        self.assertIn("libqt6widgets6", names)
        for entry in entries:
            # Versions come from the symbols; a library chosen through the
            # alternatives system (BLAS, LAPACK) is named with its soname instead.
            self.assertRegex(entry, r"^\S+ \(>= [^)]+\)$|^\S+ \| lib\S+\.so\.\d+$", depends)

    def test_face_landmark_model_is_recommended_not_required(self):
        recommends = [entry.strip() for entry in control("Recommends").split(",")]
        self.assertIn("libdlib-data", recommends)
        self.assertNotIn("libdlib-data", control("Depends"))
        with open(installed("usr/share/doc/vornel/NOTICE"), encoding="utf-8") as notice:
            self.assertIn("Apache License, Version 2.0", notice.read())

    def test_installs_exactly_its_files(self):
        found = set()
        for folder, _, files in os.walk(root):
            for name in files:
                found.add(os.path.relpath(os.path.join(folder, name), root))
        self.assertEqual(found, EXPECTED_FILES)

    def test_networks_beside_the_programs_as_in_the_tree_and_named_in_copyright(self):
        sources = os.path.join(cache_entry("CMAKE_HOME_DIRECTORY"), "face", "data")
        with open(installed("usr/share/doc/vornel/copyright"), encoding="utf-8") as f:
            copyright_text = f.read()
        for network in NETWORKS:
            with open(installed(f"{PROGRAM_DIR}/{network}"), "rb") as shipped, \
                    open(os.path.join(sources, network), "rb") as source:
                self.assertEqual(shipped.read(), source.read(), network)
            self.assertIn(f"face/data/{network}", copyright_text)

    def test_bin_links_to_stripped_programs_beside_their_help_files(self):
        for program in PROGRAMS:
            link = installed(f"usr/bin/{program}")
            self.assertTrue(os.path.islink(link))
            self.assertEqual(os.readlink(link), f"../libexec/vornel/{program}")
            target = installed(f"{PROGRAM_DIR}/{program}")
            self.assertTrue(os.access(target, os.X_OK))
            description = output("file", "-b", target)
            self.assertIn("ELF", description)
            self.assertRegex(description, r", stripped$")

    def test_installed_programs_run(self):
        for program in PROGRAMS:
            result = run(installed(f"usr/bin/{program}"), "--version", env=no_display())
            self.assertEqual((result.returncode, result.stdout, result.stderr),
                             (0, f"{program} {version}\n", ""))
        # Started through the link, the window logic finds its help files in
        # the program's folder: F1 opens the key help.
        result = run(installed("usr/bin/vornel-cli"), "play", "-", stdin="command 57670\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        opened = result.stdout.strip().split("\t")
        self.assertEqual(opened, ["open", os.path.realpath(installed(f"{PROGRAM_DIR}/Tiemra.hlp"))])
        self.assertTrue(os.path.isfile(opened[1]))

    def test_icons_in_every_size(self):
        for size in ICON_SIZES:
            path = installed(f"usr/share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
            with open(path, "rb") as icon:
                head = icon.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", head[16:24]), (size, size), path)
        svg = ET.parse(installed(f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg"))
        self.assertEqual(svg.getroot().tag, "{http://www.w3.org/2000/svg}svg")

    def test_desktop_entry_opens_models_faces_and_photographs(self):
        path = installed(f"usr/share/applications/{APP_ID}.desktop")
        result = run("desktop-file-validate", path)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        entry = desktop_entry()
        self.assertEqual(entry["Exec"], "vornel %f")
        self.assertEqual(entry["Icon"], APP_ID)
        # Models, faces, and photographs for the crop dialog.
        self.assertEqual(entry["MimeType"], f"{MODEL_TYPE};{';'.join(PICTURE_TYPES)};")
        # The desktop database built from it offers Vornel for both types.
        with tempfile.TemporaryDirectory() as scratch:
            applications = os.path.join(scratch, "applications")
            shutil.copytree(installed("usr/share/applications"), applications)
            output("update-desktop-database", applications)
            with open(os.path.join(applications, "mimeinfo.cache"), encoding="utf-8") as cache:
                associations = cache.read()
        for mime_type in (MODEL_TYPE, *PICTURE_TYPES):
            self.assertIn(f"{mime_type}={APP_ID}.desktop;", associations)

    def test_mime_type_of_model_files(self):
        package = ET.parse(installed("usr/share/mime/packages/vornel.xml")).getroot()
        ns = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}
        mime_type = package.find("m:mime-type", ns)
        self.assertEqual(mime_type.get("type"), MODEL_TYPE)
        comments = {c.get("{http://www.w3.org/XML/1998/namespace}lang"): c.text
                    for c in mime_type.findall("m:comment", ns)}
        self.assertEqual(set(comments), {None, "ja"})
        # The database built from it: the glob and the icon.
        with tempfile.TemporaryDirectory() as scratch:
            mime = os.path.join(scratch, "mime")
            shutil.copytree(installed("usr/share/mime"), mime)
            result = run("update-mime-database", mime)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(mime, "globs2"), encoding="utf-8") as globs:
                self.assertRegex(globs.read(), rf"(?m)^\d+:{re.escape(MODEL_TYPE)}:\*\.vmz$")
            with open(os.path.join(mime, "icons"), encoding="utf-8") as icons:
                self.assertIn(f"{MODEL_TYPE}:{APP_ID}\n", icons.read())

    def test_metainfo_validates_and_carries_the_version(self):
        path = installed(f"usr/share/metainfo/{APP_ID}.metainfo.xml")
        result = run("appstreamcli", "validate", "--no-net", path)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        component = ET.parse(path).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable"), f"{APP_ID}.desktop")
        self.assertEqual([r.get("version") for r in component.iter("release")], [version])
        self.assertIn(MODEL_TYPE, [m.text for m in component.iter("mediatype")])

    def test_man_pages(self):
        for program in PROGRAMS:
            with gzip.open(installed(f"usr/share/man/man1/{program}.1.gz"), "rt",
                           encoding="utf-8") as page:
                source = page.read()
            title = re.search(r"(?m)^\.TH (\S+) 1 \"(\S+)\" \"Vornel (\S+)\"", source)
            self.assertIsNotNone(title, program)
            self.assertEqual(title.group(3), version)
            troff_name = program.replace("-", "\\-")
            self.assertIn(f".SH NAME\n{troff_name} \\- ", source)
            result = run("groff", "-man", "-Tutf8", "-ww", "-z", stdin=source)
            self.assertEqual((result.returncode, result.stderr), (0, ""), program)


def main():
    global build_dir, version, deb, root
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build_dir = sys.argv[1]
    version = project_version()
    package_dir = os.path.join(build_dir, "package")
    debs = [name for name in os.listdir(package_dir) if name.endswith(".deb")]
    if len(debs) != 1:
        sys.exit(f"expected one .deb in {package_dir}, found {debs}")
    deb = os.path.join(package_dir, debs[0])
    with tempfile.TemporaryDirectory() as scratch:
        root = scratch
        output("dpkg-deb", "-x", deb, root)
        tests = unittest.defaultTestLoader.loadTestsFromTestCase(Package)
        result = unittest.TextTestRunner(verbosity=2).run(tests)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
