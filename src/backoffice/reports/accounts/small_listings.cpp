/*
 * Supplies three small reports: customers' birthdays, sale-price changes and documents received in
 * part. For each, a loader runs a query with bound dates and returns a table, a layout function
 * places the columns over a dataset name, and a configuring function sets the title and attaches
 * the table under that same name. Loader and layout are tied only by field names written as text,
 * so a column renamed in a select must be renamed in the layout too. The price report must be
 * configured after it is laid out, because the layout step sets its company switch back to false.
 */
#include "backoffice/reports/accounts/small_listings.h"

#include <functional>

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

const char *const kDsCliente = "frxDBDSCliente";
const char *const kDsDados = "frxDBDados";

// A dataset with `campo` computed from each row.
std::shared_ptr<rep::TableReportData> comCampo(const rep::TableReportData &d, const QString &campo,
                                               const std::function<QVariant(int linha)> &valor)
{
    // The source table is left alone and copied into a new one that has the extra field last,
    // which is why its value is appended after the copied ones.
    QStringList nomes = d.fieldNames();
    nomes << campo;
    auto r = std::make_shared<rep::TableReportData>(nomes);
    // Rows are visited once each in ascending order; a callback may rely on this to carry a value
    // from one row to the next, as the one for VLR_ORIGINAL does.
    for (int i = 0; i < d.rowCount(); ++i) {
        QVariantList l;
        for (int k = 0; k < int(d.fieldNames().size()); ++k)
            l << d.value(i, k);
        l << valor(i);
        r->addRow(l);
    }
    return r;
}

// Sets the day/month/year format on the named text object, and does nothing when the report has no
// object of that name.
void dataDMA(rep::Report &r, const char *texto)
{
    if (rep::TextObject *t = r.findText(QLatin1String(texto)))
        t->displayFormat = QStringLiteral("dd/mm/yyyy");
}

} // namespace

// The day stays below 100, so keys sort as the calendar does: 31 January is 131 and 1 February is
// 201. An invalid QDate has month and day 0 and gives key 0.
int ChaveAniversario(const QDate &data)
{
    return data.month() * 100 + data.day();
}

// Both ends belong to the period. When the initial key is not above the final one, this is a plain
// range test.
bool AniversarioNoPeriodo(int chave, int inicial, int final)
{
    if (inicial <= final)
        return chave >= inicial && chave <= final;
    // From 20/12 to 10/01 the keys are 1220 and 110: 1225 passes the first test, 105 the second,
    // and 615 neither. With "and" in place of "or" nothing could pass.
    return chave >= inicial || chave <= final;
}

// The "case" in the order puts keys from the initial day on before those after the turn of the
// year, so 25/12 (1225) comes before 05/01 (105). In a period that does not wrap it is 0 for every
// row and the key alone decides. The casts give the two parameters a type where they are compared
// only with each other. Any change to the range rule has to be made both here and in
// AniversarioNoPeriodo.
std::shared_ptr<rep::TableReportData> CarregaAniversariantes(platform::db::Connection &c,
                                                             const QDate &inicial, const QDate &final)
{
    // the same test as AniversarioNoPeriodo, on the server, with the two keys bound
    Query q(c,
            QStringLiteral(
                "select * from (select CLI.ID_CLIENTE, CLI.NOME, CID.SIGLA_UF as UF, CLI.ID_CIDADE, "
                "CID.NOME as CIDADE, CLI.EMAIL_CONT, CLI.FONE_CELUL, TPF.DT_NASCTO, CLI.DDD_CELUL, "
                "extract(month from TPF.DT_NASCTO) * 100 + extract(day from TPF.DT_NASCTO) as CHAVE "
                "from TB_CLIENTE CLI left join TB_CIDADE_SIS CID on CLI.ID_CIDADE = CID.ID_CIDADE "
                "join TB_CLI_PF TPF on CLI.ID_CLIENTE = TPF.ID_CLIENTE where TPF.DT_NASCTO is not null) A "
                "where (cast(:ini as integer) <= cast(:fim as integer) and A.CHAVE between :ini and :fim) "
                "or (cast(:ini as integer) > cast(:fim as integer) and (A.CHAVE >= :ini or A.CHAVE <= :fim)) "
                "order by case when A.CHAVE >= :ini then 0 else 1 end, A.CHAVE, A.NOME"));
    // Only month and day reach the query, so a period from 10/01 of one year to 20/01 of the next
    // selects 10 to 20 January, not the whole year.
    q.param(QStringLiteral("ini")).setInteger(ChaveAniversario(inicial));
    q.param(QStringLiteral("fim")).setInteger(ChaveAniversario(final));
    return LeDadosConsulta(q);
}

