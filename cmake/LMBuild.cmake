# Helpers shared by every area: compiler set-up, one static library per folder,
# one test program per area.

# Include root of the generated sources and headers, which sit in gen/<layer>/<family> below it.
set(LM_GEN_DIR "${CMAKE_BINARY_DIR}/generated" CACHE INTERNAL "Generated sources and headers")
file(MAKE_DIRECTORY "${LM_GEN_DIR}")

# The project's libraries as shared objects in the test, fuzz and other Debug builds. Linked
# statically, every test program and fuzz target held its own copy of every layer it needs,
# with the sanitizers' instrumentation: 68 test programs took 12.9 GB and 131 fuzz targets
# 30 GB. Shared, each library is on the disk once and a program links in a moment. Release
# builds (the installed client) stay static. A shared library is loaded whole, so the static
# registrations the UI areas make (component ids, layout-reader creators) reach every program
# that links it, as whole-archive linking does for the static ones; --no-as-needed keeps a
# library that a program references only through its registrations.
set(_lm_shared_default OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR LM_BUILD_FUZZ)
  set(_lm_shared_default ON)
endif()
option(LM_SHARED_LIBS "Build the project's libraries as shared objects" ${_lm_shared_default})
if(LM_SHARED_LIBS)
  # Shared libraries are compiled position-independent by CMake; the programs keep their own
  # code model (and the precompiled header they share with it).
  set(LM_LIBRARY_KIND SHARED)
  # One folder for all of them: the programs' run path names it once.
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
  add_link_options(-Wl,--no-as-needed)
else()
  set(LM_LIBRARY_KIND STATIC)
endif()

macro(lm_setup_compiler)
  find_program(LM_CCACHE ccache)
  if(LM_CCACHE)
    # Base dir and no hashed dir: a fresh clone in another folder hits the same cache.
    # One cache serves every build type, so it must only ever hold whole objects from the
    # compiler that made them: objects are published by rename (AtomicObject.sh), entries are
    # keyed by the compiler's content, and no user setting may link cache files into a build
    # folder (where an in-place write would cut the cached copy) or relax the hashing beyond
    # what precompiled headers need: ccache refuses every compile that uses one (all the test
    # sources) unless it may leave the header's macros and __DATE__/__TIME__ out of the hash
    # (pch_defines, time_macros). The header is included by -include, so its content is still
    # hashed, and no source of ours uses those macros. Every other user sloppiness is replaced
    # by this list.
    set(_launcher "${CMAKE_SOURCE_DIR}/cmake/AtomicObject.sh" "${CMAKE_COMMAND}" -E env
        --unset=CCACHE_HARDLINK --unset=CCACHE_FILECLONE "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}"
        CCACHE_NOHASHDIR=1 CCACHE_COMPILERCHECK=content CCACHE_NOHARDLINK=1 CCACHE_NOFILECLONE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros "${LM_CCACHE}")
    set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
  endif()
  add_compile_options(-Wall -Wextra)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # The recipients and panels override the one form of an overloaded handler they serve
    # (onEvent of three arguments beside the base's event form), by design; GCC's -Wall does not
    # flag that either.
    add_compile_options(-Wno-overloaded-virtual)
  endif()
  # The test configuration, the one tools/test and CI build, has warnings as errors, so a
  # warning stops the developer who wrote it rather than CI.
  set(_werror OFF)
  if(LM_BUILD_TESTS AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(_werror ON)
  endif()
  option(LM_WERROR "Treat compiler warnings as errors" ${_werror})
  if(LM_WERROR)
    add_compile_options(-Werror)
  endif()
  _lm_setup_linker()
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    # Unoptimised: under the sanitizers, -O1 code generation is most of the build. The code
    # that the heavy property and codec tests drive is optimised instead (see below).
    add_compile_options(-O0 -g1 -fno-omit-frame-pointer)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _lm_optimise_hot_code)
  endif()
  if(LM_SANITIZE)
    string(REPLACE "," ";" _san "${LM_SANITIZE}")
    foreach(s IN LISTS _san)
      add_compile_options(-fsanitize=${s})
      add_link_options(-fsanitize=${s})
    endforeach()
    if("undefined" IN_LIST _san)
      # GCC's group leaves out float-to-integer conversions beyond the target's range (clang's,
      # which the fuzz targets use, has them): undefined too, so checked alike.
      add_compile_options(-fsanitize=float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow)
      add_link_options(-fsanitize=float-cast-overflow)
      if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        add_compile_options(-fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/cmake/ubsan-ignorelist.txt)
      endif()
    endif()
  endif()
  if(LM_BUILD_FUZZ)
    # UBSan beside ASan, and fatal, so an overflow or a bad shift is a finding, not a line.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/cmake/ubsan-ignorelist.txt)
    add_link_options(-fsanitize=address,undefined)
  endif()
