/*
 * Lays out receipts in code as report objects and prints them, either on a sheet with one or two
 * copies or on a 72 mm roll. The printing functions read the store's data and the server's date,
 * then use the roll for receivables when the local settings name a printer, otherwise the sheet. A
 * sheet goes to the installed viewer or, without one, to the default printer. Both layouts are
 * written through Escritor, whose running height must be advanced in printing order. Report errors
 * raised on the way are shown by the receipt functions, while the test print passes them to its
 * caller.
 */
#include "backoffice/finance/receivables/recibo_recebimento.h"

#include <optional>

#include <QPrinter>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "platform/print/printer_queues.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/report_objects.h"
#include "platform/report/report_output.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/dates.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::contas {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;
using namespace platform::report;

namespace {

// Groups thousands and keeps two decimals, with a zero before the separator for amounts below 1.
QString valorTexto(Currency v)
{
    return platform::FormatFloat(QStringLiteral("###,###,##0.00"), v);
}

// Texts placed from the top down on one band, in millimetres; each text's template is a variable of the
// report, so that a name holding "[" is printed as typed. The variables of each writer of one report carry
// its own prefix (one receipt's texts never take another's).
class Escritor
{
public:
    // Holds references to the report and the band, so it must not outlive either of them.
    Escritor(Report &r, Band &b, double largura, QString prefixo = {})
        : m_r(r), m_b(b), m_largura(largura), m_prefixo(std::move(prefixo))
    {
    }

    // Current height in millimetres from the top of the band. The layout functions also move it
    // directly to leave gaps.
    double y = 0;

    // Writes one text and returns its object. A negative width means from x to the right edge.
    // With avanca false the height stays, so that the next call fills another column of the same
    // row; the row's last column has to advance it.
    TextObject &linha(const QString &texto, double altura = 5, double fonte = 9, bool negrito = false,
                      HAlign alinhamento = HAlign::Left, double x = 0, double largura = -1,
                      bool avanca = true)
    {
        // With prefix "P2" the third object gets the variable "P2T3", the name "memP2T3" and the
        // template "[P2T3]". The counter is shared with traco, so numbers do not repeat within one
        // writer.
        const QString nome = m_prefixo + QStringLiteral("T%1").arg(++m_n);
        m_r.setVariable(nome, texto);
        TextObject &t = m_b.addText(QStringLiteral("mem") + nome, mmToUnits(x), mmToUnits(y),
                                    mmToUnits(largura < 0 ? m_largura - x : largura), mmToUnits(altura),
                                    QStringLiteral("[%1]").arg(nome));
        t.style.fontName = QStringLiteral("Arial");
        t.style.fontSize = fonte;
        t.style.bold = negrito;
        t.hAlign = alinhamento;
        // Long text wraps inside the given height, but the position moves on by that height
        // whatever the text needs, so callers must reserve enough for the longest case.
        t.wordWrap = true;
        if (avanca)
            y += altura;
        return t;
    }

