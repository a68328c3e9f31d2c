# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags, as dpkg-buildflags gives them to the distribution's own packages
# with every hardening feature on: a position-independent executable, the stack protector,
# fortified libc calls, and relocations made read-only and bound at start-up (relro, bindnow).
# Included before any target is made, for `make package` and the plain tree of `make test`.
if(DENKFALKE_SANITIZE)
  message(FATAL_ERROR "DENKFALKE_HARDENING and DENKFALKE_SANITIZE exclude each other: "
                      "the sanitizers replace the libc calls that fortifying checks")
endif()

# denkfalke_dpkg_buildflags(NAME OUT): dpkg-buildflags' value of NAME (CPPFLAGS, CXXFLAGS or
# LDFLAGS). Asked in the source tree, whose path its file prefix map shortens to ".".
function(denkfalke_dpkg_buildflags name out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            dpkg-buildflags --get ${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

denkfalke_dpkg_buildflags(CPPFLAGS cppflags)
denkfalke_dpkg_buildflags(CXXFLAGS cxxflags)
denkfalke_dpkg_buildflags(LDFLAGS ldflags)
# CMake has no flags for the preprocessor alone: _FORTIFY_SOURCE goes with the compiler's.
string(APPEND CMAKE_CXX_FLAGS " ${cppflags} ${cxxflags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${ldflags}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${ldflags}")
string(APPEND CMAKE_MODULE_LINKER_FLAGS " ${ldflags}")
message(STATUS "Hardened with: ${cppflags} ${cxxflags} ${ldflags}")
