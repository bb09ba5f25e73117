#!/usr/bin/env python3
"""Serves the built page (build/web) as doc/hosting.md asks of a host.

    python3 scripts/serve.py [--bind ADDRESS] [--directory DIR] [PORT]

Python's own file server, with the headers a host should send: the page
and its service worker checked with the host every time (Cache-Control:
no-cache), so that a returning player gets a new version at once; the files
named by a hash of their content kept for a year, never asked again; the
page's security policy as a header too; and the types a browser wants for
the program, the manifest and the icon. Port 0 takes a free port; the line
printed at the start names it.
"""

import argparse
import functools
import http.server
import re
import sys

# What scripts/web.sh's build names a file by: name.<12 hex digits>.ext.
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")

POLICY = (
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
    "img-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'"
)


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".js": "text/javascript",
    }

    def end_headers(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if HASHED.search(path):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            # The page (also as "/"), the service worker and anything else
            # not named by its content.
            self.send_header("Cache-Control", "no-cache")
        self.send_header("Content-Security-Policy", POLICY)
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description="Serves the built page with a host's headers.")
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--directory", default=".", help="folder to serve (default: this one)")
    parser.add_argument("port", nargs="?", type=int, default=8000, help="port (default 8000; 0: a free one)")
    args = parser.parse_args()

    handler = functools.partial(PageHandler, directory=args.directory)
    with http.server.ThreadingHTTPServer((args.bind, args.port), handler) as server:
        host, port = server.server_address[:2]
        print(f"Serving HTTP on {host} port {port} (http://{host}:{port}/) ...", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
