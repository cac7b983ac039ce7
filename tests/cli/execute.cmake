# Runs one command of orbutil-cli and checks its exit status and output.
# Variables: PROG, ARGS (the arguments joined by "|"), EXIT (expected status), STDOUT_MATCH and
# STDERR_MATCH (regular expressions, each optional), WORKDIR (optional).
if(NOT DEFINED WORKDIR)
  set(WORKDIR ".")
endif()
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(COMMAND ${PROG} ${ARGS}
  WORKING_DIRECTORY ${WORKDIR}
  RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreur)
if(NOT statut STREQUAL EXIT)
  message(FATAL_ERROR "exit status ${statut}, expected ${EXIT}\nstdout: ${sortie}\nstderr: ${erreur}")
endif()
if(DEFINED STDOUT_MATCH AND NOT sortie MATCHES "${STDOUT_MATCH}")
  message(FATAL_ERROR "stdout does not match ${STDOUT_MATCH}:\n${sortie}")
endif()
if(DEFINED STDERR_MATCH AND NOT erreur MATCHES "${STDERR_MATCH}")
  message(FATAL_ERROR "stderr does not match ${STDERR_MATCH}:\n${erreur}")
endif()
