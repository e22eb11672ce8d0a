<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="fr">
<context>
    <name>AdvCalDlg</name>
    <message>
        <source>Advanced Calibration</source>
        <translation>Étalonnage avancé</translation>
    </message>
    <message>
        <source>Please verify that the lens cap is on.</source>
        <translation>Vérifiez que le bouchon d'objectif est en place.</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>Gain :</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Décalage :</translation>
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
        <translation>Étalonnage du niveau de noir</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>Avancé...</translation>
    </message>
    <message>
        <source>NOTE: This will require the connection to be closed and reopened. Any images in memory will be lost.</source>
        <translation>REMARQUE : la connexion devra être fermée puis rouverte. Toutes les images en mémoire seront perdues.</translation>
    </message>
    <message>
        <source>Do you want to proceed?</source>
        <translation>Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Please confirm that you have lens cap on.</source>
        <translation>Confirmez que le bouchon d'objectif est en place.</translation>
    </message>
</context>
<context>
    <name>CamExplore</name>
    <message>
        <source>Delete the selected file from the camera?</source>
        <translation>Supprimer le fichier sélectionné de la caméra ?</translation>
    </message>
    <message>
        <source>Delete the %1 selected files from the camera?</source>
        <translation>Supprimer les %1 fichiers sélectionnés de la caméra ?</translation>
    </message>
    <message>
        <source>Format complete.</source>
        <translation>Formatage terminé.</translation>
    </message>
    <message>
        <source>There was an error during format. Error code=%1</source>
        <translation>Une erreur s'est produite pendant le formatage. Code d'erreur=%1</translation>
    </message>
    <message>
        <source>Stills</source>
        <translation>Images fixes</translation>
    </message>
    <message>
        <source>Stacks</source>
        <translation>Piles</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vidéos</translation>
    </message>
    <message>
        <source>Explore</source>
        <translation>Explorer</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Éjecter</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Format..</source>
        <translation>Formater..</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Convert to AVI when copying to PC.</source>
        <translation>Convertir en AVI lors de la copie vers le PC.</translation>
    </message>
    <message>
        <source>Use camera name when saving to PC.</source>
        <translation>Utiliser le nom de la caméra lors de la sauvegarde sur le PC.</translation>
    </message>
    <message>
        <source>Camera Explorer - SDCard</source>
        <translation>Explorateur de la caméra - carte SD</translation>
    </message>
    <message>
        <source>Camera Explorer - SSD</source>
        <translation>Explorateur de la caméra - SSD</translation>
    </message>
    <message>
        <source>Camera Explorer - USB</source>
        <translation>Explorateur de la caméra - USB</translation>
    </message>
    <message>
        <source>Camera Explorer - </source>
        <translation>Explorateur de la caméra - </translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>Captures</source>
        <translation>Captures</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Getting a file listing from the camera</source>
        <translation>Récupération de la liste des fichiers de la caméra</translation>
    </message>
    <message>
        <source>Retrieving listing for the STACKs folder</source>
        <translation>Récupération de la liste du dossier STACKs</translation>
    </message>
    <message>
        <source>Retrieving listing for the VIDEOs folder</source>
        <translation>Récupération de la liste du dossier VIDEOs</translation>
    </message>
    <message>
        <source>Retrieving listing for the CAPTUREs folder</source>
        <translation>Récupération de la liste du dossier CAPTUREs</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>Incomplet</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>La caméra a signalé une erreur :
%1 (%2)</translation>
    </message>
    <message>
        <source>The camera's listing of %1 is %2 bytes long; listings longer than %3 bytes are not read, so this folder is shown empty.</source>
        <translation>La liste de %1 fournie par la caméra fait %2 octets ; les listes de plus de %3 octets ne sont pas lues, ce dossier est donc affiché vide.</translation>
    </message>
    <message>
        <source>Deleting Files...</source>
        <translation>Suppression des fichiers...</translation>
    </message>
    <message>
        <source>Converting to AVI</source>
        <translation>Conversion en AVI</translation>
    </message>
    <message>
        <source>Received:</source>
        <translation>Reçu :</translation>
    </message>
    <message>
        <source>Transferring images...</source>
        <translation>Transfert des images...</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera lists sizes or counts for it that no file has.</source>
        <translation>Impossible de copier %1 : la caméra indique pour lui des tailles ou des nombres qu'aucun fichier ne possède.</translation>
    </message>
    <message>
        <source>Not enough free space on device (required:%1 free:%2)</source>
        <translation>Espace libre insuffisant sur le périphérique (requis :%1 libre :%2)</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>Le dossier de destination ne prend pas en charge les fichiers volumineux (plus de 4GB).</translation>
    </message>
    <message>
        <source>Copied missed frame [%1]</source>
        <translation>Image manquante copiée [%1]</translation>
    </message>
    <message>
        <source>Solid State Drive</source>
        <translation>Disque SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Clé USB</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Carte SD</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>Formater le support</translation>
    </message>
    <message>
        <source>Formatting will erase all data on the camera's %1</source>
        <translation>Le formatage effacera toutes les données de ce support de la caméra : %1</translation>
    </message>
    <message>
        <source>Eject Media</source>
        <translation>Éjecter le support</translation>
    </message>
    <message>
        <source>Ejecting failed: %1.</source>
        <translation>Échec de l'éjection : %1.</translation>
    </message>
    <message>
        <source>Formatting failed: %1.</source>
        <translation>Échec du formatage : %1.</translation>
    </message>
    <message>
        <source>Format in progress. Please wait...</source>
        <translation>Formatage en cours. Veuillez patienter...</translation>
    </message>
    <message>
        <source>Choose Destination</source>
        <translation>Choisir la destination</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>Chemin...</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>Sélectionner un dossier où sauvegarder les fichiers</translation>
    </message>
    <message>
        <source>Unable to copy </source>
        <translation>Impossible de copier </translation>
    </message>
    <message>
        <source> to </source>
        <translation> vers </translation>
    </message>
    <message>
        <source>Unable to access the selection information</source>
        <translation>Impossible d'accéder aux informations de la sélection</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera's share is not reachable from this computer.</source>
        <translation>Impossible de copier %1 : le partage de la caméra n'est pas accessible depuis cet ordinateur.</translation>
    </message>
    <message>
        <source>%1 cannot be copied: on the camera's share it is a link (%2), which is not followed.</source>
        <translation>Impossible de copier %1 : sur le partage de la caméra, c'est un lien (%2), qui n'est pas suivi.</translation>
    </message>
    <message>
        <source>%1 cannot be copied: it is missing on the camera (%2 was not found).</source>
        <translation>Impossible de copier %1 : il est absent de la caméra (%2 introuvable).</translation>
    </message>
    <message>
        <source>Cancel in progress. Please wait...</source>
        <translation>Annulation en cours. Veuillez patienter...</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>Le chemin de téléchargement (%1) n'existe pas.</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>Erreur de configuration</translation>
    </message>
    <message>
        <source>  Preparing to load %1  </source>
        <translation>  Préparation du chargement de %1  </translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>Chargement d'un fichier CAP</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Source :</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>Chargement de la partition...</translation>
    </message>
    <message>
        <source>Only one partition can be selected when loading. Load Aborted.</source>
        <translation>Une seule partition peut être sélectionnée pour le chargement. Chargement abandonné.</translation>
    </message>
    <message>
        <source>UNKNOWN cur_state[%1]</source>
        <translation>INCONNU cur_state[%1]</translation>
    </message>
    <message>
        <source>name: %1
</source>
        <translation>nom : %1
</translation>
    </message>
    <message>
        <source>status: %1
</source>
        <translation>état : %1
</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Complet</translation>
    </message>
    <message>
        <source>time stamp: %1
</source>
        <translation>horodatage : %1
</translation>
    </message>
    <message>
        <source>width: %1
</source>
        <translation>largeur : %1
</translation>
    </message>
    <message>
        <source>height: %1
</source>
        <translation>hauteur : %1
</translation>
    </message>
    <message>
        <source>frame count: %1
</source>
        <translation>nombre d'images : %1
</translation>
    </message>
    <message>
        <source>fps: %1
</source>
        <translation>fps : %1
</translation>
    </message>
    <message>
        <source>codec: %1
</source>
        <translation>codec : %1
</translation>
    </message>
    <message>
        <source>raw: %1
</source>
        <translation>brut : %1
</translation>
    </message>
    <message>
        <source>comment: %1
</source>
        <translation>commentaire : %1
</translation>
    </message>
    <message>
        <source>Capacity: %1GB </source>
        <translation>Capacité : %1GB </translation>
    </message>
    <message>
        <source>Capacity: %1MB </source>
        <translation>Capacité : %1MB </translation>
    </message>
    <message>
        <source>Capacity: %1KB </source>
        <translation>Capacité : %1KB </translation>
    </message>
    <message>
        <source>Free Space: %1GB </source>
        <translation>Espace libre : %1GB </translation>
    </message>
    <message>
        <source>Free Space: %1MB </source>
        <translation>Espace libre : %1MB </translation>
    </message>
    <message>
        <source>Free Space: %1KB </source>
        <translation>Espace libre : %1KB </translation>
    </message>
    <message>
        <source>INodes: %1 </source>
        <translation>Inodes : %1 </translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>Carte SD</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid frame range for it (frames %2 to %3, %4 frames).</source>
        <translation>Impossible de copier la pile %1 : la caméra n'indique pour elle aucune plage d'images valide (images %2 à %3, %4 images).</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists frames %2 to %3 for it but %4 frames; the listing does not agree with itself.</source>
        <translation>Impossible de copier la pile %1 : la caméra indique pour elle les images %2 à %3 mais %4 images ; la liste se contredit.</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid capture range for it (%2 to %3).</source>
        <translation>Impossible de copier la pile %1 : la caméra n'indique pour elle aucune plage de capture valide (%2 à %3).</translation>
    </message>
    <message>
        <source>the camera does not support this command</source>
        <translation>la caméra ne prend pas en charge cette commande</translation>
    </message>
    <message>
        <source>the camera did not accept the request</source>
        <translation>la caméra n'a pas accepté la requête</translation>
    </message>
    <message>
        <source>the camera does not know this command</source>
        <translation>la caméra ne connaît pas cette commande</translation>
    </message>
    <message>
        <source>the camera denied access (another computer may be controlling it)</source>
        <translation>la caméra a refusé l'accès (un autre ordinateur la pilote peut-être)</translation>
    </message>
    <message>
        <source>the camera is busy with another task</source>
        <translation>la caméra est occupée par une autre tâche</translation>
    </message>
    <message>
        <source>the camera's present configuration does not allow it</source>
        <translation>la configuration actuelle de la caméra ne le permet pas</translation>
    </message>
    <message>
        <source>the camera reported an error</source>
        <translation>la caméra a signalé une erreur</translation>
    </message>
    <message>
        <source>%1 (status 0x%2)</source>
        <translation>%1 (état 0x%2)</translation>
    </message>
    <message>
        <source>Unable to delete %1</source>
        <translation>Impossible de supprimer %1</translation>
    </message>
    <message>
        <source>The camera refused to list %1.</source>
        <translation>La caméra a refusé de lister %1.</translation>
    </message>
    <message>
        <source>Unable to make folder %1: %2</source>
        <translation>Impossible de créer le dossier %1 : %2</translation>
    </message>
    <message>
        <source>Unable to copy %1 to %2: %3</source>
        <translation>Impossible de copier %1 vers %2 : %3</translation>
    </message>
</context>
<context>
    <name>CamUpdateDlg</name>
    <message>
        <source>Are you sure you want to update the camera?

Please make sure the update media is in the SDCARD slot. Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>Voulez-vous vraiment mettre à jour la caméra ?

Assurez-vous que le support de mise à jour est dans le logement de carte SD. La communication sera perdue et devra être rétablie une fois la mise à jour terminée.</translation>
    </message>
    <message>
        <source>Are you sure you want to update the camera?

Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>Voulez-vous vraiment mettre à jour la caméra ?

La communication sera perdue et devra être rétablie une fois la mise à jour terminée.</translation>
    </message>
    <message>
        <source>Confirm Camera Update</source>
        <translation>Confirmer la mise à jour de la caméra</translation>
    </message>
    <message>
        <source>Update confirmation message</source>
        <translation>Message de confirmation de mise à jour</translation>
    </message>
    <message>
        <source>Update Location</source>
        <translation>Source de la mise à jour</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Périphérique</translation>
    </message>
    <message>
        <source>Update From Network</source>
        <translation>Mise à jour depuis le réseau</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>Démarrer la mise à jour</translation>
    </message>
    <message>
        <source>Build SDCard</source>
        <translation>Créer la carte SD</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The SD card builder runs on Windows; the package is in %1.</source>
        <translation>L'outil de création de carte SD fonctionne sous Windows ; le paquet se trouve dans %1.</translation>
    </message>
</context>
<context>
    <name>CameraActions</name>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Armer</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>Armer la caméra pour démarrer l'enregistrement, la désarmer pour l'arrêter, annuler le déclenchement pour revenir à la vidéo en direct.</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Déclencher</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>Déclencher la caméra ; l'enregistrement continue jusqu'à ce que la partition soit pleine.</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>Mode direct</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>Passer l'application distante en vue en direct.</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>Mode revue</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>Passer l'application distante en mode revue.</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>Sauvegarde auto</translation>
    </message>
    <message>
        <source>Autosave Mode</source>
        <translation>Mode sauvegarde auto</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>Activer le mode sauvegarde auto.</translation>
    </message>
</context>
<context>
    <name>CameraDock</name>
    <message>
        <source>Found Cameras</source>
        <translation>Caméras trouvées</translation>
    </message>
    <message>
        <source>Network Interface:</source>
        <translation>Interface réseau :</translation>
    </message>
    <message>
        <source>Stream On Connect</source>
        <translation>Diffuser à la connexion</translation>
    </message>
    <message>
        <source>User Defined Name</source>
        <translation>Nom défini par l'utilisateur</translation>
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
        <translation>Masque de sous-réseau</translation>
    </message>
    <message>
        <source>Default Gateway</source>
        <translation>Passerelle par défaut</translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation>Fabricant</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Numéro de série</translation>
    </message>
    <message>
        <source>Manufacture Info</source>
        <translation>Infos de fabrication</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Version du logiciel</translation>
    </message>
    <message>
        <source>Protocol Version</source>
        <translation>Version du protocole</translation>
    </message>
    <message>
        <source>Bootloader Version</source>
        <translation>Version du chargeur d'amorçage</translation>
    </message>
    <message>
        <source>FPGA Version</source>
        <translation>Version FPGA</translation>
    </message>
    <message>
        <source>Sensor Version</source>
        <translation>Version du capteur</translation>
    </message>
    <message>
        <source>&amp;Arrange By</source>
        <translation>&amp;Trier par</translation>
    </message>
    <message>
        <source>Searching for cameras...</source>
        <translation>Recherche de caméras...</translation>
    </message>
    <message>
        <source>Find Cameras</source>
        <translation>Rechercher des caméras</translation>
    </message>
    <message>
        <source>A network adapter must be selected</source>
        <translation>Une carte réseau doit être sélectionnée</translation>
    </message>
    <message>
        <source>Please close the window before trying to clear the camera.</source>
        <translation>Fermez la fenêtre avant d'essayer de retirer la caméra.</translation>
    </message>
    <message>
        <source>Add &amp;Column</source>
        <translation>Ajouter une &amp;colonne</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>Packet Delay (%1us)...</source>
        <translation>Délai de paquet (%1us)...</translation>
    </message>
    <message>
        <source>Change IP Address...</source>
        <translation>Changer l'adresse IP...</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Ancrer</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>Ouvrir la console</translation>
    </message>
    <message>
        <source>Packet Delay</source>
        <translation>Délai de paquet</translation>
    </message>
    <message>
        <source>Enter delay (microseconds):</source>
        <translation>Saisir le délai (microsecondes) :</translation>
    </message>
</context>
<context>
    <name>CameraInfo</name>
    <message>
        <source>Idle</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Live Video</source>
        <translation>Vidéo en direct</translation>
    </message>
    <message>
        <source>Armed</source>
        <translation>Armée</translation>
    </message>
    <message>
        <source>Triggered</source>
        <translation>Déclenchée</translation>
    </message>
    <message>
        <source>Video Review</source>
        <translation>Revue vidéo</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Instantané</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>Sauvegarde auto</translation>
    </message>
    <message>
        <source>Dearming</source>
        <translation>Désarmement</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>Informations sur la caméra</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Display Rate:</source>
        <translation>Cadence d'affichage :</translation>
    </message>
    <message>
        <source>In Group</source>
        <translation>Dans un groupe</translation>
    </message>
    <message>
        <source>The camera is in a group.</source>
        <translation>La caméra fait partie d'un groupe.</translation>
    </message>
    <message>
        <source>ROI:</source>
        <translation>ROI :</translation>
    </message>
    <message>
        <source>FPS:</source>
        <translation>FPS :</translation>
    </message>
    <message>
        <source>EXP:</source>
        <translation>EXP :</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>Gain :</translation>
    </message>
    <message>
        <source>Trig Pos:</source>
        <translation>Pos. décl. :</translation>
    </message>
    <message>
        <source>Used Buffers:</source>
        <translation>Tampons utilisés :</translation>
    </message>
    <message>
        <source>IRIG Locked</source>
        <translation>IRIG verrouillé</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Heure :</translation>
    </message>
    <message>
        <source>Markers:</source>
        <translation>Marqueurs :</translation>
    </message>
    <message>
        <source>Sync:</source>
        <translation>Synchro :</translation>
    </message>
    <message>
        <source>Time Source:</source>
        <translation>Source horaire :</translation>
    </message>
    <message>
        <source>Stop streaming video from the camera</source>
        <translation>Arrêter le flux vidéo de la caméra</translation>
    </message>
    <message>
        <source>Start streaming video from the camera</source>
        <translation>Démarrer le flux vidéo de la caméra</translation>
    </message>
    <message>
        <source>The Battery is Disconnected</source>
        <translation>La batterie est déconnectée</translation>
    </message>
    <message>
        <source>Battery Reads %1%</source>
        <translation>Batterie : %1%</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Interne</translation>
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
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>[Live Feed]</source>
        <translation>[Flux en direct]</translation>
    </message>
</context>
<context>
    <name>CameraLogDock</name>
    <message>
        <source>Range</source>
        <translation>Plage</translation>
    </message>
    <message>
        <source>Use Days</source>
        <translation>Utiliser des jours</translation>
    </message>
    <message>
        <source>Use Dates</source>
        <translation>Utiliser des dates</translation>
    </message>
    <message>
        <source>Starting:</source>
        <translation>Début :</translation>
    </message>
    <message>
        <source>Ending:</source>
        <translation>Fin :</translation>
    </message>
    <message>
        <source>Sync To Now</source>
        <translation>Synchroniser sur maintenant</translation>
    </message>
    <message>
        <source>System Log Options</source>
        <translation>Options du journal système</translation>
    </message>
    <message>
        <source>Real-time</source>
        <translation>Temps réel</translation>
    </message>
    <message>
        <source>Check if want real-time log entries to continue to display.</source>
        <translation>Cochez pour continuer à afficher les entrées du journal en temps réel.</translation>
    </message>
    <message>
        <source>All Entries</source>
        <translation>Toutes les entrées</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Log Level:</source>
        <translation>Niveau de journal :</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Retour à la ligne</translation>
    </message>
    <message>
        <source>Search Log...</source>
        <translation>Rechercher dans le journal...</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>&amp;Sauvegarder le journal...</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>Journaux système</translation>
    </message>
</context>
<context>
    <name>CameraLogSearchDialog</name>
    <message>
        <source>Find what:</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Find Whole Word</source>
        <translation>Mot entier</translation>
    </message>
    <message>
        <source>Wrap around</source>
        <translation>Reprendre au début</translation>
    </message>
    <message>
        <source>Search Direction</source>
        <translation>Sens de recherche</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
