"""export read back by Python's csv and json modules, on the demo game of
player 1 where player 3's pseudonym holds a comma, a double quote and an
accent: export_csv.py ORBUTIL_CLI DEMO_DIR WORK_DIR"""
import csv
import io
import json
import pathlib
import shutil
import subprocess
import sys

cli, demo, travail = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
shutil.rmtree(travail, ignore_errors=True)
travail.mkdir(parents=True)
PSEUDO = 'Cas,"tor" é'
for f in demo.glob("DEMO01*.ORX"):
    # The players' files are Windows-1252, as the referee writes them.
    texte = f.read_bytes().decode("cp1252").replace("Pseudo=Castor", "Pseudo=" + PSEUDO)
    (travail / f.name).write_bytes(texte.encode("cp1252"))
fichier = str(travail / "DEMO0110.ORX")


def exporte(*options):
    r = subprocess.run([cli, "export", fichier, *options], capture_output=True)
    assert r.returncode == 0, (options, r.returncode, r.stderr)
    assert r.stderr == b"", r.stderr
    return r.stdout.decode("utf-8")


def lignes_csv(texte):
    # RFC 4180: every record ends with CR LF.
    assert texte.endswith("\r\n"), repr(texte[-20:])
    return list(csv.reader(io.StringIO(texte, newline="")))


echecs = []


def verifie(condition, message):
    if not condition:
        echecs.append(message)


for table in ("--worlds", "--fleets", "--players", "--scores"):
    en_csv = lignes_csv(exporte(table))
    verifie(lignes_csv(exporte(table, "--csv")) == en_csv, f"{table} : --csv n'est pas le format par défaut")
    en_json = json.loads(exporte(table, "--json"))
    entete, rangs = en_csv[0], en_csv[1:]
    verifie(len(rangs) == len(en_json) and len(rangs) > 0, f"{table} : {len(rangs)} lignes CSV, {len(en_json)} JSON")
    for rang, objet in zip(rangs, en_json):
        verifie(list(objet.keys()) == entete, f"{table} : colonnes JSON {list(objet.keys())} != {entete}")
        for nom, valeur in zip(entete, rang):
            attendu = "" if objet[nom] is None else str(objet[nom])
            verifie(valeur == attendu, f"{table} {nom} : CSV {valeur!r}, JSON {objet[nom]!r}")

joueurs = lignes_csv(exporte("--players"))
verifie(joueurs[0][:3] == ["Joueur", "Pseudo", "Nom"], f"en-tête des joueurs : {joueurs[0]}")
pseudos = {r[0]: r[1] for r in joueurs[1:]}
verifie(sorted(pseudos, key=int) == ["1", "3", "4", "6", "7", "8"], f"joueurs connus : {sorted(pseudos)}")
verifie(pseudos.get("3") == PSEUDO, f"pseudo relu : {pseudos.get('3')!r}")
verifie(pseudos.get("1") == "Aldébaran", f"pseudo du joueur 1 : {pseudos.get('1')!r}")

scores = lignes_csv(exporte("--scores"))
entete = scores[0]
verifie(entete == ["Tour", "Joueur", "Pseudo", "Score", "Mondes", "Population", "Industries", "Flottes"],
        f"en-tête des scores : {entete}")
rangs = [dict(zip(entete, r)) for r in scores[1:]]
verifie(len(rangs) == 11 * 6, f"{len(rangs)} lignes de scores au lieu de 66")
verifie(sorted({r["Tour"] for r in rangs}, key=int) == [str(t) for t in range(11)], "tours 0 à 10")
moi = [r for r in rangs if r["Joueur"] == "1" and r["Tour"] == "10"]
verifie(moi and moi[0]["Score"] == "821" and moi[0]["Mondes"] == "4", f"joueur 1 au tour 10 : {moi}")
verifie(all(r["Score"] == "" for r in rangs if r["Joueur"] != "1"), "le score d'un autre joueur est inconnu")
verifie(all(r["Pseudo"] == PSEUDO for r in rangs if r["Joueur"] == "3"), "pseudo du joueur 3 dans les scores")

for e in echecs:
    print(e, file=sys.stderr)
sys.exit(1 if echecs else 0)
