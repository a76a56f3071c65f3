# Compiles the files below resources/ into the two tables of base/product/Resources.h.
#
# The assembler's .incbin reads the files as they are, so changing one costs a fraction of a second
# and recompiles no C++. The object is made by a command of its own because a compiler cache would
# not notice a change to an included binary.

find_path(LUMAR_INTER_DIR Inter-Regular.otf
    PATHS /usr/share/fonts/opentype/inter /usr/local/share/fonts/opentype/inter
    DOC "The folder with the .otf files of the Inter typeface" REQUIRED)

# Sets `result` to the assembler source of the table `symbol`, with a row per name and file.
function(_lumar_resource_table result symbol names files)
    set(rows "")
    set(contents "")
    set(count 0)
    foreach(name file IN ZIP_LISTS names files)
        set(label ".L${symbol}${count}")
        string(APPEND rows "    .quad ${label}name, ${label}data, ${label}end - ${label}data\n")
        string(APPEND contents
            "${label}name: .asciz \"${name}\"\n"
            "    .balign 16\n"
            "${label}data: .incbin \"${file}\"\n"
            "${label}end: .byte 0\n")
        math(EXPR count "${count} + 1")
    endforeach()

    string(CONCAT source
        "    .section .rodata\n"
        "${contents}"
        "    .section .data.rel.ro, \"aw\"\n"
        "    .balign 16\n"
        "    .globl ${symbol}, ${symbol}Count\n"
        "    .hidden ${symbol}, ${symbol}Count\n"
        "${symbol}:\n"
        "${rows}"
        "${symbol}Count: .quad ${count}\n")
    set(${result} "${source}" PARENT_SCOPE)
endfunction()

# Sets `namesOut` and `filesOut` to the resources: those in menu-order.txt first, the rest by name.
function(_lumar_list_resources namesOut filesOut root paths)
    set(names "")
    foreach(path IN LISTS paths)
        cmake_path(GET path FILENAME name)
        if(name IN_LIST names)
            message(FATAL_ERROR "Two resources are named ${name}")
        endif()
        list(APPEND names "${name}")
        string(MD5 key "${name}")
        set(fileOf${key} "${root}/${path}")
    endforeach()
    list(SORT names COMPARE NATURAL CASE INSENSITIVE)

    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${root}/menu-order.txt")
    file(STRINGS "${root}/menu-order.txt" ordered REGEX "^[^#]")
    list(APPEND ordered ${names})
    list(REMOVE_DUPLICATES ordered)

    set(names "")
    set(files "")
    foreach(name IN LISTS ordered)
        string(MD5 key "${name}")
        if(DEFINED fileOf${key})
            list(APPEND names "${name}")
            list(APPEND files "${fileOf${key}}")
        endif()
    endforeach()
    set(${namesOut} "${names}" PARENT_SCOPE)
    set(${filesOut} "${files}" PARENT_SCOPE)
endfunction()

# Adds both tables to `target`, which must be defined in the calling directory.
function(lumar_embed_resources target)
    set(root "${PROJECT_SOURCE_DIR}/resources")
    file(GLOB_RECURSE paths RELATIVE "${root}" CONFIGURE_DEPENDS "${root}/*")
    list(FILTER paths INCLUDE REGEX "/")
    list(FILTER paths EXCLUDE REGEX "/\\.|~$")

    set(assetNames "${paths}")
    list(FILTER paths EXCLUDE REGEX "^assets/")
    _lumar_list_resources(resourceNames resourceFiles "${root}" "${paths}")

    list(FILTER assetNames INCLUDE REGEX "^assets/")
    list(TRANSFORM assetNames PREPEND "${root}/" OUTPUT_VARIABLE assetFiles)
    list(TRANSFORM assetNames REPLACE "^assets/(.*)" "\\1")

    # Content that a program makes at build time (dev/content/embedded).
    get_property(madeAssetNames GLOBAL PROPERTY LUMAR_MADE_ASSET_NAMES)
    get_property(madeAssetFiles GLOBAL PROPERTY LUMAR_MADE_ASSET_FILES)
    get_property(madeResourceFiles GLOBAL PROPERTY LUMAR_MADE_RESOURCE_FILES)
    foreach(name IN LISTS madeAssetNames)
        if(name IN_LIST assetNames)
            message(FATAL_ERROR "The asset ${name} is both made and kept in resources/assets")
        endif()
    endforeach()
    list(APPEND assetNames ${madeAssetNames})
    list(APPEND assetFiles ${madeAssetFiles})
    foreach(file IN LISTS madeResourceFiles)
        cmake_path(GET file FILENAME name)
        if(name IN_LIST resourceNames)
            message(FATAL_ERROR "Two resources are named ${name}")
        endif()
        list(APPEND resourceNames "${name}")
        list(APPEND resourceFiles "${file}")
    endforeach()
    # The look-and-feel asks for ".ttf" files; typefaces are recognised by their content.
    foreach(weight Light Regular Medium SemiBold Bold)
        list(APPEND assetNames "fonts/Inter-${weight}.ttf")
        list(APPEND assetFiles "${LUMAR_INTER_DIR}/Inter-${weight}.otf")
    endforeach()

    _lumar_resource_table(resources lumarResources "${resourceNames}" "${resourceFiles}")
    _lumar_resource_table(assets lumarAssets "${assetNames}" "${assetFiles}")

    set(source "${CMAKE_CURRENT_BINARY_DIR}/EmbeddedResources.s")
    set(object "${CMAKE_CURRENT_BINARY_DIR}/EmbeddedResources.o")
    file(CONFIGURE OUTPUT "${source}" @ONLY
        CONTENT "@resources@@assets@    .section .note.GNU-stack, \"\", %progbits\n")
    add_custom_command(OUTPUT "${object}"
        COMMAND "${CMAKE_CXX_COMPILER}" -c "${source}" -o "${object}"
        DEPENDS "${source}" ${resourceFiles} ${assetFiles}
        COMMENT "Embedding resources" VERBATIM)
    target_sources(${target} PRIVATE "${object}")
    if(TARGET lumar_made_content)
        add_dependencies(${target} lumar_made_content)
    endif()
endfunction()
