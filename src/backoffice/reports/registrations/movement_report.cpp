/*
 * Builds the stock item report, with its movement history, and the serial number history report.
 * Rows of SP_MOVIMENTO become items in CarregaMovimentos, which splits them into regular and
 * converted lists by the conversion limits; LinhasMovimento then adds the running balance and the
 * grey mark. MontaRelatorioMovItem first fills in-memory datasets for the chosen products,
 * registers them, and then adds bands that read them by name and follow the product band through
 * ID_IDENTIFICADOR. Layout that differs between goods and services is decided while printing, in
 * beforePrint handlers. MontaRelatorioSeriais prints a list already loaded, as CarregaSeriais
 * returns it.
 */
#include "backoffice/reports/registrations/movement_report.h"

#include <cmath>

#include "backoffice/reports/registrations/report_sections.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

// A parameter that is empty or not a whole number gives 0. With a limit of 0, `convertido` finds
// no positive ID within it, so nothing of that kind counts as converted.
int limite(platform::db::Connection &conexao, const char *chave)
{
    bool ok = false;
    const int v = shared::LeParametro(conexao, QString::fromLatin1(chave)).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Reads the row `q` stands on, without moving the cursor. INDICE is left at its default here,
// because adicionaLinhas takes an INDICE of 0 as the opening balance line.
TMovimentoItem leMovimento(const Query &q, int idIdentificador)
{
    TMovimentoItem m;
    m.TIPO = q.field("TIPO").asString().trimmed();
    m.ID = q.field("ID").asInteger();
    m.DT_MOVTO = q.field("DT_MOVTO").asDate();
    m.HR_MOVTO = q.field("HR_MOVTO").isNull() ? QTime() : q.field("HR_MOVTO").asTime();
    m.NUMERO = q.field("NUMERO").isNull() ? 0 : q.field("NUMERO").asInteger();
    m.NOME = q.field("NOME").asString();
    m.PRODUTO = q.field("PRODUTO").asString();
    m.QTD_ITEM = q.field("QTD_ITEM").asDouble();
    m.VLR_UNIT = q.field("VLR_UNIT").isNull() ? 0 : q.field("VLR_UNIT").asDouble();
    m.VLR_DESC = q.field("VLR_DESC").asDouble();
    m.CONVERSOR = q.field("CONVERSOR").asDouble();
    // The converter is a divisor below, for the quantity or for the unit price, so 0 becomes the
    // neutral 1.
    if (m.CONVERSOR == 0)
        m.CONVERSOR = 1;
    m.VLR_ACRESCIMO = q.field("VLR_ACRESCIMO").asDouble();
    m.VLR_TOTAL = q.field("VLR_TOTAL").asDouble();
    // The exempted ICMS is dropped for an exact "N" alone; with any other content of
    // SUBTRAI_ICMS_DESON, blank included, the amount is kept and LinhasMovimento deducts it.
    m.VLR_ICM_DESO = q.field("SUBTRAI_ICMS_DESON").asString() == QLatin1String("N")
                         ? 0
                         : q.field("VLR_ICM_DESO").asDouble();
    // Trimmed because an empty STATUS is what marks a movement as valid: padding blanks would take
    // it out of the balance and print it grey.
    m.STATUS = q.field("STATUS").asString().trimmed();
    m.CFOP = q.field("CFOP").asString();
    m.ID_IDENTIFICADOR = idIdentificador;
    // Quantity and unit price are converted in opposite directions, so their product stays the
    // same. With 24 units at 5.00 and a converter of 12, OPERACAO 1 gives 2 at 60.00, still
    // 120.00; any other operation gives 288 at about 0.4167.
    if (q.field("OPERACAO").asInteger() == 1) {
        m.QTD_ITEM_CONVERTIDA = m.QTD_ITEM / m.CONVERSOR;
        m.VLR_UNIT_CONVERTIDO = m.VLR_UNIT * m.CONVERSOR;
    } else {
        m.QTD_ITEM_CONVERTIDA = m.QTD_ITEM * m.CONVERSOR;
        m.VLR_UNIT_CONVERTIDO = m.VLR_UNIT / m.CONVERSOR;
    }
    return m;
}

// Which movements of sp_movimento a section keeps, by the conversion limits.
bool convertido(const TMovimentoItem &m, const TLimitesConversao &l, bool &interno)
{
    // The limits are inclusive: with l.cupom = 500, "Cupom" 500 is converted and 501 is not. The
    // three sale types share the nfVenda limit. A type not named here is never converted, whatever
    // its ID, and is reported through `interno`.
    interno = false;
    if (m.TIPO == QLatin1String("Cupom"))
        return m.ID <= l.cupom;
    if (m.TIPO == QLatin1String("NF Venda") || m.TIPO == QLatin1String("Doc. MEI") ||
        m.TIPO == QLatin1String("Venda Ger."))
        return m.ID <= l.nfVenda;
    if (m.TIPO == QLatin1String("NF Compra"))
        return m.ID <= l.nfCompra;
    interno = true;
    return false;
}

// Sets the statement and its three parameters but does not open it; returning the same `q` lets
// callers chain .open() and reuse one query for two periods.
Query &movimentoSql(Query &q, int id, const QDate &ini, const QDate &fim)
{
    // The order matters to the result, since LinhasMovimento accumulates the balance row by row.
    // Within the same date and time the 'Ficha Tec.' rows come first, then the rest by number and
    // type.
    q.setSql(QStringLiteral(
        "select TIPO, ID, DT_MOVTO, HR_MOVTO, NUMERO, NOME, PRODUTO, QTD_ITEM, VLR_UNIT, VLR_DESC, "
        "CONVERSOR, "
        "OPERACAO, VLR_ACRESCIMO, VLR_TOTAL, SUBTRAI_ICMS_DESON, VLR_ICM_DESO, STATUS, CFOP "
        "from SP_MOVIMENTO(:PMDATAINICIAL, :PMDATAFINAL, :PMIDENTIFICADOR) "
        "order by DT_MOVTO, HR_MOVTO, case when TIPO = 'Ficha Tec.' then 0 else 1 end, NUMERO, TIPO"));
    q.param("PMDATAINICIAL").setDate(ini);
    q.param("PMDATAFINAL").setDate(fim);
    q.param("PMIDENTIFICADOR").setInteger(id);
    return q;
}

// Adds the plus sign only; the minus of a negative value is already in the text that `numero`
// returns, and zero gets no sign.
QString sinal(double v, const QString &texto)
{
    return v > 0 ? QStringLiteral("+") + texto : texto;
}

QString numero(double v, int casas = 2)
{
    QString s = QString::number(std::abs(v), 'f', casas);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    const int virgula = s.indexOf(QLatin1Char(','));
    for (int i = (virgula < 0 ? s.size() : virgula) - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char('.'));
    // The digits were built from the absolute value, so the sign is added back here, except where
    // the value rounds to zero: with two places -0.004 prints "0,00", while -0.006 prints "-0,01".
    return v < 0 && std::abs(v) >= std::pow(10.0, -casas) / 2 ? QStringLiteral("-") + s : s;
}

} // namespace

// The values are positional: they must stay in the order coupon, sale, purchase of the members of
// TLimitesConversao. All three are integers, so a swap would compile and silently misclassify
// movements.
TLimitesConversao LeLimitesConversao(platform::db::Connection &conexao)
{
    return {limite(conexao, "ID_ULTIMO_CUPOM_CONV"), limite(conexao, "ID_ULTIMA_NFVENDA_CONV"),
            limite(conexao, "ID_ULTIMA_NFCOMPRA_CONV")};
}