endmacro()

# Optimised in Debug builds: the code whose search and recognition the property tests drive
# (the card rules, hints and hand intelligence: the folders of LM_OPTIMISED_FOLDERS, under the
# source root) at -O1, and the generated message registry and every generated source (the
# codecs the generic suites run thousands of times) at LM_GENERATED_OPTIMISATION. The rest of a
# library stays at -O0: -O1 costs about five times the compile under the sanitizers. The codecs
# were a quarter of the build's compile at -O1, file by file (a family's file reaches 20,000
# lines of small functions, no one of them large): -Og compiles the largest,
# GameSvrMsgParaKRLTlvBase.cpp, in 58 % of its -O1 time (-O0: 45 %) for about 30 % more CPU time
# in the codec suites (nrx_tests); -O0 would also leave every buffer call out of line.
# Clang (the test builds' compiler) has no lighter level than -O1 there: its -Og is -O1, which
# took that file 48 s against 13 s at -O0, and the generated sources a quarter of the whole
# build; at -O0 the codec-heavy programs (nrx, GameLogic, sdk, Data, fuzz replay) take about
# 45 CPU seconds more, a tenth of what the compile saves. So clang leaves them unoptimised.
# Runs once every target exists. The ThreadSanitizer pass runs none of those tests, but its
# end-to-end games run the engine as much as the screen tests do.
set(LM_OPTIMISED_TARGETS lm_nrx_registry)
# The engine too, whole, at -O1: every screen test walks its node tree, arrays and widgets
# frame after frame (the blur of the filtered backdrops, done on the CPU, alone was a quarter
# of a table test shard's time unoptimised). Unoptimised, the engine was a third of the screen
# tests' time; optimised, they take about a third less, for about a minute more of compiling,
# the libraries keeping their unity batches (a source's own options would take it out of them).
set(LM_OPTIMISED_ENGINE_TARGETS lm_engine_core lm_engine_ui lm_engine_extension)
set(LM_OPTIMISED_FOLDERS client/Data/Source)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(_lm_generated_default -O0)
else()
  set(_lm_generated_default -Og)
endif()
set(LM_GENERATED_OPTIMISATION ${_lm_generated_default} CACHE STRING
    "Optimisation of the generated sources in Debug builds")
