# lm_generate(OUT_VAR GENERATOR <script.py> INPUTS <descriptions>... OUTPUTS <files>... [ARGS ...])
# Runs a Python 3 generator over descriptions checked into the repository and writes its
# output into the build tree (under LM_GEN_DIR). Generated files are never committed.
# The generator is called as: python3 <script> --out <LM_GEN_DIR> <ARGS...> <INPUTS...>
# and must write exactly OUTPUTS (relative to LM_GEN_DIR); it exits non-zero on a bad description.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(lm_generate out_var)
  cmake_parse_arguments(A "" "GENERATOR" "INPUTS;OUTPUTS;ARGS;DEPENDS" ${ARGN})
  set(_outs "")
  foreach(o IN LISTS A_OUTPUTS)
    list(APPEND _outs "${LM_GEN_DIR}/${o}")
  endforeach()
  add_custom_command(
    OUTPUT ${_outs}
    COMMAND "${Python3_EXECUTABLE}" "${A_GENERATOR}" --out "${LM_GEN_DIR}" ${A_ARGS} ${A_INPUTS}
    DEPENDS "${A_GENERATOR}" ${A_INPUTS} ${A_DEPENDS}
    COMMENT "Generating ${A_OUTPUTS}"
    VERBATIM)
  set(${out_var} ${_outs} PARENT_SCOPE)
endfunction()

# lm_nrx(<library> <description.msg> [USES <other.msg>...])
# Generates a message family (tools/gen_nrx.py) into LM_GEN_DIR: its codecs join <library>,
# its registry source (entries for the generic tests, fuzzing and benchmarks) is collected
# for lm_nrx_registry. USES lists the descriptions that the description names with 'use'.
function(lm_nrx lib desc)
  cmake_parse_arguments(A "" "" "USES" ${ARGN})
  get_filename_component(_stem "${desc}" NAME_WE)
  lm_generate(_out GENERATOR "${CMAKE_SOURCE_DIR}/tools/gen_nrx.py" INPUTS "${desc}"
    OUTPUTS ${_stem}.h ${_stem}.cpp ${_stem}Registry.cpp DEPENDS ${A_USES})
  target_sources(${lib} PRIVATE "${LM_GEN_DIR}/${_stem}.h" "${LM_GEN_DIR}/${_stem}.cpp")
  # The registry source is only compiled by lm_nrx_registry, in another folder: a target here
  # keeps the generating rule reachable from it.
  add_custom_target(${_stem}_nrx DEPENDS ${_out})
  add_dependencies(${lib} ${_stem}_nrx)
  set_property(GLOBAL APPEND PROPERTY LM_NRX_REGISTRY_SOURCES "${LM_GEN_DIR}/${_stem}Registry.cpp")
  set_property(GLOBAL APPEND PROPERTY LM_NRX_REGISTRY_LIBS ${lib})
  set_property(GLOBAL APPEND PROPERTY LM_NRX_REGISTRY_STEMS ${_stem}_nrx)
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
