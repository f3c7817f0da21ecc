"""Player files under real faults, checked from outside the process: the data folder on a small
file system of its own that is full, a parent folder that the user may not write, SIGKILL at
each step of a save and of a registration (delivered by the process to itself at the step, and by
strace at the system call), a named pipe and links in the data folder. After each, every file
holds its old or its new contents whole, nothing outside the data folder has changed, and no
stray entry is listed."""
import os
import shutil
import stat
import subprocess
import sys
import time
import unittest

from realfaults import NOBODY, REGISTERED, World, read, saved, write

OLD = saved(1, [b"Niveau 1 : %d points." % i for i in range(1, 400)])
NEW = OLD + b"\nNiveau 1 : 5 points."
KILLED = -9


def can_run_as_nobody():
    return subprocess.run(NOBODY + ["true"], capture_output=True).returncode == 0


class Case(unittest.TestCase):
    def setUp(self):
        self.world = World()
        self.addCleanup(self.world.close)

    def on_own_mount(self, options="size=64k"):
        reason = self.world.mount_tmpfs(options)
        if reason:
            self.skipTest("cannot mount a tmpfs as the data folder: " + reason)

    def assertLeftSound(self, name, allowed, strays=()):
        w = self.world
        self.assertIn(read(w.path(name)), allowed, "a file that is neither old nor new whole")
        self.assertTrue(w.outside_unchanged(), "something outside the data folder changed")
        extra = [n for n in w.names() if n != name and n not in strays]
        self.assertEqual(extra, [], "stray entries in the data folder")
        self.assertNotIn("", w.listed())
        self.assertEqual([n for n in w.listed() if n != name and n not in strays], [])


class FullFileSystem(Case):
    def fill(self, folder, inodes=False):
        os.makedirs(folder, exist_ok=True)
        try:
            if inodes:
                for i in range(100000):
                    open(os.path.join(folder, str(i)), "wb").close()
            else:
                with open(os.path.join(folder, "blob"), "wb", buffering=0) as f:
                    while True:
                        f.write(b"x" * 4096)
        except OSError:
            pass

    def test_a_full_disk_keeps_the_old_file_and_a_retry_saves_once(self):
        for options, inodes in (("size=64k", False), ("size=1m,nr_inodes=16", True)):
            with self.subTest(options=options):
                self.setUp()
                self.on_own_mount(options)
                w = self.world
                write(w.path("Anna"), OLD)
                self.fill(w.path("fill"), inodes)
                w.remember_outside()
                done = w.run("save", "Anna", "5")
                self.assertEqual(done.returncode, 3, done.stderr)
                self.assertIn(b"./Eleves/KUPA7/Anna: No space left on device", done.stderr)
                self.assertNotIn(b".velmira", done.stderr)
                self.assertLeftSound("Anna", [OLD], strays=["fill"])
                self.assertEqual(read(w.path("Anna")), OLD)
                done = w.run("register", "Dora")
                self.assertEqual(done.returncode, 3, done.stderr)
                self.assertNotIn("Dora", w.names(), "no empty file for a registration")

                subprocess.run(["rm", "-rf", w.path("fill")], check=True)
                done = w.run("save", "Anna", "5")
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(read(w.path("Anna")), NEW)
                self.assertLeftSound("Anna", [NEW])


@unittest.skipUnless(can_run_as_nobody(), "setpriv cannot switch to the user nobody")
class Unprivileged(Case):
    def test_a_parent_folder_the_user_may_not_write_stops_nothing(self):
        w = self.world
        os.chmod(os.path.join(w.root, "Eleves"), 0o755)  # root's, as the rest of the tree
        os.chown(w.data, 65534, 65534)
        write(w.path("Anna"), OLD)
        os.chown(w.path("Anna"), 65534, 65534)
        os.chmod(w.path("Anna"), 0o640)
        w.remember_outside()
        done = w.run("save", "Anna", "5", prefix=NOBODY)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(read(w.path("Anna")), NEW)
        st = os.stat(w.path("Anna"))
        self.assertEqual((st.st_uid, stat.S_IMODE(st.st_mode)), (65534, 0o640))
        done = w.run("register", "Dora", prefix=NOBODY)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(read(w.path("Dora")), REGISTERED)
        self.assertTrue(w.outside_unchanged())
        self.assertEqual(w.listed(), ["Anna", "Dora"])

    def test_a_read_only_data_folder_loads_and_says_why_a_save_fails(self):
        w = self.world
        write(w.path("Anna"), OLD)
        os.chmod(w.data, 0o555)
        w.remember_outside()
        self.assertEqual(w.run("load", "Anna", prefix=NOBODY).returncode, 0)
        done = w.run("save", "Anna", "5", prefix=NOBODY)
        self.assertEqual(done.returncode, 3)
        self.assertEqual(done.stderr.decode().strip(),
                         "Cannot create the new contents of ./Eleves/KUPA7/Anna: "
                         "Permission denied")
        self.assertLeftSound("Anna", [OLD])


