# End-to-end checks of import-extract that write a file: the game is copied
# into a folder of its own first. Run with -DCLI=<orbutil-cli>
# -DDATA=<tests/data> -DTMP=<folder> -DCAS=<case>.
include(${CMAKE_CURRENT_LIST_DIR}/outils.cmake)

file(REMOVE_RECURSE "${TMP}")
file(MAKE_DIRECTORY "${TMP}")
file(COPY "${DATA}/histo/HIS0202.orx" DESTINATION "${TMP}")
set(partie "${TMP}/HIS0202.orx")
set(extrait "${DATA}/extrait/photo.txt")


if(CAS STREQUAL "sauve")
  # Two lines of the extract cannot be read: the rest is saved, status 1 says so.
  execute_process(COMMAND "${CLI}" import-extract "${partie}" "${extrait}" --name Rouge=1 --name Vert=3 --save
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "code ${rc}, 1 attendu\n${out}\n${err}")
  endif()
  attend("${out}" "^Erreurs :\nLigne 8 : [^\n]*\nLigne 9 : [^\n]*\nJoueurs inconnus :\nEnregistré : ${TMP}/HIS0202_1.orx\n$")
  execute_process(COMMAND "${CLI}" report "${TMP}/HIS0202_1.orx" OUTPUT_VARIABLE cr RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "report : code ${rc}")
  endif()
  attend("${cr}" "Vous connaissez de nom :\n\"Rouge\":1 \"Vert\":3 \n")
  attend("${cr}" "\"Château\"\nM_3    \\(2,4\\) \"Rouge\" \\[I=2/6\\]=3 P=15\\(40\\) MP=4 E=2/8\n")
  attend("${cr}" "\n       F_2    \"Vert\" \\[\\?\\]=4\\+2T du M_4\n              T_7   <La statue perdue>\n")
  attend("${cr}" "\n      {F_1    \"Rouge\" du M_\\? vers M_4}\n")
elseif(CAS STREQUAL "inconnus_restants" OR CAS STREQUAL "numero_pris")
  if(CAS STREQUAL "numero_pris")
    set(noms --name Vert=3 --name Rouge=2)
  else()
    set(noms --name Rouge=1)
  endif()
  execute_process(COMMAND "${CLI}" import-extract "${partie}" "${extrait}" ${noms} --save
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "code ${rc}, 1 attendu\n${out}\n${err}")
  endif()
  if(CAS STREQUAL "numero_pris")
    attend("${err}" "Erreur : le numéro de joueur 2 est déjà affecté à Bleu")
  else()
    attend("${out}" "Joueurs inconnus :\nVert\n$")
    attend("${err}" "des joueurs restent inconnus, rien n'est enregistré")
  endif()
  if(EXISTS "${TMP}/HIS0202_1.orx")
    message(FATAL_ERROR "un fichier a été écrit malgré les joueurs inconnus")
  endif()
endif()
