# SPDX-License-Identifier: GPL-3.0-or-later
# Where `cmake --install` puts the game, and the Debian package CPack builds from that:
# the binary, the desktop entry, the icon in every size the artwork has, the AppStream
# metadata. The files in packaging/ carry the application id in their names and contents.
include(GNUInstallDirs)

set(DENKFALKE_APP_ID de.denkfalke.Denkfalke07)
set(packaging_dir ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS denkfalke_installed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging_dir}/${DENKFALKE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(DENKFALKE_SCREENSHOT_URL "" CACHE STRING
    "Web address where the pictures of docs/ are published, for the AppStream screenshots")
include(${CMAKE_CURRENT_LIST_DIR}/metainfo.cmake)
set(metainfo_file ${CMAKE_BINARY_DIR}/packaging/${DENKFALKE_APP_ID}.metainfo.xml)
denkfalke_write_metainfo(${packaging_dir}/${DENKFALKE_APP_ID}.metainfo.xml.in ${metainfo_file}
                         "${DENKFALKE_SCREENSHOT_URL}")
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

# `make package`: a Debian package. dpkg-shlibdeps finds the libraries the binary links
# against; what Qt loads at run time (the platform plugins) and the font the windows are
# laid out with are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME denkfalke)
set(CPACK_PACKAGE_VENDOR "Denkfalke 07")
set(CPACK_PACKAGE_CONTACT "Denkfalke 07 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Concentration, memory and mental arithmetic for children")
set(CPACK_PACKAGE_DESCRIPTION
    "A training game for children, told as the programme of a school for secret detectives.\n\
Fifteen exercises in four families train concentration, memory and mental arithmetic;\n\
every round is graded as a German school grade. All texts of the game are German.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
# As Debian's own packages, the package carries a stripped binary.
set(CPACK_STRIP_FILES ON)
include(CPack)
