"""What stops the start of the real program: the icon that does not decode (here because the
picture library finds no loader for icon files) ends it with a message and a failing status,
before any window shows, rather than with an abort."""
import os
import subprocess
import sys
import tempfile
import unittest

from guitest import Display

BINARY = os.environ["VELMIRA"]


class StartErrorsTest(unittest.TestCase):
    def test_an_icon_that_does_not_decode_ends_the_start_with_a_message(self):
        with Display() as d, tempfile.TemporaryDirectory() as folder:
            no_loaders = os.path.join(folder, "loaders.cache")
            open(no_loaders, "w").close()
            env = dict(d.env, GDK_PIXBUF_MODULE_FILE=no_loaders)
            run = subprocess.run([BINARY], cwd=folder, env=env, capture_output=True, text=True,
                                 timeout=30)
            self.assertEqual(run.returncode, 1, run.stderr)
            lines = run.stderr.splitlines()
            self.assertTrue(lines, "a message on the error stream")
            self.assertTrue(lines[-1].startswith("velmira: cannot start: Cannot read the picture"),
                            run.stderr)
            self.assertIn("ico", lines[-1])
            self.assertNotIn("terminate called", run.stderr)
            self.assertFalse(os.path.exists(os.path.join(folder, "Eleves")),
                             "the window's creation never ran")


if __name__ == "__main__":
    sys.exit(unittest.main())