// Runs the procedure twice, once for the period and once for what came before it. The period's
// rows are split into `convertidas` and `regulares`; the earlier ones are condensed into a single
// opening line at the head of `regulares`, which is therefore never empty.
TMovimentosProduto CarregaMovimentos(platform::db::Connection &conexao, int idIdentificador,
                                     const QDate &inicial, const QDate &final, bool considerarGerencial,
                                     const TLimitesConversao &limites)
{
    TMovimentosProduto r;
    std::vector<TMovimentoItem> lidos;
    Query q(conexao);
    // The rows are copied out first and the query closed, so that the same `q` can be given the
    // earlier period further down.
    for (movimentoSql(q, idIdentificador, inicial, final).open(); !q.eof(); q.next())
        lidos.push_back(leMovimento(q, idIdentificador));
    q.close();
    for (const TMovimentoItem &m : lidos) {
        // Left out before anything else is decided, so without `considerarGerencial` these sales
        // reach neither list.
        if (m.TIPO == QLatin1String("Venda Ger.") && !considerarGerencial)
            continue;
        bool interno = false;
        const bool conv = convertido(m, limites, interno);
        if (conv) {
            r.convertidas.push_back(m);
        } else {
            // `tipoNormal` records that the regular list holds something besides "Venda Ger.";
            // LinhasMovimento greys the managerial lines only in that mixed case. Converted
            // movements do not set it.
            r.regulares.push_back(m);
            if (m.TIPO != QLatin1String("Venda Ger."))
                r.tipoNormal = true;
        }
    }
    // The opening balance: every valid movement before the first day.
    TMovimentoItem saldo;
    // INDICE 0 is the mark by which adicionaLinhas prints this line as "Saldo Anterior", without
    // date or number. TIPO and STATUS stay empty, so LinhasMovimento counts it as valid.
    saldo.INDICE = 0;
    saldo.CONVERSOR = 1;
    saldo.ID_IDENTIFICADOR = idIdentificador;
    // The earlier period ends the day before `inicial`, so no day is counted twice: for a report
    // from 10 March it runs up to 9 March. The first date stands for an open beginning.
    for (movimentoSql(q, idIdentificador, QDate(1899, 12, 30), inicial.addDays(-1)).open(); !q.eof();
         q.next()) {
        // The conversion limits are not applied here: the opening balance takes in earlier
        // movements on both sides of them. Movements with a STATUS are left out, as they are from
        // the running balance.
        const TMovimentoItem m = leMovimento(q, idIdentificador);
        if (m.STATUS.isEmpty() && (considerarGerencial || m.TIPO != QLatin1String("Venda Ger.")))
            saldo.QTD_ITEM_CONVERTIDA += m.QTD_ITEM_CONVERTIDA;
    }
    // With a converter of 1 the plain and the converted quantity of the opening line must be
    // equal.
    saldo.QTD_ITEM = saldo.QTD_ITEM_CONVERTIDA;
    // It has to be the first element, because the running balance starts from it.
    r.regulares.insert(r.regulares.begin(), saldo);
    r.possuiMovimentacao = true;
    return r;
}

// Turns movements into printed lines in the order received, so the list must already be
// chronological. `tipoNormal` comes from CarregaMovimentos and affects only the grey mark.
std::vector<TLinhaMovimentoImpressa> LinhasMovimento(const std::vector<TMovimentoItem> &movimentos,
                                                     bool tipoNormal)
{
    std::vector<TLinhaMovimentoImpressa> linhas;
    double saldo = 0;
    for (const TMovimentoItem &m : movimentos) {
        TLinhaMovimentoImpressa l;
        l.mov = m;
        // The net adjustment is positive for a surcharge and negative for a discount. With a total
        // of 100, a surcharge of 5, a discount of 10 and exempted ICMS of 3, it is -8 and the
        // line's total is 92.
        l.descAcr = m.VLR_ACRESCIMO - m.VLR_DESC - m.VLR_ICM_DESO;
        l.total = m.VLR_TOTAL + l.descAcr;
        // A movement with a STATUS still gets a line, but repeats the balance before it:
        // quantities 10, 5 and a cancelled -3 print the balances 10, 15 and 15.
        if (m.STATUS.isEmpty())
            saldo += m.QTD_ITEM_CONVERTIDA;
        l.saldo = saldo;
        // Managerial sales turn grey only beside ordinary movements; in a list made up of them
        // alone they print black.
        l.cinza = !m.STATUS.isEmpty() || (tipoNormal && m.TIPO == QLatin1String("Venda Ger."));
        linhas.push_back(l);
    }
    return linhas;
}

// `regulares` already begins with the opening balance, so the result includes it and nothing has
// to be added for the earlier period. With 10 brought forward, 5 in the period and -2 converted,
// the total is 13.
double TotalGeralMovimento(const std::vector<TMovimentoItem> &regulares,
                           const std::vector<TMovimentoItem> &convertidas)
{
    double total = 0;
    for (const TMovimentoItem &m : regulares)
        total += m.QTD_ITEM_CONVERTIDA;
    for (const TMovimentoItem &m : convertidas)
        total += m.QTD_ITEM_CONVERTIDA;
    return total;
}

// The history entry goes last, so the other two keep positions 0 and 1 with or without it.
QStringList ItensMovItem(bool historico)
{
    QStringList itens{QStringLiteral("Informações Gerais"), QStringLiteral("Seriais/Grades")};
    if (historico)
        itens << QStringLiteral("Movimentação");
    return itens;
}

