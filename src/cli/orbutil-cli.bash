# bash completion for orbutil-cli: commands, their options, and files by
# what each argument expects (data files .orx/.ork, order and report texts,
# images, folders).

_orbutil_cli_fichiers() {
  # Files whose name ends in one of the extensions, in lower or upper case
  # (game files come from Windows), and folders. The shell's own extglob
  # setting is put back as it was.
  local exts="$1" cur="$2" motif="" e extglob_avant
  for e in ${exts//|/ }; do motif+="${motif:+|}$e|${e^^}"; done
  extglob_avant=$(shopt -p extglob)
  shopt -s extglob
  local IFS=$'\n'
  COMPREPLY+=($(compgen -d -- "$cur"))
  COMPREPLY+=($(compgen -f -X "!*.@($motif)" -- "$cur"))
  eval "$extglob_avant"
  compopt -o filenames 2>/dev/null
}

_orbutil_cli() {
  local cur="${COMP_WORDS[COMP_CWORD]}" prev="${COMP_WORDS[COMP_CWORD-1]}"
  local commandes="dump save history order orders-check eval report routes map combat popsim fleets
    prepare send fetch verify version-check place skeleton complete-move highlight newgame referee selfplay
    import-extract export"
  COMPREPLY=()

  if [ "$COMP_CWORD" -eq 1 ]; then
    COMPREPLY=($(compgen -W "$commandes --help --version" -- "$cur"))
    return 0
  fi
  local cmd="${COMP_WORDS[1]}" options=""
  case "$cmd" in
    dump|history) options="" ;;
    save) options="--player --dir --name --replace" ;;
    order) options="--data --author" ;;
    orders-check) options="--data" ;;
    eval) options="--orders --stop --simulate --seed --out --replace --log" ;;
    report) options="--player --previous --world --short --encoding" ;;
    routes) options="--dep --danger" ;;
    map) options="--png --pdf --mode --size --center --width --height" ;;
    combat) options="--att --vc --vt --def --car --cargo --vcdef --vtdef --embuscade --fuite" ;;
    popsim) options="--turn" ;;
    fleets) options="--mine --neutral --alien --sort" ;;
    prepare) options="--server --clipboard --set" ;;
    send) options="--server --ca --set" ;;
    fetch) options="--server --ca" ;;
    verify|complete-move) options="--dep" ;;
    version-check) options="--url --proxy" ;;
    place) options="--optimise --save" ;;
    skeleton) options="--report --set" ;;
    newgame) options="--name --players --worlds --dir --size --seed --final-turn" ;;
    referee) options="--seed" ;;
    selfplay) options="--turns --seed" ;;
    import-extract) options="--name --save" ;;
    export) options="--worlds --fleets --players --scores --csv --json" ;;
    *) return 0 ;;
  esac
  options="$options --help"

  # The value of an option.
  case "$prev" in
    --data|--previous|--out) _orbutil_cli_fichiers "orx|ork" "$cur"; return 0 ;;
    --orders|--report) _orbutil_cli_fichiers "txt" "$cur"; return 0 ;;
    --png) _orbutil_cli_fichiers "png" "$cur"; return 0 ;;
    --pdf) _orbutil_cli_fichiers "pdf" "$cur"; return 0 ;;
    --ca) _orbutil_cli_fichiers "pem|crt" "$cur"; return 0 ;;
    --dir) COMPREPLY=($(compgen -d -- "$cur")); compopt -o filenames 2>/dev/null; return 0 ;;
    --encoding) COMPREPLY=($(compgen -W "utf-8 cp1252" -- "$cur")); return 0 ;;
    --mode) COMPREPLY=($(compgen -W "no_monde militaire economique explo flottes industries tresors mp" -- "$cur")); return 0 ;;
    --set) COMPREPLY=($(compgen -W "EnleveComment= RetourLigne= TailleLigne= CRDansOrdres= Ordres_Flottes= Ordres_Traces= Ordres_RapForce=" -- "$cur")); compopt -o nospace 2>/dev/null; return 0 ;;
    --player|--author|--stop|--seed|--world|--dep|--danger|--size|--center|--width|--height|--att|--vc|--vt|--def|--car|--cargo|--vcdef|--vtdef|--turn|--sort|--name|--players|--worlds|--final-turn|--turns|--url|--proxy|--server)
      # A number or a name: nothing to offer, except the flags that share a name.
      case "$cmd:$prev" in
        export:--worlds|export:--players|prepare:--server) ;;
        *) return 0 ;;
      esac ;;
  esac

  if [[ "$cur" == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return 0
  fi
  # Positional arguments: the commands on a folder take folders, the others
  # a data file first, then an order or extract text.
  local n=0 i
  for ((i = 2; i < COMP_CWORD; i++)); do
    [[ "${COMP_WORDS[i]}" == -* ]] && continue
    [[ "${COMP_WORDS[i-1]}" =~ ^--(player|dir|name|data|author|orders|stop|seed|out|previous|world|encoding|dep|danger|png|pdf|mode|size|center|width|height|turn|sort|set|ca|report|url|proxy|players|final-turn|turns)$ ]] && continue
    n=$((n + 1))
  done
  case "$cmd" in
    referee|selfplay) COMPREPLY=($(compgen -d -- "$cur")); compopt -o filenames 2>/dev/null ;;
    combat|popsim|highlight|order|version-check|newgame) ;;
    orders-check) _orbutil_cli_fichiers "txt" "$cur" ;;
    *)
      if [ "$n" -eq 0 ]; then _orbutil_cli_fichiers "orx|ork" "$cur"
      elif [[ "$cmd" =~ ^(prepare|send|verify|import-extract)$ ]] && [ "$n" -eq 1 ]; then _orbutil_cli_fichiers "txt" "$cur"
      fi ;;
  esac
  return 0
}
complete -F _orbutil_cli orbutil-cli
