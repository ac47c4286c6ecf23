# Helpers shared by every area: compiler set-up, one static library per folder,
# one test program per area.

# Include root of the generated sources and headers, which sit in gen/<layer>/<family> below it.
set(LM_GEN_DIR "${CMAKE_BINARY_DIR}/generated" CACHE INTERNAL "Generated sources and headers")
file(MAKE_DIRECTORY "${LM_GEN_DIR}")

macro(lm_setup_compiler)
  find_program(LM_CCACHE ccache)
  if(LM_CCACHE)
    # Base dir and no hashed dir: a fresh clone in another folder hits the same cache.
    set(_launcher "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1 "${LM_CCACHE}")
    set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
  endif()
  add_compile_options(-Wall -Wextra)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-O1 -g1 -fno-omit-frame-pointer)
  endif()
  if(LM_SANITIZE)
    string(REPLACE "," ";" _san "${LM_SANITIZE}")
    foreach(s IN LISTS _san)
      add_compile_options(-fsanitize=${s})
      add_link_options(-fsanitize=${s})
    endforeach()
    if("undefined" IN_LIST _san)
      add_compile_options(-fno-sanitize-recover=undefined)
    endif()
  endif()
  if(LM_BUILD_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address)
    add_link_options(-fsanitize=address)
  endif()
endmacro()

# lm_add_library(<target> DIR <folder> [EXCLUDE <subfolder>...] [DEPS <target or lib>...])
# Every .cpp under <folder> (minus the excluded subfolders, which are targets of their own)
# belongs to <target>. Headers are included by their path under client/ ("sdk/Log/…")
# or under the source root ("engine/…", "platform/…").
function(lm_add_library target)
  cmake_parse_arguments(A "" "DIR" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${A_DIR}/*.cpp" "${A_DIR}/*.c")
  foreach(ex IN LISTS A_EXCLUDE)
    list(FILTER _srcs EXCLUDE REGEX "^${A_DIR}/${ex}/")
  endforeach()
  if(_srcs)
    add_library(${target} STATIC ${_srcs})
    set(_scope PUBLIC)
  else()
    # No code yet: the target still carries the include paths and dependencies.
    add_library(${target} INTERFACE)
    set(_scope INTERFACE)
  endif()
  target_include_directories(${target} ${_scope}
    "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/client" "${LM_GEN_DIR}")
  if(A_DEPS)
    target_link_libraries(${target} ${_scope} ${A_DEPS})
  endif()
endfunction()

# lm_add_test_area(<area> DIR <tests folder> LIBS <targets>...)
# Builds <area>_tests from every *Test.cpp under the folder, and <area>_threads_tests
# from the *ThreadsTest.cpp files (labelled "threads" for the ThreadSanitizer pass).
function(lm_add_test_area area)
  cmake_parse_arguments(A "" "DIR" "LIBS;SOURCES" ${ARGN})
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS "${A_DIR}/*Test.cpp")
  set(_threads ${_all})
  list(FILTER _threads INCLUDE REGEX "ThreadsTest\\.cpp$")
  set(_plain ${_all})
  list(FILTER _plain EXCLUDE REGEX "ThreadsTest\\.cpp$")
  if(_plain AND NOT LM_THREADS_TESTS_ONLY)
    _lm_test_program(${area}_tests "${_plain};${A_SOURCES}" "${A_LIBS}" "${area}")
  endif()
  if(_threads)
    # One label only: test discovery flattens a label list. "-L threads" matches it as a regex.
    _lm_test_program(${area}_threads_tests "${_threads}" "${A_LIBS}" "${area}_threads")
  endif()
endfunction()

function(_lm_test_program name srcs libs labels)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${libs} lm_test_support GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_CURRENT_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${labels}" ENVIRONMENT "LM_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
