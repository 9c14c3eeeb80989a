<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs_CZ">
<context>
    <name>CieSky</name>
    <message>
        <source>Výška slunce musí být od 0° do 90°</source>
        <translation>The sun&apos;s altitude must be from 0° to 90°</translation>
    </message>
    <message>
        <source>Směr slunce musí být číslo</source>
        <translation>The sun&apos;s direction must be a number</translation>
    </message>
    <message>
        <source>Typ oblohy CIE musí být od 1 do 15</source>
        <translation>The CIE sky type must be from 1 to 15</translation>
    </message>
    <message>
        <source>Jas zenitu musí být číslo větší než nula</source>
        <translation>The zenith luminance must be a number greater than zero</translation>
    </message>
    <message>
        <source>Kroky %1°/%2° tabulka nenabízí</source>
        <translation>The table does not offer the steps %1°/%2°</translation>
    </message>
    <message>
        <source>zataženo, strmá gradace, azimutálně rovnoměrná</source>
        <translation>overcast, steep gradation, azimuthal uniformity</translation>
    </message>
    <message>
        <source>zataženo, strmá gradace, mírné zjasnění ke slunci</source>
        <translation>overcast, steep gradation, slight brightening towards the sun</translation>
    </message>
    <message>
        <source>zataženo, mírná gradace, azimutálně rovnoměrná</source>
        <translation>overcast, moderate gradation, azimuthal uniformity</translation>
    </message>
    <message>
        <source>zataženo, mírná gradace, mírné zjasnění ke slunci</source>
        <translation>overcast, moderate gradation, slight brightening towards the sun</translation>
    </message>
    <message>
        <source>obloha rovnoměrného jasu</source>
        <translation>sky of uniform luminance</translation>
    </message>
    <message>
        <source>polojasno, bez gradace k zenitu, mírné zjasnění ke slunci</source>
        <translation>partly cloudy, no gradation towards the zenith, slight brightening towards the sun</translation>
    </message>
    <message>
        <source>polojasno, bez gradace k zenitu, jasnější okolí slunce</source>
        <translation>partly cloudy, no gradation towards the zenith, brighter circumsolar region</translation>
    </message>
    <message>
        <source>polojasno, bez gradace k zenitu, zřetelná sluneční koróna</source>
        <translation>partly cloudy, no gradation towards the zenith, distinct solar corona</translation>
    </message>
    <message>
        <source>polojasno, zastřené slunce</source>
        <translation>partly cloudy, obscured sun</translation>
    </message>
    <message>
        <source>polojasno, jasnější okolí slunce</source>
        <translation>partly cloudy, brighter circumsolar region</translation>
    </message>
    <message>
        <source>bělomodrá obloha se zřetelnou sluneční korónou</source>
        <translation>white-blue sky with distinct solar corona</translation>
    </message>
    <message>
        <source>jasná obloha CIE, nízký zákal</source>
        <translation>CIE standard clear sky, low luminance turbidity</translation>
    </message>
    <message>
        <source>jasná obloha CIE, znečištěné ovzduší</source>
        <translation>CIE standard clear sky, polluted atmosphere</translation>
    </message>
    <message>
        <source>bezoblačná zakalená obloha se širokou sluneční korónou</source>
        <translation>cloudless turbid sky with broad solar corona</translation>
    </message>
    <message>
        <source>bělomodrá zakalená obloha se širokou sluneční korónou</source>
        <translation>white-blue turbid sky with broad solar corona</translation>
    </message>
</context>
<context>
    <name>CutDiagram</name>
    <message>
        <source>Zenit</source>
        <translation>Zenith</translation>
    </message>
