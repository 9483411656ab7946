# The Debian package: `cpack` in the build folder writes
# vantorel_VERSION_ARCH.deb with everything `cmake --install` puts in place,
# installed under /usr. Included from the top CMakeLists.txt after the
# programs and their install rules.

set(VANTOREL_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(VANTOREL_GENERATED_DOCS ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${VANTOREL_GENERATED_DOCS})

# Manual pages and the package's change log go in compressed as Debian has
# them: gzip -9, without the file's name and time, so each build gives the
# same bytes.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(vantorel_compressed)
function(vantorel_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${GZIP_EXECUTABLE} -9nc ${source} > ${output}
                     DEPENDS ${source} VERBATIM)
  set(vantorel_compressed ${vantorel_compressed} ${output} PARENT_SCOPE)
endfunction()
file(MAKE_DIRECTORY ${VANTOREL_GENERATED_DOCS}/man/ru)
vantorel_gzip(${PROJECT_SOURCE_DIR}/man/vantorel-cli.1 ${VANTOREL_GENERATED_DOCS}/man/vantorel-cli.1.gz)
vantorel_gzip(${PROJECT_SOURCE_DIR}/man/vantorel.1 ${VANTOREL_GENERATED_DOCS}/man/vantorel.1.gz)
vantorel_gzip(${PROJECT_SOURCE_DIR}/man/ru/vantorel-cli.1 ${VANTOREL_GENERATED_DOCS}/man/ru/vantorel-cli.1.gz)
vantorel_gzip(${PROJECT_SOURCE_DIR}/man/ru/vantorel.1 ${VANTOREL_GENERATED_DOCS}/man/ru/vantorel.1.gz)
vantorel_gzip(${VANTOREL_PACKAGING_DIR}/changelog ${VANTOREL_GENERATED_DOCS}/changelog.gz)
add_custom_target(vantorel_docs ALL DEPENDS ${vantorel_compressed})
# Everything the install rules name is made with the editor, so that
# `cmake --install` works after a build of the editor alone (scripts/run.sh).
add_dependencies(vantorel vantorel-cli vantorel_docs)

install(FILES ${VANTOREL_GENERATED_DOCS}/man/vantorel-cli.1.gz ${VANTOREL_GENERATED_DOCS}/man/vantorel.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VANTOREL_GENERATED_DOCS}/man/ru/vantorel-cli.1.gz ${VANTOREL_GENERATED_DOCS}/man/ru/vantorel.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
set(vantorel_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantorel)
install(FILES ${VANTOREL_PACKAGING_DIR}/copyright DESTINATION ${vantorel_docdir})
install(FILES ${VANTOREL_GENERATED_DOCS}/changelog.gz DESTINATION ${vantorel_docdir})
# The example game: its document, its Makefile and its source, which finds the
# Z80 routines in share/vantorel/z80.
install(FILES ${PROJECT_SOURCE_DIR}/examples/game/Makefile ${PROJECT_SOURCE_DIR}/examples/game/game.asm
              ${PROJECT_SOURCE_DIR}/examples/game/game.spr ${PROJECT_SOURCE_DIR}/examples/game/game.set
              ${PROJECT_SOURCE_DIR}/examples/game/game.lvl ${PROJECT_SOURCE_DIR}/examples/game/game.vantorel
        DESTINATION ${vantorel_docdir}/examples/game)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantorel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT "Vantorel developers <vantorel@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sprite, ribbon and level editor for ZX Spectrum games")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vantorel turns small pictures into one-bit 8x8 sprites, strings them into
ribbons where every sprite has its own Spectrum attribute, stacks ribbons
into blocks and lays out a level of 24 rows. The document is exported as
assembler or C source, raw bytes, ZX0-compressed data, tiles and maps per
screen or a Tiled map, and previewed in the Fuse emulator.

The package holds the editor (vantorel), the command-line tool for game
builds (vantorel-cli), the Z80 decompression routines and an example game.")
# Debian's own tool names the libraries the programs link; the libraries
# they open on first need are named here: libwmf and libemf2svg (Windows
# metafiles), libspectrum (snapshots and tapes), and Qt's window system
# plugins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libwmf-0.2-7, libemf2svg1, libspectrum8, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fuse-emulator-sdl | fuse-emulator-gtk, qt6-image-formats-plugins, qt6-translations-l10n, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pasmo, z80asm, tiled")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
