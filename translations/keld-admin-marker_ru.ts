<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AddFixedPositionDialog</name>
    <message>
        <source>Add Fixed Position Marker</source>
        <translation>Маркер в фиксированной позиции</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source> pt</source>
        <translation> пт</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> мм</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
</context>
<context>
    <name>AddVariableDialog</name>
    <message>
        <source>Add Variable</source>
        <translation>Добавление переменной</translation>
    </message>
    <message>
        <source>Variable:</source>
        <translation>Переменная:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Описание:</translation>
    </message>
    <message>
        <source>Value (for preview):</source>
        <translation>Значение (для предпросмотра):</translation>
    </message>
    <message>
        <source>Job Attribute</source>
        <translation>Атрибут задания</translation>
    </message>
    <message>
        <source>FreeIPA Attribute</source>
        <translation>Атрибут FreeIPA</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Сценарий</translation>
    </message>
    <message>
        <source>Enter Job Attribute</source>
        <translation>Атрибут задания</translation>
    </message>
    <message>
        <source>Job attribute:</source>
        <translation>Атрибут задания:</translation>
    </message>
    <message>
        <source>Enter FreeIPA Attribute</source>
        <translation>Атрибут FreeIPA</translation>
    </message>
    <message>
        <source>FreeIPA attribute:</source>
        <translation>Атрибут FreeIPA:</translation>
    </message>
    <message>
        <source>Select Script</source>
        <translation>Выбор сценария</translation>
    </message>
    <message>
        <source>Scripts (*)</source>
        <translation>Сценарии (*)</translation>
    </message>
</context>
<context>
    <name>ChangePreviewDialog</name>
    <message>
        <source>Changes to Be Made</source>
        <translation>Предстоящие изменения</translation>
    </message>
    <message>
        <source>Finish will make these changes. Nothing has been changed yet.</source>
        <translation>Эти изменения будут внесены по кнопке «Завершить». Пока ничего не изменено.</translation>
    </message>
    <message>
        <source>Print administrators (group lpadmin)</source>
        <translation>Администраторы печати (группа lpadmin)</translation>
    </message>
    <message>
        <source>Print operators (group lpmac)</source>
        <translation>Операторы печати (группа lpmac)</translation>
    </message>
    <message>
        <source>The file does not exist yet; Finish creates it.</source>
        <translation>Файла ещё нет; он будет создан по кнопке «Завершить».</translation>
    </message>
    <message>
        <source>The current file cannot be read (%1), so the whole new file is shown.</source>
        <translation>Текущий файл не удаётся прочитать (%1), поэтому показан весь новый файл.</translation>
    </message>
    <message>
        <source>No change.</source>
        <translation>Без изменений.</translation>
    </message>
    <message>
        <source>+ %1 joins</source>
        <translation>+ %1 добавляется</translation>
    </message>
    <message>
        <source>- %1 leaves</source>
        <translation>- %1 исключается</translation>
    </message>
</context>
<context>
    <name>CupsdConfCheck</name>
    <message>
        <source>cannot create %1</source>
        <translation>не удаётся создать %1</translation>
    </message>
    <message>
        <source>%1 is not installed (Debian&apos;s package cups-daemon)</source>
        <translation>программа %1 не установлена (пакет Debian cups-daemon)</translation>
    </message>
    <message>
        <source>no sandbox folder: %1</source>
        <translation>не удалось создать каталог-песочницу: %1</translation>
    </message>
    <message>
        <source>%1 -t did not finish: %2</source>
        <translation>команда %1 -t не завершилась: %2</translation>
    </message>
    <message>
        <source>cupsd -t failed with exit status %1</source>
        <translation>команда cupsd -t завершилась с кодом %1</translation>
    </message>
    <message>
        <source>not written by the marking setup wizard: it has no MacEnable directive</source>
        <translation>файл записан не мастером настройки маркировки: в нём нет директивы MacEnable</translation>
    </message>
    <message>
        <source>written by the marking setup wizard with the answers: %1</source>
        <translation>файл записан мастером настройки маркировки с ответами: %1</translation>
    </message>
    <message>
        <source>marking set up as the wizard&apos;s answers %1 give, but changed from what the wizard writes for them from line %2 on</source>
        <translation>маркировка настроена как по ответам мастера %1, но начиная со строки %2 файл отличается от того, что мастер записывает для этих ответов</translation>
    </message>
    <message>
        <source>the scheduler&apos;s own check is left out: %1</source>
        <translation>собственная проверка планировщика пропущена: %1</translation>
    </message>
</context>
<context>
    <name>CupsdConfCommand</name>
    <message>
        <source>cannot write the configuration: %1</source>
        <translation>не удаётся записать конфигурацию: %1</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>не удаётся прочитать: %1</translation>
    </message>
    <message>
        <source>--from takes one file and no other option</source>
        <translation>--from принимает один файл и не сочетается с другими параметрами</translation>
    </message>
</context>
<context>
    <name>DemoRequestExecutor</name>
    <message>
        <source>Unknown privileged action &quot;%1&quot;</source>
        <translation>Неизвестное привилегированное действие «%1»</translation>
    </message>
    <message>
        <source>Refused value of &quot;%1&quot;: not file content</source>
        <translation>Значение «%1» отклонено: это не содержимое файла</translation>
    </message>
    <message>
        <source>Refused file name &quot;%1&quot;: not a plain file name</source>
        <translation>Имя файла «%1» отклонено: это не простое имя файла</translation>
    </message>
    <message>
        <source>Unable to read %1: %2</source>
        <translation>Не удалось прочитать %1: %2</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>The demo system saved the files. On a real print server the privileged helper would now also run, as root:
%1</source>
        <translation>Демонстрационная система сохранила файлы. На настоящем сервере печати привилегированный помощник теперь также выполнил бы от имени root следующие команды:
%1</translation>
    </message>
</context>
<context>
    <name>DomainSelectPage</name>
    <message>
        <source>FreeIPA Domain</source>
        <translation>Домен FreeIPA</translation>
    </message>
    <message>
        <source>Are you plan to use CUPS inside FreeIPA domain? (CUPS should be installed on domain controller)</source>
        <translation>Будет ли CUPS работать в домене FreeIPA? (CUPS должна быть установлена на контроллере домена)</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>DuplexModePage</name>
    <message>
        <source>Duplex Mode</source>
        <translation>Двусторонняя печать</translation>
    </message>
    <message>
        <source>Select Duplex Mode</source>
        <translation>Выберите режим двусторонней печати</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Отключена</translation>
    </message>
    <message>
        <source>Print all markers on the other side of paper</source>
        <translation>Печатать всю маркировку на обороте листа</translation>
    </message>
    <message>
        <source>Print fonarik on the other side of paper</source>
        <translation>Печатать «фонарик» на обороте листа</translation>
    </message>
</context>
<context>
    <name>ExtraSettingsDialog</name>
    <message>
        <source>Extra Marker Settings</source>
        <translation>Дополнительные параметры маркировки</translation>
    </message>
    <message>
        <source>&quot;Fonarik&quot; copies threshold:</source>
        <translation>Порог числа экземпляров для «фонарика»:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Шрифт:</translation>
    </message>
    <message>
        <source>Replace underscore by space in the level/category names</source>
        <translation>Заменять подчёркивание пробелом в названиях уровня и категории</translation>
    </message>
