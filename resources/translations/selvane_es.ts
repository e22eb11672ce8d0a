<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="es">
<context>
    <name>AdvCalDlg</name>
    <message>
        <source>Advanced Calibration</source>
        <translation>Calibración avanzada</translation>
    </message>
    <message>
        <source>Please verify that the lens cap is on.</source>
        <translation>Compruebe que la tapa del objetivo está puesta.</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>Ganancia:</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Desplazamiento:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
</context>
<context>
    <name>CalibrateDlg</name>
    <message>
        <source>Black Level Calibration</source>
        <translation>Calibración del nivel de negro</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>Avanzado...</translation>
    </message>
    <message>
        <source>NOTE: This will require the connection to be closed and reopened. Any images in memory will be lost.</source>
        <translation>NOTA: será necesario cerrar y volver a abrir la conexión. Se perderán todas las imágenes en memoria.</translation>
    </message>
    <message>
        <source>Do you want to proceed?</source>
        <translation>¿Desea continuar?</translation>
    </message>
    <message>
        <source>Please confirm that you have lens cap on.</source>
        <translation>Confirme que la tapa del objetivo está puesta.</translation>
    </message>
</context>
<context>
    <name>CamExplore</name>
    <message>
        <source>Delete the selected file from the camera?</source>
        <translation>¿Eliminar de la cámara el archivo seleccionado?</translation>
    </message>
    <message>
        <source>Delete the %1 selected files from the camera?</source>
        <translation>¿Eliminar de la cámara los %1 archivos seleccionados?</translation>
    </message>
    <message>
        <source>Format complete.</source>
        <translation>Formateo completado.</translation>
    </message>
    <message>
        <source>There was an error during format. Error code=%1</source>
        <translation>Se produjo un error durante el formateo. Código de error=%1</translation>
    </message>
    <message>
        <source>Stills</source>
        <translation>Imágenes fijas</translation>
    </message>
    <message>
        <source>Stacks</source>
        <translation>Secuencias</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vídeos</translation>
    </message>
    <message>
        <source>Explore</source>
        <translation>Explorar</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Carpetas</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Expulsar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Format..</source>
        <translation>Formatear..</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Mover</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Combinar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Convert to AVI when copying to PC.</source>
        <translation>Convertir a AVI al copiar al PC.</translation>
    </message>
    <message>
        <source>Use camera name when saving to PC.</source>
        <translation>Usar el nombre de la cámara al guardar en el PC.</translation>
    </message>
    <message>
        <source>Camera Explorer - SDCard</source>
        <translation>Explorador de la cámara - Tarjeta SD</translation>
    </message>
    <message>
        <source>Camera Explorer - SSD</source>
        <translation>Explorador de la cámara - SSD</translation>
    </message>
    <message>
        <source>Camera Explorer - USB</source>
        <translation>Explorador de la cámara - USB</translation>
    </message>
    <message>
        <source>Camera Explorer - </source>
        <translation>Explorador de la cámara - </translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>Captures</source>
        <translation>Capturas</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Getting a file listing from the camera</source>
        <translation>Obteniendo la lista de archivos de la cámara</translation>
    </message>
    <message>
        <source>Retrieving listing for the STACKs folder</source>
        <translation>Obteniendo la lista de la carpeta STACKs</translation>
    </message>
    <message>
        <source>Retrieving listing for the VIDEOs folder</source>
        <translation>Obteniendo la lista de la carpeta VIDEOs</translation>
    </message>
    <message>
        <source>Retrieving listing for the CAPTUREs folder</source>
        <translation>Obteniendo la lista de la carpeta CAPTUREs</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>Incompleto</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>La cámara ha informado de un error:
%1 (%2)</translation>
    </message>
    <message>
        <source>The camera's listing of %1 is %2 bytes long; listings longer than %3 bytes are not read, so this folder is shown empty.</source>
        <translation>La lista de %1 de la cámara ocupa %2 bytes; las listas de más de %3 bytes no se leen, por lo que esta carpeta se muestra vacía.</translation>
    </message>
    <message>
        <source>Deleting Files...</source>
        <translation>Eliminando archivos...</translation>
    </message>
    <message>
        <source>Converting to AVI</source>
        <translation>Convirtiendo a AVI</translation>
    </message>
    <message>
        <source>Received:</source>
        <translation>Recibido:</translation>
    </message>
    <message>
        <source>Transferring images...</source>
        <translation>Transfiriendo imágenes...</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera lists sizes or counts for it that no file has.</source>
        <translation>No se puede copiar %1: la cámara indica para él tamaños o recuentos que ningún archivo tiene.</translation>
    </message>
    <message>
        <source>Not enough free space on device (required:%1 free:%2)</source>
        <translation>No hay suficiente espacio libre en el dispositivo (necesario:%1 libre:%2)</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>La carpeta de destino no admite archivos grandes (de más de 4GB).</translation>
    </message>
    <message>
        <source>Copied missed frame [%1]</source>
        <translation>Fotograma perdido copiado [%1]</translation>
    </message>
    <message>
        <source>Solid State Drive</source>
        <translation>Unidad de estado sólido</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Unidad flash USB</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Tarjeta SD</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>Formatear medio</translation>
    </message>
    <message>
        <source>Formatting will erase all data on the camera's %1</source>
        <translation>El formateo borrará todos los datos de este medio de la cámara: %1</translation>
    </message>
    <message>
        <source>Eject Media</source>
        <translation>Expulsar medio</translation>
    </message>
    <message>
        <source>Ejecting failed: %1.</source>
        <translation>Error al expulsar: %1.</translation>
    </message>
    <message>
        <source>Formatting failed: %1.</source>
        <translation>Error al formatear: %1.</translation>
    </message>
    <message>
        <source>Format in progress. Please wait...</source>
        <translation>Formateo en curso. Espere...</translation>
    </message>
    <message>
        <source>Choose Destination</source>
        <translation>Elegir destino</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>Ruta...</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>Seleccione una carpeta donde guardar los archivos</translation>
    </message>
    <message>
        <source>Unable to copy </source>
        <translation>No se puede copiar </translation>
    </message>
    <message>
        <source> to </source>
        <translation> a </translation>
    </message>
    <message>
        <source>Unable to access the selection information</source>
        <translation>No se puede acceder a la información de la selección</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera's share is not reachable from this computer.</source>
        <translation>No se puede copiar %1: el recurso compartido de la cámara no es accesible desde este equipo.</translation>
    </message>
    <message>
        <source>%1 cannot be copied: on the camera's share it is a link (%2), which is not followed.</source>
        <translation>No se puede copiar %1: en el recurso compartido de la cámara es un enlace (%2), que no se sigue.</translation>
    </message>
    <message>
        <source>%1 cannot be copied: it is missing on the camera (%2 was not found).</source>
        <translation>No se puede copiar %1: falta en la cámara (no se encontró %2).</translation>
    </message>
    <message>
        <source>Cancel in progress. Please wait...</source>
        <translation>Cancelación en curso. Espere...</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>La ruta de descarga (%1) no existe.</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>Error de configuración</translation>
    </message>
    <message>
        <source>  Preparing to load %1  </source>
        <translation>  Preparando la carga de %1  </translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>Cargando un archivo CAP</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Origen:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>Cargando partición...</translation>
    </message>
    <message>
        <source>Only one partition can be selected when loading. Load Aborted.</source>
        <translation>Al cargar solo se puede seleccionar una partición. Carga cancelada.</translation>
    </message>
    <message>
        <source>UNKNOWN cur_state[%1]</source>
        <translation>DESCONOCIDO cur_state[%1]</translation>
    </message>
    <message>
        <source>name: %1
</source>
        <translation>nombre: %1
</translation>
    </message>
    <message>
        <source>status: %1
</source>
        <translation>estado: %1
</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completo</translation>
    </message>
    <message>
        <source>time stamp: %1
</source>
        <translation>marca de tiempo: %1
</translation>
    </message>
    <message>
        <source>width: %1
</source>
        <translation>anchura: %1
</translation>
    </message>
    <message>
        <source>height: %1
</source>
        <translation>altura: %1
</translation>
    </message>
    <message>
        <source>frame count: %1
</source>
        <translation>número de fotogramas: %1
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
        <translation>códec: %1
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
        <translation>comentario: %1
</translation>
    </message>
    <message>
        <source>Capacity: %1GB </source>
        <translation>Capacidad: %1GB </translation>
    </message>
    <message>
        <source>Capacity: %1MB </source>
        <translation>Capacidad: %1MB </translation>
    </message>
    <message>
        <source>Capacity: %1KB </source>
        <translation>Capacidad: %1KB </translation>
    </message>
    <message>
        <source>Free Space: %1GB </source>
        <translation>Espacio libre: %1GB </translation>
    </message>
    <message>
        <source>Free Space: %1MB </source>
        <translation>Espacio libre: %1MB </translation>
    </message>
    <message>
        <source>Free Space: %1KB </source>
        <translation>Espacio libre: %1KB </translation>
    </message>
    <message>
        <source>INodes: %1 </source>
        <translation>Inodos: %1 </translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>Tarjeta SD</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid frame range for it (frames %2 to %3, %4 frames).</source>
        <translation>No se puede copiar la secuencia %1: la cámara no indica para ella un intervalo de fotogramas válido (fotogramas %2 a %3, %4 fotogramas).</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists frames %2 to %3 for it but %4 frames; the listing does not agree with itself.</source>
        <translation>No se puede copiar la secuencia %1: la cámara indica para ella los fotogramas %2 a %3 pero %4 fotogramas; la lista se contradice.</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid capture range for it (%2 to %3).</source>
        <translation>No se puede copiar la secuencia %1: la cámara no indica para ella un intervalo de captura válido (%2 a %3).</translation>
    </message>
    <message>
        <source>the camera does not support this command</source>
        <translation>la cámara no admite este comando</translation>
    </message>
    <message>
        <source>the camera did not accept the request</source>
        <translation>la cámara no aceptó la solicitud</translation>
    </message>
    <message>
        <source>the camera does not know this command</source>
        <translation>la cámara no reconoce este comando</translation>
    </message>
    <message>
        <source>the camera denied access (another computer may be controlling it)</source>
        <translation>la cámara denegó el acceso (puede que otro equipo la esté controlando)</translation>
    </message>
    <message>
        <source>the camera is busy with another task</source>
        <translation>la cámara está ocupada con otra tarea</translation>
    </message>
    <message>
        <source>the camera's present configuration does not allow it</source>
        <translation>la configuración actual de la cámara no lo permite</translation>
    </message>
    <message>
        <source>the camera reported an error</source>
        <translation>la cámara informó de un error</translation>
    </message>
    <message>
        <source>%1 (status 0x%2)</source>
        <translation>%1 (estado 0x%2)</translation>
    </message>
    <message>
        <source>Unable to delete %1</source>
        <translation>No se puede eliminar %1</translation>
    </message>
    <message>
        <source>The camera refused to list %1.</source>
        <translation>La cámara se negó a listar %1.</translation>
    </message>
    <message>
        <source>Unable to make folder %1: %2</source>
        <translation>No se puede crear la carpeta %1: %2</translation>
    </message>
    <message>
        <source>Unable to copy %1 to %2: %3</source>
        <translation>No se puede copiar %1 a %2: %3</translation>
    </message>
</context>
<context>
    <name>CamUpdateDlg</name>
    <message>
        <source>Are you sure you want to update the camera?

Please make sure the update media is in the SDCARD slot. Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>¿Seguro que desea actualizar la cámara?

Asegúrese de que el medio de actualización está en la ranura de la tarjeta SD. Se perderá la comunicación y habrá que restablecerla cuando termine la actualización.</translation>
    </message>
    <message>
        <source>Are you sure you want to update the camera?

Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>¿Seguro que desea actualizar la cámara?

Se perderá la comunicación y habrá que restablecerla cuando termine la actualización.</translation>
    </message>
    <message>
        <source>Confirm Camera Update</source>
        <translation>Confirmar actualización de la cámara</translation>
    </message>
    <message>
        <source>Update confirmation message</source>
        <translation>Mensaje de confirmación de actualización</translation>
    </message>
    <message>
        <source>Update Location</source>
        <translation>Origen de la actualización</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Update From Network</source>
        <translation>Actualizar desde la red</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>Iniciar actualización</translation>
    </message>
    <message>
        <source>Build SDCard</source>
        <translation>Crear tarjeta SD</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The SD card builder runs on Windows; the package is in %1.</source>
        <translation>El creador de tarjetas SD funciona en Windows; el paquete está en %1.</translation>
    </message>
</context>
<context>
    <name>CameraActions</name>
    <message>
        <source>Actions</source>
        <translation>Acciones</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Armar</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>Arme la cámara para empezar a grabar, desármela para detener la grabación, o anule el disparo para cancelarlo y volver al vídeo en vivo.</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Disparar</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>Disparar la cámara; la grabación continuará hasta que se llene la partición.</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>Modo en vivo</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>Cambiar la aplicación remota a la vista en vivo.</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>Modo revisión</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>Cambiar la aplicación remota al modo revisión.</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>Autoguardado</translation>
    </message>
    <message>
        <source>Autosave Mode</source>
        <translation>Modo de autoguardado</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>Activar el modo de autoguardado.</translation>
    </message>
</context>
<context>
    <name>CameraDock</name>
    <message>
        <source>Found Cameras</source>
        <translation>Cámaras encontradas</translation>
    </message>
    <message>
        <source>Network Interface:</source>
        <translation>Interfaz de red:</translation>
    </message>
    <message>
        <source>Stream On Connect</source>
        <translation>Transmitir al conectar</translation>
    </message>
    <message>
        <source>User Defined Name</source>
        <translation>Nombre definido por el usuario</translation>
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
        <translation>Máscara de subred</translation>
    </message>
    <message>
        <source>Default Gateway</source>
        <translation>Puerta de enlace predeterminada</translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>Manufacture Info</source>
        <translation>Datos de fabricación</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Versión de software</translation>
    </message>
    <message>
        <source>Protocol Version</source>
        <translation>Versión de protocolo</translation>
    </message>
    <message>
        <source>Bootloader Version</source>
        <translation>Versión del cargador de arranque</translation>
    </message>
    <message>
        <source>FPGA Version</source>
        <translation>Versión de FPGA</translation>
    </message>
    <message>
        <source>Sensor Version</source>
        <translation>Versión del sensor</translation>
    </message>
    <message>
        <source>&amp;Arrange By</source>
        <translation>&amp;Ordenar por</translation>
    </message>
    <message>
        <source>Searching for cameras...</source>
        <translation>Buscando cámaras...</translation>
    </message>
    <message>
        <source>Find Cameras</source>
        <translation>Buscar cámaras</translation>
    </message>
    <message>
        <source>A network adapter must be selected</source>
        <translation>Debe seleccionarse un adaptador de red</translation>
    </message>
    <message>
        <source>Please close the window before trying to clear the camera.</source>
        <translation>Cierre la ventana antes de intentar quitar la cámara.</translation>
    </message>
    <message>
        <source>Add &amp;Column</source>
        <translation>Añadir &amp;columna</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>Packet Delay (%1us)...</source>
        <translation>Retardo de paquete (%1us)...</translation>
    </message>
    <message>
        <source>Change IP Address...</source>
        <translation>Cambiar dirección IP...</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Acoplar</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>Abrir consola</translation>
    </message>
    <message>
        <source>Packet Delay</source>
        <translation>Retardo de paquete</translation>
    </message>
    <message>
        <source>Enter delay (microseconds):</source>
        <translation>Introduzca el retardo (microsegundos):</translation>
    </message>
</context>
<context>
    <name>CameraInfo</name>
    <message>
        <source>Idle</source>
        <translation>Inactiva</translation>
    </message>
    <message>
        <source>Live Video</source>
        <translation>Vídeo en vivo</translation>
    </message>
    <message>
        <source>Armed</source>
        <translation>Armada</translation>
    </message>
    <message>
        <source>Triggered</source>
        <translation>Disparada</translation>
    </message>
    <message>
        <source>Video Review</source>
        <translation>Revisión de vídeo</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Instantánea</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>Autoguardado</translation>
    </message>
    <message>
        <source>Dearming</source>
        <translation>Desarmando</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>Información de la cámara</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Display Rate:</source>
        <translation>Velocidad de visualización:</translation>
    </message>
    <message>
        <source>In Group</source>
        <translation>En grupo</translation>
    </message>
    <message>
        <source>The camera is in a group.</source>
        <translation>La cámara está en un grupo.</translation>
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
        <translation>EXP:</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>Ganancia:</translation>
    </message>
    <message>
        <source>Trig Pos:</source>
        <translation>Pos. disparo:</translation>
    </message>
    <message>
        <source>Used Buffers:</source>
        <translation>Búferes usados:</translation>
    </message>
    <message>
        <source>IRIG Locked</source>
        <translation>IRIG sincronizado</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Hora:</translation>
    </message>
    <message>
        <source>Markers:</source>
        <translation>Marcadores:</translation>
    </message>
    <message>
        <source>Sync:</source>
        <translation>Sinc.:</translation>
    </message>
    <message>
        <source>Time Source:</source>
        <translation>Fuente horaria:</translation>
    </message>
    <message>
        <source>Stop streaming video from the camera</source>
        <translation>Detener la transmisión de vídeo de la cámara</translation>
    </message>
    <message>
        <source>Start streaming video from the camera</source>
        <translation>Iniciar la transmisión de vídeo de la cámara</translation>
    </message>
    <message>
        <source>The Battery is Disconnected</source>
        <translation>La batería está desconectada</translation>
    </message>
    <message>
        <source>Battery Reads %1%</source>
        <translation>Batería al %1%</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Interna</translation>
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
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>[Live Feed]</source>
        <translation>[Imagen en vivo]</translation>
    </message>
</context>
<context>
    <name>CameraLogDock</name>
    <message>
        <source>Range</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>Use Days</source>
        <translation>Usar días</translation>
    </message>
    <message>
        <source>Use Dates</source>
        <translation>Usar fechas</translation>
    </message>
    <message>
        <source>Starting:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>Ending:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>Sync To Now</source>
        <translation>Sincronizar con ahora</translation>
    </message>
    <message>
        <source>System Log Options</source>
        <translation>Opciones del registro del sistema</translation>
    </message>
    <message>
        <source>Real-time</source>
        <translation>Tiempo real</translation>
    </message>
    <message>
        <source>Check if want real-time log entries to continue to display.</source>
        <translation>Marque esta casilla para seguir mostrando las entradas del registro en tiempo real.</translation>
    </message>
    <message>
        <source>All Entries</source>
        <translation>Todas las entradas</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Log Level:</source>
        <translation>Nivel de registro:</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Ajuste de línea</translation>
    </message>
    <message>
        <source>Search Log...</source>
        <translation>Buscar en el registro...</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>&amp;Guardar registro...</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>Registros del sistema</translation>
    </message>
</context>
<context>
    <name>CameraLogSearchDialog</name>
    <message>
        <source>Find what:</source>
        <translation>Buscar:</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>Buscar &amp;siguiente</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Coincidir mayúsculas y minúsculas</translation>
    </message>
    <message>
        <source>Find Whole Word</source>
        <translation>Palabra completa</translation>
    </message>
    <message>
        <source>Wrap around</source>
        <translation>Volver al principio</translation>
    </message>
    <message>
        <source>Search Direction</source>
        <translation>Dirección de búsqueda</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
</context>
<context>
    <name>CameraLogs</name>
    <message>
        <source>Emergency</source>
        <translation>Emergencia</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alerta</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Crítico</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Informational</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Depuración</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>Registros del sistema</translation>
    </message>
    <message>
        <source>%1 For %2 [%3]</source>
        <translation>%1 para %2 [%3]</translation>
    </message>
    <message>
        <source>%1 For %2 [local]</source>
        <translation>%1 para %2 [local]</translation>
    </message>
    <message>
        <source>Log Level</source>
        <translation>Nivel de registro</translation>
    </message>
    <message>
        <source>Filter Options</source>
        <translation>Opciones de filtro</translation>
    </message>
    <message>
        <source>Camera Log Search</source>
        <translation>Búsqueda en el registro de la cámara</translation>
    </message>
    <message>
        <source>Unable to find "%1" in the log.</source>
        <translation>No se encontró «%1» en el registro.</translation>
    </message>
    <message>
        <source>Please enter a string to find.</source>
        <translation>Introduzca el texto que desea buscar.</translation>
    </message>
    <message>
        <source>Factory Save Log Data</source>
        <translation>Guardar datos de registro de fábrica</translation>
    </message>
    <message>
        <source>Log File (*.log *.txt)</source>
        <translation>Archivo de registro (*.log *.txt)</translation>
    </message>
    <message>
        <source>Error Opening Log File</source>
        <translation>Error al abrir el archivo de registro</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>No se puede abrir %1, error=%2</translation>
    </message>