namespace {

// Columns shared by the regular and the converted dataset. adicionaLinhas fills them by position,
// so both lists must change together; secaoMov reads them by these names, CINZA included, which
// has no column of its own and only picks the colour.
const QStringList kCamposMov{QStringLiteral("ID_IDENTIFICADOR"),
                             QStringLiteral("DATA"),
                             QStringLiteral("DOCUMENTO"),
                             QStringLiteral("TIPO"),
                             QStringLiteral("NOME"),
                             QStringLiteral("QTDE"),
                             QStringLiteral("VLR_UNIT"),
                             QStringLiteral("TOTAL"),
                             QStringLiteral("DESC_ACR"),
                             QStringLiteral("SALDO"),
                             QStringLiteral("CFOP"),
                             QStringLiteral("CINZA")};

// Who a line of the product's bands prints for.
enum ParaItem { ParaProduto = 1, ParaServico = 2, ParaAmbos = 3 };

// A line of a product's band: its objects, the items it prints for and the height it takes; `recuo` is the
// space above its objects.
struct LinhaItem
{
    // Not owned: the objects belong to the band they were added to, which must outlive these
    // pointers.
    std::vector<rep::ReportObject *> objetos;
    // A bit mask, tested with & in EmpilhaLinhas: ParaAmbos (3) matches both 1 and 2, while
    // ParaProduto & ParaServico is 0.
    int para = ParaAmbos;
    // The full step down to the next line, so it must already contain `recuo`.
    double altura = AlturaLinhaRelatorio;
    double recuo = 0;
};

// The product being printed is a service (ID_TIPOITEM 9).
bool ServicoAtual(rep::Report &r)
{
    // The flag is written by MontaRelatorioMovItem into the dataset row, and the answer follows
    // the row being printed. It is therefore meant for beforePrint handlers, not for the time when
    // the bands are built.
    return r.value(QStringLiteral("Produtos.SERVICO")).toString() == QLatin1String("S");
}

// A line of at most two label/value pairs, the second starting at the middle of the page.
LinhaItem linhaItem(rep::Band &b, const QString &nome, const std::vector<LinhaBloco> &pares, int para,
                    double larguraValor = 240)
{
    // The objects are created at the top of the band; EmpilhaLinhas gives them their final height
    // position. `nome` goes into the object names, for example MMRotPeso0 and MMValPeso0, so it
    // must differ from line to line.
    LinhaItem l;
    l.para = para;
    int i = 0;
    for (const LinhaBloco &p : pares) {
        // The first pair has its label at 0 and its value at 110, the second at 360 and 470. The
        // default value width of 240 ends the first at 350, just short of the second.
        const double x = i * 360;
        rep::TextObject &rot = b.addText(QStringLiteral("MMRot%1%2").arg(nome).arg(i), x, 0, 110,
                                         AlturaLinhaRelatorio, p.rotulo);
        rot.style.bold = true;
        rot.style.fontSize = 8;
        rep::TextObject &val = b.addText(QStringLiteral("MMVal%1%2").arg(nome).arg(i), x + 110, 0,
                                         larguraValor, AlturaLinhaRelatorio, p.valor);
        val.style.fontSize = 8;
        val.wordWrap = false;
        l.objetos.push_back(&rot);
        l.objetos.push_back(&val);
        ++i;
    }
    return l;
}

// The title takes 18 and leaves 4 before the next line, hence the 22. With a `recuo` of 4 the
// height is 26: the text sits 4 below the previous line and the following line starts 26 below it.
LinhaItem tituloItem(rep::Band &b, const QString &nome, const QString &texto, double recuo)
{
    rep::TextObject &t = b.addText(nome, 0, 0, LarguraRelatorio, 18, texto);
    t.style.bold = true;
    t.style.fontSize = 10;
    t.frame = rep::FrameBottom;
    return {{&t}, ParaAmbos, recuo + 22, recuo};
}

// Stacks the lines that print for the current item from `topo` down, hiding the others; the band ends
// `margem` below the last line.
void EmpilhaLinhas(rep::Report &r, rep::Band &banda, std::vector<LinhaItem> linhas, double topo,
                   double margem)
{
    // The lines move into the handler, which lives as long as the band and runs anew at each
    // printing; `r` is held by reference and must still exist then. The handler replaces any
    // earlier one of the band, so its lines have to be passed in a single call.
    banda.beforePrint = [&r, linhas = std::move(linhas), topo, margem](rep::Band &b) {
        const int tipo = ServicoAtual(r) ? ParaServico : ParaProduto;
        double y = topo;
        for (const LinhaItem &l : linhas) {
            const bool exibe = (l.para & tipo) != 0;
            for (rep::ReportObject *o : l.objetos) {
                // Set both ways, because the same objects serve product after product and one
                // hidden for a service must reappear for the next goods item.
                o->visible = exibe;
                const QRectF rc = o->rect();
                o->setBounds(rc.left(), y + l.recuo, rc.width(), rc.height());
            }
            // A hidden line takes no height, so the ones below move up without a gap.
            if (exibe)
                y += l.altura;
        }
        b.height = y + margem;
    };
}

// Appends to the dataset, so the lines of several products accumulate in it; the ID in the first
// column later ties them to their product. Values are stored as finished text, already signed and
// formatted.
void adicionaLinhas(rep::TableReportData &dados, const std::vector<TLinhaMovimentoImpressa> &linhas)
{
    for (const TLinhaMovimentoImpressa &l : linhas) {
        const TMovimentoItem &m = l.mov;
        const bool saldoAnterior = m.INDICE == 0;
        const QString tipo = saldoAnterior ? QStringLiteral("Saldo Anterior") : m.TIPO;
        // The opening balance and stock alterations have no document to show. The comparison
        // ignores case and surrounding blanks.
        const bool semNumero = saldoAnterior || m.TIPO.trimmed().toUpper() == QLatin1String("ALTERACAO");
        dados.addRow({m.ID_IDENTIFICADOR,
                      saldoAnterior ? QString() : m.DT_MOVTO.toString(QStringLiteral("dd/MM/yyyy")),
                      semNumero ? QString() : QString::number(m.NUMERO), tipo, m.NOME,
                      sinal(m.QTD_ITEM_CONVERTIDA, numero(m.QTD_ITEM_CONVERTIDA, 3)),
                      numero(m.VLR_UNIT_CONVERTIDO), numero(l.total), sinal(l.descAcr, numero(l.descAcr)),
                      numero(l.saldo, 3), m.CFOP, l.cinza ? QStringLiteral("S") : QStringLiteral("N")});
    }
}

// `nome` is both the dataset name and the suffix of the HD, MD and FT bands, so it must equal the
// name given to setDataSet. `comSaldo` chooses between the regular section, with balance and CFOP,
// and the converted one, with neither.
rep::Band &secaoMov(rep::Report &r, const QString &nome, const QString &titulo, bool comSaldo)
{
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &cab = pagina.addBand(rep::BandKind::Header, QStringLiteral("HD") + nome, 40);
    rep::Band &dados =
        pagina.addBand(rep::BandKind::DetailData, QStringLiteral("MD") + nome, AlturaLinhaRelatorio);
    dados.dataSet = nome;
    // Must match the name of the product band created in MontaRelatorioMovItem; the two ID fields
    // then restrict the rows to the product being printed.
    dados.master = QStringLiteral("MDProduto");
    dados.masterFields = QStringLiteral("ID_IDENTIFICADOR");
    dados.detailFields = QStringLiteral("ID_IDENTIFICADOR");
    cab.dataBand = dados.name;
    rep::TextObject &t = cab.addText(QStringLiteral("MMTit") + nome, 0, 0, LarguraRelatorio, 18, titulo);
    t.style.bold = true;
    t.frame = rep::FrameBottom;
    struct Col
    {
        const char *titulo, *campo;
        double largura;
        bool direita;
    };
    // The widths add up to 714, or 610 without SALDO and CFOP. `campo` has to be a name from
    // kCamposMov, as it becomes part of the print expression.
    const std::vector<Col> cols = {{"Data", "DATA", 72, false},  {"Documento", "DOCUMENTO", 76, false},
                                   {"Tipo", "TIPO", 70, false},  {"Cliente/Fornecedor", "NOME", 126, false},
                                   {"Qtde", "QTDE", 60, true},   {"Valor Unit.", "VLR_UNIT", 76, true},
                                   {"Total", "TOTAL", 70, true}, {"Desc/Acr", "DESC_ACR", 60, true},
                                   {"Saldo", "SALDO", 64, true}, {"CFOP", "CFOP", 40, true}};
    // Placed for each product: a service has no quantity or balance columns, and its customer/supplier
    // column takes their width.
    struct ColunaImpressa
    {
        rep::TextObject *titulo, *valor;
        QString campo;
        double largura;
    };
    // Shared rather than copied: `dispoe` is created while the list is still empty, and the loop
    // further down fills it. Captured by value, the handlers would keep an empty list and place
    // nothing.
    auto colunas = std::make_shared<std::vector<ColunaImpressa>>();
    const auto dispoe = [&r, colunas] {
        const bool servico = ServicoAtual(r);
        const auto oculta = [servico](const ColunaImpressa &c) {
            return servico && (c.campo == QLatin1String("QTDE") || c.campo == QLatin1String("SALDO"));
        };
        // The width of the hidden columns is collected first, since NOME stands before SALDO and
        // must know the whole sum when it is placed. For a service in the regular section that is
        // 60 + 64, so NOME grows from 126 to 250 and the row keeps its full width.
        double livre = 0;
        for (const ColunaImpressa &c : *colunas)
            if (oculta(c))
                livre += c.largura;
        double x = 0;
        for (const ColunaImpressa &c : *colunas) {
            // Visibility is restored as well as removed, because goods may follow a service in the
            // same report.
            c.titulo->visible = c.valor->visible = !oculta(c);
            if (oculta(c))
                continue;
            const double w = c.largura + (c.campo == QLatin1String("NOME") ? livre : 0);
            // Left and width change together for title and value, which keeps them aligned; each
            // keeps its own top and height, as they sit in different bands.
            c.titulo->setBounds(x, c.titulo->top, w, c.titulo->height);
            c.valor->setBounds(x, c.valor->top, w, c.valor->height);
            x += w;
        }
    };
    double x = 0;
    for (const Col &c : cols) {
        // Skipped columns do not advance `x`, so the following ones close up.
        if (!comSaldo && (QLatin1String(c.campo) == QLatin1String("SALDO") ||
                          QLatin1String(c.campo) == QLatin1String("CFOP")))
            continue;
        rep::TextObject &h = cab.addText(QStringLiteral("MMCol%1%2").arg(nome, QLatin1String(c.campo)), x, 22,
                                         c.largura, 16, QString::fromUtf8(c.titulo));
        h.style.bold = true;
        h.style.fontSize = 8;
        rep::TextObject &v =
            dados.addText(QStringLiteral("MM%1%2").arg(nome, QLatin1String(c.campo)), x, 0, c.largura,
                          AlturaLinhaRelatorio, QStringLiteral("[%1.%2]").arg(nome, QLatin1String(c.campo)));
        v.style.fontSize = 8;
        v.wordWrap = false;
        if (c.direita) {
            h.hAlign = rep::HAlign::Right;
            v.hAlign = rep::HAlign::Right;
        }
        colunas->push_back({&h, &v, QLatin1String(c.campo), c.largura});
        x += c.largura;
    }
    // Header and rows are separate bands, and each lays out the columns for itself: the titles
    // must already fit the current product when the header prints.
    cab.beforePrint = [dispoe](rep::Band &) { dispoe(); };
    dados.beforePrint = [&r, nome, dispoe](rep::Band &b) {
        dispoe();
        // The colour is set in both cases, since the text objects are reused for every row and
        // would otherwise stay grey after the first grey one.
        const bool cinza = r.value(nome + QStringLiteral(".CINZA")).toString() == QLatin1String("S");
        for (auto &o : b.objects)
            if (auto *txt = dynamic_cast<rep::TextObject *>(o.get()))
                txt->style.color = cinza ? QColor(128, 128, 128) : QColor(Qt::black);
    };
    rep::Band &rod = pagina.addBand(rep::BandKind::Footer, QStringLiteral("FT") + nome, 20);
    rod.dataBand = dados.name;
    // Both totals come from the product's row, not from the section's dataset, so they must be
    // computed before that row is stored.
    rep::TextObject &tt =
        rod.addText(QStringLiteral("MMTot") + nome, 0, 2, 400, 16,
                    comSaldo ? QStringLiteral("Total movimentação: [Produtos.SALDO_FINAL]")
                             : QStringLiteral("Total convertida: [Produtos.TOTAL_CONVERTIDA]"));
    tt.style.bold = true;
    tt.style.fontSize = 8;
    // "Total movimentação:" is a quantity: not printed for services.
    if (comSaldo)
        rod.beforePrint = [&r, &tt](rep::Band &b) {
            tt.visible = !ServicoAtual(r);
            // The height goes back to 20 for goods, as an earlier service may have collapsed the
            // band to 0.
            b.height = tt.visible ? 20 : 0;
        };
    return dados;
}

} // namespace