</context>
<context>
    <name>ExtraSettingsPage</name>
    <message>
        <source>Extra Settings</source>
        <translation>Дополнительные параметры</translation>
    </message>
    <message>
        <source>Select extra CUPS settings</source>
        <translation>Выберите дополнительные параметры CUPS</translation>
    </message>
    <message>
        <source>Enable marking journal</source>
        <translation>Вести журнал маркировки</translation>
    </message>
    <message>
        <source>Duplicate printed documents</source>
        <translation>Сохранять копии напечатанных документов</translation>
    </message>
    <message>
        <source>Require high integrity for print admin</source>
        <translation>Требовать высокий уровень целостности от администратора печати</translation>
    </message>
    <message>
        <source>Prompt for font before marking</source>
        <translation>Запрашивать шрифт перед маркировкой</translation>
    </message>
</context>
<context>
    <name>FileReplacement</name>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>Unable to replace %1: %2</source>
        <translation>Не удалось заменить %1: %2</translation>
    </message>
</context>
<context>
    <name>FileWriting</name>
    <message>
        <source>only %1 of %2 bytes could be written</source>
        <translation>удалось записать только %1 из %2 байт</translation>
    </message>
    <message>
        <source>The folder %1 does not let you create files (%2). %3 could only be overwritten in place there, and a failed write would leave half a file, so it is not saved. Save the template under another name.</source>
        <translation>В каталоге %1 нельзя создавать файлы (%2). Файл %3 можно было бы только перезаписать на месте, и при сбое записи от него осталась бы половина, поэтому он не сохранён. Сохраните шаблон под другим именем.</translation>
    </message>
    <message>
        <source>the file could not be written</source>
        <translation>файл не удалось записать</translation>
    </message>
    <message>
        <source>the file could not be put in place</source>
        <translation>файл не удалось поставить на место</translation>
    </message>
</context>
<context>
    <name>FontInstaller</name>
    <message>
        <source>%1 crashed.</source>
        <translation>Программа %1 завершилась аварийно.</translation>
    </message>
    <message>
        <source>%1 ended with exit code %2.</source>
        <translation>Программа %1 завершилась с кодом %2.</translation>
    </message>
    <message>
        <source>Creating font...</source>
        <translation>Создание шрифта...</translation>
    </message>
    <message>
        <source>Vozuzi Vedivo</source>
        <translation>Vozuzi Vedivo</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Font &lt;b&gt;%1&lt;/b&gt; has been installed successfully</source>
        <translation>Шрифт &lt;b&gt;%1&lt;/b&gt; установлен</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Unable to install font files.&lt;br&gt;Error: %1</source>
        <translation>Не удалось установить файлы шрифта.&lt;br&gt;Ошибка: %1</translation>
    </message>
    <message>
        <source>Unable to remove temporary directory</source>
        <translation>Не удалось удалить временный каталог</translation>
    </message>
    <message>
        <source>Unable to create temporary directory</source>
        <translation>Не удалось создать временный каталог</translation>
    </message>
    <message>
        <source>The runtime folder %1 of this user does not exist; it is made when the user logs in to a session.</source>
        <translation>Рабочего каталога сеанса %1 этого пользователя нет; он создаётся при входе пользователя в сеанс.</translation>
    </message>
    <message>
        <source>%1 is not a folder that only this user can enter.</source>
        <translation>%1 — не каталог, доступный только этому пользователю.</translation>
    </message>
    <message>
        <source>Unable to copy TTF fonts</source>
        <translation>Не удалось скопировать шрифты TTF</translation>
    </message>
    <message>
        <source>%1 and %2 would both be installed as %3.</source>
        <translation>%1 и %2 были бы установлены под одним именем %3.</translation>
    </message>
    <message>
        <source>The converter left no Type 42 font.</source>
        <translation>Конвертер не создал шрифт Type 42.</translation>
    </message>
    <message>
        <source>%1: the mode cannot be set.</source>
        <translation>%1: не удалось установить права доступа.</translation>
    </message>
    <message>
        <source>Unable to convert font: %1</source>
        <translation>Не удалось преобразовать шрифт: %1</translation>
    </message>
    <message>
        <source>Unable to write the charset file %1</source>
        <translation>Не удалось записать файл кодировки %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 seconds and was stopped.</source>
        <translation>Программа %1 не завершилась за %2 с и была остановлена.</translation>
    </message>
    <message>
        <source>%1 was stopped before it finished.</source>
        <translation>Программа %1 остановлена, не завершив работу.</translation>
    </message>
    <message>
        <source>The font installation was cancelled. Nothing was installed, and the temporary folder %1 has been removed.</source>
        <translation>Установка шрифта отменена. Ничего не установлено, временный каталог %1 удалён.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>The font installation was cancelled and nothing was installed, but the temporary folder %1 could not be removed.</source>
        <translation>Установка шрифта отменена, ничего не установлено, но временный каталог %1 удалить не удалось.</translation>
    </message>
</context>
<context>
    <name>FontNamePage</name>
    <message>
        <source>Font Name</source>
        <translation>Имя шрифта</translation>
    </message>
    <message>
        <source>Enter font name</source>
        <translation>Введите имя шрифта</translation>
    </message>
    <message>
        <source>Font name:</source>
        <translation>Имя шрифта:</translation>
    </message>
    <message>
        <source>Conflicts:</source>
        <translation>Конфликты:</translation>
    </message>
</context>
<context>
    <name>FontSelectPage</name>
    <message>
        <source>Font Selection</source>
        <translation>Выбор шрифта</translation>
    </message>
    <message>
        <source>Select True Type font for every style</source>
        <translation>Выберите шрифт TrueType для каждого начертания</translation>
    </message>
    <message>
        <source>Normal:</source>
        <translation>Обычный:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Oblique (Italic):</source>
        <translation>Наклонный (курсив):</translation>
    </message>
    <message>
        <source>Bold:</source>
        <translation>Полужирный:</translation>
    </message>
    <message>
        <source>Bold oblique:</source>
        <translation>Полужирный наклонный:</translation>
    </message>
    <message>
        <source>Select Font File</source>
        <translation>Выбор файла шрифта</translation>
    </message>
    <message>
        <source>TTF font (*.ttf)</source>
        <translation>Шрифт TTF (*.ttf)</translation>
    </message>
</context>
<context>
    <name>FontWizard</name>
    <message>
        <source>Font Installation</source>
        <translation>Установка шрифта</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