function(_lm_optimise_hot_code)
  foreach(t IN LISTS LM_OPTIMISED_ENGINE_TARGETS)
    if(TARGET ${t})
      set_property(TARGET ${t} APPEND PROPERTY COMPILE_OPTIONS -O1)
    endif()
  endforeach()
  if(LM_THREADS_TESTS_ONLY)
    return()
  endif()
  foreach(t IN LISTS LM_OPTIMISED_TARGETS)
    if(TARGET ${t})
      set_property(TARGET ${t} APPEND PROPERTY COMPILE_OPTIONS ${LM_GENERATED_OPTIMISATION})
    endif()
  endforeach()
  set(_generated "^${LM_GEN_DIR}/.*\\.cpp$")
  set(_hot "^$")
  foreach(f IN LISTS LM_OPTIMISED_FOLDERS)
    string(APPEND _hot "|^${CMAKE_SOURCE_DIR}/${f}/[^/]*\\.cpp$")
  endforeach()
  _lm_all_targets(_targets "${CMAKE_SOURCE_DIR}")
  foreach(t IN LISTS _targets)
    get_target_property(_type ${t} TYPE)
    if(_type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      get_target_property(_srcs ${t} SOURCES)
      set(_gen_srcs ${_srcs})
      list(FILTER _srcs INCLUDE REGEX "${_hot}")
      if(_srcs)
        set_source_files_properties(${_srcs} TARGET_DIRECTORY ${t} PROPERTIES COMPILE_OPTIONS -O1)
      endif()
      list(FILTER _gen_srcs INCLUDE REGEX "${_generated}")
      if(_gen_srcs)
        set_source_files_properties(${_gen_srcs} TARGET_DIRECTORY ${t}
          PROPERTIES COMPILE_OPTIONS ${LM_GENERATED_OPTIMISATION})
      endif()
    endif()
  endforeach()
endfunction()

function(_lm_all_targets out dir)
  get_property(_list DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS _subdirs)
    _lm_all_targets(_sub "${d}")
    list(APPEND _list ${_sub})
  endforeach()
  set(${out} ${_list} PARENT_SCOPE)
endfunction()

# Links with mold or lld when the compiler can use them: the test programs are linked many
# times a day with the sanitizers' large objects. Falls back to the system linker otherwise.
macro(_lm_setup_linker)
  set(LM_LINKER "auto" CACHE STRING "Linker for -fuse-ld: auto (mold, then lld), default, mold, lld, gold")
  if(LM_LINKER STREQUAL "auto")
    set(_lm_linkers mold lld)
  elseif(LM_LINKER STREQUAL "default")
    set(_lm_linkers "")
  else()
    set(_lm_linkers ${LM_LINKER})
  endif()
  include(CheckLinkerFlag)
  foreach(_ld IN LISTS _lm_linkers)
    check_linker_flag(CXX "-fuse-ld=${_ld}" LM_HAS_LINKER_${_ld})
    if(LM_HAS_LINKER_${_ld})
      add_link_options("-fuse-ld=${_ld}")
      break()
    endif()
  endforeach()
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
    add_library(${target} ${LM_LIBRARY_KIND} ${_srcs})
    set(_scope PUBLIC)
    if(LM_SHARED_LIBS)
      set_property(GLOBAL APPEND PROPERTY LM_SHARED_TARGETS ${target})
      # Installed beside each other: each finds the others in its own folder.
      set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
      # Every program loads these at its start, never later: their thread-local variables stay in
      # the static TLS block, as in a static link. In dynamic TLS the leak checker's exit-time
      # stop-the-world now and then died on a thread's TLS vector ("Tracer caught signal").
      target_compile_options(${target} PRIVATE -ftls-model=initial-exec)
    endif()
    lm_unity(${target})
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
# Builds <area>_tests from every *Test.cpp under the folder, <area>_threads_tests from the
# *ThreadsTest.cpp files (labelled "threads" for the ThreadSanitizer pass) and
# <area>_large_tests from the *LargeTest.cpp files: the cases over inputs of about a megabyte,
# which would otherwise take most of the area's program time. Set before the call,
# LM_SHARDS_<program> is the number of CTest shards of a program and LM_MAIN_<program> a main
# source of its own, which deals the cases to the shards by their cost.
function(lm_add_test_area area)
  cmake_parse_arguments(A "" "DIR" "LIBS;SOURCES" ${ARGN})
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS "${A_DIR}/*Test.cpp")
  set(_threads ${_all})
  list(FILTER _threads INCLUDE REGEX "ThreadsTest\\.cpp$")
  set(_large ${_all})
  list(FILTER _large INCLUDE REGEX "LargeTest\\.cpp$")
  set(_plain ${_all})
  list(FILTER _plain EXCLUDE REGEX "(Threads|Large)Test\\.cpp$")
  if(_plain AND NOT LM_THREADS_TESTS_ONLY)
    _lm_test_program(${area}_tests "${_plain};${A_SOURCES}" "${A_LIBS}" "${area}")
  endif()
  if(_large AND NOT LM_THREADS_TESTS_ONLY)
    _lm_test_program(${area}_large_tests "${_large}" "${A_LIBS}" "${area}")
  endif()
  if(_threads)
    _lm_test_program(${area}_threads_tests "${_threads}" "${A_LIBS}" "${area};threads")
  endif()
