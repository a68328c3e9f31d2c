# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack once it has installed the game into the package's folder and before it packs
# it (CPACK_PRE_BUILD_SCRIPTS): puts down the changelog, whose entries are signed by the
# package's maintainer, compressed as Debian wants it (gzip -9n, without name and time stamp,
# so that two packages of the same source are the same). A plain `cmake --install` makes no
# package and installs no changelog.
set(DENKFALKE_PACKAGER "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
set(changelog "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_DENKFALKE_DOCDIR}/changelog")
configure_file("${CPACK_DENKFALKE_SOURCE_DIR}/packaging/changelog.in" "${changelog}" @ONLY)
execute_process(COMMAND gzip -9nf "${changelog}" COMMAND_ERROR_IS_FATAL ANY)