</context>
<context>
    <name>KeldAdminMarkerHelper</name>
    <message>
        <source>%1 could not be started</source>
        <translation>не удалось запустить команду %1</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 seconds</source>
        <translation>команда %1 не завершилась за %2 с</translation>
    </message>
    <message>
        <source>%1 crashed</source>
        <translation>команда %1 завершилась аварийно</translation>
    </message>
    <message>
        <source>%1 failed with exit code %2</source>
        <translation>команда %1 завершилась с кодом %2</translation>
    </message>
    <message>
        <source>The files written before could not all be put back (%1).</source>
        <translation>Не все ранее записанные файлы удалось вернуть на место (%1).</translation>
    </message>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>The previous configuration was restored and CUPS runs again.</source>
        <translation>Прежняя конфигурация восстановлена, CUPS снова работает.</translation>
    </message>
    <message>
        <source>The previous configuration was restored, but CUPS did not start again.</source>
        <translation>Прежняя конфигурация восстановлена, но CUPS не запустилась.</translation>
    </message>
    <message>
        <source>The previous configuration could not be restored (%1), but CUPS runs again.</source>
        <translation>Прежнюю конфигурацию восстановить не удалось (%1), но CUPS снова работает.</translation>
    </message>
    <message>
        <source>The previous configuration could not be restored (%1), and CUPS did not start again.</source>
        <translation>Прежнюю конфигурацию восстановить не удалось (%1), и CUPS не запустилась.</translation>
    </message>
    <message>
        <source>Unable to restart CUPS</source>
        <translation>Не удалось перезапустить CUPS</translation>
    </message>
    <message>
        <source>Unable to add %1 to the group %2: %3.</source>
        <translation>Не удалось добавить %1 в группу %2: %3.</translation>
    </message>
    <message>
        <source>Unable to remove %1 from the group %2: %3.</source>
        <translation>Не удалось исключить %1 из группы %2: %3.</translation>
    </message>
    <message>
        <source>Refused value of &quot;%1&quot;: not file content</source>
        <translation>Значение «%1» отклонено: это не содержимое файла</translation>
    </message>
    <message>
        <source>Refused value of &quot;%1&quot;: larger than 1 MiB</source>
        <translation>Значение «%1» отклонено: больше 1 МиБ</translation>
    </message>
    <message>
        <source>Refused value of &quot;%1&quot;: not a list of user names</source>
        <translation>Значение «%1» отклонено: это не список имён пользователей</translation>
    </message>
    <message>
        <source>Refused file name &quot;%1&quot;: not a plain file name</source>
        <translation>Имя файла «%1» отклонено: это не простое имя файла</translation>
    </message>
    <message>
        <source>Refused user name &quot;%1&quot;: not a valid user name</source>
        <translation>Имя пользователя «%1» отклонено: недопустимое имя</translation>
    </message>
    <message>
        <source>Refused user name &quot;%1&quot;: no such user</source>
        <translation>Имя пользователя «%1» отклонено: такого пользователя нет</translation>
    </message>
    <message>
        <source>Refused staging directory %1: not a directory</source>
        <translation>Промежуточный каталог %1 отклонён: это не каталог</translation>
    </message>
    <message>
        <source>Refused staging directory %1: not owned by the requesting user</source>
        <translation>Промежуточный каталог %1 отклонён: он не принадлежит запросившему пользователю</translation>
    </message>
    <message>
        <source>Refused staging directory %1: writable by others than its owner</source>
        <translation>Промежуточный каталог %1 отклонён: в него может писать не только владелец</translation>
    </message>
    <message>
        <source>Refused staged file %1: not a regular file</source>
        <translation>Переданный файл %1 отклонён: это не обычный файл</translation>
    </message>
    <message>
        <source>Refused staged file %1: not owned by the requesting user</source>
        <translation>Переданный файл %1 отклонён: он не принадлежит запросившему пользователю</translation>
    </message>
    <message>
        <source>Refused staged file %1: has more than one name</source>
        <translation>Переданный файл %1 отклонён: у него больше одного имени</translation>
    </message>
    <message>
        <source>Refused staged file %1: writable by others than its owner</source>
        <translation>Переданный файл %1 отклонён: в него может писать не только владелец</translation>
    </message>
    <message>
        <source>Refused staged file %1: larger than %2 bytes</source>
        <translation>Переданный файл %1 отклонён: больше %2 байт</translation>
    </message>
    <message>
        <source>Refused value of &quot;%1&quot;: not a file name</source>
        <translation>Значение «%1» отклонено: это не имя файла</translation>
    </message>
    <message>
        <source>Refused value of &quot;%1&quot;: not a list of file names</source>
        <translation>Значение «%1» отклонено: это не список имён файлов</translation>
    </message>
    <message>
        <source>Refused file name &quot;%1&quot;: listed twice</source>
        <translation>Имя файла «%1» отклонено: указано дважды</translation>
    </message>
    <message>
        <source>Refused staging directory %1: %2</source>
        <translation>Промежуточный каталог %1 отклонён: %2</translation>
    </message>
    <message>
        <source>Refused staged file %1: not a regular file, a symbolic link</source>
        <translation>Переданный файл %1 отклонён: это не обычный файл, а символическая ссылка</translation>
    </message>
    <message>
        <source>Refused staged file %1: %2</source>
        <translation>Переданный файл %1 отклонён: %2</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <translation>больше %1 байт</translation>
    </message>
    <message>
        <source>Unable to open the folder %1: %2</source>
        <translation>Не удалось открыть каталог %1: %2</translation>
    </message>
    <message>
        <source>Unable to install %1 as %2: %3</source>
        <translation>Не удалось установить %1 как %2: %3</translation>
    </message>
    <message>
        <source>Refused user name &quot;%1&quot;: not in the system&apos;s character encoding</source>
        <translation>Имя пользователя «%1» отклонено: оно не в кодировке системы</translation>
    </message>
    <message>
        <source>Refused value of &quot;%1&quot;: not a request token</source>
        <translation>Значение «%1» отклонено: это не токен запроса</translation>
    </message>
    <message>
        <source>Refused value of &quot;%1&quot;: not true or false</source>
        <translation>Значение «%1» отклонено: это не true и не false</translation>
    </message>
    <message>
        <source>The privileged helper is busy with another change, and nothing of this one was saved. Try again in a moment.</source>
        <translation>Привилегированный помощник занят другим изменением, из этого изменения ничего не сохранено. Повторите попытку чуть позже.</translation>
    </message>
</context>
<context>
    <name>KeldHelpMenu</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>&amp;О программе %1</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>О &amp;Qt</translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1&lt;/h3&gt;&lt;p&gt;Version %2&lt;/p&gt;&lt;p&gt;%3&lt;/p&gt;</source>
        <translation>&lt;h3&gt;%1&lt;/h3&gt;&lt;p&gt;Версия %2&lt;/p&gt;&lt;p&gt;%3&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>О программе %1</translation>
    </message>
