#pragma once

#include <QString>

#include "platform/Language.h"
#include "platform/Status.h"

class QCoreApplication;
class QWidget;

// The language the windows speak. The program's texts are written in Russian
// and go through Qt's translation (tr(), QCoreApplication::translate); the
// English catalogue is built from translations/vantorel_en.ts into the
// program. The model's messages (platform/Text.h) are given in the same
// language by Shown().

// The language chosen in the level window's menu (remembered in the
// settings), or else the environment's.
Language ChosenLanguage();
// The language the windows speak now.
Language InterfaceLanguage();

// Installs the catalogues of `language`: the program's own English one, or
// Qt's own texts (file dialogs, standard buttons) in Russian, and makes the
// numbers and dates follow it. Windows made afterwards speak it; a window
// already made keeps its texts.
void UseLanguage(Language language);

// A model or platform message in the windows' language.
QString Shown(const Text& text);
QString Shown(const Status& status);

// «Язык / Language» in the level picture's context menu: Russian, English or
// as the desktop's; the choice is remembered and applies from the next start.
void AddLanguageChoice(QWidget* levelPicture);
