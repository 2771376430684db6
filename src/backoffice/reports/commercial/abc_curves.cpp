/*
 * Runs a grouped query ordered by a measure, turns each row into a share of a total computed
 * beforehand, and feeds the result to a report. The three Carrega functions follow one path: build
 * the SQL pieces, get the total through soma, bind the same period to the detail query and let
 * ranqueia add the share, running share and class. Their TCurvaABC then goes to the matching
 * Configura function, which needs a report already laid out by the matching Monta function. Total
 * and rows come from separate statements, so their shared conditions must be kept in step.
 */
#include "backoffice/reports/commercial/abc_curves.h"

#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/sql_writes.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

// Each name is used twice, by the Monta function for the columns and by the Configura function to
// attach the rows, and must be the same in both.
const QString kDsEstoque = QStringLiteral("frxDBDSCurvaABC");
const QString kDsClientes = QStringLiteral("frxDBDSCurvaABCCliente");
const QString kDsFornecedores = QStringLiteral("frxDBDSCurvaABCFor");
const QString kPreco = QStringLiteral("#,##0.00");
// the shares (and the suppliers' totals) in the program's price mask, quantities in its quantity mask (the
// report base's variables)
const QString kParticipacao = QStringLiteral("MascaraPreco");

// One ranking: the statement's columns copied in order, then the share, the running share and the class.
struct TRanking
{
    // The order must match the select list, since fields are fetched by position. The first column
    // is read as an integer unless it is listed below as a date or currency.
    QStringList colunas;    // the statement's columns as the dataset names them
    QString campoMedida;    // the column ranked
    QStringList campoData;  // columns read as dates
    QStringList campoMoeda; // columns read as currency
};

// Expects rows already sorted from the largest measure down, because the running share simply adds
// up in reading order. With a total of 1000 and measures of 600, 250 and 150, the shares are 60,
// 25 and 15, the running shares 60, 85 and 100, and the classes A, B and C. The returned table has
// three more columns than the statement.
std::shared_ptr<rep::TableReportData> ranqueia(Query &q, const TRanking &r, Currency total)
{
    QStringList campos = r.colunas;
    campos << QStringLiteral("PERC") << QStringLiteral("ACUMULADO") << QStringLiteral("CLASSE");
    auto d = std::make_shared<rep::TableReportData>(campos);
    // campoMedida has to be one of colunas: indexOf gives -1 for a missing name, and the index is
    // used unchecked below.
    const int medida = int(r.colunas.indexOf(r.campoMedida));
    Currency acumulado;
    for (q.open(); !q.eof(); q.next()) {
        QVariantList l;
        for (int i = 0; i < r.colunas.size(); ++i) {
            const platform::db::Field f = q.field(i);
            // Nulls stay empty cells instead of turning into 0 or blank text. The test comes
            // first, so it holds for every column type.
            if (f.isNull())
                l << QVariant();
            else if (r.campoData.contains(r.colunas[i]))
                l << f.asDate();
            else if (r.campoMoeda.contains(r.colunas[i]))
                l << QVariant::fromValue(f.asCurrency());
            else if (i == 0)
                l << f.asInteger();
            else
                l << f.asString();
        }
        // The measure is read again as currency and replaces whatever the loop stored. That is why
        // the callers need not list it in campoMoeda, and why a null measure does not stay an
        // empty cell.
        const Currency valor = q.field(medida).asCurrency();
        l[medida] = QVariant::fromValue(valor);
        // a total of 0 gives 0 shares
        const Currency parte = total.isZero() ? Currency() : (valor * Currency(100)).divided(total);
        // The row's own share is added before the class is chosen, so a single product holding the
        // whole total reaches 100 at once and gets class C.
        acumulado += parte;
        l << QVariant::fromValue(parte) << QVariant::fromValue(acumulado) << ClasseCurvaABC(acumulado);
        d->addRow(l);
    }
    q.close();
    return d;
}