</context>
<context>
    <name>LineProblem</name>
    <message>
        <source>The line holds a NUL byte; what follows it is dropped</source>
        <translation>Строка содержит байт NUL; всё, что за ним, отбрасывается</translation>
    </message>
    <message>
        <source>The line is not valid UTF-8; the invalid bytes are read as replacement characters</source>
        <translation>Строка — не корректный UTF-8; неверные байты читаются как символы замены</translation>
    </message>
    <message>
        <source>Incorrect marker format string &apos;%1&apos;!</source>
        <translation>Неверный формат строки маркировки «%1»!</translation>
    </message>
    <message>
        <source>Unknown page type &apos;%1&apos;!</source>
        <translation>Неизвестный тип страницы «%1»!</translation>
    </message>
    <message>
        <source>Unknown position &apos;%1&apos;!</source>
        <translation>Неизвестная позиция «%1»!</translation>
    </message>
    <message>
        <source>Setting &apos;%1&apos; has no value and is read as its default &apos;%2&apos;</source>
        <translation>У параметра «%1» нет значения, и он читается со значением по умолчанию «%2»</translation>
    </message>
    <message>
        <source>Setting &apos;%1&apos; is set again in line %2, whose value replaces this one</source>
        <translation>Параметр «%1» задан повторно в строке %2, и то значение заменяет это</translation>
    </message>
    <message>
        <source>Older marker line without an underline field: read with an empty one</source>
        <translation>Строка маркировки старого вида без поля подчёркивания: читается с пустым полем</translation>
    </message>
    <message>
        <source>Older variable name &apos;%1&apos; is read as &apos;%2&apos;</source>
        <translation>Старое имя переменной «%1» читается как «%2»</translation>
    </message>
    <message>
        <source>Marker variable line with %1 fields instead of 4 is skipped: &apos;%2&apos;</source>
        <translation>Строка переменной маркировки с числом полей %1 вместо 4 пропускается: «%2»</translation>
    </message>
    <message>
        <source>Marker variable without an attribute is left out when the list is saved: &apos;%1&apos;</source>
        <translation>Переменная маркировки без атрибута не попадёт в файл при сохранении списка: «%1»</translation>
    </message>
    <message>
        <source>The backslash in the name &apos;%1&apos; is removed</source>
        <translation>Обратная косая черта в названии «%1» удаляется</translation>
    </message>
    <message>
        <source>The backslash in the default value &apos;%1&apos; is removed</source>
        <translation>Обратная косая черта в значении по умолчанию «%1» удаляется</translation>
    </message>
    <message>
        <source>Request type &apos;%1&apos; is none of 0, 1 and 2 and is read as 0 (Hidden)</source>
        <translation>Тип запроса «%1» — не 0, 1 или 2 и читается как 0 (скрытая)</translation>
    </message>
    <message>
        <source>Style &apos;%1&apos; is none of normal, bold, italic and bolditalic</source>
        <translation>Начертание «%1» — не normal, не bold, не italic и не bolditalic</translation>
    </message>
    <message>
        <source>Size &apos;%1&apos; is not a number</source>
        <translation>Размер «%1» — не число</translation>
    </message>
    <message>
        <source>Size %1 is outside the sizes %2 to %3</source>
        <translation>Размер %1 вне допустимого диапазона от %2 до %3</translation>
    </message>
    <message>
        <source>Underline &apos;%1&apos; is neither empty nor &apos;underline&apos;</source>
        <translation>Подчёркивание «%1» — не пустое значение и не «underline»</translation>
    </message>
    <message>
        <source>The font family is empty</source>
        <translation>Гарнитура шрифта не указана</translation>
    </message>
    <message>
        <source>The line has fewer than the five fields style:size:underline:family:text</source>
        <translation>В строке меньше пяти полей начертание:размер:подчёркивание:гарнитура:текст</translation>
    </message>
    <message>
        <source>The line has no text</source>
        <translation>В строке нет текста</translation>
    </message>
    <message>
        <source>Element &apos;%1&apos; names no variable</source>
        <translation>В элементе «%1» не указано имя переменной</translation>
    </message>
    <message>
        <source>Element &apos;%1&apos; is never closed; the preview leaves it out</source>
        <translation>Элемент «%1» не закрыт; в предпросмотре он пропускается</translation>
    </message>
    <message>
        <source>Setting &apos;%1&apos; value &apos;%2&apos; is not a number and is read as 0</source>
        <translation>Значение «%2» параметра «%1» — не число и читается как 0</translation>
    </message>
    <message>
        <source>Setting &apos;%1&apos; value &apos;%2&apos; is neither 0 nor 1 and is read as 0 (off)</source>
        <translation>Значение «%2» параметра «%1» — не 0 и не 1 и читается как 0 (выключено)</translation>
    </message>
    <message>
        <source>Variable &apos;%1&apos; is neither built in nor requested in the variables file</source>
        <translation>Переменная «%1» не встроенная и не запрашивается в файле переменных</translation>
    </message>
    <message>
        <source>Attribute &apos;%1&apos; is requested again; line %2 already requests it</source>
        <translation>Атрибут «%1» запрашивается повторно; он уже запрашивается в строке %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Vozuzi Vedivo</source>
        <translation>Vozuzi Vedivo</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Настройки</translation>
    </message>
    <message>
        <source>Show main toolbar</source>
        <translation>Показывать основную панель инструментов</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Создать</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Открыть...</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open System Template</source>
        <translation>Открыть системный шаблон</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Со&amp;хранить</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Сохранить &amp;как...</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Save As System Template</source>
        <translation>Сохранить как системный шаблон</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Extra Marker Settings</source>
        <translation>Дополнительные параметры маркировки</translation>
    </message>
    <message>
        <source>Variable Request Settings</source>
        <translation>Запрашиваемые переменные</translation>
    </message>
    <message>
        <source>Variable Preview Settings</source>
        <translation>Значения переменных для предпросмотра</translation>
    </message>
    <message>
        <source>Install Font</source>
        <translation>Установить шрифт</translation>
    </message>
    <message>
        <source>Marking Setup Wizard</source>
        <translation>Мастер настройки маркировки</translation>
    </message>
    <message>
        <source>Vozuzi Vedivo[*]</source>
        <translation>Vozuzi Vedivo[*]</translation>
    </message>
    <message>
        <source>Failed to load template!</source>
        <translation>Не удалось загрузить шаблон!</translation>
    </message>
    <message>
        <source>Failed to load template from file %1</source>
        <translation>Не удалось загрузить шаблон из файла %1</translation>
    </message>
    <message>
        <source>[*] - Vozuzi Vedivo</source>
        <translation>[*] - Vozuzi Vedivo</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Несохранённые изменения</translation>
    </message>
    <message>
        <source>Save error!</source>
        <translation>Ошибка сохранения!</translation>
    </message>
    <message>
        <source>The operating system is running in the mode of mandatory integrity control. To modify system file, you should log in to the session under a high level of integrity.</source>
        <translation>Операционная система работает в режиме мандатного контроля целостности. Чтобы изменить системный файл, войдите в сеанс с высоким уровнем целостности.</translation>
    </message>
    <message>
        <source>Attention! Font family is not being accepted.</source>
        <translation>Внимание! Гарнитура шрифта не принята.</translation>
    </message>
    <message>
        <source>Unnamed.template</source>
        <translation>Безымянный.template</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Open Marker File</source>
        <translation>Открытие файла маркировки</translation>
    </message>
    <message>
        <source>All Files (*);;Marker Files (*.template)</source>
        <translation>Все файлы (*);;Файлы маркировки (*.template)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Unable to find system marker template. Check &lt;b&gt;varnel-cups&lt;/b&gt; installation</source>
        <translation>Системный шаблон маркировки не найден. Проверьте установку пакета &lt;b&gt;varnel-cups&lt;/b&gt;</translation>
    </message>
    <message>
        <source>File %1 is not writable!</source>
        <translation>Файл %1 недоступен для записи!</translation>
    </message>
    <message>
        <source>Failed to save template to file %1, error: %2</source>
        <translation>Не удалось сохранить шаблон в файл %1, ошибка: %2</translation>
    </message>
    <message>
        <source>Save Marker File As...</source>
        <translation>Сохранение файла маркировки</translation>
    </message>
    <message>
        <source>All Files (*);;Marker Template Files (*.template)</source>
        <translation>Все файлы (*);;Шаблоны маркировки (*.template)</translation>
    </message>
    <message>
        <source>File is busy</source>
        <translation>Файл занят</translation>
    </message>
    <message>
        <source>Marker can not be saved to file %1</source>
        <translation>Маркировку нельзя сохранить в файл %1</translation>
    </message>
    <message>
        <source>Failed to save template!</source>
        <translation>Не удалось сохранить шаблон!</translation>
    </message>
    <message>
        <source>Package Installation</source>
        <translation>Установка пакета</translation>
    </message>
    <message>
        <source>&lt;b&gt;fontforge-nox&lt;/b&gt; package should be installed. Proceed? &lt;br&gt;(Press &quot;Install Font&quot; after package installation again)</source>
        <translation>Нужно установить пакет &lt;b&gt;fontforge-nox&lt;/b&gt;. Продолжить?&lt;br&gt;(После установки пакета снова выберите «Установить шрифт»)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>There are unsaved changes in %1
