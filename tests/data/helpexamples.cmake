# Converts the examples of the help page's hyphen table (rows of a written word in <code> and
# the Hangul shown for it) with the command-line converter and the committed dictionary, and
# fails when one no longer converts as the page says. Expects CONVERTER, DATA_DIR and WORK_DIR.
file(READ ${DATA_DIR}/vexa.hlp page)
string(REGEX MATCHALL "<tr><td><code>[^<]+</code></td><td>[^<]+</td></tr>" rows "${page}")
list(LENGTH rows count)
if(count LESS 3)
    message(FATAL_ERROR "the help page shows ${count} examples of hyphens; expected at least 3")
endif()
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(row IN LISTS rows)
    string(REGEX REPLACE "<tr><td><code>([^<]+)</code></td><td>([^<]+)</td></tr>" "\\1" written
           "${row}")
    string(REGEX REPLACE "<tr><td><code>([^<]+)</code></td><td>([^<]+)</td></tr>" "\\2" shown
           "${row}")
    file(WRITE ${WORK_DIR}/example.txt "${written}\n")
    execute_process(COMMAND ${CONVERTER} --data-dir ${DATA_DIR}
                    INPUT_FILE ${WORK_DIR}/example.txt
                    OUTPUT_VARIABLE converted
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the converter failed on ${written}: ${result}")
    endif()
    if(NOT converted STREQUAL "${shown}\n")
        message(FATAL_ERROR "the help page shows ${written} as ${shown}; it converts to ${converted}")
    endif()
endforeach()
