"""A throwaway Wine prefix copied from the template, and where the installer writes in it."""

import subprocess


def windows_path(path):
    """A Unix path as Wine programs see it, on drive Z:."""
    return "Z:" + str(path).replace("/", "\\")


class InstallerPrefix:
    def __init__(self, path, template):
        self.path = path
        subprocess.run(["cp", "-a", str(template), str(path)], check=True)
        users = [u for u in (path / "drive_c/users").iterdir() if u.name != "Public"]
        self.desktop = users[0] / "Desktop"
        self.icon = path / "drive_c/ProgramData/Tarvelo 3/Tarvelo.ico"
        self.shortcut = self.desktop / "Tarvelo 3.lnk"