Would you like to save them?</source>
        <translation>В шаблоне %1 есть несохранённые изменения.
Сохранить их?</translation>
    </message>
</context>
<context>
    <name>MarkerString</name>
    <message>
        <source>it holds a line break</source>
        <translation>она содержит перевод строки</translation>
    </message>
    <message>
        <source>it has fewer than the five fields style:size:underline:family:text</source>
        <translation>в ней меньше пяти полей начертание:размер:подчёркивание:гарнитура:текст</translation>
    </message>
</context>
<context>
    <name>MarkerVarEditor</name>
    <message>
        <source>Variable Request Settings</source>
        <translation>Запрашиваемые переменные</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Unable to open file &quot;%1&quot;. Error: %2</source>
        <translation>Не удалось открыть файл «%1». Ошибка: %2</translation>
    </message>
    <message>
        <source>Unable to write marker variables. Error: %1</source>
        <translation>Не удалось записать переменные маркировки. Ошибка: %1</translation>
    </message>
</context>
<context>
    <name>MarkerVarEditorPage</name>
    <message>
        <source>Marker Variables</source>
        <translation>Переменные маркировки</translation>
    </message>
    <message>
        <source>Variable request settings&lt;br&gt;&lt;b&gt;Attention!&lt;/b&gt; After changing marker variable list, you will also need to customize the marker template</source>
        <translation>Запрашиваемые при печати переменные&lt;br&gt;&lt;b&gt;Внимание!&lt;/b&gt; После изменения списка настройте и шаблон маркировки</translation>
    </message>
    <message>
        <source>Unable to open file &quot;%1&quot;. Error: %2</source>
        <translation>Не удалось открыть файл «%1». Ошибка: %2</translation>
    </message>
</context>
<context>
    <name>MarkerVarEditorWidget</name>
    <message>
        <source>Attribute</source>
        <translation>Атрибут</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Default Value</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Выше</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Ниже</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Row %1 cannot be saved: %2.</source>
        <translation>Строку %1 нельзя сохранить: %2.</translation>
    </message>
    <message>
        <source>Rows without an attribute are not saved. The name or default value typed in row %1 will be lost. Save anyway?</source>
        <translation>Строки без атрибута не сохраняются. Название или значение по умолчанию, введённое в строке %1, будет потеряно. Всё равно сохранить?</translation>
    </message>
    <message>
        <source>Variable Request Settings</source>
        <translation>Запрашиваемые переменные</translation>
    </message>
    <message>
        <source>Distribution list, addresses separated by &apos;^&apos;</source>
        <translation>Список рассылки, адреса через «^»</translation>
    </message>
    <message>
        <source>Inventory number</source>
        <translation>Инвентарный номер</translation>
    </message>
    <message>
        <source>Job owner phone</source>
        <translation>Телефон владельца задания</translation>
    </message>
    <message>
        <source>Workplace ID</source>
        <translation>Идентификатор рабочего места</translation>
    </message>
    <message>
        <source>Level name</source>
        <translation>Уровень конфиденциальности</translation>
    </message>
    <message>
        <source>Privacy reason</source>
        <translation>Основание для присвоения грифа</translation>
    </message>
    <message>
        <source>Marker user full name</source>
        <translation>Полное имя маркировщика</translation>
    </message>
    <message>
        <source>Job user full name</source>
        <translation>Полное имя владельца задания</translation>
    </message>
    <message>
        <source>Rows %1 and %2 both request the attribute &quot;%3&quot;; an attribute can be requested only once.</source>
        <translation>Строки %1 и %2 запрашивают один и тот же атрибут «%3»; каждый атрибут можно запрашивать только один раз.</translation>
    </message>
</context>
<context>
    <name>MarkerVariable</name>
    <message>
        <source>The attribute &quot;%1&quot; cannot begin with a blank</source>
        <translation>Атрибут «%1» не может начинаться с пробела</translation>
    </message>
    <message>
        <source>The attribute &quot;%1&quot; cannot contain &quot;%2&quot;</source>
        <translation>Атрибут «%1» не может содержать «%2»</translation>
    </message>
    <message>
        <source>The attribute &quot;%1&quot; cannot end with &quot;%2&quot;</source>
        <translation>Атрибут «%1» не может заканчиваться на «%2»</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Скрытая</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Обязательная</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Необязательная</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; cannot contain &quot;%2&quot;</source>
        <translation>Название «%1» не может содержать «%2»</translation>
    </message>
    <message>
        <source>The default value &quot;%1&quot; cannot contain &quot;%2&quot;</source>
        <translation>Значение по умолчанию «%1» не может содержать «%2»</translation>
    </message>
    <message>
        <source>The request type %1 is none of Hidden, Regular and Optional</source>
        <translation>Тип запроса %1 — не «Скрытая», не «Обязательная» и не «Необязательная»</translation>
    </message>