</context>
<context>
    <name>CameraLogs</name>
    <message>
        <source>Emergency</source>
        <translation>Urgence</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alerte</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Critique</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Notification</translation>
    </message>
    <message>
        <source>Informational</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Débogage</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>Journaux système</translation>
    </message>
    <message>
        <source>%1 For %2 [%3]</source>
        <translation>%1 pour %2 [%3]</translation>
    </message>
    <message>
        <source>%1 For %2 [local]</source>
        <translation>%1 pour %2 [local]</translation>
    </message>
    <message>
        <source>Log Level</source>
        <translation>Niveau de journal</translation>
    </message>
    <message>
        <source>Filter Options</source>
        <translation>Options de filtre</translation>
    </message>
    <message>
        <source>Camera Log Search</source>
        <translation>Recherche dans le journal de la caméra</translation>
    </message>
    <message>
        <source>Unable to find "%1" in the log.</source>
        <translation>« %1 » est introuvable dans le journal.</translation>
    </message>
    <message>
        <source>Please enter a string to find.</source>
        <translation>Saisissez une chaîne à rechercher.</translation>
    </message>
    <message>
        <source>Factory Save Log Data</source>
        <translation>Sauvegarder les données de journal usine</translation>
    </message>
    <message>
        <source>Log File (*.log *.txt)</source>
        <translation>Fichier journal (*.log *.txt)</translation>
    </message>
    <message>
        <source>Error Opening Log File</source>
        <translation>Erreur d'ouverture du fichier journal</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>Impossible d'ouvrir %1, err=%2</translation>
    </message>
</context>
<context>
    <name>CameraMDI</name>
    <message>
        <source>Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you want to Arm the camera?</source>
        <translation>L'armement de la caméra entraînera la perte irrécupérable de la vidéo capturée.

Voulez-vous vraiment armer la caméra ?</translation>
    </message>
    <message>
        <source>There are %1 unsaved partitions. Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you wish to ARM the camera?</source>
        <translation>Il y a %1 partitions non sauvegardées. L'armement de la caméra entraînera la perte irrécupérable de la vidéo capturée.

Voulez-vous vraiment ARMER la caméra ?</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit Video Capture so you can Review or Save the recording.
  * 'Cancel' to remain in Video Capture, where you can use the Trigger button to run and pause (ROC) or to capture a burst (BROC).
</source>
        <translation>Voulez-vous vraiment quitter la capture vidéo ? Vous pouvez choisir : 
  * « Oui » pour quitter la capture vidéo afin de revoir ou de sauvegarder l'enregistrement.
  * « Annuler » pour rester en capture vidéo, où le bouton Déclencher permet de lancer et de suspendre (ROC) ou de capturer une rafale (BROC).
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to retain the current session,  
  * 'No' to discard the current session, or  
  * 'Cancel' to keep recording.
</source>
        <translation>Voulez-vous vraiment quitter la capture vidéo ? Vous pouvez choisir : 
  * « Oui » pour conserver la session en cours,  
  * « Non » pour abandonner la session en cours, ou  
  * « Annuler » pour continuer l'enregistrement.
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit the empty video capture, or  
  * 'Cancel' to keep recording.
</source>
        <translation>Voulez-vous vraiment quitter la capture vidéo ? Vous pouvez choisir : 
  * « Oui » pour quitter la capture vidéo vide, ou  
  * « Annuler » pour continuer l'enregistrement.
</translation>
    </message>
    <message>
        <source>Factory Black Level Calibration</source>
        <translation>Étalonnage usine du niveau de noir</translation>
    </message>
    <message>
        <source>Factory PRNU Calibration</source>
        <translation>Étalonnage PRNU usine</translation>
    </message>
    <message>
        <source>Black Level Calibration</source>
        <translation>Étalonnage du niveau de noir</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, gray image.&lt;br&gt;2) You are using the lowest 8-bits.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are between 50-75% full scale under sampling conditions.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a factory black level calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>Conditions préalables :&lt;br&gt;1) La caméra vise une image grise uniforme (champ plat).&lt;br&gt;2) Vous utilisez les 8 bits de poids faible.&lt;br&gt;3) Votre source lumineuse est stable (donc PAS fluorescente !)&lt;br&gt;4) Vous avez vérifié que les valeurs moyennes des pixels sont entre 50 et 75 % de la pleine échelle dans les conditions de mesure.&lt;br&gt;&lt;br&gt;Voulez-vous vraiment effectuer un étalonnage usine du niveau de noir ?&lt;br&gt;La connexion devra être fermée puis rouverte. Continuer ?</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, almost saturated image.&lt;br&gt;2) You are using the full bit-depth of your sensor.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are approximately 80% full scale under sampling conditions.&lt;br&gt;5) You have performed a black-frame calibration with the current settings.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a PRNU calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>Conditions préalables :&lt;br&gt;1) La caméra vise une image uniforme (champ plat) presque saturée.&lt;br&gt;2) Vous utilisez toute la profondeur de bits du capteur.&lt;br&gt;3) Votre source lumineuse est stable (donc PAS fluorescente !)&lt;br&gt;4) Vous avez vérifié que les valeurs moyennes des pixels sont d'environ 80 % de la pleine échelle dans les conditions de mesure.&lt;br&gt;5) Vous avez effectué un étalonnage d'image noire avec les paramètres actuels.&lt;br&gt;&lt;br&gt;Voulez-vous vraiment effectuer un étalonnage PRNU ?&lt;br&gt;La connexion devra être fermée puis rouverte. Continuer ?</translation>
    </message>
    <message>
        <source>Select the RED stack to use for PRNU calibration</source>
        <translation>Sélectionnez la pile ROUGE pour l'étalonnage PRNU</translation>
    </message>
    <message>
        <source>Select the GREEN stack to use for PRNU calibration</source>
        <translation>Sélectionnez la pile VERTE pour l'étalonnage PRNU</translation>
    </message>
    <message>
        <source>Select the BLUE stack to use for PRNU calibration</source>
        <translation>Sélectionnez la pile BLEUE pour l'étalonnage PRNU</translation>
    </message>
    <message>
        <source>The PRNU stack list is too long: the camera takes at most %1 bytes.</source>
        <translation>La liste des piles PRNU est trop longue : la caméra accepte au plus %1 octets.</translation>
    </message>
    <message>
        <source>Camera is calibrating...please wait.</source>
        <translation>Étalonnage de la caméra... veuillez patienter.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The camera refused the command: %1</source>
        <translation>La caméra a refusé la commande : %1</translation>
    </message>
    <message>
        <source>Unable to lock the camera. Make sure someone else is not already connected.</source>
        <translation>Impossible de verrouiller la caméra. Vérifiez que personne d'autre n'y est déjà connecté.</translation>
    </message>
    <message>
        <source>Camera Upgrade</source>
        <translation>Mise à niveau de la caméra</translation>
    </message>
    <message>
        <source>The camera reports that it failed during it's last upgrade attempt. Please create an upgrade disk using a different SDCard and try again.</source>
        <translation>La caméra signale l'échec de sa dernière tentative de mise à niveau. Créez un disque de mise à niveau avec une autre carte SD et réessayez.</translation>
    </message>
    <message>
        <source>Camera Boot Problem</source>
        <translation>Problème de démarrage de la caméra</translation>
    </message>
    <message>
        <source>The camera reports that it disconnected from the head unexpectedly. Please verify that the connection is secure before proceeding.</source>
        <translation>La caméra signale une déconnexion inattendue de la tête. Vérifiez que la connexion est bien établie avant de continuer.</translation>
    </message>
    <message>
        <source>The camera reported an error arming the camera.</source>
        <translation>La caméra a signalé une erreur lors de l'armement.</translation>
    </message>
    <message>
        <source>The error code is %1 (%2)</source>
        <translation>Le code d'erreur est %1 (%2)</translation>
    </message>
    <message>
        <source>The camera reported an error.</source>
        <translation>La caméra a signalé une erreur.</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to Live View.</source>
        <translation>La caméra n'a pas pu passer en vue en direct.</translation>
    </message>
    <message>
        <source>The camera was unable to arm the camera.</source>
        <translation>La caméra n'a pas pu être armée.</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to state %1.</source>
        <translation>La caméra n'a pas pu passer à l'état %1.</translation>
    </message>
    <message>
        <source>The camera at %1 answered incompletely: it returned %2 of the %3 registers read when it is opened. It does not seem to be a camera Selvane can control.</source>
        <translation>La caméra à l'adresse %1 a répondu de façon incomplète : elle a renvoyé %2 des %3 registres lus à l'ouverture. Ce ne semble pas être une caméra que Selvane peut piloter.</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>Échec du téléchargement des métadonnées brutes : impossible de transférer la totalité des données.</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>Traitement des marqueurs d'événement</translation>
    </message>
    <message>
        <source>Searching for event markers...</source>
        <translation>Recherche des marqueurs d'événement...</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>Annuler la recherche</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>Le nombre maximal de marqueurs d'événement a été dépassé.
Affinez vos critères ou vérifiez votre configuration matérielle.</translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>Chargement d'un fichier CAP</translation>
    </message>
    <message>
        <source>Select A CAP File to Load to the Camera</source>
        <translation>Sélectionnez un fichier CAP à charger dans la caméra</translation>
    </message>
    <message>
        <source>CAP Files (*.cap)</source>
        <translation>Fichiers CAP (*.cap)</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Source :</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>Chargement de la partition...</translation>
    </message>
    <message>
        <source>The %1 capture was unable to complete.</source>
        <translation>La capture %1 n'a pas pu aboutir.</translation>
    </message>
    <message>
        <source>%1 was likely cancelled or is in error.</source>
        <translation>%1 a probablement été annulé ou est en erreur.</translation>
    </message>
    <message>
        <source>The %1 capture lost access to the storage device.</source>
        <translation>La capture %1 a perdu l'accès au périphérique de stockage.</translation>
    </message>
    <message>
        <source>A camera server underflow error condition [%1] occurred, unsaved buffers[%2]</source>
        <translation>Une erreur de sous-débit du serveur de la caméra [%1] s'est produite, tampons non sauvegardés [%2]</translation>
    </message>
    <message>
        <source>Unable to remove leftover recording data:
