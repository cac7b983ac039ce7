"""The usage of orbutil-cli, its manual page and its bash completion tell the
same commands and options: aide_man_completion.py ORBUTIL_CLI MAN_PAGE COMPLETION"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

cli, page, completion = sys.argv[1:4]
echecs = []

aide = subprocess.run([cli, "--help"], capture_output=True, text=True)
if aide.returncode != 0 or aide.stderr:
    sys.exit(f"--help : code {aide.returncode}, erreur {aide.stderr!r}")
# "  name args   text": the command, then the options it takes.
commandes = {}
for ligne in aide.stdout.splitlines():
    m = re.match(r"  ([a-z][a-z-]+) (.*)", ligne)
    if m:
        commandes.setdefault(m.group(1), set()).update(re.findall(r"--[a-z][a-z-]*", m.group(2)))
if len(commandes) < 20:
    sys.exit(f"trop peu de commandes dans --help : {sorted(commandes)}")

# Each command's own --help is its line of the general usage, on stdout.
for nom in commandes:
    r = subprocess.run([cli, nom, "--help"], capture_output=True, text=True)
    if r.returncode != 0 or not r.stdout.startswith("usage : orbutil-cli " + nom) or r.stderr:
        echecs.append(f"{nom} --help : code {r.returncode}, sortie {r.stdout!r}")

# The manual page as man shows it, without a single warning.
if shutil.which("man"):
    env = dict(os.environ, MANWIDTH="200", LC_ALL="C.UTF-8")
    r = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True, env=env)
    if r.returncode != 0 or r.stderr.strip():
        echecs.append(f"man -l {page} : code {r.returncode}, {r.stderr}")
    texte = r.stdout.replace("\u2010", "-").replace("\u2011", "-")
    for nom, options in commandes.items():
        if not re.search(rf"^\s+{re.escape(nom)}\b", texte, re.M):
            echecs.append(f"la page de manuel ne décrit pas la commande {nom}")
        for o in options:
            if o not in texte:
                echecs.append(f"la page de manuel ne cite pas l'option {o} de {nom}")

# The completion offers every command, and each command's options.
def complete(*mots):
    script = (f'source "{completion}"\n'
              f'COMP_WORDS=({" ".join(repr(m) for m in mots)}); COMP_CWORD={len(mots) - 1}\n'
              '_orbutil_cli; printf "%s\\n" "${COMPREPLY[@]}"\n')
    r = subprocess.run(["bash", "--norc", "-c", script], capture_output=True, text=True, cwd=dossier)
    if r.returncode != 0 or r.stderr:
        echecs.append(f"completion {mots} : {r.stderr}")
    return set(filter(None, r.stdout.splitlines()))

with tempfile.TemporaryDirectory() as dossier:
    for f in ("DEMO0110.ORX", "demo09.ork", "ordres.TXT", "notes.md", "plan.png"):
        open(os.path.join(dossier, f), "w").close()
    os.mkdir(os.path.join(dossier, "partie"))
    premiers = complete("orbutil-cli", "")
    for nom in commandes:
        if nom not in premiers:
            echecs.append(f"la complétion ne propose pas la commande {nom}")
        if commandes[nom] - complete("orbutil-cli", nom, "--"):
            echecs.append(f"options de {nom} absentes de la complétion : {commandes[nom] - complete('orbutil-cli', nom, '--')}")
    cas = [
        (("orbutil-cli", "exp"), {"export"}),
        (("orbutil-cli", "export", ""), {"DEMO0110.ORX", "demo09.ork", "partie"}),
        (("orbutil-cli", "prepare", "DEMO0110.ORX", ""), {"ordres.TXT", "partie"}),
        (("orbutil-cli", "map", "DEMO0110.ORX", "--png", ""), {"plan.png", "partie"}),
        (("orbutil-cli", "report", "DEMO0110.ORX", "--encoding", ""), {"utf-8", "cp1252"}),
        (("orbutil-cli", "referee", ""), {"partie"}),
        (("orbutil-cli", "export", "DEMO0110.ORX", "--s"), {"--scores"}),
        (("orbutil-cli", "eval", "--seed", ""), set()),
    ]
    for mots, attendu in cas:
        obtenu = complete(*mots)
        if obtenu != attendu:
            echecs.append(f"complétion de {mots} : {sorted(obtenu)} au lieu de {sorted(attendu)}")

for e in echecs:
    print(e, file=sys.stderr)
sys.exit(1 if echecs else 0)
