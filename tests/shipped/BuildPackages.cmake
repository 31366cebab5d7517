# Build-time step of the shipped-executable checks: lays out and packs what the executables run on.
# Run with cmake -P:
#   -DWHAT=client  -DSOURCE_DIR=... -DOUT_DIR=... -DTYPES=<client-types.txt> -DPACKER=<valcor-pack>
#       the client package OUT_DIR/client-package: the demo's launcher content (panels, quality presets,
#       safe-area table, texts; not the demo's game), the check's main script, the check modules and
#       content of the subsystem folders, the generated type list and the generated prefab
#       Shipped/Prefabs/AllTypes.prefab (one inactive object per type, carrying it).
#   -DWHAT=editor  -DSOURCE_DIR=... -DOUT_DIR=... -DTYPES=<editor-types.txt>
#       the editor project OUT_DIR/editor-project: the demo editor project whose start scene holds one
#       more root, ShippedTypes, with one inactive object per type, plus one object carrying the
#       unknown type "Shipped.NoSuchType" (the check expects exactly that one to be reported).
cmake_minimum_required(VERSION 3.25)

set(here "${SOURCE_DIR}/tests/shipped")
file(STRINGS "${TYPES}" types)

# One inactive object per type, named after it: a JSON array of object nodes.
function(type_objects out)
  set(nodes)
  foreach(t ${ARGN})
    list(APPEND nodes "{\"name\": \"${t}\", \"active\": false, \"components\": [{\"type\": \"${t}\", \"fields\": {}}]}")
  endforeach()
  list(JOIN nodes ",\n    " joined)
  set(${out} "[\n    ${joined}\n  ]" PARENT_SCOPE)
endfunction()

if(WHAT STREQUAL "client")
  set(stage "${OUT_DIR}/client-content")
  set(package "${OUT_DIR}/client-package")
  file(REMOVE_RECURSE "${stage}" "${package}")
  file(MAKE_DIRECTORY "${stage}/Lua64/shipped/checks" "${stage}/Shipped/Prefabs" "${package}")

  file(GLOB demo_items LIST_DIRECTORIES true "${SOURCE_DIR}/demo/content/*")
  foreach(item ${demo_items})
    get_filename_component(name "${item}" NAME)
    if(NOT name MATCHES "^(Lua64|Demo)$")
      file(COPY "${item}" DESTINATION "${stage}")
    endif()
  endforeach()
  file(COPY_FILE "${here}/client/ValcorStart.lua" "${stage}/Lua64/ValcorStart.lua.bytes")

  # Every folder beside client/ is one subsystem: each of its *.lua files is a check module, and its
  # content/ folder is packed as it lies.
  set(checks)
  file(GLOB subsystems LIST_DIRECTORIES true "${here}/*")
  list(SORT subsystems)
  foreach(dir ${subsystems})
    get_filename_component(sub "${dir}" NAME)
    if(NOT IS_DIRECTORY "${dir}" OR sub STREQUAL "client")
      continue()
    endif()
    file(GLOB modules "${dir}/*.lua")
    list(SORT modules)
    foreach(m ${modules})
      get_filename_component(name "${m}" NAME_WE)
      file(MAKE_DIRECTORY "${stage}/Lua64/shipped/checks/${sub}")
      file(COPY_FILE "${m}" "${stage}/Lua64/shipped/checks/${sub}/${name}.lua.bytes")
      list(APPEND checks "\"shipped.checks.${sub}.${name}\"")
    endforeach()
    if(IS_DIRECTORY "${dir}/content")
      file(COPY "${dir}/content/" DESTINATION "${stage}")
    endif()
  endforeach()

  set(quoted)
  foreach(t ${types})
    list(APPEND quoted "\"${t}\"")
  endforeach()
  list(JOIN quoted ",\n  " type_list)
  list(JOIN checks ",\n  " check_list)
  file(WRITE "${stage}/Lua64/shipped/Types.lua.bytes"
       "-- Generated from the source's ENGINE_TYPE declarations.\nreturn {\n  ${type_list}\n}\n")
  file(WRITE "${stage}/Lua64/shipped/Checks.lua.bytes"
       "-- Generated: the check modules of the subsystem folders of tests/shipped.\nreturn {\n  ${check_list}\n}\n")
  type_objects(children ${types})
  file(WRITE "${stage}/Shipped/Prefabs/AllTypes.prefab"
       "{\n  \"format\": 1,\n  \"root\": {\"name\": \"ShippedTypes\", \"children\": ${children}}\n}\n")

  execute_process(COMMAND "${PACKER}" --content "${stage}" --out "${package}" --config "${SOURCE_DIR}/demo/pack.json"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "valcor-pack failed on ${stage}")
  endif()
  file(REMOVE_RECURSE "${package}/Resources")
  file(COPY "${SOURCE_DIR}/demo/Resources" DESTINATION "${package}")

elseif(WHAT STREQUAL "editor")
  set(project "${OUT_DIR}/editor-project")
  file(REMOVE_RECURSE "${project}")
  file(COPY "${SOURCE_DIR}/demo/mapeditor/" DESTINATION "${project}")
  set(scene "${project}/Assets/Scenes/AdventureMapEditor.scene")
  file(READ "${scene}" doc)
  type_objects(children ${types} Shipped.NoSuchType)
  string(JSON count LENGTH "${doc}" roots)
  string(JSON doc SET "${doc}" roots ${count} "{\"name\": \"ShippedTypes\", \"children\": ${children}}")
  file(WRITE "${scene}" "${doc}")

else()
  message(FATAL_ERROR "WHAT is client or editor")
endif()