// The SQL must return the total in its first column and use the three parameters bound here, the
// same ones vinculaPeriodo sets on the detail query.
Currency soma(platform::db::Connection &c, const QString &sql, const TOpcoesCurvaABC &o,
              const QString &financeiro)
{
    Query q(c, sql);
    q.param(QStringLiteral("PMDATAINICIAL")).setDate(o.inicial);
    q.param(QStringLiteral("PMDATAFINAL")).setDate(o.final);
    q.param(QStringLiteral("sFinanceiro")).setString(financeiro);
    q.open();
    // A sum over no rows still returns one row holding null, so both the missing row and the null
    // become 0. ranqueia then gives shares of 0 instead of dividing.
    return q.eof() || q.field(0).isNull() ? Currency() : q.field(0).asCurrency();
}

// Both flags are needed. When the browse had no filter, the ids are left unread and the curve
// covers everything, even with the option ticked.
bool usaFiltros(const TOpcoesCurvaABC &o)
{
    return o.considerarFiltros && o.filtrada;
}

// Must run before any statement that joins the table, and on the same connection, as the tables
// are temporary ones. The ids are widened to 64 bits because the list handed to the shared routine
// is of qint64.
void gravaIds(platform::db::Connection &c, const TOpcoesCurvaABC &o, const QString &tabela,
              const QString &campo)
{
    QList<qint64> ids;
    for (int id : o.ids)
        ids << id;
    shared::GravaTabelaIds(&c, ids, tabela, campo);
}

void vinculaPeriodo(Query &q, const TOpcoesCurvaABC &o, const QString &financeiro)
{
    q.param(QStringLiteral("PMDATAINICIAL")).setDate(o.inicial);
    q.param(QStringLiteral("PMDATAFINAL")).setDate(o.final);
    q.param(QStringLiteral("sFinanceiro")).setString(financeiro);
}

// The heading band is found by the prefix HD plus nome, so nome ties the lookup to the table just
// added. Repeating the heading keeps the columns readable on later pages.
rep::Band &tabela(rep::Report &r, const QString &dataSet, const QString &nome,
                  const std::vector<ColunaSecao> &c)
{
    rep::Band &ft = AdicionaTabelaRelatorio(r, {dataSet, nome, QString(), c});
    r.findBand(QStringLiteral("HD") + nome)->reprintOnNewPage = true;
    return ft;
}

// Hides or shows a column's heading and its value together. The heading is found by position,
// counted from 0, and the value by field: column 6 of CurvaABCCliente means MMColCurvaABCCliente6
// and MMCurvaABCClienteTOT_LUCRO. Moving a column in the Monta function therefore means changing
// the number passed here.
void mostraColuna(rep::Report &r, const QString &nome, int coluna, const QString &campo, bool exibir)
{
    r.findText(QStringLiteral("MMCol%1%2").arg(nome).arg(coluna))->visible = exibir;
    r.findText(QStringLiteral("MM%1%2").arg(nome, campo))->visible = exibir;
}

} // namespace

// The limits belong to the next class: 69.99 is A, exactly 70 is B, and exactly 90 is C.
QString ClasseCurvaABC(Currency acumulado)
{
    if (acumulado < Currency(70))
        return QStringLiteral("A");
    if (acumulado < Currency(90))
        return QStringLiteral("B");
    return QStringLiteral("C");
}

