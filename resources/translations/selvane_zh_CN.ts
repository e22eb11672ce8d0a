<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_CN">
<context>
    <name>AdvCalDlg</name>
    <message>
        <source>Advanced Calibration</source>
        <translation>高级校准</translation>
    </message>
    <message>
        <source>Please verify that the lens cap is on.</source>
        <translation>请确认已盖上镜头盖。</translation>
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
        <translation>自动</translation>
    </message>
</context>
<context>
    <name>CalibrateDlg</name>
    <message>
        <source>Black Level Calibration</source>
        <translation>黑电平校准</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>高级...</translation>
    </message>
    <message>
        <source>NOTE: This will require the connection to be closed and reopened. Any images in memory will be lost.</source>
        <translation>注意: 这需要关闭并重新打开连接。内存中的所有图像都将丢失。</translation>
    </message>
    <message>
        <source>Do you want to proceed?</source>
        <translation>是否继续？</translation>
    </message>
    <message>
        <source>Please confirm that you have lens cap on.</source>
        <translation>请确认已盖上镜头盖。</translation>
    </message>
</context>
<context>
    <name>CamExplore</name>
    <message>
        <source>Delete the selected file from the camera?</source>
        <translation>从相机中删除所选文件？</translation>
    </message>
    <message>
        <source>Delete the %1 selected files from the camera?</source>
        <translation>从相机中删除所选的 %1 个文件？</translation>
    </message>
    <message>
        <source>Format complete.</source>
        <translation>格式化完成。</translation>
    </message>
    <message>
        <source>There was an error during format. Error code=%1</source>
        <translation>格式化时出错。错误代码=%1</translation>
    </message>
    <message>
        <source>Stills</source>
        <translation>静态图像</translation>
    </message>
    <message>
        <source>Stacks</source>
        <translation>序列</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Explore</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>弹出</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Format..</source>
        <translation>格式化..</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>加载</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>合并</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Convert to AVI when copying to PC.</source>
        <translation>复制到 PC 时转换为 AVI。</translation>
    </message>
    <message>
        <source>Use camera name when saving to PC.</source>
        <translation>保存到 PC 时使用相机名称。</translation>
    </message>
    <message>
        <source>Camera Explorer - SDCard</source>
        <translation>相机浏览器 - SD 卡</translation>
    </message>
    <message>
        <source>Camera Explorer - SSD</source>
        <translation>相机浏览器 - SSD</translation>
    </message>
    <message>
        <source>Camera Explorer - USB</source>
        <translation>相机浏览器 - USB</translation>
    </message>
    <message>
        <source>Camera Explorer - </source>
        <translation>相机浏览器 - </translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>Captures</source>
        <translation>采集</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Getting a file listing from the camera</source>
        <translation>正在从相机获取文件列表</translation>
    </message>
    <message>
        <source>Retrieving listing for the STACKs folder</source>
        <translation>正在获取 STACKs 文件夹的列表</translation>
    </message>
    <message>
        <source>Retrieving listing for the VIDEOs folder</source>
        <translation>正在获取 VIDEOs 文件夹的列表</translation>
    </message>
    <message>
        <source>Retrieving listing for the CAPTUREs folder</source>
        <translation>正在获取 CAPTUREs 文件夹的列表</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>不完整</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>相机报告了一个错误:
%1 (%2)</translation>
    </message>
    <message>
        <source>The camera's listing of %1 is %2 bytes long; listings longer than %3 bytes are not read, so this folder is shown empty.</source>
        <translation>相机中 %1 的列表长 %2 字节；超过 %3 字节的列表不会读取，因此该文件夹显示为空。</translation>
    </message>
    <message>
        <source>Deleting Files...</source>
        <translation>正在删除文件...</translation>
    </message>
    <message>
        <source>Converting to AVI</source>
        <translation>正在转换为 AVI</translation>
    </message>
    <message>
        <source>Received:</source>
        <translation>已接收:</translation>
    </message>
    <message>
        <source>Transferring images...</source>
        <translation>正在传输图像...</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera lists sizes or counts for it that no file has.</source>
        <translation>无法复制 %1:相机为其列出的大小或数量与任何文件都不符。</translation>
    </message>
    <message>
        <source>Not enough free space on device (required:%1 free:%2)</source>
        <translation>设备上的可用空间不足 (需要:%1 可用:%2)</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>目标文件夹不支持大文件 (大于 4GB)。</translation>
    </message>
    <message>
        <source>Copied missed frame [%1]</source>
        <translation>已复制丢失的帧 [%1]</translation>
    </message>
    <message>
        <source>Solid State Drive</source>
        <translation>固态硬盘</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB 闪存盘</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD 卡</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>格式化介质</translation>
    </message>
    <message>
        <source>Formatting will erase all data on the camera's %1</source>
        <translation>格式化将清除相机以下介质上的所有数据: %1</translation>
    </message>
    <message>
        <source>Eject Media</source>
        <translation>弹出介质</translation>
    </message>
    <message>
        <source>Ejecting failed: %1.</source>
        <translation>弹出失败: %1。</translation>
    </message>
    <message>
        <source>Formatting failed: %1.</source>
        <translation>格式化失败: %1。</translation>
    </message>
    <message>
        <source>Format in progress. Please wait...</source>
        <translation>正在格式化，请稍候...</translation>
    </message>
    <message>
        <source>Choose Destination</source>
        <translation>选择目标</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>路径...</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>选择保存文件的目录</translation>
    </message>
    <message>
        <source>Unable to copy </source>
        <translation>无法复制 </translation>
    </message>
    <message>
        <source> to </source>
        <translation> 到 </translation>
    </message>
    <message>
        <source>Unable to access the selection information</source>
        <translation>无法访问所选项的信息</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera's share is not reachable from this computer.</source>
        <translation>无法复制 %1:无法从此计算机访问相机的共享文件夹。</translation>
    </message>
    <message>
        <source>%1 cannot be copied: on the camera's share it is a link (%2), which is not followed.</source>
        <translation>无法复制 %1:它在相机的共享文件夹中是一个链接 (%2)，不会跟随链接。</translation>
    </message>
    <message>
        <source>%1 cannot be copied: it is missing on the camera (%2 was not found).</source>
        <translation>无法复制 %1:相机上没有此文件 (未找到 %2)。</translation>
    </message>
    <message>
        <source>Cancel in progress. Please wait...</source>
        <translation>正在取消，请稍候...</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>下载路径 (%1) 不存在。</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>配置错误</translation>
    </message>
    <message>
        <source>  Preparing to load %1  </source>
        <translation>  正在准备加载 %1  </translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>正在加载 CAP 文件</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>源:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>正在加载分区...</translation>
    </message>
    <message>
        <source>Only one partition can be selected when loading. Load Aborted.</source>
        <translation>加载时只能选择一个分区。加载已中止。</translation>
    </message>
    <message>
        <source>UNKNOWN cur_state[%1]</source>
        <translation>未知 cur_state[%1]</translation>
    </message>
    <message>
        <source>name: %1
</source>
        <translation>名称: %1
</translation>
    </message>
    <message>
        <source>status: %1
</source>
        <translation>状态: %1
</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>完整</translation>
    </message>
    <message>
        <source>time stamp: %1
</source>
        <translation>时间戳: %1
</translation>
    </message>
    <message>
        <source>width: %1
</source>
        <translation>宽度: %1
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
        <translation>帧数: %1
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
        <translation>编解码器: %1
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
        <translation>注释: %1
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
        <translation>可用空间: %1GB </translation>
    </message>
    <message>
        <source>Free Space: %1MB </source>
        <translation>可用空间: %1MB </translation>
    </message>
    <message>
        <source>Free Space: %1KB </source>
        <translation>可用空间: %1KB </translation>
    </message>
    <message>
        <source>INodes: %1 </source>
        <translation>索引节点: %1 </translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD 卡</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid frame range for it (frames %2 to %3, %4 frames).</source>
        <translation>无法复制序列 %1:相机未为其列出有效的帧范围 (第 %2 帧至第 %3 帧，共 %4 帧)。</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists frames %2 to %3 for it but %4 frames; the listing does not agree with itself.</source>
        <translation>无法复制序列 %1:相机为其列出第 %2 帧至第 %3 帧，却又列出共 %4 帧；列表自相矛盾。</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid capture range for it (%2 to %3).</source>
        <translation>无法复制序列 %1:相机未为其列出有效的采集范围 (%2 至 %3)。</translation>
    </message>
    <message>
        <source>the camera does not support this command</source>
        <translation>相机不支持此命令</translation>
    </message>
    <message>
        <source>the camera did not accept the request</source>
        <translation>相机未接受该请求</translation>
    </message>
    <message>
        <source>the camera does not know this command</source>
        <translation>相机无法识别此命令</translation>
    </message>
    <message>
        <source>the camera denied access (another computer may be controlling it)</source>
        <translation>相机拒绝访问 (可能有另一台计算机正在控制它)</translation>
    </message>
    <message>
        <source>the camera is busy with another task</source>
        <translation>相机正忙于其他任务</translation>
    </message>
    <message>
        <source>the camera's present configuration does not allow it</source>
        <translation>相机当前的配置不允许此操作</translation>
    </message>
    <message>
        <source>the camera reported an error</source>
        <translation>相机报告了错误</translation>
    </message>
    <message>
        <source>%1 (status 0x%2)</source>
        <translation>%1 (状态 0x%2)</translation>
    </message>
    <message>
        <source>Unable to delete %1</source>
        <translation>无法删除 %1</translation>
    </message>
    <message>
        <source>The camera refused to list %1.</source>
        <translation>相机拒绝列出 %1。</translation>
    </message>
    <message>
        <source>Unable to make folder %1: %2</source>
        <translation>无法创建文件夹 %1: %2</translation>
    </message>
    <message>
        <source>Unable to copy %1 to %2: %3</source>
        <translation>无法将 %1 复制到 %2: %3</translation>
    </message>
</context>
<context>
    <name>CamUpdateDlg</name>
    <message>
        <source>Are you sure you want to update the camera?

Please make sure the update media is in the SDCARD slot. Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>确定要更新相机吗？

请确保更新介质已插入 SD 卡插槽。通信将中断，更新完成后需要重新建立连接。</translation>
    </message>
    <message>
        <source>Are you sure you want to update the camera?

Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>确定要更新相机吗？

通信将中断，更新完成后需要重新建立连接。</translation>
    </message>
    <message>
        <source>Confirm Camera Update</source>
        <translation>确认相机更新</translation>
    </message>
    <message>
        <source>Update confirmation message</source>
        <translation>更新确认消息</translation>
    </message>
    <message>
        <source>Update Location</source>
        <translation>更新位置</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Update From Network</source>
        <translation>从网络更新</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>开始更新</translation>
    </message>
    <message>
        <source>Build SDCard</source>
        <translation>制作 SD 卡</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The SD card builder runs on Windows; the package is in %1.</source>
        <translation>SD 卡制作工具在 Windows 上运行；安装包位于 %1。</translation>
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
        <translation>待触发</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>使相机进入待触发状态以开始录制，退出待触发以停止录制，取消触发以撤销触发并返回实时视频。</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>触发相机，录制将持续到分区写满为止。</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>实时模式</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>将远程应用切换到实时查看模式。</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>回看模式</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>将远程应用切换到回看模式。</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>自动保存</translation>
    </message>
    <message>
        <source>Autosave Mode</source>
        <translation>自动保存模式</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>启用自动保存模式。</translation>
    </message>
</context>
<context>
    <name>CameraDock</name>
    <message>
        <source>Found Cameras</source>
        <translation>已发现的相机</translation>
    </message>
    <message>
        <source>Network Interface:</source>
        <translation>网络接口:</translation>
    </message>
    <message>
        <source>Stream On Connect</source>
        <translation>连接时开始串流</translation>
    </message>
    <message>
        <source>User Defined Name</source>
        <translation>用户定义名称</translation>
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
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>Default Gateway</source>
        <translation>默认网关</translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation>供应商</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Manufacture Info</source>
        <translation>制造信息</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>软件版本</translation>
    </message>
    <message>
        <source>Protocol Version</source>
        <translation>协议版本</translation>
    </message>
    <message>
        <source>Bootloader Version</source>
        <translation>引导程序版本</translation>
    </message>
    <message>
        <source>FPGA Version</source>
        <translation>FPGA 版本</translation>
    </message>
    <message>
        <source>Sensor Version</source>
        <translation>传感器版本</translation>
    </message>
    <message>
        <source>&amp;Arrange By</source>
        <translation>排列方式(&amp;A)</translation>
    </message>
    <message>
        <source>Searching for cameras...</source>
        <translation>正在搜索相机...</translation>
    </message>
    <message>
        <source>Find Cameras</source>
        <translation>查找相机</translation>
    </message>
    <message>
        <source>A network adapter must be selected</source>
        <translation>必须选择一个网络适配器</translation>
    </message>
    <message>
        <source>Please close the window before trying to clear the camera.</source>
        <translation>请先关闭窗口，再尝试清除相机。</translation>
    </message>
    <message>
        <source>Add &amp;Column</source>
        <translation>添加列(&amp;C)</translation>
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
        <translation>数据包延迟 (%1us)...</translation>
    </message>
    <message>
        <source>Change IP Address...</source>
        <translation>更改 IP 地址...</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>停靠</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>打开控制台</translation>
    </message>
    <message>
        <source>Packet Delay</source>
        <translation>数据包延迟</translation>
    </message>
    <message>
        <source>Enter delay (microseconds):</source>
        <translation>输入延迟 (微秒):</translation>
    </message>
</context>
<context>
    <name>CameraInfo</name>
    <message>
        <source>Idle</source>
        <translation>空闲</translation>
    </message>
    <message>
        <source>Live Video</source>
        <translation>实时视频</translation>
    </message>
    <message>
        <source>Armed</source>
        <translation>待触发</translation>
    </message>
    <message>
        <source>Triggered</source>
        <translation>已触发</translation>
    </message>
    <message>
        <source>Video Review</source>
        <translation>视频回看</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>快照</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>自动保存</translation>
    </message>
    <message>
        <source>Dearming</source>
        <translation>正在退出待触发</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>关机</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>相机信息</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Display Rate:</source>
        <translation>显示速率:</translation>
    </message>
    <message>
        <source>In Group</source>
        <translation>在组中</translation>
    </message>
    <message>
        <source>The camera is in a group.</source>
        <translation>相机属于一个组。</translation>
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
        <translation>触发位置:</translation>
    </message>
    <message>
        <source>Used Buffers:</source>
        <translation>已用缓冲区:</translation>
    </message>
    <message>
        <source>IRIG Locked</source>
        <translation>IRIG 已锁定</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间:</translation>
    </message>
    <message>
        <source>Markers:</source>
        <translation>标记:</translation>
    </message>
    <message>
        <source>Sync:</source>
        <translation>同步:</translation>
    </message>
    <message>
        <source>Time Source:</source>
        <translation>时间源:</translation>
    </message>
    <message>
        <source>Stop streaming video from the camera</source>
        <translation>停止从相机串流视频</translation>
    </message>
    <message>
        <source>Start streaming video from the camera</source>
        <translation>开始从相机串流视频</translation>
    </message>
    <message>
        <source>The Battery is Disconnected</source>
        <translation>电池未连接</translation>
    </message>
    <message>
        <source>Battery Reads %1%</source>
        <translation>电池电量 %1%</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>内部</translation>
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
        <translation>[实时画面]</translation>
    </message>
</context>
<context>
    <name>CameraLogDock</name>
    <message>
        <source>Range</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>Use Days</source>
        <translation>使用天数</translation>
    </message>
    <message>
        <source>Use Dates</source>
        <translation>使用日期</translation>
    </message>
    <message>
        <source>Starting:</source>
        <translation>开始:</translation>
    </message>
    <message>
        <source>Ending:</source>
        <translation>结束:</translation>
    </message>
    <message>
        <source>Sync To Now</source>
        <translation>同步到当前时间</translation>
    </message>
    <message>
        <source>System Log Options</source>
        <translation>系统日志选项</translation>
    </message>
    <message>
        <source>Real-time</source>
        <translation>实时</translation>
    </message>
    <message>
        <source>Check if want real-time log entries to continue to display.</source>
        <translation>勾选后将继续显示实时日志条目。</translation>
    </message>
    <message>
        <source>All Entries</source>
        <translation>所有条目</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>相机</translation>
    </message>
    <message>
        <source>Log Level:</source>
        <translation>日志级别:</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>自动换行</translation>
    </message>
    <message>
        <source>Search Log...</source>
        <translation>搜索日志...</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>保存日志(&amp;S)...</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>系统日志</translation>
    </message>
</context>
<context>
    <name>CameraLogSearchDialog</name>
    <message>
        <source>Find what:</source>
        <translation>查找内容:</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>查找下一个(&amp;F)</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>区分大小写</translation>
    </message>
    <message>
        <source>Find Whole Word</source>
        <translation>全字匹配</translation>
    </message>
    <message>
        <source>Wrap around</source>
        <translation>循环查找</translation>
    </message>
    <message>
        <source>Search Direction</source>
        <translation>搜索方向</translation>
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
        <translation>对话框</translation>
    </message>
