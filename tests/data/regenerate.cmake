# Writes the data files afresh from their sources and fails when they differ from the
# committed ones. Expects GENERATOR, SOURCE_DIR and OUTPUT_DIR.
file(REMOVE_RECURSE ${OUTPUT_DIR})
file(MAKE_DIRECTORY ${OUTPUT_DIR})
execute_process(COMMAND ${GENERATOR} ${SOURCE_DIR} ${OUTPUT_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed: ${result}")
endif()
foreach(name hr.dat kw.dat)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE_DIR}/${name}
                            ${OUTPUT_DIR}/${name}
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "data/${name} differs from what its sources give: run "
                            "'cmake --build <build> --target dictionary' and commit the result")
    endif()
endforeach()
