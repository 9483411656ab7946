/*
 * Gathers the command objects defined in other source files into one table, which main.cpp walks
 * to print the help and to find the command to run. A new command needs both a declaration and a
 * row here.
 */
#include "cli/Cli.h"

namespace cli {

extern const Command kExportCommand;
extern const Command kRenderCommand;
extern const Command kStatsCommand;
extern const Command kScrCommand;
extern const Command kPreviewCommand;
extern const Command kImportCommand;
extern const Command kExportTilesCommand;
extern const Command kExportMapCommand;
extern const Command kExportTmxCommand;
extern const Command kCutCommand;

// One row per command; the help lists them in this order.
std::span<const Command* const> Commands() {
    // Static, so the returned span stays valid after the call.
    static const Command* const table[] = {
        &kExportCommand,
        &kExportTilesCommand,
        &kExportMapCommand,
        &kExportTmxCommand,
        &kRenderCommand,
        &kStatsCommand,
        &kScrCommand,
        &kPreviewCommand,
        &kImportCommand,
        &kCutCommand,
    };
    return table;
}

}  // namespace cli