endfunction()

function(_lm_test_program name srcs libs labels)
  add_executable(${name} ${srcs})
  if(LM_MAIN_${name})
    # A program with its own main (set in tests/): its shards dealt by the cost of each case
    # (tests/support/CostShards.h) rather than by GoogleTest's count.
    target_sources(${name} PRIVATE ${LM_MAIN_${name}} "${CMAKE_SOURCE_DIR}/tests/support/CostShards.cpp")
    target_link_libraries(${name} PRIVATE ${libs} lm_test_support GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${libs} lm_test_support GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_CURRENT_BINARY_DIR}")
  lm_test_build_speed(${name})
  if(LM_SHARDS_${name})
    # A program whose cases draw in real windows or play whole games over the peers for minutes
    # of one core (set in tests/).
    lm_add_gtest(${name} LABELS "${labels}" SHARDS ${LM_SHARDS_${name}})
  elseif("threads" IN_LIST labels)
    # Threads programs mostly wait on clocks, time-outs and peers rather than compute: two
    # shards let those waits overlap on CI's two cores.
    lm_add_gtest(${name} LABELS "${labels}" SHARDS 2)
  else()
    lm_add_gtest(${name} LABELS "${labels}")
  endif()
endfunction()

# Build speed of the test programs: a precompiled GoogleTest and standard-library header set,
# and unity batches (lm_unity).
option(LM_PCH_TESTS "Precompile GoogleTest's headers for the test programs" ON)
function(lm_test_build_speed target)
  if(LM_PCH_TESTS)
    # One precompiled header for every test program: a header per program costs more
    # than it saves in the programs of a few files. Each batch that uses it still instantiates
    # the templates its inline functions name (GCC leaves them to the end of every unit), about
    # a second under the sanitizers: it holds only what the tests use. No test uses GoogleMock,
    # whose header made that 1.4 s.
    if(NOT TARGET lm_test_pch)
      file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/lm_test_pch.cpp" CONTENT "" @ONLY)
      add_library(lm_test_pch OBJECT "${CMAKE_BINARY_DIR}/lm_test_pch.cpp")
      target_link_libraries(lm_test_pch PRIVATE GTest::gtest)
      target_precompile_headers(lm_test_pch PRIVATE
        <gtest/gtest.h> <string> <vector> <map> <memory> <functional>)
    endif()
    target_precompile_headers(${target} REUSE_FROM lm_test_pch)
  endif()
  lm_unity(${target})
  # Test programs link at a fixed address. Position-independent, a program under
  # AddressSanitizer carries some three million relative relocations (the sanitizer's
  # descriptors of every global among them), which the loader applies at every start: half
  # a second of CPU per program start, a third of the file's size. The ThreadSanitizer build
  # keeps the compiler's default, the layout its shadow memory expects.
  if(NOT LM_SANITIZE MATCHES "thread")
    target_link_options(${target} PRIVATE -no-pie)
  endif()
endfunction()

