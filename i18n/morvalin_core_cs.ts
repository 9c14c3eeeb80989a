<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ" sourcelanguage="cs_CZ">
<context>
    <name>JpegEncoder</name>
    <message numerus="yes">
        <source>Rozlišení %1 bodů na palec se do souboru JPEG nevejde (jen 1 až 65535)</source>
        <translation>
            <numerusform>Rozlišení %1 bod na palec se do souboru JPEG nevejde (jen 1 až 65535)</numerusform>
            <numerusform>Rozlišení %1 body na palec se do souboru JPEG nevejde (jen 1 až 65535)</numerusform>
            <numerusform>Rozlišení %1 bodů na palec se do souboru JPEG nevejde (jen 1 až 65535)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MeasurementFile</name>
    <message numerus="yes">
        <source>%n buněk dopočteno interpolací</source>
        <translation>
            <numerusform>%n buňka dopočtena interpolací</numerusform>
            <numerusform>%n buňky dopočteny interpolací</numerusform>
            <numerusform>%n buněk dopočteno interpolací</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PictureFiles</name>
    <message numerus="yes">
        <source>Rozlišení %1 bodů na palec nelze zapsat: musí být 1 až 65535</source>
        <translation>
            <numerusform>Rozlišení %1 bod na palec nelze zapsat: musí být 1 až 65535</numerusform>
            <numerusform>Rozlišení %1 body na palec nelze zapsat: musí být 1 až 65535</numerusform>
            <numerusform>Rozlišení %1 bodů na palec nelze zapsat: musí být 1 až 65535</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TableFile</name>
    <message numerus="yes">
        <source>%n buněk</source>
        <translation>
            <numerusform>%n buňka</numerusform>
            <numerusform>%n buňky</numerusform>
            <numerusform>%n buněk</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n směrů</source>
        <translation>
            <numerusform>%n směr</numerusform>
            <numerusform>%n směry</numerusform>
            <numerusform>%n směrů</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 ze %n směrů</source>
        <translation>
            <numerusform>%1 ze %n směru</numerusform>
            <numerusform>%1 ze %n směrů</numerusform>
            <numerusform>%1 ze %n směrů</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 z %n směrů</source>
        <translation>
            <numerusform>%1 z %n směru</numerusform>
            <numerusform>%1 z %n směrů</numerusform>
            <numerusform>%1 z %n směrů</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 ze %n úhlů</source>
        <translation>
            <numerusform>%1 ze %n úhlu</numerusform>
            <numerusform>%1 ze %n úhlů</numerusform>
            <numerusform>%1 ze %n úhlů</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 z %n úhlů</source>
        <translation>
            <numerusform>%1 z %n úhlu</numerusform>
            <numerusform>%1 z %n úhlů</numerusform>
            <numerusform>%1 z %n úhlů</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Validation</name>
    <message numerus="yes">
        <source>Do tabulky se nevešlo %n buněk</source>
        <translation>
            <numerusform>Do tabulky se nevešla %n buňka</numerusform>
            <numerusform>Do tabulky se nevešly %n buňky</numerusform>
            <numerusform>Do tabulky se nevešlo %n buněk</numerusform>
        </translation>
    </message>
</context>
</TS>
