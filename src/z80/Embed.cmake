# cmake -DBIN=file.bin -DNAME=name -DOUT=dir -P Embed.cmake
# Writes OUT/NAME.h and OUT/NAME.cpp holding the bytes of BIN.
file(READ ${BIN} hex HEX)
string(LENGTH "${hex}" n)
math(EXPR count "${n} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
file(WRITE ${OUT}/${NAME}.h
"#pragma once\n#include <cstdint>\n#include <span>\nnamespace z80 {\n// ${NAME}.asm as assembled, ${count} bytes.\nextern const std::span<const std::uint8_t> ${NAME};\n}\n")
file(WRITE ${OUT}/${NAME}.cpp
"#include \"z80/${NAME}.h\"\nnamespace z80 {\nnamespace {\nconst std::uint8_t kBytes[] = {${body}};\n}\nconst std::span<const std::uint8_t> ${NAME}(kBytes, ${count});\n}\n")