// The total and the rows use the same source, join and condition, so with filters on the shares
// are still taken of the listed products' own profit.
TCurvaABC CarregaCurvaABCEstoque(platform::db::Connection &c, const TOpcoesCurvaABC &o)
{
    const QString financeiro = o.financeiro ? QStringLiteral("N") : QStringLiteral("S");
    QString juncao, condicao;
    if (usaFiltros(o)) {
        // The ids are stored before soma and the detail query run, since both join this table.
        gravaIds(c, o, QStringLiteral("TB_TEMP_CURVA_ABC_ESTOQUE"), QStringLiteral("ID_IDENTIFICADOR"));
        juncao = QStringLiteral("inner join TB_TEMP_CURVA_ABC_ESTOQUE ids on ids.id_identificador = "
                                "sca.id_identificador\r\n");
    }
    if (!o.gerencial)
        condicao = QStringLiteral("where (MODELO_DOC <> 'GR')\r\n");
    const QString origem =
        QStringLiteral("from sp_curva_abc(:PMDATAINICIAL, :PMDATAFINAL, :sFinanceiro) sca\r\n");
    TCurvaABC curva;
    curva.total =
        soma(c, QStringLiteral("select sum(sca.TOT_LUCRO) as TOTAL_LUCRO\r\n") + origem + juncao + condicao,
             o, financeiro);
    // The last column, the margin, has no alias; it becomes MARGEM by its position in colunas. The
    // case avoids dividing by a zero total: sales of 200 with a cost of 150 give (200-150)*100/200
    // = 25.00, while sales of 0 give 0.
    Query q(c, QStringLiteral(
                   "select sca.id_identificador, sca.descricao, sum(sca.qtd_item) as qtd,\r\n"
                   "sum(sca.total) as total, sum(sca.custo) as custo, sum(sca.tot_lucro) as tot_lucro,\r\n"
                   "case when sum(sca.total) = 0 then cast(0 as numeric(18,2)) else\r\n"
                   "cast(((sum(sca.total)-sum(sca.custo))*100)/sum(sca.total) as numeric(18,2)) end\r\n") +
                   origem + juncao + condicao +
                   QStringLiteral("group by sca.id_identificador, sca.descricao\r\norder by TOT_LUCRO DESC"));
    vinculaPeriodo(q, o, financeiro);
    const QStringList colunas{QStringLiteral("ID_IDENTIFICADOR"),
                              QStringLiteral("DESCRICAO"),
                              QStringLiteral("QTD"),
                              QStringLiteral("TOTAL"),
                              QStringLiteral("CUSTO"),
                              QStringLiteral("TOT_LUCRO"),
                              QStringLiteral("MARGEM")};
    curva.linhas = ranqueia(
        q,
        {colunas,
         QStringLiteral("TOT_LUCRO"),
         {},
         {QStringLiteral("QTD"), QStringLiteral("TOTAL"), QStringLiteral("CUSTO"), QStringLiteral("MARGEM")}},
        curva.total);
    return curva;
}

// Unlike the product curve, the sales option for financial natures is not consulted here: the
// parameter is fixed to S.
TCurvaABC CarregaCurvaABCClientes(platform::db::Connection &c, const TOpcoesCurvaABC &o)
{
    const QString financeiro = QStringLiteral("S");
    QString juncao;
    // This condition is always present, so the later one can be appended with "and". In the
    // product curve the where clause itself is optional.
    QString condicao = QStringLiteral("where scc.id_cliente <> 0\r\n");
    if (usaFiltros(o)) {
        gravaIds(c, o, QStringLiteral("TB_TEMP_CURVA_ABC_CLIENTE"), QStringLiteral("ID_CLIENTE"));
        juncao =
            QStringLiteral("inner join TB_TEMP_CURVA_ABC_CLIENTE ids on ids.id_cliente = scc.id_cliente\r\n");
    }
    if (!o.gerencial)
        condicao += QStringLiteral("and NF_MODELO <> 'GR'\r\n");
    const QString origem =
        QStringLiteral("from sp_curva_abc_cliente(:PMDATAINICIAL, :PMDATAFINAL, :sFinanceiro) scc\r\n");
    // The join is left out of the total and kept in the rows. If the listed customers earned 200
    // and 100 of a total of 1000, their shares are 20 and 10, and the running share ends at 30
    // instead of 100.
    TCurvaABC curva;
    // the total covers every customer of the period
    curva.total = soma(c, QStringLiteral("select sum(TOT_LUCRO) as TOTAL_LUCRO\r\n") + origem + condicao, o,
                       financeiro);
    Query q(c, QStringLiteral(
                   "select scc.id_cliente, scc.nome, scc.cidade, scc.uf, scc.ult_venda,\r\n"
                   "sum(scc.total) as total, sum(scc.custo) as custo, sum(scc.tot_lucro) as tot_lucro,\r\n"
                   "case when sum(scc.total) = 0 then cast(0 as numeric(18,2)) else\r\n"
                   "cast(((sum(scc.total)-sum(scc.custo))*100)/sum(scc.total) as numeric(18,2)) end as "
                   "porc\r\n") +
                   origem + juncao + condicao +
                   QStringLiteral("group by scc.id_cliente, scc.nome, scc.cidade, scc.uf, scc.ult_venda\r\n"
                                  "order by TOT_LUCRO DESC"));
    vinculaPeriodo(q, o, financeiro);
    const QStringList colunas{
        QStringLiteral("ID_CLIENTE"), QStringLiteral("NOME"),      QStringLiteral("CIDADE"),
        QStringLiteral("UF"),         QStringLiteral("ULT_VENDA"), QStringLiteral("TOTAL"),
        QStringLiteral("CUSTO"),      QStringLiteral("TOT_LUCRO"), QStringLiteral("PORC")};
    curva.linhas = ranqueia(q,
                            {colunas,
                             QStringLiteral("TOT_LUCRO"),
                             {QStringLiteral("ULT_VENDA")},
                             {QStringLiteral("TOTAL"), QStringLiteral("CUSTO"), QStringLiteral("PORC")}},
                            curva.total);
    return curva;
}

