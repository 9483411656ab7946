// vantorel-cli render: the pictures the windows show, drawn from the document
// as they are, as PNG files for documentation, a web page or a review.

#include "cli/Cli.h"
#include "cli/CliCatalogue.h"

#include <algorithm>
#include <optional>

#include "model/LevelScreen.h"
#include "model/TileTmx.h"
#include "platform/BandedPng.h"
#include "view/DocumentPictures.h"

namespace cli {

namespace {

// Options with true carry a value, while --plain is a bare switch. Run refuses --block, --cell and
// --plain for pictures they have no meaning for.
constexpr auto kOptions =
    WithDocumentFiles({kOutputOption, {"--scale", "", true}, {"--block", "", true}, {"--cell", "", true}, {"--plain", "", false}});

constexpr std::string_view kHelp = VT_MARK("cli",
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
    "не читается, 4 — картинка не записывается или больше 1000000 точек в ширину\n"
    "или в высоту (больше, чем берут программы, читающие PNG). Картинка любой длины\n"
    "рисуется и пишется по полосам, целиком; код 0 — только у целой картинки.\n");

// Columns of the level picture drawn a band at a time.
constexpr long long kBandColumns = 8192;
// Lines of the ribbons picture asked for at a time; the view holds three
// times as many, which must stay within one bitmap however wide the lines.
constexpr long long kBandLines = 64;
// With n lines per band the result keeps 3 * (n + 1) * width within kMaxPixels wherever the lower
// bound of 1 does not step in. If the division gives 10, the answer is 9; if it gives 100, the cap
// makes it 64; if it gives 1 or less, the answer is 1, because a band of no lines would never move
// the loop in RibbonsPng on. The inner max keeps a width of 0 from dividing by zero.
long long BandLines(long long width) {
    return std::clamp<long long>(TBitmap::kMaxPixels / (3 * std::max<long long>(width, 1)) - 1, 1, kBandLines);
}

// For pictures that already exist as one bitmap. The size is checked before the writer is made,
// rows go in from the top, and the first error ends the work; png is filled only by Finish, so an
// early return leaves it as it was.
Status WholePng(const TBitmap& picture, int scale, std::string& png) {
    if (Status st = BandedPng::CheckSize(picture.Width(), picture.Height(), scale); !st) return st;
    // The bitmap's own transparency is handed on here, whereas the two banded writers pass false.
    BandedPng out(picture.Width(), picture.Height(), scale, picture.Transparent());
    for (int y = 0; y < picture.Height(); ++y)
        if (Status st = out.Add(y, 0, picture.ScanLine(y), picture.Width()); !st) return st;
    return out.Finish(png);
}

// The level picture's bands of columns, left to right, every row of each.
Status LevelPng(LevelPicture& picture, int scale, std::string& png) {
    // The full size comes from PictureSize, not from the bitmap, which holds only one band of the
    // picture.
    int w, h;
    picture.PictureSize(w, h);
    if (Status st = BandedPng::CheckSize(w, h, scale); !st) return st;
    BandedPng out(w, h, scale, false);
    // There is no step in the loop header because the view decides how much it really drew. Say
    // columns 8192 to 16384 are asked for and the bitmap starts at 8000 and is 9000 wide: right is
    // 17000, the first 192 columns are skipped, 8808 are written, and the next round starts at
    // 17000.
    for (long long x = 0; x < w;) {
        picture.ShowColumns(x, std::min<long long>(w, x + kBandColumns));
        const long long left = picture.BandLeft(), right = left + picture.bitmap.Width();
        // These tests hold the loop together. The height must match so that each ScanLine(y)
        // exists, left must not lie past x or the offset would be negative and columns would be
        // lost, and right must lie past x or the loop would never end.
        if (picture.bitmap.Height() != h || left > x || right <= x)
            return Status::Fail(Text(VT_TEXT("cli", "Картинка уровня не нарисовалась с точки %1 (не хватило памяти?)"), x));
        // Each row is added in pieces, one per band. The offset x - left steps over columns that
        // an earlier band has already delivered.
        for (int y = 0; y < h; ++y)
            if (Status st = out.Add(y, int(x), picture.bitmap.ScanLine(y) + (x - left), int(right - x)); !st) return st;
        x = right;
    }
    return out.Finish(png);
}

// The ribbons picture's bands of whole lines, top to bottom.
Status RibbonsPng(RibbonsPicture& picture, int scale, std::string& png) {
    int w, h;
    picture.PictureSize(w, h);
    if (Status st = BandedPng::CheckSize(w, h, scale); !st) return st;
    BandedPng out(w, h, scale, false);
    for (long long y = 0; y < h;) {
        // The request is cut at h, so the last band may be shorter than BandLines allows.
        picture.ShowLines(y, std::min<long long>(h, y + BandLines(w)));
        const long long top = picture.BandTop(), bottom = top + picture.bitmap.Height();
        // Rows are added whole here, so the width must be exactly w. The other two tests ensure
        // that line y is in the band and that at least one new line comes out of each round.
        if (picture.bitmap.Width() != w || top > y || bottom <= y)
            return Status::Fail(Text(VT_TEXT("cli", "Картинка лент не нарисовалась со строки %1 (не хватило памяти?)"), y));
        // This loop moves the outer loop's y, so the next band starts at the first line not yet
        // written. Subtracting top turns a line of the picture into a row of the band.
        for (; y < bottom; ++y)
            if (Status st = out.Add(int(y), 0, picture.bitmap.ScanLine(int(y - top)), w); !st) return st;
    }
    return out.Finish(png);
}

int Run(const Args& args) {
    constexpr std::string_view cmd = "render";
    if (args.positional.size() != 1)
        return UsageError(cmd, CliTr("cli", "нужен один аргумент: какую картинку (level, ribbons, blocks, sheet или screen)"));
    const std::string& what = args.positional[0];
    // One lookup does two jobs: it names the option a picture cannot be drawn without, and an
    // unknown picture name finds none, which the next test reports.
    const std::string_view needs = what == "level" || what == "screen"     ? "--level"
                                   : what == "ribbons" || what == "blocks" ? "--set"
                                   : what == "sheet"                       ? "--sprites"
                                                                           : "";
    if (needs.empty())
        return UsageError(cmd, Fill(CliTr("cli", "«%1» — не картинка; нужно level, ribbons, blocks, sheet или screen"), what));
    if (!args.Has(needs)) return UsageError(cmd, Fill(CliTr("cli", "для картинки %1 нужен %2"), what, needs));
    if (!args.Has("--output")) return UsageError(cmd, CliTr("cli", "нужен -o ВЫХОД.png"));
    int scale = 1;
    if (args.Has("--scale") && !ParseInt(args.Value("--scale"), 1, 16, scale))
        return UsageError(cmd, Fill(CliTr("cli", "--scale — целое число от 1 до 16, а не «%1»"), args.Value("--scale")));
    int block = 0;
    // The picture is tested first, so ParseInt runs only for blocks, and the message repeats the
    // same test to tell a misplaced option from a bad number. Whether the block exists can be
    // checked only once the set is loaded.
    if (args.Has("--block") && (what != "blocks" || !ParseInt(args.Value("--block"), 0, 65534, block)))
        return UsageError(cmd, what != "blocks" ? CliTr("cli", "--block бывает только у картинки blocks")
                                                : Fill(CliTr("cli", "--block — номер блока с нуля, а не «%1»"), args.Value("--block")));

    int cell = 0;
    if (args.Has("--cell") && (what != "screen" || !ParseInt(args.Value("--cell"), 0, 65535, cell)))
        return UsageError(cmd, what != "screen" ? CliTr("cli", "--cell бывает только у картинки screen")
                                                : Fill(CliTr("cli", "--cell — номер клетки от 0 до 65535, а не «%1»"), args.Value("--cell")));

    if (args.Has("--plain") && what != "level") return UsageError(cmd, CliTr("cli", "--plain бывает только у картинки level"));
    if (int rc = CheckRoles(cmd, DocumentRoles(args, args.Value("--output")))) return rc;

    // The level and the ribbons can be far larger than memory: their views
    // hold a band of them (columns of the level, lines of the ribbons), made
    // before the files are read so that no whole picture is ever drawn, and
    // the PNG is written band by band. The other pictures are small.
    Document doc(args);
    // A plain level is left out because RenderPlain draws it into a single bitmap, which goes
    // through WholePng.
    const bool banded = (what == "level" && !args.Has("--plain")) || what == "ribbons";
    // Optional because the moment differs: banded pictures need it before loading, blocks and
    // sheet after loading, and screen and the plain level do without it.
    std::optional<DocumentPictures> pictures;
    if (banded) {
        pictures.emplace(*doc.level);
        pictures->level.wholePictureBytes = 0;
        pictures->ribbons.wholePictureBytes = 0;
        // The view switched to bands must be the one that the choice between LevelPng and
        // RibbonsPng below will read.
        if (what == "level") pictures->level.UseBands(true);
        else pictures->ribbons.UseBands(true);
    }
    // Only the files this picture shows are read.
    if (Status st = LoadGiven(doc, args, {.set = what != "sheet", .level = what == "level" || what == "screen"}); !st)
        return Fail(kInput, Shown(st));

    Level& level = *doc.level;
    std::string png;
    if (banded) {
        // Failures of drawing, of size and of memory all end with kOutput, the same code as a
        // failed write.
        if (Status st = what == "level" ? LevelPng(pictures->level, scale, png) : RibbonsPng(pictures->ribbons, scale, png);
            !st)
            return Fail(kOutput, Shown(st));
    } else {
        if (what != "screen" && !(what == "level" && args.Has("--plain"))) pictures.emplace(level);
        // Points either at screenPicture or at a bitmap owned by pictures. Both are declared
        // outside the branches, so the pointer is still good when WholePng reads it.
        const TBitmap* picture = nullptr;
        TBitmap screenPicture;
        if (what == "screen") {
            // LevelScreen makes the same screen bytes that the scr command writes out;
            // RenderScreen turns them into dots.
            RenderScreen(LevelScreen(level, std::size_t(cell)), screenPicture);
            picture = &screenPicture;
        } else if (what == "level") {
            if (Status st = tiles::RenderPlain(level, screenPicture); !st) return Fail(kOutput, Shown(st));
            picture = &screenPicture;
        } else if (what == "blocks") {
            const std::size_t count = level.blockSet.blocks.size();
            // This usage error can come only after reading the files. In a set of 5 blocks, 4 is
            // the last one accepted; in an empty set even the default 0 is refused.
            if (std::size_t(block) >= count)
                return UsageError(cmd, Fill(CliTr("cli", "в наборе «%1» %2: блока %3 нет"), args.Value("--set"),
                                            Shown(Text::Count(count, nouns::kBlocks)), std::to_string(block)));
            // The selection in the set is the only way the number reaches the block picture, so it
            // has to be made before the bitmap is used.
            level.blockSet.SelectBlock(std::uint32_t(block));
            picture = &pictures->block.bitmap;
        } else {
            picture = &pictures->sheet.Sheet();
        }
        if (Status st = WholePng(*picture, scale, png); !st) return Fail(kOutput, Shown(st));
    }
    // The whole PNG is in memory by now, and every failure above returned before the output was
    // touched.
    if (Status st = WriteOutput(args.Value("--output"), png); !st) return Fail(kOutput, Shown(st));
    return kOk;
}

}  // namespace

// Run and the tables are in an unnamed namespace, so every command file can use the same names
// without a clash at link time; only the command itself is visible outside.
extern const Command kRenderCommand{"render", VT_MARK("cli", "картинка уровня, лент, блока или листа спрайтов в PNG"), kHelp,
                                    kOptions, Run};

}  // namespace cli
