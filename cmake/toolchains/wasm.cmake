# WebAssembly with Debian's emscripten, its programs run by node.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Exception catching is off by default, and a decoding error would abort the program: on in every
# object and in the link, as WebAssembly's own exceptions (node 20 has them, as Chromium has since
# version 95), since emscripten's older ones through JavaScript make the core's work more than twice
# as slow as natively. The program's file calls are node's own (the sample files of the source
# tree), its wasm inside the one .js file, since node 20's fetch passes for a browser's to the
# runtime otherwise; CommonJS, as __dirname does not exist in an ES module.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-fwasm-exceptions -sSINGLE_FILE=1 -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1")