    // Draws at the current height without moving it; callers add their own gap before the next
    // text.
    void traco(double x = 0, double largura = -1)
    {
        m_b.addLine(QStringLiteral("lin%1").arg(++m_n), mmToUnits(x), mmToUnits(y),
                    mmToUnits(largura < 0 ? m_largura - x : largura), 0);
    }

private:
    Report &m_r;
    Band &m_b;
    double m_largura;
    QString m_prefixo;
    int m_n = 0;
};

// Takes 25 mm: 5 for the name and five lines of 4. The position of the second copy in
// CriaReciboFolha relies on such sums.
void blocoEmitente(Escritor &e, const TEmitenteRecibo &emp, double fonte)
{
    e.linha(emp.nome, 5, fonte + 1, true);
    e.linha(QStringLiteral("CNPJ/CPF: ") + emp.cnpj, 4, fonte);
    e.linha(QStringLiteral("Inscrição Estadual: ") + emp.inscricao, 4, fonte);
    e.linha(emp.endereco, 4, fonte);
    e.linha(emp.telefone, 4, fonte);
    e.linha(emp.cepCidade, 4, fonte);
}

// The store's block of the 80-column reports: the logo (when the store has one), the name, "CNPJ: ", the
// address in one line and "Fone: ".
void blocoEmitente80(Escritor &e, Band &b, const TEmitenteRecibo &emp, double fonte)
{
    // The picture is 20 mm high and the position moves 21, which leaves 1 mm before the name.
    // Without a logo the name starts at the current height.
    if (!emp.logo.isNull()) {
        PictureObject &logo =
            b.addPicture(QStringLiteral("imgLogo"), 0, mmToUnits(e.y), mmToUnits(72), mmToUnits(20));
        logo.image = emp.logo;
        e.y += 21;
    }
    e.linha(emp.nome, 5, fonte + 1, true);
    e.linha(QStringLiteral("CNPJ: ") + emp.cnpj, 4, fonte);
    e.linha(emp.logradouro + QStringLiteral(", ") + emp.numero + QStringLiteral(" - ") + emp.bairro +
                QStringLiteral(" - ") + emp.cidade + QStringLiteral(" - ") + emp.uf,
            4, fonte);
    e.linha(QStringLiteral("Fone: ") + emp.fone, 4, fonte);
}

// One copy of the sheet receipt from the current height.
void viaFolha(Escritor &e, TTipoRecibo tipo, const TEmitenteRecibo &emp, const TDadosRecibo &d)
{
    // Decides who acknowledges the money. For a receivable the store received it from the customer
    // and its name stands under the signature line; for the other kinds drawn here the person
    // received it from the store and signs.
    const bool receber = tipo == TTipoRecibo::trecContaReceber;
    blocoEmitente(e, emp, 9);
    e.y += 4;
    e.linha(tipo != TTipoRecibo::trecDescontoFuncionario ? QStringLiteral("R E C I B O")
                                                         : QStringLiteral("RECIBO DE ADIANTAMENTO"),
            9, 16, true, HAlign::Center);
    e.linha(QStringLiteral("R$ ") + valorTexto(d.valor), 7, 12, true, HAlign::Right);
    e.linha(receber ? QStringLiteral("Recebemos de ") + d.cliente : QStringLiteral("Recebi de ") + emp.nome,
            6, 11);
    // Extenso's text is joined without a blank of its own; viaPagar instead trims it and adds the
    // blanks itself.
    e.linha(QStringLiteral("A importância de") + shared::Extenso(d.valor), 11, 11);
    e.linha(QStringLiteral("Proveniente: ") + d.historico, 11, 11);
    e.linha(emp.cidade + QStringLiteral(" (") + emp.uf + QStringLiteral("), ") + DataPorExtenso(d.data), 8,
            11, false, HAlign::Right);
    // Blank room for the signature above the rule. The name below repeats the rule's start and
    // width (60 and 90 mm) so that it is centred under it.
    e.y += 12;
    e.traco(60, 90);
    e.linha(receber ? emp.nome : d.cliente, 5, 9, false, HAlign::Center, 60, 90);
}

// One copy of a payable's receipt: the supplier receives from the store and signs.
void viaPagar(Escritor &e, const TEmitenteRecibo &loja, const TDadosRecibo &d)
{
    // The supplier's data heads the page because the supplier issues this receipt; the store
    // appears in the text as the payer.
    const TEmitenteRecibo &f = d.fornecedor;
    e.linha(f.nome + QStringLiteral(" - CNPJ/CPF: ") + f.cnpj + QStringLiteral(" Inscrição Estadual: ") +
                f.inscricao,
            5, 10, true);
    e.linha(f.endereco, 4, 9);
    e.linha(f.cepCidade, 4, 9);
    e.linha(f.telefone, 4, 9);
    e.y += 4;
    e.linha(QStringLiteral("R E C I B O"), 9, 16, true, HAlign::Center);
    e.linha(QStringLiteral("R$ ") + valorTexto(d.valor), 7, 12, true, HAlign::Right);
    // One paragraph that wraps within 16 mm; a longer history needs a larger height here, and then
    // the copy's total grows too.
    e.linha(QStringLiteral("Recebemos de ") + loja.nome + QStringLiteral(" - CNPJ/CPF: ") + loja.cnpj +
                QStringLiteral(", em ") + DataPorExtenso(d.data) + QStringLiteral(", a importância de ") +
                shared::Extenso(d.valor).trimmed() + QStringLiteral(", proveniente de ") + d.historico,
            16, 11);
    e.y += 12;
    e.traco(60, 90);
    e.linha(QStringLiteral("Recebedor"), 5, 9, false, HAlign::Center, 60, 90);
}

// The columns both readers share, in the same positions: name, CNPJ, state registration, the phone's area
// code and number, the postal code, the city and the state.
void LinhaComum(const Query &q, TEmitenteRecibo &r)
{
    // Fields are read by position, so a column added to either select must come after the existing
    // ones. Columns 3 to 7, the parts of the address, are left to the callers, which join them in
    // different orders.
    const auto c = [&q](int i) { return q.field(i).asString().trimmed(); };
    r.nome = c(0);
    r.cnpj = c(1);
    r.inscricao = c(2);
    r.telefone = c(8) + QLatin1Char('-') + c(9);
    r.cidade = c(11);
    r.uf = c(12);
    // Uses the city and state set just above, so it has to stay after them.
    r.cepCidade = c(10) + QStringLiteral(" - ") + r.cidade + QLatin1Char('-') + r.uf;
}

} // namespace

