# SPDX-License-Identifier: GPL-3.0-or-later
# Read by CPack before it makes the package (CPACK_PROJECT_CONFIG_FILE): the package's
# maintainer is the packager who makes it, named by DEBFULLNAME and DEBEMAIL as Debian's own
# tools name them (packaging/packager.sh). Without them no package is made.
execute_process(COMMAND "${CPACK_DENKFALKE_SOURCE_DIR}/packaging/packager.sh"
                OUTPUT_VARIABLE maintainer ERROR_VARIABLE error RESULT_VARIABLE status
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${error}")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")
