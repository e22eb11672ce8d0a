<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="ko">
<context>
    <name>AdvCalDlg</name>
    <message>
        <source>Advanced Calibration</source>
        <translation>고급 보정</translation>
    </message>
    <message>
        <source>Please verify that the lens cap is on.</source>
        <translation>렌즈 캡이 씌워져 있는지 확인하십시오.</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>게인:</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>오프셋:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>자동</translation>
    </message>
</context>
<context>
    <name>CalibrateDlg</name>
    <message>
        <source>Black Level Calibration</source>
        <translation>블랙 레벨 보정</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>고급...</translation>
    </message>
    <message>
        <source>NOTE: This will require the connection to be closed and reopened. Any images in memory will be lost.</source>
        <translation>참고: 연결을 닫았다가 다시 열어야 합니다. 메모리에 있는 모든 이미지가 손실됩니다.</translation>
    </message>
    <message>
        <source>Do you want to proceed?</source>
        <translation>계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Please confirm that you have lens cap on.</source>
        <translation>렌즈 캡이 씌워져 있는지 확인하십시오.</translation>
    </message>
</context>
<context>
    <name>CamExplore</name>
    <message>
        <source>Delete the selected file from the camera?</source>
        <translation>선택한 파일을 카메라에서 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Delete the %1 selected files from the camera?</source>
        <translation>선택한 파일 %1개를 카메라에서 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Format complete.</source>
        <translation>포맷이 완료되었습니다.</translation>
    </message>
    <message>
        <source>There was an error during format. Error code=%1</source>
        <translation>포맷 중 오류가 발생했습니다. 오류 코드=%1</translation>
    </message>
    <message>
        <source>Stills</source>
        <translation>정지 영상</translation>
    </message>
    <message>
        <source>Stacks</source>
        <translation>스택</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>비디오</translation>
    </message>
    <message>
        <source>Explore</source>
        <translation>탐색</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>폴더</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>꺼내기</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Format..</source>
        <translation>포맷..</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>로드</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>이동</translation>
    </message>
    <message>
        <source>New</source>
        <translation>새로 만들기</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>병합</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>옵션</translation>
    </message>
    <message>
        <source>Convert to AVI when copying to PC.</source>
        <translation>PC로 복사할 때 AVI로 변환합니다.</translation>
    </message>
    <message>
        <source>Use camera name when saving to PC.</source>
        <translation>PC에 저장할 때 카메라 이름을 사용합니다.</translation>
    </message>
    <message>
        <source>Camera Explorer - SDCard</source>
        <translation>카메라 탐색기 - SD 카드</translation>
    </message>
    <message>
        <source>Camera Explorer - SSD</source>
        <translation>카메라 탐색기 - SSD</translation>
    </message>
    <message>
        <source>Camera Explorer - USB</source>
        <translation>카메라 탐색기 - USB</translation>
    </message>
    <message>
        <source>Camera Explorer - </source>
        <translation>카메라 탐색기 - </translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>Captures</source>
        <translation>캡처</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Getting a file listing from the camera</source>
        <translation>카메라에서 파일 목록을 가져오는 중</translation>
    </message>
    <message>
        <source>Retrieving listing for the STACKs folder</source>
        <translation>STACKs 폴더 목록을 가져오는 중</translation>
    </message>
    <message>
        <source>Retrieving listing for the VIDEOs folder</source>
        <translation>VIDEOs 폴더 목록을 가져오는 중</translation>
    </message>
    <message>
        <source>Retrieving listing for the CAPTUREs folder</source>
        <translation>CAPTUREs 폴더 목록을 가져오는 중</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>미완료</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>카메라에서 오류를 보고했습니다:
%1 (%2)</translation>
    </message>
    <message>
        <source>The camera's listing of %1 is %2 bytes long; listings longer than %3 bytes are not read, so this folder is shown empty.</source>
        <translation>카메라의 %1 목록은 %2바이트입니다. %3바이트보다 긴 목록은 읽지 않으므로 이 폴더는 비어 있는 것으로 표시됩니다.</translation>
    </message>
    <message>
        <source>Deleting Files...</source>
        <translation>파일 삭제 중...</translation>
    </message>
    <message>
        <source>Converting to AVI</source>
        <translation>AVI로 변환 중</translation>
    </message>
    <message>
        <source>Received:</source>
        <translation>받음:</translation>
    </message>
    <message>
        <source>Transferring images...</source>
        <translation>이미지 전송 중...</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera lists sizes or counts for it that no file has.</source>
        <translation>%1을(를) 복사할 수 없습니다: 카메라가 표시한 크기나 개수에 해당하는 파일이 없습니다.</translation>
    </message>
    <message>
        <source>Not enough free space on device (required:%1 free:%2)</source>
        <translation>장치의 여유 공간이 부족합니다(필요:%1 여유:%2)</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>대상 폴더가 대용량(4GB 초과) 파일을 지원하지 않습니다.</translation>
    </message>
    <message>
        <source>Copied missed frame [%1]</source>
        <translation>누락된 프레임 복사됨 [%1]</translation>
    </message>
    <message>
        <source>Solid State Drive</source>
        <translation>솔리드 스테이트 드라이브</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB 플래시 드라이브</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD 카드</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>미디어 포맷</translation>
    </message>
    <message>
        <source>Formatting will erase all data on the camera's %1</source>
        <translation>포맷하면 카메라의 다음 미디어에 있는 모든 데이터가 지워집니다: %1</translation>
    </message>
    <message>
        <source>Eject Media</source>
        <translation>미디어 꺼내기</translation>
    </message>
    <message>
        <source>Ejecting failed: %1.</source>
        <translation>꺼내기 실패: %1.</translation>
    </message>
    <message>
        <source>Formatting failed: %1.</source>
        <translation>포맷 실패: %1.</translation>
    </message>
    <message>
        <source>Format in progress. Please wait...</source>
        <translation>포맷 중입니다. 잠시 기다려 주십시오...</translation>
    </message>
    <message>
        <source>Choose Destination</source>
        <translation>대상 선택</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>경로...</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>파일을 저장할 디렉터리 선택</translation>
    </message>
    <message>
        <source>Unable to copy </source>
        <translation>복사할 수 없습니다: </translation>
    </message>
    <message>
        <source> to </source>
        <translation> → </translation>
    </message>
    <message>
        <source>Unable to access the selection information</source>
        <translation>선택 항목 정보에 액세스할 수 없습니다</translation>
    </message>
    <message>
        <source>%1 cannot be copied: the camera's share is not reachable from this computer.</source>
        <translation>%1을(를) 복사할 수 없습니다: 이 컴퓨터에서 카메라의 공유 폴더에 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 cannot be copied: on the camera's share it is a link (%2), which is not followed.</source>
        <translation>%1을(를) 복사할 수 없습니다: 카메라의 공유 폴더에서 이 항목은 링크(%2)이며, 링크는 따라가지 않습니다.</translation>
    </message>
    <message>
        <source>%1 cannot be copied: it is missing on the camera (%2 was not found).</source>
        <translation>%1을(를) 복사할 수 없습니다: 카메라에 없습니다(%2을(를) 찾을 수 없음).</translation>
    </message>
    <message>
        <source>Cancel in progress. Please wait...</source>
        <translation>취소 중입니다. 잠시 기다려 주십시오...</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>다운로드 경로(%1)가 없습니다.</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>구성 오류</translation>
    </message>
    <message>
        <source>  Preparing to load %1  </source>
        <translation>  %1 로드 준비 중  </translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>CAP 파일 로드 중</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>소스:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>파티션 로드 중...</translation>
    </message>
    <message>
        <source>Only one partition can be selected when loading. Load Aborted.</source>
        <translation>로드할 때는 파티션을 하나만 선택할 수 있습니다. 로드가 중단되었습니다.</translation>
    </message>
    <message>
        <source>UNKNOWN cur_state[%1]</source>
        <translation>알 수 없음 cur_state[%1]</translation>
    </message>
    <message>
        <source>name: %1
</source>
        <translation>이름: %1
</translation>
    </message>
    <message>
        <source>status: %1
</source>
        <translation>상태: %1
</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>time stamp: %1
</source>
        <translation>타임스탬프: %1
</translation>
    </message>
    <message>
        <source>width: %1
</source>
        <translation>너비: %1
</translation>
    </message>
    <message>
        <source>height: %1
</source>
        <translation>높이: %1
</translation>
    </message>
    <message>
        <source>frame count: %1
</source>
        <translation>프레임 수: %1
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
        <translation>코덱: %1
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
        <translation>설명: %1
</translation>
    </message>
    <message>
        <source>Capacity: %1GB </source>
        <translation>용량: %1GB </translation>
    </message>
    <message>
        <source>Capacity: %1MB </source>
        <translation>용량: %1MB </translation>
    </message>
    <message>
        <source>Capacity: %1KB </source>
        <translation>용량: %1KB </translation>
    </message>
    <message>
        <source>Free Space: %1GB </source>
        <translation>여유 공간: %1GB </translation>
    </message>
    <message>
        <source>Free Space: %1MB </source>
        <translation>여유 공간: %1MB </translation>
    </message>
    <message>
        <source>Free Space: %1KB </source>
        <translation>여유 공간: %1KB </translation>
    </message>
    <message>
        <source>INodes: %1 </source>
        <translation>아이노드: %1 </translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD 카드</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid frame range for it (frames %2 to %3, %4 frames).</source>
        <translation>스택 %1을(를) 복사할 수 없습니다: 카메라가 이 스택에 대해 유효한 프레임 범위를 표시하지 않습니다(프레임 %2~%3, %4프레임).</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists frames %2 to %3 for it but %4 frames; the listing does not agree with itself.</source>
        <translation>스택 %1을(를) 복사할 수 없습니다: 카메라가 이 스택에 대해 프레임 %2~%3이라고 하면서 %4프레임이라고 표시하므로 목록이 서로 맞지 않습니다.</translation>
    </message>
    <message>
        <source>The stack %1 cannot be copied: the camera lists no valid capture range for it (%2 to %3).</source>
        <translation>스택 %1을(를) 복사할 수 없습니다: 카메라가 이 스택에 대해 유효한 캡처 범위를 표시하지 않습니다(%2~%3).</translation>
    </message>
    <message>
        <source>the camera does not support this command</source>
        <translation>카메라가 이 명령을 지원하지 않습니다</translation>
    </message>
    <message>
        <source>the camera did not accept the request</source>
        <translation>카메라가 요청을 수락하지 않았습니다</translation>
    </message>
    <message>
        <source>the camera does not know this command</source>
        <translation>카메라가 이 명령을 알지 못합니다</translation>
    </message>
    <message>
        <source>the camera denied access (another computer may be controlling it)</source>
        <translation>카메라가 액세스를 거부했습니다(다른 컴퓨터가 카메라를 제어하고 있을 수 있음)</translation>
    </message>
    <message>
        <source>the camera is busy with another task</source>
        <translation>카메라가 다른 작업을 수행 중입니다</translation>
    </message>
    <message>
        <source>the camera's present configuration does not allow it</source>
        <translation>카메라의 현재 구성에서는 허용되지 않습니다</translation>
    </message>
    <message>
        <source>the camera reported an error</source>
        <translation>카메라에서 오류를 보고했습니다</translation>
    </message>
    <message>
        <source>%1 (status 0x%2)</source>
        <translation>%1 (상태 0x%2)</translation>
    </message>
    <message>
        <source>Unable to delete %1</source>
        <translation>%1을(를) 삭제할 수 없습니다</translation>
    </message>
    <message>
        <source>The camera refused to list %1.</source>
        <translation>카메라가 %1 목록 표시를 거부했습니다.</translation>
    </message>
    <message>
        <source>Unable to make folder %1: %2</source>
        <translation>폴더 %1을(를) 만들 수 없습니다: %2</translation>
    </message>
    <message>
        <source>Unable to copy %1 to %2: %3</source>
        <translation>%1을(를) %2(으)로 복사할 수 없습니다: %3</translation>
    </message>
</context>
<context>
    <name>CamUpdateDlg</name>
    <message>
        <source>Are you sure you want to update the camera?

Please make sure the update media is in the SDCARD slot. Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>카메라를 업데이트하시겠습니까?

업데이트 미디어가 SD 카드 슬롯에 있는지 확인하십시오. 통신이 끊어지며 업데이트가 완료되면 다시 연결해야 합니다.</translation>
    </message>
    <message>
        <source>Are you sure you want to update the camera?

Communication will be lost and will need to be reestablished once the update is complete.</source>
        <translation>카메라를 업데이트하시겠습니까?

통신이 끊어지며 업데이트가 완료되면 다시 연결해야 합니다.</translation>
    </message>
    <message>
        <source>Confirm Camera Update</source>
        <translation>카메라 업데이트 확인</translation>
    </message>
    <message>
        <source>Update confirmation message</source>
        <translation>업데이트 확인 메시지</translation>
    </message>
    <message>
        <source>Update Location</source>
        <translation>업데이트 위치</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Update From Network</source>
        <translation>네트워크에서 업데이트</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>업데이트 시작</translation>
    </message>
    <message>
        <source>Build SDCard</source>
        <translation>SD 카드 만들기</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>The SD card builder runs on Windows; the package is in %1.</source>
        <translation>SD 카드 작성 도구는 Windows에서 실행됩니다. 패키지는 %1에 있습니다.</translation>
    </message>
</context>
<context>
    <name>CameraActions</name>
    <message>
        <source>Actions</source>
        <translation>동작</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>녹화 대기</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>카메라를 녹화 대기 상태로 두어 녹화를 시작하고, 대기를 해제하여 녹화를 중지하며, 트리거를 해제하여 트리거를 취소하고 라이브 영상으로 돌아갑니다.</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>트리거</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>카메라를 트리거합니다. 파티션이 가득 찰 때까지 녹화가 계속됩니다.</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>라이브 모드</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>원격 앱을 라이브 보기 모드로 전환합니다.</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>리뷰 모드</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>원격 앱을 리뷰 모드로 전환합니다.</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>자동 저장</translation>
    </message>
    <message>
        <source>Autosave Mode</source>
        <translation>자동 저장 모드</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>자동 저장 모드를 사용합니다.</translation>
    </message>
</context>
<context>
    <name>CameraDock</name>
    <message>
        <source>Found Cameras</source>
        <translation>검색된 카메라</translation>
    </message>
    <message>
        <source>Network Interface:</source>
        <translation>네트워크 인터페이스:</translation>
    </message>
    <message>
        <source>Stream On Connect</source>
        <translation>연결 시 스트리밍</translation>
    </message>
    <message>
        <source>User Defined Name</source>
        <translation>사용자 정의 이름</translation>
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
        <translation>서브넷 마스크</translation>
    </message>
    <message>
        <source>Default Gateway</source>
        <translation>기본 게이트웨이</translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation>공급업체</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>모델</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>일련 번호</translation>
    </message>
    <message>
        <source>Manufacture Info</source>
        <translation>제조 정보</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>소프트웨어 버전</translation>
    </message>
    <message>
        <source>Protocol Version</source>
        <translation>프로토콜 버전</translation>
    </message>
    <message>
        <source>Bootloader Version</source>
        <translation>부트로더 버전</translation>
    </message>
    <message>
        <source>FPGA Version</source>
        <translation>FPGA 버전</translation>
    </message>
    <message>
        <source>Sensor Version</source>
        <translation>센서 버전</translation>
    </message>
    <message>
        <source>&amp;Arrange By</source>
        <translation>정렬 기준(&amp;A)</translation>
    </message>
    <message>
        <source>Searching for cameras...</source>
        <translation>카메라 검색 중...</translation>
    </message>
    <message>
        <source>Find Cameras</source>
        <translation>카메라 찾기</translation>
    </message>
    <message>
        <source>A network adapter must be selected</source>
        <translation>네트워크 어댑터를 선택해야 합니다</translation>
    </message>
    <message>
        <source>Please close the window before trying to clear the camera.</source>
        <translation>카메라를 지우기 전에 창을 닫으십시오.</translation>
    </message>
    <message>
        <source>Add &amp;Column</source>
        <translation>열 추가(&amp;C)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>모두 지우기</translation>
    </message>
    <message>
        <source>Packet Delay (%1us)...</source>
        <translation>패킷 지연 (%1us)...</translation>
    </message>
    <message>
        <source>Change IP Address...</source>
        <translation>IP 주소 변경...</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>도킹</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>콘솔 열기</translation>
    </message>
    <message>
        <source>Packet Delay</source>
        <translation>패킷 지연</translation>
    </message>
    <message>
        <source>Enter delay (microseconds):</source>
        <translation>지연 입력 (마이크로초):</translation>
    </message>
</context>
<context>
    <name>CameraInfo</name>
    <message>
        <source>Idle</source>
        <translation>유휴</translation>
    </message>
    <message>
        <source>Live Video</source>
        <translation>라이브 영상</translation>
    </message>
    <message>
        <source>Armed</source>
        <translation>녹화 대기 중</translation>
    </message>
    <message>
        <source>Triggered</source>
        <translation>트리거됨</translation>
    </message>
    <message>
        <source>Video Review</source>
        <translation>영상 리뷰</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>스냅샷</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>자동 저장</translation>
    </message>
    <message>
        <source>Dearming</source>
        <translation>대기 해제 중</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>카메라 정보</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Display Rate:</source>
        <translation>표시 속도:</translation>
    </message>
    <message>
        <source>In Group</source>
        <translation>그룹에 속함</translation>
    </message>
    <message>
        <source>The camera is in a group.</source>
        <translation>카메라가 그룹에 속해 있습니다.</translation>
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
        <translation>노출:</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>게인:</translation>
    </message>
    <message>
        <source>Trig Pos:</source>
        <translation>트리거 위치:</translation>
    </message>
    <message>
        <source>Used Buffers:</source>
        <translation>사용 중인 버퍼:</translation>
    </message>
    <message>
        <source>IRIG Locked</source>
        <translation>IRIG 잠김</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>시간:</translation>
    </message>
    <message>
        <source>Markers:</source>
        <translation>마커:</translation>
    </message>
    <message>
        <source>Sync:</source>
        <translation>동기:</translation>
    </message>
    <message>
        <source>Time Source:</source>
        <translation>시간 소스:</translation>
    </message>
    <message>
        <source>Stop streaming video from the camera</source>
        <translation>카메라에서 영상 스트리밍 중지</translation>
    </message>
    <message>
        <source>Start streaming video from the camera</source>
        <translation>카메라에서 영상 스트리밍 시작</translation>
    </message>
    <message>
        <source>The Battery is Disconnected</source>
        <translation>배터리가 분리되었습니다</translation>
    </message>
    <message>
        <source>Battery Reads %1%</source>
        <translation>배터리 잔량 %1%</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>내부</translation>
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
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>[Live Feed]</source>
        <translation>[라이브 영상]</translation>
    </message>
</context>
<context>
    <name>CameraLogDock</name>
    <message>
        <source>Range</source>
        <translation>범위</translation>
    </message>
    <message>
        <source>Use Days</source>
        <translation>일 수 사용</translation>
    </message>
    <message>
        <source>Use Dates</source>
        <translation>날짜 사용</translation>
    </message>
    <message>
        <source>Starting:</source>
        <translation>시작:</translation>
    </message>
    <message>
        <source>Ending:</source>
        <translation>종료:</translation>
    </message>
    <message>
        <source>Sync To Now</source>
        <translation>현재 시각으로 동기화</translation>
    </message>
    <message>
        <source>System Log Options</source>
        <translation>시스템 로그 옵션</translation>
    </message>
    <message>
        <source>Real-time</source>
        <translation>실시간</translation>
    </message>
    <message>
        <source>Check if want real-time log entries to continue to display.</source>
        <translation>실시간 로그 항목을 계속 표시하려면 선택하십시오.</translation>
    </message>
    <message>
        <source>All Entries</source>
        <translation>모든 항목</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>Log Level:</source>
        <translation>로그 수준:</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>자동 줄 바꿈</translation>
    </message>
    <message>
        <source>Search Log...</source>
        <translation>로그 검색...</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>로그 저장(&amp;S)...</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>시스템 로그</translation>
    </message>
</context>
<context>
    <name>CameraLogSearchDialog</name>
    <message>
        <source>Find what:</source>
        <translation>찾을 내용:</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>다음 찾기(&amp;F)</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>대/소문자 구분</translation>
    </message>
    <message>
        <source>Find Whole Word</source>
        <translation>전체 단어 찾기</translation>
    </message>
    <message>
        <source>Wrap around</source>
        <translation>처음부터 다시 찾기</translation>
    </message>
    <message>
        <source>Search Direction</source>
        <translation>검색 방향</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>위로</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>아래로</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>대화 상자</translation>
    </message>
</context>
<context>
    <name>CameraLogs</name>
    <message>
        <source>Emergency</source>
        <translation>긴급</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>경보</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>심각</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>Informational</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>디버그</translation>
    </message>
    <message>
        <source>System Logs</source>
        <translation>시스템 로그</translation>
    </message>
    <message>
        <source>%1 For %2 [%3]</source>
        <translation>%2의 %1 [%3]</translation>
    </message>
    <message>
        <source>%1 For %2 [local]</source>
        <translation>%2의 %1 [로컬]</translation>
    </message>
    <message>
        <source>Log Level</source>
        <translation>로그 수준</translation>
    </message>
    <message>
        <source>Filter Options</source>
        <translation>필터 옵션</translation>
    </message>
    <message>
        <source>Camera Log Search</source>
        <translation>카메라 로그 검색</translation>
    </message>
    <message>
        <source>Unable to find "%1" in the log.</source>
        <translation>로그에서 "%1"을(를) 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Please enter a string to find.</source>
        <translation>찾을 문자열을 입력하십시오.</translation>
    </message>
    <message>
        <source>Factory Save Log Data</source>
        <translation>공장 로그 데이터 저장</translation>
    </message>
    <message>
        <source>Log File (*.log *.txt)</source>
        <translation>로그 파일 (*.log *.txt)</translation>
    </message>
    <message>
        <source>Error Opening Log File</source>
        <translation>로그 파일 열기 오류</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>%1을(를) 열 수 없습니다. 오류=%2</translation>
    </message>