// Expects a report whose first page exists and already holds the text MMTituloRel. Works in two
// phases: it loads everything for the chosen products into datasets, then builds the bands, so
// that printing needs no further product queries.
void MontaRelatorioMovItem(rep::Report &r, platform::db::Connection &conexao, const TOpcoesMovItem &o)
{
    // Read once, so the same limits hold for every product of the report.
    const TLimitesConversao limites = LeLimitesConversao(conexao);
    // Column order of the product dataset. `linhaProduto` below supplies its values by position,
    // so a field added here needs its value at the same place there.
    const QStringList camposProd{QStringLiteral("ID_IDENTIFICADOR"),
                                 QStringLiteral("PROD_SERV"),
                                 QStringLiteral("DESC_CMPL"),
                                 QStringLiteral("COD_BARRA"),
                                 QStringLiteral("REFERENCIA"),
                                 QStringLiteral("UNI_MEDIDA"),
                                 QStringLiteral("PRC_VENDA"),
                                 QStringLiteral("PRC_CUSTO"),
                                 QStringLiteral("PRC_MEDIO"),
                                 QStringLiteral("QTD_ATUAL"),
                                 QStringLiteral("QTD_MINIM"),
                                 QStringLiteral("COD_NCM"),
                                 QStringLiteral("CST"),
                                 QStringLiteral("CSOSN"),
                                 QStringLiteral("SALDO_FINAL"),
                                 QStringLiteral("TOTAL_CONVERTIDA"),
                                 QStringLiteral("TOTAL_GERAL"),
                                 QStringLiteral("GRADE_SERIE"),
                                 QStringLiteral("TOTAL_GRADE"),
                                 QStringLiteral("DT_CADASTRO"),
                                 QStringLiteral("PRC_DOLAR"),
                                 QStringLiteral("OBSERVACAO"),
                                 QStringLiteral("NOTA_GERENCIAL"),
                                 QStringLiteral("NOTA_PENDENTES"),
                                 QStringLiteral("SERVICO"),
                                 QStringLiteral("PESO"),
                                 QStringLiteral("GRUPO"),
                                 QStringLiteral("ULT_FORNECEDOR"),
                                 QStringLiteral("FORNEC_PREFER"),
                                 QStringLiteral("ADICIONAL1"),
                                 QStringLiteral("ADICIONAL2"),
                                 QStringLiteral("PRC_ATACADO"),
                                 QStringLiteral("QTD_RESERV"),
                                 QStringLiteral("MARGEM_LB"),
                                 QStringLiteral("POR_COMISSAO"),
                                 QStringLiteral("ULT_COMPRA"),
                                 QStringLiteral("ULT_VENDA"),
                                 QStringLiteral("QTD_INICIO")};
    // Room for the longest tax list: 4 common pairs and 8 for goods make 12, while a service uses
    // 5. A longer list needs a higher number, because the loops that store and print the pairs
    // stop here.
    const int kImpostos = 12;
    QStringList camposImp{QStringLiteral("ID_IDENTIFICADOR")};
    for (int i = 0; i < kImpostos; ++i)
        camposImp << QStringLiteral("ROT%1").arg(i) << QStringLiteral("VAL%1").arg(i);
    camposImp << QStringLiteral("QTD");
    auto impostos = std::make_shared<rep::TableReportData>(camposImp);
    auto grades = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("NIVEL1"), QStringLiteral("NIVEL2"),
                    QStringLiteral("QTD_ATUAL"), QStringLiteral("CINZA")});
    auto produtos = std::make_shared<rep::TableReportData>(camposProd);
    auto mov = std::make_shared<rep::TableReportData>(kCamposMov);
    auto movC = std::make_shared<rep::TableReportData>(kCamposMov);
    auto seriais = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("NUM_SERIAL"), QStringLiteral("STATUS"),
        QStringLiteral("NF_VENDA"), QStringLiteral("NF_COMPRA"), QStringLiteral("CUPOM")});
    Query q(conexao);
    // The left joins keep an item that has no product, group, supplier or additional data. The
    // dollar price prefers the indexer's value and falls back to the item's own. PENDENTE is 1
    // when a converted managerial sale of the item, neither 'C' nor 'X', has a fiscal status other
    // than '100', and null otherwise.
    q.setSql(QStringLiteral(
        "select I.ID_IDENTIFICADOR, E.DESCRICAO, P.DESC_CMPL, P.COD_BARRA, P.REFERENCIA, E.UNI_MEDIDA, "
        "E.PRC_VENDA, E.PRC_CUSTO, P.PRC_MEDIO, P.QTD_ATUAL, P.QTD_MINIM, P.COD_NCM, P.CST, P.CSOSN, "
        "E.GRADE_SERIE, E.ID_ESTOQUE, E.ID_TIPOITEM, E.PIS, E.CST_PIS, E.COFINS, E.CST_COFINS, P.IPI, "
        "P.CST_IPI, P.IAT, P.IPPT, P.MVA, E.DT_CADAST, coalesce(X.VALOR, E.PRC_DOLAR) as PRC_DOLAR, "
        "E.OBSERVACAO, P.PESO, G.DESCRICAO as GRUPO, UF.NOME as ULT_FORNECEDOR, "
        "(select first 1 F.NOME from TB_EST_FORNECEDOR EF join TB_FORNECEDOR F on F.ID_FORNEC = EF.ID_FORNEC "
        "where EF.ID_ESTOQUE = E.ID_ESTOQUE order by EF.PREFERENCIAL desc) as FORNEC_PREFER, "
        "A.ADICIONAL1, A.ADICIONAL2, E.PRC_ATACADO, P.QTD_RESERV, E.MARGEM_LB, E.POR_COMISSAO, "
        "P.ULT_COMPRA, E.ULT_VENDA, P.QTD_INICIO, TS.DESCRICAO as CLASS_SPED, "
        "(select first 1 1 from TB_NFV_ITEM VI join TB_GR_CONVERTIDO GC on GC.ID_NFVENDA = VI.ID_NFVENDA "
        "join TB_NFVENDA NV on NV.ID_NFVENDA = VI.ID_NFVENDA left join V_NFVENDA_STATUS_DFE SD on "
        "SD.ID_NFVENDA = NV.ID_NFVENDA where VI.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR and "
        "coalesce(NV.STATUS, '') not in ('C', 'X') and coalesce(SD.STATUS_DFE, '') <> '100') as PENDENTE "
        "from TB_EST_IDENTIFICADOR I join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE "
        "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
        "left join TB_EST_INDEXADOR X on X.ID_ESTOQUE = E.ID_ESTOQUE and X.ID_INDEXADOR = 1 "
        "left join TB_EST_GRUPO G on G.ID_GRUPO = E.ID_GRUPO "
        "left join TB_FORNECEDOR UF on UF.ID_FORNEC = E.ULT_FORNEC "
        "left join TB_EST_ADICIONAL A on A.ID_ESTOQUE = E.ID_ESTOQUE "
        "left join TB_EST_TIPO_ITEM_SIS TS on TS.ID_TIPOITEM = E.ID_TIPOITEM "
        "where I.ID_IDENTIFICADOR = :ID"));
    // At most the first 100 identifiers are printed, and the rest are passed over. The statement
    // is prepared once and reopened with another ID for each of them.
    for (int id : o.identificadores.mid(0, 100)) {
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        // An identifier that is not found yields no row in any dataset and leaves no gap in the
        // report.
        if (q.eof()) {
            q.close();
            continue;
        }
        // These stay 0 when the history is not asked for, and then print as "0,000" wherever they
        // are shown.
        double saldoFinal = 0, totalConv = 0, totalGeral = 0;
        if (o.historico && o.movimentacao) {
            const TMovimentosProduto m =
                CarregaMovimentos(conexao, id, o.inicial, o.final, o.gerencial, limites);
            const auto linhas = LinhasMovimento(m.regulares, m.tipoNormal);
            // The converted list has no opening line, so its balance starts at 0; it is stored in
            // the dataset, but the converted section has no column for it. The grey rule uses the
            // `tipoNormal` of the regular list.
            const auto linhasC = LinhasMovimento(m.convertidas, m.tipoNormal);
            adicionaLinhas(*mov, linhas);
            adicionaLinhas(*movC, linhasC);
            // The balance after the last line already includes the opening balance and leaves out
            // movements with a STATUS.
            saldoFinal = linhas.empty() ? 0 : linhas.back().saldo;
            for (const TMovimentoItem &c : m.convertidas)
                totalConv += c.QTD_ITEM_CONVERTIDA;
            totalGeral = TotalGeralMovimento(m.regulares, m.convertidas);
        }
        // These helpers read the row `q` currently stands on, so they are valid only until
        // q.close() further down.
        auto d = [&](const char *c) { return q.field(QString::fromLatin1(c)).asDouble(); };
        auto s = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        // Dates not set print blank.
        auto data = [&](const char *c) {
            const platform::db::Field f = q.field(QString::fromLatin1(c));
            return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
        };
        // Decides the tax list and fills the SERVICO flag that ServicoAtual reads while printing.
        const bool servico = q.field("ID_TIPOITEM").asInteger() == 9;
        const QString grade = s("GRADE_SERIE");
        const int idEstoque = q.field("ID_ESTOQUE").asInteger();
        // Taxes: the PIS and COFINS of every item; goods add IPI, IAT/IPPT, MVA, NCM, CST and CSOSN, services
        // their SPED item type.
        std::vector<std::pair<QString, QString>> imp = {{QStringLiteral("% PIS:"), numero(d("PIS"))},
                                                        {QStringLiteral("CST PIS:"), s("CST_PIS")},
                                                        {QStringLiteral("% COFINS:"), numero(d("COFINS"))},
                                                        {QStringLiteral("CST COFINS:"), s("CST_COFINS")}};
        if (servico) {
            imp.push_back({QStringLiteral("Class. SPED:"), s("CLASS_SPED")});
        } else {
            imp.insert(imp.end(), {{QStringLiteral("% IPI:"), numero(d("IPI"))},
                                   {QStringLiteral("CST IPI:"), s("CST_IPI")},
                                   {QStringLiteral("IAT:"), s("IAT")},
                                   {QStringLiteral("IPPT:"), s("IPPT")},
                                   {QStringLiteral("MVA %:"), numero(d("MVA"))},
                                   {QStringLiteral("NCM:"), s("COD_NCM")},
                                   {QStringLiteral("CST:"), s("CST")},
                                   {QStringLiteral("CSOSN:"), s("CSOSN")}});
        }
        // Each row has to fill all the columns, so missing pairs are padded with empty text: a
        // service stores 5 pairs and 7 blank ones. The real number goes into QTD, from which the
        // tax band works out its height.
        QVariantList linhaImp{id};
        for (int i = 0; i < kImpostos; ++i)
            linhaImp << (i < int(imp.size()) ? imp[i].first : QString())
                     << (i < int(imp.size()) ? imp[i].second : QString());
        linhaImp << int(imp.size());
        impostos->addRow(linhaImp);
        // Without managerial documents in the report the warning is suppressed, even if some are
        // pending.
        const bool pendentes = o.gerencial && !q.field("PENDENTE").isNull();
        // The values follow `camposProd` one by one. The empty text after GRADE_SERIE is the place
        // of TOTAL_GRADE, which is filled later for items with a grid.
        const QVariantList linhaProduto{
            id,
            s("DESCRICAO"),
            s("DESC_CMPL"),
            s("COD_BARRA"),
            s("REFERENCIA"),
            s("UNI_MEDIDA"),
            numero(d("PRC_VENDA")),
            numero(d("PRC_CUSTO")),
            numero(d("PRC_MEDIO")),
            numero(d("QTD_ATUAL"), 3),
            numero(d("QTD_MINIM"), 3),
            s("COD_NCM"),
            s("CST"),
            s("CSOSN"),
            numero(saldoFinal, 3),
            numero(totalConv, 3),
            numero(totalGeral, 3),
            grade,
            QString(),
            data("DT_CADAST"),
            numero(d("PRC_DOLAR")),
            s("OBSERVACAO").trimmed(),
            o.gerencial ? QStringLiteral("Documentos Gerenciais são tratados com o Tipo \"Venda Ger.\"")
                        : QString(),
            pendentes
                ? QStringLiteral("Existem Documentos Gerenciais pendentes de autorização. Para evitar "
                                 "divergências, verifique os documentos e faça a emissão fiscal dos mesmos.")
                : QString(),
            servico ? QStringLiteral("S") : QStringLiteral("N"),
            numero(d("PESO"), 4),
            s("GRUPO"),
            s("ULT_FORNECEDOR"),
            s("FORNEC_PREFER"),
            s("ADICIONAL1"),
            s("ADICIONAL2"),
            numero(d("PRC_ATACADO"), 4),
            numero(d("QTD_RESERV"), 3),
            numero(d("MARGEM_LB")),
            numero(d("POR_COMISSAO")),
            data("ULT_COMPRA"),
            data("ULT_VENDA"),
            numero(d("QTD_INICIO"), 3)};
        // Closed only now, after the last value of the row has been read; everything that follows
        // works on copies.
        q.close();
        QVariantList produto = linhaProduto;
        if (o.serialGrade && grade == QLatin1String("G")) {
            // The grid quantities of every grade of the product; inactive grades print grey.
            Query g(conexao,
                    QStringLiteral("select NIVEL1, NIVEL2, QTD_ATUAL, STATUS from V_ESTOQUE_GRADE where "
                                   "ID_ESTOQUE = :ID order by ID_ESTOQUE, NIVEL1, NIVEL2"));
            // Looked up by the stock item, not by the identifier, so the grid also lists
            // quantities of the item's other identifiers. The rows are stored under `id` all the
            // same, since that is the link to the product band.
            g.param(QStringLiteral("ID")).setInteger(idEstoque);
            double totalGrade = 0;
            for (g.open(); !g.eof(); g.next()) {
                const double qtd = g.field("QTD_ATUAL").asDouble();
                // The inactive grades that print grey are part of the total too.
                totalGrade += qtd;
                grades->addRow({id, g.field("NIVEL1").asString(), g.field("NIVEL2").asString(),
                                numero(qtd, 3),
                                g.field("STATUS").asString() == QLatin1String("I") ? QStringLiteral("S")
                                                                                   : QStringLiteral("N")});
            }
            // Found by name, so inserting a field before it does no harm. Renaming it in the field
            // list alone would make indexOf return -1, which is not a valid index.
            produto[camposProd.indexOf(QStringLiteral("TOTAL_GRADE"))] = numero(totalGrade, 3);
        }
        produtos->addRow(produto);
        // Items controlled by serial number ("S") and by grid ("G") exclude each other here, so a
        // product fills one of the two datasets at most.
        if (o.serialGrade && grade == QLatin1String("S"))
            for (const TSerialHistorico &sh : CarregaSeriais(conexao, id, TFiltroSeriais::Todos))
                seriais->addRow({id, sh.NUM_SERIAL, TextoStatusSerialFicha(sh.STATUS),
                                 sh.NF_VENDA ? QString::number(sh.NF_VENDA) : QString(),
                                 sh.NF_COMPRA ? QString::number(sh.NF_COMPRA) : QString(),
                                 sh.CUPOM ? QString::number(sh.CUPOM) : QString()});
    }
    // These names are used again in the dataSet of the bands and in bracketed expressions such as
    // [Produtos.PESO]; a change must be made in all three places.
    r.setDataSet(QStringLiteral("Produtos"), produtos);
    r.setDataSet(QStringLiteral("MovItem"), mov);
    r.setDataSet(QStringLiteral("MovItemC"), movC);
    r.setDataSet(QStringLiteral("SeriaisItem"), seriais);
    r.setDataSet(QStringLiteral("GradesItem"), grades);
    r.setDataSet(QStringLiteral("ImpostosItem"), impostos);

    rep::ReportPage &pagina = *r.pages.front();
    // The title text must exist already, as the result is used directly; the subtitle is optional
    // and is checked. The same routine serves as movement report and, without the history, as
    // plain stock record.
    r.findText(QStringLiteral("MMTituloRel"))->text =
        o.historico ? QStringLiteral("Movimentação do Item") : QStringLiteral("Ficha do Estoque");
    if (rep::TextObject *sub = r.findText(QStringLiteral("MMSubtituloRel")))
        sub->visible = o.historico;
    // Identification and general data: goods and services each print their own lines.
    rep::Band &prod = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDProduto"), 40);
    prod.dataSet = QStringLiteral("Produtos");
    {
        std::vector<LinhaItem> linhas;
        linhas.push_back(tituloItem(prod, QStringLiteral("MMTitIdent"), QStringLiteral("Identificação"), 0));
        // Goods and service lines are all created in this one band, in printing order;
        // EmpilhaLinhas picks the ones that apply to each product, so their order here is their
        // order on paper.
        const auto linha = [&](const QString &nome, std::vector<LinhaBloco> pares, int para) {
            linhas.push_back(linhaItem(prod, nome, pares, para));
        };
        linha(QStringLiteral("Id"),
              {{QStringLiteral("Id. - Descrição:"),
                QStringLiteral("[Produtos.ID_IDENTIFICADOR] - [Produtos.PROD_SERV]")}},
              ParaAmbos);
        linha(QStringLiteral("DescCmpl"),
              {{QStringLiteral("Desc. Compl.:"), QStringLiteral("[Produtos.DESC_CMPL]")}}, ParaProduto);
        linha(QStringLiteral("CodBarra"),
              {{QStringLiteral("Cód. Barras:"), QStringLiteral("[Produtos.COD_BARRA]")}}, ParaProduto);
        linha(QStringLiteral("Referencia"),
              {{QStringLiteral("Referência:"), QStringLiteral("[Produtos.REFERENCIA]")}}, ParaProduto);
        linha(QStringLiteral("Peso"), {{QStringLiteral("Peso:"), QStringLiteral("[Produtos.PESO]")}},
              ParaProduto);
        linha(QStringLiteral("Grupo"), {{QStringLiteral("Grupo:"), QStringLiteral("[Produtos.GRUPO]")}},
              ParaAmbos);
        linha(QStringLiteral("UltFornec"),
              {{QStringLiteral("Últ. Fornecedor:"), QStringLiteral("[Produtos.ULT_FORNECEDOR]")}}, ParaAmbos);
        linha(QStringLiteral("FornecPref"),
              {{QStringLiteral("Fornec. Prefer.:"), QStringLiteral("[Produtos.FORNEC_PREFER]")}}, ParaAmbos);
        // The two additional fields under the names the company gave them; an unnamed field is not printed
        // and the other one takes the start of the line.
        std::vector<LinhaBloco> adicionais;
        // The variable is set even when the name is empty. Each pair keeps its own number in the
        // expression, so if only the second field is named, ADICIONAL2 prints in the first
        // position.
        for (int i : {1, 2}) {
            const QString nome =
                shared::LeParametro(conexao, QStringLiteral("AD_ESTOQUE%1").arg(i)).trimmed();
            r.setVariable(QStringLiteral("NomeAdicional%1").arg(i), nome);
            if (!nome.isEmpty())
                adicionais.push_back({QStringLiteral("[NomeAdicional%1]:").arg(i),
                                      QStringLiteral("[Produtos.ADICIONAL%1]").arg(i)});
        }
        if (!adicionais.empty())
            linha(QStringLiteral("Adicional"), adicionais, ParaAmbos);
        linha(QStringLiteral("UniMed"),
              {{QStringLiteral("Uni. Med.:"), QStringLiteral("[Produtos.UNI_MEDIDA]")}}, ParaAmbos);
        if (o.informacoesGerais) {
            linhas.push_back(
                tituloItem(prod, QStringLiteral("MMTitGerais"), QStringLiteral("Informações Gerais"), 4));
            const auto campo = [](const char *rotulo, const char *c) {
                return LinhaBloco{QString::fromUtf8(rotulo),
                                  QStringLiteral("[Produtos.%1]").arg(QLatin1String(c))};
            };
            const std::vector<LinhaBloco> gerais = {
                campo("Preço em R$:", "PRC_VENDA"),   campo("R$ Atacado:", "PRC_ATACADO"),
                campo("Custo Compra:", "PRC_CUSTO"),  campo("Custo Médio:", "PRC_MEDIO"),
                campo("Quantidade:", "QTD_ATUAL"),    campo("Qtd. Mínima:", "QTD_MINIM"),
                campo("Qtd. Reserva:", "QTD_RESERV"), campo("% Lucro Bruto:", "MARGEM_LB"),
                campo("% Comissão:", "POR_COMISSAO"), campo("Dt Últm Compra:", "ULT_COMPRA"),
                campo("Dt Últm Venda:", "ULT_VENDA"), campo("Qtd. Inicial:", "QTD_INICIO")};
            const std::vector<LinhaBloco> geraisServico = {
                campo("Preço em R$:", "PRC_VENDA"), campo("Preço em US$:", "PRC_DOLAR"),
                campo("Custo Compra:", "PRC_CUSTO"), campo("% Lucro Bruto:", "MARGEM_LB")};
            // The lists are taken two entries at a time, reading i + 1 without a check, so both
            // must have an even number of entries: now 12 for goods, giving 6 lines, and 4 for
            // services, giving 2.
            for (size_t i = 0; i < gerais.size(); i += 2)
                linha(QStringLiteral("Geral%1").arg(i), {gerais[i], gerais[i + 1]}, ParaProduto);
            for (size_t i = 0; i < geraisServico.size(); i += 2)
                linha(QStringLiteral("GeralServ%1").arg(i), {geraisServico[i], geraisServico[i + 1]},
                      ParaServico);
        }
        // Has to come after the last line was added, because the list is moved into the handler.
        EmpilhaLinhas(r, prod, std::move(linhas), 0, 4);
    }
    prod.startNewPage = false;

    // Serials of the product.
    {
        rep::Band &cab = pagina.addBand(rep::BandKind::Header, QStringLiteral("HDSeriaisItem"), 40);
        rep::Band &sb = pagina.addBand(rep::BandKind::DetailData, QStringLiteral("MDSeriaisItem"), 16);
        // The dataset is filled only for serial-controlled items when serials and grids were asked
        // for; for other products the link on ID_IDENTIFICADOR finds no rows.
        sb.dataSet = QStringLiteral("SeriaisItem");
        sb.master = prod.name;
        sb.masterFields = sb.detailFields = QStringLiteral("ID_IDENTIFICADOR");
        cab.dataBand = sb.name;
        cab.addText(QStringLiteral("MMTitSeriais"), 0, 0, LarguraRelatorio, 18, QStringLiteral("Seriais"))
            .style.bold = true;
        // The two arrays run in parallel: title i stands over field i. Five columns of 140 take
        // 700 in all.
        const char *tit[] = {"Número", "Status", "NF Venda", "NF Compra", "Cupom Fiscal"};
        const char *cam[] = {"NUM_SERIAL", "STATUS", "NF_VENDA", "NF_COMPRA", "CUPOM"};
        for (int i = 0; i < 5; ++i) {
            cab.addText(QStringLiteral("MMColSer%1").arg(i), i * 140, 22, 140, 16, QString::fromUtf8(tit[i]))
                .style.bold = true;
            sb.addText(QStringLiteral("MMSer%1").arg(i), i * 140, 0, 140, 16,
                       QStringLiteral("[SeriaisItem.%1]").arg(QLatin1String(cam[i])));
        }
    }
    // Grid quantities of the product.
    {
        rep::Band &cab = pagina.addBand(rep::BandKind::Header, QStringLiteral("HDGradesItem"), 40);
        rep::Band &gb = pagina.addBand(rep::BandKind::DetailData, QStringLiteral("MDGradesItem"), 16);
        gb.dataSet = QStringLiteral("GradesItem");
        gb.master = prod.name;
        gb.masterFields = gb.detailFields = QStringLiteral("ID_IDENTIFICADOR");
        cab.dataBand = gb.name;
        cab.addText(QStringLiteral("MMTitGrades"), 0, 0, LarguraRelatorio, 18, QStringLiteral("Grades"))
            .style.bold = true;
        const char *tit[] = {"Cor", "Tamanho", "Quantidade"};
        const char *cam[] = {"NIVEL1", "NIVEL2", "QTD_ATUAL"};
        for (int i = 0; i < 3; ++i) {
            rep::TextObject &h = cab.addText(QStringLiteral("MMColGrade%1").arg(i), i * 200, 22, 200, 16,
                                             QString::fromUtf8(tit[i]));
            h.style.bold = true;
            rep::TextObject &v = gb.addText(QStringLiteral("MMGrade%1").arg(i), i * 200, 0, 200, 16,
                                            QStringLiteral("[GradesItem.%1]").arg(QLatin1String(cam[i])));
            if (i == 2)
                h.hAlign = v.hAlign = rep::HAlign::Right;
        }
        // Black is set again as well, because the same text objects print the next grade.
        gb.beforePrint = [&r](rep::Band &b) {
            const bool cinza = r.value(QStringLiteral("GradesItem.CINZA")).toString() == QLatin1String("S");
            for (auto &ob : b.objects)
                if (auto *txt = dynamic_cast<rep::TextObject *>(ob.get()))
                    txt->style.color = cinza ? QColor(128, 128, 128) : QColor(Qt::black);
        };
        rep::Band &rod = pagina.addBand(rep::BandKind::Footer, QStringLiteral("FTGradesItem"), 20);
        rod.dataBand = gb.name;
        rod.addText(QStringLiteral("MMTotGrade"), 0, 2, 200, 16, QStringLiteral("Totais:")).style.bold = true;
        // Placed at 400 with a width of 200 and right-aligned, so it falls exactly under the third
        // column, which starts at 2 * 200. The sum is read from the product's row, not from the
        // grid dataset.
        rep::TextObject &tg = rod.addText(QStringLiteral("MMTotGradeVal"), 400, 2, 200, 16,
                                          QStringLiteral("[Produtos.TOTAL_GRADE]"));
        tg.style.bold = true;
        tg.hAlign = rep::HAlign::Right;
    }
    // The datasets behind both names were registered above; the second section leaves out balance
    // and CFOP.
    secaoMov(r, QStringLiteral("MovItem"), QStringLiteral("Movimentação"), true);
    secaoMov(r, QStringLiteral("MovItemC"), QStringLiteral("Movimentação convertida"), false);
    // Taxes, two pairs a line.
    {
        rep::Band &ib = pagina.addBand(rep::BandKind::DetailData, QStringLiteral("MDImpostosItem"),
                                       22 + 16 * (kImpostos / 2));
        ib.dataSet = QStringLiteral("ImpostosItem");
        ib.master = prod.name;
        ib.masterFields = ib.detailFields = QStringLiteral("ID_IDENTIFICADOR");
        rep::TextObject &t = ib.addText(QStringLiteral("MMTitImpostos"), 0, 0, LarguraRelatorio, 18,
                                        QStringLiteral("Impostos"));
        t.style.bold = true;
        t.frame = rep::FrameBottom;
        // Shrinks the band to the lines in use, rounding an odd pair up to a whole line: 12 pairs
        // give 22 + 16 * 6 = 118, and the 5 of a service give 22 + 16 * 3 = 70. The unused objects
        // hold blank text.
        ib.beforePrint = [&r](rep::Band &b) {
            const int n = r.value(QStringLiteral("ImpostosItem.QTD")).toInt();
            b.height = 22 + 16 * ((n + 1) / 2);
        };
        for (int i = 0; i < kImpostos; ++i) {
            // Even indexes go to the left, odd ones to the right, two to a line: pair 5 lands at x
            // = 360, y = 22 + 16 * 2 = 54.
            const double x = (i % 2) * 360, y = 22 + 16 * (i / 2);
            rep::TextObject &rot = ib.addText(QStringLiteral("MMRotImp%1").arg(i), x, y, 110, 16,
                                              QStringLiteral("[ImpostosItem.ROT%1]").arg(i));
            rot.style.bold = true;
            rot.style.fontSize = 8;
            ib.addText(QStringLiteral("MMValImp%1").arg(i), x + 110, y, 240, 16,
                       QStringLiteral("[ImpostosItem.VAL%1]").arg(i))
                .style.fontSize = 8;
        }
    }
    // Registration date, dollar price and the product's notes.
    {
        rep::Band &ob = pagina.addBand(rep::BandKind::DetailData, QStringLiteral("MDObsItem"), 52);
        // The product dataset is linked to itself by the ID, which ties the row of this band to
        // the product being printed.
        ob.dataSet = QStringLiteral("Produtos");
        ob.master = prod.name;
        ob.masterFields = ob.detailFields = QStringLiteral("ID_IDENTIFICADOR");
        ob.stretch = true;
        std::vector<LinhaItem> linhas;
        linhas.push_back(linhaItem(
            ob, QStringLiteral("DtCadastro"),
            {{QStringLiteral("Dt. Cadastro:"), QStringLiteral("[Produtos.DT_CADASTRO]")}}, ParaAmbos));
        // For goods only: a service has its dollar price among the general data lines above.
        linhas.push_back(linhaItem(
            ob, QStringLiteral("PrcDolar"),
            {{QStringLiteral("Preço em US$:"), QStringLiteral("[Produtos.PRC_DOLAR]")}}, ParaProduto));
        linhas.push_back(
            linhaItem(ob, QStringLiteral("Obs"),
                      {{QStringLiteral("Observações:"), QStringLiteral("[Produtos.OBSERVACAO]")}}, ParaAmbos,
                      LarguraRelatorio - 110));
        // Relies on the notes being the last line added and on linhaItem putting the value after
        // its label. The cast holds because linhaItem stores nothing but text objects. The band
        // has to stretch as well for long notes to get their room.
        static_cast<rep::TextObject *>(linhas.back().objetos.back())->stretch = true;
        EmpilhaLinhas(r, ob, std::move(linhas), 4, 0);
    }
    rep::Band &fim = pagina.addBand(rep::BandKind::DetailData, QStringLiteral("MDTotalGeral"), 60);
    fim.dataSet = QStringLiteral("Produtos");
    fim.master = prod.name;
    fim.masterFields = fim.detailFields = QStringLiteral("ID_IDENTIFICADOR");
    {
        // Services have no quantities: their band keeps only the notes.
        rep::TextObject &total = fim.addText(QStringLiteral("MMTotalGeral"), 0, 2, 400, 16,
                                             QStringLiteral("Total geral: [Produtos.TOTAL_GERAL]"));
        total.style.bold = true;
        rep::TextObject &deson = fim.addText(
            QStringLiteral("MMNotaDeson"), 0, 20, LarguraRelatorio, 14,
            QStringLiteral("* Quando tiver ICMS desonerado e for subtraído do total do documento, o mesmo "
                           "constará como desconto."));
        deson.style.fontSize = 7;
        rep::TextObject &pend = fim.addText(
            QStringLiteral("MMNotaPend"), 0, 34, LarguraRelatorio, 24,
            QStringLiteral(
                "* Documentos fiscais pendentes (não autorizados/cancelados/inutilizados) constam no "
                "relatório (cinza). Para evitar divergências verifique os documentos pendentes."));
        pend.style.fontSize = 7;
        // For goods the heights add up to 2 + 18 + 14 + 24 + 2 = 60, the band's initial height. A
        // service skips the total, so its notes move up by 18 and the band shrinks to 42.
        EmpilhaLinhas(
            r, fim, {{{&total}, ParaProduto, 18}, {{&deson}, ParaAmbos, 14}, {{&pend}, ParaAmbos, 24}}, 2, 2);
    }
    fim.visible = o.historico && o.movimentacao;
    // The managerial documents' notes.
    rep::Band &ger = pagina.addBand(rep::BandKind::DetailData, QStringLiteral("MDGerencialItem"), 44);
    ger.dataSet = QStringLiteral("Produtos");
    ger.master = prod.name;
    ger.masterFields = ger.detailFields = QStringLiteral("ID_IDENTIFICADOR");
    // Both texts come from the product's row; the second one is empty unless the product has
    // pending documents.
    ger.addText(QStringLiteral("MMNotaGerencial"), 0, 2, LarguraRelatorio, 14,
                QStringLiteral("[Produtos.NOTA_GERENCIAL]"))
        .style.fontSize = 7;
    ger.addText(QStringLiteral("MMNotaGerPend"), 0, 18, LarguraRelatorio, 24,
                QStringLiteral("[Produtos.NOTA_PENDENTES]"))
        .style.fontSize = 7;
    ger.visible = o.gerencial;
    // Without the history the two movement datasets are empty. The names must be those given to
    // secaoMov, and its bands must have been built by this point.
    if (!(o.historico && o.movimentacao))
        for (const QString &n : {QStringLiteral("MovItem"), QStringLiteral("MovItemC")})
            ExibeSecao(r, n, false, false);
}