</context>
<context>
    <name>DecimalMark</name>
    <message>
        <source>,</source>
        <comment>desetinná čárka, jíž program ukazuje čísla z tabulky</comment>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>Eulumdat</name>
    <message>
        <source>%1 č. %2</source>
        <translation>%1 no. %2</translation>
    </message>
    <message>
        <source>svítivost pro C %1, γ %2</source>
        <translation>intensity for C %1, γ %2</translation>
    </message>
    <message>
        <source>soubor je prázdný.</source>
        <translation>the file is empty.</translation>
    </message>
    <message>
        <source>symetrie</source>
        <translation>symmetry</translation>
    </message>
    <message>
        <source>počet rovin C</source>
        <translation>number of C planes</translation>
    </message>
    <message>
        <source>počet úhlů γ</source>
        <translation>number of γ angles</translation>
    </message>
    <message>
        <source>počet sad světelných zdrojů</source>
        <translation>number of lamp sets</translation>
    </message>
    <message>
        <source>úhel roviny C</source>
        <translation>C plane angle</translation>
    </message>
    <message>
        <source>úhel γ</source>
        <translation>γ angle</translation>
    </message>
    <message>
        <source>bez symetrie</source>
        <translation>no symmetry</translation>
    </message>
    <message>
        <source>zbytek hlavičky</source>
        <translation>rest of the header</translation>
    </message>
    <message>
        <source>%1 rovin C × %2 úhlů γ je přes %3 svítivostí, tolik jich program nepřečte.</source>
        <translation>%1 C planes × %2 γ angles is over %3 intensities, more than the program reads.</translation>
    </message>
    <message>
        <source>údaj sady světelných zdrojů č. %1</source>
        <translation>lamp set entry no. %1</translation>
    </message>
    <message>
        <source>poměr přímého světelného toku č. %1</source>
        <translation>direct ratio no. %1</translation>
    </message>
    <message>
        <source>%1 %2 je mimo rozsah 0° až %3.</source>
        <translation>%1 %2 is outside the range 0° to %3.</translation>
    </message>
    <message>
        <source>%1 %2 je mimo rozsah 0° až %3 (bez %3).</source>
        <translation>%1 %2 is outside the range 0° to %3 (%3 excluded).</translation>
    </message>
    <message>
        <source>%1 %2 následuje po %3, úhly musí stoupat.</source>
        <translation>%1 %2 follows %3; the angles must be in ascending order.</translation>
    </message>
    <message>
        <source>očekáváno číslo, řádek je prázdný (%1).</source>
        <translation>a number expected, the line is empty (%1).</translation>
    </message>
    <message>
        <source>soubor končí už řádkem %1, chybí %2.</source>
        <translation>the file ends at line %1, the %2 is missing.</translation>
    </message>
    <message>
        <source>Soubor „%1“, řádek %2: %3</source>
        <translation>File “%1”, line %2: %3</translation>
    </message>
    <message>
        <source>symetrie má být 0, 1, 2, 3 nebo 4, nalezeno „%1“.</source>
        <translation>the symmetry must be 0, 1, 2, 3 or 4, found “%1”.</translation>
    </message>
    <message>
        <source>při symetrii %1 má být počet rovin C dělitelný %2, nalezeno %3.</source>
        <translation>with symmetry %1 the number of C planes must be divisible by %2, found %3.</translation>
    </message>
    <message>
        <source>rotační symetrie</source>
        <translation>rotationally symmetric</translation>
    </message>
    <message>
        <source>symetrie podle roviny C0–C180</source>
        <translation>symmetric about the C0–C180 plane</translation>
    </message>
    <message>
        <source>symetrie podle roviny C90–C270 (uložená polovina začíná v C270)</source>
        <translation>symmetric about the C90–C270 plane (the stored half starts at C270)</translation>
    </message>
    <message>
        <source>symetrie podle rovin C0–C180 a C90–C270</source>
        <translation>symmetric about the C0–C180 and C90–C270 planes</translation>
    </message>
    <message>
        <source>%1 nesmí být záporná, nalezeno „%2“.</source>
        <translation>%1 must not be negative, found “%2”.</translation>
    </message>
    <message>
        <source>%1 má být celé číslo od 1 do %2, nalezeno „%3“.</source>
        <translation>%1 must be a whole number from 1 to %2, found “%3”.</translation>
    </message>
    <message>
        <source>očekáváno číslo, nalezeno „%1“ (%2).</source>
        <translation>a number expected, found “%1” (%2).</translation>
    </message>
    <message>
        <source>podíl toku do dolního poloprostoru</source>
        <translation>downward flux fraction</translation>
    </message>
    <message>
        <source>světelný výkon svítidla</source>
        <translation>light output ratio</translation>
    </message>
