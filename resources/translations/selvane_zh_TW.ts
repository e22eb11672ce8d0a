<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_TW">
<context>
    <name>AdvCalDlg</name>
    <message>
        <source>Advanced Calibration</source>
        <translation>進階校正</translation>
    </message>
    <message>
        <source>Please verify that the lens cap is on.</source>
        <translation>請確認已蓋上鏡頭蓋。</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>增益:</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>偏移:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
</context>
<context>
    <name>CalibrateDlg</name>
    <message>
        <source>Black Level Calibration</source>
        <translation>黑階校正</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>進階...</translation>
    </message>
    <message>
        <source>NOTE: This will require the connection to be closed and reopened. Any images in memory will be lost.</source>
        <translation>注意: 這需要關閉並重新開啟連線。記憶體中的所有影像都將遺失。</translation>
    </message>
    <message>
        <source>Do you want to proceed?</source>
        <translation>是否繼續？</translation>
    </message>
    <message>
        <source>Please confirm that you have lens cap on.</source>
        <translation>請確認已蓋上鏡頭蓋。</translation>
    </message>
</context>
<context>
    <name>CamExplore</name>
    <message>
        <source>Delete the selected file from the camera?</source>
        <translation>從相機中刪除所選檔案？</translation>
    </message>
    <message>
        <source>Delete the %1 selected files from the camera?</source>
        <translation>從相機中刪除所選的 %1 個檔案？</translation>
    </message>
    <message>
        <source>Format complete.</source>
        <translation>格式化完成。</translation>
    </message>
    <message>
        <source>There was an error during format. Error code=%1</source>
        <translation>格式化時出錯。錯誤碼=%1</translation>
    </message>
    <message>
        <source>Stills</source>
        <translation>靜態影像</translation>
    </message>
    <message>
        <source>Stacks</source>
        <translation>序列</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>影片</translation>
    </message>
    <message>
        <source>Explore</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Format..</source>
        <translation>格式化..</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>載入</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>合併</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Convert to AVI when copying to PC.</source>
        <translation>複製到 PC 時轉換為 AVI。</translation>
    </message>
    <message>
        <source>Use camera name when saving to PC.</source>
        <translation>儲存到 PC 時使用相機名稱。</translation>
    </message>
    <message>
        <source>Camera Explorer - SDCard</source>
        <translation>相機瀏覽器 - SD 卡</translation>
    </message>
    <message>
        <source>Camera Explorer - SSD</source>
        <translation>相機瀏覽器 - SSD</translation>
    </message>
    <message>
        <source>Camera Explorer - USB</source>
        <translation>相機瀏覽器 - USB</translation>
    </message>
    <message>
        <source>Camera Explorer - </source>
        <translation>相機瀏覽器 - </translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>Captures</source>
        <translation>擷取</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Getting a file listing from the camera</source>
        <translation>正在從相機取得檔案清單</translation>
    </message>
    <message>
        <source>Retrieving listing for the STACKs folder</source>
        <translation>正在取得 STACKs 資料夾的清單</translation>
    </message>
    <message>
        <source>Retrieving listing for the VIDEOs folder</source>
        <translation>正在取得 VIDEOs 資料夾的清單</translation>
    </message>
    <message>
        <source>Retrieving listing for the CAPTUREs folder</source>
        <translation>正在取得 CAPTUREs 資料夾的清單</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>不完整</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>相機報告了一個錯誤:
%1 (%2)</translation>
    </message>
    <message>
        <source>The camera's listing of %1 is %2 bytes long; listings longer than %3 bytes are not read, so this folder is shown empty.</source>
        <translation>相機中 %1 的清單長 %2 位元組；超過 %3 位元組的清單不會讀取，因此此資料夾顯示為空。</translation>
    </message>
    <message>
        <source>Deleting Files...</source>
        <translation>正在刪除檔案...</translation>
    </message>
    <message>
        <source>Converting to AVI</source>
        <translation>正在轉換為 AVI</translation>
    </message>
    <message>
        <source>Received:</source>
        <translation>已接收:</translation>
    </message>
    <message>
        <source>Transferring images...</source>
        <translation>正在傳輸影像...</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera lists sizes or counts for it that no file has.</source>
        <translation>無法複製 %1:相機為其列出的大小或數量與任何檔案都不符。</translation>
    </message>
    <message>
        <source>Not enough free space on device (required:%1 free:%2)</source>
        <translation>裝置上的可用空間不足 (需要:%1 可用:%2)</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>目的地資料夾不支援大型檔案 (大於 4GB)。</translation>
    </message>
    <message>
        <source>Copied missed frame [%1]</source>
        <translation>已複製遺失的影格 [%1]</translation>
    </message>
    <message>
        <source>Solid State Drive</source>
        <translation>固態硬碟</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB 隨身碟</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD 卡</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>格式化媒體</translation>
    </message>
    <message>
        <source>Formatting will erase all data on the camera's %1</source>
        <translation>格式化將清除相機以下媒體上的所有資料: %1</translation>
    </message>
    <message>
        <source>Eject Media</source>
        <translation>退出媒體</translation>
    </message>
    <message>
        <source>Ejecting failed: %1.</source>
        <translation>退出失敗: %1。</translation>
    </message>
    <message>
        <source>Formatting failed: %1.</source>
        <translation>格式化失敗: %1。</translation>
    </message>
    <message>
        <source>Format in progress. Please wait...</source>
        <translation>正在格式化，請稍候...</translation>
    </message>
    <message>
        <source>Choose Destination</source>
        <translation>選擇目標</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>路徑...</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>選擇儲存檔案的目錄</translation>
    </message>
    <message>
        <source>Unable to copy </source>
        <translation>無法複製 </translation>
    </message>
    <message>
        <source> to </source>
        <translation> 到 </translation>
    </message>
    <message>
        <source>Unable to access the selection information</source>
        <translation>無法存取所選項目的資訊</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera's share is not reachable from this computer.</source>
        <translation>無法複製 %1:無法從這部電腦存取相機的共用資料夾。</translation>
    </message>
    <message>
        <source>%1 cannot be copied: on the camera's share it is a link (%2), which is not followed.</source>
        <translation>無法複製 %1:它在相機的共用資料夾中是一個連結 (%2)，不會追蹤連結。</translation>
    </message>
    <message>
        <source>%1 cannot be copied: it is missing on the camera (%2 was not found).</source>
        <translation>無法複製 %1:相機上沒有此檔案 (找不到 %2)。</translation>
    </message>
    <message>
        <source>Cancel in progress. Please wait...</source>
        <translation>正在取消，請稍候...</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>下載路徑 (%1) 不存在。</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>設定錯誤</translation>
    </message>
    <message>
        <source>  Preparing to load %1  </source>
        <translation>  正在準備載入 %1  </translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>正在載入 CAP 檔案</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>來源:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>正在載入分割區...</translation>
    </message>
    <message>
        <source>Only one partition can be selected when loading. Load Aborted.</source>
        <translation>載入時只能選擇一個分割區。載入已中止。</translation>
    </message>
    <message>
        <source>UNKNOWN cur_state[%1]</source>
        <translation>未知 cur_state[%1]</translation>
    </message>
    <message>
        <source>name: %1
</source>
        <translation>名稱: %1
</translation>
    </message>
    <message>
        <source>status: %1
</source>
        <translation>狀態: %1
</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>完整</translation>
    </message>
    <message>
        <source>time stamp: %1
</source>
        <translation>時間戳記: %1
</translation>
    </message>
    <message>
        <source>width: %1
</source>
        <translation>寬度: %1
</translation>
    </message>
    <message>
        <source>height: %1
</source>
        <translation>高度: %1
</translation>
    </message>
    <message>
        <source>frame count: %1
</source>
        <translation>影格數: %1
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
        <translation>編解碼器: %1
</translation>
    </message>
    <message>
        <source>raw: %1
</source>
        <translation>原始: %1
</translation>
    </message>
    <message>
        <source>comment: %1
</source>
        <translation>註解: %1
</translation>
    </message>
    <message>
        <source>Capacity: %1GB </source>
        <translation>容量: %1GB </translation>
    </message>
    <message>
        <source>Capacity: %1MB </source>
        <translation>容量: %1MB </translation>
    </message>
    <message>
        <source>Capacity: %1KB </source>
        <translation>容量: %1KB </translation>
    </message>
    <message>
        <source>Free Space: %1GB </source>
        <translation>可用空間: %1GB </translation>
    </message>
    <message>
        <source>Free Space: %1MB </source>
        <translation>可用空間: %1MB </translation>
    </message>
    <message>
        <source>Free Space: %1KB </source>
        <translation>可用空間: %1KB </translation>
    </message>
    <message>
        <source>INodes: %1 </source>
        <translation>索引節點: %1 </translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD 卡</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid frame range for it (frames %2 to %3, %4 frames).</source>
        <translation>無法複製序列 %1:相機未為其列出有效的影格範圍 (第 %2 至第 %3 個影格，共 %4 個影格)。</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists frames %2 to %3 for it but %4 frames; the listing does not agree with itself.</source>
        <translation>無法複製序列 %1:相機為其列出第 %2 至第 %3 個影格，卻又列出共 %4 個影格；清單自相矛盾。</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid capture range for it (%2 to %3).</source>
        <translation>無法複製序列 %1:相機未為其列出有效的擷取範圍 (%2 至 %3)。</translation>
    </message>
    <message>
        <source>the camera does not support this command</source>
        <translation>相機不支援此命令</translation>
    </message>
    <message>
        <source>the camera did not accept the request</source>
        <translation>相機未接受該要求</translation>
    </message>
    <message>
        <source>the camera does not know this command</source>
        <translation>相機無法識別此命令</translation>
    </message>
    <message>
        <source>the camera denied access (another computer may be controlling it)</source>
        <translation>相機拒絕存取 (可能有另一部電腦正在控制它)</translation>
    </message>
    <message>
        <source>the camera is busy with another task</source>
        <translation>相機正忙於其他工作</translation>
    </message>
    <message>
        <source>the camera's present configuration does not allow it</source>
        <translation>相機目前的設定不允許此操作</translation>
    </message>
    <message>
        <source>the camera reported an error</source>
        <translation>相機報告了錯誤</translation>
    </message>
    <message>
        <source>%1 (status 0x%2)</source>
        <translation>%1 (狀態 0x%2)</translation>
    </message>
    <message>
        <source>Unable to delete %1</source>
        <translation>無法刪除 %1</translation>
    </message>
    <message>
        <source>The camera refused to list %1.</source>
        <translation>相機拒絕列出 %1。</translation>
    </message>
    <message>
        <source>Unable to make folder %1: %2</source>
        <translation>無法建立資料夾 %1: %2</translation>
    </message>
    <message>
        <source>Unable to copy %1 to %2: %3</source>
        <translation>無法將 %1 複製到 %2: %3</translation>
    </message>
</context>
<context>
    <name>CamUpdateDlg</name>
    <message>
        <source>Are you sure you want to update the camera?

Please make sure the update media is in the SDCARD slot. Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>確定要更新相機嗎？

請確保更新媒體已插入 SD 卡插槽。通訊將中斷，更新完成後需要重新建立連線。</translation>
    </message>
    <message>
        <source>Are you sure you want to update the camera?

Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>確定要更新相機嗎？

通訊將中斷，更新完成後需要重新建立連線。</translation>
    </message>
    <message>
        <source>Confirm Camera Update</source>
        <translation>確認相機更新</translation>
    </message>
    <message>
        <source>Update confirmation message</source>
        <translation>更新確認訊息</translation>
    </message>
    <message>
        <source>Update Location</source>
        <translation>更新位置</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>裝置</translation>
    </message>
    <message>
        <source>Update From Network</source>
        <translation>從網路更新</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>開始更新</translation>
    </message>
    <message>
        <source>Build SDCard</source>
        <translation>製作 SD 卡</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The SD card builder runs on Windows; the package is in %1.</source>
        <translation>SD 卡製作工具在 Windows 上執行；安裝套件位於 %1。</translation>
    </message>
</context>
<context>
    <name>CameraActions</name>
    <message>
        <source>Actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>待觸發</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>使相機進入待觸發狀態以開始錄製，解除待觸發以停止錄製，取消觸發以撤銷觸發並回到即時影片。</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>觸發</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>觸發相機，錄製將持續到分割區寫滿為止。</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>即時模式</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>將遠端應用程式切換到即時檢視模式。</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>檢閱模式</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>將遠端應用程式切換到檢閱模式。</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>自動儲存</translation>
    </message>
    <message>
        <source>Autosave Mode</source>
        <translation>自動儲存模式</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>啟用自動儲存模式。</translation>
    </message>
</context>
<context>
    <name>CameraDock</name>
    <message>
        <source>Found Cameras</source>
        <translation>已發現的相機</translation>
    </message>
    <message>
        <source>Network Interface:</source>
        <translation>網路介面:</translation>
    </message>
    <message>
        <source>Stream On Connect</source>
        <translation>連線時開始串流</translation>
    </message>
    <message>
        <source>User Defined Name</source>
        <translation>使用者定義名稱</translation>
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
        <translation>子網路遮罩</translation>
    </message>
    <message>
        <source>Default Gateway</source>
        <translation>預設閘道</translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation>供應商</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型號</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>Manufacture Info</source>
        <translation>製造資訊</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>軟體版本</translation>
    </message>
    <message>
        <source>Protocol Version</source>
        <translation>通訊協定版本</translation>
    </message>
    <message>
        <source>Bootloader Version</source>
        <translation>開機載入程式版本</translation>
    </message>
    <message>
        <source>FPGA Version</source>
        <translation>FPGA 版本</translation>
    </message>
    <message>
        <source>Sensor Version</source>
        <translation>感測器版本</translation>
    </message>
    <message>
        <source>&amp;Arrange By</source>
        <translation>排列方式(&amp;A)</translation>
    </message>
    <message>
        <source>Searching for cameras...</source>
        <translation>正在搜尋相機...</translation>
    </message>
    <message>
        <source>Find Cameras</source>
        <translation>尋找相機</translation>
    </message>
    <message>
        <source>A network adapter must be selected</source>
        <translation>必須選擇一個網路介面卡</translation>
    </message>
    <message>
        <source>Please close the window before trying to clear the camera.</source>
        <translation>請先關閉視窗，再嘗試清除相機。</translation>
    </message>
    <message>
        <source>Add &amp;Column</source>
        <translation>新增欄(&amp;C)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Packet Delay (%1us)...</source>
        <translation>封包延遲 (%1us)...</translation>
    </message>
    <message>
        <source>Change IP Address...</source>
        <translation>變更 IP 位址...</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>停駐</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>開啟主控台</translation>
    </message>
    <message>
        <source>Packet Delay</source>
        <translation>封包延遲</translation>
    </message>
    <message>
        <source>Enter delay (microseconds):</source>
        <translation>輸入延遲 (微秒):</translation>
    </message>
</context>
<context>
    <name>CameraInfo</name>
    <message>
        <source>Idle</source>
        <translation>閒置</translation>
    </message>
    <message>
        <source>Live Video</source>
        <translation>即時影片</translation>
    </message>
    <message>
        <source>Armed</source>
        <translation>待觸發</translation>
    </message>
    <message>
        <source>Triggered</source>
        <translation>已觸發</translation>
    </message>
    <message>
        <source>Video Review</source>
        <translation>影片檢閱</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>快照</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>自動儲存</translation>
    </message>
    <message>
        <source>Dearming</source>
        <translation>正在解除待觸發</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>關機</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>相機資訊</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Display Rate:</source>
        <translation>顯示速率:</translation>
    </message>
    <message>
        <source>In Group</source>
        <translation>在群組中</translation>
    </message>
    <message>
        <source>The camera is in a group.</source>
        <translation>相機屬於一個群組。</translation>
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
        <translation>曝光:</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>增益:</translation>
    </message>
    <message>
        <source>Trig Pos:</source>
        <translation>觸發位置:</translation>
    </message>
    <message>
        <source>Used Buffers:</source>
        <translation>已用緩衝區:</translation>
    </message>
    <message>
        <source>IRIG Locked</source>
        <translation>IRIG 已鎖定</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>時間:</translation>
    </message>
    <message>
        <source>Markers:</source>
        <translation>標記:</translation>
    </message>
    <message>
        <source>Sync:</source>
        <translation>同步:</translation>
    </message>
    <message>
        <source>Time Source:</source>
        <translation>時間來源:</translation>
    </message>
    <message>
        <source>Stop streaming video from the camera</source>
        <translation>停止從相機串流影片</translation>
    </message>
    <message>
        <source>Start streaming video from the camera</source>
        <translation>開始從相機串流影片</translation>
    </message>
    <message>
        <source>The Battery is Disconnected</source>
        <translation>電池未連線</translation>
    </message>
    <message>
        <source>Battery Reads %1%</source>
        <translation>電池電量 %1%</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>內部</translation>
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
        <translation>未知</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>[Live Feed]</source>
        <translation>[即時畫面]</translation>
    </message>
</context>
<context>
    <name>CameraLogDock</name>
    <message>
        <source>Range</source>
        <translation>範圍</translation>
    </message>
    <message>
        <source>Use Days</source>
        <translation>使用天數</translation>
    </message>
    <message>
        <source>Use Dates</source>
        <translation>使用日期</translation>
    </message>
    <message>
        <source>Starting:</source>
        <translation>開始:</translation>
    </message>
    <message>
        <source>Ending:</source>
        <translation>結束:</translation>
    </message>
    <message>
        <source>Sync To Now</source>
        <translation>同步到目前時間</translation>
    </message>
    <message>
        <source>System Log Options</source>
        <translation>系統記錄選項</translation>
    </message>
    <message>
        <source>Real-time</source>
        <translation>即時</translation>
    </message>
    <message>
        <source>Check if want real-time log entries to continue to display.</source>
        <translation>勾選後將繼續顯示即時記錄項目。</translation>
    </message>
    <message>
        <source>All Entries</source>
        <translation>所有項目</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>相機</translation>
    </message>
    <message>
        <source>Log Level:</source>
        <translation>記錄層級:</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>自動換行</translation>
    </message>
    <message>
        <source>Search Log...</source>
        <translation>搜尋記錄...</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>儲存記錄(&amp;S)...</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>系統記錄</translation>
    </message>
</context>
<context>
    <name>CameraLogSearchDialog</name>
    <message>
        <source>Find what:</source>
        <translation>尋找目標:</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>找下一個(&amp;F)</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>區分大小寫</translation>
    </message>
    <message>
        <source>Find Whole Word</source>
        <translation>全字匹配</translation>
    </message>
    <message>
        <source>Wrap around</source>
        <translation>循環尋找</translation>
    </message>
    <message>
        <source>Search Direction</source>
        <translation>搜尋方向</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>向上</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>向下</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>對話方塊</translation>
    </message>
