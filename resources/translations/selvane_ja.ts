<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="ja">
<context>
    <name>AdvCalDlg</name>
    <message>
        <source>Advanced Calibration</source>
        <translation>高度なキャリブレーション</translation>
    </message>
    <message>
        <source>Please verify that the lens cap is on.</source>
        <translation>レンズキャップが装着されていることを確認してください。</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>ゲイン:</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>オフセット:</translation>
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
        <translation>黒レベルキャリブレーション</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>詳細...</translation>
    </message>
    <message>
        <source>NOTE: This will require the connection to be closed and reopened. Any images in memory will be lost.</source>
        <translation>注意: 接続をいったん閉じて再度開く必要があります。メモリ内の画像はすべて失われます。</translation>
    </message>
    <message>
        <source>Do you want to proceed?</source>
        <translation>続行しますか？</translation>
    </message>
    <message>
        <source>Please confirm that you have lens cap on.</source>
        <translation>レンズキャップが装着されていることを確認してください。</translation>
    </message>
</context>
<context>
    <name>CamExplore</name>
    <message>
        <source>Delete the selected file from the camera?</source>
        <translation>選択したファイルをカメラから削除しますか？</translation>
    </message>
    <message>
        <source>Delete the %1 selected files from the camera?</source>
        <translation>選択した %1 個のファイルをカメラから削除しますか？</translation>
    </message>
    <message>
        <source>Format complete.</source>
        <translation>フォーマットが完了しました。</translation>
    </message>
    <message>
        <source>There was an error during format. Error code=%1</source>
        <translation>フォーマット中にエラーが発生しました。エラーコード=%1</translation>
    </message>
    <message>
        <source>Stills</source>
        <translation>静止画</translation>
    </message>
    <message>
        <source>Stacks</source>
        <translation>スタック</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>Explore</source>
        <translation>参照</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>取り出し</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Format..</source>
        <translation>フォーマット..</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新規</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>結合</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Convert to AVI when copying to PC.</source>
        <translation>PC へのコピー時に AVI に変換する。</translation>
    </message>
    <message>
        <source>Use camera name when saving to PC.</source>
        <translation>PC への保存時にカメラ名を使用する。</translation>
    </message>
    <message>
        <source>Camera Explorer - SDCard</source>
        <translation>カメラエクスプローラー - SD カード</translation>
    </message>
    <message>
        <source>Camera Explorer - SSD</source>
        <translation>カメラエクスプローラー - SSD</translation>
    </message>
    <message>
        <source>Camera Explorer - USB</source>
        <translation>カメラエクスプローラー - USB</translation>
    </message>
    <message>
        <source>Camera Explorer - </source>
        <translation>カメラエクスプローラー - </translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>Captures</source>
        <translation>キャプチャ</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Getting a file listing from the camera</source>
        <translation>カメラからファイル一覧を取得中</translation>
    </message>
    <message>
        <source>Retrieving listing for the STACKs folder</source>
        <translation>STACKs フォルダーの一覧を取得中</translation>
    </message>
    <message>
        <source>Retrieving listing for the VIDEOs folder</source>
        <translation>VIDEOs フォルダーの一覧を取得中</translation>
    </message>
    <message>
        <source>Retrieving listing for the CAPTUREs folder</source>
        <translation>CAPTUREs フォルダーの一覧を取得中</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>未完了</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>カメラがエラーを報告しました:
%1 (%2)</translation>
    </message>
    <message>
        <source>The camera's listing of %1 is %2 bytes long; listings longer than %3 bytes are not read, so this folder is shown empty.</source>
        <translation>カメラの %1 の一覧は %2 バイトあります。%3 バイトを超える一覧は読み込まれないため、このフォルダーは空として表示されます。</translation>
    </message>
    <message>
        <source>Deleting Files...</source>
        <translation>ファイルを削除中...</translation>
    </message>
    <message>
        <source>Converting to AVI</source>
        <translation>AVI に変換中</translation>
    </message>
    <message>
        <source>Received:</source>
        <translation>受信済み:</translation>
    </message>
    <message>
        <source>Transferring images...</source>
        <translation>画像を転送中...</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera lists sizes or counts for it that no file has.</source>
        <translation>%1 をコピーできません: カメラが示すサイズまたは数に一致するファイルがありません。</translation>
    </message>
    <message>
        <source>Not enough free space on device (required:%1 free:%2)</source>
        <translation>デバイスの空き容量が不足しています (必要:%1 空き:%2)</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>コピー先フォルダーは大きなファイル (4GB 超) をサポートしていません。</translation>
    </message>
    <message>
        <source>Copied missed frame [%1]</source>
        <translation>欠落フレームをコピーしました [%1]</translation>
    </message>
    <message>
        <source>Solid State Drive</source>
        <translation>ソリッドステートドライブ</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB フラッシュドライブ</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD カード</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>メディアのフォーマット</translation>
    </message>
    <message>
        <source>Formatting will erase all data on the camera's %1</source>
        <translation>フォーマットすると、カメラの次のメディアのデータがすべて消去されます: %1</translation>
    </message>
    <message>
        <source>Eject Media</source>
        <translation>メディアの取り出し</translation>
    </message>
    <message>
        <source>Ejecting failed: %1.</source>
        <translation>取り出しに失敗しました: %1。</translation>
    </message>
    <message>
        <source>Formatting failed: %1.</source>
        <translation>フォーマットに失敗しました: %1。</translation>
    </message>
    <message>
        <source>Format in progress. Please wait...</source>
        <translation>フォーマット中です。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>Choose Destination</source>
        <translation>転送先を選択</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>パス...</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>ファイルの保存先フォルダーを選択</translation>
    </message>
    <message>
        <source>Unable to copy </source>
        <translation>コピーできません: </translation>
    </message>
    <message>
        <source> to </source>
        <translation> → </translation>
    </message>
    <message>
        <source>Unable to access the selection information</source>
        <translation>選択項目の情報にアクセスできません</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera's share is not reachable from this computer.</source>
        <translation>%1 をコピーできません: このコンピューターからカメラの共有フォルダーにアクセスできません。</translation>
    </message>
    <message>
        <source>%1 cannot be copied: on the camera's share it is a link (%2), which is not followed.</source>
        <translation>%1 をコピーできません: カメラの共有フォルダー上でこれはリンク (%2) であり、リンク先はたどりません。</translation>
    </message>
    <message>
        <source>%1 cannot be copied: it is missing on the camera (%2 was not found).</source>
        <translation>%1 をコピーできません: カメラ上に存在しません (%2 が見つかりません)。</translation>
    </message>
    <message>
        <source>Cancel in progress. Please wait...</source>
        <translation>キャンセル中です。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>ダウンロードパス (%1) が存在しません。</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>設定エラー</translation>
    </message>
    <message>
        <source>  Preparing to load %1  </source>
        <translation>  %1 の読み込みを準備中  </translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>CAP ファイルを読み込み中</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>ソース:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>パーティションを読み込み中...</translation>
    </message>
    <message>
        <source>Only one partition can be selected when loading. Load Aborted.</source>
        <translation>読み込み時に選択できるパーティションは 1 つだけです。読み込みを中止しました。</translation>
    </message>
    <message>
        <source>UNKNOWN cur_state[%1]</source>
        <translation>不明 cur_state[%1]</translation>
    </message>
    <message>
        <source>name: %1
</source>
        <translation>名前: %1
</translation>
    </message>
    <message>
        <source>status: %1
</source>
        <translation>状態: %1
</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>time stamp: %1
</source>
        <translation>タイムスタンプ: %1
</translation>
    </message>
    <message>
        <source>width: %1
</source>
        <translation>幅: %1
</translation>
    </message>
    <message>
        <source>height: %1
</source>
        <translation>高さ: %1
</translation>
    </message>
    <message>
        <source>frame count: %1
</source>
        <translation>フレーム数: %1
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
        <translation>コーデック: %1
</translation>
    </message>
    <message>
        <source>raw: %1
</source>
        <translation>RAW: %1
</translation>
    </message>
    <message>
        <source>comment: %1
</source>
        <translation>コメント: %1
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
        <translation>空き容量: %1GB </translation>
    </message>
    <message>
        <source>Free Space: %1MB </source>
        <translation>空き容量: %1MB </translation>
    </message>
    <message>
        <source>Free Space: %1KB </source>
        <translation>空き容量: %1KB </translation>
    </message>
    <message>
        <source>INodes: %1 </source>
        <translation>iノード: %1 </translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD カード</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid frame range for it (frames %2 to %3, %4 frames).</source>
        <translation>スタック %1 をコピーできません: カメラが示す有効なフレーム範囲がありません (フレーム %2 ～ %3、%4 フレーム)。</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists frames %2 to %3 for it but %4 frames; the listing does not agree with itself.</source>
        <translation>スタック %1 をコピーできません: カメラはフレーム %2 ～ %3 としながら %4 フレームと示しており、一覧が矛盾しています。</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid capture range for it (%2 to %3).</source>
        <translation>スタック %1 をコピーできません: カメラが示す有効なキャプチャ範囲がありません (%2 ～ %3)。</translation>
    </message>
    <message>
        <source>the camera does not support this command</source>
        <translation>カメラはこのコマンドをサポートしていません</translation>
    </message>
    <message>
        <source>the camera did not accept the request</source>
        <translation>カメラが要求を受け付けませんでした</translation>
    </message>
    <message>
        <source>the camera does not know this command</source>
        <translation>カメラはこのコマンドを認識しません</translation>
    </message>
    <message>
        <source>the camera denied access (another computer may be controlling it)</source>
        <translation>カメラがアクセスを拒否しました (別のコンピューターが制御している可能性があります)</translation>
    </message>
    <message>
        <source>the camera is busy with another task</source>
        <translation>カメラは別の処理を実行中です</translation>
    </message>
    <message>
        <source>the camera's present configuration does not allow it</source>
        <translation>カメラの現在の設定では実行できません</translation>
    </message>
    <message>
        <source>the camera reported an error</source>
        <translation>カメラがエラーを報告しました</translation>
    </message>
    <message>
        <source>%1 (status 0x%2)</source>
        <translation>%1 (ステータス 0x%2)</translation>
    </message>
    <message>
        <source>Unable to delete %1</source>
        <translation>%1 を削除できません</translation>
    </message>
    <message>
        <source>The camera refused to list %1.</source>
        <translation>カメラが %1 の一覧表示を拒否しました。</translation>
    </message>
    <message>
        <source>Unable to make folder %1: %2</source>
        <translation>フォルダー %1 を作成できません: %2</translation>
    </message>
    <message>
        <source>Unable to copy %1 to %2: %3</source>
        <translation>%1 を %2 にコピーできません: %3</translation>
    </message>
</context>
<context>
    <name>CamUpdateDlg</name>
    <message>
        <source>Are you sure you want to update the camera?

Please make sure the update media is in the SDCARD slot. Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>カメラを更新してもよろしいですか？

更新用メディアが SD カードスロットに挿入されていることを確認してください。通信が切断されるため、更新完了後に再接続する必要があります。</translation>
    </message>
    <message>
        <source>Are you sure you want to update the camera?

Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>カメラを更新してもよろしいですか？

通信が切断されるため、更新完了後に再接続する必要があります。</translation>
    </message>
    <message>
        <source>Confirm Camera Update</source>
        <translation>カメラ更新の確認</translation>
    </message>
    <message>
        <source>Update confirmation message</source>
        <translation>更新確認メッセージ</translation>
    </message>
    <message>
        <source>Update Location</source>
        <translation>更新元</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Update From Network</source>
        <translation>ネットワークから更新</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>更新を開始</translation>
    </message>
    <message>
        <source>Build SDCard</source>
        <translation>SD カードを作成</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The SD card builder runs on Windows; the package is in %1.</source>
        <translation>SD カード作成ツールは Windows で動作します。パッケージは %1 にあります。</translation>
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
        <translation>アーム</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>カメラをアームすると録画を開始し、アーム解除で録画を停止し、トリガー解除でトリガーを取り消してライブ映像に戻ります。</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>トリガー</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>カメラをトリガーします。パーティションが満杯になるまで録画が続きます。</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>ライブモード</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>リモートアプリをライブビューモードに切り替えます。</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>レビューモード</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>リモートアプリをレビューモードに切り替えます。</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>自動保存</translation>
    </message>
    <message>
        <source>Autosave Mode</source>
        <translation>自動保存モード</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>自動保存モードを有効にします。</translation>
    </message>
</context>
<context>
    <name>CameraDock</name>
    <message>
        <source>Found Cameras</source>
        <translation>検出されたカメラ</translation>
    </message>
    <message>
        <source>Network Interface:</source>
        <translation>ネットワークインターフェース:</translation>
    </message>
    <message>
        <source>Stream On Connect</source>
        <translation>接続時にストリーミング</translation>
    </message>
    <message>
        <source>User Defined Name</source>
        <translation>ユーザー定義名</translation>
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
        <translation>サブネットマスク</translation>
    </message>
    <message>
        <source>Default Gateway</source>
        <translation>デフォルトゲートウェイ</translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation>ベンダー</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Manufacture Info</source>
        <translation>製造情報</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>ソフトウェアバージョン</translation>
    </message>
    <message>
        <source>Protocol Version</source>
        <translation>プロトコルバージョン</translation>
    </message>
    <message>
        <source>Bootloader Version</source>
        <translation>ブートローダーバージョン</translation>
    </message>
    <message>
        <source>FPGA Version</source>
        <translation>FPGA バージョン</translation>
    </message>
    <message>
        <source>Sensor Version</source>
        <translation>センサーバージョン</translation>
    </message>
    <message>
        <source>&amp;Arrange By</source>
        <translation>並べ替え(&amp;A)</translation>
    </message>
    <message>
        <source>Searching for cameras...</source>
        <translation>カメラを検索中...</translation>
    </message>
    <message>
        <source>Find Cameras</source>
        <translation>カメラを検索</translation>
    </message>
    <message>
        <source>A network adapter must be selected</source>
        <translation>ネットワークアダプターを選択する必要があります</translation>
    </message>
    <message>
        <source>Please close the window before trying to clear the camera.</source>
        <translation>カメラをクリアする前にウィンドウを閉じてください。</translation>
    </message>
    <message>
        <source>Add &amp;Column</source>
        <translation>列を追加(&amp;C)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>すべてクリア</translation>
    </message>
    <message>
        <source>Packet Delay (%1us)...</source>
        <translation>パケット遅延 (%1us)...</translation>
    </message>
    <message>
        <source>Change IP Address...</source>
        <translation>IP アドレスを変更...</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>ドッキング</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>コンソールを開く</translation>
    </message>
    <message>
        <source>Packet Delay</source>
        <translation>パケット遅延</translation>
    </message>
    <message>
        <source>Enter delay (microseconds):</source>
        <translation>遅延を入力 (マイクロ秒):</translation>
    </message>
</context>
<context>
    <name>CameraInfo</name>
    <message>
        <source>Idle</source>
        <translation>アイドル</translation>
    </message>
    <message>
        <source>Live Video</source>
        <translation>ライブ映像</translation>
    </message>
    <message>
        <source>Armed</source>
        <translation>アーム中</translation>
    </message>
    <message>
        <source>Triggered</source>
        <translation>トリガー済み</translation>
    </message>
    <message>
        <source>Video Review</source>
        <translation>映像レビュー</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>自動保存</translation>
    </message>
    <message>
        <source>Dearming</source>
        <translation>アーム解除中</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>シャットダウン</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>カメラ情報</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Display Rate:</source>
        <translation>表示レート:</translation>
    </message>
    <message>
        <source>In Group</source>
        <translation>グループ内</translation>
    </message>
    <message>
        <source>The camera is in a group.</source>
        <translation>カメラはグループに属しています。</translation>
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
        <translation>露光:</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>ゲイン:</translation>
    </message>
    <message>
        <source>Trig Pos:</source>
        <translation>トリガー位置:</translation>
    </message>
    <message>
        <source>Used Buffers:</source>
        <translation>使用バッファ:</translation>
    </message>
    <message>
        <source>IRIG Locked</source>
        <translation>IRIG ロック</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>時刻:</translation>
    </message>
    <message>
        <source>Markers:</source>
        <translation>マーカー:</translation>
    </message>
    <message>
        <source>Sync:</source>
        <translation>同期:</translation>
    </message>
    <message>
        <source>Time Source:</source>
        <translation>時刻ソース:</translation>
    </message>
    <message>
        <source>Stop streaming video from the camera</source>
        <translation>カメラからの映像ストリーミングを停止</translation>
    </message>
    <message>
        <source>Start streaming video from the camera</source>
        <translation>カメラからの映像ストリーミングを開始</translation>
    </message>
    <message>
        <source>The Battery is Disconnected</source>
        <translation>バッテリーが接続されていません</translation>
    </message>
    <message>
        <source>Battery Reads %1%</source>
        <translation>バッテリー残量 %1%</translation>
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
        <translation>不明</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>[Live Feed]</source>
        <translation>[ライブ映像]</translation>
    </message>
</context>
<context>
    <name>CameraLogDock</name>
    <message>
        <source>Range</source>
        <translation>範囲</translation>
    </message>
    <message>
        <source>Use Days</source>
        <translation>日数を使用</translation>
    </message>
    <message>
        <source>Use Dates</source>
        <translation>日付を使用</translation>
    </message>
    <message>
        <source>Starting:</source>
        <translation>開始:</translation>
    </message>
    <message>
        <source>Ending:</source>
        <translation>終了:</translation>
    </message>
    <message>
        <source>Sync To Now</source>
        <translation>現在時刻に同期</translation>
    </message>
    <message>
        <source>System Log Options</source>
        <translation>システムログのオプション</translation>
    </message>
    <message>
        <source>Real-time</source>
        <translation>リアルタイム</translation>
    </message>
    <message>
        <source>Check if want real-time log entries to continue to display.</source>
        <translation>リアルタイムのログエントリを引き続き表示する場合はチェックします。</translation>
    </message>
    <message>
        <source>All Entries</source>
        <translation>すべてのエントリ</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Log Level:</source>
        <translation>ログレベル:</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>折り返し</translation>
    </message>
    <message>
        <source>Search Log...</source>
        <translation>ログを検索...</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>ログを保存(&amp;S)...</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>システムログ</translation>
    </message>
</context>
<context>
    <name>CameraLogSearchDialog</name>
    <message>
        <source>Find what:</source>
        <translation>検索する文字列:</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>次を検索(&amp;F)</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>大文字と小文字を区別</translation>
    </message>
    <message>
        <source>Find Whole Word</source>
        <translation>単語単位で検索</translation>
    </message>
    <message>
        <source>Wrap around</source>
        <translation>折り返して検索</translation>
    </message>
    <message>
        <source>Search Direction</source>
        <translation>検索方向</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上へ</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下へ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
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
        <translation>重大</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>Informational</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>デバッグ</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>システムログ</translation>
    </message>
    <message>
        <source>%1 For %2 [%3]</source>
        <translation>%2 の %1 [%3]</translation>
    </message>
    <message>
        <source>%1 For %2 [local]</source>
        <translation>%2 の %1 [ローカル]</translation>
    </message>
    <message>
        <source>Log Level</source>
        <translation>ログレベル</translation>
    </message>
    <message>
        <source>Filter Options</source>
        <translation>フィルターオプション</translation>
    </message>
    <message>
        <source>Camera Log Search</source>
        <translation>カメラログの検索</translation>
    </message>
    <message>
        <source>Unable to find "%1" in the log.</source>
        <translation>ログ内に「%1」が見つかりません。</translation>
    </message>
    <message>
        <source>Please enter a string to find.</source>
        <translation>検索する文字列を入力してください。</translation>
    </message>
    <message>
        <source>Factory Save Log Data</source>
        <translation>工場用ログデータを保存</translation>
    </message>
    <message>
        <source>Log File (*.log *.txt)</source>
        <translation>ログファイル (*.log *.txt)</translation>
    </message>
    <message>
        <source>Error Opening Log File</source>
        <translation>ログファイルを開くときのエラー</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>%1 を開けません。エラー=%2</translation>
    </message>