</context>
<context>
    <name>CameraLogs</name>
    <message>
        <source>Emergency</source>
        <translation>紧急</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>警报</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>严重</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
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
        <translation>信息</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>系统日志</translation>
    </message>
    <message>
        <source>%1 For %2 [%3]</source>
        <translation>%2 的 %1 [%3]</translation>
    </message>
    <message>
        <source>%1 For %2 [local]</source>
        <translation>%2 的 %1 [本地]</translation>
    </message>
    <message>
        <source>Log Level</source>
        <translation>日志级别</translation>
    </message>
    <message>
        <source>Filter Options</source>
        <translation>筛选选项</translation>
    </message>
    <message>
        <source>Camera Log Search</source>
        <translation>相机日志搜索</translation>
    </message>
    <message>
        <source>Unable to find "%1" in the log.</source>
        <translation>在日志中找不到“%1”。</translation>
    </message>
    <message>
        <source>Please enter a string to find.</source>
        <translation>请输入要查找的字符串。</translation>
    </message>
    <message>
        <source>Factory Save Log Data</source>
        <translation>保存出厂日志数据</translation>
    </message>
    <message>
        <source>Log File (*.log *.txt)</source>
        <translation>日志文件 (*.log *.txt)</translation>
    </message>
    <message>
        <source>Error Opening Log File</source>
        <translation>打开日志文件出错</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>无法打开 %1，错误=%2</translation>
    </message>
</context>
<context>
    <name>CameraMDI</name>
    <message>
        <source>Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you want to Arm the camera?</source>
        <translation>使相机进入待触发状态将导致已采集视频不可恢复地丢失。

确定要使相机进入待触发状态吗？</translation>
    </message>
    <message>
        <source>There are %1 unsaved partitions. Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you wish to ARM the camera?</source>
        <translation>有 %1 个未保存的分区。使相机进入待触发状态将导致已采集视频不可恢复地丢失。

确定要使相机进入待触发 (ARM) 状态吗？</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit Video Capture so you can Review or Save the recording.
  * 'Cancel' to remain in Video Capture, where you can use the Trigger button to run and pause (ROC) or to capture a burst (BROC).
</source>
        <translation>确定要退出视频采集吗？您可以选择: 
  * “是”:退出视频采集，以便回看或保存录制内容。
  * “取消”:留在视频采集中，可使用“触发”按钮运行和暂停 (ROC) 或采集一组连拍 (BROC)。
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to retain the current session,  
  * 'No' to discard the current session, or  
  * 'Cancel' to keep recording.
</source>
        <translation>确定要退出视频采集吗？您可以选择: 
  * “是”:保留当前会话，  
  * “否”:丢弃当前会话，或  
  * “取消”:继续录制。
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit the empty video capture, or  
  * 'Cancel' to keep recording.
</source>
        <translation>确定要退出视频采集吗？您可以选择: 
  * “是”:退出空的视频采集，或  
  * “取消”:继续录制。
</translation>
    </message>
    <message>
        <source>Factory Black Level Calibration</source>
        <translation>出厂黑电平校准</translation>
    </message>
    <message>
        <source>Factory PRNU Calibration</source>
        <translation>出厂 PRNU 校准</translation>
    </message>
    <message>
        <source>Black Level Calibration</source>
        <translation>黑电平校准</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, gray image.&lt;br&gt;2) You are using the lowest 8-bits.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are between 50-75% full scale under sampling conditions.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a factory black level calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>前提条件:&lt;br&gt;1) 相机对准均匀的灰色图像 (平场)。&lt;br&gt;2) 使用低 8 位。&lt;br&gt;3) 光源稳定 (即不是荧光灯！)&lt;br&gt;4) 已确认在采样条件下平均像素值介于满量程的 50-75% 之间。&lt;br&gt;&lt;br&gt;确定要执行出厂黑电平校准吗？&lt;br&gt;这需要关闭并重新打开连接。是否继续？</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, almost saturated image.&lt;br&gt;2) You are using the full bit-depth of your sensor.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are approximately 80% full scale under sampling conditions.&lt;br&gt;5) You have performed a black-frame calibration with the current settings.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a PRNU calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>前提条件:&lt;br&gt;1) 相机对准接近饱和的均匀图像 (平场)。&lt;br&gt;2) 使用传感器的完整位深。&lt;br&gt;3) 光源稳定 (即不是荧光灯！)&lt;br&gt;4) 已确认在采样条件下平均像素值约为满量程的 80%。&lt;br&gt;5) 已使用当前设置执行黑帧校准。&lt;br&gt;&lt;br&gt;确定要执行 PRNU 校准吗？&lt;br&gt;这需要关闭并重新打开连接。是否继续？</translation>
    </message>
    <message>
        <source>Select the RED stack to use for PRNU calibration</source>
        <translation>选择用于 PRNU 校准的红色 (RED) 序列</translation>
    </message>
    <message>
        <source>Select the GREEN stack to use for PRNU calibration</source>
        <translation>选择用于 PRNU 校准的绿色 (GREEN) 序列</translation>
    </message>
    <message>
        <source>Select the BLUE stack to use for PRNU calibration</source>
        <translation>选择用于 PRNU 校准的蓝色 (BLUE) 序列</translation>
    </message>
    <message>
        <source>The PRNU stack list is too long: the camera takes at most %1 bytes.</source>
        <translation>PRNU 序列列表过长:相机最多接受 %1 字节。</translation>
    </message>
    <message>
        <source>Camera is calibrating...please wait.</source>
        <translation>相机正在校准...请稍候。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>The camera refused the command: %1</source>
        <translation>相机拒绝了命令: %1</translation>
    </message>
    <message>
        <source>Unable to lock the camera. Make sure someone else is not already connected.</source>
        <translation>无法锁定相机。请确认没有其他人已连接。</translation>
    </message>
    <message>
        <source>Camera Upgrade</source>
        <translation>相机升级</translation>
    </message>
    <message>
        <source>The camera reports that it failed during it's last upgrade attempt. Please create an upgrade disk using a different SDCard and try again.</source>
        <translation>相机报告上次升级尝试失败。请使用另一张 SD 卡制作升级盘后重试。</translation>
    </message>
    <message>
        <source>Camera Boot Problem</source>
        <translation>相机启动问题</translation>
    </message>
    <message>
        <source>The camera reports that it disconnected from the head unexpectedly. Please verify that the connection is secure before proceeding.</source>
        <translation>相机报告与相机头意外断开。继续之前请确认连接牢固。</translation>
    </message>
    <message>
        <source>The camera reported an error arming the camera.</source>
        <translation>相机在进入待触发状态时报告错误。</translation>
    </message>
    <message>
        <source>The error code is %1 (%2)</source>
        <translation>错误代码为 %1 (%2)</translation>
    </message>
    <message>
        <source>The camera reported an error.</source>
        <translation>相机报告了一个错误。</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to Live View.</source>
        <translation>相机无法切换到实时查看。</translation>
    </message>
    <message>
        <source>The camera was unable to arm the camera.</source>
        <translation>相机无法进入待触发状态。</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to state %1.</source>
        <translation>相机无法切换到状态 %1。</translation>
    </message>
    <message>
        <source>The camera at %1 answered incompletely: it returned %2 of the %3 registers read when it is opened. It does not seem to be a camera Selvane can control.</source>
        <translation>位于 %1 的相机响应不完整:打开时读取的 %3 个寄存器只返回了 %2 个。它似乎不是 Selvane 可以控制的相机。</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>原始元数据下载失败:无法完整传输全部数据。</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>事件标记处理</translation>
    </message>
    <message>
        <source>Searching for event markers...</source>
        <translation>正在搜索事件标记...</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>取消搜索</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>已超过事件标记的最大数量。
请细化条件，或检查硬件设置。</translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>正在加载 CAP 文件</translation>
    </message>
    <message>
        <source>Select A CAP File to Load to the Camera</source>
        <translation>选择要加载到相机的 CAP 文件</translation>
    </message>
    <message>
        <source>CAP Files (*.cap)</source>
        <translation>CAP 文件 (*.cap)</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>源:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>正在加载分区...</translation>
    </message>
    <message>
        <source>The %1 capture was unable to complete.</source>
        <translation>%1 采集未能完成。</translation>
    </message>
    <message>
        <source>%1 was likely cancelled or is in error.</source>
        <translation>%1 可能已取消或出错。</translation>
    </message>
    <message>
        <source>The %1 capture lost access to the storage device.</source>
        <translation>%1 采集失去了对存储设备的访问。</translation>
    </message>
    <message>
        <source>A camera server underflow error condition [%1] occurred, unsaved buffers[%2]</source>
        <translation>发生相机服务器下溢错误 [%1]，未保存的缓冲区 [%2]</translation>
    </message>
    <message>
        <source>Unable to remove leftover recording data:
