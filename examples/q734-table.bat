REM q734 線長集計→図面に表（位置を指示）
REM #jww
REM #cd
REM #h1
REM #hc 線長を集計する図形を範囲選択して下さい
REM #g1
REM #0 集計表の書込位置（表左上）を指示して下さい
REM #bz
REM #zw
REM #gn
REM #e
q734.exe /0
