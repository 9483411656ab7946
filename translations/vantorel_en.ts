<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>GameSprite</name>
    <message>
        <source>Игровые спрайты не загружены: спрайт %1 — %2. Документ не изменён</source>
        <translation>Game sprites not loaded: sprite %1 — %2. The document is unchanged</translation>
    </message>
    <message>
        <source>Имя игрового спрайта «%1» не годится: нужно от 1 до %2 байт без управляющих знаков</source>
        <translation>The game sprite name “%1” will not do: it needs 1 to %2 bytes with no control characters</translation>
    </message>
    <message>
        <source>Игровой спрайт «%1»: ширина %2 — нужно 8, 16, … %3 точки</source>
        <translation>Game sprite “%1”: width %2 — it must be 8, 16, … %3 pixels</translation>
    </message>
    <message>
        <source>Игровой спрайт «%1»: высота %2 — нужно от 1 до %3 строк</source>
        <translation>Game sprite “%1”: height %2 — it must be 1 to %3 lines</translation>
    </message>
    <message>
        <source>Игровой спрайт «%1»: %2 кадров — нужно от 1 до %3</source>
        <translation>Game sprite “%1”: %2 frames — it must have 1 to %3</translation>
    </message>
    <message>
        <source>Игровой спрайт «%1»: цвет %2 — нужно от 0 до 7</source>
        <translation>Game sprite “%1”: colour %2 — it must be 0 to 7</translation>
    </message>
    <message>
        <source>Игровой спрайт «%1»: кадр не своего размера</source>
        <translation>Game sprite “%1”: a frame is not the sprite's size</translation>
    </message>
    <message>
        <source>Это не файл игровых спрайтов: он начинается не с «%1». Документ не изменён</source>
        <translation>This is not a game sprite file: it does not begin with “%1”. The document is unchanged</translation>
    </message>
    <message>
        <source>Файл игровых спрайтов оборван в заголовке. Документ не изменён</source>
        <translation>The game sprite file is cut short in its header. The document is unchanged</translation>
    </message>
    <message>
        <source>Файл игровых спрайтов версии %1, а эта программа читает версию %2. Документ не изменён</source>
        <translation>The game sprite file is version %1, and this program reads version %2. The document is unchanged</translation>
    </message>
    <message>
        <source>В файле игровых спрайтов %1 спрайтов, а их не бывает больше %2. Документ не изменён</source>
        <translation>The game sprite file holds %1 sprites, and there are never more than %2. The document is unchanged</translation>
    </message>
    <message>
        <source>файл оборван на имени</source>
        <translation>the file is cut short in its name</translation>
    </message>
    <message>
        <source>файл оборван на размерах</source>
        <translation>the file is cut short in its sizes</translation>
    </message>
    <message>
        <source>байт цвета %1 с лишними битами</source>
        <translation>colour byte %1 has stray bits</translation>
    </message>
    <message>
        <source>кадрам нужно %1, а в файле осталось %2</source>
        <translation>its frames need %1, and the file has %2 left</translation>
    </message>
    <message>
        <source>После последнего игрового спрайта в файле ещё %1: файл повреждён или не этого вида. Документ не изменён</source>
        <translation>After the last game sprite the file holds %1 more: it is damaged or of another kind. The document is unchanged</translation>
    </message>
    <message>
        <source>Игровые спрайты не загружены: не хватает памяти. Документ не изменён</source>
        <translation>Game sprites not loaded: out of memory. The document is unchanged</translation>
    </message>
    <message>
        <source>Игровых спрайтов %1, а в файл входит не больше %2</source>
        <translation>There are %1 game sprites, and a file holds no more than %2</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Как на рабочем столе</source>
        <translation>As the desktop</translation>
    </message>
</context>
<context>
    <name>nouns</name>
    <message numerus="yes">
        <source>%n байт</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n лент</source>
        <translation>
            <numerusform>%n ribbon</numerusform>
            <numerusform>%n ribbons</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n знакомест</source>
        <translation>
            <numerusform>%n cell</numerusform>
            <numerusform>%n cells</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n клеток</source>
        <translation>
            <numerusform>%n column</numerusform>
            <numerusform>%n columns</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n знакоместах</source>
        <translation>
            <numerusform>%n cell</numerusform>
            <numerusform>%n cells</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n спрайтов</source>
        <translation>
            <numerusform>%n sprite</numerusform>
            <numerusform>%n sprites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n строк</source>
        <translation>
            <numerusform>%n row</numerusform>
            <numerusform>%n rows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n блоков</source>
        <translation>
            <numerusform>%n block</numerusform>
            <numerusform>%n blocks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n точек</source>
        <translation>
            <numerusform>%n pixel</numerusform>
            <numerusform>%n pixels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n элементов</source>
        <translation>
            <numerusform>%n element</numerusform>
            <numerusform>%n elements</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n файлов</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n линий</source>
        <translation>
            <numerusform>%n line</numerusform>
            <numerusform>%n lines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n тайлов</source>
        <translation>
            <numerusform>%n tile</numerusform>
            <numerusform>%n tiles</numerusform>
        </translation>
    </message>
</context>
</TS>