</context>
<context>
    <name>FileWriter</name>
    <message>
        <source>není to obyčejný soubor</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>symbolický odkaz nikam nevede</source>
        <translation>dangling symbolic link</translation>
    </message>
    <message>
        <source>symbolický odkaz jiného uživatele ve sdílené složce</source>
        <translation>symbolic link of another user in a shared folder</translation>
    </message>
    <message>
        <source>Soubor %1 nelze zapsat: %2</source>
        <translation>Cannot write file %1: %2</translation>
    </message>
    <message>
        <source>Soubor %1 nelze zapsat: už existuje</source>
        <translation>Cannot write file %1: it exists already</translation>
    </message>
    <message>
        <source>Soubor %1 nelze vytvořit: %2</source>
        <translation>Cannot create file %1: %2</translation>
    </message>
    <message>
        <source>Soubor %1 nelze přepsat: %2</source>
        <translation>Cannot replace file %1: %2</translation>
    </message>
    <message>
        <source>žádný dočasný název vedle něj není volný</source>
        <translation>no temporary name beside it is free</translation>
    </message>
</context>
<context>
    <name>GraphRenderer</name>
    <message>
        <source>Zdejší OpenGL nemá objekty framebufferu</source>
        <translation>This OpenGL driver does not support framebuffer objects</translation>
    </message>
    <message>
        <source>Obrázek %1 pixelů nelze vykreslit</source>
        <translation>Cannot draw a picture of %1 pixels</translation>
    </message>
    <message>
        <source>Obrázek %1 pixelů nelze vykreslit: zdejší OpenGL zvládne nejvýš %2</source>
        <translation>Cannot draw a picture of %1 pixels: this OpenGL driver supports at most %2</translation>
    </message>
    <message>
        <source>Framebuffer OpenGL pro %1 pixelů nelze vytvořit</source>
        <translation>Cannot create an OpenGL framebuffer of %1 pixels</translation>
    </message>
</context>
<context>
    <name>HemisphereSummary</name>
    <message>
        <source>∫ v dΩ</source>
        <translation>∫ v dΩ</translation>
    </message>
    <message>
        <source>∫ v cos θ dΩ</source>
        <translation>∫ v cos θ dΩ</translation>
    </message>
    <message>
        <source>∫ v sin θ max(0, cos(φ − α)) dΩ, rovina natočená do směru α</source>
        <translation>∫ v sin θ max(0, cos(φ − α)) dΩ, plane facing direction α</translation>
    </message>
    <message>
        <source>∫ L dΩ</source>
        <translation>∫ L dΩ</translation>
    </message>
    <message>
        <source>Osvětlenost vodorovné roviny</source>
        <translation>Horizontal illuminance</translation>
    </message>
    <message>
        <source>Osvětlenost svislé roviny natočené do směru</source>
        <translation>Illuminance of a vertical plane facing direction</translation>
    </message>
    <message>
        <source>Ozáření vodorovné roviny</source>
        <translation>Horizontal irradiance</translation>
    </message>
    <message>
        <source>Ozáření svislé roviny natočené do směru</source>
        <translation>Irradiance of a vertical plane facing direction</translation>
    </message>
    <message>
        <source>Světelný tok do horní polokoule</source>
        <translation>Luminous flux into the upper hemisphere</translation>
    </message>
    <message>
        <source>Tok do horní polokoule na 1000 lm zdrojů</source>
        <translation>Flux into the upper hemisphere per 1000 lm of lamps</translation>
    </message>
    <message>
        <source>jas</source>
        <translation>luminance</translation>
    </message>
    <message>
        <source>svítivost</source>
        <translation>luminous intensity</translation>
    </message>
    <message>
        <source>svítivost na 1000 lm zdrojů</source>
        <translation>luminous intensity per 1000 lm of lamps</translation>
    </message>
    <message>
        <source>zář</source>
        <translation>radiance</translation>
    </message>
    <message>
        <source>jiná veličina</source>
        <translation>another quantity</translation>
    </message>
    <message>
        <source>veličina neurčena</source>
        <translation>quantity not given</translation>
    </message>
    <message>
        <source>Podíl toku zdrojů do horní polokoule</source>
        <translation>Upward light output ratio</translation>
    </message>
    <message>
        <source>Světelný výkon svítidla (LOR) podle souboru</source>
        <translation>Light output ratio (LOR) stated by the file</translation>
    </message>
    <message>
        <source>Podíl toku dolů (DFF) podle souboru</source>
        <translation>Downward flux fraction (DFF) stated by the file</translation>
    </message>
    <message>
        <source>Podíl toku zdrojů do horní polokoule podle souboru, LOR × (1 − DFF)</source>
        <translation>Upward light output ratio by the file, LOR × (1 − DFF)</translation>
    </message>
    <message>
        <source>Průměr vážený prostorovým úhlem</source>
        <translation>Mean weighted by solid angle</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Rovnoměrnost, minimum / průměr</source>
        <translation>Uniformity, minimum / mean</translation>
    </message>
    <message>
        <source>ve směru %1°, úhel %2°</source>
        <translation>in direction %1°, angle %2°</translation>
    </message>
    <message>
        <source>Veličina</source>
        <translation>Quantity</translation>
    </message>
