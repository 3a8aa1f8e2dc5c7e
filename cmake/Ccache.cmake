# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# Every tree of this source (the build, the sanitized and fuzzing trees nested in it, the
# Debian package's and the private clone's) compiles through ccache when it is installed,
# unless CALC_CCACHE is OFF or a launcher is given. The cache is ccache's own (under
# ~/.cache/ccache unless its configuration says otherwise) and keyed by what is compiled, not by
# where: paths under this source are hashed relative to it (base_dir) and the build folder is
# left out (hash_dir), so that a new clone anywhere finds what an earlier one compiled. Both are
# set here rather than in the user's configuration, which this build does not rely on.
option(CALC_CCACHE "Compile through ccache when it is installed" ON)
if(CALC_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(CALC_CCACHE_PROGRAM ccache)
  find_program(CALC_ENV_PROGRAM env)
  if(CALC_CCACHE_PROGRAM AND CALC_ENV_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CALC_ENV_PROGRAM} "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
        CCACHE_NOHASHDIR=true ${CALC_CCACHE_PROGRAM})
  endif()
endif()
