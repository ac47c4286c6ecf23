#!/usr/bin/env python3
"""A resolver that answers every host name with 127.0.0.1, and listeners on the ports given that
note what each connection sends first: for a client run in a network namespace whose only
interface is the loopback, so that every request it makes to a named host comes here.

    loopback_names.py REPORT PORT...

Writes REPORT.ready once listening, then one line per event to REPORT: "name HOST" for each
name asked, "connect PORT KIND" for each connection, KIND being "http" (a request line),
"tls" (a handshake), "none" (nothing sent) or "other". Runs until it is ended.
"""
import re
import signal
import socket
import struct
import sys
import threading

REQUEST_LINE = re.compile(rb"^[A-Z]+ \S+ HTTP/")
lock = threading.Lock()


def note(report, line):
    with lock:
        report.write(line + "\n")
        report.flush()


def question(packet):
    """The name, type and end offset of a query's first question; None when it is not one."""
    if len(packet) < 12 or struct.unpack(">H", packet[4:6])[0] < 1:
        return None
    labels, at = [], 12
    while at < len(packet) and packet[at] != 0:
        size = packet[at]
        if size > 63:
            return None
        labels.append(packet[at + 1 : at + 1 + size].decode("ascii", "replace"))
        at += 1 + size
    at += 1
    if at + 4 > len(packet):
        return None
    qtype = struct.unpack(">H", packet[at : at + 2])[0]
    return ".".join(labels), qtype, at + 4


def answer(packet, qtype, end):
    """The reply: 127.0.0.1 for an address query, no records (but no error) for the others."""
    records = 1 if qtype == 1 else 0
    head = packet[0:2] + struct.pack(">HHHHH", 0x8180, 1, records, 0, 0)
    body = packet[12:end]
    if records:
        body += struct.pack(">HHHIH", 0xC00C, 1, 1, 60, 4) + socket.inet_aton("127.0.0.1")
    return head + body


def resolve(server, report):
    while True:
        packet, peer = server.recvfrom(4096)
        asked = question(packet)
        if asked is None:
            continue
        name, qtype, end = asked
        note(report, "name " + name)
        server.sendto(answer(packet, qtype, end), peer)


def kind_of(first):
    if not first:
        return "none"
    if first[0] == 0x16:
        return "tls"
    return "http" if REQUEST_LINE.match(first) else "other"


def serve(connection, port, report):
    connection.settimeout(5)
    try:
        first = connection.recv(64)
    except OSError:
        first = b""
    note(report, "connect %d %s" % (port, kind_of(first)))
    connection.close()


def listen(port, report, listener):
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=serve, args=(connection, port, report), daemon=True).start()


def main():
    path = sys.argv[1]
    report = open(path, "w")
    listeners = []
    for port in map(int, sys.argv[2:]):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind(("127.0.0.1", port))
        listener.listen(64)
        listeners.append((port, listener))
    resolver = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    resolver.bind(("127.0.0.1", 53))
    threading.Thread(target=resolve, args=(resolver, report), daemon=True).start()
    for port, listener in listeners:
        threading.Thread(target=listen, args=(port, report, listener), daemon=True).start()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    open(path + ".ready", "w").close()
    threading.Event().wait()


if __name__ == "__main__":
    main()
