"""Local SMTP submission servers for the e-mail tests, on 127.0.0.1.

    smtpserver.py FOLDER USER PASSWORD

Makes a throw-away CA (FOLDER/ca.pem) and a second, unknown one with openssl,
then starts four servers on free ports and prints one line

    READY seguro=PORT semtls=PORT desconhecido=PORT outronome=PORT mudo=PORT fechado=PORT

seguro       STARTTLS required, certificate for 127.0.0.1 from the test CA,
             AUTH LOGIN only (after TLS) with USER and PASSWORD
semtls       no STARTTLS on offer
desconhecido like seguro, with a certificate from the unknown CA
outronome    like seguro, with a certificate from the test CA for another host
mudo         accepts connections (the system does) and never says a word
fechado      a port where nothing listens

Every accepted message is written to FOLDER/spool/N.eml, with N.json beside
it (envelope sender, recipients, the login mechanism and whether TLS was on
when the client logged in). A recipient containing "recusado" is refused with
550; a message to a recipient containing "quebra" has its connection cut in
the middle of DATA. The servers stop when standard input closes.
"""

import json
import logging
import os
import socket
import ssl
import subprocess
import sys
import threading
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_ca(folder, name):
    key, pem = os.path.join(folder, name + ".key"), os.path.join(folder, name + ".pem")
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", key, "-out", pem, "-days", "2", "-subj", "/CN=Pravik teste " + name,
            "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    return key, pem


def make_server_cert(folder, name, ca, alt_names):
    key, csr, pem = (os.path.join(folder, name + ext) for ext in (".key", ".csr", ".pem"))
    ext = os.path.join(folder, name + ".ext")
    with open(ext, "w") as f:
        f.write("subjectAltName=" + alt_names + "\nextendedKeyUsage=serverAuth\n")
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", key, "-out", csr, "-subj", "/CN=" + name)
    openssl("x509", "-req", "-in", csr, "-CA", ca[1], "-CAkey", ca[0], "-CAcreateserial",
            "-out", pem, "-days", "2", "-extfile", ext)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(pem, key)
    return context


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Spool:
    def __init__(self, folder, user, password):
        self.folder = os.path.join(folder, "spool")
        os.makedirs(self.folder, exist_ok=True)
        self.user, self.password = user.encode(), password.encode()
        self.count = 0
        self.lock = threading.Lock()

    def authenticator(self, server, session, envelope, mechanism, auth_data):
        session.pravik_login = {"mechanism": mechanism, "tls": session.ssl is not None}
        if auth_data.login == self.user and auth_data.password == self.password:
            return AuthResult(success=True)
        # handled=False: the server answers 535 itself.
        return AuthResult(success=False, handled=False)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if "recusado" in address:
            return "550 5.1.1 Recipient address rejected"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if any("quebra" in r for r in envelope.rcpt_tos):
            server.transport.abort()
            return "451 aborted"
        with self.lock:
            self.count += 1
            base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".json", "w") as f:
            json.dump({"from": envelope.mail_from, "rcpt": envelope.rcpt_tos,
                       "login": getattr(session, "pravik_login", None)}, f)
        return "250 OK"


def main():
    folder, user, password = sys.argv[1:4]
    # The failures the tests provoke on purpose are no news.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    warnings.simplefilter("ignore", DeprecationWarning)
    test_ca = make_ca(folder, "ca")
    other_ca = make_ca(folder, "outraca")
    local = "IP:127.0.0.1,DNS:localhost"
    contexts = {
        "seguro": make_server_cert(folder, "seguro", test_ca, local),
        "desconhecido": make_server_cert(folder, "desconhecido", other_ca, local),
        "outronome": make_server_cert(folder, "outronome", test_ca, "DNS:outro.exemplo"),
    }
    spool = Spool(folder, user, password)
    controllers, ports = [], {}
    for name in ("seguro", "semtls", "desconhecido", "outronome"):
        port = free_port()
        secure = name != "semtls"
        controller = Controller(spool, hostname="127.0.0.1", port=port,
                                tls_context=contexts.get(name), require_starttls=secure,
                                authenticator=spool.authenticator, auth_required=True,
                                auth_require_tls=True, auth_exclude_mechanism=["PLAIN"])
        controller.start()
        controllers.append(controller)
        ports[name] = port
    # Listening without ever accepting: the system completes the
    # connection, nobody greets.
    mute = socket.socket()
    mute.bind(("127.0.0.1", 0))
    mute.listen(8)
    ports["mudo"] = mute.getsockname()[1]
    ports["fechado"] = free_port()
    print("READY " + " ".join(f"{k}={v}" for k, v in ports.items()), flush=True)
    sys.stdin.read()
    for controller in controllers:
        controller.stop()
    mute.close()


if __name__ == "__main__":
    main()
