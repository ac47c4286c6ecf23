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
