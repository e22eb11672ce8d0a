<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="ru">
<context>
    <name>AdvCalDlg</name>
    <message>
        <source>Advanced Calibration</source>
        <translation>Расширенная калибровка</translation>
    </message>
    <message>
        <source>Please verify that the lens cap is on.</source>
        <translation>Убедитесь, что на объектив надета крышка.</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>Усиление:</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Смещение:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
</context>
<context>
    <name>CalibrateDlg</name>
    <message>
        <source>Black Level Calibration</source>
        <translation>Калибровка уровня чёрного</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>Дополнительно...</translation>
    </message>
    <message>
        <source>NOTE: This will require the connection to be closed and reopened. Any images in memory will be lost.</source>
        <translation>ПРИМЕЧАНИЕ: потребуется закрыть и заново открыть соединение. Все изображения в памяти будут потеряны.</translation>
    </message>
    <message>
        <source>Do you want to proceed?</source>
        <translation>Продолжить?</translation>
    </message>
    <message>
        <source>Please confirm that you have lens cap on.</source>
        <translation>Подтвердите, что на объектив надета крышка.</translation>
    </message>
</context>
<context>
    <name>CamExplore</name>
    <message>
        <source>Delete the selected file from the camera?</source>
        <translation>Удалить выбранный файл с камеры?</translation>
    </message>
    <message>
        <source>Delete the %1 selected files from the camera?</source>
        <translation>Удалить выбранные файлы (%1) с камеры?</translation>
    </message>
    <message>
        <source>Format complete.</source>
        <translation>Форматирование завершено.</translation>
    </message>
    <message>
        <source>There was an error during format. Error code=%1</source>
        <translation>Ошибка при форматировании. Код ошибки=%1</translation>
    </message>
    <message>
        <source>Stills</source>
        <translation>Снимки</translation>
    </message>
    <message>
        <source>Stacks</source>
        <translation>Стеки</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>Explore</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Папки</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Извлечь</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Format..</source>
        <translation>Форматировать..</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Переместить</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Объединить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Convert to AVI when copying to PC.</source>
        <translation>Преобразовывать в AVI при копировании на ПК.</translation>
    </message>
    <message>
        <source>Use camera name when saving to PC.</source>
        <translation>Использовать имя камеры при сохранении на ПК.</translation>
    </message>
    <message>
        <source>Camera Explorer - SDCard</source>
        <translation>Проводник камеры - SD-карта</translation>
    </message>
    <message>
        <source>Camera Explorer - SSD</source>
        <translation>Проводник камеры - SSD</translation>
    </message>
    <message>
        <source>Camera Explorer - USB</source>
        <translation>Проводник камеры - USB</translation>
    </message>
    <message>
        <source>Camera Explorer - </source>
        <translation>Проводник камеры - </translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>Captures</source>
        <translation>Захваты</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Getting a file listing from the camera</source>
        <translation>Получение списка файлов с камеры</translation>
    </message>
    <message>
        <source>Retrieving listing for the STACKs folder</source>
        <translation>Получение списка папки STACKs</translation>
    </message>
    <message>
        <source>Retrieving listing for the VIDEOs folder</source>
        <translation>Получение списка папки VIDEOs</translation>
    </message>
    <message>
        <source>Retrieving listing for the CAPTUREs folder</source>
        <translation>Получение списка папки CAPTUREs</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>Не завершён</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>Камера сообщила об ошибке:
%1 (%2)</translation>
    </message>
    <message>
        <source>The camera's listing of %1 is %2 bytes long; listings longer than %3 bytes are not read, so this folder is shown empty.</source>
        <translation>Список %1 на камере имеет длину %2 байт; списки длиннее %3 байт не читаются, поэтому эта папка показана пустой.</translation>
    </message>
    <message>
        <source>Deleting Files...</source>
        <translation>Удаление файлов...</translation>
    </message>
    <message>
        <source>Converting to AVI</source>
        <translation>Преобразование в AVI</translation>
    </message>
    <message>
        <source>Received:</source>
        <translation>Получено:</translation>
    </message>
    <message>
        <source>Transferring images...</source>
        <translation>Передача изображений...</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera lists sizes or counts for it that no file has.</source>
        <translation>Невозможно скопировать %1: камера указывает для него размеры или количества, которых нет ни у одного файла.</translation>
    </message>
    <message>
        <source>Not enough free space on device (required:%1 free:%2)</source>
        <translation>Недостаточно свободного места на устройстве (требуется:%1 свободно:%2)</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>Папка назначения не поддерживает большие файлы (более 4GB).</translation>
    </message>
    <message>
        <source>Copied missed frame [%1]</source>
        <translation>Скопирован пропущенный кадр [%1]</translation>
    </message>
    <message>
        <source>Solid State Drive</source>
        <translation>Твердотельный накопитель</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB-флеш-накопитель</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD-карта</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>Форматирование носителя</translation>
    </message>
    <message>
        <source>Formatting will erase all data on the camera's %1</source>
        <translation>Форматирование сотрёт все данные на носителе камеры: %1</translation>
    </message>
    <message>
        <source>Eject Media</source>
        <translation>Извлечение носителя</translation>
    </message>
    <message>
        <source>Ejecting failed: %1.</source>
        <translation>Ошибка извлечения: %1.</translation>
    </message>
    <message>
        <source>Formatting failed: %1.</source>
        <translation>Ошибка форматирования: %1.</translation>
    </message>
    <message>
        <source>Format in progress. Please wait...</source>
        <translation>Выполняется форматирование. Подождите...</translation>
    </message>
    <message>
        <source>Choose Destination</source>
        <translation>Выбор места назначения</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>Путь...</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>Выберите папку для сохранения файлов</translation>
    </message>
    <message>
        <source>Unable to copy </source>
        <translation>Не удалось скопировать </translation>
    </message>
    <message>
        <source> to </source>
        <translation> в </translation>
    </message>
    <message>
        <source>Unable to access the selection information</source>
        <translation>Нет доступа к сведениям о выбранном</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera's share is not reachable from this computer.</source>
        <translation>Невозможно скопировать %1: общий ресурс камеры недоступен с этого компьютера.</translation>
    </message>
    <message>
        <source>%1 cannot be copied: on the camera's share it is a link (%2), which is not followed.</source>
        <translation>Невозможно скопировать %1: в общем ресурсе камеры это ссылка (%2), а ссылки не отслеживаются.</translation>
    </message>
    <message>
        <source>%1 cannot be copied: it is missing on the camera (%2 was not found).</source>
        <translation>Невозможно скопировать %1: он отсутствует на камере (%2 не найден).</translation>
    </message>
    <message>
        <source>Cancel in progress. Please wait...</source>
        <translation>Выполняется отмена. Подождите...</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>Путь загрузки (%1) не существует.</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>Ошибка конфигурации</translation>
    </message>
    <message>
        <source>  Preparing to load %1  </source>
        <translation>  Подготовка к загрузке %1  </translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>Загрузка файла CAP</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Источник:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>Загрузка раздела...</translation>
    </message>
    <message>
        <source>Only one partition can be selected when loading. Load Aborted.</source>
        <translation>При загрузке можно выбрать только один раздел. Загрузка прервана.</translation>
    </message>
    <message>
        <source>UNKNOWN cur_state[%1]</source>
        <translation>НЕИЗВЕСТНО cur_state[%1]</translation>
    </message>
    <message>
        <source>name: %1
</source>
        <translation>имя: %1
</translation>
    </message>
    <message>
        <source>status: %1
</source>
        <translation>состояние: %1
</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Завершён</translation>
    </message>
    <message>
        <source>time stamp: %1
</source>
        <translation>метка времени: %1
</translation>
    </message>
    <message>
        <source>width: %1
</source>
        <translation>ширина: %1
</translation>
    </message>
    <message>
        <source>height: %1
</source>
        <translation>высота: %1
</translation>
    </message>
    <message>
        <source>frame count: %1
</source>
        <translation>число кадров: %1
</translation>
    </message>
    <message>
        <source>fps: %1
</source>
        <translation>fps: %1
</translation>
    </message>
    <message>
        <source>codec: %1
</source>
        <translation>кодек: %1
</translation>
    </message>
    <message>
        <source>raw: %1
</source>
        <translation>raw: %1
</translation>
    </message>
    <message>
        <source>comment: %1
</source>
        <translation>комментарий: %1
</translation>
    </message>
    <message>
        <source>Capacity: %1GB </source>
        <translation>Ёмкость: %1GB </translation>
    </message>
    <message>
        <source>Capacity: %1MB </source>
        <translation>Ёмкость: %1MB </translation>
    </message>
    <message>
        <source>Capacity: %1KB </source>
        <translation>Ёмкость: %1KB </translation>
    </message>
    <message>
        <source>Free Space: %1GB </source>
        <translation>Свободно: %1GB </translation>
    </message>
    <message>
        <source>Free Space: %1MB </source>
        <translation>Свободно: %1MB </translation>
    </message>
    <message>
        <source>Free Space: %1KB </source>
        <translation>Свободно: %1KB </translation>
    </message>
    <message>
        <source>INodes: %1 </source>
        <translation>Inode: %1 </translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD-карта</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid frame range for it (frames %2 to %3, %4 frames).</source>
        <translation>Невозможно скопировать стек %1: камера не указывает для него допустимый диапазон кадров (кадры с %2 по %3, кадров: %4).</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists frames %2 to %3 for it but %4 frames; the listing does not agree with itself.</source>
        <translation>Невозможно скопировать стек %1: камера указывает для него кадры с %2 по %3, но число кадров %4; список противоречит сам себе.</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid capture range for it (%2 to %3).</source>
        <translation>Невозможно скопировать стек %1: камера не указывает для него допустимый диапазон захвата (с %2 по %3).</translation>
    </message>
    <message>
        <source>the camera does not support this command</source>
        <translation>камера не поддерживает эту команду</translation>
    </message>
    <message>
        <source>the camera did not accept the request</source>
        <translation>камера не приняла запрос</translation>
    </message>
    <message>
        <source>the camera does not know this command</source>
        <translation>камере неизвестна эта команда</translation>
    </message>
    <message>
        <source>the camera denied access (another computer may be controlling it)</source>
        <translation>камера отказала в доступе (возможно, ею управляет другой компьютер)</translation>
    </message>
    <message>
        <source>the camera is busy with another task</source>
        <translation>камера занята другой задачей</translation>
    </message>
    <message>
        <source>the camera's present configuration does not allow it</source>
        <translation>текущая конфигурация камеры этого не допускает</translation>
    </message>
    <message>
        <source>the camera reported an error</source>
        <translation>камера сообщила об ошибке</translation>
    </message>
    <message>
        <source>%1 (status 0x%2)</source>
        <translation>%1 (статус 0x%2)</translation>
    </message>
    <message>
        <source>Unable to delete %1</source>
        <translation>Не удалось удалить %1</translation>
    </message>
    <message>
        <source>The camera refused to list %1.</source>
        <translation>Камера отказалась выдать список %1.</translation>
    </message>
    <message>
        <source>Unable to make folder %1: %2</source>
        <translation>Не удалось создать папку %1: %2</translation>
    </message>
    <message>
        <source>Unable to copy %1 to %2: %3</source>
        <translation>Не удалось скопировать %1 в %2: %3</translation>
    </message>
</context>
<context>
    <name>CamUpdateDlg</name>
    <message>
        <source>Are you sure you want to update the camera?

Please make sure the update media is in the SDCARD slot. Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>Вы действительно хотите обновить камеру?

Убедитесь, что носитель с обновлением вставлен в слот SD-карты. Связь будет потеряна, и её нужно будет восстановить после завершения обновления.</translation>
    </message>
    <message>
        <source>Are you sure you want to update the camera?

Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>Вы действительно хотите обновить камеру?

Связь будет потеряна, и её нужно будет восстановить после завершения обновления.</translation>
    </message>
    <message>
        <source>Confirm Camera Update</source>
        <translation>Подтверждение обновления камеры</translation>
    </message>
    <message>
        <source>Update confirmation message</source>
        <translation>Сообщение о подтверждении обновления</translation>
    </message>
    <message>
        <source>Update Location</source>
        <translation>Источник обновления</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Update From Network</source>
        <translation>Обновить по сети</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>Начать обновление</translation>
    </message>
    <message>
        <source>Build SDCard</source>
        <translation>Создать SD-карту</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>The SD card builder runs on Windows; the package is in %1.</source>
        <translation>Программа создания SD-карты работает в Windows; пакет находится в %1.</translation>
    </message>
</context>
<context>
    <name>CameraActions</name>
    <message>
        <source>Actions</source>
        <translation>Действия</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Взвести</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>Взведите камеру, чтобы начать запись; снимите со взвода, чтобы остановить запись; отмените запуск, чтобы вернуться к живому видео.</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Запуск</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>Запустить камеру; запись продолжится до заполнения раздела.</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>Реальное время</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>Переключить удалённое приложение в режим живого видео.</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>Режим просмотра</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>Переключить удалённое приложение в режим просмотра.</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>Автосохранение</translation>
    </message>
    <message>
        <source>Autosave Mode</source>
        <translation>Режим автосохранения</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>Включить режим автосохранения.</translation>
    </message>
</context>
<context>
    <name>CameraDock</name>
    <message>
        <source>Found Cameras</source>
        <translation>Найденные камеры</translation>
    </message>
    <message>
        <source>Network Interface:</source>
        <translation>Сетевой интерфейс:</translation>
    </message>
    <message>
        <source>Stream On Connect</source>
        <translation>Поток при подключении</translation>
    </message>
    <message>
        <source>User Defined Name</source>
        <translation>Пользовательское имя</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>Маска подсети</translation>
    </message>
    <message>
        <source>Default Gateway</source>
        <translation>Шлюз по умолчанию</translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation>Производитель</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>Manufacture Info</source>
        <translation>Сведения о производстве</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <source>Protocol Version</source>
        <translation>Версия протокола</translation>
    </message>
    <message>
        <source>Bootloader Version</source>
        <translation>Версия загрузчика</translation>
    </message>
    <message>
        <source>FPGA Version</source>
        <translation>Версия FPGA</translation>
    </message>
    <message>
        <source>Sensor Version</source>
        <translation>Версия сенсора</translation>
    </message>
    <message>
        <source>&amp;Arrange By</source>
        <translation>&amp;Упорядочить по</translation>
    </message>
    <message>
        <source>Searching for cameras...</source>
        <translation>Поиск камер...</translation>
    </message>
    <message>
        <source>Find Cameras</source>
        <translation>Найти камеры</translation>
    </message>
    <message>
        <source>A network adapter must be selected</source>
        <translation>Необходимо выбрать сетевой адаптер</translation>
    </message>
    <message>
        <source>Please close the window before trying to clear the camera.</source>
        <translation>Закройте окно, прежде чем удалять камеру из списка.</translation>
    </message>
    <message>
        <source>Add &amp;Column</source>
        <translation>Добавить &amp;столбец</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Очистить всё</translation>
    </message>
    <message>
        <source>Packet Delay (%1us)...</source>
        <translation>Задержка пакетов (%1us)...</translation>
    </message>
    <message>
        <source>Change IP Address...</source>
        <translation>Изменить IP-адрес...</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>Открыть консоль</translation>
    </message>
    <message>
        <source>Packet Delay</source>
        <translation>Задержка пакетов</translation>
    </message>
    <message>
        <source>Enter delay (microseconds):</source>
        <translation>Введите задержку (микросекунды):</translation>
    </message>
</context>
<context>
    <name>CameraInfo</name>
    <message>
        <source>Idle</source>
        <translation>Простой</translation>
    </message>
    <message>
        <source>Live Video</source>
        <translation>Живое видео</translation>
    </message>
    <message>
        <source>Armed</source>
        <translation>Взведена</translation>
    </message>
    <message>
        <source>Triggered</source>
        <translation>Запущена</translation>
    </message>
    <message>
        <source>Video Review</source>
        <translation>Просмотр видео</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>Автосохранение</translation>
    </message>
    <message>
        <source>Dearming</source>
        <translation>Снятие со взвода</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Выключение</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>Сведения о камере</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Display Rate:</source>
        <translation>Частота отображения:</translation>
    </message>
    <message>
        <source>In Group</source>
        <translation>В группе</translation>
    </message>
    <message>
        <source>The camera is in a group.</source>
        <translation>Камера входит в группу.</translation>
    </message>
    <message>
        <source>ROI:</source>
        <translation>ROI:</translation>
    </message>
    <message>
        <source>FPS:</source>
        <translation>FPS:</translation>
    </message>
    <message>
        <source>EXP:</source>
        <translation>ЭКСП:</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>Усиление:</translation>
    </message>
    <message>
        <source>Trig Pos:</source>
        <translation>Поз. триг.:</translation>
    </message>
    <message>
        <source>Used Buffers:</source>
        <translation>Занято буферов:</translation>
    </message>
    <message>
        <source>IRIG Locked</source>
        <translation>IRIG синхронизирован</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Время:</translation>
    </message>
    <message>
        <source>Markers:</source>
        <translation>Маркеры:</translation>
    </message>
    <message>
        <source>Sync:</source>
        <translation>Синхр.:</translation>
    </message>
    <message>
        <source>Time Source:</source>
        <translation>Источник времени:</translation>
    </message>
    <message>
        <source>Stop streaming video from the camera</source>
        <translation>Остановить видеопоток с камеры</translation>
    </message>
    <message>
        <source>Start streaming video from the camera</source>
        <translation>Запустить видеопоток с камеры</translation>
    </message>
    <message>
        <source>The Battery is Disconnected</source>
        <translation>Аккумулятор отключён</translation>
    </message>
    <message>
        <source>Battery Reads %1%</source>
        <translation>Заряд аккумулятора %1%</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Внутренний</translation>
    </message>
    <message>
        <source>1PPF</source>
        <translation>1PPF</translation>
    </message>
    <message>
        <source>1PPS</source>
        <translation>1PPS</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>[Live Feed]</source>
        <translation>[Живое видео]</translation>
    </message>
</context>
<context>
    <name>CameraLogDock</name>
    <message>
        <source>Range</source>
        <translation>Диапазон</translation>
    </message>
    <message>
        <source>Use Days</source>
        <translation>По дням</translation>
    </message>
    <message>
        <source>Use Dates</source>
        <translation>По датам</translation>
    </message>
    <message>
        <source>Starting:</source>
        <translation>Начало:</translation>
    </message>
    <message>
        <source>Ending:</source>
        <translation>Конец:</translation>
    </message>
    <message>
        <source>Sync To Now</source>
        <translation>Синхронизировать с текущим</translation>
    </message>
    <message>
        <source>System Log Options</source>
        <translation>Параметры системного журнала</translation>
    </message>
    <message>
        <source>Real-time</source>
        <translation>В реальном времени</translation>
    </message>
    <message>
        <source>Check if want real-time log entries to continue to display.</source>
        <translation>Отметьте, чтобы записи журнала продолжали отображаться в реальном времени.</translation>
    </message>
    <message>
        <source>All Entries</source>
        <translation>Все записи</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Log Level:</source>
        <translation>Уровень журнала:</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Перенос строк</translation>
    </message>
    <message>
        <source>Search Log...</source>
        <translation>Поиск в журнале...</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>&amp;Сохранить журнал...</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>Системные журналы</translation>
    </message>
</context>
<context>
    <name>CameraLogSearchDialog</name>
    <message>
        <source>Find what:</source>
        <translation>Найти:</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Найти далее</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>С учётом регистра</translation>
    </message>
    <message>
        <source>Find Whole Word</source>
        <translation>Слово целиком</translation>
    </message>
    <message>
        <source>Wrap around</source>
        <translation>Циклический поиск</translation>
    </message>
    <message>
        <source>Search Direction</source>
        <translation>Направление поиска</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
</context>
<context>
    <name>CameraLogs</name>
    <message>
        <source>Emergency</source>
        <translation>Авария</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Критическая</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Уведомление</translation>
    </message>
    <message>
        <source>Informational</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Отладка</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>Системные журналы</translation>
    </message>
    <message>
        <source>%1 For %2 [%3]</source>
        <translation>%1 для %2 [%3]</translation>
    </message>
    <message>
        <source>%1 For %2 [local]</source>
        <translation>%1 для %2 [локально]</translation>
    </message>
    <message>
        <source>Log Level</source>
        <translation>Уровень журнала</translation>
    </message>
    <message>
        <source>Filter Options</source>
        <translation>Параметры фильтра</translation>
    </message>
    <message>
        <source>Camera Log Search</source>
        <translation>Поиск в журнале камеры</translation>
    </message>
    <message>
        <source>Unable to find "%1" in the log.</source>
        <translation>«%1» не найдено в журнале.</translation>
    </message>
    <message>
        <source>Please enter a string to find.</source>
        <translation>Введите строку для поиска.</translation>
    </message>
    <message>
        <source>Factory Save Log Data</source>
        <translation>Сохранить заводские данные журнала</translation>
    </message>
    <message>
        <source>Log File (*.log *.txt)</source>
        <translation>Файл журнала (*.log *.txt)</translation>
    </message>
    <message>
        <source>Error Opening Log File</source>
        <translation>Ошибка открытия файла журнала</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>Не удалось открыть %1, ошибка=%2</translation>
    </message>
