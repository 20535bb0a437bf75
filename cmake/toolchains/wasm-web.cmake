# WebAssembly for the page, with Debian's emscripten: the core and its binding as an ES module
# that a browser loads (src/web_binding); the module's own link options are the binding's.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Exception catching is off by default, and a decoding error would abort the module: on in every
# object and in the link.
set(CMAKE_C_FLAGS_INIT "")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
