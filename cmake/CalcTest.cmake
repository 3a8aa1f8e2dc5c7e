# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# calc_add_test(<unit> LIBS <libs...> [WIDGETS])
# Builds tests/tst_<unit>.cpp of the calling folder into one executable and registers it.
# WIDGETS runs it on Qt's offscreen platform.
function(calc_add_test unit)
  cmake_parse_arguments(ARG "WIDGETS" "" "LIBS" ${ARGN})
  set(target tst_${unit})
  add_executable(${target} tests/${target}.cpp)
  target_link_libraries(${target} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${unit} COMMAND ${target})
  if(ARG_WIDGETS)
    set_tests_properties(${unit} PROPERTIES LABELS "widgets"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    set_tests_properties(${unit} PROPERTIES LABELS "unit")
  endif()
endfunction()

# calc_add_command_line_test(<program>)
# Checks that the window program answers --help, --version and an unknown option without a
# display (common/calckit/tests/commandline.sh).
function(calc_add_command_line_test program)
  add_test(NAME ${program}.command-line
    COMMAND bash ${PROJECT_SOURCE_DIR}/common/calckit/tests/commandline.sh $<TARGET_FILE:${program}>
            ${PROJECT_VERSION})
  set_tests_properties(${program}.command-line PROPERTIES LABELS "unit")
endfunction()