// An unknown supplier gives a record with empty texts, so the receipt is printed with blanks
// instead of failing.
TEmitenteRecibo LeFornecedorRecibo(Connection &conexao, int idFornecedor)
{
    TEmitenteRecibo f;
    Query q(conexao,
            QStringLiteral("select NOME, CNPJ, INSC_ESTAD, END_TIPO, END_LOGRAD, END_COMPLE, END_NUMERO, "
                           "END_BAIRRO, DDD_COMER, FONE_COMER, END_CEP, CIDADE, SIGLA_UF from "
                           "V_FORNECEDORES where ID_FORNEC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idFornecedor);
    q.open();
    if (q.eof())
        return f;
    const auto c = [&q](int i) { return q.field(i).asString().trimmed(); };
    LinhaComum(q, f);
    f.endereco = c(3) + QLatin1Char(' ') + c(4) + QStringLiteral(", ") + c(6) + QStringLiteral(" - ") + c(7) +
                 QStringLiteral(" - ") + c(5);
    return f;
}

// With several issuers the one with the lowest ID_EMITENTE is used; with none the record stays
// empty.
TEmitenteRecibo LeEmitenteRecibo(Connection &conexao)
{
    TEmitenteRecibo e;
    Query q(conexao,
            QStringLiteral("select first 1 NOME, CNPJ, INSC_ESTAD, END_TIPO, END_LOGRAD, END_COMPLE, "
                           "END_NUMERO, END_BAIRRO, DDD_COMER, FONE_COMER, END_CEP, CIDADE, UF, LOGO from "
                           "V_EMITENTE order by ID_EMITENTE"));
    q.open();
    if (q.eof())
        return e;
    const auto c = [&q](int i) { return q.field(i).asString().trimmed(); };
    LinhaComum(q, e);
    e.endereco = c(3) + QLatin1Char(' ') + c(4) + QStringLiteral(" - ") + c(5) + QStringLiteral(", ") + c(6) +
                 QStringLiteral(" - ") + c(7);
    // The sheet prints the joined address, while the roll builds its own line from these separate
    // parts.
    e.logradouro = (c(3) + QLatin1Char(' ') + c(4)).trimmed();
    e.numero = c(6);
    e.bairro = c(7);
    e.fone = QStringLiteral("(") + c(8) + QStringLiteral(") ") + c(9);
    // A null column leaves the image null, as do bytes that cannot be decoded, and blocoEmitente80
    // then skips the logo.
    if (!q.field(13).isNull())
        e.logo.loadFromData(q.field(13).asBytes());
    return e;
}

// The day is padded to two digits and the month's name put in lower case, so the 5th of a month
// starts with "05 de ".
QString DataPorExtenso(const QDate &data)
{
    return QStringLiteral("%1 de %2 de %3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(shared::NomeMes(data.month()).trimmed().toLower())
        .arg(data.year());
}

// Blank text means 2 copies and text that is not a number means 1; any other number is returned as
// stored. The sheet asks just whether it is 1, while the roll passes the number to the print
// queue.
int ViasRecibo(Connection &conexao)
{
    bool ok = false;
    const QString texto = shared::LeParametro(conexao, QStringLiteral("VIAS_RECIBO")).trimmed();
    const int v = (texto.isEmpty() ? QStringLiteral("2") : texto).toInt(&ok);
    return ok ? v : 1;
}

// Gives each receipt a page of its own. The report is returned unprepared, so whoever prints it
// must call prepare first.
std::unique_ptr<Report> CriaReciboFolha(TTipoRecibo tipo, const TEmitenteRecibo &emitente,
                                        const std::vector<TDadosRecibo> &recibos, int vias)
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Recibo");
    int n = 0;
    for (const TDadosRecibo &d : recibos) {
        ReportPage &p = r->addPage(QStringLiteral("Page%1").arg(++n));
        Band &b = p.addBand(BandKind::ReportTitle, QStringLiteral("RTRecibo"), mmToUnits(270));
        // Variables belong to the whole report, not to a page: without the page number in the
        // prefix, the first text of page two would replace that of page one.
        Escritor e(*r, b, 190, QStringLiteral("P%1").arg(n));
        const auto via = [&] {
            if (tipo == TTipoRecibo::trecContaPagar)
                viaPagar(e, emitente, d);
            else
                viaFolha(e, tipo, emitente, d);
        };
        via();
        // Any number of copies other than 1 gives two, since the page has room for two.
        if (vias != 1) {
            // The second copy starts at a fixed height, not where the first ended. The first ends
            // at 98 mm, or at 70 for a payable; the second starts at 144 and ends at 242 or 214,
            // inside the 270 mm band. A layout that grows past 140 mm would run into the rule.
            e.y = 140;
            e.traco();
            e.y += 4;
            via();
        }
    }
    return r;
}

TConfiguracao80Colunas LeConfiguracao80Colunas(const QString &arquivoIni, int n)
{
    platform::IniFile ini(arquivoIni);
    // The number is padded to two digits, so printer 3 is read from the section "Impressora 03".
    const QString secao = QStringLiteral("Impressora %1").arg(n, 2, 10, QLatin1Char('0'));
    TConfiguracao80Colunas c;
    c.NomeImpressora = ini.ReadString(secao, QStringLiteral("Nome"));
    c.MargemEsquerda = ini.ReadInteger(secao, QStringLiteral("MargemEsquerda"), 0);
    return c;
}

// A missing entry gives 0, which impressora80Colunas takes as no roll printer chosen.
int ImpressoraDoRecibo(const QString &arquivoIni)
{
    platform::IniFile ini(arquivoIni);
    return ini.ReadInteger(QStringLiteral("Recibo"), QStringLiteral("Impressora"), 0);
}

namespace {

constexpr double kLargura80Colunas = 72; // the printable width of the roll, in millimetres

// The roll's page: as wide as the margin and the printable width, endless; its one band grows with the rows.
Band &pagina80Colunas(Report &r, const TConfiguracao80Colunas &config)
{
    ReportPage &p = r.addPage(QStringLiteral("Page1"));
    // The margin is added to the paper and not taken from the text: with a margin of 5 the page is
    // 77 mm wide and the text keeps its 72.
    p.paperWidth = config.MargemEsquerda + kLargura80Colunas;
    p.leftMargin = config.MargemEsquerda;
    p.rightMargin = 0;
    p.topMargin = 2;
    p.bottomMargin = 2;
    p.endless = true;
    // The band starts with height 0; the caller has to set its height once the last text is
    // placed.
    return p.addBand(BandKind::ReportTitle, QStringLiteral("RTRecibo"), 0);
}

} // namespace

std::unique_ptr<Report> CriaTeste80Colunas(const TConfiguracao80Colunas &config,
                                           const TEmitenteRecibo &emitente)
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Teste de Impressão");
    Band &b = pagina80Colunas(*r, config);
    Escritor e(*r, b, kLargura80Colunas);
    blocoEmitente80(e, b, emitente, 7);
    e.y += 2;
    // one framed block: what the page is, what to look for, the lines that show a cut margin, the end
    const double topoQuadro = e.y;
    e.y += 1;
    // The texts of the block start at 1 mm and are 2 mm narrower than the roll, which keeps them
    // off the frame on both sides.
    e.linha(QStringLiteral("Este é um teste de impressão emitido pelo sistema Tavil Store."), 8, 8, true,
            HAlign::Center, 1, kLargura80Colunas - 2);
    e.linha(QStringLiteral("Confira se algum texto deste teste saiu cortado na margem esquerda ou na "
                           "margem direita. Se saiu, ajuste a margem esquerda da impressora selecionada e "
                           "imprima um novo teste."),
            12, 7, false, HAlign::Left, 1, kLargura80Colunas - 2);
    for (int i = 0; i < 10; ++i)
        e.linha(QStringLiteral("Verifique as margens deste teste de impressão."), 4, 7, false, HAlign::Left,
                1, kLargura80Colunas - 2);
    // The letters a to z separated by blanks make a long row in which a missing character at
    // either edge is easy to spot.
    QStringList letras;
    for (char c = 'a'; c <= 'z'; ++c)
        letras << QString(QChar(c));
    for (int i = 0; i < 6; ++i)
        e.linha(letras.join(QLatin1Char(' ')), 4, 7, false, HAlign::Left, 1, kLargura80Colunas - 2);
    e.linha(QStringLiteral("Fim do teste de impressão."), 5, 8, true, HAlign::Center, 1,
            kLargura80Colunas - 2);
    e.y += 1;
    // Drawn after the texts because its height is known just then: the current position minus the
    // top noted before the first of them.
    b.addShape(QStringLiteral("quadroTeste"), 0, mmToUnits(topoQuadro), mmToUnits(kLargura80Colunas),
               mmToUnits(e.y - topoQuadro));
    b.height = mmToUnits(e.y + 2);
    return r;
}

// Throws ReportError instead of showing it. The blank name is tested first so that an unset
// printer gets its own message and not the one for a queue that was not found.
void ImprimeTeste80Colunas(Connection &conexao, const TConfiguracao80Colunas &config)
{
    if (config.NomeImpressora.trimmed().isEmpty())
        throw ReportError(kImpressoraNaoConfigurada);
    if (!ImpressoraExiste(config.NomeImpressora))
        throw ReportError(kImpressoraNaoLocalizada);
    auto r = CriaTeste80Colunas(config, LeEmitenteRecibo(conexao));
    r->prepare();
    // One copy, whatever VIAS_RECIBO says.
    ImprimeNaFila(r->prepared(), config.NomeImpressora, 1);
}

std::unique_ptr<Report> CriaRecibo80Colunas(const TConfiguracao80Colunas &config,
                                            const TEmitenteRecibo &emitente,
                                            const std::vector<TContaRecebida> &linhas,
                                            const QDate &recebimento, bool descontoFuncionario)
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Recibo 80 colunas");
    Band &b = pagina80Colunas(*r, config);
    Escritor e(*r, b, kLargura80Colunas);
    blocoEmitente80(e, b, emitente, 7);
    e.y += 2;
    e.linha(descontoFuncionario ? QStringLiteral("RECIBO DE ADIANTAMENTO")
                                : QStringLiteral("COMPROVANTE DE RECEBIMENTO"),
            5, 9, true, HAlign::Center);
    e.linha(QStringLiteral("** NÃO É DOCUMENTO FISCAL **"), 4, 7, false, HAlign::Center);
    e.traco();
    e.y += 1;
    // The columns run from 0 to 20, 20 to 56 and 56 to 72 mm. The first two leave the height alone
    // and the third moves it; the rows below repeat the same positions and must change with these.
    e.linha(QStringLiteral("Documento"), 4, 7, true, HAlign::Left, 0, 20, false);
    e.linha(descontoFuncionario ? QStringLiteral("Funcionário") : QStringLiteral("Cliente"), 4, 7, true,
            HAlign::Left, 20, 36, false);
    e.linha(QStringLiteral("Valor"), 4, 7, true, HAlign::Right, 56, 16);
    e.traco();
    e.y += 1;
    Currency total;
    // The total is summed from the printed rows, so the roll shows what its rows add up to,
    // whereas the sheet shows the amount passed to it.
    for (const auto &l : linhas) {
        e.linha(l.documento, 4, 7, false, HAlign::Left, 0, 20, false);
        e.linha(l.cliente.left(50), 4, 7, false, HAlign::Left, 20, 36, false);
        // Printed without thousands separators, unlike the total, in a column just 16 mm wide.
        e.linha(platform::FormatFloat(QStringLiteral("0.00"), l.valor), 4, 7, false, HAlign::Right, 56, 16);
        total += l.valor;
    }
    e.traco();
    e.y += 1;
    e.linha(QStringLiteral("Total Recebido:"), 4, 8, true, HAlign::Left, 0, 40, false);
    // Starts at 40 and is 32 mm wide, so it ends at 72 like the value column above it.
    e.linha(valorTexto(total), 4, 8, true, HAlign::Right, 40, 32);
    e.linha(QStringLiteral("** NÃO É DOCUMENTO FISCAL **"), 4, 7, false, HAlign::Center);
    e.linha(QStringLiteral("Recebido em: ") + recebimento.toString(QStringLiteral("dd/MM/yyyy")), 4, 7);
    e.y += 8;
    e.traco(10, 52);
    e.linha(QStringLiteral("Recebedor"), 4, 7, false, HAlign::Center, 10, 52);
    b.height = mmToUnits(e.y + 2); // the roll grows with the rows
    return r;
}

