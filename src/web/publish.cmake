# Lays out the page for a web host (cmake -P): every file but the page
# itself and its service worker is named with a hash of its content, so a
# host can cache it for good, and the page and the manifest name them.
# The output folder ends up holding exactly these files.
#
#   -DPAGE=<src/web/page>   the page's sources
#   -DSTAGE=<dir>           the program (voltara.js, voltara.wasm) and the icons
#   -DOUT=<build/web>       the folder a web host serves
#   -DGUIDE=<doc>           the player's guide, whose cut for the page its panel shows
#   -DSCRIPTS=<a.js;b.js>   the page's own scripts, in the order the page
#                           runs them: published as one file, scripts.js
#   -DGAME_VERSION=<1.2.3>  the game's version, from project() in the top
#                           CMakeLists.txt, which the guide's panel shows
cmake_minimum_required(VERSION 3.20)

foreach(var PAGE STAGE OUT GUIDE SCRIPTS GAME_VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "publish.cmake needs -D${var}=...")
  endif()
endforeach()

# The files the page names, and where each comes from.
set(assets
  "${PAGE}/voltara.css"
  "${STAGE}/scripts.js"
  "${STAGE}/voltara.js"
  "${STAGE}/voltara.wasm"
  "${STAGE}/icon.svg"
  "${STAGE}/icon-192.png"
  "${STAGE}/icon-512.png"
  "${STAGE}/icon-maskable-192.png"
  "${STAGE}/icon-maskable-512.png"
)

set(published)
set(renames)

# name.ext -> name.<hash>.ext; `text` gets every quoted reference renamed.
function(hashed_name file out_name)
  file(SHA256 "${file}" sum)
  string(SUBSTRING "${sum}" 0 12 sum)
  get_filename_component(name "${file}" NAME)
  string(FIND "${name}" "." dot)
  string(SUBSTRING "${name}" 0 ${dot} stem)
  string(SUBSTRING "${name}" ${dot} -1 ext)
  set(${out_name} "${stem}.${sum}${ext}" PARENT_SCOPE)
endfunction()

function(rename_references text_var)
  set(text "${${text_var}}")
  foreach(pair ${renames})
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    string(REPLACE "\"${from}\"" "\"${to}\"" text "${text}")
  endforeach()
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${OUT}")

# The page's scripts as one file: each keeps to its own function, so that
# one after the other they run as they do as separate scripts. A browser
# that asks for one file instead of eight starts the game sooner, most of
# all from a host that serves one request at a time per connection.
set(bundle "")
foreach(script ${SCRIPTS})
  file(READ "${PAGE}/${script}" code)
  string(APPEND bundle "${code}")
endforeach()
file(WRITE "${STAGE}/scripts.js.tmp" "${bundle}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${STAGE}/scripts.js.tmp" "${STAGE}/scripts.js")
file(REMOVE "${STAGE}/scripts.js.tmp")

# The page names the one file where the first script stood.
function(page_scripts_as_one text_var)
  set(text "${${text_var}}")
  list(GET SCRIPTS 0 first)
  foreach(script ${SCRIPTS})
    set(tag "<script defer src=\"${script}\"></script>")
    string(FIND "${text}" "${tag}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "publish.cmake: the page does not name ${script}")
    endif()
    if(script STREQUAL first)
      string(REPLACE "${tag}" "<script defer src=\"scripts.js\"></script>" text "${text}")
    else()
      string(REPLACE "${tag}\n" "" text "${text}")
    endif()
  endforeach()
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# Writes `content` to OUT/name, touching the file only when it differs.
function(publish_text name content_var)
  file(WRITE "${OUT}/${name}.tmp" "${${content_var}}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}/${name}.tmp" "${OUT}/${name}")
  file(REMOVE "${OUT}/${name}.tmp")
  set(published ${published} "${name}" PARENT_SCOPE)
endfunction()

foreach(file ${assets})
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "publish.cmake: ${file} is missing")
  endif()
  get_filename_component(name "${file}" NAME)
  hashed_name("${file}" hashed)
  list(APPEND renames "${name}=${hashed}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${OUT}/${hashed}")
  # A host serves files; none of them is a program to run on it.
  file(CHMOD "${OUT}/${hashed}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND published "${hashed}")
endforeach()

# The manifest names the icons; the page names the manifest.
file(READ "${PAGE}/voltara.webmanifest" manifest)
rename_references(manifest)
string(SHA256 sum "${manifest}")
string(SUBSTRING "${sum}" 0 12 sum)
set(hashed "voltara.${sum}.webmanifest")
list(APPEND renames "voltara.webmanifest=${hashed}")
publish_text("${hashed}" manifest)

file(READ "${PAGE}/index.html" html)
page_scripts_as_one(html)
rename_references(html)
include("${CMAKE_CURRENT_LIST_DIR}/guide.cmake")
voltara_guide_into_page(html "${GUIDE}")
string(FIND "${html}" "<!-- VERSION -->" at)
if(at EQUAL -1)
  message(FATAL_ERROR "publish.cmake: the page has no place for its version (<!-- VERSION -->)")
endif()
string(REPLACE "<!-- VERSION -->" "${GAME_VERSION}" html "${html}")
publish_text("index.html" html)

# The service worker keeps every file of this version; its own name stays,
# so that a browser finds the next version at the same address. The page
# itself has no hash in its name: its text counts in the worker's version,
# so that a new page (a new version number, a new guide) with the same
# program is kept anew too.
list(SORT published)
set(kept "")
foreach(name ${published})
  string(APPEND kept "  './${name}',\n")
endforeach()
string(SHA256 version "${kept}${html}")
string(SUBSTRING "${version}" 0 12 version)
file(READ "${PAGE}/servicio.js" worker)
string(REPLACE "  /* FILES */\n" "${kept}" worker "${worker}")
string(REPLACE "/* VERSION */" "${version}" worker "${worker}")
publish_text("servicio.js" worker)

# Nothing else: files of an older build go.
file(GLOB present RELATIVE "${OUT}" "${OUT}/*")
foreach(name ${present})
  list(FIND published "${name}" at)
  if(at EQUAL -1)
    file(REMOVE_RECURSE "${OUT}/${name}")
  endif()
endforeach()
