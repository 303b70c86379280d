#pragma once

#include <QString>

// What the program answers on the command line, before any window opens.
namespace CommandLineTexts {

inline const QString kProgram = QStringLiteral("plinaro: ");
// %1: the options, one a line.
inline const QString kHelp = QStringLiteral(
    "Uso: plinaro [OPZIONE]... [CARTELLA]\n"
    "Stampa indirizzi su buste. Apre la finestra di Plinaro con CARTELLA come cartella di\n"
    "lavoro (la cartella corrente se non è indicata): lì sono l'archivio degli indirizzi\n"
    "indir.salvi e la guida LeggimiPrima.pdf.\n"
    "\n"
    "%1"
    "\n"
    "Gli scostamenti di stampa sono salvati in Allinea.ini nella cartella delle\n"
    "impostazioni dell'utente ($XDG_CONFIG_HOME/plinaro, di solito ~/.config/plinaro).\n"
    "\n"
    "Con --import o --export la finestra non si apre: il riepilogo va sullo standard\n"
    "output, ogni riga scartata con il suo motivo sullo standard error.\n"
    "\n"
    "Con --labels la finestra non si apre: FOGLIO è il nome di un foglio di etichette\n"
    "A4 (colonne x righe - larghezza x altezza in mm, ad esempio 3x8-70x36), il codice\n"
    "di un prodotto (ad esempio L7163) o \"personalizzato\" per il foglio con le misure\n"
    "scelte nella finestra. Il mittente e lo spostamento del foglio sono quelli scelti\n"
    "nella finestra (in Etichette.ini, accanto ad Allinea.ini); gli indirizzi che non\n"
    "entrano nell'etichetta sono elencati sullo standard error.\n"
    "\n"
    "Con --check la finestra non si apre: per ogni indirizzo dell'archivio che la posta\n"
    "non accetterebbe (una riga di più di 44 caratteri, la via o la località mancanti,\n"
    "per l'Italia un CAP non di cinque cifre o una provincia che non è una sigla) una\n"
    "riga sullo standard output con il suo numero, il nome e il motivo.\n"
    "\n"
    "Stato di uscita: 0 se tutto va bene (con --import: se il file è stato letto;\n"
    "con --check: se nessun indirizzo viola le regole della posta), 1 se la cartella\n"
    "o il file non si possono usare (e nulla è stato salvato) o, con --check, se\n"
    "qualche indirizzo le viola, 2 se la riga di comando è sbagliata o, con --check,\n"
    "se la cartella o l'archivio non si possono leggere.\n");
inline const QString kUserDataHelp
    = QStringLiteral("usa come cartella di lavoro la cartella dei dati\n"
                     "                        dell'utente ($XDG_DATA_HOME/plinaro, di solito\n"
                     "                        ~/.local/share/plinaro), creandola se manca");
inline const QString kImportHelp
    = QStringLiteral("importa nell'archivio gli indirizzi di FILE (CSV o vCard)");
inline const QString kExportHelp
    = QStringLiteral("esporta gli indirizzi dell'archivio in FILE (vCard\n"
                     "                        se finisce in .vcf, altrimenti CSV)");
inline const QString kLabelsHelp
    = QStringLiteral("scrive in FILE.pdf le etichette di tutti gli\n"
                     "                        indirizzi dell'archivio, sul foglio FOGLIO");
inline const QString kCheckHelp
    = QStringLiteral("controlla gli indirizzi dell'archivio con le regole della posta");
// Started where no desktop can show the window (a text console, a remote shell without display).
inline const QString kNoDisplay
    = QStringLiteral("plinaro: nessuno schermo su cui aprire la finestra: avviare Plinaro dal "
                     "desktop, oppure impostare la variabile DISPLAY (o WAYLAND_DISPLAY).\n"
                     "Per importare o esportare senza finestra: plinaro --import FILE, "
                     "plinaro --export FILE.\n");
inline const QString kHelpHelp = QStringLiteral("mostra questo aiuto ed esce");
inline const QString kVersionHelp = QStringLiteral("mostra la versione ed esce");
// %1: the version.
inline const QString kVersion = QStringLiteral("plinaro %1\n");
inline const QString kShortUsage = QStringLiteral("Uso: plinaro [OPZIONE]... [CARTELLA]\n"
                                                  "Per maggiori informazioni: plinaro --help");

// %1: the argument as typed.
inline const QString kUnknownOption = QStringLiteral("opzione non riconosciuta: '%1'");
inline const QString kMissingValue = QStringLiteral("l'opzione '%1' richiede un argomento");
inline const QString kUnwantedValue = QStringLiteral("l'opzione '%1' non accetta argomenti");
inline const QString kExtraArgument
    = QStringLiteral("argomento di troppo: '%1' (si può indicare una sola cartella)");
inline const QString kOneExchange
    = QStringLiteral("si può indicare una sola opzione tra --import, --export, --labels e --check");
inline const QString kLabelsWithoutFile
    = QStringLiteral("l'opzione '--labels' richiede il foglio e il nome del file PDF");
inline const QString kFolderAndUserData
    = QStringLiteral("--user-data e CARTELLA non si possono usare insieme");

// %1: the folder.
inline const QString kNoSuchFolder = QStringLiteral("la cartella '%1' non esiste");
inline const QString kNotAFolder = QStringLiteral("'%1' non è una cartella");
inline const QString kFolderUnreachable
    = QStringLiteral("non si può entrare nella cartella '%1': controllare i permessi");
inline const QString kCannotMakeDataFolder = QStringLiteral(
    "non si può creare la cartella dei dati '%1': controllare i permessi della cartella "
    "che la contiene");

} // namespace CommandLineTexts
