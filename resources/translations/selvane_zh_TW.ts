<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>CameraPreferences</name>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG Quality:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Gamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External I/O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-download Metadata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-playback in Review</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Metadata Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface adapter was not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please ensure this device is properly connected to the network interface:

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 connecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) Tervik. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Selvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Selvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selvane could not restart. Please restart Selvane to apply the change.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RestartConfirmDlg</name>
    <message>
        <source>Restart Selvane?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Selvane to apply UI changes?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserPreferences</name>
    <message>
        <source>User Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Multi-Camera Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable AutoConnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Factory Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Touch Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging Level:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PuTTY:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory Buffers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backoff Threshold:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packet Delay (uSec):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Credentials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workgroup:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically runs a scheduled check for updates on a time interval basis. The automatic check for updates will be performed at the scheduled date, or the next startup following it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check interval basis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next check date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last check date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting...[%1]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selvane: None available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JQ/WD: None available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PX: None available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to update and where you want to save the package. &lt;/p&gt;&lt;p&gt;Press the Download button to retrieve the selected packages.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Package To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PuTTY Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main_wnd</name>
    <message>
        <source>Selvane Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MultiCamera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Factory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Styles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Video File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a LR capture from a TvkFormatted drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Tervik Drive...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Storage &amp;Device...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Load Capture...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load a capture file on the camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Video File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save a video stream from the camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Video File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export videos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the record setting summary information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review Controls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the review controls.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per Frame &amp;Metadata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the per-frame metadata.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;vent Markers...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Time as Local</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Histogram...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Present a RGB histogram from the connected camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Aiming Cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Info Cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable the information cursor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The information cursor allows you to identify a pixels location and value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Left 90-degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Right 90-degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to &amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Ignore aspect ratio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to F&amp;it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Aspect ratio is maintained.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to &amp;1:1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom so the image is actual size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;n</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in on the image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out of the image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select English as the language for the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日本語</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Japanese as the language for the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>한글어 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Korean as the language for the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Chinese (Simplified) as the language for the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Chinese (Traditional) as the language for the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Русский</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Russian as the language for the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select German as the language for the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Español</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Spanish as the language for the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Français</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select French as the language for the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect To Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to the selected camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Arm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Live mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Review mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Black Level Calibration...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Camera Preferences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Free Buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanently free the captured video session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ree All Buffers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanently free all of the captured video sessions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Truncate Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Snapshot...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take a snapshot and save it on the camera or locally to the PC.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;boot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset (reboot) the camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Power down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power down the camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update the firmware on the camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Samba...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch the Samba Web Administrators Toolkit for the camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Factory Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Network...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Wifi...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Time/Date...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add To MultiCamera Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to the selected camera and add it to the MultiCamera control dock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+F11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the active window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close all the windows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close &amp;All Panels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close all of the control panel tabs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile the windows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cascade the windows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Float</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the focus to the next window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the focus to the previous window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+Backtab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Capture Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the capture settings tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Record Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the record settings tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record &amp;Controls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the record controls tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Display Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the display settings tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory &amp;black level calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perform a factory black level calibration on the camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;PRNU calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perform a PRNU calibration on the camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Raw histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Histograms will be raw instead of RGB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;System information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System information including temperature of the camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row &amp;Offset...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the sensor&apos;s row offset (0: automatic).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor &amp;Corrections...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the odd-row gain and the starting row of a playback window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telemetry...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusion Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Logs to SDCard...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Camera Log Information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable &amp;Teamviewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Camera Documentation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View User Documentation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the application&apos;s About box.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
