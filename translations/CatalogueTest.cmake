string(JOIN " " VANTOREL_LUPDATE_OPTION_LINE ${VANTOREL_LUPDATE_OPTIONS})
add_test(NAME Catalogue.EveryTextHasItsEnglish
         COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> -DSOURCES=${VANTOREL_LUPDATE_SOURCES}
                 -DCATALOGUE=${VANTOREL_TS} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/catalogue_check.ts
                 "-DOPTIONS=${VANTOREL_LUPDATE_OPTION_LINE}" -P ${PROJECT_SOURCE_DIR}/translations/CheckCatalogue.cmake)
set_tests_properties(Catalogue.EveryTextHasItsEnglish PROPERTIES TIMEOUT 60)
