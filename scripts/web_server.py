#!/usr/bin/env python3
"""A small static server for the browser build's site (build/web/site).

Serves the files with their proper types (application/wasm for .wasm, so the browser can compile
while downloading), compressed with gzip when the client accepts it (every file is compressed
once when the server starts, and again only when it changes), with an ETag so that a browser
revalidates instead of downloading again (Cache-Control: no-cache: a new build is seen at once;
the service worker keeps the site offline), and answers only files inside the site folder.
Prints "rockbeam-web: serving <address>" once it listens; SIGTERM or SIGINT stops it.

    python3 scripts/web_server.py [--port N] [--host ADDR] [--root DIR]
"""
import argparse
import gzip
import hashlib
import http.server
import os
import signal
import socketserver
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}
COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".svg", ".css", ".txt"}


class Site:
    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.lock = threading.Lock()
        self.files = {}  # path -> ((mtime, size), data, gzipped, etag)

    def warm(self):
        """Reads and compresses every file now, so no request waits for it."""
        for folder, _, names in os.walk(self.root):
            for name in names:
                full = os.path.join(folder, name)
                try:
                    self.load(full)
                except OSError:
                    pass

    def load(self, full):
        """(data, gzipped or None, etag) of a file, from memory while it is unchanged."""
        stat = os.stat(full)
        key = (stat.st_mtime_ns, stat.st_size)
        with self.lock:
            hit = self.files.get(full)
        if hit and hit[0] == key:
            return hit[1:]
        with open(full, "rb") as f:
            data = f.read()
        ext = os.path.splitext(full)[1].lower()
        packed = gzip.compress(data, compresslevel=9, mtime=0) if ext in COMPRESSIBLE else None
        etag = '"%s"' % hashlib.sha256(data).hexdigest()[:32]
        with self.lock:
            self.files[full] = (key, data, packed, etag)
        return data, packed, etag

    def resolve(self, url_path):
        """The file for a request path, or None when it is not a file inside the site."""
        path = urllib.parse.unquote(url_path.split("?", 1)[0].split("#", 1)[0])
        if "\0" in path:
            return None
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if full != self.root and not full.startswith(self.root + os.sep):
            return None
        return full if os.path.isfile(full) else None


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "rockbeam-web"
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.respond(send_body=True)

    def do_HEAD(self):
        self.respond(send_body=False)

    def respond(self, send_body):
        site = self.server.site
        full = site.resolve(self.path)
        if full is None:
            self.send_error(404, "Not Found")
            return
        try:
            data, packed, etag = site.load(full)
        except OSError:
            self.send_error(404, "Not Found")
            return
        ext = os.path.splitext(full)[1].lower()
        accepts = self.headers.get("Accept-Encoding", "")
        gzip_ok = any(part.strip().split(";")[0] == "gzip" for part in accepts.split(","))
        encoded = packed is not None and gzip_ok
        body = packed if encoded else data
        # One tag per encoding, as the two bodies differ.
        tag = etag[:-1] + ('-gz"' if encoded else '"')
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if encoded:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        self.send_header("X-Content-Type-Options", "nosniff")
        if os.path.basename(full) == "sw.js":
            self.send_header("Service-Worker-Allowed", "/")
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def log_message(self, fmt, *args):
        if os.environ.get("ROCKBEAM_WEB_LOG"):
            sys.stderr.write("rockbeam-web: %s %s\n" % (self.address_string(), fmt % args))


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serve the browser build's site.")
    parser.add_argument("--port", type=int, default=8080, help="port (0: any free one)")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on")
    parser.add_argument("--root", default=os.path.join(here, "..", "build", "web", "site"))
    args = parser.parse_args()
    if not (0 <= args.port <= 65535):
        parser.error("--port must be 0 to 65535")
    if not os.path.isfile(os.path.join(args.root, "index.html")):
        sys.exit("rockbeam-web: no site in %s (build it with: bash scripts/web --build-only)" % args.root)
    try:
        server = Server((args.host, args.port), Handler)
    except OSError as e:
        sys.exit("rockbeam-web: cannot listen on %s:%d: %s" % (args.host, args.port, e.strerror))
    server.site = Site(args.root)
    server.site.warm()
    signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=server.shutdown).start())
    host, port = server.server_address[:2]
    shown = "127.0.0.1" if host in ("0.0.0.0", "") else host
    print("rockbeam-web: serving http://%s:%d/" % (shown, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()


if __name__ == "__main__":
    main()
