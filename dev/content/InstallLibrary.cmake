# Copies the content that the build wrote into the default library, where the product looks when
# its settings name no other, and the library's records into the product's data folder; keeps every
# file that is already there: the user's stay, and records that a server wrote.
# Expects LUMAR_LIBRARY_SOURCE, the built library folder, and LUMAR_PROPERTIES_SOURCE, its records;
# the library component of the install sets both (dev/CMakeLists.txt).

if(NOT IS_DIRECTORY "${LUMAR_LIBRARY_SOURCE}")
    message(FATAL_ERROR "The built library \"${LUMAR_LIBRARY_SOURCE}\" is missing: build the products")
endif()
if(NOT EXISTS "${LUMAR_PROPERTIES_SOURCE}" OR IS_DIRECTORY "${LUMAR_PROPERTIES_SOURCE}")
    message(FATAL_ERROR
        "The library's records \"${LUMAR_PROPERTIES_SOURCE}\" are missing: build the products")
endif()

set(data "$ENV{XDG_DATA_HOME}")
if(NOT data MATCHES "^/")
    set(data "$ENV{HOME}/.local/share")
endif()
set(library "${data}/Kivo/lumar-library")

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${LUMAR_LIBRARY_SOURCE}"
    "${LUMAR_LIBRARY_SOURCE}/*")
foreach(file IN LISTS files)
    set(target "${library}/${file}")
    if(EXISTS "${target}")
        message(STATUS "Kept: ${target}")
    else()
        get_filename_component(folder "${target}" DIRECTORY)
        file(MAKE_DIRECTORY "${folder}")
        file(COPY_FILE "${LUMAR_LIBRARY_SOURCE}/${file}" "${target}")
        message(STATUS "Installing: ${target}")
    endif()
endforeach()

set(properties "${data}/Kivo/lumar/content_properties.json")
if(EXISTS "${properties}")
    message(STATUS "Kept: ${properties}")
else()
    file(MAKE_DIRECTORY "${data}/Kivo/lumar")
    file(COPY_FILE "${LUMAR_PROPERTIES_SOURCE}" "${properties}")
    message(STATUS "Installing: ${properties}")
endif()
