#pragma once

#include <string_view>
#include <vector>

#include "model/Block.h"
#include "model/Ribbon.h"
#include "platform/Status.h"

// The ribbon-and-block set file read into plain lists, checked whole; nothing
// in the document is touched. Ribbons come with cursor 0, blocks with current
// row 0.
struct SetFileContents {
    std::vector<Ribbon> ribbons;
    std::vector<Block> blocks;
    std::size_t bytesRead = 0;  // where the set ended in the data
};
Status ParseSetFile(std::string_view bytes, SetFileContents& out);
