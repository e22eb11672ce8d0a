<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="de">
<context>
    <name>AdvCalDlg</name>
    <message>
        <source>Advanced Calibration</source>
        <translation>Erweiterte Kalibrierung</translation>
    </message>
    <message>
        <source>Please verify that the lens cap is on.</source>
        <translation>Bitte prüfen Sie, ob der Objektivdeckel aufgesetzt ist.</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>Verstärkung:</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Offset:</translation>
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
        <translation>Schwarzwertkalibrierung</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>Erweitert...</translation>
    </message>
    <message>
        <source>NOTE: This will require the connection to be closed and reopened. Any images in memory will be lost.</source>
        <translation>HINWEIS: Dazu muss die Verbindung geschlossen und neu geöffnet werden. Alle Bilder im Speicher gehen verloren.</translation>
    </message>
    <message>
        <source>Do you want to proceed?</source>
        <translation>Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Please confirm that you have lens cap on.</source>
        <translation>Bitte bestätigen Sie, dass der Objektivdeckel aufgesetzt ist.</translation>
    </message>
</context>
<context>
    <name>CamExplore</name>
    <message>
        <source>Delete the selected file from the camera?</source>
        <translation>Ausgewählte Datei von der Kamera löschen?</translation>
    </message>
    <message>
        <source>Delete the %1 selected files from the camera?</source>
        <translation>Die %1 ausgewählten Dateien von der Kamera löschen?</translation>
    </message>
    <message>
        <source>Format complete.</source>
        <translation>Formatierung abgeschlossen.</translation>
    </message>
    <message>
        <source>There was an error during format. Error code=%1</source>
        <translation>Beim Formatieren ist ein Fehler aufgetreten. Fehlercode=%1</translation>
    </message>
    <message>
        <source>Stills</source>
        <translation>Standbilder</translation>
    </message>
    <message>
        <source>Stacks</source>
        <translation>Stapel</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>Explore</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Auswerfen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Format..</source>
        <translation>Formatieren..</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenführen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Convert to AVI when copying to PC.</source>
        <translation>Beim Kopieren auf den PC in AVI konvertieren.</translation>
    </message>
    <message>
        <source>Use camera name when saving to PC.</source>
        <translation>Beim Speichern auf dem PC den Kameranamen verwenden.</translation>
    </message>
    <message>
        <source>Camera Explorer - SDCard</source>
        <translation>Kamera-Explorer - SD-Karte</translation>
    </message>
    <message>
        <source>Camera Explorer - SSD</source>
        <translation>Kamera-Explorer - SSD</translation>
    </message>
    <message>
        <source>Camera Explorer - USB</source>
        <translation>Kamera-Explorer - USB</translation>
    </message>
    <message>
        <source>Camera Explorer - </source>
        <translation>Kamera-Explorer - </translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>Captures</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Getting a file listing from the camera</source>
        <translation>Dateiliste wird von der Kamera abgerufen</translation>
    </message>
    <message>
        <source>Retrieving listing for the STACKs folder</source>
        <translation>Liste des Ordners STACKs wird abgerufen</translation>
    </message>
    <message>
        <source>Retrieving listing for the VIDEOs folder</source>
        <translation>Liste des Ordners VIDEOs wird abgerufen</translation>
    </message>
    <message>
        <source>Retrieving listing for the CAPTUREs folder</source>
        <translation>Liste des Ordners CAPTUREs wird abgerufen</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>Unvollständig</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>Die Kamera hat einen Fehler gemeldet:
%1 (%2)</translation>
    </message>
    <message>
        <source>The camera's listing of %1 is %2 bytes long; listings longer than %3 bytes are not read, so this folder is shown empty.</source>
        <translation>Die Liste der Kamera für %1 ist %2 Bytes lang; Listen über %3 Bytes werden nicht gelesen, daher wird dieser Ordner leer angezeigt.</translation>
    </message>
    <message>
        <source>Deleting Files...</source>
        <translation>Dateien werden gelöscht...</translation>
    </message>
    <message>
        <source>Converting to AVI</source>
        <translation>Konvertierung in AVI</translation>
    </message>
    <message>
        <source>Received:</source>
        <translation>Empfangen:</translation>
    </message>
    <message>
        <source>Transferring images...</source>
        <translation>Bilder werden übertragen...</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera lists sizes or counts for it that no file has.</source>
        <translation>%1 kann nicht kopiert werden: Die Kamera gibt dafür Größen oder Anzahlen an, die keine Datei hat.</translation>
    </message>
    <message>
        <source>Not enough free space on device (required:%1 free:%2)</source>
        <translation>Nicht genügend freier Speicher auf dem Gerät (benötigt:%1 frei:%2)</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>Der Zielordner unterstützt keine großen Dateien (über 4GB).</translation>
    </message>
    <message>
        <source>Copied missed frame [%1]</source>
        <translation>Fehlendes Bild kopiert [%1]</translation>
    </message>
    <message>
        <source>Solid State Drive</source>
        <translation>Solid-State-Laufwerk</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB-Stick</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD-Karte</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>Medium formatieren</translation>
    </message>
    <message>
        <source>Formatting will erase all data on the camera's %1</source>
        <translation>Beim Formatieren werden alle Daten auf diesem Medium der Kamera gelöscht: %1</translation>
    </message>
    <message>
        <source>Eject Media</source>
        <translation>Medium auswerfen</translation>
    </message>
    <message>
        <source>Ejecting failed: %1.</source>
        <translation>Auswerfen fehlgeschlagen: %1.</translation>
    </message>
    <message>
        <source>Formatting failed: %1.</source>
        <translation>Formatieren fehlgeschlagen: %1.</translation>
    </message>
    <message>
        <source>Format in progress. Please wait...</source>
        <translation>Formatierung läuft. Bitte warten...</translation>
    </message>
    <message>
        <source>Choose Destination</source>
        <translation>Ziel auswählen</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>Pfad...</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>Verzeichnis zum Speichern der Dateien auswählen</translation>
    </message>
    <message>
        <source>Unable to copy </source>
        <translation>Kopieren nicht möglich: </translation>
    </message>
    <message>
        <source> to </source>
        <translation> nach </translation>
    </message>
    <message>
        <source>Unable to access the selection information</source>
        <translation>Kein Zugriff auf die Informationen zur Auswahl</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera's share is not reachable from this computer.</source>
        <translation>%1 kann nicht kopiert werden: Die Freigabe der Kamera ist von diesem Computer aus nicht erreichbar.</translation>
    </message>
    <message>
        <source>%1 cannot be copied: on the camera's share it is a link (%2), which is not followed.</source>
        <translation>%1 kann nicht kopiert werden: In der Freigabe der Kamera ist es eine Verknüpfung (%2), der nicht gefolgt wird.</translation>
    </message>
    <message>
        <source>%1 cannot be copied: it is missing on the camera (%2 was not found).</source>
        <translation>%1 kann nicht kopiert werden: Es fehlt auf der Kamera (%2 wurde nicht gefunden).</translation>
    </message>
    <message>
        <source>Cancel in progress. Please wait...</source>
        <translation>Abbruch läuft. Bitte warten...</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>Der Download-Pfad (%1) existiert nicht.</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>Konfigurationsfehler</translation>
    </message>
    <message>
        <source>  Preparing to load %1  </source>
        <translation>  Laden von %1 wird vorbereitet  </translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>CAP-Datei wird geladen</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>Partition wird geladen...</translation>
    </message>
    <message>
        <source>Only one partition can be selected when loading. Load Aborted.</source>
        <translation>Beim Laden kann nur eine Partition ausgewählt werden. Laden abgebrochen.</translation>
    </message>
    <message>
        <source>UNKNOWN cur_state[%1]</source>
        <translation>UNBEKANNT cur_state[%1]</translation>
    </message>
    <message>
        <source>name: %1
</source>
        <translation>Name: %1
</translation>
    </message>
    <message>
        <source>status: %1
</source>
        <translation>Status: %1
</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Vollständig</translation>
    </message>
    <message>
        <source>time stamp: %1
</source>
        <translation>Zeitstempel: %1
</translation>
    </message>
    <message>
        <source>width: %1
</source>
        <translation>Breite: %1
</translation>
    </message>
    <message>
        <source>height: %1
</source>
        <translation>Höhe: %1
</translation>
    </message>
    <message>
        <source>frame count: %1
</source>
        <translation>Bildanzahl: %1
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
        <translation>Codec: %1
</translation>
    </message>
    <message>
        <source>raw: %1
</source>
        <translation>Raw: %1
</translation>
    </message>
    <message>
        <source>comment: %1
</source>
        <translation>Kommentar: %1
</translation>
    </message>
    <message>
        <source>Capacity: %1GB </source>
        <translation>Kapazität: %1GB </translation>
    </message>
    <message>
        <source>Capacity: %1MB </source>
        <translation>Kapazität: %1MB </translation>
    </message>
    <message>
        <source>Capacity: %1KB </source>
        <translation>Kapazität: %1KB </translation>
    </message>
    <message>
        <source>Free Space: %1GB </source>
        <translation>Freier Speicher: %1GB </translation>
    </message>
    <message>
        <source>Free Space: %1MB </source>
        <translation>Freier Speicher: %1MB </translation>
    </message>
    <message>
        <source>Free Space: %1KB </source>
        <translation>Freier Speicher: %1KB </translation>
    </message>
    <message>
        <source>INodes: %1 </source>
        <translation>Inodes: %1 </translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD-Karte</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid frame range for it (frames %2 to %3, %4 frames).</source>
        <translation>Der Stapel %1 kann nicht kopiert werden: Die Kamera gibt dafür keinen gültigen Bildbereich an (Bilder %2 bis %3, %4 Bilder).</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists frames %2 to %3 for it but %4 frames; the listing does not agree with itself.</source>
        <translation>Der Stapel %1 kann nicht kopiert werden: Die Kamera gibt dafür die Bilder %2 bis %3, aber %4 Bilder an; die Liste ist in sich widersprüchlich.</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid capture range for it (%2 to %3).</source>
        <translation>Der Stapel %1 kann nicht kopiert werden: Die Kamera gibt dafür keinen gültigen Aufnahmebereich an (%2 bis %3).</translation>
    </message>
    <message>
        <source>the camera does not support this command</source>
        <translation>die Kamera unterstützt diesen Befehl nicht</translation>
    </message>
    <message>
        <source>the camera did not accept the request</source>
        <translation>die Kamera hat die Anforderung nicht angenommen</translation>
    </message>
    <message>
        <source>the camera does not know this command</source>
        <translation>die Kamera kennt diesen Befehl nicht</translation>
    </message>
    <message>
        <source>the camera denied access (another computer may be controlling it)</source>
        <translation>die Kamera hat den Zugriff verweigert (möglicherweise steuert sie ein anderer Computer)</translation>
    </message>
    <message>
        <source>the camera is busy with another task</source>
        <translation>die Kamera ist mit einer anderen Aufgabe beschäftigt</translation>
    </message>
    <message>
        <source>the camera's present configuration does not allow it</source>
        <translation>die aktuelle Konfiguration der Kamera lässt dies nicht zu</translation>
    </message>
    <message>
        <source>the camera reported an error</source>
        <translation>die Kamera hat einen Fehler gemeldet</translation>
    </message>
    <message>
        <source>%1 (status 0x%2)</source>
        <translation>%1 (Status 0x%2)</translation>
    </message>
    <message>
        <source>Unable to delete %1</source>
        <translation>%1 kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>The camera refused to list %1.</source>
        <translation>Die Kamera hat das Auflisten von %1 verweigert.</translation>
    </message>
    <message>
        <source>Unable to make folder %1: %2</source>
        <translation>Ordner %1 kann nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>Unable to copy %1 to %2: %3</source>
        <translation>%1 kann nicht nach %2 kopiert werden: %3</translation>
    </message>
</context>
<context>
    <name>CamUpdateDlg</name>
    <message>
        <source>Are you sure you want to update the camera?

Please make sure the update media is in the SDCARD slot. Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>Möchten Sie die Kamera wirklich aktualisieren?

Bitte stellen Sie sicher, dass sich das Update-Medium im SD-Karten-Steckplatz befindet. Die Verbindung geht verloren und muss nach Abschluss des Updates neu hergestellt werden.</translation>
    </message>
    <message>
        <source>Are you sure you want to update the camera?

Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>Möchten Sie die Kamera wirklich aktualisieren?

Die Verbindung geht verloren und muss nach Abschluss des Updates neu hergestellt werden.</translation>
    </message>
    <message>
        <source>Confirm Camera Update</source>
        <translation>Kamera-Update bestätigen</translation>
    </message>
    <message>
        <source>Update confirmation message</source>
        <translation>Bestätigungsmeldung zum Update</translation>
    </message>
    <message>
        <source>Update Location</source>
        <translation>Update-Quelle</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Update From Network</source>
        <translation>Update aus dem Netzwerk</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>Update starten</translation>
    </message>
    <message>
        <source>Build SDCard</source>
        <translation>SD-Karte erstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The SD card builder runs on Windows; the package is in %1.</source>
        <translation>Das Programm zum Erstellen der SD-Karte läuft unter Windows; das Paket befindet sich in %1.</translation>
    </message>
</context>
<context>
    <name>CameraActions</name>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Scharfschalten</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>Kamera scharfschalten, um die Aufnahme zu starten; unscharf schalten, um die Aufnahme zu beenden; Trigger aufheben, um einen Trigger abzubrechen und zum Live-Bild zurückzukehren.</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>Kamera auslösen; die Aufnahme läuft weiter, bis die Partition voll ist.</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>Live-Modus</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>Die Fernanwendung in den Live-Modus schalten.</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>Sichtungsmodus</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>Die Fernanwendung in den Sichtungsmodus schalten.</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>Autospeichern</translation>
    </message>
    <message>
        <source>Autosave Mode</source>
        <translation>Autospeichern-Modus</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>Autospeichern-Modus aktivieren.</translation>
    </message>
</context>
<context>
    <name>CameraDock</name>
    <message>
        <source>Found Cameras</source>
        <translation>Gefundene Kameras</translation>
    </message>
    <message>
        <source>Network Interface:</source>
        <translation>Netzwerkschnittstelle:</translation>
    </message>
    <message>
        <source>Stream On Connect</source>
        <translation>Beim Verbinden streamen</translation>
    </message>
    <message>
        <source>User Defined Name</source>
        <translation>Benutzerdefinierter Name</translation>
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
        <translation>Subnetzmaske</translation>
    </message>
    <message>
        <source>Default Gateway</source>
        <translation>Standard-Gateway</translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Manufacture Info</source>
        <translation>Herstellungsdaten</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Softwareversion</translation>
    </message>
    <message>
        <source>Protocol Version</source>
        <translation>Protokollversion</translation>
    </message>
    <message>
        <source>Bootloader Version</source>
        <translation>Bootloader-Version</translation>
    </message>
    <message>
        <source>FPGA Version</source>
        <translation>FPGA-Version</translation>
    </message>
    <message>
        <source>Sensor Version</source>
        <translation>Sensorversion</translation>
    </message>
    <message>
        <source>&amp;Arrange By</source>
        <translation>&amp;Anordnen nach</translation>
    </message>
    <message>
        <source>Searching for cameras...</source>
        <translation>Kameras werden gesucht...</translation>
    </message>
    <message>
        <source>Find Cameras</source>
        <translation>Kameras suchen</translation>
    </message>
    <message>
        <source>A network adapter must be selected</source>
        <translation>Es muss ein Netzwerkadapter ausgewählt werden</translation>
    </message>
    <message>
        <source>Please close the window before trying to clear the camera.</source>
        <translation>Bitte schließen Sie das Fenster, bevor Sie die Kamera entfernen.</translation>
    </message>
    <message>
        <source>Add &amp;Column</source>
        <translation>&amp;Spalte hinzufügen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Packet Delay (%1us)...</source>
        <translation>Paketverzögerung (%1us)...</translation>
    </message>
    <message>
        <source>Change IP Address...</source>
        <translation>IP-Adresse ändern...</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Andocken</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>Konsole öffnen</translation>
    </message>
    <message>
        <source>Packet Delay</source>
        <translation>Paketverzögerung</translation>
    </message>
    <message>
        <source>Enter delay (microseconds):</source>
        <translation>Verzögerung eingeben (Mikrosekunden):</translation>
    </message>
</context>
<context>
    <name>CameraInfo</name>
    <message>
        <source>Idle</source>
        <translation>Leerlauf</translation>
    </message>
    <message>
        <source>Live Video</source>
        <translation>Live-Video</translation>
    </message>
    <message>
        <source>Armed</source>
        <translation>Scharfgeschaltet</translation>
    </message>
    <message>
        <source>Triggered</source>
        <translation>Ausgelöst</translation>
    </message>
    <message>
        <source>Video Review</source>
        <translation>Videosichtung</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>Autospeichern</translation>
    </message>
    <message>
        <source>Dearming</source>
        <translation>Wird unscharf geschaltet</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Herunterfahren</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>Kamerainformationen</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Display Rate:</source>
        <translation>Anzeigerate:</translation>
    </message>
    <message>
        <source>In Group</source>
        <translation>In Gruppe</translation>
    </message>
    <message>
        <source>The camera is in a group.</source>
        <translation>Die Kamera ist Teil einer Gruppe.</translation>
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
        <translation>BEL:</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>Verstärkung:</translation>
    </message>
    <message>
        <source>Trig Pos:</source>
        <translation>Trig.-Pos.:</translation>
    </message>
    <message>
        <source>Used Buffers:</source>
        <translation>Belegte Puffer:</translation>
    </message>
    <message>
        <source>IRIG Locked</source>
        <translation>IRIG synchronisiert</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>Markers:</source>
        <translation>Marker:</translation>
    </message>
    <message>
        <source>Sync:</source>
        <translation>Sync:</translation>
    </message>
    <message>
        <source>Time Source:</source>
        <translation>Zeitquelle:</translation>
    </message>
    <message>
        <source>Stop streaming video from the camera</source>
        <translation>Videostream der Kamera beenden</translation>
    </message>
    <message>
        <source>Start streaming video from the camera</source>
        <translation>Videostream der Kamera starten</translation>
    </message>
    <message>
        <source>The Battery is Disconnected</source>
        <translation>Der Akku ist nicht angeschlossen</translation>
    </message>
    <message>
        <source>Battery Reads %1%</source>
        <translation>Akkustand %1%</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Intern</translation>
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
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>[Live Feed]</source>
        <translation>[Live-Bild]</translation>
    </message>
</context>
<context>
    <name>CameraLogDock</name>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Use Days</source>
        <translation>Tage verwenden</translation>
    </message>
    <message>
        <source>Use Dates</source>
        <translation>Daten verwenden</translation>
    </message>
    <message>
        <source>Starting:</source>
        <translation>Beginn:</translation>
    </message>
    <message>
        <source>Ending:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Sync To Now</source>
        <translation>Auf jetzt setzen</translation>
    </message>
    <message>
        <source>System Log Options</source>
        <translation>Optionen für Systemprotokoll</translation>
    </message>
    <message>
        <source>Real-time</source>
        <translation>Echtzeit</translation>
    </message>
    <message>
        <source>Check if want real-time log entries to continue to display.</source>
        <translation>Aktivieren, damit weiterhin Protokolleinträge in Echtzeit angezeigt werden.</translation>
    </message>
    <message>
        <source>All Entries</source>
        <translation>Alle Einträge</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Log Level:</source>
        <translation>Protokollebene:</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Zeilenumbruch</translation>
    </message>
    <message>
        <source>Search Log...</source>
        <translation>Protokoll durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>Protokoll &amp;speichern...</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>Systemprotokolle</translation>
    </message>
</context>
<context>
    <name>CameraLogSearchDialog</name>
    <message>
        <source>Find what:</source>
        <translation>Suchen nach:</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Find Whole Word</source>
        <translation>Nur ganzes Wort</translation>
    </message>
    <message>
        <source>Wrap around</source>
        <translation>Am Ende von vorn beginnen</translation>
    </message>
    <message>
        <source>Search Direction</source>
        <translation>Suchrichtung</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Aufwärts</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abwärts</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>CameraLogs</name>
    <message>
        <source>Emergency</source>
        <translation>Notfall</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Kritisch</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Informational</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>Systemprotokolle</translation>
    </message>
    <message>
        <source>%1 For %2 [%3]</source>
        <translation>%1 für %2 [%3]</translation>
    </message>
    <message>
        <source>%1 For %2 [local]</source>
        <translation>%1 für %2 [lokal]</translation>
    </message>
    <message>
        <source>Log Level</source>
        <translation>Protokollebene</translation>
    </message>
    <message>
        <source>Filter Options</source>
        <translation>Filteroptionen</translation>
    </message>
    <message>
        <source>Camera Log Search</source>
        <translation>Kameraprotokoll durchsuchen</translation>
    </message>
    <message>
        <source>Unable to find "%1" in the log.</source>
        <translation>„%1“ wurde im Protokoll nicht gefunden.</translation>
    </message>
    <message>
        <source>Please enter a string to find.</source>
        <translation>Bitte geben Sie einen Suchbegriff ein.</translation>
    </message>
    <message>
        <source>Factory Save Log Data</source>
        <translation>Werksprotokolldaten speichern</translation>
    </message>
    <message>
        <source>Log File (*.log *.txt)</source>
        <translation>Protokolldatei (*.log *.txt)</translation>
    </message>
    <message>
        <source>Error Opening Log File</source>
        <translation>Fehler beim Öffnen der Protokolldatei</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>%1 kann nicht geöffnet werden, Fehler=%2</translation>
    </message>
