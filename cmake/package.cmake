# The Debian package, built by CPack from the install rules:
#   voltara_<version>_<arch>.deb, section games, its run-time dependencies
#   found by dpkg-shlibdeps from the binary alone (so no compiler and no test
#   tool), the binary stripped. scripts/package.sh builds it into
#   build/package/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voltara)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Voltara developers <voltara@example.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Second World War flying arcade game for the text terminal
A single-player arcade game for the text terminal, set in the Second World
War, with all its texts in Spanish. You are a recruit who rises through the
ranks by flying four missions for the United States, the Soviet side, the
German side and, last, your own army. In flight your plane moves left and
right near the bottom of an 80-column screen and shoots the enemies that
fall toward it; between flights come menus, briefings, war bonds and
history questions.
.
It needs a terminal of at least 80 columns by 25 rows (24 rows are enough
on a terminal of exactly 24 rows); it shows box-drawing characters in a
UTF-8 locale and adapts to 8, 16 or 256 colours. A short player's guide,
in English and Spanish, comes with the manual pages.")
include(CPack)
