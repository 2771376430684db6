#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "backoffice/invoice_layout/invoice_layout.h"

namespace tavil::platform::db {
class Connection;
}

// A non-electronic sale invoice laid out on its series' pre-printed form (the layout rows of
// TB_NFVENDA_CONF_SIS) and sent raw to the station's dot-matrix printer.
namespace tavil::backoffice {

// One column of a record read for the page: its text, and for an exact decimal column (NUMERIC) its number.
struct TCampoNota
{
    QString texto;
    double numero = 0;
    bool decimal = false;
    int tamanho = 0; // the declared size: characters of a text, decimals of a NUMERIC
};
using TRegistroNota = QHash<QString, TCampoNota>; // by upper-case column name

// FormataCampoMascara: no field gives an empty text; a field that is not a decimal its trimmed text; a
// decimal is written by the mask ("9" digits, "." thousands, "," decimals: "999.999,99" writes 1234.5 as
// "1.234,50") right-aligned to the trimmed mask's length.
QString FormataCampoMascara(const TCampoNota *campo, const QString &mascara);

// What the page is made of.
struct TDadosNotaFormulario
{
    TRegistroNota cliente, emitente, cabecalho, vendedor, transportador, informacao;
    QList<TRegistroNota> produtos, servicos, seriais;
    std::map<int, TRegistroNota> parcelas; // instalment number -> its receivable
    QString textoInformacao;               // every INF_COMP_FIXA, then every INF_COMP_EDIT
};

struct TPaginasNota
{
    QList<QStringList> paginas; // the lines 1 to the page length of each page
    int comprimento = 72;       // lines sent per page
    QStringList camposInexistentes;
};

// Lays the invoice out: as many pages as the product or service lines need by "@ NUMPROD" / "@ NUMSERV"
// (15 each otherwise); instalments, totals ("VT") and the complementary information show asterisks on every
// page but the last; the serial numbers follow the product lines at the "I_SERIAL" column. A position or a
// page length beyond the 200-line page is cut to it.
TPaginasNota MontaPaginasNota(const std::vector<TLinhaLayoutNF> &layout, const TDadosNotaFormulario &dados);

// The bytes of one page: ESC "@", then each line with its accents taken off ("Á" -> "A", "º" -> "."), its
// line breaks made blanks, in Windows-1252, each ended by CR LF.
QByteArray BytesPaginaNota(const QStringList &linhas);

// Where the station prints the layout's series (tavil_local.ini: "Nota Fiscal 1"/"Nota Fiscal 2" by the
// layout id, then "Impressora NN": Tipo, Porta, Nome). Nothing when the printer is not a dot-matrix one.
struct TSaidaNota
{
    QString porta; // a port ("LPT1", a device or file path): the page is written there
    QString nome;  // otherwise the printer's queue of this name (a port with ":" is a raw TCP port)
};
std::optional<TSaidaNota> SaidaNotaFiscal(const QString &arquivoIniLocal, int idSermod);

// ImprimeNotaFiscal: the checks (models 65 and 59, the SC company, ECF or NF-e alongside a printed form),
// the status ("I" asks to print again, "C" says it was cancelled), the pages sent one by one, then STATUS
// "I". False when refused or cancelled before the items were read. All values bound. `compra` prints the
// store's own purchase invoice of that number.
bool ImprimeNotaFiscal(platform::db::Connection &conexao, int numero, const QString &serie, const QString &modelo,
                       bool confirmar, bool compra, const QString &arquivoIniLocal);

} // namespace tavil::backoffice
