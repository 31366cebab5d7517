add_library(valcor_flags INTERFACE)
target_compile_options(valcor_flags INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers>)
if(VALCOR_SANITIZE STREQUAL "address")
  target_compile_options(valcor_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(valcor_flags INTERFACE -fsanitize=address,undefined)
elseif(VALCOR_SANITIZE STREQUAL "thread")
  target_compile_options(valcor_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(valcor_flags INTERFACE -fsanitize=thread)
endif()

# Every program links the whole composition (all component types), so a full copy of the debug
# information in every test, benchmark and tool would cost about 260 MB each: it stays in each object's
# .dwo file, and what the programs keep of it is compressed.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(valcor_flags INTERFACE "$<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>")
  target_link_options(valcor_flags INTERFACE "$<$<CONFIG:Debug,RelWithDebInfo>:LINKER:--compress-debug-sections=zlib>")
endif()