</context>
<context>
    <name>HemisphereSums</name>
    <message>
        <source>Mřížka hodnot nemá tolik hodnot, kolik má bodů</source>
        <translation>The grid does not hold as many values as it has points</translation>
    </message>
</context>
<context>
    <name>Ies</name>
    <message>
        <source>počet lamp</source>
        <translation>number of lamps</translation>
    </message>
    <message>
        <source>světelný tok lampy</source>
        <translation>lumens per lamp</translation>
    </message>
    <message>
        <source>násobitel svítivosti</source>
        <translation>candela multiplier</translation>
    </message>
    <message>
        <source>počet svislých úhlů</source>
        <translation>number of vertical angles</translation>
    </message>
    <message>
        <source>počet vodorovných úhlů</source>
        <translation>number of horizontal angles</translation>
    </message>
    <message>
        <source>typ fotometrie</source>
        <translation>photometric type</translation>
    </message>
    <message>
        <source>soubor má fotometrii typu B (typ 2); čte se jen typ C (typ 1)</source>
        <translation>the file holds type B photometry (type 2); only type C (type 1) is read</translation>
    </message>
    <message>
        <source>soubor má fotometrii typu A (typ 3); čte se jen typ C (typ 1)</source>
        <translation>the file holds type A photometry (type 3); only type C (type 1) is read</translation>
    </message>
    <message>
        <source>typ jednotek</source>
        <translation>units type</translation>
    </message>
    <message>
        <source>šířka svítící plochy</source>
        <translation>width of the luminous opening</translation>
    </message>
    <message>
        <source>délka svítící plochy</source>
        <translation>length of the luminous opening</translation>
    </message>
    <message>
        <source>výška svítící plochy</source>
        <translation>height of the luminous opening</translation>
    </message>
    <message>
        <source>činitel předřadníku</source>
        <translation>ballast factor</translation>
    </message>
    <message>
        <source>fotometrický činitel předřadníku a lampy</source>
        <translation>ballast-lamp photometric factor</translation>
    </message>
    <message>
        <source>typ vzniku souboru</source>
        <translation>file generation type</translation>
    </message>
    <message>
        <source>rezervované číslo (vždy 1)</source>
        <translation>reserved number (always 1)</translation>
    </message>
    <message>
        <source>příkon</source>
        <translation>input watts</translation>
    </message>
    <message>
        <source>násobitele svítivosti dávají dohromady příliš velké číslo</source>
        <translation>the candela multipliers together give too large a number</translation>
    </message>
    <message>
        <source>svislý úhel γ</source>
        <translation>vertical angle γ</translation>
    </message>
    <message>
        <source>vodorovný úhel C</source>
        <translation>horizontal angle C</translation>
    </message>
    <message>
        <source>svítivost</source>
        <translation>candela value</translation>
    </message>
    <message>
        <source>geometrie lampy vůči svítidlu (TILT=INCLUDE)</source>
        <translation>lamp-to-luminaire geometry (TILT=INCLUDE)</translation>
    </message>
    <message>
        <source>počet úhlů náklonu (TILT=INCLUDE)</source>
        <translation>number of tilt angles (TILT=INCLUDE)</translation>
    </message>
    <message>
        <source>úhel náklonu</source>
        <translation>tilt angle</translation>
    </message>
    <message>
        <source>násobitel náklonu</source>
        <translation>tilt multiplier</translation>
    </message>
    <message>
        <source>rotační symetrie</source>
        <translation>rotationally symmetric</translation>
    </message>
    <message>
        <source>bez symetrie</source>
        <translation>no symmetry</translation>
    </message>
    <message>
        <source>soubor je prázdný</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>soubor končí a řádek TILT= v něm není</source>
        <translation>the file ends without a TILT= line</translation>
    </message>
    <message>
        <source>řádek TILT= nic neříká</source>
        <translation>the TILT= line says nothing</translation>
    </message>
    <message>
        <source>, čárky čteny jako desetinné</source>
        <translation>, commas read as decimal marks</translation>
    </message>
    <message>
        <source>Soubor „%1“, řádek %2: %3</source>
        <translation>File “%1”, line %2: %3</translation>
    </message>
    <message>
        <source>soubor hlásí %1 × %2 hodnot svítivosti, víc, než program přečte (nejvýš %3)</source>
        <translation>the file announces %1 × %2 candela values, more than the program reads (at most %3)</translation>
    </message>
    <message>
        <source>soubor končí, chybí ještě %1 z %2 hodnot svítivosti</source>
        <translation>the file ends with %1 of the %2 candela values still missing</translation>
    </message>
    <message>
        <source>soubor končí, chybí %1</source>
        <translation>the file ends, the %1 is missing</translation>
    </message>
    <message>
        <source>%1 = %2 je mimo rozsah 0°–%3</source>
        <translation>%1 = %2 is outside the range 0°–%3</translation>
    </message>
    <message>
        <source>úhly musí jít vzestupně, %1 = %2 po %3</source>
        <translation>the angles must be in ascending order: %1 = %2 after %3</translation>
    </message>
    <message>
        <source>vodorovné úhly od 0° musí končit 90°, 180° nebo víc než 180°, končí %1</source>
        <translation>horizontal angles from 0° must end at 90°, 180° or beyond 180°, they end at %1</translation>
    </message>
    <message>
        <source>vodorovné úhly od 90° musí končit 270°, končí %1</source>
        <translation>horizontal angles from 90° must end at 270°, they end at %1</translation>
    </message>
    <message>
        <source>vodorovné úhly musí začínat 0° nebo 90°, začínají %1</source>
        <translation>horizontal angles must start at 0° or 90°, they start at %1</translation>
    </message>
    <message>
        <source>bez symetrie, jen roviny C0–C%1</source>
        <translation>no symmetry, only the planes C0–C%1</translation>
    </message>
    <message>
        <source>, TILT=%1 ignorováno</source>
        <translation>, TILT=%1 ignored</translation>
    </message>
    <message>
        <source>neznámý typ fotometrie „%1“ (čte se jen typ C, typ 1)</source>
        <translation>unknown photometric type “%1” (only type C, type 1, is read)</translation>
    </message>
    <message>
        <source>záporná svítivost „%1“</source>
        <translation>negative candela value “%1”</translation>
    </message>
    <message>
        <source>svítivost „%1“ je po vynásobení příliš velká</source>
        <translation>the candela value “%1” is too large once multiplied</translation>
    </message>
    <message>
        <source>za posledními hodnotami svítivosti je ještě „%1“ (počty na začátku dat slibují %2 × %3 hodnot)</source>
        <translation>after the last candela values there is still “%1” (the counts at the start of the data promise %2 × %3 values)</translation>
    </message>
    <message>
        <source>očekáváno číslo (%1), nalezeno „%2“</source>
        <translation>a number expected (%1), found “%2”</translation>
    </message>
    <message>
        <source>číslo „%1“ (%2) je mimo rozsah</source>
        <translation>the number “%1” (%2) is out of range</translation>
    </message>
    <message>
        <source>%1 nemůže být záporný: „%2“</source>
        <translation>the %1 cannot be negative: “%2”</translation>
    </message>
    <message>
        <source>%1 musí být celé číslo, nalezeno „%2“</source>
        <translation>the %1 must be a whole number, found “%2”</translation>
    </message>
    <message>
        <source>%1 musí být aspoň %2, nalezeno „%3“</source>
        <translation>the %1 must be at least %2, found “%3”</translation>
    </message>
    <message>
        <source>%1 je víc, než program přečte (nejvýš %2): „%3“</source>
        <translation>the %1 is more than the program reads (at most %2): “%3”</translation>
    </message>
    <message>
        <source>symetrie podle kvadrantů (uloženo C0–C90)</source>
        <translation>symmetric in quadrants (C0–C90 stored)</translation>
    </message>
    <message>
        <source>symetrie podle roviny C0–C180 (uložená polovina C0–C180)</source>
        <translation>symmetric about the C0–C180 plane (the half C0–C180 stored)</translation>
    </message>
    <message>
        <source>symetrie podle roviny C90–C270 (uložená polovina C90–C270)</source>
        <translation>symmetric about the C90–C270 plane (the half C90–C270 stored)</translation>
    </message>
