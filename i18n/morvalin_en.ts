<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="cs_CZ">
<context>
    <name>AboutBox</name>
    <message>
        <source>Hodnoty změřené nad horní polokoulí jako barevný 3D graf a polární diagram svislého řezu.</source>
        <translation>Values measured over the upper hemisphere as a coloured 3D graph and a polar diagram of a vertical section.</translation>
    </message>
    <message>
        <source>Šíří se pod licencí MIT (soubor LICENSE).</source>
        <translation>Distributed under the MIT licence (file LICENSE).</translation>
    </message>
    <message>
        <source>Používá knihovny:</source>
        <translation>Built with:</translation>
    </message>
    <message>
        <source>O programu Morvalin</source>
        <translation>About Morvalin</translation>
    </message>
    <message>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Nápověda chybí: program byl sestaven bez ní (%1).</source>
        <translation>The help is missing: the program was built without it (%1).</translation>
    </message>
    <message>
        <source>Použití: morvalin [SOUBOR]</source>
        <translation>Usage: morvalin [FILE]</translation>
    </message>
    <message>
        <source>Otevře okno programu Morvalin. SOUBOR se otevře hned při startu:</source>
        <translation>Opens the Morvalin window. FILE is opened at start:</translation>
    </message>
    <message>
        <source>tabulka (.csv), soubor EULUMDAT (.ldt) nebo IES (.ies).</source>
        <translation>a table (.csv), an EULUMDAT file (.ldt) or an IES file (.ies).</translation>
    </message>
    <message>
        <source>Volby:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>vypíše tuto nápovědu a skončí</source>
        <translation>print this help and exit</translation>
    </message>
    <message>
        <source>vypíše verzi programu a skončí</source>
        <translation>print the program version and exit</translation>
    </message>
    <message>
        <source>neznámá volba „%1“</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>Zkuste morvalin --help</source>
        <translation>Try morvalin --help</translation>
    </message>
    <message>
        <source>Obrázky bez okna a bez displeje kreslí morvalin-render</source>
        <translation>Pictures without a window or a display are drawn by morvalin-render</translation>
    </message>
    <message>
        <source>(viz morvalin-render --help).</source>
        <translation>(see morvalin-render --help).</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Složka %1 neexistuje.</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <source>Soubor %1 nelze zapsat: soubor nebo jeho složka je jen pro čtení.</source>
        <translation>The file %1 cannot be written: the file or its folder is read-only.</translation>
    </message>
    <message>
        <source>Soubor %1 už existuje.
Chcete ho nahradit?</source>
        <translation>The file %1 already exists.
Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>morvalin::DataPage</name>
    <message>
        <source>Zadejte data měření</source>
        <translation>Enter the measured data</translation>
    </message>
    <message>
        <source>Vyjmout</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Kopírovat</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Vložit</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Smazat</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Vybrat vše</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Vkládaný blok má hodnoty ve směrech po %1° a v úhlech po %2°, které tabulka s nynějšími kroky nezobrazí.</source>
        <translation>The pasted block holds values at directions every %1° and angles every %2°, which the table does not show with its current steps.</translation>
    </message>
    <message>
        <source>Přepnout tabulku na tyto kroky, aby se žádná hodnota neztratila?</source>
        <translation>Switch the table to these steps so that no value is lost?</translation>
    </message>
    <message>
        <source>Přepnout kroky</source>
        <translation>Switch steps</translation>
    </message>
    <message>
        <source>Vložit bez nich</source>
        <translation>Paste without them</translation>
    </message>
    <message>
        <source>Krok ve &amp;vodorovné rovině:</source>
        <translation>&amp;Horizontal step:</translation>
    </message>
    <message>
        <source>Krok ve &amp;svislé rovině:</source>
        <translation>&amp;Vertical step:</translation>
    </message>
    <message>
        <source>Veličina a jednotka hodnot v tabulce:</source>
        <translation>Quantity and unit of the table&apos;s values:</translation>
    </message>
