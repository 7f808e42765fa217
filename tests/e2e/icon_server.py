"""A scripted HTTP server on 127.0.0.1 for the installer's icon request.

It answers every connection with one fixed reply, byte for byte, records each request it
received, and appends a line per request to a log file that the driver reads."""

import socket
import threading


def reply(status, body, reason=None, content_type=b"image/x-icon"):
    reason = reason or {200: b"OK", 404: b"Not Found"}[status]
    return (b"HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %d\r\n"
            b"Connection: close\r\n\r\n" % (status, reason, content_type, len(body))) + body


class IconServer:
    def __init__(self, port, answer, log_path):
        self.answer = answer
        self.log_path = log_path
        self.requests = []
        self._sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self._sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self._sock.bind(("127.0.0.1", port))
        self._sock.listen(8)
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while True:
            try:
                conn, _ = self._sock.accept()
            except OSError:
                return
            with conn:
                conn.settimeout(10)
                data = b""
                try:
                    while b"\r\n\r\n" not in data:
                        piece = conn.recv(4096)
                        if not piece:
                            break
                        data += piece
                    self.requests.append(data)
                    with open(self.log_path, "ab") as log:
                        log.write(data.split(b"\r\n", 1)[0] + b"\n")
                    conn.sendall(self.answer)
                except OSError:
                    pass

    def close(self):
        # A listening socket blocked in accept() is only woken by a shutdown, not by close().
        try:
            self._sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self._sock.close()
        self._thread.join(5)
