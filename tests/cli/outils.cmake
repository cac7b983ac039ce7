# Helpers of the scripted end-to-end tests: run orbutil-cli (${CLI}) and
# check its output.

function(lance sortie)
  execute_process(COMMAND "${CLI}" ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "orbutil-cli ${ARGN} : code ${rc}\n${err}")
  endif()
  set(${sortie} "${out}" PARENT_SCOPE)
endfunction()

function(attend texte motif)
  string(REGEX MATCH "${motif}" trouve "${texte}")
  if(NOT trouve)
    message(FATAL_ERROR "« ${motif} » absent de :\n${texte}")
  endif()
endfunction()