[</source>
        <translation>Impossible de supprimer les données d'enregistrement restantes :
[</translation>
    </message>
    <message>
        <source>The %1 capture was interrupted.</source>
        <translation>La capture %1 a été interrompue.</translation>
    </message>
    <message>
        <source>

Partial recording data has been left in folder:
</source>
        <translation>

Des données d'enregistrement partielles ont été laissées dans le dossier :
</translation>
    </message>
    <message>
        <source>%1 Information</source>
        <translation>Informations %1</translation>
    </message>
    <message>
        <source>

Do you want to delete and clean up the partial %1 recording?</source>
        <translation>

Voulez-vous supprimer et nettoyer l'enregistrement %1 partiel ?</translation>
    </message>
    <message>
        <source>Unable to remove partial recording data:
%1

The action could not be completed possibly because
another program is accessing the folder.</source>
        <translation>Impossible de supprimer les données d'enregistrement partielles :
%1

L'action n'a pas pu aboutir, peut-être parce
qu'un autre programme accède au dossier.</translation>
    </message>
    <message>
        <source>An unrecognized %1 status [%2] was returned.</source>
        <translation>Un état %1 non reconnu [%2] a été renvoyé.</translation>
    </message>
    <message>
        <source>Unable to prepare samba file access path.</source>
        <translation>Impossible de préparer le chemin d'accès aux fichiers Samba.</translation>
    </message>
    <message>
        <source>No samba file access path found.</source>
        <translation>Aucun chemin d'accès aux fichiers Samba trouvé.</translation>
    </message>
    <message>
        <source>Unable to open recording.</source>
        <translation>Impossible d'ouvrir l'enregistrement.</translation>
    </message>
    <message>
        <source>Confirm Camera Reboot</source>
        <translation>Confirmer le redémarrage de la caméra</translation>
    </message>
    <message>
        <source>Are you sure you want to reboot the camera? Communication will be lost and will need to be reestablished.</source>
        <translation>Voulez-vous vraiment redémarrer la caméra ? La communication sera perdue et devra être rétablie.</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Confirm Camera Power Down</source>
        <translation>Confirmer l'extinction de la caméra</translation>
    </message>
    <message>
        <source>Are you sure you want to power down the camera? Communication will be lost.</source>
        <translation>Voulez-vous vraiment éteindre la caméra ? La communication sera perdue.</translation>
    </message>
    <message>
        <source>Power Down</source>
        <translation>Éteindre</translation>
    </message>
    <message>
        <source>Camera Maintenance</source>
        <translation>Maintenance de la caméra</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the Camera Configuration File</source>
        <translation>Sélectionnez un dossier et un nom de fichier pour sauvegarder le fichier de configuration de la caméra</translation>
    </message>
    <message>
        <source>Configuration File (*.cfg)</source>
        <translation>Fichier de configuration (*.cfg)</translation>
    </message>
    <message>
        <source>Config File</source>
        <translation>Fichier de config.</translation>
    </message>
    <message>
        <source>The configuration of the camera [%1] could not be read completely; %2 is incomplete.</source>
        <translation>La configuration de la caméra [%1] n'a pas pu être lue entièrement ; %2 est incomplet.</translation>
    </message>
    <message>
        <source>Confirm Load Camera Configuration</source>
        <translation>Confirmer le chargement de la configuration de la caméra</translation>
    </message>
    <message>
        <source>Are you sure you want to load the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>Voulez-vous vraiment charger la configuration de la caméra ? La caméra devra redémarrer, ce qui peut prendre environ 2 minutes.</translation>
    </message>
    <message>
        <source>Select A Configuration File to Load to the Camera</source>
        <translation>Sélectionnez un fichier de configuration à charger dans la caméra</translation>
    </message>
    <message>
        <source>Configuration Files (*.cfg)</source>
        <translation>Fichiers de configuration (*.cfg)</translation>
    </message>
    <message>
        <source>The configuration file is not compatible with this camera [%1]. Cannot update the camera's configuration.</source>
        <translation>Le fichier de configuration n'est pas compatible avec cette caméra [%1]. Impossible de mettre à jour la configuration de la caméra.</translation>
    </message>
    <message>
        <source>the file could not be read (%1)</source>
        <translation>le fichier n'a pas pu être lu (%1)</translation>
    </message>
    <message>
        <source>Load Configuration</source>
        <translation>Charger la configuration</translation>
    </message>
    <message>
        <source>The configuration could not be loaded into the camera [%1]: %2. The camera's configuration was not changed.</source>
        <translation>La configuration n'a pas pu être chargée dans la caméra [%1] : %2. La configuration de la caméra n'a pas été modifiée.</translation>
    </message>
    <message>
        <source>Confirm Reset Camera Configuration</source>
        <translation>Confirmer la réinitialisation de la configuration de la caméra</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>Voulez-vous vraiment réinitialiser la configuration de la caméra ? La caméra devra redémarrer, ce qui peut prendre environ 2 minutes.</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Réinitialisation usine</translation>
    </message>
    <message>
        <source>the camera refused a block (%1)</source>
        <translation>la caméra a refusé un bloc (%1)</translation>
    </message>
    <message>
        <source>the camera did not acknowledge a block</source>
        <translation>la caméra n'a pas acquitté un bloc</translation>
    </message>
    <message>
        <source>Errors occurred. Retrying download [%1 of %2].</source>
        <translation>Des erreurs se sont produites. Nouvelle tentative de téléchargement [%1 sur %2].</translation>
    </message>
    <message>
        <source>Downloading per-frame metadata</source>
        <translation>Téléchargement des métadonnées par image</translation>
    </message>
    <message>
        <source>Cancel Download</source>
        <translation>Annuler le téléchargement</translation>
    </message>
    <message>
        <source>Camera Network Problem</source>
        <translation>Problème réseau de la caméra</translation>
    </message>
    <message>
        <source>There were too many network related errors to download the metadata.</source>
        <translation>Trop d'erreurs réseau pour télécharger les métadonnées.</translation>
    </message>
    <message>
        <source>The camera refused to free a recording (%1).</source>
        <translation>La caméra a refusé de libérer un enregistrement (%1).</translation>
    </message>
    <message>
        <source>The camera still holds %1 recordings; freeing all recordings has stopped.</source>
        <translation>La caméra contient encore %1 enregistrements ; la libération de tous les enregistrements s'est arrêtée.</translation>
    </message>
    <message>
        <source>The camera did not answer while its recordings were being freed.</source>
        <translation>La caméra n'a pas répondu pendant la libération de ses enregistrements.</translation>
    </message>
    <message>
        <source>Free Recording</source>
        <translation>Libérer l'enregistrement</translation>
    </message>
    <message>
        <source>The copy operations failed due to a timeout waiting for frames.</source>
        <translation>Les opérations de copie ont échoué : délai dépassé en attente d'images.</translation>
    </message>
    <message>
        <source>&lt;p&gt;The last frame received was frame %1.</source>
        <translation>&lt;p&gt;La dernière image reçue était l'image %1.</translation>
    </message>
    <message>
        <source>&lt;p&gt;No frames have been received.</source>
        <translation>&lt;p&gt;Aucune image n'a été reçue.</translation>
    </message>
    <message>
        <source>%1 refused to prepare the capture record (%2).</source>
        <translation>%1 a refusé de préparer la fiche de capture (%2).</translation>
    </message>
    <message>
        <source>%1: the capture record download failed after %2 bytes.</source>
        <translation>%1 : le téléchargement de la fiche de capture a échoué après %2 octets.</translation>
    </message>
    <message>
        <source>%1 sent a capture record of %2 bytes, not %3.</source>
        <translation>%1 a envoyé une fiche de capture de %2 octets au lieu de %3.</translation>
    </message>
    <message>
        <source>%1 did not answer the capture record request.</source>
        <translation>%1 n'a pas répondu à la demande de fiche de capture.</translation>
    </message>
    <message>
        <source>%1 did not send the capture record (%2 bytes received).</source>
        <translation>%1 n'a pas envoyé la fiche de capture (%2 octets reçus).</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>Tronquer l'enregistrement</translation>
    </message>
    <message>
        <source>You cannot truncate from frame #%1!</source>
        <translation>Impossible de tronquer à partir de l'image n° %1 !</translation>
    </message>
    <message>
        <source>Truncate erases from (and including) the current frame (#%1) to the end of the recording.

Proceed?</source>
        <translation>Tronquer efface tout depuis l'image courante (n° %1, incluse) jusqu'à la fin de l'enregistrement.

Continuer ?</translation>
    </message>
    <message>
        <source>%1 did not leave review; the recording was not truncated.</source>
        <translation>%1 n'a pas quitté la revue ; l'enregistrement n'a pas été tronqué.</translation>
    </message>
    <message>
        <source>%1 refused to truncate the recording at frame #%2 (%3).</source>
        <translation>%1 a refusé de tronquer l'enregistrement à l'image n° %2 (%3).</translation>
    </message>
    <message>
        <source>%1 refused to leave review (%2); the recording was not truncated.</source>
        <translation>%1 a refusé de quitter la revue (%2) ; l'enregistrement n'a pas été tronqué.</translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
You can choose &lt;em&gt;Yes&lt;/em&gt; to free the entire recording or choose &lt;em&gt;Cancel&lt;/em&gt; to keep it. </source>
        <translation>&lt;em&gt;Libérer&lt;/em&gt; efface définitivement un enregistrement.
Choisissez &lt;em&gt;Oui&lt;/em&gt; pour libérer tout l'enregistrement ou &lt;em&gt;Annuler&lt;/em&gt; pour le conserver. </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes&lt;/em&gt; to free the current partition, or &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;Libérer&lt;/em&gt; efface définitivement un enregistrement.
%1 partitions contiennent actuellement des enregistrements. Choisissez &lt;em&gt;Oui&lt;/em&gt; pour libérer la partition courante, &lt;em&gt;Oui pour tout&lt;/em&gt; pour libérer toutes les partitions, ou &lt;em&gt;Annuler&lt;/em&gt; pour toutes les conserver. </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;Libérer&lt;/em&gt; efface définitivement un enregistrement.
%1 partitions contiennent actuellement des enregistrements. Choisissez &lt;em&gt;Oui pour tout&lt;/em&gt; pour libérer toutes les partitions, ou &lt;em&gt;Annuler&lt;/em&gt; pour toutes les conserver. </translation>
    </message>
    <message>
        <source>The save could not start: the capture record was not received.</source>
        <translation>La sauvegarde n'a pas pu démarrer : la fiche de capture n'a pas été reçue.</translation>
    </message>
    <message>
        <source>%1 reports that it disconnected from the head unexpectedly.</source>
        <translation>%1 signale une déconnexion inattendue de la tête.</translation>
    </message>
    <message>
        <source>Autosave Settings...</source>
        <translation>Paramètres de sauvegarde auto...</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>Configuration de la sauvegarde auto...</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>Désactiver la sauvegarde auto</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>Activer la sauvegarde auto</translation>
    </message>
    <message>
        <source>Sync-In Signal Suspended</source>
        <translation>Signal Sync-In suspendu</translation>
    </message>
    <message>
        <source> for </source>
        <translation> pendant </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Camera Update Package</source>
        <translation>Paquet de mise à jour de la caméra</translation>
    </message>
    <message>
        <source>Would you like to download the camera update package?</source>
        <translation>Voulez-vous télécharger le paquet de mise à jour de la caméra ?</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>Sélectionnez un dossier où sauvegarder le paquet de mise à jour</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>The file %1 is too large to be a camera configuration (%2 bytes, at most %3). Cannot update the camera's configuration.</source>
        <translation>Le fichier %1 est trop volumineux pour être une configuration de caméra (%2 octets, au plus %3). Impossible de mettre à jour la configuration de la caméra.</translation>
    </message>
</context>
<context>
    <name>CameraPreferences</name>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>JPEG Quality:</source>
        <translation>Qualité JPEG :</translation>
    </message>
    <message>
        <source>Default Gamma</source>
        <translation>Gamma par défaut</translation>
    </message>
    <message>
        <source>External I/O</source>
        <translation>E/S externes</translation>
    </message>
    <message>
        <source>Auto-download Metadata</source>
        <translation>Téléchargement auto des métadonnées</translation>
    </message>
    <message>
        <source>Auto-playback in Review</source>
        <translation>Lecture auto en revue</translation>
    </message>
</context>
<context>
    <name>CameraReview</name>
    <message>
        <source>Review Controls</source>
        <translation>Commandes de revue</translation>
    </message>
    <message>
        <source>Total Frames:</source>
        <translation>Total d'images :</translation>
    </message>
    <message>
        <source>Start Clip</source>
        <translation>Début du clip</translation>
    </message>
    <message>
        <source>Current Frame:</source>
        <translation>Image courante :</translation>
    </message>
    <message>
        <source>End Clip</source>
        <translation>Fin du clip</translation>
    </message>
    <message>
        <source>Playback Rate:</source>
        <translation>Cadence de lecture :</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Add Chart</source>
        <translation>Ajouter un graphique</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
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
        <translation>Aller au début</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>Aller à la première image de l'enregistrement.</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>Aller à la fin</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>Aller à la dernière image de l'enregistrement.</translation>
    </message>
    <message>
        <source>Jump To Previous Event</source>
        <translation>Événement précédent</translation>
    </message>
    <message>
        <source>Jump to the previous event marker.</source>
        <translation>Aller au marqueur d'événement précédent.</translation>
    </message>
    <message>
        <source>Jump To Next Event</source>
        <translation>Événement suivant</translation>
    </message>
    <message>
        <source>Jump to the next event marker.</source>
        <translation>Aller au marqueur d'événement suivant.</translation>
    </message>
    <message>
        <source>Time %1 sec</source>
        <translation>Temps %1 s</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>Image précédente</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>Reculer d'une image.</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>Lecture arrière</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>Lire la vidéo à l'envers.</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>Pause/Arrêt</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>Mettre en pause/arrêter la lecture de la vidéo.</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>Lecture avant</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>Lire la vidéo.</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Image suivante</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>Avancer d'une image.</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>Aller au déclenchement</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>Aller à l'image de déclenchement.</translation>
    </message>
    <message>
        <source>Jump To Time</source>
        <translation>Aller à un instant</translation>
    </message>
    <message>
        <source>Jump to a specific time in the video.</source>
        <translation>Aller à un instant précis de la vidéo.</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>Tronquer l'enregistrement</translation>
    </message>
    <message>
        <source>No recording to review</source>
        <translation>Aucun enregistrement à revoir</translation>
    </message>
</context>
<context>
    <name>CameraTelemetry</name>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Telemetry</source>
        <translation>Télémétrie</translation>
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
        <translation>Capteur</translation>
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
        <translation>Démarrer la journalisation</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exporter...</translation>
    </message>
    <message>
        <source>°F</source>
        <translation>°F</translation>
    </message>
    <message>
        <source>Save Log Data</source>
        <translation>Sauvegarder les données du journal</translation>
    </message>
    <message>
        <source>Log File (*.csv *.txt)</source>
        <translation>Fichier journal (*.csv *.txt)</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>Impossible d'ouvrir %1, err=%2</translation>
    </message>
    <message>
        <source>Stop Logging</source>
        <translation>Arrêter l'enregistrement</translation>
    </message>
    <message>
        <source>Error Opening File</source>
        <translation>Erreur d'ouverture du fichier</translation>
    </message>
</context>
<context>
    <name>CameraVideo</name>
    <message>
        <source>Add Overlay</source>
        <translation>Ajouter une incrustation</translation>
    </message>
    <message>
        <source>Add an overlay object to the image.</source>
        <translation>Ajouter un objet d'incrustation à l'image.</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Control Panel - </source>
        <translation>Panneau de commande - </translation>
    </message>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>Panneau de commande - Aucune caméra</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Ancrer</translation>
    </message>
</context>
<context>
    <name>CountdownDialog</name>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1 second</source>
        <translation>%1 seconde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
</context>
<context>
    <name>CurveSettings</name>
    <message>
        <source>LUT Curve Settings</source>
        <translation>Paramètres de la courbe LUT</translation>
    </message>
    <message>
        <source>You are about to overwrite Lookup Table #%1 on the camera. Do you want to continue?</source>
        <translation>Vous allez écraser la table de correspondance n° %1 de la caméra. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>LUT File (*.xml)</source>
        <translation>Fichier LUT (*.xml)</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the LUT File</source>
        <translation>Sélectionnez un dossier et un nom de fichier pour sauvegarder le fichier LUT</translation>
    </message>
    <message>
        <source>Select A LUT</source>
        <translation>Sélectionner une LUT</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Destination LUT</source>
        <translation>LUT de destination</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sauvegarder</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>La caméra a signalé une erreur :
%1 (%2)</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>Impossible d'ouvrir le fichier %1 : %2</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>Impossible de lire le fichier %1 : %2</translation>
    </message>
    <message>
        <source>The file %1 is larger than a LUT file can be (%2 bytes).</source>
        <translation>Le fichier %1 est plus volumineux qu'un fichier LUT ne peut l'être (%2 octets).</translation>
    </message>
    <message>
        <source>The file %1 is not a LUT file: %2</source>
        <translation>Le fichier %1 n'est pas un fichier LUT : %2</translation>
    </message>
    <message>
        <source>Load LUT File</source>
        <translation>Charger un fichier LUT</translation>
    </message>
    <message>
        <source>The file %1 holds no LUT (no lut_info element); no curve was changed.</source>
        <translation>Le fichier %1 ne contient aucune LUT (pas d'élément lut_info) ; aucune courbe n'a été modifiée.</translation>
    </message>
    <message numerus="yes">
        <source>%n knot(s) of %1 lay outside the curve's range (input 0 to 1023, output 0 to 255) and were moved onto its edge.</source>
        <translation>
            <numerusform>%n nœud(s) du fichier %1 hors de la plage de la courbe (entrée 0 à 1023, sortie 0 à 255) ramené(s) sur son bord.</numerusform>
            <numerusform>%n nœud(s) du fichier %1 hors de la plage de la courbe (entrée 0 à 1023, sortie 0 à 255) ramené(s) sur son bord.</numerusform>
        </translation>
    </message>
    <message>
        <source>Preparing Gamma Curve and Histogram.  Please Wait...</source>
        <translation>Préparation de la courbe gamma et de l'histogramme.  Veuillez patienter...</translation>
    </message>
    <message>
        <source>Preparing RGB Curves and Histograms.  Please Wait...</source>
        <translation>Préparation des courbes RVB et des histogrammes.  Veuillez patienter...</translation>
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
        <translation>Impossible d'écrire le fichier sur le disque : %1</translation>
    </message>
</context>
<context>
    <name>ExportDlg</name>
    <message>
        <source>Export Video</source>
        <translation>Exporter la vidéo</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Début :</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fin :</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Output File:</source>
        <translation>Fichier de sortie :</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Arguments :</translation>
    </message>
    <message>
        <source>Transcoding Status: Waiting</source>
        <translation>État du transcodage : en attente</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Images are split across sub-folders. FFMPEG does not support this.</source>
        <translation>Les images sont réparties dans des sous-dossiers. FFMPEG ne le prend pas en charge.</translation>
    </message>
    <message>
        <source>Input file not specified</source>
        <translation>Fichier d'entrée non spécifié</translation>
    </message>
    <message>
        <source>Output file not specified</source>
        <translation>Fichier de sortie non spécifié</translation>
    </message>
    <message>
        <source>There already exists a file called %1 in the current directory. Overwrite?</source>
        <translation>Un fichier nommé %1 existe déjà dans le dossier courant. L'écraser ?</translation>
    </message>
    <message>
        <source>The file %1 cannot be removed: %2</source>
        <translation>Impossible de supprimer le fichier %1 : %2</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the export process?</source>
        <translation>Voulez-vous vraiment annuler l'exportation ?</translation>
    </message>
    <message>
        <source>Save Video</source>
        <translation>Sauvegarder la vidéo</translation>
    </message>
    <message>
        <source>Videos (*.avi *.mov *.mp4)</source>
        <translation>Vidéos (*.avi *.mov *.mp4)</translation>
    </message>
    <message>
        <source>Transcoding Status: Working...</source>
        <translation>État du transcodage : en cours...</translation>
    </message>
    <message>
        <source>Transcoding Status: Successful!</source>
        <translation>État du transcodage : réussi !</translation>
    </message>
    <message>
        <source>Transcoding Status: Failed!</source>
        <translation>État du transcodage : échec !</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 s'est arrêté brutalement.</translation>
    </message>
    <message>
        <source>%1 exited with code %2.</source>
        <translation>%1 s'est terminé avec le code %2.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 n'a pas pu être démarré : %2</translation>
    </message>
</context>
<context>
    <name>ForceIPDialog</name>
    <message>
        <source>Network Configuration</source>
        <translation>Configuration réseau</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statique</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Adresse IP :</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>Masque réseau :</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Passerelle :</translation>
    </message>
    <message>
        <source>MAC Addr:</source>
        <translation>Adr. MAC :</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>Type d'adresse :</translation>
    </message>
    <message>
        <source>Invalid Entry</source>
        <translation>Saisie non valide</translation>
    </message>
    <message>
        <source>The MAC address must be six hexadecimal bytes.</source>
        <translation>L'adresse MAC doit comporter six octets hexadécimaux.</translation>
    </message>
</context>
<context>
    <name>FormatDlg</name>
    <message>
        <source>Ext2: Linux only (not compatible with Windows PC or Mac)</source>
        <translation>Ext2 : Linux uniquement (incompatible avec PC Windows et Mac)</translation>
    </message>
    <message>
        <source>Ext4: Linux only, very fast for CAP files, slow for stacks</source>
        <translation>Ext4 : Linux uniquement, très rapide pour les fichiers CAP, lent pour les piles</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>Formater le support</translation>
    </message>
    <message>
        <source>Volume Name:</source>
        <translation>Nom du volume :</translation>
    </message>
    <message>
        <source>For example: "Backup" or "Video Files".</source>
        <translation>Par exemple : « Sauvegarde » ou « Fichiers vidéo ».</translation>
    </message>
    <message>
        <source>Secure Erase:</source>
        <translation>Effacement sécurisé :</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Securely erases the drive, but takes longer.</source>
        <translation>Efface le lecteur de façon sécurisée, mais prend plus de temps.</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>FAT32: All systems, for small devices (slow)</source>
        <translation>FAT32 : tous systèmes, pour petits périphériques (lent)</translation>
    </message>
    <message>
        <source>NTFS: All systems (read-only on Mac), fastest for stacks</source>
        <translation>NTFS : tous systèmes (lecture seule sur Mac), le plus rapide pour les piles</translation>
    </message>
    <message>
        <source>exFAT: All systems, slow for stacks</source>
        <translation>exFAT : tous systèmes, lent pour les piles</translation>
    </message>
    <message>
        <source>ZLR: Tervik Long Record streaming format only</source>
        <translation>ZLR : format de flux Tervik Long Record uniquement</translation>
    </message>
    <message>
        <source>FAT32: For use with all systems and small devices</source>
        <translation>FAT32 : pour tous les systèmes et les petits périphériques</translation>
    </message>
</context>
<context>
    <name>HistoDock</name>
    <message>
        <source>Histogram</source>
        <translation>Histogramme</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Hide statistics</source>
        <translation>Masquer les statistiques</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Afficher les statistiques</translation>
    </message>
    <message>
        <source>Copy Histogram Data</source>
        <translation>Copier les données de l'histogramme</translation>
    </message>
    <message>
        <source>Copy Histogram Image</source>
        <translation>Copier l'image de l'histogramme</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom Reset</source>
        <translation>Réinitialiser le zoom</translation>
    </message>
    <message>
        <source>Set Zoom...</source>
        <translation>Définir le zoom...</translation>
    </message>
    <message>
        <source>Use camera's histogram</source>
        <translation>Utiliser l'histogramme de la caméra</translation>
    </message>
    <message>
        <source>Use local histogram</source>
        <translation>Utiliser l'histogramme local</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Ancrer</translation>
    </message>
    <message>
        <source>Enter the Scale Factor</source>
        <translation>Saisir le facteur d'échelle</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Échelle :</translation>
    </message>
</context>
<context>
    <name>JournalDialogAsker</name>
    <message>
        <source>The camera at %1 is not known yet.

Its SSH host key (%2) has the fingerprint
%3

Trust this key and connect?</source>
        <translation>La caméra à l'adresse %1 n'est pas encore connue.

Sa clé d'hôte SSH (%2) a pour empreinte
%3

Faire confiance à cette clé et se connecter ?</translation>
    </message>
    <message>
        <source>Camera Host Key</source>
        <translation>Clé d'hôte de la caméra</translation>
    </message>
    <message>
        <source>Camera Login</source>
        <translation>Connexion à la caméra</translation>
    </message>
    <message>
        <source>Password of %1 on the camera at %2:</source>
        <translation>Mot de passe de %1 sur la caméra à l'adresse %2 :</translation>
    </message>
</context>
<context>
    <name>JournalLogin</name>
    <message>
        <source>The SSH host key of camera %1 at %2 is not the one on record, so the connection was refused: another device may be posing as the camera.

If the camera's key changed on purpose (new camera software, another camera at this address), remove the old key with

%3

then open System Logs again and accept the new key.</source>
        <translation>La clé d'hôte SSH de la caméra %1 à l'adresse %2 n'est pas celle enregistrée, la connexion a donc été refusée : un autre appareil se fait peut-être passer pour la caméra.

Si la clé de la caméra a changé volontairement (nouveau logiciel de caméra, autre caméra à cette adresse), supprimez l'ancienne clé avec

%3

puis rouvrez les journaux système et acceptez la nouvelle clé.</translation>
    </message>
    <message>
        <source>Camera %1 at %2 refused the SSH login: the user name or the password is wrong.

Check the camera account in the preferences.</source>
        <translation>La caméra %1 à l'adresse %2 a refusé la connexion SSH : le nom d'utilisateur ou le mot de passe est incorrect.

Vérifiez le compte de la caméra dans les préférences.</translation>
    </message>
    <message>
        <source>The SSH host key of camera %1 at %2 could not be checked against the known hosts file %3.</source>
        <translation>La clé d'hôte SSH de la caméra %1 à l'adresse %2 n'a pas pu être vérifiée avec le fichier des hôtes connus %3.</translation>
    </message>
    <message>
        <source>No SSH connection could be made to camera %1 at %2.</source>
        <translation>Aucune connexion SSH n'a pu être établie avec la caméra %1 à l'adresse %2.</translation>
    </message>
    <message>
        <source>The SSH connection to camera %1 at %2 could not be set up.</source>
        <translation>La connexion SSH avec la caméra %1 à l'adresse %2 n'a pas pu être mise en place.</translation>
    </message>
</context>
<context>
    <name>JumpDialog</name>
    <message>
        <source>Jump To Time</source>
        <translation>Aller à un instant</translation>
    </message>
    <message>
        <source>&amp;Absolute</source>
        <translation>&amp;Absolu</translation>
    </message>
    <message>
        <source>&amp;Relative</source>
        <translation>&amp;Relatif</translation>
    </message>
    <message>
        <source>Pre-trigger</source>
        <translation>Pré-déclenchement</translation>
    </message>
    <message>
        <source>Post-trigger</source>
        <translation>Post-déclenchement</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Seconde</translation>
    </message>
</context>
<context>
    <name>KX_JOURNALCTL::jcRemote</name>
    <message>
        <source>Unable to allocate the SSH object.</source>
        <translation>Impossible d'allouer l'objet SSH.</translation>
    </message>
    <message>
        <source>Establishing a connection to the remote host failed.</source>
        <translation>L'établissement de la connexion à l'hôte distant a échoué.</translation>
    </message>
    <message>
        <source>SSH Authentication on the remote host failed.</source>
        <translation>L'authentification SSH sur l'hôte distant a échoué.</translation>
    </message>
    <message>
        <source>Remote Host Identification has changed.</source>
        <translation>L'identification de l'hôte distant a changé.</translation>
    </message>
    <message>
        <source>Key verification using your .ssh/known_hosts file failed.</source>
        <translation>La vérification de clé avec votre fichier .ssh/known_hosts a échoué.</translation>
    </message>
    <message>
        <source>The camera's SSH host key was not accepted.</source>
        <translation>La clé d'hôte SSH de la caméra n'a pas été acceptée.</translation>
    </message>
    <message>
        <source>Unable to open an SSH channel.</source>
        <translation>Impossible d'ouvrir un canal SSH.</translation>
    </message>
</context>
<context>
    <name>KxSaver</name>
    <message>
        <source>Frame %1 has %2 bytes; the packed stream's %3x%4 frames of %5 bits have %6 bytes.</source>
        <translation>L'image %1 fait %2 octets ; les images %3x%4 de %5 bits du flux compacté font %6 octets.</translation>
    </message>
    <message>
        <source>Frame %1 is %2x%3 %4; the packed stream's frames are %5x%6 %7.</source>
        <translation>L'image %1 est en %2x%3 %4 ; les images du flux compacté sont en %5x%6 %7.</translation>
    </message>
    <message>
        <source>Retried frame %1 is outside the save (%2 to %3).</source>
        <translation>L'image %1 redemandée est hors de la sauvegarde (%2 à %3).</translation>
    </message>
    <message>
        <source>Unable to process lost frame in stream writer. [%1]</source>
        <translation>Impossible de traiter une image perdue dans l'écriture du flux. [%1]</translation>
    </message>
    <message>
        <source>Writing encoded frame [%1] of [%2] to video.</source>
        <translation>Écriture de l'image encodée [%1] sur [%2] dans la vidéo.</translation>
    </message>
    <message>
        <source>An error occurred when saving the packed stream: framesAdded[%1] framesEncoded[%2] frameCount[%3]</source>
        <translation>Une erreur s'est produite lors de la sauvegarde du flux compacté : framesAdded[%1] framesEncoded[%2] frameCount[%3]</translation>
    </message>
    <message>
        <source>The disk %1 is full: %2 could not be written.</source>
        <translation>Le disque %1 est plein : %2 n'a pas pu être écrit.</translation>
    </message>
    <message>
        <source>JPEG Quality Factor .</source>
        <translation>Facteur de qualité JPEG .</translation>
    </message>
    <message>
        <source>Frame %1 is not a readable TIFF image.</source>
        <translation>L'image %1 n'est pas une image TIFF lisible.</translation>
    </message>
    <message>
        <source>The packed stream did not accept frame %1.</source>
        <translation>Le flux compacté n'a pas accepté l'image %1.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erreur : %1</translation>
    </message>
    <message>
        <source>Error: %2</source>
        <translation>Erreur : %2</translation>
    </message>
    <message>
        <source>[Unable To Load Frame Pixmap]</source>
        <translation>[Impossible de charger le pixmap de l'image]</translation>
    </message>
    <message>
        <source>[Expected Frame Format: %1 but Frame Received is not in that Format.</source>
        <translation>[Format d'image attendu : %1, mais l'image reçue n'est pas dans ce format.</translation>
    </message>
    <message>
        <source>%2[Frame: %1]</source>
        <translation>%2[Image : %1]</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Recommended review of tvk_video* log to look for any video creation issues.</source>
        <translation>Il est recommandé d'examiner le journal tvk_video* pour rechercher d'éventuels problèmes de création vidéo.</translation>
    </message>
    <message>
        <source>DATA: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</source>
        <translation>DONNÉES : framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</translation>
    </message>
    <message>
        <source>JPEG Quality Warning</source>
        <translation>Avertissement de qualité JPEG</translation>
    </message>
    <message>
        <source>Cannot create %1, file already exists.</source>
        <translation>Impossible de créer %1, le fichier existe déjà.</translation>
    </message>
    <message>
        <source>Cannot create %1, %2 already exists.</source>
        <translation>Impossible de créer %1, %2 existe déjà.</translation>
    </message>
</context>
<context>
    <name>KxUpdater</name>
    <message>
        <source>Updater Progress</source>
        <translation>Progression de la mise à jour</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>Progression du téléchargement</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>Aucune erreur</translation>
    </message>
    <message>
        <source>URL is invalid!</source>
        <translation>L'URL n'est pas valide !</translation>
    </message>
    <message>
        <source>Memory allocation error!</source>
        <translation>Erreur d'allocation mémoire !</translation>
    </message>
    <message>
        <source>Update error: %1</source>
        <translation>Erreur de mise à jour : %1</translation>
    </message>
    <message>
        <source>the download was incomplete</source>
        <translation>le téléchargement était incomplet</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>Impossible de sauvegarder le fichier %1 : %2.</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>Téléchargement de %1</translation>
    </message>
    <message>
        <source>The version reply from %1 is longer than %2 bytes.</source>
        <translation>La réponse de version de %1 dépasse %2 octets.</translation>
    </message>
    <message>
        <source>The version reply from %1 announces %2 bytes, more than %3.</source>
        <translation>La réponse de version de %1 annonce %2 octets, plus que %3.</translation>
    </message>
    <message>
        <source>The server announced no length for %1.</source>
        <translation>Le serveur n'a annoncé aucune longueur pour %1.</translation>
    </message>
    <message>
        <source>The server announced %1 bytes for %2, more than the %3 a package may have.</source>
        <translation>Le serveur a annoncé %1 octets pour %2, plus que les %3 autorisés pour un paquet.</translation>
    </message>
</context>
<context>
    <name>KxZZLRUnderflowDlg</name>
    <message>
        <source>Pyrel LR Error</source>
        <translation>Erreur Pyrel LR</translation>
    </message>
    <message>
        <source>Discard Partial Recording</source>
        <translation>Abandonner l'enregistrement partiel</translation>
    </message>
    <message>
        <source>Complete Partial Recording</source>
        <translation>Terminer l'enregistrement partiel</translation>
    </message>
    <message>
        <source>Saves rest of partial recording.</source>
        <translation>Sauvegarde le reste de l'enregistrement partiel.</translation>
    </message>
    <message>
        <source>The %1 Drive for the Pyrel LR recording has failed to maintain the data rate required for this capture!</source>
        <translation>Le lecteur %1 de l'enregistrement Pyrel LR n'a pas pu tenir le débit requis pour cette capture !</translation>
    </message>
    <message>
        <source>Currently %1 recorded 4GB capture buffers are unsaved.</source>
        <translation>Actuellement, %1 tampons de capture de 4 Go enregistrés ne sont pas sauvegardés.</translation>
    </message>
    <message>
        <source>Release and discard %1 capture buffers</source>
        <translation>Libérer et abandonner %1 tampons de capture</translation>
    </message>
</context>
<context>
    <name>LineNumberArea</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>Basculer le signet</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>Signet suivant</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>Signet précédent</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Metadata Display</source>
        <translation>Affichage des métadonnées</translation>
    </message>
    <message>
        <source> Ready</source>
        <translation> Prêt</translation>
    </message>
    <message>
        <source>Interface adapter was not found</source>
        <translation>L'adaptateur d'interface est introuvable</translation>
    </message>
    <message>
        <source>Please ensure this device is properly connected to the network interface:

</source>
        <translation>Vérifiez que ce périphérique est correctement connecté à l'interface réseau :

</translation>
    </message>
    <message>
        <source>%1 connecting...</source>
        <translation>Connexion à %1...</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Copyright (C) Tervik. All rights reserved.</source>
        <translation>Copyright (C) Tervik. Tous droits réservés.</translation>
    </message>
    <message>
        <source>About Selvane</source>
        <translation>À propos de Selvane</translation>
    </message>
    <message>
        <source>Restart Selvane</source>
        <translation>Redémarrer Selvane</translation>
    </message>
    <message>
        <source>Selvane could not restart. Please restart Selvane to apply the change.</source>
        <translation>Selvane n'a pas pu redémarrer. Redémarrez Selvane pour appliquer la modification.</translation>
    </message>
    <message>
        <source>Select A Video File To Open</source>
        <translation>Sélectionner un fichier vidéo à ouvrir</translation>
    </message>
    <message>
        <source>Tervik Files (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;All Files (*.*)</source>
        <translation>Fichiers Tervik (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>No Tervik Raw drives detected.</source>
        <translation>Aucun lecteur Tervik Raw détecté.</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>Ajouter </translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Changing network parameters may result in the loss of communications with the camera.

Are you sure you want to continue?</source>
        <translation>La modification des paramètres réseau peut entraîner la perte de communication avec la caméra.

Voulez-vous vraiment continuer ?</translation>
    </message>
    <message>
        <source>Update Now!</source>
        <translation>Mettre à jour maintenant !</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>Sélectionnez un dossier où sauvegarder le paquet de mise à jour</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>Écraser le fichier existant</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>Un fichier nommé %1 existe déjà. L'écraser ?</translation>
    </message>
    <message>
        <source>Run Selvane Updater</source>
        <translation>Lancer Selvane Updater</translation>
    </message>
    <message>
        <source>Do you want to run the Selvane Updater?</source>
        <translation>Voulez-vous lancer Selvane Updater ?</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Mise à jour de Selvane</translation>
    </message>
    <message>
        <source>Selvane does not start downloaded programs on this system.

The installer is %1.</source>
        <translation>Selvane ne lance pas de programmes téléchargés sur ce système.

Le programme d'installation est %1.</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Erreur de sauvegarde</translation>
    </message>
    <message>
        <source>Unable to determine the amount of space available.&lt;p&gt;Check to make sure your destination still exists and there is sufficient space on the drive.</source>
        <translation>Impossible de déterminer l'espace disponible.&lt;p&gt;Vérifiez que la destination existe toujours et que le lecteur dispose de suffisamment d'espace.</translation>
    </message>
    <message>
        <source>Not enough free space on device required:%1 free:%2</source>
        <translation>Espace libre insuffisant sur le périphérique, requis :%1 libre :%2</translation>
    </message>
    <message>
        <source>Error: %1

Please check your network connection and ensure a WiFi antenna is connected to the camera if connecting to a wireless network.

Automatically reconnecting in: </source>
        <translation>Erreur : %1

Veuillez vérifier votre connexion réseau et vous assurer qu'une antenne WiFi est branchée sur la caméra si vous vous connectez à un réseau sans fil.

Reconnexion automatique dans : </translation>
    </message>
    <message>
        <source>Save &amp;Logs to SDCard</source>
        <translation>Enregistrer les &amp;journaux sur la carte SD</translation>
    </message>
    <message>
        <source>System Logs...</source>
        <translation>Journaux système...</translation>
    </message>
    <message>
        <source>Enter Row Offset</source>
        <translation>Saisir le décalage de ligne</translation>
    </message>
    <message>
        <source>Offset [0: automatic]</source>
        <translation>Décalage [0 : automatique]</translation>
    </message>
    <message>
        <source>Enter Odd-Row Gain</source>
        <translation>Saisir le gain des lignes impaires</translation>
    </message>
    <message>
        <source>Offset [0.0: automatic]</source>
        <translation>Décalage [0.0 : automatique]</translation>
    </message>
    <message>
        <source>Enter Starting Row</source>
        <translation>Saisir la ligne de départ</translation>
    </message>
    <message>
        <source>Starting Row</source>
        <translation>Ligne de départ</translation>
    </message>
</context>
<context>
    <name>MultiCamDock</name>
    <message>
        <source>User Defined Name</source>
        <translation>Nom défini par l'utilisateur</translation>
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
        <translation>Commande multicaméra</translation>
    </message>
    <message>
        <source>Synchronize Clip</source>
        <translation>Synchroniser le clip</translation>
    </message>
    <message>
        <source>Synchronizes active camera clip with all selected cameras.</source>
        <translation>Synchronise le clip de la caméra active avec toutes les caméras sélectionnées.</translation>
    </message>
    <message>
        <source>Save Videos</source>
        <translation>Sauvegarder les vidéos</translation>
    </message>
    <message>
        <source>Save the groups videos.</source>
        <translation>Sauvegarder les vidéos du groupe.</translation>
    </message>
    <message>
        <source>Lock configuration updates</source>
        <translation>Verrouiller les mises à jour de configuration</translation>
    </message>
    <message>
        <source>Jump To First</source>
        <translation>Aller au début</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>Aller à la première image de l'enregistrement.</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>Image précédente</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>Reculer d'une image.</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>Lecture arrière</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>Lire la vidéo à l'envers.</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>Pause/Arrêt</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>Mettre en pause/arrêter la lecture de la vidéo.</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>Lecture avant</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>Lire la vidéo.</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Image suivante</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>Avancer d'une image.</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>Aller à la fin</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>Aller à la dernière image de l'enregistrement.</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>Aller au déclenchement</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>Aller à l'image de déclenchement.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove the camera from the list.</source>
        <translation>Retirer la caméra de la liste.</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Tout retirer</translation>
    </message>
    <message>
        <source>Remove all cameras from the list.</source>
        <translation>Retirer toutes les caméras de la liste.</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Armer</translation>
    </message>
    <message>
        <source>Arm all the cameras to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>Armer toutes les caméras pour démarrer l'enregistrement, les désarmer pour l'arrêter, annuler le déclenchement pour revenir à la vidéo en direct.</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Déclencher</translation>
    </message>
    <message>
        <source>Trigger all the cameras recording will continue until partition finishes.</source>
        <translation>Déclencher toutes les caméras ; l'enregistrement continue jusqu'à ce que la partition soit pleine.</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>Mode direct</translation>
    </message>
    <message>
        <source>Switch all the cameras to live mode.</source>
        <translation>Passer toutes les caméras en mode direct.</translation>
    </message>
    <message>
        <source>Add Current</source>
        <translation>Ajouter la courante</translation>
    </message>
    <message>
        <source>Add the current open camera.</source>
        <translation>Ajouter la caméra ouverte courante.</translation>
    </message>
    <message>
        <source>Add All Open</source>
        <translation>Ajouter toutes les ouvertes</translation>
    </message>
    <message>
        <source>Add all open cameras.</source>
        <translation>Ajouter toutes les caméras ouvertes.</translation>
    </message>
    <message>
        <source>Push Configuration...</source>
        <translation>Envoyer la configuration...</translation>
    </message>
    <message>
        <source>Select a configuration and send it to all selected cameras.</source>
        <translation>Sélectionner une configuration et l'envoyer à toutes les caméras sélectionnées.</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>Mode revue</translation>
    </message>
    <message>
        <source>Switch all the cameras to review mode.</source>
        <translation>Passer toutes les caméras en mode revue.</translation>
    </message>
    <message>
        <source>Save Videos...</source>
        <translation>Sauvegarder les vidéos...</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>Activer la sauvegarde auto</translation>
    </message>
    <message>
        <source>Enable autosave mode</source>
        <translation>Activer le mode sauvegarde auto</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>Ajouter </translation>
    </message>
    <message>
        <source>Display Using</source>
        <translation>Afficher avec</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Ancrer</translation>
    </message>
    <message>
        <source>
Unable to fully duplicate clipping range set in %1.
Please verify the clipping range applied to the following camera(s):

</source>
        <translation>
Impossible de reproduire entièrement la plage de clip définie dans %1.
Vérifiez la plage de clip appliquée à la ou aux caméras suivantes :

</translation>
    </message>
    <message>
        <source>active camera</source>
        <translation>caméra active</translation>
    </message>
    <message>
        <source>The cameras of the group are being saved; wait for the save to finish.</source>
        <translation>Les caméras du groupe sont en cours de sauvegarde ; attendez la fin de la sauvegarde.</translation>
    </message>
    <message>
        <source>MultiCamera Save</source>
        <translation>Sauvegarde multicaméra</translation>
    </message>
    <message>
        <source>You have selected a mixture of color and monochrome cameras. You will not be able to select DNG as a save type.</source>
        <translation>Vous avez sélectionné un mélange de caméras couleur et monochromes. Vous ne pourrez pas choisir DNG comme type de sauvegarde.</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>Le chemin de téléchargement ne doit pas être vide !</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>Erreur de configuration</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>Le chemin de téléchargement (%1) n'existe pas.</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Non sauvegardé : %1</translation>
    </message>
    <message>
        <source>Save Videos ended early.</source>
        <translation>La sauvegarde des vidéos s'est terminée prématurément.</translation>
    </message>
    <message>
        <source>Error saving from camera %1</source>
        <translation>Erreur lors de la sauvegarde depuis la caméra %1</translation>
    </message>
    <message>
        <source>The camera network is not available.</source>
        <translation>Le réseau des caméras n'est pas disponible.</translation>
    </message>
    <message>
        <source>The camera has no save engine.</source>
        <translation>La caméra n'a pas de moteur de sauvegarde.</translation>
    </message>
    <message>
        <source>%1 (the camera cannot save this type)</source>
        <translation>%1 (la caméra ne peut pas sauvegarder ce type)</translation>
    </message>
    <message>
        <source>Configuration failed.</source>
        <translation>Échec de la configuration.</translation>
    </message>
    <message>
        <source>The camera does not support the range of frames specified [start: %1, end: %2 ]</source>
        <translation>La caméra ne prend pas en charge la plage d'images indiquée [début : %1, fin : %2 ]</translation>
    </message>
</context>
<context>
    <name>PanelCapture</name>
    <message>
        <source>Capture Controls Panel</source>
        <translation>Panneau des commandes de capture</translation>
    </message>
    <message>
        <source>Capture Settings are disabled while Record Controls Arm-In is enabled</source>
        <translation>Les paramètres de capture sont désactivés tant que l'Arm-In des commandes d'enregistrement est activé</translation>
    </message>
    <message>
        <source>Recording Mode</source>
        <translation>Mode d'enregistrement</translation>
    </message>
    <message>
        <source>Enable/Disable LR mode.</source>
        <translation>Activer/désactiver le mode LR.</translation>
    </message>
    <message>
        <source>Enable or disable LR mode on the camera.</source>
        <translation>Activer ou désactiver le mode LR sur la caméra.</translation>
    </message>
    <message>
        <source>Image Memory</source>
        <translation>Mémoire d'images</translation>
    </message>
    <message>
        <source>Long Record</source>
        <translation>Enregistrement longue durée</translation>
    </message>
    <message>
        <source>Pyrel LR</source>
        <translation>Pyrel LR</translation>
    </message>
    <message>
        <source>LR Capture Mode</source>
        <translation>Mode de capture LR</translation>
    </message>
    <message>
        <source>Basic LR Mode</source>
        <translation>Mode LR de base</translation>
    </message>
    <message>
        <source>Basic LR mode captures video directly to the SSD.</source>
        <translation>Le mode LR de base capture la vidéo directement sur le SSD.</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>De base</translation>
    </message>
    <message>
        <source>Quovan:</source>
        <translation>Quovan :</translation>
    </message>
    <message>
        <source>ROC LR Mode</source>
        <translation>Mode LR ROC</translation>
    </message>
    <message>
        <source>Record On Command allows you to start and stop recording via the Trigger.</source>
        <translation>« Record On Command » permet de démarrer et d'arrêter l'enregistrement par le déclencheur.</translation>
    </message>
    <message>
        <source>ROC</source>
        <translation>ROC</translation>
    </message>
    <message>
        <source>BROC LR Mode</source>
        <translation>Mode LR BROC</translation>
    </message>
    <message>
        <source>Burst Record On Command records a pre-defined number of frames on each Trigger.</source>
        <translation>« Burst Record On Command » enregistre un nombre prédéfini d'images à chaque déclenchement.</translation>
    </message>
    <message>
        <source>BROC</source>
        <translation>BROC</translation>
    </message>
    <message>
        <source>Burst (frames):</source>
        <translation>Rafale (images) :</translation>
    </message>
    <message>
        <source>BROC length</source>
        <translation>Longueur BROC</translation>
    </message>
    <message>
        <source>The number of frames to record in BROC LR mode.</source>
        <translation>Nombre d'images à enregistrer en mode LR BROC.</translation>
    </message>
    <message>
        <source>Burst (time):</source>
        <translation>Rafale (durée) :</translation>
    </message>
    <message>
        <source>0.000</source>
        <translation>0.000</translation>
    </message>
    <message>
        <source>Duration of burst.</source>
        <translation>Durée de la rafale.</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Pyrel LR Save Device</source>
        <translation>Périphérique de sauvegarde Pyrel LR</translation>
    </message>
    <message>
        <source>Session Recording Capacity</source>
        <translation>Capacité d'enregistrement de la session</translation>
    </message>
    <message>
        <source>GBytes</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Images :</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Heure :</translation>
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
        <translation>Mo/s</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
Leaving Long Recording Mode permanently deletes any long recording. </source>
        <translation>***PERTE DE DONNÉES POSSIBLE***
Quitter le mode d'enregistrement longue durée supprime définitivement tout enregistrement longue durée. </translation>
    </message>
    <message>
        <source>It also requires a separate step to reformat the storage device.

</source>
        <translation>Il faut aussi reformater le périphérique de stockage dans une étape distincte.

</translation>
    </message>
    <message>
        <source>Select "OK" to exit Long Recording Mode discarding data.
Select "Cancel" to remain in Long Recording Mode protecting data.</source>
        <translation>Choisissez « OK » pour quitter le mode d'enregistrement longue durée en abandonnant les données.
Choisissez « Annuler » pour rester en mode d'enregistrement longue durée en protégeant les données.</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
Long Recording Mode will permanently delete the following

</source>
        <translation>***PERTE DE DONNÉES POSSIBLE***
Le mode d'enregistrement longue durée supprimera définitivement les éléments suivants

</translation>
    </message>
    <message>
        <source>- %1: all saved image stacks, videos and capture files.

</source>
        <translation>- %1 : toutes les piles d'images, vidéos et fichiers de capture sauvegardés.

</translation>
    </message>
    <message>
        <source>Select "OK" to proceed into Long Recording Mode.
Select "Cancel" to remain in current recording mode protecting data.</source>
        <translation>Choisissez « OK » pour passer en mode d'enregistrement longue durée.
Choisissez « Annuler » pour rester dans le mode d'enregistrement actuel en protégeant les données.</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
PyrelLR will permanently delete Image Memory </source>
        <translation>***PERTE DE DONNÉES POSSIBLE***
PyrelLR supprimera définitivement la mémoire d'images </translation>
    </message>
    <message>
        <source>Select "OK" to proceed into PyrelLR Mode.
Select "Cancel" to remain in image memory mode protecting data.</source>
        <translation>Choisissez « OK » pour passer en mode PyrelLR.
Choisissez « Annuler » pour rester en mode mémoire d'images en protégeant les données.</translation>
    </message>
    <message>
        <source>Camcorder and LR Burst modes append recordings onto the SSD, but LR Basic mode uses the entire drive.&lt;p&gt;If you change modes, the next recording will overwrite any existing data on the SSD!&lt;p&gt;Are you sure you want to change the mode?</source>
        <translation>Les modes Caméscope et Rafale LR ajoutent les enregistrements sur le SSD, mais le mode LR de base utilise tout le lecteur.&lt;p&gt;Si vous changez de mode, le prochain enregistrement écrasera toutes les données présentes sur le SSD !&lt;p&gt;Voulez-vous vraiment changer de mode ?</translation>
    </message>
    <message>
        <source>Changing the session length will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the session length?</source>
        <translation>La modification de la durée de session entraînera la perte irrécupérable de toute vidéo non sauvegardée.&lt;p&gt;Voulez-vous vraiment modifier la durée de session ?</translation>
    </message>
    <message>
        <source>Capture Mode Change</source>
        <translation>Changement du mode de capture</translation>
    </message>
    <message>
        <source>Switching Mode</source>
        <translation>Changement de mode</translation>
    </message>
    <message>
        <source>Unable to switch, camera reports: </source>
        <translation>Changement impossible, la caméra signale : </translation>
    </message>
    <message>
        <source>SDcard %1GB</source>
        <translation>Carte SD %1 Go</translation>
    </message>
    <message>
        <source> [%1GB]</source>
        <translation> [%1 Go]</translation>
    </message>
    <message>
        <source>SSD %1GB [Internal]</source>
        <translation>SSD %1 Go [interne]</translation>
    </message>
    <message>
        <source>SSD %1GB [External]</source>
        <translation>SSD %1 Go [externe]</translation>
    </message>
    <message>
        <source> [%1GB] [Internal]</source>
        <translation> [%1 Go] [interne]</translation>
    </message>
    <message>
        <source> [%1GB] [External]</source>
        <translation> [%1 Go] [externe]</translation>
    </message>
    <message>
        <source>USB %1GB</source>
        <translation>USB %1 Go</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>La caméra a signalé une erreur :
%1 (%2)</translation>
    </message>
    <message>
        <source>Save operations have completed.</source>
        <translation>Les opérations de sauvegarde sont terminées.</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>LR Mode</source>
        <translation>Mode LR</translation>
    </message>
    <message>
        <source>Saving Log Files</source>
        <translation>Sauvegarde des fichiers journaux</translation>
    </message>
    <message>
        <source>Choose a mounted device for the camera's log files first.</source>
        <translation>Choisissez d'abord un périphérique monté pour les fichiers journaux de la caméra.</translation>
    </message>
    <message>
        <source>This process can take awhile, and youn
cannot stop it.

If you close this message box,
the operation will continue in the background.</source>
        <translation>Cette opération peut prendre un certain temps
et ne peut pas être interrompue.

Si vous fermez ce message,
l'opération se poursuivra en arrière-plan.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recording.
</source>
        <translation>- Mémoire d'images : contenant %1 enregistrement non sauvegardé.
</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recordings.
</source>
        <translation>- Mémoire d'images : contenant %1 enregistrements non sauvegardés.
</translation>
    </message>
    <message>
        <source>containing %1 unsaved recording.

</source>
        <translation>contenant %1 enregistrement non sauvegardé.

</translation>
    </message>
    <message>
        <source>containing %1 unsaved recordings.

</source>
        <translation>contenant %1 enregistrements non sauvegardés.

</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>Carte SD</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Clé USB</translation>
    </message>
</context>
<context>
    <name>PanelDisplay</name>
    <message>
        <source>Display Controls Panel</source>
        <translation>Panneau des commandes d'affichage</translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation>HDMI :</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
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
        <translation>(La ROI dépasse 1080P !)</translation>
    </message>
    <message>
        <source>Light and Color Settings</source>
        <translation>Réglages lumière et couleur</translation>
    </message>
    <message>
        <source>Auto White Balance</source>
        <translation>Balance des blancs auto</translation>
    </message>
    <message>
        <source>White Balance:</source>
        <translation>Balance des blancs :</translation>
    </message>
    <message>
        <source>Daylight (5600K)</source>
        <translation>Lumière du jour (5600K)</translation>
    </message>
    <message>
        <source>Tungsten (3200K)</source>
        <translation>Tungstène (3200K)</translation>
    </message>
    <message>
        <source>Fluorescent (4100K)</source>
        <translation>Fluorescent (4100K)</translation>
    </message>
    <message>
        <source>Normal (1:1:1)</source>
        <translation>Normal (1:1:1)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Luminosité :</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Contraste :</translation>
    </message>
    <message>
        <source>Gamma:</source>
        <translation>Gamma :</translation>
    </message>
    <message>
        <source>Red:</source>
        <translation>Rouge :</translation>
    </message>
    <message>
        <source>Green:</source>
        <translation>Vert :</translation>
    </message>
    <message>
        <source>Blue:</source>
        <translation>Bleu :</translation>
    </message>
    <message>
        <source>Use Curves</source>
        <translation>Utiliser les courbes</translation>
    </message>
    <message>
        <source>Curve not in use</source>
        <translation>Courbe non utilisée</translation>
    </message>
    <message>
        <source>Assistants</source>
        <translation>Assistants</translation>
    </message>
    <message>
        <source>Colorize Saturated Pixels</source>
        <translation>Coloriser les pixels saturés</translation>
    </message>
    <message>
        <source>Pick Color</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>Focus Assist</source>
        <translation>Aide à la mise au point</translation>
    </message>
    <message>
        <source>Reset Light and Color Settings</source>
        <translation>Réinitialiser les réglages lumière et couleur</translation>
    </message>
    <message>
        <source>the camera is busy</source>
        <translation>la caméra est occupée</translation>
    </message>
    <message>
        <source>no status recorded</source>
        <translation>aucun état enregistré</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>pas de réponse</translation>
    </message>
    <message>
        <source>%1 did not take display register 0x%2: %3</source>
        <translation>%1 n'a pas accepté le registre d'affichage 0x%2 : %3</translation>
    </message>
    <message>
        <source>No curve selected.</source>
        <translation>Aucune courbe sélectionnée.</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Sélectionner une couleur</translation>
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
        <translation>Panneau de commande de l'objectif</translation>
    </message>
    <message>
        <source>&lt;No Lens Detected&gt;</source>
        <translation>&lt;Aucun objectif détecté&gt;</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Alimentation</translation>
    </message>
    <message>
        <source>Aperture:</source>
        <translation>Ouverture :</translation>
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
        <translation>Mise au point [AF] :</translation>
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
        <translation>Pas de réglage de mise au point [AF]</translation>
    </message>
    <message>
        <source>Adjusts step amount for each [N] or [F] change to Focus[AF].</source>
        <translation>Règle l'amplitude de chaque pas [N] ou [F] de la mise au point [AF].</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom :</translation>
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
        <translation>Zoom [EZ] :</translation>
    </message>
    <message>
        <source>Zoom [MZ]:</source>
        <translation>Zoom [MZ] :</translation>
    </message>
    <message>
        <source>Focus [MF]:</source>
        <translation>Mise au point [MF] :</translation>
    </message>
    <message>
        <source>Lens control disabled</source>
        <translation>Commande de l'objectif désactivée</translation>
    </message>
    <message>
        <source>Acquiring lens information...</source>
        <translation>Acquisition des informations de l'objectif...</translation>
    </message>
    <message>
        <source>No lens detected</source>
        <translation>Aucun objectif détecté</translation>
    </message>
    <message>
        <source>Waiting for power</source>
        <translation>En attente d'alimentation</translation>
    </message>
    <message>
        <source>Unknown lens detected</source>
        <translation>Objectif inconnu détecté</translation>
    </message>
</context>
<context>
    <name>PanelRecControls</name>
    <message>
        <source>Recording Controls Panel</source>
        <translation>Panneau des commandes d'enregistrement</translation>
    </message>
    <message>
        <source>Trigger Frame Management %</source>
        <translation>Gestion de l'image de déclenchement %</translation>
    </message>
    <message>
        <source>Use Percent</source>
        <translation>En pourcentage</translation>
    </message>
    <message>
        <source>Use Frames</source>
        <translation>En images</translation>
    </message>
    <message>
        <source>Before Trigger</source>
        <translation>Avant déclenchement</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>After Trigger</source>
        <translation>Après déclenchement</translation>
    </message>
    <message>
        <source>Image Trigger</source>
        <translation>Déclenchement sur image</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Mark Only</source>
        <translation>Marquer seulement</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>% Change</source>
        <translation>% de variation</translation>
    </message>
    <message>
        <source>% Area</source>
        <translation>% de surface</translation>
    </message>
    <message>
        <source>Reference Frame Interval:</source>
        <translation>Intervalle de l'image de référence :</translation>
    </message>
    <message>
        <source>Time Trigger</source>
        <translation>Déclenchement horaire</translation>
    </message>
    <message>
        <source>Hours:</source>
        <translation>Heures :</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <translation>Minutes :</translation>
    </message>
    <message>
        <source>Seconds:</source>
        <translation>Secondes :</translation>
    </message>
    <message>
        <source>Next:</source>
        <translation>Suivant :</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Nombre :</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Enable IRIG</source>
        <translation>Activer IRIG</translation>
    </message>
    <message>
        <source>Use Year</source>
        <translation>Utiliser l'année</translation>
    </message>
    <message>
        <source>Trigger In</source>
        <translation>Entrée de déclenchement</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>Front descendant</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>Front montant</translation>
    </message>
    <message>
        <source>Trigger Out</source>
        <translation>Sortie de déclenchement</translation>
    </message>
    <message>
        <source>Pass Thru</source>
        <translation>Transmission directe</translation>
    </message>
    <message>
        <source>Invert Signal</source>
        <translation>Inverser le signal</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation>Actif bas</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>Actif haut</translation>
    </message>
    <message>
        <source>Pulse Width (ms):</source>
        <translation>Largeur d'impulsion (ms) :</translation>
    </message>
    <message>
        <source>Sync In</source>
        <translation>Entrée Sync</translation>
    </message>
    <message>
        <source>Per Frame</source>
        <translation>Par image</translation>
    </message>
    <message>
        <source>Per Second</source>
        <translation>Par seconde</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>Retard :</translation>
    </message>
    <message>
        <source>Sync-in Pulse Rate:</source>
        <translation>Fréquence d'impulsions Sync-In :</translation>
    </message>
    <message>
        <source>Value Goes Here</source>
        <translation>Valeur ici</translation>
    </message>
    <message>
        <source>Rate Divisor:</source>
        <translation>Diviseur de fréquence :</translation>
    </message>
    <message>
        <source>Expected Pulse Rate:</source>
        <translation>Fréquence d'impulsions attendue :</translation>
    </message>
    <message>
        <source>Expected Pulse Rate was set too high and has been limited to X</source>
        <translation>La fréquence d'impulsions attendue était trop élevée et a été limitée à X</translation>
    </message>
    <message>
        <source>(Max: 2500)</source>
        <translation>(Max : 2500)</translation>
    </message>
    <message>
        <source>Sync Out</source>
        <translation>Sortie Sync</translation>
    </message>
    <message>
        <source>Invert Signals</source>
        <translation>Inverser les signaux</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>Obturateur</translation>
    </message>
    <message>
        <source>Duty Cycle</source>
        <translation>Rapport cyclique</translation>
    </message>
    <message>
        <source>Arm In</source>
        <translation>Entrée Arm</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Falling/Low</source>
        <translation>Descendant/bas</translation>
    </message>
    <message>
        <source>Rising/High</source>
        <translation>Montant/haut</translation>
    </message>
    <message>
        <source>Discard Unsaved Images</source>
        <translation>Abandonner les images non sauvegardées</translation>
    </message>
    <message>
        <source>Arm Out</source>
        <translation>Sortie Arm</translation>
    </message>
    <message>
        <source>Pulse Width (ms)</source>
        <translation>Largeur d'impulsion (ms)</translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation>Lecture...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Déconnecté...</translation>
    </message>
    <message>
        <source>Enable Failed</source>
        <translation>Échec de l'activation</translation>
    </message>
    <message>
        <source>There are no channels available. Please release a channel and try again.</source>
        <translation>Aucun canal n'est disponible. Libérez un canal et réessayez.</translation>
    </message>
    <message>
        <source>Expected Pulse Rate too high for Maximum Framerate </source>
        <translation>Fréquence d'impulsions attendue trop élevée pour la cadence maximale </translation>
    </message>
    <message>
        <source>Calculated Rate: %1 </source>
        <translation>Fréquence calculée : %1 </translation>
    </message>
    <message>
        <source>Maximum Framerate: %1 </source>
        <translation>Cadence maximale : %1 </translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>No Signal</source>
        <translation>Aucun signal</translation>
    </message>
    <message>
        <source>Trigger In Frames</source>
        <translation>Déclenchement en images</translation>
    </message>
    <message>
        <source>Trigger In %</source>
        <translation>Déclenchement en %</translation>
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
        <translation>position du déclenchement (%1)</translation>
    </message>
    <message>
        <source>IRIG control (%1)</source>
        <translation>commande IRIG (%1)</translation>
    </message>
    <message>
        <source>expected pulse rate (%1)</source>
        <translation>fréquence d'impulsions attendue (%1)</translation>
    </message>
    <message>
        <source>frame rate (%1)</source>
        <translation>cadence d'images (%1)</translation>
    </message>
    <message>
        <source>exposure (%1)</source>
        <translation>exposition (%1)</translation>
    </message>
    <message>
        <source>sync-in control (%1)</source>
        <translation>commande Sync-In (%1)</translation>
    </message>
    <message>
        <source>sync-out control (%1)</source>
        <translation>commande Sync-Out (%1)</translation>
    </message>
    <message>
        <source>sync-in edge (%1)</source>
        <translation>front Sync-In (%1)</translation>
    </message>
    <message>
        <source>trigger-in edge (%1)</source>
        <translation>front d'entrée de déclenchement (%1)</translation>
    </message>
    <message>
        <source>trigger-in control (%1)</source>
        <translation>commande d'entrée de déclenchement (%1)</translation>
    </message>
    <message>
        <source>arm-in control (%1)</source>
        <translation>commande Arm-In (%1)</translation>
    </message>
    <message>
        <source>arm-in signal type (%1)</source>
        <translation>type de signal Arm-In (%1)</translation>
    </message>
    <message>
        <source>arm-out control (%1)</source>
        <translation>commande Arm-Out (%1)</translation>
    </message>
    <message>
        <source>trigger-out control (%1)</source>
        <translation>commande de sortie de déclenchement (%1)</translation>
    </message>
    <message>
        <source>I/O options (%1)</source>
        <translation>options d'E/S (%1)</translation>
    </message>
    <message>
        <source>register %1</source>
        <translation>registre %1</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 a refusé %2 (%3)</translation>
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
        <translation>Par s</translation>
    </message>
</context>
<context>
    <name>PanelRecSettings</name>
    <message>
        <source>Record Settings Panel</source>
        <translation>Panneau des paramètres d'enregistrement</translation>
    </message>
    <message>
        <source>ROI Settings</source>
        <translation>Paramètres de la ROI</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur :</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>The width of the recording, in pixels.</source>
        <translation>Largeur de l'enregistrement, en pixels.</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hauteur :</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>The height of the recording, in pixels.</source>
        <translation>Hauteur de l'enregistrement, en pixels.</translation>
    </message>
    <message>
        <source>Frame Aspect Ratio:</source>
        <translation>Format d'image :</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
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
        <translation>Auto</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>Offset X:</source>
        <translation>Décalage X :</translation>
    </message>
    <message>
        <source>Offset Y:</source>
        <translation>Décalage Y :</translation>
    </message>
    <message>
        <source>Frame Time</source>
        <translation>Durée d'image</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>Cadence (FPS)</translation>
    </message>
    <message>
        <source>Session Information</source>
        <translation>Informations de session</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Images :</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Heure :</translation>
    </message>
    <message>
        <source>MB/sec</source>
        <translation>Mo/s</translation>
    </message>
    <message>
        <source>Shutter Settings (uSec)</source>
        <translation>Paramètres d'obturation (µs)</translation>
    </message>
    <message>
        <source>Shutter Speed:</source>
        <translation>Vitesse d'obturation :</translation>
    </message>
    <message>
        <source>Track Window</source>
        <translation>Fenêtre de suivi</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Low Light</source>
        <translation>Faible lumière</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Paramètres avancés</translation>
    </message>
    <message>
        <source>Bin &amp; Sample</source>
        <translation>Binning &amp; échantillonnage</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <translation>Profondeur de bits</translation>
    </message>
    <message>
        <source>FPN</source>
        <translation>FPN</translation>
    </message>
    <message>
        <source>Fixed Pattern Noise correction</source>
        <translation>Correction du bruit à motif fixe</translation>
    </message>
    <message>
        <source>The Fixed Pattern Noise correcction method. A '*' means the camera is uncalibrated.</source>
        <translation>Méthode de correction du bruit à motif fixe (FPN). Un « * » signifie que la caméra n'est pas étalonnée.</translation>
    </message>
    <message>
        <source>The bit depth you selected will not work with the currently specified ROI.&lt;p&gt;Are you sure you want to change the bit depth?</source>
        <translation>La profondeur de bits choisie ne fonctionnera pas avec la ROI actuellement définie.&lt;p&gt;Voulez-vous vraiment changer la profondeur de bits ?</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Capteur</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>width</source>
        <translation>largeur</translation>
    </message>
    <message>
        <source>height</source>
        <translation>hauteur</translation>
    </message>
    <message>
        <source>offset X</source>
        <translation>décalage X</translation>
    </message>
    <message>
        <source>offset Y</source>
        <translation>décalage Y</translation>
    </message>
    <message>
        <source>frame rate</source>
        <translation>cadence d'images</translation>
    </message>
    <message>
        <source>shutter speed</source>
        <translation>vitesse d'obturation</translation>
    </message>
    <message>
        <source>bit depth</source>
        <translation>profondeur de bits</translation>
    </message>
    <message>
        <source>bin &amp; sample</source>
        <translation>binning &amp; échantillonnage</translation>
    </message>
    <message>
        <source>low light</source>
        <translation>faible lumière</translation>
    </message>
    <message>
        <source>low-light shutter speed</source>
        <translation>vitesse d'obturation en faible lumière</translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>Décalage X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>Décalage Y</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Cadence d'images</translation>
    </message>
    <message>
        <source>Shutter speed</source>
        <translation>Vitesse d'obturation</translation>
    </message>
    <message>
        <source>Changing the ROI or frame rate will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the ROI or frame rate?</source>
        <translation>La modification de la ROI ou de la cadence entraînera la perte irrécupérable de toute vidéo non sauvegardée.&lt;p&gt;Voulez-vous vraiment modifier la ROI ou la cadence ?</translation>
    </message>
    <message>
        <source>ROI exceeds 1080P, HDMI disabled!</source>
        <translation>La ROI dépasse 1080P, HDMI désactivé !</translation>
    </message>
    <message>
        <source>%1 is busy: no recording setting was written.</source>
        <translation>%1 est occupée : aucun paramètre d'enregistrement n'a été écrit.</translation>
    </message>
    <message>
        <source>%1 is busy: the recording settings were not all written.</source>
        <translation>%1 est occupée : les paramètres d'enregistrement n'ont pas tous été écrits.</translation>
    </message>
    <message>
        <source>%1 is busy: the %2 was not written.</source>
        <translation>%1 est occupée : %2 n'a pas été écrit.</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 a refusé %2 (%3)</translation>
    </message>
    <message>
        <source>%1 did not answer the %2 write three times: the recording settings were not all written.</source>
        <translation>%1 n'a pas répondu trois fois à l'écriture de %2 : les paramètres d'enregistrement n'ont pas tous été écrits.</translation>
    </message>
    <message>
        <source>Time: %1 mSec</source>
        <translation>Durée : %1 ms</translation>
    </message>
    <message>
        <source>Exposure tracking is off: place the track window on the region to hold, then check Enable.</source>
        <translation>Le suivi d'exposition est désactivé : placez la fenêtre de suivi sur la zone à maintenir, puis cochez Activer.</translation>
    </message>
    <message>
        <source>10 Bits</source>
        <translation>10 bits</translation>
    </message>
    <message>
        <source>Upper 8 Bits</source>
        <translation>8 bits supérieurs</translation>
    </message>
    <message>
        <source>Middle 8 Bits</source>
        <translation>8 bits du milieu</translation>
    </message>
    <message>
        <source>Lower 8 Bits</source>
        <translation>8 bits inférieurs</translation>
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
        <translation>Sous-échantillonnage 2X</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>Sous-échantillonnage 4X</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>Bin 2X &amp; sous-éch. 2X</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4 in steps of %5.</source>
        <translation>%1 %2 n'est pas autorisé : la caméra accepte de %3 à %4 par pas de %5.</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4.</source>
        <translation>%1 %2 n'est pas autorisé : la caméra accepte de %3 à %4.</translation>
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
        <translation>Température côté composants :</translation>
    </message>
    <message>
        <source>Imager Side Temperature:</source>
        <translation>Température côté capteur :</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Écrire</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Register:</source>
        <translation>Registre :</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Valeur :</translation>
    </message>
    <message>
        <source>Using IP Addr: %1</source>
        <translation>Adresse IP utilisée : %1</translation>
    </message>
    <message>
        <source>Register address is empty!</source>
        <translation>L'adresse du registre est vide !</translation>
    </message>
    <message>
        <source>Register value is empty!</source>
        <translation>La valeur du registre est vide !</translation>
    </message>
    <message>
        <source>Register address is not a hexadecimal number of at most 8 digits.</source>
        <translation>L'adresse du registre n'est pas un nombre hexadécimal d'au plus 8 chiffres.</translation>
    </message>
    <message>
        <source>Register value is not a hexadecimal number of at most 8 digits.</source>
        <translation>La valeur du registre n'est pas un nombre hexadécimal d'au plus 8 chiffres.</translation>
    </message>
    <message>
        <source>No IP address!</source>
        <translation>Aucune adresse IP !</translation>
    </message>
    <message>
        <source>start_read_reg() failed: %1</source>
        <translation>Échec de start_read_reg() : %1</translation>
    </message>
    <message>
        <source>start_write_reg() failed: %1</source>
        <translation>Échec de start_write_reg() : %1</translation>
    </message>
    <message>
        <source>Write of register 0x%1 got no answer.</source>
        <translation>L'écriture du registre 0x%1 n'a reçu aucune réponse.</translation>
    </message>
    <message>
        <source>Write error = %1</source>
        <translation>Erreur d'écriture = %1</translation>
    </message>
    <message>
        <source>Write completed successfully!</source>
        <translation>Écriture terminée avec succès !</translation>
    </message>
    <message>
        <source>Read of register 0x%1 failed.</source>
        <translation>La lecture du registre 0x%1 a échoué.</translation>
    </message>
    <message>
        <source>The reply holds no value.</source>
        <translation>La réponse ne contient aucune valeur.</translation>
    </message>
    <message>
        <source>Read completed; the value typed meanwhile was kept.</source>
        <translation>Lecture terminée ; la valeur saisie entre-temps a été conservée.</translation>
    </message>
    <message>
        <source>Read completed successfully!</source>
        <translation>Lecture terminée avec succès !</translation>
    </message>
</context>
<context>
    <name>PlaybackCap</name>
    <message>
        <source>CapId:%1 Unverified</source>
        <translation>CapId :%1 non vérifié</translation>
    </message>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>Accumulation des métadonnées...</translation>
    </message>
    <message>
        <source>CAP File</source>
        <translation>Fichier CAP</translation>
    </message>
    <message>
        <source>No images were found in the CAP file: %1</source>
        <translation>Aucune image trouvée dans le fichier CAP : %1</translation>
    </message>
</context>
<context>
    <name>PlaybackMDI</name>
    <message>
        <source>Cannot find file '%1'.</source>
        <translation>Fichier « %1 » introuvable.</translation>
    </message>
    <message>
        <source>The video '%1' is incomplete and cannot be opened.</source>
        <translation>La vidéo « %1 » est incomplète et ne peut pas être ouverte.</translation>
    </message>
    <message>
        <source>File '%1' is not supported.</source>
        <translation>Le fichier « %1 » n'est pas pris en charge.</translation>
    </message>
    <message>
        <source>Unable to validate the video file %1</source>
        <translation>Impossible de valider le fichier vidéo %1</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>Traitement des marqueurs d'événement</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>Annuler la recherche</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>Le nombre maximal de marqueurs d'événement a été dépassé.
Affinez vos critères ou vérifiez votre configuration matérielle.</translation>
    </message>
    <message>
        <source>Unable to save without partition metadata.</source>
        <translation>Impossible de sauvegarder sans les métadonnées de partition.</translation>
    </message>
    <message>
        <source>Unable to save during playback</source>
        <translation>Impossible de sauvegarder pendant la lecture</translation>
    </message>
    <message>
        <source>Saving </source>
        <translation>Sauvegarde </translation>
    </message>
    <message>
        <source> Video</source>
        <translation> vidéo</translation>
    </message>
    <message>
        <source>Frame read error.</source>
        <translation>Erreur de lecture d'image.</translation>
    </message>
    <message>
        <source>Frame transcoding error.</source>
        <translation>Erreur de transcodage d'image.</translation>
    </message>
    <message>
        <source>Save to stream error.</source>
        <translation>Erreur de sauvegarde dans le flux.</translation>
    </message>
    <message>
        <source>Saving error has occurred </source>
        <translation>Une erreur de sauvegarde s'est produite </translation>
    </message>
    <message>
        <source>[frame=%1 %2]</source>
        <translation>[image=%1 %2]</translation>
    </message>
    <message>
        <source>Loading image:</source>
        <translation>Chargement de l'image :</translation>
    </message>
    <message>
        <source>Reading image:</source>
        <translation>Lecture de l'image :</translation>
    </message>
    <message>
        <source>Preparation to read frame failed.</source>
        <translation>La préparation de la lecture de l'image a échoué.</translation>
    </message>
    <message>
        <source>Frame image loading error.</source>
        <translation>Erreur de chargement de l'image.</translation>
    </message>
    <message>
        <source>Error Saving File</source>
        <translation>Erreur d'enregistrement du fichier</translation>
    </message>
</context>
<context>
    <name>PlaybackMetaInfo</name>
    <message>
        <source>Meta Info</source>
        <translation>Méta-infos</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>No per frame metadata</source>
        <translation>Pas de métadonnées par image</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Interne</translation>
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
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Time:%1 Markers:%2%3%4%5%6%7 IRIG:%8 Sync:%9 Time:%10</source>
        <translation>Heure :%1 Marqueurs :%2%3%4%5%6%7 IRIG :%8 Synchro :%9 Heure :%10</translation>
    </message>
</context>
<context>
    <name>PlaybackRawMDI</name>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>Accumulation des métadonnées...</translation>
    </message>
</context>
<context>
    <name>PollDlg</name>
    <message>
        <source>Polling Period</source>
        <translation>Période d'interrogation</translation>
    </message>
    <message>
        <source>Specify polling period [sec]:</source>
        <translation>Indiquer la période d'interrogation [s] :</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please check external I/O connections and configuration.</source>
        <translation>Vérifiez les connexions et la configuration des E/S externes.</translation>
    </message>
</context>
<context>
    <name>RestartConfirmDlg</name>
    <message>
        <source>Restart Selvane?</source>
        <translation>Redémarrer Selvane ?</translation>
    </message>
    <message>
        <source>Restart Selvane to apply UI changes?</source>
        <translation>Redémarrer Selvane pour appliquer les modifications de l'interface ?</translation>
    </message>
</context>
<context>
    <name>SVPanelWidget</name>
    <message>
        <source>no answer</source>
        <translation>pas de réponse</translation>
    </message>
    <message>
        <source>%1 refused register 0x%2: %3</source>
        <translation>%1 a refusé le registre 0x%2 : %3</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>Save Video</source>
        <translation>Sauvegarder la vidéo</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>Sauvegarder dans :</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Périphérique</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>&amp;Chemin</translation>
    </message>
    <message>
        <source>..</source>
        <translation>..</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>Utiliser le nom de la caméra</translation>
    </message>
    <message>
        <source>Merge Overlays</source>
        <translation>Fusionner les incrustations</translation>
    </message>
    <message>
        <source>Create:</source>
        <translation>Créer :</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>Save metadata as XML</source>
        <translation>Sauvegarder les métadonnées en XML</translation>
    </message>
    <message>
        <source>CFG</source>
        <translation>CFG</translation>
    </message>
    <message>
        <source>Save Xcitex configuration</source>
        <translation>Sauvegarder la configuration Xcitex</translation>
    </message>
    <message>
        <source>PM</source>
        <translation>PM</translation>
    </message>
    <message>
        <source>Save Per-frame Metadata</source>
        <translation>Sauvegarder les métadonnées par image</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>Utiliser l'étiquette</translation>
    </message>
    <message>
        <source>Add Comment</source>
        <translation>Ajouter un commentaire</translation>
    </message>
    <message>
        <source>Use Camera's Clip Range</source>
        <translation>Utiliser la plage de clip de la caméra</translation>
    </message>
    <message>
        <source>Use the clip range specific to each camera in the group.</source>
        <translation>Utiliser la plage de clip propre à chaque caméra du groupe.</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Début :</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fin :</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>Type de sauvegarde :</translation>
    </message>
    <message>
        <source>fps</source>
        <translation>fps</translation>
    </message>
    <message>
        <source>Save Options</source>
        <translation>Options de sauvegarde</translation>
    </message>
    <message>
        <source>Image Format:</source>
        <translation>Format d'image :</translation>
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
        <translation>Qualité JPEG :</translation>
    </message>
    <message>
        <source>Raw (unprocessed)</source>
        <translation>Brut (non traité)</translation>
    </message>
    <message>
        <source>H.264 Options</source>
        <translation>Options H.264</translation>
    </message>
    <message>
        <source>Frame Quality:</source>
        <translation>Qualité d'image :</translation>
    </message>
    <message>
        <source>Selects frame quality of h.264 encoded video.</source>
        <translation>Sélectionne la qualité d'image de la vidéo encodée en H.264.</translation>
    </message>
    <message>
        <source>Compression Speed: </source>
        <translation>Vitesse de compression : </translation>
    </message>
    <message>
        <source>Selects compression speed for h.264 encoder.</source>
        <translation>Sélectionne la vitesse de compression de l'encodeur H.264.</translation>
    </message>
    <message>
        <source>Super Fast</source>
        <translation>Ultra rapide</translation>
    </message>
    <message>
        <source>Use All Key Frames</source>
        <translation>Uniquement des images clés</translation>
    </message>
    <message>
        <source>If enabled makes every frame a keyframe.</source>
        <translation>Si activé, chaque image devient une image clé.</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>Désactiver la sauvegarde auto</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>Chemin complet : </translation>
    </message>
    <message>
        <source>JPG Stack</source>
        <translation>Pile JPG</translation>
    </message>
    <message>
        <source>BMP Stack</source>
        <translation>Pile BMP</translation>
    </message>
    <message>
        <source>TIF Stack</source>
        <translation>Pile TIF</translation>
    </message>
    <message>
        <source>DNG Stack</source>
        <translation>Pile DNG</translation>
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
        <translation>CAP (partition)</translation>
    </message>
    <message>
        <source>DUZ Packed</source>
        <translation>DUZ compacté</translation>
    </message>
    <message>
        <source>Autosave Settings</source>
        <translation>Paramètres de sauvegarde auto</translation>
    </message>
    <message>
        <source> (%1 cameras selected)</source>
        <translation> (%1 caméras sélectionnées)</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>Sélectionner un dossier où sauvegarder les fichiers</translation>
    </message>
    <message>
        <source>Please enter the full path of the folder to save to.</source>
        <translation>Saisissez le chemin complet du dossier de destination.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 n'est pas un dossier.</translation>
    </message>
    <message>
        <source>Unable to create the folder %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>Save Folder</source>
        <translation>Dossier de sauvegarde</translation>
    </message>
    <message>
        <source>Full Comment(inside quotes): "%1"</source>
        <translation>Commentaire complet (entre guillemets) : « %1 »</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Lente</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>Very Fast</source>
        <translation>Très rapide</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>Carte SD</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Clé USB</translation>
    </message>
</context>
<context>
    <name>SaveSnapshot</name>
    <message>
        <source>Save Snapshot</source>
        <translation>Sauvegarder l'instantané</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>Sauvegarder dans :</translation>
    </message>
    <message>
        <source>SS&amp;D</source>
        <translation>SS&amp;D</translation>
    </message>
    <message>
        <source>SD&amp;Card</source>
        <translation>Carte S&amp;D</translation>
    </message>
    <message>
        <source>&amp;USB</source>
        <translation>&amp;USB</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>&amp;Chemin</translation>
    </message>
    <message>
        <source>Camera Options</source>
        <translation>Options de la caméra</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>Utiliser le nom de la caméra</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>Utiliser l'étiquette</translation>
    </message>
    <message>
        <source>The error code is: %1 (%2)</source>
        <translation>Le code d'erreur est : %1 (%2)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot.</source>
        <translation>Impossible de sauvegarder l'instantané.</translation>
    </message>
    <message>
        <source>Select A Directory and Filename to save the snapshot image.</source>
        <translation>Sélectionnez un dossier et un nom de fichier pour sauvegarder l'instantané.</translation>
    </message>
    <message>
        <source>Images (*.jpg)</source>
        <translation>Images (*.jpg)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot to '%1'.</source>
        <translation>Impossible de sauvegarder l'instantané dans « %1 ».</translation>
    </message>
</context>
<context>
    <name>SaveVideo</name>
    <message>
        <source>The camera did not report the size of its recording, so the CAP file cannot be sized.</source>
        <translation>La caméra n'a pas indiqué la taille de son enregistrement ; la taille du fichier CAP ne peut donc pas être déterminée.</translation>
    </message>
    <message>
        <source>Autosave operations</source>
        <translation>Opérations de sauvegarde auto</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>Le chemin de téléchargement ne doit pas être vide !</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>Erreur de configuration</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>Le chemin de téléchargement (%1) n'existe pas.</translation>
    </message>
    <message>
        <source>Did the camera go offline?  Autosave configuration must be reset.
After you hit [Ok] %1you be presented with Autosave Setup.</source>
        <translation>La caméra s'est-elle déconnectée ? La configuration de la sauvegarde auto doit être réinitialisée.
Après [Ok], %1la configuration de la sauvegarde auto vous sera présentée.</translation>
    </message>
    <message>
        <source>Autosave will disable on camera and </source>
        <translation>la sauvegarde auto sera désactivée sur la caméra et </translation>
    </message>
    <message>
        <source>Autosave configuration reset because record information changed:
%1%2%3%4</source>
        <translation>Configuration de la sauvegarde auto réinitialisée car les informations d'enregistrement ont changé :
%1%2%3%4</translation>
    </message>
    <message>
        <source>
Frame Width[%1] was changed to [%2]</source>
        <translation>
Largeur d'image [%1] changée en [%2]</translation>
    </message>
    <message>
        <source>
Frame Height[%1] was changed to [%2]</source>
        <translation>
Hauteur d'image [%1] changée en [%2]</translation>
    </message>
    <message>
        <source>
Frame Bit Depth was modified</source>
        <translation>
Profondeur de bits de l'image modifiée</translation>
    </message>
    <message>
        <source>
Partition Size was modified</source>
        <translation>
Taille de partition modifiée</translation>
    </message>
    <message>
        <source>%1 Save Request</source>
        <translation>Demande de sauvegarde %1</translation>
    </message>
    <message>
        <source>Access is denied, a save request is already pending.</source>
        <translation>Accès refusé, une demande de sauvegarde est déjà en attente.</translation>
    </message>
    <message>
        <source>Unable to complete the save request at this time.</source>
        <translation>Impossible de traiter la demande de sauvegarde pour le moment.</translation>
    </message>
    <message>
        <source>%1 has denied access for the save operation requested.</source>
        <translation>%1 a refusé l'accès pour l'opération de sauvegarde demandée.</translation>
    </message>
    <message>
        <source>%1 save request has failed, status received[%2]</source>
        <translation>La demande de sauvegarde %1 a échoué, état reçu [%2]</translation>
    </message>
    <message>
        <source>The camera reported an error saving the video to it's media. The error code is %1 (%2)</source>
        <translation>La caméra a signalé une erreur lors de la sauvegarde de la vidéo sur son support. Le code d'erreur est %1 (%2)</translation>
    </message>
    <message>
        <source>Camera Error</source>
        <translation>Erreur de la caméra</translation>
    </message>
    <message>
        <source> - Saving Files</source>
        <translation> - Sauvegarde des fichiers</translation>
    </message>
    <message>
        <source>Please wait for final encoding pass to complete.</source>
        <translation>Veuillez patienter jusqu'à la fin de la dernière passe d'encodage.</translation>
    </message>
    <message>
        <source>Saved [%1] frames of [%2]</source>
        <translation>[%1] images sauvegardées sur [%2]</translation>
    </message>
    <message>
        <source>Frames saved [%1]</source>
        <translation>Images sauvegardées [%1]</translation>
    </message>
    <message>
        <source>The setup operation failed. Error: %1 [%2]</source>
        <translation>La configuration a échoué. Erreur : %1 [%2]</translation>
    </message>
    <message>
        <source>Save Setup Failed</source>
        <translation>Échec de la configuration de la sauvegarde</translation>
    </message>
    <message>
        <source>%1 Saving</source>
        <translation>Sauvegarde %1</translation>
    </message>
    <message>
        <source>The storage device could not keep up with image recording bandwidth. Unable to set up a recovery operation at this time.</source>
        <translation>Le périphérique de stockage n'a pas pu suivre le débit d'enregistrement des images. Impossible de mettre en place une récupération pour le moment.</translation>
    </message>
    <message>
        <source>Asking %1 to complete partial recording on %2.</source>
        <translation>Demande à %1 de terminer l'enregistrement partiel sur %2.</translation>
    </message>
    <message>
        <source>%1 Discarded Partial Recording</source>
        <translation>%1 a abandonné l'enregistrement partiel</translation>
    </message>
    <message>
        <source>Camera %1 been asked to delete any partial recordings.</source>
        <translation>Il a été demandé à la caméra %1 de supprimer tout enregistrement partiel.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>The camera is unable to complete partial recording. [GEV_STATUS: %1]</source>
        <translation>La caméra ne peut pas terminer l'enregistrement partiel. [GEV_STATUS : %1]</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>Échec du téléchargement des métadonnées brutes : impossible de transférer la totalité des données.</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>there is 1 capture buffer to process.</source>
        <translation>il y a 1 tampon de capture à traiter.</translation>
    </message>
    <message>
        <source>there are %1 capture buffers to process.</source>
        <translation>il y a %1 tampons de capture à traiter.</translation>
    </message>
    <message>
        <source>Completing partial recording, %1</source>
        <translation>Achèvement de l'enregistrement partiel, %1</translation>
    </message>
    <message>
        <source>The metadata file could not be written: %1</source>
        <translation>Le fichier de métadonnées n'a pas pu être écrit : %1</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Erreur d'enregistrement</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>Le dossier de destination ne prend pas en charge les fichiers volumineux (plus de 4 Go).</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>caméra</translation>
    </message>
</context>
<context>
    <name>SelectDevice</name>
    <message>
        <source>Please select a device</source>
        <translation>Sélectionnez un périphérique</translation>
    </message>
    <message>
        <source>Waiting for camera to respond...</source>
        <translation>En attente de la réponse de la caméra...</translation>
    </message>
    <message>
        <source>Available Devices:</source>
        <translation>Périphériques disponibles :</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>Chemin...</translation>
    </message>
    <message>
        <source>Asking system for available devices...</source>
        <translation>Recherche des périphériques disponibles auprès du système...</translation>
    </message>
    <message>
        <source>No device is available for use.
Make sure all connected devices are formatted.</source>
        <translation>Aucun périphérique n'est disponible.
Vérifiez que tous les périphériques connectés sont formatés.</translation>
    </message>
    <message>
        <source>There are available devices for use.</source>
        <translation>Des périphériques sont disponibles.</translation>
    </message>
</context>
<context>
    <name>SelectDrive</name>
    <message>
        <source>Select Tervik Raw Drive</source>
        <translation>Sélectionner un lecteur Tervik Raw</translation>
    </message>
    <message>
        <source>Drive Path</source>
        <translation>Chemin du lecteur</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Numéro de série</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>Nom de la caméra</translation>
    </message>
</context>
<context>
    <name>SelectFolder</name>
    <message>
        <source>Select folder</source>
        <translation>Sélectionner un dossier</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>La caméra a signalé une erreur :
%1 (%2)</translation>
    </message>
    <message>
        <source>An error has occurred.</source>
        <translation>Une erreur s'est produite.</translation>
    </message>
    <message>
        <source>The camera's folder listing is %1 bytes long; listings longer than %2 bytes are not read.</source>
        <translation>La liste des dossiers de la caméra fait %1 octets ; les listes de plus de %2 octets ne sont pas lues.</translation>
    </message>
</context>
<context>
    <name>SelectItemDlg</name>
    <message>
        <source>Select Overlay Items</source>
        <translation>Sélectionner les éléments d'incrustation</translation>
    </message>
    <message>
        <source>Available items:</source>
        <translation>Éléments disponibles :</translation>
    </message>
    <message>
        <source>Visible Items (in order):</source>
        <translation>Éléments visibles (dans l'ordre) :</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>Ajouter -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- Retirer</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Enter Frame for Relative Time:</source>
        <translation>Image de référence du temps relatif :</translation>
    </message>
    <message>
        <source>Custom Text:</source>
        <translation>Texte personnalisé :</translation>
    </message>
    <message>
        <source> [Range %1 to %2]:</source>
        <translation> [Plage de %1 à %2] :</translation>
    </message>
</context>
<context>
    <name>ShowColumnsDialog</name>
    <message>
        <source>Show Columns</source>
        <translation>Afficher les colonnes</translation>
    </message>
    <message>
        <source>Available columns:</source>
        <translation>Colonnes disponibles :</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>Ajouter -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- Retirer</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Show columns (in order):</source>
        <translation>Colonnes affichées (dans l'ordre) :</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
</context>
<context>
    <name>TimeDateDLG</name>
    <message>
        <source>Time And Date</source>
        <translation>Heure et date</translation>
    </message>
    <message>
        <source>Time Zone Settings</source>
        <translation>Paramètres du fuseau horaire</translation>
    </message>
    <message>
        <source>Time Zone:</source>
        <translation>Fuseau horaire :</translation>
    </message>
    <message>
        <source>Has daylight time?</source>
        <translation>Heure d'été existante ?</translation>
    </message>
    <message>
        <source>Is daylight time?</source>
        <translation>En heure d'été ?</translation>
    </message>
    <message>
        <source>Has transitions?</source>
        <translation>Changements d'heure ?</translation>
    </message>
    <message>
        <source>NTP Server</source>
        <translation>Serveur NTP</translation>
    </message>
    <message>
        <source>Enable NTP</source>
        <translation>Activer NTP</translation>
    </message>
    <message>
        <source>Server URL:</source>
        <translation>URL du serveur :</translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation>Heure actuelle :</translation>
    </message>
    <message>
        <source>&lt;b&gt;Description:&lt;/b&gt; </source>
        <translation>&lt;b&gt;Description :&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Country:&lt;/b&gt; </source>
        <translation>&lt;b&gt;Pays :&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;UTC Offset:&lt;/b&gt; </source>
        <translation>&lt;b&gt;Décalage UTC :&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; none</source>
        <translation>&lt;b&gt;Prochain changement :&lt;/b&gt; aucun</translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;Prochain changement :&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>The time server name is %1 bytes long in UTF-8; the camera keeps at most %2 bytes.</source>
        <translation>Le nom du serveur de temps fait %1 octets en UTF-8 ; la caméra en conserve au plus %2.</translation>
    </message>
    <message>
        <source>The time zone text "%1" is %2 bytes long in UTF-8; the camera keeps at most %3 bytes.</source>
        <translation>Le texte du fuseau horaire « %1 » fait %2 octets en UTF-8 ; la caméra en conserve au plus %3.</translation>
    </message>
    <message>
        <source>%1 %2 is not a time in the time zone %3 (a daylight-saving change skips it, or no zone is selected). Please enter a valid date and time.</source>
        <translation>%1 %2 n'est pas une heure valide dans le fuseau horaire %3 (un changement d'heure la saute, ou aucun fuseau n'est sélectionné). Saisissez une date et une heure valides.</translation>
    </message>
</context>
<context>
    <name>UdpEndpoint</name>
    <message>
        <source>Unable to set the stream socket receive buffer size which increased the potential for lost messages</source>
        <translation>Impossible de définir la taille du tampon de réception du socket de flux, ce qui augmente le risque de messages perdus</translation>
    </message>
</context>
<context>
    <name>UpdateStatus</name>
    <message>
        <source>Update Status</source>
        <translation>État de la mise à jour</translation>
    </message>
    <message>
        <source>Update Status [%1]</source>
        <translation>État de la mise à jour [%1]</translation>
    </message>
    <message>
        <source>Update Status [local]</source>
        <translation>État de la mise à jour [local]</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed (exit status %1).</source>
        <translation>Le journal de mise à jour de la caméra n'a pas pu être suivi (code de sortie %1).</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed: %1</source>
        <translation>Le journal de mise à jour de la caméra n'a pas pu être suivi : %1</translation>
    </message>
</context>
<context>
    <name>UserPreferences</name>
    <message>
        <source>User Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Réseau</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>Enable Statistics</source>
        <translation>Activer les statistiques</translation>
    </message>
    <message>
        <source>Enable Multi-Camera Control</source>
        <translation>Activer la commande multicaméra</translation>
    </message>
    <message>
        <source>Enable AutoConnect</source>
        <translation>Activer la connexion auto</translation>
    </message>
    <message>
        <source>Enable Factory Menu</source>
        <translation>Activer le menu usine</translation>
    </message>
    <message>
        <source>Enable Touch Mode</source>
        <translation>Activer le mode tactile</translation>
    </message>
    <message>
        <source>Logging Level:</source>
        <translation>Niveau de journalisation :</translation>
    </message>
    <message>
        <source>PuTTY:</source>
        <translation>PuTTY :</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>Paramètres réseau</translation>
    </message>
    <message>
        <source>Memory Buffers:</source>
        <translation>Tampons mémoire :</translation>
    </message>
    <message>
        <source>Backoff Threshold:</source>
        <translation>Seuil de repli :</translation>
    </message>
    <message>
        <source>Packet Delay (uSec):</source>
        <translation>Délai de paquet (µs) :</translation>
    </message>
    <message>
        <source>Network Interface</source>
        <translation>Interface réseau</translation>
    </message>
    <message>
        <source>Default Credentials</source>
        <translation>Identifiants par défaut</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nom d'utilisateur :</translation>
    </message>
    <message>
        <source>Workgroup:</source>
        <translation>Groupe de travail :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>Afficher le mot de passe</translation>
    </message>
    <message>
        <source>Automatic Check for Updates</source>
        <translation>Recherche automatique de mises à jour</translation>
    </message>
    <message>
        <source>Automatically runs a scheduled check for updates on a time interval basis. The automatic check for updates will be performed at the scheduled date, or the next startup following it.</source>
        <translation>Effectue une recherche planifiée de mises à jour à intervalles réguliers. La recherche automatique a lieu à la date prévue ou au démarrage suivant.</translation>
    </message>
    <message>
        <source>Check interval basis:</source>
        <translation>Intervalle de recherche :</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Quotidien</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Hebdomadaire</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensuel</translation>
    </message>
    <message>
        <source>Next check date:</source>
        <translation>Prochaine recherche :</translation>
    </message>
    <message>
        <source>Last check date:</source>
        <translation>Dernière recherche :</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Rechercher maintenant</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>En attente...</translation>
    </message>
    <message>
        <source>Waiting...[%1]</source>
        <translation>En attente...[%1]</translation>
    </message>
    <message>
        <source>Download Updates</source>
        <translation>Télécharger les mises à jour</translation>
    </message>
    <message>
        <source>Selvane: None available</source>
        <translation>Selvane : aucune disponible</translation>
    </message>
    <message>
        <source>JQ/WD: None available</source>
        <translation>JQ/WD : aucune disponible</translation>
    </message>
    <message>
        <source>PX: None available</source>
        <translation>PX : aucune disponible</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to update and where you want to save the package. &lt;/p&gt;&lt;p&gt;Press the Download button to retrieve the selected packages.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Sélectionnez les éléments à mettre à jour et l'emplacement où sauvegarder le paquet. &lt;/p&gt;&lt;p&gt;Cliquez sur Télécharger pour récupérer les paquets sélectionnés.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Package To:</source>
        <translation>Sauvegarder le paquet dans :</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>PuTTY Path</source>
        <translation>Chemin de PuTTY</translation>
    </message>
    <message>
        <source>Files (*)</source>
        <translation>Fichiers (*)</translation>
    </message>
    <message>
        <source>Selvane: Rev%1</source>
        <translation>Selvane : rév. %1</translation>
    </message>
    <message>
        <source>JQ/WD: Rev%1</source>
        <translation>JQ/WD : rév. %1</translation>
    </message>
    <message>
        <source>PX: Rev%1</source>
        <translation>PX : rév. %1</translation>
    </message>
    <message>
        <source>Check in progress...</source>
        <translation>Recherche en cours...</translation>
    </message>
    <message>
        <source>Check in progress...[%1]</source>
        <translation>Recherche en cours...[%1]</translation>
    </message>
    <message>
        <source>Update check failed [err=%1]</source>
        <translation>Échec de la recherche de mises à jour [err=%1]</translation>
    </message>
    <message>
        <source>Check complete...</source>
        <translation>Recherche terminée...</translation>
    </message>
    <message>
        <source>Check complete...[%1]</source>
        <translation>Recherche terminée...[%1]</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>Aucune mise à jour disponible</translation>
    </message>
    <message>
        <source>No updates available[%1]</source>
        <translation>Aucune mise à jour disponible[%1]</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>Sélectionnez un dossier où sauvegarder le paquet de mise à jour</translation>
    </message>
    <message>
        <source>Required Parameter Missing</source>
        <translation>Paramètre obligatoire manquant</translation>
    </message>
    <message>
        <source>Where do you want to save the package to?</source>
        <translation>Où voulez-vous sauvegarder le paquet ?</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>Écraser le fichier existant</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>Un fichier nommé %1 existe déjà. L'écraser ?</translation>
    </message>
    <message>
        <source>WK/JQ Update</source>
        <translation>Mise à jour WK/JQ</translation>
    </message>
    <message>
        <source>Would you like to build the SDCard now?</source>
        <translation>Voulez-vous créer la carte SD maintenant ?</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Mise à jour de Selvane</translation>
    </message>
    <message>
        <source>Would you like to start the update now?</source>
        <translation>Voulez-vous démarrer la mise à jour maintenant ?</translation>
    </message>
    <message>
        <source>Download of %1 failed [err=%2]</source>
        <translation>Échec du téléchargement de %1 [err=%2]</translation>
    </message>
</context>
<context>
    <name>WhiteBalDlg</name>
    <message>
        <source>Set Custom White Balance</source>
        <translation>Définir une balance des blancs personnalisée</translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation>Afficher l'histogramme</translation>
    </message>
</context>
<context>
    <name>WifiConfig</name>
    <message>
        <source>WIFI Configuration</source>
        <translation>Configuration Wi-Fi</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvert</translation>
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
        <translation>Sécurité :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statique</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>Type d'adresse :</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Adresse IP :</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>Masque réseau :</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Passerelle :</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Analyser</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The network name is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>Le nom du réseau est trop long : la caméra accepte au plus %1 octets (UTF-8).</translation>
    </message>
    <message>
        <source>The password is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>Le mot de passe est trop long : la caméra accepte au plus %1 octets (UTF-8).</translation>
    </message>
</context>
<context>
    <name>WifiScan</name>
    <message>
        <source>WIFI Scan Results</source>
        <translation>Résultats de l'analyse Wi-Fi</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Analyser</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>WIFI Scanner</source>
        <translation>Analyseur Wi-Fi</translation>
    </message>
    <message>
        <source>Unable to perform a WIFI scan at this time.</source>
        <translation>Impossible d'effectuer une analyse Wi-Fi pour le moment.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvert</translation>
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
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>(ad-hoc)</source>
        <translation>(ad hoc)</translation>
    </message>
    <message>
        <source>[no results]</source>
        <translation>[aucun résultat]</translation>
    </message>
</context>
<context>
    <name>control_panel</name>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>Panneau de commande - Aucune caméra</translation>
    </message>
    <message>
        <source>Capture Settings</source>
        <translation>Paramètres de capture</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>Paramètres d'enregistrement</translation>
    </message>
    <message>
        <source>Record Controls</source>
        <translation>Commandes d'enregistrement</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>Paramètres d'affichage</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>Commande de l'objectif</translation>
    </message>
</context>
<context>
    <name>eventFilterDlg</name>
    <message>
        <source>Event Marker Control</source>
        <translation>Gestion des marqueurs d'événement</translation>
    </message>
    <message>
        <source>Event Markers Enable</source>
        <translation>Activer les marqueurs d'événement</translation>
    </message>
    <message>
        <source>I/O Graph Display</source>
        <translation>Affichage du graphique E/S</translation>
    </message>
    <message>
        <source>Logical Operation</source>
        <translation>Opération logique</translation>
    </message>
    <message>
        <source>And</source>
        <translation>Et</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>Ou</translation>
    </message>
    <message>
        <source>Rec
Start</source>
        <translation>Début
enreg.</translation>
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
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min :</translation>
    </message>
    <message>
        <source>Peak:</source>
        <translation>Crête :</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max :</translation>
    </message>
    <message>
        <source>Sum:</source>
        <translation>Somme :</translation>
    </message>
    <message>
        <source>SumSq:</source>
        <translation>Somme carrés :</translation>
    </message>
</context>
<context>
    <name>kxLoadCaptureDlg</name>
    <message>
        <source>An error occurred while loading the CAP file.
Check for sensor incompatibility between CAP file and connected camera.</source>
        <translation>Une erreur s'est produite lors du chargement du fichier CAP.
Vérifiez la compatibilité des capteurs entre le fichier CAP et la caméra connectée.</translation>
    </message>
    <message>
        <source>The camera refused the write of register 0x%1 (status 0x%2).</source>
        <translation>La caméra a refusé l'écriture du registre 0x%1 (état 0x%2).</translation>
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
        <translation>Sélectionner une image à charger</translation>
    </message>
    <message>
        <source>Image File (*.bmp *.jpg *.png *.tif)</source>
        <translation>Fichier image (*.bmp *.jpg *.png *.tif)</translation>
    </message>
</context>
<context>
    <name>kxPlainTextEdit</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>Basculer le signet</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>Signet suivant</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>Signet précédent</translation>
    </message>
</context>
<context>
    <name>kxProgBar</name>
    <message>
        <source>Progress Bar</source>
        <translation>Barre de progression</translation>
    </message>
</context>
<context>
    <name>kxProgressDialog</name>
    <message>
        <source>Transfer Information</source>
        <translation>Informations de transfert</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Source :</translation>
    </message>
    <message>
        <source>Waiting to Receive...</source>
        <translation>En attente de réception...</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destination :</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>Type de sauvegarde :</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Copie</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Sauvegarde</translation>
    </message>
</context>
<context>
    <name>kxSelDestDlg</name>
    <message>
        <source>Choose Destination</source>
        <translation>Choisir la destination</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destination :</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>Chemin...</translation>
    </message>
</context>
<context>
    <name>kxSpanSlider</name>
    <message>
        <source>Trigger Frame</source>
        <translation>Image de déclenchement</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Image %1</translation>
    </message>
</context>
<context>
    <name>kxSplineWidget</name>
    <message>
        <source>Cubic</source>
        <translation>Cubique</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
</context>
<context>
    <name>kxSwitchButton</name>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Faux</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Vrai</translation>
    </message>
</context>
<context>
    <name>kxUserDocDialog</name>
    <message>
        <source>Connection refused to %1</source>
        <translation>Connexion refusée par %1</translation>
    </message>
    <message>
        <source>%1 closed the connection.</source>
        <translation>%1 a fermé la connexion.</translation>
    </message>
    <message>
        <source>Host %1 not found.</source>
        <translation>Hôte %1 introuvable.</translation>
    </message>
    <message>
        <source>Connection %1 timed out.</source>
        <translation>Délai de connexion à %1 dépassé.</translation>
    </message>
    <message>
        <source>%1 operation canceled or closed.</source>
        <translation>%1 : opération annulée ou fermée.</translation>
    </message>
    <message>
        <source>SSL/TLS handshake failed to %1.</source>
        <translation>Échec de la négociation SSL/TLS avec %1.</translation>
    </message>
    <message>
        <source>Temporary network failure to %1.</source>
        <translation>Défaillance réseau temporaire vers %1.</translation>
    </message>
    <message>
        <source>Connection to %1 was broken or failed to start.</source>
        <translation>La connexion à %1 a été interrompue ou n'a pas pu démarrer.</translation>
    </message>
    <message>
        <source>%1 background request not allowed due to platform policy.</source>
        <translation>%1 : requête en arrière-plan non autorisée par la politique de la plateforme.</translation>
    </message>
    <message>
        <source>Too many redirect errors to %1.</source>
        <translation>Trop d'erreurs de redirection vers %1.</translation>
    </message>
    <message>
        <source>%1 detected redirect from https to http.</source>
        <translation>%1 : redirection de https vers http détectée.</translation>
    </message>
    <message>
        <source>Unable to download from %1.</source>
        <translation>Impossible de télécharger depuis %1.</translation>
    </message>
    <message>
        <source>Download Camera Documentation Progress</source>
        <translation>Progression du téléchargement de la documentation</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>Progression du téléchargement</translation>
    </message>
    <message>
        <source>Download Camera Documentation</source>
        <translation>Télécharger la documentation de la caméra</translation>
    </message>
    <message>
        <source>Available Documentation</source>
        <translation>Documentation disponible</translation>
    </message>
    <message>
        <source>Selvane Manual</source>
        <translation>Manuel de Selvane</translation>
    </message>
    <message>
        <source>PX Camera Manual</source>
        <translation>Manuel de la caméra PX</translation>
    </message>
    <message>
        <source>PX Quickstart Guide</source>
        <translation>Guide de démarrage rapide PX</translation>
    </message>
    <message>
        <source>JQ Camera Manual</source>
        <translation>Manuel de la caméra JQ</translation>
    </message>
    <message>
        <source>JQ Quickstart Guide</source>
        <translation>Guide de démarrage rapide JQ</translation>
    </message>
    <message>
        <source>WD Camera Manual</source>
        <translation>Manuel de la caméra WD</translation>
    </message>
    <message>
        <source>WD Quickstart Guide</source>
        <translation>Guide de démarrage rapide WD</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to&lt;br&gt;download and where you want&lt;br&gt;to save them.&lt;/p&gt;&lt;p&gt;Press the Download button to&lt;br&gt; retrieve selected documents.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Sélectionnez les éléments à&lt;br&gt;télécharger et l'emplacement&lt;br&gt;où les sauvegarder.&lt;/p&gt;&lt;p&gt;Cliquez sur Télécharger pour&lt;br&gt; récupérer les documents choisis.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Documents To:</source>
        <translation>Sauvegarder les documents dans :</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Select A Directory To Save Documents To</source>
        <translation>Sélectionner un dossier où sauvegarder les documents</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>Chemin complet : </translation>
    </message>
    <message>
        <source>Unable to open %1.</source>
        <translation>Impossible d'ouvrir %1.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>Impossible de sauvegarder le fichier %1 : %2.</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>Téléchargement de %1</translation>
    </message>
    <message>
        <source>startHTTPDownload failure for %1.</source>
        <translation>Échec de startHTTPDownload pour %1.</translation>
    </message>
    <message>
        <source>httpReadyRead uncovered a null netReply.</source>
        <translation>httpReadyRead a trouvé un netReply nul.</translation>
    </message>
    <message>
        <source>httpFinished has null netReply.</source>
        <translation>httpFinished a un netReply nul.</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>Échec du téléchargement : %1.</translation>
    </message>
    <message>
        <source>incomplete file</source>
        <translation>fichier incomplet</translation>
    </message>
    <message>
        <source>Download successful.</source>
        <translation>Téléchargement réussi.</translation>
    </message>
    <message>
        <source>Download cancelled by the user.</source>
        <translation>Téléchargement annulé par l'utilisateur.</translation>
    </message>
    <message>
        <source>Unable to Download Document</source>
        <translation>Impossible de télécharger le document</translation>
    </message>
    <message>
        <source>A network error has occurred.
Unable to download: %1

Http Error Code:%2
Check the log for additional information.</source>
        <translation>Une erreur réseau s'est produite.
Impossible de télécharger : %1

Code d'erreur HTTP :%2
Consultez le journal pour plus d'informations.</translation>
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
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Recent Videos</source>
        <translation>Vidéos récentes</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>&amp;Camera</source>
        <translation>&amp;Caméra</translation>
    </message>
    <message>
        <source>Camera Configuration</source>
        <translation>Configuration de la caméra</translation>
    </message>
    <message>
        <source>MultiCamera</source>
        <translation>MultiCaméra</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>Fe&amp;nêtre</translation>
    </message>
    <message>
        <source>&amp;Factory</source>
        <translation>&amp;Usine</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>Styles</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Open Video File...</source>
        <translation>&amp;Ouvrir un fichier vidéo...</translation>
    </message>
    <message>
        <source>Open a LR capture from a TvkFormatted drive.</source>
        <translation>Ouvrir une capture LR depuis un lecteur au format Tervik.</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open &amp;Tervik Drive...</source>
        <translation>Ouvrir un lecteur &amp;Tervik...</translation>
    </message>
    <message>
        <source>Open Storage &amp;Device...</source>
        <translation>Ouvrir un &amp;périphérique de stockage...</translation>
    </message>
    <message>
        <source>&amp;Load Capture...</source>
        <translation>&amp;Charger une capture...</translation>
    </message>
    <message>
        <source>Load a capture file on the camera.</source>
        <translation>Charger un fichier de capture dans la caméra.</translation>
    </message>
    <message>
        <source>Ctrl+Shift+L</source>
        <translation>Ctrl+Shift+L</translation>
    </message>
    <message>
        <source>&amp;Save Video File...</source>
        <translation>&amp;Sauvegarder un fichier vidéo...</translation>
    </message>
    <message>
        <source>Save a video stream from the camera.</source>
        <translation>Sauvegarder un flux vidéo depuis la caméra.</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Export Video File...</source>
        <translation>Exporter un fichier vidéo...</translation>
    </message>
    <message>
        <source>Export videos.</source>
        <translation>Exporter des vidéos.</translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation>Pr&amp;éférences...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Quitter l'application</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Effacer la liste</translation>
    </message>
    <message>
        <source>Record Summary</source>
        <translation>Résumé de l'enregistrement</translation>
    </message>
    <message>
        <source>Show or hide the record setting summary information.</source>
        <translation>Afficher ou masquer le résumé des paramètres d'enregistrement.</translation>
    </message>
    <message>
        <source>Review Controls</source>
        <translation>Commandes de revue</translation>
    </message>
    <message>
        <source>Show or hide the review controls.</source>
        <translation>Afficher ou masquer les commandes de revue.</translation>
    </message>
    <message>
        <source>Per Frame &amp;Metadata</source>
        <translation>&amp;Métadonnées par image</translation>
    </message>
    <message>
        <source>Show or hide the per-frame metadata.</source>
        <translation>Afficher ou masquer les métadonnées par image.</translation>
    </message>
    <message>
        <source>E&amp;vent Markers...</source>
        <translation>Marqueurs d'é&amp;vénement...</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Frame Time as Local</source>
        <translation>Heure d'image en heure locale</translation>
    </message>
    <message>
        <source>&amp;Histogram...</source>
        <translation>&amp;Histogramme...</translation>
    </message>
    <message>
        <source>Present a RGB histogram from the connected camera.</source>
        <translation>Afficher un histogramme RVB de la caméra connectée.</translation>
    </message>
    <message>
        <source>&amp;Aiming Cursor</source>
        <translation>&amp;Réticule de visée</translation>
    </message>
    <message>
        <source>&amp;Info Cursor</source>
        <translation>Curseur d'&amp;info</translation>
    </message>
    <message>
        <source>Enable the information cursor.</source>
        <translation>Activer le curseur d'information.</translation>
    </message>
    <message>
        <source>The information cursor allows you to identify a pixels location and value.</source>
        <translation>Le curseur d'information permet d'identifier la position et la valeur d'un pixel.</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>Rotation à gauche</translation>
    </message>
    <message>
        <source>Rotate Left 90-degrees</source>
        <translation>Rotation de 90 degrés à gauche</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Rotation à droite</translation>
    </message>
    <message>
        <source>Rotate Right 90-degrees</source>
        <translation>Rotation de 90 degrés à droite</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>to &amp;Window</source>
        <translation>à la &amp;fenêtre</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Ignore aspect ratio.</source>
        <translation>Zoomer pour que l'image remplisse la fenêtre de la caméra, sans respecter les proportions.</translation>
    </message>
    <message>
        <source>to F&amp;it</source>
        <translation>&amp;Ajuster</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Aspect ratio is maintained.</source>
        <translation>Zoomer pour que l'image tienne dans la fenêtre de la caméra, en respectant les proportions.</translation>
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
        <translation>Zoomer pour afficher l'image en taille réelle.</translation>
    </message>
    <message>
        <source>I&amp;n</source>
        <translation>Zoom ava&amp;nt</translation>
    </message>
    <message>
        <source>Zoom in on the image.</source>
        <translation>Zoomer sur l'image.</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>&amp;Out</source>
        <translation>Zoom a&amp;rrière</translation>
    </message>
    <message>
        <source>Zoom out of the image.</source>
        <translation>Dézoomer l'image.</translation>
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
        <translation>Choisir l'anglais comme langue de l'application.</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Select Japanese as the language for the application.</source>
        <translation>Choisir le japonais comme langue de l'application.</translation>
    </message>
    <message>
        <source>한글어 </source>
        <translation>한글어 </translation>
    </message>
    <message>
        <source>Select Korean as the language for the application.</source>
        <translation>Choisir le coréen comme langue de l'application.</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Select Chinese (Simplified) as the language for the application.</source>
        <translation>Choisir le chinois (simplifié) comme langue de l'application.</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>Select Chinese (Traditional) as the language for the application.</source>
        <translation>Choisir le chinois (traditionnel) comme langue de l'application.</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Select Russian as the language for the application.</source>
        <translation>Choisir le russe comme langue de l'application.</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Select German as the language for the application.</source>
        <translation>Choisir l'allemand comme langue de l'application.</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Select Spanish as the language for the application.</source>
        <translation>Choisir l'espagnol comme langue de l'application.</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Select French as the language for the application.</source>
        <translation>Choisir le français comme langue de l'application.</translation>
    </message>
    <message>
        <source>Connect To Camera</source>
        <translation>Se connecter à la caméra</translation>
    </message>
    <message>
        <source>Connect to the selected camera.</source>
        <translation>Se connecter à la caméra sélectionnée.</translation>
    </message>
    <message>
        <source>&amp;Arm</source>
        <translation>&amp;Armer</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>Armer la caméra pour démarrer l'enregistrement, la désarmer pour l'arrêter, annuler le déclenchement pour revenir à la vidéo en direct.</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Trigger</source>
        <translation>&amp;Déclencher</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>Déclencher la caméra ; l'enregistrement continue jusqu'à ce que la partition soit pleine.</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>&amp;Live mode</source>
        <translation>Mode &amp;direct</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>Passer l'application distante en vue en direct.</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>&amp;Review mode</source>
        <translation>Mode &amp;revue</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>Passer l'application distante en mode revue.</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>Activer la sauvegarde auto</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>Activer le mode sauvegarde auto.</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>Configuration de la sauvegarde auto...</translation>
    </message>
    <message>
        <source>&amp;Black Level Calibration...</source>
        <translation>Étalonnage du &amp;niveau de noir...</translation>
    </message>
    <message>
        <source>&amp;Camera Preferences...</source>
        <translation>&amp;Préférences de la caméra...</translation>
    </message>
    <message>
        <source>&amp;Free Buffer</source>
        <translation>&amp;Libérer le tampon</translation>
    </message>
    <message>
        <source>Permanently free the captured video session.</source>
        <translation>Libérer définitivement la session vidéo capturée.</translation>
    </message>
    <message>
        <source>F&amp;ree All Buffers</source>
        <translation>Libérer &amp;tous les tampons</translation>
    </message>
    <message>
        <source>Permanently free all of the captured video sessions.</source>
        <translation>Libérer définitivement toutes les sessions vidéo capturées.</translation>
    </message>
    <message>
        <source>&amp;Truncate Recording</source>
        <translation>&amp;Tronquer l'enregistrement</translation>
    </message>
    <message>
        <source>&amp;Snapshot...</source>
        <translation>&amp;Instantané...</translation>
    </message>
    <message>
        <source>Take a snapshot and save it on the camera or locally to the PC.</source>
        <translation>Prendre un instantané et le sauvegarder sur la caméra ou localement sur le PC.</translation>
    </message>
    <message>
        <source>Re&amp;boot</source>
        <translation>Red&amp;émarrer</translation>
    </message>
    <message>
        <source>Reset (reboot) the camera.</source>
        <translation>Réinitialiser (redémarrer) la caméra.</translation>
    </message>
    <message>
        <source>&amp;Power down</source>
        <translation>É&amp;teindre</translation>
    </message>
    <message>
        <source>Power down the camera.</source>
        <translation>Éteindre la caméra.</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Mettre à jour</translation>
    </message>
    <message>
        <source>Update the firmware on the camera.</source>
        <translation>Mettre à jour le micrologiciel de la caméra.</translation>
    </message>
    <message>
        <source>&amp;Samba...</source>
        <translation>&amp;Samba...</translation>
    </message>
    <message>
        <source>Launch the Samba Web Administrators Toolkit for the camera.</source>
        <translation>Lancer l'outil d'administration Web Samba de la caméra.</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>&amp;Charger...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Sauvegarder...</translation>
    </message>
    <message>
        <source>&amp;Factory Reset</source>
        <translation>Réinitialisation &amp;usine</translation>
    </message>
    <message>
        <source>&amp;Network...</source>
        <translation>&amp;Réseau...</translation>
    </message>
    <message>
        <source>&amp;Wifi...</source>
        <translation>&amp;Wi-Fi...</translation>
    </message>
    <message>
        <source>&amp;Time/Date...</source>
        <translation>&amp;Heure/date...</translation>
    </message>
    <message>
        <source>Add To MultiCamera Control</source>
        <translation>Ajouter à la commande multicaméra</translation>
    </message>
    <message>
        <source>Connect to the selected camera and add it to the MultiCamera control dock.</source>
        <translation>Se connecter à la caméra sélectionnée et l'ajouter au panneau de commande multicaméra.</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Ctrl+Shift+F11</source>
        <translation>Ctrl+Shift+F11</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close the active window.</source>
        <translation>Fermer la fenêtre active.</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>Fermer &amp;tout</translation>
    </message>
    <message>
        <source>Close all the windows.</source>
        <translation>Fermer toutes les fenêtres.</translation>
    </message>
    <message>
        <source>Close &amp;All Panels</source>
        <translation>Fermer tous les &amp;panneaux</translation>
    </message>
    <message>
        <source>Close all of the control panel tabs.</source>
        <translation>Fermer tous les onglets du panneau de commande.</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Mosaïque</translation>
    </message>
    <message>
        <source>Tile the windows.</source>
        <translation>Disposer les fenêtres en mosaïque.</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>Cascade the windows.</source>
        <translation>Disposer les fenêtres en cascade.</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Détacher</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>&amp;Suivante</translation>
    </message>
    <message>
        <source>Move the focus to the next window.</source>
        <translation>Passer à la fenêtre suivante.</translation>
    </message>
    <message>
        <source>Ctrl+Tab</source>
        <translation>Ctrl+Tab</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>&amp;Précédente</translation>
    </message>
    <message>
        <source>Move the focus to the previous window.</source>
        <translation>Passer à la fenêtre précédente.</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Backtab</source>
        <translation>Ctrl+Shift+Backtab</translation>
    </message>
    <message>
        <source>&amp;Capture Settings</source>
        <translation>Paramètres de &amp;capture</translation>
    </message>
    <message>
        <source>Open the capture settings tab</source>
        <translation>Ouvrir l'onglet des paramètres de capture</translation>
    </message>
    <message>
        <source>&amp;Record Settings</source>
        <translation>Paramètres d'&amp;enregistrement</translation>
    </message>
    <message>
        <source>Open the record settings tab</source>
        <translation>Ouvrir l'onglet des paramètres d'enregistrement</translation>
    </message>
    <message>
        <source>Record &amp;Controls</source>
        <translation>C&amp;ommandes d'enregistrement</translation>
    </message>
    <message>
        <source>Open the record controls tab</source>
        <translation>Ouvrir l'onglet des commandes d'enregistrement</translation>
    </message>
    <message>
        <source>&amp;Display Settings</source>
        <translation>Paramètres d'&amp;affichage</translation>
    </message>
    <message>
        <source>Open the display settings tab</source>
        <translation>Ouvrir l'onglet des paramètres d'affichage</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>Commande de l'objectif</translation>
    </message>
    <message>
        <source>Factory &amp;black level calibration</source>
        <translation>Étalonnage usine du &amp;niveau de noir</translation>
    </message>
    <message>
        <source>Perform a factory black level calibration on the camera.</source>
        <translation>Effectuer un étalonnage usine du niveau de noir de la caméra.</translation>
    </message>
    <message>
        <source>&amp;PRNU calibration</source>
        <translation>Étalonnage &amp;PRNU</translation>
    </message>
    <message>
        <source>Perform a PRNU calibration on the camera.</source>
        <translation>Effectuer un étalonnage PRNU de la caméra.</translation>
    </message>
    <message>
        <source>&amp;Raw histogram</source>
        <translation>Histogramme &amp;brut</translation>
    </message>
    <message>
        <source>Histograms will be raw instead of RGB.</source>
        <translation>Les histogrammes seront bruts au lieu de RVB.</translation>
    </message>
    <message>
        <source>&amp;System information</source>
        <translation>Informations &amp;système</translation>
    </message>
    <message>
        <source>System information including temperature of the camera.</source>
        <translation>Informations système, dont la température de la caméra.</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>Ouvrir la console</translation>
    </message>
    <message>
        <source>Row &amp;Offset...</source>
        <translation>Décalage de &amp;ligne...</translation>
    </message>
    <message>
        <source>Set the sensor's row offset (0: automatic).</source>
        <translation>Définir le décalage de ligne du capteur (0 : automatique).</translation>
    </message>
    <message>
        <source>Sensor &amp;Corrections...</source>
        <translation>&amp;Corrections du capteur...</translation>
    </message>
    <message>
        <source>Set the odd-row gain and the starting row of a playback window.</source>
        <translation>Définir le gain des lignes impaires et la ligne de départ d'une fenêtre de lecture.</translation>
    </message>
    <message>
        <source>Telemetry...</source>
        <translation>Télémétrie...</translation>
    </message>
    <message>
        <source>Fusion Dark</source>
        <translation>Fusion Dark</translation>
    </message>
    <message>
        <source>&amp;Save Logs to SDCard...</source>
        <translation>&amp;Sauvegarder les journaux sur la carte SD...</translation>
    </message>
    <message>
        <source>Save Camera Log Information.</source>
        <translation>Sauvegarder les informations du journal de la caméra.</translation>
    </message>
    <message>
        <source>Enable &amp;Teamviewer</source>
        <translation>Activer &amp;TeamViewer</translation>
    </message>
    <message>
        <source>Download Camera Documentation...</source>
        <translation>Télécharger la documentation de la caméra...</translation>
    </message>
    <message>
        <source>View User Documentation...</source>
        <translation>Afficher la documentation utilisateur...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Show the application's About box.</source>
        <translation>Afficher la boîte À propos de l'application.</translation>
    </message>
</context>
<context>
    <name>overlay</name>
    <message>
        <source>Select Font</source>
        <translation>Choisir la police</translation>
    </message>
    <message>
        <source>Select Item...</source>
        <translation>Choisir un élément...</translation>
    </message>
    <message>
        <source>Select the items to be in the overlay.</source>
        <translation>Choisir les éléments de l'incrustation.</translation>
    </message>
    <message>
        <source>Pin To Top Border</source>
        <translation>Épingler en haut</translation>
    </message>
    <message>
        <source>Pin the overlay to the top border of the image.</source>
        <translation>Épingler l'incrustation au bord supérieur de l'image.</translation>
    </message>
    <message>
        <source>Pin To Bottom Border</source>
        <translation>Épingler en bas</translation>
    </message>
    <message>
        <source>Pin the overlay to the bottom border of the image.</source>
        <translation>Épingler l'incrustation au bord inférieur de l'image.</translation>
    </message>
    <message>
        <source>Overlay Background Color...</source>
        <translation>Couleur de fond de l'incrustation...</translation>
    </message>
    <message>
        <source>Select a background color for the overlay.</source>
        <translation>Choisir une couleur de fond pour l'incrustation.</translation>
    </message>
    <message>
        <source>Overlay Image...</source>
        <translation>Image de l'incrustation...</translation>
    </message>
    <message>
        <source>Select a background image for the overlay.</source>
        <translation>Choisir une image de fond pour l'incrustation.</translation>
    </message>
    <message>
        <source>Delete Overlay Image...</source>
        <translation>Supprimer l'image de l'incrustation...</translation>
    </message>
    <message>
        <source>Remove the background image from the overlay.</source>
        <translation>Retirer l'image de fond de l'incrustation.</translation>
    </message>
    <message>
        <source>Change Item Font...</source>
        <translation>Changer la police des éléments...</translation>
    </message>
    <message>
        <source>Select a different font for the items.</source>
        <translation>Choisir une autre police pour les éléments.</translation>
    </message>
    <message>
        <source>Item Text Color...</source>
        <translation>Couleur du texte des éléments...</translation>
    </message>
    <message>
        <source>Select a text color for the items.</source>
        <translation>Choisir une couleur de texte pour les éléments.</translation>
    </message>
    <message>
        <source>Outline Text</source>
        <translation>Texte détouré</translation>
    </message>
    <message>
        <source>Draw an outine around each text character.</source>
        <translation>Tracer un contour autour de chaque caractère.</translation>
    </message>
    <message>
        <source>Delete Overlay</source>
        <translation>Supprimer l'incrustation</translation>
    </message>
    <message>
        <source>Remove the overlay object from the image.</source>
        <translation>Retirer l'objet d'incrustation de l'image.</translation>
    </message>
    <message>
        <source>&lt;add items&gt;</source>
        <translation>&lt;ajouter des éléments&gt;</translation>
    </message>
    <message>
        <source>Select Background Color</source>
        <translation>Choisir la couleur de fond</translation>
    </message>
    <message>
        <source>Select Text Color</source>
        <translation>Choisir la couleur du texte</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Bit Selection</source>
        <translation>Sélection des bits</translation>
    </message>
    <message>
        <source>Custom Text</source>
        <translation>Texte personnalisé</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Événements</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposition</translation>
    </message>
    <message>
        <source>Frame Count</source>
        <translation>Nombre d'images</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Cadence d'images</translation>
    </message>
    <message>
        <source>Analog Gain</source>
        <translation>Gain analogique</translation>
    </message>
    <message>
        <source>Camera MAC</source>
        <translation>MAC de la caméra</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Fabricant</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Frame (rel)</source>
        <translation>Image (rel.)</translation>
    </message>
    <message>
        <source>Time (Trel)</source>
        <translation>Temps (Trel)</translation>
    </message>
    <message>
        <source>Time (Frel)</source>
        <translation>Temps (Frel)</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>ROI</translation>
    </message>
    <message>
        <source>Bin/subsample</source>
        <translation>Binning/sous-éch.</translation>
    </message>
    <message>
        <source>Time (SMPTE)</source>
        <translation>Temps (SMPTE)</translation>
    </message>
    <message>
        <source>Sync Source</source>
        <translation>Source de synchro</translation>
    </message>
    <message>
        <source>Time0 Offset</source>
        <translation>Décalage Temps0</translation>
    </message>
    <message>
        <source>Time Source</source>
        <translation>Source horaire</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Déclencher</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>VT Flags</source>
        <translation>Indicateurs VT</translation>
    </message>
    <message>
        <source>VT Change</source>
        <translation>Changement VT</translation>
    </message>
    <message>
        <source>&lt;unknown&gt;</source>
        <translation>&lt;inconnu&gt;</translation>
    </message>
    <message>
        <source>Enter Relative Frame for Time Zero</source>
        <translation>Saisir l'image relative pour le temps zéro</translation>
    </message>
    <message>
        <source>Low 8</source>
        <translation>8 inférieurs</translation>
    </message>
    <message>
        <source>Middle 8</source>
        <translation>8 du milieu</translation>
    </message>
    <message>
        <source>Upper 8</source>
        <translation>8 supérieurs</translation>
    </message>
    <message>
        <source>Full 10</source>
        <translation>10 complets</translation>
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
        <translation>Sous-échantillonnage 2X</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>Bin 2X &amp; sous-éch. 2X</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>Sous-échantillonnage 4X</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
</context>
</TS>