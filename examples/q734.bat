REM q734 線長集計→EXCEL（レイヤ・線色・線種・線幅別）
REM #jww
REM #cd
REM #h1
REM #hc 線長を集計する図形を範囲選択して下さい
REM #g1
REM #bz
REM #zw
REM #gn
REM #e
q734.exe