</context>
<context>
    <name>CameraMDI</name>
    <message>
        <source>Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you want to Arm the camera?</source>
        <translation>카메라를 녹화 대기 상태로 두면 캡처한 영상이 복구할 수 없게 손실됩니다.

카메라를 녹화 대기 상태로 두시겠습니까?</translation>
    </message>
    <message>
        <source>There are %1 unsaved partitions. Arming the camera will result in the unrecoverable loss of the captured video.

Are you sure you wish to ARM the camera?</source>
        <translation>저장되지 않은 파티션이 %1개 있습니다. 카메라를 녹화 대기 상태로 두면 캡처한 영상이 복구할 수 없게 손실됩니다.

카메라를 녹화 대기(ARM) 상태로 두시겠습니까?</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit Video Capture so you can Review or Save the recording.
  * 'Cancel' to remain in Video Capture, where you can use the Trigger button to run and pause (ROC) or to capture a burst (BROC).
</source>
        <translation>비디오 캡처를 종료하시겠습니까? 다음 중에서 선택할 수 있습니다. 
  * '예': 비디오 캡처를 종료하고 녹화를 리뷰하거나 저장합니다.
  * '취소': 비디오 캡처에 머무릅니다. 트리거 버튼으로 녹화를 실행/일시 중지(ROC)하거나 버스트를 캡처(BROC)할 수 있습니다.
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to retain the current session,  
  * 'No' to discard the current session, or  
  * 'Cancel' to keep recording.
</source>
        <translation>비디오 캡처를 종료하시겠습니까? 다음 중에서 선택할 수 있습니다. 
  * '예': 현재 세션을 유지합니다.  
  * '아니요': 현재 세션을 삭제합니다.  
  * '취소': 녹화를 계속합니다.
</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Video Capture? You may select: 
  * 'Yes' to exit the empty video capture, or  
  * 'Cancel' to keep recording.
</source>
        <translation>비디오 캡처를 종료하시겠습니까? 다음 중에서 선택할 수 있습니다. 
  * '예': 빈 비디오 캡처를 종료합니다.  
  * '취소': 녹화를 계속합니다.
</translation>
    </message>
    <message>
        <source>Factory Black Level Calibration</source>
        <translation>공장 블랙 레벨 보정</translation>
    </message>
    <message>
        <source>Factory PRNU Calibration</source>
        <translation>공장 PRNU 보정</translation>
    </message>
    <message>
        <source>Black Level Calibration</source>
        <translation>블랙 레벨 보정</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, gray image.&lt;br&gt;2) You are using the lowest 8-bits.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are between 50-75% full scale under sampling conditions.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a factory black level calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>전제 조건:&lt;br&gt;1) 카메라가 균일한 회색 이미지(플랫 필드)를 향하고 있습니다.&lt;br&gt;2) 하위 8비트를 사용하고 있습니다.&lt;br&gt;3) 광원이 안정적입니다(형광등은 안 됨!).&lt;br&gt;4) 측정 조건에서 평균 픽셀 값이 풀 스케일의 50~75%임을 확인했습니다.&lt;br&gt;&lt;br&gt;공장 블랙 레벨 보정을 수행하시겠습니까?&lt;br&gt;연결을 닫았다가 다시 열어야 합니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>It is assumed that:&lt;br&gt;1) You have the camera pointed at a flat-field, almost saturated image.&lt;br&gt;2) You are using the full bit-depth of your sensor.&lt;br&gt;3) Your light source is stable (i.e. NOT fluorescent!)&lt;br&gt;4) You have verified that the mean pixel values are approximately 80% full scale under sampling conditions.&lt;br&gt;5) You have performed a black-frame calibration with the current settings.&lt;br&gt;&lt;br&gt;Are you sure you want to perform a PRNU calibration?&lt;br&gt;This will require the connection to be closed and reopened. Proceed?</source>
        <translation>전제 조건:&lt;br&gt;1) 카메라가 거의 포화된 균일한 이미지(플랫 필드)를 향하고 있습니다.&lt;br&gt;2) 센서의 전체 비트 심도를 사용하고 있습니다.&lt;br&gt;3) 광원이 안정적입니다(형광등은 안 됨!).&lt;br&gt;4) 측정 조건에서 평균 픽셀 값이 풀 스케일의 약 80%임을 확인했습니다.&lt;br&gt;5) 현재 설정으로 블랙 프레임 보정을 수행했습니다.&lt;br&gt;&lt;br&gt;PRNU 보정을 수행하시겠습니까?&lt;br&gt;연결을 닫았다가 다시 열어야 합니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Select the RED stack to use for PRNU calibration</source>
        <translation>PRNU 보정에 사용할 빨강(RED) 스택 선택</translation>
    </message>
    <message>
        <source>Select the GREEN stack to use for PRNU calibration</source>
        <translation>PRNU 보정에 사용할 녹색(GREEN) 스택 선택</translation>
    </message>
    <message>
        <source>Select the BLUE stack to use for PRNU calibration</source>
        <translation>PRNU 보정에 사용할 파랑(BLUE) 스택 선택</translation>
    </message>
    <message>
        <source>The PRNU stack list is too long: the camera takes at most %1 bytes.</source>
        <translation>PRNU 스택 목록이 너무 깁니다. 카메라는 최대 %1바이트까지 받습니다.</translation>
    </message>
    <message>
        <source>Camera is calibrating...please wait.</source>
        <translation>카메라 보정 중... 잠시 기다리십시오.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>The camera refused the command: %1</source>
        <translation>카메라가 명령을 거부했습니다: %1</translation>
    </message>
    <message>
        <source>Unable to lock the camera. Make sure someone else is not already connected.</source>
        <translation>카메라를 잠글 수 없습니다. 다른 사용자가 이미 연결되어 있지 않은지 확인하십시오.</translation>
    </message>
    <message>
        <source>Camera Upgrade</source>
        <translation>카메라 업그레이드</translation>
    </message>
    <message>
        <source>The camera reports that it failed during it's last upgrade attempt. Please create an upgrade disk using a different SDCard and try again.</source>
        <translation>카메라가 마지막 업그레이드 시도에 실패했다고 보고합니다. 다른 SD 카드로 업그레이드 디스크를 만든 후 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>Camera Boot Problem</source>
        <translation>카메라 부팅 문제</translation>
    </message>
    <message>
        <source>The camera reports that it disconnected from the head unexpectedly. Please verify that the connection is secure before proceeding.</source>
        <translation>카메라가 헤드와의 연결이 예기치 않게 끊어졌다고 보고합니다. 계속하기 전에 연결이 단단한지 확인하십시오.</translation>
    </message>
    <message>
        <source>The camera reported an error arming the camera.</source>
        <translation>카메라를 녹화 대기 상태로 두는 중 카메라에서 오류를 보고했습니다.</translation>
    </message>
    <message>
        <source>The error code is %1 (%2)</source>
        <translation>오류 코드는 %1 (%2)입니다</translation>
    </message>
    <message>
        <source>The camera reported an error.</source>
        <translation>카메라에서 오류를 보고했습니다.</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to Live View.</source>
        <translation>카메라를 라이브 보기로 전환할 수 없습니다.</translation>
    </message>
    <message>
        <source>The camera was unable to arm the camera.</source>
        <translation>카메라를 녹화 대기 상태로 둘 수 없습니다.</translation>
    </message>
    <message>
        <source>The camera was unable to switch the camera to state %1.</source>
        <translation>카메라를 상태 %1(으)로 전환할 수 없습니다.</translation>
    </message>
    <message>
        <source>The camera at %1 answered incompletely: it returned %2 of the %3 registers read when it is opened. It does not seem to be a camera Selvane can control.</source>
        <translation>%1의 카메라가 불완전하게 응답했습니다. 열 때 읽는 레지스터 %3개 중 %2개만 반환했습니다. Selvane에서 제어할 수 있는 카메라가 아닌 것 같습니다.</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>원시 메타데이터 다운로드 실패: 전체 데이터를 전송하지 못했습니다.</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>이벤트 마커 처리</translation>
    </message>
    <message>
        <source>Searching for event markers...</source>
        <translation>이벤트 마커 검색 중...</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>검색 취소</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>이벤트 마커의 최대 개수를 초과했습니다.
조건을 좁히거나 하드웨어 구성을 검토하십시오.</translation>
    </message>
    <message>
        <source>Loading a CAP file</source>
        <translation>CAP 파일 로드 중</translation>
    </message>
    <message>
        <source>Select A CAP File to Load to the Camera</source>
        <translation>카메라에 로드할 CAP 파일 선택</translation>
    </message>
    <message>
        <source>CAP Files (*.cap)</source>
        <translation>CAP 파일 (*.cap)</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>소스:</translation>
    </message>
    <message>
        <source>Loading partition...</source>
        <translation>파티션 로드 중...</translation>
    </message>
    <message>
        <source>The %1 capture was unable to complete.</source>
        <translation>%1 캡처를 완료할 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 was likely cancelled or is in error.</source>
        <translation>%1이(가) 취소되었거나 오류 상태일 수 있습니다.</translation>
    </message>
    <message>
        <source>The %1 capture lost access to the storage device.</source>
        <translation>%1 캡처가 저장 장치에 대한 액세스를 잃었습니다.</translation>
    </message>
    <message>
        <source>A camera server underflow error condition [%1] occurred, unsaved buffers[%2]</source>
        <translation>카메라 서버 언더플로 오류 [%1]이(가) 발생했습니다. 저장되지 않은 버퍼 [%2]</translation>
    </message>
    <message>
        <source>Unable to remove leftover recording data:
