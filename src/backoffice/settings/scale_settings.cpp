/*
 * Loads and saves the scale's serial settings as keys of one ini section and supplies the item
 * lists they are chosen from. The lists are also part of the stored format: the model is kept as a
 * position, and older files hold the baud rate and data bits as positions too, which loading turns
 * into the real numbers. A load can therefore write to the file. Saving writes the values as they
 * stand, and nothing is kept between calls, since the file's path comes in each time.
 */
#include "backoffice/settings/scale_settings.h"

#include <QDir>
#include <QFileInfo>

#include "platform/core/field_type.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::backoffice {

using platform::ftInteger;
using platform::ftString;
using shared::GravaParametroIni;
using shared::LeParametroIni;

namespace {

const QString kSecao = QStringLiteral("BALANCA");

int leInteiro(const QString &arquivo, const char *chave, int padrao)
{
    return LeParametroIni(arquivo, kSecao, QString::fromLatin1(chave), ftInteger, padrao).toInt();
}

// An integer that keeps a stored 0: the text is read as it stands.
int leInteiroComZero(const QString &arquivo, const char *chave, int padrao)
{
    // toInt leaves ok false for an empty or non-numeric text, and only then does the fallback
    // apply: for the model "0" gives 0, while "" or "abc" gives 1.
    bool ok = false;
    const int valor = LeParametroIni(arquivo, kSecao, QString::fromLatin1(chave), ftString, QString())
                          .toString()
                          .trimmed()
                          .toInt(&ok);
    return ok ? valor : padrao;
}

// The number of an item of an older index format, written back as the number.
int migraIndice(const QString &arquivo, const char *chave, int valor, int limite, const QStringList &itens,
                int indicePadrao)
{
    // From `limite` up the value is already a real number, so it goes back as it is and the file
    // is not touched.
    if (valor >= limite)
        return valor;
    // For the baud rate, position 6 gives "9600"; a negative position or one past the end, such as
    // 12, takes `indicePadrao`, which gives 110.
    const int indice = valor >= 0 && valor < itens.size() ? valor : indicePadrao;
    const int numero = itens.at(indice).toInt();
    // The lowest items, 110 and 5, equal the limits passed by LeConfigBalanca, so a number written
    // here is not taken for a position on the next load.
    GravaParametroIni(arquivo, kSecao, QString::fromLatin1(chave), ftInteger, numero);
    return numero;
}

} // namespace

// The position in this list is what the file stores, Filizola being 1 and Toledo 2. A new model
// belongs at the end: inserted in the middle, it would make existing files point to another scale.
QStringList ModelosBalanca()
{
    return {QStringLiteral("Nenhuma"),
            QStringLiteral("Filizola"),
            QStringLiteral("Toledo"),
            QStringLiteral("Toledo2090"),
            QStringLiteral("Toledo2180"),
            QStringLiteral("Urano"),
            QStringLiteral("LucasTec"),
            QStringLiteral("Magna"),
            QStringLiteral("Digitron"),
            QStringLiteral("Magellan"),
            QStringLiteral("UranoPOP"),
            QStringLiteral("Lider"),
            QStringLiteral("Rinnert"),
            QStringLiteral("Muller"),
            QStringLiteral("Saturno"),
            QStringLiteral("AFTS"),
            QStringLiteral("Generica"),
            QStringLiteral("Libratek"),
            QStringLiteral("Micheletti"),
            QStringLiteral("Alfa"),
            QStringLiteral("Toledo9091_8530_8540"),
            QStringLiteral("WeightechWT1000"),
            QStringLiteral("MarelCG62XL"),
            QStringLiteral("WeightechWT3000_ABS"),
            QStringLiteral("Toledo2090N"),
            QStringLiteral("ToledoBCS21"),
            QStringLiteral("Precision"),
            QStringLiteral("Digitron_UL"),
            QStringLiteral("LibratekWT3000IR"),
            QStringLiteral("ToledoTi420"),
            QStringLiteral("WeightechWT27R_ETH"),
            QStringLiteral("Capital"),
            QStringLiteral("Marte"),
            QStringLiteral("LenkeLK2500"),
            QStringLiteral("WeighTRUTest")};
}

// LeConfigBalanca looks up old stored positions here, so the order must stay, and every item must
// parse as an integer of at least 110.
QStringList VelocidadesSerial()
{
    return {QStringLiteral("110"),   QStringLiteral("300"),   QStringLiteral("600"),
            QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),
            QStringLiteral("9600"),  QStringLiteral("14400"), QStringLiteral("19200"),
            QStringLiteral("38400"), QStringLiteral("56000"), QStringLiteral("57600")};
}

