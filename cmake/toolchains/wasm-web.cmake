# WebAssembly for the page, with Debian's emscripten: the core and its binding as an ES module
# that a browser loads (src/web_binding); the module's own link options are the binding's.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Exception catching is off by default, and a decoding error would abort the module: on in every
# object and in the link, as WebAssembly's own exceptions. Every browser with Web Serial has them,
# and they cost no call through JavaScript for each function that may throw, as -fexceptions
# does: measured on the sample at -O2, a transfer up to its list in about half the time, and a
# smaller module.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")
