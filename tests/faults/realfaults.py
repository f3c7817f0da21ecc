"""What the real-fault tests and the storm share: a working folder for the program with its data
folder and a file beside it that must never change, the driver run in it, and the checks made on
the files afterwards."""
import os
import shutil
import subprocess
import tempfile

DRIVER = os.environ.get("DRIVER", "")
DATA = os.path.join("Eleves", "KUPA7")
TES = "Tes r\u00e9sultats :".encode()
REGISTERED = b"Niveau atteint\n1\n" + TES + b"\n"
NOBODY = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


def saved(level, results):
    """A player file as a save writes it."""
    return b"Niveau atteint :\n%d\n" % level + TES + b"\n" + b"\n".join(results)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class World:
    """A working folder in the system's temporary folder, with the driver copied in (so that an
    unprivileged user may run it) and the data folder created."""

    def __init__(self, driver=None):
        self.root = tempfile.mkdtemp(prefix="velmira-faults-")
        os.chmod(self.root, 0o755)
        self.data = os.path.join(self.root, DATA)
        os.makedirs(self.data)
        self.driver = os.path.join(self.root, "driver")
        shutil.copy(driver or DRIVER, self.driver)
        self.outside = os.path.join(self.root, "outside")
        write(self.outside, b"root:x:0:0:root:/root:/bin/bash\n")
        self.mounted = False
        self.before = None

    def path(self, name):
        return os.path.join(self.data, name)

    def mount_tmpfs(self, options):
        """The data folder on a small file system of its own; the reason when that is refused."""
        done = subprocess.run(["mount", "-t", "tmpfs", "-o", options, "tmpfs", self.data],
                              capture_output=True, text=True)
        if done.returncode != 0:
            return (done.stderr or done.stdout).strip() or "mount refused"
        self.mounted = True
        return None

    def close(self):
        if self.mounted:
            subprocess.run(["umount", "-l", self.data], check=True)
        shutil.rmtree(self.root, ignore_errors=True)

    def run(self, *args, env=None, prefix=(), timeout=30):
        return subprocess.run(list(prefix) + [self.driver] + list(args), cwd=self.root,
                              env=dict(os.environ, **(env or {})), capture_output=True,
                              timeout=timeout)

    def names(self):
        return sorted(os.listdir(self.data))

    def listed(self):
        done = self.run("list")
        return done.stdout.decode().splitlines()

    def outside_tree(self):
        """Every entry of the working folder but the data folder, with what it holds."""
        tree = {}
        for top, folders, files in os.walk(self.root):
            if os.path.abspath(top) == os.path.abspath(self.data):
                folders[:] = []
                continue
            for name in folders + files:
                p = os.path.join(top, name)
                st = os.lstat(p)
                if os.path.islink(p):
                    tree[p] = ("link", os.readlink(p))
                elif os.path.isfile(p):
                    tree[p] = ("file", st.st_mode, st.st_uid, read(p))
                else:
                    tree[p] = ("other", st.st_mode, st.st_uid)
        return tree

    def remember_outside(self):
        self.before = self.outside_tree()

    def outside_unchanged(self):
        return self.outside_tree() == self.before
