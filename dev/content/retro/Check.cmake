# Draws the retro pictures into a scratch folder and compares them, file by file, with the committed
# ones, so that a change of the drawing or the layout cannot land without its pictures.
#
#     cmake -DGENERATOR=lumar-retro-art -DSCRATCH=folder -DCOMMITTED=resources/assets/retro -P Check.cmake

file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${SCRATCH}" RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
    message(FATAL_ERROR "lumar-retro-art failed: ${failed}")
endif()
file(GLOB_RECURSE drawn RELATIVE "${SCRATCH}/retro" "${SCRATCH}/retro/*")
file(GLOB_RECURSE committed RELATIVE "${COMMITTED}" "${COMMITTED}/*")
list(SORT drawn)
list(SORT committed)
if(NOT drawn STREQUAL committed)
    message(FATAL_ERROR "the generator draws other files than are committed; run "
                        "lumar-retro-art resources/assets")
endif()
foreach(picture IN LISTS drawn)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/retro/${picture}"
                            "${COMMITTED}/${picture}" RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "${picture} is not what the generator draws now; run "
                            "lumar-retro-art resources/assets")
    endif()
endforeach()
list(LENGTH drawn count)
message(STATUS "${count} pictures as committed")
