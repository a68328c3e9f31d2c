# SPDX-License-Identifier: GPL-3.0-or-later
# denkfalke_add_server_test(NAME SOURCES file... LIBS lib...)
# A GoogleTest executable whose tests share one PostgreSQL test server. It is registered with
# CTest as one test, so that the server is made once per run of the executable, not once for
# each of its tests; the output names every test that failed.
function(denkfalke_add_server_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${DENKFALKE_SANITIZER_ENV}"
    TIMEOUT 300)
endfunction()
