# Installed as Debian's games are: the program in games/ under the prefix
# (/usr/games), the manual pages in section 6, English and Spanish (under
# es/, for the game speaks Spanish), and under share/doc/voltara the
# player's guide in both languages (the one source's cut for the terminal,
# cmake/guide_cut.cmake: how-to-play.md.gz, como-jugar.md.gz), the
# copyright file with the licence, and the changelog. The README is the
# developers' and stays out. Nothing else: the game reads and writes no
# files.
include(GNUInstallDirs)
set(VOLTARA_INSTALL_GAMESDIR games CACHE STRING "Where the program goes, under the prefix")

# The changelog's latest entry must name the project's version, which the
# package takes from here.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog voltara_changelog_top LIMIT_COUNT 1)
if(NOT voltara_changelog_top MATCHES "^voltara \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${voltara_changelog_top}', "
                      "not an entry for version ${PROJECT_VERSION}")
endif()

# Manual pages, the guide and the changelog are compressed as Debian keeps
# them: at the highest level, and with no file name or time in the header,
# so that two builds give the same bytes.
find_program(VOLTARA_GZIP gzip REQUIRED)
set(voltara_doc ${CMAKE_CURRENT_BINARY_DIR}/doc)
configure_file(man/voltara.6.in ${voltara_doc}/en/voltara.6 @ONLY)
configure_file(man/es/voltara.6.in ${voltara_doc}/es/voltara.6 @ONLY)
configure_file(packaging/changelog ${voltara_doc}/changelog COPYONLY)
foreach(entry en:how-to-play es:como-jugar)
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 language)
  list(GET entry 1 name)
  add_custom_command(
    OUTPUT ${voltara_doc}/${name}.md
    COMMAND ${CMAKE_COMMAND} -DGUIDE=${PROJECT_SOURCE_DIR}/doc/guide.${language}.md -DDOOR=terminal
            -DOUT=${voltara_doc}/${name}.md -P ${PROJECT_SOURCE_DIR}/cmake/guide_cut.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/guide.${language}.md ${PROJECT_SOURCE_DIR}/cmake/guide_cut.cmake
    COMMENT "Cutting the ${language} guide for the terminal"
    VERBATIM)
endforeach()
set(voltara_compressed)
foreach(file en/voltara.6 es/voltara.6 changelog how-to-play.md como-jugar.md)
  add_custom_command(
    OUTPUT ${voltara_doc}/${file}.gz
    COMMAND ${VOLTARA_GZIP} -9 -n -k -f ${voltara_doc}/${file}
    DEPENDS ${voltara_doc}/${file}
    COMMENT "Compressing ${file}"
    VERBATIM)
  list(APPEND voltara_compressed ${voltara_doc}/${file}.gz)
endforeach()
add_custom_target(voltara_doc ALL DEPENDS ${voltara_compressed})
# So that a build of the program alone can be installed too.
add_dependencies(voltara voltara_doc)

install(TARGETS voltara RUNTIME DESTINATION ${VOLTARA_INSTALL_GAMESDIR})
install(FILES ${voltara_doc}/en/voltara.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${voltara_doc}/es/voltara.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/es/man6)
install(FILES ${voltara_doc}/how-to-play.md.gz ${voltara_doc}/como-jugar.md.gz packaging/copyright
              ${voltara_doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
