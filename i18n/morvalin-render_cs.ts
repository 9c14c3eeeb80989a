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
    <message>
        <source>%1: &apos;%2&apos; is not %3</source>
        <translation>%1: „%2“ není %3</translation>
    </message>
    <message>
        <source>a size N or WxH (each 1 to %1)</source>
        <translation>velikost N ani ŠxV (každá strana od 1 do %1)</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>složka</translation>
    </message>
    <message>
        <source>one of jpg, png, svg, pdf</source>
        <translation>jeden z formátů jpg, png, svg, pdf</translation>
    </message>
    <message>
        <source>a resolution from 1 to 65535</source>
        <translation>rozlišení od 1 do 65535</translation>
    </message>
    <message>
        <source>&apos;all&apos; or a whole number of degrees from 0 to 179</source>
        <translation>„all“ ani celé číslo stupňů od 0 do 179</translation>
    </message>
    <message>
        <source>a whole number of degrees from -359 to 359</source>
        <translation>celé číslo stupňů od -359 do 359</translation>
    </message>
    <message>
        <source>a number of degrees from 0 to 90 in halves</source>
        <translation>počet stupňů od 0 do 90 po polovinách</translation>
    </message>
    <message>
        <source>a number above -16 and below -5</source>
        <translation>číslo větší než -16 a menší než -5</translation>
    </message>
    <message>
        <source>a number of processes from 1 to 4096</source>
        <translation>počet procesů od 1 do 4096</translation>
    </message>
    <message>
        <source>--graph and --cut choose pictures; -f pdf writes the report, which has both</source>
        <translation>--graph a --cut vybírají obrázky; -f pdf zapisuje zprávu PDF, která obsahuje oba</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 potřebuje hodnotu</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>neznámý přepínač „%1“</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nepřijímá hodnotu</translation>
    </message>
    <message>
        <source>no input files</source>
        <translation>nejsou zadány žádné vstupní soubory</translation>
    </message>
    <message>
        <source>OpenGL without a display is not available: %1 failed (EGL error 0x%2); Mesa&apos;s EGL and its drivers (libegl-mesa0, libgl1-mesa-dri) are needed</source>
        <translation>OpenGL bez displeje není k dispozici: %1 selhalo (chyba EGL 0x%2); je potřeba EGL z Mesy a jeho ovladače (libegl-mesa0, libgl1-mesa-dri)</translation>
    </message>
    <message>
        <source>OpenGL without a display is not available: EGL has no surfaceless platform (EGL_MESA_platform_surfaceless); Mesa&apos;s EGL (libegl-mesa0) is needed</source>
        <translation>OpenGL bez displeje není k dispozici: EGL nemá platformu bez povrchu (EGL_MESA_platform_surfaceless); je potřeba EGL z Mesy (libegl-mesa0)</translation>
    </message>
    <message>
        <source>OpenGL without a display is not available: EGL cannot make a context without a configuration (EGL_KHR_no_config_context)</source>
        <translation>OpenGL bez displeje není k dispozici: EGL neumí vytvořit kontext bez konfigurace (EGL_KHR_no_config_context)</translation>
    </message>
    <message>
        <source>Pictures:</source>
        <translation>Obrázky:</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>SLOŽKA</translation>
    </message>
    <message>
        <source>write into DIR, created if missing (default: the current folder)</source>
        <translation>zapisuje do SLOŽKY, kterou vytvoří, pokud chybí (výchozí: aktuální složka)</translation>
    </message>
    <message>
        <source>the 3D graph</source>
        <translation>3D graf</translation>
    </message>
    <message>
        <source>FMT</source>
        <translation>FORMÁT</translation>
    </message>
    <message>
        <source>N|WxH</source>
        <translation>N|ŠxV</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>resolution written into JPEG and PNG files (default: 96)</source>
        <translation>rozlišení zapsané do souborů JPEG a PNG (výchozí: 96)</translation>
    </message>
    <message>
        <source>D|all</source>
        <translation>SMĚR|all</translation>
    </message>
    <message>
        <source>View of the 3D graph:</source>
        <translation>Pohled na 3D graf:</translation>
    </message>
    <message>
        <source>DEG</source>
        <translation>STUPNĚ</translation>
    </message>
    <message>
        <source>turn about the vertical axis, whole degrees (default: 5)</source>
        <translation>otočení kolem svislé osy, celé stupně (výchozí: 5)</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>the camera on the view axis, above -16 and below -5 (default: -12)</source>
        <translation>kamera na ose pohledu, větší než -16 a menší než -5 (výchozí: -12)</translation>
    </message>
    <message>
        <source>Marks:</source>
        <translation>Značky:</translation>
    </message>
    <message>
        <source>0°, 90°, 180° and 270° at the rim of the graph</source>
        <translation>směry 0°, 90°, 180° a 270° na okraji 3D grafu</translation>
    </message>
    <message>
        <source>colour the graph by value, with a colour bar, not by angle</source>
        <translation>barvy 3D grafu podle hodnoty, s barevnou stupnicí, ne podle úhlu</translation>
    </message>
    <message>
        <source>Running:</source>
        <translation>Běh:</translation>
    </message>
    <message>
        <source>render in N processes (default: one per available core)</source>
        <translation>kreslí v N procesech (výchozí: jeden na každé dostupné jádro)</translation>
    </message>
    <message>
        <source>no progress bar</source>
        <translation>bez ukazatele průběhu</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>vypíše tuto nápovědu</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>vypíše verzi</translation>
    </message>
    <message>
        <source>the vertical section (default: both; with -f svg the section)</source>
        <translation>svislý řez (výchozí: obojí; s -f svg jen svislý řez)</translation>
    </message>
    <message>
        <source>jpg, png, svg (the section only) or pdf (a one-page report per file and section direction) (default: jpg)</source>
        <translation>jpg, png, svg (jen svislý řez) nebo pdf (jednostránková zpráva PDF pro každý soubor a směr řezu) (výchozí: jpg)</translation>
    </message>
    <message>
        <source>the graph W x H pixels, the section N x N with N = W; a report lays out its own pictures (default: 473)</source>
        <translation>3D graf Š x V pixelů, svislý řez N x N, kde N = Š; zpráva si obrázky rozvrhne sama (výchozí: 473)</translation>
    </message>
    <message>
        <source>the section&apos;s direction in degrees, one of the table&apos;s directions below 180, or all of them (default: 0)</source>
        <translation>směr řezu ve stupních, jeden ze směrů tabulky pod 180, nebo všechny (výchozí: 0)</translation>
    </message>
    <message>
        <source>tilt, 0 to 90 in steps of 0.5° (default: 20)</source>
        <translation>náklon, 0 až 90 po 0,5° (výchozí: 20)</translation>
    </message>
    <message>
        <source>show the plane of the section</source>
        <translation>ukáže rovinu řezu</translation>
    </message>
    <message>
        <source>value rings, angle spokes and the halves named on the section</source>
        <translation>kruhy hodnot, paprsky úhlů a názvy polovin na svislém řezu</translation>
    </message>
    <message>
        <source>replace pictures that exist (default: report such a file as failed)</source>
        <translation>nahradí existující obrázky (výchozí: takový soubor ohlásí jako neúspěšný)</translation>
    </message>
    <message>
        <source>the 3D graph cannot be SVG; -f svg is for the section only</source>
        <translation>3D graf nemůže být ve formátu SVG; -f svg je jen pro svislý řez</translation>
    </message>
    <message>
        <source>Usage: morvalin-render [options] FILE...</source>
        <translation>Použití: morvalin-render [přepínače] SOUBOR...</translation>
    </message>
    <message>
        <source>Draws the 3D graph and the vertical section of measurement tables (Morvalin .csv tables, EULUMDAT .ldt, IES .ies) into picture files, without any display. A FILE &apos;-&apos; reads file names from standard input, one per line.</source>
        <translation>Nakreslí 3D graf a svislý řez tabulek měření (tabulky .csv programu Morvalin, EULUMDAT .ldt, IES .ies) do souborů s obrázky, bez jakéhokoli displeje. SOUBOR&#xa0;„-“ přečte názvy souborů ze standardního vstupu, jeden na řádek.</translation>
    </message>
    <message>
        <source>Files written into the output folder: STEM-3D-graf.EXT, STEM-rez-DEG.EXT and STEM-zprava-DEG.pdf, where STEM is the input file&apos;s name without its suffix.</source>
        <translation>Zapisuje do výstupní složky soubory NÁZEV-3D-graf.PŘÍPONA, NÁZEV-rez-STUPNĚ.PŘÍPONA a NÁZEV-zprava-STUPNĚ.pdf, kde NÁZEV je název vstupního souboru bez přípony.</translation>
    </message>
    <message>
        <source>Exit status: 0 every file rendered, 1 some failed (one line each on stderr), 2 wrong usage.</source>
        <translation>Návratový kód: 0 všechny soubory nakresleny, 1 některé selhaly (každý jedním řádkem na standardním chybovém výstupu), 2 chybné použití.</translation>
    </message>
    <message>
        <source>the table has no section direction %1° (its directions below 180°: %2)</source>
        <translation>tabulka nemá směr řezu %1° (její směry pod 180°: %2)</translation>
    </message>
    <message>
        <source>--jobs %1: %2 at a time, what this machine can use (%3 cores, memory for %4 renderers)</source>
        <translation>--jobs %1: %2 najednou, víc tento počítač nezvládne (%3 jader, paměť na %4 vykreslovačů)</translation>
    </message>
    <message>
        <source>cannot write the records to standard output: %1</source>
        <translation>záznamy nelze zapsat na standardní výstup: %1</translation>
    </message>
    <message>
        <source>write a line of the hemisphere&apos;s figures per file to standard output, csv (with a header line) or json (JSON Lines); pictures then only with --graph, --cut or --format</source>
        <translation>vypíše na standardní výstup řádek s údaji o polokouli za každý soubor, csv (s řádkem záhlaví) nebo json (JSON Lines); obrázky pak jen s --graph, --cut nebo --format</translation>
    </message>
    <message>
        <source>csv or json</source>
        <translation>csv ani json</translation>
    </message>
    <message>
        <source>Records:</source>
        <translation>Záznamy:</translation>
    </message>
    <message>
        <source>With --summary the records come in the order of the files, a failed file&apos;s too, its reason in the field &apos;error&apos;; man morvalin-render names every field and its unit.</source>
        <translation>S --summary přicházejí záznamy v pořadí souborů, i záznam souboru, který selhal, s důvodem v poli „error“; man morvalin-render popisuje každé pole a jeho jednotku.</translation>
    </message>
</context>
</TS>
