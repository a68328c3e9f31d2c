# SPDX-License-Identifier: GPL-3.0-or-later
# Where `cmake --install` puts the game, and the Debian package CPack builds from that: the
# binary among the games and its modules, the desktop entry, the icon in every size the artwork
# has, the AppStream metadata, the manual pages, the README, the copyright file and the school
# server's schema; the package adds the changelog. The files in packaging/ carry the
# application id in their names and contents.
include(GNUInstallDirs)

set(DENKFALKE_APP_ID de.denkfalke.Denkfalke07)
set(packaging_dir ${CMAKE_SOURCE_DIR}/packaging)
# GNUInstallDirs has no folder for games; Debian keeps their binaries in /usr/games.
set(DENKFALKE_INSTALL_GAMESDIR games CACHE PATH "Game binaries (games), relative to the prefix")
set(installed_game ${DENKFALKE_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:denkfalke_installed>)

# The game's modules lie in lib/games/denkfalke beside the games' folder (Debian's place for a
# game's own files that depend on the machine), where the game looks for them: the chart module,
# loaded when the progress window opens, and the school server's, loaded when a server is
# configured.
set(module_dir lib/games/denkfalke)
set(game_modules denkfalke_chart denkfalke_server_record)

install(TARGETS denkfalke_installed RUNTIME DESTINATION ${DENKFALKE_INSTALL_GAMESDIR})
install(TARGETS ${game_modules} LIBRARY DESTINATION ${module_dir})
install(CODE "include(\"${CMAKE_CURRENT_LIST_DIR}/install_steps.cmake\")")
install(CODE "denkfalke_strip_unneeded_sections(\"${CMAKE_STRIP}\" \"${installed_game}\")")
foreach(module IN LISTS game_modules)
  install(CODE "denkfalke_strip_unneeded_sections(\"${CMAKE_STRIP}\"
                \"${module_dir}/$<TARGET_FILE_NAME:${module}>\")")
endforeach()
# The school server's schema, for its admin to apply (docs/school-server.md).
install(FILES ${packaging_dir}/postgresql/schema.sql
        DESTINATION ${CMAKE_INSTALL_DATADIR}/denkfalke/postgresql)
# What lintian takes amiss in the package wrongly, each with the reason.
install(FILES ${packaging_dir}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME denkfalke)
install(CODE "denkfalke_install_desktop_entry(\"${packaging_dir}/${DENKFALKE_APP_ID}.desktop.in\"
              \"${CMAKE_INSTALL_DATADIR}/applications\" \"${installed_game}\")")

set(DENKFALKE_SCREENSHOT_URL "" CACHE STRING
    "Web address where the pictures of docs/ are published, for the AppStream screenshots")
set(DENKFALKE_HOMEPAGE_URL "" CACHE STRING
    "The game's home page, for the AppStream metadata and the package; none when empty")
include(${CMAKE_CURRENT_LIST_DIR}/metainfo.cmake)
set(metainfo_file ${CMAKE_BINARY_DIR}/packaging/${DENKFALKE_APP_ID}.metainfo.xml)
denkfalke_write_metainfo(${packaging_dir}/${DENKFALKE_APP_ID}.metainfo.xml.in ${metainfo_file}
                         "${DENKFALKE_SCREENSHOT_URL}" "${DENKFALKE_HOMEPAGE_URL}")
install(FILES ${metainfo_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# resources/icons/100_<size>.png goes to the theme's <size>x<size> folder, its double-size
# copy 100_<size>@2x.png to <size>x<size>@2, where the theme looks for scale 2.
file(GLOB icon_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/icons/100_*.png)
foreach(icon_file IN LISTS icon_files)
  get_filename_component(icon_name ${icon_file} NAME)
  if(NOT icon_name MATCHES "^100_([0-9]+)(@2x)?\\.png$")
    message(FATAL_ERROR "Unexpected icon file name: ${icon_name}")
  endif()
  set(theme_folder "${CMAKE_MATCH_1}x${CMAKE_MATCH_1}")
  if(CMAKE_MATCH_2)
    string(APPEND theme_folder "@2")
  endif()
  install(FILES ${icon_file}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${theme_folder}/apps
          RENAME ${DENKFALKE_APP_ID}.png)
endforeach()

# The manual pages (English, and German for German locales) are installed compressed as
# Debian wants them: gzip -9n, without name and time stamp, so that two builds of the same
# source give the same package. They are built with the installed game.
set(docs_dir ${CMAKE_BINARY_DIR}/packaging/docs)
set(compressed_docs "")
# denkfalke_compress_doc(SOURCE OUTPUT): OUTPUT (without .gz) is SOURCE compressed.
function(denkfalke_compress_doc source output)
  add_custom_command(OUTPUT ${output}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    COMMAND gzip -9nf ${output}
    DEPENDS ${source}
    VERBATIM)
  set(compressed_docs ${compressed_docs} ${output}.gz PARENT_SCOPE)
endfunction()
denkfalke_compress_doc(${packaging_dir}/denkfalke.6 ${docs_dir}/man6/denkfalke.6)
denkfalke_compress_doc(${packaging_dir}/de/denkfalke.6 ${docs_dir}/de/man6/denkfalke.6)
add_custom_target(denkfalke_installed_docs ALL DEPENDS ${compressed_docs})
add_dependencies(denkfalke_installed denkfalke_installed_docs)

install(FILES ${docs_dir}/man6/denkfalke.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${docs_dir}/de/man6/denkfalke.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man6)
# The README, to which the menu's welcome message points, stays uncompressed under its own
# name, so that the name the message gives finds it.
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${packaging_dir}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `make package`: a Debian package. dpkg-shlibdeps finds the libraries the binary and its
# modules link against (libpq5 through the school server's module, a small library that the
# game loads only when a server is configured); what Qt loads at run time (the platform plugins,
# its German texts) and the font the windows are laid out with are named here. Its maintainer is
# the packager (packager.cmake), who also signs the changelog put into it
# (package_changelog.cmake).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME denkfalke)
set(CPACK_PACKAGE_VENDOR "Denkfalke 07")
set(CPACK_DENKFALKE_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_DENKFALKE_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/packager.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_changelog.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Concentration, memory and mental arithmetic for children")
# Lines of at most 80 characters, as Debian asks of a package's description.
set(CPACK_PACKAGE_DESCRIPTION [[A training game for children, told as the programme of a school for
secret detectives. Fifteen exercises in four families train concentration,
memory and mental arithmetic; every round is graded as a German school
grade. All texts of the game are German.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(DENKFALKE_HOMEPAGE_URL)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DENKFALKE_HOMEPAGE_URL}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")
# As Debian's own packages, the package carries a stripped binary (see install_steps.cmake).
set(CPACK_STRIP_FILES ON)
include(CPack)
