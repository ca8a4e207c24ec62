#!/usr/bin/env python3
"""Serves the page's folder on 127.0.0.1 with what the page needs: the WebAssembly type, no
caching (a rebuilt page is seen at once), and the cross-origin isolation headers a page with
threads would need. Stops on Ctrl-C."""
import argparse
import functools
import http.server
import sys
import threading


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def do_POST(self):
        # The page's own log lines (a page opened with ?log=1 sends them here), printed in order.
        if self.path != "/log" or not self.server.page_log:
            self.send_error(404)
            return
        length = min(int(self.headers.get("Content-Length", "0") or 0), 65536)
        text = self.rfile.read(length).decode("utf-8", "replace")
        with self.server.page_log_lock:
            with open(self.server.page_log, "a", encoding="utf-8") as out:
                out.write(text.rstrip("\n") + "\n")
        self.send_response(204)
        self.end_headers()

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", help="the page's folder (build/web/bin)")
    parser.add_argument("--port", type=int, default=8080, help="port on 127.0.0.1 (default 8080, 0: any)")
    parser.add_argument("--quiet", action="store_true", help="do not log each request")
    parser.add_argument("--page-log", help="append the lines a page opened with ?log=1 sends to this file")
    args = parser.parse_args()
    handler = functools.partial(PageHandler, directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as error:
        sys.exit(f"cannot listen on 127.0.0.1:{args.port}: {error}")
    server.quiet = args.quiet
    server.page_log = args.page_log
    server.page_log_lock = threading.Lock()
    print(f"serving {args.folder} at http://127.0.0.1:{server.server_address[1]}/roadmend.html",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
