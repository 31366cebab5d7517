#!/usr/bin/env python3
"""A local version and content server for trying the client's hot update on the demo.

Serves a content tree written by valcor-pack (ROOT/android/<version>/VersionInfos.vis and
ROOT/android/<version>/AssetBundles/...) on 127.0.0.1, and answers every POST (the version request)
with that version and itself as the only content server:

    demo/tools/update_server.py --root /tmp/cdn --version 1.0.1 --port 8000

Then run the client with a configuration whose HotUpdateURL is http://127.0.0.1:8000/version and
whose HotUpdate is true (see docs/running.md).
"""
import argparse
import http.server
import json
import os


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", required=True, help="folder holding android/<version>/")
    parser.add_argument("--version", required=True, help="the version to announce, e.g. 1.0.1")
    parser.add_argument("--port", type=int, default=8000)
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    base = "http://127.0.0.1:%d/" % args.port

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **kw):
            super().__init__(*a, directory=root, **kw)

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            form = self.rfile.read(length).decode("utf-8", "replace")
            self.log_message("version request: %s", form)
            body = json.dumps({"op": 0, "err": "", "version": args.version, "cdnlist": [base]}).encode()
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print("serving %s as version %s at %s" % (root, args.version, base), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
