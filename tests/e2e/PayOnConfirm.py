#!/usr/bin/env python3
"""Stands between the game and the sandbox for a scripted payment page.

A scripted page reaches no server, so the buyer's press on Pay never reaches
the payment center. This passes every request on to the sandbox unchanged and,
when the game confirms an order with pay_status 1 (it saw the paid marker),
first pays that order on the sandbox, as the real page's Pay would have.
Answers name the relay where they name the sandbox: the relay is the server
the game is configured with, and the game shows pages of that server only.
Usage: PayOnConfirm.py SANDBOX_HOST:PORT CONTROL_TOKEN; prints
"listening on 127.0.0.1:PORT" once it accepts connections.
"""
import http.client
import http.server
import json
import sys
import urllib.parse

SANDBOX, TOKEN = sys.argv[1], sys.argv[2]


def send(method, path, body, headers):
    conn = http.client.HTTPConnection(SANDBOX, timeout=30)
    conn.request(method, path, body=body, headers=headers)
    answer = conn.getresponse()
    return answer.status, answer.getheaders(), answer.read()


class Relay(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def relay(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else None
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        if url.path.endswith("/client/orders/query") and query.get("pay_status") == ["1"]:
            order = query["order_no"][0]
            status, _, text = send("POST", "/__sandbox/orders/%s/status" % order,
                                   json.dumps({"status": 3}),
                                   {"X-Sandbox-Token": TOKEN, "Host": SANDBOX,
                                    "Content-Type": "application/json"})
            print("paid %s: %d %s" % (order, status, text.decode()), flush=True)
        headers = {k: v for k, v in self.headers.items() if k.lower() != "host"}
        headers["Host"] = SANDBOX
        status, answer_headers, text = send(self.command, self.path, body, headers)
        text = text.replace(SANDBOX.encode(), ("127.0.0.1:%d" % PORT).encode())
        self.send_response(status)
        for k, v in answer_headers:
            if k.lower() not in ("content-length", "connection", "transfer-encoding"):
                self.send_header(k, v)
        self.send_header("Content-Length", str(len(text)))
        self.end_headers()
        self.wfile.write(text)

    do_GET = do_POST = relay

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Relay)
PORT = server.server_address[1]
print("listening on 127.0.0.1:%d" % PORT, flush=True)
server.serve_forever()