</context>
<context>
    <name>morvalin::ExportDialog</name>
    <message>
        <source>Export obrázků</source>
        <translation>Export pictures</translation>
    </message>
    <message>
        <source>3D graf</source>
        <translation>3D graph</translation>
    </message>
    <message>
        <source>Svislý řez</source>
        <translation>Vertical section</translation>
    </message>
    <message>
        <source>Oba obrázky</source>
        <translation>Both pictures</translation>
    </message>
    <message>
        <source>Obrázek:</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>Formát:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Šířka 3D grafu (px):</source>
        <translation>Width of the 3D graph (px):</translation>
    </message>
    <message>
        <source>Strana řezu (px):</source>
        <translation>Side of the section (px):</translation>
    </message>
    <message>
        <source>Rozlišení (dpi):</source>
        <translation>Resolution (dpi):</translation>
    </message>
    <message>
        <source>Exportovat…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>morvalin::GlAvailability</name>
    <message>
        <source>Morvalin potřebuje OpenGL, ale na tomto displeji nelze vytvořit kontext OpenGL. Nainstalujte ovladač OpenGL (například Mesa) nebo program spusťte na jiném displeji.</source>
        <translation>Morvalin needs OpenGL, but no OpenGL context can be created on this display. Install an OpenGL driver (Mesa, for example) or start the program on another display.</translation>
    </message>
</context>
<context>
    <name>morvalin::GraphView</name>
    <message>
        <source>OpenGL tu není k dispozici</source>
        <translation>OpenGL is not available here</translation>
    </message>
</context>
<context>
    <name>morvalin::MainWindow</name>
    <message>
        <source>Tabulka %1 obsahuje neuložené změny.</source>
        <translation>The table %1 has unsaved changes.</translation>
    </message>
    <message>
        <source>Chcete je uložit?</source>
        <translation>Do you want to save them?</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Zahodit</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Obnovit</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Tabulky a fotometrické soubory (*.csv *.ldt *.ies);;Tabulky CSV (*.csv);;EULUMDAT (*.ldt);;IES (*.ies)</source>
        <translation>Tables and photometric files (*.csv *.ldt *.ies);;CSV tables (*.csv);;EULUMDAT (*.ldt);;IES (*.ies)</translation>
    </message>
    <message>
        <source>Tabulky CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>Morvalin se minule neukončil správně.</source>
        <translation>Morvalin did not close properly.</translation>
    </message>
    <message>
        <source>Obnovit neuložené změny tabulky %1?</source>
        <translation>Restore the unsaved changes to %1?</translation>
    </message>
    <message>
        <source>Soubor tabulky %1 se na disku změnil: zapsalo ho jiné okno nebo jiný program.</source>
        <translation>The table file %1 changed on disk: another window or program wrote it.</translation>
    </message>
    <message>
        <source>Uložením se jeho nový obsah přepíše. Co chcete udělat?</source>
        <translation>Saving would overwrite its new content. What do you want to do?</translation>
    </message>
    <message>
        <source>Tabulka v tomto okně se od něj liší. Co chcete udělat?</source>
        <translation>The table in this window differs from it. What do you want to do?</translation>
    </message>
    <message>
        <source>Načíst soubor znovu</source>
        <translation>Reload the file</translation>
    </message>
    <message>
        <source>Přepsat ho</source>
        <translation>Overwrite it</translation>
    </message>
    <message>
        <source>Uložit jako…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>Zatím nic</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation>&amp;Data</translation>
    </message>
    <message>
        <source>&amp;Obrázky</source>
        <translation>&amp;Pictures</translation>
    </message>
    <message>
        <source>Hodnoty, které nynější kroky nezobrazují: %1 (ukážou je kroky %2). Soubor drží jen nynější kroky, tyto hodnoty v něm nebudou.</source>
        <translation>Values the current steps do not show: %1 (steps of %2 show them). The file holds the current steps only; these values will not be in it.</translation>
    </message>
    <message>
        <source>Uložit tabulku bez nich?</source>
        <translation>Save the table without them?</translation>
    </message>
    <message>
        <source>Uložit bez nich</source>
        <translation>Save without them</translation>
    </message>
    <message>
        <source>Zpět k tabulce</source>
        <translation>Back to the table</translation>
    </message>
    <message>
        <source>Výs&amp;ledky</source>
        <translation>&amp;Results</translation>
    </message>
