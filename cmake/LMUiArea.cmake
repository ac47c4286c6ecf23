# The UI's feature areas: each one folder under client/, one library target lm_ui_<area> and
# one test program <area>_tests (tests/<folder>). The plan, bottom to top with the areas each
# uses, is the table UI_AREAS in tools/check_layers.py, which also fails the build's tests on an
# include against it; docs/LAYOUT.md explains it. An area gets its targets once its folder
# exists: nothing is made for a planned folder without files.
#
# Classes of the UI register themselves from static objects (layout-reader creators, component
# ids, command names) that nothing else references, so a plain static link would drop them. The
# area libraries are therefore linked whole wherever they are linked: into the areas above
# them, into lm_app and landlord, and into each area's test program (lm_link_whole).

# lm_link_whole(<target> <scope> <library>...): links the libraries into <target> with every
# object they hold, static registrations included. A library without code (an interface
# target) is linked as it is.
function(lm_link_whole target scope)
  foreach(_lib IN LISTS ARGN)
    get_target_property(_type ${_lib} TYPE)
    if(_type STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_lib}>")
    else()
      target_link_libraries(${target} ${scope} ${_lib})
    endif()
  endforeach()
endfunction()

# lm_ui_area(<area> DIR <folder under client/> [USES <target>...] [EXCLUDE <subfolder>...])
# lm_ui_<area> from every .cpp under the folder except the excluded subfolders (the folders of
# areas nested in it), linked to USES. Records the area for lm_ui_area_tests().
function(lm_ui_area area)
  cmake_parse_arguments(A "" "DIR" "USES;EXCLUDE" ${ARGN})
  set(_areas ${A_USES})
  list(FILTER _areas INCLUDE REGEX "^lm_ui_")
  set(_others ${A_USES})
  list(FILTER _others EXCLUDE REGEX "^lm_ui_")
  lm_add_library(lm_ui_${area} DIR "${CMAKE_SOURCE_DIR}/client/${A_DIR}" EXCLUDE ${A_EXCLUDE}
    DEPS ${_others})
  get_target_property(_type lm_ui_${area} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    lm_link_whole(lm_ui_${area} INTERFACE ${_areas})
  else()
    lm_link_whole(lm_ui_${area} PUBLIC ${_areas})
  endif()
  # One list element per area: the excluded subfolders joined by commas.
  string(REPLACE ";" "," _ex "${A_EXCLUDE}")
  set_property(GLOBAL APPEND PROPERTY LM_UI_AREAS "${area}|${A_DIR}|${_ex}")
endfunction()

# lm_ui_areas(<out_var>): makes the targets of every planned area whose folder exists, in plan
# order, and sets <out_var> to them (for the program's top target). An area links the targets
# of the areas it uses; a used area without a folder yet passes its own uses on.
function(lm_ui_areas out_var)
  set(_tool "${CMAKE_SOURCE_DIR}/tools/check_layers.py")
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${_tool}" --ui-areas
    OUTPUT_VARIABLE _plan ERROR_VARIABLE _err RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "lm_ui_areas: ${_err}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_tool}")
  string(REPLACE "\n" ";" _rows "${_plan}")
  set(_folders "")
  foreach(_row IN LISTS _rows)
    if(_row MATCHES "^([^|]+)\\|([^|]+)\\|(.*)$")
      list(APPEND _folders "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  set(_made "")
  foreach(_row IN LISTS _rows)
    if(NOT _row MATCHES "^([^|]+)\\|([^|]+)\\|(.*)$")
      continue()
    endif()
    set(_area "${CMAKE_MATCH_1}")
    set(_dir "${CMAKE_MATCH_2}")
    string(REPLACE "," ";" _uses_of_${_area} "${CMAKE_MATCH_3}")
    set(_uses ${_uses_of_${_area}})
    # What this area links: existing areas' targets, else what they use, down to the layer
    # under the UI. Each area is looked at once: the plan's many paths down to the same areas
    # made the walk grow by the path, a minute of every configure.
    set(_links "")
    set(_seen "")
    while(_uses)
      list(POP_FRONT _uses _u)
      if(_u IN_LIST _seen)
        continue()
      endif()
      list(APPEND _seen "${_u}")
      if(_u STREQUAL "GameLogic")
        list(APPEND _links lm_gamelogic)
      elseif(TARGET lm_ui_${_u})
        list(APPEND _links lm_ui_${_u})
      else()
        list(APPEND _uses ${_uses_of_${_u}})
      endif()
    endwhile()
    list(REMOVE_DUPLICATES _links)
    if(NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/client/${_dir}")
      continue()
    endif()
    set(_exclude "")
    foreach(_other IN LISTS _folders)
      if(_other MATCHES "^${_dir}/(.+)$")
        list(APPEND _exclude "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    lm_ui_area(${_area} DIR "${_dir}" USES ${_links} EXCLUDE ${_exclude})
    list(APPEND _made lm_ui_${_area})
  endforeach()
  set(${out_var} "${_made}" PARENT_SCOPE)
endfunction()

# lm_ui_area_tests(LIBS <targets>...): in tests/, one program per area that has tests in
# tests/<folder> (those of nested areas left to their own programs), as lm_add_test_area
# makes them: <area>_tests and, from the *ThreadsTest.cpp files, <area>_threads_tests.
function(lm_ui_area_tests)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  get_property(_areas GLOBAL PROPERTY LM_UI_AREAS)
  foreach(_entry IN LISTS _areas)
    string(REPLACE "|" ";" _entry "${_entry}")
    list(POP_FRONT _entry _area _dir _ex)
    string(REPLACE "," ";" _entry "${_ex}")
    set(_root "${CMAKE_SOURCE_DIR}/tests/${_dir}")
    file(GLOB_RECURSE _all CONFIGURE_DEPENDS "${_root}/*Test.cpp")
    foreach(_ex IN LISTS _entry)
      list(FILTER _all EXCLUDE REGEX "^${_root}/${_ex}/")
    endforeach()
    set(_threads ${_all})
    list(FILTER _threads INCLUDE REGEX "ThreadsTest\\.cpp$")
    list(FILTER _all EXCLUDE REGEX "ThreadsTest\\.cpp$")
    if(_all AND NOT LM_THREADS_TESTS_ONLY)
      _lm_test_program(${_area}_tests "${_all}" "${A_LIBS}" "${_area}")
      lm_link_whole(${_area}_tests PRIVATE lm_ui_${_area})
    endif()
    if(_threads)
      _lm_test_program(${_area}_threads_tests "${_threads}" "${A_LIBS}" "${_area};threads")
      lm_link_whole(${_area}_threads_tests PRIVATE lm_ui_${_area})
    endif()
  endforeach()
endfunction()
