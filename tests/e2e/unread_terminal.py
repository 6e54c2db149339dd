#!/usr/bin/env python3
"""Runs the full-screen program on a pseudo-terminal that stops reading.

    unread_terminal.py PROGRAM WORK_DIR STDERR_FILE SCENARIO [ARG]

The program starts in WORK_DIR on a pty of 80 x 25 (TERM=tmux-256color,
LANG=C.UTF-8) as the leader of a session of its own. Its output is read until
it waits for a key at the title screen; then nobody reads it any more, and
the terminal's output queue is filled up from outside, so that the program's
next frame cannot be written. Enter is typed, and the program, which reads
it, is left with a frame the terminal does not take.

Scenarios:
  end SIGNAL    the signal (TERM, HUP, INT ...) is sent. The program must end
                by it within 10 seconds; the terminal must be given back:
                once the output is read again, it ends with the bytes that
                show the cursor and leave the alternate screen, and the tty
                modes are those from before the start. Prints "ended in N ms".
  keys          keys are typed while the output is held (they make a list
                esl12.DAT holding "dog,perro,"); then the output is read
                again, and the list must appear, every key taken. Then
                SIGTERM, which must end the program as above.

Exit status 0 when every check holds; 1 with the reason on stderr.
"""

import curses
import errno
import fcntl
import os
import select
import signal
import struct
import sys
import termios
import time

BOUND_SECONDS = 10


def fail(message):
    sys.stderr.write("FAIL: %s\n" % message)
    sys.exit(1)


def proc_field(pid, name, field):
    try:
        with open("/proc/%d/%s" % (pid, name)) as f:
            text = f.read()
    except OSError:
        return None
    if name == "stat":
        return text[text.rindex(")") + 2:].split()[0]
    for line in text.splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    return None


def poll_until(condition, what, seconds=BOUND_SECONDS):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() >= deadline:
            fail("timed out waiting for " + what)
        time.sleep(0.02)


class Session:
    def __init__(self, program, work_dir, stderr_file):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.slave_name = os.ttyname(self.slave)
        self.modes_before = termios.tcgetattr(self.slave)
        self.output = bytearray()
        self.status = None
        env = dict(os.environ)
        for name in ("LC_ALL", "LC_CTYPE", "LANGUAGE"):
            env.pop(name, None)
        env.update(TERM="tmux-256color", LANG="C.UTF-8")
        err = os.open(stderr_file, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        self.pid = os.fork()
        if self.pid == 0:
            try:
                os.setsid()
                tty = os.open(self.slave_name, os.O_RDWR)  # the controlling terminal
                os.dup2(tty, 0)
                os.dup2(tty, 1)
                os.dup2(err, 2)
                for fd in (tty, err, self.master, self.slave):
                    if fd > 2:
                        os.close(fd)
                os.chdir(work_dir)
                os.execve(program, [program], env)
            finally:
                os._exit(127)
        os.close(err)

    def alive(self):
        if self.status is not None:
            return False
        pid, status = os.waitpid(self.pid, os.WNOHANG)
        if pid == 0:
            return True
        self.status = status
        return False

    def waiting(self):
        """Asleep (in poll or in write), having nothing left to do."""
        return self.alive() and proc_field(self.pid, "stat", None) == "S"

    def read_available(self, seconds=0.05):
        """Reads what the terminal holds; True when something came."""
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            return False
        try:
            self.output += os.read(self.master, 65536)
        except OSError as e:
            if e.errno != errno.EIO:
                raise
            return False
        return True

    def read_until_waiting(self):
        deadline = time.monotonic() + BOUND_SECONDS
        while self.read_available() or not self.waiting():
            if time.monotonic() >= deadline:
                fail("the program did not come to wait for a key")

    def hold_output(self):
        """Fills the terminal's output queue from outside: the program's next
        write finds no room."""
        filler = os.open(self.slave_name, os.O_WRONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            while True:
                os.write(filler, b"x" * 4096)
        except BlockingIOError:
            pass
        finally:
            os.close(filler)

    def type(self, keys):
        os.write(self.master, keys)

    def type_key_and_wait_blocked(self, key):
        before = proc_field(self.pid, "io", "rchar")
        self.type(key)
        poll_until(lambda: proc_field(self.pid, "io", "rchar") > before and self.waiting(),
                   "the program to read the key and be held by the terminal")

    def end_by(self, sig):
        start = time.monotonic()
        os.kill(self.pid, sig)
        deadline = start + BOUND_SECONDS
        while self.alive():
            if time.monotonic() >= deadline:
                with open("/proc/%d/wchan" % self.pid) as f:
                    where = f.read()
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
                fail("the program did not end within %d s of %s with its output held"
                     " (it waited in %s)" % (BOUND_SECONDS, signal.Signals(sig).name, where))
            time.sleep(0.01)
        elapsed = time.monotonic() - start
        if not (os.WIFSIGNALED(self.status) and os.WTERMSIG(self.status) == sig):
            fail("the program ended with wait status %d, not by %s"
                 % (self.status, signal.Signals(sig).name))
        return elapsed

    def expect_given_back(self):
        while self.read_available(0.2):
            pass
        curses.setupterm("tmux-256color", self.master)
        given_back = curses.tigetstr("cnorm") + curses.tigetstr("rmcup")
        if not self.output.endswith(given_back):
            fail("the terminal was not given back; its output ends with %r"
                 % bytes(self.output[-80:]))
        if termios.tcgetattr(self.slave) != self.modes_before:
            fail("the tty modes were not restored")


def scenario_end(session, signal_name):
    sig = signal.Signals["SIG" + signal_name]
    session.type_key_and_wait_blocked(b"\r")
    session.hold_output()  # whatever room the frame found meanwhile is gone too
    elapsed = session.end_by(sig)
    session.expect_given_back()
    print("ended in %d ms" % (elapsed * 1000))


def scenario_keys(session, work_dir):
    session.type_key_and_wait_blocked(b"\r")
    # The file menu, a new list, number 12, its confirmation, one pair and
    # its saving, typed while the terminal shows nothing of it.
    for keys in (b"2", b"1", b"12", b"\r", b"\r", b"dog", b"\r", b"perro", b"\r", b"\r"):
        session.type(keys)
    path = os.path.join(work_dir, "esl12.DAT")

    def saved():
        session.read_available(0.02)
        try:
            with open(path, "rb") as f:
                return f.read() == b"dog,perro,"
        except FileNotFoundError:
            return False

    poll_until(saved, "esl12.DAT to hold the pair typed while the output was held")
    session.read_until_waiting()
    session.end_by(signal.SIGTERM)
    session.expect_given_back()


def main():
    if len(sys.argv) < 5:
        fail("usage: unread_terminal.py PROGRAM WORK_DIR STDERR_FILE SCENARIO [ARG]")
    program, work_dir, stderr_file, scenario = sys.argv[1:5]
    session = Session(program, work_dir, stderr_file)
    session.read_until_waiting()
    session.hold_output()
    if scenario == "end":
        scenario_end(session, sys.argv[5])
    elif scenario == "keys":
        scenario_keys(session, work_dir)
    else:
        fail("unknown scenario " + scenario)


if __name__ == "__main__":
    main()