</context>
<context>
    <name>MarkerWidget</name>
    <message>
        <source>Extra Marker Settings</source>
        <translation>Дополнительные параметры маркировки</translation>
    </message>
    <message>
        <source>No marker selected</source>
        <translation>Маркер не выбран</translation>
    </message>
    <message>
        <source>Show Marker toolbar</source>
        <translation>Показывать панель маркировки</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Маркировка</translation>
    </message>
    <message>
        <source>Add marker with fixed position</source>
        <translation>Добавить маркер в фиксированной позиции</translation>
    </message>
    <message>
        <source>Add line</source>
        <translation>Добавить строку</translation>
    </message>
    <message>
        <source>Remove line</source>
        <translation>Удалить строку</translation>
    </message>
    <message>
        <source>Edit line</source>
        <translation>Изменить строку</translation>
    </message>
    <message>
        <source> pt</source>
        <translation> пт</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <source>Click here to change this text</source>
        <translation>Щёлкните здесь, чтобы изменить текст</translation>
    </message>
    <message>
        <source>Move line</source>
        <translation>Перемещение строки</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Строка %1: %2</translation>
    </message>
    <message>
        <source>Lines left out</source>
        <translation>Строки пропущены</translation>
    </message>
    <message>
        <source>Some lines of %1 cannot be read as they stand and are left out or changed. Saving the template writes it without what was lost.</source>
        <translation>Некоторые строки файла %1 не удаётся прочитать как есть, они пропущены или изменены. При сохранении шаблон будет записан без утраченного.</translation>
    </message>
    <message>
        <source>
... and %1 more.</source>
        <translation>
... и ещё %1.</translation>
    </message>
    <message>
        <source>Line not accepted</source>
        <translation>Строка не принята</translation>
    </message>
    <message>
        <source>A template cannot hold the line &quot;%1&quot;: %2.</source>
        <translation>Шаблон не может содержать строку «%1»: %2.</translation>
    </message>
    <message>
        <source>Change extra settings</source>
        <translation>Изменение дополнительных параметров</translation>
    </message>
    <message>
        <source>Move marker</source>
        <translation>Перемещение маркера</translation>
    </message>
    <message>
        <source>Position taken</source>
        <translation>Позиция занята</translation>
    </message>
    <message>
        <source>Another marker already stands at %1. This marker stays at %2.</source>
        <translation>В позиции %1 уже есть другой маркер. Этот маркер остаётся в позиции %2.</translation>
    </message>
    <message>
        <source>Add fixed marker</source>
        <translation>Добавление маркера в фиксированной позиции</translation>
    </message>
    <message>
        <source>Reading %1</source>
        <translation>Чтение файла %1</translation>
    </message>
</context>
<context>
    <name>MarkingModePage</name>
    <message>
        <source>Disabled (all users can print without marking)</source>
        <translation>Отключена (все пользователи печатают без маркировки)</translation>
    </message>
    <message>
        <source>Only the print operator can mark and print jobs</source>
        <translation>Маркировать и печатать задания может только оператор печати</translation>
    </message>
    <message>
        <source>Allow any user to mark and print own jobs</source>
        <translation>Любой пользователь может маркировать и печатать свои задания</translation>
    </message>
    <message>
        <source>Allow any user to set MAC attributes of the own jobs</source>
        <translation>Любой пользователь может задавать мандатные атрибуты своих заданий</translation>
    </message>
    <message>
        <source>Restore default configuration</source>
        <translation>Восстановить конфигурацию по умолчанию</translation>
    </message>
    <message>
        <source>Marking Mode</source>
        <translation>Режим маркировки</translation>
    </message>
    <message>
        <source>Select Marking Mode</source>
        <translation>Выберите режим маркировки</translation>
    </message>
</context>
<context>
    <name>MarkingSetupWizard</name>
    <message>
        <source>Unable to read the default configuration &quot;%1&quot;. Error: %2
Nothing has been changed.</source>
        <translation>Не удалось прочитать конфигурацию по умолчанию «%1». Ошибка: %2
Ничего не изменено.</translation>
    </message>
    <message>
        <source>Marking Setup Wizard</source>
        <translation>Мастер настройки маркировки</translation>
    </message>
    <message>
        <source>Show changes…</source>
        <translation>Показать изменения…</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Unable to update CUPS configuration. Error: %1</source>
        <translation>Не удалось обновить конфигурацию CUPS. Ошибка: %1</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>The pages show the initial values, because %1 does not exist.</source>
        <translation>На страницах мастера показаны начальные значения, так как файла %1 нет.</translation>
    </message>
    <message>
        <source>The pages show the initial values, because %1 cannot be read: %2.</source>
        <translation>На страницах мастера показаны начальные значения, так как файл %1 не удаётся прочитать: %2.</translation>
    </message>
    <message>
        <source>The pages show the initial values, because %1 was not written by this wizard.</source>
        <translation>На страницах мастера показаны начальные значения, так как файл %1 записан не этим мастером.</translation>
    </message>
    <message>
        <source>The pages show the configuration in %1, as this wizard wrote it.</source>
        <translation>На страницах мастера показана конфигурация из файла %1, записанная этим мастером.</translation>
    </message>
    <message>
        <source>%1 %2 becomes %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>Finish changes how CUPS listens and authenticates: %1.</source>
        <translation>По кнопке «Завершить» изменятся сетевые параметры и проверка подлинности CUPS: %1.</translation>
    </message>
</context>
<context>
    <name>PagePainter</name>
    <message>
        <source>Lines not shown: %1</source>
        <translation>Не показано строк: %1</translation>
    </message>
</context>
<context>
    <name>PageTypeListModel</name>
    <message>
        <source>First Page Only</source>
        <translation>Только первая страница</translation>
    </message>
    <message>
        <source>Last Page Only</source>
        <translation>Только последняя страница</translation>
    </message>
    <message>
        <source>Any Other Page</source>
        <translation>Остальные страницы</translation>
    </message>
    <message>
        <source>Fonarik Page</source>
        <translation>Страница «фонарика»</translation>
    </message>
    <message>
        <source>Fonarik Page (&gt; %1 copies)</source>
        <translation>Страница «фонарика» (&gt; %1 экз.)</translation>
    </message>
</context>
<context>
    <name>PageWidget</name>
    <message>
        <source>Target position isn&apos;t empty! Overwrite?</source>
        <translation>Целевая позиция занята! Заменить?</translation>
    </message>
</context>
<context>
    <name>PrivilegedRequest</name>
    <message>
        <source>The module that sends requests to the privileged helper could not be loaded: %1</source>
        <translation>Не удалось загрузить модуль, передающий запросы привилегированному помощнику: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>The changes were saved, but not everything took effect:
%1</source>
        <translation>Изменения сохранены, но применены не полностью:
