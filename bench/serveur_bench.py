#!/usr/bin/env python3
"""The game server under load, on the loopback, on a full-size game (32
players, 1024 worlds):

1. orders accepted per second from 32 concurrent clients (one process each,
   one kept-alive HTTPS connection each, every PUT a real order file);
2. the time from the last order of the turn (answered 200) to the new turn
   published (seen by GET /api/etat), with --auto and "BOT 1" as every
   player's orders.

usage: nice -n 19 bench/serveur_bench.py BUILD_DIR [--seconds S] [--cli ORBUTIL_CLI]
(BUILD_DIR holds src/serveur/orbutil-serveur and src/cli/orbutil-cli; a
Release build gives the figures worth quoting.)

Every accepted order is in the database and in its file, synced to the
disk, before the answer: the throughput is bound by the disk's sync time,
which the orders of different players share.
"""
import argparse
import base64
import http.client
import json
import multiprocessing
import os
import re
import shutil
import ssl
import subprocess
import sys
import tempfile
import threading
import time

NOM = "Bench"


def demarre(serveur, dossier, cert, cle, *options):
    proc = subprocess.Popen([serveur, "run", dossier, "--cert", cert, "--key", cle, "--port", "0", *options],
                            stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
    journal, pret = [], threading.Event()
    etat = {}

    def lit():
        for ligne in proc.stderr:
            ligne = ligne.decode("utf-8", "replace").rstrip("\n")
            journal.append(ligne)
            m = re.search(r"à l'écoute sur https://127\.0\.0\.1:(\d+)", ligne)
            if m:
                etat["port"] = int(m.group(1))
                pret.set()
    threading.Thread(target=lit, daemon=True).start()
    if not pret.wait(300):
        raise SystemExit("le serveur n'a pas démarré :\n" + "\n".join(journal))
    return proc, etat["port"], journal


def connexion(port, cert):
    return http.client.HTTPSConnection("127.0.0.1", port, context=ssl.create_default_context(cafile=cert), timeout=60)


def put(c, j, mdp, texte, tour):
    corps = json.dumps({"ordres": texte, "tour": tour}).encode()
    auth = base64.b64encode(("%s-%d:%s" % (NOM.upper(), j, mdp)).encode()).decode()
    c.request("PUT", "/api/ordres/%d" % j, body=corps,
              headers={"Authorization": "Basic " + auth, "Content-Type": "application/json"})
    r = c.getresponse()
    r.read()
    return r.status


def client(args):
    port, cert, j, mdp, debut, duree = args
    texte = "".join("; ligne %d du joueur %d\r\nF_%d -> %d\r\n" % (i, j, i + 1, i + 2) for i in range(40))
    c = connexion(port, cert)
    put(c, j, mdp, texte, 1)  # the password's hash is checked once, before the clock
    while time.time() < debut:
        time.sleep(0.001)
    n = 0
    while time.time() < debut + duree:
        if put(c, j, mdp, texte, 1) != 200:
            raise SystemExit("refusé")
        n += 1
    return n


def etat(port, cert):
    c = connexion(port, cert)
    c.request("GET", "/api/etat")
    e = json.loads(c.getresponse().read())
    c.close()
    return e


def main():
    a = argparse.ArgumentParser()
    a.add_argument("build")
    a.add_argument("--seconds", type=float, default=10)
    a.add_argument("--cli", help="orbutil-cli that makes the game (default: the one of BUILD_DIR)")
    o = a.parse_args()
    serveur = os.path.join(o.build, "src", "serveur", "orbutil-serveur")
    cli = o.cli or os.path.join(o.build, "src", "cli", "orbutil-cli")
    with tempfile.TemporaryDirectory(prefix="orbutil-bench-") as d:
        dossier = os.path.join(d, "partie")
        subprocess.run([cli, "newgame", "--name", NOM, "--players", "32", "--worlds", "1024", "--dir", dossier,
                        "--seed", "1"], check=True, capture_output=True)
        lignes = subprocess.run([serveur, "init", dossier], check=True, capture_output=True).stdout.decode()
        mdp = {int(n): m for n, m in (l.split("\t") for l in lignes.splitlines())}
        cle, cert = os.path.join(d, "cle.pem"), os.path.join(d, "cert.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", cle, "-out", cert], check=True, capture_output=True)

        vierge = os.path.join(d, "vierge")
        shutil.copytree(dossier, vierge)

        # 1. Throughput.
        proc, port, journal = demarre(serveur, dossier, cert, cle)
        try:
            debut = time.time() + 3
            with multiprocessing.Pool(32) as pool:
                comptes = pool.map(client, [(port, cert, j, mdp[j], debut, o.seconds) for j in range(1, 33)])
        finally:
            proc.terminate()
            proc.wait()
        total = sum(comptes)
        print("ordres acceptés : %d en %.1f s par 32 clients = %.0f ordres/s" % (total, o.seconds, total / o.seconds))

        # 2. From the last order to the published turn, on the game as it was
        # before the orders of the first measure.
        proc, port, journal = demarre(serveur, vierge, cert, cle, "--auto")
        try:
            conns = {j: connexion(port, cert) for j in range(1, 33)}
            for j in range(1, 32):
                if put(conns[j], j, mdp[j], "BOT 1\r\n", 1) != 200:
                    raise SystemExit("refusé")
            if put(conns[32], 32, mdp[32], "BOT 1\r\n", 1) != 200:
                raise SystemExit("refusé")
            dernier = time.time()
            while etat(port, cert)["tour"] != 1:
                time.sleep(0.01)
            ecoule = time.time() - dernier
        finally:
            proc.terminate()
            proc.wait()
        interne = [l for l in journal if "publié en" in l]
        print("dernier ordre -> tour publié : %.2f s (%s)" % (ecoule, interne[-1] if interne else "?"))


if __name__ == "__main__":
    main()
