# libbz2 for the memory dumps, as the target BZip2::BZip2: the system's, or, in a build of the core
# alone (WebAssembly has no system library), bzip2 1.0.8 built from its C sources, which
# third_party/bzip2 takes from the npm registry at the version its lock file pins (npm ci).
if(NOT YARO_CORE_ONLY)
  find_package(BZip2 REQUIRED)
  return()
endif()

enable_language(C)
set(YARO_BZIP2_PACKAGE ${PROJECT_SOURCE_DIR}/third_party/bzip2)
set(YARO_BZIP2_SOURCE ${YARO_BZIP2_PACKAGE}/node_modules/bzip2-wasm/bzip2-1.0.8)
if(NOT EXISTS ${YARO_BZIP2_SOURCE}/bzlib.c)
  find_program(YARO_NPM npm REQUIRED)
  message(STATUS "Fetching bzip2's sources: npm ci in ${YARO_BZIP2_PACKAGE}")
  # npm's cache in the build tree: the user's home may not be writable.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env npm_config_cache=${CMAKE_BINARY_DIR}/npm-cache
    ${YARO_NPM} ci --ignore-scripts --no-audit --no-fund
    WORKING_DIRECTORY ${YARO_BZIP2_PACKAGE} RESULT_VARIABLE npmResult)
  if(NOT npmResult EQUAL 0 OR NOT EXISTS ${YARO_BZIP2_SOURCE}/bzlib.c)
    message(FATAL_ERROR "bzip2's sources are missing: run npm ci in ${YARO_BZIP2_PACKAGE}")
  endif()
endif()

add_library(yaro_bzip2 STATIC
  ${YARO_BZIP2_SOURCE}/blocksort.c
  ${YARO_BZIP2_SOURCE}/bzlib.c
  ${YARO_BZIP2_SOURCE}/compress.c
  ${YARO_BZIP2_SOURCE}/crctable.c
  ${YARO_BZIP2_SOURCE}/decompress.c
  ${YARO_BZIP2_SOURCE}/huffman.c
  ${YARO_BZIP2_SOURCE}/randtable.c
)
target_include_directories(yaro_bzip2 SYSTEM PUBLIC ${YARO_BZIP2_SOURCE})
add_library(BZip2::BZip2 ALIAS yaro_bzip2)
