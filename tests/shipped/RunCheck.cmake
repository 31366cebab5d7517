# Runs one shipped executable on its check content and judges its output. Run with cmake -P:
#   -DWHAT=client -DEXE=<valcor> -DPACKAGE=<client-package> -DDATA=<scratch data folder> -DTYPES=<list>
#       passes when the client shuts down cleanly and its check script reports "shipped: PASS" for
#       every type of the list, with no type missing from a prefab or AddComponent.
#   -DWHAT=editor -DEXE=<valcor-mapeditor> -DPROJECT=<editor-project> -DTYPES=<list>
#       passes when the editor runs its start scene, reports the one unknown type the scene carries on
#       purpose ("Shipped.NoSuchType") and no other.
cmake_minimum_required(VERSION 3.25)

file(STRINGS "${TYPES}" types)
list(LENGTH types expected)

if(WHAT STREQUAL "client")
  file(REMOVE_RECURSE "${DATA}")
  execute_process(COMMAND "${EXE}" --package "${PACKAGE}" --data "${DATA}" --seconds 60
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
elseif(WHAT STREQUAL "editor")
  execute_process(COMMAND "${EXE}" --project "${PROJECT}" --frames 5
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
else()
  message(FATAL_ERROR "WHAT is client or editor")
endif()

# Every type the executable could not create, from its own log lines.
string(REGEX MATCHALL "(component type not registered, left out: |type not registered, left out: |AddComponent: unknown type )[^ \n]+"
       unknown "${out}")
set(missing)
foreach(line ${unknown})
  string(REGEX REPLACE ".* ([^ ]+)$" "\\1" t "${line}")
  list(APPEND missing "${t}")
endforeach()
list(REMOVE_DUPLICATES missing)

set(problems)
if(NOT rc EQUAL 0)
  list(APPEND problems "exit status ${rc}")
endif()
if(WHAT STREQUAL "client")
  if(NOT out MATCHES "shipped: PASS ${expected} component types")
    list(APPEND problems "no \"shipped: PASS ${expected} component types\" line")
  endif()
  if(NOT out MATCHES "valcor: clean shutdown")
    list(APPEND problems "no clean shutdown")
  endif()
else()
  if(NOT "Shipped.NoSuchType" IN_LIST missing)
    list(APPEND problems "the unknown type Shipped.NoSuchType went unreported (the check cannot see the reader's warnings)")
  endif()
  list(REMOVE_ITEM missing Shipped.NoSuchType)
endif()
list(LENGTH missing missing_count)
if(missing_count GREATER 0)
  list(JOIN missing " " missing_text)
  list(APPEND problems "${missing_count} of ${expected} types missing from the executable: ${missing_text}")
endif()

if(problems)
  string(REGEX MATCHALL "shipped: fault: [^\n]*" faults "${out}")
  list(JOIN faults "\n" fault_text)
  list(JOIN problems "\n  " problem_text)
  message(FATAL_ERROR "${EXE}:\n  ${problem_text}\n${fault_text}")
endif()
message(STATUS "${EXE}: all ${expected} component types present")
