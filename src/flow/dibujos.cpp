/*
 * Holds the game's text pictures and mission briefings as constant tables, one string per screen
 * row. No row contains a newline, so whatever writes a table must end or position each row itself.
 * The views point into string literals, which live for the whole program, so nothing is copied or
 * freed, and they are ready before any code runs. Each array's count is part of its type: one row
 * too many does not compile, while one too few compiles and leaves an empty view with a null data
 * pointer at the end. A changed count must therefore match in every declaration of that array.
 */
#include "flow/dibujos.hpp"

// The pictures are laid out one screen line per source line, as raw strings
// so that backslashes read as they show. Leading tabs stay outside the raw
// strings, where they can be seen.

namespace flow::dibujos {

// The drawings keep their lines as they are drawn, one per source line.
// clang-format off
const std::array<std::string_view, 9> titulo = {
    "\t\t" R"( _    _    ____    _       ______     __     _____       __)",
    "\t\t" R"(| |  | |  / __ \  | |     |_    _|   /  \   |  __ \     /  \)",
    "\t\t" R"(| |  | | | |  | | | |       |  |    / /\ \  | |  | |   / /\ \)",
    "\t\t" R"(| |  | | | |  | | | |       |  |   / /  \ \ | |__| |  / /  \ \)",
    "\t\t" R"(\ \  / / | |  | | | |       |  |   | |__| | |  _  /   | |__| |)",
    "\t\t" R"( \ \/ /  | |  | | | |       |  |   |  __  | | | \ \   |  __  |)",
    "\t\t" R"(  \  /   | |__| | | |___    |  |   | |  | | | |  \ \  | |  | |)",
    "\t\t" R"(   \/     \____/  |_____|   |__|   |_|  |_| |_|   \_\ |_|  |_|)",
    "\t\t" R"(<\__________________________________________________________/>)",
};

// A picture separate from the three-line sprite in flight/avion.hpp: mover_avion draws that one,
// so edits here do not change the plane the player flies. No row has a tab, so a character's place
// in the string is its screen column when the row starts at column 0. Leading spaces carry the
// alignment: the seventh row has one space and then the propeller mark in column 1, so that its
// bar stays in column 2 under the bars of the rows above. A closing bracket inside a raw string is
// harmless unless a double quote follows it at once, which would end the string there.
const std::array<std::string_view, 13> avion = {
    R"(   __                                                                 _)",
    R"(  |  \                                        _______                | |)",
    R"(  |   \                                   _.-'   |   '-._            | |)",
    R"(  |    \                               _.'   |   |       '._         | |)",
    R"(  |     \_____________________________/______|___|__________\________| |)",
    R"(  |                                                   =  =  =  =  '-.| |_)",
    R"( <|======>             _.-._                                      |::| |_\)",
    R"(  |                   ( -*- )                                     |::| |_/)",
    R"(  |____                '-.-'                                   __.-'-| |)",
    R"(   (_) '----.__________                  ____________________.'      | |)",
    R"(                       '-----.__________/___________________/        | |)",
    R"(                                               ||                    | |)",
    R"(                                              (__)                   |_|)",
};

// Each globe line is written where the menu text of its row stops, so each
// brings one or two tabs and then the spaces up to the globe, whose outline
// sits on columns 43 to 78 of the screen. The third line follows the longest
// option and can take only one tab. Where a line's tabs land past or short of
// column 40, its raw string is shifted in the source by as much, so that the
// globe reads here as it shows on the screen.
const std::array<std::string_view, 16> globo = {
    "\t\t"                   R"(        _.-'''''-._)",
    "\t\t"           R"(            _.-'# ## |  \ #'-._)",
    "\t"                     R"( .-'####     |     ####'-.)",
    "\t\t"           R"(       .'#####       |    ########'.)",
    "\t\t"           R"(      /####/---------|----####\---##\)",
    "\t\t"           R"(     /##  |          |    ###########\)",
    "\t\t"           R"(    | ## |           |   ############ |)",
    "\t\t"           R"(    |  # |           |   ############ |)",
    "\t\t"           R"(    |---#####        |    ##########--|)",
    "\t\t"           R"(    |   #######------|----------##### |)",
    "\t\t"           R"(     \   ##########  |         ##### /)",
    "\t\t"           R"(      \  |#########  |         ###  /)",
    "\t\t"           R"(       '. \#######   |        /## .')",
    "\t\t"   R"(                 '-.\###     |      /  .-')",
    "\t\t"                   R"(    '-._-----|-----_.-')",
    "\t\t"           R"(                '-._____.-')",
};

// Twenty rows without tabs, so every offset is made of spaces, and adding or dropping one shifts
// the rest of that row against its neighbours. The rows differ in length because each stops at its
// last visible mark: the final one is only spaces and a single backquote. With no trailing blanks,
// a row cannot cover older text to its right, so the map needs an area that is already blank. The
// quotes, backquotes, commas and colons are all part of the coastline; each is one plain ASCII
// byte and takes one cell.
const std::array<std::string_view, 20> mapa_mundi = {
    R"(         .,      :.., ,::..  `:::::::        ,.       ....::::::........)",
    R"(       `:::::::::::::::'` ::` `::'` ,.     .:::::.::::::::::::::::::::::')",
    R"(        ':'''':::::::::  :::,  ``       , ::::::::::::::::::::::::'''::')",
    R"(               :::::::::::::::         ':.::::::::::::::::::::::::,  '`)",
    R"(                ::::::::::::`           :::::::'':::::::::::::::::::'.)",
    R"(                ::::::::::`            :: , `':::::::::::::::::::': ,:)",
    R"(                 ':::::::`             :::::....:::::::::::::::::, `)",
    R"(                  `:::  `            ,:::::::::::::.:':::::::::::)",
    R"(         .          ':.: '           :::::::::::::::`  ::: `:::  ,)",
    R"(                       `: ...        `::::::::::::.     :   :':  :)",
    R"(                         :::::.        ''''::::::::         ,: ,:`)",
    R"(                         :::::::.,         ::::::'           : :`` ,..)",
    R"(                         :::::::::         ::::::             `     `'`)",
    R"(                          :::::::`         :::::: :              ,::::)",
    R"(                           :::::'          `::::  :            ,:::::::,)",
    R"(                          :::::`            :::`                ::::::::)",
    R"(                          ::::               `                  '   '::`)",
    R"(                          ::`                                         ` ,)",
    R"(                          ::                                           :)",
    R"(                           `)",
};

// Mission 1: over the island at dawn.
const std::array<std::string_view, 25> despegue_1 = {
    R"(                                                            \     |     /)",
    R"(       .--.                                            '.    \    |    /    .')",
    R"(    .-(    ).          .--.                              '.   .-----.   .')",
    R"(    (___.__)__)     .-(    ).                         ---    /       \    ---)",
    R"(                    (___.__)__)                       -----  (         )  -----)",
    R"(           __                                    _    ---    \       /    ---)",
    R"(          |  \             ___                  | |       .'  '-----'  '.)",
    R"(          |   \___________/_|_\______________   | |     .'    /   |   \    '.)",
    R"(----      |                  .-.  =  =  =    '-.| |_         /    |    \)",
    R"(  ------ <|=====>           ( * )               |:| |_>)",
    R"(----      |____              '-'           __.-'| |)",
    R"(               '-------.___________.-----''     | |)",
    R"(                                                |_|)",
    R"(     __.--._  _.--.__)",
    R"(   .'  .-.  \/  .-.  '. _.--._  _.--._)",
    R"(      /   \ || /   \   '  .-. \/ .-.  '               _.-._)",
    R"(     '     '||'     '    /   \||/   \            _.--'     '--._)",
    R"(            ||          '     ||     '      _.--'               '--._)",
    R"(            ||                ||       _.--'                         '--._)",
    R"(   _________||________________||_____-'                                   '-.)",
    R"(  ~~~~   ~~~~~   ~~~~   ~~~   ~~~~~   ~~~~   ~~~   ~~~~~   ~~~~   ~~~~~   ~~~)",
    R"(~~~   ~~~~~~   ~~~   ~~~~~   ~~~~~~   ~~~~~   ~~~   ~~~~~~   ~~~~~   ~~~~   ~~)",
    R"(   ~~~~~   ~~~~   ~~~~   ~~~~~   ~~~   ~~~~   ~~~~~   ~~~~   ~~~~~   ~~~~   ~)",
    R"( ~~~   ~~~~~   ~~~   ~~~~~   ~~~~   ~~~~~   ~~~   ~~~~~   ~~~~   ~~~   ~~~~~)",
    R"(    ~~~~   ~~~   ~~~~~   ~~~   ~~~~~   ~~~~   ~~~~~   ~~~   ~~~~~   ~~~~   ~)",
};

// Mission 2: a bombing raid over the city.
const std::array<std::string_view, 22> despegue_2 = {
    R"( |\            _)",
    R"( | \__________/_\_________________)",
    R"(<|===  o o o o o o o o o   (*)    '-._)",
    R"( |___________________________________.>  |\            _)",
    R"(          \____/  |'|'|  \____/          | \__________/_\_________________)",
    R"(                                        <|===  o o o o o o o o o   (*)    '-._)",
    R"(                   ==                    |___________________________________.>)",
    R"(                   ||                             \____/  |'|'|  \____/)",
    R"(                   \/                                     ==)",
    R"(                    ==                                    ||)",
    R"(                    ||                                    \/)",
    R"(                    \/                                     ==)",
    R"(                  \ | /                                    ||)",
    R"(               '.  \|/  .'                                 \/)",
    R"(               -- BOOM! --                              \  |  /)",
    R"(               .'  /|\  '.         ___                 -- BIG --)",
    R"(         __       / | \           |o o|              ___/  |  \)",
    R"(  ____  |  |    _______     __    |o o|   ______    |[][]|   ___     _______)",
    R"( |[][]| |  |   |o o o o|   |  |   |o o|  |o o o |   |[][]|  |   |   |o o o o|)",
    R"( |[][]| |  |___|o o o o|   |  |___|o o|  |o o o |___|[][]|__|   |___|o o o o|)",
    R"( |[][]|_|  |   |o o o o|___|  |   |o o|__|o o o |   |[][]|  |   |   |o o o o|)",
    R"(_|[][]|_|__|___|o_o_o_o|___|__|___|o_o|__|o_o_o_|___|[][]|__|___|___|o_o_o_o|__)",
};

// Mission 3: the dive bomber, with its caption.
const std::array<std::string_view, 9> despegue_3 = {
    R"(   __                  _____________________)",
    R"(  |  \               _/__|___|___|___|___|__\_              |)",
    R"(  |   \_____________/                        \___________   |)",
    R"( <|======>     _|_                                       \__|_)",
    R"(  |______      -|-                                |::::|   |=>)",
    R"(         '----.___________________________________.-''''-.__|)",
    R"(                      \___<(===========)>___/     \ \       |)",
    R"(                                                  (__))",
    R"( Junkers Ju-87D Stuka)",
};

// The debriefing emblems.
const std::array<std::string_view, 13> bandera = {
    "\t\t" R"(|* * * * * * * * * * OOOOOOOOOOOOOOOOOOOOOOOOO|)",
    "\t\t" R"(| * * * * * * * * *  :::::::::::::::::::::::::|)",
    "\t\t" R"(|* * * * * * * * * * OOOOOOOOOOOOOOOOOOOOOOOOO|)",
    "\t\t" R"(| * * * * * * * * *  :::::::::::::::::::::::::|)",
    "\t\t" R"(|* * * * * * * * * * OOOOOOOOOOOOOOOOOOOOOOOOO|)",
    "\t\t" R"(| * * * * * * * * *  ::::::::::::::::::::;::::|)",
    "\t\t" R"(|* * * * * * * * * * OOOOOOOOOOOOOOOOOOOOOOOOO|)",
    "\t\t" R"(|:::::::::::::::::::::::::::::::::::::::::::::|)",
    "\t\t" R"(|OOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO|)",
    "\t\t" R"(|:::::::::::::::::::::::::::::::::::::::::::::|)",
    "\t\t" R"(|OOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO|)",
    "\t\t" R"(|:::::::::::::::::::::::::::::::::::::::::::::|)",
    "\t\t" R"(|OOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO|)",
};

// The two tabs are in an ordinary literal because a raw string would keep a backslash and a letter
// t as two visible characters; the compiler joins the adjacent literals into one row. Inside the
// raw part, a doubled backslash is really two characters on the screen, forming the thick handle,
// and must not be reduced to one. With tab stops every eight columns, a row written from column 0
// starts its picture at column 16. The fourth row's picture is 63 characters wide, so it ends at
// column 78, and a third tab would push it past the edge of an 80-column screen.
const std::array<std::string_view, 11> hoz_y_martillo = {
    "\t\t" R"(              _.-----._                        /\)",
    "\t\t" R"(           .-'         '-.                    /  \)",
    "\t\t" R"(         .'   _.---._     '.                 /    \)",
    "\t\t" R"(        /  .-'       '-.    \    ___________/      \___________)",
    "\t\t" R"(       '-'              \    |   '-._                      _.-')",
    "\t\t" R"(   ___                   |   |       '-._              _.-')",
    "\t\t" R"(  |   |__                /   /           /              \)",
    "\t\t" R"(  |___|__\\            .'   /           /      /\        \)",
    "\t\t" R"(          \\       _.-'   .'           /     .'  '.       \)",
    "\t\t" R"(     __    \\_.--''    _.'            /    .'      '.      \)",
    "\t\t" R"(    (__'-._.\\____.--''              /__.-'          '-.___\)",
};

// The straight-armed cross of the Luftwaffe markings, never a bent one.
const std::array<std::string_view, 12> escudo = {
    "\t\t\t" R"( __________________________________________)",
    "\t\t\t" R"(|                 ________                 |)",
    "\t\t\t" R"(|                |  ####  |                |)",
    "\t\t\t" R"(|                |  ####  |                |)",
    "\t\t\t" R"(|         _______|  ####  |_______         |)",
    "\t\t\t" R"(|        | ###################### |        |)",
    "\t\t\t" R"(|        | ###################### |        |)",
    "\t\t\t" R"( \       |_______   ####   _______|       /)",
    "\t\t\t" R"(  \              |  ####  |              /)",
    "\t\t\t" R"(   '.            |  ####  |            .')",
    "\t\t\t" R"(     '-._        |________|        _.-')",
    "\t\t\t" R"(         '-._______ NAZI _______.-')",
};

// The lines are broken by hand, as nothing here wraps them: a sentence may run over two elements,
// as the one about the aircraft does. Each element starts with one space, which gives a left
// margin and would also keep words apart if the elements were joined. The longest line, the
// second, has 73 characters. The 800 Km is only text: despegar adds one to Km_miss1 before each
// tick but ends the sortie on the rank limit or the loss of all recruits, so changing the number
// here does not change how long the flight lasts.
const std::array<std::string_view, 6> briefing_1 = {
    " Atencion, tropas: a formar filas!",
    " La ofensiva japonesa se dirige a Pearl Harbor y se espera fuego intenso.",
    " Se reportan 353 aviones en la zona del objetivo: cazas, bombarderos y",
    " torpederos. Nuestras perdidas son cuantiosas.",
    " El objetivo esta a 800 Km de la base, bajo fuego antiaereo.",
    " Buena suerte, recluta.",
};

// The Spanish is written without accents, so each letter is one byte, as the screen model needs:
// it holds one byte per cell, and ScrollView::compose copies rows byte by byte. The third line
// shows the margin: it has 77 characters, but accents on espia, aleman, revelo and repostaran
// would make it 81 bytes in UTF-8 while it still read as 77 columns. On an 80-column screen that
// line has room for only three more characters, so a longer wording has to move a word to the next
// element.
const std::array<std::string_view, 7> briefing_2 = {
    " El frente nazi intenta tomar Gran Bretana y sus U-boot asfixian las rutas",
    " de abastecimiento del Atlantico.",
    " Un espia aleman capturado revelo que los U-boot repostaran cerca de la playa",
    " de Natal a las 2:15.",
    " Su mision es bombardearlos y abrir paso a los suministros.",
    " El objetivo esta a 2000 Km de la base, bajo intenso fuego antiaereo.",
    " Buena suerte, soldado.",
};

// The longest of the briefings, with ten elements against six or seven in the others, so a screen
// that shows it needs the most rows. Its longest lines have 74 characters, margin space included.
// Moving a word from one line to the next keeps the count of ten, but splitting a line in two
// needs the array size raised as well.
const std::array<std::string_view, 10> briefing_3 = {
    " Ordenes del Fuhrer:",
    " Nuestro ejercito esta a las puertas de Stalingrado y sus defensores no se",
    " rendiran: resistiran calle por calle, casa por casa.",
    " Los bombarderos en picado Stuka tienen una sola tarea: bombardear cada",
    " edificio alto hasta dejarlo en ruinas.",
    " Desde esas torres disparan los francotiradores y los observadores de la",
    " artilleria enemiga.",
    " Vigilen el fuego enemigo en todo momento.",
    " El objetivo esta a 3400 Km de la base.",
    " Cumplan las ordenes.",
};

// Two promises in this text rest on code in flight/jugar.cpp. The missile has no ammunition count:
// tomar_tecla just sets vuelo.misil, and avanzar clears it once the missile reaches the top row,
// ready to be fired again. It is drawn and can hit only in bands with con_misil set, ranks 6 to 15
// and 26 to 100. Promotion comes from ascenso, which adds one to Rango and updates Sueldo after
// eight counts. A change to either rule should be checked against this wording. The second line,
// at 77 characters, leaves little room for longer text.
const std::array<std::string_view, 7> briefing_4 = {
    " Bienvenido a la mision de dirigir tu propio ejercito.",
    " Administra tus reclutas y tu dinero para ascender de rango hasta convertirte",
    " en el oficial de mas alto rango de la guerra.",
    " Tu caza ha sido mejorado con un misil de municion ilimitada.",
    " Se espera fuego intenso de artilleria antiaerea, cazas, bombarderos y",
    " torpederos.",
    " Tu objetivo: terminar la version alfa del juego.",
};

}  // namespace flow::dibujos
// clang-format on