void MontaRelAniversariantes(rep::Report &r)
{
    const QString ds = QLatin1String(kDsCliente);
    TabelaContabil(r, ds, QStringLiteral("Cliente"),
                   {{"Ident.", "ID_CLIENTE", 50},
                    {"Nome", "NOME", 200},
                    {"Data nasc.", "DT_NASCTO", 70},
                    {"Celular", "DDD_CELUL", 100},
                    {"UF", "UF", 30},
                    {"Cidade", "CIDADE", 118},
                    {"E-mail", "EMAIL_CONT", 150}});
    dataDMA(r, "MMClienteDT_NASCTO");
    // The column is created on DDD_CELUL alone; its text is then replaced so that one cell prints
    // both fields. FONE_CELUL therefore has to stay in the select although no column names it.
    if (rep::TextObject *t = r.findText(QStringLiteral("MMClienteDDD_CELUL")))
        t->text = QStringLiteral("[%1.DDD_CELUL] [%1.FONE_CELUL]").arg(ds);
}

void ConfiguraRelAniversariantes(rep::Report &r, const std::shared_ptr<rep::TableReportData> &clientes)
{
    DefineTituloContabil(r, QStringLiteral("Aniversariantes"));
    r.setDataSet(QLatin1String(kDsCliente), clientes);
}

QString FormataCNPJHistorico(const QString &cnpj)
{
    // Only the length is tested, neither the digits nor the check digits.
    if (cnpj.size() != 14)
        return cnpj;
    // The pieces are 2, 3, 3, 4 and 2 characters long: AABBBCCCDDDDEE becomes AA.BBB.CCC/DDDD-EE.
    // Passing them in one arg call fills all the places at once, so a piece is not itself searched
    // for place marks.
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(cnpj.mid(0, 2), cnpj.mid(2, 3), cnpj.mid(5, 3), cnpj.mid(8, 4), cnpj.mid(12, 2));
}

std::shared_ptr<rep::TableReportData> CarregaAlteracaoPrecos(platform::db::Connection &c,
                                                             const QDate &inicial, const QDate &final)
{
    // The inner join leaves out changes whose product is not in TB_ESTOQUE. H.ID settles the order
    // of changes made to one product at the same time.
    Query q(c, QStringLiteral(
                   "select H.DATA, H.HORA, H.PRC_ANTERIOR, H.PRC_NOVO, H.CNPJ, H.ID_ESTOQUE, "
                   "TES.DESCRICAO, H.NOME_USUARIO from TB_EST_PRC_VENDA_HISTORICO H "
                   "join TB_ESTOQUE TES on TES.ID_ESTOQUE = H.ID_ESTOQUE "
                   "where H.DATA between :dt_ini and :dt_fim order by H.DATA, H.ID_ESTOQUE, H.HORA, H.ID"));
    q.param(QStringLiteral("dt_ini")).setDate(inicial);
    q.param(QStringLiteral("dt_fim")).setDate(final);
    auto d = LeDadosConsulta(q);
    // The column is found by name, so the select's order can change freely. Without a CNPJ column
    // the index is -1, no column matches it and the rows are copied as they are.
    const int cnpj = int(d->fieldNames().indexOf(QStringLiteral("CNPJ")));
    auto r = std::make_shared<rep::TableReportData>(d->fieldNames());
    for (int i = 0; i < d->rowCount(); ++i) {
        QVariantList l;
        for (int k = 0; k < int(d->fieldNames().size()); ++k)
            l << (k == cnpj ? QVariant(FormataCNPJHistorico(d->value(i, k).toString())) : d->value(i, k));
        r->addRow(l);
    }
    return r;
}

