// vantorel-cli: the editor's exports and pictures for game builds, with no
// window. It links the model and the platform layer only, so it runs where
// there is no display.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "cli/Cli.h"

namespace {

void PrintToolHelp(std::FILE* to) {
    std::string text =
        "Использование: vantorel-cli КОМАНДА [ПАРАМЕТРЫ]\n"
        "Файлы редактора Vantorel (набор спрайтов, набор лент и блоков, уровень)\n"
        "для сборки игры: исходный текст данных, картинки PNG, сводка.\n\n"
        "Команды:\n";
    for (const cli::Command* c : cli::Commands()) {
        std::string line = "  " + std::string(c->name);
        line.resize(12, ' ');
        text += line + std::string(c->summary) + "\n";
    }
    text +=
        "\nКаждая команда понимает --force: читать и файлы необычного вида (лишние байты\n"
        "после данных, уровень со ссылками на ленты, которых нет в наборе, набор спрайтов\n"
        "другой длины), которые без него отвергаются.\n"
        "\nКаждая команда понимает и --project ПРОЕКТ: файл проекта .vantorel называет набор\n"
        "спрайтов, набор лент и уровень (вместо --sprites, --set, --level, которые важнее)\n"
        "и настройки экспорта; vantorel-cli export all --project ПРОЕКТ пишет все экспорты\n"
        "проекта.\n"
        "\nvantorel-cli КОМАНДА --help — справка по команде; man vantorel-cli — всё вместе.\n"
        "Коды выхода: 0 — готово, 1 — файл устарел (--check) или найдены ошибки (--strict),\n"
        "2 — ошибка в командной строке, 3 — не читается входной файл, 4 — не пишется выходной.\n";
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
    for (const cli::Command* c : cli::Commands()) {
        if (c->name != name) continue;
        for (int i = 2; i < argc; ++i) {
            const std::string_view a = argv[i];
            if (a == "--") break;
            if (a == "--help" || a == "-h") {
                std::fwrite(c->help.data(), 1, c->help.size(), stdout);
                return cli::kOk;
            }
        }
        cli::Args args;
        if (Status st = args.Parse(std::span<char* const>(argv + 2, std::size_t(argc - 2)), c->options); !st)
            return cli::UsageError(c->name, st.message());
        if (Status st = cli::ApplyProject(args); !st) return cli::Fail(cli::kInput, st.message());
        return c->run(args);
    }
    return cli::UsageError("", "неизвестная команда «" + std::string(name) + "»");
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        return cli::Fail(cli::kInput, "не хватило памяти");
    } catch (const std::exception& e) {
        return cli::Fail(cli::kInput, std::string("внутренняя ошибка: ") + e.what());
    }
}
