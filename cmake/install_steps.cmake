# SPDX-License-Identifier: GPL-3.0-or-later
# The steps of `cmake --install` (and so of CPack) that need the prefix of that install, which
# the build does not know: included by the install script, where CMAKE_INSTALL_PREFIX,
# DESTDIR and CMAKE_INSTALL_DO_STRIP are those of the install at hand.
include(${CMAKE_CURRENT_LIST_DIR}/desktop_entry.cmake)

# denkfalke_installed_path(PATH OUT): PATH, relative to the prefix or absolute, as an absolute
# path without DESTDIR (the path on the machine the game runs on).
function(denkfalke_installed_path path out)
  cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# denkfalke_strip_unneeded_sections(STRIP FILE): on a stripping install (`--strip`, CPack), also
# removes with STRIP the notes and comments that a plain strip leaves in the installed FILE
# (relative to the prefix or absolute), as Debian's dh_strip does.
function(denkfalke_strip_unneeded_sections strip file)
  if(NOT CMAKE_INSTALL_DO_STRIP)
    return()
  endif()
  denkfalke_installed_path("${file}" file)
  execute_process(COMMAND "${strip}" --remove-section=.comment --remove-section=.note
                          "$ENV{DESTDIR}${file}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# denkfalke_install_desktop_entry(TEMPLATE DESTINATION GAME): writes the desktop entry from
# TEMPLATE into the folder DESTINATION, starting the game at GAME (both relative to the prefix
# or absolute), and records it in the install manifest as file(INSTALL) would.
function(denkfalke_install_desktop_entry template destination game)
  denkfalke_installed_path("${destination}" destination)
  denkfalke_installed_path("${game}" game)
  get_filename_component(name "${template}" NAME_WLE)
  set(entry "${destination}/${name}")
  message(STATUS "Installing: $ENV{DESTDIR}${entry}")
  denkfalke_write_desktop_entry("${template}" "$ENV{DESTDIR}${entry}" "${game}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
