# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the AppStream metadata from packaging/<id>.metainfo.xml.in with the screenshots of
# docs/ and the home page filled in. Software centres fetch screenshots from the web only, so
# they are listed when the address where docs/ is published is known, and left out without
# it; the home page is named only when one is given.
# Included by the build, or run as a script:
#   cmake -DTEMPLATE=<in> -DOUTPUT=<out> -DSCREENSHOT_URL=<address of docs/>
#         -DHOMEPAGE_URL=<home page> -P metainfo.cmake

# The screenshots in docs/, each "file|English caption|German caption"; the first is the one
# a software centre shows first.
set(DENKFALKE_SCREENSHOTS
    "menu.png|The main menu with its fifteen exercises|Das Hauptmenü mit den fünfzehn Übungen"
    "arithmetic.png|Mental arithmetic: Rechenübung 1|Kopfrechnen: Rechenübung 1"
    "memory.png|Memory: find the pairs|Memory: finde die Paare"
    "words.png|Word retention: remember the words|Merkfähigkeit: merke dir die Wörter"
    "progress.png|Progress: every round kept, charted before its grades|Fortschritt: jede Runde festgehalten, im Diagramm vor den Noten")

# denkfalke_xml_text(TEXT OUT): TEXT with the characters XML reserves written as entities.
function(denkfalke_xml_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# denkfalke_write_metainfo(TEMPLATE OUTPUT SCREENSHOT_URL HOMEPAGE_URL): either address may be
# empty.
function(denkfalke_write_metainfo template output screenshot_url homepage_url)
  set(DENKFALKE_METAINFO_HOMEPAGE "")
  if(homepage_url)
    denkfalke_xml_text("${homepage_url}" homepage)
    set(DENKFALKE_METAINFO_HOMEPAGE "  <url type=\"homepage\">${homepage}</url>\n")
  endif()
  set(DENKFALKE_METAINFO_SCREENSHOTS "")
  if(screenshot_url)
    string(REGEX REPLACE "/+$" "" base "${screenshot_url}")
    denkfalke_xml_text("${base}" base)
    set(block "  <screenshots>\n")
    set(kind " type=\"default\"")
    foreach(entry IN LISTS DENKFALKE_SCREENSHOTS)
      string(REPLACE "|" ";" fields "${entry}")
      list(GET fields 0 file)
      list(GET fields 1 caption)
      list(GET fields 2 german_caption)
      string(APPEND block
             "    <screenshot${kind}>\n"
             "      <caption>${caption}</caption>\n"
             "      <caption xml:lang=\"de\">${german_caption}</caption>\n"
             "      <image>${base}/${file}</image>\n"
             "    </screenshot>\n")
      set(kind "")
    endforeach()
    string(APPEND block "  </screenshots>\n")
    set(DENKFALKE_METAINFO_SCREENSHOTS "${block}")
  endif()
  configure_file(${template} ${output} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  denkfalke_write_metainfo("${TEMPLATE}" "${OUTPUT}" "${SCREENSHOT_URL}" "${HOMEPAGE_URL}")
endif()