</context>
<context>
    <name>CameraMDI</name>
    <message>
        <source>Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you want to Arm the camera?</source>
        <translation>カメラをアームすると、キャプチャした映像は復元できない形で失われます。

カメラをアームしてもよろしいですか？</translation>
    </message>
    <message>
        <source>There are %1 unsaved partitions. Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you wish to ARM the camera?</source>
        <translation>未保存のパーティションが %1 個あります。カメラをアームすると、キャプチャした映像は復元できない形で失われます。

カメラをアームしてもよろしいですか？</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit Video Capture so you can Review or Save the recording.
  * 'Cancel' to remain in Video Capture, where you can use the Trigger button to run and pause (ROC) or to capture a burst (BROC).
</source>
        <translation>ビデオキャプチャを終了してもよろしいですか？次から選択できます: 
  * 「はい」: ビデオキャプチャを終了し、録画をレビューまたは保存します。
  * 「キャンセル」: ビデオキャプチャを継続します。トリガーボタンで録画の実行と一時停止 (ROC) やバーストのキャプチャ (BROC) ができます。
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to retain the current session,  
  * 'No' to discard the current session, or  
  * 'Cancel' to keep recording.
</source>
        <translation>ビデオキャプチャを終了してもよろしいですか？次から選択できます: 
  * 「はい」: 現在のセッションを保持します。  
  * 「いいえ」: 現在のセッションを破棄します。  
  * 「キャンセル」: 録画を続けます。
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit the empty video capture, or  
  * 'Cancel' to keep recording.
</source>
        <translation>ビデオキャプチャを終了してもよろしいですか？次から選択できます: 
  * 「はい」: 空のビデオキャプチャを終了します。  
  * 「キャンセル」: 録画を続けます。
</translation>
    </message>
    <message>
        <source>Factory Black Level Calibration</source>
        <translation>工場黒レベルキャリブレーション</translation>
    </message>
    <message>
        <source>Factory PRNU Calibration</source>
        <translation>工場 PRNU キャリブレーション</translation>
    </message>
    <message>
        <source>Black Level Calibration</source>
        <translation>黒レベルキャリブレーション</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, gray image.&lt;br&gt;2) You are using the lowest 8-bits.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are between 50-75% full scale under sampling conditions.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a factory black level calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>前提条件:&lt;br&gt;1) カメラが均一な灰色の画像 (フラットフィールド) に向けられている。&lt;br&gt;2) 下位 8 ビットを使用している。&lt;br&gt;3) 光源が安定している (蛍光灯は不可！)&lt;br&gt;4) 測定条件下で平均画素値がフルスケールの 50～75% であることを確認済みである。&lt;br&gt;&lt;br&gt;工場黒レベルキャリブレーションを実行してもよろしいですか？&lt;br&gt;接続をいったん閉じて再度開く必要があります。続行しますか？</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, almost saturated image.&lt;br&gt;2) You are using the full bit-depth of your sensor.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are approximately 80% full scale under sampling conditions.&lt;br&gt;5) You have performed a black-frame calibration with the current settings.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a PRNU calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>前提条件:&lt;br&gt;1) カメラがほぼ飽和した均一な画像 (フラットフィールド) に向けられている。&lt;br&gt;2) センサーのフルビット深度を使用している。&lt;br&gt;3) 光源が安定している (蛍光灯は不可！)&lt;br&gt;4) 測定条件下で平均画素値がフルスケールの約 80% であることを確認済みである。&lt;br&gt;5) 現在の設定でブラックフレームキャリブレーションを実行済みである。&lt;br&gt;&lt;br&gt;PRNU キャリブレーションを実行してもよろしいですか？&lt;br&gt;接続をいったん閉じて再度開く必要があります。続行しますか？</translation>
    </message>
    <message>
        <source>Select the RED stack to use for PRNU calibration</source>
        <translation>PRNU キャリブレーションに使用する赤 (RED) のスタックを選択</translation>
    </message>
    <message>
        <source>Select the GREEN stack to use for PRNU calibration</source>
        <translation>PRNU キャリブレーションに使用する緑 (GREEN) のスタックを選択</translation>
    </message>
    <message>
        <source>Select the BLUE stack to use for PRNU calibration</source>
        <translation>PRNU キャリブレーションに使用する青 (BLUE) のスタックを選択</translation>
    </message>
    <message>
        <source>The PRNU stack list is too long: the camera takes at most %1 bytes.</source>
        <translation>PRNU スタックのリストが長すぎます。カメラが受け付けるのは最大 %1 バイトです。</translation>
    </message>
    <message>
        <source>Camera is calibrating...please wait.</source>
        <translation>カメラをキャリブレーション中です...お待ちください。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>The camera refused the command: %1</source>
        <translation>カメラがコマンドを拒否しました: %1</translation>
    </message>
    <message>
        <source>Unable to lock the camera. Make sure someone else is not already connected.</source>
        <translation>カメラをロックできません。他のユーザーがすでに接続していないか確認してください。</translation>
    </message>
    <message>
        <source>Camera Upgrade</source>
        <translation>カメラのアップグレード</translation>
    </message>
    <message>
        <source>The camera reports that it failed during it's last upgrade attempt. Please create an upgrade disk using a different SDCard and try again.</source>
        <translation>カメラの前回のアップグレードが失敗したと報告されています。別の SD カードでアップグレードディスクを作成し、再度お試しください。</translation>
    </message>
    <message>
        <source>Camera Boot Problem</source>
        <translation>カメラの起動障害</translation>
    </message>
    <message>
        <source>The camera reports that it disconnected from the head unexpectedly. Please verify that the connection is secure before proceeding.</source>
        <translation>カメラがヘッドから予期せず切断されたと報告しています。続行する前に接続が確実であることを確認してください。</translation>
    </message>
    <message>
        <source>The camera reported an error arming the camera.</source>
        <translation>カメラのアーム時にエラーが報告されました。</translation>
    </message>
    <message>
        <source>The error code is %1 (%2)</source>
        <translation>エラーコードは %1 (%2) です</translation>
    </message>
    <message>
        <source>The camera reported an error.</source>
        <translation>カメラがエラーを報告しました。</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to Live View.</source>
        <translation>カメラをライブビューに切り替えられませんでした。</translation>
    </message>
    <message>
        <source>The camera was unable to arm the camera.</source>
        <translation>カメラをアームできませんでした。</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to state %1.</source>
        <translation>カメラを状態 %1 に切り替えられませんでした。</translation>
    </message>
    <message>
        <source>The camera at %1 answered incompletely: it returned %2 of the %3 registers read when it is opened. It does not seem to be a camera Selvane can control.</source>
        <translation>%1 のカメラの応答が不完全です。オープン時に読み取る %3 個のレジスタのうち %2 個しか返しませんでした。Selvane で制御できるカメラではないようです。</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>RAW メタデータのダウンロードエラー: データ全体を転送できませんでした。</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>イベントマーカーの処理</translation>
    </message>
    <message>
        <source>Searching for event markers...</source>
        <translation>イベントマーカーを検索中...</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>検索をキャンセル</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>イベントマーカーの最大数を超えました。
条件を絞り込むか、ハードウェア構成を見直してください。</translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>CAP ファイルを読み込み中</translation>
    </message>
    <message>
        <source>Select A CAP File to Load to the Camera</source>
        <translation>カメラに読み込む CAP ファイルを選択</translation>
    </message>
    <message>
        <source>CAP Files (*.cap)</source>
        <translation>CAP ファイル (*.cap)</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>ソース:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>パーティションを読み込み中...</translation>
    </message>
    <message>
        <source>The %1 capture was unable to complete.</source>
        <translation>%1 キャプチャを完了できませんでした。</translation>
    </message>
    <message>
        <source>%1 was likely cancelled or is in error.</source>
        <translation>%1 はキャンセルされたか、エラーが発生した可能性があります。</translation>
    </message>
    <message>
        <source>The %1 capture lost access to the storage device.</source>
        <translation>%1 キャプチャがストレージデバイスへのアクセスを失いました。</translation>
    </message>
    <message>
        <source>A camera server underflow error condition [%1] occurred, unsaved buffers[%2]</source>
        <translation>カメラサーバーのアンダーフローエラー [%1] が発生しました。未保存バッファ [%2]</translation>
    </message>
    <message>
        <source>Unable to remove leftover recording data:
[</source>
        <translation>残った録画データを削除できません:
[</translation>
    </message>
    <message>
        <source>The %1 capture was interrupted.</source>
        <translation>%1 キャプチャが中断されました。</translation>
    </message>
    <message>
        <source>

Partial recording data has been left in folder:
</source>
        <translation>

部分的な録画データが次のフォルダーに残されています:
</translation>
    </message>
    <message>
        <source>%1 Information</source>
        <translation>%1 情報</translation>
    </message>
    <message>
        <source>

Do you want to delete and clean up the partial %1 recording?</source>
        <translation>

部分的な %1 録画を削除してクリーンアップしますか？</translation>
    </message>
    <message>
        <source>Unable to remove partial recording data:
%1

The action could not be completed possibly because
another program is accessing the folder.</source>
        <translation>部分的な録画データを削除できません:
%1

別のプログラムがフォルダーにアクセスしているため、
操作を完了できなかった可能性があります。</translation>
    </message>
    <message>
        <source>An unrecognized %1 status [%2] was returned.</source>
        <translation>認識できない %1 ステータス [%2] が返されました。</translation>
    </message>
    <message>
        <source>Unable to prepare samba file access path.</source>
        <translation>Samba ファイルアクセスパスを準備できません。</translation>
    </message>
    <message>
        <source>No samba file access path found.</source>
        <translation>Samba ファイルアクセスパスが見つかりません。</translation>
    </message>
    <message>
        <source>Unable to open recording.</source>
        <translation>録画を開けません。</translation>
    </message>
    <message>
        <source>Confirm Camera Reboot</source>
        <translation>カメラ再起動の確認</translation>
    </message>
    <message>
        <source>Are you sure you want to reboot the camera? Communication will be lost and will need to be reestablished.</source>
        <translation>カメラを再起動してもよろしいですか？通信が切断されるため、再接続する必要があります。</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>再起動</translation>
    </message>
    <message>
        <source>Confirm Camera Power Down</source>
        <translation>カメラ電源オフの確認</translation>
    </message>
    <message>
        <source>Are you sure you want to power down the camera? Communication will be lost.</source>
        <translation>カメラの電源をオフにしてもよろしいですか？通信が切断されます。</translation>
    </message>
    <message>
        <source>Power Down</source>
        <translation>電源オフ</translation>
    </message>
    <message>
        <source>Camera Maintenance</source>
        <translation>カメラのメンテナンス</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the Camera Configuration File</source>
        <translation>カメラ設定ファイルを保存するフォルダーとファイル名を選択</translation>
    </message>
    <message>
        <source>Configuration File (*.cfg)</source>
        <translation>設定ファイル (*.cfg)</translation>
    </message>
    <message>
        <source>Config File</source>
        <translation>設定ファイル</translation>
    </message>
    <message>
        <source>The configuration of the camera [%1] could not be read completely; %2 is incomplete.</source>
        <translation>カメラ [%1] の設定を完全には読み取れませんでした。%2 が不完全です。</translation>
    </message>
    <message>
        <source>Confirm Load Camera Configuration</source>
        <translation>カメラ設定の読み込みの確認</translation>
    </message>
    <message>
        <source>Are you sure you want to load the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>カメラ設定を読み込んでもよろしいですか？カメラの再起動が必要で、約 2 分かかることがあります。</translation>
    </message>
    <message>
        <source>Select A Configuration File to Load to the Camera</source>
        <translation>カメラに読み込む設定ファイルを選択</translation>
    </message>
    <message>
        <source>Configuration Files (*.cfg)</source>
        <translation>設定ファイル (*.cfg)</translation>
    </message>
    <message>
        <source>The configuration file is not compatible with this camera [%1]. Cannot update the camera's configuration.</source>
        <translation>設定ファイルはこのカメラ [%1] と互換性がありません。カメラの設定を更新できません。</translation>
    </message>
    <message>
        <source>the file could not be read (%1)</source>
        <translation>ファイルを読み取れませんでした (%1)</translation>
    </message>
    <message>
        <source>Load Configuration</source>
        <translation>設定を読み込む</translation>
    </message>
    <message>
        <source>The configuration could not be loaded into the camera [%1]: %2. The camera's configuration was not changed.</source>
        <translation>カメラ [%1] に設定を読み込めませんでした: %2。カメラの設定は変更されていません。</translation>
    </message>
    <message>
        <source>Confirm Reset Camera Configuration</source>
        <translation>カメラ設定のリセットの確認</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>カメラ設定をリセットしてもよろしいですか？カメラの再起動が必要で、約 2 分かかることがあります。</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>工場出荷時設定にリセット</translation>
    </message>
    <message>
        <source>the camera refused a block (%1)</source>
        <translation>カメラがブロックを拒否しました (%1)</translation>
    </message>
    <message>
        <source>the camera did not acknowledge a block</source>
        <translation>カメラがブロックを確認応答しませんでした</translation>
    </message>
    <message>
        <source>Errors occurred. Retrying download [%1 of %2].</source>
        <translation>エラーが発生しました。ダウンロードを再試行しています [%1/%2]。</translation>
    </message>
    <message>
        <source>Downloading per-frame metadata</source>
        <translation>フレームごとのメタデータをダウンロード中</translation>
    </message>
    <message>
        <source>Cancel Download</source>
        <translation>ダウンロードをキャンセル</translation>
    </message>
    <message>
        <source>Camera Network Problem</source>
        <translation>カメラのネットワーク障害</translation>
    </message>
    <message>
        <source>There were too many network related errors to download the metadata.</source>
        <translation>ネットワーク関連のエラーが多すぎるため、メタデータをダウンロードできません。</translation>
    </message>
    <message>
        <source>The camera refused to free a recording (%1).</source>
        <translation>カメラが録画の解放を拒否しました (%1)。</translation>
    </message>
    <message>
        <source>The camera still holds %1 recordings; freeing all recordings has stopped.</source>
        <translation>カメラにはまだ %1 件の録画があります。すべての録画の解放を中止しました。</translation>
    </message>
    <message>
        <source>The camera did not answer while its recordings were being freed.</source>
        <translation>録画の解放中にカメラが応答しませんでした。</translation>
    </message>
    <message>
        <source>Free Recording</source>
        <translation>録画を解放</translation>
    </message>
    <message>
        <source>The copy operations failed due to a timeout waiting for frames.</source>
        <translation>フレーム待ちがタイムアウトしたため、コピー操作が失敗しました。</translation>
    </message>
    <message>
        <source>&lt;p&gt;The last frame received was frame %1.</source>
        <translation>&lt;p&gt;最後に受信したフレームはフレーム %1 です。</translation>
    </message>
    <message>
        <source>&lt;p&gt;No frames have been received.</source>
        <translation>&lt;p&gt;フレームを受信していません。</translation>
    </message>
    <message>
        <source>%1 refused to prepare the capture record (%2).</source>
        <translation>%1 がキャプチャレコードの準備を拒否しました (%2)。</translation>
    </message>
    <message>
        <source>%1: the capture record download failed after %2 bytes.</source>
        <translation>%1: キャプチャレコードのダウンロードが %2 バイトで失敗しました。</translation>
    </message>
    <message>
        <source>%1 sent a capture record of %2 bytes, not %3.</source>
        <translation>%1 が送信したキャプチャレコードは %3 バイトではなく %2 バイトでした。</translation>
    </message>
    <message>
        <source>%1 did not answer the capture record request.</source>
        <translation>%1 がキャプチャレコードの要求に応答しませんでした。</translation>
    </message>
    <message>
        <source>%1 did not send the capture record (%2 bytes received).</source>
        <translation>%1 がキャプチャレコードを送信しませんでした (%2 バイト受信)。</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>録画を切り詰め</translation>
    </message>
    <message>
        <source>You cannot truncate from frame #%1!</source>
        <translation>フレーム #%1 からは切り詰められません！</translation>
    </message>
    <message>
        <source>Truncate erases from (and including) the current frame (#%1) to the end of the recording.

Proceed?</source>
        <translation>切り詰めを行うと、現在のフレーム (#%1) から録画の最後までが削除されます (現在のフレームを含む)。

続行しますか？</translation>
    </message>
    <message>
        <source>%1 did not leave review; the recording was not truncated.</source>
        <translation>%1 がレビューを終了しなかったため、録画は切り詰められませんでした。</translation>
    </message>
    <message>
        <source>%1 refused to truncate the recording at frame #%2 (%3).</source>
        <translation>%1 がフレーム #%2 での録画の切り詰めを拒否しました (%3)。</translation>
    </message>
    <message>
        <source>%1 refused to leave review (%2); the recording was not truncated.</source>
        <translation>%1 がレビューの終了を拒否したため (%2)、録画は切り詰められませんでした。</translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
You can choose &lt;em&gt;Yes&lt;/em&gt; to free the entire recording or choose &lt;em&gt;Cancel&lt;/em&gt; to keep it. </source>
        <translation>&lt;em&gt;解放&lt;/em&gt;すると録画は完全に消去されます。
録画全体を解放するには&lt;em&gt;はい&lt;/em&gt;を、保持するには&lt;em&gt;キャンセル&lt;/em&gt;を選択してください。 </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes&lt;/em&gt; to free the current partition, or &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;解放&lt;/em&gt;すると録画は完全に消去されます。
現在、録画を含むパーティションが %1 個あります。現在のパーティションを解放するには&lt;em&gt;はい&lt;/em&gt;を、すべてのパーティションを解放するには&lt;em&gt;すべてはい&lt;/em&gt;を、すべて保持するには&lt;em&gt;キャンセル&lt;/em&gt;を選択してください。 </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;解放&lt;/em&gt;すると録画は完全に消去されます。
現在、録画を含むパーティションが %1 個あります。すべてのパーティションを解放するには&lt;em&gt;すべてはい&lt;/em&gt;を、すべて保持するには&lt;em&gt;キャンセル&lt;/em&gt;を選択してください。 </translation>
    </message>
    <message>
        <source>The save could not start: the capture record was not received.</source>
        <translation>保存を開始できませんでした: キャプチャレコードを受信していません。</translation>
    </message>
    <message>
        <source>%1 reports that it disconnected from the head unexpectedly.</source>
        <translation>%1 がヘッドから予期せず切断されたと報告しています。</translation>
    </message>
    <message>
        <source>Autosave Settings...</source>
        <translation>自動保存の設定...</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>自動保存のセットアップ...</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>自動保存を無効化</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>自動保存を有効化</translation>
    </message>
    <message>
        <source>Sync-In Signal Suspended</source>
        <translation>Sync-In 信号が停止中</translation>
    </message>
    <message>
        <source> for </source>
        <translation> 期間 </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Camera Update Package</source>
        <translation>カメラ更新パッケージ</translation>
    </message>
    <message>
        <source>Would you like to download the camera update package?</source>
        <translation>カメラ更新パッケージをダウンロードしますか？</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>更新パッケージを保存するフォルダーを選択</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>The file %1 is too large to be a camera configuration (%2 bytes, at most %3). Cannot update the camera's configuration.</source>
        <translation>ファイル %1 はカメラ設定としては大きすぎます (%2 バイト、最大 %3)。カメラの設定を更新できません。</translation>
    </message>
</context>
<context>
    <name>CameraPreferences</name>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>JPEG Quality:</source>
        <translation>JPEG 品質:</translation>
    </message>
    <message>
        <source>Default Gamma</source>
        <translation>デフォルトのガンマ</translation>
    </message>
    <message>
        <source>External I/O</source>
        <translation>外部 I/O</translation>
    </message>
    <message>
        <source>Auto-download Metadata</source>
        <translation>メタデータを自動ダウンロード</translation>
    </message>
    <message>
        <source>Auto-playback in Review</source>
        <translation>レビュー時に自動再生</translation>
    </message>
</context>
<context>
    <name>CameraReview</name>
    <message>
        <source>Review Controls</source>
        <translation>レビューコントロール</translation>
    </message>
    <message>
        <source>Total Frames:</source>
        <translation>総フレーム数:</translation>
    </message>
    <message>
        <source>Start Clip</source>
        <translation>クリップ開始</translation>
    </message>
    <message>
        <source>Current Frame:</source>
        <translation>現在のフレーム:</translation>
    </message>
    <message>
        <source>End Clip</source>
        <translation>クリップ終了</translation>
    </message>
    <message>
        <source>Playback Rate:</source>
        <translation>再生速度:</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Add Chart</source>
        <translation>グラフを追加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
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
        <translation>先頭へ移動</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>録画の最初のフレームへ移動します。</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>末尾へ移動</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>録画の最後のフレームへ移動します。</translation>
    </message>
    <message>
        <source>Jump To Previous Event</source>
        <translation>前のイベントへ移動</translation>
    </message>
    <message>
        <source>Jump to the previous event marker.</source>
        <translation>前のイベントマーカーへ移動します。</translation>
    </message>
    <message>
        <source>Jump To Next Event</source>
        <translation>次のイベントへ移動</translation>
    </message>
    <message>
        <source>Jump to the next event marker.</source>
        <translation>次のイベントマーカーへ移動します。</translation>
    </message>
    <message>
        <source>Time %1 sec</source>
        <translation>時間 %1 秒</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>コマ戻し</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>1 フレーム戻ります。</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>逆再生</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>ビデオを逆方向に再生します。</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>一時停止/停止</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>ビデオの再生を一時停止/停止します。</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>順再生</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>ビデオを再生します。</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>コマ送り</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>1 フレーム進みます。</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>トリガーへ移動</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>トリガーフレームへ移動します。</translation>
    </message>
    <message>
        <source>Jump To Time</source>
        <translation>時間へ移動</translation>
    </message>
    <message>
        <source>Jump to a specific time in the video.</source>
        <translation>ビデオ内の指定した時間へ移動します。</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>録画を切り詰め</translation>
    </message>
    <message>
        <source>No recording to review</source>
        <translation>レビューできる録画がありません</translation>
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
        <translation>テレメトリ</translation>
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
        <translation>センサー</translation>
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
        <translation>ログ記録を開始</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>エクスポート...</translation>
    </message>
    <message>
        <source>°F</source>
        <translation>°F</translation>
    </message>
    <message>
        <source>Save Log Data</source>
        <translation>ログデータを保存</translation>
    </message>
    <message>
        <source>Log File (*.csv *.txt)</source>
        <translation>ログファイル (*.csv *.txt)</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>%1 を開けません。エラー=%2</translation>
    </message>
    <message>
        <source>Stop Logging</source>
        <translation>ログ記録を停止</translation>
    </message>
    <message>
        <source>Error Opening File</source>
        <translation>ファイルを開くときのエラー</translation>
    </message>
</context>
<context>
    <name>CameraVideo</name>
    <message>
        <source>Add Overlay</source>
        <translation>オーバーレイを追加</translation>
    </message>
    <message>
        <source>Add an overlay object to the image.</source>
        <translation>画像にオーバーレイオブジェクトを追加します。</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Control Panel - </source>
        <translation>コントロールパネル - </translation>
    </message>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>コントロールパネル - カメラなし</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>ドッキング</translation>
    </message>
</context>
<context>
    <name>CountdownDialog</name>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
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
        <translation>LUT カーブの設定</translation>
    </message>
    <message>
        <source>You are about to overwrite Lookup Table #%1 on the camera. Do you want to continue?</source>
        <translation>カメラのルックアップテーブル #%1 を上書きしようとしています。続行しますか？</translation>
    </message>
    <message>
        <source>LUT File (*.xml)</source>
        <translation>LUT ファイル (*.xml)</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the LUT File</source>
        <translation>LUT ファイルを保存するフォルダーとファイル名を選択</translation>
    </message>
    <message>
        <source>Select A LUT</source>
        <translation>LUT を選択</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Destination LUT</source>
        <translation>書き込み先 LUT</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>説明:</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>カメラがエラーを報告しました:
%1 (%2)</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>ファイル %1 を開けません: %2</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>ファイル %1 を読み取れません: %2</translation>
    </message>
    <message>
        <source>The file %1 is larger than a LUT file can be (%2 bytes).</source>
        <translation>ファイル %1 は LUT ファイルの上限より大きいサイズです (%2 バイト)。</translation>
    </message>
    <message>
        <source>The file %1 is not a LUT file: %2</source>
        <translation>ファイル %1 は LUT ファイルではありません: %2</translation>
    </message>
    <message>
        <source>Load LUT File</source>
        <translation>LUT ファイルの読み込み</translation>
    </message>
    <message>
        <source>The file %1 holds no LUT (no lut_info element); no curve was changed.</source>
        <translation>ファイル %1 には LUT が含まれていません (lut_info 要素なし)。カーブは変更されていません。</translation>
    </message>
    <message numerus="yes">
        <source>%n knot(s) of %1 lay outside the curve's range (input 0 to 1023, output 0 to 255) and were moved onto its edge.</source>
        <translation>
            <numerusform>%1 の制御点のうち %n 個がカーブの範囲 (入力 0 ～ 1023、出力 0 ～ 255) の外にあったため、範囲の端に移動しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Preparing Gamma Curve and Histogram.  Please Wait...</source>
        <translation>ガンマカーブとヒストグラムを準備しています。  お待ちください...</translation>
    </message>
    <message>
        <source>Preparing RGB Curves and Histograms.  Please Wait...</source>
        <translation>RGB カーブとヒストグラムを準備しています。  お待ちください...</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>ガンマ</translation>
    </message>
</context>
<context>
    <name>DownloadFile</name>
    <message>
        <source>Unable to write the file to the disk: %1</source>
        <translation>ファイルをディスクに書き込めません: %1</translation>
    </message>
</context>
<context>
    <name>ExportDlg</name>
    <message>
        <source>Export Video</source>
        <translation>ビデオのエクスポート</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>開始:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>終了:</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Output File:</source>
        <translation>出力ファイル:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>引数:</translation>
    </message>
    <message>
        <source>Transcoding Status: Waiting</source>
        <translation>トランスコード状態: 待機中</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>変換</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Images are split across sub-folders. FFMPEG does not support this.</source>
        <translation>画像が複数のサブフォルダーに分かれています。FFMPEG はこれに対応していません。</translation>
    </message>
    <message>
        <source>Input file not specified</source>
        <translation>入力ファイルが指定されていません</translation>
    </message>
    <message>
        <source>Output file not specified</source>
        <translation>出力ファイルが指定されていません</translation>
    </message>
    <message>
        <source>There already exists a file called %1 in the current directory. Overwrite?</source>
        <translation>現在のフォルダーに %1 という名前のファイルがすでに存在します。上書きしますか？</translation>
    </message>
    <message>
        <source>The file %1 cannot be removed: %2</source>
        <translation>ファイル %1 を削除できません: %2</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the export process?</source>
        <translation>エクスポート処理をキャンセルしてもよろしいですか？</translation>
    </message>
    <message>
        <source>Save Video</source>
        <translation>ビデオを保存</translation>
    </message>
    <message>
        <source>Videos (*.avi *.mov *.mp4)</source>
        <translation>ビデオ (*.avi *.mov *.mp4)</translation>
    </message>
    <message>
        <source>Transcoding Status: Working...</source>
        <translation>トランスコード状態: 処理中...</translation>
    </message>
    <message>
        <source>Transcoding Status: Successful!</source>
        <translation>トランスコード状態: 成功！</translation>
    </message>
    <message>
        <source>Transcoding Status: Failed!</source>
        <translation>トランスコード状態: 失敗！</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 がクラッシュしました。</translation>
    </message>
    <message>
        <source>%1 exited with code %2.</source>
        <translation>%1 がコード %2 で終了しました。</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 を起動できませんでした: %2</translation>
    </message>
</context>
<context>
    <name>ForceIPDialog</name>
    <message>
        <source>Network Configuration</source>
        <translation>ネットワーク設定</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>静的</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP アドレス:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>ネットマスク:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>ゲートウェイ:</translation>
    </message>
    <message>
        <source>MAC Addr:</source>
        <translation>MAC アドレス:</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>アドレスの種類:</translation>
    </message>
    <message>
        <source>Invalid Entry</source>
        <translation>無効な入力</translation>
    </message>
    <message>
        <source>The MAC address must be six hexadecimal bytes.</source>
        <translation>MAC アドレスは 6 バイトの 16 進数で指定する必要があります。</translation>
    </message>
</context>
<context>
    <name>FormatDlg</name>
    <message>
        <source>Ext2: Linux only (not compatible with Windows PC or Mac)</source>
        <translation>Ext2: Linux 専用 (Windows PC や Mac とは非互換)</translation>
    </message>
    <message>
        <source>Ext4: Linux only, very fast for CAP files, slow for stacks</source>
        <translation>Ext4: Linux 専用、CAP ファイルでは非常に高速、スタックでは低速</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>メディアのフォーマット</translation>
    </message>
    <message>
        <source>Volume Name:</source>
        <translation>ボリューム名:</translation>
    </message>
    <message>
        <source>For example: "Backup" or "Video Files".</source>
        <translation>例: 「Backup」や「Video Files」。</translation>
    </message>
    <message>
        <source>Secure Erase:</source>
        <translation>セキュア消去:</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Securely erases the drive, but takes longer.</source>
        <translation>ドライブを安全に消去しますが、時間がかかります。</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>種類:</translation>
    </message>
    <message>
        <source>FAT32: All systems, for small devices (slow)</source>
        <translation>FAT32: すべてのシステム、小容量デバイス向け (低速)</translation>
    </message>
    <message>
        <source>NTFS: All systems (read-only on Mac), fastest for stacks</source>
        <translation>NTFS: すべてのシステム (Mac では読み取り専用)、スタックで最速</translation>
    </message>
    <message>
        <source>exFAT: All systems, slow for stacks</source>
        <translation>exFAT: すべてのシステム、スタックでは低速</translation>
    </message>
    <message>
        <source>ZLR: Tervik Long Record streaming format only</source>
        <translation>ZLR: Tervik Long Record ストリーミング形式専用</translation>
    </message>
    <message>
        <source>FAT32: For use with all systems and small devices</source>
        <translation>FAT32: すべてのシステムおよび小容量デバイス向け</translation>
    </message>
</context>
<context>
    <name>HistoDock</name>
    <message>
        <source>Histogram</source>
        <translation>ヒストグラム</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>Hide statistics</source>
        <translation>統計を非表示</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>統計を表示</translation>
    </message>
    <message>
        <source>Copy Histogram Data</source>
        <translation>ヒストグラムデータをコピー</translation>
    </message>
    <message>
        <source>Copy Histogram Image</source>
        <translation>ヒストグラム画像をコピー</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Zoom Reset</source>
        <translation>ズームをリセット</translation>
    </message>
    <message>
        <source>Set Zoom...</source>
        <translation>ズームを設定...</translation>
    </message>
    <message>
        <source>Use camera's histogram</source>
        <translation>カメラのヒストグラムを使用</translation>
    </message>
    <message>
        <source>Use local histogram</source>
        <translation>ローカルのヒストグラムを使用</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>ドッキング</translation>
    </message>
    <message>
        <source>Enter the Scale Factor</source>
        <translation>倍率を入力</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>倍率:</translation>
    </message>
</context>
<context>
    <name>JournalDialogAsker</name>
    <message>
        <source>The camera at %1 is not known yet.

Its SSH host key (%2) has the fingerprint
%3

Trust this key and connect?</source>
        <translation>%1 のカメラはまだ登録されていません。

その SSH ホストキー (%2) のフィンガープリントは
%3
です。

このキーを信頼して接続しますか？</translation>
    </message>
    <message>
        <source>Camera Host Key</source>
        <translation>カメラのホストキー</translation>
    </message>
    <message>
        <source>Camera Login</source>
        <translation>カメラへのログイン</translation>
    </message>
    <message>
        <source>Password of %1 on the camera at %2:</source>
        <translation>%2 のカメラ上の %1 のパスワード:</translation>
    </message>
</context>
<context>
    <name>JournalLogin</name>
    <message>
        <source>The SSH host key of camera %1 at %2 is not the one on record, so the connection was refused: another device may be posing as the camera.

If the camera's key changed on purpose (new camera software, another camera at this address), remove the old key with

%3

then open System Logs again and accept the new key.</source>
        <translation>カメラ %1 (%2) の SSH ホストキーが記録されているものと異なるため、接続を拒否しました。別のデバイスがカメラになりすましている可能性があります。

カメラのキーが意図的に変更された場合 (カメラソフトウェアの更新、このアドレスの別のカメラなど) は、次のコマンドで古いキーを削除し、

%3

その後システムログを再度開いて新しいキーを受け入れてください。</translation>
    </message>
    <message>
        <source>Camera %1 at %2 refused the SSH login: the user name or the password is wrong.

Check the camera account in the preferences.</source>
        <translation>カメラ %1 (%2) が SSH ログインを拒否しました: ユーザー名またはパスワードが正しくありません。

環境設定でカメラのアカウントを確認してください。</translation>
    </message>
    <message>
        <source>The SSH host key of camera %1 at %2 could not be checked against the known hosts file %3.</source>
        <translation>カメラ %1 (%2) の SSH ホストキーを既知のホストファイル %3 で確認できませんでした。</translation>
    </message>
    <message>
        <source>No SSH connection could be made to camera %1 at %2.</source>
        <translation>カメラ %1 (%2) に SSH 接続できませんでした。</translation>
    </message>
    <message>
        <source>The SSH connection to camera %1 at %2 could not be set up.</source>
        <translation>カメラ %1 (%2) との SSH 接続を確立できませんでした。</translation>
    </message>
</context>
<context>
    <name>JumpDialog</name>
    <message>
        <source>Jump To Time</source>
        <translation>時間へ移動</translation>
    </message>
    <message>
        <source>&amp;Absolute</source>
        <translation>絶対(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Relative</source>
        <translation>相対(&amp;R)</translation>
    </message>
    <message>
        <source>Pre-trigger</source>
        <translation>プリトリガー</translation>
    </message>
    <message>
        <source>Post-trigger</source>
        <translation>ポストトリガー</translation>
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
        <translation>SSH オブジェクトを割り当てられません。</translation>
    </message>
    <message>
        <source>Establishing a connection to the remote host failed.</source>
        <translation>リモートホストへの接続を確立できませんでした。</translation>
    </message>
    <message>
        <source>SSH Authentication on the remote host failed.</source>
        <translation>リモートホストでの SSH 認証に失敗しました。</translation>
    </message>
    <message>
        <source>Remote Host Identification has changed.</source>
        <translation>リモートホストの識別情報が変更されました。</translation>
    </message>
    <message>
        <source>Key verification using your .ssh/known_hosts file failed.</source>
        <translation>.ssh/known_hosts ファイルによるキーの検証に失敗しました。</translation>
    </message>
    <message>
        <source>The camera's SSH host key was not accepted.</source>
        <translation>カメラの SSH ホストキーが受け入れられませんでした。</translation>
    </message>
    <message>
        <source>Unable to open an SSH channel.</source>
        <translation>SSH チャネルを開けません。</translation>
    </message>
</context>
<context>
    <name>KxSaver</name>
    <message>
        <source>Frame %1 has %2 bytes; the packed stream's %3x%4 frames of %5 bits have %6 bytes.</source>
        <translation>フレーム %1 は %2 バイトですが、パック済みストリームの %3x%4・%5 ビットのフレームは %6 バイトです。</translation>
    </message>
    <message>
        <source>Frame %1 is %2x%3 %4; the packed stream's frames are %5x%6 %7.</source>
        <translation>フレーム %1 は %2x%3 %4 ですが、パック済みストリームのフレームは %5x%6 %7 です。</translation>
    </message>
    <message>
        <source>Retried frame %1 is outside the save (%2 to %3).</source>
        <translation>再試行したフレーム %1 が保存範囲 (%2～%3) の外にあります。</translation>
    </message>
    <message>
        <source>Unable to process lost frame in stream writer. [%1]</source>
        <translation>ストリームライターで失われたフレームを処理できません。[%1]</translation>
    </message>
    <message>
        <source>Writing encoded frame [%1] of [%2] to video.</source>
        <translation>エンコード済みフレーム [%1]/[%2] をビデオに書き込み中です。</translation>
    </message>
    <message>
        <source>An error occurred when saving the packed stream: framesAdded[%1] framesEncoded[%2] frameCount[%3]</source>
        <translation>パック済みストリームの保存中にエラーが発生しました: framesAdded[%1] framesEncoded[%2] frameCount[%3]</translation>
    </message>
    <message>
        <source>The disk %1 is full: %2 could not be written.</source>
        <translation>ディスク %1 が満杯です。%2 を書き込めませんでした。</translation>
    </message>
    <message>
        <source>JPEG Quality Factor .</source>
        <translation>JPEG 品質係数 .</translation>
    </message>
    <message>
        <source>Frame %1 is not a readable TIFF image.</source>
        <translation>フレーム %1 は読み取り可能な TIFF 画像ではありません。</translation>
    </message>
    <message>
        <source>The packed stream did not accept frame %1.</source>
        <translation>パック済みストリームがフレーム %1 を受け付けませんでした。</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>エラー: %1</translation>
    </message>
    <message>
        <source>Error: %2</source>
        <translation>エラー: %2</translation>
    </message>
    <message>
        <source>[Unable To Load Frame Pixmap]</source>
        <translation>[フレームのピクスマップを読み込めません]</translation>
    </message>
    <message>
        <source>[Expected Frame Format: %1 but Frame Received is not in that Format.</source>
        <translation>[想定されるフレーム形式: %1 ですが、受信したフレームはその形式ではありません。</translation>
    </message>
    <message>
        <source>%2[Frame: %1]</source>
        <translation>%2[フレーム: %1]</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Recommended review of tvk_video* log to look for any video creation issues.</source>
        <translation>ビデオ作成の問題がないか、tvk_video* ログを確認することをお勧めします。</translation>
    </message>
    <message>
        <source>DATA: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</source>
        <translation>データ: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</translation>
    </message>
    <message>
        <source>JPEG Quality Warning</source>
        <translation>JPEG 品質の警告</translation>
    </message>
    <message>
        <source>Cannot create %1, file already exists.</source>
        <translation>%1 を作成できません。ファイルは既に存在します。</translation>
    </message>
    <message>
        <source>Cannot create %1, %2 already exists.</source>
        <translation>%1 を作成できません。%2 は既に存在します。</translation>
    </message>
</context>
<context>
    <name>KxUpdater</name>
    <message>
        <source>Updater Progress</source>
        <translation>アップデーターの進行状況</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>ダウンロードの進行状況</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>エラーなし</translation>
    </message>
    <message>
        <source>URL is invalid!</source>
        <translation>URL が無効です！</translation>
    </message>
    <message>
        <source>Memory allocation error!</source>
        <translation>メモリ割り当てエラー！</translation>
    </message>
    <message>
        <source>Update error: %1</source>
        <translation>更新エラー: %1</translation>
    </message>
    <message>
        <source>the download was incomplete</source>
        <translation>ダウンロードが不完全です</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>ファイル %1 を保存できません: %2。</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>%1 をダウンロード中</translation>
    </message>
    <message>
        <source>The version reply from %1 is longer than %2 bytes.</source>
        <translation>%1 からのバージョン応答が %2 バイトを超えています。</translation>
    </message>
    <message>
        <source>The version reply from %1 announces %2 bytes, more than %3.</source>
        <translation>%1 からのバージョン応答が %2 バイトを通知しており、%3 を超えています。</translation>
    </message>
    <message>
        <source>The server announced no length for %1.</source>
        <translation>サーバーから %1 の長さが通知されませんでした。</translation>
    </message>
    <message>
        <source>The server announced %1 bytes for %2, more than the %3 a package may have.</source>
        <translation>サーバーが %2 について %1 バイトを通知しましたが、パッケージの上限 %3 を超えています。</translation>
    </message>
</context>
<context>
    <name>KxZZLRUnderflowDlg</name>
    <message>
        <source>Pyrel LR Error</source>
        <translation>Pyrel LR エラー</translation>
    </message>
    <message>
        <source>Discard Partial Recording</source>
        <translation>部分録画を破棄</translation>
    </message>
    <message>
        <source>Complete Partial Recording</source>
        <translation>部分録画を完了</translation>
    </message>
    <message>
        <source>Saves rest of partial recording.</source>
        <translation>部分録画の残りを保存します。</translation>
    </message>
    <message>
        <source>The %1 Drive for the Pyrel LR recording has failed to maintain the data rate required for this capture!</source>
        <translation>Pyrel LR 録画用の %1 ドライブが、このキャプチャに必要なデータレートを維持できませんでした！</translation>
    </message>
    <message>
        <source>Currently %1 recorded 4GB capture buffers are unsaved.</source>
        <translation>現在、録画済みの 4GB キャプチャバッファのうち %1 個が未保存です。</translation>
    </message>
    <message>
        <source>Release and discard %1 capture buffers</source>
        <translation>%1 個のキャプチャバッファを解放して破棄</translation>
    </message>
</context>
<context>
    <name>LineNumberArea</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>ブックマークの切り替え</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>次のブックマーク</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>前のブックマーク</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Metadata Display</source>
        <translation>メタデータ表示</translation>
    </message>
    <message>
        <source> Ready</source>
        <translation> 準備完了</translation>
    </message>
    <message>
        <source>Interface adapter was not found</source>
        <translation>インターフェースアダプターが見つかりません</translation>
    </message>
    <message>
        <source>Please ensure this device is properly connected to the network interface:

</source>
        <translation>このデバイスがネットワークインターフェースに正しく接続されていることを確認してください:

</translation>
    </message>
    <message>
        <source>%1 connecting...</source>
        <translation>%1 に接続中...</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Copyright (C) Tervik. All rights reserved.</source>
        <translation>Copyright (C) Tervik. 無断複製・転載を禁じます。</translation>
    </message>
    <message>
        <source>About Selvane</source>
        <translation>Selvane について</translation>
    </message>
    <message>
        <source>Restart Selvane</source>
        <translation>Selvane を再起動</translation>
    </message>
    <message>
        <source>Selvane could not restart. Please restart Selvane to apply the change.</source>
        <translation>Selvane を再起動できませんでした。変更を適用するには Selvane を再起動してください。</translation>
    </message>
    <message>
        <source>Select A Video File To Open</source>
        <translation>開くビデオファイルを選択</translation>
    </message>
    <message>
        <source>Tervik Files (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;All Files (*.*)</source>
        <translation>Tervik ファイル (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>No Tervik Raw drives detected.</source>
        <translation>Tervik Raw ドライブが検出されません。</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>追加 </translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Changing network parameters may result in the loss of communications with the camera.

Are you sure you want to continue?</source>
        <translation>ネットワークパラメーターを変更すると、カメラとの通信が失われる可能性があります。

続行してもよろしいですか？</translation>
    </message>
    <message>
        <source>Update Now!</source>
        <translation>今すぐ更新！</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>更新パッケージを保存するフォルダーを選択</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>既存のファイルを上書き</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>%1 という名前のファイルがすでに存在します。上書きしますか？</translation>
    </message>
    <message>
        <source>Run Selvane Updater</source>
        <translation>Selvane Updater を実行</translation>
    </message>
    <message>
        <source>Do you want to run the Selvane Updater?</source>
        <translation>Selvane Updater を実行しますか？</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Selvane の更新</translation>
    </message>
    <message>
        <source>Selvane does not start downloaded programs on this system.

The installer is %1.</source>
        <translation>このシステムでは、Selvane はダウンロードしたプログラムを起動しません。

インストーラーは %1 です。</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>保存エラー</translation>
    </message>
    <message>
        <source>Unable to determine the amount of space available.&lt;p&gt;Check to make sure your destination still exists and there is sufficient space on the drive.</source>
        <translation>空き容量を確認できません。&lt;p&gt;保存先がまだ存在し、ドライブに十分な空き容量があることを確認してください。</translation>
    </message>
    <message>
        <source>Not enough free space on device required:%1 free:%2</source>
        <translation>デバイスの空き容量が不足しています。必要:%1 空き:%2</translation>
    </message>
    <message>
        <source>Error: %1

Please check your network connection and ensure a WiFi antenna is connected to the camera if connecting to a wireless network.

Automatically reconnecting in: </source>
        <translation>エラー: %1

ネットワーク接続を確認してください。無線ネットワークに接続する場合は、カメラに WiFi アンテナが接続されていることを確認してください。

自動再接続まで: </translation>
    </message>
    <message>
        <source>Save &amp;Logs to SDCard</source>
        <translation>ログを SD カードに保存(&amp;L)</translation>
    </message>
    <message>
        <source>System Logs...</source>
        <translation>システムログ...</translation>
    </message>
    <message>
        <source>Enter Row Offset</source>
        <translation>行オフセットの入力</translation>
    </message>
    <message>
        <source>Offset [0: automatic]</source>
        <translation>オフセット [0: 自動]</translation>
    </message>
    <message>
        <source>Enter Odd-Row Gain</source>
        <translation>奇数行ゲインの入力</translation>
    </message>
    <message>
        <source>Offset [0.0: automatic]</source>
        <translation>オフセット [0.0: 自動]</translation>
    </message>
    <message>
        <source>Enter Starting Row</source>
        <translation>開始行の入力</translation>
    </message>
    <message>
        <source>Starting Row</source>
        <translation>開始行</translation>
    </message>
</context>
<context>
    <name>MultiCamDock</name>
    <message>
        <source>User Defined Name</source>
        <translation>ユーザー定義名</translation>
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
        <translation>マルチカメラ制御</translation>
    </message>
    <message>
        <source>Synchronize Clip</source>
        <translation>クリップを同期</translation>
    </message>
    <message>
        <source>Synchronizes active camera clip with all selected cameras.</source>
        <translation>アクティブなカメラのクリップを、選択したすべてのカメラと同期します。</translation>
    </message>
    <message>
        <source>Save Videos</source>
        <translation>ビデオを保存</translation>
    </message>
    <message>
        <source>Save the groups videos.</source>
        <translation>グループのビデオを保存します。</translation>
    </message>
    <message>
        <source>Lock configuration updates</source>
        <translation>設定の更新をロック</translation>
    </message>
    <message>
        <source>Jump To First</source>
        <translation>先頭へ移動</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>録画の最初のフレームへ移動します。</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>コマ戻し</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>1 フレーム戻ります。</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>逆再生</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>ビデオを逆方向に再生します。</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>一時停止/停止</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>ビデオの再生を一時停止/停止します。</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>順再生</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>ビデオを再生します。</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>コマ送り</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>1 フレーム進みます。</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>末尾へ移動</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>録画の最後のフレームへ移動します。</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>トリガーへ移動</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>トリガーフレームへ移動します。</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Remove the camera from the list.</source>
        <translation>カメラをリストから削除します。</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>すべて削除</translation>
    </message>
    <message>
        <source>Remove all cameras from the list.</source>
        <translation>すべてのカメラをリストから削除します。</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>アーム</translation>
    </message>
    <message>
        <source>Arm all the cameras to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>すべてのカメラをアームすると録画を開始し、アーム解除で録画を停止し、トリガー解除でトリガーを取り消してライブ映像に戻ります。</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>トリガー</translation>
    </message>
    <message>
        <source>Trigger all the cameras recording will continue until partition finishes.</source>
        <translation>すべてのカメラをトリガーします。パーティションが満杯になるまで録画が続きます。</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>ライブモード</translation>
    </message>
    <message>
        <source>Switch all the cameras to live mode.</source>
        <translation>すべてのカメラをライブモードに切り替えます。</translation>
    </message>
    <message>
        <source>Add Current</source>
        <translation>現在のカメラを追加</translation>
    </message>
    <message>
        <source>Add the current open camera.</source>
        <translation>現在開いているカメラを追加します。</translation>
    </message>
    <message>
        <source>Add All Open</source>
        <translation>開いているカメラをすべて追加</translation>
    </message>
    <message>
        <source>Add all open cameras.</source>
        <translation>開いているすべてのカメラを追加します。</translation>
    </message>
    <message>
        <source>Push Configuration...</source>
        <translation>設定を配信...</translation>
    </message>
    <message>
        <source>Select a configuration and send it to all selected cameras.</source>
        <translation>設定を選択し、選択したすべてのカメラに送信します。</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>レビューモード</translation>
    </message>
    <message>
        <source>Switch all the cameras to review mode.</source>
        <translation>すべてのカメラをレビューモードに切り替えます。</translation>
    </message>
    <message>
        <source>Save Videos...</source>
        <translation>ビデオを保存...</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>自動保存を有効化</translation>
    </message>
    <message>
        <source>Enable autosave mode</source>
        <translation>自動保存モードを有効にする</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>追加 </translation>
    </message>
    <message>
        <source>Display Using</source>
        <translation>表示方法</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>ドッキング</translation>
    </message>
    <message>
        <source>
Unable to fully duplicate clipping range set in %1.
Please verify the clipping range applied to the following camera(s):

</source>
        <translation>
%1 で設定したクリップ範囲を完全には複製できませんでした。
次のカメラに適用されたクリップ範囲を確認してください:

</translation>
    </message>
    <message>
        <source>active camera</source>
        <translation>アクティブなカメラ</translation>
    </message>
    <message>
        <source>The cameras of the group are being saved; wait for the save to finish.</source>
        <translation>グループのカメラを保存中です。保存が完了するまでお待ちください。</translation>
    </message>
    <message>
        <source>MultiCamera Save</source>
        <translation>マルチカメラ保存</translation>
    </message>
    <message>
        <source>You have selected a mixture of color and monochrome cameras. You will not be able to select DNG as a save type.</source>
        <translation>カラーカメラとモノクロカメラが混在して選択されています。保存形式として DNG は選択できません。</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>ダウンロードパスを空にすることはできません！</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>設定エラー</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>ダウンロードパス (%1) が存在しません。</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>未保存: %1</translation>
    </message>
    <message>
        <source>Save Videos ended early.</source>
        <translation>ビデオの保存が途中で終了しました。</translation>
    </message>
    <message>
        <source>Error saving from camera %1</source>
        <translation>カメラ %1 からの保存中にエラーが発生しました</translation>
    </message>
    <message>
        <source>The camera network is not available.</source>
        <translation>カメラネットワークを利用できません。</translation>
    </message>
    <message>
        <source>The camera has no save engine.</source>
        <translation>カメラに保存エンジンがありません。</translation>
    </message>
    <message>
        <source>%1 (the camera cannot save this type)</source>
        <translation>%1 (カメラはこの形式を保存できません)</translation>
    </message>
    <message>
        <source>Configuration failed.</source>
        <translation>設定に失敗しました。</translation>
    </message>
    <message>
        <source>The camera does not support the range of frames specified [start: %1, end: %2 ]</source>
        <translation>指定されたフレーム範囲はカメラでサポートされていません [開始: %1、終了: %2 ]</translation>
    </message>
</context>
<context>
    <name>PanelCapture</name>
    <message>
        <source>Capture Controls Panel</source>
        <translation>キャプチャコントロールパネル</translation>
    </message>
    <message>
        <source>Capture Settings are disabled while Record Controls Arm-In is enabled</source>
        <translation>録画コントロールの Arm-In が有効な間は、キャプチャ設定は無効です</translation>
    </message>
    <message>
        <source>Recording Mode</source>
        <translation>録画モード</translation>
    </message>
    <message>
        <source>Enable/Disable LR mode.</source>
        <translation>LR モードの有効/無効を切り替えます。</translation>
    </message>
    <message>
        <source>Enable or disable LR mode on the camera.</source>
        <translation>カメラの LR モードを有効または無効にします。</translation>
    </message>
    <message>
        <source>Image Memory</source>
        <translation>画像メモリ</translation>
    </message>
    <message>
        <source>Long Record</source>
        <translation>長時間録画</translation>
    </message>
    <message>
        <source>Pyrel LR</source>
        <translation>Pyrel LR</translation>
    </message>
    <message>
        <source>LR Capture Mode</source>
        <translation>LR キャプチャモード</translation>
    </message>
    <message>
        <source>Basic LR Mode</source>
        <translation>LR 基本モード</translation>
    </message>
    <message>
        <source>Basic LR mode captures video directly to the SSD.</source>
        <translation>LR 基本モードは映像を SSD に直接キャプチャします。</translation>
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
        <translation>ROC LR モード</translation>
    </message>
    <message>
        <source>Record On Command allows you to start and stop recording via the Trigger.</source>
        <translation>Record On Command では、トリガーで録画の開始と停止を行えます。</translation>
    </message>
    <message>
        <source>ROC</source>
        <translation>ROC</translation>
    </message>
    <message>
        <source>BROC LR Mode</source>
        <translation>BROC LR モード</translation>
    </message>
    <message>
        <source>Burst Record On Command records a pre-defined number of frames on each Trigger.</source>
        <translation>Burst Record On Command では、トリガーごとに指定したフレーム数を録画します。</translation>
    </message>
    <message>
        <source>BROC</source>
        <translation>BROC</translation>
    </message>
    <message>
        <source>Burst (frames):</source>
        <translation>バースト (フレーム):</translation>
    </message>
    <message>
        <source>BROC length</source>
        <translation>BROC の長さ</translation>
    </message>
    <message>
        <source>The number of frames to record in BROC LR mode.</source>
        <translation>BROC LR モードで録画するフレーム数です。</translation>
    </message>
    <message>
        <source>Burst (time):</source>
        <translation>バースト (時間):</translation>
    </message>
    <message>
        <source>0.000</source>
        <translation>0.000</translation>
    </message>
    <message>
        <source>Duration of burst.</source>
        <translation>バーストの長さ。</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Pyrel LR Save Device</source>
        <translation>Pyrel LR 保存デバイス</translation>
    </message>
    <message>
        <source>Session Recording Capacity</source>
        <translation>セッションの録画容量</translation>
    </message>
    <message>
        <source>GBytes</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>フレーム:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>時刻:</translation>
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
        <translation>***データ損失のおそれ***
長時間録画モードを終了すると、長時間録画はすべて完全に削除されます。 </translation>
    </message>
    <message>
        <source>It also requires a separate step to reformat the storage device.

</source>
        <translation>また、ストレージデバイスを別途再フォーマットする必要があります。

</translation>
    </message>
    <message>
        <source>Select "OK" to exit Long Recording Mode discarding data.
Select "Cancel" to remain in Long Recording Mode protecting data.</source>
        <translation>データを破棄して長時間録画モードを終了するには「OK」を選択してください。
データを保護して長時間録画モードにとどまるには「キャンセル」を選択してください。</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
Long Recording Mode will permanently delete the following

</source>
        <translation>***データ損失のおそれ***
長時間録画モードでは、次のものが完全に削除されます

</translation>
    </message>
    <message>
        <source>- %1: all saved image stacks, videos and capture files.

</source>
        <translation>- %1: 保存済みのすべての画像スタック、ビデオ、キャプチャファイル。

</translation>
    </message>
    <message>
        <source>Select "OK" to proceed into Long Recording Mode.
Select "Cancel" to remain in current recording mode protecting data.</source>
        <translation>長時間録画モードに移行するには「OK」を選択してください。
データを保護して現在の録画モードにとどまるには「キャンセル」を選択してください。</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
PyrelLR will permanently delete Image Memory </source>
        <translation>***データ損失のおそれ***
PyrelLR は画像メモリを完全に削除します </translation>
    </message>
    <message>
        <source>Select "OK" to proceed into PyrelLR Mode.
Select "Cancel" to remain in image memory mode protecting data.</source>
        <translation>PyrelLR モードに移行するには「OK」を選択してください。
データを保護して画像メモリモードにとどまるには「キャンセル」を選択してください。</translation>
    </message>
    <message>
        <source>Camcorder and LR Burst modes append recordings onto the SSD, but LR Basic mode uses the entire drive.&lt;p&gt;If you change modes, the next recording will overwrite any existing data on the SSD!&lt;p&gt;Are you sure you want to change the mode?</source>
        <translation>カムコーダーモードと LR バーストモードは SSD に録画を追記しますが、LR 基本モードはドライブ全体を使用します。&lt;p&gt;モードを変更すると、次の録画で SSD 上の既存データがすべて上書きされます！&lt;p&gt;モードを変更してもよろしいですか？</translation>
    </message>
    <message>
        <source>Changing the session length will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the session length?</source>
        <translation>セッションの長さを変更すると、未保存の映像はすべて復元できない形で失われます。&lt;p&gt;セッションの長さを変更してもよろしいですか？</translation>
    </message>
    <message>
        <source>Capture Mode Change</source>
        <translation>キャプチャモードの変更</translation>
    </message>
    <message>
        <source>Switching Mode</source>
        <translation>モードを切り替え中</translation>
    </message>
    <message>
        <source>Unable to switch, camera reports: </source>
        <translation>切り替えできません。カメラの報告: </translation>
    </message>
    <message>
        <source>SDcard %1GB</source>
        <translation>SD カード %1GB</translation>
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
        <translation>カメラがエラーを報告しました:
%1 (%2)</translation>
    </message>
    <message>
        <source>Save operations have completed.</source>
        <translation>保存処理が完了しました。</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>LR Mode</source>
        <translation>LR モード</translation>
    </message>
    <message>
        <source>Saving Log Files</source>
        <translation>ログファイルを保存中</translation>
    </message>
    <message>
        <source>Choose a mounted device for the camera's log files first.</source>
        <translation>先に、カメラのログファイル用にマウント済みのデバイスを選択してください。</translation>
    </message>
    <message>
        <source>This process can take awhile, and youn
cannot stop it.

If you close this message box,
the operation will continue in the background.</source>
        <translation>この処理には時間がかかることがあり、
中止できません。

このメッセージボックスを閉じても、
処理はバックグラウンドで続行されます。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recording.
</source>
        <translation>- 画像メモリ: 未保存の録画 %1 件。
</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recordings.
</source>
        <translation>- 画像メモリ: 未保存の録画 %1 件。
</translation>
    </message>
    <message>
        <source>containing %1 unsaved recording.

</source>
        <translation>(未保存の録画 %1 件)。

</translation>
    </message>
    <message>
        <source>containing %1 unsaved recordings.

</source>
        <translation>(未保存の録画 %1 件)。

</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD カード</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB フラッシュドライブ</translation>
    </message>
</context>
<context>
    <name>PanelDisplay</name>
    <message>
        <source>Display Controls Panel</source>
        <translation>表示コントロールパネル</translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation>HDMI:</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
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
        <translation>(ROI が 1080P を超えています！)</translation>
    </message>
    <message>
        <source>Light and Color Settings</source>
        <translation>光と色の設定</translation>
    </message>
    <message>
        <source>Auto White Balance</source>
        <translation>オートホワイトバランス</translation>
    </message>
    <message>
        <source>White Balance:</source>
        <translation>ホワイトバランス:</translation>
    </message>
    <message>
        <source>Daylight (5600K)</source>
        <translation>昼光 (5600K)</translation>
    </message>
    <message>
        <source>Tungsten (3200K)</source>
        <translation>タングステン (3200K)</translation>
    </message>
    <message>
        <source>Fluorescent (4100K)</source>
        <translation>蛍光灯 (4100K)</translation>
    </message>
    <message>
        <source>Normal (1:1:1)</source>
        <translation>標準 (1:1:1)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>明るさ:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>コントラスト:</translation>
    </message>
    <message>
        <source>Gamma:</source>
        <translation>ガンマ:</translation>
    </message>
    <message>
        <source>Red:</source>
        <translation>赤:</translation>
    </message>
    <message>
        <source>Green:</source>
        <translation>緑:</translation>
    </message>
    <message>
        <source>Blue:</source>
        <translation>青:</translation>
    </message>
    <message>
        <source>Use Curves</source>
        <translation>カーブを使用</translation>
    </message>
    <message>
        <source>Curve not in use</source>
        <translation>カーブは未使用</translation>
    </message>
    <message>
        <source>Assistants</source>
        <translation>アシスト</translation>
    </message>
    <message>
        <source>Colorize Saturated Pixels</source>
        <translation>飽和画素を着色</translation>
    </message>
    <message>
        <source>Pick Color</source>
        <translation>色を取得</translation>
    </message>
    <message>
        <source>Focus Assist</source>
        <translation>フォーカスアシスト</translation>
    </message>
    <message>
        <source>Reset Light and Color Settings</source>
        <translation>光と色の設定をリセット</translation>
    </message>
    <message>
        <source>the camera is busy</source>
        <translation>カメラはビジー状態です</translation>
    </message>
    <message>
        <source>no status recorded</source>
        <translation>ステータスが記録されていません</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>応答なし</translation>
    </message>
    <message>
        <source>%1 did not take display register 0x%2: %3</source>
        <translation>%1 が表示レジスタ 0x%2 を受け付けませんでした: %3</translation>
    </message>
    <message>
        <source>No curve selected.</source>
        <translation>カーブが選択されていません。</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>色を選択</translation>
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
        <translation>レンズコントロールパネル</translation>
    </message>
    <message>
        <source>&lt;No Lens Detected&gt;</source>
        <translation>&lt;レンズが検出されません&gt;</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>電源</translation>
    </message>
    <message>
        <source>Aperture:</source>
        <translation>絞り:</translation>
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
        <translation>フォーカス [AF]:</translation>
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
        <translation>フォーカス [AF] 調整ステップ</translation>
    </message>
    <message>
        <source>Adjusts step amount for each [N] or [F] change to Focus[AF].</source>
        <translation>フォーカス [AF] の [N] または [F] 変更ごとのステップ量を調整します。</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>ズーム:</translation>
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
        <translation>ズーム [EZ]:</translation>
    </message>
    <message>
        <source>Zoom [MZ]:</source>
        <translation>ズーム [MZ]:</translation>
    </message>
    <message>
        <source>Focus [MF]:</source>
        <translation>フォーカス [MF]:</translation>
    </message>
    <message>
        <source>Lens control disabled</source>
        <translation>レンズ制御は無効です</translation>
    </message>
    <message>
        <source>Acquiring lens information...</source>
        <translation>レンズ情報を取得しています...</translation>
    </message>
    <message>
        <source>No lens detected</source>
        <translation>レンズが検出されません</translation>
    </message>
    <message>
        <source>Waiting for power</source>
        <translation>電源を待っています</translation>
    </message>
    <message>
        <source>Unknown lens detected</source>
        <translation>不明なレンズを検出しました</translation>
    </message>
</context>
<context>
    <name>PanelRecControls</name>
    <message>
        <source>Recording Controls Panel</source>
        <translation>録画コントロールパネル</translation>
    </message>
    <message>
        <source>Trigger Frame Management %</source>
        <translation>トリガーフレーム管理 %</translation>
    </message>
    <message>
        <source>Use Percent</source>
        <translation>パーセントを使用</translation>
    </message>
    <message>
        <source>Use Frames</source>
        <translation>フレームを使用</translation>
    </message>
    <message>
        <source>Before Trigger</source>
        <translation>トリガー前</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>After Trigger</source>
        <translation>トリガー後</translation>
    </message>
    <message>
        <source>Image Trigger</source>
        <translation>画像トリガー</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Mark Only</source>
        <translation>マークのみ</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>% Change</source>
        <translation>% 変化</translation>
    </message>
    <message>
        <source>% Area</source>
        <translation>% 面積</translation>
    </message>
    <message>
        <source>Reference Frame Interval:</source>
        <translation>基準フレーム間隔:</translation>
    </message>
    <message>
        <source>Time Trigger</source>
        <translation>タイムトリガー</translation>
    </message>
    <message>
        <source>Hours:</source>
        <translation>時間:</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <translation>分:</translation>
    </message>
    <message>
        <source>Seconds:</source>
        <translation>秒:</translation>
    </message>
    <message>
        <source>Next:</source>
        <translation>次回:</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>回数:</translation>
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
        <translation>再開</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Enable IRIG</source>
        <translation>IRIG を有効化</translation>
    </message>
    <message>
        <source>Use Year</source>
        <translation>年を使用</translation>
    </message>
    <message>
        <source>Trigger In</source>
        <translation>トリガー入力</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>立ち下がりエッジ</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>立ち上がりエッジ</translation>
    </message>
    <message>
        <source>Trigger Out</source>
        <translation>トリガー出力</translation>
    </message>
    <message>
        <source>Pass Thru</source>
        <translation>パススルー</translation>
    </message>
    <message>
        <source>Invert Signal</source>
        <translation>信号を反転</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation>アクティブ Low</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>アクティブ High</translation>
    </message>
    <message>
        <source>Pulse Width (ms):</source>
        <translation>パルス幅 (ms):</translation>
    </message>
    <message>
        <source>Sync In</source>
        <translation>同期入力</translation>
    </message>
    <message>
        <source>Per Frame</source>
        <translation>フレームごと</translation>
    </message>
    <message>
        <source>Per Second</source>
        <translation>秒ごと</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>遅延:</translation>
    </message>
    <message>
        <source>Sync-in Pulse Rate:</source>
        <translation>Sync-In パルスレート:</translation>
    </message>
    <message>
        <source>Value Goes Here</source>
        <translation>ここに値</translation>
    </message>
    <message>
        <source>Rate Divisor:</source>
        <translation>レート分周比:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate:</source>
        <translation>想定パルスレート:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate was set too high and has been limited to X</source>
        <translation>想定パルスレートが高すぎたため、X に制限されました</translation>
    </message>
    <message>
        <source>(Max: 2500)</source>
        <translation>(最大: 2500)</translation>
    </message>
    <message>
        <source>Sync Out</source>
        <translation>同期出力</translation>
    </message>
    <message>
        <source>Invert Signals</source>
        <translation>信号を反転</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>シャッター</translation>
    </message>
    <message>
        <source>Duty Cycle</source>
        <translation>デューティ比</translation>
    </message>
    <message>
        <source>Arm In</source>
        <translation>アーム入力</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>エッジ</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Falling/Low</source>
        <translation>立ち下がり/Low</translation>
    </message>
    <message>
        <source>Rising/High</source>
        <translation>立ち上がり/High</translation>
    </message>
    <message>
        <source>Discard Unsaved Images</source>
        <translation>未保存の画像を破棄</translation>
    </message>
    <message>
        <source>Arm Out</source>
        <translation>アーム出力</translation>
    </message>
    <message>
        <source>Pulse Width (ms)</source>
        <translation>パルス幅 (ms)</translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation>読み取り中...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>切断されました...</translation>
    </message>
    <message>
        <source>Enable Failed</source>
        <translation>有効化に失敗しました</translation>
    </message>
    <message>
        <source>There are no channels available. Please release a channel and try again.</source>
        <translation>使用可能なチャネルがありません。チャネルを解放してから再度お試しください。</translation>
    </message>
    <message>
        <source>Expected Pulse Rate too high for Maximum Framerate </source>
        <translation>想定パルスレートが最大フレームレートに対して高すぎます </translation>
    </message>
    <message>
        <source>Calculated Rate: %1 </source>
        <translation>計算レート: %1 </translation>
    </message>
    <message>
        <source>Maximum Framerate: %1 </source>
        <translation>最大フレームレート: %1 </translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>No Signal</source>
        <translation>信号なし</translation>
    </message>
    <message>
        <source>Trigger In Frames</source>
        <translation>トリガー (フレーム)</translation>
    </message>
    <message>
        <source>Trigger In %</source>
        <translation>トリガー (%)</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>mSec</source>
        <translation>ミリ秒</translation>
    </message>
    <message>
        <source>uSec</source>
        <translation>マイクロ秒</translation>
    </message>
    <message>
        <source>trigger position (%1)</source>
        <translation>トリガー位置 (%1)</translation>
    </message>
    <message>
        <source>IRIG control (%1)</source>
        <translation>IRIG 制御 (%1)</translation>
    </message>
    <message>
        <source>expected pulse rate (%1)</source>
        <translation>想定パルスレート (%1)</translation>
    </message>
    <message>
        <source>frame rate (%1)</source>
        <translation>フレームレート (%1)</translation>
    </message>
    <message>
        <source>exposure (%1)</source>
        <translation>露光 (%1)</translation>
    </message>
    <message>
        <source>sync-in control (%1)</source>
        <translation>Sync-In 制御 (%1)</translation>
    </message>
    <message>
        <source>sync-out control (%1)</source>
        <translation>Sync-Out 制御 (%1)</translation>
    </message>
    <message>
        <source>sync-in edge (%1)</source>
        <translation>Sync-In エッジ (%1)</translation>
    </message>
    <message>
        <source>trigger-in edge (%1)</source>
        <translation>トリガー入力エッジ (%1)</translation>
    </message>
    <message>
        <source>trigger-in control (%1)</source>
        <translation>トリガー入力制御 (%1)</translation>
    </message>
    <message>
        <source>arm-in control (%1)</source>
        <translation>Arm-In 制御 (%1)</translation>
    </message>
    <message>
        <source>arm-in signal type (%1)</source>
        <translation>Arm-In 信号タイプ (%1)</translation>
    </message>
    <message>
        <source>arm-out control (%1)</source>
        <translation>Arm-Out 制御 (%1)</translation>
    </message>
    <message>
        <source>trigger-out control (%1)</source>
        <translation>トリガー出力制御 (%1)</translation>
    </message>
    <message>
        <source>I/O options (%1)</source>
        <translation>I/O オプション (%1)</translation>
    </message>
    <message>
        <source>register %1</source>
        <translation>レジスタ %1</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 が %2 を拒否しました (%3)</translation>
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
        <translation>毎秒</translation>
    </message>
</context>
<context>
    <name>PanelRecSettings</name>
    <message>
        <source>Record Settings Panel</source>
        <translation>録画設定パネル</translation>
    </message>
    <message>
        <source>ROI Settings</source>
        <translation>ROI 設定</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>幅:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>The width of the recording, in pixels.</source>
        <translation>録画の幅 (ピクセル単位)。</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高さ:</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>The height of the recording, in pixels.</source>
        <translation>録画の高さ (ピクセル単位)。</translation>
    </message>
    <message>
        <source>Frame Aspect Ratio:</source>
        <translation>フレームのアスペクト比:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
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
        <translation>中央</translation>
    </message>
    <message>
        <source>Offset X:</source>
        <translation>オフセット X:</translation>
    </message>
    <message>
        <source>Offset Y:</source>
        <translation>オフセット Y:</translation>
    </message>
    <message>
        <source>Frame Time</source>
        <translation>フレーム時間</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>フレームレート (FPS)</translation>
    </message>
    <message>
        <source>Session Information</source>
        <translation>セッション情報</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>フレーム:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>時刻:</translation>
    </message>
    <message>
        <source>MB/sec</source>
        <translation>MB/秒</translation>
    </message>
    <message>
        <source>Shutter Settings (uSec)</source>
        <translation>シャッター設定 (µs)</translation>
    </message>
    <message>
        <source>Shutter Speed:</source>
        <translation>シャッター速度:</translation>
    </message>
    <message>
        <source>Track Window</source>
        <translation>追従ウィンドウ</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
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
        <translation>詳細設定</translation>
    </message>
    <message>
        <source>Bin &amp; Sample</source>
        <translation>ビニング &amp; サンプリング</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <translation>ビット深度</translation>
    </message>
    <message>
        <source>FPN</source>
        <translation>FPN</translation>
    </message>
    <message>
        <source>Fixed Pattern Noise correction</source>
        <translation>固定パターンノイズ補正</translation>
    </message>
    <message>
        <source>The Fixed Pattern Noise correcction method. A '*' means the camera is uncalibrated.</source>
        <translation>固定パターンノイズ (FPN) の補正方法です。「*」はカメラが未キャリブレーションであることを示します。</translation>
    </message>
    <message>
        <source>The bit depth you selected will not work with the currently specified ROI.&lt;p&gt;Are you sure you want to change the bit depth?</source>
        <translation>選択したビット深度は、現在指定されている ROI では動作しません。&lt;p&gt;ビット深度を変更してもよろしいですか？</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>センサー</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>ピクセル</translation>
    </message>
    <message>
        <source>width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>offset X</source>
        <translation>オフセット X</translation>
    </message>
    <message>
        <source>offset Y</source>
        <translation>オフセット Y</translation>
    </message>
    <message>
        <source>frame rate</source>
        <translation>フレームレート</translation>
    </message>
    <message>
        <source>shutter speed</source>
        <translation>シャッター速度</translation>
    </message>
    <message>
        <source>bit depth</source>
        <translation>ビット深度</translation>
    </message>
    <message>
        <source>bin &amp; sample</source>
        <translation>ビニング &amp; サンプリング</translation>
    </message>
    <message>
        <source>low light</source>
        <translation>低照度</translation>
    </message>
    <message>
        <source>low-light shutter speed</source>
        <translation>低照度シャッター速度</translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>オフセット X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>オフセット Y</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>フレームレート</translation>
    </message>
    <message>
        <source>Shutter speed</source>
        <translation>シャッター速度</translation>
    </message>
    <message>
        <source>Changing the ROI or frame rate will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the ROI or frame rate?</source>
        <translation>ROI またはフレームレートを変更すると、未保存の映像はすべて復元できない形で失われます。&lt;p&gt;ROI またはフレームレートを変更してもよろしいですか？</translation>
    </message>
    <message>
        <source>ROI exceeds 1080P, HDMI disabled!</source>
        <translation>ROI が 1080P を超えているため、HDMI は無効です！</translation>
    </message>
    <message>
        <source>%1 is busy: no recording setting was written.</source>
        <translation>%1 はビジー状態です: 録画設定は書き込まれませんでした。</translation>
    </message>
    <message>
        <source>%1 is busy: the recording settings were not all written.</source>
        <translation>%1 はビジー状態です: 一部の録画設定が書き込まれませんでした。</translation>
    </message>
    <message>
        <source>%1 is busy: the %2 was not written.</source>
        <translation>%1 はビジー状態です: %2 は書き込まれませんでした。</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1 が %2 を拒否しました (%3)</translation>
    </message>
    <message>
        <source>%1 did not answer the %2 write three times: the recording settings were not all written.</source>
        <translation>%1 が %2 の書き込みに 3 回応答しませんでした: 一部の録画設定が書き込まれませんでした。</translation>
    </message>
    <message>
        <source>Time: %1 mSec</source>
        <translation>時間: %1 ms</translation>
    </message>
    <message>
        <source>Exposure tracking is off: place the track window on the region to hold, then check Enable.</source>
        <translation>露光追従はオフです。追従ウィンドウを保持したい領域に置いてから、「有効」をチェックしてください。</translation>
    </message>
    <message>
        <source>10 Bits</source>
        <translation>10 ビット</translation>
    </message>
    <message>
        <source>Upper 8 Bits</source>
        <translation>上位 8 ビット</translation>
    </message>
    <message>
        <source>Middle 8 Bits</source>
        <translation>中位 8 ビット</translation>
    </message>
    <message>
        <source>Lower 8 Bits</source>
        <translation>下位 8 ビット</translation>
    </message>
    <message>
        <source>12 Bits [12:1]</source>
        <translation>12 ビット [12:1]</translation>
    </message>
    <message>
        <source>10 Bits [12:3]</source>
        <translation>10 ビット [12:3]</translation>
    </message>
    <message>
        <source>8 Bits [12:5]</source>
        <translation>8 ビット [12:5]</translation>
    </message>
    <message>
        <source>10 Bits [11:2]</source>
        <translation>10 ビット [11:2]</translation>
    </message>
    <message>
        <source>8 Bits [11:4]</source>
        <translation>8 ビット [11:4]</translation>
    </message>
    <message>
        <source>10 Bits [10:1]</source>
        <translation>10 ビット [10:1]</translation>
    </message>
    <message>
        <source>8 Bits [10:3]</source>
        <translation>8 ビット [10:3]</translation>
    </message>
    <message>
        <source>8 Bits [9:2]</source>
        <translation>8 ビット [9:2]</translation>
    </message>
    <message>
        <source>8 Bits [8:1]</source>
        <translation>8 ビット [8:1]</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>2X Binning</source>
        <translation>2X ビニング</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>4X ビニング</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>2X サブサンプリング</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>4X サブサンプリング</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>2X ビン &amp; 2X サブ</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4 in steps of %5.</source>
        <translation>%1 %2 は使用できません: カメラが受け付ける範囲は %3～%4 (%5 刻み) です。</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4.</source>
        <translation>%1 %2 は使用できません: カメラが受け付ける範囲は %3～%4 です。</translation>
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
        <translation>部品面の温度:</translation>
    </message>
    <message>
        <source>Imager Side Temperature:</source>
        <translation>イメージャー面の温度:</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>読み取り</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>書き込み</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Register:</source>
        <translation>レジスタ:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>値:</translation>
    </message>
    <message>
        <source>Using IP Addr: %1</source>
        <translation>使用中の IP アドレス: %1</translation>
    </message>
    <message>
        <source>Register address is empty!</source>
        <translation>レジスタアドレスが空です!</translation>
    </message>
    <message>
        <source>Register value is empty!</source>
        <translation>レジスタ値が空です!</translation>
    </message>
    <message>
        <source>Register address is not a hexadecimal number of at most 8 digits.</source>
        <translation>レジスタアドレスが 8 桁以下の 16 進数ではありません。</translation>
    </message>
    <message>
        <source>Register value is not a hexadecimal number of at most 8 digits.</source>
        <translation>レジスタ値が 8 桁以下の 16 進数ではありません。</translation>
    </message>
    <message>
        <source>No IP address!</source>
        <translation>IP アドレスがありません!</translation>
    </message>
    <message>
        <source>start_read_reg() failed: %1</source>
        <translation>start_read_reg() が失敗しました: %1</translation>
    </message>
    <message>
        <source>start_write_reg() failed: %1</source>
        <translation>start_write_reg() が失敗しました: %1</translation>
    </message>
    <message>
        <source>Write of register 0x%1 got no answer.</source>
        <translation>レジスタ 0x%1 の書き込みに応答がありませんでした。</translation>
    </message>
    <message>
        <source>Write error = %1</source>
        <translation>書き込みエラー = %1</translation>
    </message>
    <message>
        <source>Write completed successfully!</source>
        <translation>書き込みが正常に完了しました!</translation>
    </message>
    <message>
        <source>Read of register 0x%1 failed.</source>
        <translation>レジスタ 0x%1 の読み取りに失敗しました。</translation>
    </message>
    <message>
        <source>The reply holds no value.</source>
        <translation>応答に値が含まれていません。</translation>
    </message>
    <message>
        <source>Read completed; the value typed meanwhile was kept.</source>
        <translation>読み取りが完了しました。その間に入力された値は保持されました。</translation>
    </message>
    <message>
        <source>Read completed successfully!</source>
        <translation>読み取りが正常に完了しました!</translation>
    </message>
</context>
<context>
    <name>PlaybackCap</name>
    <message>
        <source>CapId:%1 Unverified</source>
        <translation>CapId:%1 未検証</translation>
    </message>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>メタデータを集計中...</translation>
    </message>
    <message>
        <source>CAP File</source>
        <translation>CAP ファイル</translation>
    </message>
    <message>
        <source>No images were found in the CAP file: %1</source>
        <translation>CAP ファイルに画像が見つかりません: %1</translation>
    </message>
</context>
<context>
    <name>PlaybackMDI</name>
    <message>
        <source>Cannot find file '%1'.</source>
        <translation>ファイル「%1」が見つかりません。</translation>
    </message>
    <message>
        <source>The video '%1' is incomplete and cannot be opened.</source>
        <translation>ビデオ「%1」は不完全なため開けません。</translation>
    </message>
    <message>
        <source>File '%1' is not supported.</source>
        <translation>ファイル「%1」はサポートされていません。</translation>
    </message>
    <message>
        <source>Unable to validate the video file %1</source>
        <translation>ビデオファイル %1 を検証できません</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>イベントマーカーの処理</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>検索をキャンセル</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>イベントマーカーの最大数を超えました。
条件を絞り込むか、ハードウェア構成を見直してください。</translation>
    </message>
    <message>
        <source>Unable to save without partition metadata.</source>
        <translation>パーティションのメタデータがないため保存できません。</translation>
    </message>
    <message>
        <source>Unable to save during playback</source>
        <translation>再生中は保存できません</translation>
    </message>
    <message>
        <source>Saving </source>
        <translation>保存中 </translation>
    </message>
    <message>
        <source> Video</source>
        <translation> ビデオ</translation>
    </message>
    <message>
        <source>Frame read error.</source>
        <translation>フレームの読み取りエラー。</translation>
    </message>
    <message>
        <source>Frame transcoding error.</source>
        <translation>フレームのトランスコードエラー。</translation>
    </message>
    <message>
        <source>Save to stream error.</source>
        <translation>ストリームへの保存エラー。</translation>
    </message>
    <message>
        <source>Saving error has occurred </source>
        <translation>保存エラーが発生しました </translation>
    </message>
    <message>
        <source>[frame=%1 %2]</source>
        <translation>[フレーム=%1 %2]</translation>
    </message>
    <message>
        <source>Loading image:</source>
        <translation>画像を読み込み中:</translation>
    </message>
    <message>
        <source>Reading image:</source>
        <translation>画像を読み取り中:</translation>
    </message>
    <message>
        <source>Preparation to read frame failed.</source>
        <translation>フレーム読み取りの準備に失敗しました。</translation>
    </message>
    <message>
        <source>Frame image loading error.</source>
        <translation>フレーム画像の読み込みエラー。</translation>
    </message>
    <message>
        <source>Error Saving File</source>
        <translation>ファイル保存エラー</translation>
    </message>
</context>
<context>
    <name>PlaybackMetaInfo</name>
    <message>
        <source>Meta Info</source>
        <translation>メタ情報</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>No per frame metadata</source>
        <translation>フレームごとのメタデータなし</translation>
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
        <translation>不明</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Time:%1 Markers:%2%3%4%5%6%7 IRIG:%8 Sync:%9 Time:%10</source>
        <translation>時刻:%1 マーカー:%2%3%4%5%6%7 IRIG:%8 同期:%9 時刻:%10</translation>
    </message>
</context>
<context>
    <name>PlaybackRawMDI</name>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>メタデータを集計中...</translation>
    </message>
</context>
<context>
    <name>PollDlg</name>
    <message>
        <source>Polling Period</source>
        <translation>ポーリング間隔</translation>
    </message>
    <message>
        <source>Specify polling period [sec]:</source>
        <translation>ポーリング間隔を指定 [秒]:</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please check external I/O connections and configuration.</source>
        <translation>外部 I/O の接続と設定を確認してください。</translation>
    </message>
</context>
<context>
    <name>RestartConfirmDlg</name>
    <message>
        <source>Restart Selvane?</source>
        <translation>Selvane を再起動しますか？</translation>
    </message>
    <message>
        <source>Restart Selvane to apply UI changes?</source>
        <translation>UI の変更を適用するために Selvane を再起動しますか？</translation>
    </message>
</context>
<context>
    <name>SVPanelWidget</name>
    <message>
        <source>no answer</source>
        <translation>応答なし</translation>
    </message>
    <message>
        <source>%1 refused register 0x%2: %3</source>
        <translation>%1 がレジスタ 0x%2 を拒否しました: %3</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>Save Video</source>
        <translation>ビデオを保存</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>保存先:</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>デバイス(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>パス(&amp;P)</translation>
    </message>
    <message>
        <source>..</source>
        <translation>..</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>カメラ名を使用</translation>
    </message>
    <message>
        <source>Merge Overlays</source>
        <translation>オーバーレイを合成</translation>
    </message>
    <message>
        <source>Create:</source>
        <translation>作成:</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>Save metadata as XML</source>
        <translation>メタデータを XML で保存</translation>
    </message>
    <message>
        <source>CFG</source>
        <translation>CFG</translation>
    </message>
    <message>
        <source>Save Xcitex configuration</source>
        <translation>Xcitex 設定を保存</translation>
    </message>
    <message>
        <source>PM</source>
        <translation>PM</translation>
    </message>
    <message>
        <source>Save Per-frame Metadata</source>
        <translation>フレームごとのメタデータを保存</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>タグラベルを使用</translation>
    </message>
    <message>
        <source>Add Comment</source>
        <translation>コメントを追加</translation>
    </message>
    <message>
        <source>Use Camera's Clip Range</source>
        <translation>カメラのクリップ範囲を使用</translation>
    </message>
    <message>
        <source>Use the clip range specific to each camera in the group.</source>
        <translation>グループ内の各カメラ固有のクリップ範囲を使用します。</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>開始:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>終了:</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>保存形式:</translation>
    </message>
    <message>
        <source>fps</source>
        <translation>fps</translation>
    </message>
    <message>
        <source>Save Options</source>
        <translation>保存オプション</translation>
    </message>
    <message>
        <source>Image Format:</source>
        <translation>画像形式:</translation>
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
        <translation>Raw (未処理)</translation>
    </message>
    <message>
        <source>H.264 Options</source>
        <translation>H.264 オプション</translation>
    </message>
    <message>
        <source>Frame Quality:</source>
        <translation>フレーム品質:</translation>
    </message>
    <message>
        <source>Selects frame quality of h.264 encoded video.</source>
        <translation>H.264 エンコードされたビデオのフレーム品質を選択します。</translation>
    </message>
    <message>
        <source>Compression Speed: </source>
        <translation>圧縮速度: </translation>
    </message>
    <message>
        <source>Selects compression speed for h.264 encoder.</source>
        <translation>H.264 エンコーダーの圧縮速度を選択します。</translation>
    </message>
    <message>
        <source>Super Fast</source>
        <translation>超高速</translation>
    </message>
    <message>
        <source>Use All Key Frames</source>
        <translation>全フレームをキーフレームにする</translation>
    </message>
    <message>
        <source>If enabled makes every frame a keyframe.</source>
        <translation>有効にすると、すべてのフレームがキーフレームになります。</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>自動保存を無効化</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>フルパス: </translation>
    </message>
    <message>
        <source>JPG Stack</source>
        <translation>JPG スタック</translation>
    </message>
    <message>
        <source>BMP Stack</source>
        <translation>BMP スタック</translation>
    </message>
    <message>
        <source>TIF Stack</source>
        <translation>TIF スタック</translation>
    </message>
    <message>
        <source>DNG Stack</source>
        <translation>DNG スタック</translation>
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
        <translation>CAP (パーティション)</translation>
    </message>
    <message>
        <source>DUZ Packed</source>
        <translation>DUZ パック</translation>
    </message>
    <message>
        <source>Autosave Settings</source>
        <translation>自動保存の設定</translation>
    </message>
    <message>
        <source> (%1 cameras selected)</source>
        <translation> (%1 台のカメラを選択)</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>ファイルの保存先フォルダーを選択</translation>
    </message>
    <message>
        <source>Please enter the full path of the folder to save to.</source>
        <translation>保存先フォルダーのフルパスを入力してください。</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 はフォルダーではありません。</translation>
    </message>
    <message>
        <source>Unable to create the folder %1.</source>
        <translation>フォルダー %1 を作成できません。</translation>
    </message>
    <message>
        <source>Save Folder</source>
        <translation>保存フォルダー</translation>
    </message>
    <message>
        <source>Full Comment(inside quotes): "%1"</source>
        <translation>コメント全文 (引用符内): "%1"</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>低速</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中速</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>高速</translation>
    </message>
    <message>
        <source>Very Fast</source>
        <translation>最高速</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD カード</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB フラッシュドライブ</translation>
    </message>
</context>
<context>
    <name>SaveSnapshot</name>
    <message>
        <source>Save Snapshot</source>
        <translation>スナップショットを保存</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>保存先:</translation>
    </message>
    <message>
        <source>SS&amp;D</source>
        <translation>SS&amp;D</translation>
    </message>
    <message>
        <source>SD&amp;Card</source>
        <translation>SD カード(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;USB</source>
        <translation>&amp;USB</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>パス(&amp;P)</translation>
    </message>
    <message>
        <source>Camera Options</source>
        <translation>カメラのオプション</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>カメラ名を使用</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>タグラベルを使用</translation>
    </message>
    <message>
        <source>The error code is: %1 (%2)</source>
        <translation>エラーコード: %1 (%2)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot.</source>
        <translation>スナップショットを保存できません。</translation>
    </message>
    <message>
        <source>Select A Directory and Filename to save the snapshot image.</source>
        <translation>スナップショット画像を保存するフォルダーとファイル名を選択してください。</translation>
    </message>
    <message>
        <source>Images (*.jpg)</source>
        <translation>画像 (*.jpg)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot to '%1'.</source>
        <translation>スナップショットを「%1」に保存できません。</translation>
    </message>
</context>
<context>
    <name>SaveVideo</name>
    <message>
        <source>The camera did not report the size of its recording, so the CAP file cannot be sized.</source>
        <translation>カメラが録画のサイズを報告しなかったため、CAP ファイルのサイズを決定できません。</translation>
    </message>
    <message>
        <source>Autosave operations</source>
        <translation>自動保存の処理</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>ダウンロードパスを空にすることはできません！</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>設定エラー</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>ダウンロードパス (%1) が存在しません。</translation>
    </message>
    <message>
        <source>Did the camera go offline?  Autosave configuration must be reset.
After you hit [Ok] %1you be presented with Autosave Setup.</source>
        <translation>カメラがオフラインになりましたか？自動保存の設定をリセットする必要があります。
[Ok] を押すと、%1自動保存のセットアップが表示されます。</translation>
    </message>
    <message>
        <source>Autosave will disable on camera and </source>
        <translation>カメラの自動保存が無効になり、 </translation>
    </message>
    <message>
        <source>Autosave configuration reset because record information changed:
%1%2%3%4</source>
        <translation>録画情報が変更されたため、自動保存の設定をリセットしました:
%1%2%3%4</translation>
    </message>
    <message>
        <source>
Frame Width[%1] was changed to [%2]</source>
        <translation>
フレーム幅 [%1] が [%2] に変更されました</translation>
    </message>
    <message>
        <source>
Frame Height[%1] was changed to [%2]</source>
        <translation>
フレーム高さ [%1] が [%2] に変更されました</translation>
    </message>
    <message>
        <source>
Frame Bit Depth was modified</source>
        <translation>
フレームのビット深度が変更されました</translation>
    </message>
    <message>
        <source>
Partition Size was modified</source>
        <translation>
パーティションサイズが変更されました</translation>
    </message>
    <message>
        <source>%1 Save Request</source>
        <translation>%1 保存要求</translation>
    </message>
    <message>
        <source>Access is denied, a save request is already pending.</source>
        <translation>アクセスが拒否されました。保存要求がすでに保留中です。</translation>
    </message>
    <message>
        <source>Unable to complete the save request at this time.</source>
        <translation>現在、保存要求を完了できません。</translation>
    </message>
    <message>
        <source>%1 has denied access for the save operation requested.</source>
        <translation>%1 が要求された保存処理へのアクセスを拒否しました。</translation>
    </message>
    <message>
        <source>%1 save request has failed, status received[%2]</source>
        <translation>%1 の保存要求が失敗しました。受信ステータス [%2]</translation>
    </message>
    <message>
        <source>The camera reported an error saving the video to it's media. The error code is %1 (%2)</source>
        <translation>カメラがメディアへのビデオ保存中にエラーを報告しました。エラーコードは %1 (%2) です</translation>
    </message>
    <message>
        <source>Camera Error</source>
        <translation>カメラエラー</translation>
    </message>
    <message>
        <source> - Saving Files</source>
        <translation> - ファイルを保存中</translation>
    </message>
    <message>
        <source>Please wait for final encoding pass to complete.</source>
        <translation>最終エンコードパスが完了するまでお待ちください。</translation>
    </message>
    <message>
        <source>Saved [%1] frames of [%2]</source>
        <translation>[%2] フレーム中 [%1] フレームを保存しました</translation>
    </message>
    <message>
        <source>Frames saved [%1]</source>
        <translation>保存したフレーム [%1]</translation>
    </message>
    <message>
        <source>The setup operation failed. Error: %1 [%2]</source>
        <translation>セットアップ処理に失敗しました。エラー: %1 [%2]</translation>
    </message>
    <message>
        <source>Save Setup Failed</source>
        <translation>保存のセットアップに失敗しました</translation>
    </message>
    <message>
        <source>%1 Saving</source>
        <translation>%1 保存中</translation>
    </message>
    <message>
        <source>The storage device could not keep up with image recording bandwidth. Unable to set up a recovery operation at this time.</source>
        <translation>ストレージデバイスが画像録画の帯域幅に追いつけませんでした。現在、復旧処理を設定できません。</translation>
    </message>
    <message>
        <source>Asking %1 to complete partial recording on %2.</source>
        <translation>%2 上の部分録画を完了するよう %1 に要求しています。</translation>
    </message>
    <message>
        <source>%1 Discarded Partial Recording</source>
        <translation>%1 が部分録画を破棄しました</translation>
    </message>
    <message>
        <source>Camera %1 been asked to delete any partial recordings.</source>
        <translation>カメラ %1 に部分録画をすべて削除するよう要求しました。</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>The camera is unable to complete partial recording. [GEV_STATUS: %1]</source>
        <translation>カメラは部分録画を完了できません。[GEV_STATUS: %1]</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>RAW メタデータのダウンロードエラー: データ全体を転送できませんでした。</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>there is 1 capture buffer to process.</source>
        <translation>処理するキャプチャバッファが 1 個あります。</translation>
    </message>
    <message>
        <source>there are %1 capture buffers to process.</source>
        <translation>処理するキャプチャバッファが %1 個あります。</translation>
    </message>
    <message>
        <source>Completing partial recording, %1</source>
        <translation>部分録画を完了中、%1</translation>
    </message>
    <message>
        <source>The metadata file could not be written: %1</source>
        <translation>メタデータファイルを書き込めませんでした: %1</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>保存エラー</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>保存先フォルダーは大きなファイル (4GB 超) に対応していません。</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>カメラ</translation>
    </message>
</context>
<context>
    <name>SelectDevice</name>
    <message>
        <source>Please select a device</source>
        <translation>デバイスを選択してください</translation>
    </message>
    <message>
        <source>Waiting for camera to respond...</source>
        <translation>カメラの応答を待機中...</translation>
    </message>
    <message>
        <source>Available Devices:</source>
        <translation>使用可能なデバイス:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>パス...</translation>
    </message>
    <message>
        <source>Asking system for available devices...</source>
        <translation>利用可能なデバイスをシステムに問い合わせています...</translation>
    </message>
    <message>
        <source>No device is available for use.
Make sure all connected devices are formatted.</source>
        <translation>使用できるデバイスがありません。
接続されているすべてのデバイスがフォーマットされていることを確認してください。</translation>
    </message>
    <message>
        <source>There are available devices for use.</source>
        <translation>使用できるデバイスがあります。</translation>
    </message>
</context>
<context>
    <name>SelectDrive</name>
    <message>
        <source>Select Tervik Raw Drive</source>
        <translation>Tervik Raw ドライブを選択</translation>
    </message>
    <message>
        <source>Drive Path</source>
        <translation>ドライブのパス</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>カメラ名</translation>
    </message>
</context>
<context>
    <name>SelectFolder</name>
    <message>
        <source>Select folder</source>
        <translation>フォルダーの選択</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>カメラがエラーを報告しました:
%1 (%2)</translation>
    </message>
    <message>
        <source>An error has occurred.</source>
        <translation>エラーが発生しました。</translation>
    </message>
    <message>
        <source>The camera's folder listing is %1 bytes long; listings longer than %2 bytes are not read.</source>
        <translation>カメラのフォルダー一覧は %1 バイトあります。%2 バイトを超える一覧は読み込まれません。</translation>
    </message>
</context>
<context>
    <name>SelectItemDlg</name>
    <message>
        <source>Select Overlay Items</source>
        <translation>オーバーレイ項目を選択</translation>
    </message>
    <message>
        <source>Available items:</source>
        <translation>使用可能な項目:</translation>
    </message>
    <message>
        <source>Visible Items (in order):</source>
        <translation>表示する項目 (順番):</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>追加 -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- 削除</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上へ移動</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下へ移動</translation>
    </message>
    <message>
        <source>Enter Frame for Relative Time:</source>
        <translation>相対時間の基準フレームを入力:</translation>
    </message>
    <message>
        <source>Custom Text:</source>
        <translation>カスタムテキスト:</translation>
    </message>
    <message>
        <source> [Range %1 to %2]:</source>
        <translation> [範囲 %1 ～ %2]:</translation>
    </message>
</context>
<context>
    <name>ShowColumnsDialog</name>
    <message>
        <source>Show Columns</source>
        <translation>列の表示</translation>
    </message>
    <message>
        <source>Available columns:</source>
        <translation>使用可能な列:</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>追加 -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- 削除</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Show columns (in order):</source>
        <translation>表示する列 (順番):</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上へ移動</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下へ移動</translation>
    </message>
</context>
<context>
    <name>TimeDateDLG</name>
    <message>
        <source>Time And Date</source>
        <translation>時刻と日付</translation>
    </message>
    <message>
        <source>Time Zone Settings</source>
        <translation>タイムゾーン設定</translation>
    </message>
    <message>
        <source>Time Zone:</source>
        <translation>タイムゾーン:</translation>
    </message>
    <message>
        <source>Has daylight time?</source>
        <translation>夏時間あり？</translation>
    </message>
    <message>
        <source>Is daylight time?</source>
        <translation>夏時間中？</translation>
    </message>
    <message>
        <source>Has transitions?</source>
        <translation>切り替えあり？</translation>
    </message>
    <message>
        <source>NTP Server</source>
        <translation>NTP サーバー</translation>
    </message>
    <message>
        <source>Enable NTP</source>
        <translation>NTP を有効化</translation>
    </message>
    <message>
        <source>Server URL:</source>
        <translation>サーバー URL:</translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation>現在時刻:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Description:&lt;/b&gt; </source>
        <translation>&lt;b&gt;説明:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Country:&lt;/b&gt; </source>
        <translation>&lt;b&gt;国:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;UTC Offset:&lt;/b&gt; </source>
        <translation>&lt;b&gt;UTC オフセット:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; none</source>
        <translation>&lt;b&gt;次の切り替え:&lt;/b&gt; なし</translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;次の切り替え:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>The time server name is %1 bytes long in UTF-8; the camera keeps at most %2 bytes.</source>
        <translation>タイムサーバー名は UTF-8 で %1 バイトです。カメラが保持できるのは最大 %2 バイトです。</translation>
    </message>
    <message>
        <source>The time zone text "%1" is %2 bytes long in UTF-8; the camera keeps at most %3 bytes.</source>
        <translation>タイムゾーンのテキスト「%1」は UTF-8 で %2 バイトです。カメラが保持できるのは最大 %3 バイトです。</translation>
    </message>
    <message>
        <source>%1 %2 is not a time in the time zone %3 (a daylight-saving change skips it, or no zone is selected). Please enter a valid date and time.</source>
        <translation>%1 %2 はタイムゾーン %3 の時刻として存在しません (夏時間の切り替えで飛ばされるか、タイムゾーンが選択されていません)。有効な日付と時刻を入力してください。</translation>
    </message>
</context>
<context>
    <name>UdpEndpoint</name>
    <message>
        <source>Unable to set the stream socket receive buffer size which increased the potential for lost messages</source>
        <translation>ストリームソケットの受信バッファサイズを設定できないため、メッセージが失われる可能性が高くなっています</translation>
    </message>
</context>
<context>
    <name>UpdateStatus</name>
    <message>
        <source>Update Status</source>
        <translation>更新状態</translation>
    </message>
    <message>
        <source>Update Status [%1]</source>
        <translation>更新状態 [%1]</translation>
    </message>
    <message>
        <source>Update Status [local]</source>
        <translation>更新状態 [ローカル]</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed (exit status %1).</source>
        <translation>カメラの更新ログを追跡できませんでした (終了ステータス %1)。</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed: %1</source>
        <translation>カメラの更新ログを追跡できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>UserPreferences</name>
    <message>
        <source>User Preferences</source>
        <translation>ユーザー設定</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Enable Statistics</source>
        <translation>統計を有効化</translation>
    </message>
    <message>
        <source>Enable Multi-Camera Control</source>
        <translation>マルチカメラ制御を有効化</translation>
    </message>
    <message>
        <source>Enable AutoConnect</source>
        <translation>自動接続を有効化</translation>
    </message>
    <message>
        <source>Enable Factory Menu</source>
        <translation>工場メニューを有効化</translation>
    </message>
    <message>
        <source>Enable Touch Mode</source>
        <translation>タッチモードを有効化</translation>
    </message>
    <message>
        <source>Logging Level:</source>
        <translation>ログレベル:</translation>
    </message>
    <message>
        <source>PuTTY:</source>
        <translation>PuTTY:</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>ネットワーク設定</translation>
    </message>
    <message>
        <source>Memory Buffers:</source>
        <translation>メモリバッファ:</translation>
    </message>
    <message>
        <source>Backoff Threshold:</source>
        <translation>バックオフしきい値:</translation>
    </message>
    <message>
        <source>Packet Delay (uSec):</source>
        <translation>パケット遅延 (µs):</translation>
    </message>
    <message>
        <source>Network Interface</source>
        <translation>ネットワークインターフェース</translation>
    </message>
    <message>
        <source>Default Credentials</source>
        <translation>既定の資格情報</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>ユーザー名:</translation>
    </message>
    <message>
        <source>Workgroup:</source>
        <translation>ワークグループ:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>パスワード:</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>パスワードを表示</translation>
    </message>
    <message>
        <source>Automatic Check for Updates</source>
        <translation>更新の自動確認</translation>
    </message>
    <message>
        <source>Automatically runs a scheduled check for updates on a time interval basis. The automatic check for updates will be performed at the scheduled date, or the next startup following it.</source>
        <translation>一定の間隔で、スケジュールに従って更新を自動確認します。自動確認は予定日、またはその後の最初の起動時に実行されます。</translation>
    </message>
    <message>
        <source>Check interval basis:</source>
        <translation>確認間隔:</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>毎日</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>毎週</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>毎月</translation>
    </message>
    <message>
        <source>Next check date:</source>
        <translation>次回確認日:</translation>
    </message>
    <message>
        <source>Last check date:</source>
        <translation>前回確認日:</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>今すぐ確認</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>待機中...</translation>
    </message>
    <message>
        <source>Waiting...[%1]</source>
        <translation>待機中...[%1]</translation>
    </message>
    <message>
        <source>Download Updates</source>
        <translation>更新をダウンロード</translation>
    </message>
    <message>
        <source>Selvane: None available</source>
        <translation>Selvane: 利用可能な更新なし</translation>
    </message>
    <message>
        <source>JQ/WD: None available</source>
        <translation>JQ/WD: 利用可能な更新なし</translation>
    </message>
    <message>
        <source>PX: None available</source>
        <translation>PX: 利用可能な更新なし</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to update and where you want to save the package. &lt;/p&gt;&lt;p&gt;Press the Download button to retrieve the selected packages.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;更新する項目と、パッケージの保存先を選択してください。 &lt;/p&gt;&lt;p&gt;[ダウンロード] ボタンを押すと、選択したパッケージを取得します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Package To:</source>
        <translation>パッケージの保存先:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>PuTTY Path</source>
        <translation>PuTTY のパス</translation>
    </message>
    <message>
        <source>Files (*)</source>
        <translation>ファイル (*)</translation>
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
        <translation>確認中...</translation>
    </message>
    <message>
        <source>Check in progress...[%1]</source>
        <translation>確認中...[%1]</translation>
    </message>
    <message>
        <source>Update check failed [err=%1]</source>
        <translation>更新の確認に失敗しました [err=%1]</translation>
    </message>
    <message>
        <source>Check complete...</source>
        <translation>確認完了...</translation>
    </message>
    <message>
        <source>Check complete...[%1]</source>
        <translation>確認完了...[%1]</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>利用可能な更新はありません</translation>
    </message>
    <message>
        <source>No updates available[%1]</source>
        <translation>利用可能な更新はありません[%1]</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>更新パッケージを保存するフォルダーを選択</translation>
    </message>
    <message>
        <source>Required Parameter Missing</source>
        <translation>必須パラメーターがありません</translation>
    </message>
    <message>
        <source>Where do you want to save the package to?</source>
        <translation>パッケージの保存先を指定してください。</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>既存のファイルを上書き</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>%1 という名前のファイルがすでに存在します。上書きしますか？</translation>
    </message>
    <message>
        <source>WK/JQ Update</source>
        <translation>WK/JQ の更新</translation>
    </message>
    <message>
        <source>Would you like to build the SDCard now?</source>
        <translation>今すぐ SD カードを作成しますか？</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Selvane の更新</translation>
    </message>
    <message>
        <source>Would you like to start the update now?</source>
        <translation>今すぐ更新を開始しますか？</translation>
    </message>
    <message>
        <source>Download of %1 failed [err=%2]</source>
        <translation>%1 のダウンロードに失敗しました [err=%2]</translation>
    </message>
</context>
<context>
    <name>WhiteBalDlg</name>
    <message>
        <source>Set Custom White Balance</source>
        <translation>カスタムホワイトバランスを設定</translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation>ヒストグラムを表示</translation>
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
        <translation>不明</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>オープン</translation>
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
        <translation>アドホック</translation>
    </message>
    <message>
        <source>Security:</source>
        <translation>セキュリティ:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>パスワード:</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>静的</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>アドレスの種類:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP アドレス:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>ネットマスク:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>ゲートウェイ:</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The network name is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>ネットワーク名が長すぎます。カメラが受け付けるのは最大 %1 バイト (UTF-8) です。</translation>
    </message>
    <message>
        <source>The password is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>パスワードが長すぎます。カメラが受け付けるのは最大 %1 バイト (UTF-8) です。</translation>
    </message>
</context>
<context>
    <name>WifiScan</name>
    <message>
        <source>WIFI Scan Results</source>
        <translation>Wi-Fi スキャン結果</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>WIFI Scanner</source>
        <translation>Wi-Fi スキャナー</translation>
    </message>
    <message>
        <source>Unable to perform a WIFI scan at this time.</source>
        <translation>現在、Wi-Fi スキャンを実行できません。</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>オープン</translation>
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
        <translation>不明</translation>
    </message>
    <message>
        <source>(ad-hoc)</source>
        <translation>(アドホック)</translation>
    </message>
    <message>
        <source>[no results]</source>
        <translation>[結果なし]</translation>
    </message>
</context>
<context>
    <name>control_panel</name>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>コントロールパネル - カメラなし</translation>
    </message>
    <message>
        <source>Capture Settings</source>
        <translation>キャプチャ設定</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>録画設定</translation>
    </message>
    <message>
        <source>Record Controls</source>
        <translation>録画コントロール</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>表示設定</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>レンズコントロール</translation>
    </message>
</context>
<context>
    <name>eventFilterDlg</name>
    <message>
        <source>Event Marker Control</source>
        <translation>イベントマーカー制御</translation>
    </message>
    <message>
        <source>Event Markers Enable</source>
        <translation>イベントマーカーを有効化</translation>
    </message>
    <message>
        <source>I/O Graph Display</source>
        <translation>I/O グラフ表示</translation>
    </message>
    <message>
        <source>Logical Operation</source>
        <translation>論理演算</translation>
    </message>
    <message>
        <source>And</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>Rec
Start</source>
        <translation>録画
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
        <translation>Ch%1</translation>
    </message>
</context>
<context>
    <name>kxHistogram</name>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>統計</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>最小:</translation>
    </message>
    <message>
        <source>Peak:</source>
        <translation>ピーク:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>最大:</translation>
    </message>
    <message>
        <source>Sum:</source>
        <translation>合計:</translation>
    </message>
    <message>
        <source>SumSq:</source>
        <translation>二乗和:</translation>
    </message>
</context>
<context>
    <name>kxLoadCaptureDlg</name>
    <message>
        <source>An error occurred while loading the CAP file.
Check for sensor incompatibility between CAP file and connected camera.</source>
        <translation>CAP ファイルの読み込み中にエラーが発生しました。
CAP ファイルと接続中のカメラのセンサーに互換性があるか確認してください。</translation>
    </message>
    <message>
        <source>The camera refused the write of register 0x%1 (status 0x%2).</source>
        <translation>カメラがレジスタ 0x%1 への書き込みを拒否しました (ステータス 0x%2)。</translation>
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
        <translation>読み込む画像を選択</translation>
    </message>
    <message>
        <source>Image File (*.bmp *.jpg *.png *.tif)</source>
        <translation>画像ファイル (*.bmp *.jpg *.png *.tif)</translation>
    </message>
</context>
<context>
    <name>kxPlainTextEdit</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>ブックマークの切り替え</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>次のブックマーク</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>前のブックマーク</translation>
    </message>
</context>
<context>
    <name>kxProgBar</name>
    <message>
        <source>Progress Bar</source>
        <translation>プログレスバー</translation>
    </message>
</context>
<context>
    <name>kxProgressDialog</name>
    <message>
        <source>Transfer Information</source>
        <translation>転送情報</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>ソース:</translation>
    </message>
    <message>
        <source>Waiting to Receive...</source>
        <translation>受信待機中...</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>転送先:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>保存形式:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>コピー中</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>読み込み中</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>保存中</translation>
    </message>
</context>
<context>
    <name>kxSelDestDlg</name>
    <message>
        <source>Choose Destination</source>
        <translation>転送先を選択</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>転送先:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>パス...</translation>
    </message>
</context>
<context>
    <name>kxSpanSlider</name>
    <message>
        <source>Trigger Frame</source>
        <translation>トリガーフレーム</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>フレーム %1</translation>
    </message>
</context>
<context>
    <name>kxSplineWidget</name>
    <message>
        <source>Cubic</source>
        <translation>3 次</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>線形</translation>
    </message>
</context>
<context>
    <name>kxSwitchButton</name>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>False</source>
        <translation>偽</translation>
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
        <translation>%1 への接続が拒否されました</translation>
    </message>
    <message>
        <source>%1 closed the connection.</source>
        <translation>%1 が接続を閉じました。</translation>
    </message>
    <message>
        <source>Host %1 not found.</source>
        <translation>ホスト %1 が見つかりません。</translation>
    </message>
    <message>
        <source>Connection %1 timed out.</source>
        <translation>接続 %1 がタイムアウトしました。</translation>
    </message>
    <message>
        <source>%1 operation canceled or closed.</source>
        <translation>%1 の操作がキャンセルされたか、閉じられました。</translation>
    </message>
    <message>
        <source>SSL/TLS handshake failed to %1.</source>
        <translation>%1 との SSL/TLS ハンドシェイクに失敗しました。</translation>
    </message>
    <message>
        <source>Temporary network failure to %1.</source>
        <translation>%1 への一時的なネットワーク障害が発生しました。</translation>
    </message>
    <message>
        <source>Connection to %1 was broken or failed to start.</source>
        <translation>%1 への接続が切断されたか、開始できませんでした。</translation>
    </message>
    <message>
        <source>%1 background request not allowed due to platform policy.</source>
        <translation>%1 のバックグラウンド要求はプラットフォームのポリシーにより許可されていません。</translation>
    </message>
    <message>
        <source>Too many redirect errors to %1.</source>
        <translation>%1 へのリダイレクトエラーが多すぎます。</translation>
    </message>
    <message>
        <source>%1 detected redirect from https to http.</source>
        <translation>%1 で https から http へのリダイレクトが検出されました。</translation>
    </message>
    <message>
        <source>Unable to download from %1.</source>
        <translation>%1 からダウンロードできません。</translation>
    </message>
    <message>
        <source>Download Camera Documentation Progress</source>
        <translation>カメラドキュメントのダウンロード状況</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>ダウンロードの進行状況</translation>
    </message>
    <message>
        <source>Download Camera Documentation</source>
        <translation>カメラドキュメントをダウンロード</translation>
    </message>
    <message>
        <source>Available Documentation</source>
        <translation>利用可能なドキュメント</translation>
    </message>
    <message>
        <source>Selvane Manual</source>
        <translation>Selvane マニュアル</translation>
    </message>
    <message>
        <source>PX Camera Manual</source>
        <translation>PX カメラマニュアル</translation>
    </message>
    <message>
        <source>PX Quickstart Guide</source>
        <translation>PX クイックスタートガイド</translation>
    </message>
    <message>
        <source>JQ Camera Manual</source>
        <translation>JQ カメラマニュアル</translation>
    </message>
    <message>
        <source>JQ Quickstart Guide</source>
        <translation>JQ クイックスタートガイド</translation>
    </message>
    <message>
        <source>WD Camera Manual</source>
        <translation>WD カメラマニュアル</translation>
    </message>
    <message>
        <source>WD Quickstart Guide</source>
        <translation>WD クイックスタートガイド</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to&lt;br&gt;download and where you want&lt;br&gt;to save them.&lt;/p&gt;&lt;p&gt;Press the Download button to&lt;br&gt; retrieve selected documents.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;ダウンロードする項目と&lt;br&gt;保存先を&lt;br&gt;選択してください。&lt;/p&gt;&lt;p&gt;[ダウンロード] ボタンを押すと、&lt;br&gt; 選択したドキュメントを取得します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Documents To:</source>
        <translation>ドキュメントの保存先:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Select A Directory To Save Documents To</source>
        <translation>ドキュメントの保存先フォルダーを選択</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>フルパス: </translation>
    </message>
    <message>
        <source>Unable to open %1.</source>
        <translation>%1 を開けません。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>ファイル %1 を保存できません: %2。</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>%1 をダウンロード中</translation>
    </message>
    <message>
        <source>startHTTPDownload failure for %1.</source>
        <translation>%1 の startHTTPDownload に失敗しました。</translation>
    </message>
    <message>
        <source>httpReadyRead uncovered a null netReply.</source>
        <translation>httpReadyRead で null の netReply が見つかりました。</translation>
    </message>
    <message>
        <source>httpFinished has null netReply.</source>
        <translation>httpFinished の netReply が null です。</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>ダウンロードに失敗しました: %1。</translation>
    </message>
    <message>
        <source>incomplete file</source>
        <translation>不完全なファイル</translation>
    </message>
    <message>
        <source>Download successful.</source>
        <translation>ダウンロードが完了しました。</translation>
    </message>
    <message>
        <source>Download cancelled by the user.</source>
        <translation>ユーザーがダウンロードをキャンセルしました。</translation>
    </message>
    <message>
        <source>Unable to Download Document</source>
        <translation>ドキュメントをダウンロードできません</translation>
    </message>
    <message>
        <source>A network error has occurred.
Unable to download: %1

Http Error Code:%2
Check the log for additional information.</source>
        <translation>ネットワークエラーが発生しました。
ダウンロードできません: %1

HTTP エラーコード:%2
詳細はログを確認してください。</translation>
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
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>Recent Videos</source>
        <translation>最近使ったビデオ</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Camera</source>
        <translation>カメラ(&amp;C)</translation>
    </message>
    <message>
        <source>Camera Configuration</source>
        <translation>カメラ設定</translation>
    </message>
    <message>
        <source>MultiCamera</source>
        <translation>マルチカメラ</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>ウィンドウ(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Factory</source>
        <translation>工場(&amp;F)</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>スタイル</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Open Video File...</source>
        <translation>ビデオファイルを開く(&amp;O)...</translation>
    </message>
    <message>
        <source>Open a LR capture from a TvkFormatted drive.</source>
        <translation>Tervik フォーマットのドライブから LR キャプチャを開きます。</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open &amp;Tervik Drive...</source>
        <translation>Tervik ドライブを開く(&amp;T)...</translation>
    </message>
    <message>
        <source>Open Storage &amp;Device...</source>
        <translation>ストレージデバイスを開く(&amp;D)...</translation>
    </message>
    <message>
        <source>&amp;Load Capture...</source>
        <translation>キャプチャを読み込む(&amp;L)...</translation>
    </message>
    <message>
        <source>Load a capture file on the camera.</source>
        <translation>キャプチャファイルをカメラに読み込みます。</translation>
    </message>
    <message>
        <source>Ctrl+Shift+L</source>
        <translation>Ctrl+Shift+L</translation>
    </message>
    <message>
        <source>&amp;Save Video File...</source>
        <translation>ビデオファイルを保存(&amp;S)...</translation>
    </message>
    <message>
        <source>Save a video stream from the camera.</source>
        <translation>カメラからビデオストリームを保存します。</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Export Video File...</source>
        <translation>ビデオファイルをエクスポート...</translation>
    </message>
    <message>
        <source>Export videos.</source>
        <translation>ビデオをエクスポートします。</translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation>環境設定(&amp;E)...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>アプリケーションを終了します</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>リストをクリア</translation>
    </message>
    <message>
        <source>Record Summary</source>
        <translation>録画の概要</translation>
    </message>
    <message>
        <source>Show or hide the record setting summary information.</source>
        <translation>録画設定の概要情報を表示/非表示にします。</translation>
    </message>
    <message>
        <source>Review Controls</source>
        <translation>レビューコントロール</translation>
    </message>
    <message>
        <source>Show or hide the review controls.</source>
        <translation>レビューコントロールを表示/非表示にします。</translation>
    </message>
    <message>
        <source>Per Frame &amp;Metadata</source>
        <translation>フレームごとのメタデータ(&amp;M)</translation>
    </message>
    <message>
        <source>Show or hide the per-frame metadata.</source>
        <translation>フレームごとのメタデータを表示/非表示にします。</translation>
    </message>
    <message>
        <source>E&amp;vent Markers...</source>
        <translation>イベントマーカー(&amp;V)...</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Frame Time as Local</source>
        <translation>フレーム時刻をローカル時刻で表示</translation>
    </message>
    <message>
        <source>&amp;Histogram...</source>
        <translation>ヒストグラム(&amp;H)...</translation>
    </message>
    <message>
        <source>Present a RGB histogram from the connected camera.</source>
        <translation>接続中のカメラの RGB ヒストグラムを表示します。</translation>
    </message>
    <message>
        <source>&amp;Aiming Cursor</source>
        <translation>照準カーソル(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Info Cursor</source>
        <translation>情報カーソル(&amp;I)</translation>
    </message>
    <message>
        <source>Enable the information cursor.</source>
        <translation>情報カーソルを有効にします。</translation>
    </message>
    <message>
        <source>The information cursor allows you to identify a pixels location and value.</source>
        <translation>情報カーソルを使うと、ピクセルの位置と値を確認できます。</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>左に回転</translation>
    </message>
    <message>
        <source>Rotate Left 90-degrees</source>
        <translation>左に 90 度回転</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>右に回転</translation>
    </message>
    <message>
        <source>Rotate Right 90-degrees</source>
        <translation>右に 90 度回転</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>to &amp;Window</source>
        <translation>ウィンドウに合わせる(&amp;W)</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Ignore aspect ratio.</source>
        <translation>画像がカメラウィンドウに収まるようにズームします。アスペクト比は無視します。</translation>
    </message>
    <message>
        <source>to F&amp;it</source>
        <translation>全体表示(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Aspect ratio is maintained.</source>
        <translation>画像がカメラウィンドウに収まるようにズームします。アスペクト比は維持されます。</translation>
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
        <translation>画像を実寸で表示するようにズームします。</translation>
    </message>
    <message>
        <source>I&amp;n</source>
        <translation>拡大(&amp;N)</translation>
    </message>
    <message>
        <source>Zoom in on the image.</source>
        <translation>画像を拡大します。</translation>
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
        <translation>画像を縮小します。</translation>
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
        <translation>アプリケーションの言語として英語を選択します。</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Select Japanese as the language for the application.</source>
        <translation>アプリケーションの言語として日本語を選択します。</translation>
    </message>
    <message>
        <source>한글어 </source>
        <translation>한글어 </translation>
    </message>
    <message>
        <source>Select Korean as the language for the application.</source>
        <translation>アプリケーションの言語として韓国語を選択します。</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Select Chinese (Simplified) as the language for the application.</source>
        <translation>アプリケーションの言語として中国語 (簡体字) を選択します。</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>Select Chinese (Traditional) as the language for the application.</source>
        <translation>アプリケーションの言語として中国語 (繁体字) を選択します。</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Select Russian as the language for the application.</source>
        <translation>アプリケーションの言語としてロシア語を選択します。</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Select German as the language for the application.</source>
        <translation>アプリケーションの言語としてドイツ語を選択します。</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Select Spanish as the language for the application.</source>
        <translation>アプリケーションの言語としてスペイン語を選択します。</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Select French as the language for the application.</source>
        <translation>アプリケーションの言語としてフランス語を選択します。</translation>
    </message>
    <message>
        <source>Connect To Camera</source>
        <translation>カメラに接続</translation>
    </message>
    <message>
        <source>Connect to the selected camera.</source>
        <translation>選択したカメラに接続します。</translation>
    </message>
    <message>
        <source>&amp;Arm</source>
        <translation>アーム(&amp;A)</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>カメラをアームすると録画を開始し、アーム解除で録画を停止し、トリガー解除でトリガーを取り消してライブ映像に戻ります。</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Trigger</source>
        <translation>トリガー(&amp;T)</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>カメラをトリガーします。パーティションが満杯になるまで録画が続きます。</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>&amp;Live mode</source>
        <translation>ライブモード(&amp;L)</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>リモートアプリをライブビューモードに切り替えます。</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>&amp;Review mode</source>
        <translation>レビューモード(&amp;R)</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>リモートアプリをレビューモードに切り替えます。</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>自動保存を有効化</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>自動保存モードを有効にします。</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>自動保存のセットアップ...</translation>
    </message>
    <message>
        <source>&amp;Black Level Calibration...</source>
        <translation>黒レベルキャリブレーション(&amp;B)...</translation>
    </message>
    <message>
        <source>&amp;Camera Preferences...</source>
        <translation>カメラの環境設定(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Free Buffer</source>
        <translation>バッファを解放(&amp;F)</translation>
    </message>
    <message>
        <source>Permanently free the captured video session.</source>
        <translation>キャプチャしたビデオセッションを完全に解放します。</translation>
    </message>
    <message>
        <source>F&amp;ree All Buffers</source>
        <translation>すべてのバッファを解放(&amp;R)</translation>
    </message>
    <message>
        <source>Permanently free all of the captured video sessions.</source>
        <translation>キャプチャしたすべてのビデオセッションを完全に解放します。</translation>
    </message>
    <message>
        <source>&amp;Truncate Recording</source>
        <translation>録画を切り詰め(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Snapshot...</source>
        <translation>スナップショット(&amp;S)...</translation>
    </message>
    <message>
        <source>Take a snapshot and save it on the camera or locally to the PC.</source>
        <translation>スナップショットを撮影し、カメラまたは PC にローカル保存します。</translation>
    </message>
    <message>
        <source>Re&amp;boot</source>
        <translation>再起動(&amp;B)</translation>
    </message>
    <message>
        <source>Reset (reboot) the camera.</source>
        <translation>カメラをリセット (再起動) します。</translation>
    </message>
    <message>
        <source>&amp;Power down</source>
        <translation>電源オフ(&amp;P)</translation>
    </message>
    <message>
        <source>Power down the camera.</source>
        <translation>カメラの電源をオフにします。</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>更新(&amp;U)</translation>
    </message>
    <message>
        <source>Update the firmware on the camera.</source>
        <translation>カメラのファームウェアを更新します。</translation>
    </message>
    <message>
        <source>&amp;Samba...</source>
        <translation>Samba(&amp;S)...</translation>
    </message>
    <message>
        <source>Launch the Samba Web Administrators Toolkit for the camera.</source>
        <translation>カメラの Samba Web 管理ツールを起動します。</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>読み込み(&amp;L)...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>保存(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Factory Reset</source>
        <translation>工場出荷時設定にリセット(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Network...</source>
        <translation>ネットワーク(&amp;N)...</translation>
    </message>
    <message>
        <source>&amp;Wifi...</source>
        <translation>Wi-Fi(&amp;W)...</translation>
    </message>
    <message>
        <source>&amp;Time/Date...</source>
        <translation>時刻/日付(&amp;T)...</translation>
    </message>
    <message>
        <source>Add To MultiCamera Control</source>
        <translation>マルチカメラ制御に追加</translation>
    </message>
    <message>
        <source>Connect to the selected camera and add it to the MultiCamera control dock.</source>
        <translation>選択したカメラに接続し、マルチカメラ制御ドックに追加します。</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全画面表示</translation>
    </message>
    <message>
        <source>Ctrl+Shift+F11</source>
        <translation>Ctrl+Shift+F11</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>閉じる(&amp;O)</translation>
    </message>
    <message>
        <source>Close the active window.</source>
        <translation>アクティブなウィンドウを閉じます。</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>すべて閉じる(&amp;A)</translation>
    </message>
    <message>
        <source>Close all the windows.</source>
        <translation>すべてのウィンドウを閉じます。</translation>
    </message>
    <message>
        <source>Close &amp;All Panels</source>
        <translation>すべてのパネルを閉じる(&amp;A)</translation>
    </message>
    <message>
        <source>Close all of the control panel tabs.</source>
        <translation>コントロールパネルのタブをすべて閉じます。</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>並べて表示(&amp;T)</translation>
    </message>
    <message>
        <source>Tile the windows.</source>
        <translation>ウィンドウを並べて表示します。</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>重ねて表示(&amp;C)</translation>
    </message>
    <message>
        <source>Cascade the windows.</source>
        <translation>ウィンドウを重ねて表示します。</translation>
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
        <translation>フローティング</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>次へ(&amp;X)</translation>
    </message>
    <message>
        <source>Move the focus to the next window.</source>
        <translation>次のウィンドウにフォーカスを移動します。</translation>
    </message>
    <message>
        <source>Ctrl+Tab</source>
        <translation>Ctrl+Tab</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>前へ(&amp;V)</translation>
    </message>
    <message>
        <source>Move the focus to the previous window.</source>
        <translation>前のウィンドウにフォーカスを移動します。</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Backtab</source>
        <translation>Ctrl+Shift+Backtab</translation>
    </message>
    <message>
        <source>&amp;Capture Settings</source>
        <translation>キャプチャ設定(&amp;C)</translation>
    </message>
    <message>
        <source>Open the capture settings tab</source>
        <translation>キャプチャ設定タブを開きます</translation>
    </message>
    <message>
        <source>&amp;Record Settings</source>
        <translation>録画設定(&amp;R)</translation>
    </message>
    <message>
        <source>Open the record settings tab</source>
        <translation>録画設定タブを開きます</translation>
    </message>
    <message>
        <source>Record &amp;Controls</source>
        <translation>録画コントロール(&amp;C)</translation>
    </message>
    <message>
        <source>Open the record controls tab</source>
        <translation>録画コントロールタブを開きます</translation>
    </message>
    <message>
        <source>&amp;Display Settings</source>
        <translation>表示設定(&amp;D)</translation>
    </message>
    <message>
        <source>Open the display settings tab</source>
        <translation>表示設定タブを開きます</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>レンズコントロール</translation>
    </message>
    <message>
        <source>Factory &amp;black level calibration</source>
        <translation>工場黒レベルキャリブレーション(&amp;B)</translation>
    </message>
    <message>
        <source>Perform a factory black level calibration on the camera.</source>
        <translation>カメラで工場黒レベルキャリブレーションを実行します。</translation>
    </message>
    <message>
        <source>&amp;PRNU calibration</source>
        <translation>PRNU キャリブレーション(&amp;P)</translation>
    </message>
    <message>
        <source>Perform a PRNU calibration on the camera.</source>
        <translation>カメラで PRNU キャリブレーションを実行します。</translation>
    </message>
    <message>
        <source>&amp;Raw histogram</source>
        <translation>RAW ヒストグラム(&amp;R)</translation>
    </message>
    <message>
        <source>Histograms will be raw instead of RGB.</source>
        <translation>ヒストグラムを RGB ではなく RAW で表示します。</translation>
    </message>
    <message>
        <source>&amp;System information</source>
        <translation>システム情報(&amp;S)</translation>
    </message>
    <message>
        <source>System information including temperature of the camera.</source>
        <translation>カメラの温度などのシステム情報。</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>コンソールを開く</translation>
    </message>
    <message>
        <source>Row &amp;Offset...</source>
        <translation>行オフセット(&amp;O)...</translation>
    </message>
    <message>
        <source>Set the sensor's row offset (0: automatic).</source>
        <translation>センサーの行オフセットを設定します (0: 自動)。</translation>
    </message>
    <message>
        <source>Sensor &amp;Corrections...</source>
        <translation>センサー補正(&amp;C)...</translation>
    </message>
    <message>
        <source>Set the odd-row gain and the starting row of a playback window.</source>
        <translation>奇数行のゲインと再生ウィンドウの開始行を設定します。</translation>
    </message>
    <message>
        <source>Telemetry...</source>
        <translation>テレメトリ...</translation>
    </message>
    <message>
        <source>Fusion Dark</source>
        <translation>Fusion Dark</translation>
    </message>
    <message>
        <source>&amp;Save Logs to SDCard...</source>
        <translation>ログを SD カードに保存(&amp;S)...</translation>
    </message>
    <message>
        <source>Save Camera Log Information.</source>
        <translation>カメラのログ情報を保存します。</translation>
    </message>
    <message>
        <source>Enable &amp;Teamviewer</source>
        <translation>TeamViewer を有効化(&amp;T)</translation>
    </message>
    <message>
        <source>Download Camera Documentation...</source>
        <translation>カメラドキュメントをダウンロード...</translation>
    </message>
    <message>
        <source>View User Documentation...</source>
        <translation>ユーザードキュメントを表示...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>バージョン情報(&amp;A)</translation>
    </message>
    <message>
        <source>Show the application's About box.</source>
        <translation>アプリケーションのバージョン情報を表示します。</translation>
    </message>
</context>
<context>
    <name>overlay</name>
    <message>
        <source>Select Font</source>
        <translation>フォントを選択</translation>
    </message>
    <message>
        <source>Select Item...</source>
        <translation>項目を選択...</translation>
    </message>
    <message>
        <source>Select the items to be in the overlay.</source>
        <translation>オーバーレイに表示する項目を選択します。</translation>
    </message>
    <message>
        <source>Pin To Top Border</source>
        <translation>上端に固定</translation>
    </message>
    <message>
        <source>Pin the overlay to the top border of the image.</source>
        <translation>オーバーレイを画像の上端に固定します。</translation>
    </message>
    <message>
        <source>Pin To Bottom Border</source>
        <translation>下端に固定</translation>
    </message>
    <message>
        <source>Pin the overlay to the bottom border of the image.</source>
        <translation>オーバーレイを画像の下端に固定します。</translation>
    </message>
    <message>
        <source>Overlay Background Color...</source>
        <translation>オーバーレイの背景色...</translation>
    </message>
    <message>
        <source>Select a background color for the overlay.</source>
        <translation>オーバーレイの背景色を選択します。</translation>
    </message>
    <message>
        <source>Overlay Image...</source>
        <translation>オーバーレイ画像...</translation>
    </message>
    <message>
        <source>Select a background image for the overlay.</source>
        <translation>オーバーレイの背景画像を選択します。</translation>
    </message>
    <message>
        <source>Delete Overlay Image...</source>
        <translation>オーバーレイ画像を削除...</translation>
    </message>
    <message>
        <source>Remove the background image from the overlay.</source>
        <translation>オーバーレイから背景画像を削除します。</translation>
    </message>
    <message>
        <source>Change Item Font...</source>
        <translation>項目のフォントを変更...</translation>
    </message>
    <message>
        <source>Select a different font for the items.</source>
        <translation>項目に別のフォントを選択します。</translation>
    </message>
    <message>
        <source>Item Text Color...</source>
        <translation>項目の文字色...</translation>
    </message>
    <message>
        <source>Select a text color for the items.</source>
        <translation>項目の文字色を選択します。</translation>
    </message>
    <message>
        <source>Outline Text</source>
        <translation>文字を縁取り</translation>
    </message>
    <message>
        <source>Draw an outine around each text character.</source>
        <translation>各文字の周りに輪郭線を描きます。</translation>
    </message>
    <message>
        <source>Delete Overlay</source>
        <translation>オーバーレイを削除</translation>
    </message>
    <message>
        <source>Remove the overlay object from the image.</source>
        <translation>画像からオーバーレイオブジェクトを削除します。</translation>
    </message>
    <message>
        <source>&lt;add items&gt;</source>
        <translation>&lt;項目を追加&gt;</translation>
    </message>
    <message>
        <source>Select Background Color</source>
        <translation>背景色を選択</translation>
    </message>
    <message>
        <source>Select Text Color</source>
        <translation>文字色を選択</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Bit Selection</source>
        <translation>ビット選択</translation>
    </message>
    <message>
        <source>Custom Text</source>
        <translation>カスタムテキスト</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>露光</translation>
    </message>
    <message>
        <source>Frame Count</source>
        <translation>フレーム数</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>フレームレート</translation>
    </message>
    <message>
        <source>Analog Gain</source>
        <translation>アナログゲイン</translation>
    </message>
    <message>
        <source>Camera MAC</source>
        <translation>カメラ MAC</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>メーカー</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Frame (rel)</source>
        <translation>フレーム (相対)</translation>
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
        <translation>ビニング/サブサンプル</translation>
    </message>
    <message>
        <source>Time (SMPTE)</source>
        <translation>時間 (SMPTE)</translation>
    </message>
    <message>
        <source>Sync Source</source>
        <translation>同期ソース</translation>
    </message>
    <message>
        <source>Time0 Offset</source>
        <translation>Time0 オフセット</translation>
    </message>
    <message>
        <source>Time Source</source>
        <translation>時刻ソース</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>トリガー</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>VT Flags</source>
        <translation>VT フラグ</translation>
    </message>
    <message>
        <source>VT Change</source>
        <translation>VT 変化</translation>
    </message>
    <message>
        <source>&lt;unknown&gt;</source>
        <translation>&lt;不明&gt;</translation>
    </message>
    <message>
        <source>Enter Relative Frame for Time Zero</source>
        <translation>時間ゼロとする相対フレームを入力</translation>
    </message>
    <message>
        <source>Low 8</source>
        <translation>下位 8</translation>
    </message>
    <message>
        <source>Middle 8</source>
        <translation>中位 8</translation>
    </message>
    <message>
        <source>Upper 8</source>
        <translation>上位 8</translation>
    </message>
    <message>
        <source>Full 10</source>
        <translation>フル 10</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>2X Binning</source>
        <translation>2X ビニング</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>4X ビニング</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>2X サブサンプリング</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>2X ビン &amp; 2X サブ</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>4X サブサンプリング</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
</context>
</TS>