# The AppStream metadata and the desktop entry as the system's validators see them.
if(APPSTREAMCLI)
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --strict ${METAINFO}
                RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate ${METAINFO} :\n${sortie}${erreurs}")
endif()
file(READ ${METAINFO} texte)
foreach(motif "<summary>[^<]+</summary>" "<summary xml:lang=\"fr\">[^<]+</summary>"
              "<screenshot type=\"default\">" "<image>https://[^<]+\\.png</image>"
              "<launchable type=\"desktop-id\">orbutil.desktop</launchable>" "<release version=\"${VERSION}\"")
  string(REGEX MATCH "${motif}" trouve "${texte}")
  if(NOT trouve)
    message(FATAL_ERROR "« ${motif} » absent de ${METAINFO}")
  endif()
endforeach()
endif()
if(DESKTOP_VALIDATE)
execute_process(COMMAND ${DESKTOP_VALIDATE} ${DESKTOP}
                RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT statut EQUAL 0 OR sortie OR erreurs)
  message(FATAL_ERROR "desktop-file-validate ${DESKTOP} :\n${sortie}${erreurs}")
endif()
endif()