</context>
<context>
    <name>CameraMDI</name>
    <message>
        <source>Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you want to Arm the camera?</source>
        <translation>Armar la cámara provocará la pérdida irrecuperable del vídeo capturado.

¿Seguro que desea armar la cámara?</translation>
    </message>
    <message>
        <source>There are %1 unsaved partitions. Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you wish to ARM the camera?</source>
        <translation>Hay %1 particiones sin guardar. Armar la cámara provocará la pérdida irrecuperable del vídeo capturado.

¿Seguro que desea ARMAR la cámara?</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit Video Capture so you can Review or Save the recording.
  * 'Cancel' to remain in Video Capture, where you can use the Trigger button to run and pause (ROC) or to capture a burst (BROC).
</source>
        <translation>¿Seguro que desea salir de la captura de vídeo? Puede seleccionar: 
  * «Sí» para salir de la captura de vídeo y poder revisar o guardar la grabación.
  * «Cancelar» para permanecer en la captura de vídeo, donde puede usar el botón Disparar para grabar y pausar (ROC) o para capturar una ráfaga (BROC).
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to retain the current session,  
  * 'No' to discard the current session, or  
  * 'Cancel' to keep recording.
</source>
        <translation>¿Seguro que desea salir de la captura de vídeo? Puede seleccionar: 
  * «Sí» para conservar la sesión actual,  
  * «No» para descartar la sesión actual, o  
  * «Cancelar» para seguir grabando.
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit the empty video capture, or  
  * 'Cancel' to keep recording.
</source>
        <translation>¿Seguro que desea salir de la captura de vídeo? Puede seleccionar: 
  * «Sí» para salir de la captura de vídeo vacía, o  
  * «Cancelar» para seguir grabando.
</translation>
    </message>
    <message>
        <source>Factory Black Level Calibration</source>
        <translation>Calibración de fábrica del nivel de negro</translation>
    </message>
    <message>
        <source>Factory PRNU Calibration</source>
        <translation>Calibración PRNU de fábrica</translation>
    </message>
    <message>
        <source>Black Level Calibration</source>
        <translation>Calibración del nivel de negro</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, gray image.&lt;br&gt;2) You are using the lowest 8-bits.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are between 50-75% full scale under sampling conditions.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a factory black level calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>Se supone que:&lt;br&gt;1) La cámara apunta a una imagen gris de campo uniforme.&lt;br&gt;2) Está usando los 8 bits inferiores.&lt;br&gt;3) Su fuente de luz es estable (¡es decir, NO fluorescente!)&lt;br&gt;4) Ha comprobado que los valores medios de los píxeles están entre el 50 y el 75 % de la escala completa en las condiciones de muestreo.&lt;br&gt;&lt;br&gt;¿Seguro que desea realizar una calibración de fábrica del nivel de negro?&lt;br&gt;Será necesario cerrar y volver a abrir la conexión. ¿Continuar?</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, almost saturated image.&lt;br&gt;2) You are using the full bit-depth of your sensor.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are approximately 80% full scale under sampling conditions.&lt;br&gt;5) You have performed a black-frame calibration with the current settings.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a PRNU calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>Se supone que:&lt;br&gt;1) La cámara apunta a una imagen de campo uniforme casi saturada.&lt;br&gt;2) Está usando toda la profundidad de bits del sensor.&lt;br&gt;3) Su fuente de luz es estable (¡es decir, NO fluorescente!)&lt;br&gt;4) Ha comprobado que los valores medios de los píxeles están en torno al 80 % de la escala completa en las condiciones de muestreo.&lt;br&gt;5) Ha realizado una calibración de fotograma negro con los ajustes actuales.&lt;br&gt;&lt;br&gt;¿Seguro que desea realizar una calibración PRNU?&lt;br&gt;Será necesario cerrar y volver a abrir la conexión. ¿Continuar?</translation>
    </message>
    <message>
        <source>Select the RED stack to use for PRNU calibration</source>
        <translation>Seleccione la secuencia ROJA para la calibración PRNU</translation>
    </message>
    <message>
        <source>Select the GREEN stack to use for PRNU calibration</source>
        <translation>Seleccione la secuencia VERDE para la calibración PRNU</translation>
    </message>
    <message>
        <source>Select the BLUE stack to use for PRNU calibration</source>
        <translation>Seleccione la secuencia AZUL para la calibración PRNU</translation>
    </message>
    <message>
        <source>The PRNU stack list is too long: the camera takes at most %1 bytes.</source>
        <translation>La lista de secuencias PRNU es demasiado larga: la cámara admite como máximo %1 bytes.</translation>
    </message>
    <message>
        <source>Camera is calibrating...please wait.</source>
        <translation>La cámara se está calibrando... espere.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>The camera refused the command: %1</source>
        <translation>La cámara rechazó el comando: %1</translation>
    </message>
    <message>
        <source>Unable to lock the camera. Make sure someone else is not already connected.</source>
        <translation>No se puede bloquear la cámara. Asegúrese de que no haya otra persona conectada.</translation>
    </message>
    <message>
        <source>Camera Upgrade</source>
        <translation>Actualización de la cámara</translation>
    </message>
    <message>
        <source>The camera reports that it failed during it's last upgrade attempt. Please create an upgrade disk using a different SDCard and try again.</source>
        <translation>La cámara informa de que falló su último intento de actualización. Cree un disco de actualización con otra tarjeta SD e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Camera Boot Problem</source>
        <translation>Problema de arranque de la cámara</translation>
    </message>
    <message>
        <source>The camera reports that it disconnected from the head unexpectedly. Please verify that the connection is secure before proceeding.</source>
        <translation>La cámara informa de que se desconectó del cabezal de forma inesperada. Compruebe que la conexión es firme antes de continuar.</translation>
    </message>
    <message>
        <source>The camera reported an error arming the camera.</source>
        <translation>La cámara informó de un error al armarse.</translation>
    </message>
    <message>
        <source>The error code is %1 (%2)</source>
        <translation>El código de error es %1 (%2)</translation>
    </message>
    <message>
        <source>The camera reported an error.</source>
        <translation>La cámara informó de un error.</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to Live View.</source>
        <translation>La cámara no pudo cambiar a la vista en vivo.</translation>
    </message>
    <message>
        <source>The camera was unable to arm the camera.</source>
        <translation>La cámara no pudo armarse.</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to state %1.</source>
        <translation>La cámara no pudo cambiar al estado %1.</translation>
    </message>
    <message>
        <source>The camera at %1 answered incompletely: it returned %2 of the %3 registers read when it is opened. It does not seem to be a camera Selvane can control.</source>
        <translation>La cámara en %1 respondió de forma incompleta: devolvió %2 de los %3 registros que se leen al abrirla. No parece ser una cámara que Selvane pueda controlar.</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>Error de descarga de metadatos sin procesar: no se pudo transferir la totalidad de los datos.</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>Procesamiento de marcadores de evento</translation>
    </message>
    <message>
        <source>Searching for event markers...</source>
        <translation>Buscando marcadores de evento...</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>Cancelar búsqueda</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>Se ha superado el número máximo de marcadores de evento.
Ajuste sus criterios o revise la configuración del hardware.</translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>Cargando un archivo CAP</translation>
    </message>
    <message>
        <source>Select A CAP File to Load to the Camera</source>
        <translation>Seleccione un archivo CAP para cargar en la cámara</translation>
    </message>
    <message>
        <source>CAP Files (*.cap)</source>
        <translation>Archivos CAP (*.cap)</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Origen:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>Cargando partición...</translation>
    </message>
    <message>
        <source>The %1 capture was unable to complete.</source>
        <translation>La captura %1 no pudo completarse.</translation>
    </message>
    <message>
        <source>%1 was likely cancelled or is in error.</source>
        <translation>Probablemente %1 se canceló o tiene un error.</translation>
    </message>
    <message>
        <source>The %1 capture lost access to the storage device.</source>
        <translation>La captura %1 perdió el acceso al dispositivo de almacenamiento.</translation>
    </message>
    <message>
        <source>A camera server underflow error condition [%1] occurred, unsaved buffers[%2]</source>
        <translation>Se produjo un error de subdesbordamiento en el servidor de la cámara [%1], búferes sin guardar [%2]</translation>
    </message>
    <message>
        <source>Unable to remove leftover recording data:
