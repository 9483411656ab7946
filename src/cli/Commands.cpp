#include "cli/Cli.h"

namespace cli {

extern const Command kExportCommand;

// One row per command; the help lists them in this order.
std::span<const Command* const> Commands() {
    static const Command* const table[] = {
        &kExportCommand,
    };
    return table;
}

}  // namespace cli
