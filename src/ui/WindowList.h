#pragma once

#include <array>

class QWidget;

// The five windows in their fixed order, Form1 first (null where not built
// yet), each with the key its place and its being open are kept under.
struct NamedWindow {
    QWidget* window;
    const char* key;
};
std::array<NamedWindow, 5> AllWindows();
