# The player's guide cut for one door. doc/guide.en.md and doc/guide.es.md
# hold all that a player reads; each door gets only what is true of it:
#   terminal  the source folder's scripts/play.sh, the Debian package: the
#             guide installed under share/doc/voltara, beside the manual
#             pages (cmake/install.cmake)
#   windows   the zip: COMO-JUGAR.txt and HOW-TO-PLAY.txt (scripts/windows.sh)
#   web       the page's "? Cómo jugar" panel (src/web/build-page.mjs)
#
# In the guide, a line
#   <!-- only: DOOR... -->
# opens lines for those doors alone (one or more, by name), up to a line
#   <!-- end -->
# Each mark stands alone on its line, indented or not, and blocks do not
# nest: Markdown viewers hide the marks, and a reader of the whole guide sees
# every door's lines. The cut leaves out the marks and the other doors'
# lines, and a blank line that this leaves doubled.
#
# As a script:
#   cmake -DGUIDE=doc/guide.en.md -DDOOR=windows -DOUT=<file> -P cmake/guide_cut.cmake
# Included: voltara_guide_cut(GUIDE DOOR OUT_VAR) sets OUT_VAR to the cut.

# The policies of this file alone: include() gives it a scope of its own.
cmake_policy(VERSION 3.20)

set(VOLTARA_GUIDE_DOORS terminal windows web)
string(REPLACE ";" ", " voltara_guide_doors_named "${VOLTARA_GUIDE_DOORS}")

function(voltara_guide_cut guide door out)
  if(NOT door IN_LIST VOLTARA_GUIDE_DOORS)
    message(FATAL_ERROR "the guide has no door \"${door}\": one of ${voltara_guide_doors_named}")
  endif()
  file(READ "${guide}" text)
  # One list item per line, with what CMake would read as list marks kept
  # aside until the end.
  string(REPLACE ";" "@SEMICOLON@" text "${text}")
  string(REPLACE "[" "@OPEN@" text "${text}")
  string(REPLACE "]" "@CLOSE@" text "${text}")
  string(REPLACE "\\" "@BACKSLASH@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(cut "")
  set(number 0)
  set(block "")     # the doors of the open block; "" outside one
  set(opened 0)     # the line that opened it
  set(blank TRUE)   # the cut so far ends in a blank line, or is empty
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^ *<!-- only: ([a-z ]+) -->$")
      if(NOT block STREQUAL "")
        message(FATAL_ERROR "${guide}:${number}: a block opened in the block of line ${opened}")
      endif()
      string(REPLACE " " ";" block "${CMAKE_MATCH_1}")
      list(REMOVE_ITEM block "")
      foreach(name IN LISTS block)
        if(NOT name IN_LIST VOLTARA_GUIDE_DOORS)
          message(FATAL_ERROR "${guide}:${number}: no door \"${name}\": one of ${voltara_guide_doors_named}")
        endif()
      endforeach()
      set(opened ${number})
      continue()
    elseif(line MATCHES "^ *<!-- end -->$")
      if(block STREQUAL "")
        message(FATAL_ERROR "${guide}:${number}: an end with no block open")
      endif()
      set(block "")
      continue()
    elseif(line MATCHES "<!--")
      message(FATAL_ERROR "${guide}:${number}: a mark that is not \"<!-- only: DOOR... -->\" or \"<!-- end -->\"")
    endif()
    if(NOT block STREQUAL "" AND NOT door IN_LIST block)
      continue()
    endif()
    if(line STREQUAL "")
      if(blank)
        continue()
      endif()
      set(blank TRUE)
    else()
      set(blank FALSE)
    endif()
    string(APPEND cut "${line}\n")
  endforeach()
  if(NOT block STREQUAL "")
    message(FATAL_ERROR "${guide}:${opened}: a block with no end")
  endif()
  string(REGEX REPLACE "\n+$" "\n" cut "${cut}")
  string(REPLACE "@SEMICOLON@" ";" cut "${cut}")
  string(REPLACE "@OPEN@" "[" cut "${cut}")
  string(REPLACE "@CLOSE@" "]" cut "${cut}")
  string(REPLACE "@BACKSLASH@" "\\" cut "${cut}")
  set(${out} "${cut}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(var GUIDE DOOR OUT)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "guide_cut.cmake needs -D${var}=...")
    endif()
  endforeach()
  voltara_guide_cut("${GUIDE}" "${DOOR}" cut)
  file(WRITE "${OUT}" "${cut}")
endif()