</context>
<context>
    <name>morvalin::MeasurementGrid</name>
    <message>
        <source>Hodnota dopočtena interpolací</source>
        <translation>Value computed by interpolation</translation>
    </message>
    <message>
        <source>Smazání</source>
        <translation>Deletion</translation>
    </message>
    <message>
        <source>Vyjmutí</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Vložení</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Tabulka měření</source>
        <translation>Measurement table</translation>
    </message>
    <message>
        <source>Směr %1, úhel %2</source>
        <translation>Direction %1, angle %2</translation>
    </message>
</context>
<context>
    <name>morvalin::PictureExport</name>
    <message>
        <source>Exportovat obrázky…</source>
        <translation>Export pictures…</translation>
    </message>
    <message>
        <source>Zpráva PDF…</source>
        <translation>PDF report…</translation>
    </message>
    <message>
        <source>Na obrázcích</source>
        <translation>On the pictures</translation>
    </message>
    <message>
        <source>Stupnice</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Kružnice s hodnotami, paprsky s úhly a směry obou polovin řezu</source>
        <translation>Value rings, angle spokes and the directions of both halves of the section</translation>
    </message>
    <message>
        <source>Směry</source>
        <translation>Directions</translation>
    </message>
    <message>
        <source>Směry 0°, 90°, 180° a 270° na okraji 3D grafu</source>
        <translation>Directions 0°, 90°, 180° and 270° at the edge of the 3D graph</translation>
    </message>
    <message>
        <source>Barvy podle úhlu od zenitu</source>
        <translation>Colours by angle from the zenith</translation>
    </message>
    <message>
        <source>Barvy podle hodnot</source>
        <translation>Colours by value</translation>
    </message>
    <message>
        <source>Bez názvu</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>morvalin::PicturesPage</name>
    <message>
        <source>3D graf</source>
        <translation>3D graph</translation>
    </message>
    <message>
        <source>Směr %1°, úhel %2°: %3</source>
        <translation>Direction %1°, angle %2°: %3</translation>
    </message>
    <message>
        <source>Svislý řez</source>
        <translation>Vertical section</translation>
    </message>
    <message>
        <source>Svislý řez ve &amp;směru </source>
        <translation>Vertical section in direc&amp;tion </translation>
    </message>
    <message>
        <source>Zobrazovat &amp;rovinu řezu na 3D grafu</source>
        <translation>S&amp;how the section plane on the 3D graph</translation>
    </message>
    <message>
        <source>Uložit 3D &amp;graf</source>
        <translation>Save 3D &amp;graph</translation>
    </message>
    <message>
        <source>Uložit ř&amp;ez</source>
        <translation>Save s&amp;ection</translation>
    </message>
</context>
<context>
    <name>morvalin::ResultsPage</name>
    <message>
        <source>&amp;Veličina a jednotka…</source>
        <translation>&amp;Quantity and unit…</translation>
    </message>
    <message>
        <source>&amp;Kopírovat</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Údaj</source>
        <translation>Figure</translation>
    </message>
    <message>
        <source>Hodnota</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Jednotka</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Kde</source>
        <translation>Where</translation>
    </message>
    <message>
        <source>Směr</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Nejbližší standardní obloha CIE</source>
        <translation>Nearest CIE standard sky</translation>
    </message>
    <message>
        <source>Vý&amp;ška slunce:</source>
        <translation>Sun &amp;altitude:</translation>
    </message>
    <message>
        <source>&amp;Směr slunce:</source>
        <translation>Sun d&amp;irection:</translation>
    </message>
    <message>
        <source>&amp;Navrhnout z nejjasnějšího místa</source>
        <translation>Propo&amp;se from the brightest place</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Popis</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Odchylka RMS</source>
        <translation>RMS deviation</translation>
    </message>
    <message>
        <source>Veličina: %1</source>
        <translation>Quantity: %1</translation>
    </message>
    <message>
        <source>Tabulka se zatím nedá sečíst: %1</source>
        <translation>The table cannot be summed yet: %1</translation>
    </message>
    <message>
        <source>%1 α, %2</source>
        <translation>%1 α, %2</translation>
    </message>
    <message>
        <source>Nejblíže je typ %1 (%2), odchylka %3 %.</source>
        <translation>Nearest is type %1 (%2), deviation %3 %.</translation>
    </message>
    <message>
        <source>Slunce	výška %1, směr %2
