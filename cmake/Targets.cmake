# How a room, a program and a precompiled header are declared.

add_library(lumar_options INTERFACE)
target_link_libraries(lumar_options INTERFACE juce_headers)
target_include_directories(lumar_options INTERFACE "${PROJECT_SOURCE_DIR}/src")
target_compile_definitions(lumar_options INTERFACE ${LUMAR_LIBRARY_DEFINITIONS})

# Precompiles a header of third-party includes as <name>.pch.
#
# CMake's own precompiled headers hold the path of the checkout, which would keep checkouts from
# sharing a compiler cache. Here ccache is given a checksum of the preprocessed text instead.
function(lumar_precompile name header)
    set(pch "${PROJECT_BINARY_DIR}/${name}.pch")
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
    set(definitions ${LUMAR_JUCE_DEFINITIONS} ${LUMAR_LIBRARY_DEFINITIONS})
    list(TRANSFORM definitions PREPEND -D)
    set(compile ${CMAKE_CXX_COMPILER} -std=c++${CMAKE_CXX_STANDARD} ${flags} ${LUMAR_CODE_FLAGS}
        ${definitions} -isystem "${LUMAR_JUCE_DIR}/modules" -I "${PROJECT_SOURCE_DIR}/cmake"
        -x c++-header "${header}")
    add_custom_command(OUTPUT "${pch}" BYPRODUCTS "${pch}.sum"
        COMMAND ${compile} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
            -MD -MF "${pch}.d" -o "${pch}"
        COMMAND ${compile} -E -P -dD | sha256sum > "${pch}.sum"
        DEPFILE "${pch}.d" COMMENT "Precompiling ${name}" VERBATIM)
    add_custom_target(${name} DEPENDS "${pch}")
endfunction()

lumar_precompile(core_headers "${CMAKE_CURRENT_LIST_DIR}/CoreHeaders.h")
lumar_precompile(product_headers "${CMAKE_CURRENT_LIST_DIR}/ProductHeaders.h")
lumar_precompile(test_headers "${CMAKE_CURRENT_LIST_DIR}/TestHeaders.h")

# Gives a target every .cpp file below a folder, our warnings and a precompiled header.
function(lumar_add_sources target folder headers)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    if(NOT sources)
        set(sources "${PROJECT_BINARY_DIR}/empty.cpp")
        file(CONFIGURE OUTPUT "${sources}" CONTENT "")
    endif()
    set(pch "${PROJECT_BINARY_DIR}/${headers}.pch")
    target_sources(${target} PRIVATE ${sources})
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS "${pch}")
    add_dependencies(${target} ${headers})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers
        "SHELL:-include-pch \"${pch}\"")
    target_link_libraries(${target} PUBLIC lumar_options)
endfunction()

# The static library lumar_<room>, made of the folder <room>; further arguments are what it uses.
# CORE marks a room that needs neither JUCE's graphics nor its plug-in classes.
function(lumar_add_room room)
    cmake_parse_arguments(PARSE_ARGV 1 room CORE "" "")
    set(headers product_headers)
    if(room_CORE)
        set(headers core_headers)
    endif()
    add_library(lumar_${room} STATIC)
    lumar_add_sources(lumar_${room} "${CMAKE_CURRENT_SOURCE_DIR}/${room}" ${headers})
    target_link_libraries(lumar_${room} PUBLIC ${room_UNPARSED_ARGUMENTS})
endfunction()

# A program in the products folder, made of <folder>; further arguments are what it uses.
function(lumar_add_program name folder)
    add_executable(${name})
    lumar_add_sources(${name} "${CMAKE_CURRENT_SOURCE_DIR}/${folder}" product_headers)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/dev")
    target_link_libraries(${name} PRIVATE ${ARGN} juce_modules)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${LUMAR_PRODUCTS_DIR}")
endfunction()
