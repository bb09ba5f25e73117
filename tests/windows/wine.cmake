# The Windows build's tests run under wine, on this machine: GoogleTest built
# for Windows from its sources, and every test program started through wine
# in a scratch prefix of this build's own.

# GoogleTest from the sources that Debian's libgtest-dev ships.
set(VOLTARA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built here for Windows")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VOLTARA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

find_program(VOLTARA_WINE NAMES wine wine64 wine-stable REQUIRED)
find_program(VOLTARA_WINESERVER NAMES wineserver wineserver-stable PATHS /usr/lib/wine REQUIRED)
set(VOLTARA_WINEPREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "The scratch wine prefix the tests run in")
# No debug chatter, and no offer to download .NET or a browser engine.
set(VOLTARA_WINE_ENV WINEPREFIX=${VOLTARA_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)

# The real-terminal helpers (tests/terminal/lib.sh) start each program under
# the launcher, a program of this machine's that records how it ended: a
# build for Windows cannot make it, so a native project of its own
# (launcher/) is built beside this one.
include(ExternalProject)
set(launcher_dir ${CMAKE_BINARY_DIR}/launcher)
ExternalProject_Add(voltara_launcher
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/launcher
  BINARY_DIR ${launcher_dir}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  BUILD_ALWAYS TRUE
  INSTALL_COMMAND ""
  TEST_COMMAND "")
set(VOLTARA_LAUNCHER ${launcher_dir}/launcher)
list(APPEND VOLTARA_WINE_ENV VOLTARA_LAUNCHER=${VOLTARA_LAUNCHER})

# Test programs named by their target run through wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${VOLTARA_WINE})

# The prefix is made once, before the first test; the wine server is
# stopped after the last, whatever became of the tests.
add_test(NAME windows.wine_prefix
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wine_prefix.sh ${VOLTARA_WINE} ${VOLTARA_WINESERVER})
set_tests_properties(windows.wine_prefix PROPERTIES
  FIXTURES_SETUP wine ENVIRONMENT "${VOLTARA_WINE_ENV}" TIMEOUT 300)
add_test(NAME windows.wine_stop COMMAND bash -c "\"$0\" -k; \"$0\" -w; exit 0" ${VOLTARA_WINESERVER})
set_tests_properties(windows.wine_stop PROPERTIES
  FIXTURES_CLEANUP wine ENVIRONMENT "${VOLTARA_WINE_ENV}" TIMEOUT 60)

# voltara_wine_test(TARGET [TIMEOUT]): the test program as one test, run
# under wine. One wine start per program, not per test case: each costs a
# good part of a second.
function(voltara_wine_test name)
  set(timeout 300)
  if(ARGC GREATER 1)
    set(timeout ${ARGV1})
  endif()
  add_test(NAME windows.${name} COMMAND ${name})
  set_tests_properties(windows.${name} PROPERTIES
    FIXTURES_REQUIRED wine ENVIRONMENT "${VOLTARA_WINE_ENV}" TIMEOUT ${timeout})
endfunction()
