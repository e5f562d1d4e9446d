REM q734 線長集計→EXCEL（レイヤ・線色・線種・線幅別）
REM #jww
REM #cd
REM #bz
REM #zw
REM #gn
REM #hc 線長を集計する図形を範囲選択して下さい
REM #e
q734.exe