</context>
<context>
    <name>CameraLogs</name>
    <message>
        <source>Emergency</source>
        <translation>緊急</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>警報</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>嚴重</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>注意</translation>
    </message>
    <message>
        <source>Informational</source>
        <translation>資訊</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>除錯</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>系統記錄</translation>
    </message>
    <message>
        <source>%1 For %2 [%3]</source>
        <translation>%2 的 %1 [%3]</translation>
    </message>
    <message>
        <source>%1 For %2 [local]</source>
        <translation>%2 的 %1 [本機]</translation>
    </message>
    <message>
        <source>Log Level</source>
        <translation>記錄層級</translation>
    </message>
    <message>
        <source>Filter Options</source>
        <translation>篩選選項</translation>
    </message>
    <message>
        <source>Camera Log Search</source>
        <translation>相機記錄搜尋</translation>
    </message>
    <message>
        <source>Unable to find "%1" in the log.</source>
        <translation>在記錄中找不到“%1”。</translation>
    </message>
    <message>
        <source>Please enter a string to find.</source>
        <translation>請輸入要尋找的字串。</translation>
    </message>
    <message>
        <source>Factory Save Log Data</source>
        <translation>儲存出廠記錄資料</translation>
    </message>
    <message>
        <source>Log File (*.log *.txt)</source>
        <translation>記錄檔 (*.log *.txt)</translation>
    </message>
    <message>
        <source>Error Opening Log File</source>
        <translation>開啟記錄檔出錯</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>無法開啟 %1，錯誤=%2</translation>
    </message>
</context>
<context>
    <name>CameraMDI</name>
    <message>
        <source>Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you want to Arm the camera?</source>
        <translation>使相機進入待觸發狀態將導致已擷取影片不可恢復地遺失。

確定要使相機進入待觸發狀態嗎？</translation>
    </message>
    <message>
        <source>There are %1 unsaved partitions. Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you wish to ARM the camera?</source>
        <translation>有 %1 個未儲存的分割區。使相機進入待觸發狀態將導致已擷取影片不可恢復地遺失。

確定要使相機進入待觸發 (ARM) 狀態嗎？</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit Video Capture so you can Review or Save the recording.
  * 'Cancel' to remain in Video Capture, where you can use the Trigger button to run and pause (ROC) or to capture a burst (BROC).
</source>
        <translation>確定要離開影片擷取嗎？您可以選擇: 
  * “是”:離開影片擷取，以便檢閱或儲存錄製內容。
  * “取消”:留在影片擷取中，可使用“觸發”按鈕執行和暫停 (ROC) 或擷取一組連拍 (BROC)。
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to retain the current session,  
  * 'No' to discard the current session, or  
  * 'Cancel' to keep recording.
</source>
        <translation>確定要離開影片擷取嗎？您可以選擇: 
  * “是”:保留目前工作階段，  
  * “否”:丟棄目前工作階段，或  
  * “取消”:繼續錄製。
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit the empty video capture, or  
  * 'Cancel' to keep recording.
</source>
        <translation>確定要離開影片擷取嗎？您可以選擇: 
  * “是”:離開空的影片擷取，或  
  * “取消”:繼續錄製。
</translation>
    </message>
    <message>
        <source>Factory Black Level Calibration</source>
        <translation>出廠黑階校正</translation>
    </message>
    <message>
        <source>Factory PRNU Calibration</source>
        <translation>出廠 PRNU 校正</translation>
    </message>
    <message>
        <source>Black Level Calibration</source>
        <translation>黑階校正</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, gray image.&lt;br&gt;2) You are using the lowest 8-bits.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are between 50-75% full scale under sampling conditions.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a factory black level calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>前提條件:&lt;br&gt;1) 相機對準均勻的灰色影像 (平場)。&lt;br&gt;2) 使用低 8 位元。&lt;br&gt;3) 光源穩定 (即不是螢光燈！)&lt;br&gt;4) 已確認在取樣條件下平均像素值介於滿刻度的 50-75% 之間。&lt;br&gt;&lt;br&gt;確定要執行出廠黑階校正嗎？&lt;br&gt;這需要關閉並重新開啟連線。是否繼續？</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, almost saturated image.&lt;br&gt;2) You are using the full bit-depth of your sensor.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are approximately 80% full scale under sampling conditions.&lt;br&gt;5) You have performed a black-frame calibration with the current settings.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a PRNU calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>前提條件:&lt;br&gt;1) 相機對準接近飽和的均勻影像 (平場)。&lt;br&gt;2) 使用感測器的完整位元深度。&lt;br&gt;3) 光源穩定 (即不是螢光燈！)&lt;br&gt;4) 已確認在取樣條件下平均像素值約為滿刻度的 80%。&lt;br&gt;5) 已使用目前設定執行黑影格校正。&lt;br&gt;&lt;br&gt;確定要執行 PRNU 校正嗎？&lt;br&gt;這需要關閉並重新開啟連線。是否繼續？</translation>
    </message>
    <message>
        <source>Select the RED stack to use for PRNU calibration</source>
        <translation>選擇用於 PRNU 校正的紅色 (RED) 序列</translation>
    </message>
    <message>
        <source>Select the GREEN stack to use for PRNU calibration</source>
        <translation>選擇用於 PRNU 校正的綠色 (GREEN) 序列</translation>
    </message>
    <message>
        <source>Select the BLUE stack to use for PRNU calibration</source>
        <translation>選擇用於 PRNU 校正的藍色 (BLUE) 序列</translation>
    </message>
    <message>
        <source>The PRNU stack list is too long: the camera takes at most %1 bytes.</source>
        <translation>PRNU 序列清單過長:相機最多接受 %1 位元組。</translation>
    </message>
    <message>
        <source>Camera is calibrating...please wait.</source>
        <translation>相機正在校正...請稍候。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>The camera refused the command: %1</source>
        <translation>相機拒絕了命令: %1</translation>
    </message>
    <message>
        <source>Unable to lock the camera. Make sure someone else is not already connected.</source>
        <translation>無法鎖定相機。請確認沒有其他人已連線。</translation>
    </message>
    <message>
        <source>Camera Upgrade</source>
        <translation>相機升級</translation>
    </message>
    <message>
        <source>The camera reports that it failed during it's last upgrade attempt. Please create an upgrade disk using a different SDCard and try again.</source>
        <translation>相機報告上次升級嘗試失敗。請使用另一張 SD 卡製作升級磁碟後重試。</translation>
    </message>
    <message>
        <source>Camera Boot Problem</source>
        <translation>相機啟動問題</translation>
    </message>
    <message>
        <source>The camera reports that it disconnected from the head unexpectedly. Please verify that the connection is secure before proceeding.</source>
        <translation>相機報告與相機頭意外斷開。繼續之前請確認連線牢固。</translation>
    </message>
    <message>
        <source>The camera reported an error arming the camera.</source>
        <translation>相機在進入待觸發狀態時報告錯誤。</translation>
    </message>
    <message>
        <source>The error code is %1 (%2)</source>
        <translation>錯誤碼為 %1 (%2)</translation>
    </message>
    <message>
        <source>The camera reported an error.</source>
        <translation>相機報告了一個錯誤。</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to Live View.</source>
        <translation>相機無法切換到即時檢視。</translation>
    </message>
    <message>
        <source>The camera was unable to arm the camera.</source>
        <translation>相機無法進入待觸發狀態。</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to state %1.</source>
        <translation>相機無法切換到狀態 %1。</translation>
    </message>
    <message>
        <source>The camera at %1 answered incompletely: it returned %2 of the %3 registers read when it is opened. It does not seem to be a camera Selvane can control.</source>
        <translation>位於 %1 的相機回應不完整:開啟時讀取的 %3 個暫存器只傳回了 %2 個。它似乎不是 Selvane 可以控制的相機。</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>原始中繼資料下載失敗:無法完整傳輸全部資料。</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>事件標記處理</translation>
    </message>
    <message>
        <source>Searching for event markers...</source>
        <translation>正在搜尋事件標記...</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>取消搜尋</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>已超過事件標記的最大數量。
請調整條件，或檢查硬體設定。</translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>正在載入 CAP 檔案</translation>
    </message>
    <message>
        <source>Select A CAP File to Load to the Camera</source>
        <translation>選擇要載入到相機的 CAP 檔案</translation>
    </message>
    <message>
        <source>CAP Files (*.cap)</source>
        <translation>CAP 檔案 (*.cap)</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>來源:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>正在載入分割區...</translation>
    </message>
    <message>
        <source>The %1 capture was unable to complete.</source>
        <translation>%1 擷取未能完成。</translation>
    </message>
    <message>
        <source>%1 was likely cancelled or is in error.</source>
        <translation>%1 可能已取消或出錯。</translation>
    </message>
    <message>
        <source>The %1 capture lost access to the storage device.</source>
        <translation>%1 擷取失去了對儲存裝置的存取。</translation>
    </message>
    <message>
        <source>A camera server underflow error condition [%1] occurred, unsaved buffers[%2]</source>
        <translation>發生相機伺服器下溢錯誤 [%1]，未儲存的緩衝區 [%2]</translation>
    </message>
    <message>
        <source>Unable to remove leftover recording data:
