# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the desktop entry from packaging/<id>.desktop.in with the command that starts the
# installed game: its absolute path, since the prefix is known only when installing and the
# games' folder is not on every PATH (root's has none, nor a home prefix's).
# Included by the install, or run as a script:
#   cmake -DTEMPLATE=<in> -DOUTPUT=<out> -DGAME=<absolute path of the game> -P desktop_entry.cmake

# denkfalke_desktop_exec(PATH OUT): PATH written as the Exec key of a desktop entry wants it: a
# path with a blank or another character the key reserves is quoted, and % is doubled.
function(denkfalke_desktop_exec path out)
  if(path MATCHES "[\n\r\t]")
    message(FATAL_ERROR "A desktop entry cannot start a program whose path holds a line break "
                        "or a tab: ${path}")
  endif()
  set(exec "${path}")
  if(exec MATCHES "[ \"'\\\\><~|&;$*?#()`]")
    # Inside the quotes, " ` $ and \ take a backslash.
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
  # The key is a string first: each backslash is written twice.
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  set(${out} "${exec}" PARENT_SCOPE)
endfunction()

# denkfalke_write_desktop_entry(TEMPLATE OUTPUT GAME): the entry for the game at GAME.
function(denkfalke_write_desktop_entry template output game)
  denkfalke_desktop_exec("${game}" DENKFALKE_DESKTOP_EXEC)
  configure_file("${template}" "${output}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  denkfalke_write_desktop_entry("${TEMPLATE}" "${OUTPUT}" "${GAME}")
endif()
