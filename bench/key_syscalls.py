"""System calls per key: starts quill on a pseudo-terminal (80 x 25), waits past the title,
attaches `strace -c` to it for 60 keys on the menu (Down, Up) and then 60 in a field of the
window Enter opens (digits, Backspace), sent 20 ms apart, and prints the calls per key of each.
Usage: key_syscalls.py PATH-TO-QUILL"""
import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

quill = sys.argv[1]
out = tempfile.mkdtemp() + '/strace'
menu = [b'\x1b[B'] * 30 + [b'\x1b[A'] * 30
field = [b'5'] * 30 + [b'\x7f'] * 30
pid, fd = pty.fork()
if pid == 0:
    os.environ['TERM'] = 'xterm-256color'
    os.execv(quill, [quill])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack('HHHH', 25, 80, 0, 0))
def drain(t):
    end = time.time() + t
    while time.time() < end:
        r, _, _ = select.select([fd], [], [], max(0, end - time.time()))
        if r:
            try: os.read(fd, 65536)
            except OSError: return
def traced(name, keys):
    tracer = subprocess.Popen(['strace', '-c', '-o', out + '.' + name, '-p', str(pid)],
                              stderr=subprocess.DEVNULL)
    drain(0.5)
    for k in keys:
        os.write(fd, k); drain(0.02)
    tracer.send_signal(signal.SIGINT)
    tracer.wait()
    with open(out + '.' + name) as table:
        lines = table.read().splitlines()
    total = int(lines[-1].split()[3])
    calls = ", ".join(f"{l.split()[-1]} {int(l.split()[3]) / len(keys):.2f}"
                      for l in lines[2:-2] if l.split()[-1] != "restart_syscall")
    print(f"{name}: {total / len(keys):.2f} system calls a key ({calls})")
drain(6.0)
traced('menu', menu)
os.write(fd, b'\r'); drain(0.5)   # opens the highlighted item: a window of fields
traced('field', field)
os.kill(pid, signal.SIGINT); drain(0.3)
os.waitpid(pid, 0)