</context>
<context>
    <name>JpegEncoder</name>
    <message>
        <source>Obrázek nelze zakódovat jako JPEG: chyba č. %1</source>
        <translation>JPEG error #%1</translation>
    </message>
    <message numerus="yes">
        <source>Rozlišení %1 bodů na palec se do souboru JPEG nevejde (jen 1 až 65535)</source>
        <translation>
            <numerusform>A JPEG file cannot hold a resolution of %1 dot per inch (1 to 65535)</numerusform>
            <numerusform>A JPEG file cannot hold a resolution of %1 dots per inch (1 to 65535)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MeasurementFile</name>
    <message>
        <source>Soubor „%1“: načtená data nejsou úplná ani uspořádaná, nejde z nich tabulka.</source>
        <translation>File “%1”: the data is incomplete or out of order; no table can be made from it.</translation>
    </message>
    <message>
        <source>Soubor „%1“ nesahá do celé horní polokoule: úhly γ jsou od %2° do %3°, potřeba je celý rozsah 90° až 180°.</source>
        <translation>File “%1” does not cover the whole upper hemisphere: its γ angles run from %2° to %3°, the whole range 90° to 180° is needed.</translation>
    </message>
    <message>
        <source>Soubor „%1“ nemá v horní polokouli žádné světlo: všechny svítivosti pro γ 90° až 180° jsou nulové.</source>
        <translation>File “%1” has no light in the upper hemisphere: all intensities for γ 90° to 180° are zero.</translation>
    </message>
    <message>
        <source>Soubor „%1“: </source>
        <translation>File “%1”: </translation>
    </message>
    <message>
        <source>%1 „%2“: </source>
        <translation>%1 “%2”: </translation>
    </message>
    <message>
        <source>hodnoty v %1</source>
        <translation>values in %1</translation>
    </message>
    <message numerus="yes">
        <source>%n buněk dopočteno interpolací</source>
        <translation>
            <numerusform>%n cell interpolated</numerusform>
            <numerusform>%n cells interpolated</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PdfReport</name>
    <message>
        <source>úhel \ směr</source>
        <translation>angle \ direction</translation>
    </message>
    <message>
        <source>Zprávu PDF nelze vykreslit</source>
        <translation>Cannot draw the PDF report</translation>
    </message>
    <message>
        <source>Datum: </source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>3D graf</source>
        <translation>3D graph</translation>
    </message>
    <message>
        <source>Svislý řez ve směru %1° / %2°</source>
        <translation>Vertical section in the direction %1° / %2°</translation>
    </message>
    <message>
        <source>Tabulka měření</source>
        <translation>Measurement table</translation>
    </message>
    <message>
        <source>Souhrn nelze spočítat: %1</source>
        <translation>The summary cannot be computed: %1</translation>
    </message>
    <message>
        <source>Veličina: %1</source>
        <translation>Quantity: %1</translation>
    </message>
    <message>
        <source>směr</source>
        <translation>direction</translation>
    </message>
    <message>
        <source>Souhrn přes horní polokouli</source>
        <translation>Summary over the upper hemisphere</translation>
    </message>
