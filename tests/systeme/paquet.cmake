# cpack -G DEB on the build tree, then the package's contents and control
# fields read back with dpkg-deb.
set(sortie ${BINAIRES}/test-artefacts/paquet)
file(REMOVE_RECURSE ${sortie})
execute_process(COMMAND ${CPACK} -G DEB --config ${BINAIRES}/CPackConfig.cmake -B ${sortie}
                        -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip
                RESULT_VARIABLE statut OUTPUT_VARIABLE sortie_cpack ERROR_VARIABLE erreurs)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "cpack : ${sortie_cpack}\n${erreurs}")
endif()
file(GLOB paquets ${sortie}/orbutil_*.deb)
list(LENGTH paquets n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "un paquet attendu dans ${sortie}, trouvé : ${paquets}")
endif()
execute_process(COMMAND dpkg-deb --contents ${paquets} OUTPUT_VARIABLE contenu RESULT_VARIABLE statut)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --contents ${paquets}")
endif()
foreach(f usr/bin/orbutil usr/bin/orbutil-cli usr/share/applications/orbutil.desktop
          usr/share/mime/packages/orbutil.xml usr/share/icons/hicolor/scalable/apps/orbutil.svg
          usr/share/metainfo/io.github.orbutil.Orbutil.metainfo.xml
          usr/share/man/man1/orbutil.1 usr/share/man/man1/orbutil-cli.1
          usr/share/bash-completion/completions/orbutil-cli)
  string(REGEX MATCH "\\./${f}\n" trouve "${contenu}")
  if(NOT trouve)
    message(FATAL_ERROR "${f} absent du paquet :\n${contenu}")
  endif()
endforeach()
# Nothing of the build or the tests goes into the package.
string(REGEX MATCH "_test|orbcore|gtest|include/" intrus "${contenu}")
if(intrus)
  message(FATAL_ERROR "« ${intrus} » dans le paquet :\n${contenu}")
endif()
execute_process(COMMAND dpkg-deb --field ${paquets} Package Version Architecture Depends
                OUTPUT_VARIABLE champs)
execute_process(COMMAND ${CLI} --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "orbutil-cli " "" version "${version}")
foreach(motif "Package: orbutil\n" "Version: ${version}\n" "Architecture: [a-z0-9]+\n"
              "Depends:.*libqt6widgets6" "Depends:.*libqt6charts6" "Depends:.*libpcre2-8-0"
              "Depends:.*qt6-qpa-plugins")
  string(REGEX MATCH "${motif}" trouve "${champs}")
  if(NOT trouve)
    message(FATAL_ERROR "« ${motif} » absent des champs du paquet :\n${champs}")
  endif()
endforeach()