%1</translation>
    </message>
    <message>
        <source>The privileged helper of keld-admin-marker is not installed on this system, so system files cannot be changed. Install the package keld-admin-marker, or, for a build of your own, run &quot;cmake --install&quot; on the build folder as root.</source>
        <translation>Привилегированный помощник keld-admin-marker не установлен в системе, поэтому системные файлы изменить нельзя. Установите пакет keld-admin-marker или, для собственной сборки, выполните от имени root «cmake --install» для каталога сборки.</translation>
    </message>
    <message>
        <source>Authorisation was refused: this account may not change the print system configuration.</source>
        <translation>В авторизации отказано: этой учётной записи нельзя изменять конфигурацию системы печати.</translation>
    </message>
    <message>
        <source>Authorisation was cancelled.</source>
        <translation>Авторизация отменена.</translation>
    </message>
    <message>
        <source>The privileged helper could not be reached or started, or it did not answer in time.</source>
        <translation>Привилегированный помощник недоступен, не запустился или не ответил вовремя.</translation>
    </message>
    <message>
        <source>The privileged helper is busy with another request. Try again later.</source>
        <translation>Привилегированный помощник занят другим запросом. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>The privileged helper failed without giving a reason (error code %1).</source>
        <translation>Привилегированный помощник завершился с ошибкой без объяснения причины (код ошибки %1).</translation>
    </message>
    <message>
        <source>The privileged helper is busy with another change and did not say whether this one was saved. Look at the system files before you try again.</source>
        <translation>Привилегированный помощник занят другим изменением и не сообщил, сохранено ли это. Проверьте системные файлы, прежде чем повторять попытку.</translation>
    </message>
</context>
<context>
    <name>QIODevice</name>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>RenderCommand</name>
    <message>
        <source>Wrong value &apos;%1&apos; for --page-type; allowed are: %2</source>
        <translation>Неверное значение «%1» для --page-type; допустимые значения: %2</translation>
    </message>
    <message>
        <source>Wrong value &apos;%1&apos; for --size; it takes WIDTHxHEIGHT in pixels, each from 1 to %2</source>
        <translation>Неверное значение «%1» для --size; нужно ШИРИНАxВЫСОТА в пикселях, каждое от 1 до %2</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>не удаётся прочитать: %1</translation>
    </message>
    <message>
        <source>font &apos;%1&apos; is drawn with &apos;%2&apos;</source>
        <translation>шрифт «%1» заменён шрифтом «%2»</translation>
    </message>
    <message>
        <source>cannot be written: %1</source>
        <translation>не удаётся записать: %1</translation>
    </message>
    <message>
        <source>%1: page type &apos;%2&apos;, %3x%4 pixels</source>
        <translation>%1: тип страницы «%2», %3x%4 пикс.</translation>
    </message>
    <message>
        <source>Only one template can be rendered at a time: &apos;%1&apos; is a second one</source>
        <translation>За один раз можно отрисовать только один шаблон: «%1» — уже второй</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;; the options are: %2</source>
        <translation>Неизвестный параметр «%1»; допустимые параметры: %2</translation>
    </message>
    <message>
        <source>Option %1 needs a value</source>
        <translation>Для параметра %1 требуется значение</translation>
    </message>
</context>
<context>
    <name>SelectPrintAdminPage</name>
    <message>
        <source>Print Administrator</source>
        <translation>Администратор печати</translation>
    </message>
    <message>
        <source>Select print administrators</source>
        <translation>Выберите администраторов печати</translation>
    </message>
</context>
<context>
    <name>SelectPrintOperatorPage</name>
    <message>
        <source>Print Operator</source>
        <translation>Оператор печати</translation>
    </message>
    <message>
        <source>Select print operators</source>
        <translation>Выберите операторов печати</translation>
    </message>