</context>
<context>
    <name>PictureFiles</name>
    <message>
        <source>Obrázek bez pixelů nelze uložit jako PNG</source>
        <translation>Cannot write a picture without pixels as PNG</translation>
    </message>
    <message>
        <source>Soubor SVG nelze vytvořit z rastrového obrázku</source>
        <translation>An SVG file cannot be made from a bitmap</translation>
    </message>
    <message>
        <source>3D graf nelze uložit jako SVG, jen jako JPEG nebo PNG</source>
        <translation>The 3D graph cannot be saved as SVG, only as JPEG or PNG</translation>
    </message>
    <message>
        <source>Obrázek %1 pixelů nelze vytvořit: každá strana musí mít 1 až %2 pixelů</source>
        <translation>Cannot make a picture of %1 pixels: each side must be 1 to %2</translation>
    </message>
    <message numerus="yes">
        <source>Rozlišení %1 bodů na palec nelze zapsat: musí být 1 až 65535</source>
        <translation>
            <numerusform>Cannot write a resolution of %1 dot per inch: it must be 1 to 65535</numerusform>
            <numerusform>Cannot write a resolution of %1 dots per inch: it must be 1 to 65535</numerusform>
        </translation>
    </message>
    <message>
        <source>Obrázek nelze uložit jako PNG: %1</source>
        <translation>Cannot write the picture as PNG: %1</translation>
    </message>
