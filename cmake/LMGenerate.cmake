# lm_generate(OUT_VAR GENERATOR <script.py> DIR <gen/layer/family> INPUTS <descriptions>...
#             OUTPUTS <files>... [ARGS ...] [DEPENDS ...])
# Runs a Python 3 generator over descriptions checked into the repository and writes its
# output into the build tree. Generated files are never committed. Each layer's families
# have their own folder under the include root LM_GEN_DIR ("gen/sdk/LookoutEye",
# "gen/framework/Event"), and are included by it: no generated name is visible bare.
# The generator is called as: python3 -S <script> --out <LM_GEN_DIR>/<DIR> <ARGS...> <INPUTS...>
# and must write exactly OUTPUTS (file names in DIR); it exits non-zero on a bad description.
# The generators run at every configure and many times a build. A version manager's shim (pyenv
# and the like) starts shell scripts before each run, seconds on a loaded machine: the build
# keeps the interpreter the shim stands for (asked once, then cached) and uses that. The
# generators need only the standard library, so they also run without the site start-up (-S).
# In a new folder the interpreter on PATH is asked before FindPython, whose look-up runs the
# interpreter it finds six times: a shim's start-up each time was most of a configure.
if(NOT Python3_EXECUTABLE)
  find_program(_lm_python_on_path NAMES python3 NO_CACHE)
  if(_lm_python_on_path)
    execute_process(COMMAND "${_lm_python_on_path}" -c "import sys; print(sys.executable)"
      OUTPUT_VARIABLE _lm_python RESULT_VARIABLE _lm_rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(_lm_rc EQUAL 0 AND IS_ABSOLUTE "${_lm_python}" AND EXISTS "${_lm_python}")
      set(Python3_EXECUTABLE "${_lm_python}" CACHE FILEPATH "Python 3 interpreter")
      set(LM_PYTHON_RESOLVED "${_lm_python}" CACHE INTERNAL "Python3_EXECUTABLE once resolved")
    endif()
  endif()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# An interpreter given on the command line (a shim, too) is resolved once in the same way.
if(NOT LM_PYTHON_RESOLVED STREQUAL Python3_EXECUTABLE)
  execute_process(COMMAND "${Python3_EXECUTABLE}" -c "import sys; print(sys.executable)"
    OUTPUT_VARIABLE _lm_python RESULT_VARIABLE _lm_rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_lm_rc EQUAL 0 AND IS_ABSOLUTE "${_lm_python}" AND EXISTS "${_lm_python}")
    set(Python3_EXECUTABLE "${_lm_python}" CACHE FILEPATH "Python 3 interpreter" FORCE)
    set(Python3_EXECUTABLE "${_lm_python}")
  endif()
  set(LM_PYTHON_RESOLVED "${Python3_EXECUTABLE}" CACHE INTERNAL "Python3_EXECUTABLE once resolved")
endif()

function(lm_generate out_var)
  cmake_parse_arguments(A "" "GENERATOR;DIR" "INPUTS;OUTPUTS;ARGS;DEPENDS" ${ARGN})
  if(NOT A_DIR MATCHES "^gen/[^/]+/[^/]+")
    message(FATAL_ERROR "lm_generate: DIR gen/<layer>/<family> is required, not '${A_DIR}'")
  endif()
  set(_dir "${LM_GEN_DIR}/${A_DIR}")
  set(_outs "")
  foreach(o IN LISTS A_OUTPUTS)
    list(APPEND _outs "${_dir}/${o}")
  endforeach()
  add_custom_command(
    OUTPUT ${_outs}
    COMMAND "${Python3_EXECUTABLE}" -S "${A_GENERATOR}" --out "${_dir}" ${A_ARGS} ${A_INPUTS}
    DEPENDS "${A_GENERATOR}" ${A_INPUTS} ${A_DEPENDS}
    COMMENT "Generating ${A_OUTPUTS}"
    VERBATIM)
  set(${out_var} ${_outs} PARENT_SCOPE)
endfunction()

# lm_nrx(<library> <description.msg> [USES <other.msg>...] [FOLDER_VAR <var>])
# Generates a message family (tools/gen_nrx.py) into its folder gen/<layer>/<family> (the
# generator names it from the description): its codecs join <library>, compiled once there,
# its registry source (entries for the generic tests, fuzzing and benchmarks) is collected
# for lm_nrx_registry. USES lists the descriptions that the description names with 'use'.
# FOLDER_VAR receives the family's folder (absolute).
function(lm_nrx lib desc)
  cmake_parse_arguments(A "" "FOLDER_VAR" "USES" ${ARGN})
  get_filename_component(_stem "${desc}" NAME_WE)
  _lm_nrx_folder(_folder "${desc}" ${_stem})
  # A family name is its folder, its settings' name and its registry prefix: one description each.
  get_filename_component(_family "${_folder}" NAME)
  get_property(_described GLOBAL PROPERTY LM_NRX_FAMILY_${_family})
  if(_described AND NOT _described STREQUAL desc)
    message(FATAL_ERROR "${desc}: family '${_family}' is also described by ${_described}")
  endif()
  set_property(GLOBAL PROPERTY LM_NRX_FAMILY_${_family} "${desc}")
  # The folder comes from the description's family and source lines: read again on a change.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${desc}" ${A_USES})
  lm_generate(_out GENERATOR "${CMAKE_SOURCE_DIR}/tools/gen_nrx.py" DIR "${_folder}" INPUTS "${desc}"
    OUTPUTS ${_stem}.h ${_stem}.cpp ${_stem}Registry.cpp DEPENDS ${A_USES})
  set(_dir "${LM_GEN_DIR}/${_folder}")
  target_sources(${lib} PRIVATE "${_dir}/${_stem}.h" "${_dir}/${_stem}.cpp")
  # The registry source is only compiled by lm_nrx_registry, in another folder: a target here
  # keeps the generating rule reachable from it.
  add_custom_target(${_stem}_nrx DEPENDS ${_out})
  add_dependencies(${lib} ${_stem}_nrx)
  set_property(GLOBAL APPEND PROPERTY LM_NRX_REGISTRY_SOURCES "${_dir}/${_stem}Registry.cpp")
  set_property(GLOBAL APPEND PROPERTY LM_NRX_REGISTRY_LIBS ${lib})
  set_property(GLOBAL APPEND PROPERTY LM_NRX_REGISTRY_STEMS ${_stem}_nrx)
  if(A_FOLDER_VAR)
    set(${A_FOLDER_VAR} "${_dir}" PARENT_SCOPE)
  endif()
endfunction()

# The family's folder as gen_nrx.py names it (family_folder): gen/<first folder of the source
# line>/<family>, the source defaulting to GameLogic/Protocol/<stem>. Read here rather than by
# starting the generator once per family at every configure; were the two to differ, the
# generated includes between families would not be found and the build would stop.
function(_lm_nrx_folder out desc stem)
  file(STRINGS "${desc}" _heads REGEX "^[ \t]*(family|source)[ \t]")
  set(_family "")
  set(_source "GameLogic/Protocol/${stem}")
  foreach(_line IN LISTS _heads)
    string(REGEX REPLACE "#.*$" "" _line "${_line}")
    string(STRIP "${_line}" _line)
    if(_line MATCHES "^family[ \t]+([A-Za-z_][A-Za-z0-9_]*)$" AND NOT _family)
      set(_family "${CMAKE_MATCH_1}")
    elseif(_line MATCHES "^source[ \t]+([^ \t]+)$")
      set(_source "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT _family)
    message(FATAL_ERROR "${desc}: expected 'family <Name>' first")
  endif()
  string(REGEX REPLACE "/.*$" "" _layer "${_source}")
  set(${out} "gen/${_layer}/${_family}" PARENT_SCOPE)
endfunction()

# lm_nrx_registry(): defines, once, the object library of every family's registry entries
# declared so far; test, fuzz and bench programs link it to reach all families.
function(lm_nrx_registry)
  if(TARGET lm_nrx_registry)
    return()
  endif()
  get_property(_srcs GLOBAL PROPERTY LM_NRX_REGISTRY_SOURCES)
  get_property(_libs GLOBAL PROPERTY LM_NRX_REGISTRY_LIBS)
  get_property(_stems GLOBAL PROPERTY LM_NRX_REGISTRY_STEMS)
  set_source_files_properties(${_srcs} PROPERTIES GENERATED TRUE)
  add_library(lm_nrx_registry OBJECT ${_srcs})
  add_dependencies(lm_nrx_registry ${_stems})
  target_link_libraries(lm_nrx_registry PUBLIC ${_libs})
endfunction()
