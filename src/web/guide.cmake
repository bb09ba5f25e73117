# The player's guide on the page: its keys, made at build time from the
# guide's one source (doc/guide.*.md), so that the page says what the zip
# and the manual pages say. Included by publish.cmake for the page and by
# tests/web for the test pages.
#
# The guide is plain text with a few marks: "## " a section, "### " a part
# of one, "- KEYS: what they do" a key (lines after it indented by two
# spaces go on with it), other lines paragraphs, a blank line between.

# Closes what is open in `html`: a key's list or a paragraph. A macro, so
# that it changes the caller's `html` and `open`.
macro(voltara_guide_close)
  if(open STREQUAL "dl")
    string(APPEND html "</dd></dl>\n")
  elseif(open STREQUAL "p")
    string(APPEND html "</p>\n")
  endif()
  set(open "")
endmacro()

# voltara_guide_keys(GUIDE OUT): OUT gets the guide's section "Keys" (or
# "Teclas") as HTML: a <h3> per part, a <dl> of its keys, a <p> per
# paragraph.
function(voltara_guide_keys guide out)
  file(READ "${guide}" text)
  # The HTML's own marks escaped; one list item per line, with what CMake
  # would read as list marks kept aside until the end.
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE ";" "@SEMICOLON@" text "${text}")
  string(REPLACE "[" "@OPEN@" text "${text}")
  string(REPLACE "]" "@CLOSE@" text "${text}")
  string(REPLACE "\\" "@BACKSLASH@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(html "")
  set(in_keys FALSE)
  set(open "")  # what is open: "", "dl" (in a key), or "p"
  foreach(line IN LISTS lines)
    if(line MATCHES "^## (.*)$")
      set(in_keys FALSE)
      if(CMAKE_MATCH_1 STREQUAL "Keys" OR CMAKE_MATCH_1 STREQUAL "Teclas")
        set(in_keys TRUE)
      endif()
      continue()
    endif()
    if(NOT in_keys)
      continue()
    endif()
    if(line MATCHES "^### (.*)$")
      voltara_guide_close()
      string(APPEND html "<h3>${CMAKE_MATCH_1}</h3>\n")
    elseif(line MATCHES "^- ([^:]+): (.*)$")
      if(open STREQUAL "dl")
        string(APPEND html "</dd>\n")
      else()
        if(open STREQUAL "p")
          string(APPEND html "</p>\n")
        endif()
        string(APPEND html "<dl>\n")
      endif()
      set(open "dl")
      string(APPEND html "<dt>${CMAKE_MATCH_1}</dt><dd>${CMAKE_MATCH_2}")
    elseif(line MATCHES "^  +(.*)$" AND open STREQUAL "dl")
      string(APPEND html " ${CMAKE_MATCH_1}")
    elseif(line STREQUAL "")
      voltara_guide_close()
    elseif(open STREQUAL "p")
      string(APPEND html " ${line}")
    else()
      voltara_guide_close()
      set(open "p")
      string(APPEND html "<p>${line}")
    endif()
  endforeach()
  voltara_guide_close()
  string(REPLACE "@SEMICOLON@" ";" html "${html}")
  string(REPLACE "@OPEN@" "[" html "${html}")
  string(REPLACE "@CLOSE@" "]" html "${html}")
  string(REPLACE "@BACKSLASH@" "\\" html "${html}")
  if(html STREQUAL "")
    message(FATAL_ERROR "${guide} has no section \"## Keys\" or \"## Teclas\"")
  endif()
  set(${out} "${html}" PARENT_SCOPE)
endfunction()

# voltara_guide_into_page(HTML_VAR GUIDE_DIR): the page's marks
# "<!-- GUIA es -->" and "<!-- GUIA en -->" replaced by the keys of
# GUIDE_DIR/guide.es.md and guide.en.md.
function(voltara_guide_into_page html_var guide_dir)
  set(html "${${html_var}}")
  foreach(language es en)
    set(mark "<!-- GUIA ${language} -->")
    string(FIND "${html}" "${mark}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the page has no mark ${mark} for the guide")
    endif()
    voltara_guide_keys("${guide_dir}/guide.${language}.md" keys)
    string(REPLACE "${mark}" "${keys}" html "${html}")
  endforeach()
  set(${html_var} "${html}" PARENT_SCOPE)
endfunction()
