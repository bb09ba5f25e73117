# The player's guide on the page, made at build time from the guide's one
# source (doc/guide.*.md) cut for the page (cmake/guide_cut.cmake), so that
# the page's panel says what is true of the page and nothing of the other
# doors. Included by publish.cmake for the page and by tests/web for the
# test pages.
#
# The guide is plain text with a few marks: "# " its title, "## " a
# section, "### " a part of one, "- " an item of a list (lines after it
# indented by two spaces go on with it), other lines paragraphs, a blank
# line between. In the section of keys ("## Keys", "## Teclas") an item is
# "- KEYS: what they do".

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/guide_cut.cmake")

# Closes what is open in `html`: a list or a paragraph. A macro, so that it
# changes the caller's `html` and `open`.
macro(voltara_guide_close)
  if(open STREQUAL "dl")
    string(APPEND html "</dd></dl>\n")
  elseif(open STREQUAL "ul")
    string(APPEND html "</li></ul>\n")
  elseif(open STREQUAL "p")
    string(APPEND html "</p>\n")
  endif()
  set(open "")
endmacro()

# voltara_guide_html(GUIDE OUT): OUT gets the page's cut of the guide as
# HTML under the panel's own heading: a <h3> per section, a <h4> per part,
# a <dl> of the keys, a <ul> of other items, a <p> per paragraph. The title
# is the panel's.
function(voltara_guide_html guide out)
  voltara_guide_cut("${guide}" web text)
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
  set(keys 0)
  set(open "")  # what is open: "", "dl" (in a key), "ul" (in an item) or "p"
  foreach(line IN LISTS lines)
    if(line MATCHES "^# ")
      continue()
    elseif(line MATCHES "^## (.*)$")
      voltara_guide_close()
      set(in_keys FALSE)
      if(CMAKE_MATCH_1 STREQUAL "Keys" OR CMAKE_MATCH_1 STREQUAL "Teclas")
        set(in_keys TRUE)
      endif()
      string(APPEND html "<h3>${CMAKE_MATCH_1}</h3>\n")
    elseif(line MATCHES "^### (.*)$")
      voltara_guide_close()
      string(APPEND html "<h4>${CMAKE_MATCH_1}</h4>\n")
    elseif(in_keys AND line MATCHES "^- ([^:]+): (.*)$")
      if(open STREQUAL "dl")
        string(APPEND html "</dd>\n")
      else()
        voltara_guide_close()
        string(APPEND html "<dl>\n")
      endif()
      set(open "dl")
      math(EXPR keys "${keys} + 1")
      string(APPEND html "<dt>${CMAKE_MATCH_1}</dt><dd>${CMAKE_MATCH_2}")
    elseif(line MATCHES "^- (.*)$")
      if(open STREQUAL "ul")
        string(APPEND html "</li>\n")
      else()
        voltara_guide_close()
        string(APPEND html "<ul>\n")
      endif()
      set(open "ul")
      string(APPEND html "<li>${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  +(.*)$" AND (open STREQUAL "dl" OR open STREQUAL "ul"))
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
  if(keys EQUAL 0)
    message(FATAL_ERROR "${guide} names no key: no \"- KEYS: ...\" in a section \"## Keys\" or \"## Teclas\"")
  endif()
  set(${out} "${html}" PARENT_SCOPE)
endfunction()

# voltara_guide_into_page(HTML_VAR GUIDE_DIR): the page's marks
# "<!-- GUIA es -->" and "<!-- GUIA en -->" replaced by the page's cut of
# GUIDE_DIR/guide.es.md and guide.en.md.
function(voltara_guide_into_page html_var guide_dir)
  set(html "${${html_var}}")
  foreach(language es en)
    set(mark "<!-- GUIA ${language} -->")
    string(FIND "${html}" "${mark}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the page has no mark ${mark} for the guide")
    endif()
    voltara_guide_html("${guide_dir}/guide.${language}.md" guide)
    string(REPLACE "${mark}" "${guide}" html "${html}")
  endforeach()
  set(${html_var} "${html}" PARENT_SCOPE)
endfunction()
