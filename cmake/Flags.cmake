add_library(valcor_flags INTERFACE)
target_compile_options(valcor_flags INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers>)
if(VALCOR_SANITIZE AND VALCOR_BUILD_FUZZ)
  message(FATAL_ERROR "VALCOR_BUILD_FUZZ brings its own sanitizers; leave VALCOR_SANITIZE empty")
endif()
if(VALCOR_SANITIZE STREQUAL "address")
  target_compile_options(valcor_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(valcor_flags INTERFACE -fsanitize=address,undefined)
elseif(VALCOR_SANITIZE STREQUAL "thread")
  target_compile_options(valcor_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(valcor_flags INTERFACE -fsanitize=thread)
elseif(VALCOR_BUILD_FUZZ)
  # The whole library is instrumented for libFuzzer's coverage and checked by AddressSanitizer and
  # UndefinedBehaviorSanitizer (fuzz/CMakeLists.txt lets clang 14 build the coroutine files).
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VALCOR_BUILD_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)")
  endif()
  target_compile_options(valcor_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(valcor_flags INTERFACE -fsanitize=address,undefined)
endif()

# Every program links the whole composition (all component types), so a full copy of the debug
# information in every test, benchmark and tool would cost about 260 MB each: it stays in each object's
# .dwo file, and what the programs keep of it is compressed.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(valcor_flags INTERFACE "$<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>")
  target_link_options(valcor_flags INTERFACE "$<$<CONFIG:Debug,RelWithDebInfo>:LINKER:--compress-debug-sections=zlib>")
endif()
