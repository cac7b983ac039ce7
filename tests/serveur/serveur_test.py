#!/usr/bin/env python3
"""orbutil-serveur end to end: the real server started here on the loopback
with a certificate made for the run, real clients (orbutil-cli send and
fetch, curl, raw sockets).

usage: serveur_test.py ORBUTIL_SERVEUR ORBUTIL_CLI CASE
"""
import base64
import glob
import hashlib
import http.client
import json
import os
import re
import shutil
import signal
import socket
import sqlite3
import ssl
import stat
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from certificat import certificat  # noqa: E402

SERVEUR, CLI, CAS = sys.argv[1:4]
ICI = os.path.dirname(os.path.abspath(__file__))
ENV = dict(os.environ)
for v in ("ORBUTIL_PASSWORD", "DISPLAY", "WAYLAND_DISPLAY", "ORBUTIL_SERVEUR_PAUSE_TOUR_MS"):
    ENV.pop(v, None)
ENV["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent/orbutil-test-bus"
ENV["LSAN_OPTIONS"] = "suppressions=%s:print_suppressions=0" % os.path.join(ICI, "lsan.supp")


def verifie(condition, message, *details):
    if not condition:
        raise AssertionError(message + "".join("\n" + str(d) for d in details))


def cli(*args, mot_de_passe=None, timeout=300):
    env = dict(ENV)
    if mot_de_passe is not None:
        env["ORBUTIL_PASSWORD"] = mot_de_passe
    r = subprocess.run([CLI, *args], env=env, capture_output=True, timeout=timeout)
    return r.returncode, r.stdout.decode("utf-8"), r.stderr.decode("utf-8")


class Partie:
    """A game made by newgame, initialised for the server, and the server."""

    def __init__(self, racine, joueurs=2, mondes=12, nom="Test"):
        self.racine = racine
        self.dossier = os.path.join(racine, "partie")
        self.nom = nom
        code, _, err = cli("newgame", "--name", nom, "--players", str(joueurs), "--worlds", str(mondes),
                           "--dir", self.dossier, "--seed", "7")
        verifie(code == 0, "newgame", err)
        self.fichier_mdp = os.path.join(racine, "mots_de_passe.txt")
        r = subprocess.run([SERVEUR, "init", self.dossier, "--passwords", self.fichier_mdp],
                           env=ENV, capture_output=True, timeout=600)
        verifie(r.returncode == 0, "init", r.stderr.decode())
        self.mdp = {}
        for ligne in open(self.fichier_mdp, encoding="utf-8"):
            n, m = ligne.rstrip("\n").split("\t")
            self.mdp[int(n)] = m
        self.cert, self.cle = certificat(racine)
        self.proc = None
        self.journal = []

    def lance(self, *options, pause_ms=None):
        env = dict(ENV)
        if pause_ms:
            env["ORBUTIL_SERVEUR_PAUSE_TOUR_MS"] = str(pause_ms)
        self.journal = []
        self.proc = subprocess.Popen([SERVEUR, "run", self.dossier, "--cert", self.cert, "--key", self.cle,
                                      "--port", "0", "--bind", "127.0.0.1", *options],
                                     env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
        pret = threading.Event()

        def lit():
            for ligne in self.proc.stderr:
                ligne = ligne.decode("utf-8", "replace").rstrip("\n")
                self.journal.append(ligne)
                m = re.search(r"à l'écoute sur https://127\.0\.0\.1:(\d+)", ligne)
                if m:
                    self.port = int(m.group(1))
                    pret.set()
        threading.Thread(target=lit, daemon=True).start()
        verifie(pret.wait(120), "le serveur n'a pas démarré", self.journal)
        self.url = "https://127.0.0.1:%d" % self.port
        return self

    def arrete(self, brutal=False):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL if brutal else signal.SIGTERM)
            self.proc.wait(60)
        self.proc = None

    def attend_journal(self, motif, delai=120):
        fin = time.time() + delai
        while time.time() < fin:
            if any(re.search(motif, l) for l in list(self.journal)):
                return
            time.sleep(0.05)
        raise AssertionError("attendu dans le journal : %s\n%s" % (motif, "\n".join(self.journal)))

    def contexte(self):
        c = ssl.create_default_context(cafile=self.cert)
        return c

    def requete(self, methode, chemin, corps=None, utilisateur=None, mdp=None, entetes=None):
        c = http.client.HTTPSConnection("127.0.0.1", self.port, context=self.contexte(), timeout=60)
        h = dict(entetes or {})
        if utilisateur is not None:
            h["Authorization"] = "Basic " + base64.b64encode((utilisateur + ":" + mdp).encode()).decode()
        if isinstance(corps, (dict, list)):
            corps = json.dumps(corps).encode()
            h["Content-Type"] = "application/json"
        c.request(methode, chemin, body=corps, headers=h)
        r = c.getresponse()
        donnees = r.read()
        c.close()
        return r.status, donnees, r

    def utilisateur(self, j):
        return "%s-%d" % (self.nom.upper(), j)

    def ordres(self, j, texte, tour=1):
        return self.requete("PUT", "/api/ordres/%d" % j, {"ordres": texte, "tour": tour}, self.utilisateur(j),
                            self.mdp[j])

    def etat(self):
        s, d, _ = self.requete("GET", "/api/etat")
        verifie(s == 200, "état", s, d)
        return json.loads(d)

    def base(self):
        return sqlite3.connect(os.path.join(self.dossier, "orbutil-serveur.db"), timeout=30)

    def fichier(self, motif):
        trouves = [f for f in os.listdir(self.dossier) if re.fullmatch(motif, f, re.I)]
        return [os.path.join(self.dossier, f) for f in sorted(trouves)]


def fichier_ordres(p, j, tour=1):
    return os.path.join(p.dossier, "%sO%02d%02d.TXT" % (p.nom[:3], j, tour))


def cas_init(racine):
    p = Partie(racine, joueurs=3)
    mode = stat.S_IMODE(os.stat(p.fichier_mdp).st_mode)
    verifie(mode == 0o600, "fichier des mots de passe en %o" % mode)
    verifie(sorted(p.mdp) == [1, 2, 3] and all(len(m) >= 16 for m in p.mdp.values())
            and len(set(p.mdp.values())) == 3, "mots de passe", p.mdp)
    with p.base() as b:
        haches = [h for (h,) in b.execute("SELECT hache FROM joueurs ORDER BY numero")]
    verifie(len(haches) == 3 and all(h.startswith("$argon2id$") for h in haches), "hachages", haches)
    contenu = open(os.path.join(p.dossier, "orbutil-serveur.db"), "rb").read()
    verifie(not any(m.encode() in contenu for m in p.mdp.values()), "un mot de passe en clair dans la base")
    # Already initialised; a folder without a game; a password file that exists.
    for args, motif in (([p.dossier], "déjà préparé"),
                        ([racine], "Aucune archive"),
                        ([p.dossier, "--passwords", p.fichier_mdp], "Impossible de créer")):
        r = subprocess.run([SERVEUR, "init", *args], env=ENV, capture_output=True, timeout=600)
        verifie(r.returncode == 1 and motif in r.stderr.decode() and r.stdout == b"", "init refusé", args,
                r.returncode, r.stderr.decode())
    verifie(open(p.fichier_mdp, encoding="utf-8").read().count("\n") == 3, "fichier des mots de passe touché")
    # Without --passwords, the lines go to standard output.
    autre = os.path.join(racine, "autre")
    cli("newgame", "--name", "Autre", "--players", "2", "--worlds", "6", "--dir", autre, "--seed", "1")
    r = subprocess.run([SERVEUR, "init", autre], env=ENV, capture_output=True, timeout=600)
    lignes = r.stdout.decode().splitlines()
    verifie(r.returncode == 0 and len(lignes) == 2 and all(re.fullmatch(r"[12]\t[A-Za-z0-9]{16,}", l) for l in lignes),
            "init sur la sortie", r.stdout)


def cas_envoi(racine):
    p = Partie(racine).lance()
    try:
        # The program's own sender, on the player's data file.
        ordres = os.path.join(racine, "ordres.txt")
        with open(ordres, "w", encoding="cp1252", newline="\r\n") as f:
            f.write("; Ordres de l'Été\nBOT 1\n")
        orx = p.fichier(r"Test0100\.ORX")[0]
        code, sortie, err = cli("send", orx, ordres, "--server", p.url, "--ca", p.cert, mot_de_passe=p.mdp[1])
        verifie(code == 0, "send refusé", code, sortie, err, "\n".join(p.journal))
        stocke = open(fichier_ordres(p, 1), "rb").read()
        verifie(stocke.startswith(b"\xef\xbb\xbf") and "; Ordres de l'Été\r\nBOT 1\r\n" in stocke[3:].decode("utf-8")
                and stocke[3:].decode("utf-8").startswith("#@# Ordres envoyés par API par Orbutil"),
                "fichier d'ordres du joueur 1", stocke)
        verifie(p.mdp[1] not in sortie + err, "mot de passe affiché")

        # curl, and the latest orders win.
        for texte in ("M_1 C 3\r\n", "BOT 1\r\n; dernière version\r\n"):
            corps = json.dumps({"ordres": texte, "tour": 1})
            r = subprocess.run(["curl", "-sS", "--cacert", p.cert, "-u", "%s:%s" % (p.utilisateur(2), p.mdp[2]),
                                "-X", "PUT", "-H", "Content-Type: application/json", "--data-binary", corps,
                                "-w", "\n%{http_code}", p.url + "/api/ordres/2"], capture_output=True, timeout=60)
            corps_r, statut = r.stdout.decode().rsplit("\n", 1)
            verifie(statut == "200", "curl refusé", r.stdout, r.stderr)
            recu = json.loads(corps_r)
            verifie(recu == {"tour": 1, "joueur": 2, "sha256": hashlib.sha256(texte.encode()).hexdigest()},
                    "reçu", recu)
        stocke = open(fichier_ordres(p, 2), "rb").read()
        verifie(stocke == b"\xef\xbb\xbf" + "BOT 1\r\n; dernière version\r\n".encode(), "la dernière version",
                stocke)
        verifie(hashlib.sha256(stocke[3:]).hexdigest() == recu["sha256"], "empreinte du texte stocké")

        e = p.etat()
        verifie(e["partie"] == "Test" and e["tour"] == 0 and e["tour_attendu"] == 1 and e["echeance"] is None
                and [(j["numero"], j["ordres_recus"]) for j in e["joueurs"]] == [(1, True), (2, True)]
                and all(j["pseudo"] for j in e["joueurs"]), "état", e)
        brut = json.dumps(e)
        with p.base() as b:
            haches = [h for (h,) in b.execute("SELECT hache FROM joueurs")]
            n = b.execute("SELECT COUNT(*) FROM ordres WHERE tour = 1").fetchone()[0]
            journal = b.execute("SELECT adresse, joueur, requete, statut FROM journal").fetchall()
        verifie(not any(s in brut for s in list(p.mdp.values()) + haches), "un secret dans l'état")
        verifie(n == 3, "trois envois gardés", n)
        verifie(("127.0.0.1", 2, "PUT /api/ordres/2", 200) in journal and ("127.0.0.1", 0, "GET /api/etat", 200) in journal,
                "journal d'audit", journal)
        tout = "\n".join(str(l) for l in journal) + "\n".join(p.journal)
        verifie(not any(m in tout for m in p.mdp.values()) and "dernière version" not in tout,
                "un mot de passe ou des ordres dans le journal")
        verifie(any(re.search(r" 127\.0\.0\.1 joueur=2 PUT /api/ordres/2 200$", l) for l in p.journal),
                "une ligne par requête sur la sortie d'erreur", p.journal)
    finally:
        p.arrete()


def cas_concurrence(racine):
    p = Partie(racine, joueurs=32, mondes=96).lance()
    try:
        resultats = {}
        depart = threading.Barrier(32)

        def envoie(j):
            depart.wait()
            resultats[j] = p.ordres(j, "; joueur %d\r\nBOT 1\r\n" % j)[:2]
        fils = [threading.Thread(target=envoie, args=(j,)) for j in range(1, 33)]
        for f in fils:
            f.start()
        for f in fils:
            f.join()
        verifie(sorted(resultats) == list(range(1, 33)) and all(s == 200 for s, _ in resultats.values()),
                "envois simultanés", resultats)
        for j in range(1, 33):
            verifie(open(fichier_ordres(p, j), "rb").read() == ("\ufeff; joueur %d\r\nBOT 1\r\n" % j).encode(),
                    "fichier du joueur %d" % j)
        with p.base() as b:
            lignes = b.execute("SELECT joueur, COUNT(*) FROM ordres GROUP BY joueur").fetchall()
        verifie(lignes == [(j, 1) for j in range(1, 33)], "chaque envoi gardé une fois", lignes)
        verifie(len(p.fichier(r"TesO\d{4}\.TXT")) == 32, "fichiers d'ordres en trop", os.listdir(p.dossier))
    finally:
        p.arrete()


def cas_refus(racine):
    p = Partie(racine, joueurs=3).lance()
    avant_racine = sorted(os.listdir(racine))
    try:
        bon = {"ordres": "BOT 1\r\n", "tour": 1}
        u, m = p.utilisateur, p.mdp
        cas = [
            # (what, path, body, user, password, expected status)
            ("mauvais mot de passe", "/api/ordres/1", bon, u(1), m[2], 401),
            ("joueur inconnu", "/api/ordres/1", bon, "TEST-9", m[1], 401),
            ("autre partie", "/api/ordres/1", bon, "AUTRE-1", m[1], 401),
            ("nom qui sort du dossier", "/api/ordres/1", bon, "../../TEST-1", m[1], 401),
            ("sans authentification", "/api/ordres/1", bon, None, None, 401),
            ("ordres d'un autre joueur", "/api/ordres/2", bon, u(1), m[1], 403),
            ("joueur hors partie", "/api/ordres/7", bon, u(1), m[1], 403),
            ("tour passé", "/api/ordres/1", {"ordres": "BOT 1", "tour": 0}, u(1), m[1], 409),
            ("tour futur", "/api/ordres/1", {"ordres": "BOT 1", "tour": 2}, u(1), m[1], 409),
            ("pas du JSON", "/api/ordres/1", b"BOT 1", u(1), m[1], 400),
            ("tableau", "/api/ordres/1", [1, 2], u(1), m[1], 400),
            ("sans tour", "/api/ordres/1", {"ordres": "BOT 1"}, u(1), m[1], 400),
            ("tour en texte", "/api/ordres/1", {"ordres": "BOT 1", "tour": "1"}, u(1), m[1], 400),
            ("tour décimal", "/api/ordres/1", {"ordres": "BOT 1", "tour": 1.5}, u(1), m[1], 400),
            ("ordres en nombre", "/api/ordres/1", {"ordres": 3, "tour": 1}, u(1), m[1], 400),
            ("trop grand", "/api/ordres/1", {"ordres": "x" * (1 << 20), "tour": 1}, u(1), m[1], 413),
            ("chemin qui remonte", "/api/ordres/../../etc/passwd", bon, u(1), m[1], 404),
            ("chemin encodé", "/api/tour/1%2F..%2F..%2Fmots_de_passe.txt", None, u(1), m[1], 404),
            ("chemin de fichier", "/api/tour/..", None, u(1), m[1], 404),
            ("fichier d'un autre", "/api/tour/2", None, u(1), m[1], 403),
            ("compte rendu d'un autre", "/api/rapport/3", None, u(1), m[1], 403),
        ]
        echecs = []
        reponses = {}
        for quoi, chemin, corps, util, mdp, attendu in cas:
            statut, donnees, _ = p.requete("GET" if corps is None else "PUT", chemin, corps, util, mdp)
            reponses[quoi] = donnees
            if statut != attendu:
                echecs.append("%s : %d au lieu de %d (%r)" % (quoi, statut, attendu, donnees[:200]))
        verifie(not echecs, "refus", *echecs)
        verifie(reponses["mauvais mot de passe"] == reponses["joueur inconnu"] == reponses["autre partie"],
                "le refus dit si l'utilisateur existe", reponses)
        verifie(not os.path.exists(fichier_ordres(p, 1)) and not os.path.exists(fichier_ordres(p, 2)),
                "un refus a écrit des ordres")
        verifie(sorted(os.listdir(racine)) == avant_racine, "un fichier hors du dossier de la partie")
        # The raw path, as curl sends it without normalising.
        r = subprocess.run(["curl", "-sS", "--path-as-is", "--cacert", p.cert, "-u", "%s:%s" % (u(1), m[1]),
                            "-o", "/dev/null", "-w", "%{http_code}", p.url + "/api/tour/../../mots_de_passe.txt"],
                           capture_output=True, timeout=60)
        verifie(r.stdout == b"404", "chemin brut", r.stdout, r.stderr)

        # Guessing: after a few failures the address waits, even with the right password.
        statuts = []
        for _ in range(8):
            statuts.append(p.requete("PUT", "/api/ordres/1", bon, u(1), "devine")[0])
        statut, donnees, rep = p.requete("PUT", "/api/ordres/1", bon, u(1), m[1])
        verifie(statuts[-1] == 429 and statut == 429 and int(rep.getheader("Retry-After")) >= 1,
                "essais de mots de passe non freinés", statuts, statut)
        verifie(not os.path.exists(fichier_ordres(p, 1)), "ordres acceptés pendant le frein")
    finally:
        p.arrete()


def cas_lent(racine):
    p = Partie(racine).lance()
    try:
        lents = []
        # A TLS client that sends half a request, and a TCP one that never
        # even shakes hands.
        for _ in range(6):
            s = p.contexte().wrap_socket(socket.create_connection(("127.0.0.1", p.port)), server_hostname="127.0.0.1")
            s.sendall(b"PUT /api/ordres/1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 500\r\n\r\n{\"ordres\":")
            lents.append(s)
        lents.append(socket.create_connection(("127.0.0.1", p.port)))
        debut = time.time()
        statut, _, _ = p.ordres(1, "BOT 1\r\n")
        verifie(statut == 200 and time.time() - debut < 5, "un client lent bloque les autres", statut,
                time.time() - debut)
        verifie(p.etat()["joueurs"][0]["ordres_recus"], "ordres non reçus")
        fermes = []
        for s in lents:
            s.settimeout(40)
            try:
                fin = s.recv(100)
            except (ssl.SSLError, ConnectionResetError, OSError):
                fin = b""
            fermes.append((fin, time.time() - debut))
        verifie(all(len(r) == 0 or r.startswith(b"HTTP/1.1 4") for r, _ in fermes), "réponse inattendue", fermes)
        verifie(all(t < 30 for _, t in fermes), "client lent gardé", fermes)
        verifie(not os.path.exists(fichier_ordres(p, 2)), "une demi-requête a écrit des ordres")
    finally:
        p.arrete()


def cas_crash(racine):
    p = Partie(racine, joueurs=3, mondes=20)
    p.lance("--auto", pause_ms=60000)
    try:
        for j in (1, 2, 3):
            verifie(p.ordres(j, "BOT 1\r\n")[0] == 200, "ordres du joueur %d" % j)
        p.attend_journal(r"évaluation du tour 1")
        # The files of the turn are written in a hidden folder; the turn waits.
        fin = time.time() + 120
        while time.time() < fin and not glob.glob(os.path.join(p.dossier, ".orbutil-lot-*", "*.ork")):
            time.sleep(0.05)
        verifie(glob.glob(os.path.join(p.dossier, ".orbutil-lot-*", "*.ork")), "le tour n'est pas écrit")
        s, d, _ = p.ordres(1, "BOT 1\r\n")
        verifie(s == 409 and p.etat()["en_cours"], "ordres reçus pendant le tour", s, d)
        # The referee's run on a copy made now gives the turn expected.
        copie = os.path.join(racine, "copie")
        shutil.copytree(p.dossier, copie, ignore=shutil.ignore_patterns(".orbutil-lot-*", "orbutil-serveur.db*"))
        p.arrete(brutal=True)
    finally:
        p.arrete(brutal=True)
    verifie(not p.fichier(r"Test01\.ork"), "un tour à moitié publié")
    # As if the server had died between the database and the file: the
    # database holds the orders, the file is written again at start.
    os.remove(fichier_ordres(p, 3))
    code, _, err = cli("referee", copie)
    verifie(code == 0, "referee sur la copie", err)

    p.lance("--auto")
    try:
        p.attend_journal(r"tour 1 publié")
        verifie(p.etat()["tour"] == 1, "tour après reprise", p.etat())
        verifie(open(p.fichier(r"Test01\.ork")[0], "rb").read() == open(os.path.join(copie, "Test01.ork"), "rb").read(),
                "le tour repris diffère de celui de l'arbitre")
        verifie(not glob.glob(os.path.join(p.dossier, ".orbutil-lot-*")), "dossier provisoire laissé")
        for j in (1, 2, 3):
            verifie(any(re.search(r"tour 1, joueur %d : 1 ordre\(s\) lu\(s\)" % j, l) for l in p.journal),
                    "ordres perdus", j, p.journal)
    finally:
        p.arrete()
    # Started again with the same command line: nothing more is run.
    p.lance("--auto")
    try:
        time.sleep(2)
        verifie(p.etat()["tour"] == 1 and not p.fichier(r"Test02\.ork"), "le tour a été rejoué", p.etat())
    finally:
        p.arrete()
    with p.base() as b:
        tours = b.execute("SELECT tour, etat FROM tours ORDER BY id").fetchall()
    verifie(tours == [(1, "interrompu"), (1, "publie")], "exécutions du tour", tours)


def cas_recuperation(racine):
    p = Partie(racine, joueurs=2)
    # Each player has his own folder, with the file of turn 0.
    chez = {}
    for j in (1, 2):
        chez[j] = os.path.join(racine, "joueur%d" % j)
        os.makedirs(chez[j])
        shutil.copy(p.fichier(r"Test%02d00\.ORX" % j)[0], chez[j])
    orx1 = os.path.join(chez[1], "Test0100.ORX")
    p.lance("--auto")
    try:
        code, sortie, err = cli("fetch", orx1, "--server", p.url, "--ca", p.cert, mot_de_passe=p.mdp[1])
        verifie(code == 0 and "Pas de nouveau tour" in sortie, "avant le tour", code, sortie, err)
        verifie(sorted(os.listdir(chez[1])) == ["Test0100.ORX"], "un fichier écrit sans nouveau tour")
        for j in (1, 2):
            verifie(p.ordres(j, "BOT 1\r\n")[0] == 200, "ordres")
        p.attend_journal(r"tour 1 publié")
        # Another player's password does not open this player's files.
        code, _, err = cli("fetch", orx1, "--server", p.url, "--ca", p.cert, mot_de_passe=p.mdp[2])
        verifie(code == 1 and "Identifiant ou mot de passe incorrect" in err, "mot de passe d'un autre", code, err)
        code, sortie, err = cli("fetch", orx1, "--server", p.url, "--ca", p.cert, mot_de_passe=p.mdp[1])
        verifie(code == 0 and "Tour 1 de la partie Test, joueur 1" in sortie, "récupération", code, sortie, err)
        for nom in ("Test0101.ORX", "TesR0101.txt"):
            verifie(open(os.path.join(chez[1], nom), "rb").read() == open(p.fichier(re.escape(nom))[0], "rb").read(),
                    "copie de " + nom)
        # Fetched again: the same bytes, nothing changes.
        code, sortie, err = cli("fetch", orx1, "--server", p.url, "--ca", p.cert, mot_de_passe=p.mdp[1])
        verifie(code == 0, "seconde récupération", err)
        # Never over a file holding something else.
        autre = os.path.join(chez[2], "Test0201.ORX")
        open(autre, "wb").write(b"[GENERAL]\r\nTour=7\r\n")
        code, _, err = cli("fetch", os.path.join(chez[2], "Test0200.ORX"), "--server", p.url, "--ca", p.cert,
                           mot_de_passe=p.mdp[2])
        verifie(code == 1 and "existe déjà" in err and open(autre, "rb").read() == b"[GENERAL]\r\nTour=7\r\n",
                "fichier remplacé", code, err)
        # The player's own files over the interface, another's refused.
        s, d, r = p.requete("GET", "/api/tour/1", None, p.utilisateur(1), p.mdp[1])
        verifie(s == 200 and r.getheader("X-Orbutil-Tour") == "1", "son fichier", s)
        s, d, r = p.requete("GET", "/api/rapport/2", None, p.utilisateur(1), p.mdp[1])
        verifie(s == 403, "le compte rendu d'un autre", s, d)
    finally:
        p.arrete()


def cas_echeance(racine):
    p = Partie(racine, joueurs=2)
    for mauvaise in ("2027-02-31 10:00", "demain", "2027-01-10T20:00", "2027-01-10 20:00 "):
        r = subprocess.run([SERVEUR, "run", p.dossier, "--cert", p.cert, "--key", p.cle, "--port", "0",
                            "--deadline", mauvaise], env=ENV, capture_output=True, timeout=120)
        verifie(r.returncode == 1 and "Échéance invalide" in r.stderr.decode(), "échéance " + mauvaise,
                r.returncode, r.stderr.decode())
    # The next minute at least 20 s away: time for the server to start before it.
    echeance = time.strftime("%Y-%m-%d %H:%M", time.localtime((int(time.time()) + 20) // 60 * 60 + 60))
    p.lance("--deadline", echeance)
    try:
        verifie(p.etat()["echeance"] == echeance, "échéance annoncée", p.etat())
        verifie(p.ordres(1, "BOT 1\r\n")[0] == 200, "ordres avant l'échéance")
        p.attend_journal(r"tour 1 publié", delai=180)
        verifie(p.etat()["echeance"] is None, "échéance gardée après le tour", p.etat())
        s, d, _ = p.ordres(2, "BOT 1\r\n", tour=2)
        verifie(s == 200, "ordres du tour suivant", s, d)
        s, d, _ = p.ordres(2, "BOT 1\r\n", tour=1)
        verifie(s == 409, "ordres du tour joué", s, d)
    finally:
        p.arrete()
    # The same command line again: that deadline is spent.
    p.lance("--deadline", echeance)
    try:
        verifie(p.etat()["echeance"] is None and p.etat()["tour"] == 1, "échéance rejouée", p.etat())
    finally:
        p.arrete()


CAS = {n[4:]: f for n, f in globals().items() if n.startswith("cas_")}[CAS]
with tempfile.TemporaryDirectory(prefix="orbutil-serveur-") as d:
    CAS(d)
print("ok")
