#!/usr/bin/env python3
"""A person types 2 and Ctrl-D at a terminal, which hands the program the 2 without a line
end; then the terminal goes away while the program waits for the rest of the number. The
text was never read to its end: the program must say it could not read, with the system's
reason, and exit with status 1, not solve for 2.

    hangup.py PROGRAM

The terminal is a pseudo-terminal that is not the program's controlling terminal, so that
closing it sends no SIGHUP (as under nohup) and the read itself reports the loss: on Linux a
read from a pseudo-terminal whose other side is closed fails with EIO.
"""
import fcntl
import os
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time

WAIT_SECONDS = 20


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def read_until(master, text, seen=b""):
    """Reads the terminal's output until it holds `text`."""
    deadline = time.monotonic() + WAIT_SECONDS
    while text not in seen:
        if time.monotonic() > deadline:
            fail(f"waited for {text!r} but got only {seen!r}")
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            seen += os.read(master, 4096)
    return seen


def waits_in_read(pid, slave):
    """Whether the program has taken all that was typed and sleeps: in its next read, the
    only thing it can wait for then."""
    pending = struct.unpack("i", fcntl.ioctl(slave, termios.FIONREAD, b"\0\0\0\0"))[0]
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        state = stat.read().rsplit(")", 1)[1].split()[0]
    return pending == 0 and state == "S"


def main():
    master, slave = os.openpty()
    with tempfile.TemporaryFile() as err:
        program = subprocess.Popen(sys.argv[1:], stdin=slave, stdout=slave, stderr=err,
                                   start_new_session=True)
        read_until(master, b" geef de wortelsq  \r\n")
        os.write(master, b"2" + termios.tcgetattr(slave)[6][termios.VEOF])
        read_until(master, b"2")  # echoed: the terminal has taken it
        deadline = time.monotonic() + WAIT_SECONDS
        while not waits_in_read(program.pid, slave):
            if time.monotonic() > deadline:
                program.kill()
                fail("the program did not take the 2 and wait for more")
            time.sleep(0.05)
        os.close(master)  # the terminal goes away
        try:
            status = program.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            program.kill()
            fail("the program still runs after its terminal went away")
        err.seek(0)
        message = err.read().decode()
    os.close(slave)
    expected = "wortel: read error: Input/output error\n"
    if message != expected or status != 1:
        fail(f"status {status} and {message!r}, expected status 1 and {expected!r}")
    print("terminal gone after 2 and Ctrl-D: read error, status 1")


main()
