# Build-time step of the shipped-executable checks: scans the source for the component types it
# declares and writes what the checks need. Run with cmake -P:
#   -DSOURCE_DIR=<source tree> -DOUT_DIR=<folder for the outputs> -DEDITOR_ASSETS=<editor project Assets>
# Outputs (rewritten only when their content changes, so nothing repacks without need):
#   client-types.txt   every concrete component type declared outside tests/, bench/ and fuzz/
#                      (ENGINE_TYPE; ENGINE_ABSTRACT_TYPE bases are left out: nothing can create one)
#   editor-types.txt   the types the editor project's scenes and templates use, and every type
#                      declared under mapeditor/
cmake_minimum_required(VERSION 3.25)

function(write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()

# Every source folder except the test, benchmark and fuzz programs and build trees.
file(GLOB tops LIST_DIRECTORIES true "${SOURCE_DIR}/*")
set(files)
foreach(top ${tops})
  get_filename_component(name "${top}" NAME)
  if(NOT IS_DIRECTORY "${top}" OR name MATCHES "^(tests|bench|fuzz|build.*|demo|docs|scripts|cmake|\\..*)$")
    continue()
  endif()
  file(GLOB_RECURSE found "${top}/*.h" "${top}/*.cpp")
  list(APPEND files ${found})
endforeach()

set(client)
set(editor)
foreach(f ${files})
  file(STRINGS "${f}" lines REGEX "ENGINE_TYPE\\(\"[^\"]+\"\\)")
  foreach(line ${lines})
    string(REGEX MATCHALL "ENGINE_TYPE\\(\"[^\"]+\"\\)" decls "${line}")
    foreach(d ${decls})
      string(REGEX REPLACE "ENGINE_TYPE\\(\"([^\"]+)\"\\)" "\\1" type "${d}")
      list(APPEND client "${type}")
      if(f MATCHES "^${SOURCE_DIR}/mapeditor/")
        list(APPEND editor "${type}")
      endif()
    endforeach()
  endforeach()
endforeach()

# The editor's documents name their components by type.
file(GLOB_RECURSE documents "${EDITOR_ASSETS}/*.scene" "${EDITOR_ASSETS}/*.prefab")
foreach(doc ${documents})
  file(STRINGS "${doc}" lines REGEX "\"type\" *: *\"[^\"]+\"")
  foreach(line ${lines})
    string(REGEX MATCHALL "\"type\" *: *\"[^\"]+\"" decls "${line}")
    foreach(d ${decls})
      string(REGEX REPLACE "\"type\" *: *\"([^\"]+)\"" "\\1" type "${d}")
      list(APPEND editor "${type}")
    endforeach()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES client)
list(SORT client)
list(REMOVE_DUPLICATES editor)
list(SORT editor)
list(JOIN client "\n" client_text)
list(JOIN editor "\n" editor_text)
file(MAKE_DIRECTORY "${OUT_DIR}")
write_if_changed("${OUT_DIR}/client-types.txt" "${client_text}\n")
write_if_changed("${OUT_DIR}/editor-types.txt" "${editor_text}\n")