</context>
<context>
    <name>PictureFormats</name>
    <message>
        <source>Obrázky JPEG (*.jpg)</source>
        <translation>JPEG images (*.jpg)</translation>
    </message>
    <message>
        <source>Obrázky PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Obrázky SVG (*.svg)</source>
        <translation>SVG images (*.svg)</translation>
    </message>
    <message>
        <source>Dokumenty PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReadingReason</name>
    <message>
        <source>soubor neexistuje</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>chybí oprávnění ke čtení</source>
        <translation>permission to read is missing</translation>
    </message>
    <message>
        <source>část cesty není složka</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>je to složka</source>
        <translation>it is a folder</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>Záznam neuložené tabulky je poškozený (%1). Je uschován v %2.</source>
        <translation>The record of an unsaved table is damaged (%1). It is kept in %2.</translation>
    </message>
    <message>
        <source>Složku %1 nelze vytvořit: %2</source>
        <translation>The folder %1 cannot be created: %2</translation>
    </message>
    <message>
        <source>Soubor %1 nelze vytvořit: %2</source>
        <translation>The file %1 cannot be created: %2</translation>
    </message>
</context>
<context>
    <name>SvgWriter</name>
    <message>
        <source>Obrázek SVG %1 x %2 pixelů nelze vytvořit</source>
        <translation>Cannot make an SVG picture of %1 x %2 pixels</translation>
    </message>
</context>
<context>
    <name>TableFile</name>
    <message>
        <source>uvozovky nejsou uzavřeny.</source>
        <translation>a quotation mark is not closed.</translation>
    </message>
    <message>
        <source>je prázdný.</source>
        <translation>is empty.</translation>
    </message>
    <message>
        <source>binární data, nejde o tabulku v textu CSV.</source>
        <translation>binary data, not a table in CSV text.</translation>
    </message>
    <message>
        <source>chybí úhel v prvním sloupci.</source>
        <translation>the angle in the first column is missing.</translation>
    </message>
    <message>
        <source>pod směry chybí řádky s úhly 0 až 90°.</source>
        <translation>the rows with the angles 0 to 90° are missing below the directions.</translation>
    </message>
    <message>
        <source>není to obyčejný soubor</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>chybí směr ve sloupci %1.</source>
        <translation>the direction in column %1 is missing.</translation>
    </message>
    <message>
        <source>úhel %1 není na mřížce po 10, 15 ani 30° od 0 do 90.</source>
        <translation>the angle %1 is not on a grid of 10, 15 or 30° from 0 to 90.</translation>
    </message>
    <message>
        <source>úhel %1 následuje po %2, úhly musí stoupat.</source>
        <translation>the angle %1 follows %2; the angles must be in ascending order.</translation>
    </message>
    <message>
        <source>%1, tabulka má %2.</source>
        <translation>%1, the table has %2.</translation>
    </message>
    <message>
        <source>nejde přečíst: %1.</source>
        <translation>cannot be read: %1.</translation>
    </message>
    <message>
        <source>má přes %1 MiB, na tabulku je příliš velký.</source>
        <translation>is larger than %1 MiB, too large for a table.</translation>
    </message>
    <message>
        <source>nejde otevřít: %1.</source>
        <translation>cannot be opened: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n buněk</source>
        <translation>
            <numerusform>%n cell</numerusform>
            <numerusform>%n cells</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n směrů</source>
        <translation>
            <numerusform>%n direction</numerusform>
            <numerusform>%n directions</numerusform>
        </translation>
    </message>
    <message>
        <source>směr %1 není na mřížce po 30, 45, 60 ani 90° od 0 do 330°.</source>
        <translation>the direction %1 is not on a grid of 30, 45, 60 or 90° from 0 to 330°.</translation>
    </message>
    <message>
        <source>směr %1 následuje po %2, směry musí stoupat.</source>
        <translation>the direction %1 follows %2; the directions must be in ascending order.</translation>
    </message>
    <message>
        <source>směry %1 a %2 nejsou na jedné mřížce po 30, 45, 60 ani 90°.</source>
        <translation>the directions %1 and %2 are not on one grid of 30, 45, 60 or 90°.</translation>
    </message>
    <message>
        <source>úhly %1 (řádek %2) a %3 nejsou na jedné mřížce po 10, 15 ani 30°.</source>
        <translation>the angles %1 (line %2) and %3 are not on one grid of 10, 15 or 30°.</translation>
    </message>
    <message numerus="yes">
        <source>%1 ze %n směrů</source>
        <translation>
            <numerusform>%1 of %n direction</numerusform>
            <numerusform>%1 of %n directions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 z %n směrů</source>
        <translation>
            <numerusform>%1 of %n direction</numerusform>
            <numerusform>%1 of %n directions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 ze %n úhlů</source>
        <translation>
            <numerusform>%1 of %n angle</numerusform>
            <numerusform>%1 of %n angles</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 z %n úhlů</source>
        <translation>
            <numerusform>%1 of %n angle</numerusform>
            <numerusform>%1 of %n angles</numerusform>
        </translation>
    </message>
    <message>
        <source>Soubor obsahuje %1 a %2</source>
        <translation>The file holds %1 and %2</translation>
    </message>
    <message>
        <source>Soubor „%1“ %2</source>
        <translation>File “%1” %2</translation>
    </message>
    <message>
        <source>Soubor „%1“, řádek %2: %3</source>
        <translation>File “%1”, line %2: %3</translation>
    </message>
    <message>
        <source>chybí směry, nalezeno jen „%1“.</source>
        <translation>the directions are missing, found only “%1”.</translation>
    </message>
    <message>
        <source>„%1“ není směr ve stupních.</source>
        <translation>“%1” is not a direction in degrees.</translation>
    </message>
    <message>
        <source>směr %1 se opakuje (poprvé ve sloupci %2).</source>
        <translation>direction %1 appears twice (first in column %2).</translation>
    </message>
    <message>
        <source>úhel %1 se opakuje (poprvé na řádku %2).</source>
        <translation>angle %1 appears twice (first on line %2).</translation>
    </message>
    <message>
        <source>neznámý oddělovač „%1“; povolen je středník, čárka nebo tabulátor.</source>
        <translation>unknown separator “%1” (use a semicolon, comma or tab).</translation>
    </message>
    <message>
        <source>„%1“ není úhel ve stupních.</source>
        <translation>“%1” is not an angle in degrees.</translation>
    </message>
    <message>
        <source>buňka ve sloupci %1 (směr %2) má přes %3 znaků, číslo tak dlouhé není: „%4“.</source>
        <translation>the cell in column %1 (direction %2) holds over %3 characters, longer than any number: “%4”.</translation>
    </message>
