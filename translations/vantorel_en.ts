<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BandedPng</name>
    <message>
        <source>Увеличение картинки должно быть от 1 до 16</source>
        <translation>The picture&apos;s scale must be 1 to 16</translation>
    </message>
    <message>
        <source>Картинка пуста: в ней нет ни одной точки</source>
        <translation>The picture is empty: it has not one pixel</translation>
    </message>
    <message>
        <source>Картинка %1 точек не записана: программы, читающие PNG, не берут картинок больше %2 точек в ширину или в высоту; возьмите увеличение меньше</source>
        <translation>The picture of %1 pixels was not written: programs that read PNG take no picture more than %2 pixels wide or high; take a smaller scale</translation>
    </message>
    <message>
        <source>Картинка %1 точек не записана: программы, читающие PNG, не берут картинок больше %2 точек в ширину или в высоту</source>
        <translation>The picture of %1 pixels was not written: programs that read PNG take no picture more than %2 pixels wide or high</translation>
    </message>
    <message>
        <source>Не хватило памяти, чтобы сжать картинку</source>
        <translation>Out of memory compressing the picture</translation>
    </message>
    <message>
        <source>Не удалось сжать картинку</source>
        <translation>Could not compress the picture</translation>
    </message>
    <message>
        <source>Кусок картинки вне её границ</source>
        <translation>A piece of the picture lies outside it</translation>
    </message>
    <message>
        <source>Строка %1 картинки дана дважды</source>
        <translation>Line %1 of the picture was given twice</translation>
    </message>
    <message>
        <source>Куски строки %1 картинки даны не по порядку</source>
        <translation>The pieces of the picture&apos;s line %1 were given out of order</translation>
    </message>
    <message>
        <source>Картинка не дорисована: строка %1 дана не вся</source>
        <translation>The picture was not finished: line %1 was not given whole</translation>
    </message>
</context>
<context>
    <name>Block</name>
    <message>
        <source>Лента не добавлена: номер 256 нельзя сохранить в блоке, в файле набора это число означает конец списка. Выберите другую ленту или переставьте эту</source>
        <translation>Ribbon not added: number 256 cannot be stored in a block, in the set file that number marks the end of the list. Choose another ribbon or move this one</translation>
    </message>
    <message>
        <source>Лента не добавлена</source>
        <translation>Ribbon not added</translation>
    </message>
    <message>
        <source>блок %1</source>
        <translation>block %1</translation>
    </message>
    <message>
        <source>блок «%1»</source>
        <translation>block «%1»</translation>
    </message>
    <message>
        <source>Лента не добавлена: %1 ссылается на ленту 65535, а номер ленты в блоке не может быть больше 65535</source>
        <translation>Ribbon not added: %1 refers to ribbon 65535, and a ribbon number in a block cannot be larger than 65535</translation>
    </message>
    <message>
        <source>Лента не добавлена: %1 ссылается на ленту 255, она стала бы лентой 256, а этот номер нельзя сохранить в блоке: в файле набора это число означает конец списка</source>
        <translation>Ribbon not added: %1 refers to ribbon 255, which would become ribbon 256, and that number cannot be stored in a block: in the set file it marks the end of the list</translation>
    </message>
    <message>
        <source>Лента не удалена: %1 ссылается на ленту 257, она стала бы лентой 256, а этот номер нельзя сохранить в блоке: в файле набора это число означает конец списка</source>
        <translation>Ribbon not deleted: %1 refers to ribbon 257, which would become ribbon 256, and that number cannot be stored in a block: in the set file it marks the end of the list</translation>
    </message>
</context>
<context>
    <name>Budget</name>
    <message>
        <source>Данные: %1 из %2 байт, свободно %3</source>
        <translation>Data: %1 of %2 bytes, %3 free</translation>
    </message>
    <message>
        <source>Данные: %1 из %2 байт, сверх на %3</source>
        <translation>Data: %1 of %2 bytes, %3 over</translation>
    </message>
    <message>
        <source>Бюджет памяти проекта: экспорты и их байты в игре</source>
        <translation>The project&apos;s memory budget: the exports and their bytes in the game</translation>
    </message>
    <message>
        <source>%1 байт</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>%1 байт, сжато %2</source>
        <translation>%1 bytes, %2 compressed</translation>
    </message>
</context>
<context>
    <name>CellPaint</name>
    <message>
        <source>Правка не выполнена: в уровне нет строки %1</source>
        <translation>Edit not made: the level has no row %1</translation>
    </message>
    <message>
        <source>Правка не выполнена: строка %1 названа в ней дважды</source>
        <translation>Edit not made: it names row %1 twice</translation>
    </message>
    <message>
        <source>Правка не выполнена: спрайт 255 в ленту не ставится, игра примет его за конец ленты</source>
        <translation>Edit not made: sprite 255 cannot go into a ribbon, the game would take it for the ribbon&apos;s end</translation>
    </message>
    <message>
        <source>Правка не выполнена: ей нужно %1 новых, а номеров для них осталось %2 (строка уровня называет ленты 0–254, в наборе их %3). Уберите неиспользуемые ленты или рисуйте плитками, которые уже есть в уровне</source>
        <translation>Edit not made: it needs %1 more, and only %2 numbers are left for them (a level row names ribbons 0–254, the set has %3). Remove unused ribbons or paint with tiles the level already has</translation>
    </message>
    <message>
        <source>Правка не выполнена</source>
        <translation>Edit not made</translation>
    </message>
    <message>
        <source>Правка не выполнена: не хватает памяти</source>
        <translation>Edit not made: out of memory</translation>
    </message>
    <message>
        <source>Правка не выполнена: не хватает памяти. Документ не изменён</source>
        <translation>Edit not made: out of memory. The document is unchanged</translation>
    </message>
</context>
<context>
    <name>CellTools</name>
    <message>
        <source>Блок не создан: его строкам нужно новых лент: %1, а номера лент, которые называет уровень, кончаются на 254 (в наборе %2)</source>
        <translation>Block not made: its rows need %1 new ribbons, and the ribbon numbers a level names end at 254 (the set has %2)</translation>
    </message>
    <message>
        <source>Блок не создан</source>
        <translation>Block not made</translation>
    </message>
</context>
<context>
    <name>CodeFileName</name>
    <message>
        <source>Все файлы (*.*)|*.*|Текстовый файл (*.txt)|*.txt</source>
        <translation>All files (*.*)|*.*|Text file (*.txt)|*.txt</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>DocumentParts</name>
    <message>
        <source>Уровень не сохранён</source>
        <translation>Level not saved</translation>
    </message>
</context>
<context>
    <name>DocumentStats</name>
    <message>
        <source>%1 и ещё %2</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>Лента называет спрайт за концом экспорта спрайтов (последний — %1), игра прочтёт чужие байты</source>
        <translation>A ribbon names a sprite past the end of the sprite export (the last is %1), the game will read other bytes</translation>
    </message>
    <message>
        <source>лента %1 элемент %2 (спрайт %3)</source>
        <translation>ribbon %1 element %2 (sprite %3)</translation>
    </message>
    <message>
        <source>Спрайт 255 в ленте: игра примет его за конец ленты</source>
        <translation>Sprite 255 in a ribbon: the game will take it for the ribbon&apos;s end</translation>
    </message>
    <message>
        <source>лента %1 элемент %2</source>
        <translation>ribbon %1 element %2</translation>
    </message>
    <message>
        <source>Лента 255 в уровне: игра примет её за конец строки</source>
        <translation>Ribbon 255 in the level: the game will take it for the row&apos;s end</translation>
    </message>
    <message>
        <source>строка %1 место %2</source>
        <translation>row %1 slot %2</translation>
    </message>
    <message>
        <source>Уровень называет ленту, которой нет в наборе (лент %1)</source>
        <translation>The level names a ribbon the set does not have (ribbons in the set: %1)</translation>
    </message>
    <message>
        <source>строка %1 место %2 (лента %3)</source>
        <translation>row %1 slot %2 (ribbon %3)</translation>
    </message>
    <message>
        <source>Экспорт спрайтов занимает %1: больше 64 КБ памяти Спектрума</source>
        <translation>The sprite export takes %1: more than the Spectrum&apos;s 64 KB of memory</translation>
    </message>
    <message>
        <source>Экспорт лент занимает %1: больше 64 КБ памяти Спектрума</source>
        <translation>The ribbon export takes %1: more than the Spectrum&apos;s 64 KB of memory</translation>
    </message>
    <message>
        <source>Экспорт уровня занимает %1: больше 64 КБ памяти Спектрума</source>
        <translation>The level export takes %1: more than the Spectrum&apos;s 64 KB of memory</translation>
    </message>
</context>
<context>
    <name>DynamicLibrary</name>
    <message>
        <source>%1 не содержит %2</source>
        <translation>%1 does not hold %2</translation>
    </message>
</context>
<context>
    <name>Edit</name>
    <message>
        <source>Не удалось сохранить </source>
        <translation>Could not save the </translation>
    </message>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Есть несохранённые изменения: %1. Сохранить их перед выходом?</source>
        <translation>There are unsaved changes: %1. Save them before quitting?</translation>
    </message>
    <message>
        <source>Есть несохранённые изменения: %1. Сохранить их перед загрузкой?</source>
        <translation>There are unsaved changes: %1. Save them before loading?</translation>
    </message>
</context>
<context>
    <name>ExportStyle</name>
    <message>
        <source>В языке C нет двоичной записи чисел: выберите десятичную или шестнадцатеричную</source>
        <translation>C has no binary numbers: choose decimal or hexadecimal</translation>
    </message>
    <message>
        <source>Метка «%1» не годится: она должна начинаться с латинской буквы или «_» и состоять из латинских букв, цифр и «_»</source>
        <translation>The label «%1» will not do: it must begin with a Latin letter or «_» and consist of Latin letters, digits and «_»</translation>
    </message>
    <message>
        <source>Метка «%1» длиннее 64 знаков</source>
        <translation>The label «%1» is longer than 64 characters</translation>
    </message>
    <message>
        <source>Метка «%1» — слово языка C, именем массива она быть не может</source>
        <translation>The label «%1» is a C keyword and cannot name an array</translation>
    </message>
    <message>
        <source>Метка «%1» начинается с «_»: в языке C такие имена оставлены компилятору, начните её с латинской буквы</source>
        <translation>The label «%1» begins with «_»: C keeps such names for the compiler; begin it with a Latin letter</translation>
    </message>
    <message>
        <source>Метка «%1» совпадает с регистром, командой или директивой ассемблера</source>
        <translation>The label «%1» is the name of a register, an instruction or an assembler directive</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Файлы %1 и %2 уже существуют.
Заменить их?</source>
        <translation>The files %1 and %2 already exist.
Replace them?</translation>
    </message>
    <message>
        <source>Набор спрайтов (*.spr)</source>
        <translation>Sprite set (*.spr)</translation>
    </message>
    <message>
        <source>Набор лент и блоков (*.set)</source>
        <translation>Ribbon and block set (*.set)</translation>
    </message>
    <message>
        <source>Уровень (*.lvl)</source>
        <translation>Level (*.lvl)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Файл «%1» уже существует.
Заменить его?</source>
        <translation>The file «%1» already exists.
