# The client's own resources: layouts, pictures, sheets, card faces and sounds generated from
# the descriptions under resources/ (tools/gen_resources.py) into the program's resource root in
# the build tree, the folder of the landlord program. One generator run per change of a
# description, the generator or the option table; nothing runs at configure time but the check
# that a Python with Pillow is there. `cmake --install` copies the program to bin/, the
# resources to share/landlord/, the desktop entry and the icon to share/applications and
# share/icons.

# The generator draws with Pillow (Debian python3-pil), which the Python CMake found may lack
# (a Python of its own on PATH): the system one is tried next.
if(NOT LM_RESOURCE_PYTHON)
  foreach(_py "${Python3_EXECUTABLE}" /usr/bin/python3)
    execute_process(COMMAND "${_py}" -c "import PIL" RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
    if(_rc EQUAL 0)
      set(LM_RESOURCE_PYTHON "${_py}" CACHE FILEPATH "Python 3 with Pillow, for tools/gen_resources.py")
      break()
    endif()
  endforeach()
  if(NOT LM_RESOURCE_PYTHON)
    message(FATAL_ERROR "No Python 3 with Pillow found: run tools/setup (Debian package python3-pil)")
  endif()
endif()

set(LM_RESOURCE_SOURCE "${CMAKE_SOURCE_DIR}/resources")
set(LM_RESOURCE_DIR "${CMAKE_BINARY_DIR}/client" CACHE INTERNAL "The program's resource root in the build tree")
set(LM_RESOURCE_MANIFEST "${LM_RESOURCE_DIR}/resources.manifest")
# The pictures the loopback world's picture server hands out (tools/local-servers), outside the
# program's resources: the client downloads them.
set(LM_SERVED_PICTURE_DIR "${CMAKE_BINARY_DIR}/served" CACHE INTERNAL "The loopback world's served pictures")

# lm_resources(): the target lm_resources, which the program and the resource tests depend on.
function(lm_resources)
  file(GLOB_RECURSE _layouts CONFIGURE_DEPENDS "${LM_RESOURCE_SOURCE}/layouts/*.layout")
  file(GLOB_RECURSE _scripts CONFIGURE_DEPENDS "${LM_RESOURCE_SOURCE}/scripts/*.lua")
  file(GLOB_RECURSE _tables CONFIGURE_DEPENDS "${LM_RESOURCE_SOURCE}/tables/*")
  # The layout list and file-check table the client reads at start come with them.
  set(_outputs "${LM_RESOURCE_MANIFEST}" "${LM_RESOURCE_DIR}/KeyFilesAll.ctt" "${LM_RESOURCE_DIR}/GameFileCheck.ini"
    "${LM_SERVED_PICTURE_DIR}/served.manifest")
  foreach(_desc IN LISTS _layouts)
    file(RELATIVE_PATH _rel "${LM_RESOURCE_SOURCE}/layouts" "${_desc}")
    string(REGEX REPLACE "\\.layout$" "" _rel "${_rel}")
    get_filename_component(_ext "${_rel}" LAST_EXT)
    if(NOT _ext)
      string(APPEND _rel ".json")
    endif()
    list(APPEND _outputs "${LM_RESOURCE_DIR}/${_rel}")
  endforeach()
  # Scripts are copied as they are, to the same path under the resource root.
  foreach(_script IN LISTS _scripts)
    file(RELATIVE_PATH _rel "${LM_RESOURCE_SOURCE}/scripts" "${_script}")
    list(APPEND _outputs "${LM_RESOURCE_DIR}/${_rel}")
  endforeach()
  # So are the text tables the client ships.
  foreach(_table IN LISTS _tables)
    file(RELATIVE_PATH _rel "${LM_RESOURCE_SOURCE}/tables" "${_table}")
    list(APPEND _outputs "${LM_RESOURCE_DIR}/${_rel}")
  endforeach()
  set(_options "${CMAKE_SOURCE_DIR}/engine/ui/reader/LayoutOptions.def")
  set(_generator "${CMAKE_SOURCE_DIR}/tools/gen_resources.py")
  add_custom_command(
    OUTPUT ${_outputs}
    COMMAND "${LM_RESOURCE_PYTHON}" "${_generator}" --out "${LM_RESOURCE_DIR}" --source "${LM_RESOURCE_SOURCE}"
            --options "${_options}" --manifest "${LM_RESOURCE_MANIFEST}" --served "${LM_SERVED_PICTURE_DIR}"
    DEPENDS "${_generator}" "${_options}" ${_layouts} "${LM_RESOURCE_SOURCE}/pictures.desc"
            "${LM_RESOURCE_SOURCE}/sounds.desc" "${LM_RESOURCE_SOURCE}/effects.desc"
            "${LM_RESOURCE_SOURCE}/skeletons.desc" "${LM_RESOURCE_SOURCE}/fonts.desc" "${LM_RESOURCE_SOURCE}/served.desc"
            ${_scripts} ${_tables}
    COMMENT "Generating the client's resources"
    VERBATIM)
  add_custom_target(lm_resources ALL DEPENDS ${_outputs})
endfunction()

lm_resources()
add_dependencies(landlord lm_resources)

# The installed tree. The program finds share/landlord beside its bin/ folder (lm::ResourceDir).
include(GNUInstallDirs)
install(TARGETS landlord RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# A build of shared libraries (the Debug builds) installs them in a folder of the program's own,
# which the installed program's run path names.
get_property(_lm_shared GLOBAL PROPERTY LM_SHARED_TARGETS)
if(_lm_shared)
  install(TARGETS ${_lm_shared} LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}/landlord")
  file(RELATIVE_PATH _lm_bin_to_lib "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_LIBDIR}/landlord")
  set_target_properties(landlord PROPERTIES INSTALL_RPATH "$ORIGIN/${_lm_bin_to_lib}")
endif()
install(CODE "
  file(STRINGS \"${LM_RESOURCE_MANIFEST}\" _files)
  foreach(_f IN LISTS _files)
    get_filename_component(_dir \"\${_f}\" DIRECTORY)
    file(INSTALL \"${LM_RESOURCE_DIR}/\${_f}\"
      DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/landlord/\${_dir}\")
  endforeach()
  file(INSTALL \"${LM_RESOURCE_MANIFEST}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/landlord\")
")
install(FILES "${CMAKE_SOURCE_DIR}/resources/landlord.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${LM_RESOURCE_DIR}/landlord.png" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps")
