<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>FileDialogs</name>
    <message>
        <source>Файлы %1 и %2 уже существуют.
Заменить их?</source>
        <translation>Files %1 and %2 already exist.
Replace them?</translation>
    </message>
</context>
<context>
    <name>FileLimits</name>
    <message>
        <source>%1: файл набора лент и блоков занял бы %2 (%3), а файл набора не бывает больше %4 МБ: такой набор не загрузить обратно ни редактору, ни vantorel-cli</source>
        <translation>%1: the ribbon and block set file would take %2 (%3), and a set file is never larger than %4 MB: neither the editor nor vantorel-cli could load such a set back</translation>
    </message>
    <message>
        <source>%1: файл уровня занял бы %2 (%3), а файл уровня не бывает больше %4 МБ: такой уровень не загрузить обратно ни редактору, ни vantorel-cli</source>
        <translation>%1: the level file would take %2 (%3), and a level file is never larger than %4 MB: neither the editor nor vantorel-cli could load such a level back</translation>
    </message>
    <message>
        <source>Блок не добавлен: в наборе уже %1, а файл набора вмещает не больше %2</source>
        <translation>Block not added: the set already has %1, and a set file holds no more than %2</translation>
    </message>
</context>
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
        <translation>Game sprite “%1”: a frame is not the sprite&apos;s size</translation>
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
    <name>GameSpriteCut</name>
    <message>
        <source>маска по прозрачности</source>
        <translation>mask from transparency</translation>
    </message>
    <message>
        <source>маска по цвету фона</source>
        <translation>mask from the background colour</translation>
    </message>
    <message>
        <source>маска из кадров справа</source>
        <translation>mask from the frames on the right</translation>
    </message>
    <message>
        <source>маска из кадров слева</source>
        <translation>mask from the frames on the left</translation>
    </message>
    <message>
        <source>маска из кадров снизу</source>
        <translation>mask from the frames below</translation>
    </message>
    <message>
        <source>маска по контуру</source>
        <translation>mask from the outline</translation>
    </message>
    <message>
        <source>Кадр %1 × %2 не годится: нужно от 1 × 1 до %3 × %4 точек</source>
        <translation>A frame of %1 × %2 will not do: it must be 1 × 1 to %3 × %4 pixels</translation>
    </message>
    <message>
        <source>Отступ, промежуток и число кадров не бывают отрицательными</source>
        <translation>The offset, the gap and the frame count cannot be negative</translation>
    </message>
    <message>
        <source>В картинке %1 × %2 нет ни одного целого кадра %3 × %4 с этим отступом</source>
        <translation>The %1 × %2 picture holds no whole %3 × %4 frame at this offset</translation>
    </message>
    <message>
        <source>В картинке %1 × %2 умещается %3 кадров, а нужно %4</source>
        <translation>The %1 × %2 picture holds %3 frames, and %4 are asked for</translation>
    </message>
    <message>
        <source>Кадров вышло бы %1, а у спрайта их не больше %2: задайте число кадров</source>
        <translation>That would make %1 frames, and a sprite has no more than %2: give the frame count</translation>
    </message>
    <message>
        <source>Игровой спрайт «%1»: %2 кадров %3 × %4 из картинки %5 × %6, %7</source>
        <translation>Game sprite “%1”: %2 frames of %3 × %4 from the %5 × %6 picture, %7</translation>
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
    <name>Project</name>
    <message>
        <source>Проект «%1»: %2 и %3 — один и тот же файл, а у каждой части свой: сохранение одной затёрло бы другую</source>
        <translation>Project “%1”: %2 and %3 are one and the same file, but each part has its own: saving one would overwrite the other</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>Копия, из которой восстановлена работа, оставлена на месте: новую копию записать некуда. Сохраните работу в файлы.</source>
        <translation>The copy the work was restored from is left in place: there is nowhere to write a new copy. Save your work to files.</translation>
    </message>
    <message>
        <source>Не восстановлен %1: в окне не то, что было в работе, и не то, что в файле проекта. Файл %2 не тронут и с окном не связан; при сохранении проекта будет спрошено, куда записать %1.</source>
        <translation>Not restored: %1. The window shows neither the work nor the project&apos;s file. The file %2 is untouched and not tied to the window; saving the project will ask where to write %1.</translation>
    </message>
    <message>
        <source>Не восстановлены %1: в окнах не то, что было в работе, и не то, что в файлах проекта. Файлы %2 не тронуты и с окнами не связаны; при сохранении проекта будет спрошено, куда их записать.</source>
        <translation>Not restored: %1. The windows show neither the work nor the project&apos;s files. The files %2 are untouched and not tied to the windows; saving the project will ask where to write them.</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>Не удалось создать папку %1: %2</source>
        <translation>Could not create the folder %1: %2</translation>
    </message>
    <message>
        <source>Не удалось создать папку в %1: %2</source>
        <translation>Could not create a folder in %1: %2</translation>
    </message>
    <message>
        <source>Не удалось занять папку %1: %2</source>
        <translation>Could not take the folder %1: %2</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Картинка %1 больше спрайта. Разрезать её на клетки 8 × 8 (%2) и положить их в спрайты, которых нет ни в одной ленте, начиная с %3?</source>
        <translation>The %1 picture is larger than a sprite. Cut it into 8 × 8 cells (%2) and put them into the sprites no ribbon shows, from %3 on?</translation>
    </message>
    <message>
        <source>Свободных спрайтов с %1 только %2: войдут первые %2 клеток.</source>
        <translation>There are only %2 free sprites from %1 on: the first %2 cells go in.</translation>
    </message>
    <message>
        <source>Разрезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Сжать в спрайт %1</source>
        <translation>Squeeze into sprite %1</translation>
    </message>
    <message>
        <source>Клеток 8 × 8 положено: %1, в спрайты %2–%3.</source>
        <translation>8 × 8 cells put in: %1, into sprites %2–%3.</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Применить все цвета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записать в элемент под рамкой весь выбор этого окна сразу: Ink, Paper, Bright и Flash</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Добавить ленту</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить ленту ниже</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить ленту</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TileTmx</name>
    <message>
        <source>карта</source>
        <translation>the map</translation>
    </message>
    <message>
        <source>набор тайлов</source>
        <translation>the tileset</translation>
    </message>
    <message>
        <source>картинка набора тайлов</source>
        <translation>the tileset&apos;s picture</translation>
    </message>
    <message>
        <source>Карта Tiled «%1» не записана: %2 «%3» и %4 «%5» — один и тот же файл, и одна запись затёрла бы другую. Дайте карте имя с расширением .tmx</source>
        <translation>Tiled map “%1” not written: %2 “%3” and %4 “%5” are one and the same file, and one write would overwrite the other. Give the map a name ending in .tmx</translation>
    </message>
    <message>
        <source>Карта Tiled «%1» не записана: уровень шириной %2, а карту шире %3 знакомест «Импорт карты Tiled…» и vantorel-cli import не прочитают</source>
        <translation>Tiled map “%1” not written: the level is %2 wide, and «Импорт карты Tiled…» and vantorel-cli import read no map wider than %3 cells</translation>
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