[</source>
        <translation>无法删除残留的录制数据:
[</translation>
    </message>
    <message>
        <source>The %1 capture was interrupted.</source>
        <translation>%1 采集被中断。</translation>
    </message>
    <message>
        <source>

Partial recording data has been left in folder:
</source>
        <translation>

部分录制数据保留在文件夹中:
</translation>
    </message>
    <message>
        <source>%1 Information</source>
        <translation>%1 信息</translation>
    </message>
    <message>
        <source>

Do you want to delete and clean up the partial %1 recording?</source>
        <translation>

是否删除并清理部分 %1 录制内容？</translation>
    </message>
    <message>
        <source>Unable to remove partial recording data:
%1

The action could not be completed possibly because
another program is accessing the folder.</source>
        <translation>无法删除部分录制数据:
%1

操作未能完成，可能是因为
另一个程序正在访问该文件夹。</translation>
    </message>
    <message>
        <source>An unrecognized %1 status [%2] was returned.</source>
        <translation>返回了无法识别的 %1 状态 [%2]。</translation>
    </message>
    <message>
        <source>Unable to prepare samba file access path.</source>
        <translation>无法准备 Samba 文件访问路径。</translation>
    </message>
    <message>
        <source>No samba file access path found.</source>
        <translation>未找到 Samba 文件访问路径。</translation>
    </message>
    <message>
        <source>Unable to open recording.</source>
        <translation>无法打开录制内容。</translation>
    </message>
    <message>
        <source>Confirm Camera Reboot</source>
        <translation>确认重启相机</translation>
    </message>
    <message>
        <source>Are you sure you want to reboot the camera? Communication will be lost and will need to be reestablished.</source>
        <translation>确定要重启相机吗？通信将中断，需要重新建立连接。</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Confirm Camera Power Down</source>
        <translation>确认相机关机</translation>
    </message>
    <message>
        <source>Are you sure you want to power down the camera? Communication will be lost.</source>
        <translation>确定要关闭相机吗？通信将中断。</translation>
    </message>
    <message>
        <source>Power Down</source>
        <translation>关机</translation>
    </message>
    <message>
        <source>Camera Maintenance</source>
        <translation>相机维护</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the Camera Configuration File</source>
        <translation>选择保存相机配置文件的目录和文件名</translation>
    </message>
    <message>
        <source>Configuration File (*.cfg)</source>
        <translation>配置文件 (*.cfg)</translation>
    </message>
    <message>
        <source>Config File</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>The configuration of the camera [%1] could not be read completely; %2 is incomplete.</source>
        <translation>无法完整读取相机 [%1] 的配置；%2 不完整。</translation>
    </message>
    <message>
        <source>Confirm Load Camera Configuration</source>
        <translation>确认加载相机配置</translation>
    </message>
    <message>
        <source>Are you sure you want to load the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>确定要加载相机配置吗？这需要重启相机，约需 2 分钟。</translation>
    </message>
    <message>
        <source>Select A Configuration File to Load to the Camera</source>
        <translation>选择要加载到相机的配置文件</translation>
    </message>
    <message>
        <source>Configuration Files (*.cfg)</source>
        <translation>配置文件 (*.cfg)</translation>
    </message>
    <message>
        <source>The configuration file is not compatible with this camera [%1]. Cannot update the camera's configuration.</source>
        <translation>配置文件与此相机 [%1] 不兼容。无法更新相机配置。</translation>
    </message>
    <message>
        <source>the file could not be read (%1)</source>
        <translation>无法读取文件 (%1)</translation>
    </message>
    <message>
        <source>Load Configuration</source>
        <translation>加载配置</translation>
    </message>
    <message>
        <source>The configuration could not be loaded into the camera [%1]: %2. The camera's configuration was not changed.</source>
        <translation>无法将配置加载到相机 [%1]: %2。相机配置未更改。</translation>
    </message>
    <message>
        <source>Confirm Reset Camera Configuration</source>
        <translation>确认重置相机配置</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>确定要重置相机配置吗？这需要重启相机，约需 2 分钟。</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>the camera refused a block (%1)</source>
        <translation>相机拒绝了一个数据块 (%1)</translation>
    </message>
    <message>
        <source>the camera did not acknowledge a block</source>
        <translation>相机未确认一个数据块</translation>
    </message>
    <message>
        <source>Errors occurred. Retrying download [%1 of %2].</source>
        <translation>发生错误。正在重试下载 [%1/%2]。</translation>
    </message>
    <message>
        <source>Downloading per-frame metadata</source>
        <translation>正在下载逐帧元数据</translation>
    </message>
    <message>
        <source>Cancel Download</source>
        <translation>取消下载</translation>
    </message>
    <message>
        <source>Camera Network Problem</source>
        <translation>相机网络问题</translation>
    </message>
    <message>
        <source>There were too many network related errors to download the metadata.</source>
        <translation>网络相关错误过多，无法下载元数据。</translation>
    </message>
    <message>
        <source>The camera refused to free a recording (%1).</source>
        <translation>相机拒绝释放录制内容 (%1)。</translation>
    </message>
    <message>
        <source>The camera still holds %1 recordings; freeing all recordings has stopped.</source>
        <translation>相机仍保留 %1 段录制内容；已停止释放所有录制内容。</translation>
    </message>
    <message>
        <source>The camera did not answer while its recordings were being freed.</source>
        <translation>释放录制内容时相机没有响应。</translation>
    </message>
    <message>
        <source>Free Recording</source>
        <translation>释放录制内容</translation>
    </message>
    <message>
        <source>The copy operations failed due to a timeout waiting for frames.</source>
        <translation>等待帧超时，复制操作失败。</translation>
    </message>
    <message>
        <source>&lt;p&gt;The last frame received was frame %1.</source>
        <translation>&lt;p&gt;最后收到的帧是第 %1 帧。</translation>
    </message>
    <message>
        <source>&lt;p&gt;No frames have been received.</source>
        <translation>&lt;p&gt;未收到任何帧。</translation>
    </message>
    <message>
        <source>%1 refused to prepare the capture record (%2).</source>
        <translation>%1 拒绝准备采集记录 (%2)。</translation>
    </message>
    <message>
        <source>%1: the capture record download failed after %2 bytes.</source>
        <translation>%1: 采集记录下载在 %2 字节后失败。</translation>
    </message>
    <message>
        <source>%1 sent a capture record of %2 bytes, not %3.</source>
        <translation>%1 发送的采集记录为 %2 字节，而不是 %3 字节。</translation>
    </message>
    <message>
        <source>%1 did not answer the capture record request.</source>
        <translation>%1 未响应采集记录请求。</translation>
    </message>
    <message>
        <source>%1 did not send the capture record (%2 bytes received).</source>
        <translation>%1 未发送采集记录 (已收到 %2 字节)。</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>截断录制内容</translation>
    </message>
    <message>
        <source>You cannot truncate from frame #%1!</source>
        <translation>无法从第 #%1 帧开始截断！</translation>
    </message>
    <message>
        <source>Truncate erases from (and including) the current frame (#%1) to the end of the recording.

Proceed?</source>
        <translation>截断将删除从当前帧 (#%1，含该帧) 到录制结尾的内容。

是否继续？</translation>
    </message>
    <message>
        <source>%1 did not leave review; the recording was not truncated.</source>
        <translation>%1 未退出回看；录制内容未被截断。</translation>
    </message>
    <message>
        <source>%1 refused to truncate the recording at frame #%2 (%3).</source>
        <translation>%1 拒绝在第 #%2 帧截断录制内容 (%3)。</translation>
    </message>
    <message>
        <source>%1 refused to leave review (%2); the recording was not truncated.</source>
        <translation>%1 拒绝退出回看 (%2)；录制内容未被截断。</translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
You can choose &lt;em&gt;Yes&lt;/em&gt; to free the entire recording or choose &lt;em&gt;Cancel&lt;/em&gt; to keep it. </source>
        <translation>&lt;em&gt;释放&lt;/em&gt;将永久删除录制内容。
选择&lt;em&gt;是&lt;/em&gt;释放整个录制内容，或选择&lt;em&gt;取消&lt;/em&gt;保留它。 </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes&lt;/em&gt; to free the current partition, or &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;释放&lt;/em&gt;将永久删除录制内容。
当前有 %1 个分区包含录制内容。选择&lt;em&gt;是&lt;/em&gt;释放当前分区，选择&lt;em&gt;全部是&lt;/em&gt;释放所有分区，或选择&lt;em&gt;取消&lt;/em&gt;全部保留。 </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;释放&lt;/em&gt;将永久删除录制内容。
当前有 %1 个分区包含录制内容。选择&lt;em&gt;全部是&lt;/em&gt;释放所有分区，或选择&lt;em&gt;取消&lt;/em&gt;全部保留。 </translation>
    </message>
    <message>
        <source>The save could not start: the capture record was not received.</source>
        <translation>无法开始保存:未收到采集记录。</translation>
    </message>
    <message>
        <source>%1 reports that it disconnected from the head unexpectedly.</source>
        <translation>%1 报告与相机头意外断开。</translation>
    </message>
    <message>
        <source>Autosave Settings...</source>
        <translation>自动保存设置...</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>自动保存配置...</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>禁用自动保存</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>启用自动保存</translation>
    </message>
    <message>
        <source>Sync-In Signal Suspended</source>
        <translation>Sync-In 信号已暂停</translation>
    </message>
    <message>
        <source> for </source>
        <translation> 持续 </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Camera Update Package</source>
        <translation>相机更新包</translation>
    </message>
    <message>
        <source>Would you like to download the camera update package?</source>
        <translation>是否下载相机更新包？</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>选择保存更新包的目录</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>The file %1 is too large to be a camera configuration (%2 bytes, at most %3). Cannot update the camera's configuration.</source>
        <translation>文件 %1 过大，不可能是相机配置 (%2 字节，最多 %3)。无法更新相机的配置。</translation>
    </message>
</context>
<context>
    <name>CameraPreferences</name>
    <message>
        <source>Preferences</source>
        <translation>首选项</translation>
    </message>
    <message>
        <source>JPEG Quality:</source>
        <translation>JPEG 质量:</translation>
    </message>
    <message>
        <source>Default Gamma</source>
        <translation>默认伽马</translation>
    </message>
    <message>
        <source>External I/O</source>
        <translation>外部 I/O</translation>
    </message>
    <message>
        <source>Auto-download Metadata</source>
        <translation>自动下载元数据</translation>
    </message>
    <message>
        <source>Auto-playback in Review</source>
        <translation>回看时自动回放</translation>
    </message>
</context>
<context>
    <name>CameraReview</name>
    <message>
        <source>Review Controls</source>
        <translation>回看控制</translation>
    </message>
    <message>
        <source>Total Frames:</source>
        <translation>总帧数:</translation>
    </message>
    <message>
        <source>Start Clip</source>
        <translation>片段开始</translation>
    </message>
    <message>
        <source>Current Frame:</source>
        <translation>当前帧:</translation>
    </message>
    <message>
        <source>End Clip</source>
        <translation>片段结束</translation>
    </message>
    <message>
        <source>Playback Rate:</source>
        <translation>回放速率:</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Add Chart</source>
        <translation>添加图表</translation>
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
        <translation>跳到首帧</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>跳到录制内容的第一帧。</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>跳到末帧</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>跳到录制内容的最后一帧。</translation>
    </message>
    <message>
        <source>Jump To Previous Event</source>
        <translation>跳到上一个事件</translation>
    </message>
    <message>
        <source>Jump to the previous event marker.</source>
        <translation>跳到上一个事件标记。</translation>
    </message>
    <message>
        <source>Jump To Next Event</source>
        <translation>跳到下一个事件</translation>
    </message>
    <message>
        <source>Jump to the next event marker.</source>
        <translation>跳到下一个事件标记。</translation>
    </message>
    <message>
        <source>Time %1 sec</source>
        <translation>时间 %1 秒</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>后退一帧</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>后退一帧。</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>反向播放</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>反向播放视频。</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>暂停/停止</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>暂停/停止视频回放。</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>正向播放</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>播放视频。</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>前进一帧</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>前进一帧。</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>跳到触发</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>跳到触发帧。</translation>
    </message>
    <message>
        <source>Jump To Time</source>
        <translation>跳到时间</translation>
    </message>
    <message>
        <source>Jump to a specific time in the video.</source>
        <translation>跳到视频中的指定时间。</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>截断录制内容</translation>
    </message>
    <message>
        <source>No recording to review</source>
        <translation>没有可回看的录像</translation>
    </message>
</context>
<context>
    <name>CameraTelemetry</name>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Telemetry</source>
        <translation>遥测</translation>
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
        <translation>传感器</translation>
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
        <translation>开始记录</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>导出...</translation>
    </message>
    <message>
        <source>°F</source>
        <translation>°F</translation>
    </message>
    <message>
        <source>Save Log Data</source>
        <translation>保存日志数据</translation>
    </message>
    <message>
        <source>Log File (*.csv *.txt)</source>
        <translation>日志文件 (*.csv *.txt)</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>无法打开 %1，错误=%2</translation>
    </message>
    <message>
        <source>Stop Logging</source>
        <translation>停止记录</translation>
    </message>
    <message>
        <source>Error Opening File</source>
        <translation>打开文件出错</translation>
    </message>
</context>
<context>
    <name>CameraVideo</name>
    <message>
        <source>Add Overlay</source>
        <translation>添加叠加层</translation>
    </message>
    <message>
        <source>Add an overlay object to the image.</source>
        <translation>向图像添加一个叠加层对象。</translation>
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
        <translation>控制面板 - 无相机</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>停靠</translation>
    </message>
</context>
<context>
    <name>CountdownDialog</name>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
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
        <translation>LUT 曲线设置</translation>
    </message>
    <message>
        <source>You are about to overwrite Lookup Table #%1 on the camera. Do you want to continue?</source>
        <translation>您将覆盖相机上的查找表 #%1。是否继续？</translation>
    </message>
    <message>
        <source>LUT File (*.xml)</source>
        <translation>LUT 文件 (*.xml)</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the LUT File</source>
        <translation>选择保存 LUT 文件的目录和文件名</translation>
    </message>
    <message>
        <source>Select A LUT</source>
        <translation>选择 LUT</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝</translation>
    </message>
    <message>
        <source>Destination LUT</source>
        <translation>目标 LUT</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>描述:</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>加载</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>相机报告了一个错误:
%1 (%2)</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>无法打开文件 %1: %2</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>无法读取文件 %1: %2</translation>
    </message>
    <message>
        <source>The file %1 is larger than a LUT file can be (%2 bytes).</source>
        <translation>文件 %1 超过了 LUT 文件可能的大小 (%2 字节)。</translation>
    </message>
    <message>
        <source>The file %1 is not a LUT file: %2</source>
        <translation>文件 %1 不是 LUT 文件: %2</translation>
    </message>
    <message>
        <source>Load LUT File</source>
        <translation>加载 LUT 文件</translation>
    </message>
    <message>
        <source>The file %1 holds no LUT (no lut_info element); no curve was changed.</source>
        <translation>文件 %1 不包含 LUT (没有 lut_info 元素)；未更改任何曲线。</translation>
    </message>
    <message numerus="yes">
        <source>%n knot(s) of %1 lay outside the curve's range (input 0 to 1023, output 0 to 255) and were moved onto its edge.</source>
        <translation>
            <numerusform>%1 中有 %n 个控制点超出曲线范围 (输入 0 至 1023，输出 0 至 255)，已移到范围边缘。</numerusform>
        </translation>
    </message>
    <message>
        <source>Preparing Gamma Curve and Histogram.  Please Wait...</source>
        <translation>正在准备伽马曲线和直方图。  请稍候...</translation>
    </message>
    <message>
        <source>Preparing RGB Curves and Histograms.  Please Wait...</source>
        <translation>正在准备 RGB 曲线和直方图。  请稍候...</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>伽马</translation>
    </message>
</context>
<context>
    <name>DownloadFile</name>
    <message>
        <source>Unable to write the file to the disk: %1</source>
        <translation>无法将文件写入磁盘: %1</translation>
    </message>
</context>
<context>
    <name>ExportDlg</name>
    <message>
        <source>Export Video</source>
        <translation>导出视频</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>开始:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>结束:</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Output File:</source>
        <translation>输出文件:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>参数:</translation>
    </message>
    <message>
        <source>Transcoding Status: Waiting</source>
        <translation>转码状态: 等待中</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Images are split across sub-folders. FFMPEG does not support this.</source>
        <translation>图像分布在多个子文件夹中。FFMPEG 不支持这种情况。</translation>
    </message>
    <message>
        <source>Input file not specified</source>
        <translation>未指定输入文件</translation>
    </message>
    <message>
        <source>Output file not specified</source>
        <translation>未指定输出文件</translation>
    </message>
    <message>
        <source>There already exists a file called %1 in the current directory. Overwrite?</source>
        <translation>当前目录中已存在名为 %1 的文件。是否覆盖？</translation>
    </message>
    <message>
        <source>The file %1 cannot be removed: %2</source>
        <translation>无法删除文件 %1: %2</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the export process?</source>
        <translation>确定要取消导出吗？</translation>
    </message>
    <message>
        <source>Save Video</source>
        <translation>保存视频</translation>
    </message>
    <message>
        <source>Videos (*.avi *.mov *.mp4)</source>
        <translation>视频 (*.avi *.mov *.mp4)</translation>
    </message>
    <message>
        <source>Transcoding Status: Working...</source>
        <translation>转码状态: 正在处理...</translation>
    </message>
    <message>
        <source>Transcoding Status: Successful!</source>
        <translation>转码状态: 成功！</translation>
    </message>
    <message>
        <source>Transcoding Status: Failed!</source>
        <translation>转码状态: 失败！</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 已崩溃。</translation>
    </message>
    <message>
        <source>%1 exited with code %2.</source>
        <translation>%1 已退出，代码 %2。</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>无法启动 %1: %2</translation>
    </message>
</context>
<context>
    <name>ForceIPDialog</name>
    <message>
        <source>Network Configuration</source>
        <translation>网络配置</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>静态</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP 地址:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>子网掩码:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>网关:</translation>
    </message>
    <message>
        <source>MAC Addr:</source>
        <translation>MAC 地址:</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>地址类型:</translation>
    </message>
    <message>
        <source>Invalid Entry</source>
        <translation>无效输入</translation>
    </message>
    <message>
        <source>The MAC address must be six hexadecimal bytes.</source>
        <translation>MAC 地址必须是六个十六进制字节。</translation>
    </message>
</context>
<context>
    <name>FormatDlg</name>
    <message>
        <source>Ext2: Linux only (not compatible with Windows PC or Mac)</source>
        <translation>Ext2: 仅限 Linux (不兼容 Windows PC 或 Mac)</translation>
    </message>
    <message>
        <source>Ext4: Linux only, very fast for CAP files, slow for stacks</source>
        <translation>Ext4: 仅限 Linux，CAP 文件非常快，图像序列较慢</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>格式化介质</translation>
    </message>
    <message>
        <source>Volume Name:</source>
        <translation>卷名:</translation>
    </message>
    <message>
        <source>For example: "Backup" or "Video Files".</source>
        <translation>例如: “Backup”或“Video Files”。</translation>
    </message>
    <message>
        <source>Secure Erase:</source>
        <translation>安全擦除:</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Securely erases the drive, but takes longer.</source>
        <translation>安全擦除驱动器，但耗时更长。</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型:</translation>
    </message>
    <message>
        <source>FAT32: All systems, for small devices (slow)</source>
        <translation>FAT32: 所有系统，适用于小容量设备 (较慢)</translation>
    </message>
    <message>
        <source>NTFS: All systems (read-only on Mac), fastest for stacks</source>
        <translation>NTFS: 所有系统 (在 Mac 上只读)，图像序列最快</translation>
    </message>
    <message>
        <source>exFAT: All systems, slow for stacks</source>
        <translation>exFAT: 所有系统，图像序列较慢</translation>
    </message>
    <message>
        <source>ZLR: Tervik Long Record streaming format only</source>
        <translation>ZLR: 仅限 Tervik Long Record 流格式</translation>
    </message>
    <message>
        <source>FAT32: For use with all systems and small devices</source>
        <translation>FAT32: 适用于所有系统和小容量设备</translation>
    </message>
</context>
<context>
    <name>HistoDock</name>
    <message>
        <source>Histogram</source>
        <translation>直方图</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Hide statistics</source>
        <translation>隐藏统计</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>显示统计</translation>
    </message>
    <message>
        <source>Copy Histogram Data</source>
        <translation>复制直方图数据</translation>
    </message>
    <message>
        <source>Copy Histogram Image</source>
        <translation>复制直方图图像</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Zoom Reset</source>
        <translation>重置缩放</translation>
    </message>
    <message>
        <source>Set Zoom...</source>
        <translation>设置缩放...</translation>
    </message>
    <message>
        <source>Use camera's histogram</source>
        <translation>使用相机的直方图</translation>
    </message>
    <message>
        <source>Use local histogram</source>
        <translation>使用本地直方图</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>停靠</translation>
    </message>
    <message>
        <source>Enter the Scale Factor</source>
        <translation>输入缩放系数</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>缩放:</translation>
    </message>
</context>
<context>
    <name>JournalDialogAsker</name>
    <message>
        <source>The camera at %1 is not known yet.

Its SSH host key (%2) has the fingerprint
%3

Trust this key and connect?</source>
        <translation>位于 %1 的相机尚未登记。

其 SSH 主机密钥 (%2) 的指纹为
%3

信任此密钥并连接？</translation>
    </message>
    <message>
        <source>Camera Host Key</source>
        <translation>相机主机密钥</translation>
    </message>
    <message>
        <source>Camera Login</source>
        <translation>相机登录</translation>
    </message>
    <message>
        <source>Password of %1 on the camera at %2:</source>
        <translation>%1 在位于 %2 的相机上的密码:</translation>
    </message>
</context>
<context>
    <name>JournalLogin</name>
    <message>
        <source>The SSH host key of camera %1 at %2 is not the one on record, so the connection was refused: another device may be posing as the camera.

If the camera's key changed on purpose (new camera software, another camera at this address), remove the old key with

%3

then open System Logs again and accept the new key.</source>
        <translation>位于 %2 的相机 %1 的 SSH 主机密钥与记录的不一致，因此连接已被拒绝:可能有其他设备在冒充该相机。

如果相机的密钥是有意更改的 (新的相机软件，或此地址上换了另一台相机)，请使用以下命令删除旧密钥

%3

然后重新打开系统日志并接受新密钥。</translation>
    </message>
    <message>
        <source>Camera %1 at %2 refused the SSH login: the user name or the password is wrong.

Check the camera account in the preferences.</source>
        <translation>位于 %2 的相机 %1 拒绝了 SSH 登录:用户名或密码错误。

请在首选项中检查相机帐户。</translation>
    </message>
    <message>
        <source>The SSH host key of camera %1 at %2 could not be checked against the known hosts file %3.</source>
        <translation>无法根据已知主机文件 %3 检查位于 %2 的相机 %1 的 SSH 主机密钥。</translation>
    </message>
    <message>
        <source>No SSH connection could be made to camera %1 at %2.</source>
        <translation>无法与位于 %2 的相机 %1 建立 SSH 连接。</translation>
    </message>
    <message>
        <source>The SSH connection to camera %1 at %2 could not be set up.</source>
        <translation>无法设置与位于 %2 的相机 %1 的 SSH 连接。</translation>
    </message>
</context>
<context>
    <name>JumpDialog</name>
    <message>
        <source>Jump To Time</source>
        <translation>跳到时间</translation>
    </message>
    <message>
        <source>&amp;Absolute</source>
        <translation>绝对(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Relative</source>
        <translation>相对(&amp;R)</translation>
    </message>
    <message>
        <source>Pre-trigger</source>
        <translation>触发前</translation>
    </message>
    <message>
        <source>Post-trigger</source>
        <translation>触发后</translation>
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
        <translation>时</translation>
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
        <translation>无法分配 SSH 对象。</translation>
    </message>
    <message>
        <source>Establishing a connection to the remote host failed.</source>
        <translation>与远程主机建立连接失败。</translation>
    </message>
    <message>
        <source>SSH Authentication on the remote host failed.</source>
        <translation>远程主机上的 SSH 身份验证失败。</translation>
    </message>
    <message>
        <source>Remote Host Identification has changed.</source>
        <translation>远程主机标识已更改。</translation>
    </message>
    <message>
        <source>Key verification using your .ssh/known_hosts file failed.</source>
        <translation>使用 .ssh/known_hosts 文件验证密钥失败。</translation>
    </message>
    <message>
        <source>The camera's SSH host key was not accepted.</source>
        <translation>相机的 SSH 主机密钥未被接受。</translation>
    </message>
    <message>
        <source>Unable to open an SSH channel.</source>
        <translation>无法打开 SSH 通道。</translation>
    </message>
</context>
<context>
    <name>KxSaver</name>
    <message>
        <source>Frame %1 has %2 bytes; the packed stream's %3x%4 frames of %5 bits have %6 bytes.</source>
        <translation>第 %1 帧有 %2 字节；打包流中 %3x%4、%5 位的帧应有 %6 字节。</translation>
    </message>
    <message>
        <source>Frame %1 is %2x%3 %4; the packed stream's frames are %5x%6 %7.</source>
        <translation>第 %1 帧为 %2x%3 %4；打包流的帧为 %5x%6 %7。</translation>
    </message>
    <message>
        <source>Retried frame %1 is outside the save (%2 to %3).</source>
        <translation>重试的第 %1 帧不在保存范围 (%2 至 %3) 内。</translation>
    </message>
    <message>
        <source>Unable to process lost frame in stream writer. [%1]</source>
        <translation>流写入器无法处理丢失的帧。[%1]</translation>
    </message>
    <message>
        <source>Writing encoded frame [%1] of [%2] to video.</source>
        <translation>正在将已编码帧 [%1]/[%2] 写入视频。</translation>
    </message>
    <message>
        <source>An error occurred when saving the packed stream: framesAdded[%1] framesEncoded[%2] frameCount[%3]</source>
        <translation>保存打包流时出错: framesAdded[%1] framesEncoded[%2] frameCount[%3]</translation>
    </message>
    <message>
        <source>The disk %1 is full: %2 could not be written.</source>
        <translation>磁盘 %1 已满:无法写入 %2。</translation>
    </message>
    <message>
        <source>JPEG Quality Factor .</source>
        <translation>JPEG 质量系数 .</translation>
    </message>
    <message>
        <source>Frame %1 is not a readable TIFF image.</source>
        <translation>第 %1 帧不是可读的 TIFF 图像。</translation>
    </message>
    <message>
        <source>The packed stream did not accept frame %1.</source>
        <translation>打包流未接受第 %1 帧。</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>错误: %1</translation>
    </message>
    <message>
        <source>Error: %2</source>
        <translation>错误: %2</translation>
    </message>
    <message>
        <source>[Unable To Load Frame Pixmap]</source>
        <translation>[无法加载帧像素图]</translation>
    </message>
    <message>
        <source>[Expected Frame Format: %1 but Frame Received is not in that Format.</source>
        <translation>[预期帧格式: %1，但收到的帧不是该格式。</translation>
    </message>
    <message>
        <source>%2[Frame: %1]</source>
        <translation>%2[帧: %1]</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Recommended review of tvk_video* log to look for any video creation issues.</source>
        <translation>建议检查 tvk_video* 日志，查找视频生成问题。</translation>
    </message>
    <message>
        <source>DATA: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</source>
        <translation>数据: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</translation>
    </message>
    <message>
        <source>JPEG Quality Warning</source>
        <translation>JPEG 质量警告</translation>
    </message>
    <message>
        <source>Cannot create %1, file already exists.</source>
        <translation>无法创建 %1，文件已存在。</translation>
    </message>
    <message>
        <source>Cannot create %1, %2 already exists.</source>
        <translation>无法创建 %1，%2 已存在。</translation>
    </message>
</context>
<context>
    <name>KxUpdater</name>
    <message>
        <source>Updater Progress</source>
        <translation>更新程序进度</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>下载进度</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>无错误</translation>
    </message>
    <message>
        <source>URL is invalid!</source>
        <translation>URL 无效！</translation>
    </message>
    <message>
        <source>Memory allocation error!</source>
        <translation>内存分配错误！</translation>
    </message>
    <message>
        <source>Update error: %1</source>
        <translation>更新错误: %1</translation>
    </message>
    <message>
        <source>the download was incomplete</source>
        <translation>下载不完整</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>无法保存文件 %1: %2。</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>正在下载 %1</translation>
    </message>
    <message>
        <source>The version reply from %1 is longer than %2 bytes.</source>
        <translation>来自 %1 的版本应答超过 %2 字节。</translation>
    </message>
    <message>
        <source>The version reply from %1 announces %2 bytes, more than %3.</source>
        <translation>来自 %1 的版本应答声明了 %2 字节，超过 %3。</translation>
    </message>
    <message>
        <source>The server announced no length for %1.</source>
        <translation>服务器未声明 %1 的长度。</translation>
    </message>
    <message>
        <source>The server announced %1 bytes for %2, more than the %3 a package may have.</source>
        <translation>服务器为 %2 声明了 %1 字节，超过了安装包允许的 %3。</translation>
    </message>
</context>
<context>
    <name>KxZZLRUnderflowDlg</name>
    <message>
        <source>Pyrel LR Error</source>
        <translation>Pyrel LR 错误</translation>
    </message>
    <message>
        <source>Discard Partial Recording</source>
        <translation>丢弃部分录制内容</translation>
    </message>
    <message>
        <source>Complete Partial Recording</source>
        <translation>完成部分录制内容</translation>
    </message>
    <message>
        <source>Saves rest of partial recording.</source>
        <translation>保存部分录制内容的其余部分。</translation>
    </message>
    <message>
        <source>The %1 Drive for the Pyrel LR recording has failed to maintain the data rate required for this capture!</source>
        <translation>用于 Pyrel LR 录制的 %1 驱动器未能维持此次采集所需的数据速率！</translation>
    </message>
    <message>
        <source>Currently %1 recorded 4GB capture buffers are unsaved.</source>
        <translation>当前有 %1 个已录制的 4GB 采集缓冲区未保存。</translation>
    </message>
    <message>
        <source>Release and discard %1 capture buffers</source>
        <translation>释放并丢弃 %1 个采集缓冲区</translation>
    </message>
</context>
<context>
    <name>LineNumberArea</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>切换书签</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>下一个书签</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>上一个书签</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Metadata Display</source>
        <translation>元数据显示</translation>
    </message>
    <message>
        <source> Ready</source>
        <translation> 就绪</translation>
    </message>
    <message>
        <source>Interface adapter was not found</source>
        <translation>未找到接口适配器</translation>
    </message>
    <message>
        <source>Please ensure this device is properly connected to the network interface:

</source>
        <translation>请确保此设备已正确连接到网络接口:

</translation>
    </message>
    <message>
        <source>%1 connecting...</source>
        <translation>正在连接 %1...</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Copyright (C) Tervik. All rights reserved.</source>
        <translation>Copyright (C) Tervik. 保留所有权利。</translation>
    </message>
    <message>
        <source>About Selvane</source>
        <translation>关于 Selvane</translation>
    </message>
    <message>
        <source>Restart Selvane</source>
        <translation>重启 Selvane</translation>
    </message>
    <message>
        <source>Selvane could not restart. Please restart Selvane to apply the change.</source>
        <translation>Selvane 无法重启。请重启 Selvane 以应用更改。</translation>
    </message>
    <message>
        <source>Select A Video File To Open</source>
        <translation>选择要打开的视频文件</translation>
    </message>
    <message>
        <source>Tervik Files (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;All Files (*.*)</source>
        <translation>Tervik 文件 (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>No Tervik Raw drives detected.</source>
        <translation>未检测到 Tervik Raw 驱动器。</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>添加 </translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Changing network parameters may result in the loss of communications with the camera.

Are you sure you want to continue?</source>
        <translation>更改网络参数可能导致与相机的通信中断。

确定要继续吗？</translation>
    </message>
    <message>
        <source>Update Now!</source>
        <translation>立即更新！</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>选择保存更新包的目录</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>覆盖现有文件</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>已存在名为 %1 的文件。是否覆盖？</translation>
    </message>
    <message>
        <source>Run Selvane Updater</source>
        <translation>运行 Selvane 更新程序</translation>
    </message>
    <message>
        <source>Do you want to run the Selvane Updater?</source>
        <translation>是否运行 Selvane 更新程序？</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Selvane 更新</translation>
    </message>
    <message>
        <source>Selvane does not start downloaded programs on this system.

The installer is %1.</source>
        <translation>Selvane 不会在此系统上启动已下载的程序。

安装程序为 %1。</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>保存错误</translation>
    </message>
    <message>
        <source>Unable to determine the amount of space available.&lt;p&gt;Check to make sure your destination still exists and there is sufficient space on the drive.</source>
        <translation>无法确定可用空间。&lt;p&gt;请检查目标位置是否仍然存在，以及驱动器上是否有足够的空间。</translation>
    </message>
    <message>
        <source>Not enough free space on device required:%1 free:%2</source>
        <translation>设备上的可用空间不足，需要:%1 可用:%2</translation>
    </message>
    <message>
        <source>Error: %1

Please check your network connection and ensure a WiFi antenna is connected to the camera if connecting to a wireless network.

Automatically reconnecting in: </source>
        <translation>错误：%1

请检查网络连接；如果连接的是无线网络，请确保相机已接上 WiFi 天线。

自动重新连接倒计时： </translation>
    </message>
    <message>
        <source>Save &amp;Logs to SDCard</source>
        <translation>将日志保存到 SD 卡(&amp;L)</translation>
    </message>
    <message>
        <source>System Logs...</source>
        <translation>系统日志...</translation>
    </message>
    <message>
        <source>Enter Row Offset</source>
        <translation>输入行偏移</translation>
    </message>
    <message>
        <source>Offset [0: automatic]</source>
        <translation>偏移 [0：自动]</translation>
    </message>
    <message>
        <source>Enter Odd-Row Gain</source>
        <translation>输入奇数行增益</translation>
    </message>
    <message>
        <source>Offset [0.0: automatic]</source>
        <translation>偏移 [0.0：自动]</translation>
    </message>
    <message>
        <source>Enter Starting Row</source>
        <translation>输入起始行</translation>
    </message>
    <message>
        <source>Starting Row</source>
        <translation>起始行</translation>
    </message>
</context>
<context>
    <name>MultiCamDock</name>
    <message>
        <source>User Defined Name</source>
        <translation>用户定义名称</translation>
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
        <translation>多相机控制</translation>
    </message>
    <message>
        <source>Synchronize Clip</source>
        <translation>同步片段</translation>
    </message>
    <message>
        <source>Synchronizes active camera clip with all selected cameras.</source>
        <translation>将活动相机的片段与所有选定相机同步。</translation>
    </message>
    <message>
        <source>Save Videos</source>
        <translation>保存视频</translation>
    </message>
    <message>
        <source>Save the groups videos.</source>
        <translation>保存组内视频。</translation>
    </message>
    <message>
        <source>Lock configuration updates</source>
        <translation>锁定配置更新</translation>
    </message>
    <message>
        <source>Jump To First</source>
        <translation>跳到首帧</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>跳到录制内容的第一帧。</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>后退一帧</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>后退一帧。</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>反向播放</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>反向播放视频。</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>暂停/停止</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>暂停/停止视频回放。</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>正向播放</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>播放视频。</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>前进一帧</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>前进一帧。</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>跳到末帧</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>跳到录制内容的最后一帧。</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>跳到触发</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>跳到触发帧。</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove the camera from the list.</source>
        <translation>从列表中移除相机。</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>全部移除</translation>
    </message>
    <message>
        <source>Remove all cameras from the list.</source>
        <translation>从列表中移除所有相机。</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>待触发</translation>
    </message>
    <message>
        <source>Arm all the cameras to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>使所有相机进入待触发状态以开始录制，退出待触发以停止录制，取消触发以撤销触发并返回实时视频。</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
    <message>
        <source>Trigger all the cameras recording will continue until partition finishes.</source>
        <translation>触发所有相机，录制将持续到分区写满为止。</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>实时模式</translation>
    </message>
    <message>
        <source>Switch all the cameras to live mode.</source>
        <translation>将所有相机切换到实时模式。</translation>
    </message>
    <message>
        <source>Add Current</source>
        <translation>添加当前相机</translation>
    </message>
    <message>
        <source>Add the current open camera.</source>
        <translation>添加当前打开的相机。</translation>
    </message>
    <message>
        <source>Add All Open</source>
        <translation>添加所有已打开相机</translation>
    </message>
    <message>
        <source>Add all open cameras.</source>
        <translation>添加所有已打开的相机。</translation>
    </message>
    <message>
        <source>Push Configuration...</source>
        <translation>推送配置...</translation>
    </message>
    <message>
        <source>Select a configuration and send it to all selected cameras.</source>
        <translation>选择一个配置并发送到所有选定相机。</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>回看模式</translation>
    </message>
    <message>
        <source>Switch all the cameras to review mode.</source>
        <translation>将所有相机切换到回看模式。</translation>
    </message>
    <message>
        <source>Save Videos...</source>
        <translation>保存视频...</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>启用自动保存</translation>
    </message>
    <message>
        <source>Enable autosave mode</source>
        <translation>启用自动保存模式</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>添加 </translation>
    </message>
    <message>
        <source>Display Using</source>
        <translation>显示方式</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>停靠</translation>
    </message>
    <message>
        <source>
Unable to fully duplicate clipping range set in %1.
Please verify the clipping range applied to the following camera(s):

</source>
        <translation>
无法完全复制 %1 中设置的片段范围。
请检查以下相机所应用的片段范围:

</translation>
    </message>
    <message>
        <source>active camera</source>
        <translation>活动相机</translation>
    </message>
    <message>
        <source>The cameras of the group are being saved; wait for the save to finish.</source>
        <translation>正在保存组内相机；请等待保存完成。</translation>
    </message>
    <message>
        <source>MultiCamera Save</source>
        <translation>多相机保存</translation>
    </message>
    <message>
        <source>You have selected a mixture of color and monochrome cameras. You will not be able to select DNG as a save type.</source>
        <translation>您同时选择了彩色相机和黑白相机。将无法选择 DNG 作为保存类型。</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>下载路径不能为空！</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>配置错误</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>下载路径 (%1) 不存在。</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>未保存: %1</translation>
    </message>
    <message>
        <source>Save Videos ended early.</source>
        <translation>保存视频提前结束。</translation>
    </message>
    <message>
        <source>Error saving from camera %1</source>
        <translation>从相机 %1 保存时出错</translation>
    </message>
    <message>
        <source>The camera network is not available.</source>
        <translation>相机网络不可用。</translation>
    </message>
    <message>
        <source>The camera has no save engine.</source>
        <translation>相机没有保存引擎。</translation>
    </message>
    <message>
        <source>%1 (the camera cannot save this type)</source>
        <translation>%1 (相机无法保存此类型)</translation>
    </message>
    <message>
        <source>Configuration failed.</source>
        <translation>配置失败。</translation>
    </message>
    <message>
        <source>The camera does not support the range of frames specified [start: %1, end: %2 ]</source>
        <translation>相机不支持指定的帧范围 [开始: %1，结束: %2 ]</translation>
    </message>
</context>
<context>
    <name>PanelCapture</name>
    <message>
        <source>Capture Controls Panel</source>
        <translation>采集控制面板</translation>
    </message>
    <message>
        <source>Capture Settings are disabled while Record Controls Arm-In is enabled</source>
        <translation>录制控制中启用 Arm-In 时，采集设置被禁用</translation>
    </message>
    <message>
        <source>Recording Mode</source>
        <translation>录制模式</translation>
    </message>
    <message>
        <source>Enable/Disable LR mode.</source>
        <translation>启用/禁用 LR 模式。</translation>
    </message>
    <message>
        <source>Enable or disable LR mode on the camera.</source>
        <translation>启用或禁用相机上的 LR 模式。</translation>
    </message>
    <message>
        <source>Image Memory</source>
        <translation>图像内存</translation>
    </message>
    <message>
        <source>Long Record</source>
        <translation>长时录制</translation>
    </message>
    <message>
        <source>Pyrel LR</source>
        <translation>Pyrel LR</translation>
    </message>
    <message>
        <source>LR Capture Mode</source>
        <translation>LR 采集模式</translation>
    </message>
    <message>
        <source>Basic LR Mode</source>
        <translation>LR 基本模式</translation>
    </message>
    <message>
        <source>Basic LR mode captures video directly to the SSD.</source>
        <translation>LR 基本模式将视频直接采集到 SSD。</translation>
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
        <translation>Record On Command 可通过触发开始和停止录制。</translation>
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
        <translation>Burst Record On Command 在每次触发时录制预定数量的帧。</translation>
    </message>
    <message>
        <source>BROC</source>
        <translation>BROC</translation>
    </message>
    <message>
        <source>Burst (frames):</source>
        <translation>连拍 (帧):</translation>
    </message>
    <message>
        <source>BROC length</source>
        <translation>BROC 长度</translation>
    </message>
    <message>
        <source>The number of frames to record in BROC LR mode.</source>
        <translation>BROC LR 模式下要录制的帧数。</translation>
    </message>
    <message>
        <source>Burst (time):</source>
        <translation>连拍 (时间):</translation>
    </message>
    <message>
        <source>0.000</source>
        <translation>0.000</translation>
    </message>
    <message>
        <source>Duration of burst.</source>
        <translation>连拍持续时间。</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Pyrel LR Save Device</source>
        <translation>Pyrel LR 保存设备</translation>
    </message>
    <message>
        <source>Session Recording Capacity</source>
        <translation>会话录制容量</translation>
    </message>
    <message>
        <source>GBytes</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>帧:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间:</translation>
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
        <translation>***可能丢失数据***
退出长时录制模式将永久删除所有长时录制内容。 </translation>
    </message>
    <message>
        <source>It also requires a separate step to reformat the storage device.

</source>
        <translation>此外还需要单独一步重新格式化存储设备。

</translation>
    </message>
    <message>
        <source>Select "OK" to exit Long Recording Mode discarding data.
Select "Cancel" to remain in Long Recording Mode protecting data.</source>
        <translation>选择“确定”退出长时录制模式并丢弃数据。
选择“取消”留在长时录制模式以保护数据。</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
Long Recording Mode will permanently delete the following

</source>
        <translation>***可能丢失数据***
长时录制模式将永久删除以下内容

</translation>
    </message>
    <message>
        <source>- %1: all saved image stacks, videos and capture files.

</source>
        <translation>- %1: 所有已保存的图像序列、视频和采集文件。

</translation>
    </message>
    <message>
        <source>Select "OK" to proceed into Long Recording Mode.
Select "Cancel" to remain in current recording mode protecting data.</source>
        <translation>选择“确定”进入长时录制模式。
选择“取消”留在当前录制模式以保护数据。</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
PyrelLR will permanently delete Image Memory </source>
        <translation>***可能丢失数据***
PyrelLR 将永久删除图像内存 </translation>
    </message>
    <message>
        <source>Select "OK" to proceed into PyrelLR Mode.
Select "Cancel" to remain in image memory mode protecting data.</source>
        <translation>选择“确定”进入 PyrelLR 模式。
选择“取消”留在图像内存模式以保护数据。</translation>
    </message>
    <message>
        <source>Camcorder and LR Burst modes append recordings onto the SSD, but LR Basic mode uses the entire drive.&lt;p&gt;If you change modes, the next recording will overwrite any existing data on the SSD!&lt;p&gt;Are you sure you want to change the mode?</source>
        <translation>摄像机模式和 LR 连拍模式会将录制内容追加到 SSD，而 LR 基本模式使用整个驱动器。&lt;p&gt;如果更改模式，下一次录制将覆盖 SSD 上的所有现有数据！&lt;p&gt;确定要更改模式吗？</translation>
    </message>
    <message>
        <source>Changing the session length will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the session length?</source>
        <translation>更改会话长度将导致所有未保存的视频不可恢复地丢失。&lt;p&gt;确定要更改会话长度吗？</translation>
    </message>
    <message>
        <source>Capture Mode Change</source>
        <translation>采集模式更改</translation>
    </message>
    <message>
        <source>Switching Mode</source>
        <translation>正在切换模式</translation>
    </message>
    <message>
        <source>Unable to switch, camera reports: </source>
        <translation>无法切换，相机报告: </translation>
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
        <translation>SSD %1GB [内部]</translation>
    </message>
    <message>
        <source>SSD %1GB [External]</source>
        <translation>SSD %1GB [外部]</translation>
    </message>
    <message>
        <source> [%1GB] [Internal]</source>
        <translation> [%1GB] [内部]</translation>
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
        <translation>相机报告了一个错误:
%1 (%2)</translation>
    </message>
    <message>
        <source>Save operations have completed.</source>
        <translation>保存操作已完成。</translation>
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
        <translation>正在保存日志文件</translation>
    </message>
    <message>
        <source>Choose a mounted device for the camera's log files first.</source>
        <translation>请先为相机的日志文件选择一个已挂载的设备。</translation>
    </message>
    <message>
        <source>This process can take awhile, and youn
cannot stop it.

If you close this message box,
the operation will continue in the background.</source>
        <translation>此过程可能需要一段时间，
且无法停止。

如果关闭此消息框，
操作将在后台继续。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recording.
</source>
        <translation>- 图像内存: 包含 %1 段未保存的录制内容。
</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recordings.
</source>
        <translation>- 图像内存: 包含 %1 段未保存的录制内容。
</translation>
    </message>
    <message>
        <source>containing %1 unsaved recording.

</source>
        <translation>(包含 %1 段未保存的录制内容)。

</translation>
    </message>
    <message>
        <source>containing %1 unsaved recordings.

</source>
        <translation>(包含 %1 段未保存的录制内容)。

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
        <translation>USB 闪存盘</translation>
    </message>
</context>
<context>
    <name>PanelDisplay</name>
    <message>
        <source>Display Controls Panel</source>
        <translation>显示控制面板</translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation>HDMI:</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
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
        <translation>(ROI 超过 1080P!)</translation>
    </message>
    <message>
        <source>Light and Color Settings</source>
        <translation>光线和颜色设置</translation>
    </message>
    <message>
        <source>Auto White Balance</source>
        <translation>自动白平衡</translation>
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
        <translation>钨丝灯 (3200K)</translation>
    </message>
    <message>
        <source>Fluorescent (4100K)</source>
        <translation>荧光灯 (4100K)</translation>
    </message>
    <message>
        <source>Normal (1:1:1)</source>
        <translation>正常 (1:1:1)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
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
        <translation>对比度:</translation>
    </message>
    <message>
        <source>Gamma:</source>
        <translation>伽马:</translation>
    </message>
    <message>
        <source>Red:</source>
        <translation>红:</translation>
    </message>
    <message>
        <source>Green:</source>
        <translation>绿:</translation>
    </message>
    <message>
        <source>Blue:</source>
        <translation>蓝:</translation>
    </message>
    <message>
        <source>Use Curves</source>
        <translation>使用曲线</translation>
    </message>
    <message>
        <source>Curve not in use</source>
        <translation>未使用曲线</translation>
    </message>
    <message>
        <source>Assistants</source>
        <translation>辅助功能</translation>
    </message>
    <message>
        <source>Colorize Saturated Pixels</source>
        <translation>为饱和像素着色</translation>
    </message>
    <message>
        <source>Pick Color</source>
        <translation>拾取颜色</translation>
    </message>
    <message>
        <source>Focus Assist</source>
        <translation>对焦辅助</translation>
    </message>
    <message>
        <source>Reset Light and Color Settings</source>
        <translation>重置光线和颜色设置</translation>
    </message>
    <message>
        <source>the camera is busy</source>
        <translation>相机忙</translation>
    </message>
    <message>
        <source>no status recorded</source>
        <translation>未记录状态</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>无响应</translation>
    </message>
    <message>
        <source>%1 did not take display register 0x%2: %3</source>
        <translation>%1 未接受显示寄存器 0x%2: %3</translation>
    </message>
    <message>
        <source>No curve selected.</source>
        <translation>未选择曲线。</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>选择颜色</translation>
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
        <translation>镜头控制面板</translation>
    </message>
    <message>
        <source>&lt;No Lens Detected&gt;</source>
        <translation>&lt;未检测到镜头&gt;</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>电源</translation>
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
        <translation>对焦 [AF]:</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>200 mm</source>
        <translation>200 mm</translation>
    </message>
    <message>
        <source>Focus[AF] Adjustment Step</source>
        <translation>对焦[AF]调整步长</translation>
    </message>
    <message>
        <source>Adjusts step amount for each [N] or [F] change to Focus[AF].</source>
        <translation>调整对焦[AF]每次 [N] 或 [F] 变化的步长。</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>变焦:</translation>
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
        <translation>变焦 [EZ]:</translation>
    </message>
    <message>
        <source>Zoom [MZ]:</source>
        <translation>变焦 [MZ]:</translation>
    </message>
    <message>
        <source>Focus [MF]:</source>
        <translation>对焦 [MF]:</translation>
    </message>
    <message>
        <source>Lens control disabled</source>
        <translation>镜头控制已禁用</translation>
    </message>
    <message>
        <source>Acquiring lens information...</source>
        <translation>正在获取镜头信息...</translation>
    </message>
    <message>
        <source>No lens detected</source>
        <translation>未检测到镜头</translation>
    </message>
    <message>
        <source>Waiting for power</source>
        <translation>等待供电</translation>
    </message>
    <message>
        <source>Unknown lens detected</source>
        <translation>检测到未知镜头</translation>
    </message>
</context>
<context>
    <name>PanelRecControls</name>
    <message>
        <source>Recording Controls Panel</source>
        <translation>录制控制面板</translation>
    </message>
    <message>
        <source>Trigger Frame Management %</source>
        <translation>触发帧管理 %</translation>
    </message>
    <message>
        <source>Use Percent</source>
        <translation>使用百分比</translation>
    </message>
    <message>
        <source>Use Frames</source>
        <translation>使用帧数</translation>
    </message>
    <message>
        <source>Before Trigger</source>
        <translation>触发前</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>帧</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>After Trigger</source>
        <translation>触发后</translation>
    </message>
    <message>
        <source>Image Trigger</source>
        <translation>图像触发</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Mark Only</source>
        <translation>仅标记</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>% Change</source>
        <translation>% 变化</translation>
    </message>
    <message>
        <source>% Area</source>
        <translation>% 面积</translation>
    </message>
    <message>
        <source>Reference Frame Interval:</source>
        <translation>参考帧间隔:</translation>
    </message>
    <message>
        <source>Time Trigger</source>
        <translation>定时触发</translation>
    </message>
    <message>
        <source>Hours:</source>
        <translation>小时:</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <translation>分钟:</translation>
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
        <translation>次数:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重新开始</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Enable IRIG</source>
        <translation>启用 IRIG</translation>
    </message>
    <message>
        <source>Use Year</source>
        <translation>使用年份</translation>
    </message>
    <message>
        <source>Trigger In</source>
        <translation>触发输入</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Trigger Out</source>
        <translation>触发输出</translation>
    </message>
    <message>
        <source>Pass Thru</source>
        <translation>直通</translation>
    </message>
    <message>
        <source>Invert Signal</source>
        <translation>反转信号</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation>低电平有效</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>高电平有效</translation>
    </message>
    <message>
        <source>Pulse Width (ms):</source>
        <translation>脉冲宽度 (ms):</translation>
    </message>
    <message>
        <source>Sync In</source>
        <translation>同步输入</translation>
    </message>
    <message>
        <source>Per Frame</source>
        <translation>每帧</translation>
    </message>
    <message>
        <source>Per Second</source>
        <translation>每秒</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>延迟:</translation>
    </message>
    <message>
        <source>Sync-in Pulse Rate:</source>
        <translation>Sync-In 脉冲速率:</translation>
    </message>
    <message>
        <source>Value Goes Here</source>
        <translation>在此输入值</translation>
    </message>
    <message>
        <source>Rate Divisor:</source>
        <translation>速率分频:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate:</source>
        <translation>预期脉冲速率:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate was set too high and has been limited to X</source>
        <translation>预期脉冲速率设置过高，已被限制为 X</translation>
    </message>
    <message>
        <source>(Max: 2500)</source>
        <translation>(最大: 2500)</translation>
    </message>
    <message>
        <source>Sync Out</source>
        <translation>同步输出</translation>
    </message>
    <message>
        <source>Invert Signals</source>
        <translation>反转信号</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>快门</translation>
    </message>
    <message>
        <source>Duty Cycle</source>
        <translation>占空比</translation>
    </message>
    <message>
        <source>Arm In</source>
        <translation>Arm 输入</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>边沿</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>电平</translation>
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
        <translation>丢弃未保存的图像</translation>
    </message>
    <message>
        <source>Arm Out</source>
        <translation>Arm 输出</translation>
    </message>
    <message>
        <source>Pulse Width (ms)</source>
        <translation>脉冲宽度 (ms)</translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation>正在读取...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>已断开...</translation>
    </message>
    <message>
        <source>Enable Failed</source>
        <translation>启用失败</translation>
    </message>
    <message>
        <source>There are no channels available. Please release a channel and try again.</source>
        <translation>没有可用通道。请释放一个通道后重试。</translation>
    </message>
    <message>
        <source>Expected Pulse Rate too high for Maximum Framerate </source>
        <translation>预期脉冲速率对最大帧率而言过高 </translation>
    </message>
    <message>
        <source>Calculated Rate: %1 </source>
        <translation>计算速率: %1 </translation>
    </message>
    <message>
        <source>Maximum Framerate: %1 </source>
        <translation>最大帧率: %1 </translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>No Signal</source>
        <translation>无信号</translation>
    </message>
    <message>
        <source>Trigger In Frames</source>
        <translation>触发 (帧)</translation>
    </message>
    <message>
        <source>Trigger In %</source>
        <translation>触发 (%)</translation>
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
        <translation>触发位置 (%1)</translation>
    </message>
    <message>
        <source>IRIG control (%1)</source>
        <translation>IRIG 控制 (%1)</translation>
    </message>
    <message>
        <source>expected pulse rate (%1)</source>
        <translation>预期脉冲速率 (%1)</translation>
    </message>
    <message>
        <source>frame rate (%1)</source>
        <translation>帧率 (%1)</translation>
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
        <translation>Sync-In 边沿 (%1)</translation>
    </message>
    <message>
        <source>trigger-in edge (%1)</source>
        <translation>触发输入边沿 (%1)</translation>
    </message>
    <message>
        <source>trigger-in control (%1)</source>
        <translation>触发输入控制 (%1)</translation>
    </message>
    <message>
        <source>arm-in control (%1)</source>
        <translation>Arm-In 控制 (%1)</translation>
    </message>
    <message>
        <source>arm-in signal type (%1)</source>
        <translation>Arm-In 信号类型 (%1)</translation>
    </message>
    <message>
        <source>arm-out control (%1)</source>
        <translation>Arm-Out 控制 (%1)</translation>
    </message>
    <message>
        <source>trigger-out control (%1)</source>
        <translation>触发输出控制 (%1)</translation>
    </message>
    <message>
        <source>I/O options (%1)</source>
        <translation>I/O 选项 (%1)</translation>
    </message>
    <message>
        <source>register %1</source>
        <translation>寄存器 %1</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 拒绝了%2 (%3)</translation>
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
        <translation>录制设置面板</translation>
    </message>
    <message>
        <source>ROI Settings</source>
        <translation>ROI 设置</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>The width of the recording, in pixels.</source>
        <translation>录制的宽度，以像素为单位。</translation>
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
        <translation>录制的高度，以像素为单位。</translation>
    </message>
    <message>
        <source>Frame Aspect Ratio:</source>
        <translation>帧宽高比:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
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
        <translation>自动设置</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>居中</translation>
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
        <translation>帧时间</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>帧率 (FPS)</translation>
    </message>
    <message>
        <source>Session Information</source>
        <translation>会话信息</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>帧:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间:</translation>
    </message>
    <message>
        <source>MB/sec</source>
        <translation>MB/秒</translation>
    </message>
    <message>
        <source>Shutter Settings (uSec)</source>
        <translation>快门设置 (µs)</translation>
    </message>
    <message>
        <source>Shutter Speed:</source>
        <translation>快门速度:</translation>
    </message>
    <message>
        <source>Track Window</source>
        <translation>跟踪窗口</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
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
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Bin &amp; Sample</source>
        <translation>合并 &amp; 采样</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <translation>位深</translation>
    </message>
    <message>
        <source>FPN</source>
        <translation>FPN</translation>
    </message>
    <message>
        <source>Fixed Pattern Noise correction</source>
        <translation>固定模式噪声校正</translation>
    </message>
    <message>
        <source>The Fixed Pattern Noise correcction method. A '*' means the camera is uncalibrated.</source>
        <translation>固定模式噪声 (FPN) 校正方法。“*”表示相机未校准。</translation>
    </message>
    <message>
        <source>The bit depth you selected will not work with the currently specified ROI.&lt;p&gt;Are you sure you want to change the bit depth?</source>
        <translation>所选位深无法与当前指定的 ROI 配合使用。&lt;p&gt;确定要更改位深吗？</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>传感器</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>width</source>
        <translation>宽度</translation>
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
        <translation>帧率</translation>
    </message>
    <message>
        <source>shutter speed</source>
        <translation>快门速度</translation>
    </message>
    <message>
        <source>bit depth</source>
        <translation>位深</translation>
    </message>
    <message>
        <source>bin &amp; sample</source>
        <translation>合并 &amp; 采样</translation>
    </message>
    <message>
        <source>low light</source>
        <translation>低照度</translation>
    </message>
    <message>
        <source>low-light shutter speed</source>
        <translation>低照度快门速度</translation>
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
        <translation>帧率</translation>
    </message>
    <message>
        <source>Shutter speed</source>
        <translation>快门速度</translation>
    </message>
    <message>
        <source>Changing the ROI or frame rate will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the ROI or frame rate?</source>
        <translation>更改 ROI 或帧率将导致所有未保存的视频不可恢复地丢失。&lt;p&gt;确定要更改 ROI 或帧率吗？</translation>
    </message>
    <message>
        <source>ROI exceeds 1080P, HDMI disabled!</source>
        <translation>ROI 超过 1080P，HDMI 已禁用！</translation>
    </message>
    <message>
        <source>%1 is busy: no recording setting was written.</source>
        <translation>%1 正忙:未写入任何录制设置。</translation>
    </message>
    <message>
        <source>%1 is busy: the recording settings were not all written.</source>
        <translation>%1 正忙:未写入全部录制设置。</translation>
    </message>
    <message>
        <source>%1 is busy: the %2 was not written.</source>
        <translation>%1 正忙:未写入%2。</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 拒绝了%2 (%3)</translation>
    </message>
    <message>
        <source>%1 did not answer the %2 write three times: the recording settings were not all written.</source>
        <translation>%1 三次未响应%2的写入:未写入全部录制设置。</translation>
    </message>
    <message>
        <source>Time: %1 mSec</source>
        <translation>时间: %1 ms</translation>
    </message>
    <message>
        <source>Exposure tracking is off: place the track window on the region to hold, then check Enable.</source>
        <translation>曝光跟踪已关闭:请将跟踪窗口放在要保持的区域上，然后勾选“启用”。</translation>
    </message>
    <message>
        <source>10 Bits</source>
        <translation>10 位</translation>
    </message>
    <message>
        <source>Upper 8 Bits</source>
        <translation>高 8 位</translation>
    </message>
    <message>
        <source>Middle 8 Bits</source>
        <translation>中 8 位</translation>
    </message>
    <message>
        <source>Lower 8 Bits</source>
        <translation>低 8 位</translation>
    </message>
    <message>
        <source>12 Bits [12:1]</source>
        <translation>12 位 [12:1]</translation>
    </message>
    <message>
        <source>10 Bits [12:3]</source>
        <translation>10 位 [12:3]</translation>
    </message>
    <message>
        <source>8 Bits [12:5]</source>
        <translation>8 位 [12:5]</translation>
    </message>
    <message>
        <source>10 Bits [11:2]</source>
        <translation>10 位 [11:2]</translation>
    </message>
    <message>
        <source>8 Bits [11:4]</source>
        <translation>8 位 [11:4]</translation>
    </message>
    <message>
        <source>10 Bits [10:1]</source>
        <translation>10 位 [10:1]</translation>
    </message>
    <message>
        <source>8 Bits [10:3]</source>
        <translation>8 位 [10:3]</translation>
    </message>
    <message>
        <source>8 Bits [9:2]</source>
        <translation>8 位 [9:2]</translation>
    </message>
    <message>
        <source>8 Bits [8:1]</source>
        <translation>8 位 [8:1]</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>2X Binning</source>
        <translation>2X 像素合并</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>4X 像素合并</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>2X 子采样</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>4X 子采样</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>2X 合并 &amp; 2X 子采样</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4 in steps of %5.</source>
        <translation>不允许 %1 %2:相机接受 %3 至 %4，步长为 %5。</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4.</source>
        <translation>不允许 %1 %2:相机接受 %3 至 %4。</translation>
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
        <translation>元件面温度:</translation>
    </message>
    <message>
        <source>Imager Side Temperature:</source>
        <translation>成像器面温度:</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Register:</source>
        <translation>寄存器:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>值:</translation>
    </message>
    <message>
        <source>Using IP Addr: %1</source>
        <translation>使用的 IP 地址：%1</translation>
    </message>
    <message>
        <source>Register address is empty!</source>
        <translation>寄存器地址为空！</translation>
    </message>
    <message>
        <source>Register value is empty!</source>
        <translation>寄存器值为空！</translation>
    </message>
    <message>
        <source>Register address is not a hexadecimal number of at most 8 digits.</source>
        <translation>寄存器地址不是不超过 8 位的十六进制数。</translation>
    </message>
    <message>
        <source>Register value is not a hexadecimal number of at most 8 digits.</source>
        <translation>寄存器值不是不超过 8 位的十六进制数。</translation>
    </message>
    <message>
        <source>No IP address!</source>
        <translation>没有 IP 地址！</translation>
    </message>
    <message>
        <source>start_read_reg() failed: %1</source>
        <translation>start_read_reg() 失败：%1</translation>
    </message>
    <message>
        <source>start_write_reg() failed: %1</source>
        <translation>start_write_reg() 失败：%1</translation>
    </message>
    <message>
        <source>Write of register 0x%1 got no answer.</source>
        <translation>写入寄存器 0x%1 没有应答。</translation>
    </message>
    <message>
        <source>Write error = %1</source>
        <translation>写入错误 = %1</translation>
    </message>
    <message>
        <source>Write completed successfully!</source>
        <translation>写入成功完成！</translation>
    </message>
    <message>
        <source>Read of register 0x%1 failed.</source>
        <translation>读取寄存器 0x%1 失败。</translation>
    </message>
    <message>
        <source>The reply holds no value.</source>
        <translation>应答中没有值。</translation>
    </message>
    <message>
        <source>Read completed; the value typed meanwhile was kept.</source>
        <translation>读取完成；保留了期间输入的值。</translation>
    </message>
    <message>
        <source>Read completed successfully!</source>
        <translation>读取成功完成！</translation>
    </message>
</context>
<context>
    <name>PlaybackCap</name>
    <message>
        <source>CapId:%1 Unverified</source>
        <translation>CapId:%1 未验证</translation>
    </message>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>正在累积元数据...</translation>
    </message>
    <message>
        <source>CAP File</source>
        <translation>CAP 文件</translation>
    </message>
    <message>
        <source>No images were found in the CAP file: %1</source>
        <translation>在 CAP 文件中未找到图像: %1</translation>
    </message>
</context>
<context>
    <name>PlaybackMDI</name>
    <message>
        <source>Cannot find file '%1'.</source>
        <translation>找不到文件“%1”。</translation>
    </message>
    <message>
        <source>The video '%1' is incomplete and cannot be opened.</source>
        <translation>视频“%1”不完整，无法打开。</translation>
    </message>
    <message>
        <source>File '%1' is not supported.</source>
        <translation>不支持文件“%1”。</translation>
    </message>
    <message>
        <source>Unable to validate the video file %1</source>
        <translation>无法验证视频文件 %1</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>事件标记处理</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>取消搜索</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>已超过事件标记的最大数量。
请细化条件，或检查硬件设置。</translation>
    </message>
    <message>
        <source>Unable to save without partition metadata.</source>
        <translation>没有分区元数据，无法保存。</translation>
    </message>
    <message>
        <source>Unable to save during playback</source>
        <translation>回放期间无法保存</translation>
    </message>
    <message>
        <source>Saving </source>
        <translation>正在保存 </translation>
    </message>
    <message>
        <source> Video</source>
        <translation> 视频</translation>
    </message>
    <message>
        <source>Frame read error.</source>
        <translation>帧读取错误。</translation>
    </message>
    <message>
        <source>Frame transcoding error.</source>
        <translation>帧转码错误。</translation>
    </message>
    <message>
        <source>Save to stream error.</source>
        <translation>保存到流时出错。</translation>
    </message>
    <message>
        <source>Saving error has occurred </source>
        <translation>保存时发生错误 </translation>
    </message>
    <message>
        <source>[frame=%1 %2]</source>
        <translation>[帧=%1 %2]</translation>
    </message>
    <message>
        <source>Loading image:</source>
        <translation>正在加载图像:</translation>
    </message>
    <message>
        <source>Reading image:</source>
        <translation>正在读取图像:</translation>
    </message>
    <message>
        <source>Preparation to read frame failed.</source>
        <translation>准备读取帧失败。</translation>
    </message>
    <message>
        <source>Frame image loading error.</source>
        <translation>帧图像加载错误。</translation>
    </message>
    <message>
        <source>Error Saving File</source>
        <translation>保存文件出错</translation>
    </message>
</context>
<context>
    <name>PlaybackMetaInfo</name>
    <message>
        <source>Meta Info</source>
        <translation>元信息</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>No per frame metadata</source>
        <translation>无逐帧元数据</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>内部</translation>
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
        <translation>时间:%1 标记:%2%3%4%5%6%7 IRIG:%8 同步:%9 时间:%10</translation>
    </message>
</context>
<context>
    <name>PlaybackRawMDI</name>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>正在累积元数据...</translation>
    </message>
</context>
<context>
    <name>PollDlg</name>
    <message>
        <source>Polling Period</source>
        <translation>轮询周期</translation>
    </message>
    <message>
        <source>Specify polling period [sec]:</source>
        <translation>指定轮询周期 [秒]:</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please check external I/O connections and configuration.</source>
        <translation>请检查外部 I/O 连接和配置。</translation>
    </message>
</context>
<context>
    <name>RestartConfirmDlg</name>
    <message>
        <source>Restart Selvane?</source>
        <translation>重启 Selvane？</translation>
    </message>
    <message>
        <source>Restart Selvane to apply UI changes?</source>
        <translation>重启 Selvane 以应用界面更改？</translation>
    </message>
</context>
<context>
    <name>SVPanelWidget</name>
    <message>
        <source>no answer</source>
        <translation>无响应</translation>
    </message>
    <message>
        <source>%1 refused register 0x%2: %3</source>
        <translation>%1 拒绝了寄存器 0x%2: %3</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>Save Video</source>
        <translation>保存视频</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>保存到:</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>设备(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>路径(&amp;P)</translation>
    </message>
    <message>
        <source>..</source>
        <translation>..</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>使用相机名称</translation>
    </message>
    <message>
        <source>Merge Overlays</source>
        <translation>合并叠加层</translation>
    </message>
    <message>
        <source>Create:</source>
        <translation>创建:</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>Save metadata as XML</source>
        <translation>将元数据保存为 XML</translation>
    </message>
    <message>
        <source>CFG</source>
        <translation>CFG</translation>
    </message>
    <message>
        <source>Save Xcitex configuration</source>
        <translation>保存 Xcitex 配置</translation>
    </message>
    <message>
        <source>PM</source>
        <translation>PM</translation>
    </message>
    <message>
        <source>Save Per-frame Metadata</source>
        <translation>保存逐帧元数据</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>使用标签</translation>
    </message>
    <message>
        <source>Add Comment</source>
        <translation>添加注释</translation>
    </message>
    <message>
        <source>Use Camera's Clip Range</source>
        <translation>使用相机的片段范围</translation>
    </message>
    <message>
        <source>Use the clip range specific to each camera in the group.</source>
        <translation>使用组中每台相机各自的片段范围。</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>开始:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>结束:</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>保存类型:</translation>
    </message>
    <message>
        <source>fps</source>
        <translation>fps</translation>
    </message>
    <message>
        <source>Save Options</source>
        <translation>保存选项</translation>
    </message>
    <message>
        <source>Image Format:</source>
        <translation>图像格式:</translation>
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
        <translation>JPEG 质量:</translation>
    </message>
    <message>
        <source>Raw (unprocessed)</source>
        <translation>Raw (未处理)</translation>
    </message>
    <message>
        <source>H.264 Options</source>
        <translation>H.264 选项</translation>
    </message>
    <message>
        <source>Frame Quality:</source>
        <translation>帧质量:</translation>
    </message>
    <message>
        <source>Selects frame quality of h.264 encoded video.</source>
        <translation>选择 H.264 编码视频的帧质量。</translation>
    </message>
    <message>
        <source>Compression Speed: </source>
        <translation>压缩速度: </translation>
    </message>
    <message>
        <source>Selects compression speed for h.264 encoder.</source>
        <translation>选择 H.264 编码器的压缩速度。</translation>
    </message>
    <message>
        <source>Super Fast</source>
        <translation>超快</translation>
    </message>
    <message>
        <source>Use All Key Frames</source>
        <translation>全部使用关键帧</translation>
    </message>
    <message>
        <source>If enabled makes every frame a keyframe.</source>
        <translation>启用后，每一帧都成为关键帧。</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>禁用自动保存</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>完整路径: </translation>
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
        <translation>CAP (分区)</translation>
    </message>
    <message>
        <source>DUZ Packed</source>
        <translation>DUZ 打包</translation>
    </message>
    <message>
        <source>Autosave Settings</source>
        <translation>自动保存设置</translation>
    </message>
    <message>
        <source> (%1 cameras selected)</source>
        <translation> (已选择 %1 台相机)</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>选择保存文件的目录</translation>
    </message>
    <message>
        <source>Please enter the full path of the folder to save to.</source>
        <translation>请输入要保存到的文件夹的完整路径。</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 不是文件夹。</translation>
    </message>
    <message>
        <source>Unable to create the folder %1.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>Save Folder</source>
        <translation>保存文件夹</translation>
    </message>
    <message>
        <source>Full Comment(inside quotes): "%1"</source>
        <translation>完整注释 (引号内): "%1"</translation>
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
        <translation>USB 闪存盘</translation>
    </message>
</context>
<context>
    <name>SaveSnapshot</name>
    <message>
        <source>Save Snapshot</source>
        <translation>保存快照</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>保存到:</translation>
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
        <translation>路径(&amp;P)</translation>
    </message>
    <message>
        <source>Camera Options</source>
        <translation>相机选项</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>使用相机名称</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>使用标签</translation>
    </message>
    <message>
        <source>The error code is: %1 (%2)</source>
        <translation>错误代码: %1 (%2)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot.</source>
        <translation>无法保存快照。</translation>
    </message>
    <message>
        <source>Select A Directory and Filename to save the snapshot image.</source>
        <translation>选择保存快照图像的目录和文件名。</translation>
    </message>
    <message>
        <source>Images (*.jpg)</source>
        <translation>图像 (*.jpg)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot to '%1'.</source>
        <translation>无法将快照保存到“%1”。</translation>
    </message>
</context>
<context>
    <name>SaveVideo</name>
    <message>
        <source>The camera did not report the size of its recording, so the CAP file cannot be sized.</source>
        <translation>相机未报告其录制内容的大小，因此无法确定 CAP 文件的大小。</translation>
    </message>
    <message>
        <source>Autosave operations</source>
        <translation>自动保存操作</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>下载路径不能为空！</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>配置错误</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>下载路径 (%1) 不存在。</translation>
    </message>
    <message>
        <source>Did the camera go offline?  Autosave configuration must be reset.
After you hit [Ok] %1you be presented with Autosave Setup.</source>
        <translation>相机是否已离线？必须重置自动保存配置。
按下 [Ok] 后，%1将显示自动保存配置。</translation>
    </message>
    <message>
        <source>Autosave will disable on camera and </source>
        <translation>相机上的自动保存将被禁用，并且 </translation>
    </message>
    <message>
        <source>Autosave configuration reset because record information changed:
%1%2%3%4</source>
        <translation>由于录制信息已更改，自动保存配置已重置:
%1%2%3%4</translation>
    </message>
    <message>
        <source>
Frame Width[%1] was changed to [%2]</source>
        <translation>
帧宽度 [%1] 已更改为 [%2]</translation>
    </message>
    <message>
        <source>
Frame Height[%1] was changed to [%2]</source>
        <translation>
帧高度 [%1] 已更改为 [%2]</translation>
    </message>
    <message>
        <source>
Frame Bit Depth was modified</source>
        <translation>
帧位深已修改</translation>
    </message>
    <message>
        <source>
Partition Size was modified</source>
        <translation>
分区大小已修改</translation>
    </message>
    <message>
        <source>%1 Save Request</source>
        <translation>%1 保存请求</translation>
    </message>
    <message>
        <source>Access is denied, a save request is already pending.</source>
        <translation>访问被拒绝，已有一个保存请求待处理。</translation>
    </message>
    <message>
        <source>Unable to complete the save request at this time.</source>
        <translation>当前无法完成保存请求。</translation>
    </message>
    <message>
        <source>%1 has denied access for the save operation requested.</source>
        <translation>%1 拒绝了所请求保存操作的访问。</translation>
    </message>
    <message>
        <source>%1 save request has failed, status received[%2]</source>
        <translation>%1 保存请求失败，收到的状态 [%2]</translation>
    </message>
    <message>
        <source>The camera reported an error saving the video to it's media. The error code is %1 (%2)</source>
        <translation>相机将视频保存到其介质时报告错误。错误代码为 %1 (%2)</translation>
    </message>
    <message>
        <source>Camera Error</source>
        <translation>相机错误</translation>
    </message>
    <message>
        <source> - Saving Files</source>
        <translation> - 正在保存文件</translation>
    </message>
    <message>
        <source>Please wait for final encoding pass to complete.</source>
        <translation>请等待最后一遍编码完成。</translation>
    </message>
    <message>
        <source>Saved [%1] frames of [%2]</source>
        <translation>已保存 [%1]/[%2] 帧</translation>
    </message>
    <message>
        <source>Frames saved [%1]</source>
        <translation>已保存帧数 [%1]</translation>
    </message>
    <message>
        <source>The setup operation failed. Error: %1 [%2]</source>
        <translation>设置操作失败。错误: %1 [%2]</translation>
    </message>
    <message>
        <source>Save Setup Failed</source>
        <translation>保存设置失败</translation>
    </message>
    <message>
        <source>%1 Saving</source>
        <translation>%1 正在保存</translation>
    </message>
    <message>
        <source>The storage device could not keep up with image recording bandwidth. Unable to set up a recovery operation at this time.</source>
        <translation>存储设备跟不上图像录制带宽。当前无法设置恢复操作。</translation>
    </message>
    <message>
        <source>Asking %1 to complete partial recording on %2.</source>
        <translation>正在请求 %1 完成 %2 上的部分录制内容。</translation>
    </message>
    <message>
        <source>%1 Discarded Partial Recording</source>
        <translation>%1 已丢弃部分录制内容</translation>
    </message>
    <message>
        <source>Camera %1 been asked to delete any partial recordings.</source>
        <translation>已请求相机 %1 删除所有部分录制内容。</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>The camera is unable to complete partial recording. [GEV_STATUS: %1]</source>
        <translation>相机无法完成部分录制内容。[GEV_STATUS: %1]</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>原始元数据下载失败:无法完整传输全部数据。</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>there is 1 capture buffer to process.</source>
        <translation>有 1 个采集缓冲区待处理。</translation>
    </message>
    <message>
        <source>there are %1 capture buffers to process.</source>
        <translation>有 %1 个采集缓冲区待处理。</translation>
    </message>
    <message>
        <source>Completing partial recording, %1</source>
        <translation>正在完成部分录制内容，%1</translation>
    </message>
    <message>
        <source>The metadata file could not be written: %1</source>
        <translation>无法写入元数据文件: %1</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>保存错误</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>目标文件夹不支持大文件（大于 4GB）。</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>相机</translation>
    </message>
</context>
<context>
    <name>SelectDevice</name>
    <message>
        <source>Please select a device</source>
        <translation>请选择一个设备</translation>
    </message>
    <message>
        <source>Waiting for camera to respond...</source>
        <translation>正在等待相机响应...</translation>
    </message>
    <message>
        <source>Available Devices:</source>
        <translation>可用设备:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>路径...</translation>
    </message>
    <message>
        <source>Asking system for available devices...</source>
        <translation>正在向系统查询可用设备...</translation>
    </message>
    <message>
        <source>No device is available for use.
Make sure all connected devices are formatted.</source>
        <translation>没有可用的设备。
请确保所有已连接的设备都已格式化。</translation>
    </message>
    <message>
        <source>There are available devices for use.</source>
        <translation>有可用的设备。</translation>
    </message>
</context>
<context>
    <name>SelectDrive</name>
    <message>
        <source>Select Tervik Raw Drive</source>
        <translation>选择 Tervik Raw 驱动器</translation>
    </message>
    <message>
        <source>Drive Path</source>
        <translation>驱动器路径</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>相机名称</translation>
    </message>
</context>
<context>
    <name>SelectFolder</name>
    <message>
        <source>Select folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>相机报告了一个错误:
%1 (%2)</translation>
    </message>
    <message>
        <source>An error has occurred.</source>
        <translation>发生错误。</translation>
    </message>
    <message>
        <source>The camera's folder listing is %1 bytes long; listings longer than %2 bytes are not read.</source>
        <translation>相机的文件夹列表长 %1 字节；超过 %2 字节的列表不会读取。</translation>
    </message>
</context>
<context>
    <name>SelectItemDlg</name>
    <message>
        <source>Select Overlay Items</source>
        <translation>选择叠加项目</translation>
    </message>
    <message>
        <source>Available items:</source>
        <translation>可用项目:</translation>
    </message>
    <message>
        <source>Visible Items (in order):</source>
        <translation>可见项目 (按顺序):</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>添加 -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- 移除</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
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
        <translation>输入相对时间的基准帧:</translation>
    </message>
    <message>
        <source>Custom Text:</source>
        <translation>自定义文本:</translation>
    </message>
    <message>
        <source> [Range %1 to %2]:</source>
        <translation> [范围 %1 到 %2]：</translation>
    </message>
</context>
<context>
    <name>ShowColumnsDialog</name>
    <message>
        <source>Show Columns</source>
        <translation>显示列</translation>
    </message>
    <message>
        <source>Available columns:</source>
        <translation>可用列:</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>添加 -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- 移除</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Show columns (in order):</source>
        <translation>显示的列 (按顺序):</translation>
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
        <translation>时间和日期</translation>
    </message>
    <message>
        <source>Time Zone Settings</source>
        <translation>时区设置</translation>
    </message>
    <message>
        <source>Time Zone:</source>
        <translation>时区:</translation>
    </message>
    <message>
        <source>Has daylight time?</source>
        <translation>有夏令时？</translation>
    </message>
    <message>
        <source>Is daylight time?</source>
        <translation>是否处于夏令时？</translation>
    </message>
    <message>
        <source>Has transitions?</source>
        <translation>有时间转换？</translation>
    </message>
    <message>
        <source>NTP Server</source>
        <translation>NTP 服务器</translation>
    </message>
    <message>
        <source>Enable NTP</source>
        <translation>启用 NTP</translation>
    </message>
    <message>
        <source>Server URL:</source>
        <translation>服务器 URL:</translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation>当前时间:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Description:&lt;/b&gt; </source>
        <translation>&lt;b&gt;描述:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Country:&lt;/b&gt; </source>
        <translation>&lt;b&gt;国家/地区:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;UTC Offset:&lt;/b&gt; </source>
        <translation>&lt;b&gt;UTC 偏移:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; none</source>
        <translation>&lt;b&gt;下次转换:&lt;/b&gt; 无</translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;下次转换:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>The time server name is %1 bytes long in UTF-8; the camera keeps at most %2 bytes.</source>
        <translation>时间服务器名称按 UTF-8 为 %1 字节；相机最多保存 %2 字节。</translation>
    </message>
    <message>
        <source>The time zone text "%1" is %2 bytes long in UTF-8; the camera keeps at most %3 bytes.</source>
        <translation>时区文本“%1”按 UTF-8 为 %2 字节；相机最多保存 %3 字节。</translation>
    </message>
    <message>
        <source>%1 %2 is not a time in the time zone %3 (a daylight-saving change skips it, or no zone is selected). Please enter a valid date and time.</source>
        <translation>%1 %2 不是时区 %3 中的有效时间 (夏令时转换会跳过该时间，或未选择时区)。请输入有效的日期和时间。</translation>
    </message>
</context>
<context>
    <name>UdpEndpoint</name>
    <message>
        <source>Unable to set the stream socket receive buffer size which increased the potential for lost messages</source>
        <translation>无法设置流套接字接收缓冲区大小，这会增加消息丢失的可能性</translation>
    </message>
</context>
<context>
    <name>UpdateStatus</name>
    <message>
        <source>Update Status</source>
        <translation>更新状态</translation>
    </message>
    <message>
        <source>Update Status [%1]</source>
        <translation>更新状态 [%1]</translation>
    </message>
    <message>
        <source>Update Status [local]</source>
        <translation>更新状态 [本地]</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed (exit status %1).</source>
        <translation>无法跟踪相机的更新日志（退出状态 %1）。</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed: %1</source>
        <translation>无法跟踪相机的更新日志：%1</translation>
    </message>
</context>
<context>
    <name>UserPreferences</name>
    <message>
        <source>User Preferences</source>
        <translation>用户首选项</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Enable Statistics</source>
        <translation>启用统计</translation>
    </message>
    <message>
        <source>Enable Multi-Camera Control</source>
        <translation>启用多相机控制</translation>
    </message>
    <message>
        <source>Enable AutoConnect</source>
        <translation>启用自动连接</translation>
    </message>
    <message>
        <source>Enable Factory Menu</source>
        <translation>启用出厂菜单</translation>
    </message>
    <message>
        <source>Enable Touch Mode</source>
        <translation>启用触摸模式</translation>
    </message>
    <message>
        <source>Logging Level:</source>
        <translation>日志级别:</translation>
    </message>
    <message>
        <source>PuTTY:</source>
        <translation>PuTTY:</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>网络设置</translation>
    </message>
    <message>
        <source>Memory Buffers:</source>
        <translation>内存缓冲区:</translation>
    </message>
    <message>
        <source>Backoff Threshold:</source>
        <translation>退避阈值:</translation>
    </message>
    <message>
        <source>Packet Delay (uSec):</source>
        <translation>数据包延迟 (µs):</translation>
    </message>
    <message>
        <source>Network Interface</source>
        <translation>网络接口</translation>
    </message>
    <message>
        <source>Default Credentials</source>
        <translation>默认凭据</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>用户名:</translation>
    </message>
    <message>
        <source>Workgroup:</source>
        <translation>工作组:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>显示密码</translation>
    </message>
    <message>
        <source>Automatic Check for Updates</source>
        <translation>自动检查更新</translation>
    </message>
    <message>
        <source>Automatically runs a scheduled check for updates on a time interval basis. The automatic check for updates will be performed at the scheduled date, or the next startup following it.</source>
        <translation>按时间间隔自动执行计划的更新检查。自动检查将在计划日期执行，或在该日期之后的下一次启动时执行。</translation>
    </message>
    <message>
        <source>Check interval basis:</source>
        <translation>检查间隔:</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>每周</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>每月</translation>
    </message>
    <message>
        <source>Next check date:</source>
        <translation>下次检查日期:</translation>
    </message>
    <message>
        <source>Last check date:</source>
        <translation>上次检查日期:</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>立即检查</translation>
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
        <translation>下载更新</translation>
    </message>
    <message>
        <source>Selvane: None available</source>
        <translation>Selvane: 无可用更新</translation>
    </message>
    <message>
        <source>JQ/WD: None available</source>
        <translation>JQ/WD: 无可用更新</translation>
    </message>
    <message>
        <source>PX: None available</source>
        <translation>PX: 无可用更新</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to update and where you want to save the package. &lt;/p&gt;&lt;p&gt;Press the Download button to retrieve the selected packages.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;选择要更新的项目以及更新包的保存位置。 &lt;/p&gt;&lt;p&gt;按“下载”按钮获取所选的更新包。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Package To:</source>
        <translation>更新包保存到:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>PuTTY Path</source>
        <translation>PuTTY 路径</translation>
    </message>
    <message>
        <source>Files (*)</source>
        <translation>文件 (*)</translation>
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
        <translation>正在检查...</translation>
    </message>
    <message>
        <source>Check in progress...[%1]</source>
        <translation>正在检查...[%1]</translation>
    </message>
    <message>
        <source>Update check failed [err=%1]</source>
        <translation>更新检查失败 [err=%1]</translation>
    </message>
    <message>
        <source>Check complete...</source>
        <translation>检查完成...</translation>
    </message>
    <message>
        <source>Check complete...[%1]</source>
        <translation>检查完成...[%1]</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>没有可用更新</translation>
    </message>
    <message>
        <source>No updates available[%1]</source>
        <translation>没有可用更新[%1]</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>选择保存更新包的目录</translation>
    </message>
    <message>
        <source>Required Parameter Missing</source>
        <translation>缺少必需参数</translation>
    </message>
    <message>
        <source>Where do you want to save the package to?</source>
        <translation>要将更新包保存到哪里？</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>覆盖现有文件</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>已存在名为 %1 的文件。是否覆盖？</translation>
    </message>
    <message>
        <source>WK/JQ Update</source>
        <translation>WK/JQ 更新</translation>
    </message>
    <message>
        <source>Would you like to build the SDCard now?</source>
        <translation>是否立即制作 SD 卡？</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Selvane 更新</translation>
    </message>
    <message>
        <source>Would you like to start the update now?</source>
        <translation>是否立即开始更新？</translation>
    </message>
    <message>
        <source>Download of %1 failed [err=%2]</source>
        <translation>%1 下载失败 [err=%2]</translation>
    </message>
</context>
<context>
    <name>WhiteBalDlg</name>
    <message>
        <source>Set Custom White Balance</source>
        <translation>设置自定义白平衡</translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation>显示直方图</translation>
    </message>
</context>
<context>
    <name>WifiConfig</name>
    <message>
        <source>WIFI Configuration</source>
        <translation>Wi-Fi 配置</translation>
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
        <translation>开放</translation>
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
        <translation>密码:</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>静态</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>地址类型:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP 地址:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>子网掩码:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>网关:</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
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
        <translation>网络名称过长:相机最多接受 %1 字节 (UTF-8)。</translation>
    </message>
    <message>
        <source>The password is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>密码过长:相机最多接受 %1 字节 (UTF-8)。</translation>
    </message>
</context>
<context>
    <name>WifiScan</name>
    <message>
        <source>WIFI Scan Results</source>
        <translation>Wi-Fi 扫描结果</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>WIFI Scanner</source>
        <translation>Wi-Fi 扫描器</translation>
    </message>
    <message>
        <source>Unable to perform a WIFI scan at this time.</source>
        <translation>当前无法执行 Wi-Fi 扫描。</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开放</translation>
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
        <translation>[无结果]</translation>
    </message>
</context>
<context>
    <name>control_panel</name>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>控制面板 - 无相机</translation>
    </message>
    <message>
        <source>Capture Settings</source>
        <translation>采集设置</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>录制设置</translation>
    </message>
    <message>
        <source>Record Controls</source>
        <translation>录制控制</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>显示设置</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>镜头控制</translation>
    </message>
</context>
<context>
    <name>eventFilterDlg</name>
    <message>
        <source>Event Marker Control</source>
        <translation>事件标记控制</translation>
    </message>
    <message>
        <source>Event Markers Enable</source>
        <translation>启用事件标记</translation>
    </message>
    <message>
        <source>I/O Graph Display</source>
        <translation>I/O 图表显示</translation>
    </message>
    <message>
        <source>Logical Operation</source>
        <translation>逻辑运算</translation>
    </message>
    <message>
        <source>And</source>
        <translation>与</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>或</translation>
    </message>
    <message>
        <source>Rec
Start</source>
        <translation>录制
开始</translation>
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
        <translation>红</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝</translation>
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
        <translation>总和:</translation>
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
        <translation>加载 CAP 文件时出错。
请检查 CAP 文件与所连接相机之间是否存在传感器不兼容。</translation>
    </message>
    <message>
        <source>The camera refused the write of register 0x%1 (status 0x%2).</source>
        <translation>相机拒绝写入寄存器 0x%1 (状态 0x%2)。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>kxOverlay</name>
    <message>
        <source>Select An Image to Load</source>
        <translation>选择要加载的图像</translation>
    </message>
    <message>
        <source>Image File (*.bmp *.jpg *.png *.tif)</source>
        <translation>图像文件 (*.bmp *.jpg *.png *.tif)</translation>
    </message>
</context>
<context>
    <name>kxPlainTextEdit</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>切换书签</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>下一个书签</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>上一个书签</translation>
    </message>
</context>
<context>
    <name>kxProgBar</name>
    <message>
        <source>Progress Bar</source>
        <translation>进度条</translation>
    </message>
</context>
<context>
    <name>kxProgressDialog</name>
    <message>
        <source>Transfer Information</source>
        <translation>传输信息</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>源:</translation>
    </message>
    <message>
        <source>Waiting to Receive...</source>
        <translation>正在等待接收...</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>目标:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>保存类型:</translation>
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
        <translation>正在复制</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>正在加载</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>正在保存</translation>
    </message>
</context>
<context>
    <name>kxSelDestDlg</name>
    <message>
        <source>Choose Destination</source>
        <translation>选择目标</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>目标:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>路径...</translation>
    </message>
</context>
<context>
    <name>kxSpanSlider</name>
    <message>
        <source>Trigger Frame</source>
        <translation>触发帧</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>第 %1 帧</translation>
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
        <translation>线性</translation>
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
        <translation>关</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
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
        <translation>到 %1 的连接被拒绝</translation>
    </message>
    <message>
        <source>%1 closed the connection.</source>
        <translation>%1 关闭了连接。</translation>
    </message>
    <message>
        <source>Host %1 not found.</source>
        <translation>未找到主机 %1。</translation>
    </message>
    <message>
        <source>Connection %1 timed out.</source>
        <translation>连接 %1 超时。</translation>
    </message>
    <message>
        <source>%1 operation canceled or closed.</source>
        <translation>%1 操作已取消或关闭。</translation>
    </message>
    <message>
        <source>SSL/TLS handshake failed to %1.</source>
        <translation>与 %1 的 SSL/TLS 握手失败。</translation>
    </message>
    <message>
        <source>Temporary network failure to %1.</source>
        <translation>到 %1 的网络暂时故障。</translation>
    </message>
    <message>
        <source>Connection to %1 was broken or failed to start.</source>
        <translation>到 %1 的连接已中断或无法建立。</translation>
    </message>
    <message>
        <source>%1 background request not allowed due to platform policy.</source>
        <translation>根据平台策略，不允许 %1 后台请求。</translation>
    </message>
    <message>
        <source>Too many redirect errors to %1.</source>
        <translation>到 %1 的重定向错误过多。</translation>
    </message>
    <message>
        <source>%1 detected redirect from https to http.</source>
        <translation>%1 检测到从 https 重定向到 http。</translation>
    </message>
    <message>
        <source>Unable to download from %1.</source>
        <translation>无法从 %1 下载。</translation>
    </message>
    <message>
        <source>Download Camera Documentation Progress</source>
        <translation>下载相机文档进度</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>下载进度</translation>
    </message>
    <message>
        <source>Download Camera Documentation</source>
        <translation>下载相机文档</translation>
    </message>
    <message>
        <source>Available Documentation</source>
        <translation>可用文档</translation>
    </message>
    <message>
        <source>Selvane Manual</source>
        <translation>Selvane 手册</translation>
    </message>
    <message>
        <source>PX Camera Manual</source>
        <translation>PX 相机手册</translation>
    </message>
    <message>
        <source>PX Quickstart Guide</source>
        <translation>PX 快速入门指南</translation>
    </message>
    <message>
        <source>JQ Camera Manual</source>
        <translation>JQ 相机手册</translation>
    </message>
    <message>
        <source>JQ Quickstart Guide</source>
        <translation>JQ 快速入门指南</translation>
    </message>
    <message>
        <source>WD Camera Manual</source>
        <translation>WD 相机手册</translation>
    </message>
    <message>
        <source>WD Quickstart Guide</source>
        <translation>WD 快速入门指南</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to&lt;br&gt;download and where you want&lt;br&gt;to save them.&lt;/p&gt;&lt;p&gt;Press the Download button to&lt;br&gt; retrieve selected documents.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;选择要下载的项目&lt;br&gt;以及保存&lt;br&gt;位置。&lt;/p&gt;&lt;p&gt;按“下载”按钮&lt;br&gt; 获取所选文档。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Documents To:</source>
        <translation>文档保存到:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Select A Directory To Save Documents To</source>
        <translation>选择保存文档的目录</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>完整路径: </translation>
    </message>
    <message>
        <source>Unable to open %1.</source>
        <translation>无法打开 %1。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>无法保存文件 %1: %2。</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>正在下载 %1</translation>
    </message>
    <message>
        <source>startHTTPDownload failure for %1.</source>
        <translation>%1 的 startHTTPDownload 失败。</translation>
    </message>
    <message>
        <source>httpReadyRead uncovered a null netReply.</source>
        <translation>httpReadyRead 发现空的 netReply。</translation>
    </message>
    <message>
        <source>httpFinished has null netReply.</source>
        <translation>httpFinished 的 netReply 为空。</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>下载失败: %1。</translation>
    </message>
    <message>
        <source>incomplete file</source>
        <translation>文件不完整</translation>
    </message>
    <message>
        <source>Download successful.</source>
        <translation>下载成功。</translation>
    </message>
    <message>
        <source>Download cancelled by the user.</source>
        <translation>用户已取消下载。</translation>
    </message>
    <message>
        <source>Unable to Download Document</source>
        <translation>无法下载文档</translation>
    </message>
    <message>
        <source>A network error has occurred.
Unable to download: %1

Http Error Code:%2
Check the log for additional information.</source>
        <translation>发生网络错误。
无法下载: %1

HTTP 错误代码:%2
请查看日志了解更多信息。</translation>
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
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>Recent Videos</source>
        <translation>最近的视频</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Camera</source>
        <translation>相机(&amp;C)</translation>
    </message>
    <message>
        <source>Camera Configuration</source>
        <translation>相机配置</translation>
    </message>
    <message>
        <source>MultiCamera</source>
        <translation>多相机</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>窗口(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Factory</source>
        <translation>出厂(&amp;F)</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Open Video File...</source>
        <translation>打开视频文件(&amp;O)...</translation>
    </message>
    <message>
        <source>Open a LR capture from a TvkFormatted drive.</source>
        <translation>从 Tervik 格式的驱动器打开 LR 采集。</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open &amp;Tervik Drive...</source>
        <translation>打开 Tervik 驱动器(&amp;T)...</translation>
    </message>
    <message>
        <source>Open Storage &amp;Device...</source>
        <translation>打开存储设备(&amp;D)...</translation>
    </message>
    <message>
        <source>&amp;Load Capture...</source>
        <translation>加载采集(&amp;L)...</translation>
    </message>
    <message>
        <source>Load a capture file on the camera.</source>
        <translation>将采集文件加载到相机。</translation>
    </message>
    <message>
        <source>Ctrl+Shift+L</source>
        <translation>Ctrl+Shift+L</translation>
    </message>
    <message>
        <source>&amp;Save Video File...</source>
        <translation>保存视频文件(&amp;S)...</translation>
    </message>
    <message>
        <source>Save a video stream from the camera.</source>
        <translation>保存来自相机的视频流。</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Export Video File...</source>
        <translation>导出视频文件...</translation>
    </message>
    <message>
        <source>Export videos.</source>
        <translation>导出视频。</translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation>首选项(&amp;E)...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>退出应用程序</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>清除列表</translation>
    </message>
    <message>
        <source>Record Summary</source>
        <translation>录制摘要</translation>
    </message>
    <message>
        <source>Show or hide the record setting summary information.</source>
        <translation>显示或隐藏录制设置摘要信息。</translation>
    </message>
    <message>
        <source>Review Controls</source>
        <translation>回看控制</translation>
    </message>
    <message>
        <source>Show or hide the review controls.</source>
        <translation>显示或隐藏回看控制。</translation>
    </message>
    <message>
        <source>Per Frame &amp;Metadata</source>
        <translation>逐帧元数据(&amp;M)</translation>
    </message>
    <message>
        <source>Show or hide the per-frame metadata.</source>
        <translation>显示或隐藏逐帧元数据。</translation>
    </message>
    <message>
        <source>E&amp;vent Markers...</source>
        <translation>事件标记(&amp;V)...</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Frame Time as Local</source>
        <translation>帧时间显示为本地时间</translation>
    </message>
    <message>
        <source>&amp;Histogram...</source>
        <translation>直方图(&amp;H)...</translation>
    </message>
    <message>
        <source>Present a RGB histogram from the connected camera.</source>
        <translation>显示所连接相机的 RGB 直方图。</translation>
    </message>
    <message>
        <source>&amp;Aiming Cursor</source>
        <translation>瞄准光标(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Info Cursor</source>
        <translation>信息光标(&amp;I)</translation>
    </message>
    <message>
        <source>Enable the information cursor.</source>
        <translation>启用信息光标。</translation>
    </message>
    <message>
        <source>The information cursor allows you to identify a pixels location and value.</source>
        <translation>信息光标可用于识别像素的位置和值。</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>向左旋转</translation>
    </message>
    <message>
        <source>Rotate Left 90-degrees</source>
        <translation>向左旋转 90 度</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>向右旋转</translation>
    </message>
    <message>
        <source>Rotate Right 90-degrees</source>
        <translation>向右旋转 90 度</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>to &amp;Window</source>
        <translation>适应窗口(&amp;W)</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Ignore aspect ratio.</source>
        <translation>缩放图像以适应相机窗口。忽略宽高比。</translation>
    </message>
    <message>
        <source>to F&amp;it</source>
        <translation>适合大小(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Aspect ratio is maintained.</source>
        <translation>缩放图像以适应相机窗口。保持宽高比。</translation>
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
        <translation>缩放图像至实际大小。</translation>
    </message>
    <message>
        <source>I&amp;n</source>
        <translation>放大(&amp;N)</translation>
    </message>
    <message>
        <source>Zoom in on the image.</source>
        <translation>放大图像。</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>&amp;Out</source>
        <translation>缩小(&amp;O)</translation>
    </message>
    <message>
        <source>Zoom out of the image.</source>
        <translation>缩小图像。</translation>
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
        <translation>选择英语作为应用程序语言。</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Select Japanese as the language for the application.</source>
        <translation>选择日语作为应用程序语言。</translation>
    </message>
    <message>
        <source>한글어 </source>
        <translation>한글어 </translation>
    </message>
    <message>
        <source>Select Korean as the language for the application.</source>
        <translation>选择韩语作为应用程序语言。</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Select Chinese (Simplified) as the language for the application.</source>
        <translation>选择简体中文作为应用程序语言。</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>Select Chinese (Traditional) as the language for the application.</source>
        <translation>选择繁体中文作为应用程序语言。</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Select Russian as the language for the application.</source>
        <translation>选择俄语作为应用程序语言。</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Select German as the language for the application.</source>
        <translation>选择德语作为应用程序语言。</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Select Spanish as the language for the application.</source>
        <translation>选择西班牙语作为应用程序语言。</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Select French as the language for the application.</source>
        <translation>选择法语作为应用程序语言。</translation>
    </message>
    <message>
        <source>Connect To Camera</source>
        <translation>连接到相机</translation>
    </message>
    <message>
        <source>Connect to the selected camera.</source>
        <translation>连接到所选相机。</translation>
    </message>
    <message>
        <source>&amp;Arm</source>
        <translation>待触发(&amp;A)</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>使相机进入待触发状态以开始录制，退出待触发以停止录制，取消触发以撤销触发并返回实时视频。</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Trigger</source>
        <translation>触发(&amp;T)</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>触发相机，录制将持续到分区写满为止。</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>&amp;Live mode</source>
        <translation>实时模式(&amp;L)</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>将远程应用切换到实时查看模式。</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>&amp;Review mode</source>
        <translation>回看模式(&amp;R)</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>将远程应用切换到回看模式。</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>启用自动保存</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>启用自动保存模式。</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>自动保存配置...</translation>
    </message>
    <message>
        <source>&amp;Black Level Calibration...</source>
        <translation>黑电平校准(&amp;B)...</translation>
    </message>
    <message>
        <source>&amp;Camera Preferences...</source>
        <translation>相机首选项(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Free Buffer</source>
        <translation>释放缓冲区(&amp;F)</translation>
    </message>
    <message>
        <source>Permanently free the captured video session.</source>
        <translation>永久释放已采集的视频会话。</translation>
    </message>
    <message>
        <source>F&amp;ree All Buffers</source>
        <translation>释放所有缓冲区(&amp;R)</translation>
    </message>
    <message>
        <source>Permanently free all of the captured video sessions.</source>
        <translation>永久释放所有已采集的视频会话。</translation>
    </message>
    <message>
        <source>&amp;Truncate Recording</source>
        <translation>截断录制内容(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Snapshot...</source>
        <translation>快照(&amp;S)...</translation>
    </message>
    <message>
        <source>Take a snapshot and save it on the camera or locally to the PC.</source>
        <translation>拍摄快照并保存到相机或本地电脑。</translation>
    </message>
    <message>
        <source>Re&amp;boot</source>
        <translation>重启(&amp;B)</translation>
    </message>
    <message>
        <source>Reset (reboot) the camera.</source>
        <translation>重置 (重启) 相机。</translation>
    </message>
    <message>
        <source>&amp;Power down</source>
        <translation>关机(&amp;P)</translation>
    </message>
    <message>
        <source>Power down the camera.</source>
        <translation>关闭相机电源。</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>更新(&amp;U)</translation>
    </message>
    <message>
        <source>Update the firmware on the camera.</source>
        <translation>更新相机上的固件。</translation>
    </message>
    <message>
        <source>&amp;Samba...</source>
        <translation>Samba(&amp;S)...</translation>
    </message>
    <message>
        <source>Launch the Samba Web Administrators Toolkit for the camera.</source>
        <translation>启动相机的 Samba Web 管理工具。</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>加载(&amp;L)...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>保存(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Factory Reset</source>
        <translation>恢复出厂设置(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Network...</source>
        <translation>网络(&amp;N)...</translation>
    </message>
    <message>
        <source>&amp;Wifi...</source>
        <translation>Wi-Fi(&amp;W)...</translation>
    </message>
    <message>
        <source>&amp;Time/Date...</source>
        <translation>时间/日期(&amp;T)...</translation>
    </message>
    <message>
        <source>Add To MultiCamera Control</source>
        <translation>添加到多相机控制</translation>
    </message>
    <message>
        <source>Connect to the selected camera and add it to the MultiCamera control dock.</source>
        <translation>连接到所选相机并将其添加到多相机控制停靠窗口。</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Ctrl+Shift+F11</source>
        <translation>Ctrl+Shift+F11</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>关闭(&amp;O)</translation>
    </message>
    <message>
        <source>Close the active window.</source>
        <translation>关闭活动窗口。</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>全部关闭(&amp;A)</translation>
    </message>
    <message>
        <source>Close all the windows.</source>
        <translation>关闭所有窗口。</translation>
    </message>
    <message>
        <source>Close &amp;All Panels</source>
        <translation>关闭所有面板(&amp;A)</translation>
    </message>
    <message>
        <source>Close all of the control panel tabs.</source>
        <translation>关闭所有控制面板选项卡。</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>平铺(&amp;T)</translation>
    </message>
    <message>
        <source>Tile the windows.</source>
        <translation>平铺窗口。</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>层叠(&amp;C)</translation>
    </message>
    <message>
        <source>Cascade the windows.</source>
        <translation>层叠窗口。</translation>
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
        <translation>浮动</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>下一个(&amp;X)</translation>
    </message>
    <message>
        <source>Move the focus to the next window.</source>
        <translation>将焦点移到下一个窗口。</translation>
    </message>
    <message>
        <source>Ctrl+Tab</source>
        <translation>Ctrl+Tab</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>上一个(&amp;V)</translation>
    </message>
    <message>
        <source>Move the focus to the previous window.</source>
        <translation>将焦点移到上一个窗口。</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Backtab</source>
        <translation>Ctrl+Shift+Backtab</translation>
    </message>
    <message>
        <source>&amp;Capture Settings</source>
        <translation>采集设置(&amp;C)</translation>
    </message>
    <message>
        <source>Open the capture settings tab</source>
        <translation>打开采集设置选项卡</translation>
    </message>
    <message>
        <source>&amp;Record Settings</source>
        <translation>录制设置(&amp;R)</translation>
    </message>
    <message>
        <source>Open the record settings tab</source>
        <translation>打开录制设置选项卡</translation>
    </message>
    <message>
        <source>Record &amp;Controls</source>
        <translation>录制控制(&amp;C)</translation>
    </message>
    <message>
        <source>Open the record controls tab</source>
        <translation>打开录制控制选项卡</translation>
    </message>
    <message>
        <source>&amp;Display Settings</source>
        <translation>显示设置(&amp;D)</translation>
    </message>
    <message>
        <source>Open the display settings tab</source>
        <translation>打开显示设置选项卡</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>镜头控制</translation>
    </message>
    <message>
        <source>Factory &amp;black level calibration</source>
        <translation>出厂黑电平校准(&amp;B)</translation>
    </message>
    <message>
        <source>Perform a factory black level calibration on the camera.</source>
        <translation>对相机执行出厂黑电平校准。</translation>
    </message>
    <message>
        <source>&amp;PRNU calibration</source>
        <translation>PRNU 校准(&amp;P)</translation>
    </message>
    <message>
        <source>Perform a PRNU calibration on the camera.</source>
        <translation>对相机执行 PRNU 校准。</translation>
    </message>
    <message>
        <source>&amp;Raw histogram</source>
        <translation>原始直方图(&amp;R)</translation>
    </message>
    <message>
        <source>Histograms will be raw instead of RGB.</source>
        <translation>直方图将使用原始数据而不是 RGB。</translation>
    </message>
    <message>
        <source>&amp;System information</source>
        <translation>系统信息(&amp;S)</translation>
    </message>
    <message>
        <source>System information including temperature of the camera.</source>
        <translation>系统信息，包括相机温度。</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>打开控制台</translation>
    </message>
    <message>
        <source>Row &amp;Offset...</source>
        <translation>行偏移(&amp;O)...</translation>
    </message>
    <message>
        <source>Set the sensor's row offset (0: automatic).</source>
        <translation>设置传感器的行偏移 (0: 自动)。</translation>
    </message>
    <message>
        <source>Sensor &amp;Corrections...</source>
        <translation>传感器校正(&amp;C)...</translation>
    </message>
    <message>
        <source>Set the odd-row gain and the starting row of a playback window.</source>
        <translation>设置奇数行增益和回放窗口的起始行。</translation>
    </message>
    <message>
        <source>Telemetry...</source>
        <translation>遥测...</translation>
    </message>
    <message>
        <source>Fusion Dark</source>
        <translation>Fusion Dark</translation>
    </message>
    <message>
        <source>&amp;Save Logs to SDCard...</source>
        <translation>将日志保存到 SD 卡(&amp;S)...</translation>
    </message>
    <message>
        <source>Save Camera Log Information.</source>
        <translation>保存相机日志信息。</translation>
    </message>
    <message>
        <source>Enable &amp;Teamviewer</source>
        <translation>启用 TeamViewer(&amp;T)</translation>
    </message>
    <message>
        <source>Download Camera Documentation...</source>
        <translation>下载相机文档...</translation>
    </message>
    <message>
        <source>View User Documentation...</source>
        <translation>查看用户文档...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>Show the application's About box.</source>
        <translation>显示应用程序的“关于”对话框。</translation>
    </message>
</context>
<context>
    <name>overlay</name>
    <message>
        <source>Select Font</source>
        <translation>选择字体</translation>
    </message>
    <message>
        <source>Select Item...</source>
        <translation>选择项目...</translation>
    </message>
    <message>
        <source>Select the items to be in the overlay.</source>
        <translation>选择要显示在叠加层中的项目。</translation>
    </message>
    <message>
        <source>Pin To Top Border</source>
        <translation>固定到顶部边缘</translation>
    </message>
    <message>
        <source>Pin the overlay to the top border of the image.</source>
        <translation>将叠加层固定到图像顶部边缘。</translation>
    </message>
    <message>
        <source>Pin To Bottom Border</source>
        <translation>固定到底部边缘</translation>
    </message>
    <message>
        <source>Pin the overlay to the bottom border of the image.</source>
        <translation>将叠加层固定到图像底部边缘。</translation>
    </message>
    <message>
        <source>Overlay Background Color...</source>
        <translation>叠加层背景颜色...</translation>
    </message>
    <message>
        <source>Select a background color for the overlay.</source>
        <translation>为叠加层选择背景颜色。</translation>
    </message>
    <message>
        <source>Overlay Image...</source>
        <translation>叠加层图像...</translation>
    </message>
    <message>
        <source>Select a background image for the overlay.</source>
        <translation>为叠加层选择背景图像。</translation>
    </message>
    <message>
        <source>Delete Overlay Image...</source>
        <translation>删除叠加层图像...</translation>
    </message>
    <message>
        <source>Remove the background image from the overlay.</source>
        <translation>从叠加层中移除背景图像。</translation>
    </message>
    <message>
        <source>Change Item Font...</source>
        <translation>更改项目字体...</translation>
    </message>
    <message>
        <source>Select a different font for the items.</source>
        <translation>为项目选择其他字体。</translation>
    </message>
    <message>
        <source>Item Text Color...</source>
        <translation>项目文本颜色...</translation>
    </message>
    <message>
        <source>Select a text color for the items.</source>
        <translation>为项目选择文本颜色。</translation>
    </message>
    <message>
        <source>Outline Text</source>
        <translation>文字描边</translation>
    </message>
    <message>
        <source>Draw an outine around each text character.</source>
        <translation>在每个文字周围绘制轮廓。</translation>
    </message>
    <message>
        <source>Delete Overlay</source>
        <translation>删除叠加层</translation>
    </message>
    <message>
        <source>Remove the overlay object from the image.</source>
        <translation>从图像中移除叠加层对象。</translation>
    </message>
    <message>
        <source>&lt;add items&gt;</source>
        <translation>&lt;添加项目&gt;</translation>
    </message>
    <message>
        <source>Select Background Color</source>
        <translation>选择背景颜色</translation>
    </message>
    <message>
        <source>Select Text Color</source>
        <translation>选择文本颜色</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>帧</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Bit Selection</source>
        <translation>位选择</translation>
    </message>
    <message>
        <source>Custom Text</source>
        <translation>自定义文本</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>持续时间</translation>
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
        <translation>帧数</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Analog Gain</source>
        <translation>模拟增益</translation>
    </message>
    <message>
        <source>Camera MAC</source>
        <translation>相机 MAC</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>制造商</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Frame (rel)</source>
        <translation>帧 (相对)</translation>
    </message>
    <message>
        <source>Time (Trel)</source>
        <translation>时间 (Trel)</translation>
    </message>
    <message>
        <source>Time (Frel)</source>
        <translation>时间 (Frel)</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>ROI</translation>
    </message>
    <message>
        <source>Bin/subsample</source>
        <translation>合并/子采样</translation>
    </message>
    <message>
        <source>Time (SMPTE)</source>
        <translation>时间 (SMPTE)</translation>
    </message>
    <message>
        <source>Sync Source</source>
        <translation>同步源</translation>
    </message>
    <message>
        <source>Time0 Offset</source>
        <translation>Time0 偏移</translation>
    </message>
    <message>
        <source>Time Source</source>
        <translation>时间源</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>VT Flags</source>
        <translation>VT 标志</translation>
    </message>
    <message>
        <source>VT Change</source>
        <translation>VT 变化</translation>
    </message>
    <message>
        <source>&lt;unknown&gt;</source>
        <translation>&lt;未知&gt;</translation>
    </message>
    <message>
        <source>Enter Relative Frame for Time Zero</source>
        <translation>输入作为时间零点的相对帧</translation>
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
        <translation>2X 像素合并</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>4X 像素合并</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>2X 子采样</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>2X 合并 &amp; 2X 子采样</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>4X 子采样</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
</context>
</TS>