// The options object is only a carrier for the two dates that soma and vinculaPeriodo read; its
// other fields keep their defaults and play no part.
TCurvaABC CarregaCurvaABCFornecedores(platform::db::Connection &c, const QDate &inicial, const QDate &final)
{
    TOpcoesCurvaABC o;
    o.inicial = inicial;
    o.final = final;
    const QString origem =
        QStringLiteral("from SP_CURVA_ABC_FORNECEDOR(:PMDATAINICIAL, :PMDATAFINAL, :sFinanceiro) scf\r\n");
    TCurvaABC curva;
    curva.total = soma(c, QStringLiteral("select sum(scf.TOT_COMPRA) as TOTAL_COMPRA\r\n") + origem, o,
                       QStringLiteral("S"));
    // Grouping by name, city, state and last purchase as well as id lets those columns be selected
    // beside the sum. Rows of one supplier that differed in any of them would form separate
    // groups.
    Query q(c,
            QStringLiteral("select scf.ID_FORNECEDOR, scf.nome, scf.cidade, scf.uf, scf.ULT_COMPRA,\r\n"
                           "sum(scf.TOT_COMPRA) as total\r\n") +
                origem +
                QStringLiteral("group by scf.ID_FORNECEDOR, scf.nome, scf.cidade, scf.uf, scf.ULT_COMPRA\r\n"
                               "order by total desc"));
    vinculaPeriodo(q, o, QStringLiteral("S"));
    // The value bought is both the only amount and the measure, so the currency list stays empty
    // and ranqueia converts TOTAL by itself.
    curva.linhas =
        ranqueia(q,
                 {{QStringLiteral("ID_FORNECEDOR"), QStringLiteral("NOME"), QStringLiteral("CIDADE"),
                   QStringLiteral("UF"), QStringLiteral("ULT_COMPRA"), QStringLiteral("TOTAL")},
                  QStringLiteral("TOTAL"),
                  {QStringLiteral("ULT_COMPRA")},
                  {}},
                 curva.total);
    return curva;
}

// PERC, ACUMULADO and CLASSE are not in the SQL; ranqueia adds them, and their spelling here must
// match. TOTAL, CUSTO and MARGEM are loaded but have no column in this layout.
void MontaRelCurvaABCEstoque(rep::Report &r)
{
    tabela(r, kDsEstoque, QStringLiteral("CurvaABC"),
           {{QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 60, true},
            {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 258},
            {QStringLiteral("Quantidade"), QStringLiteral("QTD"), 80, true, QStringLiteral("MascaraQuant")},
            {QStringLiteral("Lucro Bruto"), QStringLiteral("TOT_LUCRO"), 100, true, kPreco},
            {QStringLiteral("%"), QStringLiteral("PERC"), 70, true, kParticipacao},
            {QStringLiteral("Acumulado(%)"), QStringLiteral("ACUMULADO"), 100, true, kParticipacao},
            {QStringLiteral("ABC"), QStringLiteral("CLASSE"), 50, true}});
    // Gives the variable a value before any data arrives; ConfiguraRelCurvaABCEstoque replaces it
    // under the same name.
    r.setVariable(QStringLiteral("TotalLucro"), QVariant::fromValue(Currency()));
}

void ConfiguraRelCurvaABCEstoque(rep::Report &r, const TCurvaABC &curva)
{
    r.setDataSet(kDsEstoque, curva.linhas);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Curva ABC do Estoque");
    r.setVariable(QStringLiteral("TotalLucro"), QVariant::fromValue(curva.total));
}

