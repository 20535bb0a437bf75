# Each folder under src/ is one target, and a target's sources see only the folders of the
# targets it links. A folder reaches the include path through a link of its own
# (build/folders/image/image -> src/image), so that "image/memory_image.h" resolves for a target
# that uses the image library and fails to build for any other.
function(yaro_folder_include target scope folder)
  set(linkFolder ${CMAKE_BINARY_DIR}/folders/${folder})
  file(MAKE_DIRECTORY ${linkFolder})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${linkFolder}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${linkFolder})
endfunction()

# yaro_folder_library(name folder [CORE] SOURCES a.cpp ... [USES target ...])
# A library of one folder's sources that sees its own folder and what it uses. A CORE library is
# plain C++: no Qt code generators run on it. Position-independent, since yaro-cli's picture
# module takes the libraries into a shared object.
function(yaro_folder_library name folder)
  cmake_parse_arguments(ARG "CORE" "" "SOURCES;USES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  yaro_folder_include(${name} PUBLIC ${folder})
  target_link_libraries(${name} PUBLIC yaro_build_flags ${ARG_USES})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(ARG_CORE)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
endfunction()
