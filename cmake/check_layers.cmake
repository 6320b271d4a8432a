# Fails when code of a lower layer reaches the shell: an include of a shell/ header, or the main frame's
# global, in views/, documents/, panes/, platform/, model/, client/ or foundation/.
# Run as: cmake -DSOURCE_DIR=<source folder> -P check_layers.cmake
set(_bad)
foreach(_folder views documents panes platform model client foundation)
  file(GLOB_RECURSE _files ${SOURCE_DIR}/${_folder}/*.h ${SOURCE_DIR}/${_folder}/*.cpp)
  foreach(_file ${_files})
    file(STRINGS ${_file} _lines REGEX "#include \"shell/|g_pMainFrame")
    foreach(_line ${_lines})
      file(RELATIVE_PATH _rel ${SOURCE_DIR} ${_file})
      list(APPEND _bad "${_rel}: ${_line}")
    endforeach()
  endforeach()
endforeach()
if(_bad)
  list(JOIN _bad "\n" _text)
  message(FATAL_ERROR "Lower layers reach the shell:\n${_text}")
endif()