// `inicial` and `final` matter only with the DataVenda filter. A serial tied to several documents
// can give more than one entry, one for each different combination of numbers.
std::vector<TSerialHistorico> CarregaSeriais(platform::db::Connection &conexao, int idIdentificador,
                                             TFiltroSeriais filtro, const QDate &inicial, const QDate &final)
{
    // One template serves the three filters: %1 is the sale number, %2 the extra condition, %3 the
    // composition column and %4 its joins. ID_SERIAL is not copied to the result, but keeps
    // `distinct` from merging two serials that share the same number.
    QString sql = QStringLiteral(
        "select distinct S.ID_SERIAL, S.NUM_SERIAL, S.STATUS, %1 as NF_VENDA, NC.NF_NUMERO as NF_COMPRA, "
        "coalesce(CP.COO, CP.ID_CUPOM) as CUPOM, %3 as ID_COMPPROD "
        "from TB_EST_SERIAL S "
        "left join TB_NFV_SERIAL VS on VS.ID_SERIAL = S.ID_SERIAL "
        "left join TB_NFV_ITEM VI on VI.ID_NFVITEM = VS.ID_NFVITEM "
        "left join TB_NFVENDA NV on NV.ID_NFVENDA = VI.ID_NFVENDA "
        "left join TB_NFC_SERIAL CS on CS.ID_SERIAL = S.ID_SERIAL "
        "left join TB_NFC_ITEM CI on CI.ID_NFCITEM = CS.ID_NFCITEM "
        "left join TB_NFCOMPRA NC on NC.ID_NFCOMPRA = CI.ID_NFCOMPRA "
        "left join TB_CUPOM_SERIAL KS on KS.ID_SERIAL = S.ID_SERIAL "
        "left join TB_CUPOM_ITEM KI on KI.ID_ITEMCUP = KS.ID_ITEMCUP "
        "left join TB_CUPOM CP on CP.ID_CUPOM = KI.ID_CUPOM %4"
        "where S.ID_IDENTIFICADOR = :ID %2 order by S.NUM_SERIAL");
    // In the full list a sale without an invoice number, null or 0, shows its internal ID instead:
    // number 0 with ID 345 gives 345. The other filters leave such a number as it is.
    const QString numeroVenda =
        filtro == TFiltroSeriais::Todos
            ? QStringLiteral("case when coalesce(NV.NF_NUMERO, 0) = 0 then NV.ID_NFVENDA "
                             "else NV.NF_NUMERO end")
            : QStringLiteral("NV.NF_NUMERO");
    QString cond;
    // The condition is appended to the one on the product, so the date alternative needs its
    // parentheses: without them, the `or` would let in serials of other products. Both ends of the
    // period count, and a serial without sale or coupon has null dates and does not match.
    if (filtro == TFiltroSeriais::Ativos)
        cond = QStringLiteral("and S.STATUS = 'A'");
    else if (filtro == TFiltroSeriais::DataVenda)
        cond = QStringLiteral("and (coalesce(NV.DT_SAIDA, NV.DT_EMISSAO) between :INI and :FIM or "
                              "CP.DT_CUPOM between :INI and :FIM)");
    // The composition production that used the serial: read for the full list only.
    const bool composicao = filtro == TFiltroSeriais::Todos;
    // The cast null keeps the ID_COMPPROD column in the result when the composition tables are not
    // joined, so the reading loop is the same for all filters. The join text must end in a blank,
    // as "where" follows it directly. The four-argument arg() replaces everything in one pass.
    Query q(conexao,
            sql.arg(numeroVenda, cond,
                    composicao ? QStringLiteral("CU.ID_COMPPROD") : QStringLiteral("cast(null as integer)"),
                    composicao ? QStringLiteral("left join TB_EST_SERIAL_BX SB on SB.ID_SERIAL = S.ID_SERIAL "
                                                "left join TB_EST_COMP_ITEM_USADO CU on CU.ID_ITEMCOMP = "
                                                "SB.ID_ITEMCOMP ")
                               : QString()));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    // These two parameters occur in the statement with this filter alone, so they are set only
    // then.
    if (filtro == TFiltroSeriais::DataVenda) {
        q.param(QStringLiteral("INI")).setDate(inicial);
        q.param(QStringLiteral("FIM")).setDate(final);
    }
    std::vector<TSerialHistorico> r;
    // The initialiser is positional and must follow the members of TSerialHistorico. A null number
    // becomes 0, which the reports print as blank.
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field("NUM_SERIAL").asString(), q.field("STATUS").asString(),
                     q.field("NF_VENDA").isNull() ? 0 : q.field("NF_VENDA").asInteger(),
                     q.field("NF_COMPRA").isNull() ? 0 : q.field("NF_COMPRA").asInteger(),
                     q.field("CUPOM").isNull() ? 0 : q.field("CUPOM").asInteger(),
                     q.field("ID_COMPPROD").isNull() ? 0 : q.field("ID_COMPPROD").asInteger()});
    return r;
}

