"""A certificate for 127.0.0.1 made for one test run, shared by the drivers
that start HTTPS servers on the loopback."""
import os
import subprocess


def certificat(dossier):
    """(certificate, key) as PEM files in dossier."""
    cle, cert = os.path.join(dossier, "cle.pem"), os.path.join(dossier, "cert.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                    "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", cle, "-out", cert], check=True, capture_output=True)
    return cert, cle
