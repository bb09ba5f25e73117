#!/usr/bin/env python3
"""Serves the built page (build/web) as doc/hosting.md asks of a host.

    python3 scripts/serve.py [--bind ADDRESS] [--directory DIR] [PORT]

Python's own file server, with the headers a host should send: the page
and its service worker checked with the host every time (Cache-Control:
no-cache), so that a returning player gets a new version at once; the files
named by a hash of their content kept for a year, never asked again; the
page's security policy as a header too (read from the page's own meta
element, the one place it is written, with what only a header can say);
and the types a browser wants for the program, the manifest and the icon.
Port 0 takes a free port; the line printed at the start names it.
"""

import argparse
import functools
import http.server
import pathlib
import re
import sys

# What scripts/web.sh's build names a file by: name.<12 hex digits>.ext.
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")

# The page's security policy, as its own meta element says it.
META_POLICY = re.compile(r'<meta http-equiv="Content-Security-Policy" content="([^"]+)">')
# What a meta element cannot say, and a header can: no page of another
# site may frame this one.
HEADER_ONLY = "frame-ancestors 'none'"


def page_policy(directory):
    """The policy of the page served from `directory` (its index.html, or
    else its first page: the browser tests' pages), with what only a header
    can add; None when no page there has one."""
    pages = sorted(pathlib.Path(directory).glob("*.html"), key=lambda p: (p.name != "index.html", p.name))
    for page in pages:
        found = META_POLICY.search(page.read_text(encoding="utf-8"))
        if found:
            return f"{found.group(1)}; {HEADER_ONLY}"
    return None


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".js": "text/javascript",
    }

    policy = None

    def end_headers(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if HASHED.search(path):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            # The page (also as "/"), the service worker and anything else
            # not named by its content.
            self.send_header("Cache-Control", "no-cache")
        if self.policy:
            self.send_header("Content-Security-Policy", self.policy)
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description="Serves the built page with a host's headers.")
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--directory", default=".", help="folder to serve (default: this one)")
    parser.add_argument("port", nargs="?", type=int, default=8000, help="port (default 8000; 0: a free one)")
    args = parser.parse_args()

    PageHandler.policy = page_policy(args.directory)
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
