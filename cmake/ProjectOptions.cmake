# Language level, warnings and sanitizers shared by every target of ours.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# Applied to our own targets only (generated and third-party code may not be warning-clean).
add_library(corvane_warnings INTERFACE)
target_compile_options(corvane_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)

# The simulation must compute the same bits everywhere: no fused multiply-add contraction.
add_compile_options(-ffp-contract=off)

# Every library is static and linked into our own executables, so nothing interposes their functions:
# let the compiler inline them and call them directly although they are built position-independent.
add_compile_options(-fno-semantic-interposition)

# Fuzz builds instrument every target for coverage, so libFuzzer is guided by the code under test,
# not only by the fuzz entry point.
if(CORVANE_BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

if(CORVANE_SANITIZE)
  list(JOIN CORVANE_SANITIZE "," _sanitizers)
  add_compile_options(-fsanitize=${_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_sanitizers})
  # clang 14 with coverage instrumentation cannot compile a coroutine under the undefined sanitizer's
  # "function" check ("Cannot represent a difference across sections"). That one check guards calls
  # through a function pointer of the wrong type only, so fuzz builds keep every other check.
  if(CORVANE_BUILD_FUZZERS AND "undefined" IN_LIST CORVANE_SANITIZE)
    add_compile_options(-fno-sanitize=function)
  endif()
endif()

if(CORVANE_BUILD_TESTS)
  enable_testing()
  include(GoogleTest)
endif()

# corvane_library(name [STATIC|INTERFACE] SOURCES ... DEPS ...)
function(corvane_library name)
  cmake_parse_arguments(ARG "INTERFACE" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_INTERFACE)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE corvane_warnings ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# corvane_tests(name SOURCES ... DEPS ...): one GoogleTest executable, each test its own ctest entry.
function(corvane_tests name)
  if(NOT CORVANE_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} corvane_warnings GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 900)
endfunction()

# corvane_benchmark(name SOURCES ... DEPS ...): built by CI, run by hand.
function(corvane_benchmark name)
  if(NOT CORVANE_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} corvane_warnings benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# corvane_fuzzer(name SOURCES ... DEPS ...): libFuzzer target, clang builds only, into build/fuzz/fuzz/.
# Every target starts with logging off (platform/fuzzing/QuietLogs.cpp).
function(corvane_fuzzer name)
  if(NOT CORVANE_BUILD_FUZZERS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} platform_fuzzing_init corvane_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
endfunction()

# corvane_fuzz_seeds(name SOURCES ... DEPS ...): a program that writes the seed corpora of its
# library's fuzz targets (fuzzing::SeedWriter) into build/fuzz/corpus/TARGET/; the build runs it
# whenever it changes.
function(corvane_fuzz_seeds name)
  if(NOT CORVANE_BUILD_FUZZERS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} platform_fuzzing corvane_warnings)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.written)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${name} ${PROJECT_BINARY_DIR}/corpus
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${name}
    COMMENT "Writing the fuzz seeds of ${name}")
  add_custom_target(${name}_written ALL DEPENDS ${stamp})
endfunction()
