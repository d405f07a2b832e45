#!/usr/bin/env python3
"""A play-log server for the tests, on 127.0.0.1 at a free port (printed as "PORT n").

Modes:
  answer   reads each post, parses its body with the standard library's MIME parser,
           writes what it found to the log file, answers 200 and closes
  silent   accepts and never answers (the connection stays open)
  trickle  accepts and sends one byte of an answer every 100 ms, never closing

Log of each post (answer mode), one item a line:
  POST <request line>
  H <header>: <value>        for every header of the head
  LENGTH ok|short|extra      the body against its Content-Length
  DEFECTS <n>                MIME defects the parser found
  F <name>\t<value>          every form field, in order (\\, \t, \n escaped)
  END
"""
import email.parser
import email.policy
import socket
import sys
import threading
import time


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def read_post(conn):
    conn.settimeout(5)
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(65536)
        if not chunk:
            return None
        data += chunk
    head, body = data.split(b"\r\n\r\n", 1)
    lines = head.decode("latin-1").split("\r\n")
    headers = []
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers.append((name.strip(), value.strip()))
    length = int(dict((k.lower(), v) for k, v in headers).get("content-length", "-1"))
    verdict = "ok"
    try:
        while len(body) < length:
            chunk = conn.recv(65536)
            if not chunk:
                break
            body += chunk
    except socket.timeout:
        pass
    if len(body) < length:
        verdict = "short"
    else:
        # Anything after the announced length is a wrong count too.
        conn.settimeout(0.15)
        try:
            if conn.recv(1) or len(body) > length:
                verdict = "extra"
        except socket.timeout:
            pass
    return lines[0], headers, verdict, body


def parse_fields(headers, body):
    ctype = dict((k.lower(), v) for k, v in headers).get("content-type", "")
    doc = b"Content-Type: " + ctype.encode("latin-1") + b"\r\n\r\n" + body
    msg = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(doc)
    defects = len(msg.defects)
    fields = []
    if msg.is_multipart():
        for part in msg.iter_parts():
            defects += len(part.defects)
            name = part.get_param("name", header="content-disposition")
            value = part.get_payload(decode=True).decode("utf-8")
            fields.append((name, value))
    else:
        defects += 1
    return defects, fields


def answer(conn, log):
    post = read_post(conn)
    if post is None:
        conn.close()
        return
    request_line, headers, verdict, body = post
    defects, fields = parse_fields(headers, body)
    out = ["POST " + request_line]
    out += ["H %s: %s" % h for h in headers]
    out += ["LENGTH " + verdict, "DEFECTS %d" % defects]
    out += ["F %s\t%s" % (escape(n or ""), escape(v)) for n, v in fields]
    out.append("END")
    log.write("\n".join(out) + "\n")
    log.flush()
    conn.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nthanks\nlast line")
    conn.close()


def trickle(conn):
    try:
        while True:
            conn.sendall(b"H")
            time.sleep(0.1)
    except OSError:
        pass


def main():
    mode, log_path = sys.argv[1], sys.argv[2]
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(16)
    print("PORT %d" % server.getsockname()[1], flush=True)
    held = []
    with open(log_path, "a", encoding="utf-8") as log:
        while True:
            conn, _ = server.accept()
            if mode == "silent":
                held.append(conn)
            elif mode == "trickle":
                held.append(conn)
                threading.Thread(target=trickle, args=(conn,), daemon=True).start()
            else:
                answer(conn, log)


if __name__ == "__main__":
    main()
