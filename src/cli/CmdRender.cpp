// vantorel-cli render: the pictures the windows show, drawn from the document
// as they are, as PNG files for documentation, a web page or a review.

#include "cli/Cli.h"

#include <optional>

#include "model/LevelScreen.h"
#include "model/TileTmx.h"
#include "platform/PngFile.h"
#include "view/DocumentPictures.h"

namespace cli {

namespace {

// Draws one picture of the document and saves it as a PNG. Run checks that the options suit the
// picture's name, loads the files that picture needs, points picture at the finished bitmap, then
// encodes it and writes it. The bitmap comes from one of two places: DocumentPictures for what the
// windows show, or the local screenPicture for the Spectrum screen and the plain level. Whichever
// holds it must live until the encoding is done.
constexpr auto kOptions =
    WithDocumentFiles({kOutputOption, {"--scale", "", true}, {"--block", "", true}, {"--cell", "", true}, {"--plain", "", false}});

constexpr std::string_view kHelp =
    "Использование: vantorel-cli render level|ribbons|blocks|sheet|screen [--sprites НАБОР_СПРАЙТОВ]\n"
    "       [--set НАБОР_ЛЕНТ] [--level УРОВЕНЬ] -o ВЫХОД.png [--scale N] [--block N] [--cell X] [--plain]\n"
    "\n"
    "Картинка, которую показывает окно редактора, в файл PNG:\n"
    "  level    уровень (окно «Уровень»): нужен --level, а чтобы видеть ленты,\n"
    "           ещё --set и --sprites\n"
    "  ribbons  все ленты (окно «Ленты»): нужен --set, для спрайтов — --sprites\n"
    "  blocks   один блок (окно «Блоки»): нужен --set, для спрайтов — --sprites\n"
    "  sheet    лист спрайтов (окно «Спрайты»): нужен --sprites\n"
    "  screen   экран Спектрума 256 × 192 с 32 клетками уровня от клетки --cell\n"
    "           (по умолчанию 0), как его показывает машина: нужен --level\n"
    "Ненужные картинке файлы можно не указывать; не указанные нужные считаются\n"
    "пустыми (спрайты без точек).\n"
    "\n"
    "  -o, --output ВЫХОД.png  файл картинки (- — стандартный вывод)\n"
    "  --scale N   каждая точка становится квадратом N × N (1..16, по умолчанию 1)\n"
    "  --block N   номер блока для blocks, с нуля (по умолчанию 0)\n"
    "  --cell X    первая клетка экрана для screen (0..65535)\n"
    "  --plain     для level: без линий сетки, границ экранов и рамки курсора —\n"
    "              клетка из 8 × 8 точек спрайта, как на экране Спектрума (после\n"
    "              конца строки чёрная); так же рисует карту Tiled из export tmx\n"
    "\n"
    "Коды выхода: 0 — готово, 2 — ошибка в командной строке, 3 — входной файл\n"
    "не читается, 4 — картинка не записывается или слишком велика.\n";

int Run(const Args& args) {
    constexpr std::string_view cmd = "render";
    if (args.positional.size() != 1)
        return UsageError(cmd, "нужен один аргумент: какую картинку (level, ribbons, blocks, sheet или screen)");
    const std::string& what = args.positional[0];
    // The table gives the one file a picture cannot do without and also checks the name: blocks
    // gives --set, while an unknown word gives an empty string and is refused next. A new picture
    // needs an entry here and a branch below.
    const std::string_view needs = what == "level" || what == "screen"     ? "--level"
                                   : what == "ribbons" || what == "blocks" ? "--set"
                                   : what == "sheet"                       ? "--sprites"
                                                                           : "";
    if (needs.empty())
        return UsageError(cmd, "«" + what + "» — не картинка; нужно level, ribbons, blocks, sheet или screen");
    if (!args.Has(needs)) return UsageError(cmd, "для картинки " + what + " нужен " + std::string(needs));
    if (!args.Has("--output")) return UsageError(cmd, "нужен -o ВЫХОД.png");
    int scale = 1;
    if (args.Has("--scale") && !ParseInt(args.Value("--scale"), 1, 16, scale))
        return UsageError(cmd, "--scale — целое число от 1 до 16, а не «" + args.Value("--scale") + "»");
    int block = 0;
    // The picture's name is tested first, so the number is parsed only for blocks. The message
    // repeats that test to tell a misplaced option from a bad number.
    if (args.Has("--block") && (what != "blocks" || !ParseInt(args.Value("--block"), 0, 65534, block)))
        return UsageError(cmd, what != "blocks" ? "--block бывает только у картинки blocks"
                                                : "--block — номер блока с нуля, а не «" + args.Value("--block") + "»");

    int cell = 0;
    // Works as --block does: for pictures other than screen the option is refused without looking
    // at its value.
    if (args.Has("--cell") && (what != "screen" || !ParseInt(args.Value("--cell"), 0, 65535, cell)))
        return UsageError(cmd, what != "screen" ? "--cell бывает только у картинки screen"
                                                : "--cell — номер клетки от 0 до 65535, а не «" + args.Value("--cell") + "»");

    if (args.Has("--plain") && what != "level") return UsageError(cmd, "--plain бывает только у картинки level");
    if (int rc = CheckRoles(cmd, DocumentRoles(args, args.Value("--output")))) return rc;

    // Only the files this picture shows are read.
    Document doc(args);
    // The flags follow the picture: sheet turns the set off, and only level and screen turn the
    // level on. With ribbons, a --level on the command line is therefore not loaded.
    if (Status st = LoadGiven(doc, args, {.set = what != "sheet", .level = what == "level" || what == "screen"}); !st)
        return Fail(kInput, st.message());

    Level& level = *doc.level;
    std::optional<DocumentPictures> pictures;
    // The window pictures are made only when one of them is wanted, and after loading, since they
    // are drawn from the level. This condition must match the branches below: a branch that uses
    // pictures while it is empty has undefined behaviour.
    if (what != "screen" && !(what == "level" && args.Has("--plain"))) pictures.emplace(level);
    // Points into pictures or at screenPicture and owns nothing, so both are declared in this
    // scope and outlive the encoding.
    const TBitmap* picture = nullptr;
    TBitmap screenPicture;
    if (what == "screen") {
        RenderScreen(LevelScreen(level, std::size_t(cell)), screenPicture);
        picture = &screenPicture;
    } else if (what == "level" && args.Has("--plain")) {
        // A failure here gets the output code, 4, which the help also gives for a picture that is
        // too large.
        if (Status st = tiles::RenderPlain(level, screenPicture); !st) return Fail(kOutput, st.message());
        picture = &screenPicture;
    } else if (what == "level") {
        picture = &pictures->level.bitmap;
    } else if (what == "ribbons") {
        picture = &pictures->ribbons.bitmap;
    } else if (what == "blocks") {
        const std::size_t count = level.blockSet.blocks.size();
        // The number can be checked only once the set is loaded, so this usage error comes later
        // than the others. With 3 blocks, 0 to 2 pass and 3 is refused; an empty set refuses even
        // the default 0.
        if (std::size_t(block) >= count)
            return UsageError(cmd, "в наборе «" + args.Value("--set") + "» " + CountOf(count, nouns::kBlocks) +
                                       ": блока " + std::to_string(block) + " нет");
        // The selection reaches the block picture through the level they share, so it must be made
        // before the bitmap is encoded.
        level.blockSet.SelectBlock(std::uint32_t(block));
        picture = &pictures->block.bitmap;
    } else {
        // Only sheet gets here, because unknown names were refused at the start.
        picture = &pictures->sheet.Sheet();
    }

    std::string png;
    // The scale is applied while encoding, so the bitmaps stay at their own size: a 256 × 192
    // screen at scale 3 becomes 768 × 576. The whole PNG is made in memory first, and a failed
    // encoding leaves the output file untouched.
    if (Status st = EncodePng(*picture, scale, png); !st) return Fail(kOutput, st.message());
    if (Status st = WriteOutput(args.Value("--output"), png); !st) return Fail(kOutput, st.message());
    return kOk;
}

}  // namespace

extern const Command kRenderCommand{"render", "картинка уровня, лент, блока или листа спрайтов в PNG", kHelp,
                                    kOptions, Run};

}  // namespace cli