</context>
<context>
    <name>CameraMDI</name>
    <message>
        <source>Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you want to Arm the camera?</source>
        <translation>Durch das Scharfschalten der Kamera geht das aufgenommene Video unwiederbringlich verloren.

Möchten Sie die Kamera wirklich scharfschalten?</translation>
    </message>
    <message>
        <source>There are %1 unsaved partitions. Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you wish to ARM the camera?</source>
        <translation>Es gibt %1 nicht gespeicherte Partitionen. Durch das Scharfschalten der Kamera geht das aufgenommene Video unwiederbringlich verloren.

Möchten Sie die Kamera wirklich SCHARFSCHALTEN?</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit Video Capture so you can Review or Save the recording.
  * 'Cancel' to remain in Video Capture, where you can use the Trigger button to run and pause (ROC) or to capture a burst (BROC).
</source>
        <translation>Möchten Sie die Videoaufnahme wirklich verlassen? Sie können wählen: 
  * „Ja“, um die Videoaufnahme zu verlassen und die Aufnahme zu sichten oder zu speichern.
  * „Abbrechen“, um in der Videoaufnahme zu bleiben; dort können Sie mit der Trigger-Schaltfläche die Aufnahme starten und pausieren (ROC) oder eine Serie aufnehmen (BROC).
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to retain the current session,  
  * 'No' to discard the current session, or  
  * 'Cancel' to keep recording.
</source>
        <translation>Möchten Sie die Videoaufnahme wirklich verlassen? Sie können wählen: 
  * „Ja“, um die aktuelle Sitzung zu behalten,  
  * „Nein“, um die aktuelle Sitzung zu verwerfen, oder  
  * „Abbrechen“, um weiter aufzunehmen.
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit the empty video capture, or  
  * 'Cancel' to keep recording.
</source>
        <translation>Möchten Sie die Videoaufnahme wirklich verlassen? Sie können wählen: 
  * „Ja“, um die leere Videoaufnahme zu verlassen, oder  
  * „Abbrechen“, um weiter aufzunehmen.
</translation>
    </message>
    <message>
        <source>Factory Black Level Calibration</source>
        <translation>Werksseitige Schwarzwertkalibrierung</translation>
    </message>
    <message>
        <source>Factory PRNU Calibration</source>
        <translation>Werksseitige PRNU-Kalibrierung</translation>
    </message>
    <message>
        <source>Black Level Calibration</source>
        <translation>Schwarzwertkalibrierung</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, gray image.&lt;br&gt;2) You are using the lowest 8-bits.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are between 50-75% full scale under sampling conditions.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a factory black level calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>Voraussetzungen:&lt;br&gt;1) Die Kamera ist auf ein gleichmäßig ausgeleuchtetes, graues Bild gerichtet.&lt;br&gt;2) Sie verwenden die unteren 8 Bit.&lt;br&gt;3) Ihre Lichtquelle ist stabil (also KEINE Leuchtstofflampe!)&lt;br&gt;4) Sie haben geprüft, dass die mittleren Pixelwerte unter Messbedingungen zwischen 50 und 75 % des Vollausschlags liegen.&lt;br&gt;&lt;br&gt;Möchten Sie wirklich eine werksseitige Schwarzwertkalibrierung durchführen?&lt;br&gt;Dazu muss die Verbindung geschlossen und neu geöffnet werden. Fortfahren?</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, almost saturated image.&lt;br&gt;2) You are using the full bit-depth of your sensor.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are approximately 80% full scale under sampling conditions.&lt;br&gt;5) You have performed a black-frame calibration with the current settings.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a PRNU calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>Voraussetzungen:&lt;br&gt;1) Die Kamera ist auf ein gleichmäßig ausgeleuchtetes, nahezu gesättigtes Bild gerichtet.&lt;br&gt;2) Sie verwenden die volle Bittiefe Ihres Sensors.&lt;br&gt;3) Ihre Lichtquelle ist stabil (also KEINE Leuchtstofflampe!)&lt;br&gt;4) Sie haben geprüft, dass die mittleren Pixelwerte unter Messbedingungen bei etwa 80 % des Vollausschlags liegen.&lt;br&gt;5) Sie haben mit den aktuellen Einstellungen eine Dunkelbildkalibrierung durchgeführt.&lt;br&gt;&lt;br&gt;Möchten Sie wirklich eine PRNU-Kalibrierung durchführen?&lt;br&gt;Dazu muss die Verbindung geschlossen und neu geöffnet werden. Fortfahren?</translation>
    </message>
    <message>
        <source>Select the RED stack to use for PRNU calibration</source>
        <translation>Bildstapel für ROT zur PRNU-Kalibrierung auswählen</translation>
    </message>
    <message>
        <source>Select the GREEN stack to use for PRNU calibration</source>
        <translation>Bildstapel für GRÜN zur PRNU-Kalibrierung auswählen</translation>
    </message>
    <message>
        <source>Select the BLUE stack to use for PRNU calibration</source>
        <translation>Bildstapel für BLAU zur PRNU-Kalibrierung auswählen</translation>
    </message>
    <message>
        <source>The PRNU stack list is too long: the camera takes at most %1 bytes.</source>
        <translation>Die PRNU-Stapelliste ist zu lang: Die Kamera akzeptiert höchstens %1 Bytes.</translation>
    </message>
    <message>
        <source>Camera is calibrating...please wait.</source>
        <translation>Kamera wird kalibriert... bitte warten.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The camera refused the command: %1</source>
        <translation>Die Kamera hat den Befehl abgelehnt: %1</translation>
    </message>
    <message>
        <source>Unable to lock the camera. Make sure someone else is not already connected.</source>
        <translation>Die Kamera kann nicht gesperrt werden. Stellen Sie sicher, dass nicht bereits jemand anderes verbunden ist.</translation>
    </message>
    <message>
        <source>Camera Upgrade</source>
        <translation>Kamera-Upgrade</translation>
    </message>
    <message>
        <source>The camera reports that it failed during it's last upgrade attempt. Please create an upgrade disk using a different SDCard and try again.</source>
        <translation>Die Kamera meldet, dass ihr letzter Upgrade-Versuch fehlgeschlagen ist. Bitte erstellen Sie ein Upgrade-Medium mit einer anderen SD-Karte und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Camera Boot Problem</source>
        <translation>Startproblem der Kamera</translation>
    </message>
    <message>
        <source>The camera reports that it disconnected from the head unexpectedly. Please verify that the connection is secure before proceeding.</source>
        <translation>Die Kamera meldet, dass die Verbindung zum Kamerakopf unerwartet getrennt wurde. Bitte prüfen Sie die Verbindung, bevor Sie fortfahren.</translation>
    </message>
    <message>
        <source>The camera reported an error arming the camera.</source>
        <translation>Die Kamera hat beim Scharfschalten einen Fehler gemeldet.</translation>
    </message>
    <message>
        <source>The error code is %1 (%2)</source>
        <translation>Der Fehlercode lautet %1 (%2)</translation>
    </message>
    <message>
        <source>The camera reported an error.</source>
        <translation>Die Kamera hat einen Fehler gemeldet.</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to Live View.</source>
        <translation>Die Kamera konnte nicht in das Live-Bild wechseln.</translation>
    </message>
    <message>
        <source>The camera was unable to arm the camera.</source>
        <translation>Die Kamera konnte nicht scharfgeschaltet werden.</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to state %1.</source>
        <translation>Die Kamera konnte nicht in den Zustand %1 wechseln.</translation>
    </message>
    <message>
        <source>The camera at %1 answered incompletely: it returned %2 of the %3 registers read when it is opened. It does not seem to be a camera Selvane can control.</source>
        <translation>Die Kamera unter %1 hat unvollständig geantwortet: Beim Öffnen hat sie %2 der %3 gelesenen Register zurückgegeben. Sie scheint keine Kamera zu sein, die Selvane steuern kann.</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>Fehler beim Herunterladen der Rohmetadaten: Die Daten konnten nicht vollständig übertragen werden.</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>Verarbeitung der Ereignismarker</translation>
    </message>
    <message>
        <source>Searching for event markers...</source>
        <translation>Ereignismarker werden gesucht...</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>Suche abbrechen</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>Die maximale Anzahl an Ereignismarkern wurde überschritten.
Bitte verfeinern Sie Ihre Kriterien oder überprüfen Sie Ihren Hardwareaufbau.</translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>CAP-Datei wird geladen</translation>
    </message>
    <message>
        <source>Select A CAP File to Load to the Camera</source>
        <translation>CAP-Datei zum Laden in die Kamera auswählen</translation>
    </message>
    <message>
        <source>CAP Files (*.cap)</source>
        <translation>CAP-Dateien (*.cap)</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>Partition wird geladen...</translation>
    </message>
    <message>
        <source>The %1 capture was unable to complete.</source>
        <translation>Die %1-Aufnahme konnte nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>%1 was likely cancelled or is in error.</source>
        <translation>%1 wurde wahrscheinlich abgebrochen oder ist fehlerhaft.</translation>
    </message>
    <message>
        <source>The %1 capture lost access to the storage device.</source>
        <translation>Die %1-Aufnahme hat den Zugriff auf das Speichergerät verloren.</translation>
    </message>
    <message>
        <source>A camera server underflow error condition [%1] occurred, unsaved buffers[%2]</source>
        <translation>Ein Unterlauf-Fehler des Kameraservers [%1] ist aufgetreten, nicht gespeicherte Puffer [%2]</translation>
    </message>
    <message>
        <source>Unable to remove leftover recording data:
