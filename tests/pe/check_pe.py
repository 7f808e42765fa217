#!/usr/bin/env python3
"""Checks the shipped 32-bit exe from the outside: its PE headers, the DLLs it imports and its
resources (the stored window description, the application icon, the manifest).

Usage: check_pe.py CHECK EXE [options]; CHECK is one of header, imports, form, icon, manifest.
Exits 0 when the check holds, 1 with the reasons when it does not.
"""

import argparse
import struct
import subprocess
import sys
import tempfile

IMAGE_FILE_MACHINE_I386 = 0x14C
PE32_MAGIC = 0x10B
SUBSYSTEM_WINDOWS_GUI = 2
DIR_IMPORT, DIR_RESOURCE, DIR_DELAY_IMPORT = 1, 2, 13
RT_ICON, RT_RCDATA, RT_VERSION, RT_GROUP_ICON, RT_MANIFEST = 3, 10, 16, 14, 24

# DLLs every Windows has, loaded from the system folder through its Known DLLs list.
ALLOWED_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "ole32.dll", "oleaut32.dll",
    "shell32.dll", "shlwapi.dll", "msvcrt.dll", "comdlg32.dll", "imm32.dll", "rpcrt4.dll",
}
# DLLs that must never be imported statically, with the reason.
REFUSED_DLLS = {
    "ws2_32.dll": "the socket library is loaded from the system folder at run time",
    "comctl32.dll": "common controls are loaded from the system folder at run time",
    "windowscodecs.dll": "the imaging component is loaded from the system folder at run time",
    "msimg32.dll": "alpha blending is loaded from the system folder at run time",
}
REFUSED_PREFIXES = {
    "libstdc++": "the C++ runtime must be linked statically",
    "libgcc": "the compiler runtime must be linked statically",
    "libwinpthread": "the thread library must be linked statically",
}
ICON_SIZES = [48, 64, 96, 128, 192]
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class PeError(Exception):
    pass