bool UsaMultiEmpresa(platform::db::Connection &c)
{
    Query q(c, QStringLiteral("select first 1 UTILIZA_MULTI_EMPRESA from TB_MULTI_CONFIG"));
    q.open();
    // An empty table, a null or a value other than 1 all mean no. The end test comes first so that
    // no field is read without a row.
    return !q.eof() && !q.field(0).isNull() && q.field(0).asInteger() == 1;
}

void MontaRelAlteracaoPrecos(rep::Report &r)
{
    const QString ds = QLatin1String(kDsDados);
    const QString m = MascaraValorContabil();
    GrupoContabil(r, ds, QStringLiteral("Precos"), QStringLiteral("ID_ESTOQUE"),
                  {QStringLiteral("[%1.ID_ESTOQUE] - [%1.DESCRICAO]").arg(ds)},
                  {{"Data", "DATA", 80},
                   {"Hora", "HORA", 70},
                   {"Preço anterior", "PRC_ANTERIOR", 100, m},
                   {"Preço novo", "PRC_NOVO", 100, m},
                   {"  Usuário", "NOME_USUARIO", 218},
                   {"CNPJ", "CNPJ", 150}});
    dataDMA(r, "MMPrecosDATA");
    if (rep::TextObject *t = r.findText(QStringLiteral("MMPrecosHORA")))
        t->displayFormat = QStringLiteral("hh:mm:ss");
    // Starting value, so that the variable exists before the report is configured.
    r.setVariable(QStringLiteral("bMultiempresa"), false);
}

void ConfiguraRelAlteracaoPrecos(rep::Report &r, const std::shared_ptr<rep::TableReportData> &dados,
                                 bool multiEmpresa)
{
    DefineTituloContabil(r, QStringLiteral("Relatório de alteração de preços"));
    r.setDataSet(QLatin1String(kDsDados), dados);
    r.setVariable(QStringLiteral("bMultiempresa"), multiEmpresa);
    // Heading and cell are switched together. The 5 in the heading's name is the CNPJ column's
    // place counted from 0 in the layout's list, so moving that column means changing the name
    // here. Visibility is set both ways, so a later call with true shows the column again.
    for (const char *t : {"MMColPrecos5", "MMPrecosCNPJ"})
        if (rep::TextObject *o = r.findText(QLatin1String(t)))
            o->visible = multiEmpresa;
}