// Runs no query itself: the caller passes the serials, so whichever filter it loaded them with
// decides what is printed. The report must already have a first page and the text MMTituloRel.
void MontaRelatorioSeriais(rep::Report &r, int idIdentificador, const QString &descricao,
                           const std::vector<TSerialHistorico> &seriais)
{
    // The order differs from TSerialHistorico, with STATUS last, and the rows below are filled by
    // position in this order.
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("NUM_SERIAL"), QStringLiteral("NF_VENDA"), QStringLiteral("NF_COMPRA"),
                    QStringLiteral("CUPOM"), QStringLiteral("STATUS")});
    auto num = [](int n) { return n ? QString::number(n) : QString(); };
    for (const TSerialHistorico &s : seriais)
        dados->addRow(
            {s.NUM_SERIAL, num(s.NF_VENDA), num(s.NF_COMPRA), num(s.CUPOM), TextoStatusSerial(s.STATUS)});
    r.setDataSet(QStringLiteral("Seriais"), dados);
    // The two variables feed the [Identificador] and [Descricao] expressions of the title band
    // added below.
    r.setVariable(QStringLiteral("Identificador"), idIdentificador);
    r.setVariable(QStringLiteral("Descricao"), descricao);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Histórico de Seriais");
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &sub = pagina.addBand(rep::BandKind::ReportTitle, QStringLiteral("RTProduto"), 20);
    sub.addText(QStringLiteral("MMProduto"), 0, 0, LarguraRelatorio, 18,
                QStringLiteral("Produto: [Identificador] - [Descricao]"))
        .style.bold = true;
    // The field names must match the columns of the dataset registered above. The widths add up to
    // 710.
    AdicionaSecaoTabela(r, {QStringLiteral("Seriais"),
                            QStringLiteral("Seriais"),
                            {{QStringLiteral("Número de Série"), QStringLiteral("NUM_SERIAL"), 220},
                             {QStringLiteral("NF Venda"), QStringLiteral("NF_VENDA"), 120},
                             {QStringLiteral("NF Compra"), QStringLiteral("NF_COMPRA"), 120},
                             {QStringLiteral("Cupom"), QStringLiteral("CUPOM"), 120},
                             {QStringLiteral("Status"), QStringLiteral("STATUS"), 130}}});
}

} // namespace tavil::backoffice