namespace {
// One viewer for the whole process. While it is empty, sheets go straight to the default printer.
VisualizaRecibo g_visualiza;
}

void InstalaVisualizacaoRecibo(VisualizaRecibo visualiza)
{
    g_visualiza = std::move(visualiza);
}

namespace {

// The sheet receipts handed to the installed viewer (none installed: the default printer); an invalid date
// is the server's.
void imprimeFolha(Connection &conexao, TTipoRecibo tipo, const TEmitenteRecibo &emitente,
                  std::vector<TDadosRecibo> recibos, const QDate &hoje)
{
    // The list was taken by value, so filling in the dates does not touch the caller's records.
    for (TDadosRecibo &d : recibos)
        if (!d.data.isValid())
            d.data = hoje;
    auto r = CriaReciboFolha(tipo, emitente, recibos, ViasRecibo(conexao));
    // The viewer gets the report before prepare was called. The report is destroyed when this
    // function returns, so the viewer must be finished with it by then.
    if (g_visualiza) {
        g_visualiza(*r);
        return;
    }
    r->prepare();
    printToDefaultPrinter(r->prepared());
}

// The 80-column printer the local settings name for the receipts (none: the sheet); a queue this station
// does not have raises ReportError.
std::optional<TConfiguracao80Colunas> impressora80Colunas()
{
    // The settings are read at each print, so another choice of printer takes effect with the next
    // receipt.
    const int n = ImpressoraDoRecibo(shared::ArquivoIniLocal);
    if (n == 0)
        return std::nullopt;
    TConfiguracao80Colunas config = LeConfiguracao80Colunas(shared::ArquivoIniLocal, n);
    if (!ImpressoraExiste(config.NomeImpressora))
        throw ReportError(kImpressoraNaoLocalizada);
    return config;
}

void imprime80Colunas(Connection &conexao, const TConfiguracao80Colunas &config,
                      const TEmitenteRecibo &emitente, const std::vector<TContaRecebida> &linhas,
                      const QDate &data)
{
    auto r = CriaRecibo80Colunas(config, emitente, linhas, data);
    r->prepare();
    // The copies are requested from the queue and not drawn twice in the layout, as the sheet
    // does.
    ImprimeNaFila(r->prepared(), config.NomeImpressora, ViasRecibo(conexao));
}

// The 80-column receipt of `linhas` when the local settings name a printer, else the sheet receipt `folha`.
void ImprimeRecibo(Connection &conexao, const TDadosRecibo &folha, const std::vector<TContaRecebida> &linhas)
{
    // Catches ReportError alone; a database error while reading the store or the date goes on to
    // the caller.
    try {
        const TEmitenteRecibo emitente = LeEmitenteRecibo(conexao);
        const QDate hoje = shared::financeiro::DataServidor(conexao);
        if (const auto config = impressora80Colunas()) {
            imprime80Colunas(conexao, *config, emitente, linhas, hoje);
            return;
        }
        imprimeFolha(conexao, TTipoRecibo::trecContaReceber, emitente, {folha}, hoje);
    } catch (const ReportError &e) {
        shared::MostraMensagem(e.message(), MessageKind::Error);
    }
}

} // namespace

