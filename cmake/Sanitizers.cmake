# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# Build-wide instrumentation, included before any target exists so that every library and
# test gets the same flags.
#
#   CALC_SANITIZE=ON  AddressSanitizer and UndefinedBehaviorSanitizer on everything; the first
#                     report ends the program (analysis/ runs the whole suite so).
#   CALC_FUZZ=ON      the libFuzzer targets of fuzz/ (clang only); the libraries they call get
#                     coverage instrumentation and both sanitizers as well.
option(CALC_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CALC_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(CALC_SANITIZE OR CALC_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(CALC_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CALC_FUZZ needs clang, e.g. -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  # The fuzz targets themselves link -fsanitize=fuzzer (fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link)
  # A fuzz run is worth most with every check on: the build type's NDEBUG and Qt's
  # QT_NO_DEBUG (which Qt defines for every build that is not Debug) would compile out
  # assert() and Q_ASSERT, in our code and in Qt's inline code alike. Options come after
  # the definitions on the command line, so these undefine them.
  add_compile_options(-UNDEBUG -UQT_NO_DEBUG)
endif()
