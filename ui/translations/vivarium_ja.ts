<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>BoardDescription</name>
    <message>
        <source>No live cells</source>
        <translation>生きているセルはありません</translation>
    </message>
    <message>
        <source>1 live cell</source>
        <translation>生きているセルは 1 個</translation>
    </message>
    <message>
        <source>%1 live cells</source>
        <translation>生きているセルは %1 個</translation>
    </message>
    <message>
        <source>; edited with the mouse</source>
        <translation>。マウスで編集します</translation>
    </message>
</context>
<context>
    <name>SpokenWords</name>
    <message>
        <source>Running; stops the run</source>
        <translation>実行中。実行を止めます</translation>
    </message>
    <message>
        <source>Stopped; starts the run</source>
        <translation>停止中。実行を始めます</translation>
    </message>
    <message>
        <source>Magnified board; shows the whole field</source>
        <translation>拡大表示中。フィールド全体を表示します</translation>
    </message>
    <message>
        <source>Whole field; magnifies the board</source>
        <translation>全体表示中。盤面を拡大します</translation>
    </message>
    <message>
        <source>Clears the field and the count</source>
        <translation>フィールドとカウントを消去します</translation>
    </message>
    <message>
        <source>Holds the board, which is edited with the mouse</source>
        <translation>盤面の枠。盤面はマウスで編集します</translation>
    </message>
</context>
</TS>
