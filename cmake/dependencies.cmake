# scripts/setup builds what Debian lacks into the user's cache folder. Libraries installed any other way are found too.
if(DEFINED ENV{QUILLORY_CACHE})
    set(cache "$ENV{QUILLORY_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(cache "$ENV{XDG_CACHE_HOME}/quillory")
else()
    set(cache "$ENV{HOME}/.cache/quillory")
endif()
string(TOLOWER "${CMAKE_SYSTEM_NAME}" system)
list(APPEND CMAKE_PREFIX_PATH "${cache}/${system}")
if(CMAKE_CROSSCOMPILING)
    list(APPEND CMAKE_FIND_ROOT_PATH "${cache}/${system}")
endif()

find_package(Threads REQUIRED)
find_package(SDL3 3.2 CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
# Linked in where it can be: a library fewer for the program to load and bind each time it starts.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND TARGET pugixml::static)
    set(QUILLORY_XML_LIBRARY pugixml::static)
else()
    set(QUILLORY_XML_LIBRARY pugixml::pugixml)
endif()
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)

# An stb library is one file that holds its own implementation; this compiles it once, as the target `name`.
function(quillory_add_stb name file)
    string(TOUPPER ${name} macro)
    set(source ${PROJECT_BINARY_DIR}/stb/${name}.c)
    file(CONFIGURE OUTPUT ${source} CONTENT "#define ${macro}_IMPLEMENTATION\n#include <${file}>\n")
    add_library(${name} STATIC EXCLUDE_FROM_ALL ${source})
    target_include_directories(${name} SYSTEM PUBLIC ${STB_INCLUDE_DIR})
    target_compile_definitions(${name} PUBLIC ${ARGN})
    # They shift negative numbers and let sums wrap on purpose.
    target_compile_options(${name} PRIVATE -w -fwrapv -fno-sanitize=undefined,float-cast-overflow)
endfunction()

quillory_add_stb(stb_image stb_image.h STBI_NO_STDIO STBI_ONLY_PNG STBI_ONLY_JPEG)
# A decoded picture and the decoder's own planes are megabytes that it fills at once: they take large blocks.
target_compile_definitions(stb_image PRIVATE STBI_MALLOC=quillory_large_malloc STBI_REALLOC=quillory_large_realloc
    STBI_FREE=quillory_large_free)
target_compile_options(stb_image PRIVATE -include ${PROJECT_SOURCE_DIR}/src/base/large_blocks_c.h)
target_link_libraries(stb_image PRIVATE base)
quillory_add_stb(stb_image_write stb_image_write.h STBI_WRITE_NO_STDIO)
quillory_add_stb(stb_truetype stb_truetype.h)
quillory_add_stb(stb_vorbis stb_vorbis.c STB_VORBIS_NO_STDIO STB_VORBIS_NO_PUSHDATA_API)