</context>
<context>
    <name>CameraMDI</name>
    <message>
        <source>Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you want to Arm the camera?</source>
        <translation>Взвод камеры приведёт к безвозвратной потере записанного видео.

Вы действительно хотите взвести камеру?</translation>
    </message>
    <message>
        <source>There are %1 unsaved partitions. Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you wish to ARM the camera?</source>
        <translation>Несохранённых разделов: %1. Взвод камеры приведёт к безвозвратной потере записанного видео.

Вы действительно хотите ВЗВЕСТИ камеру?</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit Video Capture so you can Review or Save the recording.
  * 'Cancel' to remain in Video Capture, where you can use the Trigger button to run and pause (ROC) or to capture a burst (BROC).
</source>
        <translation>Вы действительно хотите выйти из видеозахвата? Вы можете выбрать: 
  * «Да» — выйти из видеозахвата, чтобы просмотреть или сохранить запись.
  * «Отмена» — остаться в видеозахвате, где кнопкой «Запуск» можно запускать и приостанавливать запись (ROC) или записывать серию (BROC).
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to retain the current session,  
  * 'No' to discard the current session, or  
  * 'Cancel' to keep recording.
</source>
        <translation>Вы действительно хотите выйти из видеозахвата? Вы можете выбрать: 
  * «Да» — сохранить текущий сеанс,  
  * «Нет» — отбросить текущий сеанс, или  
  * «Отмена» — продолжить запись.
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit the empty video capture, or  
  * 'Cancel' to keep recording.
</source>
        <translation>Вы действительно хотите выйти из видеозахвата? Вы можете выбрать: 
  * «Да» — выйти из пустого видеозахвата, или  
  * «Отмена» — продолжить запись.
</translation>
    </message>
    <message>
        <source>Factory Black Level Calibration</source>
        <translation>Заводская калибровка уровня чёрного</translation>
    </message>
    <message>
        <source>Factory PRNU Calibration</source>
        <translation>Заводская калибровка PRNU</translation>
    </message>
    <message>
        <source>Black Level Calibration</source>
        <translation>Калибровка уровня чёрного</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, gray image.&lt;br&gt;2) You are using the lowest 8-bits.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are between 50-75% full scale under sampling conditions.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a factory black level calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>Предполагается, что:&lt;br&gt;1) камера направлена на равномерно освещённое серое поле;&lt;br&gt;2) используются младшие 8 бит;&lt;br&gt;3) источник света стабилен (т. е. НЕ люминесцентный!);&lt;br&gt;4) вы проверили, что средние значения пикселей в условиях измерения составляют 50–75 % полной шкалы.&lt;br&gt;&lt;br&gt;Вы действительно хотите выполнить заводскую калибровку уровня чёрного?&lt;br&gt;Потребуется закрыть и заново открыть соединение. Продолжить?</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, almost saturated image.&lt;br&gt;2) You are using the full bit-depth of your sensor.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are approximately 80% full scale under sampling conditions.&lt;br&gt;5) You have performed a black-frame calibration with the current settings.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a PRNU calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>Предполагается, что:&lt;br&gt;1) камера направлена на равномерно освещённое, почти насыщенное поле;&lt;br&gt;2) используется полная разрядность сенсора;&lt;br&gt;3) источник света стабилен (т. е. НЕ люминесцентный!);&lt;br&gt;4) вы проверили, что средние значения пикселей в условиях измерения составляют около 80 % полной шкалы;&lt;br&gt;5) вы выполнили калибровку по чёрному кадру с текущими настройками.&lt;br&gt;&lt;br&gt;Вы действительно хотите выполнить калибровку PRNU?&lt;br&gt;Потребуется закрыть и заново открыть соединение. Продолжить?</translation>
    </message>
    <message>
        <source>Select the RED stack to use for PRNU calibration</source>
        <translation>Выберите КРАСНЫЙ стек для калибровки PRNU</translation>
    </message>
    <message>
        <source>Select the GREEN stack to use for PRNU calibration</source>
        <translation>Выберите ЗЕЛЁНЫЙ стек для калибровки PRNU</translation>
    </message>
    <message>
        <source>Select the BLUE stack to use for PRNU calibration</source>
        <translation>Выберите СИНИЙ стек для калибровки PRNU</translation>
    </message>
    <message>
        <source>The PRNU stack list is too long: the camera takes at most %1 bytes.</source>
        <translation>Список стеков PRNU слишком длинный: камера принимает не более %1 байт.</translation>
    </message>
    <message>
        <source>Camera is calibrating...please wait.</source>
        <translation>Калибровка камеры... подождите.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>The camera refused the command: %1</source>
        <translation>Камера отклонила команду: %1</translation>
    </message>
    <message>
        <source>Unable to lock the camera. Make sure someone else is not already connected.</source>
        <translation>Не удалось заблокировать камеру. Убедитесь, что к ней не подключён кто-то другой.</translation>
    </message>
    <message>
        <source>Camera Upgrade</source>
        <translation>Обновление камеры</translation>
    </message>
    <message>
        <source>The camera reports that it failed during it's last upgrade attempt. Please create an upgrade disk using a different SDCard and try again.</source>
        <translation>Камера сообщает, что последняя попытка обновления завершилась неудачно. Создайте диск обновления на другой SD-карте и повторите попытку.</translation>
    </message>
    <message>
        <source>Camera Boot Problem</source>
        <translation>Проблема загрузки камеры</translation>
    </message>
    <message>
        <source>The camera reports that it disconnected from the head unexpectedly. Please verify that the connection is secure before proceeding.</source>
        <translation>Камера сообщает о неожиданном отключении от головного блока. Прежде чем продолжить, проверьте надёжность соединения.</translation>
    </message>
    <message>
        <source>The camera reported an error arming the camera.</source>
        <translation>Камера сообщила об ошибке при взводе.</translation>
    </message>
    <message>
        <source>The error code is %1 (%2)</source>
        <translation>Код ошибки: %1 (%2)</translation>
    </message>
    <message>
        <source>The camera reported an error.</source>
        <translation>Камера сообщила об ошибке.</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to Live View.</source>
        <translation>Не удалось переключить камеру в режим живого видео.</translation>
    </message>
    <message>
        <source>The camera was unable to arm the camera.</source>
        <translation>Не удалось взвести камеру.</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to state %1.</source>
        <translation>Не удалось переключить камеру в состояние %1.</translation>
    </message>
    <message>
        <source>The camera at %1 answered incompletely: it returned %2 of the %3 registers read when it is opened. It does not seem to be a camera Selvane can control.</source>
        <translation>Камера по адресу %1 ответила не полностью: при открытии она вернула %2 из %3 считываемых регистров. По-видимому, Selvane не может управлять этой камерой.</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>Ошибка загрузки необработанных метаданных: не удалось передать весь объём данных.</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>Обработка маркеров событий</translation>
    </message>
    <message>
        <source>Searching for event markers...</source>
        <translation>Поиск маркеров событий...</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>Отменить поиск</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>Превышено максимальное число маркеров событий.
Уточните критерии или проверьте конфигурацию оборудования.</translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>Загрузка файла CAP</translation>
    </message>
    <message>
        <source>Select A CAP File to Load to the Camera</source>
        <translation>Выберите файл CAP для загрузки в камеру</translation>
    </message>
    <message>
        <source>CAP Files (*.cap)</source>
        <translation>Файлы CAP (*.cap)</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Источник:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>Загрузка раздела...</translation>
    </message>
    <message>
        <source>The %1 capture was unable to complete.</source>
        <translation>Захват %1 не удалось завершить.</translation>
    </message>
    <message>
        <source>%1 was likely cancelled or is in error.</source>
        <translation>Вероятно, %1 отменён или завершился с ошибкой.</translation>
    </message>
    <message>
        <source>The %1 capture lost access to the storage device.</source>
        <translation>Захват %1 потерял доступ к устройству хранения.</translation>
    </message>
    <message>
        <source>A camera server underflow error condition [%1] occurred, unsaved buffers[%2]</source>
        <translation>Ошибка опустошения буфера сервера камеры [%1], несохранённых буферов [%2]</translation>
    </message>
    <message>
        <source>Unable to remove leftover recording data:
