"""nginx from Debian serving a folder on 127.0.0.1, started and stopped as a context."""

import os
import pathlib
import socket
import subprocess
import time

CONFIG = """daemon off;
worker_processes 1;
pid {work}/nginx.pid;
error_log {work}/error.log;
{user}
events {{ worker_connections 16; }}
http {{
    access_log {work}/access.log;
    client_body_temp_path {work}/body;
    proxy_temp_path {work}/proxy;
    fastcgi_temp_path {work}/fastcgi;
    uwsgi_temp_path {work}/uwsgi;
    scgi_temp_path {work}/scgi;
    types {{ image/x-icon ico; }}
    server {{
        listen 127.0.0.1:{port};
        root {root};
    }}
}}
"""


class Nginx:
    def __init__(self, work, root, port):
        self.work, self.root, self.port = pathlib.Path(work), pathlib.Path(root), port

    def __enter__(self):
        self.work.mkdir(parents=True, exist_ok=True)
        user = "user root;" if os.geteuid() == 0 else ""
        (self.work / "nginx.conf").write_text(CONFIG.format(work=self.work, root=self.root,
                                                            port=self.port, user=user))
        self.proc = subprocess.Popen(["/usr/sbin/nginx", "-c", str(self.work / "nginx.conf"),
                                      "-p", str(self.work)], stderr=subprocess.DEVNULL)
        # Ready once it accepts a connection; no request is sent, so the access log stays empty.
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return self
            except OSError:
                if self.proc.poll() is not None:
                    raise RuntimeError("nginx did not start: see " + str(self.work / "error.log"))
                time.sleep(0.1)
        raise RuntimeError("nginx did not answer")

    def access_log(self):
        path = self.work / "access.log"
        return path.read_text() if path.exists() else ""

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait(10)