Replace it?</translation>
    </message>
    <message>
        <source>Все рисунки (%1)|%1</source>
        <translation>All pictures (%1)|%1</translation>
    </message>
    <message>
        <source>Все файлы (*.*)|*.*</source>
        <translation>All files (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>FileIO</name>
    <message>
        <source>«%1» — это папка, а не файл</source>
        <translation>«%1» is a folder, not a file</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: %2</source>
        <translation>Could not write the file «%1»: %2</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: %2. Прежнее содержимое файла восстановлено</source>
        <translation>Could not write the file «%1»: %2. The file&apos;s earlier contents are restored</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: %2. Прежнее содержимое файла восстановить не удалось</source>
        <translation>Could not write the file «%1»: %2. The file&apos;s earlier contents could not be restored</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1»: %2</source>
        <translation>Could not open the file «%1»: %2</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2</source>
        <translation>Could not read the file «%1»: %2</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: не хватает памяти</source>
        <translation>Could not read the file «%1»: out of memory</translation>
    </message>
    <message>
        <source>Файл не прочитан: не хватает памяти</source>
        <translation>The file was not read: out of memory</translation>
    </message>
    <message>
        <source>папка</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>канал (FIFO)</source>
        <translation>a pipe (FIFO)</translation>
    </message>
    <message>
        <source>устройство</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>сокет</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>«%1» — %2, а загрузить можно только обычный файл</source>
        <translation>«%1» is %2, and only a regular file can be loaded</translation>
    </message>
    <message>
        <source>«%1» — %2, а сохранить можно только обычный файл</source>
        <translation>«%1» is %2, and only a regular file can be saved</translation>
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
        <translation>Block not added: the set already holds %1, and a set file holds no more than %2</translation>
    </message>
    <message>
        <source>%1 МБ</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Блок не добавлен</source>
        <translation>Block not added</translation>
    </message>
</context>
<context>
    <name>FileShape</name>
    <message>
        <source>%1 или %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source> По виду это %1.</source>
        <translation> By its shape it is a %1.</translation>
    </message>
    <message>
        <source>Файл (%1)</source>
        <translation>The file (%1)</translation>
    </message>
    <message>
        <source>Файл «%1» (%2)</source>
        <translation>The file «%1» (%2)</translation>
    </message>
    <message>
        <source>%1 слишком большой: %2 не бывает больше %3 МБ</source>
        <translation>%1 is too large: a %2 is never larger than %3 MB</translation>
    </message>
</context>
<context>
    <name>FormLook</name>
    <message>
        <source>

Загрузить его всё равно? Открытые сейчас данные будут заменены.</source>
        <translation>

Load it anyway? What is open now will be replaced.</translation>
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
    <message>
        <source>файл игровых спрайтов</source>
        <translation>game sprites file</translation>
    </message>
</context>
<context>
    <name>GameSpriteCodeDialog</name>
    <message>
        <source>Код игровых спрайтов</source>
        <translation>Game sprite code</translation>
    </message>
    <message>
        <source>Что внешнее, что внутреннее: frame (кадр), mask (таблица масок), column (столбец байтов), row (знакоместо по высоте), line (строка в знакоместе); как --order у vantorel-cli</source>
        <translation>Outermost first: frame, mask (the mask table), column (byte column), row (character row), line (pixel line within a character row); as vantorel-cli&apos;s --order</translation>
    </message>
    <message>
        <source>Порядок байтов</source>
        <translation>Byte order</translation>
    </message>
    <message>
        <source>перед каждым байтом</source>
        <translation>before each byte</translation>
    </message>
    <message>
        <source>после каждого байта</source>
        <translation>after each byte</translation>
    </message>
    <message>
        <source>отдельной таблицей</source>
        <translation>as a table of its own</translation>
    </message>
    <message>
        <source>без маски</source>
        <translation>no mask</translation>
    </message>
    <message>
        <source>Маска</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>без сдвигов</source>
        <translation>no shifts</translation>
    </message>
    <message>
        <source>2 сдвига</source>
        <translation>2 shifts</translation>
    </message>
    <message>
        <source>4 сдвига</source>
        <translation>4 shifts</translation>
    </message>
    <message>
        <source>8 сдвигов</source>
        <translation>8 shifts</translation>
    </message>
    <message>
        <source>Копии со сдвигом</source>
        <translation>Pre-shifted copies</translation>
    </message>
    <message>
        <source>столбцы z88dk SP1 (порядок, маска и сдвиги не нужны)</source>
        <translation>z88dk SP1 columns (order, mask and shifts not used)</translation>
    </message>
    <message>
        <source>как «Сохранить код» окон</source>
        <translation>as the windows&apos; «Save code»</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>байты (bin)</source>
        <translation>bytes (bin)</translation>
    </message>
    <message>
        <source>Для</source>
        <translation>For</translation>
    </message>
    <message>
        <source>десятичные</source>
        <translation>decimal</translation>
    </message>
    <message>
        <source>шестнадцатеричные</source>
        <translation>hexadecimal</translation>
    </message>
    <message>
        <source>двоичные</source>
        <translation>binary</translation>
    </message>
    <message>
        <source>Числа</source>
        <translation>Numbers</translation>
    </message>
    <message>
        <source>Метка</source>
        <translation>Label</translation>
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
        <source>Игровой спрайт «%1»: %2 %3 × %4 из картинки %5 × %6, %7</source>
        <translation>Game sprite “%1”: %2 of %3 × %4 from the %5 × %6 picture, %7</translation>
    </message>
</context>
<context>
    <name>GameSpriteCutDialog</name>
    <message>
        <source>Нарезать из картинки %1 × %2</source>
        <translation>Cut from the %1 × %2 picture</translation>
    </message>
    <message>
        <source>Имя спрайта</source>
        <translation>Sprite name</translation>
    </message>
    <message>
        <source>Кадр, ширина × высота</source>
        <translation>Frame, width × height</translation>
    </message>
    <message>
        <source>все</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Кадров</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>по столбцам (иначе по строкам)</source>
        <translation>down columns (else along rows)</translation>
    </message>
    <message>
        <source>Порядок</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Отступ X, Y</source>
        <translation>Offset X, Y</translation>
    </message>
    <message>
        <source>Промежуток X, Y</source>
        <translation>Gap X, Y</translation>
    </message>
    <message>
        <source>по прозрачности</source>
        <translation>from transparency</translation>
    </message>
    <message>
        <source>кадры маски справа</source>
        <translation>mask frames on the right</translation>
    </message>
    <message>
        <source>кадры маски слева</source>
        <translation>mask frames on the left</translation>
    </message>
    <message>
        <source>кадры маски снизу</source>
        <translation>mask frames below</translation>
    </message>
    <message>
        <source>по контуру (автомаска)</source>
        <translation>from the outline (automatic mask)</translation>
    </message>
    <message>
        <source>Маска</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>чернила — тёмные точки</source>
        <translation>ink is the dark pixels</translation>
    </message>
    <message>
        <source>по цвету фона</source>
        <translation>by background colour</translation>
    </message>
    <message>
        <source>Цвет, точки которого открывают фон: самые частые цвета картинки первыми, или щелчок по картинке</source>
        <translation>The colour whose pixels show the background: the picture&apos;s most used colours first, or a click on the picture</translation>
    </message>
    <message>
        <source>%1, точек: %2</source>
        <translation>%1, pixels: %2</translation>
    </message>
    <message>
        <source>Цвет фона</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>Щелчок берёт цвет фона из картинки</source>
        <translation>A click takes the background colour from the picture</translation>
    </message>
</context>
<context>
    <name>GameSpriteFrames</name>
    <message>
        <source>В игровом спрайте «%1» уже %2 кадра: больше не бывает</source>
        <translation>The game sprite “%1” already has %2 frames: it cannot have more</translation>
    </message>
    <message>
        <source>Нет такого кадра</source>
        <translation>There is no such frame</translation>
    </message>
    <message>
        <source>У игрового спрайта «%1» один кадр: его не удалить</source>
        <translation>The game sprite “%1” has one frame: it cannot be deleted</translation>
    </message>
</context>
<context>
    <name>GameSpriteWindow</name>
    <message>
        <source>Чёрный</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Пурпурный</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Голубой</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Жёлтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Белый</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Новый игровой спрайт 16 × 16 после текущего</source>
        <translation>A new 16 × 16 game sprite after the current one</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Удалить текущий игровой спрайт</source>
        <translation>Delete the current game sprite</translation>
    </message>
    <message>
        <source>Имя…</source>
        <translation>Name…</translation>
    </message>
    <message>
        <source>Переименовать текущий игровой спрайт</source>
        <translation>Rename the current game sprite</translation>
    </message>
    <message>
        <source>Нарезать из картинки…</source>
        <translation>Cut from a picture…</translation>
    </message>
    <message>
        <source>Новый спрайт из кадров картинки, нарезанной сеткой</source>
        <translation>A new sprite from the frames of a picture cut by a grid</translation>
    </message>
    <message>
        <source>Сохранить код…</source>
        <translation>Save code…</translation>
    </message>
    <message>
        <source>Байты всех игровых спрайтов в выбранном порядке, как vantorel-cli export gamesprites</source>
        <translation>The bytes of every game sprite in the chosen order, as vantorel-cli export gamesprites</translation>
    </message>
    <message>
        <source>Показать на карте…</source>
        <translation>Show on the map…</translation>
    </message>
    <message>
        <source>Показать текущий кадр поверх уровня в окне «Карта», как его нарисует Спектрум</source>
        <translation>Show the current frame over the level in the «Map» window, as the Spectrum draws it</translation>
    </message>
    <message>
        <source>Копия кадра</source>
        <translation>Copy frame</translation>
    </message>
    <message>
        <source>Копия текущего кадра после него</source>
        <translation>A copy of the current frame after it</translation>
    </message>
    <message>
        <source>Новый кадр</source>
        <translation>New frame</translation>
    </message>
    <message>
        <source>Пустой кадр после текущего</source>
        <translation>An empty frame after the current one</translation>
    </message>
    <message>
        <source>Удалить кадр</source>
        <translation>Delete frame</translation>
    </message>
    <message>
        <source>Удалить текущий кадр</source>
        <translation>Delete the current frame</translation>
    </message>
    <message>
        <source>◀ Кадр</source>
        <translation>◀ Frame</translation>
    </message>
    <message>
        <source>Переставить кадр влево</source>
        <translation>Move the frame left</translation>
    </message>
    <message>
        <source>Кадр ▶</source>
        <translation>Frame ▶</translation>
    </message>
    <message>
        <source>Переставить кадр вправо</source>
        <translation>Move the frame right</translation>
    </message>
    <message>
        <source>Отразить ↔</source>
        <translation>Flip ↔</translation>
    </message>
    <message>
        <source>Отразить кадр слева направо</source>
        <translation>Mirror the frame left to right</translation>
    </message>
    <message>
        <source>Отразить ↕</source>
        <translation>Flip ↕</translation>
    </message>
    <message>
        <source>Отразить кадр сверху вниз</source>
        <translation>Flip the frame top to bottom</translation>
    </message>
    <message>
        <source>Повернуть</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>Повернуть квадратный кадр на 90° по часовой стрелке</source>
        <translation>Rotate a square frame by 90° clockwise</translation>
    </message>
    <message>
        <source>Сдвинуть кадр влево на точку</source>
        <translation>Shift the frame left by a pixel</translation>
    </message>
    <message>
        <source>Сдвинуть кадр вверх на точку</source>
        <translation>Shift the frame up by a pixel</translation>
    </message>
    <message>
        <source>Сдвинуть кадр вниз на точку</source>
        <translation>Shift the frame down by a pixel</translation>
    </message>
    <message>
        <source>Сдвинуть кадр вправо на точку</source>
        <translation>Shift the frame right by a pixel</translation>
    </message>
    <message>
        <source>Автомаска</source>
        <translation>Auto mask</translation>
    </message>
    <message>
        <source>Маска по контуру: фон виден всюду вне фигуры, кроме точки вокруг чернил</source>
        <translation>The outline mask: the background shows everywhere outside the shape except one pixel around the ink</translation>
    </message>
    <message>
        <source>Игровых спрайтов уже %1: больше не бывает</source>
        <translation>There are already %1 game sprites: there can be no more</translation>
    </message>
    <message>
        <source>Игровой спрайт «%1» уже есть</source>
        <translation>There already is a game sprite «%1»</translation>
    </message>
    <message>
        <source>Размер %1 × %2 не годится: ширина 8, 16, … 64, высота 1–64</source>
        <translation>The size %1 × %2 will not do: the width is 8, 16, … 64, the height 1–64</translation>
    </message>
    <message>
        <source>Повернуть можно только квадратный кадр, а этот %1 × %2</source>
        <translation>Only a square frame can be rotated, and this one is %1 × %2</translation>
    </message>
    <message>
        <source>Игровых спрайтов нет: сохранять нечего</source>
        <translation>There are no game sprites: nothing to save</translation>
    </message>
    <message>
        <source>Порядок байтов — это frame, mask, column, line и row через запятую, каждое по разу</source>
        <translation>The byte order is frame, mask, column, line and row separated by commas, each once</translation>
    </message>
    <message>
        <source>«%1» — не место на уровне: нужно X, Y, где X от 0, а Y от 0 до 191</source>
        <translation>«%1» is not a place on the level: give X, Y with X from 0 and Y from 0 to 191</translation>
    </message>
    <message>
        <source>Игровые спрайты…</source>
        <translation>Game sprites…</translation>
    </message>
    <message>
        <source>Игровые спрайты</source>
        <translation>Game sprites</translation>
    </message>
    <message>
        <source>Игровые спрайты документа, в порядке экспорта</source>
        <translation>The document&apos;s game sprites, in the export&apos;s order</translation>
    </message>
    <message>
        <source>Ширина в точках: 8, 16, … 64</source>
        <translation>Width in pixels: 8, 16, … 64</translation>
    </message>
    <message>
        <source>Высота в строках: 1–64</source>
        <translation>Height in lines: 1–64</translation>
    </message>
    <message>
        <source>Чернила, которыми спрайт рисуется</source>
        <translation>The ink the sprite is drawn in</translation>
    </message>
    <message>
        <source>Ширина</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Чернила</source>
        <translation>Ink</translation>
    </message>
    <message>
        <source>Левая кнопка: чернила, правая: без чернил; с «Маской» — левая закрывает фон, правая открывает</source>
        <translation>Left button: ink, right: no ink; with «Mask», left hides the background, right shows it</translation>
    </message>
    <message>
        <source>Кадры спрайта: щелчок выбирает кадр (, и . — соседний)</source>
        <translation>The sprite&apos;s frames: a click chooses a frame (, and . the neighbour)</translation>
    </message>
    <message>
        <source>Маска</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>Рисовать маску: закрашенное розовым закрывает фон (M)</source>
        <translation>Draw the mask: what is pink hides the background (M)</translation>
    </message>
    <message>
        <source>Калька</source>
        <translation>Onion skin</translation>
    </message>
    <message>
        <source>Показывать под кадром чернила предыдущего кадра (O)</source>
        <translation>Show the previous frame&apos;s ink under this one (O)</translation>
    </message>
    <message>
        <source>Кадры по очереди над узором фона, как их нарисует Спектрум</source>
        <translation>The frames in turn over a background pattern, as the Spectrum draws them</translation>
    </message>
    <message>
        <source> кадр./с</source>
        <translation> fps</translation>
    </message>
    <message>
        <source>Скорость просмотра, кадров в секунду</source>
        <translation>Preview speed, frames a second</translation>
    </message>
    <message>
        <source>Играть</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Проигрывать кадры по кругу (P)</source>
        <translation>Play the frames round and round (P)</translation>
    </message>
    <message>
        <source>%1 — %2 × %3, кадров: %4</source>
        <translation>%1 — %2 × %3, frames: %4</translation>
    </message>
    <message>
        <source>Игровых спрайтов нет: «Добавить» или «Нарезать из картинки…»</source>
        <translation>No game sprites: «Add» or «Cut from a picture…»</translation>
    </message>
    <message>
        <source>«%1», кадр %2 из %3%4</source>
        <translation>«%1», frame %2 of %3%4</translation>
    </message>
    <message>
        <source>: рисуется маска</source>
        <translation>: drawing the mask</translation>
    </message>
    <message>
        <source>Удалить игровой спрайт «%1» со всеми его кадрами?</source>
        <translation>Delete the game sprite «%1» with all its frames?</translation>
    </message>
    <message>
        <source>Имя игрового спрайта</source>
        <translation>Game sprite name</translation>
    </message>
    <message>
        <source>Имя (до 32 байт, для меток экспорта)</source>
        <translation>Name (up to 32 bytes, for the export&apos;s labels)</translation>
    </message>
    <message>
        <source>Нарезать игровой спрайт из картинки</source>
        <translation>Cut a game sprite from a picture</translation>
    </message>
    <message>
        <source>Сохранить код игровых спрайтов</source>
        <translation>Save the game sprites&apos; code</translation>
    </message>
    <message>
        <source>Не удалось сохранить код</source>
        <translation>Could not save the code</translation>
    </message>
    <message>
        <source>Показать на карте</source>
        <translation>Show on the map</translation>
    </message>
    <message>
        <source>Левая верхняя точка кадра на уровне: X, Y (Y от 0 до 191); пусто — убрать с карты</source>
        <translation>The frame&apos;s top left pixel on the level: X, Y (Y from 0 to 191); empty takes it off the map</translation>
    </message>
    <message>
        <source>Оставить клеткам под спрайтом их цвета? «Нет» — клетки берут чернила спрайта, как на Спектруме</source>
        <translation>Keep the colours of the cells under the sprite? «No»: the cells take the sprite&apos;s ink, as on the Spectrum</translation>
    </message>
    <message>
        <source>Цвета фона</source>
        <translation>Background colours</translation>
    </message>
    <message>
        <source>Чернила спрайта</source>
        <translation>Sprite&apos;s ink</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Уровень не меняется: ленты встают в конец набора.</source>
        <translation>The level stays as it is: the ribbons go to the end of the set.</translation>
    </message>
    <message>
        <source>Уровень и ленты не меняются.</source>
        <translation>The level and the ribbons stay as they are.</translation>
    </message>
    <message>
        <source>Экран Spectrum: %1.</source>
        <translation>Spectrum screen: %1.</translation>
    </message>
    <message>
        <source>Картинка %1 × %2: %3.</source>
        <translation>Picture %1 × %2: %3.</translation>
    </message>
    <message>
        <source>Импорт экрана</source>
        <translation>Screen import</translation>
    </message>
    <message>
        <source>Только спрайты</source>
        <translation>Sprites only</translation>
    </message>
    <message>
        <source>Спрайты и ленты: по ленте на каждую строку знакомест</source>
        <translation>Sprites and ribbons: one ribbon for each row of cells</translation>
    </message>
    <message>
        <source>Спрайты, ленты и уровень: каждая строка уровня продолжается своей лентой</source>
        <translation>Sprites, ribbons and level: each level row goes on with its own ribbon</translation>
    </message>
    <message>
        <source>Уровень продолжает только картинка высотой 192 точки (24 знакоместа)</source>
        <translation>Only a picture 192 pixels high (24 cells) continues the level</translation>
    </message>
    <message>
        <source>Обращённый узор берёт тот же спрайт (чернила и бумага меняются местами)</source>
        <translation>An inverted pattern takes the same sprite (ink and paper swapped)</translation>
    </message>
    <message>
        <source>Импортировать</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Импорт не выполнен: не хватает памяти. Документ не изменён</source>
        <translation>Not imported: out of memory. The document is unchanged</translation>
    </message>
    <message>
        <source>Экраны и рисунки (%1)|%1|Экран Spectrum (*.scr)|*.scr|</source>
        <translation>Screens and pictures (%1)|%1|Spectrum screen (*.scr)|*.scr|</translation>
    </message>
    <message>
        <source>Файл не найден</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Импорт экрана не выполнен</source>
        <translation>The screen was not imported</translation>
    </message>
    <message>
        <source>Импорт выполнен, но не хватает памяти, чтобы показать его во всех окнах и описать итог. Отмена (Ctrl+Z) уберёт его целиком</source>
        <translation>Imported, but there is not enough memory to show it in every window and describe the result. Undo (Ctrl+Z) takes it back whole</translation>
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
    <name>Level</name>
    <message>
        <source>Лента не добавлена: уровень ссылается на ленту 255, а номер ленты в уровне не может быть больше 255</source>
        <translation>Ribbon not added: the level refers to ribbon 255, and a ribbon number in the level cannot be larger than 255</translation>
    </message>
    <message>
        <source>Спрайт не добавлен</source>
        <translation>Sprite not added</translation>
    </message>
    <message>
        <source>Лента не добавлена: выберите ленту в окне «Ленты»</source>
        <translation>Ribbon not added: choose a ribbon in the «Ribbons» window</translation>
    </message>
    <message>
        <source>Лента не добавлена: выбрана лента %1, а строка уровня может назвать только ленты от 0 до 255</source>
        <translation>Ribbon not added: ribbon %1 is chosen, and a level row can name only ribbons 0 to 255</translation>
    </message>
    <message>
        <source>Лента не добавлена</source>
        <translation>Ribbon not added</translation>
    </message>
    <message>
        <source>Блок не добавлен: выберите блок в окне «Блоки»</source>
        <translation>Block not added: choose a block in the «Blocks» window</translation>
    </message>
    <message>
        <source>Блок не добавлен: в блоке нет лент</source>
        <translation>Block not added: the block has no ribbons</translation>
    </message>
    <message>
        <source>Блок не добавлен: он не помещается между строкой курсора и низом уровня (строк в блоке: %1, места: %2)</source>
        <translation>Block not added: it does not fit between the cursor&apos;s row and the bottom of the level (rows in the block: %1, room: %2)</translation>
    </message>
    <message>
        <source>Блок не добавлен: в его строке %1 лента %2, а строка уровня может назвать только ленты от 0 до 255</source>
        <translation>Block not added: its row %1 holds ribbon %2, and a level row can name only ribbons 0 to 255</translation>
    </message>
    <message>
        <source>Блок не добавлен</source>
        <translation>Block not added</translation>
    </message>
</context>
<context>
    <name>LevelFile</name>
    <message>
        <source>Файл уровня пуст</source>
        <translation>The level file is empty</translation>
    </message>
    <message>
        <source>Файл уровня обрывается в строке %1 из %2</source>
        <translation>The level file ends in row %1 of %2</translation>
    </message>
    <message>
        <source>Уровень не загружен: не хватает памяти. Документ не изменён</source>
        <translation>The level was not loaded: out of memory. The document is unchanged</translation>
    </message>
    <message>
        <source>Уровень не сохранён</source>
        <translation>Level not saved</translation>
    </message>
    <message>
        <source>уровень ссылается на ленту %1, а в наборе только лента 0</source>
        <translation>the level refers to ribbon %1, and the set has only ribbon 0</translation>
    </message>
    <message>
        <source>уровень ссылается на ленту %1, а в наборе только ленты 0–%2</source>
        <translation>the level refers to ribbon %1, and the set has only ribbons 0–%2</translation>
    </message>
    <message>
        <source>%1 не похож на файл уровня: 24 строки уровня занимают только первые %2 (элементов: %3), а после них ещё %4 не прочитаны.%5</source>
        <translation>%1 does not look like a level file: the 24 level rows take only the first %2 (elements: %3), and %4 more after them are not read.%5</translation>
    </message>
    <message>
        <source>%1 не похож на файл уровня: 24 строки уровня занимают только первые %2 (элементов: %3), а после них ещё %4 не прочитаны; кроме того, %5.%6</source>
        <translation>%1 does not look like a level file: the 24 level rows take only the first %2 (elements: %3), and %4 more after them are not read; besides, %5.%6</translation>
    </message>
    <message>
        <source>%1 — уровень для другого набора лент: %2.</source>
        <translation>%1 is a level for another ribbon set: %2.</translation>
    </message>
    <message>
        <source>файл уровня</source>
        <translation>level file</translation>
    </message>
</context>
<context>
    <name>LevelObjects</name>
    <message>
        <source>Имя %1 «%2» не годится: нужно от 1 до %3 байт без управляющих знаков</source>
        <translation>The %1 name «%2» will not do: it takes 1 to %3 bytes without control characters</translation>
    </message>
    <message>
        <source>Вид «%1», свойство «%2»: диапазон %3…%4 — нужно от -32768 до 65535, начало не больше конца</source>
        <translation>Kind «%1», property «%2»: range %3…%4; it takes -32768 to 65535, the start no greater than the end</translation>
    </message>
    <message>
        <source>Вид «%1», свойство «%2»: длина текста %3 — нужно от 1 до %4 байт</source>
        <translation>Kind «%1», property «%2»: text length %3; it takes 1 to %4 bytes</translation>
    </message>
    <message>
        <source>Вид «%1», свойство «%2»: вариантов %3 — нужно от 1 до %4</source>
        <translation>Kind «%1», property «%2»: %3 choices; it takes 1 to %4</translation>
    </message>
    <message>
        <source>Вид «%1», свойство «%2»: неизвестный тип %3</source>
        <translation>Kind «%1», property «%2»: unknown type %3</translation>
    </message>
    <message>
        <source>Объекты не загружены: %1. Документ не изменён</source>
        <translation>Objects not loaded: %1. The document is unchanged</translation>
    </message>
    <message>
        <source>Видов объектов %1, а их бывает не больше %2</source>
        <translation>%1 object kinds, and there are never more than %2</translation>
    </message>
    <message>
        <source>Предел объектов на экране %1 — нужно от 0 до 255</source>
        <translation>Objects per screen limit %1; it takes 0 to 255</translation>
    </message>
    <message>
        <source>Вид объектов «%1» назван дважды</source>
        <translation>The object kind «%1» is named twice</translation>
    </message>
    <message>
        <source>Вид «%1»: предел на экране %2 — нужно от 0 до 255</source>
        <translation>Kind «%1»: per screen limit %2; it takes 0 to 255</translation>
    </message>
    <message>
        <source>Вид «%1»: свойств %2, а их бывает не больше %3</source>
        <translation>Kind «%1»: %2 properties, and there are never more than %3</translation>
    </message>
    <message>
        <source>Вид «%1»: свойство «%2» названо дважды</source>
        <translation>Kind «%1»: the property «%2» is named twice</translation>
    </message>
    <message>
        <source>Объект вида %1, а видов в проекте %2</source>
        <translation>An object of kind %1, and the project has %2 kinds</translation>
    </message>
    <message>
        <source>Объект «%1» в точке (%2, %3): нужно x от 0 до %4, y от 0 до %5</source>
        <translation>Object «%1» at (%2, %3): x takes 0 to %4, y 0 to %5</translation>
    </message>
    <message>
        <source>Объект «%1»: значений %2, а свойств у вида %3</source>
        <translation>Object «%1»: %2 values, and its kind has %3 properties</translation>
    </message>
    <message>
        <source>Объект «%1» в точке (%2, %3): значение свойства «%4» вне его диапазона</source>
        <translation>Object «%1» at (%2, %3): the value of the property «%4» is out of its range</translation>
    </message>
    <message>
        <source>Это не файл объектов: он начинается не с «%1». Документ не изменён</source>
        <translation>This is not an objects file: it does not begin with «%1». The document is unchanged</translation>
    </message>
    <message>
        <source>файл оборван в заголовке</source>
        <translation>the file is cut short in its header</translation>
    </message>
    <message>
        <source>файл версии %1, а эта программа читает версию %2</source>
        <translation>the file is version %1, and this program reads version %2</translation>
    </message>
    <message>
        <source>файл оборван на виде %1</source>
        <translation>the file is cut short at kind %1</translation>
    </message>
    <message>
        <source>в файле вид «%1», а в проекте такого нет</source>
        <translation>the file has the kind «%1», and the project has none such</translation>
    </message>
    <message>
        <source>файл оборван на свойствах вида «%1»</source>
        <translation>the file is cut short at the properties of kind «%1»</translation>
    </message>
    <message>
        <source>у вида «%1» в файле свойство «%2», а в проекте такого нет</source>
        <translation>kind «%1» has the property «%2» in the file, and the project has none such</translation>
    </message>
    <message>
        <source>у вида «%1» свойство «%2» в файле другого типа, чем в проекте</source>
        <translation>kind «%1»: the property «%2» has another type in the file than in the project</translation>
    </message>
    <message>
        <source>у вида «%1» свойство «%2» в файле дважды</source>
        <translation>kind «%1»: the property «%2» is twice in the file</translation>
    </message>
    <message>
        <source>файл оборван перед объектами</source>
        <translation>the file is cut short before the objects</translation>
    </message>
    <message>
        <source>в файле %1 объектов, а их бывает не больше %2</source>
        <translation>the file has %1 objects, and there are never more than %2</translation>
    </message>
    <message>
        <source>файл оборван на объекте %1</source>
        <translation>the file is cut short at object %1</translation>
    </message>
    <message>
        <source>объект %1 вида %2, а видов в файле %3</source>
        <translation>object %1 is of kind %2, and the file has %3 kinds</translation>
    </message>
    <message>
        <source>объект %1: %2</source>
        <translation>object %1: %2</translation>
    </message>
    <message>
        <source>после последнего объекта в файле ещё %1</source>
        <translation>after the last object the file holds %1 more</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>Объектов %1, а в файл входит не больше %2</source>
        <translation>%1 objects, and a file holds no more than %2</translation>
    </message>
    <message>
        <source>На экране %1 объектов %2, а можно не больше %3</source>
        <translation>Screen %1 has %2 objects, and no more than %3 are allowed</translation>
    </message>
    <message>
        <source>На экране %1 объектов вида «%2» %3, а можно не больше %4</source>
        <translation>Screen %1 has %3 objects of kind «%2», and no more than %4 are allowed</translation>
    </message>
    <message>
        <source>свойство «%1» = «%2»: нужно %3</source>
        <translation>property «%1» = «%2»: it takes %3</translation>
    </message>
    <message>
        <source>number НАИМЕНЬШЕЕ НАИБОЛЬШЕЕ</source>
        <translation>number LOWEST HIGHEST</translation>
    </message>
    <message>
        <source>flag или point без значений после них</source>
        <translation>flag or point with nothing after them</translation>
    </message>
    <message>
        <source>text ДЛИНА (в байтах)</source>
        <translation>text LENGTH (in bytes)</translation>
    </message>
    <message>
        <source>choice и варианты через пробел</source>
        <translation>choice and the choices separated by spaces</translation>
    </message>
    <message>
        <source>number, flag, text, point или choice</source>
        <translation>number, flag, text, point or choice</translation>
    </message>
    <message>
        <source>Экспорт объектов длиннее 65535 байт: экран %1 не достать по 16-битному смещению</source>
        <translation>The objects export is longer than 65535 bytes: screen %1 cannot be reached by a 16-bit offset</translation>
    </message>
    <message>
        <source>На экране %1 объектов %2, а в байт счёта входит не больше 255</source>
        <translation>Screen %1 holds %2 objects, and the count byte holds no more than 255</translation>
    </message>
    <message>
        <source>Объект «%1» в точке (%2, %3): точка «%4» (%5, %6) не на его экране %7</source>
        <translation>Object «%1» at (%2, %3): its point «%4» (%5, %6) is not on its screen %7</translation>
    </message>
    <message>
        <source>свойства</source>
        <translation>property</translation>
    </message>
    <message>
        <source>варианта</source>
        <translation>choice</translation>
    </message>
    <message>
        <source>вида</source>
        <translation>kind</translation>
    </message>
    <message>
        <source>файл объектов</source>
        <translation>objects file</translation>
    </message>
</context>
<context>
    <name>LevelParts</name>
    <message>
        <source>Игровых спрайтов %1, а можно не больше %2</source>
        <translation>%1 game sprites, but at most %2 are allowed</translation>
    </message>
    <message>
        <source>Объектов %1, а можно не больше %2</source>
        <translation>%1 objects, but at most %2 are allowed</translation>
    </message>
</context>
<context>
    <name>MapBehaviours</name>
    <message>
        <source>Поведение плитки</source>
        <translation>Tile behaviour</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Значения задаёт проект: раздел [behaviours]</source>
        <translation>The project gives the values: its [behaviours] section</translation>
    </message>
</context>
<context>
    <name>MapObjects</name>
    <message>
        <source>Объекты</source>
        <translation>Objects</translation>
    </message>
    <message>
        <source>Показывать объекты уровня и пути врагов</source>
        <translation>Show the level&apos;s objects and the enemies&apos; paths</translation>
    </message>
    <message>
        <source>По клеткам</source>
        <translation>To cells</translation>
    </message>
    <message>
        <source>Ставить и двигать объекты по углам клеток 8 × 8</source>
        <translation>Place and move objects by the corners of 8 × 8 cells</translation>
    </message>
    <message>
        <source>Вид объекта, который ставит щелчок инструментом «Объект»</source>
        <translation>The kind of object a click of the «Object» tool places</translation>
    </message>
    <message>
        <source>Видов объектов нет: их задаёт проект, разделы [kind ИМЯ]</source>
        <translation>No kinds of objects: the project gives them, in [kind NAME] sections</translation>
    </message>
    <message>
        <source>Объект не выбран</source>
        <translation>No object selected</translation>
    </message>
    <message>
        <source>%1 в точке (%2, %3), экран %4</source>
        <translation>%1 at (%2, %3), screen %4</translation>
    </message>
</context>
<context>
    <name>MapWindow</name>
    <message>
        <source>Карта</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Карандаш</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>Рисовать кистью: щелчок или протяжка (B)</source>
        <translation>Paint with the brush: click or drag (B)</translation>
    </message>
    <message>
        <source>Прямоугольник</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Залить кистью прямоугольник, протянув мышь (R)</source>
        <translation>Fill a rectangle with the brush by dragging the mouse (R)</translation>
    </message>
    <message>
        <source>Заливка</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Залить кистью связную область одинаковых клеток (F)</source>
        <translation>Fill a connected area of equal cells with the brush (F)</translation>
    </message>
    <message>
        <source>Выделение</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Выделить прямоугольник клеток (S)</source>
        <translation>Select a rectangle of cells (S)</translation>
    </message>
    <message>
        <source>По высоте</source>
        <translation>Fit height</translation>
    </message>
    <message>
        <source>Масштаб: точек экрана на точку спрайта (Ctrl+1…Ctrl+4, Ctrl+0 — по высоте окна)</source>
        <translation>Zoom: screen pixels per sprite pixel (Ctrl+1…Ctrl+4, Ctrl+0: fit the window height)</translation>
    </message>
    <message>
        <source>Сетка</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Линии между клетками (с масштаба 2×) (G)</source>
        <translation>Lines between the cells (from zoom 2×) (G)</translation>
    </message>
    <message>
        <source>Весь уровень; щелчок показывает это место</source>
        <translation>The whole level; a click shows that place</translation>
    </message>
    <message>
        <source>Плитки уровня: щелчок делает плитку кистью</source>
        <translation>The level&apos;s tiles: a click makes a tile the brush</translation>
    </message>
    <message>
        <source>Строка %1, клетка %2 (экран %3)</source>
        <translation>Row %1, cell %2 (screen %3)</translation>
    </message>
    <message>
        <source>: спрайт %1, атрибут %2</source>
        <translation>: sprite %1, attribute %2</translation>
    </message>
    <message>
        <source>Неиспользуемого нет: каждую ленту показывает уровень или блок, каждый спрайт — лента</source>
        <translation>Nothing is unused: the level or a block shows every ribbon, a ribbon every sprite</translation>
    </message>
    <message>
        <source>Удалить лент: %1 (их нет ни в уровне, ни в блоках) и очистить спрайтов: %2 (их нет ни в одной ленте)? Номера лент после удалённых уменьшатся, уровень и блоки покажут то же, что сейчас.</source>
        <translation>Delete ribbons: %1 (neither the level nor the blocks hold them) and clear sprites: %2 (no ribbon holds them)? The numbers of the ribbons after the deleted ones go down; the level and the blocks show what they show now.</translation>
    </message>
    <message>
        <source>Карта…</source>
        <translation>Map…</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Запомнить клетки выделения</source>
        <translation>Remember the selected cells</translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Запомнить клетки выделения и очистить их</source>
        <translation>Remember the selected cells and clear them</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Вставить запомненные клетки в угол выделения или под указатель</source>
        <translation>Paste the remembered cells at the corner of the selection or under the pointer</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Сделать клетки выделения пустыми</source>
        <translation>Make the selected cells empty</translation>
    </message>
    <message>
        <source>Отразить</source>
        <translation>Flip</translation>
    </message>
    <message>
        <source>Отразить выделение слева направо (H; сверху вниз — Shift+H)</source>
        <translation>Flip the selection left to right (H; top to bottom: Shift+H)</translation>
    </message>
    <message>
        <source>Заменить</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Заменить плитку кисти везде (в выделении, если оно есть) плиткой, выбранной в спрайтах и цвете</source>
        <translation>Replace the brush&apos;s tile everywhere (within the selection, if there is one) with the tile chosen in the sprites and colour windows</translation>
    </message>
    <message>
        <source>Кисть из выделения</source>
        <translation>Brush from selection</translation>
    </message>
    <message>
        <source>Сделать выделение кистью</source>
        <translation>Make the selection the brush</translation>
    </message>
    <message>
        <source>Блок из выделения</source>
        <translation>Block from selection</translation>
    </message>
    <message>
        <source>Новый блок из лент строк выделения</source>
        <translation>A new block of the selection rows&apos; ribbons</translation>
    </message>
    <message>
        <source>Убрать неиспользуемое</source>
        <translation>Remove unused</translation>
    </message>
    <message>
        <source>Удалить ленты, которых нет ни в уровне, ни в блоках, и очистить спрайты, которых нет ни в одной ленте</source>
        <translation>Delete the ribbons neither the level nor the blocks hold, and clear the sprites no ribbon holds</translation>
    </message>
    <message>
        <source>Поведение</source>
        <translation>Behaviour</translation>
    </message>
    <message>
        <source>Показать поведение плиток (твёрдая, смертельная, лестница…) поверх карты; задаётся в меню палитры</source>
        <translation>Show the tiles&apos; behaviours (solid, deadly, ladder…) over the map; set them in the palette&apos;s menu</translation>
    </message>
    <message>
        <source>Объект</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Поставить объект выбранного вида, выбрать и перетащить объект; стрелки двигают его на точку, Shift+стрелки — на клетку (O)</source>
        <translation>Place an object of the chosen kind, select and drag an object; the arrows move it by a pixel, Shift+arrows by a cell (O)</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>Рисунок слишком большой</source>
        <translation>The picture is too large</translation>
    </message>
    <message>
        <source>%1 × %2 точек, можно не больше 64 миллионов точек</source>
        <translation>%1 × %2 pixels, no more than 64 million pixels are allowed</translation>
    </message>
    <message>
        <source>Файл рисунка повреждён</source>
        <translation>The picture file is damaged</translation>
    </message>
    <message>
        <source>Неизвестный формат рисунка</source>
        <translation>Unknown picture format</translation>
    </message>
    <message>
        <source>Не хватает памяти для рисунка</source>
        <translation>Out of memory for the picture</translation>
    </message>
    <message>
        <source>Метафайлы не читаются: не открывается модуль %1</source>
        <translation>Metafiles cannot be read: the module %1 does not open</translation>
    </message>
    <message>
        <source>Метафайлы WMF не читаются: не открывается библиотека libwmf</source>
        <translation>WMF metafiles cannot be read: the libwmf library does not open</translation>
    </message>
    <message>
        <source>Метафайлы EMF не читаются: не открывается библиотека libemf2svg</source>
        <translation>EMF metafiles cannot be read: the libemf2svg library does not open</translation>
    </message>
    <message>
        <source>метафайл WMF не читается</source>
        <translation>the WMF metafile cannot be read</translation>
    </message>
    <message>
        <source>метафайл EMF не читается</source>
        <translation>the EMF metafile cannot be read</translation>
    </message>
    <message>
        <source>Файл рисунка пуст</source>
        <translation>The picture file is empty</translation>
    </message>
    <message>
        <source>файл обрывается раньше конца рисунка</source>
        <translation>the file ends before the picture does</translation>
    </message>
    <message>
        <source>Файл рисунка слишком большой</source>
        <translation>The picture file is too large</translation>
    </message>
    <message>
        <source>больше 256 МБ</source>
        <translation>more than 256 MB</translation>
    </message>
</context>
<context>
    <name>PngFile</name>
    <message>
        <source>Увеличение картинки должно быть от 1 до 16</source>
        <translation>The picture&apos;s scale must be 1 to 16</translation>
    </message>
    <message>
        <source>Картинка пуста: в ней нет ни одной точки</source>
        <translation>The picture is empty: it has not one pixel</translation>
    </message>
    <message>
        <source>Картинка %1 × %2 точек не поместится в PNG: в нём не больше %3 точек в ширину и в высоту; возьмите увеличение меньше</source>
        <translation>A picture of %1 × %2 pixels does not fit in a PNG: it holds no more than %3 pixels across and down; take a smaller scale</translation>
    </message>
    <message>
        <source>Картинка %1 × %2 точек не поместится в PNG: в нём не больше %3 точек в ширину и в высоту</source>
        <translation>A picture of %1 × %2 pixels does not fit in a PNG: it holds no more than %3 pixels across and down</translation>
    </message>
    <message>
        <source>Картинка %1 × %2 точек слишком велика; возьмите увеличение меньше</source>
        <translation>A picture of %1 × %2 pixels is too large; take a smaller scale</translation>
    </message>
    <message>
        <source>Не хватило памяти для картинки</source>
        <translation>Out of memory for the picture</translation>
    </message>
    <message>
        <source>Не удалось закодировать PNG: %1</source>
        <translation>Could not encode the PNG: %1</translation>
    </message>
</context>
<context>
    <name>PrivateFolder</name>
    <message>
        <source>«%1» — ссылка, а не папка</source>
        <translation>«%1» is a link, not a folder</translation>
    </message>
    <message>
        <source>«%1» — не папка</source>
        <translation>«%1» is not a folder</translation>
    </message>
    <message>
        <source>папка «%1» принадлежит другому пользователю</source>
        <translation>the folder «%1» belongs to another user</translation>
    </message>
    <message>
        <source>в папку «%1» могут войти другие пользователи</source>
        <translation>other users can enter the folder «%1»</translation>
    </message>
    <message>
        <source>не удалось создать папку «%1»: %2</source>
        <translation>could not make the folder «%1»: %2</translation>
    </message>
</context>
<context>
    <name>Project</name>
    <message>
        <source>Проект «%1»: %2 и %3 — один и тот же файл, а у каждой части свой: сохранение одной затёрло бы другую</source>
        <translation>Project «%1»: %2 and %3 are one and the same file, and each part has its own: saving one would overwrite the other</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>неизвестный ключ «%1»; в разделе экспорта бывают output, syntax, label, numbers, eol и compress</source>
        <translation>unknown key «%1»; an export section has output, syntax, label, numbers, eol and compress</translation>
    </message>
    <message>
        <source>ключ «%1» уже был в этом разделе</source>
        <translation>the key «%1» was already given in this section</translation>
    </message>
    <message>
        <source>неизвестный syntax «%1»; нужно window, pasmo, z80asm, sjasmplus, z88dk, c или bin</source>
        <translation>unknown syntax «%1»; it takes window, pasmo, z80asm, sjasmplus, z88dk, c or bin</translation>
    </message>
    <message>
        <source>неизвестный numbers «%1»; нужно dec, hex или bin</source>
        <translation>unknown numbers «%1»; it takes dec, hex or bin</translation>
    </message>
    <message>
        <source>неизвестный eol «%1»; нужно crlf или lf</source>
        <translation>unknown eol «%1»; it takes crlf or lf</translation>
    </message>
    <message>
        <source>compress знает только zx0 и none, а не «%1»</source>
        <translation>compress knows only zx0 and none, not «%1»</translation>
    </message>
    <message>
        <source>поведение «%1» = «%2»: нужно число от 0 до 255</source>
        <translation>behaviour «%1» = «%2»: it takes a number from 0 to 255</translation>
    </message>
    <message>
        <source>поведение «%1» уже было</source>
        <translation>the behaviour «%1» was already given</translation>
    </message>
    <message>
        <source>тайл «%1»: нужно СПРАЙТ АТРИБУТ, два числа от 0 до 255</source>
        <translation>tile «%1»: it takes SPRITE ATTRIBUTE, two numbers from 0 to 255</translation>
    </message>
    <message>
        <source>у тайла «%1» поведение «%2»: его нет в [behaviours] выше, и это не число от 0 до 255</source>
        <translation>the tile «%1» has the behaviour «%2»: it is not in [behaviours] above, nor a number from 0 to 255</translation>
    </message>
    <message>
        <source>у тайла «%1» поведение уже было</source>
        <translation>the tile «%1» already has a behaviour</translation>
    </message>
    <message>
        <source>target «%1»: нужно 48k или 128k</source>
        <translation>target «%1»: it takes 48k or 128k</translation>
    </message>
    <message>
        <source>в [budget] даётся memory или target, не оба</source>
        <translation>[budget] takes memory or target, not both</translation>
    </message>
    <message>
        <source>неизвестный ключ «%1»; в разделе [budget] бывают memory, target и code</source>
        <translation>unknown key «%1»; the [budget] section has memory, target and code</translation>
    </message>
    <message>
        <source>%1 «%2»: нужно число байт до 1048576</source>
        <translation>%1 «%2»: it takes a number of bytes up to 1048576</translation>
    </message>
    <message>
        <source>limit «%1»: нужно число от 0 до 255</source>
        <translation>limit «%1»: it takes a number from 0 to 255</translation>
    </message>
    <message>
        <source>unit «%1»: нужно cell или pixel</source>
        <translation>unit «%1»: it takes cell or pixel</translation>
    </message>
    <message>
        <source>неизвестный ключ «%1»; в разделе [objects] бывают file, unit и limit</source>
        <translation>unknown key «%1»; the [objects] section has file, unit and limit</translation>
    </message>
    <message>
        <source>%1: пустое имя файла</source>
        <translation>%1: an empty file name</translation>
    </message>
    <message>
        <source>%1: имя файла не в UTF-8, проект его не сохранит</source>
        <translation>%1: the file name is not UTF-8, the project cannot save it</translation>
    </message>
    <message>
        <source>%1: в имени файла «%2» перевод строки или управляющий знак, проект такое имя не сохранит</source>
        <translation>%1: the file name «%2» holds a line break or a control character, the project cannot save such a name</translation>
    </message>
    <message>
        <source>%1: имя файла «%2» начинается или кончается пробелом, проект такое имя не сохранит</source>
        <translation>%1: the file name «%2» starts or ends with a space, the project cannot save such a name</translation>
    </message>
    <message>
        <source>syntax bin пишет сами байты: label, numbers и eol к нему неприменимы</source>
        <translation>syntax bin writes the bytes themselves: label, numbers and eol do not apply to it</translation>
    </message>
    <message>
        <source>в файле нулевые байты: это не текст проекта (файл повреждён или другого вида)</source>
        <translation>the file holds zero bytes: it is not a project&apos;s text (the file is damaged or of another kind)</translation>
    </message>
    <message>
        <source>текст не в UTF-8 (файл повреждён или другого вида)</source>
        <translation>the text is not UTF-8 (the file is damaged or of another kind)</translation>
    </message>
    <message>
        <source>раздел без закрывающей скобки: «%1»</source>
        <translation>a section without its closing bracket: «%1»</translation>
    </message>
    <message>
        <source>раздел [files] уже был</source>
        <translation>the [files] section was already given</translation>
    </message>
    <message>
        <source>раздел [objects] уже был</source>
        <translation>the [objects] section was already given</translation>
    </message>
    <message>
        <source>вид объектов «%1» уже был</source>
        <translation>the object kind «%1» was already given</translation>
    </message>
    <message>
        <source>раздел [budget] уже был</source>
        <translation>the [budget] section was already given</translation>
    </message>
    <message>
        <source>раздел [export objects] уже был</source>
        <translation>the [export objects] section was already given</translation>
    </message>
    <message>
        <source>неизвестный раздел [%1]; экспорт бывает [export sprites], [export ribbons] и [export level]</source>
        <translation>unknown section [%1]; the exports are [export sprites], [export ribbons] and [export level]</translation>
    </message>
    <message>
        <source>раздел [%1] уже был</source>
        <translation>the section [%1] was already given</translation>
    </message>
    <message>
        <source>неизвестный раздел [%1]; бывают [files], [export sprites], [export ribbons], [export level], [objects], [kind ИМЯ] и [export objects]</source>
        <translation>unknown section [%1]; the sections are [files], [export sprites], [export ribbons], [export level], [objects], [kind NAME] and [export objects]</translation>
    </message>
    <message>
        <source>непонятная строка «%1»: нужно ИМЯ = ЗНАЧЕНИЕ (файл повреждён или другого вида)</source>
        <translation>a line that makes no sense: «%1»; it takes NAME = VALUE (the file is damaged or of another kind)</translation>
    </message>
    <message>
        <source>«%1» стоит до первого раздела; начните с [files]</source>
        <translation>«%1» stands before the first section; start with [files]</translation>
    </message>
    <message>
        <source>у «%1» пустое значение</source>
        <translation>«%1» has an empty value</translation>
    </message>
    <message>
        <source>ключ «%1» уже был в разделе [files]</source>
        <translation>the key «%1» was already given in the [files] section</translation>
    </message>
    <message>
        <source>нет раздела [files] с файлами sprites, set и level</source>
        <translation>there is no [files] section with the files sprites, set and level</translation>
    </message>
    <message>
        <source>в разделе [files] нет строки «%1 = ФАЙЛ»</source>
        <translation>the [files] section has no line «%1 = FILE»</translation>
    </message>
    <message>
        <source>в разделе [export %1] нет строки «output = ФАЙЛ»</source>
        <translation>the [export %1] section has no line «output = FILE»</translation>
    </message>
    <message>
        <source>в разделе [export objects] нет строки «output = ФАЙЛ»</source>
        <translation>the [export objects] section has no line «output = FILE»</translation>
    </message>
    <message>
        <source>в разделе [budget] нужна строка «memory = БАЙТЫ» (больше 0) или «target = 48k»</source>
        <translation>the [budget] section needs a line «memory = BYTES» (more than 0) or «target = 48k»</translation>
    </message>
    <message>
        <source>Проект «%1» (%2 байт) слишком велик: это не файл проекта</source>
        <translation>The project «%1» (%2 bytes) is too large: it is not a project file</translation>
    </message>
    <message>
        <source>Проект «%1», %2</source>
        <translation>The project «%1», %2</translation>
    </message>
    <message>
        <source>Проект «%1» не сохранён: %2</source>
        <translation>The project «%1» was not saved: %2</translation>
    </message>
    <message>
        <source>файл объектов уже назван (строка %1)</source>
        <translation>the objects file is already named (line %1)</translation>
    </message>
    <message>
        <source>неизвестный ключ «%1»; в разделе [files] бывают sprites, set, level, gamesprites и objects</source>
        <translation>unknown key «%1»; the [files] section has sprites, set, level, gamesprites and objects</translation>
    </message>
</context>
<context>
    <name>ProjectActions</name>
    <message>
        <source>Проект Vantorel (*.vantorel)|*.vantorel</source>
        <translation>Vantorel project (*.vantorel)|*.vantorel</translation>
    </message>
    <message>
        <source>Не удалось сохранить проект</source>
        <translation>Could not save the project</translation>
    </message>
    <message>
        <source>файл проекта</source>
        <translation>the project file</translation>
    </message>
    <message>
        <source> в проекте «%1»</source>
        <translation> in the project «%1»</translation>
    </message>
    <message>
        <source>Есть несохранённые изменения%1: %2. %3</source>
        <translation>There are unsaved changes%1: %2. %3</translation>
    </message>
    <message>
        <source>Новый проект</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Сохранить их перед новым проектом?</source>
        <translation>Save them before the new project?</translation>
    </message>
    <message>
        <source>Не удалось начать новый проект</source>
        <translation>Could not start a new project</translation>
    </message>
    <message>
        <source>Не удалось открыть проект</source>
        <translation>Could not open the project</translation>
    </message>
    <message>
        <source>Сохранить их перед тем, как открыть проект?</source>
        <translation>Save them before opening the project?</translation>
    </message>
    <message>
        <source>Открыть проект</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>Сохранить проект</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Не удалось открыть файлы</source>
        <translation>Could not open the files</translation>
    </message>
    <message>
        <source>%1: «%2» — файл проекта; проект открывается один, без других файлов.</source>
        <translation>%1: «%2» is a project file; a project opens alone, without other files.</translation>
    </message>
    <message>
        <source>%1: «%2» (%3) не похож ни на набор спрайтов, ни на набор лент и блоков, ни на уровень, ни на игровые спрайты, ни на объекты уровня.</source>
        <translation>%1: «%2» (%3) looks like none of a sprite set, a ribbon and block set, a level, game sprites or level objects.</translation>
    </message>
    <message>
        <source>Файл «%1» по виду может быть: %2. Открыть его как %3?</source>
        <translation>By its shape the file «%1» may be: %2. Open it as the %3?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>%1: «%2» и «%3» — оба %4; откройте один.</source>
        <translation>%1: «%2» and «%3» are both a %4; open one of them.</translation>
    </message>
    <message>
        <source>Открыть проект…</source>
        <translation>Open project…</translation>
    </message>
    <message>
        <source>Сохранить проект как…</source>
        <translation>Save project as…</translation>
    </message>
    <message>
        <source>Недавние проекты</source>
        <translation>Recent projects</translation>
    </message>
    <message>
        <source>Проект</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Сохранить их перед выходом?</source>
        <translation>Save them before quitting?</translation>
    </message>
    <message>
        <source>Поведение плиток хранит проект: откройте или создайте проект («Проект» в меню уровня)</source>
        <translation>Tile behaviours are kept in the project: open or create a project («Project» in the level&apos;s menu)</translation>
    </message>
</context>
<context>
    <name>Purge</name>
    <message>
        <source>Неиспользуемое не убрано: запись блока «лента %1» стала бы 256, а файл набора такую не хранит</source>
        <translation>Unused parts not removed: the block entry «ribbon %1» would become 256, and the set file cannot hold that</translation>
    </message>
</context>
<context>
    <name>QtDoor</name>
    <message>
        <source>не открывается модуль %1 (модуль от другой сборки программы)</source>
        <translation>the module %1 does not open (it is from another build of the program)</translation>
    </message>
    <message>
        <source>не открывается модуль %1 (%2)</source>
        <translation>the module %1 does not open (%2)</translation>
    </message>
    <message>
        <source>не открывается модуль %1</source>
        <translation>the module %1 does not open</translation>
    </message>
    <message>
        <source>Рисунок «%1» не читается</source>
        <translation>The picture «%1» cannot be read</translation>
    </message>
    <message>
        <source>Рисунок не читается</source>
        <translation>The picture cannot be read</translation>
    </message>
    <message>
        <source>Не удалось закодировать PNG</source>
        <translation>Could not encode the PNG</translation>
    </message>
    <message>
        <source>Текст в кодировке Windows-1251 не переводится</source>
        <translation>Text in the Windows-1251 encoding cannot be converted</translation>
    </message>
    <message>
        <source>Текст не переводится в кодировку Windows-1251</source>
        <translation>Text cannot be converted into the Windows-1251 encoding</translation>
    </message>
    <message>
        <source>Не удалось записать набор плиток Tiled</source>
        <translation>Could not write the Tiled tile set</translation>
    </message>
    <message>
        <source>Не удалось записать карту Tiled</source>
        <translation>Could not write the Tiled map</translation>
    </message>
    <message>
        <source>Карта Tiled не читается</source>
        <translation>The Tiled map cannot be read</translation>
    </message>
    <message>
        <source>Карта Tiled «%1» не читается</source>
        <translation>The Tiled map «%1» cannot be read</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>Копия, из которой восстановлена работа, оставлена на месте: новую копию записать некуда. Сохраните работу в файлы.</source>
        <translation>The copy the work was recovered from is left in place: there is nowhere to write a new copy. Save the work to files.</translation>
    </message>
    <message>
        <source>Не восстановлен %1: в окне не то, что было в работе, и не то, что в файле проекта. Файл %2 не тронут и с окном не связан; при сохранении проекта будет спрошено, куда записать %1.</source>
        <translation>The %1 was not recovered: its window holds neither the work nor what the project file holds. The file %2 is untouched and no longer tied to the window; saving the project will ask where to write the %1.</translation>
    </message>
    <message>
        <source>Не восстановлены %1: в окнах не то, что было в работе, и не то, что в файлах проекта. Файлы %2 не тронуты и с окнами не связаны; при сохранении проекта будет спрошено, куда их записать.</source>
        <translation>The %1 were not recovered: their windows hold neither the work nor what the project files hold. The files %2 are untouched and no longer tied to the windows; saving the project will ask where to write them.</translation>
    </message>
    <message>
        <source>длина %1, а не %2</source>
        <translation>length %1, not %2</translation>
    </message>
    <message>
        <source>Не удалось записать копию для восстановления после сбоя: </source>
        <translation>Could not write the copy for recovery after a crash: </translation>
    </message>
    <message>
        <source>Копии для восстановления после сбоя сохраняться не будут: </source>
        <translation>No copies for recovery after a crash will be kept: </translation>
    </message>
    <message>
        <source>Прошлый сеанс Vantorel завершился, не сохранив работу (последняя копия: %1). Восстановить несохранённую работу?</source>
        <translation>The last Vantorel session ended without saving its work (last copy: %1). Recover the unsaved work?</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>Не восстанавливать</source>
        <translation>Don&apos;t recover</translation>
    </message>
    <message>
        <source>Не удалось прочитать файлы восстановления; они оставлены на месте:
</source>
        <translation>Could not read the recovery files; they are left in place:
</translation>
    </message>
    <message>
        <source>Восстановлено не всё: в копии нет %1.</source>
        <translation>Not everything was recovered: the copy has no %1.</translation>
    </message>
    <message>
        <source>Файлы копии записаны в разное время, часть из них старше остальных (%1): %2. Проверьте восстановленную работу, прежде чем сохранять.</source>
        <translation>The files of the copy were written at different times, some are older than the rest (%1): %2. Check the recovered work before saving.</translation>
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
    <message>
        <source>Не удалось прочитать файл «%1»: %2</source>
        <translation>Could not read the file «%1»: %2</translation>
    </message>
    <message>
        <source>это ссылка, а не файл</source>
        <translation>it is a link, not a file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>файл слишком длинный для копии</source>
        <translation>the file is too long for a copy</translation>
    </message>
    <message>
        <source>Не найдена папка для данных программы</source>
        <translation>No folder for the program&apos;s data was found</translation>
    </message>
    <message>
        <source>Не удалось открыть папку %1: %2</source>
        <translation>Could not open the folder %1: %2</translation>
    </message>
    <message>
        <source>Папка восстановления не открыта</source>
        <translation>The recovery folder is not open</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1/%2»: %3</source>
        <translation>Could not write the file «%1/%2»: %3</translation>
    </message>
    <message>
        <source>Не удалось открыть папку «%1»: %2</source>
        <translation>Could not open the folder «%1»: %2</translation>
    </message>
    <message>
        <source>«%1» — не часть копии</source>
        <translation>«%1» is not part of a copy</translation>
    </message>
    <message>
        <source>Файл «%1/%2» повреждён</source>
        <translation>The file «%1/%2» is damaged</translation>
    </message>
    <message>
        <source>В копии нет файла «%1»</source>
        <translation>The copy has no file «%1»</translation>
    </message>
</context>
<context>
    <name>RibbonSet</name>
    <message>
        <source>Лента не добавлена: в наборе уже 65535 лент, больше набор не вмещает</source>
        <translation>Ribbon not added: the set already holds 65535 ribbons, it holds no more</translation>
    </message>
    <message>
        <source>Спрайт не добавлен: в наборе уже 65535 лент, новую ленту для него создать нельзя</source>
        <translation>Sprite not added: the set already holds 65535 ribbons, no new ribbon can be made for it</translation>
    </message>
</context>
<context>
    <name>ScreenImport</name>
    <message>
        <source>Картинка %1 не делится на знакоместа 8 × 8: в ней нет ни одного целого знакоместа</source>
        <translation>The picture of %1 does not divide into 8 × 8 cells: it holds not one whole cell</translation>
    </message>
    <message>
        <source>Картинка %1 не делится на знакоместа 8 × 8: поместилось бы %2 (%3 × %4). Обрежьте или дополните её до целых знакомест</source>
        <translation>The picture of %1 does not divide into 8 × 8 cells: %2 would fit (%3 × %4). Crop it or pad it to whole cells</translation>
    </message>
    <message>
        <source>Заголовок +3DOS файла экрана повреждён: контрольная сумма не сходится</source>
        <translation>The screen file&apos;s +3DOS header is damaged: its checksum does not match</translation>
    </message>
    <message>
        <source>Файл экрана должен занимать 6912 байт (или 7040 с заголовком +3DOS), а в нём %1, и первые 128 байт — не заголовок +3DOS</source>
        <translation>A screen file must be 6912 bytes long (or 7040 with a +3DOS header), but this one has %1, and its first 128 bytes are not a +3DOS header</translation>
    </message>
    <message>
        <source>Файл экрана должен занимать 6912 байт (или 7040 с заголовком +3DOS), а в нём %1</source>
        <translation>A screen file must be 6912 bytes long (or 7040 with a +3DOS header), but this one has %1</translation>
    </message>
    <message>
        <source>Картинка не разрезана на знакоместа: не хватает памяти</source>
        <translation>The picture was not cut into cells: out of memory</translation>
    </message>
    <message>
        <source>Импорт отменён: картинка встала бы в уровень со знакоместа %1, а в строке %2 всего %3. Место для картинки — начало ленты или конец строки в каждой строке</source>
        <translation>Import cancelled: the picture would go into the level at cell %1, but row %2 has only %3. The picture&apos;s place must be a ribbon&apos;s start or the row&apos;s end in every row</translation>
    </message>
    <message>
        <source>Импорт отменён: картинка встала бы в уровень со знакоместа %1, а в строке %2 там середина ленты. Место для картинки — начало ленты или конец строки в каждой строке</source>
        <translation>Import cancelled: the picture would go into the level at cell %1, but in row %2 that is the middle of a ribbon. The picture&apos;s place must be a ribbon&apos;s start or the row&apos;s end in every row</translation>
    </message>
    <message>
        <source>В картинке нет ни одного знакоместа: импортировать нечего</source>
        <translation>The picture holds not one cell: there is nothing to import</translation>
    </message>
    <message>
        <source>Импорт отменён: уровень продолжает только картинка высотой в экран, 24 знакоместа (192 точки), а в этой %1 (%2). Импортируйте её в спрайты или в ленты</source>
        <translation>Import cancelled: only a picture one screen high, 24 cells (192 pixels), continues the level, and this one has %1 (%2). Import it into sprites or ribbons</translation>
    </message>
    <message>
        <source>Импорт отменён: картинка добавила бы %1 к %2, а набор вмещает не больше 65535</source>
        <translation>Import cancelled: the picture would add %1 to %2, and a set holds no more than 65535</translation>
    </message>
    <message>
        <source>Импорт отменён: новые ленты получили бы номера %1–%2, а в строке уровня лента может быть не больше 254 (255 — метка конца строки). Импортируйте картинку в ленты</source>
        <translation>Import cancelled: the new ribbons would get numbers %1–%2, and a ribbon in a level row can be no higher than 254 (255 marks the row&apos;s end). Import the picture into ribbons</translation>
    </message>
    <message>
        <source>Импорт отменён: новые ленты получили бы номера %1–%2 (вместе с пустыми для коротких строк: %3), а в строке уровня лента может быть не больше 254 (255 — метка конца строки). Импортируйте картинку в ленты</source>
        <translation>Import cancelled: the new ribbons would get numbers %1–%2 (with the blank ones for short rows: %3), and a ribbon in a level row can be no higher than 254 (255 marks the row&apos;s end). Import the picture into ribbons</translation>
    </message>
    <message>
        <source>Импорт отменён</source>
        <translation>Import cancelled</translation>
    </message>
    <message>
        <source>Импорт отменён: не хватает спрайтов. Картинке нужно %1 новых, а свободных только %2 (свободен пустой спрайт, который не стоит ни в одной ленте; спрайт 255 не выдаётся: игра примет его за конец ленты)</source>
        <translation>Import cancelled: not enough sprites. The picture needs %1 new ones, and only %2 are free (a free sprite is an empty one no ribbon uses; sprite 255 is never handed out: the game would take it for a ribbon&apos;s end)</translation>
    </message>
    <message>
        <source>Импорт не выполнен: не хватает памяти. Документ не изменён</source>
        <translation>Import not done: out of memory. The document is unchanged</translation>
    </message>
    <message>
        <source>В уровне: знакоместа %1–%2 каждой строки, у курсора</source>
        <translation>In the level: cells %1–%2 of every row, at the cursor</translation>
    </message>
    <message>
        <source>В уровне: знакоместа %1–%2 каждой строки, у курсора; дальше всё сдвинется вправо</source>
        <translation>In the level: cells %1–%2 of every row, at the cursor; everything after moves right</translation>
    </message>
    <message>
        <source>В уровне: знакоместа %1–%2, в конце самой длинной строки; %3 короче дополнит пустая лента</source>
        <translation>In the level: cells %1–%2, at the end of the longest row; a blank ribbon pads %3 that are shorter</translation>
    </message>
    <message>
        <source>В уровне: знакоместа %1–%2, в конце самой длинной строки</source>
        <translation>In the level: cells %1–%2, at the end of the longest row</translation>
    </message>
    <message>
        <source>Конфликт атрибутов в %1: там больше двух цветов или яркий цвет рядом с обычным; оставлены два цвета, покрывающие больше точек. </source>
        <translation>Attribute clash in %1: more than two colours there, or a bright colour beside a plain one; the two colours covering more pixels were kept. </translation>
    </message>
    <message>
        <source>Первые (строка, столбец знакоместа):</source>
        <translation>The first (cell row, column):</translation>
    </message>
    <message>
        <source>Строка и столбец знакоместа:</source>
        <translation>Cell row and column:</translation>
    </message>
    <message>
        <source>%1, %2 (точки с %3, %4)</source>
        <translation>%1, %2 (pixels from %3, %4)</translation>
    </message>
    <message>
        <source>Импортировано знакомест: %1 (%2 × %3).
</source>
        <translation>Cells imported: %1 (%2 × %3).
</translation>
    </message>
    <message>
        <source>Новых спрайтов: %1, взято из набора: %2, свободных осталось: %3.</source>
        <translation>New sprites: %1, taken from the set: %2, free sprites left: %3.</translation>
    </message>
    <message>
        <source>
Знакомест с обращённым спрайтом (чернила и бумага поменяны): %1.</source>
        <translation>
Cells with an inverted sprite (ink and paper swapped): %1.</translation>
    </message>
    <message>
        <source>
Добавлено лент: %1 (номер %2).</source>
        <translation>
Ribbons added: %1 (number %2).</translation>
    </message>
    <message>
        <source>
Добавлено лент: %1 (номера %2–%3).</source>
        <translation>
Ribbons added: %1 (numbers %2–%3).</translation>
    </message>
    <message>
        <source>
Картинка встала в уровень со знакоместа %1: в каждой строке её лента, а то, что было дальше, сдвинулось вправо на %2.</source>
        <translation>
The picture went into the level at cell %1: its ribbon in every row, and what came after moved right by %2.</translation>
    </message>
    <message>
        <source>
Картинка встала в конец уровня, со знакоместа %1: каждая строка продолжена своей лентой, на %2.</source>
        <translation>
The picture went at the level&apos;s end, from cell %1: every row goes on with a ribbon of its own, %2 wide.</translation>
    </message>
    <message>
        <source> Короче самой длинной была %1: перед картинкой в них пустая лента</source>
        <translation> %1 was shorter than the longest: a blank ribbon stands before the picture in it</translation>
    </message>
    <message>
        <source> Короче самой длинной были %1: перед картинкой в них пустая лента</source>
        <translation> %1 were shorter than the longest: a blank ribbon stands before the picture in them</translation>
    </message>
    <message>
        <source> (новых пустых: %1, взято из набора: %2).</source>
        <translation> (new blank ones: %1, taken from the set: %2).</translation>
    </message>
    <message>
        <source> (новых пустых: %1).</source>
        <translation> (new blank ones: %1).</translation>
    </message>
    <message>
        <source> (взято из набора: %1).</source>
        <translation> (taken from the set: %1).</translation>
    </message>
</context>
<context>
    <name>SetFile</name>
    <message>
        <source>Набор лент и блоков не сохранён</source>
        <translation>Ribbon and block set not saved</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Блок %1</source>
        <translation>Block %1</translation>
    </message>
    <message>
        <source>Блок %1 («%2»)</source>
        <translation>Block %1 («%2»)</translation>
    </message>
    <message>
        <source>В наборе %1, а файл набора вмещает не больше 65535</source>
        <translation>The set holds %1, and a set file holds no more than 65535</translation>
    </message>
    <message>
        <source>%1 ссылается на ленту 256, а файл набора не может её сохранить: это число означает конец списка</source>
        <translation>%1 refers to ribbon 256, and the set file cannot store it: that number marks the end of the list</translation>
    </message>
    <message>
        <source>Имя блока %1 содержит нулевой символ, а файл набора не может его сохранить</source>
        <translation>The name of block %1 holds a zero character, and the set file cannot store it</translation>
    </message>
    <message>
        <source>Файл набора пуст</source>
        <translation>The set file is empty</translation>
    </message>
    <message>
        <source>Файл набора обрывается в числе лент</source>
        <translation>The set file ends in the number of ribbons</translation>
    </message>
    <message>
        <source>Файл набора обрывается в ленте %1</source>
        <translation>The set file ends in ribbon %1</translation>
    </message>
    <message>
        <source>Файл набора обрывается перед числом блоков</source>
        <translation>The set file ends before the number of blocks</translation>
    </message>
    <message>
        <source>Файл набора обрывается в блоке %1</source>
        <translation>The set file ends in block %1</translation>
    </message>
    <message>
        <source>Файл набора обрывается в имени блока %1: нет завершающего нулевого байта</source>
        <translation>The set file ends in the name of block %1: there is no closing zero byte</translation>
    </message>
    <message>
        <source>%1 не похож на файл набора лент и блоков: набор занимает только первые %2 (лент: %3, блоков: %4), а после него ещё %5 не прочитаны.%6</source>
        <translation>%1 does not look like a ribbon and block set file: the set takes only the first %2 (ribbons: %3, blocks: %4), and %5 more after it are not read.%6</translation>
    </message>
    <message>
        <source>Набор не загружен: не хватает памяти. Документ не изменён</source>
        <translation>Set not loaded: out of memory. The document is unchanged</translation>
    </message>
    <message>
        <source>файл набора</source>
        <translation>set file</translation>
    </message>
</context>
<context>
    <name>SpectrumFiles</name>
    <message>
        <source>Снимки и ленты не записываются: не открывается библиотека libspectrum (%1)</source>
        <translation>Snapshots and tapes cannot be written: the libspectrum library (%1) does not open</translation>
    </message>
    <message>
        <source>Не удалось записать снимок (libspectrum: %1)</source>
        <translation>Could not write the snapshot (libspectrum: %1)</translation>
    </message>
    <message>
        <source>Не удалось записать ленту (libspectrum: %1)</source>
        <translation>Could not write the tape (libspectrum: %1)</translation>
    </message>
    <message>
        <source>Не знаю, как записать &quot;%1&quot;: нужен снимок .sna или .z80 либо лента .tap</source>
        <translation>Do not know how to write &quot;%1&quot;: it takes a .sna or .z80 snapshot or a .tap tape</translation>
    </message>
</context>
<context>
    <name>SpectrumPreview</name>
    <message>
        <source>Не удалось запустить %1: %2</source>
        <translation>Could not start %1: %2</translation>
    </message>
    <message>
        <source>Эмулятор Fuse не установлен. Установите пакет fuse-emulator-sdl или fuse-emulator-gtk (sudo apt install fuse-emulator-sdl).</source>
        <translation>The Fuse emulator is not installed. Install the package fuse-emulator-sdl or fuse-emulator-gtk (sudo apt install fuse-emulator-sdl).</translation>
    </message>
    <message>
        <source>Показать на Спектруме</source>
        <translation>Show on the Spectrum</translation>
    </message>
</context>
<context>
    <name>Sprite</name>
    <message>
        <source>В картинке нет ни одной точки: спрайт не изменён</source>
        <translation>The picture has not one pixel: the sprite is unchanged</translation>
    </message>
    <message>
        <source>Не выбран спрайт для загрузки картинки</source>
        <translation>No sprite is chosen to load the picture into</translation>
    </message>
</context>
<context>
    <name>SpriteSetFile</name>
    <message>
        <source>%1 не похож на файл спрайтов: он всегда длиной %2.%3</source>
        <translation>%1 does not look like a sprite file: that is always %2 long.%3</translation>
    </message>
    <message>
        <source>Спрайты не загружены: не хватает памяти. Документ не изменён</source>
        <translation>Sprites not loaded: out of memory. The document is unchanged</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>доступ запрещён</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>операция не разрешена</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or directory</translation>
    </message>
    <message>
        <source>часть пути — не папка</source>
        <translation>not a directory</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>is a directory</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>no space left on device</translation>
    </message>
    <message>
        <source>превышена квота диска</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>файловая система только для чтения</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>файл превысил предел размера, заданный для программы (ulimit -f)</source>
        <translation>the file passed the size limit set for the program (ulimit -f)</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>в системе открыто слишком много файлов</source>
        <translation>too many open files in system</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>слишком много символических ссылок подряд</source>
        <translation>too many levels of symbolic links</translation>
    </message>
    <message>
        <source>устройство или ресурс занят</source>
        <translation>device or resource busy</translation>
    </message>
    <message>
        <source>файл занят</source>
        <translation>text file busy</translation>
    </message>
    <message>
        <source>файл уже существует</source>
        <translation>file exists</translation>
    </message>
    <message>
        <source>нет такого устройства</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>нельзя переместить файл на другой диск</source>
        <translation>invalid cross-device link</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>cannot allocate memory</translation>
    </message>
    <message>
        <source>файл не открыт</source>
        <translation>bad file descriptor</translation>
    </message>
    <message>
        <source>читающая сторона канала закрыта</source>
        <translation>broken pipe</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Добавить ленту</source>
        <translation>Add ribbon</translation>
    </message>
    <message>
        <source>Удалить ленту</source>
        <translation>Remove ribbon</translation>
    </message>
    <message>
        <source>Добавить блок</source>
        <translation>Add block</translation>
    </message>
    <message>
        <source>Сохранить уровень</source>
        <translation>Save level</translation>
    </message>
    <message>
        <source>Загрузить уровень</source>
        <translation>Load level</translation>
    </message>
    <message>
        <source>Сохранить код</source>
        <translation>Save code</translation>
    </message>
    <message>
        <source>Спрайты</source>
        <translation>Sprites</translation>
    </message>
    <message>
        <source>Ленты</source>
        <translation>Ribbons</translation>
    </message>
    <message>
        <source>Блоки</source>
        <translation>Blocks</translation>
    </message>
    <message>
        <source>Координаты клетки под указателем для кода игры.
Y — строка уровня в точках экрана: 8 на строку, сверху вниз от 0.
Портал[Y:X] — координаты портала: его X на 15 клеток левее самой клетки,
поэтому у первых 15 столбцов он меньше нуля.
Предмет[Y:X] — координаты предмета: X — столбец самой клетки, слева от 0.</source>
        <translation>Coordinates of the cell under the pointer for the game code.
Y: the level row in screen pixels, 8 per row, from 0 at the top.
Portal[Y:X]: portal coordinates; its X is 15 cells left of the cell itself,
so it is below zero in the first 15 columns.
Item[Y:X]: item coordinates; X is the column of the cell itself, from 0 at the left.</translation>
    </message>
    <message>
        <source>Строка уровня, номер элемента в ней и номер ленты под указателем</source>
        <translation>The level row, the element number in it and the ribbon number under the pointer</translation>
    </message>
    <message>
        <source>Вставить выбранную в окне «Ленты» ленту у курсора</source>
        <translation>Insert the ribbon chosen in the «Ribbons» window at the cursor</translation>
    </message>
    <message>
        <source>Убрать ленту под курсором из строки</source>
        <translation>Take the ribbon under the cursor out of the row</translation>
    </message>
    <message>
        <source>Вставить выбранный в окне «Блоки» блок у курсора, по строке на ленту</source>
        <translation>Insert the block chosen in the «Blocks» window at the cursor, one row per ribbon</translation>
    </message>
    <message>
        <source>Сохранить уровень в файл</source>
        <translation>Save the level to a file</translation>
    </message>
    <message>
        <source>Загрузить уровень из файла</source>
        <translation>Load the level from a file</translation>
    </message>
    <message>
        <source>Сохранить уровень как строки DEFB для ассемблера</source>
        <translation>Save the level as DEFB lines for the assembler</translation>
    </message>
    <message>
        <source>Показать окно спрайтов</source>
        <translation>Show the sprites window</translation>
    </message>
    <message>
        <source>Показать окно лент</source>
        <translation>Show the ribbons window</translation>
    </message>
    <message>
        <source>Показать окно блоков</source>
        <translation>Show the blocks window</translation>
    </message>
    <message>
        <source>Щелчок ставит курсор; стрелки двигают его</source>
        <translation>A click puts the cursor; the arrow keys move it</translation>
    </message>
    <message>
        <source>Импорт экрана…</source>
        <translation>Import screen…</translation>
    </message>
    <message>
        <source>Портал[Y=%1:X=%2]    Предмет[Y=%1:X=%3]</source>
        <translation>Portal[Y=%1:X=%2]    Item[Y=%1:X=%3]</translation>
    </message>
    <message>
        <source>Строка %1: пустая</source>
        <translation>Row %1: empty</translation>
    </message>
    <message>
        <source>Строка %1: за последним элементом (%2)</source>
        <translation>Row %1: past the last element (%2)</translation>
    </message>
    <message>
        <source>Строка %1, элемент %2: лента %3</source>
        <translation>Row %1, element %2: ribbon %3</translation>
    </message>
    <message>
        <source>Не удалось сохранить уровень</source>
        <translation>Could not save the level</translation>
    </message>
    <message>
        <source>Файл не найден</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Не удалось загрузить уровень</source>
        <translation>Could not load the level</translation>
    </message>
    <message>
        <source>Сохранить код уровня</source>
        <translation>Save the level code</translation>
    </message>
    <message>
        <source>Не удалось сохранить код</source>
        <translation>Could not save the code</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Ленты</source>
        <translation>Ribbons</translation>
    </message>
    <message>
        <source>Добавить ленту</source>
        <translation>Add ribbon</translation>
    </message>
    <message>
        <source>Добавить спрайт</source>
        <translation>Add sprite</translation>
    </message>
    <message>
        <source>Удалить ленту</source>
        <translation>Delete ribbon</translation>
    </message>
    <message>
        <source>Удалить спрайт</source>
        <translation>Delete sprite</translation>
    </message>
    <message>
        <source>Сохранить набор</source>
        <translation>Save set</translation>
    </message>
    <message>
        <source>Загрузить набор</source>
        <translation>Load set</translation>
    </message>
    <message>
        <source>Сохранить код</source>
        <translation>Save code</translation>
    </message>
    <message>
        <source>Вставить пустую ленту перед текущей</source>
        <translation>Insert an empty ribbon before the current one</translation>
    </message>
    <message>
        <source>Вставить выбранный в окне «Спрайты» спрайт у рамки</source>
        <translation>Insert the sprite chosen in the «Sprites» window at the frame</translation>
    </message>
    <message>
        <source>Удалить текущую ленту, и из уровня и блоков тоже</source>
        <translation>Delete the current ribbon, from the level and the blocks too</translation>
    </message>
    <message>
        <source>Удалить элемент под рамкой</source>
        <translation>Delete the element under the frame</translation>
    </message>
    <message>
        <source>Сохранить ленты и блоки в файл</source>
        <translation>Save the ribbons and blocks to a file</translation>
    </message>
    <message>
        <source>Загрузить ленты и блоки из файла</source>
        <translation>Load the ribbons and blocks from a file</translation>
    </message>
    <message>
        <source>Сохранить ленты как строки DEFB для ассемблера</source>
        <translation>Save the ribbons as DEFB lines for the assembler</translation>
    </message>
    <message>
        <source>Пустая строка: здесь начнётся новая лента</source>
        <translation>Empty row: a new ribbon starts here</translation>
    </message>
    <message>
        <source>Лента %1: пустая</source>
        <translation>Ribbon %1: empty</translation>
    </message>
    <message>
        <source>Лента %1: место после элемента %2</source>
        <translation>Ribbon %1: the place after element %2</translation>
    </message>
    <message>
        <source>Лента %1, элемент %2: спрайт %3, атрибут %4 (#%5)</source>
        <translation>Ribbon %1, element %2: sprite %3, attribute %4 (#%5)</translation>
    </message>
    <message>
        <source>Файл не найден</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Сохранить код лент</source>
        <translation>Save the ribbons code</translation>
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
    <message>
        <source>Спрайты</source>
        <translation>Sprites</translation>
    </message>
    <message>
        <source>Редактировать…</source>
        <translation>Edit…</translation>
    </message>
    <message>
        <source>Импорт экрана…</source>
        <translation>Import screen…</translation>
    </message>
    <message>
        <source>Загрузить набор</source>
        <translation>Load set</translation>
    </message>
    <message>
        <source>Сохранить набор</source>
        <translation>Save set</translation>
    </message>
    <message>
        <source>Сохранить код</source>
        <translation>Save code</translation>
    </message>
    <message>
        <source>Загрузить спрайт</source>
        <translation>Load sprite</translation>
    </message>
    <message>
        <source>Загрузить рисунок в выбранный спрайт</source>
        <translation>Load a picture into the selected sprite</translation>
    </message>
    <message>
        <source>Сохранить все 256 спрайтов в файл</source>
        <translation>Save all 256 sprites to a file</translation>
    </message>
    <message>
        <source>Сохранить спрайты как строки DEFB для ассемблера</source>
        <translation>Save the sprites as DEFB lines for the assembler</translation>
    </message>
    <message>
        <source>Загрузить все 256 спрайтов из файла</source>
        <translation>Load all 256 sprites from a file</translation>
    </message>
    <message>
        <source>Спрайт %1</source>
        <translation>Sprite %1</translation>
    </message>
    <message>
        <source>Загрузить рисунок в спрайт %1</source>
        <translation>Load a picture into sprite %1</translation>
    </message>
    <message>
        <source>Файл не найден</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Сохранить код спрайтов</source>
        <translation>Save the sprites code</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Применить все цвета</source>
        <translation>Apply all colours</translation>
    </message>
    <message>
        <source>Записать в элемент под рамкой весь выбор этого окна сразу: Ink, Paper, Bright и Flash</source>
        <translation>Write this window&apos;s whole choice into the element under the frame at once: Ink, Paper, Bright and Flash</translation>
    </message>
    <message>
        <source>Цвет спрайта</source>
        <translation>Sprite colour</translation>
    </message>
    <message>
        <source>Взять цвета элемента</source>
        <translation>Take element colours</translation>
    </message>
    <message>
        <source>Сделать цвета элемента под рамкой выбором этого окна; элемент не меняется</source>
        <translation>Make the colours of the element under the frame this window&apos;s choice; the element does not change</translation>
    </message>
    <message>
        <source>Цвета элемента под рамкой в окне «Ленты»</source>
        <translation>The colours of the element under the frame in the «Ribbons» window</translation>
    </message>
    <message>
        <source>Нет элемента</source>
        <translation>No element</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Добавить ленту</source>
        <translation>Add ribbon</translation>
    </message>
    <message>
        <source>Добавить ленту ниже</source>
        <translation>Add ribbon below</translation>
    </message>
    <message>
        <source>Удалить ленту</source>
        <translation>Remove ribbon</translation>
    </message>
    <message>
        <source>Блоки</source>
        <translation>Blocks</translation>
    </message>
    <message>
        <source>Добавить блок</source>
        <translation>Add block</translation>
    </message>
    <message>
        <source>Удалить блок</source>
        <translation>Delete block</translation>
    </message>
    <message>
        <source>Вставить новый блок перед текущим</source>
        <translation>Insert a new block before the current one</translation>
    </message>
    <message>
        <source>Удалить выбранный блок</source>
        <translation>Delete the selected block</translation>
    </message>
    <message>
        <source>Вставить выбранную в окне «Ленты» ленту строкой блока у рамки</source>
        <translation>Insert the ribbon chosen in the «Ribbons» window as a block row at the frame</translation>
    </message>
    <message>
        <source>Убрать строку блока у рамки</source>
        <translation>Remove the block row at the frame</translation>
    </message>
    <message>
        <source>Двойной щелчок, F2 или Enter — переименовать блок; ← → — другой блок</source>
        <translation>Double click, F2 or Enter: rename the block; ← →: another block</translation>
    </message>
    <message>
        <source>Блок %1, строка %2: лента %3</source>
        <translation>Block %1, row %2: ribbon %3</translation>
    </message>
    <message>
        <source>Блок %1: место для новой строки</source>
        <translation>Block %1: the place for a new row</translation>
    </message>
    <message>
        <source>Блок %1; двойной щелчок — переименовать</source>
        <translation>Block %1; double click to rename</translation>
    </message>
    <message>
        <source>Название блока</source>
        <translation>Block name</translation>
    </message>
    <message>
        <source>Введите название</source>
        <translation>Enter the name</translation>
    </message>
    <message>
        <source>Название не изменено: эти знаки нельзя сохранить в названии блока: </source>
        <translation>The name is unchanged: these characters cannot be kept in a block name: </translation>
    </message>
    <message>
        <source>Название не изменено: в нём есть нулевой знак.</source>
        <translation>The name is unchanged: it holds a zero character.</translation>
    </message>
</context>
<context>
    <name>TSpriteEditor</name>
    <message>
        <source>Чёрный</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Пурпурный</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Голубой</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Жёлтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Белый</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Просмотр</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Чернила</source>
        <translation>Ink</translation>
    </message>
    <message>
        <source>Бумага</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Инвертировать</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>Отразить ↔</source>
        <translation>Flip ↔</translation>
    </message>
    <message>
        <source>Отразить ↕</source>
        <translation>Flip ↕</translation>
    </message>
    <message>
        <source>Повернуть</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Сдвинуть влево (←)</source>
        <translation>Shift left (←)</translation>
    </message>
    <message>
        <source>Сдвинуть вправо (→)</source>
        <translation>Shift right (→)</translation>
    </message>
    <message>
        <source>Сдвинуть вверх (↑)</source>
        <translation>Shift up (↑)</translation>
    </message>
    <message>
        <source>Сдвинуть вниз (↓)</source>
        <translation>Shift down (↓)</translation>
    </message>
    <message>
        <source>Отразить слева направо (H)</source>
        <translation>Flip left to right (H)</translation>
    </message>
    <message>
        <source>Отразить сверху вниз (V)</source>
        <translation>Flip top to bottom (V)</translation>
    </message>
    <message>
        <source>Повернуть на 90° по часовой стрелке (R)</source>
        <translation>Rotate 90° clockwise (R)</translation>
    </message>
    <message>
        <source>Левая кнопка: чернила, правая: бумага</source>
        <translation>Left button: ink, right button: paper</translation>
    </message>
    <message>
        <source>Редактор спрайта — %1[*]</source>
        <translation>Sprite editor — %1[*]</translation>
    </message>
    <message>
        <source>Картинку из буфера обмена не удалось прочитать</source>
        <translation>Could not read the picture on the clipboard</translation>
    </message>
    <message>
        <source>В буфере обмена нет спрайта: нужна картинка или строка DEFB из восьми чисел</source>
        <translation>No sprite on the clipboard: it takes a picture or a DEFB line of eight numbers</translation>
    </message>
</context>
<context>
    <name>TileCommands</name>
    <message>
        <source>Исходный текст (*.asm)|*.asm|Все файлы (*)|*</source>
        <translation>Source text (*.asm)|*.asm|All files (*)|*</translation>
    </message>
    <message>
        <source>Не удалось сохранить код</source>
        <translation>Could not save the code</translation>
    </message>
    <message>
        <source>Сохранить набор тайлов</source>
        <translation>Save the tile set</translation>
    </message>
    <message>
        <source>Карта тайлов не получается</source>
        <translation>The tile map cannot be made</translation>
    </message>
    <message>
        <source>Сохранить карту тайлов</source>
        <translation>Save the tile map</translation>
    </message>
    <message>
        <source>Сохранить карту Tiled</source>
        <translation>Save the Tiled map</translation>
    </message>
    <message>
        <source>Не удалось сохранить карту Tiled</source>
        <translation>Could not save the Tiled map</translation>
    </message>
    <message>
        <source>Импорт карты Tiled</source>
        <translation>Tiled map import</translation>
    </message>
    <message>
        <source>Файл не найден</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Импорт карты Tiled не выполнен</source>
        <translation>The Tiled map was not imported</translation>
    </message>
    <message>
        <source>Набор тайлов, 9 байт на тайл…</source>
        <translation>Tile set, 9 bytes per tile…</translation>
    </message>
    <message>
        <source>Набор тайлов, точки и атрибуты отдельно…</source>
        <translation>Tile set, pixels and attributes apart…</translation>
    </message>
    <message>
        <source>Карта тайлов по экранам…</source>
        <translation>Tile map by screens…</translation>
    </message>
    <message>
        <source>Карта блоками 2 × 2…</source>
        <translation>Map in 2 × 2 blocks…</translation>
    </message>
    <message>
        <source>Карта по экранам, сжатым ZX0…</source>
        <translation>Map by screens, ZX0-compressed…</translation>
    </message>
    <message>
        <source>Карта Tiled (TMX)…</source>
        <translation>Tiled map (TMX)…</translation>
    </message>
    <message>
        <source>Сохранить код тайлами</source>
        <translation>Save code as tiles</translation>
    </message>
    <message>
        <source>Импорт карты Tiled…</source>
        <translation>Import Tiled map…</translation>
    </message>
    <message>
        <source>Импорт карты Tiled не выполнен: не хватает памяти</source>
        <translation>The Tiled map was not imported: not enough memory</translation>
    </message>
    <message>
        <source>Карта Tiled (*.tmx)|*.tmx|Карта Tiled в JSON (*.tmj)|*.tmj</source>
        <translation>Tiled map (*.tmx)|*.tmx|Tiled map in JSON (*.tmj)|*.tmj</translation>
    </message>
    <message>
        <source>Карты Tiled (*.tmx *.tmj *.json)|*.tmx;*.tmj;*.json|Все файлы (*)|*</source>
        <translation>Tiled maps (*.tmx *.tmj *.json)|*.tmx;*.tmj;*.json|All files (*)|*</translation>
    </message>
    <message>
        <source>Объектов уровня из карты: %1</source>
        <translation>Objects of the level from the map: %1</translation>
    </message>
    <message>
        <source>Импорт сырой карты</source>
        <translation>Import raw map</translation>
    </message>
    <message>
        <source>Сырые карты (*.bin *.map)|*.bin;*.map|Все файлы (*)|*</source>
        <translation>Raw maps (*.bin *.map)|*.bin;*.map|All files (*)|*</translation>
    </message>
    <message>
        <source>Картинка тайлов сырой карты</source>
        <translation>The raw map&apos;s tile picture</translation>
    </message>
    <message>
        <source>Импорт сырой карты не выполнен</source>
        <translation>The raw map was not imported</translation>
    </message>
    <message>
        <source>Импорт сырой карты…</source>
        <translation>Import raw map…</translation>
    </message>
</context>
<context>
    <name>TileMap</name>
    <message>
        <source>в уровне разных блоков 2 × 2 — %1 (с пустым): номера больше 65535 не помещаются в слово</source>
        <translation>the level has %1 different 2 × 2 blocks (the empty one included): numbers above 65535 do not fit a word</translation>
    </message>
    <message>
        <source>ширина экрана — от 1 до 32 клеток</source>
        <translation>the screen width is 1 to 32 cells</translation>
    </message>
    <message>
        <source>блоки 2 × 2 требуют чётной ширины экрана, а не %1</source>
        <translation>2 × 2 blocks need an even screen width, not %1</translation>
    </message>
    <message>
        <source>в уровне %1: номера больше 65535 не помещаются в слово</source>
        <translation>the level has %1: numbers above 65535 do not fit in a word</translation>
    </message>
    <message>
        <source>в уровне %1 (с пустым), а в байт помещаются номера только 256</source>
        <translation>the level has %1 (the empty one included), and a byte holds only 256 numbers</translation>
    </message>
    <message>
        <source>в уровне %1 разных блоков 2 × 2 (с пустым), а в байт помещаются номера только 256</source>
        <translation>the level has %1 distinct 2 × 2 blocks (the empty one included), and a byte holds only 256 numbers</translation>
    </message>
    <message>
        <source>экран %1 не сжимается: %2</source>
        <translation>screen %1 does not compress: %2</translation>
    </message>
    <message>
        <source>сжатая карта длиннее 64 КБ: смещения экранов не помещаются в слово</source>
        <translation>the compressed map is longer than 64 KB: the screens&apos; offsets do not fit in a word</translation>
    </message>
</context>
<context>
    <name>TileMapObjects</name>
    <message>
        <source>В карте больше %1 объектов, чем держит уровень</source>
        <translation>The map holds more than the %1 objects a level holds</translation>
    </message>
    <message>
        <source>Объект %1 («%2») в точке (%3, %4): свойство «%5» = «%6», а нужно %7</source>
        <translation>Object %1 («%2») at (%3, %4): property «%5» is «%6», and it must be %7</translation>
    </message>
    <message>
        <source>Объект %1: %2</source>
        <translation>Object %1: %2</translation>
    </message>
    <message>
        <source>Оставлены объекты видов, которых нет в проекте: %1</source>
        <translation>Left out objects of kinds the project does not have: %1</translation>
    </message>
    <message>
        <source>Оставлены объекты без вида (type или class в Tiled): %1</source>
        <translation>Left out objects with no kind (type or class in Tiled): %1</translation>
    </message>
    <message>
        <source>Не прочитаны свойства, которых нет у вида: %1</source>
        <translation>Not read: properties their kind does not have: %1</translation>
    </message>
    <message>
        <source>Оставлены объекты за краем уровня (192 линии): %1</source>
        <translation>Left out objects beyond the level&apos;s edge (192 lines): %1</translation>
    </message>
    <message>
        <source>Оставлены объекты из шаблонов Tiled (template), они не читаются: %1; отвяжите их от шаблона в Tiled</source>
        <translation>Left out objects made from Tiled templates (template), which are not read: %1; detach them from the template in Tiled</translation>
    </message>
    <message>
        <source>Поведение тайла (спрайт %1, атрибут %2) «%3» — не число от 0 до 255 и не имя из [behaviours] проекта</source>
        <translation>The behaviour «%3» of the tile (sprite %1, attribute %2) is neither a number from 0 to 255 nor a name from the project&apos;s [behaviours]</translation>
    </message>
    <message>
        <source>У тайлов пары (спрайт %1, атрибут %2) разные поведения: %3 и %4</source>
        <translation>Tiles of the pair (sprite %1, attribute %2) have different behaviours: %3 and %4</translation>
    </message>
    <message>
        <source>целое число</source>
        <translation>a whole number</translation>
    </message>
    <message>
        <source>целое число от %1 до %2</source>
        <translation>a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>true или false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>не больше %1 байт</source>
        <translation>no more than %1 bytes</translation>
    </message>
    <message>
        <source>одно из: %1</source>
        <translation>one of: %1</translation>
    </message>
</context>
<context>
    <name>TileMapRaw</name>
    <message>
        <source>Форма сырой карты «%1» не читается: нужно ШИРИНА (тайлов в строке, от 1 до %2) или ШИРИНА,БАЙТЫ (1 — байт на тайл, 2 — слово, младший байт первым)</source>
        <translation>The raw map&apos;s shape «%1» cannot be read: give WIDTH (tiles a row, from 1 to %2) or WIDTH,BYTES (1: a byte per tile, 2: a word, low byte first)</translation>
    </message>
    <message>
        <source>Тайлы %1 точек: сторона тайла сырой карты — 8, 16, 24… до %2</source>
        <translation>Tiles of %1 pixels: a raw map&apos;s tile side is 8, 16, 24… up to %2</translation>
    </message>
    <message>
        <source>У сырой карты нет ширины</source>
        <translation>The raw map has no width</translation>
    </message>
    <message>
        <source>В сырой карте %1 байт: это не целое число строк по %2 тайлов (%3 байт): проверьте ширину карты и байты на тайл</source>
        <translation>The raw map has %1 bytes: that is no whole number of rows of %2 tiles (%3 bytes): check the map&apos;s width and the bytes per tile</translation>
    </message>
    <message>
        <source>Сырая карта %1 × %2 тайлов больше любого уровня: разрежьте её</source>
        <translation>The raw map of %1 × %2 tiles is larger than any level: cut it</translation>
    </message>
    <message>
        <source>В картинке набора тайлов %1 × %2 точек нет ни одного тайла %3 × %3</source>
        <translation>The tile picture of %1 × %2 pixels holds no tile of %3 × %3</translation>
    </message>
    <message>
        <source>Тайл %1 в столбце %2 строки %3 сырой карты, а в наборе тайлов их %4 (0…%5): проверьте ширину карты, байты на тайл и размер тайла</source>
        <translation>Tile %1 in column %2 of row %3 of the raw map, and the tile set has %4 (0…%5): check the map&apos;s width, the bytes per tile and the tile size</translation>
    </message>
    <message>
        <source>Полоса со строки знакомест %1 за краем карты: в ней %2 строк знакомест</source>
        <translation>A band from cell row %1 is past the map&apos;s edge: it has %2 cell rows</translation>
    </message>
    <message>
        <source>Карта %1 × %2 знакомест больше любого уровня: выберите полосу в 24 строки знакомест</source>
        <translation>The map of %1 × %2 cells is larger than any level: choose a band of 24 cell rows</translation>
    </message>
    <message>
        <source>«%1»: файл карты больше %2 МБ</source>
        <translation>«%1»: the map file is larger than %2 MB</translation>
    </message>
    <message>
        <source>«%1»: %2</source>
        <translation>«%1»: %2</translation>
    </message>
    <message>
        <source>Экран сырой карты «%1» не читается: нужно ШxВ, тайлов в экране по ширине и высоте (от 1 до 255), например 16x12</source>
        <translation>The raw map&apos;s screen «%1» cannot be read: WxH is needed, tiles a screen across and down (1 to 255), for example 16x12</translation>
    </message>
    <message>
        <source>Ширина карты %1 тайлов — не целое число экранов по %2 тайлов: проверьте ширину карты и экрана</source>
        <translation>A map %1 tiles wide is no whole number of screens of %2 tiles: check the map&apos;s and the screen&apos;s width</translation>
    </message>
    <message>
        <source>В сырой карте %1 байт: это не целое число рядов экранов (%2 экранов %3 × %4 тайлов в ряду, %5 байт): проверьте ширину карты, экран и байты на тайл</source>
        <translation>The raw map has %1 bytes: that is no whole number of rows of screens (%2 screens of %3 × %4 tiles a row, %5 bytes): check the map&apos;s width, the screen and the bytes per tile</translation>
    </message>
</context>
<context>
    <name>TileMapReplace</name>
    <message>
        <source>Для новых узоров карты не хватает свободных спрайтов (свободных было %1): освободите спрайты («Убрать неиспользуемое»)</source>
        <translation>There are not enough free sprites for the map&apos;s new patterns (%1 were free): free some sprites («Remove unused»)</translation>
    </message>
    <message>
        <source>Карта высотой %1, а в уровне их 24: выберите полосу в 24 строки знакомест</source>
        <translation>The map is %1 high and a level has 24: choose a band of 24 cell rows</translation>
    </message>
    <message>
        <source>Карта стала уровнем: изменено клеток %1, новых спрайтов %2, новых лент %3.</source>
        <translation>The map became the level: %1 cells changed, %2 new sprites, %3 new ribbons.</translation>
    </message>
</context>
<context>
    <name>TileTmx</name>
    <message>
        <source>Имя карты «%1» не в UTF-8: карта Tiled не может назвать свой набор тайлов таким именем; возьмите другое</source>
        <translation>The map name «%1» is not UTF-8: a Tiled map cannot name its tile set by it; choose another name</translation>
    </message>
    <message>
        <source>В имени карты «%1» есть управляющий символ: карта Tiled не может назвать свой набор тайлов таким именем; возьмите другое</source>
        <translation>The map name «%1» contains a control character: a Tiled map cannot name its tile set by it; choose another name</translation>
    </message>
    <message>
        <source>карта</source>
        <translation>the map</translation>
    </message>
    <message>
        <source>набор тайлов</source>
        <translation>the tile set</translation>
    </message>
    <message>
        <source>картинка набора тайлов</source>
        <translation>the tile set picture</translation>
    </message>
    <message>
        <source>Карта Tiled «%1» не записана: %2 «%3» и %4 «%5» — один и тот же файл, и одна запись затёрла бы другую. Дайте карте имя с расширением .tmx</source>
        <translation>The Tiled map «%1» was not written: %2 «%3» and %4 «%5» are one and the same file, and one write would overwrite the other. Give the map a name ending in .tmx</translation>
    </message>
    <message>
        <source>Карта Tiled «%1» не записана: уровень шириной %2, а карту шире %3 знакомест «Импорт карты Tiled…» и vantorel-cli import не прочитают</source>
        <translation>Tiled map “%1” not written: the level is %2 wide, and «Импорт карты Tiled…» and vantorel-cli import read no map wider than %3 cells</translation>
    </message>
    <message>
        <source>У файла карты «%1» нет имени</source>
        <translation>The map file «%1» has no name</translation>
    </message>
    <message>
        <source>%1; ничего не записано</source>
        <translation>%1; nothing written</translation>
    </message>
    <message>
        <source>%1; уже записаны: %2</source>
        <translation>%1; already written: %2</translation>
    </message>
    <message>
        <source>Уровень шириной %1 клеток слишком широк для одной картинки</source>
        <translation>A level %1 cells wide is too wide for one picture</translation>
    </message>
    <message>
        <source>«%1»: файл карты больше %2 МБ</source>
        <translation>«%1»: the map file is larger than %2 MB</translation>
    </message>
    <message>
        <source>«%1» больше %2 МБ</source>
        <translation>«%1» is larger than %2 MB</translation>
    </message>
</context>
<context>
    <name>TiledMapDialog</name>
    <message>
        <source>Карта Tiled</source>
        <translation>Tiled map</translation>
    </message>
    <message>
        <source>Карта %1 × %2 знакомест, тайлы %3 × %4 точек.</source>
        <translation>A map of %1 × %2 cells, tiles of %3 × %4 pixels.</translation>
    </message>
    <message>
        <source>Все видимые слои (клетка берёт верхний непустой тайл)</source>
        <translation>All visible layers (a cell takes the topmost non-empty tile)</translation>
    </message>
    <message>
        <source>Слой тайлов:</source>
        <translation>Tile layer:</translation>
    </message>
    <message>
        <source>Экран по высоте:</source>
        <translation>Screen row:</translation>
    </message>
    <message>
        <source>Дальше</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>строки знакомест %1–%2</source>
        <translation>cell rows %1–%2</translation>
    </message>
    <message>
        <source>, ниже карты — пустые клетки</source>
        <translation>, empty cells below the map</translation>
    </message>
    <message>
        <source>Сырая карта</source>
        <translation>Raw map</translation>
    </message>
    <message>
        <source>Байт</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>Слово (младший байт первым)</source>
        <translation>Word (low byte first)</translation>
    </message>
    <message>
        <source>Тайлов в строке карты:</source>
        <translation>Tiles in a map row:</translation>
    </message>
    <message>
        <source>На тайл:</source>
        <translation>Per tile:</translation>
    </message>
    <message>
        <source>Тайлы, точек:</source>
        <translation>Tiles, pixels:</translation>
    </message>
    <message>
        <source>%1 байт — не целое число строк по %2 байт</source>
        <translation>%1 bytes are no whole number of rows of %2 bytes</translation>
    </message>
    <message>
        <source>Карта %1 × %2 тайлов, %3 × %4 знакомест</source>
        <translation>Map of %1 × %2 tiles, %3 × %4 cells</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Экраны в файле, тайлов:</source>
        <translation>Screens in the file, tiles:</translation>
    </message>
    <message>
        <source>%1 тайлов в строке — не целое число экранов по %2</source>
        <translation>%1 tiles a row are no whole number of screens of %2</translation>
    </message>
    <message>
        <source>%1 байт — не целое число рядов экранов по %2 байт</source>
        <translation>%1 bytes are no whole number of rows of screens of %2 bytes</translation>
    </message>
</context>
<context>
    <name>TmxJson</name>
    <message>
        <source>Это не карта Tiled (JSON): её type — «%1»</source>
        <translation>This is not a Tiled map (JSON): its type is «%1»</translation>
    </message>
    <message>
        <source>«tilesets» карты — не список</source>
        <translation>The map&apos;s «tilesets» is not a list</translation>
    </message>
    <message>
        <source>Набор тайлов в «tilesets» — не объект JSON</source>
        <translation>A tile set in «tilesets» is not a JSON object</translation>
    </message>
    <message>
        <source>Это не набор тайлов Tiled (JSON): его type — «%1»</source>
        <translation>This is not a Tiled tile set (JSON): its type is «%1»</translation>
    </message>
    <message>
        <source>«properties» — не список</source>
        <translation>«properties» is not a list</translation>
    </message>
    <message>
        <source>свойство в «properties» — не объект JSON</source>
        <translation>a property in «properties» is not a JSON object</translation>
    </message>
    <message>
        <source>«tiles» набора — не список</source>
        <translation>The set&apos;s «tiles» is not a list</translation>
    </message>
    <message>
        <source>тайл в «tiles» — не объект JSON</source>
        <translation>a tile in «tiles» is not a JSON object</translation>
    </message>
    <message>
        <source>тайл: %1</source>
        <translation>tile: %1</translation>
    </message>
    <message>
        <source>Группы слоёв вложены слишком глубоко</source>
        <translation>Layer groups are nested too deep</translation>
    </message>
    <message>
        <source>«layers» — не список</source>
        <translation>«layers» is not a list</translation>
    </message>
    <message>
        <source>Слой в «layers» — не объект JSON</source>
        <translation>A layer in «layers» is not a JSON object</translation>
    </message>
    <message>
        <source>Слой «%1»: неизвестный вид слоя «%2»</source>
        <translation>Layer «%1»: unknown layer kind «%2»</translation>
    </message>
    <message>
        <source>%1: «data» — не список номеров тайлов и не строка base64</source>
        <translation>%1: «data» is neither a list of tile numbers nor a base64 string</translation>
    </message>
    <message>
        <source>%1: элемент %2 «data» — не номер тайла</source>
        <translation>%1: item %2 of «data» is not a tile number</translation>
    </message>
    <message>
        <source>Слой «%1»</source>
        <translation>Layer «%1»</translation>
    </message>
    <message>
        <source>%1: «chunks» — не список</source>
        <translation>%1: «chunks» is not a list</translation>
    </message>
    <message>
        <source>%1: кусок в «chunks» — не объект JSON</source>
        <translation>%1: a chunk in «chunks» is not a JSON object</translation>
    </message>
    <message>
        <source>Слой объектов «%1»</source>
        <translation>Object layer «%1»</translation>
    </message>
    <message>
        <source>%1: «objects» — не список</source>
        <translation>%1: «objects» is not a list</translation>
    </message>
    <message>
        <source>%1: объект — не объект JSON</source>
        <translation>%1: an object is not a JSON object</translation>
    </message>
    <message>
        <source>Ошибка JSON у байта %1: %2</source>
        <translation>JSON error at byte %1: %2</translation>
    </message>
    <message>
        <source>Это не %1: в файле не объект JSON</source>
        <translation>This is not a %1: the file holds no JSON object</translation>
    </message>
    <message>
        <source>карта Tiled (JSON)</source>
        <translation>Tiled map (JSON)</translation>
    </message>
    <message>
        <source>набор тайлов Tiled (JSON)</source>
        <translation>Tiled tile set (JSON)</translation>
    </message>
</context>
<context>
    <name>TmxRead</name>
    <message>
        <source>карта Tiled (TMX)</source>
        <translation>Tiled map (TMX)</translation>
    </message>
    <message>
        <source>В карте нет слоя тайлов: нарисуйте карту в слое тайлов (Tile Layer), а не объектами</source>
        <translation>The map has no tile layer: draw the map in a tile layer (Tile Layer), not with objects</translation>
    </message>
    <message>
        <source>Оставлены без внимания слои объектов: %1, слои картинок: %2 (на уровень переносятся только тайлы)</source>
        <translation>Left out object layers: %1, image layers: %2 (only tiles go into the level)</translation>
    </message>
    <message>
        <source>Оставлены без внимания слои объектов: %1 (на уровень переносятся только тайлы)</source>
        <translation>Left out object layers: %1 (only tiles go into the level)</translation>
    </message>
    <message>
        <source>Оставлены без внимания слои картинок: %1 (на уровень переносятся только тайлы)</source>
        <translation>Left out image layers: %1 (only tiles go into the level)</translation>
    </message>
    <message>
        <source>В карте %1 слоёв тайлов; взят первый видимый — «%2»</source>
        <translation>The map has %1 tile layers; the first visible one was taken: «%2»</translation>
    </message>
    <message>
        <source>Ошибка XML в строке %1: %2</source>
        <translation>XML error in line %1: %2</translation>
    </message>
    <message>
        <source>В файле объявлены сущности XML; такие файлы не читаются</source>
        <translation>The file declares XML entities; such files are not read</translation>
    </message>
    <message>
        <source>Это не %1: корневой элемент «%2»</source>
        <translation>This is not a %1: the root element is «%2»</translation>
    </message>
    <message>
        <source>Файл пуст: это не %1</source>
        <translation>The file is empty: it is not a %1</translation>
    </message>
    <message>
        <source>Атрибут «%1» — не число</source>
        <translation>The attribute «%1» is not a number</translation>
    </message>
    <message>
        <source>У %1 не указан размер тайлов (tilewidth и tileheight); задайте в Tiled размер, кратный 8 точкам (8, 16, 24…)</source>
        <translation>%1 gives no tile size (tilewidth and tileheight); set in Tiled a size that is a multiple of 8 pixels (8, 16, 24…)</translation>
    </message>
    <message>
        <source>Тайлы %1 %2 × %3 точек; читаются тайлы со сторонами, кратными 8 (8, 16, 24… до %4): выберите в Tiled такой размер тайлов</source>
        <translation>The tiles of %1 are %2 × %3 pixels; tiles are read whose sides are multiples of 8 (8, 16, 24… up to %4): choose such a tile size in Tiled</translation>
    </message>
    <message>
        <source>Карта «%1» не прямоугольная: читаются только orthogonal (в Tiled: Карта → Свойства → Ориентация)</source>
        <translation>The map is «%1», not rectangular: only orthogonal maps are read (in Tiled: Map → Map Properties → Orientation)</translation>
    </message>
    <message>
        <source>карты</source>
        <translation>the map</translation>
    </message>
    <message>
        <source>У карты нет размера (width, height)</source>
        <translation>The map has no size (width, height)</translation>
    </message>
    <message>
        <source>Карта %1 × %2 тайлов больше любого уровня (24 строки по 65535 клеток): разрежьте её в Tiled</source>
        <translation>A map of %1 × %2 tiles is larger than any level (24 rows of 65535 cells): cut it up in Tiled</translation>
    </message>
    <message>
        <source>Группы слоёв вложены слишком глубоко</source>
        <translation>Layer groups are nested too deep</translation>
    </message>
    <message>
        <source>больше %1 свойств у одного объекта или тайла</source>
        <translation>more than %1 properties on one object or tile</translation>
    </message>
    <message>
        <source>Слой объектов «%1»: %2</source>
        <translation>Object layer «%1»: %2</translation>
    </message>
    <message>
        <source>объектов в карте больше %1</source>
        <translation>the map has more than %1 objects</translation>
    </message>
    <message>
        <source>у объекта %1 положение или размер — не число</source>
        <translation>object %1&apos;s position or size is not a number</translation>
    </message>
    <message>
        <source>объект %1: %2</source>
        <translation>object %1: %2</translation>
    </message>
    <message>
        <source>у ломаной объекта %1 больше %2 точек</source>
        <translation>object %1&apos;s polyline has more than %2 points</translation>
    </message>
    <message>
        <source>точка ломаной объекта %1 «%2» не читается</source>
        <translation>the polyline point «%2» of object %1 cannot be read</translation>
    </message>
    <message>
        <source>У набора тайлов нет верного firstgid</source>
        <translation>A tile set has no valid firstgid</translation>
    </message>
    <message>
        <source>В карте больше %1 наборов тайлов</source>
        <translation>The map has more than %1 tile sets</translation>
    </message>
    <message>
        <source>набор тайлов Tiled (TSX)</source>
        <translation>Tiled tile set (TSX)</translation>
    </message>
    <message>
        <source>Картинки внутри набора тайлов не читаются: нужна картинка-файл</source>
        <translation>Pictures inside a tile set are not read: it takes a picture file</translation>
    </message>
    <message>
        <source>Картинки наборов тайлов вместе больше %1 точек</source>
        <translation>The tile sets&apos; pictures together have more than %1 pixels</translation>
    </message>
    <message>
        <source>Цвет прозрачности «%1» не читается</source>
        <translation>The transparent colour «%1» cannot be read</translation>
    </message>
    <message>
        <source>набора «%1»</source>
        <translation>the set «%1»</translation>
    </message>
    <message>
        <source>Тайлы набора «%1» %2 × %3 точек, а тайлы карты %4 × %5: дайте в Tiled набору и карте один размер тайлов</source>
        <translation>The tiles of the set «%1» are %2 × %3 pixels, and the map&apos;s tiles %4 × %5: give the set and the map one tile size in Tiled</translation>
    </message>
    <message>
        <source>Картинка тайла %1 — %2 × %3 точек, а не %4 × %5</source>
        <translation>Tile %1&apos;s picture is %2 × %3 pixels, not %4 × %5</translation>
    </message>
    <message>
        <source>тайл %1: %2</source>
        <translation>tile %1: %2</translation>
    </message>
    <message>
        <source>В картинке набора «%1» нет ни одного тайла %2 × %3</source>
        <translation>The picture of the set «%1» holds not one %2 × %3 tile</translation>
    </message>
    <message>
        <source>Слой «%1»: %2</source>
        <translation>Layer «%1»: %2</translation>
    </message>
    <message>
        <source>Слой «%1» другого размера, чем карта: подгоните в Tiled размер карты (Карта → Размер карты)</source>
        <translation>Layer «%1» is not the map&apos;s size: fit the map&apos;s size in Tiled (Map → Resize Map)</translation>
    </message>
    <message>
        <source>В слое «%1» нет данных</source>
        <translation>The layer «%1» has no data</translation>
    </message>
    <message>
        <source>кусок (chunk) %1 × %2 в %3, %4 не читается</source>
        <translation>the %1 × %2 chunk at %3, %4 cannot be read</translation>
    </message>
    <message>
        <source>в слоях карты больше %1 тайлов: разрежьте карту в Tiled или уберите лишние слои</source>
        <translation>the map&apos;s layers hold more than %1 tiles: cut the map up in Tiled or remove layers you do not need</translation>
    </message>
    <message>
        <source>кусок в %1, %2: %3</source>
        <translation>chunk at %1, %2: %3</translation>
    </message>
    <message>
        <source>куски (chunk) бывают только у бесконечных карт</source>
        <translation>chunks are only for infinite maps</translation>
    </message>
    <message>
        <source>тайлов больше, чем клеток в карте</source>
        <translation>more tiles than the map has cells</translation>
    </message>
    <message>
        <source>у CSV не бывает сжатия «%1»</source>
        <translation>CSV takes no compression «%1»</translation>
    </message>
    <message>
        <source>в CSV не число: «%1»</source>
        <translation>not a number in the CSV: «%1»</translation>
    </message>
    <message>
        <source>в CSV больше номеров, чем клеток в карте</source>
        <translation>the CSV holds more numbers than the map has cells</translation>
    </message>
    <message>
        <source>неизвестная запись данных «%1»: сохраните карту в CSV или base64</source>
        <translation>unknown data encoding «%1»: save the map as CSV or base64</translation>
    </message>
    <message>
        <source>данные base64 повреждены</source>
        <translation>the base64 data are damaged</translation>
    </message>
    <message>
        <source>сжатие zstd не читается: сохраните карту со сжатием zlib, gzip или в CSV</source>
        <translation>zstd compression is not read: save the map with zlib or gzip compression, or as CSV</translation>
    </message>
    <message>
        <source>неизвестное сжатие «%1»: сохраните карту со сжатием zlib, gzip или в CSV</source>
        <translation>unknown compression «%1»: save the map with zlib or gzip compression, or as CSV</translation>
    </message>
    <message>
        <source>в данных %1 байт, а карта объявляет %2</source>
        <translation>the data hold %1 bytes, and the map declares %2</translation>
    </message>
    <message>
        <source>тайлов %1, а клеток в карте %2</source>
        <translation>%1 tiles, and the map has %2 cells</translation>
    </message>
    <message>
        <source>zlib не запустился</source>
        <translation>zlib did not start</translation>
    </message>
    <message>
        <source>сжатые данные распаковываются больше, чем на %1 байт, которые объявляет карта</source>
        <translation>the compressed data unpack to more than the %1 bytes the map declares</translation>
    </message>
    <message>
        <source>сжатые данные повреждены или обрезаны</source>
        <translation>the compressed data are damaged or cut short</translation>
    </message>
    <message>
        <source>В карте нет видимых слоёв тайлов: выберите слой по имени или номеру (%1)</source>
        <translation>The map has no visible tile layers: choose a layer by name or number (%1)</translation>
    </message>
    <message>
        <source>В карте нет слоя тайлов «%1»; её слои тайлов: %2</source>
        <translation>The map has no tile layer «%1»; its tile layers: %2</translation>
    </message>
    <message>
        <source>Все слои тайлов карты скрыты: выберите слой по имени или номеру (%1)</source>
        <translation>All of the map&apos;s tile layers are hidden: choose a layer by name or number (%1)</translation>
    </message>
    <message>
        <source>В бесконечной карте нет ни одного куска тайлов: нарисуйте что-нибудь в слое</source>
        <translation>The infinite map has not one chunk of tiles: draw something in the layer</translation>
    </message>
    <message>
        <source>Клетка %1, %2 называет тайл %3, которого нет ни в одном наборе</source>
        <translation>Cell %1, %2 names tile %3, which no tile set has</translation>
    </message>
    <message>
        <source>Тайл %1 повёрнут, а тайлы карты не квадратные: поверните их в Tiled только отражениями</source>
        <translation>Tile %1 is rotated, and the map&apos;s tiles are not square: turn them in Tiled by flips only</translation>
    </message>
    <message>
        <source>Полоса с клеточной строки %1 за краем карты: в ней %2 строк клеток, выберите начало от 0 до %3</source>
        <translation>The band from cell row %1 lies past the map&apos;s edge: the map has %2 cell rows, choose a start from 0 to %3</translation>
    </message>
    <message>
        <source>Карта %1 × %2 клеток больше любого уровня: выберите полосу в 24 строки клеток</source>
        <translation>A map of %1 × %2 cells is larger than any level: choose a band of 24 cell rows</translation>
    </message>
    <message>
        <source>Набор тайлов и картинки карты вместе больше %1 МБ</source>
        <translation>The map&apos;s tile sets and pictures together are larger than %1 MB</translation>
    </message>
    <message>
        <source>«%1»: файл карты больше %2 МБ</source>
        <translation>«%1»: the map file is larger than %2 MB</translation>
    </message>
    <message>
        <source>«%1» больше %2 МБ</source>
        <translation>«%1» is larger than %2 MB</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>Документ не помещается в 48K рядом с программой просмотра (лишних байтов: %1)</source>
        <translation>The document does not fit in 48K beside the viewer (bytes too many: %1)</translation>
    </message>
</context>
<context>
    <name>Zx0</name>
    <message>
        <source>Данные длиннее %1 байт: ZX0 сжимает не больше, чем помещается в память Спектрума</source>
        <translation>The data are longer than %1 bytes: ZX0 compresses no more than fits in the Spectrum&apos;s memory</translation>
    </message>
    <message>
        <source>Сжатые данные ZX0 обрываются, не дойдя до маркера конца</source>
        <translation>The ZX0 compressed data end before the end marker</translation>
    </message>
    <message>
        <source>Сжатые данные ZX0 повреждены: неверный код длины</source>
        <translation>The ZX0 compressed data are damaged: a wrong length code</translation>
    </message>
    <message>
        <source>Сжатые данные ZX0 повреждены: неверный код смещения</source>
        <translation>The ZX0 compressed data are damaged: a wrong offset code</translation>
    </message>
    <message>
        <source>Сжатые данные ZX0 распаковываются больше чем в %1 байт</source>
        <translation>The ZX0 compressed data unpack to more than %1 bytes</translation>
    </message>
    <message>
        <source>Сжатые данные ZX0 повреждены: копия с %1 байт назад, а распаковано только %2</source>
        <translation>The ZX0 compressed data are damaged: a copy from %1 bytes back, and only %2 are unpacked</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>неизвестный параметр «%1»</source>
        <translation>unknown option «%1»</translation>
    </message>
    <message>
        <source>после «%1» нужно значение</source>
        <translation>«%1» needs a value</translation>
    </message>
    <message>
        <source>параметр «%1» не принимает значения</source>
        <translation>the option «%1» takes no value</translation>
    </message>
    <message>
        <source>Справка:</source>
        <translation>Help:</translation>
    </message>
    <message>
        <source>«%1»: %2</source>
        <translation>«%1»: %2</translation>
    </message>
    <message>
        <source>%1 Если это тот самый файл, добавьте %2.</source>
        <translation>%1 If it is the very file meant, add %2.</translation>
    </message>
    <message>
        <source>лист спрайтов — в кадры игрового спрайта с маской</source>
        <translation>a sprite sheet into the frames of a masked game sprite</translation>
    </message>
    <message>
        <source>исходный текст данных (или байты) для ассемблера и C</source>
        <translation>data source text (or bytes) for the assembler and C</translation>
    </message>
    <message>
        <source>картинка или экран .scr целиком в спрайты, ленты и строки уровня</source>
        <translation>a whole picture or .scr screen into sprites, ribbons and level rows</translation>
    </message>
    <message>
        <source>снимок или лента Спектрума, показывающие уровень</source>
        <translation>a Spectrum snapshot or tape that shows the level</translation>
    </message>
    <message>
        <source>картинка уровня, лент, блока или листа спрайтов в PNG</source>
        <translation>a PNG picture of the level, the ribbons, a block or the sprite sheet</translation>
    </message>
    <message>
        <source>экран Спектрума из 32 клеток уровня в файл .scr</source>
        <translation>a Spectrum screen of 32 level cells into a .scr file</translation>
    </message>
    <message>
        <source>сколько байт занимают экспорты и что сломает игру</source>
        <translation>how many bytes the exports take and what would break the game</translation>
    </message>
    <message>
        <source>набор тайлов уровня (пары «спрайт, атрибут») для движка</source>
        <translation>the level&apos;s tile set («sprite, attribute» pairs) for an engine</translation>
    </message>
    <message>
        <source>карта уровня: номера тайлов по экранам, блоки 2 × 2, ZX0</source>
        <translation>the level&apos;s map: tile numbers by screen, 2 × 2 blocks, ZX0</translation>
    </message>
    <message>
        <source>карта Tiled (TMX) с набором тайлов TSX и картинкой PNG</source>
        <translation>a Tiled map (TMX) with a TSX tile set and a PNG picture</translation>
    </message>
    <message>
        <source>Использование: vantorel-cli КОМАНДА [ПАРАМЕТРЫ]
Файлы редактора Vantorel (набор спрайтов, набор лент и блоков, уровень)
для сборки игры: исходный текст данных, картинки PNG, сводка.

Команды:
</source>
        <translation>Usage: vantorel-cli COMMAND [OPTIONS]
The Vantorel editor&apos;s files (sprite set, ribbon and block set, level)
for a game build: data source text, PNG pictures, a summary.

Commands:
</translation>
    </message>
    <message>
        <source>
Каждая команда понимает --force: читать и файлы необычного вида (лишние байты
после данных, уровень со ссылками на ленты, которых нет в наборе, набор спрайтов
другой длины), которые без него отвергаются.

Каждая команда понимает и --project ПРОЕКТ: файл проекта .vantorel называет набор
спрайтов, набор лент и уровень (вместо --sprites, --set, --level, которые важнее)
и настройки экспорта; vantorel-cli export all --project ПРОЕКТ пишет все экспорты
проекта.

vantorel-cli КОМАНДА --help — справка по команде; man vantorel-cli — всё вместе.
Коды выхода: 0 — готово, 1 — файл устарел (--check) или найдены ошибки (--strict),
2 — ошибка в командной строке, 3 — не читается входной файл, 4 — не пишется выходной,
5 — документ не может принять или вместить то, что просили (картинке не хватает
свободных спрайтов, документ не помещается в 48K, тайлы карты не помещаются в байты).
</source>
        <translation>
Every command takes --force: read files of an unusual shape too (bytes after
the data, a level naming ribbons the set lacks, a sprite set of another
length), which are refused without it.

Every command also takes --project PROJECT: a .vantorel project file names the
sprite set, the ribbon set and the level (in place of --sprites, --set, --level,
which win) and the export settings; vantorel-cli export all --project PROJECT
writes every export of the project.

vantorel-cli COMMAND --help: help on a command; man vantorel-cli: all of it.
Exit codes: 0 done, 1 a file is stale (--check) or problems were found (--strict),
2 a command line error, 3 an input file cannot be read, 4 an output cannot be
written, 5 the document cannot take or hold what was asked (a picture needs more
free sprites, the document does not fit in 48K, the map&apos;s tiles do not fit bytes).
</translation>
    </message>
    <message>
        <source>неизвестная команда «%1»</source>
        <translation>unknown command «%1»</translation>
    </message>
    <message>
        <source>не хватило памяти</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>внутренняя ошибка: </source>
        <translation>internal error: </translation>
    </message>
    <message>
        <source>нужна одна картинка</source>
        <translation>one picture is needed</translation>
    </message>
    <message>
        <source>нужен -o ФАЙЛ: файл игровых спрайтов, в который добавить спрайт</source>
        <translation>-o FILE is needed: the game sprites file to add the sprite to</translation>
    </message>
    <message>
        <source>--frame «%1»: нужно ШxВ, например 16x16, до 64x64</source>
        <translation>--frame «%1»: it takes WxH, for example 16x16, up to 64x64</translation>
    </message>
    <message>
        <source>--offset «%1»: нужно X,Y</source>
        <translation>--offset «%1»: it takes X,Y</translation>
    </message>
    <message>
        <source>--gap «%1»: нужно X,Y</source>
        <translation>--gap «%1»: it takes X,Y</translation>
    </message>
    <message>
        <source>--count «%1»: нужно от 1 до 64</source>
        <translation>--count «%1»: it takes 1 to 64</translation>
    </message>
    <message>
        <source>неизвестный --mask «%1»; нужно alpha, colour, right, left, below или outline</source>
        <translation>unknown --mask «%1»; it takes alpha, colour, right, left, below or outline</translation>
    </message>
    <message>
        <source>--background «%1»: нужно RRGGBB, например FF00FF</source>
        <translation>--background «%1»: it takes RRGGBB, for example FF00FF</translation>
    </message>
    <message>
        <source>--ink «%1»: нужно от 0 до 7</source>
        <translation>--ink «%1»: it takes 0 to 7</translation>
    </message>
    <message>
        <source>неизвестный --syntax «%1»; нужно pasmo, z80asm, sjasmplus, z88dk, c или bin</source>
        <translation>unknown --syntax «%1»; it takes pasmo, z80asm, sjasmplus, z88dk, c or bin</translation>
    </message>
    <message>
        <source>неизвестный --numbers «%1»; нужно dec, hex или bin</source>
        <translation>unknown --numbers «%1»; it takes dec, hex or bin</translation>
    </message>
    <message>
        <source>неизвестный --eol «%1»; нужно crlf или lf</source>
        <translation>unknown --eol «%1»; it takes crlf or lf</translation>
    </message>
    <message>
        <source>пустая метка в --label</source>
        <translation>empty label in --label</translation>
    </message>
    <message>
        <source>--syntax bin пишет сами байты: --label, --numbers и --eol к нему неприменимы</source>
        <translation>--syntax bin writes the bytes themselves: --label, --numbers and --eol do not apply to it</translation>
    </message>
    <message>
        <source>--compress знает только zx0 и none, а не «%1»</source>
        <translation>--compress knows only zx0 and none, not «%1»</translation>
    </message>
    <message>
        <source>--layout знает только sp1, а не «%1»</source>
        <translation>--layout knows only sp1, not «%1»</translation>
    </message>
    <message>
        <source>у --layout sp1 свой порядок: --order, --mask и --shifts к нему неприменимы</source>
        <translation>--layout sp1 has its own order: --order, --mask and --shifts do not apply to it</translation>
    </message>
    <message>
        <source>--order «%1»: нужны frame, mask, column, line и row, каждое по разу, через запятую</source>
        <translation>--order «%1»: it takes frame, mask, column, line and row, each once, separated by commas</translation>
    </message>
    <message>
        <source>неизвестный --mask «%1»; нужно before, after, table или none</source>
        <translation>unknown --mask «%1»; it takes before, after, table or none</translation>
    </message>
    <message>
        <source>--shifts «%1»: нужно 1, 2, 4 или 8</source>
        <translation>--shifts «%1»: it takes 1, 2, 4 or 8</translation>
    </message>
    <message>
        <source>export all берёт экспорты из проекта: нужен --project</source>
        <translation>export all takes its exports from the project: --project is needed</translation>
    </message>
    <message>
        <source>после all файлы не даются: их называет проект</source>
        <translation>no files are given after all: the project names them</translation>
    </message>
    <message>
        <source>у export all свои выходные файлы в проекте; -o не нужен</source>
        <translation>export all has its own output files in the project; -o is not needed</translation>
    </message>
    <message>
        <source>в проекте «%1» нет ни одного раздела [export sprites], [export ribbons] или [export level]</source>
        <translation>the project «%1» has no [export sprites], [export ribbons] or [export level] section</translation>
    </message>
    <message>
        <source>«%1» — не вид данных; нужно sprites, ribbons, level, gamesprites или objects</source>
        <translation>«%1» is not a kind of data; it takes sprites, ribbons, level, gamesprites or objects</translation>
    </message>
    <message>
        <source>--screens — только для objects</source>
        <translation>--screens is only for objects</translation>
    </message>
    <message>
        <source>для objects нужен --project: виды объектов и их свойства названы в проекте</source>
        <translation>objects need --project: the object kinds and their properties are named in the project</translation>
    </message>
    <message>
        <source>нужен файл объектов: в проекте «%1» нет [objects] file</source>
        <translation>an objects file is needed: the project «%1» has no [objects] file</translation>
    </message>
    <message>
        <source>--order, --mask, --shifts и --layout — только для gamesprites</source>
        <translation>--order, --mask, --shifts and --layout are only for gamesprites</translation>
    </message>
    <message>
        <source>для gamesprites нужен файл игровых спрайтов</source>
        <translation>gamesprites needs a game sprites file</translation>
    </message>
    <message>
        <source>--screens «%1»: нужно число от 0 до 8192</source>
        <translation>--screens «%1»: it takes a number from 0 to 8192</translation>
    </message>
    <message>
        <source>для --check нужен -o ВЫХОД: файл, который проверять</source>
        <translation>--check needs -o OUTPUT: the file to check</translation>
    </message>
    <message>
        <source>--each-band делает уровни: --make у него только level</source>
        <translation>--each-band makes levels: its only --make is level</translation>
    </message>
    <message>
        <source>у --each-band уровни свои, по файлу на полосу: --level не нужен</source>
        <translation>--each-band has its own levels, a file per band: --level is not needed</translation>
    </message>
    <message>
        <source>--cell не бывает у --each-band: каждая полоса — новый уровень</source>
        <translation>--cell does not go with --each-band: each band is a new level</translation>
    </message>
    <message>
        <source>нужен --sprites: файл набора спрайтов</source>
        <translation>--sprites is needed: the sprite set file</translation>
    </message>
    <message>
        <source>для --each-band нужен --set: файл набора лент</source>
        <translation>--each-band needs --set: the ribbon set file</translation>
    </message>
    <message>
        <source>нужен один аргумент: файл картинки или экрана</source>
        <translation>one argument is needed: the picture or screen file</translation>
    </message>
    <message>
        <source>--inverse и --no-inverse вместе не бывают</source>
        <translation>--inverse and --no-inverse do not go together</translation>
    </message>
    <message>
        <source>--layer и --flatten вместе не бывают: один слой или все видимые</source>
        <translation>--layer and --flatten do not go together: one layer or all the visible ones</translation>
    </message>
    <message>
        <source>--rows и --each-band вместе не бывают: одна полоса или все</source>
        <translation>--rows and --each-band do not go together: one band or all of them</translation>
    </message>
    <message>
        <source>--rows — номер строки знакомест карты от 0, а не «%1»</source>
        <translation>--rows is a row of the map&apos;s cells from 0, not «%1»</translation>
    </message>
    <message>
        <source>--replace и --each-band вместе не бывают</source>
        <translation>--replace and --each-band do not go together</translation>
    </message>
    <message>
        <source>для --replace нужен --level: уровень, которым станет карта</source>
        <translation>--replace needs --level: the level the map becomes</translation>
    </message>
    <message>
        <source>--cell не бывает у --replace: карта становится уровнем целиком</source>
        <translation>--cell does not go with --replace: the map becomes the whole level</translation>
    </message>
    <message>
        <source>--replace меняет уровень: --make у него только level</source>
        <translation>--replace changes the level: its only --make is level</translation>
    </message>
    <message>
        <source>--cell — номер клетки от 0 до 65535, а не «%1»</source>
        <translation>--cell is a cell number from 0 to 65535, not «%1»</translation>
    </message>
    <message>
        <source>--make — sprites, ribbons или level, а не «%1»</source>
        <translation>--make is sprites, ribbons or level, not «%1»</translation>
    </message>
    <message>
        <source>для --make level нужен --level: файл уровня</source>
        <translation>--make level needs --level: the level file</translation>
    </message>
    <message>
        <source>--cell бывает только у --make level</source>
        <translation>--cell goes only with --make level</translation>
    </message>
    <message>
        <source>нужен --level</source>
        <translation>--level is needed</translation>
    </message>
    <message>
        <source>нужен -o ВЫХОД.sna, ВЫХОД.z80 или ВЫХОД.tap</source>
        <translation>-o OUTPUT.sna, OUTPUT.z80 or OUTPUT.tap is needed</translation>
    </message>
    <message>
        <source>«%1»: нужен файл .sna, .z80 или .tap</source>
        <translation>«%1»: it takes a .sna, .z80 or .tap file</translation>
    </message>
    <message>
        <source>нужен один аргумент: какую картинку (level, ribbons, blocks, sheet или screen)</source>
        <translation>one argument is needed: which picture (level, ribbons, blocks, sheet or screen)</translation>
    </message>
    <message>
        <source>«%1» — не картинка; нужно level, ribbons, blocks, sheet или screen</source>
        <translation>«%1» is not a picture; it takes level, ribbons, blocks, sheet or screen</translation>
    </message>
    <message>
        <source>нужен -o ВЫХОД.png</source>
        <translation>-o OUTPUT.png is needed</translation>
    </message>
    <message>
        <source>--scale — целое число от 1 до 16, а не «%1»</source>
        <translation>--scale is a whole number from 1 to 16, not «%1»</translation>
    </message>
    <message>
        <source>--plain бывает только у картинки level</source>
        <translation>--plain goes only with the level picture</translation>
    </message>
    <message>
        <source>нужен -o ВЫХОД.scr</source>
        <translation>-o OUTPUT.scr is needed</translation>
    </message>
    <message>
        <source>--cell — номер клетки с нуля, а не «%1»</source>
        <translation>--cell is a cell number from zero, not «%1»</translation>
    </message>
    <message>
        <source>--draw и --gamesprites даются вместе: какой спрайт и из какого файла</source>
        <translation>--draw and --gamesprites go together: which sprite and from which file</translation>
    </message>
    <message>
        <source>--draw «%1»: нужно N,K,X,Y — спрайт, кадр (с нуля) и точка его левого верхнего угла</source>
        <translation>--draw «%1»: it takes N,F,X,Y: the sprite, the frame (from zero) and the point of its top left corner</translation>
    </message>
    <message>
        <source>для --purge нужны --set и --level: что не используется, видно по ним</source>
        <translation>--purge needs --set and --level: they show what is unused</translation>
    </message>
    <message>
        <source>для --objects нужен --project: виды объектов и их пределы названы в проекте</source>
        <translation>--objects needs --project: the object kinds and their limits are named in the project</translation>
    </message>
    <message>
        <source>нужен хотя бы один файл: --sprites, --set или --level</source>
        <translation>at least one file is needed: --sprites, --set or --level</translation>
    </message>
    <message>
        <source>--screen-width — число клеток от 1 до 32, а не «%1»</source>
        <translation>--screen-width is a number of cells from 1 to 32, not «%1»</translation>
    </message>
    <message>
        <source>--order — rows или columns, а не «%1»</source>
        <translation>--order is rows or columns, not «%1»</translation>
    </message>
    <message>
        <source>--metatiles знает только 2x2, а не «%1»</source>
        <translation>--metatiles knows only 2x2, not «%1»</translation>
    </message>
    <message>
        <source>--compress знает только zx0, а не «%1»</source>
        <translation>--compress knows only zx0, not «%1»</translation>
    </message>
    <message>
        <source>нужен один аргумент: файл уровня (или --level, или --project)</source>
        <translation>one argument is needed: the level file (or --level, or --project)</translation>
    </message>
    <message>
        <source>нужны --sprites и --set: тайлы рисуются из спрайтов лент уровня</source>
        <translation>--sprites and --set are needed: the tiles are drawn from the sprites of the level&apos;s ribbons</translation>
    </message>
    <message>
        <source>--tiles-layout — interleaved или tables, а не «%1»</source>
        <translation>--tiles-layout is interleaved or tables, not «%1»</translation>
    </message>
    <message>
        <source>нужен -o КАРТА.tmx: рядом с ней пишутся .tsx и .png</source>
        <translation>-o MAP.tmx is needed: the .tsx and .png are written beside it</translation>
    </message>
    <message>
        <source>нужен вид данных (sprites, ribbons, level или all) и, если не из проекта, файл</source>
        <translation>the kind of data is needed (sprites, ribbons, level or all) and, unless it comes from the project, the file</translation>
    </message>
    <message>
        <source>нужны два аргумента: что выводить (sprites, ribbons или level) и файл</source>
        <translation>two arguments are needed: what to write (sprites, ribbons or level) and the file</translation>
    </message>
    <message>
        <source>«%1» устарел: такого файла нет</source>
        <translation>«%1» is stale: there is no such file</translation>
    </message>
    <message>
        <source>«%1» устарел: байты различаются начиная со смещения %2 (в файле %3, нужно %4)</source>
        <translation>«%1» is stale: the bytes differ from offset %2 on (the file has %3, %4 are needed)</translation>
    </message>
    <message>
        <source>«%1» устарел: отличается строка %2</source>
        <translation>«%1» is stale: line %2 differs</translation>
    </message>
    <message>
        <source>
  в файле: </source>
        <translation>
  in the file: </translation>
    </message>
    <message>
        <source>
  в файле её нет: он короче</source>
        <translation>
  the file lacks it: it is shorter</translation>
    </message>
    <message>
        <source>
  нужно:   </source>
        <translation>
  needed:       </translation>
    </message>
    <message>
        <source>
  а её быть не должно: файл длиннее</source>
        <translation>
  and it should not be there: the file is longer</translation>
    </message>
    <message>
        <source>
  (разные концы строк: CR LF и LF)</source>
        <translation>
  (different line ends: CR LF and LF)</translation>
    </message>
    <message>
        <source>--objects бывает только у --replace: объекты карты становятся объектами уровня, которым она становится</source>
        <translation>--objects goes only with --replace: the map&apos;s objects become the objects of the level it becomes</translation>
    </message>
    <message>
        <source>для --objects нужен --project: виды объектов и их свойства даёт проект</source>
        <translation>--objects needs --project: the project gives the kinds of objects and their properties</translation>
    </message>
    <message>
        <source>Объектов уровня: %1 (в «%2»)</source>
        <translation>Objects of the level: %1 (in «%2»)</translation>
    </message>
    <message>
        <source>Поведения тайлов из карты не сохранены: нужен --project</source>
        <translation>The map&apos;s tile behaviours were not kept: that needs --project</translation>
    </message>
    <message>
        <source>Поведения тайлов не вписываются в проект «%1»: %2</source>
        <translation>The tile behaviours do not go into the project «%1»: %2</translation>
    </message>
    <message>
        <source>раздел, прочитанный заново, не совпадает с картой</source>
        <translation>the section read back differs from the map</translation>
    </message>
    <message>
        <source>Поведения тайлов из карты записаны в [tile behaviours] проекта: %1</source>
        <translation>The map&apos;s tile behaviours were written into the project&apos;s [tile behaviours]: %1</translation>
    </message>
    <message>
        <source>Использование: vantorel-cli export tmx УРОВЕНЬ --sprites НАБОР_СПРАЙТОВ --set НАБОР_ЛЕНТ
       -o КАРТА.tmx
       vantorel-cli export tmx --project ПРОЕКТ -o КАРТА.tmx

Карта для Tiled: КАРТА.tmx (один слой CSV тайлов 8 × 8, 24 строки, ширина —
самая длинная строка уровня), рядом набор тайлов КАРТА.tsx и его картинка
КАРТА.png. Тайлы — те же, что у export tiles (тайл 0 — пустая клетка), в
цветах окна уровня; у каждого свойства sprite (номер спрайта) и attribute.
Каждый файл пишется целиком или не пишется вовсе; карта — последней.
vantorel-cli render level --plain рисует ту же картинку, что Tiled по карте.
С --project, где есть [objects] (или с --objects ФАЙЛ), объекты уровня — слой
объектов «objects» после слоя тайлов: точки, вид — type, свойства с типами
Tiled (int, bool, string; выбор — строкой, точка — двумя int ИМЯ.x и ИМЯ.y).
Поведения тайлов проекта ([tile behaviours]) — свойство тайла behaviour (int).
КАРТА.tmj (или .json) — карта в формате JSON Tiled, набор тайлов — КАРТА.tsj.

Коды выхода: 0 — готово, 2 — ошибка в командной строке, 3 — файл не читается,
4 — карта не записывается.
</source>
        <translation>Usage: vantorel-cli export tmx LEVEL --sprites SPRITE_SET --set RIBBON_SET
       -o MAP.tmx
       vantorel-cli export tmx --project PROJECT -o MAP.tmx

A map for Tiled: MAP.tmx (one CSV layer of 8 × 8 tiles, 24 rows, as wide as
the longest level row), beside it the tile set MAP.tsx and its picture
MAP.png. The tiles are those of export tiles (tile 0 is the empty cell), in
the level window&apos;s colours; each has the properties sprite (the sprite number)
and attribute. Each file is written whole or not at all; the map last.
vantorel-cli render level --plain draws the same picture Tiled draws from the map.
With a --project that has [objects] (or with --objects FILE), the level&apos;s objects
are the object layer &quot;objects&quot; after the tile layer: points, the kind as type,
properties with Tiled&apos;s types (int, bool, string; a choice as a string, a point
as two ints NAME.x and NAME.y). The project&apos;s tile behaviours ([tile behaviours])
are the tile property behaviour (int).
MAP.tmj (or .json) is the map in Tiled&apos;s JSON format, its tile set MAP.tsj.

Exit codes: 0 done, 2 a command line error, 3 a file cannot be read,
4 the map cannot be written.
</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2</source>
        <translation>Could not read the file «%1»: %2</translation>
    </message>
    <message>
        <source>оба записываются, и одна запись затёрла бы другую</source>
        <translation>both are written, and one write would wipe out the other</translation>
    </message>
    <message>
        <source>запись затёрла бы то, что читается</source>
        <translation>the write would wipe out what is read</translation>
    </message>
    <message>
        <source>%1 «%2» и %3 «%4» — один и тот же файл: %5. Ничего не записано; укажите для %6 другой файл</source>
        <translation>%1 «%2» and %3 «%4» are the same file: %5. Nothing written; give %6 another file</translation>
    </message>
    <message>
        <source>УРОВЕНЬ</source>
        <translation>LEVEL</translation>
    </message>
    <message>
        <source>не удалось создать папку «%1» для «%2»: %3</source>
        <translation>could not make the folder «%1» for «%2»: %3</translation>
    </message>
    <message>
        <source>на её месте не папка</source>
        <translation>something that is not a folder stands in its place</translation>
    </message>
    <message>
        <source>не удалось записать в стандартный вывод: стандартный вывод закрыт</source>
        <translation>could not write to standard output: standard output is closed</translation>
    </message>
    <message>
        <source>не удалось записать в стандартный вывод: %1</source>
        <translation>could not write to standard output: %1</translation>
    </message>
    <message>
        <source>не удалось записать в стандартный вывод</source>
        <translation>could not write to standard output</translation>
    </message>
    <message>
        <source>Использование: vantorel-cli cut КАРТИНКА -o ИГРОВЫЕ_СПРАЙТЫ [--name ИМЯ]
       [--frame ШxВ] [--count N] [--columns] [--offset X,Y] [--gap X,Y]
       [--mask alpha|colour|right|left|below|outline] [--background RRGGBB]
       [--dark-ink] [--ink 0..7] [--bright]

Режет лист спрайтов на кадры одного игрового спрайта по сетке и добавляет
его в конец файла игровых спрайтов (файла нет — он создаётся). Кадры идут
по рядам слева направо (с --columns — по столбцам сверху вниз); ширина
кадра, не кратная 8, дополняется фоном справа.

  -o, --output ФАЙЛ  файл игровых спрайтов; пишется целиком или не пишется
  --name ИМЯ      имя спрайта (по умолчанию sprite и его номер)
  --frame ШxВ     размер кадра в точках, до 64x64 (по умолчанию 16x16)
  --count N       сколько кадров (по умолчанию все целые, до 64)
  --offset X,Y    где начинается первый кадр
  --gap X,Y       промежуток между кадрами
  --mask ОТКУДА   alpha — фон там, где картинка прозрачна (по умолчанию);
                  colour — там, где цвет --background; right, left, below —
                  из кадров маски справа, слева или под каждым кадром
                  (светлое — фон, тёмное — спрайт); outline — по контуру:
                  фон всюду снаружи фигуры, кроме точки вокруг неё
  --background RRGGBB  цвет фона для --mask colour (по умолчанию 000000)
  --dark-ink      чернила — тёмные точки (по умолчанию светлые)
  --ink 0..7, --bright  цвет спрайта (по умолчанию 7, без яркости)

Коды выхода: 0 — готово, 2 — ошибка в командной строке, 3 — картинка или
файл не читаются, 4 — файл не записывается, 5 — сетка не даёт кадров.
</source>
        <translation>Usage: vantorel-cli cut PICTURE -o GAME_SPRITES [--name NAME]
       [--frame WxH] [--count N] [--columns] [--offset X,Y] [--gap X,Y]
       [--mask alpha|colour|right|left|below|outline] [--background RRGGBB]
       [--dark-ink] [--ink 0..7] [--bright]

Cuts a sprite sheet along a grid into the frames of one game sprite and adds
it at the end of the game sprites file (made when it is not there). Frames
go along the rows from left to right (with --columns, down the columns from
the top); a frame whose width is not a multiple of 8 is padded with
background on the right.

  -o, --output FILE  the game sprites file; written whole or not at all
  --name NAME     the sprite&apos;s name (by default sprite and its number)
  --frame WxH     a frame&apos;s size in pixels, up to 64x64 (by default 16x16)
  --count N       how many frames (by default every whole one, up to 64)
  --offset X,Y    where the first frame starts
  --gap X,Y       the gap between frames
  --mask FROM     alpha: background where the picture is transparent (the
                  default); colour: where it has the --background colour;
                  right, left, below: from mask frames to the right of,
                  to the left of or below each frame (light is background,
                  dark is sprite); outline: along the outline, background
                  everywhere outside the shape but a pixel around it
  --background RRGGBB  the background colour for --mask colour (by default
                  000000)
  --dark-ink      ink is the dark pixels (by default the light ones)
  --ink 0..7, --bright  the sprite&apos;s colour (by default 7, not bright)

Exit codes: 0 done, 2 a command line error, 3 the picture or the file cannot
be read, 4 the file cannot be written, 5 the grid gives no frames.
</translation>
    </message>
    <message>
        <source>КАРТИНКА</source>
        <translation>PICTURE</translation>
    </message>
    <message>
        <source>в «%1» уже %2 игровых спрайтов, больше не бывает</source>
        <translation>«%1» already holds %2 game sprites, there can be no more</translation>
    </message>
    <message>
        <source>%1не совпадает</source>
        <translation>%1does not match</translation>
    </message>
    <message>
        <source>для --check у экспорта %1 нужен файл: в проекте «%2» у него output = -</source>
        <translation>--check needs a file for the %1 export: the project «%2» gives it output = -</translation>
    </message>
    <message>
        <source>экспорт %1 («%2»): </source>
        <translation>export %1 («%2»): </translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>%1; ничего не записано</source>
        <translation>%1; nothing written</translation>
    </message>
    <message>
        <source>%1; уже записаны: %2</source>
        <translation>%1; already written: %2</translation>
    </message>
    <message>
        <source>Папки «%1» нет: создайте её для файлов уровней</source>
        <translation>There is no folder «%1»: make it for the level files</translation>
    </message>
    <message>
        <source>файл, который читает карта,</source>
        <translation>a file the map reads,</translation>
    </message>
    <message>
        <source>полоса со строки %1: %2</source>
        <translation>band from row %1: %2</translation>
    </message>
    <message>
        <source>Полос: %1; уровни — %2/%3_0.lvl … _%4.lvl</source>
        <translation>Bands: %1; levels %2/%3_0.lvl … _%4.lvl</translation>
    </message>
    <message>
        <source>для --make sprites нужен --set: файл набора лент. Новые узоры ложатся только в пустые спрайты, которых нет ни в одной ленте, а какие спрайты стоят в лентах, без набора лент не узнать (набор при этом не меняется)</source>
        <translation>--make sprites needs --set: the ribbon set file. New patterns go only into empty sprites that no ribbon uses, and which sprites the ribbons use cannot be known without the ribbon set (the set itself does not change)</translation>
    </message>
    <message>
        <source>для --make %1 нужен --set: файл набора лент</source>
        <translation>--make %1 needs --set: the ribbon set file</translation>
    </message>
    <message>
        <source>Карта высотой %1 строк знакомест, а в уровне их 24: выберите полосу --rows С (от 0 до %2) или все полосы --each-band ПАПКА</source>
        <translation>The map is %1 cell rows high, and a level has 24: choose a band with --rows R (0 to %2) or every band with --each-band FOLDER</translation>
    </message>
    <message>
        <source>Карта высотой %1 строк знакомест, а в уровне их 24: --rows 0 дополнит её снизу пустыми клетками</source>
        <translation>The map is %1 cell rows high, and a level has 24: --rows 0 pads it below with empty cells</translation>
    </message>
    <message>
        <source>Использование: vantorel-cli preview [--sprites НАБОР_СПРАЙТОВ] [--set НАБОР_ЛЕНТ] --level УРОВЕНЬ
       [--cell X] -o ВЫХОД.sna|ВЫХОД.z80|ВЫХОД.tap

Уровень на Спектруме 48K: снимок (.sna или .z80) или лента (.tap: загрузчик
на Бейсике, который загружает и запускает программу просмотра). Программа
показывает 32 клетки уровня так же, как команда scr; клавиши O и P сдвигают
экран на клетку влево и вправо (удержанная клавиша повторяется).
Данные документа идут теми же байтами, что и экспорт кода. Документ, который
не помещается в 48K рядом с программой, не записывается: сообщение говорит,
на сколько байтов он больше.

  -o, --output ФАЙЛ  снимок или лента; вид — по расширению
  --cell X    первая клетка экрана, с нуля, до 65535 (по умолчанию 0)

Коды выхода: 0 — готово, 2 — ошибка в командной строке, 3 — входной файл
не читается, 4 — файл не записывается, 5 — документ не помещается в 48K.
</source>
        <translation>Usage: vantorel-cli preview [--sprites SPRITE_SET] [--set RIBBON_SET] --level LEVEL
       [--cell X] -o OUT.sna|OUT.z80|OUT.tap

The level on a 48K Spectrum: a snapshot (.sna or .z80) or a tape (.tap: a
BASIC loader that loads and starts the viewer). The viewer shows 32 cells of
the level just as the scr command does; the keys O and P move the screen one
cell left and right (a key held down repeats).
The document&apos;s data go in as the same bytes as the code export. A document
that does not fit in 48K beside the viewer is not written: the message says
by how many bytes it is too large.

  -o, --output FILE  the snapshot or tape; its kind by its extension
  --cell X    the screen&apos;s first cell, from zero, up to 65535 (by default 0)

Exit codes: 0 done, 2 a command line error, 3 an input file cannot be read,
4 the file cannot be written, 5 the document does not fit in 48K.
</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»</source>
        <translation>one argument too many: «%1»</translation>
    </message>
    <message>
        <source>Использование: vantorel-cli render level|ribbons|blocks|sheet|screen [--sprites НАБОР_СПРАЙТОВ]
       [--set НАБОР_ЛЕНТ] [--level УРОВЕНЬ] -o ВЫХОД.png [--scale N] [--block N] [--cell X] [--plain]

Картинка, которую показывает окно редактора, в файл PNG:
  level    уровень (окно «Уровень»): нужен --level, а чтобы видеть ленты,
           ещё --set и --sprites
  ribbons  все ленты (окно «Ленты»): нужен --set, для спрайтов — --sprites
  blocks   один блок (окно «Блоки»): нужен --set, для спрайтов — --sprites
  sheet    лист спрайтов (окно «Спрайты»): нужен --sprites
  screen   экран Спектрума 256 × 192 с 32 клетками уровня от клетки --cell
           (по умолчанию 0), как его показывает машина: нужен --level
Ненужные картинке файлы можно не указывать; не указанные нужные считаются
пустыми (спрайты без точек).

  -o, --output ВЫХОД.png  файл картинки (- — стандартный вывод)
  --scale N   каждая точка становится квадратом N × N (1..16, по умолчанию 1)
  --block N   номер блока для blocks, с нуля (по умолчанию 0)
  --cell X    первая клетка экрана для screen (0..65535)
  --plain     для level: без линий сетки, границ экранов и рамки курсора —
              клетка из 8 × 8 точек спрайта, как на экране Спектрума (после
              конца строки чёрная); так же рисует карту Tiled из export tmx

Коды выхода: 0 — готово, 2 — ошибка в командной строке, 3 — входной файл
не читается, 4 — картинка не записывается или больше 1000000 точек в ширину
или в высоту (больше, чем берут программы, читающие PNG). Картинка любой длины
рисуется и пишется по полосам, целиком; код 0 — только у целой картинки.
</source>
        <translation>Usage: vantorel-cli render level|ribbons|blocks|sheet|screen [--sprites SPRITE_SET]
       [--set RIBBON_SET] [--level LEVEL] -o OUT.png [--scale N] [--block N] [--cell X] [--plain]

The picture an editor window shows, into a PNG file:
  level    the level (the «Level» window): needs --level, and to see the
           ribbons --set and --sprites too
  ribbons  every ribbon (the «Ribbons» window): needs --set, for the sprites
           --sprites
  blocks   one block (the «Blocks» window): needs --set, for the sprites
           --sprites
  sheet    the sprite sheet (the «Sprites» window): needs --sprites
  screen   a 256 × 192 Spectrum screen with 32 cells of the level from cell
           --cell (by default 0), as the machine shows it: needs --level
Files the picture does not need may be left out; needed ones not given are
taken as empty (sprites without pixels).

  -o, --output OUT.png  the picture file (- for standard output)
  --scale N   each pixel becomes an N × N square (1..16, by default 1)
  --block N   the block number for blocks, from zero (by default 0)
  --cell X    the screen&apos;s first cell for screen (0..65535)
  --plain     for level: no grid lines, screen edges or cursor frame; a cell
              is the sprite&apos;s 8 × 8 pixels, as on the Spectrum&apos;s screen (black
              past a row&apos;s end); export tmx&apos;s Tiled map draws the same

Exit codes: 0 done, 2 a command line error, 3 an input file cannot be read,
4 the picture cannot be written or is more than 1000000 pixels wide or high
(more than programs that read PNG take). A picture of any length is drawn
and written in bands, whole; code 0 only for a whole picture.
</translation>
    </message>
    <message>
        <source>Картинка уровня не нарисовалась с точки %1 (не хватило памяти?)</source>
        <translation>The level picture did not draw from pixel %1 (out of memory?)</translation>
    </message>
    <message>
        <source>Картинка лент не нарисовалась со строки %1 (не хватило памяти?)</source>
        <translation>The ribbons picture did not draw from line %1 (out of memory?)</translation>
    </message>
    <message>
        <source>для картинки %1 нужен %2</source>
        <translation>the %1 picture needs %2</translation>
    </message>
    <message>
        <source>--block бывает только у картинки blocks</source>
        <translation>--block is only for the blocks picture</translation>
    </message>
    <message>
        <source>--block — номер блока с нуля, а не «%1»</source>
        <translation>--block is a block number from zero, not «%1»</translation>
    </message>
    <message>
        <source>--cell бывает только у картинки screen</source>
        <translation>--cell is only for the screen picture</translation>
    </message>
    <message>
        <source>в наборе «%1» %2: блока %3 нет</source>
        <translation>the set «%1» has %2: there is no block %3</translation>
    </message>
    <message>
        <source>Использование: vantorel-cli scr [--sprites НАБОР_СПРАЙТОВ] [--set НАБОР_ЛЕНТ] --level УРОВЕНЬ
       [--cell X] [--gamesprites ФАЙЛ --draw N,K,X,Y [--keep-colours]] -o ВЫХОД.scr

Экран Спектрума (6912 байт: 6144 байта точек в порядке строк машины, затем
768 байт атрибутов), который дают 32 клетки уровня начиная с клетки X:
строка уровня y — знакоместная строка y, ленты строки идут подряд, каждый
элемент — 8×8 точек своего спрайта в своём атрибуте. Клетка без элемента —
точки 0 и атрибут 0. Пустые ленты и номера несуществующих лент места не
занимают.

  -o, --output ВЫХОД.scr  файл экрана (- — стандартный вывод)
  --cell X    первая клетка экрана, с нуля (по умолчанию 0)
  --gamesprites ФАЙЛ --draw N,K,X,Y  поверх уровня — кадр K игрового спрайта
              N (с нуля) из ФАЙЛА, левой верхней точкой в (X, Y), как его
              рисует Спектрум: экран AND маска OR точки; знакоместа под ним
              берут его цвет INK и BRIGHT (PAPER и FLASH остаются)
  --keep-colours  атрибуты под спрайтом не меняются

Коды выхода: 0 — готово, 2 — ошибка в командной строке, 3 — входной файл
не читается, 4 — файл не записывается.
</source>
        <translation>Usage: vantorel-cli scr [--sprites SPRITE_SET] [--set RIBBON_SET] --level LEVEL
       [--cell X] [--gamesprites FILE --draw N,F,X,Y [--keep-colours]] -o OUT.scr

A Spectrum screen (6912 bytes: 6144 bytes of pixels in the machine&apos;s line
order, then 768 bytes of attributes) made of 32 cells of the level from cell
X on: level row y is character row y, a row&apos;s ribbons follow one another,
each element is its sprite&apos;s 8×8 pixels in its attribute. A cell without an
element has pixels 0 and attribute 0. Empty ribbons and numbers of ribbons
that do not exist take no room.

  -o, --output OUT.scr  the screen file (- for standard output)
  --cell X    the screen&apos;s first cell, from zero (by default 0)
  --gamesprites FILE --draw N,F,X,Y  over the level, frame F of game sprite
              N (from zero) from FILE, its top left pixel at (X, Y), as the
              Spectrum draws it: screen AND mask OR pixels; the cells under
              it take its INK and BRIGHT (PAPER and FLASH stay)
  --keep-colours  the attributes under the sprite do not change

Exit codes: 0 done, 2 a command line error, 3 an input file cannot be read,
4 the file cannot be written.
</translation>
    </message>
    <message>
        <source>в «%1» нет игрового спрайта %2: их %3</source>
        <translation>«%1» has no game sprite %2: it has %3</translation>
    </message>
    <message>
        <source>у игрового спрайта «%1» нет кадра %2: их %3</source>
        <translation>the game sprite «%1» has no frame %2: it has %3</translation>
    </message>
    <message>
        <source>Использование: vantorel-cli stats [--sprites НАБОР_СПРАЙТОВ] [--set НАБОР_ЛЕНТ]
       [--level УРОВЕНЬ] [--gamesprites ИГРОВЫЕ_СПРАЙТЫ] [--json] [--strict]
       [--purge ПАПКА]

Сводка по документу: сколько байт занимают данные каждого экспорта; какие
спрайты, ленты и блоки не используются (по номерам, с нуля); самая длинная
лента; длина уровня в экранах; сколько байт сберегают (или стоят) пары «лента,
длина повтора». Затем всё, что сломает игру: лента со спрайтом за концом экспорта
спрайтов, уровень с лентой, которой нет, спрайт 255 в ленте и лента 255 в
уровне (их не отличить от метки конца), экспорт больше 64 КБ.
Нужен хотя бы один файл; сведения, которым нужны другие файлы, пропускаются.

  --gamesprites ФАЙЛ  сколько байт займут игровые спрайты в каждой раскладке
            export gamesprites: без маски, с маской, со сдвигами на 2, 4 и 8
            положений, в столбцах SP1
  --json    то же в JSON (UTF-8) для скрипта
  --objects ФАЙЛ  сколько объектов на уровне и на самом полном экране и
            сколько байт займёт export objects; виды и пределы на экран — из
            --project (с проектом, где есть [objects] file, — и без --objects);
            экран сверх предела назван, а с --strict код выхода 1
  --budget  байты каждого экспорта, названного в --project (и сжатые, где
            проект сжимает), против памяти из его раздела [budget]; код
            выхода 1, когда их больше
  --strict  выйти с кодом 1, если найдено хоть что-то, что сломает игру
  --purge ПАПКА  записать в ПАПКУ под теми же именами копии файлов без
            неиспользуемого: без лент, которых нет ни в уровне, ни в блоках
            (номера остальных сдвигаются, как при удалении), и с пустыми
            спрайтами на месте тех, которых нет ни в одной ленте; нужны
            --set и --level

Коды выхода: 0 — готово, 1 — найдены ошибки (--strict), 2 — ошибка
в командной строке, 3 — входной файл не читается, 4 — не пишется вывод.
</source>
        <translation>Usage: vantorel-cli stats [--sprites SPRITE_SET] [--set RIBBON_SET]
       [--level LEVEL] [--gamesprites GAME_SPRITES] [--json] [--strict]
       [--purge FOLDER]

A summary of the document: how many bytes each export&apos;s data take; which
sprites, ribbons and blocks are unused (by number, from zero); the longest
ribbon; the level&apos;s length in screens; how many bytes the «ribbon, repeat
count» pairs save (or cost). Then everything that would break the game: a
ribbon with a sprite past the end of the sprite export, a level with a ribbon
that does not exist, sprite 255 in a ribbon and ribbon 255 in the level (they
cannot be told from the end mark), an export larger than 64 KB.
At least one file is needed; figures that need other files are left out.

  --gamesprites FILE  how many bytes the game sprites take in each layout of
            export gamesprites: unmasked, masked, preshifted to 2, 4 and 8
            positions, in SP1 columns
  --json    the same in JSON (UTF-8) for a script
  --objects FILE  how many objects the level has and the fullest screen has,
            and how many bytes export objects takes; the kinds and the limits
            per screen come from --project (with a project that has an
            [objects] file, without --objects too); a screen over a limit is
            named, and with --strict the exit code is 1
  --budget  the bytes of each export --project names (compressed where the
            project compresses) against the memory of its [budget] section;
            exit code 1 when they are more
  --strict  exit with code 1 when anything at all that would break the game
            is found
  --purge FOLDER  write into FOLDER, under the same names, copies of the
            files without what is unused: without the ribbons that neither
            the level nor the blocks use (the others&apos; numbers move down, as
            on a deletion), and with empty sprites in place of those no
            ribbon uses; needs --set and --level

Exit codes: 0 done, 1 problems found (--strict), 2 a command line error,
3 an input file cannot be read, 4 the output cannot be written.
</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>; текст DEFB %1, в ZX0 %2</source>
        <translation>; DEFB text %1, in ZX0 %2</translation>
    </message>
    <message>
        <source>не сжимается</source>
        <translation>does not compress</translation>
    </message>
    <message>
        <source>пары сберегают %1</source>
        <translation>pairs save %1</translation>
    </message>
    <message>
        <source>пары стоят на %1 больше</source>
        <translation>pairs cost %1 more</translation>
    </message>
    <message>
        <source>пары ничего не сберегают</source>
        <translation>pairs save nothing</translation>
    </message>
    <message>
        <source>Экспорт спрайтов: %1 (%2)</source>
        <translation>Sprite export: %1 (%2)</translation>
    </message>
    <message>
        <source>Экспорт лент: %1 (%2)</source>
        <translation>Ribbon export: %1 (%2)</translation>
    </message>
    <message>
        <source>Экспорт уровня: %1; без пар было бы %2, %3</source>
        <translation>Level export: %1; without pairs it would be %2, %3</translation>
    </message>
    <message>
        <source>Спрайты, которых нет ни в одной ленте: %1</source>
        <translation>Sprites no ribbon uses: %1</translation>
    </message>
    <message>
        <source>Самая длинная лента: %1 (%2)</source>
        <translation>Longest ribbon: %1 (%2)</translation>
    </message>
    <message>
        <source>Блоков: %1; пустые: %2</source>
        <translation>Blocks: %1; empty: %2</translation>
    </message>
    <message>
        <source>Ленты, которых нет в уровне: %1</source>
        <translation>Ribbons the level does not use: %1</translation>
    </message>
    <message>
        <source>Блоки, ни одной ленты которых нет в уровне: %1</source>
        <translation>Blocks none of whose ribbons the level uses: %1</translation>
    </message>
    <message>
        <source>Длина уровня: %1, экранов: %2</source>
        <translation>Level length: %1, screens: %2</translation>
    </message>
    <message>
        <source>Ошибок, которые сломают игру, не найдено.</source>
        <translation>Nothing found that would break the game.</translation>
    </message>
    <message>
        <source>Сломает игру:</source>
        <translation>Would break the game:</translation>
    </message>
    <message>
        <source>Убрано: %1, %2; копии файлов в «%3»</source>
        <translation>Removed: %1, %2; copies of the files in «%3»</translation>
    </message>
    <message>
        <source>Объекты: %1 на %2 экранах, больше всего на экране %3: %4; export objects — %5</source>
        <translation>Objects: %1 on %2 screens, the most on screen %3: %4; export objects: %5</translation>
    </message>
    <message>
        <source>Сверх предела: %1</source>
        <translation>Over the limit: %1</translation>
    </message>
    <message>
        <source>Бюджет: %1 из %2, осталось %3</source>
        <translation>Budget: %1 of %2, %3 left</translation>
    </message>
    <message>
        <source>Бюджет: %1 из %2, больше на %3</source>
        <translation>Budget: %1 of %2, %3 over</translation>
    </message>
    <message>
        <source>, сжато %1</source>
        <translation>, compressed %1</translation>
    </message>
    <message>
        <source>Игровые спрайты: %1, кадров %2; без маски %3, с маской %4, со сдвигами на 2, 4 и 8 положений %5, %6 и %7, в столбцах SP1 %8</source>
        <translation>Game sprites: %1, frames %2; unmasked %3, masked %4, preshifted to 2, 4 and 8 positions %5, %6 and %7, in SP1 columns %8</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»: файлы даются через --sprites, --set, --level</source>
        <translation>one argument too many: «%1»; files are given with --sprites, --set, --level</translation>
    </message>
    <message>
        <source>для --budget нужен --project с разделом [budget]: memory = БАЙТЫ или target = 48k</source>
        <translation>--budget needs a --project with a [budget] section: memory = BYTES or target = 48k</translation>
    </message>
    <message>
        <source>  -o, --output ВЫХОД  файл результата; пишется целиком или не пишется вовсе
  --syntax ВИД        pasmo, z80asm, sjasmplus, z88dk, c или bin, как у export
  --label ИМЯ         метка перед данными и ИМЯ_0, ИМЯ_1... перед каждой
                      строкой; другие части — под ИМЯ_attr, ИМЯ_blocks, ИМЯ_data
  --numbers dec|hex|bin, --eol crlf|lf  как у export
  --check             ничего не писать: код 0, если ВЫХОД уже содержит ровно
                      этот результат, иначе 1
</source>
        <translation>  -o, --output OUT    the output file; written whole or not at all
  --syntax KIND       pasmo, z80asm, sjasmplus, z88dk, c or bin, as for export
  --label NAME        a label before the data and NAME_0, NAME_1... before each
                      row; the other parts under NAME_attr, NAME_blocks, NAME_data
  --numbers dec|hex|bin, --eol crlf|lf  as for export
  --check             write nothing: code 0 when OUT already holds exactly
                      this result, else 1
</translation>
    </message>
    <message>
        <source>Использование: vantorel-cli export tiles УРОВЕНЬ --sprites НАБОР_СПРАЙТОВ --set НАБОР_ЛЕНТ
       [--tiles-layout interleaved|tables] [-o ВЫХОД] [ПАРАМЕТРЫ]
       vantorel-cli export tiles --project ПРОЕКТ [ПАРАМЕТРЫ]

Набор тайлов уровня для движка. Тайл — различная пара «спрайт, атрибут»,
которую показывает уровень; тайл 0 — пустая клетка (точки 0, атрибут 0),
остальные нумеруются в порядке первого появления, строка за строкой от левого
края уровня. Номера те же, что у export map.

  --tiles-layout interleaved  по 9 байт на тайл: 8 строк точек и атрибут
                              (по умолчанию)
  --tiles-layout tables       сначала 8 строк точек каждого тайла, потом
                              атрибуты всех тайлов (метка ИМЯ_attr)
  --behaviours                и байт поведения каждого тайла в том же порядке
                              (метка ИМЯ_behaviours) из [tile behaviours]
                              проекта; нужен --project
</source>
        <translation>Usage: vantorel-cli export tiles LEVEL --sprites SPRITE_SET --set RIBBON_SET
       [--tiles-layout interleaved|tables] [-o OUT] [OPTIONS]
       vantorel-cli export tiles --project PROJECT [OPTIONS]

The level&apos;s tile set for an engine. A tile is a distinct «sprite, attribute»
pair the level shows; tile 0 is the empty cell (pixels 0, attribute 0), the
others are numbered in the order they first appear, row after row from the
level&apos;s left edge. The numbers are those of export map.

  --tiles-layout interleaved  9 bytes a tile: 8 pixel rows and the attribute
                              (the default)
  --tiles-layout tables       first the 8 pixel rows of every tile, then the
                              attributes of all tiles (label NAME_attr)
  --behaviours                and each tile&apos;s behaviour byte in the same
                              order (label NAME_behaviours) from the
                              project&apos;s [tile behaviours]; needs --project
</translation>
    </message>
    <message>
        <source>
Коды выхода: 0 — готово, 1 — ВЫХОД устарел (--check), 2 — ошибка в командной
строке, 3 — файл не читается, 4 — ВЫХОД не записывается, 5 — карта из уровня
не получается (тайлов больше 256 при --bytes, сжатая карта длиннее 64 КБ).
</source>
        <translation>
Exit codes: 0 done, 1 OUT is stale (--check), 2 a command line error, 3 a file
cannot be read, 4 OUT cannot be written, 5 the level makes no map (more than
256 tiles with --bytes, a compressed map longer than 64 KB).
</translation>
    </message>
    <message>
        <source>для --metatiles 2x2 нужна чётная --screen-width, а не %1</source>
        <translation>--metatiles 2x2 needs an even --screen-width, not %1</translation>
    </message>
    <message>
        <source>для --behaviours нужен --project: поведения тайлов названы в проекте</source>
        <translation>--behaviours needs --project: the tiles&apos; behaviours are named in the project</translation>
    </message>
    <message>
        <source>набор тайлов рядом с -o</source>
        <translation>the tile set beside -o</translation>
    </message>
    <message>
        <source>картинка набора тайлов рядом с -o</source>
        <translation>the tile set picture beside -o</translation>
    </message>
    <message>
        <source>не помещается: %1</source>
        <translation>does not fit: %1</translation>
    </message>
    <message>
        <source>Тайлов (пар «спрайт, атрибут» с пустой клеткой): %1, экранов: %2; набор тайлов %3</source>
        <translation>Tiles («sprite, attribute» pairs, the empty cell included): %1, screens: %2; tile set %3</translation>
    </message>
    <message>
        <source>Карта тайлов: %1; в блоках 2 × 2 (%2) %3; по экранам в ZX0 %4</source>
        <translation>Tile map: %1; in 2 × 2 blocks (%2) %3; screen by screen in ZX0 %4</translation>
    </message>
    <message>
        <source>%1 с таблицей блоков</source>
        <translation>%1 with the block table</translation>
    </message>
    <message>
        <source>%1 с таблицей смещений</source>
        <translation>%1 with the offset table</translation>
    </message>
    <message>
        <source>%1 бывает только у карты Tiled (.tmx, .tmj, .json)</source>
        <translation>%1 is only for a Tiled map (.tmx, .tmj, .json)</translation>
    </message>
    <message>
        <source>--tile-size — сторона тайла в точках: 8, 16, 24… до 64, а не «%1»</source>
        <translation>--tile-size is a tile&apos;s side in pixels: 8, 16, 24… up to 64, not «%1»</translation>
    </message>
    <message>
        <source>Сырая карта высотой %1 строк знакомест, а в уровне их 24: выберите полосу --rows С (от 0 до %2)</source>
        <translation>The raw map is %1 cell rows high and a level has 24: choose a band --rows R (from 0 to %2)</translation>
    </message>
    <message>
        <source>Использование: vantorel-cli export sprites|ribbons|level ФАЙЛ [-o ВЫХОД] [ПАРАМЕТРЫ]
       vantorel-cli export sprites|ribbons|level --project ПРОЕКТ [ПАРАМЕТРЫ]
       vantorel-cli export all --project ПРОЕКТ [--check]
       vantorel-cli export gamesprites ФАЙЛ [-o ВЫХОД] [--layout sp1] [--order ПОРЯДОК]
                   [--mask before|after|table|none] [--shifts 1|2|4|8] [ПАРАМЕТРЫ]
       vantorel-cli export objects [ФАЙЛ] --project ПРОЕКТ [--screens N] [ПАРАМЕТРЫ]

Данные для игры из файла редактора: sprites — из набора спрайтов (строки
спрайтов до последнего непустого), ribbons — из набора лент и блоков (пары
«спрайт, атрибут» каждой ленты и 255), level — из файла уровня (пары «лента,
длина повтора» каждой строки и 255). Без параметров пишет ровно то же, что
кнопка «Сохранить код» в окне. Без -o (или с -o -) пишет в стандартный вывод.
gamesprites — из файла игровых спрайтов: спрайт за спрайтом, в порядке файла.
objects — из файла объектов (по умолчанию [objects] file проекта) с видами
объектов проекта: таблица 16-битных смещений экранов от её начала, затем на
каждом экране число объектов и их записи: вид, x и y на экране (точки или
знакоместа, [objects] unit) и свойства вида в порядке проекта.

  -o, --output ВЫХОД  файл результата; пишется целиком или не пишется вовсе
  --syntax ВИД        pasmo, z80asm, sjasmplus — исходный текст для этого
                      ассемблера; z88dk — SECTION rodata_user и PUBLIC _метка;
                      c — заголовок C с массивом const unsigned char и длиной;
                      bin — сами байты, для INCBIN
  --label ИМЯ         метка перед данными и ИМЯ_0, ИМЯ_1... перед каждым
                      спрайтом, лентой или строкой уровня
  --numbers dec|hex|bin  запись чисел (по умолчанию dec)
  --eol crlf|lf       концы строк (по умолчанию crlf, как в окне)
  --project ПРОЕКТ    файл проекта .vantorel: ФАЙЛ (если не дан) — файл
                      проекта для этого вида данных, а ВЫХОД, --syntax,
                      --label, --numbers, --eol и --compress — из раздела
                      [export ВИД] проекта; параметры в командной строке
                      важнее. all пишет все экспорты, названные в проекте,
                      каждый целиком или никак; неудавшийся назван, код
                      выхода тогда не 0, остальные всё равно пишутся
  --compress zx0|none данные сжаты в формате ZX0 (none — без сжатия); метки
                      ИМЯ_0, ИМЯ_1... тогда отмечают строки по 16 байт
                      сжатого потока, а первая строка текста — комментарий
                      с хешем исходных данных и параметров.
                      Распаковщики для Z80 в share/vantorel/z80:
                      dzx0_small.asm — 72 байта, на экранах (медиана)
                      2,37 × LDIR (49,7 такта на байт), меняет и IX;
                      dzx0_fast.asm — 200 байт, 1,87 × LDIR (39,2 такта
                      на байт), меняет свой код, работает только в ОЗУ
  --order ПОРЯДОК     для gamesprites: frame, mask, column, line и row через
                      запятую, от внешнего к внутреннему — кадр, таблица маски
                      (при --mask table), столбец байтов, строка внутри
                      знакоместа, ряд знакомест; по умолчанию
                      frame,mask,row,line,column — строка за строкой
  --mask МЕСТО        before — байт маски перед каждым байтом графики (по
                      умолчанию), after — после него, table — маска отдельной
                      таблицей (её место в --order), none — без маски
  --shifts N          1, 2, 4 или 8 копий каждого кадра, сдвинутых вправо на
                      8/N точки каждая и на столбец шире (маска заполнена 1
                      там, где сдвиг её вдвинул); копии кадра идут подряд
  --layout sp1        столбцы маскированных спрайтов z88dk SP1: пары «маска,
                      графика» сверху вниз, столбец за столбцом, 8 пустых строк
                      после каждого столбца, пустой столбец справа и 7 пустых
                      строк перед первым; --order, --mask и --shifts тогда
                      не даются
  --screens N         для objects: экранов в таблице не меньше N (по умолчанию
                      столько, сколько нужно объектам)
  --check             ничего не писать: выйти с кодом 0, если ВЫХОД уже
                      содержит ровно этот результат, иначе с кодом 1,
                      назвав первую отличающуюся строку; сжатый текст с
                      тем же хешем в первой строке не сжимается заново

Коды выхода: 0 — готово, 1 — ВЫХОД устарел (--check), 2 — ошибка в командной
строке, 3 — ФАЙЛ не читается, 4 — ВЫХОД не записывается.
</source>
        <translation>Usage: vantorel-cli export sprites|ribbons|level FILE [-o OUT] [OPTIONS]
       vantorel-cli export sprites|ribbons|level --project PROJECT [OPTIONS]
       vantorel-cli export all --project PROJECT [--check]
       vantorel-cli export gamesprites FILE [-o OUT] [--layout sp1] [--order ORDER]
                   [--mask before|after|table|none] [--shifts 1|2|4|8] [OPTIONS]
       vantorel-cli export objects [FILE] --project PROJECT [--screens N] [OPTIONS]

The game&apos;s data from an editor file: sprites from the sprite set (the
sprites&apos; rows up to the last non-empty sprite), ribbons from the ribbon and
block set (each ribbon&apos;s «sprite, attribute» pairs and 255), level from the
level file (each row&apos;s «ribbon, repeat count» pairs and 255). With no options
it writes exactly what the window&apos;s «Save code» button writes. Without -o
(or with -o -) it writes to standard output.
gamesprites from a game sprites file: sprite after sprite, in the file&apos;s order.
objects from an objects file (by default the project&apos;s [objects] file) with
the project&apos;s object kinds: a table of 16-bit screen offsets from its start,
then for each screen its number of objects and their records: kind, x and y
on the screen (pixels or cells, [objects] unit) and the kind&apos;s properties in
the project&apos;s order.

  -o, --output OUT    the output file; written whole or not at all
  --syntax KIND       pasmo, z80asm, sjasmplus: source text for that
                      assembler; z88dk: SECTION rodata_user and PUBLIC _label;
                      c: a C header with a const unsigned char array and its
                      length; bin: the bytes themselves, for INCBIN
  --label NAME        a label before the data and NAME_0, NAME_1... before
                      each sprite, ribbon or level row
  --numbers dec|hex|bin  how numbers are written (by default dec)
  --eol crlf|lf       line ends (by default crlf, as in the window)
  --project PROJECT   a .vantorel project file: FILE (when not given) is the
                      project&apos;s file for this kind of data, and OUT, --syntax,
                      --label, --numbers, --eol and --compress come from the
                      project&apos;s [export KIND] section; options on the command
                      line win. all writes every export the project names,
                      each whole or not at all; one that fails is named and
                      the exit code is then not 0, the others are still written
  --compress zx0|none the data compressed in the ZX0 format (none: not
                      compressed); the labels NAME_0, NAME_1... then mark lines
                      of 16 bytes of the compressed stream, and the text&apos;s
                      first line is a comment with the hash of the source
                      data and the options.
                      Z80 decompressors in share/vantorel/z80:
                      dzx0_small.asm: 72 bytes, on screens (median)
                      2.37 × LDIR (49.7 T-states a byte), changes IX too;
                      dzx0_fast.asm: 200 bytes, 1.87 × LDIR (39.2 T-states
                      a byte), changes its own code, runs only in RAM
  --order ORDER       for gamesprites: frame, mask, column, line and row,
                      comma-separated, from the outermost to the innermost:
                      frame, mask table (with --mask table), byte column, line
                      within a cell, row of cells; by default
                      frame,mask,row,line,column: line after line
  --mask PLACE        before: a mask byte before each graphics byte (the
                      default), after: after it, table: the mask as a table of
                      its own (its place in --order), none: no mask
  --shifts N          1, 2, 4 or 8 copies of each frame, each shifted right by
                      8/N pixels and one column wider (the mask is filled with
                      1 where the shift moved it in); a frame&apos;s copies follow
                      one another
  --layout sp1        columns of z88dk SP1 masked sprites: «mask, graphics»
                      pairs from top to bottom, column after column, 8 empty
                      lines after each column, an empty column on the right
                      and 7 empty lines before the first; --order, --mask and
                      --shifts are not given then
  --screens N         for objects: at least N screens in the table (by default
                      as many as the objects need)
  --check             write nothing: exit with code 0 when OUT already holds
                      exactly this result, else with code 1, naming the first
                      line that differs; compressed text with the same hash
                      in its first line is not compressed again

Exit codes: 0 done, 1 OUT is stale (--check), 2 a command line error,
3 FILE cannot be read, 4 OUT cannot be written.
</translation>
    </message>
    <message>
        <source>--raw пишет весь уровень одной картой: %1 к нему неприменим</source>
        <translation>--raw writes the whole level as one map: %1 does not apply to it</translation>
    </message>
    <message>
        <source>%1 (другой слой: --layer ИМЯ|N, все видимые: --flatten)</source>
        <translation>%1 (another layer: --layer NAME|N, every visible one: --flatten)</translation>
    </message>
    <message>
        <source>Использование: vantorel-cli import КАРТИНКА --sprites НАБОР_СПРАЙТОВ --set НАБОР_ЛЕНТ
       [--level УРОВЕНЬ] [--make sprites|ribbons|level] [--inverse | --no-inverse]
       [--cell X] [--layer ИМЯ|N | --flatten] [--rows С | --each-band ПАПКА]
       vantorel-cli import КАРТА.bin --map-width ШИРИНА [--screen ШxВ] [--word]
       --tileset ТАЙЛЫ [--tile-size N] [--rows С] --sprites ... --set ... [--level ...]

Картинка (PNG и всё, что читает редактор) или экран Spectrum (.scr, 6912 байт,
или 7040 с заголовком +3DOS) целиком становится спрайтами, лентами и строками
уровня — так же, как «Импорт экрана…» в окнах редактора. Стороны картинки —
целые знакоместа 8 × 8. Повторяющиеся знакоместа берут один спрайт, узор,
уже стоящий в наборе, берётся оттуда, новые узоры ложатся в свободные спрайты
(пустые и ни в одной ленте) с меньших номеров; спрайт 255 не выдаётся (игра
примет его за конец ленты). Набор лент нужен всегда: только по нему видно,
какие пустые спрайты стоят в лентах.
Карта Tiled (.tmx, или JSON: .tmj, .json с наборами .tsj) читается как
картинка из своих тайлов (пустая клетка —
чёрная): тайлы со сторонами, кратными 8 (8 × 8, 16 × 16, 8 × 16…), режутся
на знакоместа; у бесконечной карты берётся прямоугольник, который покрывают
её куски; слои картинок пропускаются, слои объектов — тоже, кроме --replace
с объектами проекта (итог говорит об этом).
Из нескольких слоёв тайлов берётся первый видимый, если не сказано иначе:
  --layer ИМЯ|N   слой тайлов по имени или номеру (с 0, в порядке файла)
  --flatten       все видимые слои тайлов: клетка берёт тайл самого верхнего
                  непустого
  --rows С        полоса в 24 строки знакомест карты со строки С (с 0); что
                  ниже края карты — пустые клетки. Нужна для --make level,
                  когда карта не в 24 строки
  --replace       карта становится уровнем (нужен --level): клетки, которые
                  изменились, перерезаются на ленты, остальные остаются; тайл,
                  свойства которого (sprite, attribute) называют пару из лент
                  документа, — ровно эта пара; узоры других ищутся среди
                  спрайтов, новые ложатся в свободные; пустые клетки в конце
                  строки карты — конец строки уровня
                  С --project, где есть [objects] (или с --objects ФАЙЛ),
                  слои объектов карты становятся объектами уровня в том
                  файле: вид — type (или class у Tiled 1.9) по видам проекта,
                  свойства по именам (точка — ИМЯ.x и ИМЯ.y или конец ломаной);
                  неизвестные виды и свойства пропускаются, итог их называет.
                  Свойство тайла behaviour становится [tile behaviours]
                  проекта (остальные строки проекта не меняются)
  --raw ШИРИНА[,БАЙТЫ]  КАРТИНКА — сырая карта движка: номера тайлов строка
                  за строкой, ШИРИНА тайлов в строке, байт на тайл (или 2:
                  слово, младший байт первым); нужен --tileset
  --map-width ШИРИНА  КАРТИНКА — сырая карта движка шириной ШИРИНА тайлов
                  (высота — по размеру файла); то же, что --raw ШИРИНА
  --screen ШxВ    у сырой карты: в файле экраны по Ш × В тайлов один за
                  другим, каждый строка за строкой, экраны слева направо,
                  потом вниз (ШИРИНА / Ш экранов в ряду); без него карта
                  строка за строкой
  --word          у сырой карты: слово на тайл (младший байт первым), как ,2
  --tileset ФАЙЛ  картинка тайлов сырой карты, слева направо, сверху вниз
                  с номера 0
  --tile-size N   сторона тайла сырой карты в точках: 8 (по умолчанию), 16,
                  24… до 64; тайл режется на знакоместа
  --each-band ПАПКА  каждая полоса в 24 строки (0, 24, 48…) — свой файл
                  уровня ПАПКА/ИМЯ_КАРТЫ_N.lvl; спрайты и ленты общие
                  (нужны --sprites и --set, --level не нужен)

  --make sprites  только спрайты (нужны --sprites и --set; набор лент
                  читается, но не меняется)
  --make ribbons  ещё по ленте на каждую строку знакомест в конец набора лент
                  (нужны --sprites и --set)
  --make level    ещё каждая строка уровня получает свою ленту; картинка
                  высотой 192 точки (нужны все три файла; лента 255 в уровень
                  не ставится — это метка конца строки). Картинка встаёт
                  целиком в конец самой длинной строки; строки короче
                  дополняются пустой лентой нужной ширины (чёрные пустые
                  знакоместа; одна лента на каждую ширину, уже имеющаяся
                  в наборе берётся оттуда)
  --cell X        для level: картинка встаёт с клетки X каждой строки, а то,
                  что было дальше, сдвигается вправо; в каждой строке на
                  клетке X должна начинаться лента или кончаться строка
  Без --make: level, если дан --level, иначе ribbons.
  --inverse, --no-inverse  узор и его обращение делят один спрайт (чернила и
                  бумага меняются местами) или нет; по умолчанию да для
                  картинок и нет для .scr

Файлы, которых ещё нет, начинаются пустыми. Изменённые файлы пишутся целиком
или никак (сначала все готовятся, потом записываются); остальные не трогаются.
Один и тот же файл в двух ролях (картинка и набор, набор спрайтов и набор
лент, в том числе через ссылку) отвергается до всякой записи.
Итог импорта и знакоместа с конфликтом атрибутов — в стандартный вывод.

Коды выхода: 0 — готово, 2 — ошибка в командной строке, 3 — картинка или файл
не читается, 4 — файл не записывается, 5 — картинка не помещается в документ
(не хватает свободных спрайтов или номеров лент, нет границы ленты у --cell).
</source>
        <translation>Usage: vantorel-cli import PICTURE --sprites SPRITE_SET --set RIBBON_SET
       [--level LEVEL] [--make sprites|ribbons|level] [--inverse | --no-inverse]
       [--cell X] [--layer NAME|N | --flatten] [--rows R | --each-band FOLDER]
       vantorel-cli import MAP.bin --map-width WIDTH [--screen WxH] [--word]
       --tileset TILES [--tile-size N] [--rows R] --sprites ... --set ... [--level ...]

A picture (PNG and whatever the editor reads) or a Spectrum screen (.scr,
6912 bytes, or 7040 with a +3DOS header) becomes, whole, sprites, ribbons and
level rows, just as «Import screen…» does in the editor&apos;s windows. The
picture&apos;s sides are whole 8 × 8 cells. Repeated cells take one sprite, a
pattern already in the set is taken from there, new patterns go into free
sprites (empty and in no ribbon) from the lowest numbers; sprite 255 is never
handed out (the game would take it for a ribbon&apos;s end). The ribbon set is
always needed: only it shows which empty sprites stand in ribbons.
A Tiled map (.tmx, or JSON: .tmj, .json with .tsj tile sets) is read as a
picture of its tiles (an empty cell is black): tiles whose sides are
multiples of 8 (8 × 8, 16 × 16, 8 × 16…) are cut into cells; of an infinite
map the rectangle its chunks cover is taken; image layers are skipped, and
so are object layers but with --replace and the project&apos;s objects (the
summary says so).
Of several tile layers the first visible one is taken unless told otherwise:
  --layer NAME|N  a tile layer by name or number (from 0, in the file&apos;s order)
  --flatten       every visible tile layer: a cell takes the tile of the
                  topmost non-empty one
  --rows R        a band of 24 of the map&apos;s cell rows from row R (from 0);
                  what lies below the map&apos;s edge is empty cells. Needed for
                  --make level when the map is not 24 rows high
  --replace       the map becomes the level (needs --level): the cells that
                  changed are cut into ribbons anew, the others stay; a tile
                  whose properties (sprite, attribute) name a pair of the
                  document&apos;s ribbons is exactly that pair; the patterns of
                  the others are looked for among the sprites, new ones go
                  into free ones; empty cells at the end of a map row are the
                  level row&apos;s end
                  With a --project that has [objects] (or with --objects
                  FILE), the map&apos;s object layers become the level&apos;s objects
                  in that file: the kind is the type (or, in Tiled 1.9, the
                  class) among the project&apos;s kinds, the properties by name
                  (a point is NAME.x and NAME.y or a polyline&apos;s end); unknown
                  kinds and properties are skipped, and the summary names
                  them. The tile property behaviour becomes the project&apos;s
                  [tile behaviours] (the project&apos;s other lines do not change)
  --raw WIDTH[,BYTES]  the PICTURE is an engine&apos;s raw map: tile numbers row
                  by row, WIDTH tiles a row, a byte per tile (or 2: a word,
                  low byte first); needs --tileset
  --map-width WIDTH  the PICTURE is an engine&apos;s raw map WIDTH tiles wide
                  (the height follows from the file&apos;s size); the same as
                  --raw WIDTH
  --screen WxH    of a raw map: the file holds screens of W × H tiles one
                  after another, each row by row, the screens left to right,
                  then down (WIDTH / W screens a row); without it the map is
                  row by row
  --word          of a raw map: a word per tile (low byte first), as ,2
  --tileset FILE  the raw map&apos;s tile picture, left to right, top to bottom
                  from number 0
  --tile-size N   the raw map&apos;s tile side in pixels: 8 (the default), 16,
                  24… up to 64; a tile is cut into cells
  --each-band FOLDER  every band of 24 rows (0, 24, 48…) its own level file
                  FOLDER/MAP_NAME_N.lvl; the sprites and ribbons are shared
                  (needs --sprites and --set, not --level)

  --make sprites  sprites only (needs --sprites and --set; the ribbon set is
                  read but does not change)
  --make ribbons  and a ribbon for every cell row at the end of the ribbon
                  set (needs --sprites and --set)
  --make level    and every level row gets its ribbon; a picture 192 pixels
                  high (needs all three files; ribbon 255 never goes into the
                  level: it marks a row&apos;s end). The picture goes, whole, at
                  the end of the longest row; shorter rows are padded with a
                  blank ribbon of the width they need (black empty cells;
                  one ribbon for each width, taken from the set where it has
                  one)
  --cell X        for level: the picture goes in at cell X of every row, and
                  what came after moves right; in every row a ribbon must
                  start or the row must end at cell X
  Without --make: level when --level is given, else ribbons.
  --inverse, --no-inverse  a pattern and its inverse share one sprite (ink
                  and paper swapped) or not; by default yes for pictures and
                  no for .scr

Files that are not there yet start empty. Changed files are written whole or
not at all (all are made ready first, then written); the others are not
touched. One file in two roles (the picture and a set, the sprite set and the
ribbon set, through a link too) is refused before anything is written.
The import&apos;s summary and the cells with an attribute clash go to standard
output.

Exit codes: 0 done, 2 a command line error, 3 the picture or a file cannot be
read, 4 a file cannot be written, 5 the picture does not fit in the document
(not enough free sprites or ribbon numbers, no ribbon boundary at --cell).
</translation>
    </message>
    <message>
        <source>--raw и --map-width вместе не бывают: оба называют ширину карты</source>
        <translation>--raw and --map-width do not go together: both name the map&apos;s width</translation>
    </message>
    <message>
        <source>--word и байт на тайл вместе не бывают</source>
        <translation>--word and a byte per tile do not go together</translation>
    </message>
    <message>
        <source>для сырой карты нужен --tileset: картинка тайлов, номера которых в карте</source>
        <translation>a raw map needs --tileset: the picture of the tiles whose numbers are in the map</translation>
    </message>
    <message>
        <source>%1 не бывает у сырой карты (--raw, --map-width)</source>
        <translation>%1 does not go with a raw map (--raw, --map-width)</translation>
    </message>
    <message>
        <source>%1 бывает только у сырой карты (--raw, --map-width)</source>
        <translation>%1 goes only with a raw map (--raw, --map-width)</translation>
    </message>
    <message>
        <source>Использование: vantorel-cli export map УРОВЕНЬ --sprites НАБОР_СПРАЙТОВ --set НАБОР_ЛЕНТ
       [--screen-width N] [--order rows|columns] [--bytes] [--metatiles 2x2]
       [--compress zx0] [-o ВЫХОД] [ПАРАМЕТРЫ]
       vantorel-cli export map --project ПРОЕКТ [ПАРАМЕТРЫ]

Карта уровня для движка: экраны слева направо, как прокручивается уровень,
на каждый экран строка номеров тайлов (см. export tiles). Последний экран
дополнен тайлом 0. Номера — байты, пока тайлов не больше 256, иначе слова
(младший байт первым).

  --screen-width N   клеток в экране, 1..32 (по умолчанию 32), для движков
                     с узким игровым полем
  --order rows|columns  номера экрана строка за строкой (по умолчанию) или
                     столбец за столбцом
  --bytes            только байты: отказ с числом тайлов, если их больше 256
  --metatiles 2x2    карта в блоках 16 × 16 точек: номера блоков на экран,
                     затем таблица различных блоков ИМЯ_blocks (4 номера
                     тайлов: левый верхний, правый верхний, левый нижний,
                     правый нижний); блок 0 — четыре пустые клетки
  --compress zx0     каждый экран сжат сам по себе: сначала таблица смещений
                     (слово на экран, от начала первого сжатого экрана),
                     затем сжатые экраны (метки ИМЯ_data_0, ИМЯ_data_1...);
                     распаковщик — share/vantorel/z80/dzx0_small.asm
                     или dzx0_fast.asm
  --raw              весь уровень одной картой, как сырые карты движков:
                     ширина — самая длинная строка, 24 строки, строка
                     за строкой (то, что читает import --raw ШИРИНА[,2])
  --screen ШxВ       с --raw: экраны по Ш × В клеток один за другим, каждый
                     строка за строкой, экраны слева направо, потом вниз
                     (ширина дополнена тайлом 0 до целого числа экранов,
                     В делит 24); то, что читает import --map-width --screen
</source>
        <translation>Usage: vantorel-cli export map LEVEL --sprites SPRITE_SET --set RIBBON_SET
       [--screen-width N] [--order rows|columns] [--bytes] [--metatiles 2x2]
       [--compress zx0] [-o OUT] [OPTIONS]
       vantorel-cli export map --project PROJECT [OPTIONS]

The level&apos;s map for an engine: screens from left to right, as the level
scrolls, for each screen a row of tile numbers (see export tiles). The last
screen is padded with tile 0. The numbers are bytes while there are no more
than 256 tiles, else words (low byte first).

  --screen-width N   cells in a screen, 1..32 (by default 32), for engines
                     with a narrow playing area
  --order rows|columns  a screen&apos;s numbers row after row (the default) or
                     column after column
  --bytes            bytes only: refused with the number of tiles when there
                     are more than 256
  --metatiles 2x2    the map in blocks of 16 × 16 pixels: block numbers per
                     screen, then the table of distinct blocks NAME_blocks
                     (4 tile numbers: top left, top right, bottom left,
                     bottom right); block 0 is four empty cells
  --compress zx0     each screen compressed on its own: first a table of
                     offsets (a word a screen, from the start of the first
                     compressed screen), then the compressed screens (labels
                     NAME_data_0, NAME_data_1...); the decompressor is
                     share/vantorel/z80/dzx0_small.asm or dzx0_fast.asm
  --raw              the whole level as one map, as the engines&apos; raw maps:
                     as wide as the longest row, 24 rows, row by row (what
                     import --raw WIDTH[,2] reads)
  --screen WxH       with --raw: screens of W × H cells one after another,
                     each row by row, the screens left to right, then down
                     (the width padded with tile 0 to whole screens, H
                     divides 24); what import --map-width --screen reads
</translation>
    </message>
    <message>
        <source>--screen бывает только у --raw: экраны сырой карты</source>
        <translation>--screen goes only with --raw: the raw map&apos;s screens</translation>
    </message>
    <message>
        <source>в уровне 24 строки: высота экрана %1 их не делит</source>
        <translation>a level has 24 rows: a screen %1 high does not divide them</translation>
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
    <message numerus="yes">
        <source>%n кадров</source>
        <translation>
            <numerusform>%n frame</numerusform>
            <numerusform>%n frames</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>parts</name>
    <message>
        <source>набор спрайтов</source>
        <translation>sprite set</translation>
    </message>
    <message>
        <source>набора спрайтов</source>
        <translation>sprite set</translation>
    </message>
    <message>
        <source>файл спрайтов</source>
        <translation>sprite file</translation>
    </message>
    <message>
        <source>Сохранить набор спрайтов</source>
        <translation>Save the sprite set</translation>
    </message>
    <message>
        <source>Загрузить набор спрайтов</source>
        <translation>Load the sprite set</translation>
    </message>
    <message>
        <source>набор лент и блоков</source>
        <translation>ribbon and block set</translation>
    </message>
    <message>
        <source>набора лент и блоков</source>
        <translation>ribbon and block set</translation>
    </message>
    <message>
        <source>файл набора лент и блоков</source>
        <translation>ribbon and block set file</translation>
    </message>
    <message>
        <source>Сохранить набор лент и блоков</source>
        <translation>Save the ribbon and block set</translation>
    </message>
    <message>
        <source>Загрузить набор лент и блоков</source>
        <translation>Load the ribbon and block set</translation>
    </message>
    <message>
        <source>уровень</source>
        <translation>level</translation>
    </message>
    <message>
        <source>уровня</source>
        <translation>level</translation>
    </message>
    <message>
        <source>файл уровня</source>
        <translation>level file</translation>
    </message>
    <message>
        <source>Сохранить уровень</source>
        <translation>Save the level</translation>
    </message>
    <message>
        <source>Загрузить уровень</source>
        <translation>Load the level</translation>
    </message>
    <message>
        <source>игровые спрайты</source>
        <translation>game sprites</translation>
    </message>
    <message>
        <source>игровых спрайтов</source>
        <translation>game sprites</translation>
    </message>
    <message>
        <source>файл игровых спрайтов</source>
        <translation>game sprite file</translation>
    </message>
    <message>
        <source>Сохранить игровые спрайты</source>
        <translation>Save game sprites</translation>
    </message>
    <message>
        <source>Загрузить игровые спрайты</source>
        <translation>Load game sprites</translation>
    </message>
    <message>
        <source>объекты уровня</source>
        <translation>level objects</translation>
    </message>
    <message>
        <source>объектов уровня</source>
        <translation>level objects</translation>
    </message>
    <message>
        <source>файл объектов уровня</source>
        <translation>level objects file</translation>
    </message>
    <message>
        <source>Сохранить объекты уровня</source>
        <translation>Save level objects</translation>
    </message>
    <message>
        <source>Загрузить объекты уровня</source>
        <translation>Load level objects</translation>
    </message>
</context>
</TS>