[</source>
        <translation>Не удалось удалить оставшиеся данные записи:
[</translation>
    </message>
    <message>
        <source>The %1 capture was interrupted.</source>
        <translation>Захват %1 прерван.</translation>
    </message>
    <message>
        <source>

Partial recording data has been left in folder:
</source>
        <translation>

Частичные данные записи оставлены в папке:
</translation>
    </message>
    <message>
        <source>%1 Information</source>
        <translation>Сведения: %1</translation>
    </message>
    <message>
        <source>

Do you want to delete and clean up the partial %1 recording?</source>
        <translation>

Удалить частичную запись %1 и очистить данные?</translation>
    </message>
    <message>
        <source>Unable to remove partial recording data:
%1

The action could not be completed possibly because
another program is accessing the folder.</source>
        <translation>Не удалось удалить частичные данные записи:
%1

Действие не выполнено, возможно, потому что
другая программа обращается к папке.</translation>
    </message>
    <message>
        <source>An unrecognized %1 status [%2] was returned.</source>
        <translation>Получен нераспознанный статус %1 [%2].</translation>
    </message>
    <message>
        <source>Unable to prepare samba file access path.</source>
        <translation>Не удалось подготовить путь доступа к файлам Samba.</translation>
    </message>
    <message>
        <source>No samba file access path found.</source>
        <translation>Путь доступа к файлам Samba не найден.</translation>
    </message>
    <message>
        <source>Unable to open recording.</source>
        <translation>Не удалось открыть запись.</translation>
    </message>
    <message>
        <source>Confirm Camera Reboot</source>
        <translation>Подтверждение перезагрузки камеры</translation>
    </message>
    <message>
        <source>Are you sure you want to reboot the camera? Communication will be lost and will need to be reestablished.</source>
        <translation>Вы действительно хотите перезагрузить камеру? Связь будет потеряна, и её нужно будет восстановить.</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>Confirm Camera Power Down</source>
        <translation>Подтверждение выключения камеры</translation>
    </message>
    <message>
        <source>Are you sure you want to power down the camera? Communication will be lost.</source>
        <translation>Вы действительно хотите выключить камеру? Связь будет потеряна.</translation>
    </message>
    <message>
        <source>Power Down</source>
        <translation>Выключить</translation>
    </message>
    <message>
        <source>Camera Maintenance</source>
        <translation>Обслуживание камеры</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the Camera Configuration File</source>
        <translation>Выберите папку и имя файла для сохранения файла конфигурации камеры</translation>
    </message>
    <message>
        <source>Configuration File (*.cfg)</source>
        <translation>Файл конфигурации (*.cfg)</translation>
    </message>
    <message>
        <source>Config File</source>
        <translation>Файл конфигурации</translation>
    </message>
    <message>
        <source>The configuration of the camera [%1] could not be read completely; %2 is incomplete.</source>
        <translation>Не удалось полностью прочитать конфигурацию камеры [%1]; %2 — неполный.</translation>
    </message>
    <message>
        <source>Confirm Load Camera Configuration</source>
        <translation>Подтверждение загрузки конфигурации камеры</translation>
    </message>
    <message>
        <source>Are you sure you want to load the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>Вы действительно хотите загрузить конфигурацию камеры? Потребуется перезапуск камеры, что может занять около 2 минут.</translation>
    </message>
    <message>
        <source>Select A Configuration File to Load to the Camera</source>
        <translation>Выберите файл конфигурации для загрузки в камеру</translation>
    </message>
    <message>
        <source>Configuration Files (*.cfg)</source>
        <translation>Файлы конфигурации (*.cfg)</translation>
    </message>
    <message>
        <source>The configuration file is not compatible with this camera [%1]. Cannot update the camera's configuration.</source>
        <translation>Файл конфигурации несовместим с этой камерой [%1]. Невозможно обновить конфигурацию камеры.</translation>
    </message>
    <message>
        <source>the file could not be read (%1)</source>
        <translation>не удалось прочитать файл (%1)</translation>
    </message>
    <message>
        <source>Load Configuration</source>
        <translation>Загрузить конфигурацию</translation>
    </message>
    <message>
        <source>The configuration could not be loaded into the camera [%1]: %2. The camera's configuration was not changed.</source>
        <translation>Не удалось загрузить конфигурацию в камеру [%1]: %2. Конфигурация камеры не изменена.</translation>
    </message>
    <message>
        <source>Confirm Reset Camera Configuration</source>
        <translation>Подтверждение сброса конфигурации камеры</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>Вы действительно хотите сбросить конфигурацию камеры? Потребуется перезапуск камеры, что может занять около 2 минут.</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Сброс к заводским</translation>
    </message>
    <message>
        <source>the camera refused a block (%1)</source>
        <translation>камера отклонила блок (%1)</translation>
    </message>
    <message>
        <source>the camera did not acknowledge a block</source>
        <translation>камера не подтвердила приём блока</translation>
    </message>
    <message>
        <source>Errors occurred. Retrying download [%1 of %2].</source>
        <translation>Произошли ошибки. Повторная загрузка [%1 из %2].</translation>
    </message>
    <message>
        <source>Downloading per-frame metadata</source>
        <translation>Загрузка покадровых метаданных</translation>
    </message>
    <message>
        <source>Cancel Download</source>
        <translation>Отменить загрузку</translation>
    </message>
    <message>
        <source>Camera Network Problem</source>
        <translation>Сетевая проблема камеры</translation>
    </message>
    <message>
        <source>There were too many network related errors to download the metadata.</source>
        <translation>Слишком много сетевых ошибок для загрузки метаданных.</translation>
    </message>
    <message>
        <source>The camera refused to free a recording (%1).</source>
        <translation>Камера отказалась освободить запись (%1).</translation>
    </message>
    <message>
        <source>The camera still holds %1 recordings; freeing all recordings has stopped.</source>
        <translation>В камере ещё остаются записи (%1); освобождение всех записей остановлено.</translation>
    </message>
    <message>
        <source>The camera did not answer while its recordings were being freed.</source>
        <translation>Камера не ответила во время освобождения записей.</translation>
    </message>
    <message>
        <source>Free Recording</source>
        <translation>Освободить запись</translation>
    </message>
    <message>
        <source>The copy operations failed due to a timeout waiting for frames.</source>
        <translation>Операции копирования не выполнены: истекло время ожидания кадров.</translation>
    </message>
    <message>
        <source>&lt;p&gt;The last frame received was frame %1.</source>
        <translation>&lt;p&gt;Последний полученный кадр: %1.</translation>
    </message>
    <message>
        <source>&lt;p&gt;No frames have been received.</source>
        <translation>&lt;p&gt;Не получено ни одного кадра.</translation>
    </message>
    <message>
        <source>%1 refused to prepare the capture record (%2).</source>
        <translation>%1 отказалась подготовить запись о захвате (%2).</translation>
    </message>
    <message>
        <source>%1: the capture record download failed after %2 bytes.</source>
        <translation>%1: загрузка записи о захвате прервалась после %2 байт.</translation>
    </message>
    <message>
        <source>%1 sent a capture record of %2 bytes, not %3.</source>
        <translation>%1 отправила запись о захвате размером %2 байт вместо %3.</translation>
    </message>
    <message>
        <source>%1 did not answer the capture record request.</source>
        <translation>%1 не ответила на запрос записи о захвате.</translation>
    </message>
    <message>
        <source>%1 did not send the capture record (%2 bytes received).</source>
        <translation>%1 не отправила запись о захвате (получено байт: %2).</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>Обрезать запись</translation>
    </message>
    <message>
        <source>You cannot truncate from frame #%1!</source>
        <translation>Невозможно обрезать с кадра №%1!</translation>
    </message>
    <message>
        <source>Truncate erases from (and including) the current frame (#%1) to the end of the recording.

Proceed?</source>
        <translation>Обрезка удаляет кадры от текущего (№%1 включительно) до конца записи.

Продолжить?</translation>
    </message>
    <message>
        <source>%1 did not leave review; the recording was not truncated.</source>
        <translation>%1 не вышла из просмотра; запись не обрезана.</translation>
    </message>
    <message>
        <source>%1 refused to truncate the recording at frame #%2 (%3).</source>
        <translation>%1 отказалась обрезать запись на кадре №%2 (%3).</translation>
    </message>
    <message>
        <source>%1 refused to leave review (%2); the recording was not truncated.</source>
        <translation>%1 отказалась выйти из просмотра (%2); запись не обрезана.</translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
You can choose &lt;em&gt;Yes&lt;/em&gt; to free the entire recording or choose &lt;em&gt;Cancel&lt;/em&gt; to keep it. </source>
        <translation>&lt;em&gt;Освободить&lt;/em&gt; — безвозвратное удаление записи.
Выберите &lt;em&gt;Да&lt;/em&gt;, чтобы освободить всю запись, или &lt;em&gt;Отмена&lt;/em&gt;, чтобы сохранить её. </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes&lt;/em&gt; to free the current partition, or &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;Освободить&lt;/em&gt; — безвозвратное удаление записи.
Разделов с записями: %1. Выберите &lt;em&gt;Да&lt;/em&gt;, чтобы освободить текущий раздел, &lt;em&gt;Да для всех&lt;/em&gt;, чтобы освободить все разделы, или &lt;em&gt;Отмена&lt;/em&gt;, чтобы сохранить их все. </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;Освободить&lt;/em&gt; — безвозвратное удаление записи.
Разделов с записями: %1. Выберите &lt;em&gt;Да для всех&lt;/em&gt;, чтобы освободить все разделы, или &lt;em&gt;Отмена&lt;/em&gt;, чтобы сохранить их все. </translation>
    </message>
    <message>
        <source>The save could not start: the capture record was not received.</source>
        <translation>Не удалось начать сохранение: запись о захвате не получена.</translation>
    </message>
    <message>
        <source>%1 reports that it disconnected from the head unexpectedly.</source>
        <translation>%1 сообщает о неожиданном отключении от головного блока.</translation>
    </message>
    <message>
        <source>Autosave Settings...</source>
        <translation>Параметры автосохранения...</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>Настройка автосохранения...</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>Выключить автосохранение</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>Включить автосохранение</translation>
    </message>
    <message>
        <source>Sync-In Signal Suspended</source>
        <translation>Сигнал Sync-In приостановлен</translation>
    </message>
    <message>
        <source> for </source>
        <translation> на </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Camera Update Package</source>
        <translation>Пакет обновления камеры</translation>
    </message>
    <message>
        <source>Would you like to download the camera update package?</source>
        <translation>Загрузить пакет обновления камеры?</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>Выберите папку для сохранения пакета обновления</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>The file %1 is too large to be a camera configuration (%2 bytes, at most %3). Cannot update the camera's configuration.</source>
        <translation>Файл %1 слишком велик для конфигурации камеры (%2 байт, не более %3). Невозможно обновить конфигурацию камеры.</translation>
    </message>
</context>
<context>
    <name>CameraPreferences</name>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>JPEG Quality:</source>
        <translation>Качество JPEG:</translation>
    </message>
    <message>
        <source>Default Gamma</source>
        <translation>Гамма по умолчанию</translation>
    </message>
    <message>
        <source>External I/O</source>
        <translation>Внешние входы/выходы</translation>
    </message>
    <message>
        <source>Auto-download Metadata</source>
        <translation>Автозагрузка метаданных</translation>
    </message>
    <message>
        <source>Auto-playback in Review</source>
        <translation>Автовоспроизведение в просмотре</translation>
    </message>
</context>
<context>
    <name>CameraReview</name>
    <message>
        <source>Review Controls</source>
        <translation>Управление просмотром</translation>
    </message>
    <message>
        <source>Total Frames:</source>
        <translation>Всего кадров:</translation>
    </message>
    <message>
        <source>Start Clip</source>
        <translation>Начало клипа</translation>
    </message>
    <message>
        <source>Current Frame:</source>
        <translation>Текущий кадр:</translation>
    </message>
    <message>
        <source>End Clip</source>
        <translation>Конец клипа</translation>
    </message>
    <message>
        <source>Playback Rate:</source>
        <translation>Скорость воспроизведения:</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Add Chart</source>
        <translation>Добавить график</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>A-O</source>
        <translation>A-O</translation>
    </message>
    <message>
        <source>A-I</source>
        <translation>A-I</translation>
    </message>
    <message>
        <source>S-O</source>
        <translation>S-O</translation>
    </message>
    <message>
        <source>S-I</source>
        <translation>S-I</translation>
    </message>
    <message>
        <source>T-O</source>
        <translation>T-O</translation>
    </message>
    <message>
        <source>T-I</source>
        <translation>T-I</translation>
    </message>
    <message>
        <source>Jump To First</source>
        <translation>К первому</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>Перейти к первому кадру записи.</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>К последнему</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>Перейти к последнему кадру записи.</translation>
    </message>
    <message>
        <source>Jump To Previous Event</source>
        <translation>К предыдущему событию</translation>
    </message>
    <message>
        <source>Jump to the previous event marker.</source>
        <translation>Перейти к предыдущему маркеру события.</translation>
    </message>
    <message>
        <source>Jump To Next Event</source>
        <translation>К следующему событию</translation>
    </message>
    <message>
        <source>Jump to the next event marker.</source>
        <translation>Перейти к следующему маркеру события.</translation>
    </message>
    <message>
        <source>Time %1 sec</source>
        <translation>Время %1 с</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>Шаг назад</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>На один кадр назад.</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>Воспроизведение назад</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>Воспроизвести видео в обратном направлении.</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>Пауза/стоп</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>Приостановить/остановить воспроизведение видео.</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>Воспроизведение вперёд</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>Воспроизвести видео.</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Шаг вперёд</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>На один кадр вперёд.</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>К триггеру</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>Перейти к кадру триггера.</translation>
    </message>
    <message>
        <source>Jump To Time</source>
        <translation>Переход ко времени</translation>
    </message>
    <message>
        <source>Jump to a specific time in the video.</source>
        <translation>Переход к заданному моменту времени в видео.</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>Обрезать запись</translation>
    </message>
    <message>
        <source>No recording to review</source>
        <translation>Нет записи для просмотра</translation>
    </message>
</context>
<context>
    <name>CameraTelemetry</name>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Telemetry</source>
        <translation>Телеметрия</translation>
    </message>
    <message>
        <source>A10_Int</source>
        <translation>A10_Int</translation>
    </message>
    <message>
        <source>A10_Ext</source>
        <translation>A10_Ext</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Сенсор</translation>
    </message>
    <message>
        <source>NVMe</source>
        <translation>NVMe</translation>
    </message>
    <message>
        <source>FireFly</source>
        <translation>FireFly</translation>
    </message>
    <message>
        <source>EM2120</source>
        <translation>EM2120</translation>
    </message>
    <message>
        <source>FanCtrl</source>
        <translation>FanCtrl</translation>
    </message>
    <message>
        <source>PCIe</source>
        <translation>PCIe</translation>
    </message>
    <message>
        <source>EM2120_I</source>
        <translation>EM2120_I</translation>
    </message>
    <message>
        <source>EM2120_V</source>
        <translation>EM2120_V</translation>
    </message>
    <message>
        <source>Vext0</source>
        <translation>Vext0</translation>
    </message>
    <message>
        <source>Vext1</source>
        <translation>Vext1</translation>
    </message>
    <message>
        <source>Vcc</source>
        <translation>Vcc</translation>
    </message>
    <message>
        <source>Vccp</source>
        <translation>Vccp</translation>
    </message>
    <message>
        <source>Vccpt</source>
        <translation>Vccpt</translation>
    </message>
    <message>
        <source>Vcceram</source>
        <translation>Vcceram</translation>
    </message>
    <message>
        <source>adcgnd</source>
        <translation>adcgnd</translation>
    </message>
    <message>
        <source>FireFly_V</source>
        <translation>FireFly_V</translation>
    </message>
    <message>
        <source>FanTach</source>
        <translation>FanTach</translation>
    </message>
    <message>
        <source>FanPWM</source>
        <translation>FanPWM</translation>
    </message>
    <message>
        <source>Sensor_Alert</source>
        <translation>Sensor_Alert</translation>
    </message>
    <message>
        <source>PMBus_Alert</source>
        <translation>PMBus_Alert</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>Start Logging</source>
        <translation>Начать запись журнала</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <source>°F</source>
        <translation>°F</translation>
    </message>
    <message>
        <source>Save Log Data</source>
        <translation>Сохранить данные журнала</translation>
    </message>
    <message>
        <source>Log File (*.csv *.txt)</source>
        <translation>Файл журнала (*.csv *.txt)</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>Не удалось открыть %1, ошибка=%2</translation>
    </message>
    <message>
        <source>Stop Logging</source>
        <translation>Остановить запись</translation>
    </message>
    <message>
        <source>Error Opening File</source>
        <translation>Ошибка открытия файла</translation>
    </message>
</context>
<context>
    <name>CameraVideo</name>
    <message>
        <source>Add Overlay</source>
        <translation>Добавить наложение</translation>
    </message>
    <message>
        <source>Add an overlay object to the image.</source>
        <translation>Добавить объект наложения на изображение.</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Control Panel - </source>
        <translation>Панель управления - </translation>
    </message>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>Панель управления - нет камеры</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Закрепить</translation>
    </message>
</context>
<context>
    <name>CountdownDialog</name>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>%1 second</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 с</translation>
    </message>
</context>
<context>
    <name>CurveSettings</name>
    <message>
        <source>LUT Curve Settings</source>
        <translation>Параметры кривой LUT</translation>
    </message>
    <message>
        <source>You are about to overwrite Lookup Table #%1 on the camera. Do you want to continue?</source>
        <translation>Таблица преобразования №%1 в камере будет перезаписана. Продолжить?</translation>
    </message>
    <message>
        <source>LUT File (*.xml)</source>
        <translation>Файл LUT (*.xml)</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the LUT File</source>
        <translation>Выберите папку и имя файла для сохранения файла LUT</translation>
    </message>
    <message>
        <source>Select A LUT</source>
        <translation>Выбор LUT</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Destination LUT</source>
        <translation>Целевая LUT</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Описание:</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>Камера сообщила об ошибке:
%1 (%2)</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>Не удалось открыть файл %1: %2</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>Не удалось прочитать файл %1: %2</translation>
    </message>
    <message>
        <source>The file %1 is larger than a LUT file can be (%2 bytes).</source>
        <translation>Файл %1 больше, чем может быть файл LUT (%2 байт).</translation>
    </message>
    <message>
        <source>The file %1 is not a LUT file: %2</source>
        <translation>Файл %1 не является файлом LUT: %2</translation>
    </message>
    <message>
        <source>Load LUT File</source>
        <translation>Загрузить файл LUT</translation>
    </message>
    <message>
        <source>The file %1 holds no LUT (no lut_info element); no curve was changed.</source>
        <translation>Файл %1 не содержит LUT (нет элемента lut_info); ни одна кривая не изменена.</translation>
    </message>
    <message numerus="yes">
        <source>%n knot(s) of %1 lay outside the curve's range (input 0 to 1023, output 0 to 255) and were moved onto its edge.</source>
        <translation>
            <numerusform>Узлы из файла %1, лежавшие вне диапазона кривой (вход от 0 до 1023, выход от 0 до 255), перенесены на его границу; число узлов: %n.</numerusform>
            <numerusform>Узлы из файла %1, лежавшие вне диапазона кривой (вход от 0 до 1023, выход от 0 до 255), перенесены на его границу; число узлов: %n.</numerusform>
            <numerusform>Узлы из файла %1, лежавшие вне диапазона кривой (вход от 0 до 1023, выход от 0 до 255), перенесены на его границу; число узлов: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Preparing Gamma Curve and Histogram.  Please Wait...</source>
        <translation>Подготовка гамма-кривой и гистограммы.  Подождите...</translation>
    </message>
    <message>
        <source>Preparing RGB Curves and Histograms.  Please Wait...</source>
        <translation>Подготовка кривых RGB и гистограмм.  Подождите...</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Гамма</translation>
    </message>
</context>
<context>
    <name>DownloadFile</name>
    <message>
        <source>Unable to write the file to the disk: %1</source>
        <translation>Не удалось записать файл на диск: %1</translation>
    </message>
</context>
<context>
    <name>ExportDlg</name>
    <message>
        <source>Export Video</source>
        <translation>Экспорт видео</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Начало:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Конец:</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Output File:</source>
        <translation>Выходной файл:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Аргументы:</translation>
    </message>
    <message>
        <source>Transcoding Status: Waiting</source>
        <translation>Состояние перекодирования: ожидание</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Преобразовать</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Images are split across sub-folders. FFMPEG does not support this.</source>
        <translation>Изображения разбиты по подпапкам. FFMPEG это не поддерживает.</translation>
    </message>
    <message>
        <source>Input file not specified</source>
        <translation>Входной файл не указан</translation>
    </message>
    <message>
        <source>Output file not specified</source>
        <translation>Выходной файл не указан</translation>
    </message>
    <message>
        <source>There already exists a file called %1 in the current directory. Overwrite?</source>
        <translation>В текущей папке уже есть файл %1. Перезаписать?</translation>
    </message>
    <message>
        <source>The file %1 cannot be removed: %2</source>
        <translation>Не удалось удалить файл %1: %2</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the export process?</source>
        <translation>Вы действительно хотите отменить экспорт?</translation>
    </message>
    <message>
        <source>Save Video</source>
        <translation>Сохранить видео</translation>
    </message>
    <message>
        <source>Videos (*.avi *.mov *.mp4)</source>
        <translation>Видео (*.avi *.mov *.mp4)</translation>
    </message>
    <message>
        <source>Transcoding Status: Working...</source>
        <translation>Состояние перекодирования: выполняется...</translation>
    </message>
    <message>
        <source>Transcoding Status: Successful!</source>
        <translation>Состояние перекодирования: успешно!</translation>
    </message>
    <message>
        <source>Transcoding Status: Failed!</source>
        <translation>Состояние перекодирования: ошибка!</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 аварийно завершился.</translation>
    </message>
    <message>
        <source>%1 exited with code %2.</source>
        <translation>%1 завершился с кодом %2.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>Не удалось запустить %1: %2</translation>
    </message>
</context>
<context>
    <name>ForceIPDialog</name>
    <message>
        <source>Network Configuration</source>
        <translation>Настройка сети</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Статический</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-адрес:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>Маска сети:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Шлюз:</translation>
    </message>
    <message>
        <source>MAC Addr:</source>
        <translation>MAC-адрес:</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>Тип адреса:</translation>
    </message>
    <message>
        <source>Invalid Entry</source>
        <translation>Недопустимое значение</translation>
    </message>
    <message>
        <source>The MAC address must be six hexadecimal bytes.</source>
        <translation>MAC-адрес должен состоять из шести шестнадцатеричных байтов.</translation>
    </message>
</context>
<context>
    <name>FormatDlg</name>
    <message>
        <source>Ext2: Linux only (not compatible with Windows PC or Mac)</source>
        <translation>Ext2: только Linux (несовместим с ПК на Windows и Mac)</translation>
    </message>
    <message>
        <source>Ext4: Linux only, very fast for CAP files, slow for stacks</source>
        <translation>Ext4: только Linux, очень быстро для файлов CAP, медленно для стеков</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>Форматирование носителя</translation>
    </message>
    <message>
        <source>Volume Name:</source>
        <translation>Имя тома:</translation>
    </message>
    <message>
        <source>For example: "Backup" or "Video Files".</source>
        <translation>Например: «Backup» или «Видеофайлы».</translation>
    </message>
    <message>
        <source>Secure Erase:</source>
        <translation>Безопасное стирание:</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Securely erases the drive, but takes longer.</source>
        <translation>Надёжно стирает накопитель, но занимает больше времени.</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>FAT32: All systems, for small devices (slow)</source>
        <translation>FAT32: все системы, для небольших устройств (медленно)</translation>
    </message>
    <message>
        <source>NTFS: All systems (read-only on Mac), fastest for stacks</source>
        <translation>NTFS: все системы (на Mac только чтение), быстрее всего для стеков</translation>
    </message>
    <message>
        <source>exFAT: All systems, slow for stacks</source>
        <translation>exFAT: все системы, медленно для стеков</translation>
    </message>
    <message>
        <source>ZLR: Tervik Long Record streaming format only</source>
        <translation>ZLR: только потоковый формат Tervik Long Record</translation>
    </message>
    <message>
        <source>FAT32: For use with all systems and small devices</source>
        <translation>FAT32: для всех систем и небольших устройств</translation>
    </message>
</context>
<context>
    <name>HistoDock</name>
    <message>
        <source>Histogram</source>
        <translation>Гистограмма</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Hide statistics</source>
        <translation>Скрыть статистику</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Показать статистику</translation>
    </message>
    <message>
        <source>Copy Histogram Data</source>
        <translation>Копировать данные гистограммы</translation>
    </message>
    <message>
        <source>Copy Histogram Image</source>
        <translation>Копировать изображение гистограммы</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Zoom Reset</source>
        <translation>Сбросить масштаб</translation>
    </message>
    <message>
        <source>Set Zoom...</source>
        <translation>Задать масштаб...</translation>
    </message>
    <message>
        <source>Use camera's histogram</source>
        <translation>Гистограмма камеры</translation>
    </message>
    <message>
        <source>Use local histogram</source>
        <translation>Локальная гистограмма</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>Enter the Scale Factor</source>
        <translation>Введите коэффициент масштаба</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Масштаб:</translation>
    </message>
</context>
<context>
    <name>JournalDialogAsker</name>
    <message>
        <source>The camera at %1 is not known yet.

Its SSH host key (%2) has the fingerprint
%3

Trust this key and connect?</source>
        <translation>Камера по адресу %1 пока неизвестна.

Отпечаток её ключа хоста SSH (%2):
%3

Доверять этому ключу и подключиться?</translation>
    </message>
    <message>
        <source>Camera Host Key</source>
        <translation>Ключ хоста камеры</translation>
    </message>
    <message>
        <source>Camera Login</source>
        <translation>Вход на камеру</translation>
    </message>
    <message>
        <source>Password of %1 on the camera at %2:</source>
        <translation>Пароль пользователя %1 на камере %2:</translation>
    </message>
</context>
<context>
    <name>JournalLogin</name>
    <message>
        <source>The SSH host key of camera %1 at %2 is not the one on record, so the connection was refused: another device may be posing as the camera.

If the camera's key changed on purpose (new camera software, another camera at this address), remove the old key with

%3

then open System Logs again and accept the new key.</source>
        <translation>Ключ хоста SSH камеры %1 по адресу %2 не совпадает с сохранённым, поэтому подключение отклонено: возможно, другое устройство выдаёт себя за камеру.

Если ключ камеры изменился намеренно (новое ПО камеры, другая камера по этому адресу), удалите старый ключ командой

%3

затем снова откройте системные журналы и примите новый ключ.</translation>
    </message>
    <message>
        <source>Camera %1 at %2 refused the SSH login: the user name or the password is wrong.

Check the camera account in the preferences.</source>
        <translation>Камера %1 по адресу %2 отклонила вход по SSH: неверное имя пользователя или пароль.

Проверьте учётную запись камеры в настройках.</translation>
    </message>
    <message>
        <source>The SSH host key of camera %1 at %2 could not be checked against the known hosts file %3.</source>
        <translation>Не удалось проверить ключ хоста SSH камеры %1 по адресу %2 по файлу известных хостов %3.</translation>
    </message>
    <message>
        <source>No SSH connection could be made to camera %1 at %2.</source>
        <translation>Не удалось установить SSH-соединение с камерой %1 по адресу %2.</translation>
    </message>
    <message>
        <source>The SSH connection to camera %1 at %2 could not be set up.</source>
        <translation>Не удалось настроить SSH-соединение с камерой %1 по адресу %2.</translation>
    </message>
</context>
<context>
    <name>JumpDialog</name>
    <message>
        <source>Jump To Time</source>
        <translation>Переход ко времени</translation>
    </message>
    <message>
        <source>&amp;Absolute</source>
        <translation>&amp;Абсолютное</translation>
    </message>
    <message>
        <source>&amp;Relative</source>
        <translation>&amp;Относительное</translation>
    </message>
    <message>
        <source>Pre-trigger</source>
        <translation>До триггера</translation>
    </message>
    <message>
        <source>Post-trigger</source>
        <translation>После триггера</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Год</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Минута</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Секунда</translation>
    </message>
</context>
<context>
    <name>KX_JOURNALCTL::jcRemote</name>
    <message>
        <source>Unable to allocate the SSH object.</source>
        <translation>Не удалось создать объект SSH.</translation>
    </message>
    <message>
        <source>Establishing a connection to the remote host failed.</source>
        <translation>Не удалось установить соединение с удалённым хостом.</translation>
    </message>
    <message>
        <source>SSH Authentication on the remote host failed.</source>
        <translation>Ошибка аутентификации SSH на удалённом хосте.</translation>
    </message>
    <message>
        <source>Remote Host Identification has changed.</source>
        <translation>Идентификация удалённого хоста изменилась.</translation>
    </message>
    <message>
        <source>Key verification using your .ssh/known_hosts file failed.</source>
        <translation>Ошибка проверки ключа по файлу .ssh/known_hosts.</translation>
    </message>
    <message>
        <source>The camera's SSH host key was not accepted.</source>
        <translation>Ключ хоста SSH камеры не принят.</translation>
    </message>
    <message>
        <source>Unable to open an SSH channel.</source>
        <translation>Не удалось открыть канал SSH.</translation>
    </message>
</context>
<context>
    <name>KxSaver</name>
    <message>
        <source>Frame %1 has %2 bytes; the packed stream's %3x%4 frames of %5 bits have %6 bytes.</source>
        <translation>Кадр %1 содержит %2 байт; кадры упакованного потока %3x%4 по %5 бит содержат %6 байт.</translation>
    </message>
    <message>
        <source>Frame %1 is %2x%3 %4; the packed stream's frames are %5x%6 %7.</source>
        <translation>Кадр %1 имеет формат %2x%3 %4; кадры упакованного потока — %5x%6 %7.</translation>
    </message>
    <message>
        <source>Retried frame %1 is outside the save (%2 to %3).</source>
        <translation>Повторно запрошенный кадр %1 вне диапазона сохранения (%2–%3).</translation>
    </message>
    <message>
        <source>Unable to process lost frame in stream writer. [%1]</source>
        <translation>Не удалось обработать потерянный кадр при записи потока. [%1]</translation>
    </message>
    <message>
        <source>Writing encoded frame [%1] of [%2] to video.</source>
        <translation>Запись закодированного кадра [%1] из [%2] в видео.</translation>
    </message>
    <message>
        <source>An error occurred when saving the packed stream: framesAdded[%1] framesEncoded[%2] frameCount[%3]</source>
        <translation>Ошибка при сохранении упакованного потока: framesAdded[%1] framesEncoded[%2] frameCount[%3]</translation>
    </message>
    <message>
        <source>The disk %1 is full: %2 could not be written.</source>
        <translation>Диск %1 заполнен: не удалось записать %2.</translation>
    </message>
    <message>
        <source>JPEG Quality Factor .</source>
        <translation>Коэффициент качества JPEG .</translation>
    </message>
    <message>
        <source>Frame %1 is not a readable TIFF image.</source>
        <translation>Кадр %1 не является читаемым изображением TIFF.</translation>
    </message>
    <message>
        <source>The packed stream did not accept frame %1.</source>
        <translation>Упакованный поток не принял кадр %1.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Ошибка: %1</translation>
    </message>
    <message>
        <source>Error: %2</source>
        <translation>Ошибка: %2</translation>
    </message>
    <message>
        <source>[Unable To Load Frame Pixmap]</source>
        <translation>[Не удалось загрузить изображение кадра]</translation>
    </message>
    <message>
        <source>[Expected Frame Format: %1 but Frame Received is not in that Format.</source>
        <translation>[Ожидаемый формат кадра: %1, но полученный кадр имеет другой формат.</translation>
    </message>
    <message>
        <source>%2[Frame: %1]</source>
        <translation>%2[Кадр: %1]</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Recommended review of tvk_video* log to look for any video creation issues.</source>
        <translation>Рекомендуется просмотреть журнал tvk_video* на предмет проблем при создании видео.</translation>
    </message>
    <message>
        <source>DATA: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</source>
        <translation>ДАННЫЕ: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</translation>
    </message>
    <message>
        <source>JPEG Quality Warning</source>
        <translation>Предупреждение о качестве JPEG</translation>
    </message>
    <message>
        <source>Cannot create %1, file already exists.</source>
        <translation>Не удалось создать %1: файл уже существует.</translation>
    </message>
    <message>
        <source>Cannot create %1, %2 already exists.</source>
        <translation>Не удалось создать %1: %2 уже существует.</translation>
    </message>
</context>
<context>
    <name>KxUpdater</name>
    <message>
        <source>Updater Progress</source>
        <translation>Ход обновления</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>Ход загрузки</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>Нет ошибок</translation>
    </message>
    <message>
        <source>URL is invalid!</source>
        <translation>Недопустимый URL!</translation>
    </message>
    <message>
        <source>Memory allocation error!</source>
        <translation>Ошибка выделения памяти!</translation>
    </message>
    <message>
        <source>Update error: %1</source>
        <translation>Ошибка обновления: %1</translation>
    </message>
    <message>
        <source>the download was incomplete</source>
        <translation>загрузка не завершена</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>Не удалось сохранить файл %1: %2.</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>Загрузка %1</translation>
    </message>
    <message>
        <source>The version reply from %1 is longer than %2 bytes.</source>
        <translation>Ответ о версии от %1 длиннее %2 байт.</translation>
    </message>
    <message>
        <source>The version reply from %1 announces %2 bytes, more than %3.</source>
        <translation>Ответ о версии от %1 объявляет %2 байт, больше чем %3.</translation>
    </message>
    <message>
        <source>The server announced no length for %1.</source>
        <translation>Сервер не сообщил длину для %1.</translation>
    </message>
    <message>
        <source>The server announced %1 bytes for %2, more than the %3 a package may have.</source>
        <translation>Сервер объявил %1 байт для %2, больше допустимых для пакета %3.</translation>
    </message>
</context>
<context>
    <name>KxZZLRUnderflowDlg</name>
    <message>
        <source>Pyrel LR Error</source>
        <translation>Ошибка Pyrel LR</translation>
    </message>
    <message>
        <source>Discard Partial Recording</source>
        <translation>Отбросить частичную запись</translation>
    </message>
    <message>
        <source>Complete Partial Recording</source>
        <translation>Завершить частичную запись</translation>
    </message>
    <message>
        <source>Saves rest of partial recording.</source>
        <translation>Сохраняет оставшуюся часть частичной записи.</translation>
    </message>
    <message>
        <source>The %1 Drive for the Pyrel LR recording has failed to maintain the data rate required for this capture!</source>
        <translation>Накопитель %1 для записи Pyrel LR не смог обеспечить скорость передачи данных, необходимую для этого захвата!</translation>
    </message>
    <message>
        <source>Currently %1 recorded 4GB capture buffers are unsaved.</source>
        <translation>Несохранённых записанных буферов захвата по 4 ГБ: %1.</translation>
    </message>
    <message>
        <source>Release and discard %1 capture buffers</source>
        <translation>Освободить и отбросить буферы захвата (%1)</translation>
    </message>
</context>
<context>
    <name>LineNumberArea</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>Поставить/снять закладку</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>Следующая закладка</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>Предыдущая закладка</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Metadata Display</source>
        <translation>Отображение метаданных</translation>
    </message>
    <message>
        <source> Ready</source>
        <translation> Готово</translation>
    </message>
    <message>
        <source>Interface adapter was not found</source>
        <translation>Интерфейсный адаптер не найден</translation>
    </message>
    <message>
        <source>Please ensure this device is properly connected to the network interface:

</source>
        <translation>Убедитесь, что это устройство правильно подключено к сетевому интерфейсу:

</translation>
    </message>
    <message>
        <source>%1 connecting...</source>
        <translation>Подключение к %1...</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Copyright (C) Tervik. All rights reserved.</source>
        <translation>Copyright (C) Tervik. Все права защищены.</translation>
    </message>
    <message>
        <source>About Selvane</source>
        <translation>О программе Selvane</translation>
    </message>
    <message>
        <source>Restart Selvane</source>
        <translation>Перезапуск Selvane</translation>
    </message>
    <message>
        <source>Selvane could not restart. Please restart Selvane to apply the change.</source>
        <translation>Не удалось перезапустить Selvane. Перезапустите Selvane, чтобы применить изменение.</translation>
    </message>
    <message>
        <source>Select A Video File To Open</source>
        <translation>Выберите видеофайл</translation>
    </message>
    <message>
        <source>Tervik Files (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;All Files (*.*)</source>
        <translation>Файлы Tervik (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;Все файлы (*.*)</translation>
    </message>
    <message>
        <source>No Tervik Raw drives detected.</source>
        <translation>Накопители Tervik Raw не обнаружены.</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>Добавить </translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Changing network parameters may result in the loss of communications with the camera.

Are you sure you want to continue?</source>
        <translation>Изменение сетевых параметров может привести к потере связи с камерой.

Продолжить?</translation>
    </message>
    <message>
        <source>Update Now!</source>
        <translation>Обновить сейчас!</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>Выберите папку для сохранения пакета обновления</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>Перезапись существующего файла</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>Файл %1 уже существует. Перезаписать?</translation>
    </message>
    <message>
        <source>Run Selvane Updater</source>
        <translation>Запуск Selvane Updater</translation>
    </message>
    <message>
        <source>Do you want to run the Selvane Updater?</source>
        <translation>Запустить Selvane Updater?</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Обновление Selvane</translation>
    </message>
    <message>
        <source>Selvane does not start downloaded programs on this system.

The installer is %1.</source>
        <translation>Selvane не запускает загруженные программы в этой системе.

Установщик: %1.</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>Unable to determine the amount of space available.&lt;p&gt;Check to make sure your destination still exists and there is sufficient space on the drive.</source>
        <translation>Не удалось определить объём свободного места.&lt;p&gt;Убедитесь, что место назначения существует и на накопителе достаточно места.</translation>
    </message>
    <message>
        <source>Not enough free space on device required:%1 free:%2</source>
        <translation>Недостаточно свободного места на устройстве, требуется:%1 свободно:%2</translation>
    </message>
    <message>
        <source>Error: %1

Please check your network connection and ensure a WiFi antenna is connected to the camera if connecting to a wireless network.

Automatically reconnecting in: </source>
        <translation>Ошибка: %1

Проверьте сетевое подключение и убедитесь, что к камере подключена антенна WiFi, если подключение идёт через беспроводную сеть.

Автоматическое переподключение через: </translation>
    </message>
    <message>
        <source>Save &amp;Logs to SDCard</source>
        <translation>Сохранить &amp;журналы на SD-карту</translation>
    </message>
    <message>
        <source>System Logs...</source>
        <translation>Системные журналы...</translation>
    </message>
    <message>
        <source>Enter Row Offset</source>
        <translation>Введите смещение строк</translation>
    </message>
    <message>
        <source>Offset [0: automatic]</source>
        <translation>Смещение [0: автоматически]</translation>
    </message>
    <message>
        <source>Enter Odd-Row Gain</source>
        <translation>Введите усиление нечётных строк</translation>
    </message>
    <message>
        <source>Offset [0.0: automatic]</source>
        <translation>Смещение [0.0: автоматически]</translation>
    </message>
    <message>
        <source>Enter Starting Row</source>
        <translation>Введите начальную строку</translation>
    </message>
    <message>
        <source>Starting Row</source>
        <translation>Начальная строка</translation>
    </message>
</context>
<context>
    <name>MultiCamDock</name>
    <message>
        <source>User Defined Name</source>
        <translation>Пользовательское имя</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Mac</source>
        <translation>Mac</translation>
    </message>
    <message>
        <source>MultiCamera Control</source>
        <translation>Управление несколькими камерами</translation>
    </message>
    <message>
        <source>Synchronize Clip</source>
        <translation>Синхронизировать клип</translation>
    </message>
    <message>
        <source>Synchronizes active camera clip with all selected cameras.</source>
        <translation>Синхронизирует клип активной камеры со всеми выбранными камерами.</translation>
    </message>
    <message>
        <source>Save Videos</source>
        <translation>Сохранить видео</translation>
    </message>
    <message>
        <source>Save the groups videos.</source>
        <translation>Сохранить видео группы.</translation>
    </message>
    <message>
        <source>Lock configuration updates</source>
        <translation>Запретить обновление конфигурации</translation>
    </message>
    <message>
        <source>Jump To First</source>
        <translation>К первому</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>Перейти к первому кадру записи.</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>Шаг назад</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>На один кадр назад.</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>Воспроизведение назад</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>Воспроизвести видео в обратном направлении.</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>Пауза/стоп</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>Приостановить/остановить воспроизведение видео.</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>Воспроизведение вперёд</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>Воспроизвести видео.</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Шаг вперёд</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>На один кадр вперёд.</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>К последнему</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>Перейти к последнему кадру записи.</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>К триггеру</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>Перейти к кадру триггера.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Remove the camera from the list.</source>
        <translation>Удалить камеру из списка.</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Удалить все</translation>
    </message>
    <message>
        <source>Remove all cameras from the list.</source>
        <translation>Удалить все камеры из списка.</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Взвести</translation>
    </message>
    <message>
        <source>Arm all the cameras to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>Взведите все камеры, чтобы начать запись; снимите со взвода, чтобы остановить запись; отмените запуск, чтобы вернуться к живому видео.</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Запуск</translation>
    </message>
    <message>
        <source>Trigger all the cameras recording will continue until partition finishes.</source>
        <translation>Запустить все камеры; запись продолжится до заполнения раздела.</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>Реальное время</translation>
    </message>
    <message>
        <source>Switch all the cameras to live mode.</source>
        <translation>Переключить все камеры в режим живого видео.</translation>
    </message>
    <message>
        <source>Add Current</source>
        <translation>Добавить текущую</translation>
    </message>
    <message>
        <source>Add the current open camera.</source>
        <translation>Добавить текущую открытую камеру.</translation>
    </message>
    <message>
        <source>Add All Open</source>
        <translation>Добавить все открытые</translation>
    </message>
    <message>
        <source>Add all open cameras.</source>
        <translation>Добавить все открытые камеры.</translation>
    </message>
    <message>
        <source>Push Configuration...</source>
        <translation>Разослать конфигурацию...</translation>
    </message>
    <message>
        <source>Select a configuration and send it to all selected cameras.</source>
        <translation>Выбрать конфигурацию и отправить её на все выбранные камеры.</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>Режим просмотра</translation>
    </message>
    <message>
        <source>Switch all the cameras to review mode.</source>
        <translation>Переключить все камеры в режим просмотра.</translation>
    </message>
    <message>
        <source>Save Videos...</source>
        <translation>Сохранить видео...</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>Включить автосохранение</translation>
    </message>
    <message>
        <source>Enable autosave mode</source>
        <translation>Включить режим автосохранения</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>Добавить </translation>
    </message>
    <message>
        <source>Display Using</source>
        <translation>Отображать через</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>
Unable to fully duplicate clipping range set in %1.
Please verify the clipping range applied to the following camera(s):

</source>
        <translation>
Не удалось полностью перенести диапазон клипа, заданный в %1.
Проверьте диапазон клипа для следующих камер:

</translation>
    </message>
    <message>
        <source>active camera</source>
        <translation>активная камера</translation>
    </message>
    <message>
        <source>The cameras of the group are being saved; wait for the save to finish.</source>
        <translation>Идёт сохранение камер группы; дождитесь окончания сохранения.</translation>
    </message>
    <message>
        <source>MultiCamera Save</source>
        <translation>Сохранение с нескольких камер</translation>
    </message>
    <message>
        <source>You have selected a mixture of color and monochrome cameras. You will not be able to select DNG as a save type.</source>
        <translation>Выбраны и цветные, и монохромные камеры. Тип сохранения DNG будет недоступен.</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>Путь загрузки не должен быть пустым!</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>Ошибка конфигурации</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>Путь загрузки (%1) не существует.</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Не сохранено: %1</translation>
    </message>
    <message>
        <source>Save Videos ended early.</source>
        <translation>Сохранение видео завершено досрочно.</translation>
    </message>
    <message>
        <source>Error saving from camera %1</source>
        <translation>Ошибка сохранения с камеры %1</translation>
    </message>
    <message>
        <source>The camera network is not available.</source>
        <translation>Сеть камер недоступна.</translation>
    </message>
    <message>
        <source>The camera has no save engine.</source>
        <translation>У камеры нет модуля сохранения.</translation>
    </message>
    <message>
        <source>%1 (the camera cannot save this type)</source>
        <translation>%1 (камера не может сохранять этот тип)</translation>
    </message>
    <message>
        <source>Configuration failed.</source>
        <translation>Ошибка конфигурации.</translation>
    </message>
    <message>
        <source>The camera does not support the range of frames specified [start: %1, end: %2 ]</source>
        <translation>Камера не поддерживает указанный диапазон кадров [начало: %1, конец: %2 ]</translation>
    </message>
</context>
<context>
    <name>PanelCapture</name>
    <message>
        <source>Capture Controls Panel</source>
        <translation>Панель управления захватом</translation>
    </message>
    <message>
        <source>Capture Settings are disabled while Record Controls Arm-In is enabled</source>
        <translation>Параметры захвата отключены, пока в управлении записью включён Arm-In</translation>
    </message>
    <message>
        <source>Recording Mode</source>
        <translation>Режим записи</translation>
    </message>
    <message>
        <source>Enable/Disable LR mode.</source>
        <translation>Включить/выключить режим LR.</translation>
    </message>
    <message>
        <source>Enable or disable LR mode on the camera.</source>
        <translation>Включить или выключить режим LR на камере.</translation>
    </message>
    <message>
        <source>Image Memory</source>
        <translation>Память изображений</translation>
    </message>
    <message>
        <source>Long Record</source>
        <translation>Длительная запись</translation>
    </message>
    <message>
        <source>Pyrel LR</source>
        <translation>Pyrel LR</translation>
    </message>
    <message>
        <source>LR Capture Mode</source>
        <translation>Режим захвата LR</translation>
    </message>
    <message>
        <source>Basic LR Mode</source>
        <translation>Базовый режим LR</translation>
    </message>
    <message>
        <source>Basic LR mode captures video directly to the SSD.</source>
        <translation>Базовый режим LR записывает видео прямо на SSD.</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Базовый</translation>
    </message>
    <message>
        <source>Quovan:</source>
        <translation>Quovan:</translation>
    </message>
    <message>
        <source>ROC LR Mode</source>
        <translation>Режим LR ROC</translation>
    </message>
    <message>
        <source>Record On Command allows you to start and stop recording via the Trigger.</source>
        <translation>Режим «Record On Command» позволяет запускать и останавливать запись триггером.</translation>
    </message>
    <message>
        <source>ROC</source>
        <translation>ROC</translation>
    </message>
    <message>
        <source>BROC LR Mode</source>
        <translation>Режим LR BROC</translation>
    </message>
    <message>
        <source>Burst Record On Command records a pre-defined number of frames on each Trigger.</source>
        <translation>Режим «Burst Record On Command» записывает заданное число кадров по каждому триггеру.</translation>
    </message>
    <message>
        <source>BROC</source>
        <translation>BROC</translation>
    </message>
    <message>
        <source>Burst (frames):</source>
        <translation>Серия (кадры):</translation>
    </message>
    <message>
        <source>BROC length</source>
        <translation>Длина BROC</translation>
    </message>
    <message>
        <source>The number of frames to record in BROC LR mode.</source>
        <translation>Число кадров для записи в режиме LR BROC.</translation>
    </message>
    <message>
        <source>Burst (time):</source>
        <translation>Серия (время):</translation>
    </message>
    <message>
        <source>0.000</source>
        <translation>0.000</translation>
    </message>
    <message>
        <source>Duration of burst.</source>
        <translation>Длительность серии.</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>с</translation>
    </message>
    <message>
        <source>Pyrel LR Save Device</source>
        <translation>Устройство сохранения Pyrel LR</translation>
    </message>
    <message>
        <source>Session Recording Capacity</source>
        <translation>Ёмкость записи сеанса</translation>
    </message>
    <message>
        <source>GBytes</source>
        <translation>ГБ</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Кадры:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Время:</translation>
    </message>
    <message>
        <source>00</source>
        <translation>00</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>000</source>
        <translation>000</translation>
    </message>
    <message>
        <source>MB/sec</source>
        <translation>МБ/с</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
Leaving Long Recording Mode permanently deletes any long recording. </source>
        <translation>***ВОЗМОЖНА ПОТЕРЯ ДАННЫХ***
Выход из режима длительной записи безвозвратно удаляет все длительные записи. </translation>
    </message>
    <message>
        <source>It also requires a separate step to reformat the storage device.

</source>
        <translation>Кроме того, потребуется отдельно переформатировать устройство хранения.

</translation>
    </message>
    <message>
        <source>Select "OK" to exit Long Recording Mode discarding data.
Select "Cancel" to remain in Long Recording Mode protecting data.</source>
        <translation>Нажмите «OK», чтобы выйти из режима длительной записи, отбросив данные.
Нажмите «Отмена», чтобы остаться в режиме длительной записи и сохранить данные.</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
Long Recording Mode will permanently delete the following

</source>
        <translation>***ВОЗМОЖНА ПОТЕРЯ ДАННЫХ***
Режим длительной записи безвозвратно удалит следующее

</translation>
    </message>
    <message>
        <source>- %1: all saved image stacks, videos and capture files.

</source>
        <translation>- %1: все сохранённые стеки изображений, видео и файлы захвата.

</translation>
    </message>
    <message>
        <source>Select "OK" to proceed into Long Recording Mode.
Select "Cancel" to remain in current recording mode protecting data.</source>
        <translation>Нажмите «OK», чтобы перейти в режим длительной записи.
Нажмите «Отмена», чтобы остаться в текущем режиме записи и сохранить данные.</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
PyrelLR will permanently delete Image Memory </source>
        <translation>***ВОЗМОЖНА ПОТЕРЯ ДАННЫХ***
PyrelLR безвозвратно удалит память изображений </translation>
    </message>
    <message>
        <source>Select "OK" to proceed into PyrelLR Mode.
Select "Cancel" to remain in image memory mode protecting data.</source>
        <translation>Нажмите «OK», чтобы перейти в режим PyrelLR.
Нажмите «Отмена», чтобы остаться в режиме памяти изображений и сохранить данные.</translation>
    </message>
    <message>
        <source>Camcorder and LR Burst modes append recordings onto the SSD, but LR Basic mode uses the entire drive.&lt;p&gt;If you change modes, the next recording will overwrite any existing data on the SSD!&lt;p&gt;Are you sure you want to change the mode?</source>
        <translation>Режимы Camcorder и LR Burst добавляют записи на SSD, а базовый режим LR использует весь накопитель.&lt;p&gt;При смене режима следующая запись перезапишет все данные на SSD!&lt;p&gt;Вы действительно хотите сменить режим?</translation>
    </message>
    <message>
        <source>Changing the session length will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the session length?</source>
        <translation>Изменение длительности сеанса приведёт к безвозвратной потере всего несохранённого видео.&lt;p&gt;Вы действительно хотите изменить длительность сеанса?</translation>
    </message>
    <message>
        <source>Capture Mode Change</source>
        <translation>Смена режима захвата</translation>
    </message>
    <message>
        <source>Switching Mode</source>
        <translation>Переключение режима</translation>
    </message>
    <message>
        <source>Unable to switch, camera reports: </source>
        <translation>Переключение невозможно, камера сообщает: </translation>
    </message>
    <message>
        <source>SDcard %1GB</source>
        <translation>SD-карта %1 ГБ</translation>
    </message>
    <message>
        <source> [%1GB]</source>
        <translation> [%1 ГБ]</translation>
    </message>
    <message>
        <source>SSD %1GB [Internal]</source>
        <translation>SSD %1 ГБ [внутр.]</translation>
    </message>
    <message>
        <source>SSD %1GB [External]</source>
        <translation>SSD %1 ГБ [внеш.]</translation>
    </message>
    <message>
        <source> [%1GB] [Internal]</source>
        <translation> [%1 ГБ] [внутр.]</translation>
    </message>
    <message>
        <source> [%1GB] [External]</source>
        <translation> [%1 ГБ] [внеш.]</translation>
    </message>
    <message>
        <source>USB %1GB</source>
        <translation>USB %1 ГБ</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>Камера сообщила об ошибке:
%1 (%2)</translation>
    </message>
    <message>
        <source>Save operations have completed.</source>
        <translation>Операции сохранения завершены.</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>LR Mode</source>
        <translation>Режим LR</translation>
    </message>
    <message>
        <source>Saving Log Files</source>
        <translation>Сохранение файлов журнала</translation>
    </message>
    <message>
        <source>Choose a mounted device for the camera's log files first.</source>
        <translation>Сначала выберите подключённое устройство для файлов журнала камеры.</translation>
    </message>
    <message>
        <source>This process can take awhile, and youn
cannot stop it.

If you close this message box,
the operation will continue in the background.</source>
        <translation>Этот процесс может занять некоторое время,
и его нельзя прервать.

Если закрыть это окно сообщения,
операция продолжится в фоновом режиме.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recording.
</source>
        <translation>- Память изображений: несохранённых записей: %1.
</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recordings.
</source>
        <translation>- Память изображений: несохранённых записей: %1.
</translation>
    </message>
    <message>
        <source>containing %1 unsaved recording.

</source>
        <translation>(несохранённых записей: %1).

</translation>
    </message>
    <message>
        <source>containing %1 unsaved recordings.

</source>
        <translation>(несохранённых записей: %1).

</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD-карта</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB-флеш-накопитель</translation>
    </message>
</context>
<context>
    <name>PanelDisplay</name>
    <message>
        <source>Display Controls Panel</source>
        <translation>Панель управления отображением</translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation>HDMI:</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>1080p60</source>
        <translation>1080p60</translation>
    </message>
    <message>
        <source>1080p30</source>
        <translation>1080p30</translation>
    </message>
    <message>
        <source>720P</source>
        <translation>720P</translation>
    </message>
    <message>
        <source>640x480</source>
        <translation>640x480</translation>
    </message>
    <message>
        <source>(ROI exceeds 1080P!)</source>
        <translation>(ROI больше 1080P!)</translation>
    </message>
    <message>
        <source>Light and Color Settings</source>
        <translation>Настройки света и цвета</translation>
    </message>
    <message>
        <source>Auto White Balance</source>
        <translation>Автобаланс белого</translation>
    </message>
    <message>
        <source>White Balance:</source>
        <translation>Баланс белого:</translation>
    </message>
    <message>
        <source>Daylight (5600K)</source>
        <translation>Дневной свет (5600K)</translation>
    </message>
    <message>
        <source>Tungsten (3200K)</source>
        <translation>Лампа накаливания (3200K)</translation>
    </message>
    <message>
        <source>Fluorescent (4100K)</source>
        <translation>Люминесцентный (4100K)</translation>
    </message>
    <message>
        <source>Normal (1:1:1)</source>
        <translation>Обычный (1:1:1)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Пользовательский</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Яркость:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Контраст:</translation>
    </message>
    <message>
        <source>Gamma:</source>
        <translation>Гамма:</translation>
    </message>
    <message>
        <source>Red:</source>
        <translation>Красный:</translation>
    </message>
    <message>
        <source>Green:</source>
        <translation>Зелёный:</translation>
    </message>
    <message>
        <source>Blue:</source>
        <translation>Синий:</translation>
    </message>
    <message>
        <source>Use Curves</source>
        <translation>Использовать кривые</translation>
    </message>
    <message>
        <source>Curve not in use</source>
        <translation>Кривая не используется</translation>
    </message>
    <message>
        <source>Assistants</source>
        <translation>Помощники</translation>
    </message>
    <message>
        <source>Colorize Saturated Pixels</source>
        <translation>Выделять насыщенные пиксели цветом</translation>
    </message>
    <message>
        <source>Pick Color</source>
        <translation>Выбрать цвет</translation>
    </message>
    <message>
        <source>Focus Assist</source>
        <translation>Помощь фокусировке</translation>
    </message>
    <message>
        <source>Reset Light and Color Settings</source>
        <translation>Сбросить настройки света и цвета</translation>
    </message>
    <message>
        <source>the camera is busy</source>
        <translation>камера занята</translation>
    </message>
    <message>
        <source>no status recorded</source>
        <translation>статус не записан</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>%1 did not take display register 0x%2: %3</source>
        <translation>%1 не приняла регистр отображения 0x%2: %3</translation>
    </message>
    <message>
        <source>No curve selected.</source>
        <translation>Кривая не выбрана.</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Выбор цвета</translation>
    </message>
    <message>
        <source>[CCT=%1K]</source>
        <translation>[CCT=%1K]</translation>
    </message>
</context>
<context>
    <name>PanelLens</name>
    <message>
        <source>Lens Control Panel</source>
        <translation>Панель управления объективом</translation>
    </message>
    <message>
        <source>&lt;No Lens Detected&gt;</source>
        <translation>&lt;Объектив не обнаружен&gt;</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Питание</translation>
    </message>
    <message>
        <source>Aperture:</source>
        <translation>Диафрагма:</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>F2.6</source>
        <translation>F2.6</translation>
    </message>
    <message>
        <source>F22</source>
        <translation>F22</translation>
    </message>
    <message>
        <source>Focus [AF]:</source>
        <translation>Фокус [AF]:</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>200 mm</source>
        <translation>200 mm</translation>
    </message>
    <message>
        <source>Focus[AF] Adjustment Step</source>
        <translation>Шаг регулировки фокуса [AF]</translation>
    </message>
    <message>
        <source>Adjusts step amount for each [N] or [F] change to Focus[AF].</source>
        <translation>Задаёт величину шага для каждого изменения фокуса [AF] кнопками [N] или [F].</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Зум:</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>12 mm</source>
        <translation>12 mm</translation>
    </message>
    <message>
        <source>32 mm</source>
        <translation>32 mm</translation>
    </message>
    <message>
        <source>Zoom [EZ]:</source>
        <translation>Зум [EZ]:</translation>
    </message>
    <message>
        <source>Zoom [MZ]:</source>
        <translation>Зум [MZ]:</translation>
    </message>
    <message>
        <source>Focus [MF]:</source>
        <translation>Фокус [MF]:</translation>
    </message>
    <message>
        <source>Lens control disabled</source>
        <translation>Управление объективом отключено</translation>
    </message>
    <message>
        <source>Acquiring lens information...</source>
        <translation>Получение сведений об объективе...</translation>
    </message>
    <message>
        <source>No lens detected</source>
        <translation>Объектив не обнаружен</translation>
    </message>
    <message>
        <source>Waiting for power</source>
        <translation>Ожидание питания</translation>
    </message>
    <message>
        <source>Unknown lens detected</source>
        <translation>Обнаружен неизвестный объектив</translation>
    </message>
</context>
<context>
    <name>PanelRecControls</name>
    <message>
        <source>Recording Controls Panel</source>
        <translation>Панель управления записью</translation>
    </message>
    <message>
        <source>Trigger Frame Management %</source>
        <translation>Управление кадром триггера, %</translation>
    </message>
    <message>
        <source>Use Percent</source>
        <translation>В процентах</translation>
    </message>
    <message>
        <source>Use Frames</source>
        <translation>В кадрах</translation>
    </message>
    <message>
        <source>Before Trigger</source>
        <translation>До триггера</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Кадры</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>After Trigger</source>
        <translation>После триггера</translation>
    </message>
    <message>
        <source>Image Trigger</source>
        <translation>Триггер по изображению</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Mark Only</source>
        <translation>Только отметить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>% Change</source>
        <translation>% изменения</translation>
    </message>
    <message>
        <source>% Area</source>
        <translation>% площади</translation>
    </message>
    <message>
        <source>Reference Frame Interval:</source>
        <translation>Интервал опорного кадра:</translation>
    </message>
    <message>
        <source>Time Trigger</source>
        <translation>Триггер по времени</translation>
    </message>
    <message>
        <source>Hours:</source>
        <translation>Часы:</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <translation>Минуты:</translation>
    </message>
    <message>
        <source>Seconds:</source>
        <translation>Секунды:</translation>
    </message>
    <message>
        <source>Next:</source>
        <translation>Следующий:</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Количество:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезапуск</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Enable IRIG</source>
        <translation>Включить IRIG</translation>
    </message>
    <message>
        <source>Use Year</source>
        <translation>Использовать год</translation>
    </message>
    <message>
        <source>Trigger In</source>
        <translation>Вход триггера</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>Спадающий фронт</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>Нарастающий фронт</translation>
    </message>
    <message>
        <source>Trigger Out</source>
        <translation>Выход триггера</translation>
    </message>
    <message>
        <source>Pass Thru</source>
        <translation>Сквозная передача</translation>
    </message>
    <message>
        <source>Invert Signal</source>
        <translation>Инвертировать сигнал</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation>Активный низкий</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>Активный высокий</translation>
    </message>
    <message>
        <source>Pulse Width (ms):</source>
        <translation>Длительность импульса (мс):</translation>
    </message>
    <message>
        <source>Sync In</source>
        <translation>Вход синхр.</translation>
    </message>
    <message>
        <source>Per Frame</source>
        <translation>На кадр</translation>
    </message>
    <message>
        <source>Per Second</source>
        <translation>В секунду</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>Задержка:</translation>
    </message>
    <message>
        <source>Sync-in Pulse Rate:</source>
        <translation>Частота импульсов Sync-In:</translation>
    </message>
    <message>
        <source>Value Goes Here</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Rate Divisor:</source>
        <translation>Делитель частоты:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate:</source>
        <translation>Ожидаемая частота импульсов:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate was set too high and has been limited to X</source>
        <translation>Ожидаемая частота импульсов была слишком высокой и ограничена значением X</translation>
    </message>
    <message>
        <source>(Max: 2500)</source>
        <translation>(Макс.: 2500)</translation>
    </message>
    <message>
        <source>Sync Out</source>
        <translation>Выход синхр.</translation>
    </message>
    <message>
        <source>Invert Signals</source>
        <translation>Инвертировать сигналы</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>Затвор</translation>
    </message>
    <message>
        <source>Duty Cycle</source>
        <translation>Коэфф. заполнения</translation>
    </message>
    <message>
        <source>Arm In</source>
        <translation>Вход Arm</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Фронт</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message>
        <source>Falling/Low</source>
        <translation>Спад/низкий</translation>
    </message>
    <message>
        <source>Rising/High</source>
        <translation>Нарастание/высокий</translation>
    </message>
    <message>
        <source>Discard Unsaved Images</source>
        <translation>Отбросить несохранённые изображения</translation>
    </message>
    <message>
        <source>Arm Out</source>
        <translation>Выход Arm</translation>
    </message>
    <message>
        <source>Pulse Width (ms)</source>
        <translation>Длительность импульса (мс)</translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation>Чтение...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Отключено...</translation>
    </message>
    <message>
        <source>Enable Failed</source>
        <translation>Не удалось включить</translation>
    </message>
    <message>
        <source>There are no channels available. Please release a channel and try again.</source>
        <translation>Нет свободных каналов. Освободите канал и повторите попытку.</translation>
    </message>
    <message>
        <source>Expected Pulse Rate too high for Maximum Framerate </source>
        <translation>Ожидаемая частота импульсов слишком высока для максимальной частоты кадров </translation>
    </message>
    <message>
        <source>Calculated Rate: %1 </source>
        <translation>Расчётная частота: %1 </translation>
    </message>
    <message>
        <source>Maximum Framerate: %1 </source>
        <translation>Максимальная частота кадров: %1 </translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>No Signal</source>
        <translation>Нет сигнала</translation>
    </message>
    <message>
        <source>Trigger In Frames</source>
        <translation>Триггер в кадрах</translation>
    </message>
    <message>
        <source>Trigger In %</source>
        <translation>Триггер в %</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>с</translation>
    </message>
    <message>
        <source>mSec</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>uSec</source>
        <translation>мкс</translation>
    </message>
    <message>
        <source>trigger position (%1)</source>
        <translation>позиция триггера (%1)</translation>
    </message>
    <message>
        <source>IRIG control (%1)</source>
        <translation>управление IRIG (%1)</translation>
    </message>
    <message>
        <source>expected pulse rate (%1)</source>
        <translation>ожидаемая частота импульсов (%1)</translation>
    </message>
    <message>
        <source>frame rate (%1)</source>
        <translation>частота кадров (%1)</translation>
    </message>
    <message>
        <source>exposure (%1)</source>
        <translation>экспозиция (%1)</translation>
    </message>
    <message>
        <source>sync-in control (%1)</source>
        <translation>управление Sync-In (%1)</translation>
    </message>
    <message>
        <source>sync-out control (%1)</source>
        <translation>управление Sync-Out (%1)</translation>
    </message>
    <message>
        <source>sync-in edge (%1)</source>
        <translation>фронт Sync-In (%1)</translation>
    </message>
    <message>
        <source>trigger-in edge (%1)</source>
        <translation>фронт входа триггера (%1)</translation>
    </message>
    <message>
        <source>trigger-in control (%1)</source>
        <translation>управление входом триггера (%1)</translation>
    </message>
    <message>
        <source>arm-in control (%1)</source>
        <translation>управление Arm-In (%1)</translation>
    </message>
    <message>
        <source>arm-in signal type (%1)</source>
        <translation>тип сигнала Arm-In (%1)</translation>
    </message>
    <message>
        <source>arm-out control (%1)</source>
        <translation>управление Arm-Out (%1)</translation>
    </message>
    <message>
        <source>trigger-out control (%1)</source>
        <translation>управление выходом триггера (%1)</translation>
    </message>
    <message>
        <source>I/O options (%1)</source>
        <translation>параметры входов/выходов (%1)</translation>
    </message>
    <message>
        <source>register %1</source>
        <translation>регистр %1</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 отклонила параметр «%2» (%3)</translation>
    </message>
    <message>
        <source>A-O</source>
        <translation>A-O</translation>
    </message>
    <message>
        <source>A-I</source>
        <translation>A-I</translation>
    </message>
    <message>
        <source>S-O</source>
        <translation>S-O</translation>
    </message>
    <message>
        <source>S-I</source>
        <translation>S-I</translation>
    </message>
    <message>
        <source>T-O</source>
        <translation>T-O</translation>
    </message>
    <message>
        <source>T-I</source>
        <translation>T-I</translation>
    </message>
    <message>
        <source>Per Sec</source>
        <translation>Посекундно</translation>
    </message>
</context>
<context>
    <name>PanelRecSettings</name>
    <message>
        <source>Record Settings Panel</source>
        <translation>Панель параметров записи</translation>
    </message>
    <message>
        <source>ROI Settings</source>
        <translation>Параметры ROI</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Ширина:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>The width of the recording, in pixels.</source>
        <translation>Ширина записи в пикселях.</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Высота:</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>The height of the recording, in pixels.</source>
        <translation>Высота записи в пикселях.</translation>
    </message>
    <message>
        <source>Frame Aspect Ratio:</source>
        <translation>Соотношение сторон кадра:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Пользовательский</translation>
    </message>
    <message>
        <source>1 x 1</source>
        <translation>1 x 1</translation>
    </message>
    <message>
        <source>4 x 3</source>
        <translation>4 x 3</translation>
    </message>
    <message>
        <source>5 x 4</source>
        <translation>5 x 4</translation>
    </message>
    <message>
        <source>16 x 9</source>
        <translation>16 x 9</translation>
    </message>
    <message>
        <source>Autoset</source>
        <translation>Автоустановка</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>Offset X:</source>
        <translation>Смещение X:</translation>
    </message>
    <message>
        <source>Offset Y:</source>
        <translation>Смещение Y:</translation>
    </message>
    <message>
        <source>Frame Time</source>
        <translation>Время кадра</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>Частота кадров (FPS)</translation>
    </message>
    <message>
        <source>Session Information</source>
        <translation>Сведения о сеансе</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Кадры:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Время:</translation>
    </message>
    <message>
        <source>MB/sec</source>
        <translation>МБ/с</translation>
    </message>
    <message>
        <source>Shutter Settings (uSec)</source>
        <translation>Параметры затвора (мкс)</translation>
    </message>
    <message>
        <source>Shutter Speed:</source>
        <translation>Выдержка:</translation>
    </message>
    <message>
        <source>Track Window</source>
        <translation>Окно слежения</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Low Light</source>
        <translation>Слабый свет</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Дополнительные параметры</translation>
    </message>
    <message>
        <source>Bin &amp; Sample</source>
        <translation>Биннинг &amp; прореживание</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <translation>Разрядность</translation>
    </message>
    <message>
        <source>FPN</source>
        <translation>FPN</translation>
    </message>
    <message>
        <source>Fixed Pattern Noise correction</source>
        <translation>Коррекция шума фиксированного шаблона</translation>
    </message>
    <message>
        <source>The Fixed Pattern Noise correcction method. A '*' means the camera is uncalibrated.</source>
        <translation>Метод коррекции шума фиксированного шаблона (FPN). «*» означает, что камера не откалибрована.</translation>
    </message>
    <message>
        <source>The bit depth you selected will not work with the currently specified ROI.&lt;p&gt;Are you sure you want to change the bit depth?</source>
        <translation>Выбранная разрядность не будет работать с текущей ROI.&lt;p&gt;Вы действительно хотите изменить разрядность?</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Сенсор</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Пиксель</translation>
    </message>
    <message>
        <source>width</source>
        <translation>ширина</translation>
    </message>
    <message>
        <source>height</source>
        <translation>высота</translation>
    </message>
    <message>
        <source>offset X</source>
        <translation>смещение X</translation>
    </message>
    <message>
        <source>offset Y</source>
        <translation>смещение Y</translation>
    </message>
    <message>
        <source>frame rate</source>
        <translation>частота кадров</translation>
    </message>
    <message>
        <source>shutter speed</source>
        <translation>выдержка</translation>
    </message>
    <message>
        <source>bit depth</source>
        <translation>разрядность</translation>
    </message>
    <message>
        <source>bin &amp; sample</source>
        <translation>биннинг &amp; прореживание</translation>
    </message>
    <message>
        <source>low light</source>
        <translation>слабый свет</translation>
    </message>
    <message>
        <source>low-light shutter speed</source>
        <translation>выдержка при слабом свете</translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>Смещение X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>Смещение Y</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Частота кадров</translation>
    </message>
    <message>
        <source>Shutter speed</source>
        <translation>Выдержка</translation>
    </message>
    <message>
        <source>Changing the ROI or frame rate will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the ROI or frame rate?</source>
        <translation>Изменение ROI или частоты кадров приведёт к безвозвратной потере всего несохранённого видео.&lt;p&gt;Вы действительно хотите изменить ROI или частоту кадров?</translation>
    </message>
    <message>
        <source>ROI exceeds 1080P, HDMI disabled!</source>
        <translation>ROI больше 1080P, HDMI отключён!</translation>
    </message>
    <message>
        <source>%1 is busy: no recording setting was written.</source>
        <translation>%1 занята: ни один параметр записи не записан.</translation>
    </message>
    <message>
        <source>%1 is busy: the recording settings were not all written.</source>
        <translation>%1 занята: записаны не все параметры записи.</translation>
    </message>
    <message>
        <source>%1 is busy: the %2 was not written.</source>
        <translation>%1 занята: параметр «%2» не записан.</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 отклонила параметр «%2» (%3)</translation>
    </message>
    <message>
        <source>%1 did not answer the %2 write three times: the recording settings were not all written.</source>
        <translation>%1 трижды не ответила на запись параметра «%2»: записаны не все параметры записи.</translation>
    </message>
    <message>
        <source>Time: %1 mSec</source>
        <translation>Время: %1 мс</translation>
    </message>
    <message>
        <source>Exposure tracking is off: place the track window on the region to hold, then check Enable.</source>
        <translation>Слежение за экспозицией выключено: поместите окно слежения на удерживаемую область, затем отметьте «Включить».</translation>
    </message>
    <message>
        <source>10 Bits</source>
        <translation>10 бит</translation>
    </message>
    <message>
        <source>Upper 8 Bits</source>
        <translation>Старшие 8 бит</translation>
    </message>
    <message>
        <source>Middle 8 Bits</source>
        <translation>Средние 8 бит</translation>
    </message>
    <message>
        <source>Lower 8 Bits</source>
        <translation>Младшие 8 бит</translation>
    </message>
    <message>
        <source>12 Bits [12:1]</source>
        <translation>12 бит [12:1]</translation>
    </message>
    <message>
        <source>10 Bits [12:3]</source>
        <translation>10 бит [12:3]</translation>
    </message>
    <message>
        <source>8 Bits [12:5]</source>
        <translation>8 бит [12:5]</translation>
    </message>
    <message>
        <source>10 Bits [11:2]</source>
        <translation>10 бит [11:2]</translation>
    </message>
    <message>
        <source>8 Bits [11:4]</source>
        <translation>8 бит [11:4]</translation>
    </message>
    <message>
        <source>10 Bits [10:1]</source>
        <translation>10 бит [10:1]</translation>
    </message>
    <message>
        <source>8 Bits [10:3]</source>
        <translation>8 бит [10:3]</translation>
    </message>
    <message>
        <source>8 Bits [9:2]</source>
        <translation>8 бит [9:2]</translation>
    </message>
    <message>
        <source>8 Bits [8:1]</source>
        <translation>8 бит [8:1]</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>2X Binning</source>
        <translation>Биннинг 2X</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>Биннинг 4X</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>Прореживание 2X</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>Прореживание 4X</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>Бин. 2X &amp; прор. 2X</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4 in steps of %5.</source>
        <translation>%1 %2 недопустимо: камера принимает значения от %3 до %4 с шагом %5.</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4.</source>
        <translation>%1 %2 недопустимо: камера принимает значения от %3 до %4.</translation>
    </message>
</context>
<context>
    <name>PeekPokeDialog</name>
    <message>
        <source>ZCP Peek &amp; Poke</source>
        <translation>ZCP Peek &amp; Poke</translation>
    </message>
    <message>
        <source>FPGA</source>
        <translation>FPGA</translation>
    </message>
    <message>
        <source>ZCP</source>
        <translation>ZCP</translation>
    </message>
    <message>
        <source>Component Side Temperature:</source>
        <translation>Температура со стороны компонентов:</translation>
    </message>
    <message>
        <source>Imager Side Temperature:</source>
        <translation>Температура со стороны сенсора:</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>Темп.</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Чтение</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Register:</source>
        <translation>Регистр:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Значение:</translation>
    </message>
    <message>
        <source>Using IP Addr: %1</source>
        <translation>Используемый IP-адрес: %1</translation>
    </message>
    <message>
        <source>Register address is empty!</source>
        <translation>Адрес регистра пуст!</translation>
    </message>
    <message>
        <source>Register value is empty!</source>
        <translation>Значение регистра пусто!</translation>
    </message>
    <message>
        <source>Register address is not a hexadecimal number of at most 8 digits.</source>
        <translation>Адрес регистра не является шестнадцатеричным числом не более чем из 8 цифр.</translation>
    </message>
    <message>
        <source>Register value is not a hexadecimal number of at most 8 digits.</source>
        <translation>Значение регистра не является шестнадцатеричным числом не более чем из 8 цифр.</translation>
    </message>
    <message>
        <source>No IP address!</source>
        <translation>Нет IP-адреса!</translation>
    </message>
    <message>
        <source>start_read_reg() failed: %1</source>
        <translation>Ошибка start_read_reg(): %1</translation>
    </message>
    <message>
        <source>start_write_reg() failed: %1</source>
        <translation>Ошибка start_write_reg(): %1</translation>
    </message>
    <message>
        <source>Write of register 0x%1 got no answer.</source>
        <translation>Запись регистра 0x%1 осталась без ответа.</translation>
    </message>
    <message>
        <source>Write error = %1</source>
        <translation>Ошибка записи = %1</translation>
    </message>
    <message>
        <source>Write completed successfully!</source>
        <translation>Запись успешно завершена!</translation>
    </message>
    <message>
        <source>Read of register 0x%1 failed.</source>
        <translation>Чтение регистра 0x%1 не удалось.</translation>
    </message>
    <message>
        <source>The reply holds no value.</source>
        <translation>Ответ не содержит значения.</translation>
    </message>
    <message>
        <source>Read completed; the value typed meanwhile was kept.</source>
        <translation>Чтение завершено; введённое тем временем значение сохранено.</translation>
    </message>
    <message>
        <source>Read completed successfully!</source>
        <translation>Чтение успешно завершено!</translation>
    </message>
</context>
<context>
    <name>PlaybackCap</name>
    <message>
        <source>CapId:%1 Unverified</source>
        <translation>CapId:%1 не проверен</translation>
    </message>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>Накопление метаданных...</translation>
    </message>
    <message>
        <source>CAP File</source>
        <translation>Файл CAP</translation>
    </message>
    <message>
        <source>No images were found in the CAP file: %1</source>
        <translation>В файле CAP не найдено изображений: %1</translation>
    </message>
</context>
<context>
    <name>PlaybackMDI</name>
    <message>
        <source>Cannot find file '%1'.</source>
        <translation>Файл «%1» не найден.</translation>
    </message>
    <message>
        <source>The video '%1' is incomplete and cannot be opened.</source>
        <translation>Видео «%1» неполное и не может быть открыто.</translation>
    </message>
    <message>
        <source>File '%1' is not supported.</source>
        <translation>Файл «%1» не поддерживается.</translation>
    </message>
    <message>
        <source>Unable to validate the video file %1</source>
        <translation>Не удалось проверить видеофайл %1</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>Обработка маркеров событий</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>Отменить поиск</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>Превышено максимальное число маркеров событий.
Уточните критерии или проверьте конфигурацию оборудования.</translation>
    </message>
    <message>
        <source>Unable to save without partition metadata.</source>
        <translation>Невозможно сохранить без метаданных раздела.</translation>
    </message>
    <message>
        <source>Unable to save during playback</source>
        <translation>Невозможно сохранить во время воспроизведения</translation>
    </message>
    <message>
        <source>Saving </source>
        <translation>Сохранение </translation>
    </message>
    <message>
        <source> Video</source>
        <translation> видео</translation>
    </message>
    <message>
        <source>Frame read error.</source>
        <translation>Ошибка чтения кадра.</translation>
    </message>
    <message>
        <source>Frame transcoding error.</source>
        <translation>Ошибка перекодирования кадра.</translation>
    </message>
    <message>
        <source>Save to stream error.</source>
        <translation>Ошибка сохранения в поток.</translation>
    </message>
    <message>
        <source>Saving error has occurred </source>
        <translation>Произошла ошибка сохранения </translation>
    </message>
    <message>
        <source>[frame=%1 %2]</source>
        <translation>[кадр=%1 %2]</translation>
    </message>
    <message>
        <source>Loading image:</source>
        <translation>Загрузка изображения:</translation>
    </message>
    <message>
        <source>Reading image:</source>
        <translation>Чтение изображения:</translation>
    </message>
    <message>
        <source>Preparation to read frame failed.</source>
        <translation>Не удалось подготовиться к чтению кадра.</translation>
    </message>
    <message>
        <source>Frame image loading error.</source>
        <translation>Ошибка загрузки изображения кадра.</translation>
    </message>
    <message>
        <source>Error Saving File</source>
        <translation>Ошибка сохранения файла</translation>
    </message>
</context>
<context>
    <name>PlaybackMetaInfo</name>
    <message>
        <source>Meta Info</source>
        <translation>Метаинформация</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>No per frame metadata</source>
        <translation>Нет покадровых метаданных</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Внутренний</translation>
    </message>
    <message>
        <source>1PPF</source>
        <translation>1PPF</translation>
    </message>
    <message>
        <source>1PPS</source>
        <translation>1PPS</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Time:%1 Markers:%2%3%4%5%6%7 IRIG:%8 Sync:%9 Time:%10</source>
        <translation>Время:%1 Маркеры:%2%3%4%5%6%7 IRIG:%8 Синхр.:%9 Время:%10</translation>
    </message>
</context>
<context>
    <name>PlaybackRawMDI</name>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>Накопление метаданных...</translation>
    </message>
</context>
<context>
    <name>PollDlg</name>
    <message>
        <source>Polling Period</source>
        <translation>Период опроса</translation>
    </message>
    <message>
        <source>Specify polling period [sec]:</source>
        <translation>Укажите период опроса [с]:</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please check external I/O connections and configuration.</source>
        <translation>Проверьте подключения и конфигурацию внешних входов/выходов.</translation>
    </message>
</context>
<context>
    <name>RestartConfirmDlg</name>
    <message>
        <source>Restart Selvane?</source>
        <translation>Перезапустить Selvane?</translation>
    </message>
    <message>
        <source>Restart Selvane to apply UI changes?</source>
        <translation>Перезапустить Selvane, чтобы применить изменения интерфейса?</translation>
    </message>
</context>
<context>
    <name>SVPanelWidget</name>
    <message>
        <source>no answer</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>%1 refused register 0x%2: %3</source>
        <translation>%1 отклонила регистр 0x%2: %3</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>Save Video</source>
        <translation>Сохранить видео</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>Сохранить в:</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Устройство</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>&amp;Путь</translation>
    </message>
    <message>
        <source>..</source>
        <translation>..</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>Имя камеры</translation>
    </message>
    <message>
        <source>Merge Overlays</source>
        <translation>Объединить наложения</translation>
    </message>
    <message>
        <source>Create:</source>
        <translation>Создать:</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>Save metadata as XML</source>
        <translation>Сохранить метаданные в XML</translation>
    </message>
    <message>
        <source>CFG</source>
        <translation>CFG</translation>
    </message>
    <message>
        <source>Save Xcitex configuration</source>
        <translation>Сохранить конфигурацию Xcitex</translation>
    </message>
    <message>
        <source>PM</source>
        <translation>PM</translation>
    </message>
    <message>
        <source>Save Per-frame Metadata</source>
        <translation>Сохранить покадровые метаданные</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>Использовать метку</translation>
    </message>
    <message>
        <source>Add Comment</source>
        <translation>Добавить комментарий</translation>
    </message>
    <message>
        <source>Use Camera's Clip Range</source>
        <translation>Диапазон клипа камеры</translation>
    </message>
    <message>
        <source>Use the clip range specific to each camera in the group.</source>
        <translation>Использовать диапазон клипа каждой камеры группы.</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Начало:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Конец:</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>Тип сохранения:</translation>
    </message>
    <message>
        <source>fps</source>
        <translation>fps</translation>
    </message>
    <message>
        <source>Save Options</source>
        <translation>Параметры сохранения</translation>
    </message>
    <message>
        <source>Image Format:</source>
        <translation>Формат изображения:</translation>
    </message>
    <message>
        <source>JPG</source>
        <translation>JPG</translation>
    </message>
    <message>
        <source>BMP</source>
        <translation>BMP</translation>
    </message>
    <message>
        <source>JPEG Quality:</source>
        <translation>Качество JPEG:</translation>
    </message>
    <message>
        <source>Raw (unprocessed)</source>
        <translation>Raw (без обработки)</translation>
    </message>
    <message>
        <source>H.264 Options</source>
        <translation>Параметры H.264</translation>
    </message>
    <message>
        <source>Frame Quality:</source>
        <translation>Качество кадров:</translation>
    </message>
    <message>
        <source>Selects frame quality of h.264 encoded video.</source>
        <translation>Задаёт качество кадров видео в кодировке H.264.</translation>
    </message>
    <message>
        <source>Compression Speed: </source>
        <translation>Скорость сжатия: </translation>
    </message>
    <message>
        <source>Selects compression speed for h.264 encoder.</source>
        <translation>Задаёт скорость сжатия кодировщика H.264.</translation>
    </message>
    <message>
        <source>Super Fast</source>
        <translation>Сверхбыстро</translation>
    </message>
    <message>
        <source>Use All Key Frames</source>
        <translation>Все кадры ключевые</translation>
    </message>
    <message>
        <source>If enabled makes every frame a keyframe.</source>
        <translation>Если включено, каждый кадр становится ключевым.</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>Выключить автосохранение</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>Полный путь: </translation>
    </message>
    <message>
        <source>JPG Stack</source>
        <translation>Стек JPG</translation>
    </message>
    <message>
        <source>BMP Stack</source>
        <translation>Стек BMP</translation>
    </message>
    <message>
        <source>TIF Stack</source>
        <translation>Стек TIF</translation>
    </message>
    <message>
        <source>DNG Stack</source>
        <translation>Стек DNG</translation>
    </message>
    <message>
        <source>AVI</source>
        <translation>AVI</translation>
    </message>
    <message>
        <source>MP4</source>
        <translation>MP4</translation>
    </message>
    <message>
        <source>CAP (Partition)</source>
        <translation>CAP (раздел)</translation>
    </message>
    <message>
        <source>DUZ Packed</source>
        <translation>DUZ упакованный</translation>
    </message>
    <message>
        <source>Autosave Settings</source>
        <translation>Параметры автосохранения</translation>
    </message>
    <message>
        <source> (%1 cameras selected)</source>
        <translation> (выбрано камер: %1)</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>Выберите папку для сохранения файлов</translation>
    </message>
    <message>
        <source>Please enter the full path of the folder to save to.</source>
        <translation>Введите полный путь к папке для сохранения.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 не является папкой.</translation>
    </message>
    <message>
        <source>Unable to create the folder %1.</source>
        <translation>Не удалось создать папку %1.</translation>
    </message>
    <message>
        <source>Save Folder</source>
        <translation>Папка сохранения</translation>
    </message>
    <message>
        <source>Full Comment(inside quotes): "%1"</source>
        <translation>Полный комментарий (в кавычках): «%1»</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Медленно</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Средне</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Быстро</translation>
    </message>
    <message>
        <source>Very Fast</source>
        <translation>Очень быстро</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD-карта</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB-флеш-накопитель</translation>
    </message>
</context>
<context>
    <name>SaveSnapshot</name>
    <message>
        <source>Save Snapshot</source>
        <translation>Сохранение снимка</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>Сохранить в:</translation>
    </message>
    <message>
        <source>SS&amp;D</source>
        <translation>SS&amp;D</translation>
    </message>
    <message>
        <source>SD&amp;Card</source>
        <translation>SD-&amp;карта</translation>
    </message>
    <message>
        <source>&amp;USB</source>
        <translation>&amp;USB</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>&amp;Путь</translation>
    </message>
    <message>
        <source>Camera Options</source>
        <translation>Параметры камеры</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>Имя камеры</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>Использовать метку</translation>
    </message>
    <message>
        <source>The error code is: %1 (%2)</source>
        <translation>Код ошибки: %1 (%2)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot.</source>
        <translation>Не удалось сохранить снимок.</translation>
    </message>
    <message>
        <source>Select A Directory and Filename to save the snapshot image.</source>
        <translation>Выберите папку и имя файла для сохранения снимка.</translation>
    </message>
    <message>
        <source>Images (*.jpg)</source>
        <translation>Изображения (*.jpg)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot to '%1'.</source>
        <translation>Не удалось сохранить снимок в «%1».</translation>
    </message>
</context>
<context>
    <name>SaveVideo</name>
    <message>
        <source>The camera did not report the size of its recording, so the CAP file cannot be sized.</source>
        <translation>Камера не сообщила размер своей записи, поэтому невозможно определить размер файла CAP.</translation>
    </message>
    <message>
        <source>Autosave operations</source>
        <translation>Операции автосохранения</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>Путь загрузки не должен быть пустым!</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>Ошибка конфигурации</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>Путь загрузки (%1) не существует.</translation>
    </message>
    <message>
        <source>Did the camera go offline?  Autosave configuration must be reset.
After you hit [Ok] %1you be presented with Autosave Setup.</source>
        <translation>Камера отключилась? Конфигурацию автосохранения необходимо сбросить.
После нажатия [Ok] %1откроется окно настройки автосохранения.</translation>
    </message>
    <message>
        <source>Autosave will disable on camera and </source>
        <translation>автосохранение на камере будет выключено, и </translation>
    </message>
    <message>
        <source>Autosave configuration reset because record information changed:
%1%2%3%4</source>
        <translation>Конфигурация автосохранения сброшена, так как изменились параметры записи:
%1%2%3%4</translation>
    </message>
    <message>
        <source>
Frame Width[%1] was changed to [%2]</source>
        <translation>
Ширина кадра [%1] изменена на [%2]</translation>
    </message>
    <message>
        <source>
Frame Height[%1] was changed to [%2]</source>
        <translation>
Высота кадра [%1] изменена на [%2]</translation>
    </message>
    <message>
        <source>
Frame Bit Depth was modified</source>
        <translation>
Изменена разрядность кадра</translation>
    </message>
    <message>
        <source>
Partition Size was modified</source>
        <translation>
Изменён размер раздела</translation>
    </message>
    <message>
        <source>%1 Save Request</source>
        <translation>Запрос на сохранение: %1</translation>
    </message>
    <message>
        <source>Access is denied, a save request is already pending.</source>
        <translation>Доступ запрещён: запрос на сохранение уже ожидает выполнения.</translation>
    </message>
    <message>
        <source>Unable to complete the save request at this time.</source>
        <translation>Сейчас невозможно выполнить запрос на сохранение.</translation>
    </message>
    <message>
        <source>%1 has denied access for the save operation requested.</source>
        <translation>%1 запретила доступ для запрошенной операции сохранения.</translation>
    </message>
    <message>
        <source>%1 save request has failed, status received[%2]</source>
        <translation>Запрос на сохранение %1 не выполнен, получен статус [%2]</translation>
    </message>
    <message>
        <source>The camera reported an error saving the video to it's media. The error code is %1 (%2)</source>
        <translation>Камера сообщила об ошибке при сохранении видео на свой носитель. Код ошибки: %1 (%2)</translation>
    </message>
    <message>
        <source>Camera Error</source>
        <translation>Ошибка камеры</translation>
    </message>
    <message>
        <source> - Saving Files</source>
        <translation> - Сохранение файлов</translation>
    </message>
    <message>
        <source>Please wait for final encoding pass to complete.</source>
        <translation>Дождитесь завершения последнего прохода кодирования.</translation>
    </message>
    <message>
        <source>Saved [%1] frames of [%2]</source>
        <translation>Сохранено кадров: [%1] из [%2]</translation>
    </message>
    <message>
        <source>Frames saved [%1]</source>
        <translation>Сохранено кадров: [%1]</translation>
    </message>
    <message>
        <source>The setup operation failed. Error: %1 [%2]</source>
        <translation>Ошибка настройки. Ошибка: %1 [%2]</translation>
    </message>
    <message>
        <source>Save Setup Failed</source>
        <translation>Ошибка настройки сохранения</translation>
    </message>
    <message>
        <source>%1 Saving</source>
        <translation>%1: сохранение</translation>
    </message>
    <message>
        <source>The storage device could not keep up with image recording bandwidth. Unable to set up a recovery operation at this time.</source>
        <translation>Устройство хранения не справилось со скоростью записи изображений. Сейчас невозможно настроить операцию восстановления.</translation>
    </message>
    <message>
        <source>Asking %1 to complete partial recording on %2.</source>
        <translation>Запрос к %1 на завершение частичной записи на %2.</translation>
    </message>
    <message>
        <source>%1 Discarded Partial Recording</source>
        <translation>%1: частичная запись отброшена</translation>
    </message>
    <message>
        <source>Camera %1 been asked to delete any partial recordings.</source>
        <translation>Камере %1 отправлен запрос на удаление всех частичных записей.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>The camera is unable to complete partial recording. [GEV_STATUS: %1]</source>
        <translation>Камера не может завершить частичную запись. [GEV_STATUS: %1]</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>Ошибка загрузки необработанных метаданных: не удалось передать весь объём данных.</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>there is 1 capture buffer to process.</source>
        <translation>необходимо обработать 1 буфер захвата.</translation>
    </message>
    <message>
        <source>there are %1 capture buffers to process.</source>
        <translation>буферов захвата для обработки: %1.</translation>
    </message>
    <message>
        <source>Completing partial recording, %1</source>
        <translation>Завершение частичной записи, %1</translation>
    </message>
    <message>
        <source>The metadata file could not be written: %1</source>
        <translation>Не удалось записать файл метаданных: %1</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>Папка назначения не поддерживает большие файлы (более 4 ГБ).</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>камера</translation>
    </message>
</context>
<context>
    <name>SelectDevice</name>
    <message>
        <source>Please select a device</source>
        <translation>Выберите устройство</translation>
    </message>
    <message>
        <source>Waiting for camera to respond...</source>
        <translation>Ожидание ответа камеры...</translation>
    </message>
    <message>
        <source>Available Devices:</source>
        <translation>Доступные устройства:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>Путь...</translation>
    </message>
    <message>
        <source>Asking system for available devices...</source>
        <translation>Запрос доступных устройств у системы...</translation>
    </message>
    <message>
        <source>No device is available for use.
Make sure all connected devices are formatted.</source>
        <translation>Нет доступных устройств.
Убедитесь, что все подключённые устройства отформатированы.</translation>
    </message>
    <message>
        <source>There are available devices for use.</source>
        <translation>Есть доступные устройства.</translation>
    </message>
</context>
<context>
    <name>SelectDrive</name>
    <message>
        <source>Select Tervik Raw Drive</source>
        <translation>Выбор накопителя Tervik Raw</translation>
    </message>
    <message>
        <source>Drive Path</source>
        <translation>Путь к накопителю</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>Имя камеры</translation>
    </message>
</context>
<context>
    <name>SelectFolder</name>
    <message>
        <source>Select folder</source>
        <translation>Выбор папки</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>Камера сообщила об ошибке:
%1 (%2)</translation>
    </message>
    <message>
        <source>An error has occurred.</source>
        <translation>Произошла ошибка.</translation>
    </message>
    <message>
        <source>The camera's folder listing is %1 bytes long; listings longer than %2 bytes are not read.</source>
        <translation>Список папки на камере имеет длину %1 байт; списки длиннее %2 байт не читаются.</translation>
    </message>
</context>
<context>
    <name>SelectItemDlg</name>
    <message>
        <source>Select Overlay Items</source>
        <translation>Выбор элементов наложения</translation>
    </message>
    <message>
        <source>Available items:</source>
        <translation>Доступные элементы:</translation>
    </message>
    <message>
        <source>Visible Items (in order):</source>
        <translation>Видимые элементы (по порядку):</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>Добавить -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- Удалить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Enter Frame for Relative Time:</source>
        <translation>Кадр для относительного времени:</translation>
    </message>
    <message>
        <source>Custom Text:</source>
        <translation>Свой текст:</translation>
    </message>
    <message>
        <source> [Range %1 to %2]:</source>
        <translation> [Диапазон от %1 до %2]:</translation>
    </message>
</context>
<context>
    <name>ShowColumnsDialog</name>
    <message>
        <source>Show Columns</source>
        <translation>Показать столбцы</translation>
    </message>
    <message>
        <source>Available columns:</source>
        <translation>Доступные столбцы:</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>Добавить -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- Удалить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Show columns (in order):</source>
        <translation>Показываемые столбцы (по порядку):</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Вниз</translation>
    </message>
</context>
<context>
    <name>TimeDateDLG</name>
    <message>
        <source>Time And Date</source>
        <translation>Время и дата</translation>
    </message>
    <message>
        <source>Time Zone Settings</source>
        <translation>Параметры часового пояса</translation>
    </message>
    <message>
        <source>Time Zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Has daylight time?</source>
        <translation>Есть летнее время?</translation>
    </message>
    <message>
        <source>Is daylight time?</source>
        <translation>Действует летнее время?</translation>
    </message>
    <message>
        <source>Has transitions?</source>
        <translation>Есть переходы?</translation>
    </message>
    <message>
        <source>NTP Server</source>
        <translation>Сервер NTP</translation>
    </message>
    <message>
        <source>Enable NTP</source>
        <translation>Включить NTP</translation>
    </message>
    <message>
        <source>Server URL:</source>
        <translation>URL сервера:</translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation>Текущее время:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Description:&lt;/b&gt; </source>
        <translation>&lt;b&gt;Описание:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Country:&lt;/b&gt; </source>
        <translation>&lt;b&gt;Страна:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;UTC Offset:&lt;/b&gt; </source>
        <translation>&lt;b&gt;Смещение UTC:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; none</source>
        <translation>&lt;b&gt;Следующий переход:&lt;/b&gt; нет</translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;Следующий переход:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>The time server name is %1 bytes long in UTF-8; the camera keeps at most %2 bytes.</source>
        <translation>Длина имени сервера времени в UTF-8 — %1 байт; камера хранит не более %2 байт.</translation>
    </message>
    <message>
        <source>The time zone text "%1" is %2 bytes long in UTF-8; the camera keeps at most %3 bytes.</source>
        <translation>Длина текста часового пояса «%1» в UTF-8 — %2 байт; камера хранит не более %3 байт.</translation>
    </message>
    <message>
        <source>%1 %2 is not a time in the time zone %3 (a daylight-saving change skips it, or no zone is selected). Please enter a valid date and time.</source>
        <translation>%1 %2 не является допустимым временем в часовом поясе %3 (его пропускает переход на летнее время, или пояс не выбран). Введите допустимые дату и время.</translation>
    </message>
</context>
<context>
    <name>UdpEndpoint</name>
    <message>
        <source>Unable to set the stream socket receive buffer size which increased the potential for lost messages</source>
        <translation>Не удалось задать размер приёмного буфера сокета потока, что повышает риск потери сообщений</translation>
    </message>
</context>
<context>
    <name>UpdateStatus</name>
    <message>
        <source>Update Status</source>
        <translation>Состояние обновления</translation>
    </message>
    <message>
        <source>Update Status [%1]</source>
        <translation>Состояние обновления [%1]</translation>
    </message>
    <message>
        <source>Update Status [local]</source>
        <translation>Состояние обновления [локально]</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed (exit status %1).</source>
        <translation>Не удалось отслеживать журнал обновления камеры (код завершения %1).</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed: %1</source>
        <translation>Не удалось отслеживать журнал обновления камеры: %1</translation>
    </message>
</context>
<context>
    <name>UserPreferences</name>
    <message>
        <source>User Preferences</source>
        <translation>Пользовательские настройки</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Обновления</translation>
    </message>
    <message>
        <source>Enable Statistics</source>
        <translation>Включить статистику</translation>
    </message>
    <message>
        <source>Enable Multi-Camera Control</source>
        <translation>Включить управление несколькими камерами</translation>
    </message>
    <message>
        <source>Enable AutoConnect</source>
        <translation>Включить автоподключение</translation>
    </message>
    <message>
        <source>Enable Factory Menu</source>
        <translation>Включить заводское меню</translation>
    </message>
    <message>
        <source>Enable Touch Mode</source>
        <translation>Включить сенсорный режим</translation>
    </message>
    <message>
        <source>Logging Level:</source>
        <translation>Уровень журналирования:</translation>
    </message>
    <message>
        <source>PuTTY:</source>
        <translation>PuTTY:</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>Параметры сети</translation>
    </message>
    <message>
        <source>Memory Buffers:</source>
        <translation>Буферы памяти:</translation>
    </message>
    <message>
        <source>Backoff Threshold:</source>
        <translation>Порог отката:</translation>
    </message>
    <message>
        <source>Packet Delay (uSec):</source>
        <translation>Задержка пакетов (мкс):</translation>
    </message>
    <message>
        <source>Network Interface</source>
        <translation>Сетевой интерфейс</translation>
    </message>
    <message>
        <source>Default Credentials</source>
        <translation>Учётные данные по умолчанию</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Имя пользователя:</translation>
    </message>
    <message>
        <source>Workgroup:</source>
        <translation>Рабочая группа:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>Показать пароль</translation>
    </message>
    <message>
        <source>Automatic Check for Updates</source>
        <translation>Автоматическая проверка обновлений</translation>
    </message>
    <message>
        <source>Automatically runs a scheduled check for updates on a time interval basis. The automatic check for updates will be performed at the scheduled date, or the next startup following it.</source>
        <translation>Автоматически проверяет наличие обновлений по расписанию с заданным интервалом. Проверка выполняется в запланированную дату или при первом запуске после неё.</translation>
    </message>
    <message>
        <source>Check interval basis:</source>
        <translation>Интервал проверки:</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Ежедневно</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Еженедельно</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Ежемесячно</translation>
    </message>
    <message>
        <source>Next check date:</source>
        <translation>Следующая проверка:</translation>
    </message>
    <message>
        <source>Last check date:</source>
        <translation>Последняя проверка:</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Проверить сейчас</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Ожидание...</translation>
    </message>
    <message>
        <source>Waiting...[%1]</source>
        <translation>Ожидание...[%1]</translation>
    </message>
    <message>
        <source>Download Updates</source>
        <translation>Загрузка обновлений</translation>
    </message>
    <message>
        <source>Selvane: None available</source>
        <translation>Selvane: нет доступных</translation>
    </message>
    <message>
        <source>JQ/WD: None available</source>
        <translation>JQ/WD: нет доступных</translation>
    </message>
    <message>
        <source>PX: None available</source>
        <translation>PX: нет доступных</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to update and where you want to save the package. &lt;/p&gt;&lt;p&gt;Press the Download button to retrieve the selected packages.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Выберите элементы для обновления и место сохранения пакета. &lt;/p&gt;&lt;p&gt;Нажмите кнопку «Загрузить», чтобы получить выбранные пакеты.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Package To:</source>
        <translation>Сохранить пакет в:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>PuTTY Path</source>
        <translation>Путь к PuTTY</translation>
    </message>
    <message>
        <source>Files (*)</source>
        <translation>Файлы (*)</translation>
    </message>
    <message>
        <source>Selvane: Rev%1</source>
        <translation>Selvane: вер. %1</translation>
    </message>
    <message>
        <source>JQ/WD: Rev%1</source>
        <translation>JQ/WD: вер. %1</translation>
    </message>
    <message>
        <source>PX: Rev%1</source>
        <translation>PX: вер. %1</translation>
    </message>
    <message>
        <source>Check in progress...</source>
        <translation>Идёт проверка...</translation>
    </message>
    <message>
        <source>Check in progress...[%1]</source>
        <translation>Идёт проверка...[%1]</translation>
    </message>
    <message>
        <source>Update check failed [err=%1]</source>
        <translation>Ошибка проверки обновлений [err=%1]</translation>
    </message>
    <message>
        <source>Check complete...</source>
        <translation>Проверка завершена...</translation>
    </message>
    <message>
        <source>Check complete...[%1]</source>
        <translation>Проверка завершена...[%1]</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>Нет доступных обновлений</translation>
    </message>
    <message>
        <source>No updates available[%1]</source>
        <translation>Нет доступных обновлений[%1]</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>Выберите папку для сохранения пакета обновления</translation>
    </message>
    <message>
        <source>Required Parameter Missing</source>
        <translation>Отсутствует обязательный параметр</translation>
    </message>
    <message>
        <source>Where do you want to save the package to?</source>
        <translation>Куда сохранить пакет?</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>Перезапись существующего файла</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>Файл %1 уже существует. Перезаписать?</translation>
    </message>
    <message>
        <source>WK/JQ Update</source>
        <translation>Обновление WK/JQ</translation>
    </message>
    <message>
        <source>Would you like to build the SDCard now?</source>
        <translation>Создать SD-карту сейчас?</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Обновление Selvane</translation>
    </message>
    <message>
        <source>Would you like to start the update now?</source>
        <translation>Начать обновление сейчас?</translation>
    </message>
    <message>
        <source>Download of %1 failed [err=%2]</source>
        <translation>Ошибка загрузки %1 [err=%2]</translation>
    </message>
</context>
<context>
    <name>WhiteBalDlg</name>
    <message>
        <source>Set Custom White Balance</source>
        <translation>Пользовательский баланс белого</translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation>Показать гистограмму</translation>
    </message>
</context>
<context>
    <name>WifiConfig</name>
    <message>
        <source>WIFI Configuration</source>
        <translation>Настройка Wi-Fi</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открытая</translation>
    </message>
    <message>
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message>
        <source>WPA-PSK</source>
        <translation>WPA-PSK</translation>
    </message>
    <message>
        <source>Ad Hoc</source>
        <translation>Ad-hoc</translation>
    </message>
    <message>
        <source>Security:</source>
        <translation>Безопасность:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Статический</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>Тип адреса:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-адрес:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>Маска сети:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Шлюз:</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>The network name is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>Имя сети слишком длинное: камера принимает не более %1 байт (UTF-8).</translation>
    </message>
    <message>
        <source>The password is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>Пароль слишком длинный: камера принимает не более %1 байт (UTF-8).</translation>
    </message>
</context>
<context>
    <name>WifiScan</name>
    <message>
        <source>WIFI Scan Results</source>
        <translation>Результаты поиска Wi-Fi</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>WIFI Scanner</source>
        <translation>Поиск Wi-Fi</translation>
    </message>
    <message>
        <source>Unable to perform a WIFI scan at this time.</source>
        <translation>Сейчас невозможно выполнить поиск Wi-Fi.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открытая</translation>
    </message>
    <message>
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message>
        <source>WPA-PSK</source>
        <translation>WPA-PSK</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>(ad-hoc)</source>
        <translation>(ad-hoc)</translation>
    </message>
    <message>
        <source>[no results]</source>
        <translation>[нет результатов]</translation>
    </message>
</context>
<context>
    <name>control_panel</name>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>Панель управления - нет камеры</translation>
    </message>
    <message>
        <source>Capture Settings</source>
        <translation>Параметры захвата</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>Параметры записи</translation>
    </message>
    <message>
        <source>Record Controls</source>
        <translation>Управление записью</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>Параметры отображения</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>Управление объективом</translation>
    </message>
</context>
<context>
    <name>eventFilterDlg</name>
    <message>
        <source>Event Marker Control</source>
        <translation>Управление маркерами событий</translation>
    </message>
    <message>
        <source>Event Markers Enable</source>
        <translation>Включить маркеры событий</translation>
    </message>
    <message>
        <source>I/O Graph Display</source>
        <translation>Отображение графика входов/выходов</translation>
    </message>
    <message>
        <source>Logical Operation</source>
        <translation>Логическая операция</translation>
    </message>
    <message>
        <source>And</source>
        <translation>И</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>Или</translation>
    </message>
    <message>
        <source>Rec
Start</source>
        <translation>Начало
записи</translation>
    </message>
    <message>
        <source>T-I
P7</source>
        <translation>T-I
P7</translation>
    </message>
    <message>
        <source>T-O
P4</source>
        <translation>T-O
P4</translation>
    </message>
    <message>
        <source>S-I
P8</source>
        <translation>S-I
P8</translation>
    </message>
    <message>
        <source>S-O
P3</source>
        <translation>S-O
P3</translation>
    </message>
    <message>
        <source>A-I
P6</source>
        <translation>A-I
P6</translation>
    </message>
    <message>
        <source>A-O
P5</source>
        <translation>A-O
P5</translation>
    </message>
    <message>
        <source>Ch%1</source>
        <translation>Кан%1</translation>
    </message>
</context>
<context>
    <name>kxHistogram</name>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Мин.:</translation>
    </message>
    <message>
        <source>Peak:</source>
        <translation>Пик:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Макс.:</translation>
    </message>
    <message>
        <source>Sum:</source>
        <translation>Сумма:</translation>
    </message>
    <message>
        <source>SumSq:</source>
        <translation>Сумма кв.:</translation>
    </message>
</context>
<context>
    <name>kxLoadCaptureDlg</name>
    <message>
        <source>An error occurred while loading the CAP file.
Check for sensor incompatibility between CAP file and connected camera.</source>
        <translation>Ошибка при загрузке файла CAP.
Проверьте совместимость сенсоров файла CAP и подключённой камеры.</translation>
    </message>
    <message>
        <source>The camera refused the write of register 0x%1 (status 0x%2).</source>
        <translation>Камера отклонила запись регистра 0x%1 (статус 0x%2).</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kxOverlay</name>
    <message>
        <source>Select An Image to Load</source>
        <translation>Выберите изображение для загрузки</translation>
    </message>
    <message>
        <source>Image File (*.bmp *.jpg *.png *.tif)</source>
        <translation>Файл изображения (*.bmp *.jpg *.png *.tif)</translation>
    </message>
</context>
<context>
    <name>kxPlainTextEdit</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>Поставить/снять закладку</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>Следующая закладка</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>Предыдущая закладка</translation>
    </message>
</context>
<context>
    <name>kxProgBar</name>
    <message>
        <source>Progress Bar</source>
        <translation>Индикатор выполнения</translation>
    </message>
</context>
<context>
    <name>kxProgressDialog</name>
    <message>
        <source>Transfer Information</source>
        <translation>Сведения о передаче</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Источник:</translation>
    </message>
    <message>
        <source>Waiting to Receive...</source>
        <translation>Ожидание приёма...</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Назначение:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>Тип сохранения:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Копирование</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Сохранение</translation>
    </message>
</context>
<context>
    <name>kxSelDestDlg</name>
    <message>
        <source>Choose Destination</source>
        <translation>Выбор места назначения</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Назначение:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>Путь...</translation>
    </message>
</context>
<context>
    <name>kxSpanSlider</name>
    <message>
        <source>Trigger Frame</source>
        <translation>Кадр триггера</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Кадр %1</translation>
    </message>
</context>
<context>
    <name>kxSplineWidget</name>
    <message>
        <source>Cubic</source>
        <translation>Кубическая</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Линейная</translation>
    </message>
</context>
<context>
    <name>kxSwitchButton</name>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Ложь</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Истина</translation>
    </message>
</context>
<context>
    <name>kxUserDocDialog</name>
    <message>
        <source>Connection refused to %1</source>
        <translation>%1 отклонил соединение</translation>
    </message>
    <message>
        <source>%1 closed the connection.</source>
        <translation>%1 закрыл соединение.</translation>
    </message>
    <message>
        <source>Host %1 not found.</source>
        <translation>Узел %1 не найден.</translation>
    </message>
    <message>
        <source>Connection %1 timed out.</source>
        <translation>Истекло время ожидания соединения %1.</translation>
    </message>
    <message>
        <source>%1 operation canceled or closed.</source>
        <translation>%1: операция отменена или закрыта.</translation>
    </message>
    <message>
        <source>SSL/TLS handshake failed to %1.</source>
        <translation>Ошибка установления SSL/TLS-соединения с %1.</translation>
    </message>
    <message>
        <source>Temporary network failure to %1.</source>
        <translation>Временный сбой сети при обращении к %1.</translation>
    </message>
    <message>
        <source>Connection to %1 was broken or failed to start.</source>
        <translation>Соединение с %1 разорвано или не удалось его установить.</translation>
    </message>
    <message>
        <source>%1 background request not allowed due to platform policy.</source>
        <translation>%1: фоновый запрос запрещён политикой платформы.</translation>
    </message>
    <message>
        <source>Too many redirect errors to %1.</source>
        <translation>Слишком много ошибок перенаправления для %1.</translation>
    </message>
    <message>
        <source>%1 detected redirect from https to http.</source>
        <translation>%1: обнаружено перенаправление с https на http.</translation>
    </message>
    <message>
        <source>Unable to download from %1.</source>
        <translation>Не удалось загрузить с %1.</translation>
    </message>
    <message>
        <source>Download Camera Documentation Progress</source>
        <translation>Ход загрузки документации камеры</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>Ход загрузки</translation>
    </message>
    <message>
        <source>Download Camera Documentation</source>
        <translation>Загрузка документации камеры</translation>
    </message>
    <message>
        <source>Available Documentation</source>
        <translation>Доступная документация</translation>
    </message>
    <message>
        <source>Selvane Manual</source>
        <translation>Руководство Selvane</translation>
    </message>
    <message>
        <source>PX Camera Manual</source>
        <translation>Руководство по камере PX</translation>
    </message>
    <message>
        <source>PX Quickstart Guide</source>
        <translation>Краткое руководство PX</translation>
    </message>
    <message>
        <source>JQ Camera Manual</source>
        <translation>Руководство по камере JQ</translation>
    </message>
    <message>
        <source>JQ Quickstart Guide</source>
        <translation>Краткое руководство JQ</translation>
    </message>
    <message>
        <source>WD Camera Manual</source>
        <translation>Руководство по камере WD</translation>
    </message>
    <message>
        <source>WD Quickstart Guide</source>
        <translation>Краткое руководство WD</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to&lt;br&gt;download and where you want&lt;br&gt;to save them.&lt;/p&gt;&lt;p&gt;Press the Download button to&lt;br&gt; retrieve selected documents.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Выберите элементы для&lt;br&gt;загрузки и место, куда&lt;br&gt;их сохранить.&lt;/p&gt;&lt;p&gt;Нажмите кнопку «Загрузить», чтобы&lt;br&gt; получить выбранные документы.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Documents To:</source>
        <translation>Сохранить документы в:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Select A Directory To Save Documents To</source>
        <translation>Выберите папку для сохранения документов</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>Полный путь: </translation>
    </message>
    <message>
        <source>Unable to open %1.</source>
        <translation>Не удалось открыть %1.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>Не удалось сохранить файл %1: %2.</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>Загрузка %1</translation>
    </message>
    <message>
        <source>startHTTPDownload failure for %1.</source>
        <translation>Ошибка startHTTPDownload для %1.</translation>
    </message>
    <message>
        <source>httpReadyRead uncovered a null netReply.</source>
        <translation>httpReadyRead обнаружил пустой netReply.</translation>
    </message>
    <message>
        <source>httpFinished has null netReply.</source>
        <translation>httpFinished получил пустой netReply.</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>Ошибка загрузки: %1.</translation>
    </message>
    <message>
        <source>incomplete file</source>
        <translation>неполный файл</translation>
    </message>
    <message>
        <source>Download successful.</source>
        <translation>Загрузка выполнена.</translation>
    </message>
    <message>
        <source>Download cancelled by the user.</source>
        <translation>Загрузка отменена пользователем.</translation>
    </message>
    <message>
        <source>Unable to Download Document</source>
        <translation>Не удалось загрузить документ</translation>
    </message>
    <message>
        <source>A network error has occurred.
Unable to download: %1

Http Error Code:%2
Check the log for additional information.</source>
        <translation>Произошла сетевая ошибка.
Не удалось загрузить: %1

Код ошибки HTTP:%2
Подробности см. в журнале.</translation>
    </message>
</context>
<context>
    <name>main_wnd</name>
    <message>
        <source>Selvane Controller</source>
        <translation>Selvane Controller</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>Recent Videos</source>
        <translation>Последние видео</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>&amp;Camera</source>
        <translation>&amp;Камера</translation>
    </message>
    <message>
        <source>Camera Configuration</source>
        <translation>Конфигурация камеры</translation>
    </message>
    <message>
        <source>MultiCamera</source>
        <translation>Несколько камер</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Окно</translation>
    </message>
    <message>
        <source>&amp;Factory</source>
        <translation>&amp;Заводские</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>Стили</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;Open Video File...</source>
        <translation>&amp;Открыть видеофайл...</translation>
    </message>
    <message>
        <source>Open a LR capture from a TvkFormatted drive.</source>
        <translation>Открыть захват LR с накопителя в формате Tervik.</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open &amp;Tervik Drive...</source>
        <translation>Открыть накопитель &amp;Tervik...</translation>
    </message>
    <message>
        <source>Open Storage &amp;Device...</source>
        <translation>Открыть &amp;устройство хранения...</translation>
    </message>
    <message>
        <source>&amp;Load Capture...</source>
        <translation>&amp;Загрузить захват...</translation>
    </message>
    <message>
        <source>Load a capture file on the camera.</source>
        <translation>Загрузить файл захвата в камеру.</translation>
    </message>
    <message>
        <source>Ctrl+Shift+L</source>
        <translation>Ctrl+Shift+L</translation>
    </message>
    <message>
        <source>&amp;Save Video File...</source>
        <translation>&amp;Сохранить видеофайл...</translation>
    </message>
    <message>
        <source>Save a video stream from the camera.</source>
        <translation>Сохранить видеопоток с камеры.</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Export Video File...</source>
        <translation>Экспорт видеофайла...</translation>
    </message>
    <message>
        <source>Export videos.</source>
        <translation>Экспорт видео.</translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation>&amp;Настройки...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Выйти из приложения</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Очистить список</translation>
    </message>
    <message>
        <source>Record Summary</source>
        <translation>Сводка записи</translation>
    </message>
    <message>
        <source>Show or hide the record setting summary information.</source>
        <translation>Показать или скрыть сводку параметров записи.</translation>
    </message>
    <message>
        <source>Review Controls</source>
        <translation>Управление просмотром</translation>
    </message>
    <message>
        <source>Show or hide the review controls.</source>
        <translation>Показать или скрыть элементы управления просмотром.</translation>
    </message>
    <message>
        <source>Per Frame &amp;Metadata</source>
        <translation>Покадровые &amp;метаданные</translation>
    </message>
    <message>
        <source>Show or hide the per-frame metadata.</source>
        <translation>Показать или скрыть покадровые метаданные.</translation>
    </message>
    <message>
        <source>E&amp;vent Markers...</source>
        <translation>Маркеры &amp;событий...</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Frame Time as Local</source>
        <translation>Время кадра как местное</translation>
    </message>
    <message>
        <source>&amp;Histogram...</source>
        <translation>&amp;Гистограмма...</translation>
    </message>
    <message>
        <source>Present a RGB histogram from the connected camera.</source>
        <translation>Показать RGB-гистограмму подключённой камеры.</translation>
    </message>
    <message>
        <source>&amp;Aiming Cursor</source>
        <translation>&amp;Прицельный курсор</translation>
    </message>
    <message>
        <source>&amp;Info Cursor</source>
        <translation>&amp;Информационный курсор</translation>
    </message>
    <message>
        <source>Enable the information cursor.</source>
        <translation>Включить информационный курсор.</translation>
    </message>
    <message>
        <source>The information cursor allows you to identify a pixels location and value.</source>
        <translation>Информационный курсор позволяет определить положение и значение пикселя.</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>Повернуть влево</translation>
    </message>
    <message>
        <source>Rotate Left 90-degrees</source>
        <translation>Повернуть влево на 90 градусов</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Повернуть вправо</translation>
    </message>
    <message>
        <source>Rotate Right 90-degrees</source>
        <translation>Повернуть вправо на 90 градусов</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>to &amp;Window</source>
        <translation>по &amp;окну</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Ignore aspect ratio.</source>
        <translation>Масштабировать изображение по окну камеры без сохранения пропорций.</translation>
    </message>
    <message>
        <source>to F&amp;it</source>
        <translation>&amp;Вписать</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Aspect ratio is maintained.</source>
        <translation>Масштабировать изображение по окну камеры с сохранением пропорций.</translation>
    </message>
    <message>
        <source>Ctrl+Space</source>
        <translation>Ctrl+Space</translation>
    </message>
    <message>
        <source>to &amp;1:1</source>
        <translation>&amp;1:1</translation>
    </message>
    <message>
        <source>Zoom so the image is actual size.</source>
        <translation>Показать изображение в натуральную величину.</translation>
    </message>
    <message>
        <source>I&amp;n</source>
        <translation>Увел&amp;ичить</translation>
    </message>
    <message>
        <source>Zoom in on the image.</source>
        <translation>Увеличить изображение.</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>&amp;Out</source>
        <translation>У&amp;меньшить</translation>
    </message>
    <message>
        <source>Zoom out of the image.</source>
        <translation>Уменьшить изображение.</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Select English as the language for the application.</source>
        <translation>Выбрать английский язык интерфейса.</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Select Japanese as the language for the application.</source>
        <translation>Выбрать японский язык интерфейса.</translation>
    </message>
    <message>
        <source>한글어 </source>
        <translation>한글어 </translation>
    </message>
    <message>
        <source>Select Korean as the language for the application.</source>
        <translation>Выбрать корейский язык интерфейса.</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Select Chinese (Simplified) as the language for the application.</source>
        <translation>Выбрать китайский (упрощённый) язык интерфейса.</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>Select Chinese (Traditional) as the language for the application.</source>
        <translation>Выбрать китайский (традиционный) язык интерфейса.</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Select Russian as the language for the application.</source>
        <translation>Выбрать русский язык интерфейса.</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Select German as the language for the application.</source>
        <translation>Выбрать немецкий язык интерфейса.</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Select Spanish as the language for the application.</source>
        <translation>Выбрать испанский язык интерфейса.</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Select French as the language for the application.</source>
        <translation>Выбрать французский язык интерфейса.</translation>
    </message>
    <message>
        <source>Connect To Camera</source>
        <translation>Подключиться к камере</translation>
    </message>
    <message>
        <source>Connect to the selected camera.</source>
        <translation>Подключиться к выбранной камере.</translation>
    </message>
    <message>
        <source>&amp;Arm</source>
        <translation>&amp;Взвести</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>Взведите камеру, чтобы начать запись; снимите со взвода, чтобы остановить запись; отмените запуск, чтобы вернуться к живому видео.</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Trigger</source>
        <translation>&amp;Запуск</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>Запустить камеру; запись продолжится до заполнения раздела.</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>&amp;Live mode</source>
        <translation>&amp;Реальное время</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>Переключить удалённое приложение в режим живого видео.</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>&amp;Review mode</source>
        <translation>Режим &amp;просмотра</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>Переключить удалённое приложение в режим просмотра.</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>Включить автосохранение</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>Включить режим автосохранения.</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>Настройка автосохранения...</translation>
    </message>
    <message>
        <source>&amp;Black Level Calibration...</source>
        <translation>Калибровка уровня &amp;чёрного...</translation>
    </message>
    <message>
        <source>&amp;Camera Preferences...</source>
        <translation>&amp;Настройки камеры...</translation>
    </message>
    <message>
        <source>&amp;Free Buffer</source>
        <translation>&amp;Освободить буфер</translation>
    </message>
    <message>
        <source>Permanently free the captured video session.</source>
        <translation>Безвозвратно освободить записанный видеосеанс.</translation>
    </message>
    <message>
        <source>F&amp;ree All Buffers</source>
        <translation>Освободить все бу&amp;феры</translation>
    </message>
    <message>
        <source>Permanently free all of the captured video sessions.</source>
        <translation>Безвозвратно освободить все записанные видеосеансы.</translation>
    </message>
    <message>
        <source>&amp;Truncate Recording</source>
        <translation>О&amp;брезать запись</translation>
    </message>
    <message>
        <source>&amp;Snapshot...</source>
        <translation>&amp;Снимок...</translation>
    </message>
    <message>
        <source>Take a snapshot and save it on the camera or locally to the PC.</source>
        <translation>Сделать снимок и сохранить его на камере или локально на ПК.</translation>
    </message>
    <message>
        <source>Re&amp;boot</source>
        <translation>П&amp;ерезагрузить</translation>
    </message>
    <message>
        <source>Reset (reboot) the camera.</source>
        <translation>Перезагрузить камеру.</translation>
    </message>
    <message>
        <source>&amp;Power down</source>
        <translation>В&amp;ыключить</translation>
    </message>
    <message>
        <source>Power down the camera.</source>
        <translation>Выключить камеру.</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>Обнов&amp;ить</translation>
    </message>
    <message>
        <source>Update the firmware on the camera.</source>
        <translation>Обновить прошивку камеры.</translation>
    </message>
    <message>
        <source>&amp;Samba...</source>
        <translation>&amp;Samba...</translation>
    </message>
    <message>
        <source>Launch the Samba Web Administrators Toolkit for the camera.</source>
        <translation>Запустить веб-инструмент администрирования Samba для камеры.</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>&amp;Загрузить...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Сохранить...</translation>
    </message>
    <message>
        <source>&amp;Factory Reset</source>
        <translation>Сброс к &amp;заводским</translation>
    </message>
    <message>
        <source>&amp;Network...</source>
        <translation>&amp;Сеть...</translation>
    </message>
    <message>
        <source>&amp;Wifi...</source>
        <translation>&amp;Wi-Fi...</translation>
    </message>
    <message>
        <source>&amp;Time/Date...</source>
        <translation>&amp;Время/дата...</translation>
    </message>
    <message>
        <source>Add To MultiCamera Control</source>
        <translation>Добавить в управление несколькими камерами</translation>
    </message>
    <message>
        <source>Connect to the selected camera and add it to the MultiCamera control dock.</source>
        <translation>Подключиться к выбранной камере и добавить её на панель управления несколькими камерами.</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Полноэкранный режим</translation>
    </message>
    <message>
        <source>Ctrl+Shift+F11</source>
        <translation>Ctrl+Shift+F11</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>Close the active window.</source>
        <translation>Закрыть активное окно.</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>Закрыть &amp;все</translation>
    </message>
    <message>
        <source>Close all the windows.</source>
        <translation>Закрыть все окна.</translation>
    </message>
    <message>
        <source>Close &amp;All Panels</source>
        <translation>Закрыть все &amp;панели</translation>
    </message>
    <message>
        <source>Close all of the control panel tabs.</source>
        <translation>Закрыть все вкладки панели управления.</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Мозаика</translation>
    </message>
    <message>
        <source>Tile the windows.</source>
        <translation>Расположить окна мозаикой.</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Каскад</translation>
    </message>
    <message>
        <source>Cascade the windows.</source>
        <translation>Расположить окна каскадом.</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Развернуть</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Открепить</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>&amp;Следующее</translation>
    </message>
    <message>
        <source>Move the focus to the next window.</source>
        <translation>Перейти к следующему окну.</translation>
    </message>
    <message>
        <source>Ctrl+Tab</source>
        <translation>Ctrl+Tab</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>Пре&amp;дыдущее</translation>
    </message>
    <message>
        <source>Move the focus to the previous window.</source>
        <translation>Перейти к предыдущему окну.</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Backtab</source>
        <translation>Ctrl+Shift+Backtab</translation>
    </message>
    <message>
        <source>&amp;Capture Settings</source>
        <translation>Параметры за&amp;хвата</translation>
    </message>
    <message>
        <source>Open the capture settings tab</source>
        <translation>Открыть вкладку параметров захвата</translation>
    </message>
    <message>
        <source>&amp;Record Settings</source>
        <translation>Параметры з&amp;аписи</translation>
    </message>
    <message>
        <source>Open the record settings tab</source>
        <translation>Открыть вкладку параметров записи</translation>
    </message>
    <message>
        <source>Record &amp;Controls</source>
        <translation>&amp;Управление записью</translation>
    </message>
    <message>
        <source>Open the record controls tab</source>
        <translation>Открыть вкладку управления записью</translation>
    </message>
    <message>
        <source>&amp;Display Settings</source>
        <translation>Параметры &amp;отображения</translation>
    </message>
    <message>
        <source>Open the display settings tab</source>
        <translation>Открыть вкладку параметров отображения</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>Управление объективом</translation>
    </message>
    <message>
        <source>Factory &amp;black level calibration</source>
        <translation>Заводская калибровка уровня &amp;чёрного</translation>
    </message>
    <message>
        <source>Perform a factory black level calibration on the camera.</source>
        <translation>Выполнить заводскую калибровку уровня чёрного камеры.</translation>
    </message>
    <message>
        <source>&amp;PRNU calibration</source>
        <translation>Калибровка &amp;PRNU</translation>
    </message>
    <message>
        <source>Perform a PRNU calibration on the camera.</source>
        <translation>Выполнить калибровку PRNU камеры.</translation>
    </message>
    <message>
        <source>&amp;Raw histogram</source>
        <translation>&amp;Необработанная гистограмма</translation>
    </message>
    <message>
        <source>Histograms will be raw instead of RGB.</source>
        <translation>Гистограммы будут строиться по необработанным данным, а не по RGB.</translation>
    </message>
    <message>
        <source>&amp;System information</source>
        <translation>&amp;Сведения о системе</translation>
    </message>
    <message>
        <source>System information including temperature of the camera.</source>
        <translation>Сведения о системе, включая температуру камеры.</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>Открыть консоль</translation>
    </message>
    <message>
        <source>Row &amp;Offset...</source>
        <translation>Смещение ст&amp;рок...</translation>
    </message>
    <message>
        <source>Set the sensor's row offset (0: automatic).</source>
        <translation>Задать смещение строк сенсора (0: автоматически).</translation>
    </message>
    <message>
        <source>Sensor &amp;Corrections...</source>
        <translation>&amp;Коррекция сенсора...</translation>
    </message>
    <message>
        <source>Set the odd-row gain and the starting row of a playback window.</source>
        <translation>Задать усиление нечётных строк и начальную строку окна воспроизведения.</translation>
    </message>
    <message>
        <source>Telemetry...</source>
        <translation>Телеметрия...</translation>
    </message>
    <message>
        <source>Fusion Dark</source>
        <translation>Fusion Dark</translation>
    </message>
    <message>
        <source>&amp;Save Logs to SDCard...</source>
        <translation>Сохранить &amp;журналы на SD-карту...</translation>
    </message>
    <message>
        <source>Save Camera Log Information.</source>
        <translation>Сохранить информацию журнала камеры.</translation>
    </message>
    <message>
        <source>Enable &amp;Teamviewer</source>
        <translation>Включить &amp;TeamViewer</translation>
    </message>
    <message>
        <source>Download Camera Documentation...</source>
        <translation>Загрузить документацию камеры...</translation>
    </message>
    <message>
        <source>View User Documentation...</source>
        <translation>Открыть документацию пользователя...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>Show the application's About box.</source>
        <translation>Показать окно «О программе».</translation>
    </message>
</context>
<context>
    <name>overlay</name>
    <message>
        <source>Select Font</source>
        <translation>Выбор шрифта</translation>
    </message>
    <message>
        <source>Select Item...</source>
        <translation>Выбрать элемент...</translation>
    </message>
    <message>
        <source>Select the items to be in the overlay.</source>
        <translation>Выбрать элементы для наложения.</translation>
    </message>
    <message>
        <source>Pin To Top Border</source>
        <translation>Прикрепить к верхнему краю</translation>
    </message>
    <message>
        <source>Pin the overlay to the top border of the image.</source>
        <translation>Прикрепить наложение к верхнему краю изображения.</translation>
    </message>
    <message>
        <source>Pin To Bottom Border</source>
        <translation>Прикрепить к нижнему краю</translation>
    </message>
    <message>
        <source>Pin the overlay to the bottom border of the image.</source>
        <translation>Прикрепить наложение к нижнему краю изображения.</translation>
    </message>
    <message>
        <source>Overlay Background Color...</source>
        <translation>Цвет фона наложения...</translation>
    </message>
    <message>
        <source>Select a background color for the overlay.</source>
        <translation>Выбрать цвет фона для наложения.</translation>
    </message>
    <message>
        <source>Overlay Image...</source>
        <translation>Изображение наложения...</translation>
    </message>
    <message>
        <source>Select a background image for the overlay.</source>
        <translation>Выбрать фоновое изображение для наложения.</translation>
    </message>
    <message>
        <source>Delete Overlay Image...</source>
        <translation>Удалить изображение наложения...</translation>
    </message>
    <message>
        <source>Remove the background image from the overlay.</source>
        <translation>Удалить фоновое изображение из наложения.</translation>
    </message>
    <message>
        <source>Change Item Font...</source>
        <translation>Изменить шрифт элементов...</translation>
    </message>
    <message>
        <source>Select a different font for the items.</source>
        <translation>Выбрать другой шрифт для элементов.</translation>
    </message>
    <message>
        <source>Item Text Color...</source>
        <translation>Цвет текста элементов...</translation>
    </message>
    <message>
        <source>Select a text color for the items.</source>
        <translation>Выбрать цвет текста для элементов.</translation>
    </message>
    <message>
        <source>Outline Text</source>
        <translation>Контурный текст</translation>
    </message>
    <message>
        <source>Draw an outine around each text character.</source>
        <translation>Обводить контуром каждый символ текста.</translation>
    </message>
    <message>
        <source>Delete Overlay</source>
        <translation>Удалить наложение</translation>
    </message>
    <message>
        <source>Remove the overlay object from the image.</source>
        <translation>Удалить объект наложения с изображения.</translation>
    </message>
    <message>
        <source>&lt;add items&gt;</source>
        <translation>&lt;добавьте элементы&gt;</translation>
    </message>
    <message>
        <source>Select Background Color</source>
        <translation>Выбор цвета фона</translation>
    </message>
    <message>
        <source>Select Text Color</source>
        <translation>Выбор цвета текста</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Кадр</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Bit Selection</source>
        <translation>Выбор битов</translation>
    </message>
    <message>
        <source>Custom Text</source>
        <translation>Свой текст</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Экспозиция</translation>
    </message>
    <message>
        <source>Frame Count</source>
        <translation>Число кадров</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Частота кадров</translation>
    </message>
    <message>
        <source>Analog Gain</source>
        <translation>Аналоговое усиление</translation>
    </message>
    <message>
        <source>Camera MAC</source>
        <translation>MAC камеры</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Производитель</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Frame (rel)</source>
        <translation>Кадр (отн.)</translation>
    </message>
    <message>
        <source>Time (Trel)</source>
        <translation>Время (Trel)</translation>
    </message>
    <message>
        <source>Time (Frel)</source>
        <translation>Время (Frel)</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>ROI</translation>
    </message>
    <message>
        <source>Bin/subsample</source>
        <translation>Биннинг/прореживание</translation>
    </message>
    <message>
        <source>Time (SMPTE)</source>
        <translation>Время (SMPTE)</translation>
    </message>
    <message>
        <source>Sync Source</source>
        <translation>Источник синхр.</translation>
    </message>
    <message>
        <source>Time0 Offset</source>
        <translation>Смещение Time0</translation>
    </message>
    <message>
        <source>Time Source</source>
        <translation>Источник времени</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Запуск</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>VT Flags</source>
        <translation>Флаги VT</translation>
    </message>
    <message>
        <source>VT Change</source>
        <translation>Изменение VT</translation>
    </message>
    <message>
        <source>&lt;unknown&gt;</source>
        <translation>&lt;неизвестно&gt;</translation>
    </message>
    <message>
        <source>Enter Relative Frame for Time Zero</source>
        <translation>Введите относительный кадр для нулевого времени</translation>
    </message>
    <message>
        <source>Low 8</source>
        <translation>Младшие 8</translation>
    </message>
    <message>
        <source>Middle 8</source>
        <translation>Средние 8</translation>
    </message>
    <message>
        <source>Upper 8</source>
        <translation>Старшие 8</translation>
    </message>
    <message>
        <source>Full 10</source>
        <translation>Полные 10</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>2X Binning</source>
        <translation>Биннинг 2X</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>Биннинг 4X</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>Прореживание 2X</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>Бин. 2X &amp; прор. 2X</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>Прореживание 4X</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
</context>
</TS>