void ImprimeReciboRecebimento(Connection &conexao, const TResultadoRecebimento &resultado)
{
    // The document texts bring their own leading blank, so "Pgto doc." is joined without one. The
    // empty date is replaced by the server's on the sheet. The sheet prints the total as typed,
    // the roll the settled rows.
    ImprimeRecibo(
        conexao,
        {resultado.cliente, QStringLiteral("Pgto doc.") + resultado.documentos, QDate(), resultado.total},
        resultado.recebidas);
}

void ImprimeReciboAgrupamento(Connection &conexao, const QString &cliente, const QString &documento,
                              const QString &historico, platform::Currency valor)
{
    // The same amount is passed twice: as the sheet's data and as the single row of the roll. The
    // key is 0 because the roll layout does not read it.
    ImprimeRecibo(conexao, {cliente, documento + QStringLiteral(", Referente ") + historico, QDate(), valor},
                  {{0, cliente, documento, valor}});
}

} // namespace tavil::backoffice::contas

namespace tavil::backoffice::contas {

// Receivables with a roll printer go out as one print job per receipt, with entre called between
// them. In the other cases all receipts become pages of one report and entre is not called.
void ImprimeRecibosLista(Connection &conexao, TTipoRecibo tipo, const std::vector<TReciboLista> &contas,
                         const std::function<void()> &entre)
{
    if (contas.empty())
        return;
    try {
        const TEmitenteRecibo emitente = LeEmitenteRecibo(conexao);
        const QDate hoje = shared::financeiro::DataServidor(conexao);
        if (tipo == TTipoRecibo::trecContaReceber)
            if (const auto config = impressora80Colunas()) {
                for (std::size_t i = 0; i < contas.size(); ++i) {
                    // Three receipts call entre twice, before the second and before the third. If
                    // a later one fails with a ReportError the loop ends, and those already sent
                    // stay printed.
                    if (i > 0 && entre)
                        entre();
                    const TReciboLista &c = contas[i];
                    // The roll layout prints the date it is given, so an invalid one is replaced
                    // here; for sheets imprimeFolha does the same.
                    imprime80Colunas(conexao, *config, emitente, {{0, c.pessoa, c.documento, c.valor}},
                                     c.data.isValid() ? c.data : hoje);
                }
                return;
            }
        std::vector<TDadosRecibo> folhas;
        // The supplier is read for payables alone, once per row, since viaPagar is the layout that
        // prints it; the other kinds carry an empty record.
        for (const TReciboLista &c : contas)
            folhas.push_back({c.pessoa, c.documento + QStringLiteral(", Referente ") + c.historico, c.data,
                              c.valor,
                              tipo == TTipoRecibo::trecContaPagar ? LeFornecedorRecibo(conexao, c.idPessoa)
                                                                  : TEmitenteRecibo{}});
        imprimeFolha(conexao, tipo, emitente, std::move(folhas), hoje);
    } catch (const ReportError &e) {
        shared::MostraMensagem(e.message(), MessageKind::Error);
    }
}

} // namespace tavil::backoffice::contas
