# Checks --reset-save: a broken save in the data folder is replaced by the shipped databases.
# Run with -DDESKTOP=<exe> -DASSETS=<dir> -DDATA=<dir>.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
foreach(name config.db stage.db saving.db)
  file(WRITE ${DATA}/${name} "not a database")
endforeach()
execute_process(COMMAND ${DESKTOP} --headless --frames 5 --reset-save --data-dir ${DATA} --assets ${ASSETS}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "desktop exited with ${status}")
endif()
foreach(name config.db stage.db saving.db)
  file(READ ${DATA}/${name} magic LIMIT 15 HEX)
  if(NOT magic STREQUAL "53514c69746520666f726d61742033")  # "SQLite format 3"
    message(FATAL_ERROR "${name} was not replaced by a fresh database")
  endif()
endforeach()