</context>
<context>
    <name>StringEditor</name>
    <message>
        <source>String Editor</source>
        <translation>Редактор строки маркировки</translation>
    </message>
    <message>
        <source>Marker String</source>
        <translation>Строка маркировки</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>Размер шрифта:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Начертание:</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Подчёркнутый</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Добавить после</translation>
    </message>
    <message>
        <source>Prepend</source>
        <translation>Добавить перед</translation>
    </message>
    <message>
        <source>Shift Left</source>
        <translation>Сдвинуть влево</translation>
    </message>
    <message>
        <source>Shift Right</source>
        <translation>Сдвинуть вправо</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>String Element</source>
        <translation>Элемент строки</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>Variable:</source>
        <translation>Переменная:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Текст:</translation>
    </message>
    <message>
        <source>Allows to print multiline variable values using &quot;^&quot; symbol as delimiter</source>
        <translation>Печатать значение переменной в несколько строк, разделяя их символом «^»</translation>
    </message>
    <message>
        <source>Multilne mode</source>
        <translation>Многострочный режим</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Переменная</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Сценарий</translation>
    </message>
    <message>
        <source>FreeIPA attribute</source>
        <translation>Атрибут FreeIPA</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Полужирный</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Курсив</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>Полужирный курсив</translation>
    </message>
    <message>
        <source>&quot;{&quot; and &quot;[&quot; cannot be typed here: they start a variable.</source>
        <translation>«{» и «[» здесь вводить нельзя: с них начинается переменная.</translation>
    </message>
    <message>
        <source>Element %1 names nothing. %2</source>
        <translation>Элемент %1 пуст. %2</translation>
    </message>
    <message>
        <source>The line cannot be kept: %1.</source>
        <translation>Строку нельзя сохранить: %1.</translation>
    </message>
    <message>
        <source>style &quot;%1&quot;</source>
        <translation>начертание «%1»</translation>
    </message>
    <message>
        <source>size &quot;%1&quot;</source>
        <translation>размер «%1»</translation>
    </message>
    <message>
        <source>underline &quot;%1&quot;</source>
        <translation>подчёркивание «%1»</translation>
    </message>
    <message>
        <source>Kept from the line until set above: %1.</source>
        <translation>Из исходной строки сохраняется, пока не задано выше: %1.</translation>
    </message>
    <message>
        <source>Left out: the element &quot;%1&quot; at the end is never closed.</source>
        <translation>Пропущено: элемент «%1» в конце строки не закрыт.</translation>
    </message>
    <message>
        <source>Choose one in the Variable list, or make it plain text.</source>
        <translation>Выберите значение в списке «Переменная» или смените тип на «Текст».</translation>
    </message>
    <message>
        <source>No script to choose: add a variable &quot;SCRIPT:&quot; and its path under Variable Preview Settings.</source>
        <translation>Нет сценариев для выбора: добавьте переменную «SCRIPT:» с путём к сценарию в окне «Значения переменных для предпросмотра».</translation>
    </message>
    <message>
        <source>No FreeIPA attribute to choose: add a variable &quot;FREEIPA:&quot; and its name under Variable Preview Settings.</source>
        <translation>Нет атрибутов FreeIPA для выбора: добавьте переменную «FREEIPA:» с именем атрибута в окне «Значения переменных для предпросмотра».</translation>
    </message>
    <message>
        <source>No variable to choose: add one under Variable Preview Settings.</source>
        <translation>Нет переменных для выбора: добавьте переменную в окне «Значения переменных для предпросмотра».</translation>
    </message>
</context>
<context>
    <name>UnifiedDiff</name>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>The program &quot;diff&quot; was not found.</source>
        <translation>Программа «diff» не найдена.</translation>
    </message>
    <message>
        <source>Unable to create a temporary folder: %1</source>
        <translation>Не удалось создать временный каталог: %1</translation>
    </message>
    <message>
        <source>Unable to run diff: %1</source>
        <translation>Не удалось запустить diff: %1</translation>
    </message>
    <message>
        <source>diff failed: %1</source>
        <translation>Ошибка diff: %1</translation>
    </message>
    <message>
        <source>%1 (current)</source>
        <translation>%1 (текущий)</translation>
    </message>
    <message>
        <source>%1 (new)</source>
        <translation>%1 (новый)</translation>
    </message>
</context>
<context>
    <name>Variables</name>
    <message>
        <source>Number of currently printed copy</source>
        <translation>Номер печатаемого экземпляра</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Job label</source>
        <translation>Метка задания</translation>
    </message>
    <message>
        <source>Level_1:Category_1</source>
        <translation>Уровень_1:Категория_1</translation>
    </message>
    <message>
        <source>Full job label</source>
        <translation>Полная метка задания</translation>
    </message>
    <message>
        <source>Level_1:Category_1:Low</source>
        <translation>Уровень_1:Категория_1:Низкий</translation>
    </message>
    <message>
        <source>Job level</source>
        <translation>Уровень конфиденциальности задания</translation>
    </message>
    <message>
        <source>Level_1</source>
        <translation>Уровень_1</translation>
    </message>
    <message>
        <source>Job integrity level</source>
        <translation>Уровень целостности задания</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкий</translation>
    </message>
    <message>
        <source>Job category name</source>
        <translation>Категория задания</translation>
    </message>
    <message>
        <source>Category_1</source>
        <translation>Категория_1</translation>
    </message>
    <message>
        <source>Current page</source>
        <translation>Текущая страница</translation>
    </message>
    <message>
        <source>Number of pages</source>
        <translation>Число страниц</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>Current page (continuous numbering between copies)</source>
        <translation>Текущая страница (сквозная нумерация по всем экземплярам)</translation>
    </message>
    <message>
        <source>Number of pages (including copies)</source>
        <translation>Число страниц (с учётом всех экземпляров)</translation>
    </message>
    <message>
        <source>Current date</source>
        <translation>Текущая дата</translation>
    </message>
    <message>
        <source>22.01.2018</source>
        <translation>22.01.2018</translation>
    </message>
    <message>
        <source>Current time</source>
        <translation>Текущее время</translation>
    </message>
    <message>
        <source>10:30:54</source>
        <translation>10:30:54</translation>
    </message>
    <message>
        <source>Distribution list</source>
        <translation>Список рассылки</translation>
    </message>
    <message>
        <source>address 1^address 2</source>
        <translation>адрес 1^адрес 2</translation>
    </message>
    <message>
        <source>Job number, assigned by printing operator</source>
        <translation>Номер задания, присвоенный оператором печати</translation>
    </message>
    <message>
        <source>001/X</source>
        <translation>001/X</translation>
    </message>
    <message>
        <source>Marker user name</source>
        <translation>Имя маркировщика</translation>
    </message>
    <message>
        <source>user</source>
        <translation>user</translation>
    </message>
    <message>
        <source>User&apos;s working phone number</source>
        <translation>Рабочий телефон пользователя</translation>
    </message>
    <message>
        <source>123-45-67</source>
        <translation>123-45-67</translation>
    </message>
    <message>
        <source>User&apos;s workstation name/ID</source>
        <translation>Имя или идентификатор рабочей станции пользователя</translation>
    </message>
    <message>
        <source>WORKSTATION-1</source>
        <translation>WORKSTATION-1</translation>
    </message>
    <message>
        <source>Degree of secrecy</source>
        <translation>Гриф секретности</translation>
    </message>
    <message>
        <source>Top secret</source>
        <translation>Совершенно секретно</translation>
    </message>
    <message>
        <source>Privacy reason (list item)</source>
        <translation>Основание для присвоения грифа (пункт перечня)</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>Marker user full name</source>
        <translation>Полное имя маркировщика</translation>
    </message>
    <message>
        <source>Jack The Printer</source>
        <translation>Иван Печатников</translation>
    </message>
    <message>
        <source>Job originating user full name</source>
        <translation>Полное имя владельца задания</translation>
    </message>
    <message>
        <source>John Smith</source>
        <translation>Пётр Иванов</translation>
    </message>
    <message>
        <source>Job name, given by user</source>
        <translation>Имя задания, заданное пользователем</translation>
    </message>
    <message>
        <source>Spreadsheet 1</source>
        <translation>Таблица 1</translation>
    </message>
    <message>
        <source>Total copies count</source>
        <translation>Число экземпляров</translation>
    </message>
    <message>
        <source>Job originating user name</source>
        <translation>Имя владельца задания</translation>
    </message>
</context>
<context>
    <name>VariablesDialog</name>
    <message>
        <source>Variable Preview Values</source>
        <translation>Значения переменных для предпросмотра</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Переменная</translation>
    </message>
    <message>
        <source>Preview Value</source>
        <translation>Значение для предпросмотра</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Built-in variables</source>
        <translation>Встроенные переменные</translation>
    </message>
    <message>
        <source>Custom variables</source>
        <translation>Пользовательские переменные</translation>
    </message>
</context>
<context>
    <name>WarningPage</name>
    <message>
        <source>Warning!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>This wizard sets up page marking in the CUPS print server.&lt;p&gt;When you press Finish, it replaces the scheduler configuration &lt;b&gt;/etc/cups/cupsd.conf&lt;/b&gt; and the marker variables file &lt;b&gt;/etc/cups/cups-marker-vars.conf&lt;/b&gt;, changes the members of the groups &lt;b&gt;lpadmin&lt;/b&gt; and &lt;b&gt;lpmac&lt;/b&gt;, and restarts CUPS. Jobs that are printing at that moment may be interrupted.&lt;p&gt;Nothing is changed before you press Finish.</source>
        <translation>Этот мастер настраивает маркировку страниц на сервере печати CUPS.&lt;p&gt;По кнопке «Завершить» он заменяет конфигурацию планировщика &lt;b&gt;/etc/cups/cupsd.conf&lt;/b&gt; и файл переменных маркировки &lt;b&gt;/etc/cups/cups-marker-vars.conf&lt;/b&gt;, изменяет состав групп &lt;b&gt;lpadmin&lt;/b&gt; и &lt;b&gt;lpmac&lt;/b&gt; и перезапускает CUPS. Задания, печатающиеся в этот момент, могут быть прерваны.&lt;p&gt;До нажатия кнопки «Завершить» ничего не изменяется.</translation>
    </message>
</context>
<context>
    <name>WizardAnswerOptions</name>
    <message>
        <source>Option %1 needs a value, one of: %2</source>
        <translation>Для параметра %1 требуется значение, одно из: %2</translation>
    </message>
    <message>
        <source>Wrong value &apos;%1&apos; for %2; allowed are: %3</source>
        <translation>Неверное значение «%1» для %2; допустимые значения: %3</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;; the options are: %2</source>
        <translation>Неизвестный параметр «%1»; допустимые параметры: %2</translation>
    </message>
    <message>
        <source>Option %1 takes no value</source>
        <translation>Параметр %1 не принимает значения</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Page marker setup utility for Keld&lt;p&gt;Allows to configure page marker layout and contents.</source>
        <translation>Программа настройки маркировки страниц для Keld&lt;p&gt;Позволяет настроить расположение и содержание маркировки.</translation>
    </message>
</context>
</TS>
