<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>Render</name>
    <message>
        <source>Try morvalin-render --help</source>
        <translation>Nápovědu vypíše morvalin-render --help</translation>
    </message>
    <message>
        <source>cannot create the output folder: %1</source>
        <translation>výstupní složku nelze vytvořit: %1</translation>
    </message>
    <message>
        <source>given twice</source>
        <translation>zadán dvakrát</translation>
    </message>
    <message>
        <source>its pictures would take the names of those of %1 (%2-…)</source>
        <translation>jeho obrázky by dostaly stejné názvy jako obrázky souboru %1 (%2-…)</translation>
    </message>
    <message>
        <source>the table has no cut direction %1° (its directions below 180°: %2)</source>
        <translation>tabulka nemá směr řezu %1° (její směry pod 180°: %2)</translation>
    </message>
    <message>
        <source>%1 exists; --force replaces it</source>
        <translation>%1 už existuje; --force ho nahradí</translation>
    </message>
    <message>
        <source>the table has nothing to draw</source>
        <translation>v tabulce není co kreslit</translation>
    </message>
    <message>
        <source>the rendering process was killed by signal %1 while drawing this file</source>
        <translation>kreslicí proces byl při kreslení tohoto souboru ukončen signálem %1</translation>
    </message>
    <message>
        <source>the rendering process ended with status %1 while drawing this file</source>
        <translation>kreslicí proces skončil při kreslení tohoto souboru se stavem %1</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nedostatek paměti</translation>
    </message>
    <message>
        <source>no rendering process could be started</source>
        <translation>nepodařilo se spustit žádný kreslicí proces</translation>
    </message>
</context>
</TS>
