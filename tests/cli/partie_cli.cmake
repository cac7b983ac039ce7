# A new game, one referee turn with an order file, two turns of self-play.
# Run with -DCLI=<orbutil-cli> -DWORK=<folder>.
file(REMOVE_RECURSE "${WORK}")

include(${CMAKE_CURRENT_LIST_DIR}/outils.cmake)

lance(n newgame --name Cli --players 3 --worlds 20 --dir "${WORK}" --seed 5 --final-turn 3)
attend("${n}" "Partie Cli : 3 joueurs, 20 mondes, carte 8x8, graine 5\n[^\n]*/Cli00.ork\n[^\n]*/Cli0100.ORX\n")
file(WRITE "${WORK}/CLIO0201.txt" "Z\nZ 99999\n")
lance(r referee "${WORK}" --seed 9)
attend("${r}" "Tour 1 : [^\n]*/Cli01.ork\nJoueur 01 : 0 ordres lus, 0 refusés \\(pas de fichier d'ordres\\)\nJoueur 02 : 2 ordres lus, 1 refusés\n")
lance(s selfplay "${WORK}" --turns 2 --seed 9)
attend("${s}" "Tour 2 : [^\n]*/Cli02.ork\nTour 3 : [^\n]*/Cli03.ork\n")
foreach(f Cli03.ork Cli0103.ORX Cli0303.ORX CliR0103.txt CliR0303.txt)
  if(NOT EXISTS "${WORK}/${f}")
    message(FATAL_ERROR "${f} manque")
  endif()
endforeach()
lance(d dump "${WORK}/Cli03.ork")
attend("${d}" "\"Tour\":3,")
# The final turn is reached.
execute_process(COMMAND "${CLI}" selfplay "${WORK}" --turns 1 ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "La partie Cli est terminée : le tour 3 était le dernier")
  message(FATAL_ERROR "tour après le dernier : code ${rc}, ${err}")
endif()