std::shared_ptr<rep::TableReportData> CarregaRecebimentosParciais(platform::db::Connection &c,
                                                                  const QDate &inicial, const QDate &final)
{
    // The period, the type and the renegotiated amount are tested only inside "exists", which
    // matches by DOCUMENTO. The outer rows are not filtered by them, so receipts of other dates or
    // types of the same document are listed as well. A null VLR_RENEG counts as 0 and does not
    // qualify.
    Query q(c, QStringLiteral(
                   "select REC2.ID_CTAREC, REC2.DOCUMENTO, REC2.HISTORICO, REC2.VLR_CTAREC, "
                   "REC2.ID_CLIENTE, CLI.NOME, BAI1.DT_BAIXA, BAI1.VLR_RECEB "
                   "from TB_CONTA_RECEBER REC2 join TB_CLIENTE CLI on CLI.ID_CLIENTE = REC2.ID_CLIENTE "
                   "left join TB_CTAREC_BAIXA BAI1 on BAI1.ID_CTAREC = REC2.ID_CTAREC "
                   "where exists (select 1 from TB_CONTA_RECEBER REC join TB_CTAREC_BAIXA BAI on "
                   "BAI.ID_CTAREC = REC.ID_CTAREC where BAI.TIP_RECBTO = 'P' and REC2.DOCUMENTO = "
                   "REC.DOCUMENTO and coalesce(BAI.VLR_RENEG, 0) > 0 and BAI.DT_BAIXA between "
                   ":prDtIni and :prDtFim) "
                   "order by REC2.DOCUMENTO, REC2.DT_EMISSAO, REC2.ID_CTAREC, BAI1.DT_BAIXA, BAI1.ID_BAIXA"));
    q.param(QStringLiteral("prDtIni")).setDate(inicial);
    q.param(QStringLiteral("prDtFim")).setDate(final);
    auto d = LeDadosConsulta(q);
    // the group's original value: captured on the first row of each customer's run of rows
    const int cliente = int(d->fieldNames().indexOf(QStringLiteral("ID_CLIENTE")));
    const int valor = int(d->fieldNames().indexOf(QStringLiteral("VLR_CTAREC")));
    // Lives outside the callback and is captured by reference, so the value taken on a run's first
    // row is still there for the rows that follow.
    QVariant original;
    return comCampo(*d, QStringLiteral("VLR_ORIGINAL"), [&](int i) {
        // The test for row 0 comes first and keeps row -1 from being read. Rows of one customer
        // worth 100, 60 and 60 all get 100.
        if (i == 0 || d->value(i, cliente) != d->value(i - 1, cliente))
            original = d->value(i, valor);
        return original;
    });
}

void MontaRelRecebimentosParciais(rep::Report &r)
{
    const QString ds = QLatin1String(kDsDados);
    const QString m = MascaraValorContabil();
    // The group field is the one the loader compares to find a new run, so VLR_ORIGINAL and the
    // group change on the same row. Change one only together with the other.
    rep::Band &gf = GrupoContabil(r, ds, QStringLiteral("Parciais"), QStringLiteral("ID_CLIENTE"),
                                  {QStringLiteral("Cliente: [%1.NOME]").arg(ds)},
                                  {{"Documento", "DOCUMENTO", 110},
                                   {"Histórico", "HISTORICO", 278},
                                   {"Vlr. Original", "VLR_CTAREC", 110, m},
                                   {"Data Baixa", "DT_BAIXA", 110, QStringLiteral("dd/mm/yyyy")},
                                   {"Vlr. Recebido", "VLR_RECEB", 110, m}});
    const QString total = QStringLiteral("TotParciaisRecebido");
    // The sum runs over the detail band MDParciais and starts again with each group header
    // GHParciais; both names end in the "Parciais" given to GrupoContabil and must follow it if it
    // changes.
    r.addAggregate(total, rep::AggregateFunction::Sum, ds + QStringLiteral(".VLR_RECEB"),
                   QStringLiteral("MDParciais"), rep::AggregateReset::Group, QStringLiteral("GHParciais"));
    // the original value of the group's first row, its sum received and the last row's value
    LinhaTotaisContabil(gf, QStringLiteral("MMParcOriginal"), QStringLiteral("Valor original:"), 0,
                        {{"[frxDBDados.VLR_ORIGINAL]", 498, 110}});
    LinhaTotaisContabil(gf, QStringLiteral("MMParcRecebido"), QStringLiteral("Total Recebido:"), 1,
                        {{"[TotParciaisRecebido]", 498, 110}});
    // For a group with a row of 100 that received 40 and then a row of 60 without a receipt, the
    // three lines print 100, 40 and 60.
    LinhaTotaisContabil(gf, QStringLiteral("MMParcSaldo"), QStringLiteral("Saldo devedor:"), 2,
                        {{"[frxDBDados.VLR_CTAREC]", 498, 110}});
}

void ConfiguraRelRecebimentosParciais(rep::Report &r, const std::shared_ptr<rep::TableReportData> &dados)
{
    DefineTituloContabil(r, QStringLiteral("Recebimentos Parciais"));
    r.setDataSet(QLatin1String(kDsDados), dados);
}

} // namespace tavil::backoffice