</source>
        <translation>Sun	altitude %1, direction %2
</translation>
    </message>
    <message>
        <source>Nejbližší obloha CIE	typ %1	%2
</source>
        <translation>Nearest CIE sky	type %1	%2
</translation>
    </message>
    <message>
        <source>Odchylka RMS od oblohy CIE typu %1	%2	%
</source>
        <translation>RMS deviation from CIE sky type %1	%2	%
</translation>
    </message>
    <message>
        <source>Souhrn přes polokouli</source>
        <translation>Summary over the hemisphere</translation>
    </message>
    <message>
        <source>Svislé roviny podle směru</source>
        <translation>Vertical planes by direction</translation>
    </message>
    <message>
        <source>Odchylky od oblohy CIE</source>
        <translation>Deviations from the CIE skies</translation>
    </message>
</context>
<context>
    <name>morvalin::SkyDialog</name>
    <message>
        <source>Nová tabulka z oblohy CIE</source>
        <translation>New table from a CIE standard sky</translation>
    </message>
    <message>
        <source>&amp;Typ oblohy:</source>
        <translation>Sky &amp;type:</translation>
    </message>
    <message>
        <source>&amp;Výška slunce nad obzorem:</source>
        <translation>Sun &amp;altitude above the horizon:</translation>
    </message>
    <message>
        <source>&amp;Směr slunce:</source>
        <translation>Sun &amp;direction:</translation>
    </message>
    <message>
        <source>&amp;Jas zenitu:</source>
        <translation>&amp;Zenith luminance:</translation>
    </message>
    <message>
        <source>Tabulka se vyplní v nynějších krocích hodnotami jasu v bodech mřížky.</source>
        <translation>The table is filled at the current steps with the luminance at the grid&apos;s points.</translation>
    </message>
</context>
<context>
    <name>morvalin::TableFiles</name>
    <message>
        <source>Nová tabulka</source>
        <translation>New table</translation>
    </message>
    <message>
        <source>Otevřít…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Uložit jako…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>„Bez názvu“</source>
        <translation>“Untitled”</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Bez názvu</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>%1 – Morvalin</source>
        <translation>%1 – Morvalin</translation>
    </message>
    <message>
        <source>tabulka.csv</source>
        <translation>table.csv</translation>
    </message>
    <message>
        <source>Tabulku nelze uložit do souboru %1: tabulky se ukládají jen jako CSV</source>
        <translation>The table cannot be saved to the file %1: tables are saved as CSV only</translation>
    </message>
    <message>
        <source>Nedávno otevřené</source>
        <translation>Open recent</translation>
    </message>
    <message>
        <source>Neuložené změny se teď nezálohují pro případ pádu programu: %1. Zkouším to znovu.</source>
        <translation>Unsaved changes are not being kept in case of a crash: %1. Trying again.</translation>
    </message>
    <message>
        <source>%1°&#xa0;×&#xa0;%2°</source>
        <translation>%1°&#xa0;×&#xa0;%2°</translation>
    </message>
    <message>
        <source>Nová tabulka z oblohy CIE…</source>
        <translation>New table from a CIE standard sky…</translation>
    </message>
    <message>
        <source>Obloha CIE typu %1, slunce ve směru %2° a výšce %3°, jas zenitu %4 cd/m²</source>
        <translation>CIE sky type %1, sun in direction %2° at altitude %3°, zenith luminance %4 cd/m²</translation>
    </message>
</context>
<context>
    <name>morvalin::WindowMenu</name>
    <message>
        <source>Zpět</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Znovu</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Jazyk</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>O programu…</source>
        <translation>About Morvalin…</translation>
    </message>
    <message>
        <source>Ukončit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Veličina a jednotka…</source>
        <translation>Quantity and unit…</translation>
    </message>
</context>
</TS>