[</source>
        <translation>No se pueden eliminar los datos de grabación sobrantes:
[</translation>
    </message>
    <message>
        <source>The %1 capture was interrupted.</source>
        <translation>La captura %1 se interrumpió.</translation>
    </message>
    <message>
        <source>

Partial recording data has been left in folder:
</source>
        <translation>

Se han dejado datos de grabación parciales en la carpeta:
</translation>
    </message>
    <message>
        <source>%1 Information</source>
        <translation>Información de %1</translation>
    </message>
    <message>
        <source>

Do you want to delete and clean up the partial %1 recording?</source>
        <translation>

¿Desea eliminar y limpiar la grabación %1 parcial?</translation>
    </message>
    <message>
        <source>Unable to remove partial recording data:
%1

The action could not be completed possibly because
another program is accessing the folder.</source>
        <translation>No se pueden eliminar los datos de grabación parciales:
%1

No se pudo completar la acción, posiblemente porque
otro programa está accediendo a la carpeta.</translation>
    </message>
    <message>
        <source>An unrecognized %1 status [%2] was returned.</source>
        <translation>Se devolvió un estado de %1 no reconocido [%2].</translation>
    </message>
    <message>
        <source>Unable to prepare samba file access path.</source>
        <translation>No se puede preparar la ruta de acceso a archivos Samba.</translation>
    </message>
    <message>
        <source>No samba file access path found.</source>
        <translation>No se encontró ninguna ruta de acceso a archivos Samba.</translation>
    </message>
    <message>
        <source>Unable to open recording.</source>
        <translation>No se puede abrir la grabación.</translation>
    </message>
    <message>
        <source>Confirm Camera Reboot</source>
        <translation>Confirmar reinicio de la cámara</translation>
    </message>
    <message>
        <source>Are you sure you want to reboot the camera? Communication will be lost and will need to be reestablished.</source>
        <translation>¿Seguro que desea reiniciar la cámara? Se perderá la comunicación y habrá que restablecerla.</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Confirm Camera Power Down</source>
        <translation>Confirmar apagado de la cámara</translation>
    </message>
    <message>
        <source>Are you sure you want to power down the camera? Communication will be lost.</source>
        <translation>¿Seguro que desea apagar la cámara? Se perderá la comunicación.</translation>
    </message>
    <message>
        <source>Power Down</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Camera Maintenance</source>
        <translation>Mantenimiento de la cámara</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the Camera Configuration File</source>
        <translation>Seleccione una carpeta y un nombre de archivo para guardar el archivo de configuración de la cámara</translation>
    </message>
    <message>
        <source>Configuration File (*.cfg)</source>
        <translation>Archivo de configuración (*.cfg)</translation>
    </message>
    <message>
        <source>Config File</source>
        <translation>Archivo de config.</translation>
    </message>
    <message>
        <source>The configuration of the camera [%1] could not be read completely; %2 is incomplete.</source>
        <translation>La configuración de la cámara [%1] no se pudo leer por completo; %2 está incompleto.</translation>
    </message>
    <message>
        <source>Confirm Load Camera Configuration</source>
        <translation>Confirmar carga de la configuración de la cámara</translation>
    </message>
    <message>
        <source>Are you sure you want to load the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>¿Seguro que desea cargar la configuración de la cámara? Será necesario reiniciar la cámara, lo que puede tardar unos 2 minutos.</translation>
    </message>
    <message>
        <source>Select A Configuration File to Load to the Camera</source>
        <translation>Seleccione un archivo de configuración para cargar en la cámara</translation>
    </message>
    <message>
        <source>Configuration Files (*.cfg)</source>
        <translation>Archivos de configuración (*.cfg)</translation>
    </message>
    <message>
        <source>The configuration file is not compatible with this camera [%1]. Cannot update the camera's configuration.</source>
        <translation>El archivo de configuración no es compatible con esta cámara [%1]. No se puede actualizar la configuración de la cámara.</translation>
    </message>
    <message>
        <source>the file could not be read (%1)</source>
        <translation>no se pudo leer el archivo (%1)</translation>
    </message>
    <message>
        <source>Load Configuration</source>
        <translation>Cargar configuración</translation>
    </message>
    <message>
        <source>The configuration could not be loaded into the camera [%1]: %2. The camera's configuration was not changed.</source>
        <translation>No se pudo cargar la configuración en la cámara [%1]: %2. La configuración de la cámara no se ha modificado.</translation>
    </message>
    <message>
        <source>Confirm Reset Camera Configuration</source>
        <translation>Confirmar restablecimiento de la configuración de la cámara</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>¿Seguro que desea restablecer la configuración de la cámara? Será necesario reiniciar la cámara, lo que puede tardar unos 2 minutos.</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Restablecer valores de fábrica</translation>
    </message>
    <message>
        <source>the camera refused a block (%1)</source>
        <translation>la cámara rechazó un bloque (%1)</translation>
    </message>
    <message>
        <source>the camera did not acknowledge a block</source>
        <translation>la cámara no confirmó un bloque</translation>
    </message>
    <message>
        <source>Errors occurred. Retrying download [%1 of %2].</source>
        <translation>Se produjeron errores. Reintentando la descarga [%1 de %2].</translation>
    </message>
    <message>
        <source>Downloading per-frame metadata</source>
        <translation>Descargando metadatos por fotograma</translation>
    </message>
    <message>
        <source>Cancel Download</source>
        <translation>Cancelar descarga</translation>
    </message>
    <message>
        <source>Camera Network Problem</source>
        <translation>Problema de red de la cámara</translation>
    </message>
    <message>
        <source>There were too many network related errors to download the metadata.</source>
        <translation>Hubo demasiados errores de red para descargar los metadatos.</translation>
    </message>
    <message>
        <source>The camera refused to free a recording (%1).</source>
        <translation>La cámara se negó a liberar una grabación (%1).</translation>
    </message>
    <message>
        <source>The camera still holds %1 recordings; freeing all recordings has stopped.</source>
        <translation>La cámara aún contiene %1 grabaciones; se ha detenido la liberación de todas las grabaciones.</translation>
    </message>
    <message>
        <source>The camera did not answer while its recordings were being freed.</source>
        <translation>La cámara no respondió mientras se liberaban sus grabaciones.</translation>
    </message>
    <message>
        <source>Free Recording</source>
        <translation>Liberar grabación</translation>
    </message>
    <message>
        <source>The copy operations failed due to a timeout waiting for frames.</source>
        <translation>Las operaciones de copia fallaron por agotarse el tiempo de espera de fotogramas.</translation>
    </message>
    <message>
        <source>&lt;p&gt;The last frame received was frame %1.</source>
        <translation>&lt;p&gt;El último fotograma recibido fue el %1.</translation>
    </message>
    <message>
        <source>&lt;p&gt;No frames have been received.</source>
        <translation>&lt;p&gt;No se ha recibido ningún fotograma.</translation>
    </message>
    <message>
        <source>%1 refused to prepare the capture record (%2).</source>
        <translation>%1 se negó a preparar el registro de captura (%2).</translation>
    </message>
    <message>
        <source>%1: the capture record download failed after %2 bytes.</source>
        <translation>%1: la descarga del registro de captura falló tras %2 bytes.</translation>
    </message>
    <message>
        <source>%1 sent a capture record of %2 bytes, not %3.</source>
        <translation>%1 envió un registro de captura de %2 bytes, no de %3.</translation>
    </message>
    <message>
        <source>%1 did not answer the capture record request.</source>
        <translation>%1 no respondió a la solicitud del registro de captura.</translation>
    </message>
    <message>
        <source>%1 did not send the capture record (%2 bytes received).</source>
        <translation>%1 no envió el registro de captura (%2 bytes recibidos).</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>Truncar grabación</translation>
    </message>
    <message>
        <source>You cannot truncate from frame #%1!</source>
        <translation>¡No se puede truncar desde el fotograma n.º %1!</translation>
    </message>
    <message>
        <source>Truncate erases from (and including) the current frame (#%1) to the end of the recording.

Proceed?</source>
        <translation>Truncar borra desde el fotograma actual (n.º %1, incluido) hasta el final de la grabación.

¿Continuar?</translation>
    </message>
    <message>
        <source>%1 did not leave review; the recording was not truncated.</source>
        <translation>%1 no salió de la revisión; la grabación no se truncó.</translation>
    </message>
    <message>
        <source>%1 refused to truncate the recording at frame #%2 (%3).</source>
        <translation>%1 se negó a truncar la grabación en el fotograma n.º %2 (%3).</translation>
    </message>
    <message>
        <source>%1 refused to leave review (%2); the recording was not truncated.</source>
        <translation>%1 se negó a salir de la revisión (%2); la grabación no se truncó.</translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
You can choose &lt;em&gt;Yes&lt;/em&gt; to free the entire recording or choose &lt;em&gt;Cancel&lt;/em&gt; to keep it. </source>
        <translation>&lt;em&gt;Liberar&lt;/em&gt; borra una grabación de forma permanente.
Puede elegir &lt;em&gt;Sí&lt;/em&gt; para liberar toda la grabación o &lt;em&gt;Cancelar&lt;/em&gt; para conservarla. </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes&lt;/em&gt; to free the current partition, or &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;Liberar&lt;/em&gt; borra una grabación de forma permanente.
Actualmente hay %1 particiones con grabaciones. Puede elegir &lt;em&gt;Sí&lt;/em&gt; para liberar la partición actual, &lt;em&gt;Sí a todo&lt;/em&gt; para liberar todas las particiones o &lt;em&gt;Cancelar&lt;/em&gt; para conservarlas todas. </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;Liberar&lt;/em&gt; borra una grabación de forma permanente.
Actualmente hay %1 particiones con grabaciones. Puede elegir &lt;em&gt;Sí a todo&lt;/em&gt; para liberar todas las particiones o &lt;em&gt;Cancelar&lt;/em&gt; para conservarlas todas. </translation>
    </message>
    <message>
        <source>The save could not start: the capture record was not received.</source>
        <translation>No se pudo iniciar el guardado: no se recibió el registro de captura.</translation>
    </message>
    <message>
        <source>%1 reports that it disconnected from the head unexpectedly.</source>
        <translation>%1 informa de que se desconectó del cabezal de forma inesperada.</translation>
    </message>
    <message>
        <source>Autosave Settings...</source>
        <translation>Ajustes de autoguardado...</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>Configurar autoguardado...</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>Desactivar autoguardado</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>Activar autoguardado</translation>
    </message>
    <message>
        <source>Sync-In Signal Suspended</source>
        <translation>Señal Sync-In suspendida</translation>
    </message>
    <message>
        <source> for </source>
        <translation> durante </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Camera Update Package</source>
        <translation>Paquete de actualización de la cámara</translation>
    </message>
    <message>
        <source>Would you like to download the camera update package?</source>
        <translation>¿Desea descargar el paquete de actualización de la cámara?</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>Seleccione una carpeta para guardar el paquete de actualización</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>The file %1 is too large to be a camera configuration (%2 bytes, at most %3). Cannot update the camera's configuration.</source>
        <translation>El archivo %1 es demasiado grande para ser una configuración de cámara (%2 bytes, como máximo %3). No se puede actualizar la configuración de la cámara.</translation>
    </message>
</context>
<context>
    <name>CameraPreferences</name>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>JPEG Quality:</source>
        <translation>Calidad JPEG:</translation>
    </message>
    <message>
        <source>Default Gamma</source>
        <translation>Gamma predeterminada</translation>
    </message>
    <message>
        <source>External I/O</source>
        <translation>E/S externas</translation>
    </message>
    <message>
        <source>Auto-download Metadata</source>
        <translation>Descargar metadatos automáticamente</translation>
    </message>
    <message>
        <source>Auto-playback in Review</source>
        <translation>Reproducción automática en revisión</translation>
    </message>
</context>
<context>
    <name>CameraReview</name>
    <message>
        <source>Review Controls</source>
        <translation>Controles de revisión</translation>
    </message>
    <message>
        <source>Total Frames:</source>
        <translation>Total de fotogramas:</translation>
    </message>
    <message>
        <source>Start Clip</source>
        <translation>Inicio del clip</translation>
    </message>
    <message>
        <source>Current Frame:</source>
        <translation>Fotograma actual:</translation>
    </message>
    <message>
        <source>End Clip</source>
        <translation>Fin del clip</translation>
    </message>
    <message>
        <source>Playback Rate:</source>
        <translation>Velocidad de reproducción:</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Add Chart</source>
        <translation>Añadir gráfico</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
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
        <translation>Ir al primero</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>Ir al primer fotograma de la grabación.</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>Ir al último</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>Ir al último fotograma de la grabación.</translation>
    </message>
    <message>
        <source>Jump To Previous Event</source>
        <translation>Ir al evento anterior</translation>
    </message>
    <message>
        <source>Jump to the previous event marker.</source>
        <translation>Ir al marcador de evento anterior.</translation>
    </message>
    <message>
        <source>Jump To Next Event</source>
        <translation>Ir al evento siguiente</translation>
    </message>
    <message>
        <source>Jump to the next event marker.</source>
        <translation>Ir al marcador de evento siguiente.</translation>
    </message>
    <message>
        <source>Time %1 sec</source>
        <translation>Tiempo %1 s</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>Paso atrás</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>Retroceder un fotograma.</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>Reproducir hacia atrás</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>Reproducir el vídeo hacia atrás.</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>Pausa/Detener</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>Pausar/detener la reproducción del vídeo.</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>Reproducir hacia delante</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>Reproducir el vídeo.</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Paso adelante</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>Avanzar un fotograma.</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>Ir al disparo</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>Ir al fotograma de disparo.</translation>
    </message>
    <message>
        <source>Jump To Time</source>
        <translation>Ir a un tiempo</translation>
    </message>
    <message>
        <source>Jump to a specific time in the video.</source>
        <translation>Ir a un tiempo concreto del vídeo.</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>Truncar grabación</translation>
    </message>
    <message>
        <source>No recording to review</source>
        <translation>No hay ninguna grabación para revisar</translation>
    </message>
</context>
<context>
    <name>CameraTelemetry</name>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Telemetry</source>
        <translation>Telemetría</translation>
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
        <translation>Sensor</translation>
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
        <translation>Iniciar registro</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportar...</translation>
    </message>
    <message>
        <source>°F</source>
        <translation>°F</translation>
    </message>
    <message>
        <source>Save Log Data</source>
        <translation>Guardar datos de registro</translation>
    </message>
    <message>
        <source>Log File (*.csv *.txt)</source>
        <translation>Archivo de registro (*.csv *.txt)</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>No se puede abrir %1, error=%2</translation>
    </message>
    <message>
        <source>Stop Logging</source>
        <translation>Detener registro</translation>
    </message>
    <message>
        <source>Error Opening File</source>
        <translation>Error al abrir el archivo</translation>
    </message>
</context>
<context>
    <name>CameraVideo</name>
    <message>
        <source>Add Overlay</source>
        <translation>Añadir superposición</translation>
    </message>
    <message>
        <source>Add an overlay object to the image.</source>
        <translation>Añadir un objeto de superposición a la imagen.</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Control Panel - </source>
        <translation>Panel de control - </translation>
    </message>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>Panel de control - Sin cámara</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Acoplar</translation>
    </message>
</context>
<context>
    <name>CountdownDialog</name>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1 second</source>
        <translation>%1 segundo</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 segundos</translation>
    </message>
</context>
<context>
    <name>CurveSettings</name>
    <message>
        <source>LUT Curve Settings</source>
        <translation>Ajustes de curva LUT</translation>
    </message>
    <message>
        <source>You are about to overwrite Lookup Table #%1 on the camera. Do you want to continue?</source>
        <translation>Está a punto de sobrescribir la tabla de consulta n.º %1 de la cámara. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>LUT File (*.xml)</source>
        <translation>Archivo LUT (*.xml)</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the LUT File</source>
        <translation>Seleccione una carpeta y un nombre de archivo para guardar el archivo LUT</translation>
    </message>
    <message>
        <source>Select A LUT</source>
        <translation>Seleccionar una LUT</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Destination LUT</source>
        <translation>LUT de destino</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>La cámara ha informado de un error:
%1 (%2)</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>No se puede abrir el archivo %1: %2</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>No se puede leer el archivo %1: %2</translation>
    </message>
    <message>
        <source>The file %1 is larger than a LUT file can be (%2 bytes).</source>
        <translation>El archivo %1 es más grande de lo que puede ser un archivo LUT (%2 bytes).</translation>
    </message>
    <message>
        <source>The file %1 is not a LUT file: %2</source>
        <translation>El archivo %1 no es un archivo LUT: %2</translation>
    </message>
    <message>
        <source>Load LUT File</source>
        <translation>Cargar archivo LUT</translation>
    </message>
    <message>
        <source>The file %1 holds no LUT (no lut_info element); no curve was changed.</source>
        <translation>El archivo %1 no contiene ninguna LUT (no hay elemento lut_info); no se modificó ninguna curva.</translation>
    </message>
    <message numerus="yes">
        <source>%n knot(s) of %1 lay outside the curve's range (input 0 to 1023, output 0 to 255) and were moved onto its edge.</source>
        <translation>
            <numerusform>%n nodo(s) del archivo %1 fuera del rango de la curva (entrada 0 a 1023, salida 0 a 255) desplazado(s) a su borde.</numerusform>
            <numerusform>%n nodo(s) del archivo %1 fuera del rango de la curva (entrada 0 a 1023, salida 0 a 255) desplazado(s) a su borde.</numerusform>
        </translation>
    </message>
    <message>
        <source>Preparing Gamma Curve and Histogram.  Please Wait...</source>
        <translation>Preparando la curva gamma y el histograma.  Espere...</translation>
    </message>
    <message>
        <source>Preparing RGB Curves and Histograms.  Please Wait...</source>
        <translation>Preparando las curvas RGB y los histogramas.  Espere...</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
</context>
<context>
    <name>DownloadFile</name>
    <message>
        <source>Unable to write the file to the disk: %1</source>
        <translation>No se puede escribir el archivo en el disco: %1</translation>
    </message>
</context>
<context>
    <name>ExportDlg</name>
    <message>
        <source>Export Video</source>
        <translation>Exportar vídeo</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Output File:</source>
        <translation>Archivo de salida:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumentos:</translation>
    </message>
    <message>
        <source>Transcoding Status: Waiting</source>
        <translation>Estado de la transcodificación: en espera</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Images are split across sub-folders. FFMPEG does not support this.</source>
        <translation>Las imágenes están repartidas en subcarpetas. FFMPEG no lo admite.</translation>
    </message>
    <message>
        <source>Input file not specified</source>
        <translation>No se ha especificado el archivo de entrada</translation>
    </message>
    <message>
        <source>Output file not specified</source>
        <translation>No se ha especificado el archivo de salida</translation>
    </message>
    <message>
        <source>There already exists a file called %1 in the current directory. Overwrite?</source>
        <translation>Ya existe un archivo llamado %1 en la carpeta actual. ¿Sobrescribirlo?</translation>
    </message>
    <message>
        <source>The file %1 cannot be removed: %2</source>
        <translation>No se puede eliminar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the export process?</source>
        <translation>¿Seguro que desea cancelar la exportación?</translation>
    </message>
    <message>
        <source>Save Video</source>
        <translation>Guardar vídeo</translation>
    </message>
    <message>
        <source>Videos (*.avi *.mov *.mp4)</source>
        <translation>Vídeos (*.avi *.mov *.mp4)</translation>
    </message>
    <message>
        <source>Transcoding Status: Working...</source>
        <translation>Estado de la transcodificación: en curso...</translation>
    </message>
    <message>
        <source>Transcoding Status: Successful!</source>
        <translation>Estado de la transcodificación: ¡correcta!</translation>
    </message>
    <message>
        <source>Transcoding Status: Failed!</source>
        <translation>Estado de la transcodificación: ¡error!</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 se bloqueó.</translation>
    </message>
    <message>
        <source>%1 exited with code %2.</source>
        <translation>%1 terminó con el código %2.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>No se pudo iniciar %1: %2</translation>
    </message>
</context>
<context>
    <name>ForceIPDialog</name>
    <message>
        <source>Network Configuration</source>
        <translation>Configuración de red</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Estática</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Dirección IP:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>Máscara de red:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Puerta de enlace:</translation>
    </message>
    <message>
        <source>MAC Addr:</source>
        <translation>Dir. MAC:</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>Tipo de dirección:</translation>
    </message>
    <message>
        <source>Invalid Entry</source>
        <translation>Entrada no válida</translation>
    </message>
    <message>
        <source>The MAC address must be six hexadecimal bytes.</source>
        <translation>La dirección MAC debe tener seis bytes hexadecimales.</translation>
    </message>
</context>
<context>
    <name>FormatDlg</name>
    <message>
        <source>Ext2: Linux only (not compatible with Windows PC or Mac)</source>
        <translation>Ext2: solo Linux (no compatible con PC Windows ni Mac)</translation>
    </message>
    <message>
        <source>Ext4: Linux only, very fast for CAP files, slow for stacks</source>
        <translation>Ext4: solo Linux, muy rápido para archivos CAP, lento para secuencias</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>Formatear medio</translation>
    </message>
    <message>
        <source>Volume Name:</source>
        <translation>Nombre del volumen:</translation>
    </message>
    <message>
        <source>For example: "Backup" or "Video Files".</source>
        <translation>Por ejemplo: «Copia de seguridad» o «Archivos de vídeo».</translation>
    </message>
    <message>
        <source>Secure Erase:</source>
        <translation>Borrado seguro:</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Securely erases the drive, but takes longer.</source>
        <translation>Borra la unidad de forma segura, pero tarda más.</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>FAT32: All systems, for small devices (slow)</source>
        <translation>FAT32: todos los sistemas, para dispositivos pequeños (lento)</translation>
    </message>
    <message>
        <source>NTFS: All systems (read-only on Mac), fastest for stacks</source>
        <translation>NTFS: todos los sistemas (solo lectura en Mac), el más rápido para secuencias</translation>
    </message>
    <message>
        <source>exFAT: All systems, slow for stacks</source>
        <translation>exFAT: todos los sistemas, lento para secuencias</translation>
    </message>
    <message>
        <source>ZLR: Tervik Long Record streaming format only</source>
        <translation>ZLR: solo formato de transmisión Tervik Long Record</translation>
    </message>
    <message>
        <source>FAT32: For use with all systems and small devices</source>
        <translation>FAT32: para todos los sistemas y dispositivos pequeños</translation>
    </message>
</context>
<context>
    <name>HistoDock</name>
    <message>
        <source>Histogram</source>
        <translation>Histograma</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Hide statistics</source>
        <translation>Ocultar estadísticas</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Mostrar estadísticas</translation>
    </message>
    <message>
        <source>Copy Histogram Data</source>
        <translation>Copiar datos del histograma</translation>
    </message>
    <message>
        <source>Copy Histogram Image</source>
        <translation>Copiar imagen del histograma</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Zoom Reset</source>
        <translation>Restablecer zoom</translation>
    </message>
    <message>
        <source>Set Zoom...</source>
        <translation>Establecer zoom...</translation>
    </message>
    <message>
        <source>Use camera's histogram</source>
        <translation>Usar el histograma de la cámara</translation>
    </message>
    <message>
        <source>Use local histogram</source>
        <translation>Usar el histograma local</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Acoplar</translation>
    </message>
    <message>
        <source>Enter the Scale Factor</source>
        <translation>Introduzca el factor de escala</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Escala:</translation>
    </message>
</context>
<context>
    <name>JournalDialogAsker</name>
    <message>
        <source>The camera at %1 is not known yet.

Its SSH host key (%2) has the fingerprint
%3

Trust this key and connect?</source>
        <translation>La cámara en %1 aún no es conocida.

Su clave de host SSH (%2) tiene la huella digital
%3

¿Confiar en esta clave y conectar?</translation>
    </message>
    <message>
        <source>Camera Host Key</source>
        <translation>Clave de host de la cámara</translation>
    </message>
    <message>
        <source>Camera Login</source>
        <translation>Inicio de sesión en la cámara</translation>
    </message>
    <message>
        <source>Password of %1 on the camera at %2:</source>
        <translation>Contraseña de %1 en la cámara en %2:</translation>
    </message>
</context>
<context>
    <name>JournalLogin</name>
    <message>
        <source>The SSH host key of camera %1 at %2 is not the one on record, so the connection was refused: another device may be posing as the camera.

If the camera's key changed on purpose (new camera software, another camera at this address), remove the old key with

%3

then open System Logs again and accept the new key.</source>
        <translation>La clave de host SSH de la cámara %1 en %2 no es la registrada, por lo que se rechazó la conexión: puede que otro dispositivo se esté haciendo pasar por la cámara.

Si la clave de la cámara cambió intencionadamente (nuevo software de la cámara, otra cámara en esta dirección), elimine la clave antigua con

%3

y vuelva a abrir los registros del sistema y acepte la nueva clave.</translation>
    </message>
    <message>
        <source>Camera %1 at %2 refused the SSH login: the user name or the password is wrong.

Check the camera account in the preferences.</source>
        <translation>La cámara %1 en %2 rechazó el inicio de sesión SSH: el nombre de usuario o la contraseña son incorrectos.

Compruebe la cuenta de la cámara en las preferencias.</translation>
    </message>
    <message>
        <source>The SSH host key of camera %1 at %2 could not be checked against the known hosts file %3.</source>
        <translation>No se pudo comprobar la clave de host SSH de la cámara %1 en %2 con el archivo de hosts conocidos %3.</translation>
    </message>
    <message>
        <source>No SSH connection could be made to camera %1 at %2.</source>
        <translation>No se pudo establecer ninguna conexión SSH con la cámara %1 en %2.</translation>
    </message>
    <message>
        <source>The SSH connection to camera %1 at %2 could not be set up.</source>
        <translation>No se pudo configurar la conexión SSH con la cámara %1 en %2.</translation>
    </message>
</context>
<context>
    <name>JumpDialog</name>
    <message>
        <source>Jump To Time</source>
        <translation>Ir a un tiempo</translation>
    </message>
    <message>
        <source>&amp;Absolute</source>
        <translation>&amp;Absoluto</translation>
    </message>
    <message>
        <source>&amp;Relative</source>
        <translation>&amp;Relativo</translation>
    </message>
    <message>
        <source>Pre-trigger</source>
        <translation>Pre-disparo</translation>
    </message>
    <message>
        <source>Post-trigger</source>
        <translation>Post-disparo</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Segundo</translation>
    </message>
</context>
<context>
    <name>KX_JOURNALCTL::jcRemote</name>
    <message>
        <source>Unable to allocate the SSH object.</source>
        <translation>No se puede asignar el objeto SSH.</translation>
    </message>
    <message>
        <source>Establishing a connection to the remote host failed.</source>
        <translation>No se pudo establecer la conexión con el host remoto.</translation>
    </message>
    <message>
        <source>SSH Authentication on the remote host failed.</source>
        <translation>Falló la autenticación SSH en el host remoto.</translation>
    </message>
    <message>
        <source>Remote Host Identification has changed.</source>
        <translation>La identificación del host remoto ha cambiado.</translation>
    </message>
    <message>
        <source>Key verification using your .ssh/known_hosts file failed.</source>
        <translation>Falló la verificación de la clave con su archivo .ssh/known_hosts.</translation>
    </message>
    <message>
        <source>The camera's SSH host key was not accepted.</source>
        <translation>No se aceptó la clave de host SSH de la cámara.</translation>
    </message>
    <message>
        <source>Unable to open an SSH channel.</source>
        <translation>No se puede abrir un canal SSH.</translation>
    </message>
</context>
<context>
    <name>KxSaver</name>
    <message>
        <source>Frame %1 has %2 bytes; the packed stream's %3x%4 frames of %5 bits have %6 bytes.</source>
        <translation>El fotograma %1 tiene %2 bytes; los fotogramas %3x%4 de %5 bits del flujo empaquetado tienen %6 bytes.</translation>
    </message>
    <message>
        <source>Frame %1 is %2x%3 %4; the packed stream's frames are %5x%6 %7.</source>
        <translation>El fotograma %1 es %2x%3 %4; los fotogramas del flujo empaquetado son %5x%6 %7.</translation>
    </message>
    <message>
        <source>Retried frame %1 is outside the save (%2 to %3).</source>
        <translation>El fotograma %1 reintentado está fuera del guardado (%2 a %3).</translation>
    </message>
    <message>
        <source>Unable to process lost frame in stream writer. [%1]</source>
        <translation>No se puede procesar un fotograma perdido en el escritor de flujo. [%1]</translation>
    </message>
    <message>
        <source>Writing encoded frame [%1] of [%2] to video.</source>
        <translation>Escribiendo el fotograma codificado [%1] de [%2] en el vídeo.</translation>
    </message>
    <message>
        <source>An error occurred when saving the packed stream: framesAdded[%1] framesEncoded[%2] frameCount[%3]</source>
        <translation>Se produjo un error al guardar el flujo empaquetado: framesAdded[%1] framesEncoded[%2] frameCount[%3]</translation>
    </message>
    <message>
        <source>The disk %1 is full: %2 could not be written.</source>
        <translation>El disco %1 está lleno: no se pudo escribir %2.</translation>
    </message>
    <message>
        <source>JPEG Quality Factor .</source>
        <translation>Factor de calidad JPEG .</translation>
    </message>
    <message>
        <source>Frame %1 is not a readable TIFF image.</source>
        <translation>El fotograma %1 no es una imagen TIFF legible.</translation>
    </message>
    <message>
        <source>The packed stream did not accept frame %1.</source>
        <translation>El flujo empaquetado no aceptó el fotograma %1.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Error: %2</source>
        <translation>Error: %2</translation>
    </message>
    <message>
        <source>[Unable To Load Frame Pixmap]</source>
        <translation>[No se puede cargar el mapa de píxeles del fotograma]</translation>
    </message>
    <message>
        <source>[Expected Frame Format: %1 but Frame Received is not in that Format.</source>
        <translation>[Formato de fotograma esperado: %1, pero el fotograma recibido no tiene ese formato.</translation>
    </message>
    <message>
        <source>%2[Frame: %1]</source>
        <translation>%2[Fotograma: %1]</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Recommended review of tvk_video* log to look for any video creation issues.</source>
        <translation>Se recomienda revisar el registro tvk_video* en busca de problemas en la creación del vídeo.</translation>
    </message>
    <message>
        <source>DATA: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</source>
        <translation>DATOS: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</translation>
    </message>
    <message>
        <source>JPEG Quality Warning</source>
        <translation>Advertencia de calidad JPEG</translation>
    </message>
    <message>
        <source>Cannot create %1, file already exists.</source>
        <translation>No se puede crear %1: el archivo ya existe.</translation>
    </message>
    <message>
        <source>Cannot create %1, %2 already exists.</source>
        <translation>No se puede crear %1: %2 ya existe.</translation>
    </message>
</context>
<context>
    <name>KxUpdater</name>
    <message>
        <source>Updater Progress</source>
        <translation>Progreso de la actualización</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>Progreso de la descarga</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>Sin errores</translation>
    </message>
    <message>
        <source>URL is invalid!</source>
        <translation>¡La URL no es válida!</translation>
    </message>
    <message>
        <source>Memory allocation error!</source>
        <translation>¡Error de asignación de memoria!</translation>
    </message>
    <message>
        <source>Update error: %1</source>
        <translation>Error de actualización: %1</translation>
    </message>
    <message>
        <source>the download was incomplete</source>
        <translation>la descarga quedó incompleta</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>No se puede guardar el archivo %1: %2.</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>Descargando %1</translation>
    </message>
    <message>
        <source>The version reply from %1 is longer than %2 bytes.</source>
        <translation>La respuesta de versión de %1 ocupa más de %2 bytes.</translation>
    </message>
    <message>
        <source>The version reply from %1 announces %2 bytes, more than %3.</source>
        <translation>La respuesta de versión de %1 anuncia %2 bytes, más de %3.</translation>
    </message>
    <message>
        <source>The server announced no length for %1.</source>
        <translation>El servidor no anunció ninguna longitud para %1.</translation>
    </message>
    <message>
        <source>The server announced %1 bytes for %2, more than the %3 a package may have.</source>
        <translation>El servidor anunció %1 bytes para %2, más de los %3 que puede tener un paquete.</translation>
    </message>
</context>
<context>
    <name>KxZZLRUnderflowDlg</name>
    <message>
        <source>Pyrel LR Error</source>
        <translation>Error de Pyrel LR</translation>
    </message>
    <message>
        <source>Discard Partial Recording</source>
        <translation>Descartar grabación parcial</translation>
    </message>
    <message>
        <source>Complete Partial Recording</source>
        <translation>Completar grabación parcial</translation>
    </message>
    <message>
        <source>Saves rest of partial recording.</source>
        <translation>Guarda el resto de la grabación parcial.</translation>
    </message>
    <message>
        <source>The %1 Drive for the Pyrel LR recording has failed to maintain the data rate required for this capture!</source>
        <translation>¡La unidad %1 de la grabación Pyrel LR no ha podido mantener la velocidad de datos necesaria para esta captura!</translation>
    </message>
    <message>
        <source>Currently %1 recorded 4GB capture buffers are unsaved.</source>
        <translation>Actualmente hay %1 búferes de captura de 4 GB grabados sin guardar.</translation>
    </message>
    <message>
        <source>Release and discard %1 capture buffers</source>
        <translation>Liberar y descartar %1 búferes de captura</translation>
    </message>
</context>
<context>
    <name>LineNumberArea</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>Alternar marcador</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>Marcador siguiente</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>Marcador anterior</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Metadata Display</source>
        <translation>Visualización de metadatos</translation>
    </message>
    <message>
        <source> Ready</source>
        <translation> Listo</translation>
    </message>
    <message>
        <source>Interface adapter was not found</source>
        <translation>No se encontró el adaptador de interfaz</translation>
    </message>
    <message>
        <source>Please ensure this device is properly connected to the network interface:

</source>
        <translation>Asegúrese de que este dispositivo está correctamente conectado a la interfaz de red:

</translation>
    </message>
    <message>
        <source>%1 connecting...</source>
        <translation>Conectando con %1...</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Copyright (C) Tervik. All rights reserved.</source>
        <translation>Copyright (C) Tervik. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>About Selvane</source>
        <translation>Acerca de Selvane</translation>
    </message>
    <message>
        <source>Restart Selvane</source>
        <translation>Reiniciar Selvane</translation>
    </message>
    <message>
        <source>Selvane could not restart. Please restart Selvane to apply the change.</source>
        <translation>Selvane no pudo reiniciarse. Reinicie Selvane para aplicar el cambio.</translation>
    </message>
    <message>
        <source>Select A Video File To Open</source>
        <translation>Seleccione un archivo de vídeo para abrir</translation>
    </message>
    <message>
        <source>Tervik Files (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;All Files (*.*)</source>
        <translation>Archivos Tervik (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>No Tervik Raw drives detected.</source>
        <translation>No se detectaron unidades Tervik Raw.</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>Añadir </translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Changing network parameters may result in the loss of communications with the camera.

Are you sure you want to continue?</source>
        <translation>Cambiar los parámetros de red puede provocar la pérdida de comunicación con la cámara.

¿Seguro que desea continuar?</translation>
    </message>
    <message>
        <source>Update Now!</source>
        <translation>¡Actualizar ahora!</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>Seleccione una carpeta para guardar el paquete de actualización</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>Sobrescribir archivo existente</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>Ya existe un archivo llamado %1. ¿Sobrescribirlo?</translation>
    </message>
    <message>
        <source>Run Selvane Updater</source>
        <translation>Ejecutar Selvane Updater</translation>
    </message>
    <message>
        <source>Do you want to run the Selvane Updater?</source>
        <translation>¿Desea ejecutar Selvane Updater?</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Actualización de Selvane</translation>
    </message>
    <message>
        <source>Selvane does not start downloaded programs on this system.

The installer is %1.</source>
        <translation>Selvane no inicia programas descargados en este sistema.

El instalador es %1.</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>Unable to determine the amount of space available.&lt;p&gt;Check to make sure your destination still exists and there is sufficient space on the drive.</source>
        <translation>No se puede determinar el espacio disponible.&lt;p&gt;Compruebe que el destino sigue existiendo y que hay espacio suficiente en la unidad.</translation>
    </message>
    <message>
        <source>Not enough free space on device required:%1 free:%2</source>
        <translation>No hay espacio libre suficiente en el dispositivo, necesario:%1 libre:%2</translation>
    </message>
    <message>
        <source>Error: %1

Please check your network connection and ensure a WiFi antenna is connected to the camera if connecting to a wireless network.

Automatically reconnecting in: </source>
        <translation>Error: %1

Compruebe su conexión de red y asegúrese de que hay una antena WiFi conectada a la cámara si se conecta a una red inalámbrica.

Reconexión automática en: </translation>
    </message>
    <message>
        <source>Save &amp;Logs to SDCard</source>
        <translation>Guardar &amp;registros en la tarjeta SD</translation>
    </message>
    <message>
        <source>System Logs...</source>
        <translation>Registros del sistema...</translation>
    </message>
    <message>
        <source>Enter Row Offset</source>
        <translation>Introducir desplazamiento de fila</translation>
    </message>
    <message>
        <source>Offset [0: automatic]</source>
        <translation>Desplazamiento [0: automático]</translation>
    </message>
    <message>
        <source>Enter Odd-Row Gain</source>
        <translation>Introducir ganancia de filas impares</translation>
    </message>
    <message>
        <source>Offset [0.0: automatic]</source>
        <translation>Desplazamiento [0.0: automático]</translation>
    </message>
    <message>
        <source>Enter Starting Row</source>
        <translation>Introducir fila inicial</translation>
    </message>
    <message>
        <source>Starting Row</source>
        <translation>Fila inicial</translation>
    </message>
</context>
<context>
    <name>MultiCamDock</name>
    <message>
        <source>User Defined Name</source>
        <translation>Nombre definido por el usuario</translation>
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
        <translation>Control multicámara</translation>
    </message>
    <message>
        <source>Synchronize Clip</source>
        <translation>Sincronizar clip</translation>
    </message>
    <message>
        <source>Synchronizes active camera clip with all selected cameras.</source>
        <translation>Sincroniza el clip de la cámara activa con todas las cámaras seleccionadas.</translation>
    </message>
    <message>
        <source>Save Videos</source>
        <translation>Guardar vídeos</translation>
    </message>
    <message>
        <source>Save the groups videos.</source>
        <translation>Guardar los vídeos del grupo.</translation>
    </message>
    <message>
        <source>Lock configuration updates</source>
        <translation>Bloquear actualizaciones de configuración</translation>
    </message>
    <message>
        <source>Jump To First</source>
        <translation>Ir al primero</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>Ir al primer fotograma de la grabación.</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>Paso atrás</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>Retroceder un fotograma.</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>Reproducir hacia atrás</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>Reproducir el vídeo hacia atrás.</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>Pausa/Detener</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>Pausar/detener la reproducción del vídeo.</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>Reproducir hacia delante</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>Reproducir el vídeo.</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Paso adelante</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>Avanzar un fotograma.</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>Ir al último</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>Ir al último fotograma de la grabación.</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>Ir al disparo</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>Ir al fotograma de disparo.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove the camera from the list.</source>
        <translation>Quitar la cámara de la lista.</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Quitar todas</translation>
    </message>
    <message>
        <source>Remove all cameras from the list.</source>
        <translation>Quitar todas las cámaras de la lista.</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Armar</translation>
    </message>
    <message>
        <source>Arm all the cameras to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>Arme todas las cámaras para empezar a grabar, desármelas para detener la grabación, o anule el disparo para cancelarlo y volver al vídeo en vivo.</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Disparar</translation>
    </message>
    <message>
        <source>Trigger all the cameras recording will continue until partition finishes.</source>
        <translation>Disparar todas las cámaras; la grabación continuará hasta que se llene la partición.</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>Modo en vivo</translation>
    </message>
    <message>
        <source>Switch all the cameras to live mode.</source>
        <translation>Cambiar todas las cámaras al modo en vivo.</translation>
    </message>
    <message>
        <source>Add Current</source>
        <translation>Añadir actual</translation>
    </message>
    <message>
        <source>Add the current open camera.</source>
        <translation>Añadir la cámara abierta actual.</translation>
    </message>
    <message>
        <source>Add All Open</source>
        <translation>Añadir todas las abiertas</translation>
    </message>
    <message>
        <source>Add all open cameras.</source>
        <translation>Añadir todas las cámaras abiertas.</translation>
    </message>
    <message>
        <source>Push Configuration...</source>
        <translation>Enviar configuración...</translation>
    </message>
    <message>
        <source>Select a configuration and send it to all selected cameras.</source>
        <translation>Seleccionar una configuración y enviarla a todas las cámaras seleccionadas.</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>Modo revisión</translation>
    </message>
    <message>
        <source>Switch all the cameras to review mode.</source>
        <translation>Cambiar todas las cámaras al modo revisión.</translation>
    </message>
    <message>
        <source>Save Videos...</source>
        <translation>Guardar vídeos...</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>Activar autoguardado</translation>
    </message>
    <message>
        <source>Enable autosave mode</source>
        <translation>Activar el modo de autoguardado</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>Añadir </translation>
    </message>
    <message>
        <source>Display Using</source>
        <translation>Mostrar con</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Acoplar</translation>
    </message>
    <message>
        <source>
Unable to fully duplicate clipping range set in %1.
Please verify the clipping range applied to the following camera(s):

</source>
        <translation>
No se pudo duplicar por completo el intervalo de clip definido en %1.
Compruebe el intervalo de clip aplicado a las siguientes cámaras:

</translation>
    </message>
    <message>
        <source>active camera</source>
        <translation>cámara activa</translation>
    </message>
    <message>
        <source>The cameras of the group are being saved; wait for the save to finish.</source>
        <translation>Se están guardando las cámaras del grupo; espere a que termine el guardado.</translation>
    </message>
    <message>
        <source>MultiCamera Save</source>
        <translation>Guardado multicámara</translation>
    </message>
    <message>
        <source>You have selected a mixture of color and monochrome cameras. You will not be able to select DNG as a save type.</source>
        <translation>Ha seleccionado una mezcla de cámaras en color y monocromas. No podrá elegir DNG como tipo de guardado.</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>¡La ruta de descarga no puede estar vacía!</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>Error de configuración</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>La ruta de descarga (%1) no existe.</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>No guardado: %1</translation>
    </message>
    <message>
        <source>Save Videos ended early.</source>
        <translation>Guardar vídeos terminó antes de tiempo.</translation>
    </message>
    <message>
        <source>Error saving from camera %1</source>
        <translation>Error al guardar desde la cámara %1</translation>
    </message>
    <message>
        <source>The camera network is not available.</source>
        <translation>La red de cámaras no está disponible.</translation>
    </message>
    <message>
        <source>The camera has no save engine.</source>
        <translation>La cámara no tiene motor de guardado.</translation>
    </message>
    <message>
        <source>%1 (the camera cannot save this type)</source>
        <translation>%1 (la cámara no puede guardar este tipo)</translation>
    </message>
    <message>
        <source>Configuration failed.</source>
        <translation>Falló la configuración.</translation>
    </message>
    <message>
        <source>The camera does not support the range of frames specified [start: %1, end: %2 ]</source>
        <translation>La cámara no admite el intervalo de fotogramas indicado [inicio: %1, fin: %2 ]</translation>
    </message>
</context>
<context>
    <name>PanelCapture</name>
    <message>
        <source>Capture Controls Panel</source>
        <translation>Panel de controles de captura</translation>
    </message>
    <message>
        <source>Capture Settings are disabled while Record Controls Arm-In is enabled</source>
        <translation>Los ajustes de captura están desactivados mientras Arm-In esté activado en Controles de grabación</translation>
    </message>
    <message>
        <source>Recording Mode</source>
        <translation>Modo de grabación</translation>
    </message>
    <message>
        <source>Enable/Disable LR mode.</source>
        <translation>Activar/desactivar el modo LR.</translation>
    </message>
    <message>
        <source>Enable or disable LR mode on the camera.</source>
        <translation>Activar o desactivar el modo LR en la cámara.</translation>
    </message>
    <message>
        <source>Image Memory</source>
        <translation>Memoria de imágenes</translation>
    </message>
    <message>
        <source>Long Record</source>
        <translation>Grabación larga</translation>
    </message>
    <message>
        <source>Pyrel LR</source>
        <translation>Pyrel LR</translation>
    </message>
    <message>
        <source>LR Capture Mode</source>
        <translation>Modo de captura LR</translation>
    </message>
    <message>
        <source>Basic LR Mode</source>
        <translation>Modo LR básico</translation>
    </message>
    <message>
        <source>Basic LR mode captures video directly to the SSD.</source>
        <translation>El modo LR básico captura el vídeo directamente en el SSD.</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Básico</translation>
    </message>
    <message>
        <source>Quovan:</source>
        <translation>Quovan:</translation>
    </message>
    <message>
        <source>ROC LR Mode</source>
        <translation>Modo LR ROC</translation>
    </message>
    <message>
        <source>Record On Command allows you to start and stop recording via the Trigger.</source>
        <translation>Record On Command le permite iniciar y detener la grabación mediante el disparo.</translation>
    </message>
    <message>
        <source>ROC</source>
        <translation>ROC</translation>
    </message>
    <message>
        <source>BROC LR Mode</source>
        <translation>Modo LR BROC</translation>
    </message>
    <message>
        <source>Burst Record On Command records a pre-defined number of frames on each Trigger.</source>
        <translation>Burst Record On Command graba un número predefinido de fotogramas con cada disparo.</translation>
    </message>
    <message>
        <source>BROC</source>
        <translation>BROC</translation>
    </message>
    <message>
        <source>Burst (frames):</source>
        <translation>Ráfaga (fotogramas):</translation>
    </message>
    <message>
        <source>BROC length</source>
        <translation>Longitud BROC</translation>
    </message>
    <message>
        <source>The number of frames to record in BROC LR mode.</source>
        <translation>Número de fotogramas que se graban en el modo LR BROC.</translation>
    </message>
    <message>
        <source>Burst (time):</source>
        <translation>Ráfaga (tiempo):</translation>
    </message>
    <message>
        <source>0.000</source>
        <translation>0.000</translation>
    </message>
    <message>
        <source>Duration of burst.</source>
        <translation>Duración de la ráfaga.</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Pyrel LR Save Device</source>
        <translation>Dispositivo de guardado Pyrel LR</translation>
    </message>
    <message>
        <source>Session Recording Capacity</source>
        <translation>Capacidad de grabación de la sesión</translation>
    </message>
    <message>
        <source>GBytes</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Fotogramas:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Hora:</translation>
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
        <translation>MB/s</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
Leaving Long Recording Mode permanently deletes any long recording. </source>
        <translation>***POSIBLE PÉRDIDA DE DATOS***
Salir del modo de grabación larga elimina de forma permanente cualquier grabación larga. </translation>
    </message>
    <message>
        <source>It also requires a separate step to reformat the storage device.

</source>
        <translation>Además, requiere un paso aparte para volver a formatear el dispositivo de almacenamiento.

</translation>
    </message>
    <message>
        <source>Select "OK" to exit Long Recording Mode discarding data.
Select "Cancel" to remain in Long Recording Mode protecting data.</source>
        <translation>Seleccione «Aceptar» para salir del modo de grabación larga descartando los datos.
Seleccione «Cancelar» para permanecer en el modo de grabación larga protegiendo los datos.</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
Long Recording Mode will permanently delete the following

</source>
        <translation>***POSIBLE PÉRDIDA DE DATOS***
El modo de grabación larga eliminará de forma permanente lo siguiente

</translation>
    </message>
    <message>
        <source>- %1: all saved image stacks, videos and capture files.

</source>
        <translation>- %1: todas las secuencias de imágenes, vídeos y archivos de captura guardados.

</translation>
    </message>
    <message>
        <source>Select "OK" to proceed into Long Recording Mode.
Select "Cancel" to remain in current recording mode protecting data.</source>
        <translation>Seleccione «Aceptar» para pasar al modo de grabación larga.
Seleccione «Cancelar» para permanecer en el modo de grabación actual protegiendo los datos.</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
PyrelLR will permanently delete Image Memory </source>
        <translation>***POSIBLE PÉRDIDA DE DATOS***
PyrelLR eliminará de forma permanente la memoria de imágenes </translation>
    </message>
    <message>
        <source>Select "OK" to proceed into PyrelLR Mode.
Select "Cancel" to remain in image memory mode protecting data.</source>
        <translation>Seleccione «Aceptar» para pasar al modo PyrelLR.
Seleccione «Cancelar» para permanecer en el modo de memoria de imágenes protegiendo los datos.</translation>
    </message>
    <message>
        <source>Camcorder and LR Burst modes append recordings onto the SSD, but LR Basic mode uses the entire drive.&lt;p&gt;If you change modes, the next recording will overwrite any existing data on the SSD!&lt;p&gt;Are you sure you want to change the mode?</source>
        <translation>Los modos Videocámara y Ráfaga LR añaden las grabaciones al SSD, pero el modo LR básico usa toda la unidad.&lt;p&gt;Si cambia de modo, ¡la siguiente grabación sobrescribirá todos los datos existentes en el SSD!&lt;p&gt;¿Seguro que desea cambiar de modo?</translation>
    </message>
    <message>
        <source>Changing the session length will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the session length?</source>
        <translation>Cambiar la duración de la sesión provocará la pérdida irrecuperable de todo el vídeo sin guardar.&lt;p&gt;¿Seguro que desea cambiar la duración de la sesión?</translation>
    </message>
    <message>
        <source>Capture Mode Change</source>
        <translation>Cambio del modo de captura</translation>
    </message>
    <message>
        <source>Switching Mode</source>
        <translation>Cambiando de modo</translation>
    </message>
    <message>
        <source>Unable to switch, camera reports: </source>
        <translation>No se puede cambiar, la cámara informa: </translation>
    </message>
    <message>
        <source>SDcard %1GB</source>
        <translation>Tarjeta SD %1GB</translation>
    </message>
    <message>
        <source> [%1GB]</source>
        <translation> [%1GB]</translation>
    </message>
    <message>
        <source>SSD %1GB [Internal]</source>
        <translation>SSD %1GB [interno]</translation>
    </message>
    <message>
        <source>SSD %1GB [External]</source>
        <translation>SSD %1GB [externo]</translation>
    </message>
    <message>
        <source> [%1GB] [Internal]</source>
        <translation> [%1GB] [interno]</translation>
    </message>
    <message>
        <source> [%1GB] [External]</source>
        <translation> [%1GB] [externo]</translation>
    </message>
    <message>
        <source>USB %1GB</source>
        <translation>USB %1GB</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>La cámara ha informado de un error:
%1 (%2)</translation>
    </message>
    <message>
        <source>Save operations have completed.</source>
        <translation>Las operaciones de guardado han finalizado.</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>LR Mode</source>
        <translation>Modo LR</translation>
    </message>
    <message>
        <source>Saving Log Files</source>
        <translation>Guardando archivos de registro</translation>
    </message>
    <message>
        <source>Choose a mounted device for the camera's log files first.</source>
        <translation>Elija primero un dispositivo montado para los archivos de registro de la cámara.</translation>
    </message>
    <message>
        <source>This process can take awhile, and youn
cannot stop it.

If you close this message box,
the operation will continue in the background.</source>
        <translation>Este proceso puede tardar un rato
y no se puede detener.

Si cierra este cuadro de mensaje,
la operación continuará en segundo plano.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recording.
</source>
        <translation>- Memoria de imágenes: con %1 clip sin guardar.
</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recordings.
</source>
        <translation>- Memoria de imágenes: con %1 clips sin guardar.
</translation>
    </message>
    <message>
        <source>containing %1 unsaved recording.

</source>
        <translation>con %1 clip sin guardar.

</translation>
    </message>
    <message>
        <source>containing %1 unsaved recordings.

</source>
        <translation>con %1 clips sin guardar.

</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>Tarjeta SD</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Unidad flash USB</translation>
    </message>
</context>
<context>
    <name>PanelDisplay</name>
    <message>
        <source>Display Controls Panel</source>
        <translation>Panel de controles de visualización</translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation>HDMI:</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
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
        <translation>(¡La ROI supera 1080P!)</translation>
    </message>
    <message>
        <source>Light and Color Settings</source>
        <translation>Ajustes de luz y color</translation>
    </message>
    <message>
        <source>Auto White Balance</source>
        <translation>Balance de blancos automático</translation>
    </message>
    <message>
        <source>White Balance:</source>
        <translation>Balance de blancos:</translation>
    </message>
    <message>
        <source>Daylight (5600K)</source>
        <translation>Luz diurna (5600K)</translation>
    </message>
    <message>
        <source>Tungsten (3200K)</source>
        <translation>Tungsteno (3200K)</translation>
    </message>
    <message>
        <source>Fluorescent (4100K)</source>
        <translation>Fluorescente (4100K)</translation>
    </message>
    <message>
        <source>Normal (1:1:1)</source>
        <translation>Normal (1:1:1)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Brillo:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Contraste:</translation>
    </message>
    <message>
        <source>Gamma:</source>
        <translation>Gamma:</translation>
    </message>
    <message>
        <source>Red:</source>
        <translation>Rojo:</translation>
    </message>
    <message>
        <source>Green:</source>
        <translation>Verde:</translation>
    </message>
    <message>
        <source>Blue:</source>
        <translation>Azul:</translation>
    </message>
    <message>
        <source>Use Curves</source>
        <translation>Usar curvas</translation>
    </message>
    <message>
        <source>Curve not in use</source>
        <translation>Curva no utilizada</translation>
    </message>
    <message>
        <source>Assistants</source>
        <translation>Asistentes</translation>
    </message>
    <message>
        <source>Colorize Saturated Pixels</source>
        <translation>Colorear píxeles saturados</translation>
    </message>
    <message>
        <source>Pick Color</source>
        <translation>Elegir color</translation>
    </message>
    <message>
        <source>Focus Assist</source>
        <translation>Asistente de enfoque</translation>
    </message>
    <message>
        <source>Reset Light and Color Settings</source>
        <translation>Restablecer ajustes de luz y color</translation>
    </message>
    <message>
        <source>the camera is busy</source>
        <translation>la cámara está ocupada</translation>
    </message>
    <message>
        <source>no status recorded</source>
        <translation>no hay estado registrado</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>sin respuesta</translation>
    </message>
    <message>
        <source>%1 did not take display register 0x%2: %3</source>
        <translation>%1 no aceptó el registro de visualización 0x%2: %3</translation>
    </message>
    <message>
        <source>No curve selected.</source>
        <translation>No hay ninguna curva seleccionada.</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Seleccionar color</translation>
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
        <translation>Panel de control del objetivo</translation>
    </message>
    <message>
        <source>&lt;No Lens Detected&gt;</source>
        <translation>&lt;No se detectó ningún objetivo&gt;</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Alimentación</translation>
    </message>
    <message>
        <source>Aperture:</source>
        <translation>Diafragma:</translation>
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
        <translation>Enfoque [AF]:</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>200 mm</source>
        <translation>200 mm</translation>
    </message>
    <message>
        <source>Focus[AF] Adjustment Step</source>
        <translation>Paso de ajuste del enfoque [AF]</translation>
    </message>
    <message>
        <source>Adjusts step amount for each [N] or [F] change to Focus[AF].</source>
        <translation>Ajusta la magnitud de cada cambio [N] o [F] del enfoque [AF].</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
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
        <translation>Zoom [EZ]:</translation>
    </message>
    <message>
        <source>Zoom [MZ]:</source>
        <translation>Zoom [MZ]:</translation>
    </message>
    <message>
        <source>Focus [MF]:</source>
        <translation>Enfoque [MF]:</translation>
    </message>
    <message>
        <source>Lens control disabled</source>
        <translation>Control del objetivo desactivado</translation>
    </message>
    <message>
        <source>Acquiring lens information...</source>
        <translation>Obteniendo la información del objetivo...</translation>
    </message>
    <message>
        <source>No lens detected</source>
        <translation>No se ha detectado ningún objetivo</translation>
    </message>
    <message>
        <source>Waiting for power</source>
        <translation>Esperando alimentación</translation>
    </message>
    <message>
        <source>Unknown lens detected</source>
        <translation>Objetivo desconocido detectado</translation>
    </message>
</context>
<context>
    <name>PanelRecControls</name>
    <message>
        <source>Recording Controls Panel</source>
        <translation>Panel de controles de grabación</translation>
    </message>
    <message>
        <source>Trigger Frame Management %</source>
        <translation>Gestión del fotograma de disparo %</translation>
    </message>
    <message>
        <source>Use Percent</source>
        <translation>Usar porcentaje</translation>
    </message>
    <message>
        <source>Use Frames</source>
        <translation>Usar fotogramas</translation>
    </message>
    <message>
        <source>Before Trigger</source>
        <translation>Antes del disparo</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Fotogramas</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>After Trigger</source>
        <translation>Después del disparo</translation>
    </message>
    <message>
        <source>Image Trigger</source>
        <translation>Disparo por imagen</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Mark Only</source>
        <translation>Solo marcar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>% Change</source>
        <translation>% de cambio</translation>
    </message>
    <message>
        <source>% Area</source>
        <translation>% de área</translation>
    </message>
    <message>
        <source>Reference Frame Interval:</source>
        <translation>Intervalo del fotograma de referencia:</translation>
    </message>
    <message>
        <source>Time Trigger</source>
        <translation>Disparo por tiempo</translation>
    </message>
    <message>
        <source>Hours:</source>
        <translation>Horas:</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <translation>Minutos:</translation>
    </message>
    <message>
        <source>Seconds:</source>
        <translation>Segundos:</translation>
    </message>
    <message>
        <source>Next:</source>
        <translation>Siguiente:</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Recuento:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Enable IRIG</source>
        <translation>Activar IRIG</translation>
    </message>
    <message>
        <source>Use Year</source>
        <translation>Usar año</translation>
    </message>
    <message>
        <source>Trigger In</source>
        <translation>Entrada de disparo</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>Flanco de bajada</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>Flanco de subida</translation>
    </message>
    <message>
        <source>Trigger Out</source>
        <translation>Salida de disparo</translation>
    </message>
    <message>
        <source>Pass Thru</source>
        <translation>Paso directo</translation>
    </message>
    <message>
        <source>Invert Signal</source>
        <translation>Invertir señal</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation>Activo bajo</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>Activo alto</translation>
    </message>
    <message>
        <source>Pulse Width (ms):</source>
        <translation>Ancho de pulso (ms):</translation>
    </message>
    <message>
        <source>Sync In</source>
        <translation>Entrada de sinc.</translation>
    </message>
    <message>
        <source>Per Frame</source>
        <translation>Por fotograma</translation>
    </message>
    <message>
        <source>Per Second</source>
        <translation>Por segundo</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>Retardo:</translation>
    </message>
    <message>
        <source>Sync-in Pulse Rate:</source>
        <translation>Frecuencia de pulsos Sync-In:</translation>
    </message>
    <message>
        <source>Value Goes Here</source>
        <translation>Valor aquí</translation>
    </message>
    <message>
        <source>Rate Divisor:</source>
        <translation>Divisor de frecuencia:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate:</source>
        <translation>Frecuencia de pulsos esperada:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate was set too high and has been limited to X</source>
        <translation>La frecuencia de pulsos esperada era demasiado alta y se ha limitado a X</translation>
    </message>
    <message>
        <source>(Max: 2500)</source>
        <translation>(Máx.: 2500)</translation>
    </message>
    <message>
        <source>Sync Out</source>
        <translation>Salida de sinc.</translation>
    </message>
    <message>
        <source>Invert Signals</source>
        <translation>Invertir señales</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>Obturador</translation>
    </message>
    <message>
        <source>Duty Cycle</source>
        <translation>Ciclo de trabajo</translation>
    </message>
    <message>
        <source>Arm In</source>
        <translation>Entrada Arm</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Flanco</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Falling/Low</source>
        <translation>Bajada/bajo</translation>
    </message>
    <message>
        <source>Rising/High</source>
        <translation>Subida/alto</translation>
    </message>
    <message>
        <source>Discard Unsaved Images</source>
        <translation>Descartar imágenes sin guardar</translation>
    </message>
    <message>
        <source>Arm Out</source>
        <translation>Salida Arm</translation>
    </message>
    <message>
        <source>Pulse Width (ms)</source>
        <translation>Ancho de pulso (ms)</translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation>Leyendo...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Desconectado...</translation>
    </message>
    <message>
        <source>Enable Failed</source>
        <translation>Error al activar</translation>
    </message>
    <message>
        <source>There are no channels available. Please release a channel and try again.</source>
        <translation>No hay canales disponibles. Libere un canal e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Expected Pulse Rate too high for Maximum Framerate </source>
        <translation>Frecuencia de pulsos esperada demasiado alta para la velocidad de fotogramas máxima </translation>
    </message>
    <message>
        <source>Calculated Rate: %1 </source>
        <translation>Frecuencia calculada: %1 </translation>
    </message>
    <message>
        <source>Maximum Framerate: %1 </source>
        <translation>Velocidad de fotogramas máxima: %1 </translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>No Signal</source>
        <translation>Sin señal</translation>
    </message>
    <message>
        <source>Trigger In Frames</source>
        <translation>Disparo en fotogramas</translation>
    </message>
    <message>
        <source>Trigger In %</source>
        <translation>Disparo en %</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>mSec</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>uSec</source>
        <translation>µs</translation>
    </message>
    <message>
        <source>trigger position (%1)</source>
        <translation>posición del disparo (%1)</translation>
    </message>
    <message>
        <source>IRIG control (%1)</source>
        <translation>control IRIG (%1)</translation>
    </message>
    <message>
        <source>expected pulse rate (%1)</source>
        <translation>frecuencia de pulsos esperada (%1)</translation>
    </message>
    <message>
        <source>frame rate (%1)</source>
        <translation>velocidad de fotogramas (%1)</translation>
    </message>
    <message>
        <source>exposure (%1)</source>
        <translation>exposición (%1)</translation>
    </message>
    <message>
        <source>sync-in control (%1)</source>
        <translation>control Sync-In (%1)</translation>
    </message>
    <message>
        <source>sync-out control (%1)</source>
        <translation>control Sync-Out (%1)</translation>
    </message>
    <message>
        <source>sync-in edge (%1)</source>
        <translation>flanco Sync-In (%1)</translation>
    </message>
    <message>
        <source>trigger-in edge (%1)</source>
        <translation>flanco de entrada de disparo (%1)</translation>
    </message>
    <message>
        <source>trigger-in control (%1)</source>
        <translation>control de entrada de disparo (%1)</translation>
    </message>
    <message>
        <source>arm-in control (%1)</source>
        <translation>control Arm-In (%1)</translation>
    </message>
    <message>
        <source>arm-in signal type (%1)</source>
        <translation>tipo de señal Arm-In (%1)</translation>
    </message>
    <message>
        <source>arm-out control (%1)</source>
        <translation>control Arm-Out (%1)</translation>
    </message>
    <message>
        <source>trigger-out control (%1)</source>
        <translation>control de salida de disparo (%1)</translation>
    </message>
    <message>
        <source>I/O options (%1)</source>
        <translation>opciones de E/S (%1)</translation>
    </message>
    <message>
        <source>register %1</source>
        <translation>registro %1</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 rechazó %2 (%3)</translation>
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
        <translation>Por seg.</translation>
    </message>
</context>
<context>
    <name>PanelRecSettings</name>
    <message>
        <source>Record Settings Panel</source>
        <translation>Panel de ajustes de grabación</translation>
    </message>
    <message>
        <source>ROI Settings</source>
        <translation>Ajustes de ROI</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Ancho:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>The width of the recording, in pixels.</source>
        <translation>Ancho de la grabación, en píxeles.</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Alto:</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>The height of the recording, in pixels.</source>
        <translation>Alto de la grabación, en píxeles.</translation>
    </message>
    <message>
        <source>Frame Aspect Ratio:</source>
        <translation>Relación de aspecto del fotograma:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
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
        <translation>Autoajuste</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <source>Offset X:</source>
        <translation>Desplazamiento X:</translation>
    </message>
    <message>
        <source>Offset Y:</source>
        <translation>Desplazamiento Y:</translation>
    </message>
    <message>
        <source>Frame Time</source>
        <translation>Tiempo de fotograma</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>Velocidad de fotogramas (FPS)</translation>
    </message>
    <message>
        <source>Session Information</source>
        <translation>Información de la sesión</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Fotogramas:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Hora:</translation>
    </message>
    <message>
        <source>MB/sec</source>
        <translation>MB/s</translation>
    </message>
    <message>
        <source>Shutter Settings (uSec)</source>
        <translation>Ajustes del obturador (µs)</translation>
    </message>
    <message>
        <source>Shutter Speed:</source>
        <translation>Velocidad de obturación:</translation>
    </message>
    <message>
        <source>Track Window</source>
        <translation>Ventana de seguimiento</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Low Light</source>
        <translation>Poca luz</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Ajustes avanzados</translation>
    </message>
    <message>
        <source>Bin &amp; Sample</source>
        <translation>Binning &amp; muestreo</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <translation>Profundidad de bits</translation>
    </message>
    <message>
        <source>FPN</source>
        <translation>FPN</translation>
    </message>
    <message>
        <source>Fixed Pattern Noise correction</source>
        <translation>Corrección de ruido de patrón fijo</translation>
    </message>
    <message>
        <source>The Fixed Pattern Noise correcction method. A '*' means the camera is uncalibrated.</source>
        <translation>Método de corrección del ruido de patrón fijo (FPN). Un «*» indica que la cámara no está calibrada.</translation>
    </message>
    <message>
        <source>The bit depth you selected will not work with the currently specified ROI.&lt;p&gt;Are you sure you want to change the bit depth?</source>
        <translation>La profundidad de bits seleccionada no funcionará con la ROI especificada actualmente.&lt;p&gt;¿Seguro que desea cambiar la profundidad de bits?</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Píxel</translation>
    </message>
    <message>
        <source>width</source>
        <translation>ancho</translation>
    </message>
    <message>
        <source>height</source>
        <translation>alto</translation>
    </message>
    <message>
        <source>offset X</source>
        <translation>desplazamiento X</translation>
    </message>
    <message>
        <source>offset Y</source>
        <translation>desplazamiento Y</translation>
    </message>
    <message>
        <source>frame rate</source>
        <translation>velocidad de fotogramas</translation>
    </message>
    <message>
        <source>shutter speed</source>
        <translation>velocidad de obturación</translation>
    </message>
    <message>
        <source>bit depth</source>
        <translation>profundidad de bits</translation>
    </message>
    <message>
        <source>bin &amp; sample</source>
        <translation>binning &amp; muestreo</translation>
    </message>
    <message>
        <source>low light</source>
        <translation>poca luz</translation>
    </message>
    <message>
        <source>low-light shutter speed</source>
        <translation>velocidad de obturación con poca luz</translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>Desplazamiento X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>Desplazamiento Y</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Velocidad de fotogramas</translation>
    </message>
    <message>
        <source>Shutter speed</source>
        <translation>Velocidad de obturación</translation>
    </message>
    <message>
        <source>Changing the ROI or frame rate will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the ROI or frame rate?</source>
        <translation>Cambiar la ROI o la velocidad de fotogramas provocará la pérdida irrecuperable de todo el vídeo sin guardar.&lt;p&gt;¿Seguro que desea cambiar la ROI o la velocidad de fotogramas?</translation>
    </message>
    <message>
        <source>ROI exceeds 1080P, HDMI disabled!</source>
        <translation>¡La ROI supera 1080P, HDMI desactivado!</translation>
    </message>
    <message>
        <source>%1 is busy: no recording setting was written.</source>
        <translation>%1 está ocupada: no se escribió ningún ajuste de grabación.</translation>
    </message>
    <message>
        <source>%1 is busy: the recording settings were not all written.</source>
        <translation>%1 está ocupada: no se escribieron todos los ajustes de grabación.</translation>
    </message>
    <message>
        <source>%1 is busy: the %2 was not written.</source>
        <translation>%1 está ocupada: no se escribió %2.</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 rechazó %2 (%3)</translation>
    </message>
    <message>
        <source>%1 did not answer the %2 write three times: the recording settings were not all written.</source>
        <translation>%1 no respondió tres veces a la escritura de %2: no se escribieron todos los ajustes de grabación.</translation>
    </message>
    <message>
        <source>Time: %1 mSec</source>
        <translation>Tiempo: %1 ms</translation>
    </message>
    <message>
        <source>Exposure tracking is off: place the track window on the region to hold, then check Enable.</source>
        <translation>El seguimiento de la exposición está desactivado: coloque la ventana de seguimiento sobre la región que desea mantener y marque Activar.</translation>
    </message>
    <message>
        <source>10 Bits</source>
        <translation>10 bits</translation>
    </message>
    <message>
        <source>Upper 8 Bits</source>
        <translation>8 bits superiores</translation>
    </message>
    <message>
        <source>Middle 8 Bits</source>
        <translation>8 bits intermedios</translation>
    </message>
    <message>
        <source>Lower 8 Bits</source>
        <translation>8 bits inferiores</translation>
    </message>
    <message>
        <source>12 Bits [12:1]</source>
        <translation>12 bits [12:1]</translation>
    </message>
    <message>
        <source>10 Bits [12:3]</source>
        <translation>10 bits [12:3]</translation>
    </message>
    <message>
        <source>8 Bits [12:5]</source>
        <translation>8 bits [12:5]</translation>
    </message>
    <message>
        <source>10 Bits [11:2]</source>
        <translation>10 bits [11:2]</translation>
    </message>
    <message>
        <source>8 Bits [11:4]</source>
        <translation>8 bits [11:4]</translation>
    </message>
    <message>
        <source>10 Bits [10:1]</source>
        <translation>10 bits [10:1]</translation>
    </message>
    <message>
        <source>8 Bits [10:3]</source>
        <translation>8 bits [10:3]</translation>
    </message>
    <message>
        <source>8 Bits [9:2]</source>
        <translation>8 bits [9:2]</translation>
    </message>
    <message>
        <source>8 Bits [8:1]</source>
        <translation>8 bits [8:1]</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>2X Binning</source>
        <translation>Binning 2X</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>Binning 4X</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>Submuestreo 2X</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>Submuestreo 4X</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>Bin 2X &amp; sub. 2X</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4 in steps of %5.</source>
        <translation>%1 %2 no está permitido: la cámara admite de %3 a %4 en pasos de %5.</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4.</source>
        <translation>%1 %2 no está permitido: la cámara admite de %3 a %4.</translation>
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
        <translation>Temperatura del lado de componentes:</translation>
    </message>
    <message>
        <source>Imager Side Temperature:</source>
        <translation>Temperatura del lado del sensor:</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Escribir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Register:</source>
        <translation>Registro:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Valor:</translation>
    </message>
    <message>
        <source>Using IP Addr: %1</source>
        <translation>Dirección IP en uso: %1</translation>
    </message>
    <message>
        <source>Register address is empty!</source>
        <translation>¡La dirección del registro está vacía!</translation>
    </message>
    <message>
        <source>Register value is empty!</source>
        <translation>¡El valor del registro está vacío!</translation>
    </message>
    <message>
        <source>Register address is not a hexadecimal number of at most 8 digits.</source>
        <translation>La dirección del registro no es un número hexadecimal de 8 dígitos como máximo.</translation>
    </message>
    <message>
        <source>Register value is not a hexadecimal number of at most 8 digits.</source>
        <translation>El valor del registro no es un número hexadecimal de 8 dígitos como máximo.</translation>
    </message>
    <message>
        <source>No IP address!</source>
        <translation>¡No hay dirección IP!</translation>
    </message>
    <message>
        <source>start_read_reg() failed: %1</source>
        <translation>start_read_reg() falló: %1</translation>
    </message>
    <message>
        <source>start_write_reg() failed: %1</source>
        <translation>start_write_reg() falló: %1</translation>
    </message>
    <message>
        <source>Write of register 0x%1 got no answer.</source>
        <translation>La escritura del registro 0x%1 no obtuvo respuesta.</translation>
    </message>
    <message>
        <source>Write error = %1</source>
        <translation>Error de escritura = %1</translation>
    </message>
    <message>
        <source>Write completed successfully!</source>
        <translation>¡Escritura completada correctamente!</translation>
    </message>
    <message>
        <source>Read of register 0x%1 failed.</source>
        <translation>La lectura del registro 0x%1 falló.</translation>
    </message>
    <message>
        <source>The reply holds no value.</source>
        <translation>La respuesta no contiene ningún valor.</translation>
    </message>
    <message>
        <source>Read completed; the value typed meanwhile was kept.</source>
        <translation>Lectura completada; se conservó el valor escrito mientras tanto.</translation>
    </message>
    <message>
        <source>Read completed successfully!</source>
        <translation>¡Lectura completada correctamente!</translation>
    </message>
</context>
<context>
    <name>PlaybackCap</name>
    <message>
        <source>CapId:%1 Unverified</source>
        <translation>CapId:%1 sin verificar</translation>
    </message>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>Acumulando metadatos...</translation>
    </message>
    <message>
        <source>CAP File</source>
        <translation>Archivo CAP</translation>
    </message>
    <message>
        <source>No images were found in the CAP file: %1</source>
        <translation>No se encontraron imágenes en el archivo CAP: %1</translation>
    </message>
</context>
<context>
    <name>PlaybackMDI</name>
    <message>
        <source>Cannot find file '%1'.</source>
        <translation>No se encuentra el archivo «%1».</translation>
    </message>
    <message>
        <source>The video '%1' is incomplete and cannot be opened.</source>
        <translation>El vídeo «%1» está incompleto y no se puede abrir.</translation>
    </message>
    <message>
        <source>File '%1' is not supported.</source>
        <translation>El archivo «%1» no es compatible.</translation>
    </message>
    <message>
        <source>Unable to validate the video file %1</source>
        <translation>No se puede validar el archivo de vídeo %1</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>Procesamiento de marcadores de evento</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>Cancelar búsqueda</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>Se ha superado el número máximo de marcadores de evento.
Ajuste sus criterios o revise la configuración del hardware.</translation>
    </message>
    <message>
        <source>Unable to save without partition metadata.</source>
        <translation>No se puede guardar sin los metadatos de la partición.</translation>
    </message>
    <message>
        <source>Unable to save during playback</source>
        <translation>No se puede guardar durante la reproducción</translation>
    </message>
    <message>
        <source>Saving </source>
        <translation>Guardando </translation>
    </message>
    <message>
        <source> Video</source>
        <translation> vídeo</translation>
    </message>
    <message>
        <source>Frame read error.</source>
        <translation>Error de lectura de fotograma.</translation>
    </message>
    <message>
        <source>Frame transcoding error.</source>
        <translation>Error de transcodificación de fotograma.</translation>
    </message>
    <message>
        <source>Save to stream error.</source>
        <translation>Error al guardar en el flujo.</translation>
    </message>
    <message>
        <source>Saving error has occurred </source>
        <translation>Se ha producido un error al guardar </translation>
    </message>
    <message>
        <source>[frame=%1 %2]</source>
        <translation>[fotograma=%1 %2]</translation>
    </message>
    <message>
        <source>Loading image:</source>
        <translation>Cargando imagen:</translation>
    </message>
    <message>
        <source>Reading image:</source>
        <translation>Leyendo imagen:</translation>
    </message>
    <message>
        <source>Preparation to read frame failed.</source>
        <translation>Falló la preparación para leer el fotograma.</translation>
    </message>
    <message>
        <source>Frame image loading error.</source>
        <translation>Error al cargar la imagen del fotograma.</translation>
    </message>
    <message>
        <source>Error Saving File</source>
        <translation>Error al guardar el archivo</translation>
    </message>
</context>
<context>
    <name>PlaybackMetaInfo</name>
    <message>
        <source>Meta Info</source>
        <translation>Metainformación</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>No per frame metadata</source>
        <translation>Sin metadatos por fotograma</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Interna</translation>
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
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Time:%1 Markers:%2%3%4%5%6%7 IRIG:%8 Sync:%9 Time:%10</source>
        <translation>Hora:%1 Marcadores:%2%3%4%5%6%7 IRIG:%8 Sinc.:%9 Hora:%10</translation>
    </message>
</context>
<context>
    <name>PlaybackRawMDI</name>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>Acumulando metadatos...</translation>
    </message>
</context>
<context>
    <name>PollDlg</name>
    <message>
        <source>Polling Period</source>
        <translation>Periodo de sondeo</translation>
    </message>
    <message>
        <source>Specify polling period [sec]:</source>
        <translation>Indique el periodo de sondeo [s]:</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please check external I/O connections and configuration.</source>
        <translation>Compruebe las conexiones y la configuración de las E/S externas.</translation>
    </message>
</context>
<context>
    <name>RestartConfirmDlg</name>
    <message>
        <source>Restart Selvane?</source>
        <translation>¿Reiniciar Selvane?</translation>
    </message>
    <message>
        <source>Restart Selvane to apply UI changes?</source>
        <translation>¿Reiniciar Selvane para aplicar los cambios de la interfaz?</translation>
    </message>
</context>
<context>
    <name>SVPanelWidget</name>
    <message>
        <source>no answer</source>
        <translation>sin respuesta</translation>
    </message>
    <message>
        <source>%1 refused register 0x%2: %3</source>
        <translation>%1 rechazó el registro 0x%2: %3</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>Save Video</source>
        <translation>Guardar vídeo</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>Guardar en:</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Dispositivo</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>&amp;Ruta</translation>
    </message>
    <message>
        <source>..</source>
        <translation>..</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>Usar nombre de la cámara</translation>
    </message>
    <message>
        <source>Merge Overlays</source>
        <translation>Combinar superposiciones</translation>
    </message>
    <message>
        <source>Create:</source>
        <translation>Crear:</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>Save metadata as XML</source>
        <translation>Guardar metadatos como XML</translation>
    </message>
    <message>
        <source>CFG</source>
        <translation>CFG</translation>
    </message>
    <message>
        <source>Save Xcitex configuration</source>
        <translation>Guardar configuración de Xcitex</translation>
    </message>
    <message>
        <source>PM</source>
        <translation>PM</translation>
    </message>
    <message>
        <source>Save Per-frame Metadata</source>
        <translation>Guardar metadatos por fotograma</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>Usar etiqueta</translation>
    </message>
    <message>
        <source>Add Comment</source>
        <translation>Añadir comentario</translation>
    </message>
    <message>
        <source>Use Camera's Clip Range</source>
        <translation>Usar el intervalo de clip de la cámara</translation>
    </message>
    <message>
        <source>Use the clip range specific to each camera in the group.</source>
        <translation>Usar el intervalo de clip propio de cada cámara del grupo.</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>Tipo de guardado:</translation>
    </message>
    <message>
        <source>fps</source>
        <translation>fps</translation>
    </message>
    <message>
        <source>Save Options</source>
        <translation>Opciones de guardado</translation>
    </message>
    <message>
        <source>Image Format:</source>
        <translation>Formato de imagen:</translation>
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
        <translation>Calidad JPEG:</translation>
    </message>
    <message>
        <source>Raw (unprocessed)</source>
        <translation>Raw (sin procesar)</translation>
    </message>
    <message>
        <source>H.264 Options</source>
        <translation>Opciones de H.264</translation>
    </message>
    <message>
        <source>Frame Quality:</source>
        <translation>Calidad de fotograma:</translation>
    </message>
    <message>
        <source>Selects frame quality of h.264 encoded video.</source>
        <translation>Selecciona la calidad de fotograma del vídeo codificado en H.264.</translation>
    </message>
    <message>
        <source>Compression Speed: </source>
        <translation>Velocidad de compresión: </translation>
    </message>
    <message>
        <source>Selects compression speed for h.264 encoder.</source>
        <translation>Selecciona la velocidad de compresión del codificador H.264.</translation>
    </message>
    <message>
        <source>Super Fast</source>
        <translation>Superrápida</translation>
    </message>
    <message>
        <source>Use All Key Frames</source>
        <translation>Todos los fotogramas clave</translation>
    </message>
    <message>
        <source>If enabled makes every frame a keyframe.</source>
        <translation>Si se activa, cada fotograma es un fotograma clave.</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>Desactivar autoguardado</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>Ruta completa: </translation>
    </message>
    <message>
        <source>JPG Stack</source>
        <translation>Secuencia JPG</translation>
    </message>
    <message>
        <source>BMP Stack</source>
        <translation>Secuencia BMP</translation>
    </message>
    <message>
        <source>TIF Stack</source>
        <translation>Secuencia TIF</translation>
    </message>
    <message>
        <source>DNG Stack</source>
        <translation>Secuencia DNG</translation>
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
        <translation>CAP (partición)</translation>
    </message>
    <message>
        <source>DUZ Packed</source>
        <translation>DUZ empaquetado</translation>
    </message>
    <message>
        <source>Autosave Settings</source>
        <translation>Ajustes de autoguardado</translation>
    </message>
    <message>
        <source> (%1 cameras selected)</source>
        <translation> (%1 cámaras seleccionadas)</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>Seleccione una carpeta donde guardar los archivos</translation>
    </message>
    <message>
        <source>Please enter the full path of the folder to save to.</source>
        <translation>Introduzca la ruta completa de la carpeta de destino.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 no es una carpeta.</translation>
    </message>
    <message>
        <source>Unable to create the folder %1.</source>
        <translation>No se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <source>Save Folder</source>
        <translation>Carpeta de guardado</translation>
    </message>
    <message>
        <source>Full Comment(inside quotes): "%1"</source>
        <translation>Comentario completo (entre comillas): «%1»</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Lenta</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Rápida</translation>
    </message>
    <message>
        <source>Very Fast</source>
        <translation>Muy rápida</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>Tarjeta SD</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Unidad flash USB</translation>
    </message>
</context>
<context>
    <name>SaveSnapshot</name>
    <message>
        <source>Save Snapshot</source>
        <translation>Guardar instantánea</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>Guardar en:</translation>
    </message>
    <message>
        <source>SS&amp;D</source>
        <translation>SS&amp;D</translation>
    </message>
    <message>
        <source>SD&amp;Card</source>
        <translation>Tarjeta S&amp;D</translation>
    </message>
    <message>
        <source>&amp;USB</source>
        <translation>&amp;USB</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>&amp;Ruta</translation>
    </message>
    <message>
        <source>Camera Options</source>
        <translation>Opciones de la cámara</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>Usar nombre de la cámara</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>Usar etiqueta</translation>
    </message>
    <message>
        <source>The error code is: %1 (%2)</source>
        <translation>El código de error es: %1 (%2)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot.</source>
        <translation>No se puede guardar la instantánea.</translation>
    </message>
    <message>
        <source>Select A Directory and Filename to save the snapshot image.</source>
        <translation>Seleccione una carpeta y un nombre de archivo para guardar la instantánea.</translation>
    </message>
    <message>
        <source>Images (*.jpg)</source>
        <translation>Imágenes (*.jpg)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot to '%1'.</source>
        <translation>No se puede guardar la instantánea en «%1».</translation>
    </message>
</context>
<context>
    <name>SaveVideo</name>
    <message>
        <source>The camera did not report the size of its recording, so the CAP file cannot be sized.</source>
        <translation>La cámara no indicó el tamaño de su grabación, por lo que no se puede dimensionar el archivo CAP.</translation>
    </message>
    <message>
        <source>Autosave operations</source>
        <translation>Operaciones de autoguardado</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>¡La ruta de descarga no puede estar vacía!</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>Error de configuración</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>La ruta de descarga (%1) no existe.</translation>
    </message>
    <message>
        <source>Did the camera go offline?  Autosave configuration must be reset.
After you hit [Ok] %1you be presented with Autosave Setup.</source>
        <translation>¿Se desconectó la cámara? Es necesario restablecer la configuración de autoguardado.
Tras pulsar [Ok], %1se le mostrará la configuración del autoguardado.</translation>
    </message>
    <message>
        <source>Autosave will disable on camera and </source>
        <translation>el autoguardado se desactivará en la cámara y </translation>
    </message>
    <message>
        <source>Autosave configuration reset because record information changed:
%1%2%3%4</source>
        <translation>Configuración de autoguardado restablecida porque cambió la información de grabación:
%1%2%3%4</translation>
    </message>
    <message>
        <source>
Frame Width[%1] was changed to [%2]</source>
        <translation>
El ancho del fotograma [%1] cambió a [%2]</translation>
    </message>
    <message>
        <source>
Frame Height[%1] was changed to [%2]</source>
        <translation>
El alto del fotograma [%1] cambió a [%2]</translation>
    </message>
    <message>
        <source>
Frame Bit Depth was modified</source>
        <translation>
Se modificó la profundidad de bits del fotograma</translation>
    </message>
    <message>
        <source>
Partition Size was modified</source>
        <translation>
Se modificó el tamaño de la partición</translation>
    </message>
    <message>
        <source>%1 Save Request</source>
        <translation>Solicitud de guardado de %1</translation>
    </message>
    <message>
        <source>Access is denied, a save request is already pending.</source>
        <translation>Acceso denegado: ya hay una solicitud de guardado pendiente.</translation>
    </message>
    <message>
        <source>Unable to complete the save request at this time.</source>
        <translation>No se puede completar la solicitud de guardado en este momento.</translation>
    </message>
    <message>
        <source>%1 has denied access for the save operation requested.</source>
        <translation>%1 ha denegado el acceso para la operación de guardado solicitada.</translation>
    </message>
    <message>
        <source>%1 save request has failed, status received[%2]</source>
        <translation>La solicitud de guardado de %1 ha fallado, estado recibido [%2]</translation>
    </message>
    <message>
        <source>The camera reported an error saving the video to it's media. The error code is %1 (%2)</source>
        <translation>La cámara informó de un error al guardar el vídeo en su medio. El código de error es %1 (%2)</translation>
    </message>
    <message>
        <source>Camera Error</source>
        <translation>Error de la cámara</translation>
    </message>
    <message>
        <source> - Saving Files</source>
        <translation> - Guardando archivos</translation>
    </message>
    <message>
        <source>Please wait for final encoding pass to complete.</source>
        <translation>Espere a que termine la pasada final de codificación.</translation>
    </message>
    <message>
        <source>Saved [%1] frames of [%2]</source>
        <translation>Guardados [%1] fotogramas de [%2]</translation>
    </message>
    <message>
        <source>Frames saved [%1]</source>
        <translation>Fotogramas guardados [%1]</translation>
    </message>
    <message>
        <source>The setup operation failed. Error: %1 [%2]</source>
        <translation>Falló la operación de configuración. Error: %1 [%2]</translation>
    </message>
    <message>
        <source>Save Setup Failed</source>
        <translation>Error en la configuración del guardado</translation>
    </message>
    <message>
        <source>%1 Saving</source>
        <translation>%1 guardando</translation>
    </message>
    <message>
        <source>The storage device could not keep up with image recording bandwidth. Unable to set up a recovery operation at this time.</source>
        <translation>El dispositivo de almacenamiento no pudo mantener el ancho de banda de grabación de imágenes. No es posible configurar una operación de recuperación en este momento.</translation>
    </message>
    <message>
        <source>Asking %1 to complete partial recording on %2.</source>
        <translation>Solicitando a %1 que complete la grabación parcial en %2.</translation>
    </message>
    <message>
        <source>%1 Discarded Partial Recording</source>
        <translation>%1 descartó la grabación parcial</translation>
    </message>
    <message>
        <source>Camera %1 been asked to delete any partial recordings.</source>
        <translation>Se ha solicitado a la cámara %1 que elimine las grabaciones parciales.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>The camera is unable to complete partial recording. [GEV_STATUS: %1]</source>
        <translation>La cámara no puede completar la grabación parcial. [GEV_STATUS: %1]</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>Error de descarga de metadatos sin procesar: no se pudo transferir la totalidad de los datos.</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>there is 1 capture buffer to process.</source>
        <translation>queda 1 búfer de captura por procesar.</translation>
    </message>
    <message>
        <source>there are %1 capture buffers to process.</source>
        <translation>quedan %1 búferes de captura por procesar.</translation>
    </message>
    <message>
        <source>Completing partial recording, %1</source>
        <translation>Completando grabación parcial, %1</translation>
    </message>
    <message>
        <source>The metadata file could not be written: %1</source>
        <translation>No se pudo escribir el archivo de metadatos: %1</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>La carpeta de destino no admite archivos grandes (de más de 4GB).</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>cámara</translation>
    </message>
</context>
<context>
    <name>SelectDevice</name>
    <message>
        <source>Please select a device</source>
        <translation>Seleccione un dispositivo</translation>
    </message>
    <message>
        <source>Waiting for camera to respond...</source>
        <translation>Esperando respuesta de la cámara...</translation>
    </message>
    <message>
        <source>Available Devices:</source>
        <translation>Dispositivos disponibles:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>Ruta...</translation>
    </message>
    <message>
        <source>Asking system for available devices...</source>
        <translation>Consultando al sistema los dispositivos disponibles...</translation>
    </message>
    <message>
        <source>No device is available for use.
Make sure all connected devices are formatted.</source>
        <translation>No hay ningún dispositivo disponible.
Asegúrese de que todos los dispositivos conectados estén formateados.</translation>
    </message>
    <message>
        <source>There are available devices for use.</source>
        <translation>Hay dispositivos disponibles.</translation>
    </message>
</context>
<context>
    <name>SelectDrive</name>
    <message>
        <source>Select Tervik Raw Drive</source>
        <translation>Seleccionar unidad Tervik Raw</translation>
    </message>
    <message>
        <source>Drive Path</source>
        <translation>Ruta de la unidad</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>Nombre de la cámara</translation>
    </message>
</context>
<context>
    <name>SelectFolder</name>
    <message>
        <source>Select folder</source>
        <translation>Seleccionar carpeta</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>La cámara ha informado de un error:
%1 (%2)</translation>
    </message>
    <message>
        <source>An error has occurred.</source>
        <translation>Se ha producido un error.</translation>
    </message>
    <message>
        <source>The camera's folder listing is %1 bytes long; listings longer than %2 bytes are not read.</source>
        <translation>La lista de carpetas de la cámara ocupa %1 bytes; las listas de más de %2 bytes no se leen.</translation>
    </message>
</context>
<context>
    <name>SelectItemDlg</name>
    <message>
        <source>Select Overlay Items</source>
        <translation>Seleccionar elementos de superposición</translation>
    </message>
    <message>
        <source>Available items:</source>
        <translation>Elementos disponibles:</translation>
    </message>
    <message>
        <source>Visible Items (in order):</source>
        <translation>Elementos visibles (en orden):</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>Añadir -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- Quitar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Enter Frame for Relative Time:</source>
        <translation>Fotograma para el tiempo relativo:</translation>
    </message>
    <message>
        <source>Custom Text:</source>
        <translation>Texto personalizado:</translation>
    </message>
    <message>
        <source> [Range %1 to %2]:</source>
        <translation> [Rango de %1 a %2]:</translation>
    </message>
</context>
<context>
    <name>ShowColumnsDialog</name>
    <message>
        <source>Show Columns</source>
        <translation>Mostrar columnas</translation>
    </message>
    <message>
        <source>Available columns:</source>
        <translation>Columnas disponibles:</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>Añadir -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- Quitar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Show columns (in order):</source>
        <translation>Columnas mostradas (en orden):</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Bajar</translation>
    </message>
</context>
<context>
    <name>TimeDateDLG</name>
    <message>
        <source>Time And Date</source>
        <translation>Hora y fecha</translation>
    </message>
    <message>
        <source>Time Zone Settings</source>
        <translation>Ajustes de zona horaria</translation>
    </message>
    <message>
        <source>Time Zone:</source>
        <translation>Zona horaria:</translation>
    </message>
    <message>
        <source>Has daylight time?</source>
        <translation>¿Tiene horario de verano?</translation>
    </message>
    <message>
        <source>Is daylight time?</source>
        <translation>¿Es horario de verano?</translation>
    </message>
    <message>
        <source>Has transitions?</source>
        <translation>¿Tiene transiciones?</translation>
    </message>
    <message>
        <source>NTP Server</source>
        <translation>Servidor NTP</translation>
    </message>
    <message>
        <source>Enable NTP</source>
        <translation>Activar NTP</translation>
    </message>
    <message>
        <source>Server URL:</source>
        <translation>URL del servidor:</translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation>Hora actual:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Description:&lt;/b&gt; </source>
        <translation>&lt;b&gt;Descripción:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Country:&lt;/b&gt; </source>
        <translation>&lt;b&gt;País:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;UTC Offset:&lt;/b&gt; </source>
        <translation>&lt;b&gt;Desfase UTC:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; none</source>
        <translation>&lt;b&gt;Próxima transición:&lt;/b&gt; ninguna</translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;Próxima transición:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>The time server name is %1 bytes long in UTF-8; the camera keeps at most %2 bytes.</source>
        <translation>El nombre del servidor horario ocupa %1 bytes en UTF-8; la cámara guarda como máximo %2 bytes.</translation>
    </message>
    <message>
        <source>The time zone text "%1" is %2 bytes long in UTF-8; the camera keeps at most %3 bytes.</source>
        <translation>El texto de zona horaria «%1» ocupa %2 bytes en UTF-8; la cámara guarda como máximo %3 bytes.</translation>
    </message>
    <message>
        <source>%1 %2 is not a time in the time zone %3 (a daylight-saving change skips it, or no zone is selected). Please enter a valid date and time.</source>
        <translation>%1 %2 no es una hora válida en la zona horaria %3 (un cambio de horario de verano la omite o no hay zona seleccionada). Introduzca una fecha y hora válidas.</translation>
    </message>
</context>
<context>
    <name>UdpEndpoint</name>
    <message>
        <source>Unable to set the stream socket receive buffer size which increased the potential for lost messages</source>
        <translation>No se puede establecer el tamaño del búfer de recepción del socket de flujo, lo que aumenta el riesgo de perder mensajes</translation>
    </message>
</context>
<context>
    <name>UpdateStatus</name>
    <message>
        <source>Update Status</source>
        <translation>Estado de la actualización</translation>
    </message>
    <message>
        <source>Update Status [%1]</source>
        <translation>Estado de la actualización [%1]</translation>
    </message>
    <message>
        <source>Update Status [local]</source>
        <translation>Estado de la actualización [local]</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed (exit status %1).</source>
        <translation>No se pudo seguir el registro de actualización de la cámara (estado de salida %1).</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed: %1</source>
        <translation>No se pudo seguir el registro de actualización de la cámara: %1</translation>
    </message>
</context>
<context>
    <name>UserPreferences</name>
    <message>
        <source>User Preferences</source>
        <translation>Preferencias de usuario</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Actualizaciones</translation>
    </message>
    <message>
        <source>Enable Statistics</source>
        <translation>Activar estadísticas</translation>
    </message>
    <message>
        <source>Enable Multi-Camera Control</source>
        <translation>Activar control multicámara</translation>
    </message>
    <message>
        <source>Enable AutoConnect</source>
        <translation>Activar conexión automática</translation>
    </message>
    <message>
        <source>Enable Factory Menu</source>
        <translation>Activar menú de fábrica</translation>
    </message>
    <message>
        <source>Enable Touch Mode</source>
        <translation>Activar modo táctil</translation>
    </message>
    <message>
        <source>Logging Level:</source>
        <translation>Nivel de registro:</translation>
    </message>
    <message>
        <source>PuTTY:</source>
        <translation>PuTTY:</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>Ajustes de red</translation>
    </message>
    <message>
        <source>Memory Buffers:</source>
        <translation>Búferes de memoria:</translation>
    </message>
    <message>
        <source>Backoff Threshold:</source>
        <translation>Umbral de espera:</translation>
    </message>
    <message>
        <source>Packet Delay (uSec):</source>
        <translation>Retardo de paquete (µs):</translation>
    </message>
    <message>
        <source>Network Interface</source>
        <translation>Interfaz de red</translation>
    </message>
    <message>
        <source>Default Credentials</source>
        <translation>Credenciales predeterminadas</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>Workgroup:</source>
        <translation>Grupo de trabajo:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>Mostrar contraseña</translation>
    </message>
    <message>
        <source>Automatic Check for Updates</source>
        <translation>Búsqueda automática de actualizaciones</translation>
    </message>
    <message>
        <source>Automatically runs a scheduled check for updates on a time interval basis. The automatic check for updates will be performed at the scheduled date, or the next startup following it.</source>
        <translation>Busca actualizaciones automáticamente de forma programada a intervalos regulares. La búsqueda automática se realizará en la fecha programada o en el siguiente inicio posterior.</translation>
    </message>
    <message>
        <source>Check interval basis:</source>
        <translation>Intervalo de búsqueda:</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Diario</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Semanal</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensual</translation>
    </message>
    <message>
        <source>Next check date:</source>
        <translation>Próxima búsqueda:</translation>
    </message>
    <message>
        <source>Last check date:</source>
        <translation>Última búsqueda:</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Buscar ahora</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Esperando...</translation>
    </message>
    <message>
        <source>Waiting...[%1]</source>
        <translation>Esperando...[%1]</translation>
    </message>
    <message>
        <source>Download Updates</source>
        <translation>Descargar actualizaciones</translation>
    </message>
    <message>
        <source>Selvane: None available</source>
        <translation>Selvane: ninguna disponible</translation>
    </message>
    <message>
        <source>JQ/WD: None available</source>
        <translation>JQ/WD: ninguna disponible</translation>
    </message>
    <message>
        <source>PX: None available</source>
        <translation>PX: ninguna disponible</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to update and where you want to save the package. &lt;/p&gt;&lt;p&gt;Press the Download button to retrieve the selected packages.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Seleccione los elementos que desea actualizar y dónde desea guardar el paquete. &lt;/p&gt;&lt;p&gt;Pulse el botón Descargar para obtener los paquetes seleccionados.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Package To:</source>
        <translation>Guardar paquete en:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>PuTTY Path</source>
        <translation>Ruta de PuTTY</translation>
    </message>
    <message>
        <source>Files (*)</source>
        <translation>Archivos (*)</translation>
    </message>
    <message>
        <source>Selvane: Rev%1</source>
        <translation>Selvane: rev. %1</translation>
    </message>
    <message>
        <source>JQ/WD: Rev%1</source>
        <translation>JQ/WD: rev. %1</translation>
    </message>
    <message>
        <source>PX: Rev%1</source>
        <translation>PX: rev. %1</translation>
    </message>
    <message>
        <source>Check in progress...</source>
        <translation>Búsqueda en curso...</translation>
    </message>
    <message>
        <source>Check in progress...[%1]</source>
        <translation>Búsqueda en curso...[%1]</translation>
    </message>
    <message>
        <source>Update check failed [err=%1]</source>
        <translation>Error al buscar actualizaciones [err=%1]</translation>
    </message>
    <message>
        <source>Check complete...</source>
        <translation>Búsqueda completada...</translation>
    </message>
    <message>
        <source>Check complete...[%1]</source>
        <translation>Búsqueda completada...[%1]</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>No hay actualizaciones disponibles</translation>
    </message>
    <message>
        <source>No updates available[%1]</source>
        <translation>No hay actualizaciones disponibles[%1]</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>Seleccione una carpeta para guardar el paquete de actualización</translation>
    </message>
    <message>
        <source>Required Parameter Missing</source>
        <translation>Falta un parámetro obligatorio</translation>
    </message>
    <message>
        <source>Where do you want to save the package to?</source>
        <translation>¿Dónde desea guardar el paquete?</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>Sobrescribir archivo existente</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>Ya existe un archivo llamado %1. ¿Sobrescribirlo?</translation>
    </message>
    <message>
        <source>WK/JQ Update</source>
        <translation>Actualización WK/JQ</translation>
    </message>
    <message>
        <source>Would you like to build the SDCard now?</source>
        <translation>¿Desea crear la tarjeta SD ahora?</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Actualización de Selvane</translation>
    </message>
    <message>
        <source>Would you like to start the update now?</source>
        <translation>¿Desea iniciar la actualización ahora?</translation>
    </message>
    <message>
        <source>Download of %1 failed [err=%2]</source>
        <translation>Error en la descarga de %1 [err=%2]</translation>
    </message>
</context>
<context>
    <name>WhiteBalDlg</name>
    <message>
        <source>Set Custom White Balance</source>
        <translation>Establecer balance de blancos personalizado</translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation>Mostrar histograma</translation>
    </message>
</context>
<context>
    <name>WifiConfig</name>
    <message>
        <source>WIFI Configuration</source>
        <translation>Configuración Wi-Fi</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abierta</translation>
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
        <translation>Ad hoc</translation>
    </message>
    <message>
        <source>Security:</source>
        <translation>Seguridad:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Estática</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>Tipo de dirección:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Dirección IP:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>Máscara de red:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Puerta de enlace:</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Explorar</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The network name is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>El nombre de red es demasiado largo: la cámara admite como máximo %1 bytes (UTF-8).</translation>
    </message>
    <message>
        <source>The password is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>La contraseña es demasiado larga: la cámara admite como máximo %1 bytes (UTF-8).</translation>
    </message>
</context>
<context>
    <name>WifiScan</name>
    <message>
        <source>WIFI Scan Results</source>
        <translation>Resultados de la exploración Wi-Fi</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Explorar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>WIFI Scanner</source>
        <translation>Explorador Wi-Fi</translation>
    </message>
    <message>
        <source>Unable to perform a WIFI scan at this time.</source>
        <translation>No se puede realizar una exploración Wi-Fi en este momento.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abierta</translation>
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
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>(ad-hoc)</source>
        <translation>(ad hoc)</translation>
    </message>
    <message>
        <source>[no results]</source>
        <translation>[sin resultados]</translation>
    </message>
</context>
<context>
    <name>control_panel</name>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>Panel de control - Sin cámara</translation>
    </message>
    <message>
        <source>Capture Settings</source>
        <translation>Ajustes de captura</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>Ajustes de grabación</translation>
    </message>
    <message>
        <source>Record Controls</source>
        <translation>Controles de grabación</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>Ajustes de visualización</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>Control del objetivo</translation>
    </message>
</context>
<context>
    <name>eventFilterDlg</name>
    <message>
        <source>Event Marker Control</source>
        <translation>Control de marcadores de evento</translation>
    </message>
    <message>
        <source>Event Markers Enable</source>
        <translation>Activar marcadores de evento</translation>
    </message>
    <message>
        <source>I/O Graph Display</source>
        <translation>Gráfico de E/S</translation>
    </message>
    <message>
        <source>Logical Operation</source>
        <translation>Operación lógica</translation>
    </message>
    <message>
        <source>And</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Rec
Start</source>
        <translation>Inicio
grab.</translation>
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
        <translation>Can%1</translation>
    </message>
</context>
<context>
    <name>kxHistogram</name>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Mín.:</translation>
    </message>
    <message>
        <source>Peak:</source>
        <translation>Pico:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Máx.:</translation>
    </message>
    <message>
        <source>Sum:</source>
        <translation>Suma:</translation>
    </message>
    <message>
        <source>SumSq:</source>
        <translation>Suma cuadr.:</translation>
    </message>
</context>
<context>
    <name>kxLoadCaptureDlg</name>
    <message>
        <source>An error occurred while loading the CAP file.
Check for sensor incompatibility between CAP file and connected camera.</source>
        <translation>Se produjo un error al cargar el archivo CAP.
Compruebe si hay incompatibilidad de sensor entre el archivo CAP y la cámara conectada.</translation>
    </message>
    <message>
        <source>The camera refused the write of register 0x%1 (status 0x%2).</source>
        <translation>La cámara rechazó la escritura del registro 0x%1 (estado 0x%2).</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>kxOverlay</name>
    <message>
        <source>Select An Image to Load</source>
        <translation>Seleccione una imagen para cargar</translation>
    </message>
    <message>
        <source>Image File (*.bmp *.jpg *.png *.tif)</source>
        <translation>Archivo de imagen (*.bmp *.jpg *.png *.tif)</translation>
    </message>
</context>
<context>
    <name>kxPlainTextEdit</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>Alternar marcador</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>Marcador siguiente</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>Marcador anterior</translation>
    </message>
</context>
<context>
    <name>kxProgBar</name>
    <message>
        <source>Progress Bar</source>
        <translation>Barra de progreso</translation>
    </message>
</context>
<context>
    <name>kxProgressDialog</name>
    <message>
        <source>Transfer Information</source>
        <translation>Información de transferencia</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Origen:</translation>
    </message>
    <message>
        <source>Waiting to Receive...</source>
        <translation>Esperando recepción...</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destino:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>Tipo de guardado:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Copiando</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Guardando</translation>
    </message>
</context>
<context>
    <name>kxSelDestDlg</name>
    <message>
        <source>Choose Destination</source>
        <translation>Elegir destino</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destino:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>Ruta...</translation>
    </message>
</context>
<context>
    <name>kxSpanSlider</name>
    <message>
        <source>Trigger Frame</source>
        <translation>Fotograma de disparo</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Fotograma %1</translation>
    </message>
</context>
<context>
    <name>kxSplineWidget</name>
    <message>
        <source>Cubic</source>
        <translation>Cúbica</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineal</translation>
    </message>
</context>
<context>
    <name>kxSwitchButton</name>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>No</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Falso</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Verdadero</translation>
    </message>
</context>
<context>
    <name>kxUserDocDialog</name>
    <message>
        <source>Connection refused to %1</source>
        <translation>Conexión rechazada por %1</translation>
    </message>
    <message>
        <source>%1 closed the connection.</source>
        <translation>%1 cerró la conexión.</translation>
    </message>
    <message>
        <source>Host %1 not found.</source>
        <translation>No se encontró el host %1.</translation>
    </message>
    <message>
        <source>Connection %1 timed out.</source>
        <translation>Se agotó el tiempo de la conexión %1.</translation>
    </message>
    <message>
        <source>%1 operation canceled or closed.</source>
        <translation>%1: operación cancelada o cerrada.</translation>
    </message>
    <message>
        <source>SSL/TLS handshake failed to %1.</source>
        <translation>Falló el protocolo de enlace SSL/TLS con %1.</translation>
    </message>
    <message>
        <source>Temporary network failure to %1.</source>
        <translation>Fallo temporal de red con %1.</translation>
    </message>
    <message>
        <source>Connection to %1 was broken or failed to start.</source>
        <translation>La conexión con %1 se interrumpió o no pudo iniciarse.</translation>
    </message>
    <message>
        <source>%1 background request not allowed due to platform policy.</source>
        <translation>%1: solicitud en segundo plano no permitida por la política de la plataforma.</translation>
    </message>
    <message>
        <source>Too many redirect errors to %1.</source>
        <translation>Demasiados errores de redirección con %1.</translation>
    </message>
    <message>
        <source>%1 detected redirect from https to http.</source>
        <translation>%1 detectó una redirección de https a http.</translation>
    </message>
    <message>
        <source>Unable to download from %1.</source>
        <translation>No se puede descargar desde %1.</translation>
    </message>
    <message>
        <source>Download Camera Documentation Progress</source>
        <translation>Progreso de la descarga de documentación de la cámara</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>Progreso de la descarga</translation>
    </message>
    <message>
        <source>Download Camera Documentation</source>
        <translation>Descargar documentación de la cámara</translation>
    </message>
    <message>
        <source>Available Documentation</source>
        <translation>Documentación disponible</translation>
    </message>
    <message>
        <source>Selvane Manual</source>
        <translation>Manual de Selvane</translation>
    </message>
    <message>
        <source>PX Camera Manual</source>
        <translation>Manual de la cámara PX</translation>
    </message>
    <message>
        <source>PX Quickstart Guide</source>
        <translation>Guía de inicio rápido PX</translation>
    </message>
    <message>
        <source>JQ Camera Manual</source>
        <translation>Manual de la cámara JQ</translation>
    </message>
    <message>
        <source>JQ Quickstart Guide</source>
        <translation>Guía de inicio rápido JQ</translation>
    </message>
    <message>
        <source>WD Camera Manual</source>
        <translation>Manual de la cámara WD</translation>
    </message>
    <message>
        <source>WD Quickstart Guide</source>
        <translation>Guía de inicio rápido WD</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to&lt;br&gt;download and where you want&lt;br&gt;to save them.&lt;/p&gt;&lt;p&gt;Press the Download button to&lt;br&gt; retrieve selected documents.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Seleccione los elementos que&lt;br&gt;desea descargar y dónde&lt;br&gt;desea guardarlos.&lt;/p&gt;&lt;p&gt;Pulse el botón Descargar para&lt;br&gt; obtener los documentos seleccionados.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Documents To:</source>
        <translation>Guardar documentos en:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Select A Directory To Save Documents To</source>
        <translation>Seleccione una carpeta donde guardar los documentos</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>Ruta completa: </translation>
    </message>
    <message>
        <source>Unable to open %1.</source>
        <translation>No se puede abrir %1.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>No se puede guardar el archivo %1: %2.</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>Descargando %1</translation>
    </message>
    <message>
        <source>startHTTPDownload failure for %1.</source>
        <translation>Error de startHTTPDownload para %1.</translation>
    </message>
    <message>
        <source>httpReadyRead uncovered a null netReply.</source>
        <translation>httpReadyRead encontró un netReply nulo.</translation>
    </message>
    <message>
        <source>httpFinished has null netReply.</source>
        <translation>httpFinished tiene un netReply nulo.</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>Error en la descarga: %1.</translation>
    </message>
    <message>
        <source>incomplete file</source>
        <translation>archivo incompleto</translation>
    </message>
    <message>
        <source>Download successful.</source>
        <translation>Descarga correcta.</translation>
    </message>
    <message>
        <source>Download cancelled by the user.</source>
        <translation>Descarga cancelada por el usuario.</translation>
    </message>
    <message>
        <source>Unable to Download Document</source>
        <translation>No se puede descargar el documento</translation>
    </message>
    <message>
        <source>A network error has occurred.
Unable to download: %1

Http Error Code:%2
Check the log for additional information.</source>
        <translation>Se ha producido un error de red.
No se puede descargar: %1

Código de error HTTP:%2
Consulte el registro para obtener más información.</translation>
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
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Recent Videos</source>
        <translation>Vídeos recientes</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>&amp;Camera</source>
        <translation>&amp;Cámara</translation>
    </message>
    <message>
        <source>Camera Configuration</source>
        <translation>Configuración de la cámara</translation>
    </message>
    <message>
        <source>MultiCamera</source>
        <translation>Multicámara</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>Ve&amp;ntana</translation>
    </message>
    <message>
        <source>&amp;Factory</source>
        <translation>&amp;Fábrica</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>Estilos</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Open Video File...</source>
        <translation>&amp;Abrir archivo de vídeo...</translation>
    </message>
    <message>
        <source>Open a LR capture from a TvkFormatted drive.</source>
        <translation>Abrir una captura LR desde una unidad con formato Tervik.</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open &amp;Tervik Drive...</source>
        <translation>Abrir unidad &amp;Tervik...</translation>
    </message>
    <message>
        <source>Open Storage &amp;Device...</source>
        <translation>Abrir &amp;dispositivo de almacenamiento...</translation>
    </message>
    <message>
        <source>&amp;Load Capture...</source>
        <translation>&amp;Cargar captura...</translation>
    </message>
    <message>
        <source>Load a capture file on the camera.</source>
        <translation>Cargar un archivo de captura en la cámara.</translation>
    </message>
    <message>
        <source>Ctrl+Shift+L</source>
        <translation>Ctrl+Shift+L</translation>
    </message>
    <message>
        <source>&amp;Save Video File...</source>
        <translation>&amp;Guardar archivo de vídeo...</translation>
    </message>
    <message>
        <source>Save a video stream from the camera.</source>
        <translation>Guardar un flujo de vídeo desde la cámara.</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Export Video File...</source>
        <translation>Exportar archivo de vídeo...</translation>
    </message>
    <message>
        <source>Export videos.</source>
        <translation>Exportar vídeos.</translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation>Pr&amp;eferencias...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Salir de la aplicación</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Borrar lista</translation>
    </message>
    <message>
        <source>Record Summary</source>
        <translation>Resumen de grabación</translation>
    </message>
    <message>
        <source>Show or hide the record setting summary information.</source>
        <translation>Mostrar u ocultar el resumen de los ajustes de grabación.</translation>
    </message>
    <message>
        <source>Review Controls</source>
        <translation>Controles de revisión</translation>
    </message>
    <message>
        <source>Show or hide the review controls.</source>
        <translation>Mostrar u ocultar los controles de revisión.</translation>
    </message>
    <message>
        <source>Per Frame &amp;Metadata</source>
        <translation>&amp;Metadatos por fotograma</translation>
    </message>
    <message>
        <source>Show or hide the per-frame metadata.</source>
        <translation>Mostrar u ocultar los metadatos por fotograma.</translation>
    </message>
    <message>
        <source>E&amp;vent Markers...</source>
        <translation>Marcadores de &amp;eventos...</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Frame Time as Local</source>
        <translation>Hora de fotograma como local</translation>
    </message>
    <message>
        <source>&amp;Histogram...</source>
        <translation>&amp;Histograma...</translation>
    </message>
    <message>
        <source>Present a RGB histogram from the connected camera.</source>
        <translation>Mostrar un histograma RGB de la cámara conectada.</translation>
    </message>
    <message>
        <source>&amp;Aiming Cursor</source>
        <translation>Cursor de &amp;puntería</translation>
    </message>
    <message>
        <source>&amp;Info Cursor</source>
        <translation>Cursor de &amp;información</translation>
    </message>
    <message>
        <source>Enable the information cursor.</source>
        <translation>Activar el cursor de información.</translation>
    </message>
    <message>
        <source>The information cursor allows you to identify a pixels location and value.</source>
        <translation>El cursor de información permite identificar la posición y el valor de un píxel.</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>Girar a la izquierda</translation>
    </message>
    <message>
        <source>Rotate Left 90-degrees</source>
        <translation>Girar 90 grados a la izquierda</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Girar a la derecha</translation>
    </message>
    <message>
        <source>Rotate Right 90-degrees</source>
        <translation>Girar 90 grados a la derecha</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>to &amp;Window</source>
        <translation>a la &amp;ventana</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Ignore aspect ratio.</source>
        <translation>Ajustar el zoom para que la imagen quepa en la ventana de la cámara, sin respetar la relación de aspecto.</translation>
    </message>
    <message>
        <source>to F&amp;it</source>
        <translation>&amp;Ajustar</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Aspect ratio is maintained.</source>
        <translation>Ajustar el zoom para que la imagen quepa en la ventana de la cámara, manteniendo la relación de aspecto.</translation>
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
        <translation>Ajustar el zoom para mostrar la imagen a tamaño real.</translation>
    </message>
    <message>
        <source>I&amp;n</source>
        <translation>A&amp;cercar</translation>
    </message>
    <message>
        <source>Zoom in on the image.</source>
        <translation>Acercar la imagen.</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>&amp;Out</source>
        <translation>Ale&amp;jar</translation>
    </message>
    <message>
        <source>Zoom out of the image.</source>
        <translation>Alejar la imagen.</translation>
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
        <translation>Seleccionar inglés como idioma de la aplicación.</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Select Japanese as the language for the application.</source>
        <translation>Seleccionar japonés como idioma de la aplicación.</translation>
    </message>
    <message>
        <source>한글어 </source>
        <translation>한글어 </translation>
    </message>
    <message>
        <source>Select Korean as the language for the application.</source>
        <translation>Seleccionar coreano como idioma de la aplicación.</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Select Chinese (Simplified) as the language for the application.</source>
        <translation>Seleccionar chino (simplificado) como idioma de la aplicación.</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>Select Chinese (Traditional) as the language for the application.</source>
        <translation>Seleccionar chino (tradicional) como idioma de la aplicación.</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Select Russian as the language for the application.</source>
        <translation>Seleccionar ruso como idioma de la aplicación.</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Select German as the language for the application.</source>
        <translation>Seleccionar alemán como idioma de la aplicación.</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Select Spanish as the language for the application.</source>
        <translation>Seleccionar español como idioma de la aplicación.</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Select French as the language for the application.</source>
        <translation>Seleccionar francés como idioma de la aplicación.</translation>
    </message>
    <message>
        <source>Connect To Camera</source>
        <translation>Conectar con la cámara</translation>
    </message>
    <message>
        <source>Connect to the selected camera.</source>
        <translation>Conectar con la cámara seleccionada.</translation>
    </message>
    <message>
        <source>&amp;Arm</source>
        <translation>&amp;Armar</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>Arme la cámara para empezar a grabar, desármela para detener la grabación, o anule el disparo para cancelarlo y volver al vídeo en vivo.</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Trigger</source>
        <translation>&amp;Disparar</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>Disparar la cámara; la grabación continuará hasta que se llene la partición.</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>&amp;Live mode</source>
        <translation>Modo en &amp;vivo</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>Cambiar la aplicación remota a la vista en vivo.</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>&amp;Review mode</source>
        <translation>Modo &amp;revisión</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>Cambiar la aplicación remota al modo revisión.</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>Activar autoguardado</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>Activar el modo de autoguardado.</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>Configurar autoguardado...</translation>
    </message>
    <message>
        <source>&amp;Black Level Calibration...</source>
        <translation>Calibración del &amp;nivel de negro...</translation>
    </message>
    <message>
        <source>&amp;Camera Preferences...</source>
        <translation>&amp;Preferencias de la cámara...</translation>
    </message>
    <message>
        <source>&amp;Free Buffer</source>
        <translation>&amp;Liberar búfer</translation>
    </message>
    <message>
        <source>Permanently free the captured video session.</source>
        <translation>Liberar de forma permanente la sesión de vídeo capturada.</translation>
    </message>
    <message>
        <source>F&amp;ree All Buffers</source>
        <translation>Liberar &amp;todos los búferes</translation>
    </message>
    <message>
        <source>Permanently free all of the captured video sessions.</source>
        <translation>Liberar de forma permanente todas las sesiones de vídeo capturadas.</translation>
    </message>
    <message>
        <source>&amp;Truncate Recording</source>
        <translation>Tr&amp;uncar grabación</translation>
    </message>
    <message>
        <source>&amp;Snapshot...</source>
        <translation>&amp;Instantánea...</translation>
    </message>
    <message>
        <source>Take a snapshot and save it on the camera or locally to the PC.</source>
        <translation>Tomar una instantánea y guardarla en la cámara o localmente en el PC.</translation>
    </message>
    <message>
        <source>Re&amp;boot</source>
        <translation>Reini&amp;ciar</translation>
    </message>
    <message>
        <source>Reset (reboot) the camera.</source>
        <translation>Restablecer (reiniciar) la cámara.</translation>
    </message>
    <message>
        <source>&amp;Power down</source>
        <translation>Apa&amp;gar</translation>
    </message>
    <message>
        <source>Power down the camera.</source>
        <translation>Apagar la cámara.</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>Actuali&amp;zar</translation>
    </message>
    <message>
        <source>Update the firmware on the camera.</source>
        <translation>Actualizar el firmware de la cámara.</translation>
    </message>
    <message>
        <source>&amp;Samba...</source>
        <translation>&amp;Samba...</translation>
    </message>
    <message>
        <source>Launch the Samba Web Administrators Toolkit for the camera.</source>
        <translation>Abrir la herramienta web de administración de Samba de la cámara.</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>&amp;Cargar...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Guardar...</translation>
    </message>
    <message>
        <source>&amp;Factory Reset</source>
        <translation>Restablecer valores de &amp;fábrica</translation>
    </message>
    <message>
        <source>&amp;Network...</source>
        <translation>&amp;Red...</translation>
    </message>
    <message>
        <source>&amp;Wifi...</source>
        <translation>&amp;Wi-Fi...</translation>
    </message>
    <message>
        <source>&amp;Time/Date...</source>
        <translation>&amp;Hora/fecha...</translation>
    </message>
    <message>
        <source>Add To MultiCamera Control</source>
        <translation>Añadir al control multicámara</translation>
    </message>
    <message>
        <source>Connect to the selected camera and add it to the MultiCamera control dock.</source>
        <translation>Conectar con la cámara seleccionada y añadirla al panel de control multicámara.</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>Ctrl+Shift+F11</source>
        <translation>Ctrl+Shift+F11</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Close the active window.</source>
        <translation>Cerrar la ventana activa.</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>Cerrar t&amp;odo</translation>
    </message>
    <message>
        <source>Close all the windows.</source>
        <translation>Cerrar todas las ventanas.</translation>
    </message>
    <message>
        <source>Close &amp;All Panels</source>
        <translation>Cerrar todos los &amp;paneles</translation>
    </message>
    <message>
        <source>Close all of the control panel tabs.</source>
        <translation>Cerrar todas las pestañas del panel de control.</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Mosaico</translation>
    </message>
    <message>
        <source>Tile the windows.</source>
        <translation>Organizar las ventanas en mosaico.</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ca&amp;scada</translation>
    </message>
    <message>
        <source>Cascade the windows.</source>
        <translation>Organizar las ventanas en cascada.</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Flotante</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>Si&amp;guiente</translation>
    </message>
    <message>
        <source>Move the focus to the next window.</source>
        <translation>Pasar el foco a la ventana siguiente.</translation>
    </message>
    <message>
        <source>Ctrl+Tab</source>
        <translation>Ctrl+Tab</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>&amp;Anterior</translation>
    </message>
    <message>
        <source>Move the focus to the previous window.</source>
        <translation>Pasar el foco a la ventana anterior.</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Backtab</source>
        <translation>Ctrl+Shift+Backtab</translation>
    </message>
    <message>
        <source>&amp;Capture Settings</source>
        <translation>Ajustes de cap&amp;tura</translation>
    </message>
    <message>
        <source>Open the capture settings tab</source>
        <translation>Abrir la pestaña de ajustes de captura</translation>
    </message>
    <message>
        <source>&amp;Record Settings</source>
        <translation>Ajustes de gra&amp;bación</translation>
    </message>
    <message>
        <source>Open the record settings tab</source>
        <translation>Abrir la pestaña de ajustes de grabación</translation>
    </message>
    <message>
        <source>Record &amp;Controls</source>
        <translation>Controles de grabació&amp;n</translation>
    </message>
    <message>
        <source>Open the record controls tab</source>
        <translation>Abrir la pestaña de controles de grabación</translation>
    </message>
    <message>
        <source>&amp;Display Settings</source>
        <translation>Ajustes de &amp;visualización</translation>
    </message>
    <message>
        <source>Open the display settings tab</source>
        <translation>Abrir la pestaña de ajustes de visualización</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>Control del objetivo</translation>
    </message>
    <message>
        <source>Factory &amp;black level calibration</source>
        <translation>Calibración de fábrica del &amp;nivel de negro</translation>
    </message>
    <message>
        <source>Perform a factory black level calibration on the camera.</source>
        <translation>Realizar una calibración de fábrica del nivel de negro en la cámara.</translation>
    </message>
    <message>
        <source>&amp;PRNU calibration</source>
        <translation>Calibración &amp;PRNU</translation>
    </message>
    <message>
        <source>Perform a PRNU calibration on the camera.</source>
        <translation>Realizar una calibración PRNU en la cámara.</translation>
    </message>
    <message>
        <source>&amp;Raw histogram</source>
        <translation>Histograma en &amp;bruto</translation>
    </message>
    <message>
        <source>Histograms will be raw instead of RGB.</source>
        <translation>Los histogramas serán en bruto en lugar de RGB.</translation>
    </message>
    <message>
        <source>&amp;System information</source>
        <translation>Información del &amp;sistema</translation>
    </message>
    <message>
        <source>System information including temperature of the camera.</source>
        <translation>Información del sistema, incluida la temperatura de la cámara.</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>Abrir consola</translation>
    </message>
    <message>
        <source>Row &amp;Offset...</source>
        <translation>Desplazamiento de &amp;fila...</translation>
    </message>
    <message>
        <source>Set the sensor's row offset (0: automatic).</source>
        <translation>Establecer el desplazamiento de fila del sensor (0: automático).</translation>
    </message>
    <message>
        <source>Sensor &amp;Corrections...</source>
        <translation>&amp;Correcciones del sensor...</translation>
    </message>
    <message>
        <source>Set the odd-row gain and the starting row of a playback window.</source>
        <translation>Establecer la ganancia de las filas impares y la fila inicial de una ventana de reproducción.</translation>
    </message>
    <message>
        <source>Telemetry...</source>
        <translation>Telemetría...</translation>
    </message>
    <message>
        <source>Fusion Dark</source>
        <translation>Fusion Dark</translation>
    </message>
    <message>
        <source>&amp;Save Logs to SDCard...</source>
        <translation>&amp;Guardar registros en la tarjeta SD...</translation>
    </message>
    <message>
        <source>Save Camera Log Information.</source>
        <translation>Guardar la información de registro de la cámara.</translation>
    </message>
    <message>
        <source>Enable &amp;Teamviewer</source>
        <translation>Activar &amp;TeamViewer</translation>
    </message>
    <message>
        <source>Download Camera Documentation...</source>
        <translation>Descargar documentación de la cámara...</translation>
    </message>
    <message>
        <source>View User Documentation...</source>
        <translation>Ver documentación de usuario...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>Show the application's About box.</source>
        <translation>Mostrar el cuadro Acerca de de la aplicación.</translation>
    </message>
</context>
<context>
    <name>overlay</name>
    <message>
        <source>Select Font</source>
        <translation>Seleccionar fuente</translation>
    </message>
    <message>
        <source>Select Item...</source>
        <translation>Seleccionar elemento...</translation>
    </message>
    <message>
        <source>Select the items to be in the overlay.</source>
        <translation>Seleccionar los elementos que aparecerán en la superposición.</translation>
    </message>
    <message>
        <source>Pin To Top Border</source>
        <translation>Fijar al borde superior</translation>
    </message>
    <message>
        <source>Pin the overlay to the top border of the image.</source>
        <translation>Fijar la superposición al borde superior de la imagen.</translation>
    </message>
    <message>
        <source>Pin To Bottom Border</source>
        <translation>Fijar al borde inferior</translation>
    </message>
    <message>
        <source>Pin the overlay to the bottom border of the image.</source>
        <translation>Fijar la superposición al borde inferior de la imagen.</translation>
    </message>
    <message>
        <source>Overlay Background Color...</source>
        <translation>Color de fondo de la superposición...</translation>
    </message>
    <message>
        <source>Select a background color for the overlay.</source>
        <translation>Seleccionar un color de fondo para la superposición.</translation>
    </message>
    <message>
        <source>Overlay Image...</source>
        <translation>Imagen de superposición...</translation>
    </message>
    <message>
        <source>Select a background image for the overlay.</source>
        <translation>Seleccionar una imagen de fondo para la superposición.</translation>
    </message>
    <message>
        <source>Delete Overlay Image...</source>
        <translation>Eliminar imagen de superposición...</translation>
    </message>
    <message>
        <source>Remove the background image from the overlay.</source>
        <translation>Quitar la imagen de fondo de la superposición.</translation>
    </message>
    <message>
        <source>Change Item Font...</source>
        <translation>Cambiar fuente de los elementos...</translation>
    </message>
    <message>
        <source>Select a different font for the items.</source>
        <translation>Seleccionar otra fuente para los elementos.</translation>
    </message>
    <message>
        <source>Item Text Color...</source>
        <translation>Color del texto de los elementos...</translation>
    </message>
    <message>
        <source>Select a text color for the items.</source>
        <translation>Seleccionar un color de texto para los elementos.</translation>
    </message>
    <message>
        <source>Outline Text</source>
        <translation>Texto contorneado</translation>
    </message>
    <message>
        <source>Draw an outine around each text character.</source>
        <translation>Dibujar un contorno alrededor de cada carácter del texto.</translation>
    </message>
    <message>
        <source>Delete Overlay</source>
        <translation>Eliminar superposición</translation>
    </message>
    <message>
        <source>Remove the overlay object from the image.</source>
        <translation>Quitar el objeto de superposición de la imagen.</translation>
    </message>
    <message>
        <source>&lt;add items&gt;</source>
        <translation>&lt;añadir elementos&gt;</translation>
    </message>
    <message>
        <source>Select Background Color</source>
        <translation>Seleccionar color de fondo</translation>
    </message>
    <message>
        <source>Select Text Color</source>
        <translation>Seleccionar color de texto</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Fotograma</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Bit Selection</source>
        <translation>Selección de bits</translation>
    </message>
    <message>
        <source>Custom Text</source>
        <translation>Texto personalizado</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Eventos</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposición</translation>
    </message>
    <message>
        <source>Frame Count</source>
        <translation>Número de fotogramas</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Velocidad de fotogramas</translation>
    </message>
    <message>
        <source>Analog Gain</source>
        <translation>Ganancia analógica</translation>
    </message>
    <message>
        <source>Camera MAC</source>
        <translation>MAC de la cámara</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Fabricante</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Frame (rel)</source>
        <translation>Fotograma (rel.)</translation>
    </message>
    <message>
        <source>Time (Trel)</source>
        <translation>Tiempo (Trel)</translation>
    </message>
    <message>
        <source>Time (Frel)</source>
        <translation>Tiempo (Frel)</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>ROI</translation>
    </message>
    <message>
        <source>Bin/subsample</source>
        <translation>Binning/submuestreo</translation>
    </message>
    <message>
        <source>Time (SMPTE)</source>
        <translation>Tiempo (SMPTE)</translation>
    </message>
    <message>
        <source>Sync Source</source>
        <translation>Fuente de sinc.</translation>
    </message>
    <message>
        <source>Time0 Offset</source>
        <translation>Desfase de Tiempo0</translation>
    </message>
    <message>
        <source>Time Source</source>
        <translation>Fuente horaria</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Disparar</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>VT Flags</source>
        <translation>Indicadores VT</translation>
    </message>
    <message>
        <source>VT Change</source>
        <translation>Cambio VT</translation>
    </message>
    <message>
        <source>&lt;unknown&gt;</source>
        <translation>&lt;desconocido&gt;</translation>
    </message>
    <message>
        <source>Enter Relative Frame for Time Zero</source>
        <translation>Introduzca el fotograma relativo para el tiempo cero</translation>
    </message>
    <message>
        <source>Low 8</source>
        <translation>8 inferiores</translation>
    </message>
    <message>
        <source>Middle 8</source>
        <translation>8 intermedios</translation>
    </message>
    <message>
        <source>Upper 8</source>
        <translation>8 superiores</translation>
    </message>
    <message>
        <source>Full 10</source>
        <translation>10 completos</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>2X Binning</source>
        <translation>Binning 2X</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>Binning 4X</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>Submuestreo 2X</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>Bin 2X &amp; sub. 2X</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>Submuestreo 4X</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
</context>
</TS>