[</source>
        <translation>Verbliebene Aufnahmedaten können nicht entfernt werden:
[</translation>
    </message>
    <message>
        <source>The %1 capture was interrupted.</source>
        <translation>Die %1-Aufnahme wurde unterbrochen.</translation>
    </message>
    <message>
        <source>

Partial recording data has been left in folder:
</source>
        <translation>

Teilweise Aufnahmedaten wurden im folgenden Ordner belassen:
</translation>
    </message>
    <message>
        <source>%1 Information</source>
        <translation>%1-Informationen</translation>
    </message>
    <message>
        <source>

Do you want to delete and clean up the partial %1 recording?</source>
        <translation>

Möchten Sie die unvollständige %1-Aufnahme löschen und bereinigen?</translation>
    </message>
    <message>
        <source>Unable to remove partial recording data:
%1

The action could not be completed possibly because
another program is accessing the folder.</source>
        <translation>Unvollständige Aufnahmedaten können nicht entfernt werden:
%1

Der Vorgang konnte nicht abgeschlossen werden, möglicherweise weil
ein anderes Programm auf den Ordner zugreift.</translation>
    </message>
    <message>
        <source>An unrecognized %1 status [%2] was returned.</source>
        <translation>Ein unbekannter %1-Status [%2] wurde zurückgegeben.</translation>
    </message>
    <message>
        <source>Unable to prepare samba file access path.</source>
        <translation>Der Samba-Dateizugriffspfad kann nicht vorbereitet werden.</translation>
    </message>
    <message>
        <source>No samba file access path found.</source>
        <translation>Kein Samba-Dateizugriffspfad gefunden.</translation>
    </message>
    <message>
        <source>Unable to open recording.</source>
        <translation>Die Aufnahme kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Confirm Camera Reboot</source>
        <translation>Kameraneustart bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you want to reboot the camera? Communication will be lost and will need to be reestablished.</source>
        <translation>Möchten Sie die Kamera wirklich neu starten? Die Verbindung geht verloren und muss neu hergestellt werden.</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>Confirm Camera Power Down</source>
        <translation>Ausschalten der Kamera bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you want to power down the camera? Communication will be lost.</source>
        <translation>Möchten Sie die Kamera wirklich ausschalten? Die Verbindung geht verloren.</translation>
    </message>
    <message>
        <source>Power Down</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>Camera Maintenance</source>
        <translation>Kamerawartung</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the Camera Configuration File</source>
        <translation>Verzeichnis und Dateinamen zum Speichern der Kamerakonfigurationsdatei auswählen</translation>
    </message>
    <message>
        <source>Configuration File (*.cfg)</source>
        <translation>Konfigurationsdatei (*.cfg)</translation>
    </message>
    <message>
        <source>Config File</source>
        <translation>Konfigurationsdatei</translation>
    </message>
    <message>
        <source>The configuration of the camera [%1] could not be read completely; %2 is incomplete.</source>
        <translation>Die Konfiguration der Kamera [%1] konnte nicht vollständig gelesen werden; %2 ist unvollständig.</translation>
    </message>
    <message>
        <source>Confirm Load Camera Configuration</source>
        <translation>Laden der Kamerakonfiguration bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you want to load the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>Möchten Sie die Kamerakonfiguration wirklich laden? Dazu muss die Kamera neu gestartet werden, was etwa 2 Minuten dauern kann.</translation>
    </message>
    <message>
        <source>Select A Configuration File to Load to the Camera</source>
        <translation>Konfigurationsdatei zum Laden in die Kamera auswählen</translation>
    </message>
    <message>
        <source>Configuration Files (*.cfg)</source>
        <translation>Konfigurationsdateien (*.cfg)</translation>
    </message>
    <message>
        <source>The configuration file is not compatible with this camera [%1]. Cannot update the camera's configuration.</source>
        <translation>Die Konfigurationsdatei ist mit dieser Kamera [%1] nicht kompatibel. Die Kamerakonfiguration kann nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>the file could not be read (%1)</source>
        <translation>die Datei konnte nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>Load Configuration</source>
        <translation>Konfiguration laden</translation>
    </message>
    <message>
        <source>The configuration could not be loaded into the camera [%1]: %2. The camera's configuration was not changed.</source>
        <translation>Die Konfiguration konnte nicht in die Kamera [%1] geladen werden: %2. Die Kamerakonfiguration wurde nicht geändert.</translation>
    </message>
    <message>
        <source>Confirm Reset Camera Configuration</source>
        <translation>Zurücksetzen der Kamerakonfiguration bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>Möchten Sie die Kamerakonfiguration wirklich zurücksetzen? Dazu muss die Kamera neu gestartet werden, was etwa 2 Minuten dauern kann.</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Werkseinstellungen</translation>
    </message>
    <message>
        <source>the camera refused a block (%1)</source>
        <translation>die Kamera hat einen Block abgelehnt (%1)</translation>
    </message>
    <message>
        <source>the camera did not acknowledge a block</source>
        <translation>die Kamera hat einen Block nicht bestätigt</translation>
    </message>
    <message>
        <source>Errors occurred. Retrying download [%1 of %2].</source>
        <translation>Es sind Fehler aufgetreten. Download wird wiederholt [%1 von %2].</translation>
    </message>
    <message>
        <source>Downloading per-frame metadata</source>
        <translation>Bildbezogene Metadaten werden heruntergeladen</translation>
    </message>
    <message>
        <source>Cancel Download</source>
        <translation>Download abbrechen</translation>
    </message>
    <message>
        <source>Camera Network Problem</source>
        <translation>Netzwerkproblem der Kamera</translation>
    </message>
    <message>
        <source>There were too many network related errors to download the metadata.</source>
        <translation>Zu viele Netzwerkfehler, um die Metadaten herunterzuladen.</translation>
    </message>
    <message>
        <source>The camera refused to free a recording (%1).</source>
        <translation>Die Kamera hat die Freigabe einer Aufnahme abgelehnt (%1).</translation>
    </message>
    <message>
        <source>The camera still holds %1 recordings; freeing all recordings has stopped.</source>
        <translation>Die Kamera enthält noch %1 Aufnahmen; die Freigabe aller Aufnahmen wurde beendet.</translation>
    </message>
    <message>
        <source>The camera did not answer while its recordings were being freed.</source>
        <translation>Die Kamera hat während der Freigabe ihrer Aufnahmen nicht geantwortet.</translation>
    </message>
    <message>
        <source>Free Recording</source>
        <translation>Aufnahme freigeben</translation>
    </message>
    <message>
        <source>The copy operations failed due to a timeout waiting for frames.</source>
        <translation>Die Kopiervorgänge sind fehlgeschlagen: Zeitüberschreitung beim Warten auf Bilder.</translation>
    </message>
    <message>
        <source>&lt;p&gt;The last frame received was frame %1.</source>
        <translation>&lt;p&gt;Das zuletzt empfangene Bild war Bild %1.</translation>
    </message>
    <message>
        <source>&lt;p&gt;No frames have been received.</source>
        <translation>&lt;p&gt;Es wurden keine Bilder empfangen.</translation>
    </message>
    <message>
        <source>%1 refused to prepare the capture record (%2).</source>
        <translation>%1 hat die Vorbereitung des Aufnahmedatensatzes abgelehnt (%2).</translation>
    </message>
    <message>
        <source>%1: the capture record download failed after %2 bytes.</source>
        <translation>%1: Der Download des Aufnahmedatensatzes ist nach %2 Bytes fehlgeschlagen.</translation>
    </message>
    <message>
        <source>%1 sent a capture record of %2 bytes, not %3.</source>
        <translation>%1 hat einen Aufnahmedatensatz von %2 Bytes statt %3 gesendet.</translation>
    </message>
    <message>
        <source>%1 did not answer the capture record request.</source>
        <translation>%1 hat auf die Anforderung des Aufnahmedatensatzes nicht geantwortet.</translation>
    </message>
    <message>
        <source>%1 did not send the capture record (%2 bytes received).</source>
        <translation>%1 hat den Aufnahmedatensatz nicht gesendet (%2 Bytes empfangen).</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>Aufnahme kürzen</translation>
    </message>
    <message>
        <source>You cannot truncate from frame #%1!</source>
        <translation>Ab Bild #%1 kann nicht gekürzt werden!</translation>
    </message>
    <message>
        <source>Truncate erases from (and including) the current frame (#%1) to the end of the recording.

Proceed?</source>
        <translation>Kürzen löscht alles ab dem aktuellen Bild (#%1, einschließlich) bis zum Ende der Aufnahme.

Fortfahren?</translation>
    </message>
    <message>
        <source>%1 did not leave review; the recording was not truncated.</source>
        <translation>%1 hat die Sichtung nicht verlassen; die Aufnahme wurde nicht gekürzt.</translation>
    </message>
    <message>
        <source>%1 refused to truncate the recording at frame #%2 (%3).</source>
        <translation>%1 hat das Kürzen der Aufnahme bei Bild #%2 abgelehnt (%3).</translation>
    </message>
    <message>
        <source>%1 refused to leave review (%2); the recording was not truncated.</source>
        <translation>%1 hat das Verlassen der Sichtung abgelehnt (%2); die Aufnahme wurde nicht gekürzt.</translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
You can choose &lt;em&gt;Yes&lt;/em&gt; to free the entire recording or choose &lt;em&gt;Cancel&lt;/em&gt; to keep it. </source>
        <translation>&lt;em&gt;Freigeben&lt;/em&gt; löscht eine Aufnahme dauerhaft.
Wählen Sie &lt;em&gt;Ja&lt;/em&gt;, um die gesamte Aufnahme freizugeben, oder &lt;em&gt;Abbrechen&lt;/em&gt;, um sie zu behalten. </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes&lt;/em&gt; to free the current partition, or &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;Freigeben&lt;/em&gt; löscht eine Aufnahme dauerhaft.
Derzeit enthalten %1 Partitionen Aufnahmen. Wählen Sie &lt;em&gt;Ja&lt;/em&gt;, um die aktuelle Partition freizugeben, &lt;em&gt;Ja, alle&lt;/em&gt;, um alle Partitionen freizugeben, oder &lt;em&gt;Abbrechen&lt;/em&gt;, um alle zu behalten. </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;Freigeben&lt;/em&gt; löscht eine Aufnahme dauerhaft.
Derzeit enthalten %1 Partitionen Aufnahmen. Wählen Sie &lt;em&gt;Ja, alle&lt;/em&gt;, um alle Partitionen freizugeben, oder &lt;em&gt;Abbrechen&lt;/em&gt;, um alle zu behalten. </translation>
    </message>
    <message>
        <source>The save could not start: the capture record was not received.</source>
        <translation>Das Speichern konnte nicht beginnen: Der Aufnahmedatensatz wurde nicht empfangen.</translation>
    </message>
    <message>
        <source>%1 reports that it disconnected from the head unexpectedly.</source>
        <translation>%1 meldet, dass die Verbindung zum Kamerakopf unerwartet getrennt wurde.</translation>
    </message>
    <message>
        <source>Autosave Settings...</source>
        <translation>Autospeichern-Einstellungen...</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>Autospeichern einrichten...</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>Autospeichern deaktivieren</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>Autospeichern aktivieren</translation>
    </message>
    <message>
        <source>Sync-In Signal Suspended</source>
        <translation>Sync-In-Signal ausgesetzt</translation>
    </message>
    <message>
        <source> for </source>
        <translation> für </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Camera Update Package</source>
        <translation>Kamera-Update-Paket</translation>
    </message>
    <message>
        <source>Would you like to download the camera update package?</source>
        <translation>Möchten Sie das Kamera-Update-Paket herunterladen?</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>Verzeichnis zum Speichern des Update-Pakets auswählen</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>The file %1 is too large to be a camera configuration (%2 bytes, at most %3). Cannot update the camera's configuration.</source>
        <translation>Die Datei %1 ist zu groß für eine Kamerakonfiguration (%2 Bytes, höchstens %3). Die Konfiguration der Kamera kann nicht aktualisiert werden.</translation>
    </message>
</context>
<context>
    <name>CameraPreferences</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>JPEG Quality:</source>
        <translation>JPEG-Qualität:</translation>
    </message>
    <message>
        <source>Default Gamma</source>
        <translation>Standard-Gamma</translation>
    </message>
    <message>
        <source>External I/O</source>
        <translation>Externe E/A</translation>
    </message>
    <message>
        <source>Auto-download Metadata</source>
        <translation>Metadaten automatisch herunterladen</translation>
    </message>
    <message>
        <source>Auto-playback in Review</source>
        <translation>Automatische Wiedergabe in der Sichtung</translation>
    </message>
</context>
<context>
    <name>CameraReview</name>
    <message>
        <source>Review Controls</source>
        <translation>Sichtungssteuerung</translation>
    </message>
    <message>
        <source>Total Frames:</source>
        <translation>Bilder gesamt:</translation>
    </message>
    <message>
        <source>Start Clip</source>
        <translation>Clip-Anfang</translation>
    </message>
    <message>
        <source>Current Frame:</source>
        <translation>Aktuelles Bild:</translation>
    </message>
    <message>
        <source>End Clip</source>
        <translation>Clip-Ende</translation>
    </message>
    <message>
        <source>Playback Rate:</source>
        <translation>Wiedergaberate:</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Add Chart</source>
        <translation>Diagramm hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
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
        <translation>Zum ersten Bild</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>Zum ersten Bild der Aufnahme springen.</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>Zum letzten Bild</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>Zum letzten Bild der Aufnahme springen.</translation>
    </message>
    <message>
        <source>Jump To Previous Event</source>
        <translation>Zum vorherigen Ereignis</translation>
    </message>
    <message>
        <source>Jump to the previous event marker.</source>
        <translation>Zum vorherigen Ereignismarker springen.</translation>
    </message>
    <message>
        <source>Jump To Next Event</source>
        <translation>Zum nächsten Ereignis</translation>
    </message>
    <message>
        <source>Jump to the next event marker.</source>
        <translation>Zum nächsten Ereignismarker springen.</translation>
    </message>
    <message>
        <source>Time %1 sec</source>
        <translation>Zeit %1 s</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>Schritt zurück</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>Ein Bild zurückgehen.</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>Rückwärts abspielen</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>Das Video rückwärts abspielen.</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>Pause/Stopp</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>Die Videowiedergabe anhalten/stoppen.</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>Vorwärts abspielen</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>Das Video abspielen.</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Schritt vor</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>Ein Bild vorgehen.</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>Zum Trigger springen</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>Zum Triggerbild springen.</translation>
    </message>
    <message>
        <source>Jump To Time</source>
        <translation>Zu Zeitpunkt springen</translation>
    </message>
    <message>
        <source>Jump to a specific time in the video.</source>
        <translation>Zu einem bestimmten Zeitpunkt im Video springen.</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>Aufnahme kürzen</translation>
    </message>
    <message>
        <source>No recording to review</source>
        <translation>Keine Aufnahme zum Sichten</translation>
    </message>
</context>
<context>
    <name>CameraTelemetry</name>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Telemetry</source>
        <translation>Telemetrie</translation>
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
        <translation>Aufzeichnung starten</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
    </message>
    <message>
        <source>°F</source>
        <translation>°F</translation>
    </message>
    <message>
        <source>Save Log Data</source>
        <translation>Protokolldaten speichern</translation>
    </message>
    <message>
        <source>Log File (*.csv *.txt)</source>
        <translation>Protokolldatei (*.csv *.txt)</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>%1 kann nicht geöffnet werden, Fehler=%2</translation>
    </message>
    <message>
        <source>Stop Logging</source>
        <translation>Aufzeichnung beenden</translation>
    </message>
    <message>
        <source>Error Opening File</source>
        <translation>Fehler beim Öffnen der Datei</translation>
    </message>
</context>
<context>
    <name>CameraVideo</name>
    <message>
        <source>Add Overlay</source>
        <translation>Overlay hinzufügen</translation>
    </message>
    <message>
        <source>Add an overlay object to the image.</source>
        <translation>Dem Bild ein Overlay-Objekt hinzufügen.</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Control Panel - </source>
        <translation>Bedienfeld - </translation>
    </message>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>Bedienfeld - Keine Kamera</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Andocken</translation>
    </message>
</context>
<context>
    <name>CountdownDialog</name>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 second</source>
        <translation>%1 Sekunde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
</context>
<context>
    <name>CurveSettings</name>
    <message>
        <source>LUT Curve Settings</source>
        <translation>LUT-Kurveneinstellungen</translation>
    </message>
    <message>
        <source>You are about to overwrite Lookup Table #%1 on the camera. Do you want to continue?</source>
        <translation>Sie sind dabei, die Lookup-Tabelle #%1 in der Kamera zu überschreiben. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>LUT File (*.xml)</source>
        <translation>LUT-Datei (*.xml)</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the LUT File</source>
        <translation>Verzeichnis und Dateinamen zum Speichern der LUT-Datei auswählen</translation>
    </message>
    <message>
        <source>Select A LUT</source>
        <translation>LUT auswählen</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Destination LUT</source>
        <translation>Ziel-LUT</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>Die Kamera hat einen Fehler gemeldet:
%1 (%2)</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>Die Datei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The file %1 is larger than a LUT file can be (%2 bytes).</source>
        <translation>Die Datei %1 ist größer, als eine LUT-Datei sein kann (%2 Bytes).</translation>
    </message>
    <message>
        <source>The file %1 is not a LUT file: %2</source>
        <translation>Die Datei %1 ist keine LUT-Datei: %2</translation>
    </message>
    <message>
        <source>Load LUT File</source>
        <translation>LUT-Datei laden</translation>
    </message>
    <message>
        <source>The file %1 holds no LUT (no lut_info element); no curve was changed.</source>
        <translation>Die Datei %1 enthält keine LUT (kein Element lut_info); keine Kurve wurde geändert.</translation>
    </message>
    <message numerus="yes">
        <source>%n knot(s) of %1 lay outside the curve's range (input 0 to 1023, output 0 to 255) and were moved onto its edge.</source>
        <translation>
            <numerusform>%n Stützpunkt(e) aus %1 lag(en) außerhalb des Kurvenbereichs (Eingang 0 bis 1023, Ausgang 0 bis 255) und wurde(n) auf dessen Rand verschoben.</numerusform>
            <numerusform>%n Stützpunkt(e) aus %1 lag(en) außerhalb des Kurvenbereichs (Eingang 0 bis 1023, Ausgang 0 bis 255) und wurde(n) auf dessen Rand verschoben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Preparing Gamma Curve and Histogram.  Please Wait...</source>
        <translation>Gammakurve und Histogramm werden vorbereitet.  Bitte warten...</translation>
    </message>
    <message>
        <source>Preparing RGB Curves and Histograms.  Please Wait...</source>
        <translation>RGB-Kurven und Histogramme werden vorbereitet.  Bitte warten...</translation>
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
        <translation>Die Datei kann nicht auf den Datenträger geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>ExportDlg</name>
    <message>
        <source>Export Video</source>
        <translation>Video exportieren</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Anfang:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Output File:</source>
        <translation>Ausgabedatei:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumente:</translation>
    </message>
    <message>
        <source>Transcoding Status: Waiting</source>
        <translation>Transkodierungsstatus: Wartet</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Images are split across sub-folders. FFMPEG does not support this.</source>
        <translation>Die Bilder sind auf Unterordner verteilt. FFMPEG unterstützt dies nicht.</translation>
    </message>
    <message>
        <source>Input file not specified</source>
        <translation>Keine Eingabedatei angegeben</translation>
    </message>
    <message>
        <source>Output file not specified</source>
        <translation>Keine Ausgabedatei angegeben</translation>
    </message>
    <message>
        <source>There already exists a file called %1 in the current directory. Overwrite?</source>
        <translation>Im aktuellen Verzeichnis existiert bereits eine Datei namens %1. Überschreiben?</translation>
    </message>
    <message>
        <source>The file %1 cannot be removed: %2</source>
        <translation>Die Datei %1 kann nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the export process?</source>
        <translation>Möchten Sie den Exportvorgang wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Save Video</source>
        <translation>Video speichern</translation>
    </message>
    <message>
        <source>Videos (*.avi *.mov *.mp4)</source>
        <translation>Videos (*.avi *.mov *.mp4)</translation>
    </message>
    <message>
        <source>Transcoding Status: Working...</source>
        <translation>Transkodierungsstatus: In Arbeit...</translation>
    </message>
    <message>
        <source>Transcoding Status: Successful!</source>
        <translation>Transkodierungsstatus: Erfolgreich!</translation>
    </message>
    <message>
        <source>Transcoding Status: Failed!</source>
        <translation>Transkodierungsstatus: Fehlgeschlagen!</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 ist abgestürzt.</translation>
    </message>
    <message>
        <source>%1 exited with code %2.</source>
        <translation>%1 wurde mit Code %2 beendet.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 konnte nicht gestartet werden: %2</translation>
    </message>
</context>
<context>
    <name>ForceIPDialog</name>
    <message>
        <source>Network Configuration</source>
        <translation>Netzwerkkonfiguration</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statisch</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>Netzmaske:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>MAC Addr:</source>
        <translation>MAC-Adr.:</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>Adresstyp:</translation>
    </message>
    <message>
        <source>Invalid Entry</source>
        <translation>Ungültige Eingabe</translation>
    </message>
    <message>
        <source>The MAC address must be six hexadecimal bytes.</source>
        <translation>Die MAC-Adresse muss aus sechs Hexadezimalbytes bestehen.</translation>
    </message>
</context>
<context>
    <name>FormatDlg</name>
    <message>
        <source>Ext2: Linux only (not compatible with Windows PC or Mac)</source>
        <translation>Ext2: nur Linux (nicht kompatibel mit Windows-PC oder Mac)</translation>
    </message>
    <message>
        <source>Ext4: Linux only, very fast for CAP files, slow for stacks</source>
        <translation>Ext4: nur Linux, sehr schnell für CAP-Dateien, langsam für Bildstapel</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>Medium formatieren</translation>
    </message>
    <message>
        <source>Volume Name:</source>
        <translation>Datenträgername:</translation>
    </message>
    <message>
        <source>For example: "Backup" or "Video Files".</source>
        <translation>Zum Beispiel: „Sicherung“ oder „Videodateien“.</translation>
    </message>
    <message>
        <source>Secure Erase:</source>
        <translation>Sicheres Löschen:</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Securely erases the drive, but takes longer.</source>
        <translation>Löscht das Laufwerk sicher, dauert aber länger.</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>FAT32: All systems, for small devices (slow)</source>
        <translation>FAT32: alle Systeme, für kleine Geräte (langsam)</translation>
    </message>
    <message>
        <source>NTFS: All systems (read-only on Mac), fastest for stacks</source>
        <translation>NTFS: alle Systeme (auf Mac schreibgeschützt), am schnellsten für Bildstapel</translation>
    </message>
    <message>
        <source>exFAT: All systems, slow for stacks</source>
        <translation>exFAT: alle Systeme, langsam für Bildstapel</translation>
    </message>
    <message>
        <source>ZLR: Tervik Long Record streaming format only</source>
        <translation>ZLR: nur Tervik-Long-Record-Streamingformat</translation>
    </message>
    <message>
        <source>FAT32: For use with all systems and small devices</source>
        <translation>FAT32: für alle Systeme und kleine Geräte</translation>
    </message>
</context>
<context>
    <name>HistoDock</name>
    <message>
        <source>Histogram</source>
        <translation>Histogramm</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Hide statistics</source>
        <translation>Statistik ausblenden</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Statistik einblenden</translation>
    </message>
    <message>
        <source>Copy Histogram Data</source>
        <translation>Histogrammdaten kopieren</translation>
    </message>
    <message>
        <source>Copy Histogram Image</source>
        <translation>Histogrammbild kopieren</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom Reset</source>
        <translation>Zoom zurücksetzen</translation>
    </message>
    <message>
        <source>Set Zoom...</source>
        <translation>Zoom festlegen...</translation>
    </message>
    <message>
        <source>Use camera's histogram</source>
        <translation>Histogramm der Kamera verwenden</translation>
    </message>
    <message>
        <source>Use local histogram</source>
        <translation>Lokales Histogramm verwenden</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Andocken</translation>
    </message>
    <message>
        <source>Enter the Scale Factor</source>
        <translation>Skalierungsfaktor eingeben</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Skalierung:</translation>
    </message>
</context>
<context>
    <name>JournalDialogAsker</name>
    <message>
        <source>The camera at %1 is not known yet.

Its SSH host key (%2) has the fingerprint
%3

Trust this key and connect?</source>
        <translation>Die Kamera unter %1 ist noch nicht bekannt.

Ihr SSH-Hostschlüssel (%2) hat den Fingerabdruck
%3

Diesem Schlüssel vertrauen und verbinden?</translation>
    </message>
    <message>
        <source>Camera Host Key</source>
        <translation>Hostschlüssel der Kamera</translation>
    </message>
    <message>
        <source>Camera Login</source>
        <translation>Kamera-Anmeldung</translation>
    </message>
    <message>
        <source>Password of %1 on the camera at %2:</source>
        <translation>Passwort von %1 auf der Kamera unter %2:</translation>
    </message>
</context>
<context>
    <name>JournalLogin</name>
    <message>
        <source>The SSH host key of camera %1 at %2 is not the one on record, so the connection was refused: another device may be posing as the camera.

If the camera's key changed on purpose (new camera software, another camera at this address), remove the old key with

%3

then open System Logs again and accept the new key.</source>
        <translation>Der SSH-Hostschlüssel der Kamera %1 unter %2 stimmt nicht mit dem gespeicherten überein, daher wurde die Verbindung abgelehnt: Möglicherweise gibt sich ein anderes Gerät als die Kamera aus.

Wenn sich der Schlüssel der Kamera absichtlich geändert hat (neue Kamerasoftware, eine andere Kamera unter dieser Adresse), entfernen Sie den alten Schlüssel mit

%3

öffnen Sie dann erneut die Systemprotokolle und akzeptieren Sie den neuen Schlüssel.</translation>
    </message>
    <message>
        <source>Camera %1 at %2 refused the SSH login: the user name or the password is wrong.

Check the camera account in the preferences.</source>
        <translation>Die Kamera %1 unter %2 hat die SSH-Anmeldung abgelehnt: Benutzername oder Passwort ist falsch.

Prüfen Sie das Kamerakonto in den Einstellungen.</translation>
    </message>
    <message>
        <source>The SSH host key of camera %1 at %2 could not be checked against the known hosts file %3.</source>
        <translation>Der SSH-Hostschlüssel der Kamera %1 unter %2 konnte nicht anhand der Known-Hosts-Datei %3 geprüft werden.</translation>
    </message>
    <message>
        <source>No SSH connection could be made to camera %1 at %2.</source>
        <translation>Es konnte keine SSH-Verbindung zur Kamera %1 unter %2 hergestellt werden.</translation>
    </message>
    <message>
        <source>The SSH connection to camera %1 at %2 could not be set up.</source>
        <translation>Die SSH-Verbindung zur Kamera %1 unter %2 konnte nicht eingerichtet werden.</translation>
    </message>
</context>
<context>
    <name>JumpDialog</name>
    <message>
        <source>Jump To Time</source>
        <translation>Zu Zeitpunkt springen</translation>
    </message>
    <message>
        <source>&amp;Absolute</source>
        <translation>&amp;Absolut</translation>
    </message>
    <message>
        <source>&amp;Relative</source>
        <translation>&amp;Relativ</translation>
    </message>
    <message>
        <source>Pre-trigger</source>
        <translation>Pre-Trigger</translation>
    </message>
    <message>
        <source>Post-trigger</source>
        <translation>Post-Trigger</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Sekunde</translation>
    </message>
</context>
<context>
    <name>KX_JOURNALCTL::jcRemote</name>
    <message>
        <source>Unable to allocate the SSH object.</source>
        <translation>Das SSH-Objekt kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Establishing a connection to the remote host failed.</source>
        <translation>Der Verbindungsaufbau zum entfernten Host ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>SSH Authentication on the remote host failed.</source>
        <translation>Die SSH-Authentifizierung auf dem entfernten Host ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Remote Host Identification has changed.</source>
        <translation>Die Identifikation des entfernten Hosts hat sich geändert.</translation>
    </message>
    <message>
        <source>Key verification using your .ssh/known_hosts file failed.</source>
        <translation>Die Schlüsselprüfung mit Ihrer Datei .ssh/known_hosts ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The camera's SSH host key was not accepted.</source>
        <translation>Der SSH-Hostschlüssel der Kamera wurde nicht akzeptiert.</translation>
    </message>
    <message>
        <source>Unable to open an SSH channel.</source>
        <translation>Es kann kein SSH-Kanal geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>KxSaver</name>
    <message>
        <source>Frame %1 has %2 bytes; the packed stream's %3x%4 frames of %5 bits have %6 bytes.</source>
        <translation>Bild %1 hat %2 Bytes; die %3x%4-Bilder des gepackten Streams mit %5 Bit haben %6 Bytes.</translation>
    </message>
    <message>
        <source>Frame %1 is %2x%3 %4; the packed stream's frames are %5x%6 %7.</source>
        <translation>Bild %1 ist %2x%3 %4; die Bilder des gepackten Streams sind %5x%6 %7.</translation>
    </message>
    <message>
        <source>Retried frame %1 is outside the save (%2 to %3).</source>
        <translation>Das erneut angeforderte Bild %1 liegt außerhalb des Speicherbereichs (%2 bis %3).</translation>
    </message>
    <message>
        <source>Unable to process lost frame in stream writer. [%1]</source>
        <translation>Verlorenes Bild kann im Stream-Writer nicht verarbeitet werden. [%1]</translation>
    </message>
    <message>
        <source>Writing encoded frame [%1] of [%2] to video.</source>
        <translation>Kodiertes Bild [%1] von [%2] wird in das Video geschrieben.</translation>
    </message>
    <message>
        <source>An error occurred when saving the packed stream: framesAdded[%1] framesEncoded[%2] frameCount[%3]</source>
        <translation>Beim Speichern des gepackten Streams ist ein Fehler aufgetreten: framesAdded[%1] framesEncoded[%2] frameCount[%3]</translation>
    </message>
    <message>
        <source>The disk %1 is full: %2 could not be written.</source>
        <translation>Der Datenträger %1 ist voll: %2 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>JPEG Quality Factor .</source>
        <translation>JPEG-Qualitätsfaktor .</translation>
    </message>
    <message>
        <source>Frame %1 is not a readable TIFF image.</source>
        <translation>Bild %1 ist kein lesbares TIFF-Bild.</translation>
    </message>
    <message>
        <source>The packed stream did not accept frame %1.</source>
        <translation>Der gepackte Stream hat Bild %1 nicht angenommen.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Error: %2</source>
        <translation>Fehler: %2</translation>
    </message>
    <message>
        <source>[Unable To Load Frame Pixmap]</source>
        <translation>[Bild-Pixmap kann nicht geladen werden]</translation>
    </message>
    <message>
        <source>[Expected Frame Format: %1 but Frame Received is not in that Format.</source>
        <translation>[Erwartetes Bildformat: %1, das empfangene Bild hat jedoch nicht dieses Format.</translation>
    </message>
    <message>
        <source>%2[Frame: %1]</source>
        <translation>%2[Bild: %1]</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Recommended review of tvk_video* log to look for any video creation issues.</source>
        <translation>Es wird empfohlen, das Protokoll tvk_video* auf Probleme bei der Videoerstellung zu prüfen.</translation>
    </message>
    <message>
        <source>DATA: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</source>
        <translation>DATEN: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</translation>
    </message>
    <message>
        <source>JPEG Quality Warning</source>
        <translation>JPEG-Qualitätswarnung</translation>
    </message>
    <message>
        <source>Cannot create %1, file already exists.</source>
        <translation>%1 kann nicht erstellt werden, die Datei existiert bereits.</translation>
    </message>
    <message>
        <source>Cannot create %1, %2 already exists.</source>
        <translation>%1 kann nicht erstellt werden, %2 existiert bereits.</translation>
    </message>
</context>
<context>
    <name>KxUpdater</name>
    <message>
        <source>Updater Progress</source>
        <translation>Update-Fortschritt</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>Download-Fortschritt</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>Kein Fehler</translation>
    </message>
    <message>
        <source>URL is invalid!</source>
        <translation>URL ist ungültig!</translation>
    </message>
    <message>
        <source>Memory allocation error!</source>
        <translation>Fehler bei der Speicherzuweisung!</translation>
    </message>
    <message>
        <source>Update error: %1</source>
        <translation>Update-Fehler: %1</translation>
    </message>
    <message>
        <source>the download was incomplete</source>
        <translation>der Download war unvollständig</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>Die Datei %1 kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>%1 wird heruntergeladen</translation>
    </message>
    <message>
        <source>The version reply from %1 is longer than %2 bytes.</source>
        <translation>Die Versionsantwort von %1 ist länger als %2 Bytes.</translation>
    </message>
    <message>
        <source>The version reply from %1 announces %2 bytes, more than %3.</source>
        <translation>Die Versionsantwort von %1 kündigt %2 Bytes an, mehr als %3.</translation>
    </message>
    <message>
        <source>The server announced no length for %1.</source>
        <translation>Der Server hat keine Länge für %1 angegeben.</translation>
    </message>
    <message>
        <source>The server announced %1 bytes for %2, more than the %3 a package may have.</source>
        <translation>Der Server hat %1 Bytes für %2 angekündigt, mehr als die %3, die ein Paket haben darf.</translation>
    </message>
</context>
<context>
    <name>KxZZLRUnderflowDlg</name>
    <message>
        <source>Pyrel LR Error</source>
        <translation>Pyrel-LR-Fehler</translation>
    </message>
    <message>
        <source>Discard Partial Recording</source>
        <translation>Unvollständige Aufnahme verwerfen</translation>
    </message>
    <message>
        <source>Complete Partial Recording</source>
        <translation>Unvollständige Aufnahme abschließen</translation>
    </message>
    <message>
        <source>Saves rest of partial recording.</source>
        <translation>Speichert den Rest der unvollständigen Aufnahme.</translation>
    </message>
    <message>
        <source>The %1 Drive for the Pyrel LR recording has failed to maintain the data rate required for this capture!</source>
        <translation>Das %1-Laufwerk für die Pyrel-LR-Aufnahme konnte die für diese Aufnahme erforderliche Datenrate nicht halten!</translation>
    </message>
    <message>
        <source>Currently %1 recorded 4GB capture buffers are unsaved.</source>
        <translation>Derzeit sind %1 aufgenommene 4-GB-Aufnahmepuffer nicht gespeichert.</translation>
    </message>
    <message>
        <source>Release and discard %1 capture buffers</source>
        <translation>%1 Aufnahmepuffer freigeben und verwerfen</translation>
    </message>
</context>
<context>
    <name>LineNumberArea</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>Lesezeichen umschalten</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>Nächstes Lesezeichen</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>Vorheriges Lesezeichen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Metadata Display</source>
        <translation>Metadatenanzeige</translation>
    </message>
    <message>
        <source> Ready</source>
        <translation> Bereit</translation>
    </message>
    <message>
        <source>Interface adapter was not found</source>
        <translation>Schnittstellenadapter wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Please ensure this device is properly connected to the network interface:

</source>
        <translation>Bitte stellen Sie sicher, dass dieses Gerät korrekt mit der Netzwerkschnittstelle verbunden ist:

</translation>
    </message>
    <message>
        <source>%1 connecting...</source>
        <translation>%1 wird verbunden...</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Copyright (C) Tervik. All rights reserved.</source>
        <translation>Copyright (C) Tervik. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>About Selvane</source>
        <translation>Über Selvane</translation>
    </message>
    <message>
        <source>Restart Selvane</source>
        <translation>Selvane neu starten</translation>
    </message>
    <message>
        <source>Selvane could not restart. Please restart Selvane to apply the change.</source>
        <translation>Selvane konnte nicht neu gestartet werden. Bitte starten Sie Selvane neu, um die Änderung zu übernehmen.</translation>
    </message>
    <message>
        <source>Select A Video File To Open</source>
        <translation>Videodatei zum Öffnen auswählen</translation>
    </message>
    <message>
        <source>Tervik Files (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;All Files (*.*)</source>
        <translation>Tervik-Dateien (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>No Tervik Raw drives detected.</source>
        <translation>Keine Tervik-Raw-Laufwerke erkannt.</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>Hinzufügen </translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Changing network parameters may result in the loss of communications with the camera.

Are you sure you want to continue?</source>
        <translation>Das Ändern der Netzwerkparameter kann zum Verlust der Verbindung mit der Kamera führen.

Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Update Now!</source>
        <translation>Jetzt aktualisieren!</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>Verzeichnis zum Speichern des Update-Pakets auswählen</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>Vorhandene Datei überschreiben</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>Es existiert bereits eine Datei namens %1. Überschreiben?</translation>
    </message>
    <message>
        <source>Run Selvane Updater</source>
        <translation>Selvane Updater ausführen</translation>
    </message>
    <message>
        <source>Do you want to run the Selvane Updater?</source>
        <translation>Möchten Sie den Selvane Updater ausführen?</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Selvane-Update</translation>
    </message>
    <message>
        <source>Selvane does not start downloaded programs on this system.

The installer is %1.</source>
        <translation>Selvane startet auf diesem System keine heruntergeladenen Programme.

Das Installationsprogramm ist %1.</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Speicherfehler</translation>
    </message>
    <message>
        <source>Unable to determine the amount of space available.&lt;p&gt;Check to make sure your destination still exists and there is sufficient space on the drive.</source>
        <translation>Der verfügbare Speicherplatz kann nicht ermittelt werden.&lt;p&gt;Prüfen Sie, ob Ihr Ziel noch existiert und auf dem Laufwerk genügend Platz frei ist.</translation>
    </message>
    <message>
        <source>Not enough free space on device required:%1 free:%2</source>
        <translation>Nicht genügend freier Speicher auf dem Gerät, benötigt:%1 frei:%2</translation>
    </message>
    <message>
        <source>Error: %1

Please check your network connection and ensure a WiFi antenna is connected to the camera if connecting to a wireless network.

Automatically reconnecting in: </source>
        <translation>Fehler: %1

Bitte prüfen Sie Ihre Netzwerkverbindung und stellen Sie sicher, dass eine WLAN-Antenne an die Kamera angeschlossen ist, wenn Sie sich mit einem drahtlosen Netzwerk verbinden.

Automatische Neuverbindung in: </translation>
    </message>
    <message>
        <source>Save &amp;Logs to SDCard</source>
        <translation>&amp;Logs auf SD-Karte speichern</translation>
    </message>
    <message>
        <source>System Logs...</source>
        <translation>Systemprotokolle...</translation>
    </message>
    <message>
        <source>Enter Row Offset</source>
        <translation>Zeilenversatz eingeben</translation>
    </message>
    <message>
        <source>Offset [0: automatic]</source>
        <translation>Versatz [0: automatisch]</translation>
    </message>
    <message>
        <source>Enter Odd-Row Gain</source>
        <translation>Verstärkung der ungeraden Zeilen eingeben</translation>
    </message>
    <message>
        <source>Offset [0.0: automatic]</source>
        <translation>Versatz [0.0: automatisch]</translation>
    </message>
    <message>
        <source>Enter Starting Row</source>
        <translation>Startzeile eingeben</translation>
    </message>
    <message>
        <source>Starting Row</source>
        <translation>Startzeile</translation>
    </message>
</context>
<context>
    <name>MultiCamDock</name>
    <message>
        <source>User Defined Name</source>
        <translation>Benutzerdefinierter Name</translation>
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
        <translation>Mehrkamerasteuerung</translation>
    </message>
    <message>
        <source>Synchronize Clip</source>
        <translation>Clip synchronisieren</translation>
    </message>
    <message>
        <source>Synchronizes active camera clip with all selected cameras.</source>
        <translation>Synchronisiert den Clip der aktiven Kamera mit allen ausgewählten Kameras.</translation>
    </message>
    <message>
        <source>Save Videos</source>
        <translation>Videos speichern</translation>
    </message>
    <message>
        <source>Save the groups videos.</source>
        <translation>Die Videos der Gruppe speichern.</translation>
    </message>
    <message>
        <source>Lock configuration updates</source>
        <translation>Konfigurationsänderungen sperren</translation>
    </message>
    <message>
        <source>Jump To First</source>
        <translation>Zum ersten Bild</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>Zum ersten Bild der Aufnahme springen.</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>Schritt zurück</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>Ein Bild zurückgehen.</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>Rückwärts abspielen</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>Das Video rückwärts abspielen.</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>Pause/Stopp</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>Die Videowiedergabe anhalten/stoppen.</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>Vorwärts abspielen</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>Das Video abspielen.</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Schritt vor</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>Ein Bild vorgehen.</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>Zum letzten Bild</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>Zum letzten Bild der Aufnahme springen.</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>Zum Trigger springen</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>Zum Triggerbild springen.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove the camera from the list.</source>
        <translation>Die Kamera aus der Liste entfernen.</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Remove all cameras from the list.</source>
        <translation>Alle Kameras aus der Liste entfernen.</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Scharfschalten</translation>
    </message>
    <message>
        <source>Arm all the cameras to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>Alle Kameras scharfschalten, um die Aufnahme zu starten; unscharf schalten, um die Aufnahme zu beenden; Trigger aufheben, um einen Trigger abzubrechen und zum Live-Bild zurückzukehren.</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>Trigger all the cameras recording will continue until partition finishes.</source>
        <translation>Alle Kameras auslösen; die Aufnahme läuft weiter, bis die Partition voll ist.</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>Live-Modus</translation>
    </message>
    <message>
        <source>Switch all the cameras to live mode.</source>
        <translation>Alle Kameras in den Live-Modus schalten.</translation>
    </message>
    <message>
        <source>Add Current</source>
        <translation>Aktuelle hinzufügen</translation>
    </message>
    <message>
        <source>Add the current open camera.</source>
        <translation>Die aktuell geöffnete Kamera hinzufügen.</translation>
    </message>
    <message>
        <source>Add All Open</source>
        <translation>Alle geöffneten hinzufügen</translation>
    </message>
    <message>
        <source>Add all open cameras.</source>
        <translation>Alle geöffneten Kameras hinzufügen.</translation>
    </message>
    <message>
        <source>Push Configuration...</source>
        <translation>Konfiguration übertragen...</translation>
    </message>
    <message>
        <source>Select a configuration and send it to all selected cameras.</source>
        <translation>Eine Konfiguration auswählen und an alle ausgewählten Kameras senden.</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>Sichtungsmodus</translation>
    </message>
    <message>
        <source>Switch all the cameras to review mode.</source>
        <translation>Alle Kameras in den Sichtungsmodus schalten.</translation>
    </message>
    <message>
        <source>Save Videos...</source>
        <translation>Videos speichern...</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>Autospeichern aktivieren</translation>
    </message>
    <message>
        <source>Enable autosave mode</source>
        <translation>Autospeichern-Modus aktivieren</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>Hinzufügen </translation>
    </message>
    <message>
        <source>Display Using</source>
        <translation>Anzeige mit</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Andocken</translation>
    </message>
    <message>
        <source>
Unable to fully duplicate clipping range set in %1.
Please verify the clipping range applied to the following camera(s):

</source>
        <translation>
Der in %1 festgelegte Clipbereich konnte nicht vollständig übernommen werden.
Bitte prüfen Sie den Clipbereich der folgenden Kamera(s):

</translation>
    </message>
    <message>
        <source>active camera</source>
        <translation>aktive Kamera</translation>
    </message>
    <message>
        <source>The cameras of the group are being saved; wait for the save to finish.</source>
        <translation>Die Kameras der Gruppe werden gespeichert; warten Sie, bis das Speichern abgeschlossen ist.</translation>
    </message>
    <message>
        <source>MultiCamera Save</source>
        <translation>Mehrkamera-Speicherung</translation>
    </message>
    <message>
        <source>You have selected a mixture of color and monochrome cameras. You will not be able to select DNG as a save type.</source>
        <translation>Sie haben eine Mischung aus Farb- und Monochromkameras ausgewählt. DNG kann nicht als Speichertyp gewählt werden.</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>Der Download-Pfad darf nicht leer sein!</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>Konfigurationsfehler</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>Der Download-Pfad (%1) existiert nicht.</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Save Videos ended early.</source>
        <translation>Videos speichern wurde vorzeitig beendet.</translation>
    </message>
    <message>
        <source>Error saving from camera %1</source>
        <translation>Fehler beim Speichern von Kamera %1</translation>
    </message>
    <message>
        <source>The camera network is not available.</source>
        <translation>Das Kameranetzwerk ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>The camera has no save engine.</source>
        <translation>Die Kamera hat keine Speicherfunktion.</translation>
    </message>
    <message>
        <source>%1 (the camera cannot save this type)</source>
        <translation>%1 (die Kamera kann diesen Typ nicht speichern)</translation>
    </message>
    <message>
        <source>Configuration failed.</source>
        <translation>Konfiguration fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The camera does not support the range of frames specified [start: %1, end: %2 ]</source>
        <translation>Die Kamera unterstützt den angegebenen Bildbereich nicht [Anfang: %1, Ende: %2 ]</translation>
    </message>
</context>
<context>
    <name>PanelCapture</name>
    <message>
        <source>Capture Controls Panel</source>
        <translation>Bedienfeld Erfassung</translation>
    </message>
    <message>
        <source>Capture Settings are disabled while Record Controls Arm-In is enabled</source>
        <translation>Die Erfassungseinstellungen sind deaktiviert, solange in der Aufnahmesteuerung Arm-In aktiviert ist</translation>
    </message>
    <message>
        <source>Recording Mode</source>
        <translation>Aufnahmemodus</translation>
    </message>
    <message>
        <source>Enable/Disable LR mode.</source>
        <translation>LR-Modus aktivieren/deaktivieren.</translation>
    </message>
    <message>
        <source>Enable or disable LR mode on the camera.</source>
        <translation>LR-Modus der Kamera aktivieren oder deaktivieren.</translation>
    </message>
    <message>
        <source>Image Memory</source>
        <translation>Bildspeicher</translation>
    </message>
    <message>
        <source>Long Record</source>
        <translation>Langzeitaufnahme</translation>
    </message>
    <message>
        <source>Pyrel LR</source>
        <translation>Pyrel LR</translation>
    </message>
    <message>
        <source>LR Capture Mode</source>
        <translation>LR-Erfassungsmodus</translation>
    </message>
    <message>
        <source>Basic LR Mode</source>
        <translation>LR-Basismodus</translation>
    </message>
    <message>
        <source>Basic LR mode captures video directly to the SSD.</source>
        <translation>Der LR-Basismodus nimmt Video direkt auf die SSD auf.</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>Quovan:</source>
        <translation>Quovan:</translation>
    </message>
    <message>
        <source>ROC LR Mode</source>
        <translation>ROC-LR-Modus</translation>
    </message>
    <message>
        <source>Record On Command allows you to start and stop recording via the Trigger.</source>
        <translation>Mit „Record On Command“ können Sie die Aufnahme über den Trigger starten und stoppen.</translation>
    </message>
    <message>
        <source>ROC</source>
        <translation>ROC</translation>
    </message>
    <message>
        <source>BROC LR Mode</source>
        <translation>BROC-LR-Modus</translation>
    </message>
    <message>
        <source>Burst Record On Command records a pre-defined number of frames on each Trigger.</source>
        <translation>„Burst Record On Command“ nimmt bei jedem Trigger eine festgelegte Anzahl von Bildern auf.</translation>
    </message>
    <message>
        <source>BROC</source>
        <translation>BROC</translation>
    </message>
    <message>
        <source>Burst (frames):</source>
        <translation>Serie (Bilder):</translation>
    </message>
    <message>
        <source>BROC length</source>
        <translation>BROC-Länge</translation>
    </message>
    <message>
        <source>The number of frames to record in BROC LR mode.</source>
        <translation>Anzahl der Bilder, die im BROC-LR-Modus aufgenommen werden.</translation>
    </message>
    <message>
        <source>Burst (time):</source>
        <translation>Serie (Zeit):</translation>
    </message>
    <message>
        <source>0.000</source>
        <translation>0.000</translation>
    </message>
    <message>
        <source>Duration of burst.</source>
        <translation>Dauer der Serie.</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Pyrel LR Save Device</source>
        <translation>Pyrel-LR-Speichergerät</translation>
    </message>
    <message>
        <source>Session Recording Capacity</source>
        <translation>Aufnahmekapazität der Sitzung</translation>
    </message>
    <message>
        <source>GBytes</source>
        <translation>GByte</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Bilder:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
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
        <translation>***MÖGLICHER DATENVERLUST***
Das Verlassen des Langzeitaufnahmemodus löscht alle Langzeitaufnahmen dauerhaft. </translation>
    </message>
    <message>
        <source>It also requires a separate step to reformat the storage device.

</source>
        <translation>Außerdem muss das Speichergerät in einem separaten Schritt neu formatiert werden.

</translation>
    </message>
    <message>
        <source>Select "OK" to exit Long Recording Mode discarding data.
Select "Cancel" to remain in Long Recording Mode protecting data.</source>
        <translation>„OK“ wählen, um den Langzeitaufnahmemodus zu verlassen und die Daten zu verwerfen.
„Abbrechen“ wählen, um im Langzeitaufnahmemodus zu bleiben und die Daten zu schützen.</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
Long Recording Mode will permanently delete the following

</source>
        <translation>***MÖGLICHER DATENVERLUST***
Der Langzeitaufnahmemodus löscht Folgendes dauerhaft

</translation>
    </message>
    <message>
        <source>- %1: all saved image stacks, videos and capture files.

</source>
        <translation>- %1: alle gespeicherten Bildstapel, Videos und Aufnahmedateien.

</translation>
    </message>
    <message>
        <source>Select "OK" to proceed into Long Recording Mode.
Select "Cancel" to remain in current recording mode protecting data.</source>
        <translation>„OK“ wählen, um in den Langzeitaufnahmemodus zu wechseln.
„Abbrechen“ wählen, um im aktuellen Aufnahmemodus zu bleiben und die Daten zu schützen.</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
PyrelLR will permanently delete Image Memory </source>
        <translation>***MÖGLICHER DATENVERLUST***
PyrelLR löscht dauerhaft den Bildspeicher </translation>
    </message>
    <message>
        <source>Select "OK" to proceed into PyrelLR Mode.
Select "Cancel" to remain in image memory mode protecting data.</source>
        <translation>„OK“ wählen, um in den PyrelLR-Modus zu wechseln.
„Abbrechen“ wählen, um im Bildspeichermodus zu bleiben und die Daten zu schützen.</translation>
    </message>
    <message>
        <source>Camcorder and LR Burst modes append recordings onto the SSD, but LR Basic mode uses the entire drive.&lt;p&gt;If you change modes, the next recording will overwrite any existing data on the SSD!&lt;p&gt;Are you sure you want to change the mode?</source>
        <translation>Die Modi Camcorder und LR-Serie hängen Aufnahmen auf der SSD an, der LR-Basismodus belegt jedoch das gesamte Laufwerk.&lt;p&gt;Wenn Sie den Modus wechseln, überschreibt die nächste Aufnahme alle vorhandenen Daten auf der SSD!&lt;p&gt;Möchten Sie den Modus wirklich wechseln?</translation>
    </message>
    <message>
        <source>Changing the session length will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the session length?</source>
        <translation>Das Ändern der Sitzungslänge führt zum unwiederbringlichen Verlust aller nicht gespeicherten Videos.&lt;p&gt;Möchten Sie die Sitzungslänge wirklich ändern?</translation>
    </message>
    <message>
        <source>Capture Mode Change</source>
        <translation>Wechsel des Erfassungsmodus</translation>
    </message>
    <message>
        <source>Switching Mode</source>
        <translation>Modus wird gewechselt</translation>
    </message>
    <message>
        <source>Unable to switch, camera reports: </source>
        <translation>Wechsel nicht möglich, die Kamera meldet: </translation>
    </message>
    <message>
        <source>SDcard %1GB</source>
        <translation>SD-Karte %1GB</translation>
    </message>
    <message>
        <source> [%1GB]</source>
        <translation> [%1GB]</translation>
    </message>
    <message>
        <source>SSD %1GB [Internal]</source>
        <translation>SSD %1GB [Intern]</translation>
    </message>
    <message>
        <source>SSD %1GB [External]</source>
        <translation>SSD %1GB [Extern]</translation>
    </message>
    <message>
        <source> [%1GB] [Internal]</source>
        <translation> [%1GB] [Intern]</translation>
    </message>
    <message>
        <source> [%1GB] [External]</source>
        <translation> [%1GB] [Extern]</translation>
    </message>
    <message>
        <source>USB %1GB</source>
        <translation>USB %1GB</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>Die Kamera hat einen Fehler gemeldet:
%1 (%2)</translation>
    </message>
    <message>
        <source>Save operations have completed.</source>
        <translation>Die Speichervorgänge sind abgeschlossen.</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>LR Mode</source>
        <translation>LR-Modus</translation>
    </message>
    <message>
        <source>Saving Log Files</source>
        <translation>Protokolldateien werden gespeichert</translation>
    </message>
    <message>
        <source>Choose a mounted device for the camera's log files first.</source>
        <translation>Wählen Sie zuerst ein eingebundenes Gerät für die Protokolldateien der Kamera.</translation>
    </message>
    <message>
        <source>This process can take awhile, and youn
cannot stop it.

If you close this message box,
the operation will continue in the background.</source>
        <translation>Dieser Vorgang kann eine Weile dauern und
kann nicht abgebrochen werden.

Wenn Sie dieses Meldungsfenster schließen,
wird der Vorgang im Hintergrund fortgesetzt.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recording.
</source>
        <translation>- Bildspeicher: mit %1 nicht gespeicherten Clip.
</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recordings.
</source>
        <translation>- Bildspeicher: mit %1 nicht gespeicherten Clips.
</translation>
    </message>
    <message>
        <source>containing %1 unsaved recording.

</source>
        <translation>mit %1 nicht gespeicherten Clip.

</translation>
    </message>
    <message>
        <source>containing %1 unsaved recordings.

</source>
        <translation>mit %1 nicht gespeicherten Clips.

</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD-Karte</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB-Stick</translation>
    </message>
</context>
<context>
    <name>PanelDisplay</name>
    <message>
        <source>Display Controls Panel</source>
        <translation>Bedienfeld Anzeige</translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation>HDMI:</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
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
        <translation>(ROI überschreitet 1080P!)</translation>
    </message>
    <message>
        <source>Light and Color Settings</source>
        <translation>Licht- und Farbeinstellungen</translation>
    </message>
    <message>
        <source>Auto White Balance</source>
        <translation>Automatischer Weißabgleich</translation>
    </message>
    <message>
        <source>White Balance:</source>
        <translation>Weißabgleich:</translation>
    </message>
    <message>
        <source>Daylight (5600K)</source>
        <translation>Tageslicht (5600K)</translation>
    </message>
    <message>
        <source>Tungsten (3200K)</source>
        <translation>Kunstlicht (3200K)</translation>
    </message>
    <message>
        <source>Fluorescent (4100K)</source>
        <translation>Leuchtstofflampe (4100K)</translation>
    </message>
    <message>
        <source>Normal (1:1:1)</source>
        <translation>Normal (1:1:1)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>Gamma:</source>
        <translation>Gamma:</translation>
    </message>
    <message>
        <source>Red:</source>
        <translation>Rot:</translation>
    </message>
    <message>
        <source>Green:</source>
        <translation>Grün:</translation>
    </message>
    <message>
        <source>Blue:</source>
        <translation>Blau:</translation>
    </message>
    <message>
        <source>Use Curves</source>
        <translation>Kurven verwenden</translation>
    </message>
    <message>
        <source>Curve not in use</source>
        <translation>Kurve nicht in Verwendung</translation>
    </message>
    <message>
        <source>Assistants</source>
        <translation>Assistenten</translation>
    </message>
    <message>
        <source>Colorize Saturated Pixels</source>
        <translation>Gesättigte Pixel einfärben</translation>
    </message>
    <message>
        <source>Pick Color</source>
        <translation>Farbe aufnehmen</translation>
    </message>
    <message>
        <source>Focus Assist</source>
        <translation>Fokushilfe</translation>
    </message>
    <message>
        <source>Reset Light and Color Settings</source>
        <translation>Licht- und Farbeinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>the camera is busy</source>
        <translation>die Kamera ist beschäftigt</translation>
    </message>
    <message>
        <source>no status recorded</source>
        <translation>kein Status aufgezeichnet</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>%1 did not take display register 0x%2: %3</source>
        <translation>%1 hat das Anzeigeregister 0x%2 nicht übernommen: %3</translation>
    </message>
    <message>
        <source>No curve selected.</source>
        <translation>Keine Kurve ausgewählt.</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Farbe auswählen</translation>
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
        <translation>Bedienfeld Objektiv</translation>
    </message>
    <message>
        <source>&lt;No Lens Detected&gt;</source>
        <translation>&lt;Kein Objektiv erkannt&gt;</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Ein/Aus</translation>
    </message>
    <message>
        <source>Aperture:</source>
        <translation>Blende:</translation>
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
        <translation>Fokus [AF]:</translation>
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
        <translation>Schrittweite Fokus[AF]</translation>
    </message>
    <message>
        <source>Adjusts step amount for each [N] or [F] change to Focus[AF].</source>
        <translation>Legt die Schrittweite jeder [N]- oder [F]-Änderung des Fokus[AF] fest.</translation>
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
        <translation>Fokus [MF]:</translation>
    </message>
    <message>
        <source>Lens control disabled</source>
        <translation>Objektivsteuerung deaktiviert</translation>
    </message>
    <message>
        <source>Acquiring lens information...</source>
        <translation>Objektivinformationen werden abgerufen...</translation>
    </message>
    <message>
        <source>No lens detected</source>
        <translation>Kein Objektiv erkannt</translation>
    </message>
    <message>
        <source>Waiting for power</source>
        <translation>Warte auf Stromversorgung</translation>
    </message>
    <message>
        <source>Unknown lens detected</source>
        <translation>Unbekanntes Objektiv erkannt</translation>
    </message>
</context>
<context>
    <name>PanelRecControls</name>
    <message>
        <source>Recording Controls Panel</source>
        <translation>Bedienfeld Aufnahmesteuerung</translation>
    </message>
    <message>
        <source>Trigger Frame Management %</source>
        <translation>Triggerbild-Verwaltung %</translation>
    </message>
    <message>
        <source>Use Percent</source>
        <translation>Prozent verwenden</translation>
    </message>
    <message>
        <source>Use Frames</source>
        <translation>Bilder verwenden</translation>
    </message>
    <message>
        <source>Before Trigger</source>
        <translation>Vor dem Trigger</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>After Trigger</source>
        <translation>Nach dem Trigger</translation>
    </message>
    <message>
        <source>Image Trigger</source>
        <translation>Bildtrigger</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Mark Only</source>
        <translation>Nur markieren</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>% Change</source>
        <translation>% Änderung</translation>
    </message>
    <message>
        <source>% Area</source>
        <translation>% Fläche</translation>
    </message>
    <message>
        <source>Reference Frame Interval:</source>
        <translation>Referenzbild-Intervall:</translation>
    </message>
    <message>
        <source>Time Trigger</source>
        <translation>Zeittrigger</translation>
    </message>
    <message>
        <source>Hours:</source>
        <translation>Stunden:</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <translation>Minuten:</translation>
    </message>
    <message>
        <source>Seconds:</source>
        <translation>Sekunden:</translation>
    </message>
    <message>
        <source>Next:</source>
        <translation>Nächster:</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Enable IRIG</source>
        <translation>IRIG aktivieren</translation>
    </message>
    <message>
        <source>Use Year</source>
        <translation>Jahr verwenden</translation>
    </message>
    <message>
        <source>Trigger In</source>
        <translation>Trigger-Eingang</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>Fallende Flanke</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>Steigende Flanke</translation>
    </message>
    <message>
        <source>Trigger Out</source>
        <translation>Trigger-Ausgang</translation>
    </message>
    <message>
        <source>Pass Thru</source>
        <translation>Durchreichen</translation>
    </message>
    <message>
        <source>Invert Signal</source>
        <translation>Signal invertieren</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation>Aktiv Low</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>Aktiv High</translation>
    </message>
    <message>
        <source>Pulse Width (ms):</source>
        <translation>Impulsbreite (ms):</translation>
    </message>
    <message>
        <source>Sync In</source>
        <translation>Sync-Eingang</translation>
    </message>
    <message>
        <source>Per Frame</source>
        <translation>Pro Bild</translation>
    </message>
    <message>
        <source>Per Second</source>
        <translation>Pro Sekunde</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>Verzögerung:</translation>
    </message>
    <message>
        <source>Sync-in Pulse Rate:</source>
        <translation>Sync-In-Impulsrate:</translation>
    </message>
    <message>
        <source>Value Goes Here</source>
        <translation>Wert hier</translation>
    </message>
    <message>
        <source>Rate Divisor:</source>
        <translation>Ratenteiler:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate:</source>
        <translation>Erwartete Impulsrate:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate was set too high and has been limited to X</source>
        <translation>Die erwartete Impulsrate war zu hoch eingestellt und wurde auf X begrenzt</translation>
    </message>
    <message>
        <source>(Max: 2500)</source>
        <translation>(Max.: 2500)</translation>
    </message>
    <message>
        <source>Sync Out</source>
        <translation>Sync-Ausgang</translation>
    </message>
    <message>
        <source>Invert Signals</source>
        <translation>Signale invertieren</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>Verschluss</translation>
    </message>
    <message>
        <source>Duty Cycle</source>
        <translation>Tastverhältnis</translation>
    </message>
    <message>
        <source>Arm In</source>
        <translation>Arm-Eingang</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Flanke</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Falling/Low</source>
        <translation>Fallend/Low</translation>
    </message>
    <message>
        <source>Rising/High</source>
        <translation>Steigend/High</translation>
    </message>
    <message>
        <source>Discard Unsaved Images</source>
        <translation>Nicht gespeicherte Bilder verwerfen</translation>
    </message>
    <message>
        <source>Arm Out</source>
        <translation>Arm-Ausgang</translation>
    </message>
    <message>
        <source>Pulse Width (ms)</source>
        <translation>Impulsbreite (ms)</translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation>Wird gelesen...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Getrennt...</translation>
    </message>
    <message>
        <source>Enable Failed</source>
        <translation>Aktivieren fehlgeschlagen</translation>
    </message>
    <message>
        <source>There are no channels available. Please release a channel and try again.</source>
        <translation>Es sind keine Kanäle verfügbar. Bitte geben Sie einen Kanal frei und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Expected Pulse Rate too high for Maximum Framerate </source>
        <translation>Erwartete Impulsrate zu hoch für maximale Bildrate </translation>
    </message>
    <message>
        <source>Calculated Rate: %1 </source>
        <translation>Berechnete Rate: %1 </translation>
    </message>
    <message>
        <source>Maximum Framerate: %1 </source>
        <translation>Maximale Bildrate: %1 </translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>No Signal</source>
        <translation>Kein Signal</translation>
    </message>
    <message>
        <source>Trigger In Frames</source>
        <translation>Trigger in Bildern</translation>
    </message>
    <message>
        <source>Trigger In %</source>
        <translation>Trigger in %</translation>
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
        <translation>Triggerposition (%1)</translation>
    </message>
    <message>
        <source>IRIG control (%1)</source>
        <translation>IRIG-Steuerung (%1)</translation>
    </message>
    <message>
        <source>expected pulse rate (%1)</source>
        <translation>erwartete Impulsrate (%1)</translation>
    </message>
    <message>
        <source>frame rate (%1)</source>
        <translation>Bildrate (%1)</translation>
    </message>
    <message>
        <source>exposure (%1)</source>
        <translation>Belichtung (%1)</translation>
    </message>
    <message>
        <source>sync-in control (%1)</source>
        <translation>Sync-In-Steuerung (%1)</translation>
    </message>
    <message>
        <source>sync-out control (%1)</source>
        <translation>Sync-Out-Steuerung (%1)</translation>
    </message>
    <message>
        <source>sync-in edge (%1)</source>
        <translation>Sync-In-Flanke (%1)</translation>
    </message>
    <message>
        <source>trigger-in edge (%1)</source>
        <translation>Trigger-In-Flanke (%1)</translation>
    </message>
    <message>
        <source>trigger-in control (%1)</source>
        <translation>Trigger-In-Steuerung (%1)</translation>
    </message>
    <message>
        <source>arm-in control (%1)</source>
        <translation>Arm-In-Steuerung (%1)</translation>
    </message>
    <message>
        <source>arm-in signal type (%1)</source>
        <translation>Arm-In-Signaltyp (%1)</translation>
    </message>
    <message>
        <source>arm-out control (%1)</source>
        <translation>Arm-Out-Steuerung (%1)</translation>
    </message>
    <message>
        <source>trigger-out control (%1)</source>
        <translation>Trigger-Out-Steuerung (%1)</translation>
    </message>
    <message>
        <source>I/O options (%1)</source>
        <translation>E/A-Optionen (%1)</translation>
    </message>
    <message>
        <source>register %1</source>
        <translation>Register %1</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 hat %2 abgelehnt (%3)</translation>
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
        <translation>Pro Sek.</translation>
    </message>
</context>
<context>
    <name>PanelRecSettings</name>
    <message>
        <source>Record Settings Panel</source>
        <translation>Bedienfeld Aufnahmeeinstellungen</translation>
    </message>
    <message>
        <source>ROI Settings</source>
        <translation>ROI-Einstellungen</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>The width of the recording, in pixels.</source>
        <translation>Die Breite der Aufnahme in Pixeln.</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>The height of the recording, in pixels.</source>
        <translation>Die Höhe der Aufnahme in Pixeln.</translation>
    </message>
    <message>
        <source>Frame Aspect Ratio:</source>
        <translation>Bildseitenverhältnis:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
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
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentrieren</translation>
    </message>
    <message>
        <source>Offset X:</source>
        <translation>Versatz X:</translation>
    </message>
    <message>
        <source>Offset Y:</source>
        <translation>Versatz Y:</translation>
    </message>
    <message>
        <source>Frame Time</source>
        <translation>Bildzeit</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>Bildrate (FPS)</translation>
    </message>
    <message>
        <source>Session Information</source>
        <translation>Sitzungsinformationen</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Bilder:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>MB/sec</source>
        <translation>MB/s</translation>
    </message>
    <message>
        <source>Shutter Settings (uSec)</source>
        <translation>Verschlusseinstellungen (µs)</translation>
    </message>
    <message>
        <source>Shutter Speed:</source>
        <translation>Verschlusszeit:</translation>
    </message>
    <message>
        <source>Track Window</source>
        <translation>Verfolgungsfenster</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Low Light</source>
        <translation>Schwachlicht</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>Bin &amp; Sample</source>
        <translation>Binning &amp; Sampling</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <translation>Bittiefe</translation>
    </message>
    <message>
        <source>FPN</source>
        <translation>FPN</translation>
    </message>
    <message>
        <source>Fixed Pattern Noise correction</source>
        <translation>Korrektur des Festmusterrauschens</translation>
    </message>
    <message>
        <source>The Fixed Pattern Noise correcction method. A '*' means the camera is uncalibrated.</source>
        <translation>Methode zur Korrektur des Festmusterrauschens (FPN). Ein „*“ bedeutet, dass die Kamera nicht kalibriert ist.</translation>
    </message>
    <message>
        <source>The bit depth you selected will not work with the currently specified ROI.&lt;p&gt;Are you sure you want to change the bit depth?</source>
        <translation>Die gewählte Bittiefe funktioniert nicht mit der aktuell festgelegten ROI.&lt;p&gt;Möchten Sie die Bittiefe wirklich ändern?</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>offset X</source>
        <translation>Versatz X</translation>
    </message>
    <message>
        <source>offset Y</source>
        <translation>Versatz Y</translation>
    </message>
    <message>
        <source>frame rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>shutter speed</source>
        <translation>Verschlusszeit</translation>
    </message>
    <message>
        <source>bit depth</source>
        <translation>Bittiefe</translation>
    </message>
    <message>
        <source>bin &amp; sample</source>
        <translation>Binning &amp; Sampling</translation>
    </message>
    <message>
        <source>low light</source>
        <translation>Schwachlicht</translation>
    </message>
    <message>
        <source>low-light shutter speed</source>
        <translation>Schwachlicht-Verschlusszeit</translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>Versatz X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>Versatz Y</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>Shutter speed</source>
        <translation>Verschlusszeit</translation>
    </message>
    <message>
        <source>Changing the ROI or frame rate will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the ROI or frame rate?</source>
        <translation>Das Ändern der ROI oder der Bildrate führt zum unwiederbringlichen Verlust aller nicht gespeicherten Videos.&lt;p&gt;Möchten Sie die ROI oder die Bildrate wirklich ändern?</translation>
    </message>
    <message>
        <source>ROI exceeds 1080P, HDMI disabled!</source>
        <translation>ROI überschreitet 1080P, HDMI deaktiviert!</translation>
    </message>
    <message>
        <source>%1 is busy: no recording setting was written.</source>
        <translation>%1 ist beschäftigt: Es wurde keine Aufnahmeeinstellung geschrieben.</translation>
    </message>
    <message>
        <source>%1 is busy: the recording settings were not all written.</source>
        <translation>%1 ist beschäftigt: Es wurden nicht alle Aufnahmeeinstellungen geschrieben.</translation>
    </message>
    <message>
        <source>%1 is busy: the %2 was not written.</source>
        <translation>%1 ist beschäftigt: %2 wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 hat %2 abgelehnt (%3)</translation>
    </message>
    <message>
        <source>%1 did not answer the %2 write three times: the recording settings were not all written.</source>
        <translation>%1 hat dreimal nicht auf das Schreiben von %2 geantwortet: Es wurden nicht alle Aufnahmeeinstellungen geschrieben.</translation>
    </message>
    <message>
        <source>Time: %1 mSec</source>
        <translation>Zeit: %1 ms</translation>
    </message>
    <message>
        <source>Exposure tracking is off: place the track window on the region to hold, then check Enable.</source>
        <translation>Die Belichtungsnachführung ist aus: Platzieren Sie das Verfolgungsfenster auf dem zu haltenden Bereich und aktivieren Sie dann „Aktivieren“.</translation>
    </message>
    <message>
        <source>10 Bits</source>
        <translation>10 Bit</translation>
    </message>
    <message>
        <source>Upper 8 Bits</source>
        <translation>Obere 8 Bit</translation>
    </message>
    <message>
        <source>Middle 8 Bits</source>
        <translation>Mittlere 8 Bit</translation>
    </message>
    <message>
        <source>Lower 8 Bits</source>
        <translation>Untere 8 Bit</translation>
    </message>
    <message>
        <source>12 Bits [12:1]</source>
        <translation>12 Bit [12:1]</translation>
    </message>
    <message>
        <source>10 Bits [12:3]</source>
        <translation>10 Bit [12:3]</translation>
    </message>
    <message>
        <source>8 Bits [12:5]</source>
        <translation>8 Bit [12:5]</translation>
    </message>
    <message>
        <source>10 Bits [11:2]</source>
        <translation>10 Bit [11:2]</translation>
    </message>
    <message>
        <source>8 Bits [11:4]</source>
        <translation>8 Bit [11:4]</translation>
    </message>
    <message>
        <source>10 Bits [10:1]</source>
        <translation>10 Bit [10:1]</translation>
    </message>
    <message>
        <source>8 Bits [10:3]</source>
        <translation>8 Bit [10:3]</translation>
    </message>
    <message>
        <source>8 Bits [9:2]</source>
        <translation>8 Bit [9:2]</translation>
    </message>
    <message>
        <source>8 Bits [8:1]</source>
        <translation>8 Bit [8:1]</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>2X Binning</source>
        <translation>2X-Binning</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>4X-Binning</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>2X-Subsampling</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>4X-Subsampling</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>2X-Bin. &amp; 2X-Sub.</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4 in steps of %5.</source>
        <translation>%1 %2 ist nicht zulässig: Die Kamera akzeptiert %3 bis %4 in Schritten von %5.</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4.</source>
        <translation>%1 %2 ist nicht zulässig: Die Kamera akzeptiert %3 bis %4.</translation>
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
        <translation>Temperatur Bauteilseite:</translation>
    </message>
    <message>
        <source>Imager Side Temperature:</source>
        <translation>Temperatur Sensorseite:</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Register:</source>
        <translation>Register:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Wert:</translation>
    </message>
    <message>
        <source>Using IP Addr: %1</source>
        <translation>Verwendete IP-Adresse: %1</translation>
    </message>
    <message>
        <source>Register address is empty!</source>
        <translation>Die Registeradresse ist leer!</translation>
    </message>
    <message>
        <source>Register value is empty!</source>
        <translation>Der Registerwert ist leer!</translation>
    </message>
    <message>
        <source>Register address is not a hexadecimal number of at most 8 digits.</source>
        <translation>Die Registeradresse ist keine Hexadezimalzahl mit höchstens 8 Stellen.</translation>
    </message>
    <message>
        <source>Register value is not a hexadecimal number of at most 8 digits.</source>
        <translation>Der Registerwert ist keine Hexadezimalzahl mit höchstens 8 Stellen.</translation>
    </message>
    <message>
        <source>No IP address!</source>
        <translation>Keine IP-Adresse!</translation>
    </message>
    <message>
        <source>start_read_reg() failed: %1</source>
        <translation>start_read_reg() fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>start_write_reg() failed: %1</source>
        <translation>start_write_reg() fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Write of register 0x%1 got no answer.</source>
        <translation>Das Schreiben von Register 0x%1 blieb ohne Antwort.</translation>
    </message>
    <message>
        <source>Write error = %1</source>
        <translation>Schreibfehler = %1</translation>
    </message>
    <message>
        <source>Write completed successfully!</source>
        <translation>Schreiben erfolgreich abgeschlossen!</translation>
    </message>
    <message>
        <source>Read of register 0x%1 failed.</source>
        <translation>Das Lesen von Register 0x%1 ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The reply holds no value.</source>
        <translation>Die Antwort enthält keinen Wert.</translation>
    </message>
    <message>
        <source>Read completed; the value typed meanwhile was kept.</source>
        <translation>Lesen abgeschlossen; der inzwischen eingegebene Wert wurde beibehalten.</translation>
    </message>
    <message>
        <source>Read completed successfully!</source>
        <translation>Lesen erfolgreich abgeschlossen!</translation>
    </message>
</context>
<context>
    <name>PlaybackCap</name>
    <message>
        <source>CapId:%1 Unverified</source>
        <translation>CapId:%1 nicht verifiziert</translation>
    </message>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>Metadaten werden gesammelt...</translation>
    </message>
    <message>
        <source>CAP File</source>
        <translation>CAP-Datei</translation>
    </message>
    <message>
        <source>No images were found in the CAP file: %1</source>
        <translation>In der CAP-Datei wurden keine Bilder gefunden: %1</translation>
    </message>
</context>
<context>
    <name>PlaybackMDI</name>
    <message>
        <source>Cannot find file '%1'.</source>
        <translation>Datei „%1“ nicht gefunden.</translation>
    </message>
    <message>
        <source>The video '%1' is incomplete and cannot be opened.</source>
        <translation>Das Video „%1“ ist unvollständig und kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>File '%1' is not supported.</source>
        <translation>Datei „%1“ wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Unable to validate the video file %1</source>
        <translation>Die Videodatei %1 kann nicht validiert werden</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>Verarbeitung der Ereignismarker</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>Suche abbrechen</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>Die maximale Anzahl an Ereignismarkern wurde überschritten.
Bitte verfeinern Sie Ihre Kriterien oder überprüfen Sie Ihren Hardwareaufbau.</translation>
    </message>
    <message>
        <source>Unable to save without partition metadata.</source>
        <translation>Speichern ohne Partitionsmetadaten nicht möglich.</translation>
    </message>
    <message>
        <source>Unable to save during playback</source>
        <translation>Speichern während der Wiedergabe nicht möglich</translation>
    </message>
    <message>
        <source>Saving </source>
        <translation>Speichere </translation>
    </message>
    <message>
        <source> Video</source>
        <translation> Video</translation>
    </message>
    <message>
        <source>Frame read error.</source>
        <translation>Fehler beim Lesen des Bildes.</translation>
    </message>
    <message>
        <source>Frame transcoding error.</source>
        <translation>Fehler beim Transkodieren des Bildes.</translation>
    </message>
    <message>
        <source>Save to stream error.</source>
        <translation>Fehler beim Speichern in den Stream.</translation>
    </message>
    <message>
        <source>Saving error has occurred </source>
        <translation>Beim Speichern ist ein Fehler aufgetreten </translation>
    </message>
    <message>
        <source>[frame=%1 %2]</source>
        <translation>[Bild=%1 %2]</translation>
    </message>
    <message>
        <source>Loading image:</source>
        <translation>Bild wird geladen:</translation>
    </message>
    <message>
        <source>Reading image:</source>
        <translation>Bild wird gelesen:</translation>
    </message>
    <message>
        <source>Preparation to read frame failed.</source>
        <translation>Vorbereitung zum Lesen des Bildes fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Frame image loading error.</source>
        <translation>Fehler beim Laden des Bildes.</translation>
    </message>
    <message>
        <source>Error Saving File</source>
        <translation>Fehler beim Speichern der Datei</translation>
    </message>
</context>
<context>
    <name>PlaybackMetaInfo</name>
    <message>
        <source>Meta Info</source>
        <translation>Meta-Info</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>No per frame metadata</source>
        <translation>Keine bildbezogenen Metadaten</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Intern</translation>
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
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Time:%1 Markers:%2%3%4%5%6%7 IRIG:%8 Sync:%9 Time:%10</source>
        <translation>Zeit:%1 Marker:%2%3%4%5%6%7 IRIG:%8 Sync:%9 Zeit:%10</translation>
    </message>
</context>
<context>
    <name>PlaybackRawMDI</name>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>Metadaten werden gesammelt...</translation>
    </message>
</context>
<context>
    <name>PollDlg</name>
    <message>
        <source>Polling Period</source>
        <translation>Abfrageintervall</translation>
    </message>
    <message>
        <source>Specify polling period [sec]:</source>
        <translation>Abfrageintervall angeben [s]:</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please check external I/O connections and configuration.</source>
        <translation>Bitte prüfen Sie die externen E/A-Verbindungen und die Konfiguration.</translation>
    </message>
</context>
<context>
    <name>RestartConfirmDlg</name>
    <message>
        <source>Restart Selvane?</source>
        <translation>Selvane neu starten?</translation>
    </message>
    <message>
        <source>Restart Selvane to apply UI changes?</source>
        <translation>Selvane neu starten, um die Änderungen der Oberfläche zu übernehmen?</translation>
    </message>
</context>
<context>
    <name>SVPanelWidget</name>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>%1 refused register 0x%2: %3</source>
        <translation>%1 hat Register 0x%2 abgelehnt: %3</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>Save Video</source>
        <translation>Video speichern</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>Speichern in:</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Gerät</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>&amp;Pfad</translation>
    </message>
    <message>
        <source>..</source>
        <translation>..</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>Kameranamen verwenden</translation>
    </message>
    <message>
        <source>Merge Overlays</source>
        <translation>Overlays zusammenführen</translation>
    </message>
    <message>
        <source>Create:</source>
        <translation>Erstellen:</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>Save metadata as XML</source>
        <translation>Metadaten als XML speichern</translation>
    </message>
    <message>
        <source>CFG</source>
        <translation>CFG</translation>
    </message>
    <message>
        <source>Save Xcitex configuration</source>
        <translation>Xcitex-Konfiguration speichern</translation>
    </message>
    <message>
        <source>PM</source>
        <translation>PM</translation>
    </message>
    <message>
        <source>Save Per-frame Metadata</source>
        <translation>Bildbezogene Metadaten speichern</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>Tag-Bezeichnung verwenden</translation>
    </message>
    <message>
        <source>Add Comment</source>
        <translation>Kommentar hinzufügen</translation>
    </message>
    <message>
        <source>Use Camera's Clip Range</source>
        <translation>Clipbereich der Kamera verwenden</translation>
    </message>
    <message>
        <source>Use the clip range specific to each camera in the group.</source>
        <translation>Den Clipbereich der jeweiligen Kamera der Gruppe verwenden.</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Anfang:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>Speichertyp:</translation>
    </message>
    <message>
        <source>fps</source>
        <translation>fps</translation>
    </message>
    <message>
        <source>Save Options</source>
        <translation>Speicheroptionen</translation>
    </message>
    <message>
        <source>Image Format:</source>
        <translation>Bildformat:</translation>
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
        <translation>JPEG-Qualität:</translation>
    </message>
    <message>
        <source>Raw (unprocessed)</source>
        <translation>Raw (unbearbeitet)</translation>
    </message>
    <message>
        <source>H.264 Options</source>
        <translation>H.264-Optionen</translation>
    </message>
    <message>
        <source>Frame Quality:</source>
        <translation>Bildqualität:</translation>
    </message>
    <message>
        <source>Selects frame quality of h.264 encoded video.</source>
        <translation>Wählt die Bildqualität des H.264-kodierten Videos.</translation>
    </message>
    <message>
        <source>Compression Speed: </source>
        <translation>Komprimierungsgeschwindigkeit: </translation>
    </message>
    <message>
        <source>Selects compression speed for h.264 encoder.</source>
        <translation>Wählt die Komprimierungsgeschwindigkeit des H.264-Encoders.</translation>
    </message>
    <message>
        <source>Super Fast</source>
        <translation>Superschnell</translation>
    </message>
    <message>
        <source>Use All Key Frames</source>
        <translation>Nur Keyframes verwenden</translation>
    </message>
    <message>
        <source>If enabled makes every frame a keyframe.</source>
        <translation>Wenn aktiviert, wird jedes Bild zum Keyframe.</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>Autospeichern deaktivieren</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>Vollständiger Pfad: </translation>
    </message>
    <message>
        <source>JPG Stack</source>
        <translation>JPG-Stapel</translation>
    </message>
    <message>
        <source>BMP Stack</source>
        <translation>BMP-Stapel</translation>
    </message>
    <message>
        <source>TIF Stack</source>
        <translation>TIF-Stapel</translation>
    </message>
    <message>
        <source>DNG Stack</source>
        <translation>DNG-Stapel</translation>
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
        <translation>CAP (Partition)</translation>
    </message>
    <message>
        <source>DUZ Packed</source>
        <translation>DUZ gepackt</translation>
    </message>
    <message>
        <source>Autosave Settings</source>
        <translation>Autospeichern-Einstellungen</translation>
    </message>
    <message>
        <source> (%1 cameras selected)</source>
        <translation> (%1 Kameras ausgewählt)</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>Verzeichnis zum Speichern der Dateien auswählen</translation>
    </message>
    <message>
        <source>Please enter the full path of the folder to save to.</source>
        <translation>Bitte geben Sie den vollständigen Pfad des Zielordners ein.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>Unable to create the folder %1.</source>
        <translation>Der Ordner %1 kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Save Folder</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Full Comment(inside quotes): "%1"</source>
        <translation>Vollständiger Kommentar (in Anführungszeichen): „%1“</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Very Fast</source>
        <translation>Sehr schnell</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD-Karte</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB-Stick</translation>
    </message>
</context>
<context>
    <name>SaveSnapshot</name>
    <message>
        <source>Save Snapshot</source>
        <translation>Schnappschuss speichern</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>Speichern in:</translation>
    </message>
    <message>
        <source>SS&amp;D</source>
        <translation>SS&amp;D</translation>
    </message>
    <message>
        <source>SD&amp;Card</source>
        <translation>SD-&amp;Karte</translation>
    </message>
    <message>
        <source>&amp;USB</source>
        <translation>&amp;USB</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>&amp;Pfad</translation>
    </message>
    <message>
        <source>Camera Options</source>
        <translation>Kameraoptionen</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>Kameranamen verwenden</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>Tag-Bezeichnung verwenden</translation>
    </message>
    <message>
        <source>The error code is: %1 (%2)</source>
        <translation>Der Fehlercode lautet: %1 (%2)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot.</source>
        <translation>Der Schnappschuss kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Select A Directory and Filename to save the snapshot image.</source>
        <translation>Verzeichnis und Dateinamen zum Speichern des Schnappschusses auswählen.</translation>
    </message>
    <message>
        <source>Images (*.jpg)</source>
        <translation>Bilder (*.jpg)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot to '%1'.</source>
        <translation>Der Schnappschuss kann nicht unter „%1“ gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>SaveVideo</name>
    <message>
        <source>The camera did not report the size of its recording, so the CAP file cannot be sized.</source>
        <translation>Die Kamera hat die Größe ihrer Aufnahme nicht gemeldet, daher kann die Größe der CAP-Datei nicht bestimmt werden.</translation>
    </message>
    <message>
        <source>Autosave operations</source>
        <translation>Autospeichern-Vorgänge</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>Der Download-Pfad darf nicht leer sein!</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>Konfigurationsfehler</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>Der Download-Pfad (%1) existiert nicht.</translation>
    </message>
    <message>
        <source>Did the camera go offline?  Autosave configuration must be reset.
After you hit [Ok] %1you be presented with Autosave Setup.</source>
        <translation>Ist die Kamera offline gegangen? Die Autospeichern-Konfiguration muss zurückgesetzt werden.
Nach [Ok] %1wird die Autospeichern-Einrichtung angezeigt.</translation>
    </message>
    <message>
        <source>Autosave will disable on camera and </source>
        <translation>wird Autospeichern auf der Kamera deaktiviert und </translation>
    </message>
    <message>
        <source>Autosave configuration reset because record information changed:
%1%2%3%4</source>
        <translation>Autospeichern-Konfiguration zurückgesetzt, weil sich die Aufnahmeinformationen geändert haben:
%1%2%3%4</translation>
    </message>
    <message>
        <source>
Frame Width[%1] was changed to [%2]</source>
        <translation>
Bildbreite [%1] wurde in [%2] geändert</translation>
    </message>
    <message>
        <source>
Frame Height[%1] was changed to [%2]</source>
        <translation>
Bildhöhe [%1] wurde in [%2] geändert</translation>
    </message>
    <message>
        <source>
Frame Bit Depth was modified</source>
        <translation>
Bittiefe des Bildes wurde geändert</translation>
    </message>
    <message>
        <source>
Partition Size was modified</source>
        <translation>
Partitionsgröße wurde geändert</translation>
    </message>
    <message>
        <source>%1 Save Request</source>
        <translation>%1 Speicheranforderung</translation>
    </message>
    <message>
        <source>Access is denied, a save request is already pending.</source>
        <translation>Zugriff verweigert, es liegt bereits eine Speicheranforderung vor.</translation>
    </message>
    <message>
        <source>Unable to complete the save request at this time.</source>
        <translation>Die Speicheranforderung kann derzeit nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>%1 has denied access for the save operation requested.</source>
        <translation>%1 hat den Zugriff für den angeforderten Speichervorgang verweigert.</translation>
    </message>
    <message>
        <source>%1 save request has failed, status received[%2]</source>
        <translation>%1 Speicheranforderung fehlgeschlagen, empfangener Status [%2]</translation>
    </message>
    <message>
        <source>The camera reported an error saving the video to it's media. The error code is %1 (%2)</source>
        <translation>Die Kamera hat beim Speichern des Videos auf ihr Medium einen Fehler gemeldet. Der Fehlercode lautet %1 (%2)</translation>
    </message>
    <message>
        <source>Camera Error</source>
        <translation>Kamerafehler</translation>
    </message>
    <message>
        <source> - Saving Files</source>
        <translation> - Dateien werden gespeichert</translation>
    </message>
    <message>
        <source>Please wait for final encoding pass to complete.</source>
        <translation>Bitte warten Sie, bis der letzte Kodierdurchgang abgeschlossen ist.</translation>
    </message>
    <message>
        <source>Saved [%1] frames of [%2]</source>
        <translation>[%1] von [%2] Bildern gespeichert</translation>
    </message>
    <message>
        <source>Frames saved [%1]</source>
        <translation>Gespeicherte Bilder [%1]</translation>
    </message>
    <message>
        <source>The setup operation failed. Error: %1 [%2]</source>
        <translation>Die Einrichtung ist fehlgeschlagen. Fehler: %1 [%2]</translation>
    </message>
    <message>
        <source>Save Setup Failed</source>
        <translation>Einrichtung des Speicherns fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 Saving</source>
        <translation>%1 speichert</translation>
    </message>
    <message>
        <source>The storage device could not keep up with image recording bandwidth. Unable to set up a recovery operation at this time.</source>
        <translation>Das Speichergerät konnte mit der Bandbreite der Bildaufnahme nicht Schritt halten. Ein Wiederherstellungsvorgang kann derzeit nicht eingerichtet werden.</translation>
    </message>
    <message>
        <source>Asking %1 to complete partial recording on %2.</source>
        <translation>%1 wird aufgefordert, die unvollständige Aufnahme auf %2 abzuschließen.</translation>
    </message>
    <message>
        <source>%1 Discarded Partial Recording</source>
        <translation>%1 hat die unvollständige Aufnahme verworfen</translation>
    </message>
    <message>
        <source>Camera %1 been asked to delete any partial recordings.</source>
        <translation>Kamera %1 wurde aufgefordert, alle unvollständigen Aufnahmen zu löschen.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>The camera is unable to complete partial recording. [GEV_STATUS: %1]</source>
        <translation>Die Kamera kann die unvollständige Aufnahme nicht abschließen. [GEV_STATUS: %1]</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>Fehler beim Herunterladen der Rohmetadaten: Die Daten konnten nicht vollständig übertragen werden.</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>there is 1 capture buffer to process.</source>
        <translation>es ist 1 Aufnahmepuffer zu verarbeiten.</translation>
    </message>
    <message>
        <source>there are %1 capture buffers to process.</source>
        <translation>es sind %1 Aufnahmepuffer zu verarbeiten.</translation>
    </message>
    <message>
        <source>Completing partial recording, %1</source>
        <translation>Unvollständige Aufnahme wird abgeschlossen, %1</translation>
    </message>
    <message>
        <source>The metadata file could not be written: %1</source>
        <translation>Die Metadatendatei konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Speicherfehler</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>Der Zielordner unterstützt keine großen Dateien (über 4GB).</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>Kamera</translation>
    </message>
</context>
<context>
    <name>SelectDevice</name>
    <message>
        <source>Please select a device</source>
        <translation>Bitte wählen Sie ein Gerät</translation>
    </message>
    <message>
        <source>Waiting for camera to respond...</source>
        <translation>Warten auf Antwort der Kamera...</translation>
    </message>
    <message>
        <source>Available Devices:</source>
        <translation>Verfügbare Geräte:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>Pfad...</translation>
    </message>
    <message>
        <source>Asking system for available devices...</source>
        <translation>Das System wird nach verfügbaren Geräten gefragt...</translation>
    </message>
    <message>
        <source>No device is available for use.
Make sure all connected devices are formatted.</source>
        <translation>Kein Gerät ist verfügbar.
Stellen Sie sicher, dass alle angeschlossenen Geräte formatiert sind.</translation>
    </message>
    <message>
        <source>There are available devices for use.</source>
        <translation>Es sind Geräte verfügbar.</translation>
    </message>
</context>
<context>
    <name>SelectDrive</name>
    <message>
        <source>Select Tervik Raw Drive</source>
        <translation>Tervik-Raw-Laufwerk auswählen</translation>
    </message>
    <message>
        <source>Drive Path</source>
        <translation>Laufwerkspfad</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>Kameraname</translation>
    </message>
</context>
<context>
    <name>SelectFolder</name>
    <message>
        <source>Select folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>Die Kamera hat einen Fehler gemeldet:
%1 (%2)</translation>
    </message>
    <message>
        <source>An error has occurred.</source>
        <translation>Ein Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>The camera's folder listing is %1 bytes long; listings longer than %2 bytes are not read.</source>
        <translation>Die Ordnerliste der Kamera ist %1 Bytes lang; Listen über %2 Bytes werden nicht gelesen.</translation>
    </message>
</context>
<context>
    <name>SelectItemDlg</name>
    <message>
        <source>Select Overlay Items</source>
        <translation>Overlay-Elemente auswählen</translation>
    </message>
    <message>
        <source>Available items:</source>
        <translation>Verfügbare Elemente:</translation>
    </message>
    <message>
        <source>Visible Items (in order):</source>
        <translation>Sichtbare Elemente (in Reihenfolge):</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>Hinzufügen -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- Entfernen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Enter Frame for Relative Time:</source>
        <translation>Bild für relative Zeit eingeben:</translation>
    </message>
    <message>
        <source>Custom Text:</source>
        <translation>Benutzerdefinierter Text:</translation>
    </message>
    <message>
        <source> [Range %1 to %2]:</source>
        <translation> [Bereich %1 bis %2]:</translation>
    </message>
</context>
<context>
    <name>ShowColumnsDialog</name>
    <message>
        <source>Show Columns</source>
        <translation>Spalten anzeigen</translation>
    </message>
    <message>
        <source>Available columns:</source>
        <translation>Verfügbare Spalten:</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>Hinzufügen -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- Entfernen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Show columns (in order):</source>
        <translation>Angezeigte Spalten (in Reihenfolge):</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
</context>
<context>
    <name>TimeDateDLG</name>
    <message>
        <source>Time And Date</source>
        <translation>Uhrzeit und Datum</translation>
    </message>
    <message>
        <source>Time Zone Settings</source>
        <translation>Zeitzoneneinstellungen</translation>
    </message>
    <message>
        <source>Time Zone:</source>
        <translation>Zeitzone:</translation>
    </message>
    <message>
        <source>Has daylight time?</source>
        <translation>Hat Sommerzeit?</translation>
    </message>
    <message>
        <source>Is daylight time?</source>
        <translation>Ist Sommerzeit?</translation>
    </message>
    <message>
        <source>Has transitions?</source>
        <translation>Hat Umstellungen?</translation>
    </message>
    <message>
        <source>NTP Server</source>
        <translation>NTP-Server</translation>
    </message>
    <message>
        <source>Enable NTP</source>
        <translation>NTP aktivieren</translation>
    </message>
    <message>
        <source>Server URL:</source>
        <translation>Server-URL:</translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation>Aktuelle Uhrzeit:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Description:&lt;/b&gt; </source>
        <translation>&lt;b&gt;Beschreibung:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Country:&lt;/b&gt; </source>
        <translation>&lt;b&gt;Land:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;UTC Offset:&lt;/b&gt; </source>
        <translation>&lt;b&gt;UTC-Abweichung:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; none</source>
        <translation>&lt;b&gt;Nächste Umstellung:&lt;/b&gt; keine</translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;Nächste Umstellung:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>The time server name is %1 bytes long in UTF-8; the camera keeps at most %2 bytes.</source>
        <translation>Der Name des Zeitservers ist in UTF-8 %1 Bytes lang; die Kamera speichert höchstens %2 Bytes.</translation>
    </message>
    <message>
        <source>The time zone text "%1" is %2 bytes long in UTF-8; the camera keeps at most %3 bytes.</source>
        <translation>Der Zeitzonentext „%1“ ist in UTF-8 %2 Bytes lang; die Kamera speichert höchstens %3 Bytes.</translation>
    </message>
    <message>
        <source>%1 %2 is not a time in the time zone %3 (a daylight-saving change skips it, or no zone is selected). Please enter a valid date and time.</source>
        <translation>%1 %2 ist keine gültige Zeit in der Zeitzone %3 (sie wird durch eine Sommerzeitumstellung übersprungen, oder es ist keine Zone ausgewählt). Bitte geben Sie ein gültiges Datum und eine gültige Uhrzeit ein.</translation>
    </message>
</context>
<context>
    <name>UdpEndpoint</name>
    <message>
        <source>Unable to set the stream socket receive buffer size which increased the potential for lost messages</source>
        <translation>Die Empfangspuffergröße des Stream-Sockets kann nicht eingestellt werden; dadurch steigt die Gefahr verlorener Nachrichten</translation>
    </message>
</context>
<context>
    <name>UpdateStatus</name>
    <message>
        <source>Update Status</source>
        <translation>Update-Status</translation>
    </message>
    <message>
        <source>Update Status [%1]</source>
        <translation>Update-Status [%1]</translation>
    </message>
    <message>
        <source>Update Status [local]</source>
        <translation>Update-Status [lokal]</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed (exit status %1).</source>
        <translation>Das Aktualisierungsprotokoll der Kamera konnte nicht verfolgt werden (Exit-Status %1).</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed: %1</source>
        <translation>Das Aktualisierungsprotokoll der Kamera konnte nicht verfolgt werden: %1</translation>
    </message>
</context>
<context>
    <name>UserPreferences</name>
    <message>
        <source>User Preferences</source>
        <translation>Benutzereinstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>Enable Statistics</source>
        <translation>Statistik aktivieren</translation>
    </message>
    <message>
        <source>Enable Multi-Camera Control</source>
        <translation>Mehrkamerasteuerung aktivieren</translation>
    </message>
    <message>
        <source>Enable AutoConnect</source>
        <translation>Automatisch verbinden</translation>
    </message>
    <message>
        <source>Enable Factory Menu</source>
        <translation>Werksmenü aktivieren</translation>
    </message>
    <message>
        <source>Enable Touch Mode</source>
        <translation>Touch-Modus aktivieren</translation>
    </message>
    <message>
        <source>Logging Level:</source>
        <translation>Protokollebene:</translation>
    </message>
    <message>
        <source>PuTTY:</source>
        <translation>PuTTY:</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>Netzwerkeinstellungen</translation>
    </message>
    <message>
        <source>Memory Buffers:</source>
        <translation>Speicherpuffer:</translation>
    </message>
    <message>
        <source>Backoff Threshold:</source>
        <translation>Backoff-Schwelle:</translation>
    </message>
    <message>
        <source>Packet Delay (uSec):</source>
        <translation>Paketverzögerung (µs):</translation>
    </message>
    <message>
        <source>Network Interface</source>
        <translation>Netzwerkschnittstelle</translation>
    </message>
    <message>
        <source>Default Credentials</source>
        <translation>Standard-Anmeldedaten</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Workgroup:</source>
        <translation>Arbeitsgruppe:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>Passwort anzeigen</translation>
    </message>
    <message>
        <source>Automatic Check for Updates</source>
        <translation>Automatische Suche nach Updates</translation>
    </message>
    <message>
        <source>Automatically runs a scheduled check for updates on a time interval basis. The automatic check for updates will be performed at the scheduled date, or the next startup following it.</source>
        <translation>Führt in festen Zeitabständen eine geplante Suche nach Updates durch. Die automatische Suche erfolgt am geplanten Datum oder beim nächsten Programmstart danach.</translation>
    </message>
    <message>
        <source>Check interval basis:</source>
        <translation>Prüfintervall:</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Next check date:</source>
        <translation>Nächste Prüfung:</translation>
    </message>
    <message>
        <source>Last check date:</source>
        <translation>Letzte Prüfung:</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Jetzt prüfen</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Warten...</translation>
    </message>
    <message>
        <source>Waiting...[%1]</source>
        <translation>Warten...[%1]</translation>
    </message>
    <message>
        <source>Download Updates</source>
        <translation>Updates herunterladen</translation>
    </message>
    <message>
        <source>Selvane: None available</source>
        <translation>Selvane: keine verfügbar</translation>
    </message>
    <message>
        <source>JQ/WD: None available</source>
        <translation>JQ/WD: keine verfügbar</translation>
    </message>
    <message>
        <source>PX: None available</source>
        <translation>PX: keine verfügbar</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to update and where you want to save the package. &lt;/p&gt;&lt;p&gt;Press the Download button to retrieve the selected packages.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Wählen Sie die zu aktualisierenden Elemente und den Speicherort für das Paket. &lt;/p&gt;&lt;p&gt;Klicken Sie auf „Herunterladen“, um die ausgewählten Pakete abzurufen.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Package To:</source>
        <translation>Paket speichern in:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>PuTTY Path</source>
        <translation>PuTTY-Pfad</translation>
    </message>
    <message>
        <source>Files (*)</source>
        <translation>Dateien (*)</translation>
    </message>
    <message>
        <source>Selvane: Rev%1</source>
        <translation>Selvane: Rev%1</translation>
    </message>
    <message>
        <source>JQ/WD: Rev%1</source>
        <translation>JQ/WD: Rev%1</translation>
    </message>
    <message>
        <source>PX: Rev%1</source>
        <translation>PX: Rev%1</translation>
    </message>
    <message>
        <source>Check in progress...</source>
        <translation>Prüfung läuft...</translation>
    </message>
    <message>
        <source>Check in progress...[%1]</source>
        <translation>Prüfung läuft...[%1]</translation>
    </message>
    <message>
        <source>Update check failed [err=%1]</source>
        <translation>Update-Prüfung fehlgeschlagen [Fehler=%1]</translation>
    </message>
    <message>
        <source>Check complete...</source>
        <translation>Prüfung abgeschlossen...</translation>
    </message>
    <message>
        <source>Check complete...[%1]</source>
        <translation>Prüfung abgeschlossen...[%1]</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>Keine Updates verfügbar</translation>
    </message>
    <message>
        <source>No updates available[%1]</source>
        <translation>Keine Updates verfügbar[%1]</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>Verzeichnis zum Speichern des Update-Pakets auswählen</translation>
    </message>
    <message>
        <source>Required Parameter Missing</source>
        <translation>Erforderlicher Parameter fehlt</translation>
    </message>
    <message>
        <source>Where do you want to save the package to?</source>
        <translation>Wo möchten Sie das Paket speichern?</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>Vorhandene Datei überschreiben</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>Es existiert bereits eine Datei namens %1. Überschreiben?</translation>
    </message>
    <message>
        <source>WK/JQ Update</source>
        <translation>WK/JQ-Update</translation>
    </message>
    <message>
        <source>Would you like to build the SDCard now?</source>
        <translation>Möchten Sie die SD-Karte jetzt erstellen?</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Selvane-Update</translation>
    </message>
    <message>
        <source>Would you like to start the update now?</source>
        <translation>Möchten Sie das Update jetzt starten?</translation>
    </message>
    <message>
        <source>Download of %1 failed [err=%2]</source>
        <translation>Download von %1 fehlgeschlagen [err=%2]</translation>
    </message>
</context>
<context>
    <name>WhiteBalDlg</name>
    <message>
        <source>Set Custom White Balance</source>
        <translation>Benutzerdefinierten Weißabgleich festlegen</translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation>Histogramm anzeigen</translation>
    </message>
</context>
<context>
    <name>WifiConfig</name>
    <message>
        <source>WIFI Configuration</source>
        <translation>WLAN-Konfiguration</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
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
        <translation>Sicherheit:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statisch</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>Adresstyp:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>Netzmaske:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The network name is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>Der Netzwerkname ist zu lang: Die Kamera akzeptiert höchstens %1 Bytes (UTF-8).</translation>
    </message>
    <message>
        <source>The password is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>Das Passwort ist zu lang: Die Kamera akzeptiert höchstens %1 Bytes (UTF-8).</translation>
    </message>
</context>
<context>
    <name>WifiScan</name>
    <message>
        <source>WIFI Scan Results</source>
        <translation>WLAN-Suchergebnisse</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>WIFI Scanner</source>
        <translation>WLAN-Suche</translation>
    </message>
    <message>
        <source>Unable to perform a WIFI scan at this time.</source>
        <translation>Die WLAN-Suche kann derzeit nicht durchgeführt werden.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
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
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>(ad-hoc)</source>
        <translation>(Ad-hoc)</translation>
    </message>
    <message>
        <source>[no results]</source>
        <translation>[keine Ergebnisse]</translation>
    </message>
</context>
<context>
    <name>control_panel</name>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>Bedienfeld - Keine Kamera</translation>
    </message>
    <message>
        <source>Capture Settings</source>
        <translation>Erfassungseinstellungen</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>Aufnahmeeinstellungen</translation>
    </message>
    <message>
        <source>Record Controls</source>
        <translation>Aufnahmesteuerung</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>Anzeigeeinstellungen</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>Objektivsteuerung</translation>
    </message>
</context>
<context>
    <name>eventFilterDlg</name>
    <message>
        <source>Event Marker Control</source>
        <translation>Ereignismarker-Steuerung</translation>
    </message>
    <message>
        <source>Event Markers Enable</source>
        <translation>Ereignismarker aktivieren</translation>
    </message>
    <message>
        <source>I/O Graph Display</source>
        <translation>E/A-Diagrammanzeige</translation>
    </message>
    <message>
        <source>Logical Operation</source>
        <translation>Logische Verknüpfung</translation>
    </message>
    <message>
        <source>And</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>Oder</translation>
    </message>
    <message>
        <source>Rec
Start</source>
        <translation>Aufnahme-
start</translation>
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
        <translation>K%1</translation>
    </message>
</context>
<context>
    <name>kxHistogram</name>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min.:</translation>
    </message>
    <message>
        <source>Peak:</source>
        <translation>Spitze:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max.:</translation>
    </message>
    <message>
        <source>Sum:</source>
        <translation>Summe:</translation>
    </message>
    <message>
        <source>SumSq:</source>
        <translation>Quadratsumme:</translation>
    </message>
</context>
<context>
    <name>kxLoadCaptureDlg</name>
    <message>
        <source>An error occurred while loading the CAP file.
Check for sensor incompatibility between CAP file and connected camera.</source>
        <translation>Beim Laden der CAP-Datei ist ein Fehler aufgetreten.
Prüfen Sie, ob CAP-Datei und verbundene Kamera unterschiedliche Sensoren haben.</translation>
    </message>
    <message>
        <source>The camera refused the write of register 0x%1 (status 0x%2).</source>
        <translation>Die Kamera hat das Schreiben von Register 0x%1 abgelehnt (Status 0x%2).</translation>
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
        <translation>Bild zum Laden auswählen</translation>
    </message>
    <message>
        <source>Image File (*.bmp *.jpg *.png *.tif)</source>
        <translation>Bilddatei (*.bmp *.jpg *.png *.tif)</translation>
    </message>
</context>
<context>
    <name>kxPlainTextEdit</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>Lesezeichen umschalten</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>Nächstes Lesezeichen</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>Vorheriges Lesezeichen</translation>
    </message>
</context>
<context>
    <name>kxProgBar</name>
    <message>
        <source>Progress Bar</source>
        <translation>Fortschrittsanzeige</translation>
    </message>
</context>
<context>
    <name>kxProgressDialog</name>
    <message>
        <source>Transfer Information</source>
        <translation>Übertragungsinformationen</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>Waiting to Receive...</source>
        <translation>Warten auf Empfang...</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>Speichertyp:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>kxSelDestDlg</name>
    <message>
        <source>Choose Destination</source>
        <translation>Ziel auswählen</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>Pfad...</translation>
    </message>
</context>
<context>
    <name>kxSpanSlider</name>
    <message>
        <source>Trigger Frame</source>
        <translation>Triggerbild</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Bild %1</translation>
    </message>
</context>
<context>
    <name>kxSplineWidget</name>
    <message>
        <source>Cubic</source>
        <translation>Kubisch</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
</context>
<context>
    <name>kxSwitchButton</name>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Wahr</translation>
    </message>
</context>
<context>
    <name>kxUserDocDialog</name>
    <message>
        <source>Connection refused to %1</source>
        <translation>Verbindung zu %1 abgelehnt</translation>
    </message>
    <message>
        <source>%1 closed the connection.</source>
        <translation>%1 hat die Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>Host %1 not found.</source>
        <translation>Host %1 nicht gefunden.</translation>
    </message>
    <message>
        <source>Connection %1 timed out.</source>
        <translation>Zeitüberschreitung bei Verbindung %1.</translation>
    </message>
    <message>
        <source>%1 operation canceled or closed.</source>
        <translation>%1: Vorgang abgebrochen oder geschlossen.</translation>
    </message>
    <message>
        <source>SSL/TLS handshake failed to %1.</source>
        <translation>SSL/TLS-Handshake mit %1 fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Temporary network failure to %1.</source>
        <translation>Vorübergehender Netzwerkfehler bei %1.</translation>
    </message>
    <message>
        <source>Connection to %1 was broken or failed to start.</source>
        <translation>Die Verbindung zu %1 wurde unterbrochen oder konnte nicht aufgebaut werden.</translation>
    </message>
    <message>
        <source>%1 background request not allowed due to platform policy.</source>
        <translation>%1: Hintergrundanforderung aufgrund der Plattformrichtlinie nicht zulässig.</translation>
    </message>
    <message>
        <source>Too many redirect errors to %1.</source>
        <translation>Zu viele Weiterleitungsfehler bei %1.</translation>
    </message>
    <message>
        <source>%1 detected redirect from https to http.</source>
        <translation>%1: Weiterleitung von https auf http erkannt.</translation>
    </message>
    <message>
        <source>Unable to download from %1.</source>
        <translation>Download von %1 nicht möglich.</translation>
    </message>
    <message>
        <source>Download Camera Documentation Progress</source>
        <translation>Fortschritt beim Herunterladen der Kameradokumentation</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>Download-Fortschritt</translation>
    </message>
    <message>
        <source>Download Camera Documentation</source>
        <translation>Kameradokumentation herunterladen</translation>
    </message>
    <message>
        <source>Available Documentation</source>
        <translation>Verfügbare Dokumentation</translation>
    </message>
    <message>
        <source>Selvane Manual</source>
        <translation>Selvane-Handbuch</translation>
    </message>
    <message>
        <source>PX Camera Manual</source>
        <translation>PX-Kamerahandbuch</translation>
    </message>
    <message>
        <source>PX Quickstart Guide</source>
        <translation>PX-Schnellstartanleitung</translation>
    </message>
    <message>
        <source>JQ Camera Manual</source>
        <translation>JQ-Kamerahandbuch</translation>
    </message>
    <message>
        <source>JQ Quickstart Guide</source>
        <translation>JQ-Schnellstartanleitung</translation>
    </message>
    <message>
        <source>WD Camera Manual</source>
        <translation>WD-Kamerahandbuch</translation>
    </message>
    <message>
        <source>WD Quickstart Guide</source>
        <translation>WD-Schnellstartanleitung</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to&lt;br&gt;download and where you want&lt;br&gt;to save them.&lt;/p&gt;&lt;p&gt;Press the Download button to&lt;br&gt; retrieve selected documents.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Wählen Sie die Elemente, die Sie&lt;br&gt;herunterladen möchten, und den&lt;br&gt;Speicherort aus.&lt;/p&gt;&lt;p&gt;Klicken Sie auf „Herunterladen“, um&lt;br&gt; die ausgewählten Dokumente abzurufen.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Documents To:</source>
        <translation>Dokumente speichern in:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Select A Directory To Save Documents To</source>
        <translation>Verzeichnis zum Speichern der Dokumente auswählen</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>Vollständiger Pfad: </translation>
    </message>
    <message>
        <source>Unable to open %1.</source>
        <translation>%1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>Die Datei %1 kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>%1 wird heruntergeladen</translation>
    </message>
    <message>
        <source>startHTTPDownload failure for %1.</source>
        <translation>startHTTPDownload-Fehler für %1.</translation>
    </message>
    <message>
        <source>httpReadyRead uncovered a null netReply.</source>
        <translation>httpReadyRead hat eine leere netReply gefunden.</translation>
    </message>
    <message>
        <source>httpFinished has null netReply.</source>
        <translation>httpFinished hat eine leere netReply.</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>Download fehlgeschlagen: %1.</translation>
    </message>
    <message>
        <source>incomplete file</source>
        <translation>unvollständige Datei</translation>
    </message>
    <message>
        <source>Download successful.</source>
        <translation>Download erfolgreich.</translation>
    </message>
    <message>
        <source>Download cancelled by the user.</source>
        <translation>Download vom Benutzer abgebrochen.</translation>
    </message>
    <message>
        <source>Unable to Download Document</source>
        <translation>Dokument kann nicht heruntergeladen werden</translation>
    </message>
    <message>
        <source>A network error has occurred.
Unable to download: %1

Http Error Code:%2
Check the log for additional information.</source>
        <translation>Ein Netzwerkfehler ist aufgetreten.
Download nicht möglich: %1

HTTP-Fehlercode:%2
Weitere Informationen finden Sie im Protokoll.</translation>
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
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Recent Videos</source>
        <translation>Zuletzt geöffnete Videos</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>&amp;Camera</source>
        <translation>&amp;Kamera</translation>
    </message>
    <message>
        <source>Camera Configuration</source>
        <translation>Kamerakonfiguration</translation>
    </message>
    <message>
        <source>MultiCamera</source>
        <translation>Mehrkamera</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Factory</source>
        <translation>&amp;Werk</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Open Video File...</source>
        <translation>Videodatei &amp;öffnen...</translation>
    </message>
    <message>
        <source>Open a LR capture from a TvkFormatted drive.</source>
        <translation>Eine LR-Aufnahme von einem Tervik-formatierten Laufwerk öffnen.</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open &amp;Tervik Drive...</source>
        <translation>&amp;Tervik-Laufwerk öffnen...</translation>
    </message>
    <message>
        <source>Open Storage &amp;Device...</source>
        <translation>Speicher&amp;gerät öffnen...</translation>
    </message>
    <message>
        <source>&amp;Load Capture...</source>
        <translation>Aufnahme &amp;laden...</translation>
    </message>
    <message>
        <source>Load a capture file on the camera.</source>
        <translation>Eine Aufnahmedatei in die Kamera laden.</translation>
    </message>
    <message>
        <source>Ctrl+Shift+L</source>
        <translation>Ctrl+Shift+L</translation>
    </message>
    <message>
        <source>&amp;Save Video File...</source>
        <translation>Videodatei &amp;speichern...</translation>
    </message>
    <message>
        <source>Save a video stream from the camera.</source>
        <translation>Einen Videostream von der Kamera speichern.</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Export Video File...</source>
        <translation>Videodatei exportieren...</translation>
    </message>
    <message>
        <source>Export videos.</source>
        <translation>Videos exportieren.</translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Die Anwendung beenden</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Record Summary</source>
        <translation>Aufnahmeübersicht</translation>
    </message>
    <message>
        <source>Show or hide the record setting summary information.</source>
        <translation>Übersicht der Aufnahmeeinstellungen ein- oder ausblenden.</translation>
    </message>
    <message>
        <source>Review Controls</source>
        <translation>Sichtungssteuerung</translation>
    </message>
    <message>
        <source>Show or hide the review controls.</source>
        <translation>Sichtungssteuerung ein- oder ausblenden.</translation>
    </message>
    <message>
        <source>Per Frame &amp;Metadata</source>
        <translation>Bildbezogene &amp;Metadaten</translation>
    </message>
    <message>
        <source>Show or hide the per-frame metadata.</source>
        <translation>Bildbezogene Metadaten ein- oder ausblenden.</translation>
    </message>
    <message>
        <source>E&amp;vent Markers...</source>
        <translation>E&amp;reignismarker...</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Frame Time as Local</source>
        <translation>Bildzeit als Ortszeit</translation>
    </message>
    <message>
        <source>&amp;Histogram...</source>
        <translation>&amp;Histogramm...</translation>
    </message>
    <message>
        <source>Present a RGB histogram from the connected camera.</source>
        <translation>Ein RGB-Histogramm der verbundenen Kamera anzeigen.</translation>
    </message>
    <message>
        <source>&amp;Aiming Cursor</source>
        <translation>&amp;Zielkreuz</translation>
    </message>
    <message>
        <source>&amp;Info Cursor</source>
        <translation>&amp;Info-Cursor</translation>
    </message>
    <message>
        <source>Enable the information cursor.</source>
        <translation>Den Info-Cursor aktivieren.</translation>
    </message>
    <message>
        <source>The information cursor allows you to identify a pixels location and value.</source>
        <translation>Mit dem Info-Cursor können Sie Position und Wert eines Pixels ermitteln.</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message>
        <source>Rotate Left 90-degrees</source>
        <translation>Um 90 Grad nach links drehen</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Rotate Right 90-degrees</source>
        <translation>Um 90 Grad nach rechts drehen</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>to &amp;Window</source>
        <translation>an &amp;Fenster</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Ignore aspect ratio.</source>
        <translation>Zoomen, sodass das Bild in das Kamerafenster passt. Seitenverhältnis wird ignoriert.</translation>
    </message>
    <message>
        <source>to F&amp;it</source>
        <translation>&amp;Einpassen</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Aspect ratio is maintained.</source>
        <translation>Zoomen, sodass das Bild in das Kamerafenster passt. Seitenverhältnis bleibt erhalten.</translation>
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
        <translation>Zoomen, sodass das Bild in Originalgröße angezeigt wird.</translation>
    </message>
    <message>
        <source>I&amp;n</source>
        <translation>&amp;Vergrößern</translation>
    </message>
    <message>
        <source>Zoom in on the image.</source>
        <translation>In das Bild hineinzoomen.</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>&amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Zoom out of the image.</source>
        <translation>Aus dem Bild herauszoomen.</translation>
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
        <translation>Englisch als Sprache der Anwendung wählen.</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Select Japanese as the language for the application.</source>
        <translation>Japanisch als Sprache der Anwendung wählen.</translation>
    </message>
    <message>
        <source>한글어 </source>
        <translation>한글어 </translation>
    </message>
    <message>
        <source>Select Korean as the language for the application.</source>
        <translation>Koreanisch als Sprache der Anwendung wählen.</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Select Chinese (Simplified) as the language for the application.</source>
        <translation>Chinesisch (vereinfacht) als Sprache der Anwendung wählen.</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>Select Chinese (Traditional) as the language for the application.</source>
        <translation>Chinesisch (traditionell) als Sprache der Anwendung wählen.</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Select Russian as the language for the application.</source>
        <translation>Russisch als Sprache der Anwendung wählen.</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Select German as the language for the application.</source>
        <translation>Deutsch als Sprache der Anwendung wählen.</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Select Spanish as the language for the application.</source>
        <translation>Spanisch als Sprache der Anwendung wählen.</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Select French as the language for the application.</source>
        <translation>Französisch als Sprache der Anwendung wählen.</translation>
    </message>
    <message>
        <source>Connect To Camera</source>
        <translation>Mit Kamera verbinden</translation>
    </message>
    <message>
        <source>Connect to the selected camera.</source>
        <translation>Mit der ausgewählten Kamera verbinden.</translation>
    </message>
    <message>
        <source>&amp;Arm</source>
        <translation>&amp;Scharfschalten</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>Kamera scharfschalten, um die Aufnahme zu starten; unscharf schalten, um die Aufnahme zu beenden; Trigger aufheben, um einen Trigger abzubrechen und zum Live-Bild zurückzukehren.</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Trigger</source>
        <translation>&amp;Auslösen</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>Kamera auslösen; die Aufnahme läuft weiter, bis die Partition voll ist.</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>&amp;Live mode</source>
        <translation>&amp;Live-Modus</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>Die Fernanwendung in den Live-Modus schalten.</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>&amp;Review mode</source>
        <translation>Sich&amp;tungsmodus</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>Die Fernanwendung in den Sichtungsmodus schalten.</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>Autospeichern aktivieren</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>Autospeichern-Modus aktivieren.</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>Autospeichern einrichten...</translation>
    </message>
    <message>
        <source>&amp;Black Level Calibration...</source>
        <translation>&amp;Schwarzwertkalibrierung...</translation>
    </message>
    <message>
        <source>&amp;Camera Preferences...</source>
        <translation>&amp;Kameraeinstellungen...</translation>
    </message>
    <message>
        <source>&amp;Free Buffer</source>
        <translation>&amp;Puffer freigeben</translation>
    </message>
    <message>
        <source>Permanently free the captured video session.</source>
        <translation>Die aufgenommene Videositzung dauerhaft freigeben.</translation>
    </message>
    <message>
        <source>F&amp;ree All Buffers</source>
        <translation>&amp;Alle Puffer freigeben</translation>
    </message>
    <message>
        <source>Permanently free all of the captured video sessions.</source>
        <translation>Alle aufgenommenen Videositzungen dauerhaft freigeben.</translation>
    </message>
    <message>
        <source>&amp;Truncate Recording</source>
        <translation>Aufnahme &amp;kürzen</translation>
    </message>
    <message>
        <source>&amp;Snapshot...</source>
        <translation>Schna&amp;ppschuss...</translation>
    </message>
    <message>
        <source>Take a snapshot and save it on the camera or locally to the PC.</source>
        <translation>Einen Schnappschuss aufnehmen und auf der Kamera oder lokal auf dem PC speichern.</translation>
    </message>
    <message>
        <source>Re&amp;boot</source>
        <translation>&amp;Neustart</translation>
    </message>
    <message>
        <source>Reset (reboot) the camera.</source>
        <translation>Die Kamera zurücksetzen (neu starten).</translation>
    </message>
    <message>
        <source>&amp;Power down</source>
        <translation>A&amp;usschalten</translation>
    </message>
    <message>
        <source>Power down the camera.</source>
        <translation>Die Kamera ausschalten.</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <source>Update the firmware on the camera.</source>
        <translation>Die Firmware der Kamera aktualisieren.</translation>
    </message>
    <message>
        <source>&amp;Samba...</source>
        <translation>Sam&amp;ba...</translation>
    </message>
    <message>
        <source>Launch the Samba Web Administrators Toolkit for the camera.</source>
        <translation>Das Samba Web Administration Tool für die Kamera starten.</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>&amp;Laden...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>Spe&amp;ichern...</translation>
    </message>
    <message>
        <source>&amp;Factory Reset</source>
        <translation>&amp;Werkseinstellungen</translation>
    </message>
    <message>
        <source>&amp;Network...</source>
        <translation>Ne&amp;tzwerk...</translation>
    </message>
    <message>
        <source>&amp;Wifi...</source>
        <translation>&amp;WLAN...</translation>
    </message>
    <message>
        <source>&amp;Time/Date...</source>
        <translation>&amp;Uhrzeit/Datum...</translation>
    </message>
    <message>
        <source>Add To MultiCamera Control</source>
        <translation>Zur Mehrkamerasteuerung hinzufügen</translation>
    </message>
    <message>
        <source>Connect to the selected camera and add it to the MultiCamera control dock.</source>
        <translation>Mit der ausgewählten Kamera verbinden und sie dem Andockfenster der Mehrkamerasteuerung hinzufügen.</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Ctrl+Shift+F11</source>
        <translation>Ctrl+Shift+F11</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>Close the active window.</source>
        <translation>Das aktive Fenster schließen.</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>&amp;Alle schließen</translation>
    </message>
    <message>
        <source>Close all the windows.</source>
        <translation>Alle Fenster schließen.</translation>
    </message>
    <message>
        <source>Close &amp;All Panels</source>
        <translation>Alle &amp;Bedienfelder schließen</translation>
    </message>
    <message>
        <source>Close all of the control panel tabs.</source>
        <translation>Alle Registerkarten des Bedienfelds schließen.</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>Tile the windows.</source>
        <translation>Die Fenster nebeneinander anordnen.</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Über&amp;lappend</translation>
    </message>
    <message>
        <source>Cascade the windows.</source>
        <translation>Die Fenster überlappend anordnen.</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Abdocken</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>&amp;Nächstes</translation>
    </message>
    <message>
        <source>Move the focus to the next window.</source>
        <translation>Den Fokus auf das nächste Fenster setzen.</translation>
    </message>
    <message>
        <source>Ctrl+Tab</source>
        <translation>Ctrl+Tab</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>&amp;Vorheriges</translation>
    </message>
    <message>
        <source>Move the focus to the previous window.</source>
        <translation>Den Fokus auf das vorherige Fenster setzen.</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Backtab</source>
        <translation>Ctrl+Shift+Backtab</translation>
    </message>
    <message>
        <source>&amp;Capture Settings</source>
        <translation>&amp;Erfassungseinstellungen</translation>
    </message>
    <message>
        <source>Open the capture settings tab</source>
        <translation>Die Registerkarte Erfassungseinstellungen öffnen</translation>
    </message>
    <message>
        <source>&amp;Record Settings</source>
        <translation>&amp;Aufnahmeeinstellungen</translation>
    </message>
    <message>
        <source>Open the record settings tab</source>
        <translation>Die Registerkarte Aufnahmeeinstellungen öffnen</translation>
    </message>
    <message>
        <source>Record &amp;Controls</source>
        <translation>Aufnahme&amp;steuerung</translation>
    </message>
    <message>
        <source>Open the record controls tab</source>
        <translation>Die Registerkarte Aufnahmesteuerung öffnen</translation>
    </message>
    <message>
        <source>&amp;Display Settings</source>
        <translation>An&amp;zeigeeinstellungen</translation>
    </message>
    <message>
        <source>Open the display settings tab</source>
        <translation>Die Registerkarte Anzeigeeinstellungen öffnen</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>Objektivsteuerung</translation>
    </message>
    <message>
        <source>Factory &amp;black level calibration</source>
        <translation>Werksseitige &amp;Schwarzwertkalibrierung</translation>
    </message>
    <message>
        <source>Perform a factory black level calibration on the camera.</source>
        <translation>Eine werksseitige Schwarzwertkalibrierung der Kamera durchführen.</translation>
    </message>
    <message>
        <source>&amp;PRNU calibration</source>
        <translation>&amp;PRNU-Kalibrierung</translation>
    </message>
    <message>
        <source>Perform a PRNU calibration on the camera.</source>
        <translation>Eine PRNU-Kalibrierung der Kamera durchführen.</translation>
    </message>
    <message>
        <source>&amp;Raw histogram</source>
        <translation>&amp;Raw-Histogramm</translation>
    </message>
    <message>
        <source>Histograms will be raw instead of RGB.</source>
        <translation>Histogramme werden als Rohdaten statt RGB angezeigt.</translation>
    </message>
    <message>
        <source>&amp;System information</source>
        <translation>S&amp;ysteminformationen</translation>
    </message>
    <message>
        <source>System information including temperature of the camera.</source>
        <translation>Systeminformationen einschließlich der Kameratemperatur.</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>Konsole öffnen</translation>
    </message>
    <message>
        <source>Row &amp;Offset...</source>
        <translation>Zeilen&amp;versatz...</translation>
    </message>
    <message>
        <source>Set the sensor's row offset (0: automatic).</source>
        <translation>Den Zeilenversatz des Sensors festlegen (0: automatisch).</translation>
    </message>
    <message>
        <source>Sensor &amp;Corrections...</source>
        <translation>Sensor&amp;korrekturen...</translation>
    </message>
    <message>
        <source>Set the odd-row gain and the starting row of a playback window.</source>
        <translation>Die Verstärkung ungerader Zeilen und die Startzeile eines Wiedergabefensters festlegen.</translation>
    </message>
    <message>
        <source>Telemetry...</source>
        <translation>Telemetrie...</translation>
    </message>
    <message>
        <source>Fusion Dark</source>
        <translation>Fusion Dark</translation>
    </message>
    <message>
        <source>&amp;Save Logs to SDCard...</source>
        <translation>Protokolle auf SD-Karte &amp;speichern...</translation>
    </message>
    <message>
        <source>Save Camera Log Information.</source>
        <translation>Kameraprotokollinformationen speichern.</translation>
    </message>
    <message>
        <source>Enable &amp;Teamviewer</source>
        <translation>&amp;Teamviewer aktivieren</translation>
    </message>
    <message>
        <source>Download Camera Documentation...</source>
        <translation>Kameradokumentation herunterladen...</translation>
    </message>
    <message>
        <source>View User Documentation...</source>
        <translation>Benutzerdokumentation anzeigen...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>Show the application's About box.</source>
        <translation>Das Infofenster der Anwendung anzeigen.</translation>
    </message>
</context>
<context>
    <name>overlay</name>
    <message>
        <source>Select Font</source>
        <translation>Schriftart auswählen</translation>
    </message>
    <message>
        <source>Select Item...</source>
        <translation>Element auswählen...</translation>
    </message>
    <message>
        <source>Select the items to be in the overlay.</source>
        <translation>Die Elemente auswählen, die im Overlay erscheinen sollen.</translation>
    </message>
    <message>
        <source>Pin To Top Border</source>
        <translation>Am oberen Rand fixieren</translation>
    </message>
    <message>
        <source>Pin the overlay to the top border of the image.</source>
        <translation>Das Overlay am oberen Bildrand fixieren.</translation>
    </message>
    <message>
        <source>Pin To Bottom Border</source>
        <translation>Am unteren Rand fixieren</translation>
    </message>
    <message>
        <source>Pin the overlay to the bottom border of the image.</source>
        <translation>Das Overlay am unteren Bildrand fixieren.</translation>
    </message>
    <message>
        <source>Overlay Background Color...</source>
        <translation>Overlay-Hintergrundfarbe...</translation>
    </message>
    <message>
        <source>Select a background color for the overlay.</source>
        <translation>Eine Hintergrundfarbe für das Overlay auswählen.</translation>
    </message>
    <message>
        <source>Overlay Image...</source>
        <translation>Overlay-Bild...</translation>
    </message>
    <message>
        <source>Select a background image for the overlay.</source>
        <translation>Ein Hintergrundbild für das Overlay auswählen.</translation>
    </message>
    <message>
        <source>Delete Overlay Image...</source>
        <translation>Overlay-Bild löschen...</translation>
    </message>
    <message>
        <source>Remove the background image from the overlay.</source>
        <translation>Das Hintergrundbild aus dem Overlay entfernen.</translation>
    </message>
    <message>
        <source>Change Item Font...</source>
        <translation>Schriftart der Elemente ändern...</translation>
    </message>
    <message>
        <source>Select a different font for the items.</source>
        <translation>Eine andere Schriftart für die Elemente auswählen.</translation>
    </message>
    <message>
        <source>Item Text Color...</source>
        <translation>Textfarbe der Elemente...</translation>
    </message>
    <message>
        <source>Select a text color for the items.</source>
        <translation>Eine Textfarbe für die Elemente auswählen.</translation>
    </message>
    <message>
        <source>Outline Text</source>
        <translation>Konturschrift</translation>
    </message>
    <message>
        <source>Draw an outine around each text character.</source>
        <translation>Um jedes Textzeichen eine Kontur zeichnen.</translation>
    </message>
    <message>
        <source>Delete Overlay</source>
        <translation>Overlay löschen</translation>
    </message>
    <message>
        <source>Remove the overlay object from the image.</source>
        <translation>Das Overlay-Objekt aus dem Bild entfernen.</translation>
    </message>
    <message>
        <source>&lt;add items&gt;</source>
        <translation>&lt;Elemente hinzufügen&gt;</translation>
    </message>
    <message>
        <source>Select Background Color</source>
        <translation>Hintergrundfarbe auswählen</translation>
    </message>
    <message>
        <source>Select Text Color</source>
        <translation>Textfarbe auswählen</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Bit Selection</source>
        <translation>Bitauswahl</translation>
    </message>
    <message>
        <source>Custom Text</source>
        <translation>Benutzerdefinierter Text</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Ereignisse</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Frame Count</source>
        <translation>Bildanzahl</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>Analog Gain</source>
        <translation>Analoge Verstärkung</translation>
    </message>
    <message>
        <source>Camera MAC</source>
        <translation>Kamera-MAC</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Frame (rel)</source>
        <translation>Bild (rel.)</translation>
    </message>
    <message>
        <source>Time (Trel)</source>
        <translation>Zeit (Trel)</translation>
    </message>
    <message>
        <source>Time (Frel)</source>
        <translation>Zeit (Frel)</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>ROI</translation>
    </message>
    <message>
        <source>Bin/subsample</source>
        <translation>Binning/Subsampling</translation>
    </message>
    <message>
        <source>Time (SMPTE)</source>
        <translation>Zeit (SMPTE)</translation>
    </message>
    <message>
        <source>Sync Source</source>
        <translation>Sync-Quelle</translation>
    </message>
    <message>
        <source>Time0 Offset</source>
        <translation>Zeit0-Versatz</translation>
    </message>
    <message>
        <source>Time Source</source>
        <translation>Zeitquelle</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>VT Flags</source>
        <translation>VT-Flags</translation>
    </message>
    <message>
        <source>VT Change</source>
        <translation>VT-Änderung</translation>
    </message>
    <message>
        <source>&lt;unknown&gt;</source>
        <translation>&lt;unbekannt&gt;</translation>
    </message>
    <message>
        <source>Enter Relative Frame for Time Zero</source>
        <translation>Relatives Bild für Zeitpunkt null eingeben</translation>
    </message>
    <message>
        <source>Low 8</source>
        <translation>Untere 8</translation>
    </message>
    <message>
        <source>Middle 8</source>
        <translation>Mittlere 8</translation>
    </message>
    <message>
        <source>Upper 8</source>
        <translation>Obere 8</translation>
    </message>
    <message>
        <source>Full 10</source>
        <translation>Volle 10</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>2X Binning</source>
        <translation>2X-Binning</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>4X-Binning</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>2X-Subsampling</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>2X-Bin. &amp; 2X-Sub.</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>4X-Subsampling</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
</TS>