</context>
<context>
    <name>Validation</name>
    <message>
        <source>Zadejte data měření</source>
        <translation>Enter the measured data</translation>
    </message>
    <message>
        <source>Všechny hodnoty jsou nulové</source>
        <translation>All values are zero</translation>
    </message>
    <message>
        <source>Buňka ve směru %1°, úhel %2° je prázdná</source>
        <translation>The cell at direction %1°, angle %2° is empty</translation>
    </message>
    <message>
        <source>Chybná hodnota v buňce ve směru %1°, úhel %2°</source>
        <translation>Invalid value in the cell at direction %1°, angle %2°</translation>
    </message>
    <message numerus="yes">
        <source>Do tabulky se nevešlo %n buněk</source>
        <translation>
            <numerusform>%n cell did not fit into the table</numerusform>
            <numerusform>%n cells did not fit into the table</numerusform>
        </translation>
    </message>
    <message>
        <source>Záporná hodnota v buňce ve směru %1°, úhel %2°: hodnoty musí být nula nebo větší</source>
        <translation>Negative value in the cell at direction %1°, angle %2°: values must be zero or more</translation>
    </message>
</context>
<context>
    <name>WritingReason</name>
    <message>
        <source>soubor nebo složka neexistuje</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>chybí oprávnění</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>operace není povolena</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>část cesty není složka</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>je to složka</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>na disku není místo</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>disk je jen pro čtení</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>kvóta disku je vyčerpána</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>chyba čtení nebo zápisu na disk</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>název souboru je příliš dlouhý</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>příliš mnoho úrovní symbolických odkazů</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>soubor už existuje</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>odkaz mezi různými souborovými systémy</source>
        <translation>Invalid cross-device link</translation>
    </message>
    <message>
        <source>příliš mnoho otevřených souborů</source>
        <translation>Too many open files</translation>
    </message>
</context>
</TS>