[</source>
        <translation>남은 녹화 데이터를 제거할 수 없습니다:
[</translation>
    </message>
    <message>
        <source>The %1 capture was interrupted.</source>
        <translation>%1 캡처가 중단되었습니다.</translation>
    </message>
    <message>
        <source>

Partial recording data has been left in folder:
</source>
        <translation>

부분 녹화 데이터가 다음 폴더에 남아 있습니다:
</translation>
    </message>
    <message>
        <source>%1 Information</source>
        <translation>%1 정보</translation>
    </message>
    <message>
        <source>

Do you want to delete and clean up the partial %1 recording?</source>
        <translation>

부분 %1 녹화를 삭제하고 정리하시겠습니까?</translation>
    </message>
    <message>
        <source>Unable to remove partial recording data:
%1

The action could not be completed possibly because
another program is accessing the folder.</source>
        <translation>부분 녹화 데이터를 제거할 수 없습니다:
%1

다른 프로그램이 폴더에 액세스하고 있어
작업을 완료하지 못했을 수 있습니다.</translation>
    </message>
    <message>
        <source>An unrecognized %1 status [%2] was returned.</source>
        <translation>인식할 수 없는 %1 상태 [%2]이(가) 반환되었습니다.</translation>
    </message>
    <message>
        <source>Unable to prepare samba file access path.</source>
        <translation>Samba 파일 액세스 경로를 준비할 수 없습니다.</translation>
    </message>
    <message>
        <source>No samba file access path found.</source>
        <translation>Samba 파일 액세스 경로를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Unable to open recording.</source>
        <translation>녹화를 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Confirm Camera Reboot</source>
        <translation>카메라 재부팅 확인</translation>
    </message>
    <message>
        <source>Are you sure you want to reboot the camera? Communication will be lost and will need to be reestablished.</source>
        <translation>카메라를 재부팅하시겠습니까? 통신이 끊어지며 다시 연결해야 합니다.</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>재부팅</translation>
    </message>
    <message>
        <source>Confirm Camera Power Down</source>
        <translation>카메라 전원 끄기 확인</translation>
    </message>
    <message>
        <source>Are you sure you want to power down the camera? Communication will be lost.</source>
        <translation>카메라 전원을 끄시겠습니까? 통신이 끊어집니다.</translation>
    </message>
    <message>
        <source>Power Down</source>
        <translation>전원 끄기</translation>
    </message>
    <message>
        <source>Camera Maintenance</source>
        <translation>카메라 유지 관리</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the Camera Configuration File</source>
        <translation>카메라 구성 파일을 저장할 디렉터리와 파일 이름 선택</translation>
    </message>
    <message>
        <source>Configuration File (*.cfg)</source>
        <translation>구성 파일 (*.cfg)</translation>
    </message>
    <message>
        <source>Config File</source>
        <translation>구성 파일</translation>
    </message>
    <message>
        <source>The configuration of the camera [%1] could not be read completely; %2 is incomplete.</source>
        <translation>카메라 [%1]의 구성을 완전히 읽지 못했습니다. %2이(가) 불완전합니다.</translation>
    </message>
    <message>
        <source>Confirm Load Camera Configuration</source>
        <translation>카메라 구성 로드 확인</translation>
    </message>
    <message>
        <source>Are you sure you want to load the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>카메라 구성을 로드하시겠습니까? 카메라를 다시 시작해야 하며 약 2분이 걸릴 수 있습니다.</translation>
    </message>
    <message>
        <source>Select A Configuration File to Load to the Camera</source>
        <translation>카메라에 로드할 구성 파일 선택</translation>
    </message>
    <message>
        <source>Configuration Files (*.cfg)</source>
        <translation>구성 파일 (*.cfg)</translation>
    </message>
    <message>
        <source>The configuration file is not compatible with this camera [%1]. Cannot update the camera's configuration.</source>
        <translation>구성 파일이 이 카메라 [%1]와(과) 호환되지 않습니다. 카메라 구성을 업데이트할 수 없습니다.</translation>
    </message>
    <message>
        <source>the file could not be read (%1)</source>
        <translation>파일을 읽을 수 없습니다 (%1)</translation>
    </message>
    <message>
        <source>Load Configuration</source>
        <translation>구성 로드</translation>
    </message>
    <message>
        <source>The configuration could not be loaded into the camera [%1]: %2. The camera's configuration was not changed.</source>
        <translation>구성을 카메라 [%1]에 로드할 수 없습니다: %2. 카메라 구성은 변경되지 않았습니다.</translation>
    </message>
    <message>
        <source>Confirm Reset Camera Configuration</source>
        <translation>카메라 구성 초기화 확인</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the camera configuration? This will require a restart of the camera which can take about 2 minutes.</source>
        <translation>카메라 구성을 초기화하시겠습니까? 카메라를 다시 시작해야 하며 약 2분이 걸릴 수 있습니다.</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>공장 초기화</translation>
    </message>
    <message>
        <source>the camera refused a block (%1)</source>
        <translation>카메라가 블록을 거부했습니다 (%1)</translation>
    </message>
    <message>
        <source>the camera did not acknowledge a block</source>
        <translation>카메라가 블록을 확인하지 않았습니다</translation>
    </message>
    <message>
        <source>Errors occurred. Retrying download [%1 of %2].</source>
        <translation>오류가 발생했습니다. 다운로드를 다시 시도하는 중 [%1/%2].</translation>
    </message>
    <message>
        <source>Downloading per-frame metadata</source>
        <translation>프레임별 메타데이터 다운로드 중</translation>
    </message>
    <message>
        <source>Cancel Download</source>
        <translation>다운로드 취소</translation>
    </message>
    <message>
        <source>Camera Network Problem</source>
        <translation>카메라 네트워크 문제</translation>
    </message>
    <message>
        <source>There were too many network related errors to download the metadata.</source>
        <translation>네트워크 관련 오류가 너무 많아 메타데이터를 다운로드할 수 없습니다.</translation>
    </message>
    <message>
        <source>The camera refused to free a recording (%1).</source>
        <translation>카메라가 녹화 해제를 거부했습니다 (%1).</translation>
    </message>
    <message>
        <source>The camera still holds %1 recordings; freeing all recordings has stopped.</source>
        <translation>카메라에 아직 녹화 %1개가 있습니다. 모든 녹화 해제를 중지했습니다.</translation>
    </message>
    <message>
        <source>The camera did not answer while its recordings were being freed.</source>
        <translation>녹화를 해제하는 동안 카메라가 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>Free Recording</source>
        <translation>녹화 해제</translation>
    </message>
    <message>
        <source>The copy operations failed due to a timeout waiting for frames.</source>
        <translation>프레임 대기 시간이 초과되어 복사 작업이 실패했습니다.</translation>
    </message>
    <message>
        <source>&lt;p&gt;The last frame received was frame %1.</source>
        <translation>&lt;p&gt;마지막으로 받은 프레임은 프레임 %1입니다.</translation>
    </message>
    <message>
        <source>&lt;p&gt;No frames have been received.</source>
        <translation>&lt;p&gt;받은 프레임이 없습니다.</translation>
    </message>
    <message>
        <source>%1 refused to prepare the capture record (%2).</source>
        <translation>%1이(가) 캡처 레코드 준비를 거부했습니다 (%2).</translation>
    </message>
    <message>
        <source>%1: the capture record download failed after %2 bytes.</source>
        <translation>%1: 캡처 레코드 다운로드가 %2바이트 후 실패했습니다.</translation>
    </message>
    <message>
        <source>%1 sent a capture record of %2 bytes, not %3.</source>
        <translation>%1이(가) 보낸 캡처 레코드가 %3바이트가 아니라 %2바이트입니다.</translation>
    </message>
    <message>
        <source>%1 did not answer the capture record request.</source>
        <translation>%1이(가) 캡처 레코드 요청에 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>%1 did not send the capture record (%2 bytes received).</source>
        <translation>%1이(가) 캡처 레코드를 보내지 않았습니다 (%2바이트 수신).</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>녹화 자르기</translation>
    </message>
    <message>
        <source>You cannot truncate from frame #%1!</source>
        <translation>프레임 #%1부터는 자를 수 없습니다!</translation>
    </message>
    <message>
        <source>Truncate erases from (and including) the current frame (#%1) to the end of the recording.

Proceed?</source>
        <translation>자르기는 현재 프레임(#%1, 포함)부터 녹화 끝까지 지웁니다.

계속하시겠습니까?</translation>
    </message>
    <message>
        <source>%1 did not leave review; the recording was not truncated.</source>
        <translation>%1이(가) 리뷰를 종료하지 않아 녹화를 자르지 않았습니다.</translation>
    </message>
    <message>
        <source>%1 refused to truncate the recording at frame #%2 (%3).</source>
        <translation>%1이(가) 프레임 #%2에서 녹화 자르기를 거부했습니다 (%3).</translation>
    </message>
    <message>
        <source>%1 refused to leave review (%2); the recording was not truncated.</source>
        <translation>%1이(가) 리뷰 종료를 거부하여(%2) 녹화를 자르지 않았습니다.</translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
You can choose &lt;em&gt;Yes&lt;/em&gt; to free the entire recording or choose &lt;em&gt;Cancel&lt;/em&gt; to keep it. </source>
        <translation>&lt;em&gt;해제&lt;/em&gt;하면 녹화가 영구적으로 지워집니다.
전체 녹화를 해제하려면 &lt;em&gt;예&lt;/em&gt;를, 유지하려면 &lt;em&gt;취소&lt;/em&gt;를 선택하십시오. </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes&lt;/em&gt; to free the current partition, or &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;해제&lt;/em&gt;하면 녹화가 영구적으로 지워집니다.
현재 녹화가 있는 파티션이 %1개입니다. 현재 파티션을 해제하려면 &lt;em&gt;예&lt;/em&gt;를, 모든 파티션을 해제하려면 &lt;em&gt;모두 예&lt;/em&gt;를, 모두 유지하려면 &lt;em&gt;취소&lt;/em&gt;를 선택하십시오. </translation>
    </message>
    <message>
        <source>&lt;em&gt;Free&lt;/em&gt; permanently erases a recording.
There are currently %1 partitions containing recordings. You can choose &lt;em&gt;Yes to All&lt;/em&gt; to free all partitions, or choose &lt;em&gt;Cancel&lt;/em&gt; to keep them all. </source>
        <translation>&lt;em&gt;해제&lt;/em&gt;하면 녹화가 영구적으로 지워집니다.
현재 녹화가 있는 파티션이 %1개입니다. 모든 파티션을 해제하려면 &lt;em&gt;모두 예&lt;/em&gt;를, 모두 유지하려면 &lt;em&gt;취소&lt;/em&gt;를 선택하십시오. </translation>
    </message>
    <message>
        <source>The save could not start: the capture record was not received.</source>
        <translation>저장을 시작할 수 없습니다: 캡처 레코드를 받지 못했습니다.</translation>
    </message>
    <message>
        <source>%1 reports that it disconnected from the head unexpectedly.</source>
        <translation>%1에서 헤드와의 연결이 예기치 않게 끊어졌다고 보고합니다.</translation>
    </message>
    <message>
        <source>Autosave Settings...</source>
        <translation>자동 저장 설정...</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>자동 저장 구성...</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>자동 저장 사용 안 함</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>자동 저장 사용</translation>
    </message>
    <message>
        <source>Sync-In Signal Suspended</source>
        <translation>Sync-In 신호 일시 중단됨</translation>
    </message>
    <message>
        <source> for </source>
        <translation> 기간 </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Camera Update Package</source>
        <translation>카메라 업데이트 패키지</translation>
    </message>
    <message>
        <source>Would you like to download the camera update package?</source>
        <translation>카메라 업데이트 패키지를 다운로드하시겠습니까?</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>업데이트 패키지를 저장할 디렉터리 선택</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>The file %1 is too large to be a camera configuration (%2 bytes, at most %3). Cannot update the camera's configuration.</source>
        <translation>%1 파일이 카메라 구성으로 쓰기에는 너무 큽니다(%2바이트, 최대 %3). 카메라 구성을 업데이트할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>CameraPreferences</name>
    <message>
        <source>Preferences</source>
        <translation>환경 설정</translation>
    </message>
    <message>
        <source>JPEG Quality:</source>
        <translation>JPEG 품질:</translation>
    </message>
    <message>
        <source>Default Gamma</source>
        <translation>기본 감마</translation>
    </message>
    <message>
        <source>External I/O</source>
        <translation>외부 I/O</translation>
    </message>
    <message>
        <source>Auto-download Metadata</source>
        <translation>메타데이터 자동 다운로드</translation>
    </message>
    <message>
        <source>Auto-playback in Review</source>
        <translation>리뷰 시 자동 재생</translation>
    </message>
</context>
<context>
    <name>CameraReview</name>
    <message>
        <source>Review Controls</source>
        <translation>리뷰 컨트롤</translation>
    </message>
    <message>
        <source>Total Frames:</source>
        <translation>총 프레임:</translation>
    </message>
    <message>
        <source>Start Clip</source>
        <translation>클립 시작</translation>
    </message>
    <message>
        <source>Current Frame:</source>
        <translation>현재 프레임:</translation>
    </message>
    <message>
        <source>End Clip</source>
        <translation>클립 끝</translation>
    </message>
    <message>
        <source>Playback Rate:</source>
        <translation>재생 속도:</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>Add Chart</source>
        <translation>차트 추가</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>제거</translation>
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
        <translation>처음으로 이동</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>녹화의 첫 프레임으로 이동합니다.</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>마지막으로 이동</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>녹화의 마지막 프레임으로 이동합니다.</translation>
    </message>
    <message>
        <source>Jump To Previous Event</source>
        <translation>이전 이벤트로 이동</translation>
    </message>
    <message>
        <source>Jump to the previous event marker.</source>
        <translation>이전 이벤트 마커로 이동합니다.</translation>
    </message>
    <message>
        <source>Jump To Next Event</source>
        <translation>다음 이벤트로 이동</translation>
    </message>
    <message>
        <source>Jump to the next event marker.</source>
        <translation>다음 이벤트 마커로 이동합니다.</translation>
    </message>
    <message>
        <source>Time %1 sec</source>
        <translation>시간 %1초</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>한 프레임 뒤로</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>한 프레임 뒤로 이동합니다.</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>역방향 재생</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>비디오를 역방향으로 재생합니다.</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>일시 중지/정지</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>비디오 재생을 일시 중지/정지합니다.</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>정방향 재생</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>비디오를 재생합니다.</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>한 프레임 앞으로</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>한 프레임 앞으로 이동합니다.</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>트리거로 이동</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>트리거 프레임으로 이동합니다.</translation>
    </message>
    <message>
        <source>Jump To Time</source>
        <translation>시간으로 이동</translation>
    </message>
    <message>
        <source>Jump to a specific time in the video.</source>
        <translation>비디오의 특정 시간으로 이동합니다.</translation>
    </message>
    <message>
        <source>Truncate Recording</source>
        <translation>녹화 자르기</translation>
    </message>
    <message>
        <source>No recording to review</source>
        <translation>리뷰할 녹화가 없습니다</translation>
    </message>
</context>
<context>
    <name>CameraTelemetry</name>
    <message>
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>Telemetry</source>
        <translation>원격 측정</translation>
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
        <translation>센서</translation>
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
        <translation>로깅 시작</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>내보내기...</translation>
    </message>
    <message>
        <source>°F</source>
        <translation>°F</translation>
    </message>
    <message>
        <source>Save Log Data</source>
        <translation>로그 데이터 저장</translation>
    </message>
    <message>
        <source>Log File (*.csv *.txt)</source>
        <translation>로그 파일 (*.csv *.txt)</translation>
    </message>
    <message>
        <source>Unable to open %1, Err=%2</source>
        <translation>%1을(를) 열 수 없습니다. 오류=%2</translation>
    </message>
    <message>
        <source>Stop Logging</source>
        <translation>로깅 중지</translation>
    </message>
    <message>
        <source>Error Opening File</source>
        <translation>파일 열기 오류</translation>
    </message>
</context>
<context>
    <name>CameraVideo</name>
    <message>
        <source>Add Overlay</source>
        <translation>오버레이 추가</translation>
    </message>
    <message>
        <source>Add an overlay object to the image.</source>
        <translation>이미지에 오버레이 개체를 추가합니다.</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Control Panel - </source>
        <translation>제어판 - </translation>
    </message>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>제어판 - 카메라 없음</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>도킹</translation>
    </message>
</context>
<context>
    <name>CountdownDialog</name>
    <message>
        <source>Connect</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>%1 second</source>
        <translation>%1초</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1초</translation>
    </message>
</context>
<context>
    <name>CurveSettings</name>
    <message>
        <source>LUT Curve Settings</source>
        <translation>LUT 커브 설정</translation>
    </message>
    <message>
        <source>You are about to overwrite Lookup Table #%1 on the camera. Do you want to continue?</source>
        <translation>카메라의 조회 테이블 #%1을(를) 덮어쓰려고 합니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>LUT File (*.xml)</source>
        <translation>LUT 파일 (*.xml)</translation>
    </message>
    <message>
        <source>Select a Directory and Filename to save the LUT File</source>
        <translation>LUT 파일을 저장할 디렉터리와 파일 이름 선택</translation>
    </message>
    <message>
        <source>Select A LUT</source>
        <translation>LUT 선택</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>빨강</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>녹색</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>파랑</translation>
    </message>
    <message>
        <source>Destination LUT</source>
        <translation>대상 LUT</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>설명:</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>로드</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>카메라에서 오류를 보고했습니다:
%1 (%2)</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>%1 파일을 열 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>%1 파일을 읽을 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The file %1 is larger than a LUT file can be (%2 bytes).</source>
        <translation>%1 파일이 LUT 파일의 최대 크기보다 큽니다(%2바이트).</translation>
    </message>
    <message>
        <source>The file %1 is not a LUT file: %2</source>
        <translation>%1 파일은 LUT 파일이 아닙니다: %2</translation>
    </message>
    <message>
        <source>Load LUT File</source>
        <translation>LUT 파일 로드</translation>
    </message>
    <message>
        <source>The file %1 holds no LUT (no lut_info element); no curve was changed.</source>
        <translation>%1 파일에 LUT가 없습니다(lut_info 요소 없음). 변경된 커브가 없습니다.</translation>
    </message>
    <message numerus="yes">
        <source>%n knot(s) of %1 lay outside the curve's range (input 0 to 1023, output 0 to 255) and were moved onto its edge.</source>
        <translation>
            <numerusform>%1의 제어점 중 %n개가 커브 범위(입력 0~1023, 출력 0~255)를 벗어나 범위 가장자리로 이동되었습니다.</numerusform>
        </translation>
    </message>
    <message>
        <source>Preparing Gamma Curve and Histogram.  Please Wait...</source>
        <translation>감마 곡선과 히스토그램을 준비하는 중입니다.  잠시 기다려 주십시오...</translation>
    </message>
    <message>
        <source>Preparing RGB Curves and Histograms.  Please Wait...</source>
        <translation>RGB 곡선과 히스토그램을 준비하는 중입니다.  잠시 기다려 주십시오...</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>감마</translation>
    </message>
</context>
<context>
    <name>DownloadFile</name>
    <message>
        <source>Unable to write the file to the disk: %1</source>
        <translation>파일을 디스크에 쓸 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>ExportDlg</name>
    <message>
        <source>Export Video</source>
        <translation>비디오 내보내기</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>시작:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>끝:</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Output File:</source>
        <translation>출력 파일:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>인수:</translation>
    </message>
    <message>
        <source>Transcoding Status: Waiting</source>
        <translation>트랜스코딩 상태: 대기 중</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>변환</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Images are split across sub-folders. FFMPEG does not support this.</source>
        <translation>이미지가 여러 하위 폴더에 나뉘어 있습니다. FFMPEG는 이를 지원하지 않습니다.</translation>
    </message>
    <message>
        <source>Input file not specified</source>
        <translation>입력 파일이 지정되지 않았습니다</translation>
    </message>
    <message>
        <source>Output file not specified</source>
        <translation>출력 파일이 지정되지 않았습니다</translation>
    </message>
    <message>
        <source>There already exists a file called %1 in the current directory. Overwrite?</source>
        <translation>현재 디렉터리에 %1(이)라는 파일이 이미 있습니다. 덮어쓰시겠습니까?</translation>
    </message>
    <message>
        <source>The file %1 cannot be removed: %2</source>
        <translation>%1 파일을 제거할 수 없습니다: %2</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the export process?</source>
        <translation>내보내기 작업을 취소하시겠습니까?</translation>
    </message>
    <message>
        <source>Save Video</source>
        <translation>비디오 저장</translation>
    </message>
    <message>
        <source>Videos (*.avi *.mov *.mp4)</source>
        <translation>비디오 (*.avi *.mov *.mp4)</translation>
    </message>
    <message>
        <source>Transcoding Status: Working...</source>
        <translation>트랜스코딩 상태: 작업 중...</translation>
    </message>
    <message>
        <source>Transcoding Status: Successful!</source>
        <translation>트랜스코딩 상태: 성공!</translation>
    </message>
    <message>
        <source>Transcoding Status: Failed!</source>
        <translation>트랜스코딩 상태: 실패!</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1이(가) 비정상 종료되었습니다.</translation>
    </message>
    <message>
        <source>%1 exited with code %2.</source>
        <translation>%1이(가) 코드 %2(으)로 종료되었습니다.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1을(를) 시작할 수 없습니다: %2</translation>
    </message>
</context>
<context>
    <name>ForceIPDialog</name>
    <message>
        <source>Network Configuration</source>
        <translation>네트워크 구성</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP 주소:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>넷마스크:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>게이트웨이:</translation>
    </message>
    <message>
        <source>MAC Addr:</source>
        <translation>MAC 주소:</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>주소 유형:</translation>
    </message>
    <message>
        <source>Invalid Entry</source>
        <translation>잘못된 입력</translation>
    </message>
    <message>
        <source>The MAC address must be six hexadecimal bytes.</source>
        <translation>MAC 주소는 16진수 6바이트여야 합니다.</translation>
    </message>
</context>
<context>
    <name>FormatDlg</name>
    <message>
        <source>Ext2: Linux only (not compatible with Windows PC or Mac)</source>
        <translation>Ext2: Linux 전용(Windows PC 또는 Mac과 호환되지 않음)</translation>
    </message>
    <message>
        <source>Ext4: Linux only, very fast for CAP files, slow for stacks</source>
        <translation>Ext4: Linux 전용, CAP 파일에 매우 빠름, 스택에 느림</translation>
    </message>
    <message>
        <source>Format Media</source>
        <translation>미디어 포맷</translation>
    </message>
    <message>
        <source>Volume Name:</source>
        <translation>볼륨 이름:</translation>
    </message>
    <message>
        <source>For example: "Backup" or "Video Files".</source>
        <translation>예: "Backup" 또는 "Video Files".</translation>
    </message>
    <message>
        <source>Secure Erase:</source>
        <translation>보안 지우기:</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Securely erases the drive, but takes longer.</source>
        <translation>드라이브를 안전하게 지우지만 시간이 더 걸립니다.</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>유형:</translation>
    </message>
    <message>
        <source>FAT32: All systems, for small devices (slow)</source>
        <translation>FAT32: 모든 시스템, 소형 장치용(느림)</translation>
    </message>
    <message>
        <source>NTFS: All systems (read-only on Mac), fastest for stacks</source>
        <translation>NTFS: 모든 시스템(Mac에서는 읽기 전용), 스택에 가장 빠름</translation>
    </message>
    <message>
        <source>exFAT: All systems, slow for stacks</source>
        <translation>exFAT: 모든 시스템, 스택에 느림</translation>
    </message>
    <message>
        <source>ZLR: Tervik Long Record streaming format only</source>
        <translation>ZLR: Tervik Long Record 스트리밍 형식 전용</translation>
    </message>
    <message>
        <source>FAT32: For use with all systems and small devices</source>
        <translation>FAT32: 모든 시스템 및 소형 장치용</translation>
    </message>
</context>
<context>
    <name>HistoDock</name>
    <message>
        <source>Histogram</source>
        <translation>히스토그램</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>일시 중지</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>계속</translation>
    </message>
    <message>
        <source>Hide statistics</source>
        <translation>통계 숨기기</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>통계 표시</translation>
    </message>
    <message>
        <source>Copy Histogram Data</source>
        <translation>히스토그램 데이터 복사</translation>
    </message>
    <message>
        <source>Copy Histogram Image</source>
        <translation>히스토그램 이미지 복사</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>Zoom Reset</source>
        <translation>확대/축소 초기화</translation>
    </message>
    <message>
        <source>Set Zoom...</source>
        <translation>확대/축소 설정...</translation>
    </message>
    <message>
        <source>Use camera's histogram</source>
        <translation>카메라 히스토그램 사용</translation>
    </message>
    <message>
        <source>Use local histogram</source>
        <translation>로컬 히스토그램 사용</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>도킹</translation>
    </message>
    <message>
        <source>Enter the Scale Factor</source>
        <translation>배율 입력</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>배율:</translation>
    </message>
</context>
<context>
    <name>JournalDialogAsker</name>
    <message>
        <source>The camera at %1 is not known yet.

Its SSH host key (%2) has the fingerprint
%3

Trust this key and connect?</source>
        <translation>%1의 카메라는 아직 알려지지 않았습니다.

해당 SSH 호스트 키(%2)의 지문은
%3
입니다.

이 키를 신뢰하고 연결하시겠습니까?</translation>
    </message>
    <message>
        <source>Camera Host Key</source>
        <translation>카메라 호스트 키</translation>
    </message>
    <message>
        <source>Camera Login</source>
        <translation>카메라 로그인</translation>
    </message>
    <message>
        <source>Password of %1 on the camera at %2:</source>
        <translation>%2 카메라의 %1 암호:</translation>
    </message>
</context>
<context>
    <name>JournalLogin</name>
    <message>
        <source>The SSH host key of camera %1 at %2 is not the one on record, so the connection was refused: another device may be posing as the camera.

If the camera's key changed on purpose (new camera software, another camera at this address), remove the old key with

%3

then open System Logs again and accept the new key.</source>
        <translation>%2에 있는 카메라 %1의 SSH 호스트 키가 기록된 키와 달라 연결이 거부되었습니다. 다른 장치가 카메라로 위장하고 있을 수 있습니다.

카메라 키가 의도적으로 변경된 경우(새 카메라 소프트웨어, 이 주소의 다른 카메라) 다음 명령으로 이전 키를 제거한 후

%3

시스템 로그를 다시 열고 새 키를 수락하십시오.</translation>
    </message>
    <message>
        <source>Camera %1 at %2 refused the SSH login: the user name or the password is wrong.

Check the camera account in the preferences.</source>
        <translation>%2에 있는 카메라 %1이(가) SSH 로그인을 거부했습니다: 사용자 이름 또는 암호가 잘못되었습니다.

환경 설정에서 카메라 계정을 확인하십시오.</translation>
    </message>
    <message>
        <source>The SSH host key of camera %1 at %2 could not be checked against the known hosts file %3.</source>
        <translation>%2에 있는 카메라 %1의 SSH 호스트 키를 알려진 호스트 파일 %3과(와) 대조하여 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>No SSH connection could be made to camera %1 at %2.</source>
        <translation>%2에 있는 카메라 %1에 SSH로 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>The SSH connection to camera %1 at %2 could not be set up.</source>
        <translation>%2에 있는 카메라 %1과(와)의 SSH 연결을 설정할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>JumpDialog</name>
    <message>
        <source>Jump To Time</source>
        <translation>시간으로 이동</translation>
    </message>
    <message>
        <source>&amp;Absolute</source>
        <translation>절대(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Relative</source>
        <translation>상대(&amp;R)</translation>
    </message>
    <message>
        <source>Pre-trigger</source>
        <translation>프리트리거</translation>
    </message>
    <message>
        <source>Post-trigger</source>
        <translation>포스트트리거</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>년</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>일</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>시</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>분</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>초</translation>
    </message>
</context>
<context>
    <name>KX_JOURNALCTL::jcRemote</name>
    <message>
        <source>Unable to allocate the SSH object.</source>
        <translation>SSH 개체를 할당할 수 없습니다.</translation>
    </message>
    <message>
        <source>Establishing a connection to the remote host failed.</source>
        <translation>원격 호스트에 연결하지 못했습니다.</translation>
    </message>
    <message>
        <source>SSH Authentication on the remote host failed.</source>
        <translation>원격 호스트에서 SSH 인증에 실패했습니다.</translation>
    </message>
    <message>
        <source>Remote Host Identification has changed.</source>
        <translation>원격 호스트 식별 정보가 변경되었습니다.</translation>
    </message>
    <message>
        <source>Key verification using your .ssh/known_hosts file failed.</source>
        <translation>.ssh/known_hosts 파일을 사용한 키 확인에 실패했습니다.</translation>
    </message>
    <message>
        <source>The camera's SSH host key was not accepted.</source>
        <translation>카메라의 SSH 호스트 키가 승인되지 않았습니다.</translation>
    </message>
    <message>
        <source>Unable to open an SSH channel.</source>
        <translation>SSH 채널을 열 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>KxSaver</name>
    <message>
        <source>Frame %1 has %2 bytes; the packed stream's %3x%4 frames of %5 bits have %6 bytes.</source>
        <translation>프레임 %1은(는) %2바이트이지만, 패킹된 스트림의 %3x%4 %5비트 프레임은 %6바이트입니다.</translation>
    </message>
    <message>
        <source>Frame %1 is %2x%3 %4; the packed stream's frames are %5x%6 %7.</source>
        <translation>프레임 %1은(는) %2x%3 %4이지만, 패킹된 스트림의 프레임은 %5x%6 %7입니다.</translation>
    </message>
    <message>
        <source>Retried frame %1 is outside the save (%2 to %3).</source>
        <translation>재시도한 프레임 %1이(가) 저장 범위(%2~%3) 밖에 있습니다.</translation>
    </message>
    <message>
        <source>Unable to process lost frame in stream writer. [%1]</source>
        <translation>스트림 기록기에서 손실된 프레임을 처리할 수 없습니다. [%1]</translation>
    </message>
    <message>
        <source>Writing encoded frame [%1] of [%2] to video.</source>
        <translation>인코딩된 프레임 [%1]/[%2]을(를) 비디오에 쓰는 중입니다.</translation>
    </message>
    <message>
        <source>An error occurred when saving the packed stream: framesAdded[%1] framesEncoded[%2] frameCount[%3]</source>
        <translation>패킹된 스트림을 저장하는 중 오류가 발생했습니다: framesAdded[%1] framesEncoded[%2] frameCount[%3]</translation>
    </message>
    <message>
        <source>The disk %1 is full: %2 could not be written.</source>
        <translation>디스크 %1이(가) 가득 찼습니다: %2을(를) 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>JPEG Quality Factor .</source>
        <translation>JPEG 품질 계수 .</translation>
    </message>
    <message>
        <source>Frame %1 is not a readable TIFF image.</source>
        <translation>프레임 %1은(는) 읽을 수 있는 TIFF 이미지가 아닙니다.</translation>
    </message>
    <message>
        <source>The packed stream did not accept frame %1.</source>
        <translation>패킹된 스트림이 프레임 %1을(를) 받지 않았습니다.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>오류: %1</translation>
    </message>
    <message>
        <source>Error: %2</source>
        <translation>오류: %2</translation>
    </message>
    <message>
        <source>[Unable To Load Frame Pixmap]</source>
        <translation>[프레임 픽스맵을 로드할 수 없음]</translation>
    </message>
    <message>
        <source>[Expected Frame Format: %1 but Frame Received is not in that Format.</source>
        <translation>[예상 프레임 형식: %1, 그러나 받은 프레임이 해당 형식이 아닙니다.</translation>
    </message>
    <message>
        <source>%2[Frame: %1]</source>
        <translation>%2[프레임: %1]</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Recommended review of tvk_video* log to look for any video creation issues.</source>
        <translation>tvk_video* 로그를 검토하여 비디오 생성 문제가 있는지 확인하는 것이 좋습니다.</translation>
    </message>
    <message>
        <source>DATA: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</source>
        <translation>데이터: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4</translation>
    </message>
    <message>
        <source>JPEG Quality Warning</source>
        <translation>JPEG 품질 경고</translation>
    </message>
    <message>
        <source>Cannot create %1, file already exists.</source>
        <translation>%1을(를) 만들 수 없습니다. 파일이 이미 있습니다.</translation>
    </message>
    <message>
        <source>Cannot create %1, %2 already exists.</source>
        <translation>%1을(를) 만들 수 없습니다. %2이(가) 이미 있습니다.</translation>
    </message>
</context>
<context>
    <name>KxUpdater</name>
    <message>
        <source>Updater Progress</source>
        <translation>업데이터 진행률</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>다운로드 진행률</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>오류 없음</translation>
    </message>
    <message>
        <source>URL is invalid!</source>
        <translation>URL이 잘못되었습니다!</translation>
    </message>
    <message>
        <source>Memory allocation error!</source>
        <translation>메모리 할당 오류!</translation>
    </message>
    <message>
        <source>Update error: %1</source>
        <translation>업데이트 오류: %1</translation>
    </message>
    <message>
        <source>the download was incomplete</source>
        <translation>다운로드가 완료되지 않았습니다</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>%1 파일을 저장할 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>%1 다운로드 중</translation>
    </message>
    <message>
        <source>The version reply from %1 is longer than %2 bytes.</source>
        <translation>%1의 버전 응답이 %2바이트보다 깁니다.</translation>
    </message>
    <message>
        <source>The version reply from %1 announces %2 bytes, more than %3.</source>
        <translation>%1의 버전 응답이 %2바이트를 알렸으며, 이는 %3보다 큽니다.</translation>
    </message>
    <message>
        <source>The server announced no length for %1.</source>
        <translation>서버가 %1의 길이를 알리지 않았습니다.</translation>
    </message>
    <message>
        <source>The server announced %1 bytes for %2, more than the %3 a package may have.</source>
        <translation>서버가 %2에 대해 %1바이트를 알렸으며, 이는 패키지 최대 크기 %3보다 큽니다.</translation>
    </message>
</context>
<context>
    <name>KxZZLRUnderflowDlg</name>
    <message>
        <source>Pyrel LR Error</source>
        <translation>Pyrel LR 오류</translation>
    </message>
    <message>
        <source>Discard Partial Recording</source>
        <translation>부분 녹화 삭제</translation>
    </message>
    <message>
        <source>Complete Partial Recording</source>
        <translation>부분 녹화 완료</translation>
    </message>
    <message>
        <source>Saves rest of partial recording.</source>
        <translation>부분 녹화의 나머지를 저장합니다.</translation>
    </message>
    <message>
        <source>The %1 Drive for the Pyrel LR recording has failed to maintain the data rate required for this capture!</source>
        <translation>Pyrel LR 녹화용 %1 드라이브가 이 캡처에 필요한 데이터 속도를 유지하지 못했습니다!</translation>
    </message>
    <message>
        <source>Currently %1 recorded 4GB capture buffers are unsaved.</source>
        <translation>현재 녹화된 4GB 캡처 버퍼 %1개가 저장되지 않았습니다.</translation>
    </message>
    <message>
        <source>Release and discard %1 capture buffers</source>
        <translation>캡처 버퍼 %1개 해제 및 삭제</translation>
    </message>
</context>
<context>
    <name>LineNumberArea</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>책갈피 전환</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>다음 책갈피</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>이전 책갈피</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Metadata Display</source>
        <translation>메타데이터 표시</translation>
    </message>
    <message>
        <source> Ready</source>
        <translation> 준비</translation>
    </message>
    <message>
        <source>Interface adapter was not found</source>
        <translation>인터페이스 어댑터를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>Please ensure this device is properly connected to the network interface:

</source>
        <translation>이 장치가 네트워크 인터페이스에 제대로 연결되어 있는지 확인하십시오:

</translation>
    </message>
    <message>
        <source>%1 connecting...</source>
        <translation>%1 연결 중...</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Copyright (C) Tervik. All rights reserved.</source>
        <translation>Copyright (C) Tervik. 모든 권리 보유.</translation>
    </message>
    <message>
        <source>About Selvane</source>
        <translation>Selvane 정보</translation>
    </message>
    <message>
        <source>Restart Selvane</source>
        <translation>Selvane 다시 시작</translation>
    </message>
    <message>
        <source>Selvane could not restart. Please restart Selvane to apply the change.</source>
        <translation>Selvane을 다시 시작할 수 없습니다. 변경 사항을 적용하려면 Selvane을 다시 시작하십시오.</translation>
    </message>
    <message>
        <source>Select A Video File To Open</source>
        <translation>열 비디오 파일 선택</translation>
    </message>
    <message>
        <source>Tervik Files (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;All Files (*.*)</source>
        <translation>Tervik 파일 (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;모든 파일 (*.*)</translation>
    </message>
    <message>
        <source>No Tervik Raw drives detected.</source>
        <translation>Tervik Raw 드라이브가 검색되지 않았습니다.</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>추가 </translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>Changing network parameters may result in the loss of communications with the camera.

Are you sure you want to continue?</source>
        <translation>네트워크 매개 변수를 변경하면 카메라와의 통신이 끊어질 수 있습니다.

계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Update Now!</source>
        <translation>지금 업데이트!</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>업데이트 패키지를 저장할 디렉터리 선택</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>기존 파일 덮어쓰기</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>%1(이)라는 파일이 이미 있습니다. 덮어쓰시겠습니까?</translation>
    </message>
    <message>
        <source>Run Selvane Updater</source>
        <translation>Selvane Updater 실행</translation>
    </message>
    <message>
        <source>Do you want to run the Selvane Updater?</source>
        <translation>Selvane Updater를 실행하시겠습니까?</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Selvane 업데이트</translation>
    </message>
    <message>
        <source>Selvane does not start downloaded programs on this system.

The installer is %1.</source>
        <translation>이 시스템에서는 Selvane이 다운로드한 프로그램을 시작하지 않습니다.

설치 프로그램은 %1입니다.</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>저장 오류</translation>
    </message>
    <message>
        <source>Unable to determine the amount of space available.&lt;p&gt;Check to make sure your destination still exists and there is sufficient space on the drive.</source>
        <translation>사용 가능한 공간을 확인할 수 없습니다.&lt;p&gt;대상이 아직 있는지, 드라이브에 공간이 충분한지 확인하십시오.</translation>
    </message>
    <message>
        <source>Not enough free space on device required:%1 free:%2</source>
        <translation>장치의 여유 공간이 부족합니다. 필요:%1 여유:%2</translation>
    </message>
    <message>
        <source>Error: %1

Please check your network connection and ensure a WiFi antenna is connected to the camera if connecting to a wireless network.

Automatically reconnecting in: </source>
        <translation>오류: %1

네트워크 연결을 확인하고, 무선 네트워크에 연결하는 경우 카메라에 WiFi 안테나가 연결되어 있는지 확인하십시오.

자동 재연결까지: </translation>
    </message>
    <message>
        <source>Save &amp;Logs to SDCard</source>
        <translation>SD 카드에 로그 저장(&amp;L)</translation>
    </message>
    <message>
        <source>System Logs...</source>
        <translation>시스템 로그...</translation>
    </message>
    <message>
        <source>Enter Row Offset</source>
        <translation>행 오프셋 입력</translation>
    </message>
    <message>
        <source>Offset [0: automatic]</source>
        <translation>오프셋 [0: 자동]</translation>
    </message>
    <message>
        <source>Enter Odd-Row Gain</source>
        <translation>홀수 행 게인 입력</translation>
    </message>
    <message>
        <source>Offset [0.0: automatic]</source>
        <translation>오프셋 [0.0: 자동]</translation>
    </message>
    <message>
        <source>Enter Starting Row</source>
        <translation>시작 행 입력</translation>
    </message>
    <message>
        <source>Starting Row</source>
        <translation>시작 행</translation>
    </message>
</context>
<context>
    <name>MultiCamDock</name>
    <message>
        <source>User Defined Name</source>
        <translation>사용자 정의 이름</translation>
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
        <translation>멀티카메라 제어</translation>
    </message>
    <message>
        <source>Synchronize Clip</source>
        <translation>클립 동기화</translation>
    </message>
    <message>
        <source>Synchronizes active camera clip with all selected cameras.</source>
        <translation>활성 카메라의 클립을 선택한 모든 카메라와 동기화합니다.</translation>
    </message>
    <message>
        <source>Save Videos</source>
        <translation>비디오 저장</translation>
    </message>
    <message>
        <source>Save the groups videos.</source>
        <translation>그룹의 비디오를 저장합니다.</translation>
    </message>
    <message>
        <source>Lock configuration updates</source>
        <translation>구성 업데이트 잠금</translation>
    </message>
    <message>
        <source>Jump To First</source>
        <translation>처음으로 이동</translation>
    </message>
    <message>
        <source>Jump to the first frame of the recording.</source>
        <translation>녹화의 첫 프레임으로 이동합니다.</translation>
    </message>
    <message>
        <source>Step Reverse</source>
        <translation>한 프레임 뒤로</translation>
    </message>
    <message>
        <source>Step one frame in reverse.</source>
        <translation>한 프레임 뒤로 이동합니다.</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>역방향 재생</translation>
    </message>
    <message>
        <source>Play the video in reverse.</source>
        <translation>비디오를 역방향으로 재생합니다.</translation>
    </message>
    <message>
        <source>Pause/Stop</source>
        <translation>일시 중지/정지</translation>
    </message>
    <message>
        <source>Pause/stop the video playback.</source>
        <translation>비디오 재생을 일시 중지/정지합니다.</translation>
    </message>
    <message>
        <source>Play Forward</source>
        <translation>정방향 재생</translation>
    </message>
    <message>
        <source>Play the video.</source>
        <translation>비디오를 재생합니다.</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>한 프레임 앞으로</translation>
    </message>
    <message>
        <source>Step one frame forward.</source>
        <translation>한 프레임 앞으로 이동합니다.</translation>
    </message>
    <message>
        <source>Jump To Last</source>
        <translation>마지막으로 이동</translation>
    </message>
    <message>
        <source>Jump to the last frame of the recording.</source>
        <translation>녹화의 마지막 프레임으로 이동합니다.</translation>
    </message>
    <message>
        <source>Jump To Trigger</source>
        <translation>트리거로 이동</translation>
    </message>
    <message>
        <source>Jump to the trigger frame.</source>
        <translation>트리거 프레임으로 이동합니다.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>Remove the camera from the list.</source>
        <translation>목록에서 카메라를 제거합니다.</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>모두 제거</translation>
    </message>
    <message>
        <source>Remove all cameras from the list.</source>
        <translation>목록에서 모든 카메라를 제거합니다.</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>녹화 대기</translation>
    </message>
    <message>
        <source>Arm all the cameras to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>모든 카메라를 녹화 대기 상태로 두어 녹화를 시작하고, 대기를 해제하여 녹화를 중지하며, 트리거를 해제하여 트리거를 취소하고 라이브 영상으로 돌아갑니다.</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>트리거</translation>
    </message>
    <message>
        <source>Trigger all the cameras recording will continue until partition finishes.</source>
        <translation>모든 카메라를 트리거합니다. 파티션이 가득 찰 때까지 녹화가 계속됩니다.</translation>
    </message>
    <message>
        <source>Live Mode</source>
        <translation>라이브 모드</translation>
    </message>
    <message>
        <source>Switch all the cameras to live mode.</source>
        <translation>모든 카메라를 라이브 모드로 전환합니다.</translation>
    </message>
    <message>
        <source>Add Current</source>
        <translation>현재 카메라 추가</translation>
    </message>
    <message>
        <source>Add the current open camera.</source>
        <translation>현재 열려 있는 카메라를 추가합니다.</translation>
    </message>
    <message>
        <source>Add All Open</source>
        <translation>열린 카메라 모두 추가</translation>
    </message>
    <message>
        <source>Add all open cameras.</source>
        <translation>열려 있는 모든 카메라를 추가합니다.</translation>
    </message>
    <message>
        <source>Push Configuration...</source>
        <translation>구성 전송...</translation>
    </message>
    <message>
        <source>Select a configuration and send it to all selected cameras.</source>
        <translation>구성을 선택하여 선택한 모든 카메라에 보냅니다.</translation>
    </message>
    <message>
        <source>Review Mode</source>
        <translation>리뷰 모드</translation>
    </message>
    <message>
        <source>Switch all the cameras to review mode.</source>
        <translation>모든 카메라를 리뷰 모드로 전환합니다.</translation>
    </message>
    <message>
        <source>Save Videos...</source>
        <translation>비디오 저장...</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>자동 저장 사용</translation>
    </message>
    <message>
        <source>Enable autosave mode</source>
        <translation>자동 저장 모드 사용</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>추가 </translation>
    </message>
    <message>
        <source>Display Using</source>
        <translation>표시 방법</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>도킹</translation>
    </message>
    <message>
        <source>
Unable to fully duplicate clipping range set in %1.
Please verify the clipping range applied to the following camera(s):

</source>
        <translation>
%1에 설정된 클리핑 범위를 완전히 복제할 수 없습니다.
다음 카메라에 적용된 클리핑 범위를 확인하십시오:

</translation>
    </message>
    <message>
        <source>active camera</source>
        <translation>활성 카메라</translation>
    </message>
    <message>
        <source>The cameras of the group are being saved; wait for the save to finish.</source>
        <translation>그룹의 카메라를 저장하는 중입니다. 저장이 끝날 때까지 기다리십시오.</translation>
    </message>
    <message>
        <source>MultiCamera Save</source>
        <translation>멀티카메라 저장</translation>
    </message>
    <message>
        <source>You have selected a mixture of color and monochrome cameras. You will not be able to select DNG as a save type.</source>
        <translation>컬러 카메라와 흑백 카메라를 섞어서 선택했습니다. 저장 유형으로 DNG를 선택할 수 없습니다.</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>다운로드 경로는 비워 둘 수 없습니다!</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>구성 오류</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>다운로드 경로(%1)가 없습니다.</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>저장되지 않음: %1</translation>
    </message>
    <message>
        <source>Save Videos ended early.</source>
        <translation>비디오 저장이 일찍 종료되었습니다.</translation>
    </message>
    <message>
        <source>Error saving from camera %1</source>
        <translation>카메라 %1에서 저장하는 중 오류 발생</translation>
    </message>
    <message>
        <source>The camera network is not available.</source>
        <translation>카메라 네트워크를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>The camera has no save engine.</source>
        <translation>카메라에 저장 엔진이 없습니다.</translation>
    </message>
    <message>
        <source>%1 (the camera cannot save this type)</source>
        <translation>%1 (카메라가 이 유형을 저장할 수 없음)</translation>
    </message>
    <message>
        <source>Configuration failed.</source>
        <translation>구성에 실패했습니다.</translation>
    </message>
    <message>
        <source>The camera does not support the range of frames specified [start: %1, end: %2 ]</source>
        <translation>카메라가 지정한 프레임 범위를 지원하지 않습니다 [시작: %1, 끝: %2 ]</translation>
    </message>
</context>
<context>
    <name>PanelCapture</name>
    <message>
        <source>Capture Controls Panel</source>
        <translation>캡처 컨트롤 패널</translation>
    </message>
    <message>
        <source>Capture Settings are disabled while Record Controls Arm-In is enabled</source>
        <translation>녹화 컨트롤의 Arm-In이 사용 중인 동안에는 캡처 설정을 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>Recording Mode</source>
        <translation>녹화 모드</translation>
    </message>
    <message>
        <source>Enable/Disable LR mode.</source>
        <translation>LR 모드 사용/사용 안 함.</translation>
    </message>
    <message>
        <source>Enable or disable LR mode on the camera.</source>
        <translation>카메라의 LR 모드를 사용하거나 사용하지 않습니다.</translation>
    </message>
    <message>
        <source>Image Memory</source>
        <translation>이미지 메모리</translation>
    </message>
    <message>
        <source>Long Record</source>
        <translation>장시간 녹화</translation>
    </message>
    <message>
        <source>Pyrel LR</source>
        <translation>Pyrel LR</translation>
    </message>
    <message>
        <source>LR Capture Mode</source>
        <translation>LR 캡처 모드</translation>
    </message>
    <message>
        <source>Basic LR Mode</source>
        <translation>LR 기본 모드</translation>
    </message>
    <message>
        <source>Basic LR mode captures video directly to the SSD.</source>
        <translation>LR 기본 모드는 영상을 SSD에 직접 캡처합니다.</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>Quovan:</source>
        <translation>Quovan:</translation>
    </message>
    <message>
        <source>ROC LR Mode</source>
        <translation>ROC LR 모드</translation>
    </message>
    <message>
        <source>Record On Command allows you to start and stop recording via the Trigger.</source>
        <translation>Record On Command를 사용하면 트리거로 녹화를 시작하고 중지할 수 있습니다.</translation>
    </message>
    <message>
        <source>ROC</source>
        <translation>ROC</translation>
    </message>
    <message>
        <source>BROC LR Mode</source>
        <translation>BROC LR 모드</translation>
    </message>
    <message>
        <source>Burst Record On Command records a pre-defined number of frames on each Trigger.</source>
        <translation>Burst Record On Command는 트리거할 때마다 미리 정한 수의 프레임을 녹화합니다.</translation>
    </message>
    <message>
        <source>BROC</source>
        <translation>BROC</translation>
    </message>
    <message>
        <source>Burst (frames):</source>
        <translation>버스트(프레임):</translation>
    </message>
    <message>
        <source>BROC length</source>
        <translation>BROC 길이</translation>
    </message>
    <message>
        <source>The number of frames to record in BROC LR mode.</source>
        <translation>BROC LR 모드에서 녹화할 프레임 수입니다.</translation>
    </message>
    <message>
        <source>Burst (time):</source>
        <translation>버스트(시간):</translation>
    </message>
    <message>
        <source>0.000</source>
        <translation>0.000</translation>
    </message>
    <message>
        <source>Duration of burst.</source>
        <translation>버스트 지속 시간.</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>초</translation>
    </message>
    <message>
        <source>Pyrel LR Save Device</source>
        <translation>Pyrel LR 저장 장치</translation>
    </message>
    <message>
        <source>Session Recording Capacity</source>
        <translation>세션 녹화 용량</translation>
    </message>
    <message>
        <source>GBytes</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>프레임:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>시간:</translation>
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
        <translation>MB/초</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
Leaving Long Recording Mode permanently deletes any long recording. </source>
        <translation>***데이터 손실 가능성***
장시간 녹화 모드를 종료하면 모든 장시간 녹화가 영구적으로 삭제됩니다. </translation>
    </message>
    <message>
        <source>It also requires a separate step to reformat the storage device.

</source>
        <translation>또한 별도의 단계에서 저장 장치를 다시 포맷해야 합니다.

</translation>
    </message>
    <message>
        <source>Select "OK" to exit Long Recording Mode discarding data.
Select "Cancel" to remain in Long Recording Mode protecting data.</source>
        <translation>데이터를 삭제하고 장시간 녹화 모드를 종료하려면 "확인"을 선택하십시오.
데이터를 보호하며 장시간 녹화 모드에 머무르려면 "취소"를 선택하십시오.</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
Long Recording Mode will permanently delete the following

</source>
        <translation>***데이터 손실 가능성***
장시간 녹화 모드는 다음을 영구적으로 삭제합니다

</translation>
    </message>
    <message>
        <source>- %1: all saved image stacks, videos and capture files.

</source>
        <translation>- %1: 저장된 모든 이미지 스택, 비디오 및 캡처 파일.

</translation>
    </message>
    <message>
        <source>Select "OK" to proceed into Long Recording Mode.
Select "Cancel" to remain in current recording mode protecting data.</source>
        <translation>장시간 녹화 모드로 진행하려면 "확인"을 선택하십시오.
데이터를 보호하며 현재 녹화 모드에 머무르려면 "취소"를 선택하십시오.</translation>
    </message>
    <message>
        <source>***POSSIBLE DATA LOSS***
PyrelLR will permanently delete Image Memory </source>
        <translation>***데이터 손실 가능성***
PyrelLR은 이미지 메모리를 영구적으로 삭제합니다 </translation>
    </message>
    <message>
        <source>Select "OK" to proceed into PyrelLR Mode.
Select "Cancel" to remain in image memory mode protecting data.</source>
        <translation>PyrelLR 모드로 진행하려면 "확인"을 선택하십시오.
데이터를 보호하며 이미지 메모리 모드에 머무르려면 "취소"를 선택하십시오.</translation>
    </message>
    <message>
        <source>Camcorder and LR Burst modes append recordings onto the SSD, but LR Basic mode uses the entire drive.&lt;p&gt;If you change modes, the next recording will overwrite any existing data on the SSD!&lt;p&gt;Are you sure you want to change the mode?</source>
        <translation>캠코더 모드와 LR 버스트 모드는 SSD에 녹화를 추가하지만, LR 기본 모드는 드라이브 전체를 사용합니다.&lt;p&gt;모드를 변경하면 다음 녹화에서 SSD의 기존 데이터를 모두 덮어씁니다!&lt;p&gt;모드를 변경하시겠습니까?</translation>
    </message>
    <message>
        <source>Changing the session length will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the session length?</source>
        <translation>세션 길이를 변경하면 저장되지 않은 모든 영상이 복구할 수 없게 손실됩니다.&lt;p&gt;세션 길이를 변경하시겠습니까?</translation>
    </message>
    <message>
        <source>Capture Mode Change</source>
        <translation>캡처 모드 변경</translation>
    </message>
    <message>
        <source>Switching Mode</source>
        <translation>모드 전환 중</translation>
    </message>
    <message>
        <source>Unable to switch, camera reports: </source>
        <translation>전환할 수 없습니다. 카메라 보고: </translation>
    </message>
    <message>
        <source>SDcard %1GB</source>
        <translation>SD 카드 %1GB</translation>
    </message>
    <message>
        <source> [%1GB]</source>
        <translation> [%1GB]</translation>
    </message>
    <message>
        <source>SSD %1GB [Internal]</source>
        <translation>SSD %1GB [내부]</translation>
    </message>
    <message>
        <source>SSD %1GB [External]</source>
        <translation>SSD %1GB [외부]</translation>
    </message>
    <message>
        <source> [%1GB] [Internal]</source>
        <translation> [%1GB] [내부]</translation>
    </message>
    <message>
        <source> [%1GB] [External]</source>
        <translation> [%1GB] [외부]</translation>
    </message>
    <message>
        <source>USB %1GB</source>
        <translation>USB %1GB</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>카메라에서 오류를 보고했습니다:
%1 (%2)</translation>
    </message>
    <message>
        <source>Save operations have completed.</source>
        <translation>저장 작업이 완료되었습니다.</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>LR Mode</source>
        <translation>LR 모드</translation>
    </message>
    <message>
        <source>Saving Log Files</source>
        <translation>로그 파일 저장 중</translation>
    </message>
    <message>
        <source>Choose a mounted device for the camera's log files first.</source>
        <translation>먼저 카메라 로그 파일을 저장할 마운트된 장치를 선택하십시오.</translation>
    </message>
    <message>
        <source>This process can take awhile, and youn
cannot stop it.

If you close this message box,
the operation will continue in the background.</source>
        <translation>이 작업은 시간이 걸릴 수 있으며
중지할 수 없습니다.

이 메시지 상자를 닫아도
작업은 백그라운드에서 계속됩니다.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recording.
</source>
        <translation>- 이미지 메모리: 저장되지 않은 녹화 %1개 포함.
</translation>
    </message>
    <message>
        <source>- Image Memory: containing %1 unsaved recordings.
</source>
        <translation>- 이미지 메모리: 저장되지 않은 녹화 %1개 포함.
</translation>
    </message>
    <message>
        <source>containing %1 unsaved recording.

</source>
        <translation>(저장되지 않은 녹화 %1개 포함).

</translation>
    </message>
    <message>
        <source>containing %1 unsaved recordings.

</source>
        <translation>(저장되지 않은 녹화 %1개 포함).

</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD 카드</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB 플래시 드라이브</translation>
    </message>
</context>
<context>
    <name>PanelDisplay</name>
    <message>
        <source>Display Controls Panel</source>
        <translation>디스플레이 컨트롤 패널</translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation>HDMI:</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>사용 안 함</translation>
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
        <translation>(ROI가 1080P를 초과합니다!)</translation>
    </message>
    <message>
        <source>Light and Color Settings</source>
        <translation>빛 및 색상 설정</translation>
    </message>
    <message>
        <source>Auto White Balance</source>
        <translation>자동 화이트 밸런스</translation>
    </message>
    <message>
        <source>White Balance:</source>
        <translation>화이트 밸런스:</translation>
    </message>
    <message>
        <source>Daylight (5600K)</source>
        <translation>주광 (5600K)</translation>
    </message>
    <message>
        <source>Tungsten (3200K)</source>
        <translation>텅스텐 (3200K)</translation>
    </message>
    <message>
        <source>Fluorescent (4100K)</source>
        <translation>형광등 (4100K)</translation>
    </message>
    <message>
        <source>Normal (1:1:1)</source>
        <translation>표준 (1:1:1)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>사용자 지정</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>밝기:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>대비:</translation>
    </message>
    <message>
        <source>Gamma:</source>
        <translation>감마:</translation>
    </message>
    <message>
        <source>Red:</source>
        <translation>빨강:</translation>
    </message>
    <message>
        <source>Green:</source>
        <translation>녹색:</translation>
    </message>
    <message>
        <source>Blue:</source>
        <translation>파랑:</translation>
    </message>
    <message>
        <source>Use Curves</source>
        <translation>커브 사용</translation>
    </message>
    <message>
        <source>Curve not in use</source>
        <translation>커브 사용 안 함</translation>
    </message>
    <message>
        <source>Assistants</source>
        <translation>보조 기능</translation>
    </message>
    <message>
        <source>Colorize Saturated Pixels</source>
        <translation>포화 픽셀 색상 표시</translation>
    </message>
    <message>
        <source>Pick Color</source>
        <translation>색상 선택</translation>
    </message>
    <message>
        <source>Focus Assist</source>
        <translation>초점 보조</translation>
    </message>
    <message>
        <source>Reset Light and Color Settings</source>
        <translation>빛 및 색상 설정 초기화</translation>
    </message>
    <message>
        <source>the camera is busy</source>
        <translation>카메라가 사용 중입니다</translation>
    </message>
    <message>
        <source>no status recorded</source>
        <translation>기록된 상태 없음</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>응답 없음</translation>
    </message>
    <message>
        <source>%1 did not take display register 0x%2: %3</source>
        <translation>%1이(가) 디스플레이 레지스터 0x%2을(를) 받지 않았습니다: %3</translation>
    </message>
    <message>
        <source>No curve selected.</source>
        <translation>선택한 커브가 없습니다.</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>색상 선택</translation>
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
        <translation>렌즈 컨트롤 패널</translation>
    </message>
    <message>
        <source>&lt;No Lens Detected&gt;</source>
        <translation>&lt;렌즈가 감지되지 않음&gt;</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>전원</translation>
    </message>
    <message>
        <source>Aperture:</source>
        <translation>조리개:</translation>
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
        <translation>초점 [AF]:</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>200 mm</source>
        <translation>200 mm</translation>
    </message>
    <message>
        <source>Focus[AF] Adjustment Step</source>
        <translation>초점[AF] 조정 단계</translation>
    </message>
    <message>
        <source>Adjusts step amount for each [N] or [F] change to Focus[AF].</source>
        <translation>초점[AF]의 [N] 또는 [F] 변경마다 적용할 단계 크기를 조정합니다.</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>줌:</translation>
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
        <translation>줌 [EZ]:</translation>
    </message>
    <message>
        <source>Zoom [MZ]:</source>
        <translation>줌 [MZ]:</translation>
    </message>
    <message>
        <source>Focus [MF]:</source>
        <translation>초점 [MF]:</translation>
    </message>
    <message>
        <source>Lens control disabled</source>
        <translation>렌즈 제어 비활성화됨</translation>
    </message>
    <message>
        <source>Acquiring lens information...</source>
        <translation>렌즈 정보를 가져오는 중...</translation>
    </message>
    <message>
        <source>No lens detected</source>
        <translation>렌즈가 감지되지 않음</translation>
    </message>
    <message>
        <source>Waiting for power</source>
        <translation>전원 대기 중</translation>
    </message>
    <message>
        <source>Unknown lens detected</source>
        <translation>알 수 없는 렌즈가 감지됨</translation>
    </message>
</context>
<context>
    <name>PanelRecControls</name>
    <message>
        <source>Recording Controls Panel</source>
        <translation>녹화 컨트롤 패널</translation>
    </message>
    <message>
        <source>Trigger Frame Management %</source>
        <translation>트리거 프레임 관리 %</translation>
    </message>
    <message>
        <source>Use Percent</source>
        <translation>백분율 사용</translation>
    </message>
    <message>
        <source>Use Frames</source>
        <translation>프레임 사용</translation>
    </message>
    <message>
        <source>Before Trigger</source>
        <translation>트리거 전</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>프레임</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>After Trigger</source>
        <translation>트리거 후</translation>
    </message>
    <message>
        <source>Image Trigger</source>
        <translation>이미지 트리거</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>Mark Only</source>
        <translation>표시만</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>% Change</source>
        <translation>% 변화</translation>
    </message>
    <message>
        <source>% Area</source>
        <translation>% 면적</translation>
    </message>
    <message>
        <source>Reference Frame Interval:</source>
        <translation>기준 프레임 간격:</translation>
    </message>
    <message>
        <source>Time Trigger</source>
        <translation>시간 트리거</translation>
    </message>
    <message>
        <source>Hours:</source>
        <translation>시간:</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <translation>분:</translation>
    </message>
    <message>
        <source>Seconds:</source>
        <translation>초:</translation>
    </message>
    <message>
        <source>Next:</source>
        <translation>다음:</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>횟수:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>정지</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>다시 시작</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Enable IRIG</source>
        <translation>IRIG 사용</translation>
    </message>
    <message>
        <source>Use Year</source>
        <translation>연도 사용</translation>
    </message>
    <message>
        <source>Trigger In</source>
        <translation>트리거 입력</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>하강 에지</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>상승 에지</translation>
    </message>
    <message>
        <source>Trigger Out</source>
        <translation>트리거 출력</translation>
    </message>
    <message>
        <source>Pass Thru</source>
        <translation>통과</translation>
    </message>
    <message>
        <source>Invert Signal</source>
        <translation>신호 반전</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation>액티브 로우</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>액티브 하이</translation>
    </message>
    <message>
        <source>Pulse Width (ms):</source>
        <translation>펄스 폭(ms):</translation>
    </message>
    <message>
        <source>Sync In</source>
        <translation>동기 입력</translation>
    </message>
    <message>
        <source>Per Frame</source>
        <translation>프레임당</translation>
    </message>
    <message>
        <source>Per Second</source>
        <translation>초당</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>지연:</translation>
    </message>
    <message>
        <source>Sync-in Pulse Rate:</source>
        <translation>Sync-In 펄스 속도:</translation>
    </message>
    <message>
        <source>Value Goes Here</source>
        <translation>값 입력</translation>
    </message>
    <message>
        <source>Rate Divisor:</source>
        <translation>속도 분주비:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate:</source>
        <translation>예상 펄스 속도:</translation>
    </message>
    <message>
        <source>Expected Pulse Rate was set too high and has been limited to X</source>
        <translation>예상 펄스 속도가 너무 높게 설정되어 X로 제한되었습니다</translation>
    </message>
    <message>
        <source>(Max: 2500)</source>
        <translation>(최대: 2500)</translation>
    </message>
    <message>
        <source>Sync Out</source>
        <translation>동기 출력</translation>
    </message>
    <message>
        <source>Invert Signals</source>
        <translation>신호 반전</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>셔터</translation>
    </message>
    <message>
        <source>Duty Cycle</source>
        <translation>듀티 사이클</translation>
    </message>
    <message>
        <source>Arm In</source>
        <translation>Arm 입력</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>에지</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>레벨</translation>
    </message>
    <message>
        <source>Falling/Low</source>
        <translation>하강/로우</translation>
    </message>
    <message>
        <source>Rising/High</source>
        <translation>상승/하이</translation>
    </message>
    <message>
        <source>Discard Unsaved Images</source>
        <translation>저장되지 않은 이미지 삭제</translation>
    </message>
    <message>
        <source>Arm Out</source>
        <translation>Arm 출력</translation>
    </message>
    <message>
        <source>Pulse Width (ms)</source>
        <translation>펄스 폭(ms)</translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation>읽는 중...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>연결 끊김...</translation>
    </message>
    <message>
        <source>Enable Failed</source>
        <translation>사용 설정 실패</translation>
    </message>
    <message>
        <source>There are no channels available. Please release a channel and try again.</source>
        <translation>사용 가능한 채널이 없습니다. 채널을 해제한 후 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>Expected Pulse Rate too high for Maximum Framerate </source>
        <translation>예상 펄스 속도가 최대 프레임 속도에 비해 너무 높습니다 </translation>
    </message>
    <message>
        <source>Calculated Rate: %1 </source>
        <translation>계산된 속도: %1 </translation>
    </message>
    <message>
        <source>Maximum Framerate: %1 </source>
        <translation>최대 프레임 속도: %1 </translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>No Signal</source>
        <translation>신호 없음</translation>
    </message>
    <message>
        <source>Trigger In Frames</source>
        <translation>트리거(프레임)</translation>
    </message>
    <message>
        <source>Trigger In %</source>
        <translation>트리거(%)</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>초</translation>
    </message>
    <message>
        <source>mSec</source>
        <translation>밀리초</translation>
    </message>
    <message>
        <source>uSec</source>
        <translation>마이크로초</translation>
    </message>
    <message>
        <source>trigger position (%1)</source>
        <translation>트리거 위치 (%1)</translation>
    </message>
    <message>
        <source>IRIG control (%1)</source>
        <translation>IRIG 제어 (%1)</translation>
    </message>
    <message>
        <source>expected pulse rate (%1)</source>
        <translation>예상 펄스 속도 (%1)</translation>
    </message>
    <message>
        <source>frame rate (%1)</source>
        <translation>프레임 속도 (%1)</translation>
    </message>
    <message>
        <source>exposure (%1)</source>
        <translation>노출 (%1)</translation>
    </message>
    <message>
        <source>sync-in control (%1)</source>
        <translation>Sync-In 제어 (%1)</translation>
    </message>
    <message>
        <source>sync-out control (%1)</source>
        <translation>Sync-Out 제어 (%1)</translation>
    </message>
    <message>
        <source>sync-in edge (%1)</source>
        <translation>Sync-In 에지 (%1)</translation>
    </message>
    <message>
        <source>trigger-in edge (%1)</source>
        <translation>트리거 입력 에지 (%1)</translation>
    </message>
    <message>
        <source>trigger-in control (%1)</source>
        <translation>트리거 입력 제어 (%1)</translation>
    </message>
    <message>
        <source>arm-in control (%1)</source>
        <translation>Arm-In 제어 (%1)</translation>
    </message>
    <message>
        <source>arm-in signal type (%1)</source>
        <translation>Arm-In 신호 유형 (%1)</translation>
    </message>
    <message>
        <source>arm-out control (%1)</source>
        <translation>Arm-Out 제어 (%1)</translation>
    </message>
    <message>
        <source>trigger-out control (%1)</source>
        <translation>트리거 출력 제어 (%1)</translation>
    </message>
    <message>
        <source>I/O options (%1)</source>
        <translation>I/O 옵션 (%1)</translation>
    </message>
    <message>
        <source>register %1</source>
        <translation>레지스터 %1</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1이(가) %2을(를) 거부했습니다 (%3)</translation>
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
        <translation>초당</translation>
    </message>
</context>
<context>
    <name>PanelRecSettings</name>
    <message>
        <source>Record Settings Panel</source>
        <translation>녹화 설정 패널</translation>
    </message>
    <message>
        <source>ROI Settings</source>
        <translation>ROI 설정</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>너비:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>너비</translation>
    </message>
    <message>
        <source>The width of the recording, in pixels.</source>
        <translation>녹화 너비(픽셀).</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>높이:</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>높이</translation>
    </message>
    <message>
        <source>The height of the recording, in pixels.</source>
        <translation>녹화 높이(픽셀).</translation>
    </message>
    <message>
        <source>Frame Aspect Ratio:</source>
        <translation>프레임 종횡비:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>사용자 지정</translation>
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
        <translation>자동 설정</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>가운데</translation>
    </message>
    <message>
        <source>Offset X:</source>
        <translation>오프셋 X:</translation>
    </message>
    <message>
        <source>Offset Y:</source>
        <translation>오프셋 Y:</translation>
    </message>
    <message>
        <source>Frame Time</source>
        <translation>프레임 시간</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>프레임 속도(FPS)</translation>
    </message>
    <message>
        <source>Session Information</source>
        <translation>세션 정보</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>프레임:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>시간:</translation>
    </message>
    <message>
        <source>MB/sec</source>
        <translation>MB/초</translation>
    </message>
    <message>
        <source>Shutter Settings (uSec)</source>
        <translation>셔터 설정(µs)</translation>
    </message>
    <message>
        <source>Shutter Speed:</source>
        <translation>셔터 속도:</translation>
    </message>
    <message>
        <source>Track Window</source>
        <translation>추적 창</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Low Light</source>
        <translation>저조도</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>고급 설정</translation>
    </message>
    <message>
        <source>Bin &amp; Sample</source>
        <translation>비닝 &amp; 샘플링</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <translation>비트 심도</translation>
    </message>
    <message>
        <source>FPN</source>
        <translation>FPN</translation>
    </message>
    <message>
        <source>Fixed Pattern Noise correction</source>
        <translation>고정 패턴 노이즈 보정</translation>
    </message>
    <message>
        <source>The Fixed Pattern Noise correcction method. A '*' means the camera is uncalibrated.</source>
        <translation>고정 패턴 노이즈(FPN) 보정 방법입니다. '*'는 카메라가 보정되지 않았음을 의미합니다.</translation>
    </message>
    <message>
        <source>The bit depth you selected will not work with the currently specified ROI.&lt;p&gt;Are you sure you want to change the bit depth?</source>
        <translation>선택한 비트 심도는 현재 지정된 ROI에서 작동하지 않습니다.&lt;p&gt;비트 심도를 변경하시겠습니까?</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>사용 안 함</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>센서</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>픽셀</translation>
    </message>
    <message>
        <source>width</source>
        <translation>너비</translation>
    </message>
    <message>
        <source>height</source>
        <translation>높이</translation>
    </message>
    <message>
        <source>offset X</source>
        <translation>오프셋 X</translation>
    </message>
    <message>
        <source>offset Y</source>
        <translation>오프셋 Y</translation>
    </message>
    <message>
        <source>frame rate</source>
        <translation>프레임 속도</translation>
    </message>
    <message>
        <source>shutter speed</source>
        <translation>셔터 속도</translation>
    </message>
    <message>
        <source>bit depth</source>
        <translation>비트 심도</translation>
    </message>
    <message>
        <source>bin &amp; sample</source>
        <translation>비닝 &amp; 샘플링</translation>
    </message>
    <message>
        <source>low light</source>
        <translation>저조도</translation>
    </message>
    <message>
        <source>low-light shutter speed</source>
        <translation>저조도 셔터 속도</translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>오프셋 X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>오프셋 Y</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>프레임 속도</translation>
    </message>
    <message>
        <source>Shutter speed</source>
        <translation>셔터 속도</translation>
    </message>
    <message>
        <source>Changing the ROI or frame rate will result in the unrecoverable loss of any unsaved video.&lt;p&gt;Are you sure you want to change the ROI or frame rate?</source>
        <translation>ROI 또는 프레임 속도를 변경하면 저장되지 않은 모든 영상이 복구할 수 없게 손실됩니다.&lt;p&gt;ROI 또는 프레임 속도를 변경하시겠습니까?</translation>
    </message>
    <message>
        <source>ROI exceeds 1080P, HDMI disabled!</source>
        <translation>ROI가 1080P를 초과하여 HDMI를 사용할 수 없습니다!</translation>
    </message>
    <message>
        <source>%1 is busy: no recording setting was written.</source>
        <translation>%1이(가) 사용 중입니다: 녹화 설정을 하나도 쓰지 못했습니다.</translation>
    </message>
    <message>
        <source>%1 is busy: the recording settings were not all written.</source>
        <translation>%1이(가) 사용 중입니다: 녹화 설정을 모두 쓰지 못했습니다.</translation>
    </message>
    <message>
        <source>%1 is busy: the %2 was not written.</source>
        <translation>%1이(가) 사용 중입니다: %2을(를) 쓰지 못했습니다.</translation>
    </message>
    <message>
        <source>%1 refused the %2 (%3)</source>
        <translation>%1이(가) %2을(를) 거부했습니다 (%3)</translation>
    </message>
    <message>
        <source>%1 did not answer the %2 write three times: the recording settings were not all written.</source>
        <translation>%1이(가) %2 쓰기에 세 번 응답하지 않았습니다: 녹화 설정을 모두 쓰지 못했습니다.</translation>
    </message>
    <message>
        <source>Time: %1 mSec</source>
        <translation>시간: %1ms</translation>
    </message>
    <message>
        <source>Exposure tracking is off: place the track window on the region to hold, then check Enable.</source>
        <translation>노출 추적이 꺼져 있습니다. 유지할 영역에 추적 창을 놓은 다음 사용을 선택하십시오.</translation>
    </message>
    <message>
        <source>10 Bits</source>
        <translation>10비트</translation>
    </message>
    <message>
        <source>Upper 8 Bits</source>
        <translation>상위 8비트</translation>
    </message>
    <message>
        <source>Middle 8 Bits</source>
        <translation>중간 8비트</translation>
    </message>
    <message>
        <source>Lower 8 Bits</source>
        <translation>하위 8비트</translation>
    </message>
    <message>
        <source>12 Bits [12:1]</source>
        <translation>12비트 [12:1]</translation>
    </message>
    <message>
        <source>10 Bits [12:3]</source>
        <translation>10비트 [12:3]</translation>
    </message>
    <message>
        <source>8 Bits [12:5]</source>
        <translation>8비트 [12:5]</translation>
    </message>
    <message>
        <source>10 Bits [11:2]</source>
        <translation>10비트 [11:2]</translation>
    </message>
    <message>
        <source>8 Bits [11:4]</source>
        <translation>8비트 [11:4]</translation>
    </message>
    <message>
        <source>10 Bits [10:1]</source>
        <translation>10비트 [10:1]</translation>
    </message>
    <message>
        <source>8 Bits [10:3]</source>
        <translation>8비트 [10:3]</translation>
    </message>
    <message>
        <source>8 Bits [9:2]</source>
        <translation>8비트 [9:2]</translation>
    </message>
    <message>
        <source>8 Bits [8:1]</source>
        <translation>8비트 [8:1]</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>표준</translation>
    </message>
    <message>
        <source>2X Binning</source>
        <translation>2X 비닝</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>4X 비닝</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>2X 서브샘플링</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>4X 서브샘플링</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>2X 비닝 &amp; 2X 서브</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4 in steps of %5.</source>
        <translation>%1 %2은(는) 허용되지 않습니다: 카메라는 %3~%4 범위를 %5 단위로 받습니다.</translation>
    </message>
    <message>
        <source>%1 %2 is not allowed: the camera takes %3 to %4.</source>
        <translation>%1 %2은(는) 허용되지 않습니다: 카메라는 %3~%4 범위를 받습니다.</translation>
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
        <translation>부품면 온도:</translation>
    </message>
    <message>
        <source>Imager Side Temperature:</source>
        <translation>이미저면 온도:</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>온도</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>읽기</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>쓰기</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Register:</source>
        <translation>레지스터:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>값:</translation>
    </message>
    <message>
        <source>Using IP Addr: %1</source>
        <translation>사용 중인 IP 주소: %1</translation>
    </message>
    <message>
        <source>Register address is empty!</source>
        <translation>레지스터 주소가 비어 있습니다!</translation>
    </message>
    <message>
        <source>Register value is empty!</source>
        <translation>레지스터 값이 비어 있습니다!</translation>
    </message>
    <message>
        <source>Register address is not a hexadecimal number of at most 8 digits.</source>
        <translation>레지스터 주소가 8자리 이하의 16진수가 아닙니다.</translation>
    </message>
    <message>
        <source>Register value is not a hexadecimal number of at most 8 digits.</source>
        <translation>레지스터 값이 8자리 이하의 16진수가 아닙니다.</translation>
    </message>
    <message>
        <source>No IP address!</source>
        <translation>IP 주소가 없습니다!</translation>
    </message>
    <message>
        <source>start_read_reg() failed: %1</source>
        <translation>start_read_reg() 실패: %1</translation>
    </message>
    <message>
        <source>start_write_reg() failed: %1</source>
        <translation>start_write_reg() 실패: %1</translation>
    </message>
    <message>
        <source>Write of register 0x%1 got no answer.</source>
        <translation>레지스터 0x%1 쓰기에 응답이 없습니다.</translation>
    </message>
    <message>
        <source>Write error = %1</source>
        <translation>쓰기 오류 = %1</translation>
    </message>
    <message>
        <source>Write completed successfully!</source>
        <translation>쓰기가 완료되었습니다!</translation>
    </message>
    <message>
        <source>Read of register 0x%1 failed.</source>
        <translation>레지스터 0x%1 읽기에 실패했습니다.</translation>
    </message>
    <message>
        <source>The reply holds no value.</source>
        <translation>응답에 값이 없습니다.</translation>
    </message>
    <message>
        <source>Read completed; the value typed meanwhile was kept.</source>
        <translation>읽기가 완료되었습니다. 그 사이에 입력한 값은 유지되었습니다.</translation>
    </message>
    <message>
        <source>Read completed successfully!</source>
        <translation>읽기가 완료되었습니다!</translation>
    </message>
</context>
<context>
    <name>PlaybackCap</name>
    <message>
        <source>CapId:%1 Unverified</source>
        <translation>CapId:%1 확인되지 않음</translation>
    </message>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>메타데이터 누적 중...</translation>
    </message>
    <message>
        <source>CAP File</source>
        <translation>CAP 파일</translation>
    </message>
    <message>
        <source>No images were found in the CAP file: %1</source>
        <translation>CAP 파일에서 이미지를 찾을 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>PlaybackMDI</name>
    <message>
        <source>Cannot find file '%1'.</source>
        <translation>'%1' 파일을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>The video '%1' is incomplete and cannot be opened.</source>
        <translation>비디오 '%1'이(가) 불완전하여 열 수 없습니다.</translation>
    </message>
    <message>
        <source>File '%1' is not supported.</source>
        <translation>'%1' 파일은 지원되지 않습니다.</translation>
    </message>
    <message>
        <source>Unable to validate the video file %1</source>
        <translation>비디오 파일 %1의 유효성을 검사할 수 없습니다</translation>
    </message>
    <message>
        <source>Event Marker Processing</source>
        <translation>이벤트 마커 처리</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>검색 취소</translation>
    </message>
    <message>
        <source>The maximum number of event markers has been exceeded.
Please refine your criteria, or review your hardware setup.</source>
        <translation>이벤트 마커의 최대 개수를 초과했습니다.
조건을 좁히거나 하드웨어 구성을 검토하십시오.</translation>
    </message>
    <message>
        <source>Unable to save without partition metadata.</source>
        <translation>파티션 메타데이터 없이는 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>Unable to save during playback</source>
        <translation>재생 중에는 저장할 수 없습니다</translation>
    </message>
    <message>
        <source>Saving </source>
        <translation>저장 중 </translation>
    </message>
    <message>
        <source> Video</source>
        <translation> 비디오</translation>
    </message>
    <message>
        <source>Frame read error.</source>
        <translation>프레임 읽기 오류.</translation>
    </message>
    <message>
        <source>Frame transcoding error.</source>
        <translation>프레임 트랜스코딩 오류.</translation>
    </message>
    <message>
        <source>Save to stream error.</source>
        <translation>스트림에 저장 오류.</translation>
    </message>
    <message>
        <source>Saving error has occurred </source>
        <translation>저장 오류가 발생했습니다 </translation>
    </message>
    <message>
        <source>[frame=%1 %2]</source>
        <translation>[프레임=%1 %2]</translation>
    </message>
    <message>
        <source>Loading image:</source>
        <translation>이미지 로드 중:</translation>
    </message>
    <message>
        <source>Reading image:</source>
        <translation>이미지 읽는 중:</translation>
    </message>
    <message>
        <source>Preparation to read frame failed.</source>
        <translation>프레임 읽기 준비에 실패했습니다.</translation>
    </message>
    <message>
        <source>Frame image loading error.</source>
        <translation>프레임 이미지 로드 오류.</translation>
    </message>
    <message>
        <source>Error Saving File</source>
        <translation>파일 저장 오류</translation>
    </message>
</context>
<context>
    <name>PlaybackMetaInfo</name>
    <message>
        <source>Meta Info</source>
        <translation>메타 정보</translation>
    </message>
    <message>
        <source>%1:%2:%3:%4:%5.%6</source>
        <translation>%1:%2:%3:%4:%5.%6</translation>
    </message>
    <message>
        <source>No per frame metadata</source>
        <translation>프레임별 메타데이터 없음</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>내부</translation>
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
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>IRIG</source>
        <translation>IRIG</translation>
    </message>
    <message>
        <source>Time:%1 Markers:%2%3%4%5%6%7 IRIG:%8 Sync:%9 Time:%10</source>
        <translation>시간:%1 마커:%2%3%4%5%6%7 IRIG:%8 동기:%9 시간:%10</translation>
    </message>
</context>
<context>
    <name>PlaybackRawMDI</name>
    <message>
        <source>Accumulating Metadata...</source>
        <translation>메타데이터 누적 중...</translation>
    </message>
</context>
<context>
    <name>PollDlg</name>
    <message>
        <source>Polling Period</source>
        <translation>폴링 주기</translation>
    </message>
    <message>
        <source>Specify polling period [sec]:</source>
        <translation>폴링 주기 지정 [초]:</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please check external I/O connections and configuration.</source>
        <translation>외부 I/O 연결 및 구성을 확인하십시오.</translation>
    </message>
</context>
<context>
    <name>RestartConfirmDlg</name>
    <message>
        <source>Restart Selvane?</source>
        <translation>Selvane을 다시 시작하시겠습니까?</translation>
    </message>
    <message>
        <source>Restart Selvane to apply UI changes?</source>
        <translation>UI 변경 사항을 적용하기 위해 Selvane을 다시 시작하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>SVPanelWidget</name>
    <message>
        <source>no answer</source>
        <translation>응답 없음</translation>
    </message>
    <message>
        <source>%1 refused register 0x%2: %3</source>
        <translation>%1이(가) 레지스터 0x%2을(를) 거부했습니다: %3</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>Save Video</source>
        <translation>비디오 저장</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>저장 위치:</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>장치(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>경로(&amp;P)</translation>
    </message>
    <message>
        <source>..</source>
        <translation>..</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>카메라 이름 사용</translation>
    </message>
    <message>
        <source>Merge Overlays</source>
        <translation>오버레이 병합</translation>
    </message>
    <message>
        <source>Create:</source>
        <translation>만들기:</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>Save metadata as XML</source>
        <translation>메타데이터를 XML로 저장</translation>
    </message>
    <message>
        <source>CFG</source>
        <translation>CFG</translation>
    </message>
    <message>
        <source>Save Xcitex configuration</source>
        <translation>Xcitex 구성 저장</translation>
    </message>
    <message>
        <source>PM</source>
        <translation>PM</translation>
    </message>
    <message>
        <source>Save Per-frame Metadata</source>
        <translation>프레임별 메타데이터 저장</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>태그 레이블 사용</translation>
    </message>
    <message>
        <source>Add Comment</source>
        <translation>설명 추가</translation>
    </message>
    <message>
        <source>Use Camera's Clip Range</source>
        <translation>카메라의 클립 범위 사용</translation>
    </message>
    <message>
        <source>Use the clip range specific to each camera in the group.</source>
        <translation>그룹에 있는 각 카메라의 고유 클립 범위를 사용합니다.</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>시작:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>끝:</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>저장 유형:</translation>
    </message>
    <message>
        <source>fps</source>
        <translation>fps</translation>
    </message>
    <message>
        <source>Save Options</source>
        <translation>저장 옵션</translation>
    </message>
    <message>
        <source>Image Format:</source>
        <translation>이미지 형식:</translation>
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
        <translation>JPEG 품질:</translation>
    </message>
    <message>
        <source>Raw (unprocessed)</source>
        <translation>Raw(처리되지 않음)</translation>
    </message>
    <message>
        <source>H.264 Options</source>
        <translation>H.264 옵션</translation>
    </message>
    <message>
        <source>Frame Quality:</source>
        <translation>프레임 품질:</translation>
    </message>
    <message>
        <source>Selects frame quality of h.264 encoded video.</source>
        <translation>H.264로 인코딩된 비디오의 프레임 품질을 선택합니다.</translation>
    </message>
    <message>
        <source>Compression Speed: </source>
        <translation>압축 속도: </translation>
    </message>
    <message>
        <source>Selects compression speed for h.264 encoder.</source>
        <translation>H.264 인코더의 압축 속도를 선택합니다.</translation>
    </message>
    <message>
        <source>Super Fast</source>
        <translation>초고속</translation>
    </message>
    <message>
        <source>Use All Key Frames</source>
        <translation>모든 프레임을 키 프레임으로</translation>
    </message>
    <message>
        <source>If enabled makes every frame a keyframe.</source>
        <translation>사용하면 모든 프레임이 키 프레임이 됩니다.</translation>
    </message>
    <message>
        <source>Autosave Disable</source>
        <translation>자동 저장 사용 안 함</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>전체 경로: </translation>
    </message>
    <message>
        <source>JPG Stack</source>
        <translation>JPG 스택</translation>
    </message>
    <message>
        <source>BMP Stack</source>
        <translation>BMP 스택</translation>
    </message>
    <message>
        <source>TIF Stack</source>
        <translation>TIF 스택</translation>
    </message>
    <message>
        <source>DNG Stack</source>
        <translation>DNG 스택</translation>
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
        <translation>CAP(파티션)</translation>
    </message>
    <message>
        <source>DUZ Packed</source>
        <translation>DUZ 패킹</translation>
    </message>
    <message>
        <source>Autosave Settings</source>
        <translation>자동 저장 설정</translation>
    </message>
    <message>
        <source> (%1 cameras selected)</source>
        <translation> (카메라 %1대 선택됨)</translation>
    </message>
    <message>
        <source>Select A Directory To Save Files To</source>
        <translation>파일을 저장할 디렉터리 선택</translation>
    </message>
    <message>
        <source>Please enter the full path of the folder to save to.</source>
        <translation>저장할 폴더의 전체 경로를 입력하십시오.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1은(는) 폴더가 아닙니다.</translation>
    </message>
    <message>
        <source>Unable to create the folder %1.</source>
        <translation>%1 폴더를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>Save Folder</source>
        <translation>저장 폴더</translation>
    </message>
    <message>
        <source>Full Comment(inside quotes): "%1"</source>
        <translation>전체 설명(따옴표 안): "%1"</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>느림</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>보통</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>빠름</translation>
    </message>
    <message>
        <source>Very Fast</source>
        <translation>매우 빠름</translation>
    </message>
    <message>
        <source>SDCard</source>
        <translation>SD 카드</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>USB 플래시 드라이브</translation>
    </message>
</context>
<context>
    <name>SaveSnapshot</name>
    <message>
        <source>Save Snapshot</source>
        <translation>스냅샷 저장</translation>
    </message>
    <message>
        <source>Save To:</source>
        <translation>저장 위치:</translation>
    </message>
    <message>
        <source>SS&amp;D</source>
        <translation>SS&amp;D</translation>
    </message>
    <message>
        <source>SD&amp;Card</source>
        <translation>SD 카드(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;USB</source>
        <translation>&amp;USB</translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>경로(&amp;P)</translation>
    </message>
    <message>
        <source>Camera Options</source>
        <translation>카메라 옵션</translation>
    </message>
    <message>
        <source>Use Camera Name</source>
        <translation>카메라 이름 사용</translation>
    </message>
    <message>
        <source>Use Tag Label</source>
        <translation>태그 레이블 사용</translation>
    </message>
    <message>
        <source>The error code is: %1 (%2)</source>
        <translation>오류 코드: %1 (%2)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot.</source>
        <translation>스냅샷을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>Select A Directory and Filename to save the snapshot image.</source>
        <translation>스냅샷 이미지를 저장할 디렉터리와 파일 이름을 선택하십시오.</translation>
    </message>
    <message>
        <source>Images (*.jpg)</source>
        <translation>이미지 (*.jpg)</translation>
    </message>
    <message>
        <source>Unable to save the snapshot to '%1'.</source>
        <translation>스냅샷을 '%1'에 저장할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>SaveVideo</name>
    <message>
        <source>The camera did not report the size of its recording, so the CAP file cannot be sized.</source>
        <translation>카메라가 녹화 크기를 보고하지 않아 CAP 파일 크기를 정할 수 없습니다.</translation>
    </message>
    <message>
        <source>Autosave operations</source>
        <translation>자동 저장 작업</translation>
    </message>
    <message>
        <source>The download path must not be empty!</source>
        <translation>다운로드 경로는 비워 둘 수 없습니다!</translation>
    </message>
    <message>
        <source>Configuration Error</source>
        <translation>구성 오류</translation>
    </message>
    <message>
        <source>The download path (%1) does not exist.</source>
        <translation>다운로드 경로(%1)가 없습니다.</translation>
    </message>
    <message>
        <source>Did the camera go offline?  Autosave configuration must be reset.
After you hit [Ok] %1you be presented with Autosave Setup.</source>
        <translation>카메라가 오프라인 상태가 되었습니까? 자동 저장 구성을 초기화해야 합니다.
[Ok]를 누르면 %1자동 저장 구성 화면이 표시됩니다.</translation>
    </message>
    <message>
        <source>Autosave will disable on camera and </source>
        <translation>카메라의 자동 저장이 해제되고 </translation>
    </message>
    <message>
        <source>Autosave configuration reset because record information changed:
%1%2%3%4</source>
        <translation>녹화 정보가 변경되어 자동 저장 구성이 초기화되었습니다:
%1%2%3%4</translation>
    </message>
    <message>
        <source>
Frame Width[%1] was changed to [%2]</source>
        <translation>
프레임 너비 [%1]이(가) [%2](으)로 변경되었습니다</translation>
    </message>
    <message>
        <source>
Frame Height[%1] was changed to [%2]</source>
        <translation>
프레임 높이 [%1]이(가) [%2](으)로 변경되었습니다</translation>
    </message>
    <message>
        <source>
Frame Bit Depth was modified</source>
        <translation>
프레임 비트 심도가 수정되었습니다</translation>
    </message>
    <message>
        <source>
Partition Size was modified</source>
        <translation>
파티션 크기가 수정되었습니다</translation>
    </message>
    <message>
        <source>%1 Save Request</source>
        <translation>%1 저장 요청</translation>
    </message>
    <message>
        <source>Access is denied, a save request is already pending.</source>
        <translation>액세스가 거부되었습니다. 저장 요청이 이미 대기 중입니다.</translation>
    </message>
    <message>
        <source>Unable to complete the save request at this time.</source>
        <translation>지금은 저장 요청을 완료할 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 has denied access for the save operation requested.</source>
        <translation>%1이(가) 요청한 저장 작업에 대한 액세스를 거부했습니다.</translation>
    </message>
    <message>
        <source>%1 save request has failed, status received[%2]</source>
        <translation>%1 저장 요청이 실패했습니다. 받은 상태 [%2]</translation>
    </message>
    <message>
        <source>The camera reported an error saving the video to it's media. The error code is %1 (%2)</source>
        <translation>카메라가 미디어에 비디오를 저장하는 중 오류를 보고했습니다. 오류 코드는 %1 (%2)입니다</translation>
    </message>
    <message>
        <source>Camera Error</source>
        <translation>카메라 오류</translation>
    </message>
    <message>
        <source> - Saving Files</source>
        <translation> - 파일 저장 중</translation>
    </message>
    <message>
        <source>Please wait for final encoding pass to complete.</source>
        <translation>최종 인코딩 패스가 완료될 때까지 기다리십시오.</translation>
    </message>
    <message>
        <source>Saved [%1] frames of [%2]</source>
        <translation>[%2]개 중 [%1]개 프레임 저장됨</translation>
    </message>
    <message>
        <source>Frames saved [%1]</source>
        <translation>저장된 프레임 [%1]</translation>
    </message>
    <message>
        <source>The setup operation failed. Error: %1 [%2]</source>
        <translation>설정 작업에 실패했습니다. 오류: %1 [%2]</translation>
    </message>
    <message>
        <source>Save Setup Failed</source>
        <translation>저장 설정 실패</translation>
    </message>
    <message>
        <source>%1 Saving</source>
        <translation>%1 저장 중</translation>
    </message>
    <message>
        <source>The storage device could not keep up with image recording bandwidth. Unable to set up a recovery operation at this time.</source>
        <translation>저장 장치가 이미지 녹화 대역폭을 따라가지 못했습니다. 지금은 복구 작업을 설정할 수 없습니다.</translation>
    </message>
    <message>
        <source>Asking %1 to complete partial recording on %2.</source>
        <translation>%1에 %2의 부분 녹화를 완료하도록 요청하는 중입니다.</translation>
    </message>
    <message>
        <source>%1 Discarded Partial Recording</source>
        <translation>%1이(가) 부분 녹화를 삭제했습니다</translation>
    </message>
    <message>
        <source>Camera %1 been asked to delete any partial recordings.</source>
        <translation>카메라 %1에 모든 부분 녹화를 삭제하도록 요청했습니다.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>The camera is unable to complete partial recording. [GEV_STATUS: %1]</source>
        <translation>카메라가 부분 녹화를 완료할 수 없습니다. [GEV_STATUS: %1]</translation>
    </message>
    <message>
        <source>Raw metadata download failure: Unable to successfully transfer the entire amount of data.</source>
        <translation>원시 메타데이터 다운로드 실패: 전체 데이터를 전송하지 못했습니다.</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>there is 1 capture buffer to process.</source>
        <translation>처리할 캡처 버퍼가 1개 있습니다.</translation>
    </message>
    <message>
        <source>there are %1 capture buffers to process.</source>
        <translation>처리할 캡처 버퍼가 %1개 있습니다.</translation>
    </message>
    <message>
        <source>Completing partial recording, %1</source>
        <translation>부분 녹화 완료 중, %1</translation>
    </message>
    <message>
        <source>The metadata file could not be written: %1</source>
        <translation>메타데이터 파일을 쓸 수 없습니다: %1</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>저장 오류</translation>
    </message>
    <message>
        <source>The destination folder does not support large (greater than 4GB) files.</source>
        <translation>대상 폴더가 큰 파일(4GB 초과)을 지원하지 않습니다.</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>카메라</translation>
    </message>
</context>
<context>
    <name>SelectDevice</name>
    <message>
        <source>Please select a device</source>
        <translation>장치를 선택하십시오</translation>
    </message>
    <message>
        <source>Waiting for camera to respond...</source>
        <translation>카메라 응답 대기 중...</translation>
    </message>
    <message>
        <source>Available Devices:</source>
        <translation>사용 가능한 장치:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>경로...</translation>
    </message>
    <message>
        <source>Asking system for available devices...</source>
        <translation>시스템에 사용 가능한 장치를 묻는 중...</translation>
    </message>
    <message>
        <source>No device is available for use.
Make sure all connected devices are formatted.</source>
        <translation>사용할 수 있는 장치가 없습니다.
연결된 모든 장치가 포맷되어 있는지 확인하십시오.</translation>
    </message>
    <message>
        <source>There are available devices for use.</source>
        <translation>사용할 수 있는 장치가 있습니다.</translation>
    </message>
</context>
<context>
    <name>SelectDrive</name>
    <message>
        <source>Select Tervik Raw Drive</source>
        <translation>Tervik Raw 드라이브 선택</translation>
    </message>
    <message>
        <source>Drive Path</source>
        <translation>드라이브 경로</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>일련 번호</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>카메라 이름</translation>
    </message>
</context>
<context>
    <name>SelectFolder</name>
    <message>
        <source>Select folder</source>
        <translation>폴더 선택</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>The camera has reported an error:
%1 (%2)</source>
        <translation>카메라에서 오류를 보고했습니다:
%1 (%2)</translation>
    </message>
    <message>
        <source>An error has occurred.</source>
        <translation>오류가 발생했습니다.</translation>
    </message>
    <message>
        <source>The camera's folder listing is %1 bytes long; listings longer than %2 bytes are not read.</source>
        <translation>카메라의 폴더 목록은 %1바이트입니다. %2바이트보다 긴 목록은 읽지 않습니다.</translation>
    </message>
</context>
<context>
    <name>SelectItemDlg</name>
    <message>
        <source>Select Overlay Items</source>
        <translation>오버레이 항목 선택</translation>
    </message>
    <message>
        <source>Available items:</source>
        <translation>사용 가능한 항목:</translation>
    </message>
    <message>
        <source>Visible Items (in order):</source>
        <translation>표시할 항목(순서대로):</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>추가 -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- 제거</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>위로 이동</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>아래로 이동</translation>
    </message>
    <message>
        <source>Enter Frame for Relative Time:</source>
        <translation>상대 시간 기준 프레임 입력:</translation>
    </message>
    <message>
        <source>Custom Text:</source>
        <translation>사용자 지정 텍스트:</translation>
    </message>
    <message>
        <source> [Range %1 to %2]:</source>
        <translation> [범위 %1 ~ %2]:</translation>
    </message>
</context>
<context>
    <name>ShowColumnsDialog</name>
    <message>
        <source>Show Columns</source>
        <translation>열 표시</translation>
    </message>
    <message>
        <source>Available columns:</source>
        <translation>사용 가능한 열:</translation>
    </message>
    <message>
        <source>Add -&gt;</source>
        <translation>추가 -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Remove</source>
        <translation>&lt;- 제거</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>Show columns (in order):</source>
        <translation>표시할 열(순서대로):</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>위로 이동</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>아래로 이동</translation>
    </message>
</context>
<context>
    <name>TimeDateDLG</name>
    <message>
        <source>Time And Date</source>
        <translation>시간 및 날짜</translation>
    </message>
    <message>
        <source>Time Zone Settings</source>
        <translation>표준 시간대 설정</translation>
    </message>
    <message>
        <source>Time Zone:</source>
        <translation>표준 시간대:</translation>
    </message>
    <message>
        <source>Has daylight time?</source>
        <translation>일광 절약 시간 있음?</translation>
    </message>
    <message>
        <source>Is daylight time?</source>
        <translation>일광 절약 시간 적용 중?</translation>
    </message>
    <message>
        <source>Has transitions?</source>
        <translation>전환 있음?</translation>
    </message>
    <message>
        <source>NTP Server</source>
        <translation>NTP 서버</translation>
    </message>
    <message>
        <source>Enable NTP</source>
        <translation>NTP 사용</translation>
    </message>
    <message>
        <source>Server URL:</source>
        <translation>서버 URL:</translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation>현재 시간:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Description:&lt;/b&gt; </source>
        <translation>&lt;b&gt;설명:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Country:&lt;/b&gt; </source>
        <translation>&lt;b&gt;국가:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;UTC Offset:&lt;/b&gt; </source>
        <translation>&lt;b&gt;UTC 오프셋:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; none</source>
        <translation>&lt;b&gt;다음 전환:&lt;/b&gt; 없음</translation>
    </message>
    <message>
        <source>&lt;b&gt;Next transition:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;다음 전환:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>The time server name is %1 bytes long in UTF-8; the camera keeps at most %2 bytes.</source>
        <translation>시간 서버 이름이 UTF-8로 %1바이트입니다. 카메라는 최대 %2바이트까지 저장합니다.</translation>
    </message>
    <message>
        <source>The time zone text "%1" is %2 bytes long in UTF-8; the camera keeps at most %3 bytes.</source>
        <translation>표준 시간대 텍스트 "%1"이(가) UTF-8로 %2바이트입니다. 카메라는 최대 %3바이트까지 저장합니다.</translation>
    </message>
    <message>
        <source>%1 %2 is not a time in the time zone %3 (a daylight-saving change skips it, or no zone is selected). Please enter a valid date and time.</source>
        <translation>%1 %2은(는) 표준 시간대 %3에 없는 시간입니다(일광 절약 시간 전환으로 건너뛰거나 시간대가 선택되지 않음). 올바른 날짜와 시간을 입력하십시오.</translation>
    </message>
</context>
<context>
    <name>UdpEndpoint</name>
    <message>
        <source>Unable to set the stream socket receive buffer size which increased the potential for lost messages</source>
        <translation>스트림 소켓 수신 버퍼 크기를 설정할 수 없어 메시지가 손실될 가능성이 높아졌습니다</translation>
    </message>
</context>
<context>
    <name>UpdateStatus</name>
    <message>
        <source>Update Status</source>
        <translation>업데이트 상태</translation>
    </message>
    <message>
        <source>Update Status [%1]</source>
        <translation>업데이트 상태 [%1]</translation>
    </message>
    <message>
        <source>Update Status [local]</source>
        <translation>업데이트 상태 [로컬]</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed (exit status %1).</source>
        <translation>카메라의 업데이트 로그를 따라갈 수 없습니다(종료 상태 %1).</translation>
    </message>
    <message>
        <source>The camera's update log could not be followed: %1</source>
        <translation>카메라의 업데이트 로그를 따라갈 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>UserPreferences</name>
    <message>
        <source>User Preferences</source>
        <translation>사용자 환경 설정</translation>
    </message>
    <message>
        <source>General</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>네트워크</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Enable Statistics</source>
        <translation>통계 사용</translation>
    </message>
    <message>
        <source>Enable Multi-Camera Control</source>
        <translation>멀티카메라 제어 사용</translation>
    </message>
    <message>
        <source>Enable AutoConnect</source>
        <translation>자동 연결 사용</translation>
    </message>
    <message>
        <source>Enable Factory Menu</source>
        <translation>공장 메뉴 사용</translation>
    </message>
    <message>
        <source>Enable Touch Mode</source>
        <translation>터치 모드 사용</translation>
    </message>
    <message>
        <source>Logging Level:</source>
        <translation>로깅 수준:</translation>
    </message>
    <message>
        <source>PuTTY:</source>
        <translation>PuTTY:</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>네트워크 설정</translation>
    </message>
    <message>
        <source>Memory Buffers:</source>
        <translation>메모리 버퍼:</translation>
    </message>
    <message>
        <source>Backoff Threshold:</source>
        <translation>백오프 임계값:</translation>
    </message>
    <message>
        <source>Packet Delay (uSec):</source>
        <translation>패킷 지연(µs):</translation>
    </message>
    <message>
        <source>Network Interface</source>
        <translation>네트워크 인터페이스</translation>
    </message>
    <message>
        <source>Default Credentials</source>
        <translation>기본 자격 증명</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>사용자 이름:</translation>
    </message>
    <message>
        <source>Workgroup:</source>
        <translation>작업 그룹:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>암호:</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>암호 표시</translation>
    </message>
    <message>
        <source>Automatic Check for Updates</source>
        <translation>업데이트 자동 확인</translation>
    </message>
    <message>
        <source>Automatically runs a scheduled check for updates on a time interval basis. The automatic check for updates will be performed at the scheduled date, or the next startup following it.</source>
        <translation>일정한 간격으로 예약된 업데이트 확인을 자동으로 실행합니다. 자동 확인은 예약된 날짜 또는 그 이후 첫 시작 시에 수행됩니다.</translation>
    </message>
    <message>
        <source>Check interval basis:</source>
        <translation>확인 간격:</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>매일</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>매주</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>매월</translation>
    </message>
    <message>
        <source>Next check date:</source>
        <translation>다음 확인 날짜:</translation>
    </message>
    <message>
        <source>Last check date:</source>
        <translation>마지막 확인 날짜:</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>지금 확인</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>대기 중...</translation>
    </message>
    <message>
        <source>Waiting...[%1]</source>
        <translation>대기 중...[%1]</translation>
    </message>
    <message>
        <source>Download Updates</source>
        <translation>업데이트 다운로드</translation>
    </message>
    <message>
        <source>Selvane: None available</source>
        <translation>Selvane: 사용 가능한 항목 없음</translation>
    </message>
    <message>
        <source>JQ/WD: None available</source>
        <translation>JQ/WD: 사용 가능한 항목 없음</translation>
    </message>
    <message>
        <source>PX: None available</source>
        <translation>PX: 사용 가능한 항목 없음</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to update and where you want to save the package. &lt;/p&gt;&lt;p&gt;Press the Download button to retrieve the selected packages.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;업데이트할 항목과 패키지를 저장할 위치를 선택하십시오. &lt;/p&gt;&lt;p&gt;다운로드 버튼을 누르면 선택한 패키지를 가져옵니다.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Package To:</source>
        <translation>패키지 저장 위치:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>다운로드</translation>
    </message>
    <message>
        <source>PuTTY Path</source>
        <translation>PuTTY 경로</translation>
    </message>
    <message>
        <source>Files (*)</source>
        <translation>파일 (*)</translation>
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
        <translation>확인 중...</translation>
    </message>
    <message>
        <source>Check in progress...[%1]</source>
        <translation>확인 중...[%1]</translation>
    </message>
    <message>
        <source>Update check failed [err=%1]</source>
        <translation>업데이트 확인 실패 [err=%1]</translation>
    </message>
    <message>
        <source>Check complete...</source>
        <translation>확인 완료...</translation>
    </message>
    <message>
        <source>Check complete...[%1]</source>
        <translation>확인 완료...[%1]</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>사용 가능한 업데이트 없음</translation>
    </message>
    <message>
        <source>No updates available[%1]</source>
        <translation>사용 가능한 업데이트 없음[%1]</translation>
    </message>
    <message>
        <source>Select a Directory to save the update package</source>
        <translation>업데이트 패키지를 저장할 디렉터리 선택</translation>
    </message>
    <message>
        <source>Required Parameter Missing</source>
        <translation>필수 매개 변수 누락</translation>
    </message>
    <message>
        <source>Where do you want to save the package to?</source>
        <translation>패키지를 어디에 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Overwrite Existing File</source>
        <translation>기존 파일 덮어쓰기</translation>
    </message>
    <message>
        <source>There already exists a file called %1. Overwrite?</source>
        <translation>%1(이)라는 파일이 이미 있습니다. 덮어쓰시겠습니까?</translation>
    </message>
    <message>
        <source>WK/JQ Update</source>
        <translation>WK/JQ 업데이트</translation>
    </message>
    <message>
        <source>Would you like to build the SDCard now?</source>
        <translation>지금 SD 카드를 만드시겠습니까?</translation>
    </message>
    <message>
        <source>Selvane Update</source>
        <translation>Selvane 업데이트</translation>
    </message>
    <message>
        <source>Would you like to start the update now?</source>
        <translation>지금 업데이트를 시작하시겠습니까?</translation>
    </message>
    <message>
        <source>Download of %1 failed [err=%2]</source>
        <translation>%1 다운로드 실패 [err=%2]</translation>
    </message>
</context>
<context>
    <name>WhiteBalDlg</name>
    <message>
        <source>Set Custom White Balance</source>
        <translation>사용자 지정 화이트 밸런스 설정</translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation>히스토그램 표시</translation>
    </message>
</context>
<context>
    <name>WifiConfig</name>
    <message>
        <source>WIFI Configuration</source>
        <translation>Wi-Fi 구성</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>개방</translation>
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
        <translation>애드혹</translation>
    </message>
    <message>
        <source>Security:</source>
        <translation>보안:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>암호:</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>Address Type:</source>
        <translation>주소 유형:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP 주소:</translation>
    </message>
    <message>
        <source>Net Mask:</source>
        <translation>넷마스크:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>게이트웨이:</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>The network name is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>네트워크 이름이 너무 깁니다. 카메라는 최대 %1바이트(UTF-8)까지 받습니다.</translation>
    </message>
    <message>
        <source>The password is too long: the camera takes at most %1 bytes (UTF-8).</source>
        <translation>암호가 너무 깁니다. 카메라는 최대 %1바이트(UTF-8)까지 받습니다.</translation>
    </message>
</context>
<context>
    <name>WifiScan</name>
    <message>
        <source>WIFI Scan Results</source>
        <translation>Wi-Fi 검색 결과</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>WIFI Scanner</source>
        <translation>Wi-Fi 검색기</translation>
    </message>
    <message>
        <source>Unable to perform a WIFI scan at this time.</source>
        <translation>지금은 Wi-Fi 검색을 수행할 수 없습니다.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>개방</translation>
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
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>(ad-hoc)</source>
        <translation>(애드혹)</translation>
    </message>
    <message>
        <source>[no results]</source>
        <translation>[결과 없음]</translation>
    </message>
</context>
<context>
    <name>control_panel</name>
    <message>
        <source>Control Panel - No Camera</source>
        <translation>제어판 - 카메라 없음</translation>
    </message>
    <message>
        <source>Capture Settings</source>
        <translation>캡처 설정</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>녹화 설정</translation>
    </message>
    <message>
        <source>Record Controls</source>
        <translation>녹화 컨트롤</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>디스플레이 설정</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>렌즈 컨트롤</translation>
    </message>
</context>
<context>
    <name>eventFilterDlg</name>
    <message>
        <source>Event Marker Control</source>
        <translation>이벤트 마커 제어</translation>
    </message>
    <message>
        <source>Event Markers Enable</source>
        <translation>이벤트 마커 사용</translation>
    </message>
    <message>
        <source>I/O Graph Display</source>
        <translation>I/O 그래프 표시</translation>
    </message>
    <message>
        <source>Logical Operation</source>
        <translation>논리 연산</translation>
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
        <translation>녹화
시작</translation>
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
        <translation>빨강</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>녹색</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>통계</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>파랑</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>최소:</translation>
    </message>
    <message>
        <source>Peak:</source>
        <translation>피크:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>최대:</translation>
    </message>
    <message>
        <source>Sum:</source>
        <translation>합계:</translation>
    </message>
    <message>
        <source>SumSq:</source>
        <translation>제곱합:</translation>
    </message>
</context>
<context>
    <name>kxLoadCaptureDlg</name>
    <message>
        <source>An error occurred while loading the CAP file.
Check for sensor incompatibility between CAP file and connected camera.</source>
        <translation>CAP 파일을 로드하는 중 오류가 발생했습니다.
CAP 파일과 연결된 카메라의 센서 호환성을 확인하십시오.</translation>
    </message>
    <message>
        <source>The camera refused the write of register 0x%1 (status 0x%2).</source>
        <translation>카메라가 레지스터 0x%1 쓰기를 거부했습니다(상태 0x%2).</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>kxOverlay</name>
    <message>
        <source>Select An Image to Load</source>
        <translation>로드할 이미지 선택</translation>
    </message>
    <message>
        <source>Image File (*.bmp *.jpg *.png *.tif)</source>
        <translation>이미지 파일 (*.bmp *.jpg *.png *.tif)</translation>
    </message>
</context>
<context>
    <name>kxPlainTextEdit</name>
    <message>
        <source>Toggle Bookmark</source>
        <translation>책갈피 전환</translation>
    </message>
    <message>
        <source>Next Bookmark</source>
        <translation>다음 책갈피</translation>
    </message>
    <message>
        <source>Previous Bookmark</source>
        <translation>이전 책갈피</translation>
    </message>
</context>
<context>
    <name>kxProgBar</name>
    <message>
        <source>Progress Bar</source>
        <translation>진행률 표시줄</translation>
    </message>
</context>
<context>
    <name>kxProgressDialog</name>
    <message>
        <source>Transfer Information</source>
        <translation>전송 정보</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>소스:</translation>
    </message>
    <message>
        <source>Waiting to Receive...</source>
        <translation>수신 대기 중...</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>대상:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>저장 유형:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>복사 중</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>로드 중</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>저장 중</translation>
    </message>
</context>
<context>
    <name>kxSelDestDlg</name>
    <message>
        <source>Choose Destination</source>
        <translation>대상 선택</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>대상:</translation>
    </message>
    <message>
        <source>Path...</source>
        <translation>경로...</translation>
    </message>
</context>
<context>
    <name>kxSpanSlider</name>
    <message>
        <source>Trigger Frame</source>
        <translation>트리거 프레임</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>프레임 %1</translation>
    </message>
</context>
<context>
    <name>kxSplineWidget</name>
    <message>
        <source>Cubic</source>
        <translation>3차</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>선형</translation>
    </message>
</context>
<context>
    <name>kxSwitchButton</name>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>끔</translation>
    </message>
    <message>
        <source>On</source>
        <translation>켬</translation>
    </message>
    <message>
        <source>False</source>
        <translation>거짓</translation>
    </message>
    <message>
        <source>True</source>
        <translation>참</translation>
    </message>
</context>
<context>
    <name>kxUserDocDialog</name>
    <message>
        <source>Connection refused to %1</source>
        <translation>%1에 대한 연결이 거부되었습니다</translation>
    </message>
    <message>
        <source>%1 closed the connection.</source>
        <translation>%1이(가) 연결을 닫았습니다.</translation>
    </message>
    <message>
        <source>Host %1 not found.</source>
        <translation>호스트 %1을(를) 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Connection %1 timed out.</source>
        <translation>연결 %1 시간이 초과되었습니다.</translation>
    </message>
    <message>
        <source>%1 operation canceled or closed.</source>
        <translation>%1 작업이 취소되었거나 닫혔습니다.</translation>
    </message>
    <message>
        <source>SSL/TLS handshake failed to %1.</source>
        <translation>%1과(와)의 SSL/TLS 핸드셰이크에 실패했습니다.</translation>
    </message>
    <message>
        <source>Temporary network failure to %1.</source>
        <translation>%1에 대한 일시적인 네트워크 오류입니다.</translation>
    </message>
    <message>
        <source>Connection to %1 was broken or failed to start.</source>
        <translation>%1에 대한 연결이 끊어졌거나 시작하지 못했습니다.</translation>
    </message>
    <message>
        <source>%1 background request not allowed due to platform policy.</source>
        <translation>플랫폼 정책에 따라 %1 백그라운드 요청이 허용되지 않습니다.</translation>
    </message>
    <message>
        <source>Too many redirect errors to %1.</source>
        <translation>%1에 대한 리디렉션 오류가 너무 많습니다.</translation>
    </message>
    <message>
        <source>%1 detected redirect from https to http.</source>
        <translation>%1에서 https에서 http로의 리디렉션이 감지되었습니다.</translation>
    </message>
    <message>
        <source>Unable to download from %1.</source>
        <translation>%1에서 다운로드할 수 없습니다.</translation>
    </message>
    <message>
        <source>Download Camera Documentation Progress</source>
        <translation>카메라 설명서 다운로드 진행률</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>다운로드 진행률</translation>
    </message>
    <message>
        <source>Download Camera Documentation</source>
        <translation>카메라 설명서 다운로드</translation>
    </message>
    <message>
        <source>Available Documentation</source>
        <translation>사용 가능한 설명서</translation>
    </message>
    <message>
        <source>Selvane Manual</source>
        <translation>Selvane 설명서</translation>
    </message>
    <message>
        <source>PX Camera Manual</source>
        <translation>PX 카메라 설명서</translation>
    </message>
    <message>
        <source>PX Quickstart Guide</source>
        <translation>PX 빠른 시작 가이드</translation>
    </message>
    <message>
        <source>JQ Camera Manual</source>
        <translation>JQ 카메라 설명서</translation>
    </message>
    <message>
        <source>JQ Quickstart Guide</source>
        <translation>JQ 빠른 시작 가이드</translation>
    </message>
    <message>
        <source>WD Camera Manual</source>
        <translation>WD 카메라 설명서</translation>
    </message>
    <message>
        <source>WD Quickstart Guide</source>
        <translation>WD 빠른 시작 가이드</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select the items you wish to&lt;br&gt;download and where you want&lt;br&gt;to save them.&lt;/p&gt;&lt;p&gt;Press the Download button to&lt;br&gt; retrieve selected documents.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;다운로드할 항목과&lt;br&gt;저장할 위치를&lt;br&gt;선택하십시오.&lt;/p&gt;&lt;p&gt;다운로드 버튼을 누르면&lt;br&gt; 선택한 문서를 가져옵니다.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Documents To:</source>
        <translation>문서 저장 위치:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>다운로드</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>끝내기</translation>
    </message>
    <message>
        <source>Select A Directory To Save Documents To</source>
        <translation>문서를 저장할 디렉터리 선택</translation>
    </message>
    <message>
        <source>Full Path: </source>
        <translation>전체 경로: </translation>
    </message>
    <message>
        <source>Unable to open %1.</source>
        <translation>%1을(를) 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>%1 파일을 저장할 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>%1 다운로드 중</translation>
    </message>
    <message>
        <source>startHTTPDownload failure for %1.</source>
        <translation>%1에 대한 startHTTPDownload 실패.</translation>
    </message>
    <message>
        <source>httpReadyRead uncovered a null netReply.</source>
        <translation>httpReadyRead에서 null netReply를 발견했습니다.</translation>
    </message>
    <message>
        <source>httpFinished has null netReply.</source>
        <translation>httpFinished에 null netReply가 있습니다.</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>다운로드 실패: %1.</translation>
    </message>
    <message>
        <source>incomplete file</source>
        <translation>불완전한 파일</translation>
    </message>
    <message>
        <source>Download successful.</source>
        <translation>다운로드 성공.</translation>
    </message>
    <message>
        <source>Download cancelled by the user.</source>
        <translation>사용자가 다운로드를 취소했습니다.</translation>
    </message>
    <message>
        <source>Unable to Download Document</source>
        <translation>문서를 다운로드할 수 없음</translation>
    </message>
    <message>
        <source>A network error has occurred.
Unable to download: %1

Http Error Code:%2
Check the log for additional information.</source>
        <translation>네트워크 오류가 발생했습니다.
다운로드할 수 없음: %1

HTTP 오류 코드:%2
자세한 내용은 로그를 확인하십시오.</translation>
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
        <translation>파일(&amp;F)</translation>
    </message>
    <message>
        <source>Recent Videos</source>
        <translation>최근 비디오</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>보기(&amp;V)</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>확대/축소</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>언어(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Camera</source>
        <translation>카메라(&amp;C)</translation>
    </message>
    <message>
        <source>Camera Configuration</source>
        <translation>카메라 구성</translation>
    </message>
    <message>
        <source>MultiCamera</source>
        <translation>멀티카메라</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>창(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Factory</source>
        <translation>공장(&amp;F)</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>스타일</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>도움말(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Open Video File...</source>
        <translation>비디오 파일 열기(&amp;O)...</translation>
    </message>
    <message>
        <source>Open a LR capture from a TvkFormatted drive.</source>
        <translation>Tervik 형식 드라이브에서 LR 캡처를 엽니다.</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open &amp;Tervik Drive...</source>
        <translation>Tervik 드라이브 열기(&amp;T)...</translation>
    </message>
    <message>
        <source>Open Storage &amp;Device...</source>
        <translation>저장 장치 열기(&amp;D)...</translation>
    </message>
    <message>
        <source>&amp;Load Capture...</source>
        <translation>캡처 로드(&amp;L)...</translation>
    </message>
    <message>
        <source>Load a capture file on the camera.</source>
        <translation>캡처 파일을 카메라에 로드합니다.</translation>
    </message>
    <message>
        <source>Ctrl+Shift+L</source>
        <translation>Ctrl+Shift+L</translation>
    </message>
    <message>
        <source>&amp;Save Video File...</source>
        <translation>비디오 파일 저장(&amp;S)...</translation>
    </message>
    <message>
        <source>Save a video stream from the camera.</source>
        <translation>카메라에서 비디오 스트림을 저장합니다.</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Export Video File...</source>
        <translation>비디오 파일 내보내기...</translation>
    </message>
    <message>
        <source>Export videos.</source>
        <translation>비디오를 내보냅니다.</translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation>환경 설정(&amp;E)...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>끝내기(&amp;X)</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>응용 프로그램을 종료합니다</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>목록 지우기</translation>
    </message>
    <message>
        <source>Record Summary</source>
        <translation>녹화 요약</translation>
    </message>
    <message>
        <source>Show or hide the record setting summary information.</source>
        <translation>녹화 설정 요약 정보를 표시하거나 숨깁니다.</translation>
    </message>
    <message>
        <source>Review Controls</source>
        <translation>리뷰 컨트롤</translation>
    </message>
    <message>
        <source>Show or hide the review controls.</source>
        <translation>리뷰 컨트롤을 표시하거나 숨깁니다.</translation>
    </message>
    <message>
        <source>Per Frame &amp;Metadata</source>
        <translation>프레임별 메타데이터(&amp;M)</translation>
    </message>
    <message>
        <source>Show or hide the per-frame metadata.</source>
        <translation>프레임별 메타데이터를 표시하거나 숨깁니다.</translation>
    </message>
    <message>
        <source>E&amp;vent Markers...</source>
        <translation>이벤트 마커(&amp;V)...</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Frame Time as Local</source>
        <translation>프레임 시간을 현지 시간으로</translation>
    </message>
    <message>
        <source>&amp;Histogram...</source>
        <translation>히스토그램(&amp;H)...</translation>
    </message>
    <message>
        <source>Present a RGB histogram from the connected camera.</source>
        <translation>연결된 카메라의 RGB 히스토그램을 표시합니다.</translation>
    </message>
    <message>
        <source>&amp;Aiming Cursor</source>
        <translation>조준 커서(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Info Cursor</source>
        <translation>정보 커서(&amp;I)</translation>
    </message>
    <message>
        <source>Enable the information cursor.</source>
        <translation>정보 커서를 사용합니다.</translation>
    </message>
    <message>
        <source>The information cursor allows you to identify a pixels location and value.</source>
        <translation>정보 커서를 사용하면 픽셀의 위치와 값을 확인할 수 있습니다.</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>왼쪽으로 회전</translation>
    </message>
    <message>
        <source>Rotate Left 90-degrees</source>
        <translation>왼쪽으로 90도 회전</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>오른쪽으로 회전</translation>
    </message>
    <message>
        <source>Rotate Right 90-degrees</source>
        <translation>오른쪽으로 90도 회전</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>to &amp;Window</source>
        <translation>창에 맞춤(&amp;W)</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Ignore aspect ratio.</source>
        <translation>이미지가 카메라 창에 맞도록 확대/축소합니다. 종횡비는 무시합니다.</translation>
    </message>
    <message>
        <source>to F&amp;it</source>
        <translation>화면에 맞춤(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom so the image fits within the camera window. Aspect ratio is maintained.</source>
        <translation>이미지가 카메라 창에 맞도록 확대/축소합니다. 종횡비는 유지됩니다.</translation>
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
        <translation>이미지를 실제 크기로 확대/축소합니다.</translation>
    </message>
    <message>
        <source>I&amp;n</source>
        <translation>확대(&amp;N)</translation>
    </message>
    <message>
        <source>Zoom in on the image.</source>
        <translation>이미지를 확대합니다.</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>&amp;Out</source>
        <translation>축소(&amp;O)</translation>
    </message>
    <message>
        <source>Zoom out of the image.</source>
        <translation>이미지를 축소합니다.</translation>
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
        <translation>응용 프로그램 언어로 영어를 선택합니다.</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Select Japanese as the language for the application.</source>
        <translation>응용 프로그램 언어로 일본어를 선택합니다.</translation>
    </message>
    <message>
        <source>한글어 </source>
        <translation>한글어 </translation>
    </message>
    <message>
        <source>Select Korean as the language for the application.</source>
        <translation>응용 프로그램 언어로 한국어를 선택합니다.</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Select Chinese (Simplified) as the language for the application.</source>
        <translation>응용 프로그램 언어로 중국어(간체)를 선택합니다.</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>Select Chinese (Traditional) as the language for the application.</source>
        <translation>응용 프로그램 언어로 중국어(번체)를 선택합니다.</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Select Russian as the language for the application.</source>
        <translation>응용 프로그램 언어로 러시아어를 선택합니다.</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Select German as the language for the application.</source>
        <translation>응용 프로그램 언어로 독일어를 선택합니다.</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Select Spanish as the language for the application.</source>
        <translation>응용 프로그램 언어로 스페인어를 선택합니다.</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Select French as the language for the application.</source>
        <translation>응용 프로그램 언어로 프랑스어를 선택합니다.</translation>
    </message>
    <message>
        <source>Connect To Camera</source>
        <translation>카메라에 연결</translation>
    </message>
    <message>
        <source>Connect to the selected camera.</source>
        <translation>선택한 카메라에 연결합니다.</translation>
    </message>
    <message>
        <source>&amp;Arm</source>
        <translation>녹화 대기(&amp;A)</translation>
    </message>
    <message>
        <source>Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return to live video.</source>
        <translation>카메라를 녹화 대기 상태로 두어 녹화를 시작하고, 대기를 해제하여 녹화를 중지하며, 트리거를 해제하여 트리거를 취소하고 라이브 영상으로 돌아갑니다.</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Trigger</source>
        <translation>트리거(&amp;T)</translation>
    </message>
    <message>
        <source>Trigger the camera recording will continue until partition finishes.</source>
        <translation>카메라를 트리거합니다. 파티션이 가득 찰 때까지 녹화가 계속됩니다.</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>&amp;Live mode</source>
        <translation>라이브 모드(&amp;L)</translation>
    </message>
    <message>
        <source>Switch the remote app to live view mode.</source>
        <translation>원격 앱을 라이브 보기 모드로 전환합니다.</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>&amp;Review mode</source>
        <translation>리뷰 모드(&amp;R)</translation>
    </message>
    <message>
        <source>Switch the remote app to review mode.</source>
        <translation>원격 앱을 리뷰 모드로 전환합니다.</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Autosave Enable</source>
        <translation>자동 저장 사용</translation>
    </message>
    <message>
        <source>Enable autosave mode.</source>
        <translation>자동 저장 모드를 사용합니다.</translation>
    </message>
    <message>
        <source>Autosave Setup...</source>
        <translation>자동 저장 구성...</translation>
    </message>
    <message>
        <source>&amp;Black Level Calibration...</source>
        <translation>블랙 레벨 보정(&amp;B)...</translation>
    </message>
    <message>
        <source>&amp;Camera Preferences...</source>
        <translation>카메라 환경 설정(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Free Buffer</source>
        <translation>버퍼 해제(&amp;F)</translation>
    </message>
    <message>
        <source>Permanently free the captured video session.</source>
        <translation>캡처한 비디오 세션을 영구적으로 해제합니다.</translation>
    </message>
    <message>
        <source>F&amp;ree All Buffers</source>
        <translation>모든 버퍼 해제(&amp;R)</translation>
    </message>
    <message>
        <source>Permanently free all of the captured video sessions.</source>
        <translation>캡처한 모든 비디오 세션을 영구적으로 해제합니다.</translation>
    </message>
    <message>
        <source>&amp;Truncate Recording</source>
        <translation>녹화 자르기(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Snapshot...</source>
        <translation>스냅샷(&amp;S)...</translation>
    </message>
    <message>
        <source>Take a snapshot and save it on the camera or locally to the PC.</source>
        <translation>스냅샷을 찍어 카메라 또는 PC에 로컬로 저장합니다.</translation>
    </message>
    <message>
        <source>Re&amp;boot</source>
        <translation>재부팅(&amp;B)</translation>
    </message>
    <message>
        <source>Reset (reboot) the camera.</source>
        <translation>카메라를 재설정(재부팅)합니다.</translation>
    </message>
    <message>
        <source>&amp;Power down</source>
        <translation>전원 끄기(&amp;P)</translation>
    </message>
    <message>
        <source>Power down the camera.</source>
        <translation>카메라 전원을 끕니다.</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>업데이트(&amp;U)</translation>
    </message>
    <message>
        <source>Update the firmware on the camera.</source>
        <translation>카메라의 펌웨어를 업데이트합니다.</translation>
    </message>
    <message>
        <source>&amp;Samba...</source>
        <translation>Samba(&amp;S)...</translation>
    </message>
    <message>
        <source>Launch the Samba Web Administrators Toolkit for the camera.</source>
        <translation>카메라용 Samba 웹 관리 도구를 실행합니다.</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>로드(&amp;L)...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>저장(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Factory Reset</source>
        <translation>공장 초기화(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Network...</source>
        <translation>네트워크(&amp;N)...</translation>
    </message>
    <message>
        <source>&amp;Wifi...</source>
        <translation>Wi-Fi(&amp;W)...</translation>
    </message>
    <message>
        <source>&amp;Time/Date...</source>
        <translation>시간/날짜(&amp;T)...</translation>
    </message>
    <message>
        <source>Add To MultiCamera Control</source>
        <translation>멀티카메라 제어에 추가</translation>
    </message>
    <message>
        <source>Connect to the selected camera and add it to the MultiCamera control dock.</source>
        <translation>선택한 카메라에 연결하고 멀티카메라 제어 도크에 추가합니다.</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>Ctrl+Shift+F11</source>
        <translation>Ctrl+Shift+F11</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>닫기(&amp;O)</translation>
    </message>
    <message>
        <source>Close the active window.</source>
        <translation>활성 창을 닫습니다.</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>모두 닫기(&amp;A)</translation>
    </message>
    <message>
        <source>Close all the windows.</source>
        <translation>모든 창을 닫습니다.</translation>
    </message>
    <message>
        <source>Close &amp;All Panels</source>
        <translation>모든 패널 닫기(&amp;A)</translation>
    </message>
    <message>
        <source>Close all of the control panel tabs.</source>
        <translation>모든 제어판 탭을 닫습니다.</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>바둑판식 배열(&amp;T)</translation>
    </message>
    <message>
        <source>Tile the windows.</source>
        <translation>창을 바둑판식으로 배열합니다.</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>계단식 배열(&amp;C)</translation>
    </message>
    <message>
        <source>Cascade the windows.</source>
        <translation>창을 계단식으로 배열합니다.</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>최소화</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>최대화</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>플로팅</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>다음(&amp;X)</translation>
    </message>
    <message>
        <source>Move the focus to the next window.</source>
        <translation>다음 창으로 포커스를 이동합니다.</translation>
    </message>
    <message>
        <source>Ctrl+Tab</source>
        <translation>Ctrl+Tab</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>이전(&amp;V)</translation>
    </message>
    <message>
        <source>Move the focus to the previous window.</source>
        <translation>이전 창으로 포커스를 이동합니다.</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Backtab</source>
        <translation>Ctrl+Shift+Backtab</translation>
    </message>
    <message>
        <source>&amp;Capture Settings</source>
        <translation>캡처 설정(&amp;C)</translation>
    </message>
    <message>
        <source>Open the capture settings tab</source>
        <translation>캡처 설정 탭을 엽니다</translation>
    </message>
    <message>
        <source>&amp;Record Settings</source>
        <translation>녹화 설정(&amp;R)</translation>
    </message>
    <message>
        <source>Open the record settings tab</source>
        <translation>녹화 설정 탭을 엽니다</translation>
    </message>
    <message>
        <source>Record &amp;Controls</source>
        <translation>녹화 컨트롤(&amp;C)</translation>
    </message>
    <message>
        <source>Open the record controls tab</source>
        <translation>녹화 컨트롤 탭을 엽니다</translation>
    </message>
    <message>
        <source>&amp;Display Settings</source>
        <translation>디스플레이 설정(&amp;D)</translation>
    </message>
    <message>
        <source>Open the display settings tab</source>
        <translation>디스플레이 설정 탭을 엽니다</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>렌즈 컨트롤</translation>
    </message>
    <message>
        <source>Factory &amp;black level calibration</source>
        <translation>공장 블랙 레벨 보정(&amp;B)</translation>
    </message>
    <message>
        <source>Perform a factory black level calibration on the camera.</source>
        <translation>카메라에서 공장 블랙 레벨 보정을 수행합니다.</translation>
    </message>
    <message>
        <source>&amp;PRNU calibration</source>
        <translation>PRNU 보정(&amp;P)</translation>
    </message>
    <message>
        <source>Perform a PRNU calibration on the camera.</source>
        <translation>카메라에서 PRNU 보정을 수행합니다.</translation>
    </message>
    <message>
        <source>&amp;Raw histogram</source>
        <translation>원시 히스토그램(&amp;R)</translation>
    </message>
    <message>
        <source>Histograms will be raw instead of RGB.</source>
        <translation>히스토그램을 RGB 대신 원시 데이터로 표시합니다.</translation>
    </message>
    <message>
        <source>&amp;System information</source>
        <translation>시스템 정보(&amp;S)</translation>
    </message>
    <message>
        <source>System information including temperature of the camera.</source>
        <translation>카메라 온도를 포함한 시스템 정보입니다.</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>콘솔 열기</translation>
    </message>
    <message>
        <source>Row &amp;Offset...</source>
        <translation>행 오프셋(&amp;O)...</translation>
    </message>
    <message>
        <source>Set the sensor's row offset (0: automatic).</source>
        <translation>센서의 행 오프셋을 설정합니다(0: 자동).</translation>
    </message>
    <message>
        <source>Sensor &amp;Corrections...</source>
        <translation>센서 보정(&amp;C)...</translation>
    </message>
    <message>
        <source>Set the odd-row gain and the starting row of a playback window.</source>
        <translation>홀수 행의 게인과 재생 창의 시작 행을 설정합니다.</translation>
    </message>
    <message>
        <source>Telemetry...</source>
        <translation>원격 측정...</translation>
    </message>
    <message>
        <source>Fusion Dark</source>
        <translation>Fusion Dark</translation>
    </message>
    <message>
        <source>&amp;Save Logs to SDCard...</source>
        <translation>로그를 SD 카드에 저장(&amp;S)...</translation>
    </message>
    <message>
        <source>Save Camera Log Information.</source>
        <translation>카메라 로그 정보를 저장합니다.</translation>
    </message>
    <message>
        <source>Enable &amp;Teamviewer</source>
        <translation>TeamViewer 사용(&amp;T)</translation>
    </message>
    <message>
        <source>Download Camera Documentation...</source>
        <translation>카메라 설명서 다운로드...</translation>
    </message>
    <message>
        <source>View User Documentation...</source>
        <translation>사용자 설명서 보기...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>정보(&amp;A)</translation>
    </message>
    <message>
        <source>Show the application's About box.</source>
        <translation>응용 프로그램 정보 상자를 표시합니다.</translation>
    </message>
</context>
<context>
    <name>overlay</name>
    <message>
        <source>Select Font</source>
        <translation>글꼴 선택</translation>
    </message>
    <message>
        <source>Select Item...</source>
        <translation>항목 선택...</translation>
    </message>
    <message>
        <source>Select the items to be in the overlay.</source>
        <translation>오버레이에 표시할 항목을 선택합니다.</translation>
    </message>
    <message>
        <source>Pin To Top Border</source>
        <translation>위쪽 테두리에 고정</translation>
    </message>
    <message>
        <source>Pin the overlay to the top border of the image.</source>
        <translation>오버레이를 이미지 위쪽 테두리에 고정합니다.</translation>
    </message>
    <message>
        <source>Pin To Bottom Border</source>
        <translation>아래쪽 테두리에 고정</translation>
    </message>
    <message>
        <source>Pin the overlay to the bottom border of the image.</source>
        <translation>오버레이를 이미지 아래쪽 테두리에 고정합니다.</translation>
    </message>
    <message>
        <source>Overlay Background Color...</source>
        <translation>오버레이 배경색...</translation>
    </message>
    <message>
        <source>Select a background color for the overlay.</source>
        <translation>오버레이의 배경색을 선택합니다.</translation>
    </message>
    <message>
        <source>Overlay Image...</source>
        <translation>오버레이 이미지...</translation>
    </message>
    <message>
        <source>Select a background image for the overlay.</source>
        <translation>오버레이의 배경 이미지를 선택합니다.</translation>
    </message>
    <message>
        <source>Delete Overlay Image...</source>
        <translation>오버레이 이미지 삭제...</translation>
    </message>
    <message>
        <source>Remove the background image from the overlay.</source>
        <translation>오버레이에서 배경 이미지를 제거합니다.</translation>
    </message>
    <message>
        <source>Change Item Font...</source>
        <translation>항목 글꼴 변경...</translation>
    </message>
    <message>
        <source>Select a different font for the items.</source>
        <translation>항목에 다른 글꼴을 선택합니다.</translation>
    </message>
    <message>
        <source>Item Text Color...</source>
        <translation>항목 텍스트 색...</translation>
    </message>
    <message>
        <source>Select a text color for the items.</source>
        <translation>항목의 텍스트 색을 선택합니다.</translation>
    </message>
    <message>
        <source>Outline Text</source>
        <translation>윤곽선 텍스트</translation>
    </message>
    <message>
        <source>Draw an outine around each text character.</source>
        <translation>각 문자 주위에 윤곽선을 그립니다.</translation>
    </message>
    <message>
        <source>Delete Overlay</source>
        <translation>오버레이 삭제</translation>
    </message>
    <message>
        <source>Remove the overlay object from the image.</source>
        <translation>이미지에서 오버레이 개체를 제거합니다.</translation>
    </message>
    <message>
        <source>&lt;add items&gt;</source>
        <translation>&lt;항목 추가&gt;</translation>
    </message>
    <message>
        <source>Select Background Color</source>
        <translation>배경색 선택</translation>
    </message>
    <message>
        <source>Select Text Color</source>
        <translation>텍스트 색 선택</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>프레임</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>Bit Selection</source>
        <translation>비트 선택</translation>
    </message>
    <message>
        <source>Custom Text</source>
        <translation>사용자 지정 텍스트</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>지속 시간</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>이벤트</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>노출</translation>
    </message>
    <message>
        <source>Frame Count</source>
        <translation>프레임 수</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>프레임 속도</translation>
    </message>
    <message>
        <source>Analog Gain</source>
        <translation>아날로그 게인</translation>
    </message>
    <message>
        <source>Camera MAC</source>
        <translation>카메라 MAC</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>제조업체</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>모델</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Frame (rel)</source>
        <translation>프레임(상대)</translation>
    </message>
    <message>
        <source>Time (Trel)</source>
        <translation>시간(Trel)</translation>
    </message>
    <message>
        <source>Time (Frel)</source>
        <translation>시간(Frel)</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>ROI</translation>
    </message>
    <message>
        <source>Bin/subsample</source>
        <translation>비닝/서브샘플링</translation>
    </message>
    <message>
        <source>Time (SMPTE)</source>
        <translation>시간(SMPTE)</translation>
    </message>
    <message>
        <source>Sync Source</source>
        <translation>동기 소스</translation>
    </message>
    <message>
        <source>Time0 Offset</source>
        <translation>Time0 오프셋</translation>
    </message>
    <message>
        <source>Time Source</source>
        <translation>시간 소스</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>트리거</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>VT Flags</source>
        <translation>VT 플래그</translation>
    </message>
    <message>
        <source>VT Change</source>
        <translation>VT 변경</translation>
    </message>
    <message>
        <source>&lt;unknown&gt;</source>
        <translation>&lt;알 수 없음&gt;</translation>
    </message>
    <message>
        <source>Enter Relative Frame for Time Zero</source>
        <translation>시간 0에 대한 상대 프레임 입력</translation>
    </message>
    <message>
        <source>Low 8</source>
        <translation>하위 8</translation>
    </message>
    <message>
        <source>Middle 8</source>
        <translation>중간 8</translation>
    </message>
    <message>
        <source>Upper 8</source>
        <translation>상위 8</translation>
    </message>
    <message>
        <source>Full 10</source>
        <translation>전체 10</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>표준</translation>
    </message>
    <message>
        <source>2X Binning</source>
        <translation>2X 비닝</translation>
    </message>
    <message>
        <source>4X Binning</source>
        <translation>4X 비닝</translation>
    </message>
    <message>
        <source>2X Subsampling</source>
        <translation>2X 서브샘플링</translation>
    </message>
    <message>
        <source>2X Bin &amp; 2X Sub</source>
        <translation>2X 비닝 &amp; 2X 서브</translation>
    </message>
    <message>
        <source>4X Subsampling</source>
        <translation>4X 서브샘플링</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
</context>
</TS>