[</source>
        <translation>無法刪除殘留的錄製資料:
[</translation>
    </message>
    <message>
        <source>The %1 capture was interrupted.</source>
        <translation>%1 擷取被中斷。</translation>
    </message>
    <message>
        <source>

Partial recording data has been left in folder:
</source>
        <translation>

部分錄製資料保留在資料夾中:
</translation>
    </message>
    <message>
        <source>%1 Information</source>
        <translation>%1 資訊</translation>
    </message>
    <message>
        <source>

Do you want to delete and clean up the partial %1 recording?</source>
        <translation>

是否刪除並清理部分 %1 錄製內容？</translation>
    </message>
    <message>
        <source>Unable to remove partial recording data:
%1

The action could not be completed possibly because
another program is accessing the folder.</source>
        <translation>無法刪除部分錄製資料:
%1

操作未能完成，可能是因為
另一個程式正在存取該資料夾。</translation>
    </message>
    <message>
        <source>An unrecognized %1 status [%2] was returned.</source>
        <translation>傳回了無法識別的 %1 狀態 [%2]。</translation>
    </message>
    <message>
        <source>Unable to prepare samba file access path.</source>
        <translation>無法準備 Samba 檔案存取路徑。</translation>
    </message>
    <message>
        <source>No samba file access path found.</source>
        <translation>未找到 Samba 檔案存取路徑。</translation>
    </message>
    <message>
        <source>Unable to open recording.</source>
        <translation>無法開啟錄製內容。</translation>
    </message>
    <message>
        <source>Confirm Camera Reboot</source>
        <translation>確認重新啟動相機</translation>
    </message>
    <message>
        <source>Are you sure you want to reboot the camera? Communication will be lost and will need to be reestablished.</source>
        <translation>確定要重新啟動相機嗎？通訊將中斷，需要重新建立連線。</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>重新啟動</translation>
    </message>
    <message>
        <source>Confirm Camera Power Down</source>
        <translation>確認相機關機</translation>
    </message>
    <message>
        <source>Are you sure you want to power down the camera? Communication will be lost.</source>
        <translation>確定要關閉相機嗎？通訊將中斷。</translation>
    </message>
    <message>
        <source>Power Down</source>
        <translation>關機</translation>
    </message>
    <message>
        <source>Camera Maintenance</source>
        <translation>相機維護</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the Camera Configuration File</source>
        <translation>選擇儲存相機設定檔的目錄和檔名</translation>
    </message>
    <message>
        <source>Configuration File (*.cfg)</source>
        <translation>設定檔 (*.cfg)</translation>
    </message>
    <message>
        <source>Config File</source>
        <translation>設定檔</translation>
    </message>
    <message>
        <source>The configuration of the camera [%1] could not be read completely; %2 is incomplete.</source>
        <translation>無法完整讀取相機 [%1] 的設定；%2 不完整。</translation>
    </message>
    <message>
        <source>Confirm Load Camera Configuration</source>
        <translation>確認載入相機設定</translation>
    </message>
    <message>
        <source>Are you sure you want to load the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>確定要載入相機設定嗎？這需要重新啟動相機，約需 2 分鐘。</translation>
    </message>
    <message>
        <source>Select A Configuration File to Load to the Camera</source>
        <translation>選擇要載入到相機的設定檔</translation>
    </message>
    <message>
        <source>Configuration Files (*.cfg)</source>
        <translation>設定檔 (*.cfg)</translation>
    </message>
    <message>
        <source>The configuration file is not compatible with this camera [%1]. Cannot update the camera's configuration.</source>
        <translation>設定檔與此相機 [%1] 不相容。無法更新相機設定。</translation>
    </message>
    <message>
        <source>the file could not be read (%1)</source>
        <translation>無法讀取檔案 (%1)</translation>
    </message>
    <message>
        <source>Load Configuration</source>
        <translation>載入設定</translation>
    </message>
    <message>
        <source>The configuration could not be loaded into the camera [%1]: %2. The camera's configuration was not changed.</source>
        <translation>無法將設定載入到相機 [%1]: %2。相機設定未變更。</translation>
    </message>
    <message>
        <source>Confirm Reset Camera Configuration</source>
        <translation>確認重設相機設定</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>確定要重設相機設定嗎？這需要重新啟動相機，約需 2 分鐘。</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>恢復出廠設定</translation>
    </message>
    <message>
        <source>the camera refused a block (%1)</source>
        <translation>相機拒絕了一個資料區塊 (%1)</translation>
    </message>
    <message>
        <source>the camera did not acknowledge a block</source>
        <translation>相機未確認一個資料區塊</translation>
    </message>
    <message>
        <source>Errors occurred. Retrying download [%1 of %2].</source>
        <translation>發生錯誤。正在重試下載 [%1/%2]。</translation>
    </message>
    <message>
        <source>Downloading per-frame metadata</source>
        <translation>正在下載逐影格中繼資料</translation>
    </message>
    <message>
        <source>Cancel Download</source>
        <translation>取消下載</translation>
    </message>
    <message>
        <source>Camera Network Problem</source>
        <translation>相機網路問題</translation>
    </message>
    <message>
        <source>There were too many network related errors to download the metadata.</source>
        <translation>網路相關錯誤過多，無法下載中繼資料。</translation>
    </message>
    <message>
        <source>The camera refused to free a recording (%1).</source>
        <translation>相機拒絕釋放錄製內容 (%1)。</translation>
    </message>
    <message>
        <source>The camera still holds %1 recordings; freeing all recordings has stopped.</source>
        <translation>相機仍保留 %1 段錄製內容；已停止釋放所有錄製內容。</translation>
    </message>
    <message>
        <source>The camera did not answer while its recordings were being freed.</source>
        <translation>釋放錄製內容時相機沒有回應。</translation>
    </message>
    <message>
        <source>Free Recording</source>
        <translation>釋放錄製內容</translation>
    </message>
    <message>
        <source>The copy operations failed due to a timeout waiting for frames.</source>
        <translation>等待影格逾時，複製操作失敗。</translation>
    </message>
    <message>
        <source>&lt;p&gt;The last frame received was frame %1.</source>
        <translation>&lt;p&gt;最後收到的影格是第 %1 個影格。</translation>
    </message>
    <message>
        <source>&lt;p&gt;No frames have been received.</source>
        <translation>&lt;p&gt;未收到任何影格。</translation>
    </message>
    <message>
        <source>%1 refused to prepare the capture record (%2).</source>
        <translation>%1 拒絕準備擷取記錄 (%2)。</translation>
    </message>
    <message>
        <source>%1: the capture record download failed after %2 bytes.</source>
        <translation>%1: 擷取記錄下載在 %2 位元組後失敗。</translation>
    </message>
    <message>
        <source>%1 sent a capture record of %2 bytes, not %3.</source>
        <translation>%1 傳送的擷取記錄為 %2 位元組，而不是 %3 位元組。</translation>
    </message>
    <message>
        <source>%1 did not answer the capture record request.</source>
        <translation>%1 未回應擷取記錄請求。</translation>
    </message>
    <message>
        <source>%1 did not send the capture record (%2 bytes received).</source>
        <translation>%1 未傳送擷取記錄 (已收到 %2 位元組)。</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>截斷錄製內容</translation>
    </message>
    <message>
        <source>You cannot truncate from frame #%1!</source>
        <translation>無法從第 #%1 個影格開始截斷！</translation>
    </message>
    <message>
        <source>Truncate erases from (and including) the current frame (#%1) to the end of the recording.

Proceed?</source>
        <translation>截斷將刪除從目前影格 (#%1，含該影格) 到錄製結尾的內容。

是否繼續？</translation>
    </message>
    <message>
        <source>%1 did not leave review; the recording was not truncated.</source>
        <translation>%1 未離開檢閱；錄製內容未被截斷。</translation>
    </message>
    <message>
        <source>%1 refused to truncate the recording at frame #%2 (%3).</source>
        <translation>%1 拒絕在第 #%2 個影格截斷錄製內容 (%3)。</translation>
    </message>
    <message>
        <source>%1 refused to leave review (%2); the recording was not truncated.</source>
        <translation>%1 拒絕離開檢閱 (%2)；錄製內容未被截斷。</translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
You can choose &lt;em&gt;Yes&lt;/em&gt; to free the entire recording or choose &lt;em&gt;Cancel&lt;/em&gt; to keep it. </source>
        <translation>&lt;em&gt;釋放&lt;/em&gt;將永久刪除錄製內容。
選擇&lt;em&gt;是&lt;/em&gt;釋放整個錄製內容，或選擇&lt;em&gt;取消&lt;/em&gt;保留它。 </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes&lt;/em&gt; to free the current partition, or &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;釋放&lt;/em&gt;將永久刪除錄製內容。
目前有 %1 個分割區包含錄製內容。選擇&lt;em&gt;是&lt;/em&gt;釋放目前分割區，選擇&lt;em&gt;全部是&lt;/em&gt;釋放所有分割區，或選擇&lt;em&gt;取消&lt;/em&gt;全部保留。 </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;釋放&lt;/em&gt;將永久刪除錄製內容。
目前有 %1 個分割區包含錄製內容。選擇&lt;em&gt;全部是&lt;/em&gt;釋放所有分割區，或選擇&lt;em&gt;取消&lt;/em&gt;全部保留。 </translation>
    </message>
    <message>
        <source>The save could not start: the capture record was not received.</source>
        <translation>無法開始儲存:未收到擷取記錄。</translation>
    </message>
    <message>
        <source>%1 reports that it disconnected from the head unexpectedly.</source>
        <translation>%1 報告與相機頭意外斷開。</translation>
    </message>
    <message>
        <source>Autosave Settings...</source>
        <translation>自動儲存設定...</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>自動儲存設定...</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>停用自動儲存</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>啟用自動儲存</translation>
    </message>
    <message>
        <source>Sync-In Signal Suspended</source>
        <translation>Sync-In 訊號已暫停</translation>
    </message>
    <message>
        <source> for </source>
        <translation> 持續 </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Camera Update Package</source>
        <translation>相機更新套件</translation>
    </message>
    <message>
        <source>Would you like to download the camera update package?</source>
        <translation>是否下載相機更新套件？</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>選擇儲存更新套件的目錄</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>The file %1 is too large to be a camera configuration (%2 bytes, at most %3). Cannot update the camera's configuration.</source>
        <translation>檔案 %1 過大，不可能是相機設定 (%2 位元組，最多 %3)。無法更新相機的設定。</translation>
    </message>
</context>
<context>
    <name>CameraPreferences</name>
    <message>
        <source>Preferences</source>
        <translation>偏好設定</translation>
    </message>
    <message>
        <source>JPEG Quality:</source>
        <translation>JPEG 品質:</translation>
    </message>
    <message>
        <source>Default Gamma</source>
        <translation>預設伽瑪</translation>
    </message>
    <message>
        <source>External I/O</source>
        <translation>外部 I/O</translation>
    </message>
    <message>
        <source>Auto-download Metadata</source>
        <translation>自動下載中繼資料</translation>
    </message>
    <message>
        <source>Auto-playback in Review</source>
        <translation>檢閱時自動播放</translation>
    </message>
</context>
<context>
    <name>CameraReview</name>
    <message>
        <source>Review Controls</source>
        <translation>檢閱控制</translation>
    </message>
    <message>
        <source>Total Frames:</source>
        <translation>總影格數:</translation>
    </message>
    <message>
        <source>Start Clip</source>
        <translation>片段開始</translation>
    </message>
    <message>
        <source>Current Frame:</source>
        <translation>目前影格:</translation>
    </message>
    <message>
        <source>End Clip</source>
        <translation>片段結束</translation>
    </message>
    <message>
        <source>Playback Rate:</source>
        <translation>播放速率:</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Add Chart</source>
        <translation>新增圖表</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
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
        <translation>跳到第一個影格</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>跳到錄製內容的第一個影格。</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>跳到最後一個影格</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>跳到錄製內容的最後一個影格。</translation>
    </message>
    <message>
        <source>Jump To Previous Event</source>
        <translation>跳到上一個事件</translation>
    </message>
    <message>
        <source>Jump to the previous event marker.</source>
        <translation>跳到上一個事件標記。</translation>
    </message>
    <message>
        <source>Jump To Next Event</source>
        <translation>跳到下一個事件</translation>
    </message>
    <message>
        <source>Jump to the next event marker.</source>
        <translation>跳到下一個事件標記。</translation>
    </message>
    <message>
        <source>Time %1 sec</source>
        <translation>時間 %1 秒</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>後退一影格</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>後退一影格。</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>反向播放</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>反向播放影片。</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>暫停/停止</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>暫停/停止影片播放。</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>正向播放</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>播放影片。</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>前進一影格</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>前進一影格。</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>跳到觸發</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>跳到觸發影格。</translation>
    </message>
    <message>
        <source>Jump To Time</source>
        <translation>跳到時間</translation>
    </message>
    <message>
        <source>Jump to a specific time in the video.</source>
        <translation>跳到影片中的指定時間。</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>截斷錄製內容</translation>
    </message>
    <message>
        <source>No recording to review</source>
        <translation>沒有可檢閱的錄影</translation>
    </message>
</context>
<context>
    <name>CameraTelemetry</name>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Telemetry</source>
        <translation>遙測</translation>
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
        <translation>感測器</translation>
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
        <translation>開始記錄</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>匯出...</translation>
    </message>
    <message>
        <source>°F</source>
        <translation>°F</translation>
    </message>
    <message>
        <source>Save Log Data</source>
        <translation>儲存記錄資料</translation>
    </message>
    <message>
        <source>Log File (*.csv *.txt)</source>
        <translation>記錄檔 (*.csv *.txt)</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>無法開啟 %1，錯誤=%2</translation>
    </message>
    <message>
        <source>Stop Logging</source>
        <translation>停止記錄</translation>
    </message>
    <message>
        <source>Error Opening File</source>
        <translation>開啟檔案錯誤</translation>
    </message>
</context>
<context>
    <name>CameraVideo</name>
    <message>
        <source>Add Overlay</source>
        <translation>新增疊加層</translation>
    </message>
    <message>
        <source>Add an overlay object to the image.</source>
        <translation>向影像新增一個疊加層物件。</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Control Panel - </source>
        <translation>控制面板 - </translation>
    </message>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>控制面板 - 無相機</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>停駐</translation>
    </message>
</context>
<context>
    <name>CountdownDialog</name>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1 second</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 秒</translation>
    </message>
</context>
<context>
    <name>CurveSettings</name>
    <message>
        <source>LUT Curve Settings</source>
        <translation>LUT 曲線設定</translation>
    </message>
    <message>
        <source>You are about to overwrite Lookup Table #%1 on the camera. Do you want to continue?</source>
        <translation>您將覆蓋相機上的查閱表 #%1。是否繼續？</translation>
    </message>
    <message>
        <source>LUT File (*.xml)</source>
        <translation>LUT 檔案 (*.xml)</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the LUT File</source>
        <translation>選擇儲存 LUT 檔案的目錄和檔名</translation>
    </message>
    <message>
        <source>Select A LUT</source>
        <translation>選擇 LUT</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>紅</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>綠</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>藍</translation>
    </message>
    <message>
        <source>Destination LUT</source>
        <translation>目標 LUT</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>描述:</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>載入</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>相機報告了一個錯誤:
%1 (%2)</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>無法開啟檔案 %1: %2</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>無法讀取檔案 %1: %2</translation>
    </message>
    <message>
        <source>The file %1 is larger than a LUT file can be (%2 bytes).</source>
        <translation>檔案 %1 超過了 LUT 檔案可能的大小 (%2 位元組)。</translation>
    </message>
    <message>
        <source>The file %1 is not a LUT file: %2</source>
        <translation>檔案 %1 不是 LUT 檔案: %2</translation>
    </message>
    <message>
        <source>Load LUT File</source>
        <translation>載入 LUT 檔案</translation>
    </message>
    <message>
        <source>The file %1 holds no LUT (no lut_info element); no curve was changed.</source>
        <translation>檔案 %1 不包含 LUT (沒有 lut_info 元素)；未變更任何曲線。</translation>
    </message>
    <message numerus="yes">
        <source>%n knot(s) of %1 lay outside the curve's range (input 0 to 1023, output 0 to 255) and were moved onto its edge.</source>
        <translation>
            <numerusform>%1 中有 %n 個控制點超出曲線範圍 (輸入 0 至 1023，輸出 0 至 255)，已移到範圍邊緣。</numerusform>
        </translation>
    </message>
    <message>
        <source>Preparing Gamma Curve and Histogram.  Please Wait...</source>
        <translation>正在準備伽瑪曲線和直方圖。  請稍候...</translation>
    </message>
    <message>
        <source>Preparing RGB Curves and Histograms.  Please Wait...</source>
        <translation>正在準備 RGB 曲線和直方圖。  請稍候...</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>伽瑪</translation>
    </message>
</context>
<context>
    <name>DownloadFile</name>
    <message>
        <source>Unable to write the file to the disk: %1</source>
        <translation>無法將檔案寫入磁碟: %1</translation>
    </message>
</context>
<context>
    <name>ExportDlg</name>
    <message>
        <source>Export Video</source>
        <translation>匯出影片</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>開始:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>結束:</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Output File:</source>
        <translation>輸出檔案:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>參數:</translation>
    </message>
    <message>
        <source>Transcoding Status: Waiting</source>
        <translation>轉碼狀態: 等待中</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>轉換</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Images are split across sub-folders. FFMPEG does not support this.</source>
        <translation>影像分佈在多個子資料夾中。FFMPEG 不支援這種情況。</translation>
    </message>
    <message>
        <source>Input file not specified</source>
        <translation>未指定輸入檔案</translation>
    </message>
    <message>
        <source>Output file not specified</source>
        <translation>未指定輸出檔案</translation>
    </message>
    <message>
        <source>There already exists a file called %1 in the current directory. Overwrite?</source>
        <translation>目前目錄中已存在名為 %1 的檔案。是否覆蓋？</translation>
    </message>
    <message>
        <source>The file %1 cannot be removed: %2</source>
        <translation>無法刪除檔案 %1: %2</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the export process?</source>
        <translation>確定要取消匯出嗎？</translation>
    </message>
    <message>
        <source>Save Video</source>
        <translation>儲存影片</translation>
    </message>
    <message>
        <source>Videos (*.avi *.mov *.mp4)</source>
        <translation>影片 (*.avi *.mov *.mp4)</translation>
    </message>
    <message>
        <source>Transcoding Status: Working...</source>
        <translation>轉碼狀態: 正在處理...</translation>
    </message>
    <message>
        <source>Transcoding Status: Successful!</source>
        <translation>轉碼狀態: 成功！</translation>
    </message>
    <message>
        <source>Transcoding Status: Failed!</source>
        <translation>轉碼狀態: 失敗！</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 已當機。</translation>
    </message>
    <message>
        <source>%1 exited with code %2.</source>
        <translation>%1 已結束，代碼 %2。</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>無法啟動 %1: %2</translation>
    </message>
</context>
<context>
    <name>ForceIPDialog</name>
    <message>
        <source>Network Configuration</source>
        <translation>網路設定</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>靜態</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP 位址:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>子網路遮罩:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>閘道:</translation>
    </message>
    <message>
        <source>MAC Addr:</source>
        <translation>MAC 位址:</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>位址類型:</translation>
    </message>
    <message>
        <source>Invalid Entry</source>
        <translation>無效輸入</translation>
    </message>
    <message>
        <source>The MAC address must be six hexadecimal bytes.</source>
        <translation>MAC 位址必須是六個十六進位位元組。</translation>
    </message>
</context>
<context>
    <name>FormatDlg</name>
    <message>
        <source>Ext2: Linux only (not compatible with Windows PC or Mac)</source>
        <translation>Ext2: 僅限 Linux (不相容 Windows PC 或 Mac)</translation>
    </message>
    <message>
        <source>Ext4: Linux only, very fast for CAP files, slow for stacks</source>
        <translation>Ext4: 僅限 Linux，CAP 檔案非常快，影像序列較慢</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>格式化媒體</translation>
    </message>
    <message>
        <source>Volume Name:</source>
        <translation>磁碟區名稱:</translation>
    </message>
    <message>
        <source>For example: "Backup" or "Video Files".</source>
        <translation>例如: “Backup”或“Video Files”。</translation>
    </message>
    <message>
        <source>Secure Erase:</source>
        <translation>安全抹除:</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Securely erases the drive, but takes longer.</source>
        <translation>安全抹除磁碟機，但耗時更長。</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>類型:</translation>
    </message>
    <message>
        <source>FAT32: All systems, for small devices (slow)</source>
        <translation>FAT32: 所有系統，適用於小容量裝置 (較慢)</translation>
    </message>
    <message>
        <source>NTFS: All systems (read-only on Mac), fastest for stacks</source>
        <translation>NTFS: 所有系統 (在 Mac 上唯讀)，影像序列最快</translation>
    </message>
    <message>
        <source>exFAT: All systems, slow for stacks</source>
        <translation>exFAT: 所有系統，影像序列較慢</translation>
    </message>
    <message>
        <source>ZLR: Tervik Long Record streaming format only</source>
        <translation>ZLR: 僅限 Tervik Long Record 串流格式</translation>
    </message>
    <message>
        <source>FAT32: For use with all systems and small devices</source>
        <translation>FAT32: 適用於所有系統和小容量裝置</translation>
    </message>
</context>
<context>
    <name>HistoDock</name>
    <message>
        <source>Histogram</source>
        <translation>直方圖</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>繼續</translation>
    </message>
    <message>
        <source>Hide statistics</source>
        <translation>隱藏統計</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>顯示統計</translation>
    </message>
    <message>
        <source>Copy Histogram Data</source>
        <translation>複製直方圖資料</translation>
    </message>
    <message>
        <source>Copy Histogram Image</source>
        <translation>複製直方圖影像</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Zoom Reset</source>
        <translation>重設縮放</translation>
    </message>
    <message>
        <source>Set Zoom...</source>
        <translation>設定縮放...</translation>
    </message>
    <message>
        <source>Use camera's histogram</source>
        <translation>使用相機的直方圖</translation>
    </message>
    <message>
        <source>Use local histogram</source>
        <translation>使用本機直方圖</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>停駐</translation>
    </message>
    <message>
        <source>Enter the Scale Factor</source>
        <translation>輸入縮放係數</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>縮放:</translation>
    </message>
</context>
<context>
    <name>JournalDialogAsker</name>
    <message>
        <source>The camera at %1 is not known yet.

Its SSH host key (%2) has the fingerprint
%3

Trust this key and connect?</source>
        <translation>位於 %1 的相機尚未登記。

其 SSH 主機金鑰 (%2) 的指紋為
%3

信任此金鑰並連線？</translation>
    </message>
    <message>
        <source>Camera Host Key</source>
        <translation>相機主機金鑰</translation>
    </message>
    <message>
        <source>Camera Login</source>
        <translation>相機登入</translation>
    </message>
    <message>
        <source>Password of %1 on the camera at %2:</source>
        <translation>%1 在位於 %2 的相機上的密碼:</translation>
    </message>
</context>
<context>
    <name>JournalLogin</name>
    <message>
        <source>The SSH host key of camera %1 at %2 is not the one on record, so the connection was refused: another device may be posing as the camera.

If the camera's key changed on purpose (new camera software, another camera at this address), remove the old key with

%3

then open System Logs again and accept the new key.</source>
        <translation>位於 %2 的相機 %1 的 SSH 主機金鑰與記錄的不一致，因此連線已被拒絕:可能有其他裝置在冒充該相機。

如果相機的金鑰是刻意變更的 (新的相機軟體，或此位址上換了另一部相機)，請使用以下命令移除舊金鑰

%3

然後重新開啟系統記錄並接受新金鑰。</translation>
    </message>
    <message>
        <source>Camera %1 at %2 refused the SSH login: the user name or the password is wrong.

Check the camera account in the preferences.</source>
        <translation>位於 %2 的相機 %1 拒絕了 SSH 登入:使用者名稱或密碼錯誤。

請在偏好設定中檢查相機帳戶。</translation>
    </message>
    <message>
        <source>The SSH host key of camera %1 at %2 could not be checked against the known hosts file %3.</source>
        <translation>無法根據已知主機檔案 %3 檢查位於 %2 的相機 %1 的 SSH 主機金鑰。</translation>
    </message>
    <message>
        <source>No SSH connection could be made to camera %1 at %2.</source>
        <translation>無法與位於 %2 的相機 %1 建立 SSH 連線。</translation>
    </message>
    <message>
        <source>The SSH connection to camera %1 at %2 could not be set up.</source>
        <translation>無法設定與位於 %2 的相機 %1 的 SSH 連線。</translation>
    </message>
</context>
<context>
    <name>JumpDialog</name>
    <message>
        <source>Jump To Time</source>
        <translation>跳到時間</translation>
    </message>
    <message>
        <source>&amp;Absolute</source>
        <translation>絕對(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Relative</source>
        <translation>相對(&amp;R)</translation>
    </message>
    <message>
        <source>Pre-trigger</source>
        <translation>觸發前</translation>
    </message>
    <message>
        <source>Post-trigger</source>
        <translation>觸發後</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>時</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>秒</translation>
    </message>
</context>
<context>
    <name>KX_JOURNALCTL::jcRemote</name>
    <message>
        <source>Unable to allocate the SSH object.</source>
        <translation>無法配置 SSH 物件。</translation>
    </message>
    <message>
        <source>Establishing a connection to the remote host failed.</source>
        <translation>與遠端主機建立連線失敗。</translation>
    </message>
    <message>
        <source>SSH Authentication on the remote host failed.</source>
        <translation>遠端主機上的 SSH 驗證失敗。</translation>
    </message>
    <message>
        <source>Remote Host Identification has changed.</source>
        <translation>遠端主機識別資訊已變更。</translation>
    </message>
    <message>
        <source>Key verification using your .ssh/known_hosts file failed.</source>
        <translation>使用 .ssh/known_hosts 檔案驗證金鑰失敗。</translation>
    </message>
    <message>
        <source>The camera's SSH host key was not accepted.</source>
        <translation>相機的 SSH 主機金鑰未被接受。</translation>
    </message>
    <message>
        <source>Unable to open an SSH channel.</source>
        <translation>無法開啟 SSH 通道。</translation>
    </message>
</context>
<context>
    <name>KxSaver</name>
    <message>
        <source>Frame %1 has %2 bytes; the packed stream's %3x%4 frames of %5 bits have %6 bytes.</source>
        <translation>第 %1 個影格有 %2 位元組；封裝串流中 %3x%4、%5 位元的影格應有 %6 位元組。</translation>
    </message>
    <message>
        <source>Frame %1 is %2x%3 %4; the packed stream's frames are %5x%6 %7.</source>
        <translation>第 %1 個影格為 %2x%3 %4；封裝串流的影格為 %5x%6 %7。</translation>
    </message>
    <message>
        <source>Retried frame %1 is outside the save (%2 to %3).</source>
        <translation>重試的第 %1 個影格不在儲存範圍 (%2 至 %3) 內。</translation>
    </message>
    <message>
        <source>Unable to process lost frame in stream writer. [%1]</source>
        <translation>串流寫入器無法處理遺失的影格。[%1]</translation>
    </message>
    <message>
        <source>Writing encoded frame [%1] of [%2] to video.</source>
        <translation>正在將已編碼影格 [%1]/[%2] 寫入影片。</translation>
    </message>
    <message>
        <source>An error occurred when saving the packed stream: framesAdded[%1] framesEncoded[%2] frameCount[%3]</source>
        <translation>儲存封裝串流時出錯: framesAdded[%1] framesEncoded[%2] frameCount[%3]</translation>
    </message>
    <message>
        <source>The disk %1 is full: %2 could not be written.</source>
        <translation>磁碟 %1 已滿:無法寫入 %2。</translation>
    </message>
    <message>
        <source>JPEG Quality Factor .</source>
        <translation>JPEG 品質係數 .</translation>
    </message>
    <message>
        <source>Frame %1 is not a readable TIFF image.</source>
        <translation>第 %1 個影格不是可讀的 TIFF 影像。</translation>
    </message>
    <message>
        <source>The packed stream did not accept frame %1.</source>
        <translation>封裝串流未接受第 %1 個影格。</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>錯誤: %1</translation>
    </message>
    <message>
        <source>Error: %2</source>
        <translation>錯誤: %2</translation>
    </message>
    <message>
        <source>[Unable To Load Frame Pixmap]</source>
        <translation>[無法載入影格像素圖]</translation>
    </message>
    <message>
        <source>[Expected Frame Format: %1 but Frame Received is not in that Format.</source>
        <translation>[預期影格格式: %1，但收到的影格不是該格式。</translation>
    </message>
    <message>
        <source>%2[Frame: %1]</source>
        <translation>%2[影格: %1]</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Recommended review of tvk_video* log to look for any video creation issues.</source>
        <translation>建議檢查 tvk_video* 記錄，尋找影片產生問題。</translation>
    </message>
    <message>
        <source>DATA: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</source>
        <translation>資料: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</translation>
    </message>
    <message>
        <source>JPEG Quality Warning</source>
        <translation>JPEG 品質警告</translation>
    </message>
    <message>
        <source>Cannot create %1, file already exists.</source>
        <translation>無法建立 %1，檔案已存在。</translation>
    </message>
    <message>
        <source>Cannot create %1, %2 already exists.</source>
        <translation>無法建立 %1，%2 已存在。</translation>
    </message>
</context>
<context>
    <name>KxUpdater</name>
    <message>
        <source>Updater Progress</source>
        <translation>更新程式進度</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>下載進度</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>無錯誤</translation>
    </message>
    <message>
        <source>URL is invalid!</source>
        <translation>URL 無效！</translation>
    </message>
    <message>
        <source>Memory allocation error!</source>
        <translation>記憶體配置錯誤！</translation>
    </message>
    <message>
        <source>Update error: %1</source>
        <translation>更新錯誤: %1</translation>
    </message>
    <message>
        <source>the download was incomplete</source>
        <translation>下載不完整</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>無法儲存檔案 %1: %2。</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>正在下載 %1</translation>
    </message>
    <message>
        <source>The version reply from %1 is longer than %2 bytes.</source>
        <translation>來自 %1 的版本回應超過 %2 位元組。</translation>
    </message>
    <message>
        <source>The version reply from %1 announces %2 bytes, more than %3.</source>
        <translation>來自 %1 的版本回應宣告了 %2 位元組，超過 %3。</translation>
    </message>
    <message>
        <source>The server announced no length for %1.</source>
        <translation>伺服器未宣告 %1 的長度。</translation>
    </message>
    <message>
        <source>The server announced %1 bytes for %2, more than the %3 a package may have.</source>
        <translation>伺服器為 %2 宣告了 %1 位元組，超過了安裝套件允許的 %3。</translation>
    </message>
</context>
<context>
    <name>KxZZLRUnderflowDlg</name>
    <message>
        <source>Pyrel LR Error</source>
        <translation>Pyrel LR 錯誤</translation>
    </message>
    <message>
        <source>Discard Partial Recording</source>
        <translation>丟棄部分錄製內容</translation>
    </message>
    <message>
        <source>Complete Partial Recording</source>
        <translation>完成部分錄製內容</translation>
    </message>
    <message>
        <source>Saves rest of partial recording.</source>
        <translation>儲存部分錄製內容的其餘部分。</translation>
    </message>
    <message>
        <source>The %1 Drive for the Pyrel LR recording has failed to maintain the data rate required for this capture!</source>
        <translation>用於 Pyrel LR 錄製的 %1 磁碟機未能維持此次擷取所需的資料速率！</translation>
    </message>
    <message>
        <source>Currently %1 recorded 4GB capture buffers are unsaved.</source>
        <translation>目前有 %1 個已錄製的 4GB 擷取緩衝區未儲存。</translation>
    </message>
    <message>
        <source>Release and discard %1 capture buffers</source>
        <translation>釋放並丟棄 %1 個擷取緩衝區</translation>
    </message>
</context>
<context>
    <name>LineNumberArea</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>切換書籤</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>下一個書籤</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>上一個書籤</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Metadata Display</source>
        <translation>中繼資料顯示</translation>
    </message>
    <message>
        <source> Ready</source>
        <translation> 就緒</translation>
    </message>
    <message>
        <source>Interface adapter was not found</source>
        <translation>找不到介面卡</translation>
    </message>
    <message>
        <source>Please ensure this device is properly connected to the network interface:

</source>
        <translation>請確保此裝置已正確連線到網路介面:

</translation>
    </message>
    <message>
        <source>%1 connecting...</source>
        <translation>正在連線 %1...</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Copyright (C) Tervik. All rights reserved.</source>
        <translation>Copyright (C) Tervik. 保留所有權利。</translation>
    </message>
    <message>
        <source>About Selvane</source>
        <translation>關於 Selvane</translation>
    </message>
    <message>
        <source>Restart Selvane</source>
        <translation>重新啟動 Selvane</translation>
    </message>
    <message>
        <source>Selvane could not restart. Please restart Selvane to apply the change.</source>
        <translation>Selvane 無法重新啟動。請重新啟動 Selvane 以套用變更。</translation>
    </message>
    <message>
        <source>Select A Video File To Open</source>
        <translation>選擇要開啟的影片檔案</translation>
    </message>
    <message>
        <source>Tervik Files (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;All Files (*.*)</source>
        <translation>Tervik 檔案 (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;所有檔案 (*.*)</translation>
    </message>
    <message>
        <source>No Tervik Raw drives detected.</source>
        <translation>未偵測到 Tervik Raw 磁碟機。</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>新增 </translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Changing network parameters may result in the loss of communications with the camera.

Are you sure you want to continue?</source>
        <translation>變更網路參數可能導致與相機的通訊中斷。

確定要繼續嗎？</translation>
    </message>
    <message>
        <source>Update Now!</source>
        <translation>立即更新！</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>選擇儲存更新套件的目錄</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>覆蓋現有檔案</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>已存在名為 %1 的檔案。是否覆蓋？</translation>
    </message>
    <message>
        <source>Run Selvane Updater</source>
        <translation>執行 Selvane 更新程式</translation>
    </message>
    <message>
        <source>Do you want to run the Selvane Updater?</source>
        <translation>是否執行 Selvane 更新程式？</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Selvane 更新</translation>
    </message>
    <message>
        <source>Selvane does not start downloaded programs on this system.

The installer is %1.</source>
        <translation>Selvane 不會在此系統上啟動已下載的程式。

安裝程式為 %1。</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>儲存錯誤</translation>
    </message>
    <message>
        <source>Unable to determine the amount of space available.&lt;p&gt;Check to make sure your destination still exists and there is sufficient space on the drive.</source>
        <translation>無法確定可用空間。&lt;p&gt;請檢查目標位置是否仍然存在，以及磁碟機上是否有足夠的空間。</translation>
    </message>
    <message>
        <source>Not enough free space on device required:%1 free:%2</source>
        <translation>裝置上的可用空間不足，需要:%1 可用:%2</translation>
    </message>
    <message>
        <source>Error: %1

Please check your network connection and ensure a WiFi antenna is connected to the camera if connecting to a wireless network.

Automatically reconnecting in: </source>
        <translation>錯誤：%1

請檢查網路連線；若連線的是無線網路，請確認相機已接上 WiFi 天線。

自動重新連線倒數： </translation>
    </message>
    <message>
        <source>Save &amp;Logs to SDCard</source>
        <translation>將記錄檔儲存到 SD 卡(&amp;L)</translation>
    </message>
    <message>
        <source>System Logs...</source>
        <translation>系統記錄檔...</translation>
    </message>
    <message>
        <source>Enter Row Offset</source>
        <translation>輸入列位移</translation>
    </message>
    <message>
        <source>Offset [0: automatic]</source>
        <translation>位移 [0：自動]</translation>
    </message>
    <message>
        <source>Enter Odd-Row Gain</source>
        <translation>輸入奇數列增益</translation>
    </message>
    <message>
        <source>Offset [0.0: automatic]</source>
        <translation>位移 [0.0：自動]</translation>
    </message>
    <message>
        <source>Enter Starting Row</source>
        <translation>輸入起始列</translation>
    </message>
    <message>
        <source>Starting Row</source>
        <translation>起始列</translation>
    </message>
</context>
<context>
    <name>MultiCamDock</name>
    <message>
        <source>User Defined Name</source>
        <translation>使用者定義名稱</translation>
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
        <translation>多相機控制</translation>
    </message>
    <message>
        <source>Synchronize Clip</source>
        <translation>同步片段</translation>
    </message>
    <message>
        <source>Synchronizes active camera clip with all selected cameras.</source>
        <translation>將作用中相機的片段與所有選取相機同步。</translation>
    </message>
    <message>
        <source>Save Videos</source>
        <translation>儲存影片</translation>
    </message>
    <message>
        <source>Save the groups videos.</source>
        <translation>儲存群組內影片。</translation>
    </message>
    <message>
        <source>Lock configuration updates</source>
        <translation>鎖定設定更新</translation>
    </message>
    <message>
        <source>Jump To First</source>
        <translation>跳到第一個影格</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>跳到錄製內容的第一個影格。</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>後退一影格</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>後退一影格。</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>反向播放</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>反向播放影片。</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>暫停/停止</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>暫停/停止影片播放。</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>正向播放</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>播放影片。</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>前進一影格</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>前進一影格。</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>跳到最後一個影格</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>跳到錄製內容的最後一個影格。</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>跳到觸發</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>跳到觸發影格。</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove the camera from the list.</source>
        <translation>從清單中移除相機。</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>全部移除</translation>
    </message>
    <message>
        <source>Remove all cameras from the list.</source>
        <translation>從清單中移除所有相機。</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>待觸發</translation>
    </message>
    <message>
        <source>Arm all the cameras to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>使所有相機進入待觸發狀態以開始錄製，解除待觸發以停止錄製，取消觸發以撤銷觸發並回到即時影片。</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>觸發</translation>
    </message>
    <message>
        <source>Trigger all the cameras recording will continue until partition finishes.</source>
        <translation>觸發所有相機，錄製將持續到分割區寫滿為止。</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>即時模式</translation>
    </message>
    <message>
        <source>Switch all the cameras to live mode.</source>
        <translation>將所有相機切換到即時模式。</translation>
    </message>
    <message>
        <source>Add Current</source>
        <translation>新增目前相機</translation>
    </message>
    <message>
        <source>Add the current open camera.</source>
        <translation>新增目前開啟的相機。</translation>
    </message>
    <message>
        <source>Add All Open</source>
        <translation>新增所有已開啟相機</translation>
    </message>
    <message>
        <source>Add all open cameras.</source>
        <translation>新增所有已開啟的相機。</translation>
    </message>
    <message>
        <source>Push Configuration...</source>
        <translation>推送設定...</translation>
    </message>
    <message>
        <source>Select a configuration and send it to all selected cameras.</source>
        <translation>選擇一個設定並傳送到所有選取相機。</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>檢閱模式</translation>
    </message>
    <message>
        <source>Switch all the cameras to review mode.</source>
        <translation>將所有相機切換到檢閱模式。</translation>
    </message>
    <message>
        <source>Save Videos...</source>
        <translation>儲存影片...</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>啟用自動儲存</translation>
    </message>
    <message>
        <source>Enable autosave mode</source>
        <translation>啟用自動儲存模式</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>新增 </translation>
    </message>
    <message>
        <source>Display Using</source>
        <translation>顯示方式</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>停駐</translation>
    </message>
    <message>
        <source>
Unable to fully duplicate clipping range set in %1.
Please verify the clipping range applied to the following camera(s):

</source>
        <translation>
無法完全複製 %1 中設定的片段範圍。
請檢查以下相機所套用的片段範圍:

</translation>
    </message>
    <message>
        <source>active camera</source>
        <translation>作用中相機</translation>
    </message>
    <message>
        <source>The cameras of the group are being saved; wait for the save to finish.</source>
        <translation>正在儲存群組內相機；請等待儲存完成。</translation>
    </message>
    <message>
        <source>MultiCamera Save</source>
        <translation>多相機儲存</translation>
    </message>
    <message>
        <source>You have selected a mixture of color and monochrome cameras. You will not be able to select DNG as a save type.</source>
        <translation>您同時選擇了彩色相機和黑白相機。將無法選擇 DNG 作為儲存類型。</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>下載路徑不能為空！</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>設定錯誤</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>下載路徑 (%1) 不存在。</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>未儲存: %1</translation>
    </message>
    <message>
        <source>Save Videos ended early.</source>
        <translation>儲存影片提前結束。</translation>
    </message>
    <message>
        <source>Error saving from camera %1</source>
        <translation>從相機 %1 儲存時出錯</translation>
    </message>
    <message>
        <source>The camera network is not available.</source>
        <translation>相機網路不可用。</translation>
    </message>
    <message>
        <source>The camera has no save engine.</source>
        <translation>相機沒有儲存引擎。</translation>
    </message>
    <message>
        <source>%1 (the camera cannot save this type)</source>
        <translation>%1 (相機無法儲存此類型)</translation>
    </message>
    <message>
        <source>Configuration failed.</source>
        <translation>設定失敗。</translation>
    </message>
    <message>
        <source>The camera does not support the range of frames specified [start: %1, end: %2 ]</source>
        <translation>相機不支援指定的影格範圍 [開始: %1，結束: %2 ]</translation>
    </message>
</context>
<context>
    <name>PanelCapture</name>
    <message>
        <source>Capture Controls Panel</source>
        <translation>擷取控制面板</translation>
    </message>
    <message>
        <source>Capture Settings are disabled while Record Controls Arm-In is enabled</source>
        <translation>錄製控制中啟用 Arm-In 時，擷取設定被停用</translation>
    </message>
    <message>
        <source>Recording Mode</source>
        <translation>錄製模式</translation>
    </message>
    <message>
        <source>Enable/Disable LR mode.</source>
        <translation>啟用/停用 LR 模式。</translation>
    </message>
    <message>
        <source>Enable or disable LR mode on the camera.</source>
        <translation>啟用或停用相機上的 LR 模式。</translation>
    </message>
    <message>
        <source>Image Memory</source>
        <translation>影像記憶體</translation>
    </message>
    <message>
        <source>Long Record</source>
        <translation>長時間錄製</translation>
    </message>
    <message>
        <source>Pyrel LR</source>
        <translation>Pyrel LR</translation>
    </message>
    <message>
        <source>LR Capture Mode</source>
        <translation>LR 擷取模式</translation>
    </message>
    <message>
        <source>Basic LR Mode</source>
        <translation>LR 基本模式</translation>
    </message>
    <message>
        <source>Basic LR mode captures video directly to the SSD.</source>
        <translation>LR 基本模式將影片直接擷取到 SSD。</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Quovan:</source>
        <translation>Quovan:</translation>
    </message>
    <message>
        <source>ROC LR Mode</source>
        <translation>ROC LR 模式</translation>
    </message>
    <message>
        <source>Record On Command allows you to start and stop recording via the Trigger.</source>
        <translation>Record On Command 可透過觸發開始和停止錄製。</translation>
    </message>
    <message>
        <source>ROC</source>
        <translation>ROC</translation>
    </message>
    <message>
        <source>BROC LR Mode</source>
        <translation>BROC LR 模式</translation>
    </message>
    <message>
        <source>Burst Record On Command records a pre-defined number of frames on each Trigger.</source>
        <translation>Burst Record On Command 在每次觸發時錄製預定數量的影格。</translation>
    </message>
    <message>
        <source>BROC</source>
        <translation>BROC</translation>
    </message>
    <message>
        <source>Burst (frames):</source>
        <translation>連拍 (影格):</translation>
    </message>
    <message>
        <source>BROC length</source>
        <translation>BROC 長度</translation>
    </message>
    <message>
        <source>The number of frames to record in BROC LR mode.</source>
        <translation>BROC LR 模式下要錄製的影格數。</translation>
    </message>
    <message>
        <source>Burst (time):</source>
        <translation>連拍 (時間):</translation>
    </message>
    <message>
        <source>0.000</source>
        <translation>0.000</translation>
    </message>
    <message>
        <source>Duration of burst.</source>
        <translation>連拍持續時間。</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Pyrel LR Save Device</source>
        <translation>Pyrel LR 儲存裝置</translation>
    </message>
    <message>
        <source>Session Recording Capacity</source>
        <translation>工作階段錄製容量</translation>
    </message>
    <message>
        <source>GBytes</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>影格:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>時間:</translation>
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
        <translation>MB/秒</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
Leaving Long Recording Mode permanently deletes any long recording. </source>
        <translation>***可能遺失資料***
離開長時間錄製模式將永久刪除所有長時間錄製內容。 </translation>
    </message>
    <message>
        <source>It also requires a separate step to reformat the storage device.

</source>
        <translation>此外還需要單獨一步重新格式化儲存裝置。

</translation>
    </message>
    <message>
        <source>Select "OK" to exit Long Recording Mode discarding data.
Select "Cancel" to remain in Long Recording Mode protecting data.</source>
        <translation>選擇“確定”離開長時間錄製模式並丟棄資料。
選擇“取消”留在長時間錄製模式以保護資料。</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
Long Recording Mode will permanently delete the following

</source>
        <translation>***可能遺失資料***
長時間錄製模式將永久刪除以下內容

</translation>
    </message>
    <message>
        <source>- %1: all saved image stacks, videos and capture files.

</source>
        <translation>- %1: 所有已儲存的影像序列、影片和擷取檔案。

</translation>
    </message>
    <message>
        <source>Select "OK" to proceed into Long Recording Mode.
Select "Cancel" to remain in current recording mode protecting data.</source>
        <translation>選擇“確定”進入長時間錄製模式。
選擇“取消”留在目前錄製模式以保護資料。</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
PyrelLR will permanently delete Image Memory </source>
        <translation>***可能遺失資料***
PyrelLR 將永久刪除影像記憶體 </translation>
    </message>
    <message>
        <source>Select "OK" to proceed into PyrelLR Mode.
Select "Cancel" to remain in image memory mode protecting data.</source>
        <translation>選擇“確定”進入 PyrelLR 模式。
選擇“取消”留在影像記憶體模式以保護資料。</translation>
    </message>
    <message>
        <source>Camcorder and LR Burst modes append recordings onto the SSD, but LR Basic mode uses the entire drive.&lt;p&gt;If you change modes, the next recording will overwrite any existing data on the SSD!&lt;p&gt;Are you sure you want to change the mode?</source>
        <translation>攝影機模式和 LR 連拍模式會將錄製內容附加到 SSD，而 LR 基本模式使用整個磁碟機。&lt;p&gt;如果變更模式，下一次錄製將覆蓋 SSD 上的所有現有資料！&lt;p&gt;確定要變更模式嗎？</translation>
    </message>
    <message>
        <source>Changing the session length will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the session length?</source>
        <translation>變更工作階段長度將導致所有未儲存的影片不可恢復地遺失。&lt;p&gt;確定要變更工作階段長度嗎？</translation>
    </message>
    <message>
        <source>Capture Mode Change</source>
        <translation>擷取模式變更</translation>
    </message>
    <message>
        <source>Switching Mode</source>
        <translation>正在切換模式</translation>
    </message>
    <message>
        <source>Unable to switch, camera reports: </source>
        <translation>無法切換，相機報告: </translation>
    </message>
    <message>
        <source>SDcard %1GB</source>
        <translation>SD 卡 %1GB</translation>
    </message>
    <message>
        <source> [%1GB]</source>
        <translation> [%1GB]</translation>
    </message>
    <message>
        <source>SSD %1GB [Internal]</source>
        <translation>SSD %1GB [內部]</translation>
    </message>
    <message>
        <source>SSD %1GB [External]</source>
        <translation>SSD %1GB [外部]</translation>
    </message>
    <message>
        <source> [%1GB] [Internal]</source>
        <translation> [%1GB] [內部]</translation>
    </message>
    <message>
        <source> [%1GB] [External]</source>
        <translation> [%1GB] [外部]</translation>
    </message>
    <message>
        <source>USB %1GB</source>
        <translation>USB %1GB</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>相機報告了一個錯誤:
%1 (%2)</translation>
    </message>
    <message>
        <source>Save operations have completed.</source>
        <translation>儲存操作已完成。</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>LR Mode</source>
        <translation>LR 模式</translation>
    </message>
    <message>
        <source>Saving Log Files</source>
        <translation>正在儲存記錄檔</translation>
    </message>
    <message>
        <source>Choose a mounted device for the camera's log files first.</source>
        <translation>請先為相機的記錄檔選擇一個已掛載的裝置。</translation>
    </message>
    <message>
        <source>This process can take awhile, and youn
cannot stop it.

If you close this message box,
the operation will continue in the background.</source>
        <translation>此過程可能需要一段時間，
且無法停止。

如果關閉此訊息框，
操作將在背景繼續。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recording.
</source>
        <translation>- 影像記憶體: 包含 %1 段未儲存的錄製內容。
</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recordings.
</source>
        <translation>- 影像記憶體: 包含 %1 段未儲存的錄製內容。
</translation>
    </message>
    <message>
        <source>containing %1 unsaved recording.

</source>
        <translation>(包含 %1 段未儲存的錄製內容)。

</translation>
    </message>
    <message>
        <source>containing %1 unsaved recordings.

</source>
        <translation>(包含 %1 段未儲存的錄製內容)。

</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD 卡</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB 隨身碟</translation>
    </message>
</context>
<context>
    <name>PanelDisplay</name>
    <message>
        <source>Display Controls Panel</source>
        <translation>顯示控制面板</translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation>HDMI:</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已停用</translation>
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
        <translation>(ROI 超過 1080P!)</translation>
    </message>
    <message>
        <source>Light and Color Settings</source>
        <translation>光線和顏色設定</translation>
    </message>
    <message>
        <source>Auto White Balance</source>
        <translation>自動白平衡</translation>
    </message>
    <message>
        <source>White Balance:</source>
        <translation>白平衡:</translation>
    </message>
    <message>
        <source>Daylight (5600K)</source>
        <translation>日光 (5600K)</translation>
    </message>
    <message>
        <source>Tungsten (3200K)</source>
        <translation>鎢絲燈 (3200K)</translation>
    </message>
    <message>
        <source>Fluorescent (4100K)</source>
        <translation>螢光燈 (4100K)</translation>
    </message>
    <message>
        <source>Normal (1:1:1)</source>
        <translation>正常 (1:1:1)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>亮度:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>對比度:</translation>
    </message>
    <message>
        <source>Gamma:</source>
        <translation>伽瑪:</translation>
    </message>
    <message>
        <source>Red:</source>
        <translation>紅:</translation>
    </message>
    <message>
        <source>Green:</source>
        <translation>綠:</translation>
    </message>
    <message>
        <source>Blue:</source>
        <translation>藍:</translation>
    </message>
    <message>
        <source>Use Curves</source>
        <translation>使用曲線</translation>
    </message>
    <message>
        <source>Curve not in use</source>
        <translation>未使用曲線</translation>
    </message>
    <message>
        <source>Assistants</source>
        <translation>輔助功能</translation>
    </message>
    <message>
        <source>Colorize Saturated Pixels</source>
        <translation>為飽和像素著色</translation>
    </message>
    <message>
        <source>Pick Color</source>
        <translation>選取顏色</translation>
    </message>
    <message>
        <source>Focus Assist</source>
        <translation>對焦輔助</translation>
    </message>
    <message>
        <source>Reset Light and Color Settings</source>
        <translation>重設光線和顏色設定</translation>
    </message>
    <message>
        <source>the camera is busy</source>
        <translation>相機忙</translation>
    </message>
    <message>
        <source>no status recorded</source>
        <translation>未記錄狀態</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>無回應</translation>
    </message>
    <message>
        <source>%1 did not take display register 0x%2: %3</source>
        <translation>%1 未接受顯示暫存器 0x%2: %3</translation>
    </message>
    <message>
        <source>No curve selected.</source>
        <translation>未選擇曲線。</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>選擇顏色</translation>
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
        <translation>鏡頭控制面板</translation>
    </message>
    <message>
        <source>&lt;No Lens Detected&gt;</source>
        <translation>&lt;未偵測到鏡頭&gt;</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>電源</translation>
    </message>
    <message>
        <source>Aperture:</source>
        <translation>光圈:</translation>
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
        <translation>對焦 [AF]:</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>200 mm</source>
        <translation>200 mm</translation>
    </message>
    <message>
        <source>Focus[AF] Adjustment Step</source>
        <translation>對焦[AF]調整步長</translation>
    </message>
    <message>
        <source>Adjusts step amount for each [N] or [F] change to Focus[AF].</source>
        <translation>調整對焦[AF]每次 [N] 或 [F] 變化的步長。</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>變焦:</translation>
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
        <translation>變焦 [EZ]:</translation>
    </message>
    <message>
        <source>Zoom [MZ]:</source>
        <translation>變焦 [MZ]:</translation>
    </message>
    <message>
        <source>Focus [MF]:</source>
        <translation>對焦 [MF]:</translation>
    </message>
    <message>
        <source>Lens control disabled</source>
        <translation>鏡頭控制已停用</translation>
    </message>
    <message>
        <source>Acquiring lens information...</source>
        <translation>正在取得鏡頭資訊...</translation>
    </message>
    <message>
        <source>No lens detected</source>
        <translation>未偵測到鏡頭</translation>
    </message>
    <message>
        <source>Waiting for power</source>
        <translation>等待供電</translation>
    </message>
    <message>
        <source>Unknown lens detected</source>
        <translation>偵測到未知鏡頭</translation>
    </message>
</context>
<context>
    <name>PanelRecControls</name>
    <message>
        <source>Recording Controls Panel</source>
        <translation>錄製控制面板</translation>
    </message>
    <message>
        <source>Trigger Frame Management %</source>
        <translation>觸發影格管理 %</translation>
    </message>
    <message>
        <source>Use Percent</source>
        <translation>使用百分比</translation>
    </message>
    <message>
        <source>Use Frames</source>
        <translation>使用影格數</translation>
    </message>
    <message>
        <source>Before Trigger</source>
        <translation>觸發前</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>影格</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>After Trigger</source>
        <translation>觸發後</translation>
    </message>
    <message>
        <source>Image Trigger</source>
        <translation>影像觸發</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>啟用</translation>
    </message>
    <message>
        <source>Mark Only</source>
        <translation>僅標記</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>% Change</source>
        <translation>% 變化</translation>
    </message>
    <message>
        <source>% Area</source>
        <translation>% 面積</translation>
    </message>
    <message>
        <source>Reference Frame Interval:</source>
        <translation>參考影格間隔:</translation>
    </message>
    <message>
        <source>Time Trigger</source>
        <translation>定時觸發</translation>
    </message>
    <message>
        <source>Hours:</source>
        <translation>小時:</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <translation>分鐘:</translation>
    </message>
    <message>
        <source>Seconds:</source>
        <translation>秒:</translation>
    </message>
    <message>
        <source>Next:</source>
        <translation>下一次:</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>次數:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重新開始</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Enable IRIG</source>
        <translation>啟用 IRIG</translation>
    </message>
    <message>
        <source>Use Year</source>
        <translation>使用年份</translation>
    </message>
    <message>
        <source>Trigger In</source>
        <translation>觸發輸入</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Trigger Out</source>
        <translation>觸發輸出</translation>
    </message>
    <message>
        <source>Pass Thru</source>
        <translation>直通</translation>
    </message>
    <message>
        <source>Invert Signal</source>
        <translation>反轉訊號</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation>低準位有效</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>高準位有效</translation>
    </message>
    <message>
        <source>Pulse Width (ms):</source>
        <translation>脈衝寬度 (ms):</translation>
    </message>
    <message>
        <source>Sync In</source>
        <translation>同步輸入</translation>
    </message>
    <message>
        <source>Per Frame</source>
        <translation>每影格</translation>
    </message>
    <message>
        <source>Per Second</source>
        <translation>每秒</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>延遲:</translation>
    </message>
    <message>
        <source>Sync-in Pulse Rate:</source>
        <translation>Sync-In 脈衝速率:</translation>
    </message>
    <message>
        <source>Value Goes Here</source>
        <translation>在此輸入值</translation>
    </message>
    <message>
        <source>Rate Divisor:</source>
        <translation>速率分頻:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate:</source>
        <translation>預期脈衝速率:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate was set too high and has been limited to X</source>
        <translation>預期脈衝速率設定過高，已被限制為 X</translation>
    </message>
    <message>
        <source>(Max: 2500)</source>
        <translation>(最大: 2500)</translation>
    </message>
    <message>
        <source>Sync Out</source>
        <translation>同步輸出</translation>
    </message>
    <message>
        <source>Invert Signals</source>
        <translation>反轉訊號</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>快門</translation>
    </message>
    <message>
        <source>Duty Cycle</source>
        <translation>工作週期</translation>
    </message>
    <message>
        <source>Arm In</source>
        <translation>Arm 輸入</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>邊緣</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>準位</translation>
    </message>
    <message>
        <source>Falling/Low</source>
        <translation>下降/低</translation>
    </message>
    <message>
        <source>Rising/High</source>
        <translation>上升/高</translation>
    </message>
    <message>
        <source>Discard Unsaved Images</source>
        <translation>丟棄未儲存的影像</translation>
    </message>
    <message>
        <source>Arm Out</source>
        <translation>Arm 輸出</translation>
    </message>
    <message>
        <source>Pulse Width (ms)</source>
        <translation>脈衝寬度 (ms)</translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation>正在讀取...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>已斷開...</translation>
    </message>
    <message>
        <source>Enable Failed</source>
        <translation>啟用失敗</translation>
    </message>
    <message>
        <source>There are no channels available. Please release a channel and try again.</source>
        <translation>沒有可用通道。請釋放一個通道後重試。</translation>
    </message>
    <message>
        <source>Expected Pulse Rate too high for Maximum Framerate </source>
        <translation>預期脈衝速率對最大影格速率而言過高 </translation>
    </message>
    <message>
        <source>Calculated Rate: %1 </source>
        <translation>計算速率: %1 </translation>
    </message>
    <message>
        <source>Maximum Framerate: %1 </source>
        <translation>最大影格速率: %1 </translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>No Signal</source>
        <translation>無訊號</translation>
    </message>
    <message>
        <source>Trigger In Frames</source>
        <translation>觸發 (影格)</translation>
    </message>
    <message>
        <source>Trigger In %</source>
        <translation>觸發 (%)</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>mSec</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>uSec</source>
        <translation>微秒</translation>
    </message>
    <message>
        <source>trigger position (%1)</source>
        <translation>觸發位置 (%1)</translation>
    </message>
    <message>
        <source>IRIG control (%1)</source>
        <translation>IRIG 控制 (%1)</translation>
    </message>
    <message>
        <source>expected pulse rate (%1)</source>
        <translation>預期脈衝速率 (%1)</translation>
    </message>
    <message>
        <source>frame rate (%1)</source>
        <translation>影格速率 (%1)</translation>
    </message>
    <message>
        <source>exposure (%1)</source>
        <translation>曝光 (%1)</translation>
    </message>
    <message>
        <source>sync-in control (%1)</source>
        <translation>Sync-In 控制 (%1)</translation>
    </message>
    <message>
        <source>sync-out control (%1)</source>
        <translation>Sync-Out 控制 (%1)</translation>
    </message>
    <message>
        <source>sync-in edge (%1)</source>
        <translation>Sync-In 邊緣 (%1)</translation>
    </message>
    <message>
        <source>trigger-in edge (%1)</source>
        <translation>觸發輸入邊緣 (%1)</translation>
    </message>
    <message>
        <source>trigger-in control (%1)</source>
        <translation>觸發輸入控制 (%1)</translation>
    </message>
    <message>
        <source>arm-in control (%1)</source>
        <translation>Arm-In 控制 (%1)</translation>
    </message>
    <message>
        <source>arm-in signal type (%1)</source>
        <translation>Arm-In 訊號類型 (%1)</translation>
    </message>
    <message>
        <source>arm-out control (%1)</source>
        <translation>Arm-Out 控制 (%1)</translation>
    </message>
    <message>
        <source>trigger-out control (%1)</source>
        <translation>觸發輸出控制 (%1)</translation>
    </message>
    <message>
        <source>I/O options (%1)</source>
        <translation>I/O 選項 (%1)</translation>
    </message>
    <message>
        <source>register %1</source>
        <translation>暫存器 %1</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 拒絕了%2 (%3)</translation>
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
        <translation>每秒</translation>
    </message>
</context>
<context>
    <name>PanelRecSettings</name>
    <message>
        <source>Record Settings Panel</source>
        <translation>錄製設定面板</translation>
    </message>
    <message>
        <source>ROI Settings</source>
        <translation>ROI 設定</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>寬度:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>The width of the recording, in pixels.</source>
        <translation>錄製的寬度，以像素為單位。</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高度:</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>The height of the recording, in pixels.</source>
        <translation>錄製的高度，以像素為單位。</translation>
    </message>
    <message>
        <source>Frame Aspect Ratio:</source>
        <translation>影格寬高比:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自訂</translation>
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
        <translation>自動設定</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>置中</translation>
    </message>
    <message>
        <source>Offset X:</source>
        <translation>X 偏移:</translation>
    </message>
    <message>
        <source>Offset Y:</source>
        <translation>Y 偏移:</translation>
    </message>
    <message>
        <source>Frame Time</source>
        <translation>影格時間</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>影格速率 (FPS)</translation>
    </message>
    <message>
        <source>Session Information</source>
        <translation>工作階段資訊</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>影格:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>時間:</translation>
    </message>
    <message>
        <source>MB/sec</source>
        <translation>MB/秒</translation>
    </message>
    <message>
        <source>Shutter Settings (uSec)</source>
        <translation>快門設定 (µs)</translation>
    </message>
    <message>
        <source>Shutter Speed:</source>
        <translation>快門速度:</translation>
    </message>
    <message>
        <source>Track Window</source>
        <translation>追蹤視窗</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>啟用</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Low Light</source>
        <translation>低照度</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>進階設定</translation>
    </message>
    <message>
        <source>Bin &amp; Sample</source>
        <translation>合併 &amp; 取樣</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <translation>位元深度</translation>
    </message>
    <message>
        <source>FPN</source>
        <translation>FPN</translation>
    </message>
    <message>
        <source>Fixed Pattern Noise correction</source>
        <translation>固定模式雜訊校正</translation>
    </message>
    <message>
        <source>The Fixed Pattern Noise correcction method. A '*' means the camera is uncalibrated.</source>
        <translation>固定模式雜訊 (FPN) 校正方法。“*”表示相機未校正。</translation>
    </message>
    <message>
        <source>The bit depth you selected will not work with the currently specified ROI.&lt;p&gt;Are you sure you want to change the bit depth?</source>
        <translation>所選位元深度無法與目前指定的 ROI 配合使用。&lt;p&gt;確定要變更位元深度嗎？</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已停用</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>感測器</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>offset X</source>
        <translation>X 偏移</translation>
    </message>
    <message>
        <source>offset Y</source>
        <translation>Y 偏移</translation>
    </message>
    <message>
        <source>frame rate</source>
        <translation>影格速率</translation>
    </message>
    <message>
        <source>shutter speed</source>
        <translation>快門速度</translation>
    </message>
    <message>
        <source>bit depth</source>
        <translation>位元深度</translation>
    </message>
    <message>
        <source>bin &amp; sample</source>
        <translation>合併 &amp; 取樣</translation>
    </message>
    <message>
        <source>low light</source>
        <translation>低照度</translation>
    </message>
    <message>
        <source>low-light shutter speed</source>
        <translation>低照度快門速度</translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>X 偏移</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>Y 偏移</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>影格速率</translation>
    </message>
    <message>
        <source>Shutter speed</source>
        <translation>快門速度</translation>
    </message>
    <message>
        <source>Changing the ROI or frame rate will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the ROI or frame rate?</source>
        <translation>變更 ROI 或影格速率將導致所有未儲存的影片不可恢復地遺失。&lt;p&gt;確定要變更 ROI 或影格速率嗎？</translation>
    </message>
    <message>
        <source>ROI exceeds 1080P, HDMI disabled!</source>
        <translation>ROI 超過 1080P，HDMI 已停用！</translation>
    </message>
    <message>
        <source>%1 is busy: no recording setting was written.</source>
        <translation>%1 正忙:未寫入任何錄製設定。</translation>
    </message>
    <message>
        <source>%1 is busy: the recording settings were not all written.</source>
        <translation>%1 正忙:未寫入全部錄製設定。</translation>
    </message>
    <message>
        <source>%1 is busy: the %2 was not written.</source>
        <translation>%1 正忙:未寫入%2。</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 拒絕了%2 (%3)</translation>
    </message>
    <message>
        <source>%1 did not answer the %2 write three times: the recording settings were not all written.</source>
        <translation>%1 三次未回應%2的寫入:未寫入全部錄製設定。</translation>
    </message>
    <message>
        <source>Time: %1 mSec</source>
        <translation>時間: %1 ms</translation>
    </message>
    <message>
        <source>Exposure tracking is off: place the track window on the region to hold, then check Enable.</source>
        <translation>曝光追蹤已關閉:請將追蹤視窗放在要保持的區域上，然後勾選“啟用”。</translation>
    </message>
    <message>
        <source>10 Bits</source>
        <translation>10 位元</translation>
    </message>
    <message>
        <source>Upper 8 Bits</source>
        <translation>高 8 位元</translation>
    </message>
    <message>
        <source>Middle 8 Bits</source>
        <translation>中 8 位元</translation>
    </message>
    <message>
        <source>Lower 8 Bits</source>
        <translation>低 8 位元</translation>
    </message>
    <message>
        <source>12 Bits [12:1]</source>
        <translation>12 位元 [12:1]</translation>
    </message>
    <message>
        <source>10 Bits [12:3]</source>
        <translation>10 位元 [12:3]</translation>
    </message>
    <message>
        <source>8 Bits [12:5]</source>
        <translation>8 位元 [12:5]</translation>
    </message>
    <message>
        <source>10 Bits [11:2]</source>
        <translation>10 位元 [11:2]</translation>
    </message>
    <message>
        <source>8 Bits [11:4]</source>
        <translation>8 位元 [11:4]</translation>
    </message>
    <message>
        <source>10 Bits [10:1]</source>
        <translation>10 位元 [10:1]</translation>
    </message>
    <message>
        <source>8 Bits [10:3]</source>
        <translation>8 位元 [10:3]</translation>
    </message>
    <message>
        <source>8 Bits [9:2]</source>
        <translation>8 位元 [9:2]</translation>
    </message>
    <message>
        <source>8 Bits [8:1]</source>
        <translation>8 位元 [8:1]</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>2X Binning</source>
        <translation>2X 像素合併</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>4X 像素合併</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>2X 子取樣</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>4X 子取樣</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>2X 合併 &amp; 2X 子取樣</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4 in steps of %5.</source>
        <translation>不允許 %1 %2:相機接受 %3 至 %4，步長為 %5。</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4.</source>
        <translation>不允許 %1 %2:相機接受 %3 至 %4。</translation>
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
        <translation>元件面溫度:</translation>
    </message>
    <message>
        <source>Imager Side Temperature:</source>
        <translation>成像器面溫度:</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>溫度</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>寫入</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Register:</source>
        <translation>暫存器:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>值:</translation>
    </message>
    <message>
        <source>Using IP Addr: %1</source>
        <translation>使用的 IP 位址：%1</translation>
    </message>
    <message>
        <source>Register address is empty!</source>
        <translation>暫存器位址為空！</translation>
    </message>
    <message>
        <source>Register value is empty!</source>
        <translation>暫存器值為空！</translation>
    </message>
    <message>
        <source>Register address is not a hexadecimal number of at most 8 digits.</source>
        <translation>暫存器位址不是不超過 8 位的十六進位數字。</translation>
    </message>
    <message>
        <source>Register value is not a hexadecimal number of at most 8 digits.</source>
        <translation>暫存器值不是不超過 8 位的十六進位數字。</translation>
    </message>
    <message>
        <source>No IP address!</source>
        <translation>沒有 IP 位址！</translation>
    </message>
    <message>
        <source>start_read_reg() failed: %1</source>
        <translation>start_read_reg() 失敗：%1</translation>
    </message>
    <message>
        <source>start_write_reg() failed: %1</source>
        <translation>start_write_reg() 失敗：%1</translation>
    </message>
    <message>
        <source>Write of register 0x%1 got no answer.</source>
        <translation>寫入暫存器 0x%1 沒有回應。</translation>
    </message>
    <message>
        <source>Write error = %1</source>
        <translation>寫入錯誤 = %1</translation>
    </message>
    <message>
        <source>Write completed successfully!</source>
        <translation>寫入成功完成！</translation>
    </message>
    <message>
        <source>Read of register 0x%1 failed.</source>
        <translation>讀取暫存器 0x%1 失敗。</translation>
    </message>
    <message>
        <source>The reply holds no value.</source>
        <translation>回應中沒有數值。</translation>
    </message>
    <message>
        <source>Read completed; the value typed meanwhile was kept.</source>
        <translation>讀取完成；保留了期間輸入的數值。</translation>
    </message>
    <message>
        <source>Read completed successfully!</source>
        <translation>讀取成功完成！</translation>
    </message>
</context>
<context>
    <name>PlaybackCap</name>
    <message>
        <source>CapId:%1 Unverified</source>
        <translation>CapId:%1 未驗證</translation>
    </message>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>正在累積中繼資料...</translation>
    </message>
    <message>
        <source>CAP File</source>
        <translation>CAP 檔案</translation>
    </message>
    <message>
        <source>No images were found in the CAP file: %1</source>
        <translation>在 CAP 檔案中未找到影像: %1</translation>
    </message>
</context>
<context>
    <name>PlaybackMDI</name>
    <message>
        <source>Cannot find file '%1'.</source>
        <translation>找不到檔案“%1”。</translation>
    </message>
    <message>
        <source>The video '%1' is incomplete and cannot be opened.</source>
        <translation>影片“%1”不完整，無法開啟。</translation>
    </message>
    <message>
        <source>File '%1' is not supported.</source>
        <translation>不支援檔案“%1”。</translation>
    </message>
    <message>
        <source>Unable to validate the video file %1</source>
        <translation>無法驗證影片檔案 %1</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>事件標記處理</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>取消搜尋</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>已超過事件標記的最大數量。
請調整條件，或檢查硬體設定。</translation>
    </message>
    <message>
        <source>Unable to save without partition metadata.</source>
        <translation>沒有分割區中繼資料，無法儲存。</translation>
    </message>
    <message>
        <source>Unable to save during playback</source>
        <translation>播放期間無法儲存</translation>
    </message>
    <message>
        <source>Saving </source>
        <translation>正在儲存 </translation>
    </message>
    <message>
        <source> Video</source>
        <translation> 影片</translation>
    </message>
    <message>
        <source>Frame read error.</source>
        <translation>影格讀取錯誤。</translation>
    </message>
    <message>
        <source>Frame transcoding error.</source>
        <translation>影格轉碼錯誤。</translation>
    </message>
    <message>
        <source>Save to stream error.</source>
        <translation>儲存到串流時出錯。</translation>
    </message>
    <message>
        <source>Saving error has occurred </source>
        <translation>儲存時發生錯誤 </translation>
    </message>
    <message>
        <source>[frame=%1 %2]</source>
        <translation>[影格=%1 %2]</translation>
    </message>
    <message>
        <source>Loading image:</source>
        <translation>正在載入影像:</translation>
    </message>
    <message>
        <source>Reading image:</source>
        <translation>正在讀取影像:</translation>
    </message>
    <message>
        <source>Preparation to read frame failed.</source>
        <translation>準備讀取影格失敗。</translation>
    </message>
    <message>
        <source>Frame image loading error.</source>
        <translation>影格影像載入錯誤。</translation>
    </message>
    <message>
        <source>Error Saving File</source>
        <translation>儲存檔案錯誤</translation>
    </message>
</context>
<context>
    <name>PlaybackMetaInfo</name>
    <message>
        <source>Meta Info</source>
        <translation>中繼資訊</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>No per frame metadata</source>
        <translation>無逐影格中繼資料</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>內部</translation>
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
        <translation>未知</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Time:%1 Markers:%2%3%4%5%6%7 IRIG:%8 Sync:%9 Time:%10</source>
        <translation>時間:%1 標記:%2%3%4%5%6%7 IRIG:%8 同步:%9 時間:%10</translation>
    </message>
</context>
<context>
    <name>PlaybackRawMDI</name>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>正在累積中繼資料...</translation>
    </message>
</context>
<context>
    <name>PollDlg</name>
    <message>
        <source>Polling Period</source>
        <translation>輪詢週期</translation>
    </message>
    <message>
        <source>Specify polling period [sec]:</source>
        <translation>指定輪詢週期 [秒]:</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please check external I/O connections and configuration.</source>
        <translation>請檢查外部 I/O 連線和設定。</translation>
    </message>
</context>
<context>
    <name>RestartConfirmDlg</name>
    <message>
        <source>Restart Selvane?</source>
        <translation>重新啟動 Selvane？</translation>
    </message>
    <message>
        <source>Restart Selvane to apply UI changes?</source>
        <translation>重新啟動 Selvane 以應用介面變更？</translation>
    </message>
</context>
<context>
    <name>SVPanelWidget</name>
    <message>
        <source>no answer</source>
        <translation>無回應</translation>
    </message>
    <message>
        <source>%1 refused register 0x%2: %3</source>
        <translation>%1 拒絕了暫存器 0x%2: %3</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>Save Video</source>
        <translation>儲存影片</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>儲存到:</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>裝置(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>路徑(&amp;P)</translation>
    </message>
    <message>
        <source>..</source>
        <translation>..</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>使用相機名稱</translation>
    </message>
    <message>
        <source>Merge Overlays</source>
        <translation>合併疊加層</translation>
    </message>
    <message>
        <source>Create:</source>
        <translation>建立:</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>Save metadata as XML</source>
        <translation>將中繼資料儲存為 XML</translation>
    </message>
    <message>
        <source>CFG</source>
        <translation>CFG</translation>
    </message>
    <message>
        <source>Save Xcitex configuration</source>
        <translation>儲存 Xcitex 設定</translation>
    </message>
    <message>
        <source>PM</source>
        <translation>PM</translation>
    </message>
    <message>
        <source>Save Per-frame Metadata</source>
        <translation>儲存逐影格中繼資料</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>使用標籤</translation>
    </message>
    <message>
        <source>Add Comment</source>
        <translation>新增註解</translation>
    </message>
    <message>
        <source>Use Camera's Clip Range</source>
        <translation>使用相機的片段範圍</translation>
    </message>
    <message>
        <source>Use the clip range specific to each camera in the group.</source>
        <translation>使用群組中每台相機各自的片段範圍。</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>開始:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>結束:</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>儲存類型:</translation>
    </message>
    <message>
        <source>fps</source>
        <translation>fps</translation>
    </message>
    <message>
        <source>Save Options</source>
        <translation>儲存選項</translation>
    </message>
    <message>
        <source>Image Format:</source>
        <translation>影像格式:</translation>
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
        <translation>JPEG 品質:</translation>
    </message>
    <message>
        <source>Raw (unprocessed)</source>
        <translation>Raw (未處理)</translation>
    </message>
    <message>
        <source>H.264 Options</source>
        <translation>H.264 選項</translation>
    </message>
    <message>
        <source>Frame Quality:</source>
        <translation>影格品質:</translation>
    </message>
    <message>
        <source>Selects frame quality of h.264 encoded video.</source>
        <translation>選擇 H.264 編碼影片的影格品質。</translation>
    </message>
    <message>
        <source>Compression Speed: </source>
        <translation>壓縮速度: </translation>
    </message>
    <message>
        <source>Selects compression speed for h.264 encoder.</source>
        <translation>選擇 H.264 編碼器的壓縮速度。</translation>
    </message>
    <message>
        <source>Super Fast</source>
        <translation>超快</translation>
    </message>
    <message>
        <source>Use All Key Frames</source>
        <translation>全部使用關鍵影格</translation>
    </message>
    <message>
        <source>If enabled makes every frame a keyframe.</source>
        <translation>啟用後，每一影格都成為關鍵影格。</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>停用自動儲存</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>完整路徑: </translation>
    </message>
    <message>
        <source>JPG Stack</source>
        <translation>JPG 序列</translation>
    </message>
    <message>
        <source>BMP Stack</source>
        <translation>BMP 序列</translation>
    </message>
    <message>
        <source>TIF Stack</source>
        <translation>TIF 序列</translation>
    </message>
    <message>
        <source>DNG Stack</source>
        <translation>DNG 序列</translation>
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
        <translation>CAP (分割區)</translation>
    </message>
    <message>
        <source>DUZ Packed</source>
        <translation>DUZ 封裝</translation>
    </message>
    <message>
        <source>Autosave Settings</source>
        <translation>自動儲存設定</translation>
    </message>
    <message>
        <source> (%1 cameras selected)</source>
        <translation> (已選擇 %1 台相機)</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>選擇儲存檔案的目錄</translation>
    </message>
    <message>
        <source>Please enter the full path of the folder to save to.</source>
        <translation>請輸入要儲存到的資料夾的完整路徑。</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 不是資料夾。</translation>
    </message>
    <message>
        <source>Unable to create the folder %1.</source>
        <translation>無法建立資料夾 %1。</translation>
    </message>
    <message>
        <source>Save Folder</source>
        <translation>儲存資料夾</translation>
    </message>
    <message>
        <source>Full Comment(inside quotes): "%1"</source>
        <translation>完整註解 (引號內): "%1"</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>慢</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>快</translation>
    </message>
    <message>
        <source>Very Fast</source>
        <translation>很快</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD 卡</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB 隨身碟</translation>
    </message>
</context>
<context>
    <name>SaveSnapshot</name>
    <message>
        <source>Save Snapshot</source>
        <translation>儲存快照</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>儲存到:</translation>
    </message>
    <message>
        <source>SS&amp;D</source>
        <translation>SS&amp;D</translation>
    </message>
    <message>
        <source>SD&amp;Card</source>
        <translation>SD 卡(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;USB</source>
        <translation>&amp;USB</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>路徑(&amp;P)</translation>
    </message>
    <message>
        <source>Camera Options</source>
        <translation>相機選項</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>使用相機名稱</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>使用標籤</translation>
    </message>
    <message>
        <source>The error code is: %1 (%2)</source>
        <translation>錯誤碼: %1 (%2)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot.</source>
        <translation>無法儲存快照。</translation>
    </message>
    <message>
        <source>Select A Directory and Filename to save the snapshot image.</source>
        <translation>選擇儲存快照影像的目錄和檔名。</translation>
    </message>
    <message>
        <source>Images (*.jpg)</source>
        <translation>影像 (*.jpg)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot to '%1'.</source>
        <translation>無法將快照儲存到“%1”。</translation>
    </message>
</context>
<context>
    <name>SaveVideo</name>
    <message>
        <source>The camera did not report the size of its recording, so the CAP file cannot be sized.</source>
        <translation>相機未報告其錄製內容的大小，因此無法確定 CAP 檔案的大小。</translation>
    </message>
    <message>
        <source>Autosave operations</source>
        <translation>自動儲存操作</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>下載路徑不能為空！</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>設定錯誤</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>下載路徑 (%1) 不存在。</translation>
    </message>
    <message>
        <source>Did the camera go offline?  Autosave configuration must be reset.
After you hit [Ok] %1you be presented with Autosave Setup.</source>
        <translation>相機是否已離線？必須重設自動儲存設定。
按下 [Ok] 後，%1將顯示自動儲存設定。</translation>
    </message>
    <message>
        <source>Autosave will disable on camera and </source>
        <translation>相機上的自動儲存將被停用，並且 </translation>
    </message>
    <message>
        <source>Autosave configuration reset because record information changed:
%1%2%3%4</source>
        <translation>由於錄製資訊已變更，自動儲存設定已重設:
%1%2%3%4</translation>
    </message>
    <message>
        <source>
Frame Width[%1] was changed to [%2]</source>
        <translation>
影格寬度 [%1] 已變更為 [%2]</translation>
    </message>
    <message>
        <source>
Frame Height[%1] was changed to [%2]</source>
        <translation>
影格高度 [%1] 已變更為 [%2]</translation>
    </message>
    <message>
        <source>
Frame Bit Depth was modified</source>
        <translation>
影格位元深度已修改</translation>
    </message>
    <message>
        <source>
Partition Size was modified</source>
        <translation>
分割區大小已修改</translation>
    </message>
    <message>
        <source>%1 Save Request</source>
        <translation>%1 儲存請求</translation>
    </message>
    <message>
        <source>Access is denied, a save request is already pending.</source>
        <translation>存取被拒絕，已有一個儲存請求待處理。</translation>
    </message>
    <message>
        <source>Unable to complete the save request at this time.</source>
        <translation>目前無法完成儲存請求。</translation>
    </message>
    <message>
        <source>%1 has denied access for the save operation requested.</source>
        <translation>%1 拒絕了所請求儲存操作的存取。</translation>
    </message>
    <message>
        <source>%1 save request has failed, status received[%2]</source>
        <translation>%1 儲存請求失敗，收到的狀態 [%2]</translation>
    </message>
    <message>
        <source>The camera reported an error saving the video to it's media. The error code is %1 (%2)</source>
        <translation>相機將影片儲存到其媒體時報告錯誤。錯誤碼為 %1 (%2)</translation>
    </message>
    <message>
        <source>Camera Error</source>
        <translation>相機錯誤</translation>
    </message>
    <message>
        <source> - Saving Files</source>
        <translation> - 正在儲存檔案</translation>
    </message>
    <message>
        <source>Please wait for final encoding pass to complete.</source>
        <translation>請等待最後一遍編碼完成。</translation>
    </message>
    <message>
        <source>Saved [%1] frames of [%2]</source>
        <translation>已儲存 [%1]/[%2] 影格</translation>
    </message>
    <message>
        <source>Frames saved [%1]</source>
        <translation>已儲存影格數 [%1]</translation>
    </message>
    <message>
        <source>The setup operation failed. Error: %1 [%2]</source>
        <translation>設定操作失敗。錯誤: %1 [%2]</translation>
    </message>
    <message>
        <source>Save Setup Failed</source>
        <translation>儲存設定失敗</translation>
    </message>
    <message>
        <source>%1 Saving</source>
        <translation>%1 正在儲存</translation>
    </message>
    <message>
        <source>The storage device could not keep up with image recording bandwidth. Unable to set up a recovery operation at this time.</source>
        <translation>儲存裝置跟不上影像錄製頻寬。目前無法設定復原操作。</translation>
    </message>
    <message>
        <source>Asking %1 to complete partial recording on %2.</source>
        <translation>正在請求 %1 完成 %2 上的部分錄製內容。</translation>
    </message>
    <message>
        <source>%1 Discarded Partial Recording</source>
        <translation>%1 已丟棄部分錄製內容</translation>
    </message>
    <message>
        <source>Camera %1 been asked to delete any partial recordings.</source>
        <translation>已請求相機 %1 刪除所有部分錄製內容。</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>The camera is unable to complete partial recording. [GEV_STATUS: %1]</source>
        <translation>相機無法完成部分錄製內容。[GEV_STATUS: %1]</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>原始中繼資料下載失敗:無法完整傳輸全部資料。</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>there is 1 capture buffer to process.</source>
        <translation>有 1 個擷取緩衝區待處理。</translation>
    </message>
    <message>
        <source>there are %1 capture buffers to process.</source>
        <translation>有 %1 個擷取緩衝區待處理。</translation>
    </message>
    <message>
        <source>Completing partial recording, %1</source>
        <translation>正在完成部分錄製內容，%1</translation>
    </message>
    <message>
        <source>The metadata file could not be written: %1</source>
        <translation>無法寫入中繼資料檔案: %1</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>儲存錯誤</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>目的資料夾不支援大型檔案（大於 4GB）。</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>相機</translation>
    </message>
</context>
<context>
    <name>SelectDevice</name>
    <message>
        <source>Please select a device</source>
        <translation>請選擇一個裝置</translation>
    </message>
    <message>
        <source>Waiting for camera to respond...</source>
        <translation>正在等待相機回應...</translation>
    </message>
    <message>
        <source>Available Devices:</source>
        <translation>可用裝置:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>路徑...</translation>
    </message>
    <message>
        <source>Asking system for available devices...</source>
        <translation>正在向系統查詢可用裝置...</translation>
    </message>
    <message>
        <source>No device is available for use.
Make sure all connected devices are formatted.</source>
        <translation>沒有可用的裝置。
請確認所有已連接的裝置都已格式化。</translation>
    </message>
    <message>
        <source>There are available devices for use.</source>
        <translation>有可用的裝置。</translation>
    </message>
</context>
<context>
    <name>SelectDrive</name>
    <message>
        <source>Select Tervik Raw Drive</source>
        <translation>選擇 Tervik Raw 磁碟機</translation>
    </message>
    <message>
        <source>Drive Path</source>
        <translation>磁碟機路徑</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>相機名稱</translation>
    </message>
</context>
<context>
    <name>SelectFolder</name>
    <message>
        <source>Select folder</source>
        <translation>選擇資料夾</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>相機報告了一個錯誤:
%1 (%2)</translation>
    </message>
    <message>
        <source>An error has occurred.</source>
        <translation>發生錯誤。</translation>
    </message>
    <message>
        <source>The camera's folder listing is %1 bytes long; listings longer than %2 bytes are not read.</source>
        <translation>相機的資料夾清單長 %1 位元組；超過 %2 位元組的清單不會讀取。</translation>
    </message>
</context>
<context>
    <name>SelectItemDlg</name>
    <message>
        <source>Select Overlay Items</source>
        <translation>選擇疊加項目</translation>
    </message>
    <message>
        <source>Available items:</source>
        <translation>可用項目:</translation>
    </message>
    <message>
        <source>Visible Items (in order):</source>
        <translation>可見項目 (按順序):</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>新增 -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- 移除</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Enter Frame for Relative Time:</source>
        <translation>輸入相對時間的基準影格:</translation>
    </message>
    <message>
        <source>Custom Text:</source>
        <translation>自訂文字:</translation>
    </message>
    <message>
        <source> [Range %1 to %2]:</source>
        <translation> [範圍 %1 到 %2]：</translation>
    </message>
</context>
<context>
    <name>ShowColumnsDialog</name>
    <message>
        <source>Show Columns</source>
        <translation>顯示欄</translation>
    </message>
    <message>
        <source>Available columns:</source>
        <translation>可用欄:</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>新增 -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- 移除</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>Show columns (in order):</source>
        <translation>顯示的欄 (按順序):</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
</context>
<context>
    <name>TimeDateDLG</name>
    <message>
        <source>Time And Date</source>
        <translation>時間和日期</translation>
    </message>
    <message>
        <source>Time Zone Settings</source>
        <translation>時區設定</translation>
    </message>
    <message>
        <source>Time Zone:</source>
        <translation>時區:</translation>
    </message>
    <message>
        <source>Has daylight time?</source>
        <translation>有日光節約時間？</translation>
    </message>
    <message>
        <source>Is daylight time?</source>
        <translation>是否處於日光節約時間？</translation>
    </message>
    <message>
        <source>Has transitions?</source>
        <translation>有時間轉換？</translation>
    </message>
    <message>
        <source>NTP Server</source>
        <translation>NTP 伺服器</translation>
    </message>
    <message>
        <source>Enable NTP</source>
        <translation>啟用 NTP</translation>
    </message>
    <message>
        <source>Server URL:</source>
        <translation>伺服器 URL:</translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation>目前時間:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Description:&lt;/b&gt; </source>
        <translation>&lt;b&gt;描述:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Country:&lt;/b&gt; </source>
        <translation>&lt;b&gt;國家/地區:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;UTC Offset:&lt;/b&gt; </source>
        <translation>&lt;b&gt;UTC 偏移:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; none</source>
        <translation>&lt;b&gt;下次轉換:&lt;/b&gt; 無</translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;下次轉換:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>The time server name is %1 bytes long in UTF-8; the camera keeps at most %2 bytes.</source>
        <translation>時間伺服器名稱按 UTF-8 為 %1 位元組；相機最多儲存 %2 位元組。</translation>
    </message>
    <message>
        <source>The time zone text "%1" is %2 bytes long in UTF-8; the camera keeps at most %3 bytes.</source>
        <translation>時區文字“%1”按 UTF-8 為 %2 位元組；相機最多儲存 %3 位元組。</translation>
    </message>
    <message>
        <source>%1 %2 is not a time in the time zone %3 (a daylight-saving change skips it, or no zone is selected). Please enter a valid date and time.</source>
        <translation>%1 %2 不是時區 %3 中的有效時間 (日光節約時間轉換會跳過該時間，或未選擇時區)。請輸入有效的日期和時間。</translation>
    </message>
</context>
<context>
    <name>UdpEndpoint</name>
    <message>
        <source>Unable to set the stream socket receive buffer size which increased the potential for lost messages</source>
        <translation>無法設定串流通訊端接收緩衝區大小，這會增加訊息遺失的可能性</translation>
    </message>
</context>
<context>
    <name>UpdateStatus</name>
    <message>
        <source>Update Status</source>
        <translation>更新狀態</translation>
    </message>
    <message>
        <source>Update Status [%1]</source>
        <translation>更新狀態 [%1]</translation>
    </message>
    <message>
        <source>Update Status [local]</source>
        <translation>更新狀態 [本機]</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed (exit status %1).</source>
        <translation>無法追蹤相機的更新記錄（結束狀態 %1）。</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed: %1</source>
        <translation>無法追蹤相機的更新記錄：%1</translation>
    </message>
</context>
<context>
    <name>UserPreferences</name>
    <message>
        <source>User Preferences</source>
        <translation>使用者偏好設定</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>網路</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Enable Statistics</source>
        <translation>啟用統計</translation>
    </message>
    <message>
        <source>Enable Multi-Camera Control</source>
        <translation>啟用多相機控制</translation>
    </message>
    <message>
        <source>Enable AutoConnect</source>
        <translation>啟用自動連線</translation>
    </message>
    <message>
        <source>Enable Factory Menu</source>
        <translation>啟用出廠選單</translation>
    </message>
    <message>
        <source>Enable Touch Mode</source>
        <translation>啟用觸控模式</translation>
    </message>
    <message>
        <source>Logging Level:</source>
        <translation>記錄層級:</translation>
    </message>
    <message>
        <source>PuTTY:</source>
        <translation>PuTTY:</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>網路設定</translation>
    </message>
    <message>
        <source>Memory Buffers:</source>
        <translation>記憶體緩衝區:</translation>
    </message>
    <message>
        <source>Backoff Threshold:</source>
        <translation>退避臨界值:</translation>
    </message>
    <message>
        <source>Packet Delay (uSec):</source>
        <translation>封包延遲 (µs):</translation>
    </message>
    <message>
        <source>Network Interface</source>
        <translation>網路介面</translation>
    </message>
    <message>
        <source>Default Credentials</source>
        <translation>預設認證資料</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>使用者名稱:</translation>
    </message>
    <message>
        <source>Workgroup:</source>
        <translation>工作群組:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密碼:</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>顯示密碼</translation>
    </message>
    <message>
        <source>Automatic Check for Updates</source>
        <translation>自動檢查更新</translation>
    </message>
    <message>
        <source>Automatically runs a scheduled check for updates on a time interval basis. The automatic check for updates will be performed at the scheduled date, or the next startup following it.</source>
        <translation>按時間間隔自動執行排程的更新檢查。自動檢查將在排程日期執行，或在該日期之後的下一次啟動時執行。</translation>
    </message>
    <message>
        <source>Check interval basis:</source>
        <translation>檢查間隔:</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>每週</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>每月</translation>
    </message>
    <message>
        <source>Next check date:</source>
        <translation>下次檢查日期:</translation>
    </message>
    <message>
        <source>Last check date:</source>
        <translation>上次檢查日期:</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>立即檢查</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>正在等待...</translation>
    </message>
    <message>
        <source>Waiting...[%1]</source>
        <translation>正在等待...[%1]</translation>
    </message>
    <message>
        <source>Download Updates</source>
        <translation>下載更新</translation>
    </message>
    <message>
        <source>Selvane: None available</source>
        <translation>Selvane: 無可用更新</translation>
    </message>
    <message>
        <source>JQ/WD: None available</source>
        <translation>JQ/WD: 無可用更新</translation>
    </message>
    <message>
        <source>PX: None available</source>
        <translation>PX: 無可用更新</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to update and where you want to save the package. &lt;/p&gt;&lt;p&gt;Press the Download button to retrieve the selected packages.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;選擇要更新的項目以及更新套件的儲存位置。 &lt;/p&gt;&lt;p&gt;按“下載”按鈕取得所選的更新套件。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Package To:</source>
        <translation>更新套件儲存到:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下載</translation>
    </message>
    <message>
        <source>PuTTY Path</source>
        <translation>PuTTY 路徑</translation>
    </message>
    <message>
        <source>Files (*)</source>
        <translation>檔案 (*)</translation>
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
        <translation>正在檢查...</translation>
    </message>
    <message>
        <source>Check in progress...[%1]</source>
        <translation>正在檢查...[%1]</translation>
    </message>
    <message>
        <source>Update check failed [err=%1]</source>
        <translation>更新檢查失敗 [err=%1]</translation>
    </message>
    <message>
        <source>Check complete...</source>
        <translation>檢查完成...</translation>
    </message>
    <message>
        <source>Check complete...[%1]</source>
        <translation>檢查完成...[%1]</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>沒有可用更新</translation>
    </message>
    <message>
        <source>No updates available[%1]</source>
        <translation>沒有可用更新[%1]</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>選擇儲存更新套件的目錄</translation>
    </message>
    <message>
        <source>Required Parameter Missing</source>
        <translation>缺少必需參數</translation>
    </message>
    <message>
        <source>Where do you want to save the package to?</source>
        <translation>要將更新套件儲存到哪裡？</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>覆蓋現有檔案</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>已存在名為 %1 的檔案。是否覆蓋？</translation>
    </message>
    <message>
        <source>WK/JQ Update</source>
        <translation>WK/JQ 更新</translation>
    </message>
    <message>
        <source>Would you like to build the SDCard now?</source>
        <translation>是否立即製作 SD 卡？</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Selvane 更新</translation>
    </message>
    <message>
        <source>Would you like to start the update now?</source>
        <translation>是否立即開始更新？</translation>
    </message>
    <message>
        <source>Download of %1 failed [err=%2]</source>
        <translation>%1 下載失敗 [err=%2]</translation>
    </message>
</context>
<context>
    <name>WhiteBalDlg</name>
    <message>
        <source>Set Custom White Balance</source>
        <translation>設定自訂白平衡</translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation>顯示直方圖</translation>
    </message>
</context>
<context>
    <name>WifiConfig</name>
    <message>
        <source>WIFI Configuration</source>
        <translation>Wi-Fi 設定</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開放</translation>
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
        <translation>安全性:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密碼:</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>靜態</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>位址類型:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP 位址:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>子網路遮罩:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>閘道:</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>掃描</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The network name is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>網路名稱過長:相機最多接受 %1 位元組 (UTF-8)。</translation>
    </message>
    <message>
        <source>The password is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>密碼過長:相機最多接受 %1 位元組 (UTF-8)。</translation>
    </message>
</context>
<context>
    <name>WifiScan</name>
    <message>
        <source>WIFI Scan Results</source>
        <translation>Wi-Fi 掃描結果</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>掃描</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>WIFI Scanner</source>
        <translation>Wi-Fi 掃描器</translation>
    </message>
    <message>
        <source>Unable to perform a WIFI scan at this time.</source>
        <translation>目前無法執行 Wi-Fi 掃描。</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開放</translation>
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
        <translation>未知</translation>
    </message>
    <message>
        <source>(ad-hoc)</source>
        <translation>(ad hoc)</translation>
    </message>
    <message>
        <source>[no results]</source>
        <translation>[無結果]</translation>
    </message>
</context>
<context>
    <name>control_panel</name>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>控制面板 - 無相機</translation>
    </message>
    <message>
        <source>Capture Settings</source>
        <translation>擷取設定</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>錄製設定</translation>
    </message>
    <message>
        <source>Record Controls</source>
        <translation>錄製控制</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>顯示設定</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>鏡頭控制</translation>
    </message>
</context>
<context>
    <name>eventFilterDlg</name>
    <message>
        <source>Event Marker Control</source>
        <translation>事件標記控制</translation>
    </message>
    <message>
        <source>Event Markers Enable</source>
        <translation>啟用事件標記</translation>
    </message>
    <message>
        <source>I/O Graph Display</source>
        <translation>I/O 圖表顯示</translation>
    </message>
    <message>
        <source>Logical Operation</source>
        <translation>邏輯運算</translation>
    </message>
    <message>
        <source>And</source>
        <translation>與</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>或</translation>
    </message>
    <message>
        <source>Rec
Start</source>
        <translation>錄製
開始</translation>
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
        <translation>通道%1</translation>
    </message>
</context>
<context>
    <name>kxHistogram</name>
    <message>
        <source>Red</source>
        <translation>紅</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>綠</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>統計</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>藍</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>最小:</translation>
    </message>
    <message>
        <source>Peak:</source>
        <translation>峰值:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>最大:</translation>
    </message>
    <message>
        <source>Sum:</source>
        <translation>總和:</translation>
    </message>
    <message>
        <source>SumSq:</source>
        <translation>平方和:</translation>
    </message>
</context>
<context>
    <name>kxLoadCaptureDlg</name>
    <message>
        <source>An error occurred while loading the CAP file.
Check for sensor incompatibility between CAP file and connected camera.</source>
        <translation>載入 CAP 檔案時出錯。
請檢查 CAP 檔案與所連線相機之間是否存在感測器不相容。</translation>
    </message>
    <message>
        <source>The camera refused the write of register 0x%1 (status 0x%2).</source>
        <translation>相機拒絕寫入暫存器 0x%1 (狀態 0x%2)。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>kxOverlay</name>
    <message>
        <source>Select An Image to Load</source>
        <translation>選擇要載入的影像</translation>
    </message>
    <message>
        <source>Image File (*.bmp *.jpg *.png *.tif)</source>
        <translation>影像檔案 (*.bmp *.jpg *.png *.tif)</translation>
    </message>
</context>
<context>
    <name>kxPlainTextEdit</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>切換書籤</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>下一個書籤</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>上一個書籤</translation>
    </message>
</context>
<context>
    <name>kxProgBar</name>
    <message>
        <source>Progress Bar</source>
        <translation>進度列</translation>
    </message>
</context>
<context>
    <name>kxProgressDialog</name>
    <message>
        <source>Transfer Information</source>
        <translation>傳輸資訊</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>來源:</translation>
    </message>
    <message>
        <source>Waiting to Receive...</source>
        <translation>正在等待接收...</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>目標:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>儲存類型:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>正在複製</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>正在載入</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>正在儲存</translation>
    </message>
</context>
<context>
    <name>kxSelDestDlg</name>
    <message>
        <source>Choose Destination</source>
        <translation>選擇目標</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>目標:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>路徑...</translation>
    </message>
</context>
<context>
    <name>kxSpanSlider</name>
    <message>
        <source>Trigger Frame</source>
        <translation>觸發影格</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>影格 %1</translation>
    </message>
</context>
<context>
    <name>kxSplineWidget</name>
    <message>
        <source>Cubic</source>
        <translation>三次</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>線性</translation>
    </message>
</context>
<context>
    <name>kxSwitchButton</name>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關</translation>
    </message>
    <message>
        <source>On</source>
        <translation>開</translation>
    </message>
    <message>
        <source>False</source>
        <translation>假</translation>
    </message>
    <message>
        <source>True</source>
        <translation>真</translation>
    </message>
</context>
<context>
    <name>kxUserDocDialog</name>
    <message>
        <source>Connection refused to %1</source>
        <translation>到 %1 的連線被拒絕</translation>
    </message>
    <message>
        <source>%1 closed the connection.</source>
        <translation>%1 關閉了連線。</translation>
    </message>
    <message>
        <source>Host %1 not found.</source>
        <translation>未找到主機 %1。</translation>
    </message>
    <message>
        <source>Connection %1 timed out.</source>
        <translation>連線 %1 逾時。</translation>
    </message>
    <message>
        <source>%1 operation canceled or closed.</source>
        <translation>%1 操作已取消或關閉。</translation>
    </message>
    <message>
        <source>SSL/TLS handshake failed to %1.</source>
        <translation>與 %1 的 SSL/TLS 交握失敗。</translation>
    </message>
    <message>
        <source>Temporary network failure to %1.</source>
        <translation>到 %1 的網路暫時故障。</translation>
    </message>
    <message>
        <source>Connection to %1 was broken or failed to start.</source>
        <translation>到 %1 的連線已中斷或無法建立。</translation>
    </message>
    <message>
        <source>%1 background request not allowed due to platform policy.</source>
        <translation>根據平台原則，不允許 %1 背景請求。</translation>
    </message>
    <message>
        <source>Too many redirect errors to %1.</source>
        <translation>到 %1 的重新導向錯誤過多。</translation>
    </message>
    <message>
        <source>%1 detected redirect from https to http.</source>
        <translation>%1 偵測到從 https 重新導向到 http。</translation>
    </message>
    <message>
        <source>Unable to download from %1.</source>
        <translation>無法從 %1 下載。</translation>
    </message>
    <message>
        <source>Download Camera Documentation Progress</source>
        <translation>下載相機文件進度</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>下載進度</translation>
    </message>
    <message>
        <source>Download Camera Documentation</source>
        <translation>下載相機文件</translation>
    </message>
    <message>
        <source>Available Documentation</source>
        <translation>可用文件</translation>
    </message>
    <message>
        <source>Selvane Manual</source>
        <translation>Selvane 手冊</translation>
    </message>
    <message>
        <source>PX Camera Manual</source>
        <translation>PX 相機手冊</translation>
    </message>
    <message>
        <source>PX Quickstart Guide</source>
        <translation>PX 快速入門指南</translation>
    </message>
    <message>
        <source>JQ Camera Manual</source>
        <translation>JQ 相機手冊</translation>
    </message>
    <message>
        <source>JQ Quickstart Guide</source>
        <translation>JQ 快速入門指南</translation>
    </message>
    <message>
        <source>WD Camera Manual</source>
        <translation>WD 相機手冊</translation>
    </message>
    <message>
        <source>WD Quickstart Guide</source>
        <translation>WD 快速入門指南</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to&lt;br&gt;download and where you want&lt;br&gt;to save them.&lt;/p&gt;&lt;p&gt;Press the Download button to&lt;br&gt; retrieve selected documents.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;選擇要下載的項目&lt;br&gt;以及儲存&lt;br&gt;位置。&lt;/p&gt;&lt;p&gt;按“下載”按鈕&lt;br&gt; 取得所選文件。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Documents To:</source>
        <translation>文件儲存到:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下載</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>離開</translation>
    </message>
    <message>
        <source>Select A Directory To Save Documents To</source>
        <translation>選擇儲存文件的目錄</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>完整路徑: </translation>
    </message>
    <message>
        <source>Unable to open %1.</source>
        <translation>無法開啟 %1。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>無法儲存檔案 %1: %2。</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>正在下載 %1</translation>
    </message>
    <message>
        <source>startHTTPDownload failure for %1.</source>
        <translation>%1 的 startHTTPDownload 失敗。</translation>
    </message>
    <message>
        <source>httpReadyRead uncovered a null netReply.</source>
        <translation>httpReadyRead 發現空的 netReply。</translation>
    </message>
    <message>
        <source>httpFinished has null netReply.</source>
        <translation>httpFinished 的 netReply 為空。</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>下載失敗: %1。</translation>
    </message>
    <message>
        <source>incomplete file</source>
        <translation>檔案不完整</translation>
    </message>
    <message>
        <source>Download successful.</source>
        <translation>下載成功。</translation>
    </message>
    <message>
        <source>Download cancelled by the user.</source>
        <translation>使用者已取消下載。</translation>
    </message>
    <message>
        <source>Unable to Download Document</source>
        <translation>無法下載文件</translation>
    </message>
    <message>
        <source>A network error has occurred.
Unable to download: %1

Http Error Code:%2
Check the log for additional information.</source>
        <translation>發生網路錯誤。
無法下載: %1

HTTP 錯誤碼:%2
請查看記錄以了解更多資訊。</translation>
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
        <translation>檔案(&amp;F)</translation>
    </message>
    <message>
        <source>Recent Videos</source>
        <translation>最近的影片</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>檢視(&amp;V)</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>縮放</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>語言(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Camera</source>
        <translation>相機(&amp;C)</translation>
    </message>
    <message>
        <source>Camera Configuration</source>
        <translation>相機設定</translation>
    </message>
    <message>
        <source>MultiCamera</source>
        <translation>多相機</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>視窗(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Factory</source>
        <translation>出廠(&amp;F)</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>樣式</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>說明(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Open Video File...</source>
        <translation>開啟影片檔案(&amp;O)...</translation>
    </message>
    <message>
        <source>Open a LR capture from a TvkFormatted drive.</source>
        <translation>從 Tervik 格式的磁碟機開啟 LR 擷取。</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open &amp;Tervik Drive...</source>
        <translation>開啟 Tervik 磁碟機(&amp;T)...</translation>
    </message>
    <message>
        <source>Open Storage &amp;Device...</source>
        <translation>開啟儲存裝置(&amp;D)...</translation>
    </message>
    <message>
        <source>&amp;Load Capture...</source>
        <translation>載入擷取(&amp;L)...</translation>
    </message>
    <message>
        <source>Load a capture file on the camera.</source>
        <translation>將擷取檔案載入到相機。</translation>
    </message>
    <message>
        <source>Ctrl+Shift+L</source>
        <translation>Ctrl+Shift+L</translation>
    </message>
    <message>
        <source>&amp;Save Video File...</source>
        <translation>儲存影片檔案(&amp;S)...</translation>
    </message>
    <message>
        <source>Save a video stream from the camera.</source>
        <translation>儲存來自相機的影片串流。</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Export Video File...</source>
        <translation>匯出影片檔案...</translation>
    </message>
    <message>
        <source>Export videos.</source>
        <translation>匯出影片。</translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation>偏好設定(&amp;E)...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>結束(&amp;X)</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>結束應用程式</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>清除清單</translation>
    </message>
    <message>
        <source>Record Summary</source>
        <translation>錄製摘要</translation>
    </message>
    <message>
        <source>Show or hide the record setting summary information.</source>
        <translation>顯示或隱藏錄製設定摘要資訊。</translation>
    </message>
    <message>
        <source>Review Controls</source>
        <translation>檢閱控制</translation>
    </message>
    <message>
        <source>Show or hide the review controls.</source>
        <translation>顯示或隱藏檢閱控制。</translation>
    </message>
    <message>
        <source>Per Frame &amp;Metadata</source>
        <translation>逐影格中繼資料(&amp;M)</translation>
    </message>
    <message>
        <source>Show or hide the per-frame metadata.</source>
        <translation>顯示或隱藏逐影格中繼資料。</translation>
    </message>
    <message>
        <source>E&amp;vent Markers...</source>
        <translation>事件標記(&amp;V)...</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Frame Time as Local</source>
        <translation>影格時間顯示為本機時間</translation>
    </message>
    <message>
        <source>&amp;Histogram...</source>
        <translation>直方圖(&amp;H)...</translation>
    </message>
    <message>
        <source>Present a RGB histogram from the connected camera.</source>
        <translation>顯示所連線相機的 RGB 直方圖。</translation>
    </message>
    <message>
        <source>&amp;Aiming Cursor</source>
        <translation>瞄準游標(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Info Cursor</source>
        <translation>資訊游標(&amp;I)</translation>
    </message>
    <message>
        <source>Enable the information cursor.</source>
        <translation>啟用資訊游標。</translation>
    </message>
    <message>
        <source>The information cursor allows you to identify a pixels location and value.</source>
        <translation>資訊游標可用於識別像素的位置和值。</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>向左旋轉</translation>
    </message>
    <message>
        <source>Rotate Left 90-degrees</source>
        <translation>向左旋轉 90 度</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>向右旋轉</translation>
    </message>
    <message>
        <source>Rotate Right 90-degrees</source>
        <translation>向右旋轉 90 度</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>to &amp;Window</source>
        <translation>適應視窗(&amp;W)</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Ignore aspect ratio.</source>
        <translation>縮放影像以適應相機視窗。忽略寬高比。</translation>
    </message>
    <message>
        <source>to F&amp;it</source>
        <translation>適合大小(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Aspect ratio is maintained.</source>
        <translation>縮放影像以適應相機視窗。保持寬高比。</translation>
    </message>
    <message>
        <source>Ctrl+Space</source>
        <translation>Ctrl+Space</translation>
    </message>
    <message>
        <source>to &amp;1:1</source>
        <translation>1:1(&amp;1)</translation>
    </message>
    <message>
        <source>Zoom so the image is actual size.</source>
        <translation>縮放影像至實際大小。</translation>
    </message>
    <message>
        <source>I&amp;n</source>
        <translation>放大(&amp;N)</translation>
    </message>
    <message>
        <source>Zoom in on the image.</source>
        <translation>放大影像。</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>&amp;Out</source>
        <translation>縮小(&amp;O)</translation>
    </message>
    <message>
        <source>Zoom out of the image.</source>
        <translation>縮小影像。</translation>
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
        <translation>選擇英語作為應用程式語言。</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Select Japanese as the language for the application.</source>
        <translation>選擇日語作為應用程式語言。</translation>
    </message>
    <message>
        <source>한글어 </source>
        <translation>한글어 </translation>
    </message>
    <message>
        <source>Select Korean as the language for the application.</source>
        <translation>選擇韓語作為應用程式語言。</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Select Chinese (Simplified) as the language for the application.</source>
        <translation>選擇簡體中文作為應用程式語言。</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>Select Chinese (Traditional) as the language for the application.</source>
        <translation>選擇繁體中文作為應用程式語言。</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Select Russian as the language for the application.</source>
        <translation>選擇俄語作為應用程式語言。</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Select German as the language for the application.</source>
        <translation>選擇德語作為應用程式語言。</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Select Spanish as the language for the application.</source>
        <translation>選擇西班牙語作為應用程式語言。</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Select French as the language for the application.</source>
        <translation>選擇法語作為應用程式語言。</translation>
    </message>
    <message>
        <source>Connect To Camera</source>
        <translation>連線到相機</translation>
    </message>
    <message>
        <source>Connect to the selected camera.</source>
        <translation>連線到所選相機。</translation>
    </message>
    <message>
        <source>&amp;Arm</source>
        <translation>待觸發(&amp;A)</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>使相機進入待觸發狀態以開始錄製，解除待觸發以停止錄製，取消觸發以撤銷觸發並回到即時影片。</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Trigger</source>
        <translation>觸發(&amp;T)</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>觸發相機，錄製將持續到分割區寫滿為止。</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>&amp;Live mode</source>
        <translation>即時模式(&amp;L)</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>將遠端應用程式切換到即時檢視模式。</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>&amp;Review mode</source>
        <translation>檢閱模式(&amp;R)</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>將遠端應用程式切換到檢閱模式。</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>啟用自動儲存</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>啟用自動儲存模式。</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>自動儲存設定...</translation>
    </message>
    <message>
        <source>&amp;Black Level Calibration...</source>
        <translation>黑階校正(&amp;B)...</translation>
    </message>
    <message>
        <source>&amp;Camera Preferences...</source>
        <translation>相機偏好設定(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Free Buffer</source>
        <translation>釋放緩衝區(&amp;F)</translation>
    </message>
    <message>
        <source>Permanently free the captured video session.</source>
        <translation>永久釋放已擷取的影片工作階段。</translation>
    </message>
    <message>
        <source>F&amp;ree All Buffers</source>
        <translation>釋放所有緩衝區(&amp;R)</translation>
    </message>
    <message>
        <source>Permanently free all of the captured video sessions.</source>
        <translation>永久釋放所有已擷取的影片工作階段。</translation>
    </message>
    <message>
        <source>&amp;Truncate Recording</source>
        <translation>截斷錄製內容(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Snapshot...</source>
        <translation>快照(&amp;S)...</translation>
    </message>
    <message>
        <source>Take a snapshot and save it on the camera or locally to the PC.</source>
        <translation>拍攝快照並儲存到相機或本機電腦。</translation>
    </message>
    <message>
        <source>Re&amp;boot</source>
        <translation>重新啟動(&amp;B)</translation>
    </message>
    <message>
        <source>Reset (reboot) the camera.</source>
        <translation>重設 (重新啟動) 相機。</translation>
    </message>
    <message>
        <source>&amp;Power down</source>
        <translation>關機(&amp;P)</translation>
    </message>
    <message>
        <source>Power down the camera.</source>
        <translation>關閉相機電源。</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>更新(&amp;U)</translation>
    </message>
    <message>
        <source>Update the firmware on the camera.</source>
        <translation>更新相機上的韌體。</translation>
    </message>
    <message>
        <source>&amp;Samba...</source>
        <translation>Samba(&amp;S)...</translation>
    </message>
    <message>
        <source>Launch the Samba Web Administrators Toolkit for the camera.</source>
        <translation>啟動相機的 Samba Web 管理工具。</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>載入(&amp;L)...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>儲存(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Factory Reset</source>
        <translation>恢復出廠設定(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Network...</source>
        <translation>網路(&amp;N)...</translation>
    </message>
    <message>
        <source>&amp;Wifi...</source>
        <translation>Wi-Fi(&amp;W)...</translation>
    </message>
    <message>
        <source>&amp;Time/Date...</source>
        <translation>時間/日期(&amp;T)...</translation>
    </message>
    <message>
        <source>Add To MultiCamera Control</source>
        <translation>新增到多相機控制</translation>
    </message>
    <message>
        <source>Connect to the selected camera and add it to the MultiCamera control dock.</source>
        <translation>連線到所選相機並將其新增到多相機控制停駐視窗。</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <source>Ctrl+Shift+F11</source>
        <translation>Ctrl+Shift+F11</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>關閉(&amp;O)</translation>
    </message>
    <message>
        <source>Close the active window.</source>
        <translation>關閉作用中視窗。</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>全部關閉(&amp;A)</translation>
    </message>
    <message>
        <source>Close all the windows.</source>
        <translation>關閉所有視窗。</translation>
    </message>
    <message>
        <source>Close &amp;All Panels</source>
        <translation>關閉所有面板(&amp;A)</translation>
    </message>
    <message>
        <source>Close all of the control panel tabs.</source>
        <translation>關閉所有控制面板分頁。</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>並排(&amp;T)</translation>
    </message>
    <message>
        <source>Tile the windows.</source>
        <translation>並排顯示視窗。</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>重疊(&amp;C)</translation>
    </message>
    <message>
        <source>Cascade the windows.</source>
        <translation>重疊顯示視窗。</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>浮動</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>下一個(&amp;X)</translation>
    </message>
    <message>
        <source>Move the focus to the next window.</source>
        <translation>將焦點移到下一個視窗。</translation>
    </message>
    <message>
        <source>Ctrl+Tab</source>
        <translation>Ctrl+Tab</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>上一個(&amp;V)</translation>
    </message>
    <message>
        <source>Move the focus to the previous window.</source>
        <translation>將焦點移到上一個視窗。</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Backtab</source>
        <translation>Ctrl+Shift+Backtab</translation>
    </message>
    <message>
        <source>&amp;Capture Settings</source>
        <translation>擷取設定(&amp;C)</translation>
    </message>
    <message>
        <source>Open the capture settings tab</source>
        <translation>開啟擷取設定分頁</translation>
    </message>
    <message>
        <source>&amp;Record Settings</source>
        <translation>錄製設定(&amp;R)</translation>
    </message>
    <message>
        <source>Open the record settings tab</source>
        <translation>開啟錄製設定分頁</translation>
    </message>
    <message>
        <source>Record &amp;Controls</source>
        <translation>錄製控制(&amp;C)</translation>
    </message>
    <message>
        <source>Open the record controls tab</source>
        <translation>開啟錄製控制分頁</translation>
    </message>
    <message>
        <source>&amp;Display Settings</source>
        <translation>顯示設定(&amp;D)</translation>
    </message>
    <message>
        <source>Open the display settings tab</source>
        <translation>開啟顯示設定分頁</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>鏡頭控制</translation>
    </message>
    <message>
        <source>Factory &amp;black level calibration</source>
        <translation>出廠黑階校正(&amp;B)</translation>
    </message>
    <message>
        <source>Perform a factory black level calibration on the camera.</source>
        <translation>對相機執行出廠黑階校正。</translation>
    </message>
    <message>
        <source>&amp;PRNU calibration</source>
        <translation>PRNU 校正(&amp;P)</translation>
    </message>
    <message>
        <source>Perform a PRNU calibration on the camera.</source>
        <translation>對相機執行 PRNU 校正。</translation>
    </message>
    <message>
        <source>&amp;Raw histogram</source>
        <translation>原始直方圖(&amp;R)</translation>
    </message>
    <message>
        <source>Histograms will be raw instead of RGB.</source>
        <translation>直方圖將使用原始資料而不是 RGB。</translation>
    </message>
    <message>
        <source>&amp;System information</source>
        <translation>系統資訊(&amp;S)</translation>
    </message>
    <message>
        <source>System information including temperature of the camera.</source>
        <translation>系統資訊，包括相機溫度。</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>開啟主控台</translation>
    </message>
    <message>
        <source>Row &amp;Offset...</source>
        <translation>列偏移(&amp;O)...</translation>
    </message>
    <message>
        <source>Set the sensor's row offset (0: automatic).</source>
        <translation>設定感測器的列偏移 (0: 自動)。</translation>
    </message>
    <message>
        <source>Sensor &amp;Corrections...</source>
        <translation>感測器校正(&amp;C)...</translation>
    </message>
    <message>
        <source>Set the odd-row gain and the starting row of a playback window.</source>
        <translation>設定奇數列增益和播放視窗的起始列。</translation>
    </message>
    <message>
        <source>Telemetry...</source>
        <translation>遙測...</translation>
    </message>
    <message>
        <source>Fusion Dark</source>
        <translation>Fusion Dark</translation>
    </message>
    <message>
        <source>&amp;Save Logs to SDCard...</source>
        <translation>將記錄儲存到 SD 卡(&amp;S)...</translation>
    </message>
    <message>
        <source>Save Camera Log Information.</source>
        <translation>儲存相機記錄資訊。</translation>
    </message>
    <message>
        <source>Enable &amp;Teamviewer</source>
        <translation>啟用 TeamViewer(&amp;T)</translation>
    </message>
    <message>
        <source>Download Camera Documentation...</source>
        <translation>下載相機文件...</translation>
    </message>
    <message>
        <source>View User Documentation...</source>
        <translation>檢視使用者文件...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>關於(&amp;A)</translation>
    </message>
    <message>
        <source>Show the application's About box.</source>
        <translation>顯示應用程式的“關於”對話方塊。</translation>
    </message>
</context>
<context>
    <name>overlay</name>
    <message>
        <source>Select Font</source>
        <translation>選擇字型</translation>
    </message>
    <message>
        <source>Select Item...</source>
        <translation>選擇項目...</translation>
    </message>
    <message>
        <source>Select the items to be in the overlay.</source>
        <translation>選擇要顯示在疊加層中的項目。</translation>
    </message>
    <message>
        <source>Pin To Top Border</source>
        <translation>固定到頂部邊緣</translation>
    </message>
    <message>
        <source>Pin the overlay to the top border of the image.</source>
        <translation>將疊加層固定到影像頂部邊緣。</translation>
    </message>
    <message>
        <source>Pin To Bottom Border</source>
        <translation>固定到底部邊緣</translation>
    </message>
    <message>
        <source>Pin the overlay to the bottom border of the image.</source>
        <translation>將疊加層固定到影像底部邊緣。</translation>
    </message>
    <message>
        <source>Overlay Background Color...</source>
        <translation>疊加層背景顏色...</translation>
    </message>
    <message>
        <source>Select a background color for the overlay.</source>
        <translation>為疊加層選擇背景顏色。</translation>
    </message>
    <message>
        <source>Overlay Image...</source>
        <translation>疊加層影像...</translation>
    </message>
    <message>
        <source>Select a background image for the overlay.</source>
        <translation>為疊加層選擇背景影像。</translation>
    </message>
    <message>
        <source>Delete Overlay Image...</source>
        <translation>刪除疊加層影像...</translation>
    </message>
    <message>
        <source>Remove the background image from the overlay.</source>
        <translation>從疊加層中移除背景影像。</translation>
    </message>
    <message>
        <source>Change Item Font...</source>
        <translation>變更項目字型...</translation>
    </message>
    <message>
        <source>Select a different font for the items.</source>
        <translation>為項目選擇其他字型。</translation>
    </message>
    <message>
        <source>Item Text Color...</source>
        <translation>項目文字顏色...</translation>
    </message>
    <message>
        <source>Select a text color for the items.</source>
        <translation>為項目選擇文字顏色。</translation>
    </message>
    <message>
        <source>Outline Text</source>
        <translation>文字外框</translation>
    </message>
    <message>
        <source>Draw an outine around each text character.</source>
        <translation>在每個文字周圍繪製輪廓。</translation>
    </message>
    <message>
        <source>Delete Overlay</source>
        <translation>刪除疊加層</translation>
    </message>
    <message>
        <source>Remove the overlay object from the image.</source>
        <translation>從影像中移除疊加層物件。</translation>
    </message>
    <message>
        <source>&lt;add items&gt;</source>
        <translation>&lt;新增項目&gt;</translation>
    </message>
    <message>
        <source>Select Background Color</source>
        <translation>選擇背景顏色</translation>
    </message>
    <message>
        <source>Select Text Color</source>
        <translation>選擇文字顏色</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>影格</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Bit Selection</source>
        <translation>位元選擇</translation>
    </message>
    <message>
        <source>Custom Text</source>
        <translation>自訂文字</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>持續時間</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>曝光</translation>
    </message>
    <message>
        <source>Frame Count</source>
        <translation>影格數</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>影格速率</translation>
    </message>
    <message>
        <source>Analog Gain</source>
        <translation>類比增益</translation>
    </message>
    <message>
        <source>Camera MAC</source>
        <translation>相機 MAC</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>製造商</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型號</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Frame (rel)</source>
        <translation>影格 (相對)</translation>
    </message>
    <message>
        <source>Time (Trel)</source>
        <translation>時間 (Trel)</translation>
    </message>
    <message>
        <source>Time (Frel)</source>
        <translation>時間 (Frel)</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>ROI</translation>
    </message>
    <message>
        <source>Bin/subsample</source>
        <translation>合併/子取樣</translation>
    </message>
    <message>
        <source>Time (SMPTE)</source>
        <translation>時間 (SMPTE)</translation>
    </message>
    <message>
        <source>Sync Source</source>
        <translation>同步來源</translation>
    </message>
    <message>
        <source>Time0 Offset</source>
        <translation>Time0 偏移</translation>
    </message>
    <message>
        <source>Time Source</source>
        <translation>時間來源</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>觸發</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>VT Flags</source>
        <translation>VT 旗標</translation>
    </message>
    <message>
        <source>VT Change</source>
        <translation>VT 變化</translation>
    </message>
    <message>
        <source>&lt;unknown&gt;</source>
        <translation>&lt;未知&gt;</translation>
    </message>
    <message>
        <source>Enter Relative Frame for Time Zero</source>
        <translation>輸入作為時間零點的相對影格</translation>
    </message>
    <message>
        <source>Low 8</source>
        <translation>低 8</translation>
    </message>
    <message>
        <source>Middle 8</source>
        <translation>中 8</translation>
    </message>
    <message>
        <source>Upper 8</source>
        <translation>高 8</translation>
    </message>
    <message>
        <source>Full 10</source>
        <translation>全 10</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>2X Binning</source>
        <translation>2X 像素合併</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>4X 像素合併</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>2X 子取樣</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>2X 合併 &amp; 2X 子取樣</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>4X 子取樣</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
</context>
</TS>