# Every outside library comes from Debian's packages (scripts/install-deps).
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(Protobuf REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(PkgConfig REQUIRED)
# Debian builds cpp-httplib as a library with TLS and compression on; its defines come with it.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json REQUIRED)
if(CORVANE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CORVANE_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
if(CORVANE_BUILD_FUZZERS AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "Fuzz targets need clang (libFuzzer)")
endif()

# LuaJIT (Lua 5.1 API) and Debian's Lua 5.1 C modules. The modules leave the lua_* symbols to the
# program that loads them, so we link them straight into the binaries beside LuaJIT.
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
find_package(ZLIB REQUIRED)
foreach(_module cjson lpeg socket)
  string(TOUPPER ${_module} _var)
  find_library(LUA51_${_var}_MODULE NAMES liblua5.1-${_module}.so.0 liblua5.1-${_module}.so.2 REQUIRED)
endforeach()

# Standalone asio (header-only; libasio-dev).
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(asio_standalone INTERFACE)
target_include_directories(asio_standalone SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(asio_standalone INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(asio_standalone INTERFACE Threads::Threads)
if("thread" IN_LIST CORVANE_SANITIZE)
  # The thread sanitizer does not model asio's stand-alone fences around handler completion (the
  # scheduler's own locks order those), so build asio without them and keep gcc's warning quiet.
  target_compile_definitions(asio_standalone INTERFACE ASIO_DISABLE_FENCED_BLOCK)
  target_compile_options(asio_standalone INTERFACE -Wno-tsan)
endif()
add_library(asio::asio ALIAS asio_standalone)
