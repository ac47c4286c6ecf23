# lm_generate(OUT_VAR GENERATOR <script.py> DIR <gen/layer/family> INPUTS <descriptions>...
#             OUTPUTS <files>... [ARGS ...] [DEPENDS ...])
# Runs a Python 3 generator over descriptions checked into the repository and writes its
# output into the build tree. Generated files are never committed. Each layer's families
# have their own folder under the include root LM_GEN_DIR ("gen/sdk/LookoutEye",
# "gen/framework/Event"), and are included by it: no generated name is visible bare.
# The generator is called as: python3 <script> --out <LM_GEN_DIR>/<DIR> <ARGS...> <INPUTS...>
# and must write exactly OUTPUTS (file names in DIR); it exits non-zero on a bad description.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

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
    COMMAND "${Python3_EXECUTABLE}" "${A_GENERATOR}" --out "${_dir}" ${A_ARGS} ${A_INPUTS}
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
  execute_process(
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/gen_nrx.py" --folder "${desc}"
    OUTPUT_VARIABLE _folder ERROR_VARIABLE _err RESULT_VARIABLE _rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${_err}")
  endif()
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