// Positions 0 to 3 of older files are looked up here: a stored 3 becomes 8 data bits.
QStringList BitsDadosSerial()
{
    return {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
}

QStringList ParidadesSerial()
{
    return {QStringLiteral("none"), QStringLiteral("odd"), QStringLiteral("even"), QStringLiteral("mark"),
            QStringLiteral("space")};
}

// Stored by position, as the texts are not numbers: 1 means "s1,5". Reordering them would change
// the meaning of saved files.
QStringList BitsParadaSerial()
{
    return {QStringLiteral("s1"), QStringLiteral("s1,5"), QStringLiteral("s2")};
}

QStringList ControlesFluxoSerial()
{
    return {QStringLiteral("Nenhum"), QStringLiteral("XON/XOFF"), QStringLiteral("RTS/CTS"),
            QStringLiteral("DTR/DSR")};
}

// The result holds full paths, and a folder that does not exist gives an empty list.
QStringList PortasSeriaisSistema(const QString &pastaDispositivos)
{
    QStringList portas;
    const QDir pasta(pastaDispositivos);
    const QStringList padroes = {QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"),
                                 QStringLiteral("ttyACM*")};
    for (const QString &padrao : padroes) {
        // Device nodes are not regular files, so QDir::System is needed for them to be listed;
        // QDir::Files alone would find no port in /dev.
        QStringList nomes = pasta.entryList({padrao}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
        // Putting shorter names first places ttyS2 before ttyS10, which plain text order would
        // reverse. Sorting within each pattern keeps the groups in the order of `padroes`.
        std::sort(nomes.begin(), nomes.end(), [](const QString &a, const QString &b) {
            return a.length() != b.length() ? a.length() < b.length() : a < b;
        });
        for (const QString &nome : nomes)
            portas << pasta.absoluteFilePath(nome);
    }
    return portas;
}

TConfigBalanca LeConfigBalanca(const QString &arquivo)
{
    TConfigBalanca c;
    c.velocidade = leInteiro(arquivo, "BITS POR SEGUNDO", 2400);
    if (c.velocidade < 110)
        c.velocidade = migraIndice(arquivo, "BITS POR SEGUNDO", leInteiro(arquivo, "BITS POR SEGUNDO", 0),
                                   110, VelocidadesSerial(), 0);
    c.bitsDados = leInteiro(arquivo, "BITS DE DADOS", 8);
    if (c.bitsDados < 5)
        c.bitsDados = migraIndice(arquivo, "BITS DE DADOS", leInteiro(arquivo, "BITS DE DADOS", 0), 5,
                                  BitsDadosSerial(), 0);
    c.modelo = leInteiroComZero(arquivo, "BALANCA", 1);
    c.porta =
        LeParametroIni(arquivo, kSecao, QStringLiteral("PORTA"), ftString, QStringLiteral("COM1")).toString();
    c.paridade = leInteiro(arquivo, "PARIDADE", 0);
    c.bitsParada = leInteiro(arquivo, "BITS DE PARADA", 0);
    c.controleFluxo = leInteiro(arquivo, "HANDSHAKE", 0);
    // Only a capital "S" turns the log on; an empty text, "N" or "s" leaves it off.
    c.gravarLog = LeParametroIni(arquivo, kSecao, QStringLiteral("GRAVAR_LOG"), ftString, QString())
                      .toString()
                      .trimmed() == QLatin1String("S");
    return c;
}

// The baud rate and data bits must be the real numbers, not list positions: a rate saved as 6
// would come back as 9600 on the next load.
void GravaConfigBalanca(const QString &arquivo, const TConfigBalanca &c)
{
    GravaParametroIni(arquivo, kSecao, QStringLiteral("BALANCA"), ftInteger, c.modelo);
    GravaParametroIni(arquivo, kSecao, QStringLiteral("PORTA"), ftString, c.porta);
    GravaParametroIni(arquivo, kSecao, QStringLiteral("PARIDADE"), ftInteger, c.paridade);
    GravaParametroIni(arquivo, kSecao, QStringLiteral("BITS POR SEGUNDO"), ftInteger, c.velocidade);
    GravaParametroIni(arquivo, kSecao, QStringLiteral("BITS DE DADOS"), ftInteger, c.bitsDados);
    GravaParametroIni(arquivo, kSecao, QStringLiteral("BITS DE PARADA"), ftInteger, c.bitsParada);
    GravaParametroIni(arquivo, kSecao, QStringLiteral("HANDSHAKE"), ftInteger, c.controleFluxo);
    GravaParametroIni(arquivo, kSecao, QStringLiteral("GRAVAR_LOG"), ftString,
                      c.gravarLog ? QStringLiteral("S") : QStringLiteral("N"));
}

} // namespace tavil::backoffice
