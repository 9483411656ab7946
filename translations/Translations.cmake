# The English catalogue of the program's texts. The texts are written in
# Russian in the sources: tr() and QCoreApplication::translate in the
# windows, VT_TEXT and VT_COUNT (platform/Text.h) in the layers without Qt,
# CliTr (cli/CliCatalogue.h) in the tool. `cmake --build --preset default
# --target vantorel_lupdate` brings translations/vantorel_en.ts up to date
# with the sources; the English is written into it (Qt Linguist, or by hand).
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(VANTOREL_TS ${PROJECT_SOURCE_DIR}/translations/vantorel_en.ts)
set(VANTOREL_LUPDATE_OPTIONS
    -extensions cpp,h -locations none -no-obsolete -source-language ru -target-language en
    -tr-function-alias QT_TRANSLATE_NOOP+=VT_TEXT,QT_TRANSLATE_NOOP+=VT_MARK,QT_TRANSLATE_N_NOOP+=VT_COUNT,translate+=CliTr)
set(VANTOREL_LUPDATE_SOURCES ${PROJECT_SOURCE_DIR}/src)
# Also for the test that checks the catalogue (translations/CatalogueTest.cmake).
set(VANTOREL_TS ${VANTOREL_TS} CACHE INTERNAL "")
set(VANTOREL_LUPDATE_OPTIONS "${VANTOREL_LUPDATE_OPTIONS}" CACHE INTERNAL "")
set(VANTOREL_LUPDATE_SOURCES ${VANTOREL_LUPDATE_SOURCES} CACHE INTERNAL "")
add_custom_target(vantorel_lupdate
    COMMAND Qt6::lupdate ${VANTOREL_LUPDATE_OPTIONS} ${VANTOREL_LUPDATE_SOURCES} -ts ${VANTOREL_TS}
    COMMENT "Bringing translations/vantorel_en.ts up to date with the sources"
    VERBATIM)

# The editor: the catalogue built (lrelease) into the program as a resource.
qt_add_lrelease(vantorel_ui TS_FILES ${VANTOREL_TS} QM_FILES_OUTPUT_VARIABLE VANTOREL_QM_FILES)
qt_add_resources(vantorel_ui vantorel_translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}
                 FILES ${VANTOREL_QM_FILES})

# The tool links no Qt: its English is a table made from the same catalogue.
add_executable(vantorel_ts_table ${PROJECT_SOURCE_DIR}/translations/TsTable.cpp)
target_link_libraries(vantorel_ts_table PRIVATE Qt6::Core)
set_target_properties(vantorel_ts_table PROPERTIES AUTOMOC OFF)
set(VANTOREL_CLI_CATALOGUE ${CMAKE_CURRENT_BINARY_DIR}/CliCatalogueEnglish.cpp)
add_custom_command(OUTPUT ${VANTOREL_CLI_CATALOGUE}
    COMMAND vantorel_ts_table ${VANTOREL_TS} ${VANTOREL_CLI_CATALOGUE}
    DEPENDS vantorel_ts_table ${VANTOREL_TS}
    COMMENT "The tool's English from translations/vantorel_en.ts"
    VERBATIM)
target_sources(vantorel-cli PRIVATE ${VANTOREL_CLI_CATALOGUE})