class Killed(Case):
    """SIGKILL at every step, with the data folder on the working folder's file system and on a
    mount of its own."""

    # Killed at the step, and by strace at the system call: (how, the entry may be left).
    SAVE_STEPS = [("create", False), ("write", False), ("flush", False), ("link", False),
                  ("close", True), ("rename", True),
                  ("fchmod", False), ("fsync:1", False), ("linkat", False),
                  ("renameat,renameat2", True), ("fsync:2", False)]
    REGISTER_STEPS = ["create", "write", "flush", "link", "close",
                      "write:1", "fsync:1", "linkat", "fsync:2"]

    def kill(self, step, *args):
        hooks = ("create", "write", "flush", "link", "close", "rename")
        if step in hooks:
            return self.world.run(*args, env={"VELMIRA_KILL_AT": step + ":1"})
        if not shutil.which("strace"):
            self.skipTest("strace is not installed")
        calls, _, when = step.partition(":")
        prefix = ["strace", "-qq", "-f", "-o", "/dev/null", "-e", "trace=" + calls]
        prefix += ["-e", "inject=%s:signal=KILL:when=%s" % (calls, when or "1"), "--"]
        return self.world.run(*args, prefix=prefix)

    def each_place(self):
        for own_mount in (False, True):
            with self.subTest(own_mount=own_mount):
                self.setUp()
                if own_mount:
                    self.on_own_mount("size=4m")
                yield

    def test_a_save_killed_at_any_step_leaves_the_old_file_or_the_new_whole(self):
        for _ in self.each_place():
            for step, may_leave in self.SAVE_STEPS:
                with self.subTest(step=step):
                    w = self.world
                    for name in w.names():
                        os.unlink(w.path(name))
                    write(w.path("Anna"), OLD)
                    w.remember_outside()
                    done = self.kill(step, "save", "Anna", "5")
                    self.assertEqual(done.returncode, KILLED, done.stderr)
                    strays = [n for n in w.names() if n.startswith(".velmira-save-")]
                    self.assertLessEqual(len(strays), 1 if may_leave else 0)
                    self.assertLeftSound("Anna", [OLD, NEW], strays)
                    self.assertEqual(w.listed(), ["Anna"])
                    # What a kill leaves is removed once nothing can be using it any more.
                    for n in strays:
                        os.utime(w.path(n), (time.time() - 120,) * 2)
                    w.listed()
                    self.assertEqual(w.names(), ["Anna"])

    def test_a_registration_killed_at_any_step_leaves_no_file_or_a_whole_one(self):
        for _ in self.each_place():
            for step in self.REGISTER_STEPS:
                with self.subTest(step=step):
                    w = self.world
                    for name in w.names():
                        os.unlink(w.path(name))
                    w.remember_outside()
                    done = self.kill(step, "register", "Dora")
                    self.assertEqual(done.returncode, KILLED, done.stderr)
                    self.assertIn(w.names(), ([], ["Dora"]))
                    if w.names():
                        self.assertEqual(read(w.path("Dora")), REGISTERED)
                    self.assertTrue(w.outside_unchanged())
                    # Either way the name can be registered or is registered whole.
                    w.run("register", "Dora")
                    self.assertEqual(read(w.path("Dora")), REGISTERED)
                    self.assertEqual(w.listed(), ["Dora"])


class HostileEntries(Case):
    def test_a_pipe_and_links_are_neither_waited_on_nor_written(self):
        w = self.world
        write(w.path("Anna"), OLD)
        os.mkfifo(w.path("Pipe"))
        os.symlink(w.outside, w.path("Pw"))
        os.symlink("/dev/zero", w.path("Zero"))
        os.symlink("Anna", w.path("Alias"))
        w.remember_outside()
        self.assertEqual(w.listed(), ["Alias", "Anna", "Pipe", "Pw", "Zero"])
        reasons = {"Pipe": "it is not a plain file", "Pw": "it lies outside the data folder",
                   "Zero": "it lies outside the data folder"}
        for name, reason in reasons.items():
            with self.subTest(name=name):
                started = time.monotonic()
                done = w.run("load", name, timeout=10)
                self.assertLess(time.monotonic() - started, 5)
                self.assertEqual(done.returncode, 3)
                self.assertEqual(done.stderr.decode().strip(),
                                 "Cannot open ./Eleves/KUPA7/%s for reading: %s" % (name, reason))
                done = w.run("save", name, "5", timeout=10)
                self.assertEqual(done.returncode, 3)
                self.assertTrue(w.outside_unchanged())
        self.assertTrue(stat.S_ISFIFO(os.lstat(w.path("Pipe")).st_mode))
        done = w.run("save", "Alias", "5")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(read(w.path("Anna")), NEW)
        self.assertTrue(os.path.islink(w.path("Alias")))
        self.assertEqual(w.names(), ["Alias", "Anna", "Pipe", "Pw", "Zero"])


if __name__ == "__main__":
    sys.exit(unittest.main(verbosity=2))
