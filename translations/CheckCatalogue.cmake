# Fails when a text of the sources has no English: runs lupdate over the
# sources into a copy of the catalogue and lists every entry it leaves
# unfinished (a text added or changed since the catalogue was written).
#   cmake -DLUPDATE=... -DSOURCES=... -DCATALOGUE=... -DSCRATCH=... -DOPTIONS=... -P CheckCatalogue.cmake
file(COPY_FILE ${CATALOGUE} ${SCRATCH})
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(COMMAND ${LUPDATE} -silent ${options} ${SOURCES} -ts ${SCRATCH}
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(failed)
  message(FATAL_ERROR "lupdate failed: ${out}${err}")
endif()
file(READ ${SCRATCH} text)
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation type=\"unfinished\"" unfinished "${text}")
list(LENGTH unfinished count)
if(count GREATER 0)
  set(list "")
  foreach(entry IN LISTS unfinished)
    string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" source "${entry}")
    string(APPEND list "\n  ${source}")
  endforeach()
  message(FATAL_ERROR "${count} text(s) without English in translations/vantorel_en.ts "
                      "(cmake --build --preset default --target vantorel_lupdate, then write the English):${list}")
endif()
