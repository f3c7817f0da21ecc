"""A storm of real kills: the program's saves run game after game and are killed with SIGKILL at
random moments until the player's file holds the given number of new results and as many
kills have struck, with the data
folder on the working folder's file system and on a tmpfs of its own; registrations are killed
among them. After every kill each file must be whole: the old contents with some number of
complete new result lines, or a registered file whole; nothing outside the data folder changes
and no stray entry is listed.

Usage: storm.py DRIVER GAMES [SEED]"""
import os
import random
import signal
import subprocess
import sys
import time

from realfaults import REGISTERED, World, read, saved

LINE = b"Niveau 1 : 5 points."
BASE = [b"Niveau 1 : %d points." % i for i in range(1, 300)]


def timings(world, anna):
    """How long the program takes to start, and then each save."""
    started = time.monotonic()
    world.run("list")
    startup = time.monotonic() - started
    kept = read(anna)
    started = time.monotonic()
    world.run("save", "Anna", "5", "20")
    each = max((time.monotonic() - started - startup) / 20, 0.0005)
    with open(anna, "wb") as f:
        f.write(kept)
    return startup, each


def storm(driver, games, rng, own_mount):
    w = World(driver)
    try:
        if own_mount:
            reason = w.mount_tmpfs("size=16m")
            if reason:
                print("  on its own mount: skipped, cannot mount a tmpfs: " + reason)
                return True
        anna = w.path("Anna")
        with open(anna, "wb") as f:
            f.write(saved(1, BASE))
        w.remember_outside()
        startup, each = timings(w, anna)
        figures = dict(kills=0, saves=0, torn=0, strays_left=0, listed_wrong=0,
                       registrations_killed=0, registrations_whole=0, registrations_none=0,
                       empty=0, outside_changed=0)
        started = time.monotonic()
        registration = 0
        while figures["saves"] < games or figures["kills"] < games:
            registering = rng.random() < 0.25
            if registering:
                registration += 1
                name = "P%d" % registration
                args = ["register", name]
            else:
                args = ["save", "Anna", "5", "0"]
            process = subprocess.Popen([w.driver] + args, cwd=w.root, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            # From late in the start-up to a few saves in: most kills fall inside a save.
            time.sleep(rng.uniform(0.8 * startup, startup + (1 if registering else 3) * each))
            process.send_signal(signal.SIGKILL)
            process.wait()
            if process.returncode != -signal.SIGKILL:
                continue  # it ended before the kill: nothing to look at
            figures["kills"] += 1
            if registering:
                figures["registrations_killed"] += 1
                if not os.path.exists(w.path(name)):
                    figures["registrations_none"] += 1
                elif read(w.path(name)) == REGISTERED:
                    figures["registrations_whole"] += 1
                else:
                    figures["empty" if not read(w.path(name)) else "torn"] += 1
            data = read(anna)
            count = 0
            while True:
                if data == saved(1, BASE + [LINE] * count):
                    break
                if len(data) < len(saved(1, BASE + [LINE] * count)):
                    count = -1
                    break
                count += 1
            if count < 0:
                figures["torn"] += 1
                print("  torn file of %d bytes" % len(data))
                break
            figures["saves"] = count
            strays = [n for n in w.names() if n.startswith(".velmira-save-")]
            figures["strays_left"] += len(strays)
            for n in strays:  # aged, so that the next listing removes it
                os.utime(w.path(n), (time.time() - 120,) * 2)
            if figures["kills"] % 10 == 0 or strays:
                players = [n for n in w.listed() if n != "Anna" and not n.startswith("P")]
                figures["listed_wrong"] += len(players)
            if not w.outside_unchanged():
                figures["outside_changed"] += 1
        figures["seconds"] = round(time.monotonic() - started, 1)
        figures["ms_per_save"] = round(each * 1000, 2)
        place = "on its own tmpfs" if own_mount else "on the working folder's file system"
        print("  data folder %s:" % place)
        for key, value in figures.items():
            print("    %-22s %s" % (key, value))
        left = [n for n in w.names() if n != "Anna" and not n.startswith("P")]
        print("    entries left at the end: %s" % (left or "none"))
        return (figures["torn"] == figures["empty"] == figures["listed_wrong"]
                == figures["outside_changed"] == 0 and not left)
    finally:
        w.close()


def main():
    driver, games = sys.argv[1], int(sys.argv[2])
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 11
    rng = random.Random(seed)
    print("storm: %d games' worth of saves, seed %d" % (games, seed))
    sound = all([storm(driver, games, rng, False), storm(driver, games, rng, True)])
    print("every file whole" if sound else "FAULTS FOUND")
    return 0 if sound else 1


if __name__ == "__main__":
    sys.exit(main())
