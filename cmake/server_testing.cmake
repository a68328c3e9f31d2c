# SPDX-License-Identifier: GPL-3.0-or-later
# denkfalke_add_server_test(NAME SOURCES file... LIBS lib... [GUI])
# A GoogleTest executable whose tests share one PostgreSQL test server. It is registered with
# CTest as one test, so that the server is made once per run of the executable, not once for
# each of its tests; the output names every test that failed. GUI tests run on Qt's offscreen
# platform with the GUI tests' main(), whose timers tick only when a test says.
function(denkfalke_add_server_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
  set(environment ${DENKFALKE_SANITIZER_ENV})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE wlib_testing)
    list(APPEND environment "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${environment}"
    TIMEOUT 300)
endfunction()
