#include "ui/Language.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTranslator>

#include "ui/Dialogs.h"

namespace {

const QString kLanguageKey = QStringLiteral("language");

// The settings by the program's names, also before main() has given them
// to the application.
QSettings Settings() { return QSettings(QStringLiteral("Vantorel"), QStringLiteral("Vantorel")); }

Language current = Language::kRussian;
QPointer<QTranslator> own;     // our English catalogue, while English is in use
QPointer<QTranslator> qtOwn;   // Qt Base's texts in Russian, while Russian is in use

class TranslatorCatalogue final : public Catalogue {
public:
    bool Find(const char* context, const char* source, const unsigned long long* n,
              std::string& translation) const override {
        if (!own) return false;
        const QString found = own->translate(context, source, nullptr, n ? int(std::min<unsigned long long>(*n, 0x7fffffff)) : -1);
        if (found.isEmpty()) return false;
        translation = found.toStdString();
        return true;
    }
};

void Drop(QPointer<QTranslator>& translator) {
    if (!translator) return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

}  // namespace

Language ChosenLanguage() {
    const QString chosen = Settings().value(kLanguageKey).toString();
    if (chosen == QLatin1String("ru")) return Language::kRussian;
    if (chosen == QLatin1String("en")) return Language::kEnglish;
    return LanguageFromEnvironment();
}

Language InterfaceLanguage() { return current; }

void UseLanguage(Language language) {
    Drop(own);
    Drop(qtOwn);
    current = language;
    if (language == Language::kEnglish) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        auto* translator = new QTranslator(qApp);
        if (translator->load(QStringLiteral(":/i18n/vantorel_en.qm"))) {
            QCoreApplication::installTranslator(translator);
            own = translator;
        } else {
            delete translator;
        }
        return;
    }
    // Every Qt text the editor shows is Qt Base's, so only its catalogue is
    // loaded, not the "qt" one that pulls in the other modules' as well.
    // Without the file Qt's English stays.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    auto* translator = new QTranslator(qApp);
    if (translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        qtOwn = translator;
    } else {
        delete translator;
    }
}

QString Shown(const Text& text) {
    if (current == Language::kRussian || !own) return QString::fromStdString(text.Russian());
    return QString::fromStdString(text.In(TranslatorCatalogue()));
}

QString Shown(const Status& status) { return Shown(status.text()); }

void AddLanguageChoice(QWidget* levelPicture) {
    // The entry reads the same in both languages, so that it is found in
    // either.
    auto* entry = new QAction(QStringLiteral("Язык / Language"), levelPicture);
    auto* menu = new QMenu(levelPicture);
    auto* group = new QActionGroup(menu);
    const QString chosen = Settings().value(kLanguageKey).toString();
    auto add = [&](const QString& text, const QString& code) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(chosen == code);
        action->setData(code);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, levelPicture, [levelPicture, code] {
            QSettings settings = Settings();
            if (code.isEmpty())
                settings.remove(kLanguageKey);
            else
                settings.setValue(kLanguageKey, code);
            settings.sync();
            if (ChosenLanguage() == current) return;
            // Said in both languages: the user may read only the one chosen.
            Dialogs().ShowMessage(levelPicture->window(),
                                  QStringLiteral("Язык сменится при следующем запуске Vantorel.\n"
                                                 "The language changes when Vantorel next starts."));
        });
    };
    // The languages by their own names.
    add(QStringLiteral("Русский"), QStringLiteral("ru"));
    add(QStringLiteral("English"), QStringLiteral("en"));
    add(QCoreApplication::translate("Language", "Как на рабочем столе"), QString());
    entry->setMenu(menu);
    levelPicture->addAction(entry);
}
