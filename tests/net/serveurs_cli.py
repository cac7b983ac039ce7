#!/usr/bin/env python3
"""orbutil-cli send and version-check against real servers started here on
the loopback: an HTTPS order server whose certificate is made for the run,
and a plain HTTP server for the version documents (also used as a proxy).

usage: serveurs_cli.py ORBUTIL_CLI DATA_DIR CASE
"""
import base64
import http.server
import json
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from certificat import certificat  # noqa: E402

CLI, DATA, CAS = sys.argv[1:4]
PARTIE = os.path.join(DATA, "envoi", "ENV0110.ORX")
ORDRES = os.path.join(DATA, "envoi", "ORDRES.TXT")
MOT_DE_PASSE = "s3cr3t-Ä:x"


class Gestionnaire(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def _traite(self):
        longueur = int(self.headers.get("Content-Length") or 0)
        corps = self.rfile.read(longueur) if longueur else b""
        requete = {"methode": self.command, "chemin": self.path,
                   "entetes": dict(self.headers), "corps": corps}
        self.server.requetes.append(requete)
        statut, reponse, *entetes = self.server.repond(requete)
        self.send_response(statut)
        for nom, valeur in (entetes[0] if entetes else {}).items():
            self.send_header(nom, valeur)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(reponse)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(reponse)

    do_GET = do_PUT = do_POST = _traite

    def log_message(self, *args):
        pass


class Serveur:
    """A server on 127.0.0.1 in a thread; repond(requete) -> (status, bytes[, headers])."""

    def __init__(self, repond, tls=None):
        self.httpd = http.server.HTTPServer(("127.0.0.1", 0), Gestionnaire)
        self.httpd.requetes = []
        self.httpd.repond = repond
        self.httpd.handle_error = lambda *a: None  # refused handshakes are expected
        if tls:
            contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            contexte.load_cert_chain(*tls)
            self.httpd.socket = contexte.wrap_socket(self.httpd.socket, server_side=True)
        self.port = self.httpd.server_address[1]
        self.fil = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    @property
    def requetes(self):
        return self.httpd.requetes

    def __enter__(self):
        self.fil.start()
        return self

    def __exit__(self, *a):
        self.httpd.shutdown()
        self.httpd.server_close()


def port_ferme():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def cli(*args, mot_de_passe=MOT_DE_PASSE):
    env = dict(os.environ)
    env.pop("ORBUTIL_PASSWORD", None)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent/orbutil-test-bus"
    env["LSAN_OPTIONS"] = "suppressions=%s:print_suppressions=0" % os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
    if mot_de_passe is not None:
        env["ORBUTIL_PASSWORD"] = mot_de_passe
    r = subprocess.run([CLI, *args], env=env, capture_output=True, timeout=120)
    return r.returncode, r.stdout.decode("utf-8"), r.stderr.decode("utf-8")


def verifie(condition, message, *details):
    if not condition:
        raise AssertionError(message + "".join("\n" + str(d) for d in details))


# The order file as the server must get it: first line, markers blanked,
# lines cut at 85 even when 40 is asked, an order never cut.
PREMIERE = "#@# Ordres envoyés par API par Orbutil version 4.02"
LONGUE = "M_1 = \"" + "Très longue dénomination " * 5 + "\""
ATTENDU = {
    "defaut": [PREMIERE, "; Monde 1 (@M_1@) ", "; M_1 \"Été\" : 3 industries",
               "M_1 C 3        ; construire", "F_2 -> 3 # vers le \\ trou noir",
               LONGUE, "", "; Autres ordres (@M_0@)"],
    "sans_commentaires": [PREMIERE,
                          "#" * 46,
                          "# Ordres du joueur \"Orion\":1 pour le tour 11 #",
                          "# Ordres saisis avec Orbutil version 4.02    #",
                          "#" * 46,
                          "", "M_1 C 3", "F_2 -> 3", LONGUE],
}


def serveur_des_ordres(attendu):
    """Accepts only the expected PUT; otherwise says what is wrong, with 400."""
    def repond(r):
        identite = base64.b64encode(("ENV-1:" + MOT_DE_PASSE).encode()).decode()
        fautes = []
        if r["methode"] != "PUT":
            fautes.append("méthode " + r["methode"])
        if r["chemin"] != "/base/api/ordres/1":
            fautes.append("chemin " + r["chemin"])
        if r["entetes"].get("Authorization") != "Basic " + identite:
            fautes.append("identité " + str(r["entetes"].get("Authorization")))
        if not r["entetes"].get("Content-Type", "").startswith("application/json"):
            fautes.append("type " + str(r["entetes"].get("Content-Type")))
        try:
            corps = json.loads(r["corps"].decode("utf-8"))
        except ValueError as e:
            corps = {}
            fautes.append("JSON illisible : %s" % e)
        if sorted(corps) != ["ordres", "tour"]:
            fautes.append("membres %s" % sorted(corps))
        if corps.get("tour") != 11:
            fautes.append("tour %r" % corps.get("tour"))
        if corps.get("ordres") != "".join(l + "\r\n" for l in attendu):
            fautes.append("ordres %r" % corps.get("ordres"))
        return (400, "\n".join(fautes).encode()) if fautes else (200, b"ok")
    return repond


def cas_envoi_accepte(dossier):
    cert, cle = certificat(dossier)
    for variante, options in (("defaut", []),
                              ("sans_commentaires", ["--set", "EnleveComment=1",
                                                     "--set", "TailleLigne=40"])):
        with Serveur(serveur_des_ordres(ATTENDU[variante]), (cert, cle)) as s:
            code, sortie, erreurs = cli("send", PARTIE, ORDRES, "--server",
                                        "https://127.0.0.1:%d/base/" % s.port, "--ca", cert, *options)
            verifie(code == 0 and sortie == "" and erreurs == "", "envoi " + variante, code, sortie, erreurs)
            verifie(len(s.requetes) == 1, "une seule requête", s.requetes)


def cas_envoi_refuse(dossier):
    cert, cle = certificat(dossier)
    with Serveur(lambda r: (403, "Tour 11 déjà joué\r\n".encode()), (cert, cle)) as s:
        code, sortie, erreurs = cli("send", PARTIE, ORDRES, "--server",
                                    "https://127.0.0.1:%d" % s.port, "--ca", cert)
        verifie(code == 1 and erreurs == "Erreur dans l'envoi des ordres : Tour 11 déjà joué\n",
                "refus du serveur", code, repr(erreurs))
        verifie(MOT_DE_PASSE not in sortie + erreurs, "mot de passe affiché")
        verifie(s.requetes[0]["chemin"] == "/api/ordres/1", "chemin", s.requetes[0]["chemin"])


def cas_envoi_sans_autorite(dossier):
    cert, cle = certificat(dossier)
    with Serveur(lambda r: (200, b"ok"), (cert, cle)) as s:
        code, sortie, erreurs = cli("send", PARTIE, ORDRES, "--server", "https://127.0.0.1:%d" % s.port)
        verifie(code == 1 and erreurs.startswith("Connexion sécurisée impossible avec https://127.0.0.1:%d" % s.port),
                "certificat inconnu accepté", code, erreurs)
        verifie(s.requetes == [], "des ordres sont partis vers un serveur non reconnu")
        # The right authority for another name is no better.
        code, sortie, erreurs = cli("send", PARTIE, ORDRES, "--server", "https://localhost:%d" % s.port,
                                    "--ca", cert)
        verifie(code == 1 and "Connexion sécurisée impossible" in erreurs, "nom non vérifié", code, erreurs)
        verifie(s.requetes == [], "des ordres sont partis vers un nom non certifié")


def cas_envoi_sans_tls_ni_serveur(dossier):
    with Serveur(lambda r: (200, b"ok")) as s:
        code, sortie, erreurs = cli("send", PARTIE, ORDRES, "--server", "http://127.0.0.1:%d" % s.port)
        verifie(code == 1 and "n'est pas en https://" in erreurs, "http:// accepté", code, erreurs)
        verifie(s.requetes == [], "des ordres sont partis en clair")
    port = port_ferme()
    code, sortie, erreurs = cli("send", PARTIE, ORDRES, "--server", "https://127.0.0.1:%d" % port)
    verifie(code == 1 and erreurs == "Connexion refusée par https://127.0.0.1:%d\n" % port,
            "connexion refusée", code, erreurs)


def cas_envoi_mot_de_passe(dossier):
    cert, cle = certificat(dossier)
    with Serveur(lambda r: (200, b"ok"), (cert, cle)) as s:
        adresse = "https://127.0.0.1:%d" % s.port
        code, sortie, erreurs = cli("send", PARTIE, ORDRES, "--server", adresse, "--ca", cert,
                                    mot_de_passe="")
        verifie(code == 1 and erreurs == "Vous devez renseigner votre mot de passe avant de pouvoir "
                "envoyer vos ordres\n", "mot de passe vide", code, erreurs)
        # No secret store on this bus: said plainly, with the way out.
        code, sortie, erreurs = cli("send", PARTIE, ORDRES, "--server", adresse, "--ca", cert,
                                    mot_de_passe=None)
        verifie(code == 1 and erreurs.startswith("Le trousseau des mots de passe n'est pas disponible")
                and "ORBUTIL_PASSWORD" in erreurs, "trousseau absent", code, erreurs)
        code, sortie, erreurs = cli("send", PARTIE, ORDRES, "--server", adresse, "--password", "x")
        verifie(code == 2, "mot de passe en argument accepté", code, erreurs)
        verifie(s.requetes == [], "envoi sans mot de passe")


def cas_envoi_garde_fous(dossier):
    """The upload's own limits: no redirect followed, no huge answer read
    (the proxies are the transport test's)."""
    cert, cle = certificat(dossier)
    with Serveur(lambda r: (200, b"ok"), (cert, cle)) as ailleurs:
        cible = "https://127.0.0.1:%d/api/ordres/1" % ailleurs.port
        for statut in (302, 307, 308):
            with Serveur(lambda r: (statut, b"parti", {"Location": cible}), (cert, cle)) as s:
                code, sortie, erreurs = cli("send", PARTIE, ORDRES, "--server",
                                            "https://127.0.0.1:%d" % s.port, "--ca", cert)
                verifie(code == 1 and erreurs == "Erreur dans l'envoi des ordres : parti\n",
                        "redirection %d" % statut, code, repr(erreurs))
                verifie(len(s.requetes) == 1, "une seule requête", s.requetes)
        verifie(ailleurs.requetes == [], "la redirection a été suivie", ailleurs.requetes)

    enorme = b"x" * (2 << 20)
    with Serveur(lambda r: (200, enorme), (cert, cle)) as s:
        code, sortie, erreurs = cli("send", PARTIE, ORDRES, "--server", "https://127.0.0.1:%d" % s.port,
                                    "--ca", cert)
        verifie(code == 1 and erreurs == "La réponse de https://127.0.0.1:%d est trop grande\n" % s.port,
                "réponse de 2 Mio acceptée", code, repr(erreurs))


ACTUELLE = "Vous utilisez actuellement Orbutil 4.02\n\n"
DOCUMENTS = {
    "/a_jour.txt": (b"Orbutil : 402 000\r\nBeta : 401 005 000\r\n", 0,
                    ACTUELLE + "Version finale : à jour\nVersion Beta : à jour\n"),
    "/nouvelles.txt": (b"Orbutil : 402 001\nBeta : 403 002 000\n", 0,
                       ACTUELLE + "Version Finale : la version 4.02pl1 est disponible\n"
                       "Version beta : la version 4.03b2 est disponible\n"),
    "/anciennes.txt": (b"Orbutil : 401 003\nBeta : 402 001 000\n", 0,
                       ACTUELLE + "Version finale : à jour\nVersion Beta : à jour\n"),
    "/trois.txt": (b"Orbutil : 403 000\nBeta : 403 001 000\nBeta : 404 001 000\n", 2,
                   "Impossible de déterminer la version la plus récente\n" + ACTUELLE + "\n\n"),
}


def site(r):
    chemin = r["chemin"].replace("http://versions.invalid", "")
    if chemin in DOCUMENTS:
        return 200, DOCUMENTS[chemin][0]
    if chemin == "/illisible.txt":
        return 200, b"Orbutil : 4x2 000\nBeta : 403 001 000\n"
    return 404, b"absent"


def cas_version(dossier):
    with Serveur(site) as s:
        for chemin, (_, attendu_code, attendu) in DOCUMENTS.items():
            code, sortie, erreurs = cli("version-check", "--url", "http://127.0.0.1:%d%s" % (s.port, chemin))
            verifie((code, sortie) == (attendu_code, attendu), chemin, code, sortie, erreurs)
        verifie(all(r["methode"] == "GET" and r["chemin"].startswith("/") for r in s.requetes),
                "requêtes sans proxy", s.requetes)
        code, sortie, erreurs = cli("version-check", "--url", "http://127.0.0.1:%d/illisible.txt" % s.port)
        verifie(code == 2 and sortie == "" and "« 4x2 » n'est pas un nombre entier valide" in erreurs,
                "champ illisible", code, sortie, erreurs)
        code, sortie, erreurs = cli("version-check", "--url", "http://127.0.0.1:%d/absent.txt" % s.port)
        verifie(code == 1 and "a répondu 404" in erreurs, "document absent", code, erreurs)
        # Through the proxy: the server sees the whole address of a host it alone knows.
        avant = len(s.requetes)
        code, sortie, erreurs = cli("version-check", "--url", "http://versions.invalid/nouvelles.txt",
                                    "--proxy", "127.0.0.1:%d" % s.port)
        verifie((code, sortie) == (0, DOCUMENTS["/nouvelles.txt"][2]), "par le proxy", code, sortie, erreurs)
        verifie([r["chemin"] for r in s.requetes[avant:]] == ["http://versions.invalid/nouvelles.txt"],
                "proxy non utilisé", s.requetes[avant:])
    port = port_ferme()
    code, sortie, erreurs = cli("version-check", "--url", "http://127.0.0.1:%d/version.txt" % port)
    verifie(code == 1 and erreurs == "Connexion refusée par http://127.0.0.1:%d\n" % port,
            "connexion refusée", code, erreurs)
    # A proxy that refuses is named, not the site behind it.
    code, sortie, erreurs = cli("version-check", "--url", "http://versions.invalid/version.txt",
                                "--proxy", "127.0.0.1:%d" % port)
    verifie(code == 1 and erreurs == "Connexion refusée par le proxy 127.0.0.1:%d\n" % port,
            "proxy refusé", code, erreurs)


CAS_ = {
    "envoi_accepte": cas_envoi_accepte,
    "envoi_refuse": cas_envoi_refuse,
    "envoi_sans_autorite": cas_envoi_sans_autorite,
    "envoi_sans_tls_ni_serveur": cas_envoi_sans_tls_ni_serveur,
    "envoi_mot_de_passe": cas_envoi_mot_de_passe,
    "envoi_garde_fous": cas_envoi_garde_fous,
    "version": cas_version,
}

if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as dossier:
        try:
            CAS_[CAS](dossier)
        except AssertionError as e:
            print("ÉCHEC :", e, file=sys.stderr)
            sys.exit(1)
