# Sets `variable` to every .cpp file below `folder`.
function(quillory_sources variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# quillory_add_library(name [FOLDER folder] [EXCLUDE folder...] [USES layer...] [LINKS library...])
# The static library of src/<name>/, or of src/<folder>/, without the folders below it that EXCLUDE names (relative
# to it). USES are our layers below it, LINKS the rest that it needs: a library of its own layer, or third parties.
function(quillory_add_library name)
    cmake_parse_arguments(ARG "" "FOLDER" "EXCLUDE;USES;LINKS" ${ARGN})
    if(NOT ARG_FOLDER)
        set(ARG_FOLDER ${name})
    endif()
    quillory_sources(sources ${ARG_FOLDER})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    foreach(folder IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "/${ARG_FOLDER}/${folder}/")
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_USES} ${ARG_LINKS} PRIVATE warnings)
    set_target_properties(${name} PROPERTIES QUILLORY_USES "${ARG_USES}")
endfunction()

# quillory_embed(target file symbol)
# Compiles `file` into `target` as `const std::string_view kestrel::<symbol>`, which its user declares extern.
function(quillory_embed target file symbol)
    cmake_path(ABSOLUTE_PATH file)
    string(MAKE_C_IDENTIFIER ${symbol} stem)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${stem}.cpp)
    set(script ${PROJECT_SOURCE_DIR}/cmake/embed.cmake)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${output} -DSYMBOL=${symbol} -P ${script}
        DEPENDS ${file} ${script}
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
endfunction()
