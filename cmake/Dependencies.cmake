# Every dependency comes from a Debian package (scripts/setup installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(Freetype REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
# simdjson reads the content catalogue (its hot read); every other JSON goes through nlohmann.
find_package(simdjson REQUIRED)
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
# libzip's CMake package names tools Debian ships apart; pkg-config is enough.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
pkg_check_modules(SPEEX REQUIRED IMPORTED_TARGET speex)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)

add_library(dep::sqlite INTERFACE IMPORTED)
target_link_libraries(dep::sqlite INTERFACE SQLite::SQLite3)
add_library(dep::zip INTERFACE IMPORTED)
target_link_libraries(dep::zip INTERFACE PkgConfig::LIBZIP ZLIB::ZLIB)
add_library(dep::json INTERFACE IMPORTED)
target_link_libraries(dep::json INTERFACE nlohmann_json::nlohmann_json)
add_library(dep::png INTERFACE IMPORTED)
target_link_libraries(dep::png INTERFACE PNG::PNG JPEG::JPEG Freetype::Freetype)
add_library(dep::icu INTERFACE IMPORTED)
target_link_libraries(dep::icu INTERFACE PkgConfig::ICU)

# lua-cjson and LuaSocket ship static libraries for Lua 5.1.
find_library(LUA_CJSON_LIB NAMES lua5.1-cjson.a liblua5.1-cjson.a REQUIRED)
find_library(LUA_SOCKET_LIB NAMES liblua5.1-socket.a lua5.1-socket.a REQUIRED)
find_path(LUA_CJSON_INCLUDE lua-cjson.h PATHS /usr/include/lua5.1 REQUIRED NO_DEFAULT_PATH)

# The LZMA SDK ships as C sources; they compile into a small static library.
set(LZMA_SDK_DIR /usr/include/lzma)
add_library(lzma_sdk STATIC ${LZMA_SDK_DIR}/LzFind.c ${LZMA_SDK_DIR}/LzmaDec.c ${LZMA_SDK_DIR}/LzmaEnc.c)
target_include_directories(lzma_sdk SYSTEM PUBLIC ${LZMA_SDK_DIR})
target_compile_definitions(lzma_sdk PUBLIC _7ZIP_ST)
set_target_properties(lzma_sdk PROPERTIES POSITION_INDEPENDENT_CODE ON)

find_path(CONCURRENTQUEUE_INCLUDE concurrentqueue.h PATHS /usr/include/concurrentqueue REQUIRED)
find_path(RECAST_INCLUDE Recast.h PATHS /usr/include/recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_library(AMRWBENC_LIB vo-amrwbenc REQUIRED)
find_library(AMRWBDEC_LIB opencore-amrwb REQUIRED)

add_library(valcor_deps INTERFACE)
target_include_directories(valcor_deps SYSTEM INTERFACE ${LUA_CJSON_INCLUDE} ${CONCURRENTQUEUE_INCLUDE} ${RECAST_INCLUDE})
target_link_libraries(valcor_deps INTERFACE
  PkgConfig::LUAJIT ${LUA_CJSON_LIB} ${LUA_SOCKET_LIB}
  ZLIB::ZLIB OpenSSL::Crypto OpenSSL::SSL CURL::libcurl
  PkgConfig::POLYCLIPPING PkgConfig::SPEEX lzma_sdk
  ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB} ${AMRWBENC_LIB} ${AMRWBDEC_LIB}
  simdjson::simdjson dep::json dep::zip dep::sqlite dep::png Threads::Threads)

if(VALCOR_BUILD_TESTS)
  find_package(GTest REQUIRED)
  find_path(HTTPLIB_INCLUDE httplib.h REQUIRED)
endif()
if(VALCOR_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