# Unity batches. Under the sanitizers most of a file's compile is the parsing of the same standard,
# GoogleTest, engine and project headers and the instantiation of the same templates that its
# neighbours need too; compiled together, a batch of eight files costs about what three cost
# alone. Every library and test program compiles its sources in batches of its own, cut from
# pools: a folder holding at least LM_UNITY_FOLDER of the target's sources is a pool, and the
# target's smaller folders together are another (batches of one folder each left most folders
# of a few files in batches of their own, each paying a batch's fixed cost, under the sanitizers
# a test batch's 2 s before its first file and a library batch's 0.7 s, for one to five files;
# mixing the large folders too made their batches dearer per file than they saved). The n
# sources of a pool are cut into k batches, k the largest power of two not above
# n / LM_UNITY_BATCH (at least one), and a source goes to batch (hash of its file name) mod k.
# So a source never changes batch when a file is added to another pool, and when a pool grows
# past a power of two its batches only split (a folder that grows past LM_UNITY_FOLDER leaves
# the small pool): a name clash between the file-local names of two sources (anonymous
# namespaces, statics, macros) shows in the build of whoever adds the second one, as a
# redefinition error. Names local to a file are therefore unique in its library or test program
# (docs/LAYOUT.md). A source that two targets of one folder's CMakeLists.txt both compile (one
# property per folder holds its batch) is compiled file by file: shared code belongs in a library.
# Opt-outs, each compiled file by file: a source with the property SKIP_UNITY_BUILD_INCLUSION,
# the folders of LM_UNITY_APART_FOLDERS (under the source root; a folder there must say why) and
# generated sources and sources with options of their own.
option(LM_UNITY "Compile the sources of the libraries and test programs in unity batches per target" ON)
# Folders whose files still repeat file-local names (the same helpers and constants copied file
# by file), each with the reason; a folder leaves the list once its names are unique. None today.
set(LM_UNITY_APART_FOLDERS "")
# Under the sanitizers a test batch costs about 2.2 s of one core before its first file and 1.4 s
# per file (a library batch 0.7 s and 0.5 s): sixteen keeps the fixed part small beside the
# files while an edit rebuilds a batch of some 16 to 32 files (the hash deals them unevenly).
set(LM_UNITY_BATCH 16 CACHE STRING "Sources per unity batch at which a pool of sources is cut in two")
# A folder with fewer of a target's sources than this shares the target's pool of small folders.
set(LM_UNITY_FOLDER 8 CACHE STRING "Sources of a target in a folder at which the folder gets batches of its own")
function(lm_unity target)
  if(LM_UNITY)
    set_property(GLOBAL APPEND PROPERTY LM_UNITY_TARGETS ${target})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endif()
endfunction()

