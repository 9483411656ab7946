#include "cli/Cli.h"

namespace cli {

extern const Command kExportCommand;
extern const Command kRenderCommand;
extern const Command kStatsCommand;

// One row per command; the help lists them in this order.
std::span<const Command* const> Commands() {
    static const Command* const table[] = {
        &kExportCommand,
        &kRenderCommand,
        &kStatsCommand,
    };
    return table;
}

}  // namespace cli
