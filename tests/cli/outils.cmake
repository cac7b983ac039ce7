# Helpers of the scripted CLI checks (included by fichiers.cmake and place.cmake).

# Runs orbutil-cli with the arguments; its standard output goes to `sortie`. A failure ends the check.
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