# Runs once every target and its sources exist (sources are added after a program is made).
function(_lm_unity_groups)
  get_property(_targets GLOBAL PROPERTY LM_UNITY_TARGETS)
  foreach(t IN LISTS _targets)
    get_target_property(_srcs ${t} SOURCES)
    get_target_property(_dir ${t} SOURCE_DIR)
    set(_files "")
    set(_folders "")
    foreach(s IN LISTS _srcs)
      if(NOT s MATCHES "\\.(cpp|cc)$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE "${s}")
        set(s "${_dir}/${s}")
      endif()
      if(s MATCHES "^${LM_GEN_DIR}/")
        continue()
      endif()
      get_filename_component(_folder "${s}" DIRECTORY)
      file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}" "${_folder}")
      string(MAKE_C_IDENTIFIER "${_dir}|${s}" _key)
      if(_owner_${_key} STREQUAL t)
        continue()
      elseif(_rel IN_LIST LM_UNITY_APART_FOLDERS OR DEFINED _owner_${_key})
        set_source_files_properties("${s}" TARGET_DIRECTORY ${t} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        continue()
      endif()
      set(_owner_${_key} ${t})
      list(APPEND _files "${s}")
      string(MAKE_C_IDENTIFIER "${_rel}" _f)
      if(NOT DEFINED _n_${t}_${_f})
        set(_n_${t}_${_f} 0)
        list(APPEND _folders ${_f})
      endif()
      math(EXPR _n_${t}_${_f} "${_n_${t}_${_f}} + 1")
    endforeach()
    # The pools: a folder of at least LM_UNITY_FOLDER files is one, the target's smaller folders
    # together another.
    set(_n_${t}_small 0)
    foreach(_f IN LISTS _folders)
      if(_n_${t}_${_f} LESS LM_UNITY_FOLDER)
        math(EXPR _n_${t}_small "${_n_${t}_small} + ${_n_${t}_${_f}}")
      endif()
    endforeach()
    foreach(s IN LISTS _files)
      get_filename_component(_folder "${s}" DIRECTORY)
      file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}" "${_folder}")
      string(MAKE_C_IDENTIFIER "${_rel}" _f)
      if(_n_${t}_${_f} LESS LM_UNITY_FOLDER)
        set(_pool "${t}_small")
        set(_n ${_n_${t}_small})
      else()
        set(_pool "${_f}")
        set(_n ${_n_${t}_${_f}})
      endif()
      set(_k 1)
      math(EXPR _most "${_n} / ${LM_UNITY_BATCH}")
      while(_k LESS_EQUAL _most)
        math(EXPR _k "${_k} * 2")
      endwhile()
      if(_k GREATER 1)
        math(EXPR _k "${_k} / 2")
      endif()
      get_filename_component(_name "${s}" NAME)
      string(MD5 _hash "${_name}")
      string(SUBSTRING "${_hash}" 0 6 _hash)
      math(EXPR _batch "0x${_hash} % ${_k}")
      set_source_files_properties("${s}" TARGET_DIRECTORY ${t} PROPERTIES UNITY_GROUP "${_pool}_${_batch}")
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _lm_unity_groups)

# lm_add_gtest(<program> LABELS <label> [SHARDS <n>] [TIMEOUT <seconds>])
# One CTest test per GoogleTest program (or per shard of it), not one per case: a sanitizer
# process start costs more than most cases. GoogleTest's own output names each case and
# its message on failure; GTEST_FILTER, GTEST_SHUFFLE and the other GTEST_* variables of the
# environment reach the program. Each run writes its case times to
# <build>/test-reports/<test>.json for tools/ci-time.
set(LM_TEST_TIMEOUT 120 CACHE STRING "CTest time-out in seconds of one ordinary test program or shard")
function(lm_add_gtest target)
  cmake_parse_arguments(A "" "SHARDS;TIMEOUT" "LABELS" ${ARGN})
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT ${LM_TEST_TIMEOUT})
  endif()
  if("threads" IN_LIST A_LABELS)
    # What the ThreadSanitizer pass builds: these programs and the libraries they link.
    if(NOT TARGET lm_threads_tests)
      add_custom_target(lm_threads_tests)
    endif()
    add_dependencies(lm_threads_tests ${target})
  endif()
  set(_reports "${CMAKE_BINARY_DIR}/test-reports")
  math(EXPR _last "${A_SHARDS} - 1")
  foreach(i RANGE ${_last})
    set(_test ${target})
    set(_env "LM_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    if(A_SHARDS GREATER 1)
      set(_test ${target}.${i})
      list(APPEND _env "GTEST_TOTAL_SHARDS=${A_SHARDS}" "GTEST_SHARD_INDEX=${i}")
    endif()
    set(_run ${target})
    if(LM_SANITIZE MATCHES "address")
      # The leak checker's own crash at the exit gets one more run (RunTest.sh).
      set(_run "${CMAKE_SOURCE_DIR}/cmake/RunTest.sh" $<TARGET_FILE:${target}>)
    endif()
    add_test(NAME ${_test} COMMAND ${_run} "--gtest_output=json:${_reports}/${_test}.json")
    set_tests_properties(${_test} PROPERTIES
      LABELS "${A_LABELS}" TIMEOUT ${A_TIMEOUT} ENVIRONMENT "${_env}")
  endforeach()
endfunction()