// The seventh column, TOT_LUCRO, is the one ConfiguraRelCurvaABCClientes hides by its index, so
// inserting a column before it shifts that index.
void MontaRelCurvaABCClientes(rep::Report &r)
{
    tabela(
        r, kDsClientes, QStringLiteral("CurvaABCCliente"),
        {{QStringLiteral("Código"), QStringLiteral("ID_CLIENTE"), 50, true},
         {QStringLiteral("Cliente"), QStringLiteral("NOME"), 184},
         {QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 110},
         {QStringLiteral("UF"), QStringLiteral("UF"), 30},
         {QStringLiteral("Últ. Venda"), QStringLiteral("ULT_VENDA"), 74, false, QStringLiteral("dd/mm/yyyy")},
         {QStringLiteral("ABC"), QStringLiteral("CLASSE"), 30, true},
         {QStringLiteral("Valor Lucro"), QStringLiteral("TOT_LUCRO"), 80, true, kPreco},
         {QStringLiteral("%"), QStringLiteral("PERC"), 60, true, kParticipacao},
         {QStringLiteral("Acumulado(%)"), QStringLiteral("ACUMULADO"), 100, true, kParticipacao}});
    r.setVariable(QStringLiteral("TOTALLUCRO"), QVariant::fromValue(Currency()));
    r.setVariable(QStringLiteral("TOTALC"), false);
}

// Sets everything that depends on the run, including both states of the profit column, so a report
// can be configured again with a different choice. Hiding the profit leaves the share columns
// visible.
void ConfiguraRelCurvaABCClientes(rep::Report &r, const TCurvaABC &curva, bool exibirLucro)
{
    r.setDataSet(kDsClientes, curva.linhas);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Curva ABC - Clientes");
    r.setVariable(QStringLiteral("TOTALLUCRO"), QVariant::fromValue(curva.total));
    r.setVariable(QStringLiteral("TOTALC"), exibirLucro);
    mostraColuna(r, QStringLiteral("CurvaABCCliente"), 6, QStringLiteral("TOT_LUCRO"), exibirLucro);
}

// The amount must stay seventh, at index 6, for ConfiguraRelCurvaABCFornecedores to find its
// heading.
void MontaRelCurvaABCFornecedores(rep::Report &r)
{
    tabela(r, kDsFornecedores, QStringLiteral("CurvaABCFor"),
           {{QStringLiteral("Código"), QStringLiteral("ID_FORNECEDOR"), 50, true},
            {QStringLiteral("Fornecedor"), QStringLiteral("NOME"), 174},
            {QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 110},
            {QStringLiteral("UF"), QStringLiteral("UF"), 30},
            {QStringLiteral("Últ. Compra"), QStringLiteral("ULT_COMPRA"), 74, false,
             QStringLiteral("dd/mm/yyyy")},
            {QStringLiteral("ABC"), QStringLiteral("CLASSE"), 30, true},
            {QStringLiteral("Valor total (R$)"), QStringLiteral("TOTAL"), 90, true, kParticipacao},
            {QStringLiteral("%"), QStringLiteral("PERC"), 60, true, kParticipacao},
            {QStringLiteral("Acumulado(%)"), QStringLiteral("ACUMULADO"), 100, true, kParticipacao}});
    r.setVariable(QStringLiteral("exibeTotal"), false);
    r.setVariable(QStringLiteral("TOTALCOMPRA"), QVariant::fromValue(Currency()));
}

// The total is stored whether or not it is to be shown; exibirTotal goes separately into
// exibeTotal and into the visibility of the value column.
void ConfiguraRelCurvaABCFornecedores(rep::Report &r, const TCurvaABC &curva, bool exibirTotal)
{
    r.setDataSet(kDsFornecedores, curva.linhas);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Curva ABC - Fornecedores");
    r.setVariable(QStringLiteral("exibeTotal"), exibirTotal);
    r.setVariable(QStringLiteral("TOTALCOMPRA"), QVariant::fromValue(curva.total));
    mostraColuna(r, QStringLiteral("CurvaABCFor"), 6, QStringLiteral("TOTAL"), exibirTotal);
}

} // namespace tavil::backoffice
