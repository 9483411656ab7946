// vantorel-cli: the editor's exports and pictures for game builds, with no
// window. It links the model and the platform layer only, so it runs where
// there is no display, and no Qt: what needs Qt comes from a module opened on
// first need (platform/QtModule.h).

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "cli/Cli.h"
#include "cli/CliCatalogue.h"
#include "platform/FileIO.h"
#include "platform/QtModule.h"
#include "platform/SystemError.h"

namespace {

void PrintToolHelp(std::FILE* to) {
    std::string text = cli::CliTr("cli",
        "Использование: vantorel-cli КОМАНДА [ПАРАМЕТРЫ]\n"
        "Файлы редактора Vantorel (набор спрайтов, набор лент и блоков, уровень)\n"
        "для сборки игры: исходный текст данных, картинки PNG, сводка.\n\n"
        "Команды:\n");
    // The summaries in one column after the longest name.
    std::size_t width = 12;
    for (const cli::Command* c : cli::Commands()) width = std::max(width, c->name.size() + 4);
    for (const cli::Command* c : cli::Commands()) {
        std::string line = "  " + std::string(c->name);
        line.resize(width, ' ');
        text += line + cli::CliTr("cli", std::string(c->summary).c_str()) + "\n";
    }
    text += cli::CliTr("cli",
        "\nКаждая команда понимает --force: читать и файлы необычного вида (лишние байты\n"
        "после данных, уровень со ссылками на ленты, которых нет в наборе, набор спрайтов\n"
        "другой длины), которые без него отвергаются.\n"
        "\nКаждая команда понимает и --project ПРОЕКТ: файл проекта .vantorel называет набор\n"
        "спрайтов, набор лент и уровень (вместо --sprites, --set, --level, которые важнее)\n"
        "и настройки экспорта; vantorel-cli export all --project ПРОЕКТ пишет все экспорты\n"
        "проекта.\n"
        "\nvantorel-cli КОМАНДА --help — справка по команде; man vantorel-cli — всё вместе.\n"
        "Коды выхода: 0 — готово, 1 — файл устарел (--check) или найдены ошибки (--strict),\n"
        "2 — ошибка в командной строке, 3 — не читается входной файл, 4 — не пишется выходной,\n"
        "5 — документ не может принять или вместить то, что просили (картинке не хватает\n"
        "свободных спрайтов, документ не помещается в 48K, тайлы карты не помещаются в байты).\n");
    std::fputs(text.c_str(), to);
}

int Run(int argc, char** argv) {
    if (argc < 2) {
        PrintToolHelp(stderr);
        return cli::kUsage;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintToolHelp(stdout);
        return cli::kOk;
    }
    // A command of two words ("export tiles") is looked for before the one
    // its first word names; its second word stays its first argument.
    const std::string twoWords = argc > 2 ? std::string(name) + " " + argv[2] : std::string();
    const auto named = [&](const cli::Command* c) {
        if (!twoWords.empty() && c->name == twoWords) return true;
        for (const cli::Command* other : cli::Commands())
            if (!twoWords.empty() && other->name == twoWords) return false;
        return c->name == name;
    };
    for (const cli::Command* c : cli::Commands()) {
        if (!named(c)) continue;
        for (int i = 2; i < argc; ++i) {
            const std::string_view a = argv[i];
            if (a == "--") break;
            if (a == "--help" || a == "-h") {
                // A help longer than the stream's buffer meets a full disk
                // here, not at the final flush: its reason is kept.
                if (Status st = cli::WriteOutput("-", cli::CliTr("cli", std::string(c->help).c_str())); !st) return cli::Fail(cli::kOutput, cli::Shown(st));
                return cli::kOk;
            }
        }
        cli::Args args;
        if (Status st = args.Parse(std::span<char* const>(argv + 2, std::size_t(argc - 2)), c->options); !st)
            return cli::UsageError(c->name, cli::Shown(st));
        if (Status st = cli::ApplyProject(args); !st) return cli::Fail(cli::kInput, cli::Shown(st));
        return c->run(args);
    }
    return cli::UsageError("", cli::Fill(cli::CliTr("cli", "неизвестная команда «%1»"), std::string(name)));
}

int RunCaught(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        return cli::Fail(cli::kInput, cli::CliTr("cli", "не хватило памяти"));
    } catch (const QtModuleMissing& e) {
        // Its words say what could not be done and which module is missing.
        return cli::Fail(cli::kInput, cli::Shown(e.text()));
    } catch (const std::exception& e) {
        return cli::Fail(cli::kInput, cli::CliTr("cli", "внутренняя ошибка: ") + e.what());
    }
}

// What went to the standard output must have got there: a help or a text
// lost on a full disk is a failure, not a success. A command that failed
// has said why already.
int FlushOutput(int code) {
    errno = 0;
    int error = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
        error = errno != 0 ? errno : -1;  // -1: an earlier write failed, its reason is gone
    else if (std::fclose(stdout) != 0)
        error = errno != 0 ? errno : -1;
    if (error == 0 || code != cli::kOk) return code;
    return cli::Fail(cli::kOutput, cli::StandardOutputFailure(error));
}

// A standard stream the caller closed takes /dev/null, opened for reading
// only: no file the tool opens can become its standard output or error, and
// a write to it still fails (EBADF), which is then reported.
void HoldClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    HoldClosedStandardStreams();
    LetWritesPastSizeLimitFail();
    return FlushOutput(RunCaught(argc, argv));
}