class PeFile:
    """The parts of a PE image these checks read."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise PeError("no MZ header")
        pe = self.u32(0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise PeError("no PE signature")
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data,
                                                                                  pe + 4)
        optional = pe + 24
        self.magic = self.u16(optional)
        if self.magic != PE32_MAGIC:
            self.subsystem, self.directories = None, []
        else:
            self.subsystem = self.u16(optional + 68)
            count = self.u32(optional + 92)
            self.directories = [struct.unpack_from("<II", data, optional + 96 + 8 * i)
                                for i in range(count)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            _, vsize, vaddr, raw_size, raw_ptr = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((vaddr, max(vsize, raw_size), raw_ptr, raw_size))

    def u16(self, offset):
        return struct.unpack_from("<H", self.data, offset)[0]

    def u32(self, offset):
        return struct.unpack_from("<I", self.data, offset)[0]

    def offset(self, rva):
        for vaddr, size, raw_ptr, raw_size in self.sections:
            if vaddr <= rva < vaddr + size and rva - vaddr < raw_size:
                return raw_ptr + rva - vaddr
        raise PeError(f"address {rva:#x} lies in no section")

    def cstring(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def imported_dlls(self):
        """Names of the DLLs in the import and delay-import tables."""
        names = []
        for index, size, name_field in ((DIR_IMPORT, 20, 12), (DIR_DELAY_IMPORT, 32, 4)):
            rva, _ = self.directory(index)
            if rva == 0:
                continue
            entry = self.offset(rva)
            while any(self.data[entry:entry + size]):
                names.append(self.cstring(self.u32(entry + name_field)))
                entry += size
        return names

    def resources(self):
        """{(type, name): data} of the first language of each resource; a name is an
        integer id or an upper-case string."""
        rva, _ = self.directory(DIR_RESOURCE)
        if rva == 0:
            return {}
        base = self.offset(rva)

        def entries(offset):
            named, numbered = struct.unpack_from("<HH", self.data, base + offset + 12)
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", self.data, base + offset + 16 + 8 * i)
                if key & 0x80000000:
                    at = base + (key & 0x7FFFFFFF)
                    length = self.u16(at)
                    key = self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le").upper()
                yield key, target

        found = {}
        for kind, names in entries(0):
            for name, languages in entries(names & 0x7FFFFFFF):
                _, leaf = next(entries(languages & 0x7FFFFFFF))
                data_rva, size = struct.unpack_from("<II", self.data, base + leaf)
                start = self.offset(data_rva)
                found[(kind, name)] = self.data[start:start + size]
        return found


def check_header(pe, _):
    faults = []
    if pe.machine != IMAGE_FILE_MACHINE_I386:
        faults.append(f"machine is {pe.machine:#x}, not i386 ({IMAGE_FILE_MACHINE_I386:#x})")
    if pe.magic != PE32_MAGIC:
        faults.append(f"optional header magic is {pe.magic:#x}, not PE32 ({PE32_MAGIC:#x})")
    elif pe.subsystem != SUBSYSTEM_WINDOWS_GUI:
        faults.append(f"subsystem is {pe.subsystem}, not the Windows GUI ({SUBSYSTEM_WINDOWS_GUI})")
    return faults


def check_imports(pe, _):
    dlls = pe.imported_dlls()
    print("imports:", ", ".join(dlls) or "none")
    faults = []
    for dll in dlls:
        lower = dll.lower()
        reason = REFUSED_DLLS.get(lower) or next(
            (why for prefix, why in REFUSED_PREFIXES.items() if lower.startswith(prefix)), None)
        if reason:
            faults.append(f"imports {dll}: {reason}")
        elif lower not in ALLOWED_DLLS:
            faults.append(f"imports {dll}, which is not among the DLLs every Windows has")
    if not any(dll.lower() == "kernel32.dll" for dll in dlls):
        faults.append("does not import kernel32.dll: the import table was not read")
    return faults


def check_form(pe, args):
    form = pe.resources().get((RT_RCDATA, "TFORM1"))
    if form is None:
        return ['no RCDATA resource "TFORM1"']
    if not form.startswith(b"TPF0"):
        return [f'RCDATA "TFORM1" starts with {form[:4]!r}, not "TPF0"']
    with tempfile.NamedTemporaryFile(suffix=".form") as stream:
        stream.write(form)
        stream.flush()
        result = subprocess.run([args.formc, "--check", stream.name, args.form],
                                capture_output=True, text=True)
    if result.returncode != 0:
        return ['RCDATA "TFORM1" does not hold the form of ' + args.form + ":\n" + result.stderr]
    return []


def image_size(image):
    """(width, height, bits per pixel) of an icon image, PNG or DIB."""
    if image.startswith(PNG_SIGNATURE):
        width, height, depth, colour = struct.unpack_from(">IIBB", image, 16)
        channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour, 0)
        return width, height, depth * channels
    _, width, height, _, bits = struct.unpack_from("<IiiHH", image, 0)
    return width, height // 2, bits  # a DIB's height counts the mask too


def check_icon(pe, _):
    resources = pe.resources()
    group = resources.get((RT_GROUP_ICON, "MAINICON"))
    if group is None:
        return ['no icon group "MAINICON"']
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    faults = [] if kind == 1 else [f"icon group type is {kind}, not 1"]
    sizes = []
    for i in range(count):
        width, height, _, _, _, bits, size, ident = struct.unpack_from("<BBBBHHIH", group,
                                                                       6 + 14 * i)
        width, height = width or 256, height or 256
        sizes.append(width)
        image = resources.get((RT_ICON, ident))
        if image is None:
            faults.append(f"the {width} px entry names icon {ident}, which is missing")
            continue
        if bits != 32:
            faults.append(f"the {width} px entry has {bits} bits per pixel, not 32")
        if len(image) != size:
            faults.append(f"the {width} px entry says {size} bytes, its image has {len(image)}")
        if image_size(image) != (width, height, 32):
            faults.append(f"the {width} px entry holds a {image_size(image)} image")
    if sorted(sizes) != ICON_SIZES:
        faults.append(f"icon sizes are {sorted(sizes)}, not {ICON_SIZES}")
    return faults


def check_manifest(pe, args):
    manifest = pe.resources().get((RT_MANIFEST, 1))
    if manifest is None:
        return ["no manifest resource with id 1"]
    with open(args.manifest, "rb") as f:
        expected = f.read()
    if manifest != expected:
        return [f"the manifest resource differs from {args.manifest}:\n" +
                manifest.decode("utf-8", "replace")]
    return []


def version_strings(block):
    """The StringFileInfo values of a VS_VERSIONINFO block: {key: value}."""
    strings = {}

    def walk(offset, end):
        while offset + 6 <= end:
            length, value_length, kind = struct.unpack_from("<HHH", block, offset)
            if length == 0:
                return
            key_end = offset + 6
            while block[key_end:key_end + 2] != b"\0\0":
                key_end += 2
            key = block[offset + 6:key_end].decode("utf-16-le")
            value = (key_end + 2 + 3) & ~3
            if kind == 1 and value_length and key not in ("Translation",):
                strings[key] = block[value:value + 2 * value_length].decode(
                    "utf-16-le").rstrip("\0")
            children = value + (value_length * (2 if kind == 1 else 1) + 3 & ~3)
            walk(children, offset + length)
            offset = (offset + length + 3) & ~3

    walk(0, len(block))
    return strings


def check_version(pe, _):
    block = pe.resources().get((RT_VERSION, 1))
    if block is None:
        return ["no version information resource"]
    strings = version_strings(block)
    expected = {"ProductName": "Tarvelo", "FileDescription": "Instalador Tarvelo",
                "OriginalFilename": "InstaladorTarvelo3.exe"}
    faults = [f"version {key} is {strings.get(key)!r}, not {value!r}"
              for key, value in expected.items() if strings.get(key) != value]
    for key in ("FileVersion", "ProductVersion"):
        if not strings.get(key, "").startswith("3."):
            faults.append(f"version {key} is {strings.get(key)!r}, not a version 3")
    return faults


CHECKS = {"header": check_header, "imports": check_imports, "form": check_form,
          "icon": check_icon, "manifest": check_manifest, "version": check_version}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("check", choices=CHECKS)
    parser.add_argument("exe")
    parser.add_argument("--formc", help="the form compiler, for the form check")
    parser.add_argument("--form", help="the window's text form, for the form check")
    parser.add_argument("--manifest", help="the manifest source, for the manifest check")
    args = parser.parse_args()
    with open(args.exe, "rb") as f:
        data = f.read()
    try:
        faults = CHECKS[args.check](PeFile(data), args)
    except (PeError, struct.error, ValueError, StopIteration) as e:
        faults = [f"malformed PE file: {e}"]
    for fault in faults:
        print(f"{args.exe}: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
