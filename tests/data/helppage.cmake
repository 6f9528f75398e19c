# Fills the generated sections of the committed help page afresh and fails when the result
# differs from the committed page. Expects GENERATOR, SOURCE_DIR and OUTPUT_DIR.
file(REMOVE_RECURSE ${OUTPUT_DIR})
file(MAKE_DIRECTORY ${OUTPUT_DIR})
execute_process(COMMAND ${GENERATOR} ${SOURCE_DIR} ${SOURCE_DIR}/vexa.hlp ${OUTPUT_DIR}/vexa.hlp
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the help page generator failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE_DIR}/vexa.hlp
                        ${OUTPUT_DIR}/vexa.hlp
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "the tables of data/vexa.hlp differ from what romanization.txt and "
                        "starkeys.txt give: run 'cmake --build <build> --target helppage' and "
                        "commit the result")
endif()
