/*
 * Lists open receivables for collection, grouped by customer and, if wanted, by city, with the
 * original value beside the value with interest. CarregaCobrancas joins each account with its
 * customer's data, sorts the rows and adds up the cities. MontaRelCobrancas builds both forms of
 * the customer header, and ConfiguraRelCobrancas shows one of them and works out the grand totals.
 * Rows are lists read by position, so the column order is shared by the loader, the sort and the
 * totals. The porCidade value given when loading must be given again when configuring, as it
 * decides both the order of the rows and the city headers.
 */
#include "backoffice/reports/finance/collections_report.h"

#include <algorithm>
#include <map>
#include <vector>

#include "backoffice/reports/finance/finance_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/id_ranges.h"
#include "shared/routines/finance/receivable_codes.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

// The aggregates and the header handlers spell this name out in their own texts, so a rename has
// to reach those as well.
const char *const kDsContas = "frxDBDSContasReceber";
const char *const kDsCidades = "frxDBDatasetCidades";

// The order is a contract: CarregaCobrancas builds its rows in it, and the sort and the totals use
// fixed positions (2 due date, 3 name, 13 original value, 19 city, 20 state, 21 current value).
// Add new columns at the end.
const QStringList &camposContas()
{
    static const QStringList c{
        QStringLiteral("DOCUMENTO"),  QStringLiteral("DT_EMISSAO"), QStringLiteral("DT_VENCTO"),
        QStringLiteral("NOME"),       QStringLiteral("ID_CLIENTE"), QStringLiteral("CONTATO"),
        QStringLiteral("DDD_RESID"),  QStringLiteral("DDD_CELUL"),  QStringLiteral("DDD_COMER"),
        QStringLiteral("FONE_RESID"), QStringLiteral("FONE_CELUL"), QStringLiteral("FONE_COMER"),
        QStringLiteral("EMAIL_CONT"), QStringLiteral("VLR_CTAREC"), QStringLiteral("HISTORICO"),
        QStringLiteral("CPF"),        QStringLiteral("CNPJ"),       QStringLiteral("ENDERECO"),
        QStringLiteral("END_BAIRRO"), QStringLiteral("CIDADE"),     QStringLiteral("UF"),
        QStringLiteral("VLR_ATUAL"),  QStringLiteral("END_CEP"),    QStringLiteral("VENDEDOR")};
    return c;
}

// The customer's collection data: each address part of the complementary address of type 1 when there is
// one, else of the main address; the seller linked to the customer.
const char *const kSqlCliente =
    "select CLI.NOME, CLI.CONTATO, CLI.DDD_RESID, CLI.FONE_RESID, CLI.DDD_CELUL, CLI.FONE_CELUL, CLI.DDD_COMER, "
    "CLI.FONE_COMER, CLI.EMAIL_CONT, FC.NOME as VENDEDOR, "
    "case when CEM.ID_CLIENTE is not null then CEM.END_TIPO else CLI.END_TIPO end as END_TIPO, "
    "case when CEM.ID_CLIENTE is not null then CEM.END_LOGRAD else CLI.END_LOGRAD end as END_LOGRAD, "
    "case when CEM.ID_CLIENTE is not null then CEM.END_NUMERO else CLI.END_NUMERO end as END_NUMERO, "
    "case when CEM.ID_CLIENTE is not null then CEM.END_COMPLE else CLI.END_COMPLE end as END_COMPLE, "
    "case when CEM.ID_CLIENTE is not null then CEM.END_BAIRRO else CLI.END_BAIRRO end as END_BAIRRO, "
    "case when CEM.ID_CLIENTE is not null then CEM.END_CEP else CLI.END_CEP end as END_CEP, "
    "case when CID2.NOME is not null then CID2.NOME else CID.NOME end as CIDADE, "
    "case when CID2.SIGLA_UF is not null then CID2.SIGLA_UF else CID.SIGLA_UF end as UF "
    "from TB_CLIENTE CLI "
    "left join TB_CLI_END_CMPL CEM on CEM.ID_CLIENTE = CLI.ID_CLIENTE and CEM.ID_TIPOEND = 1 "
    "left join TB_CIDADE_SIS CID on CID.ID_CIDADE = CLI.ID_CIDADE "
    "left join TB_CIDADE_SIS CID2 on CID2.ID_CIDADE = CEM.ID_CIDADE "
    "left join TB_FUNCIONARIO FC on CLI.ID_FUNCIONARIO = FC.ID_FUNCIONARIO "
    "where CLI.ID_CLIENTE = :PM_IDCLIENTE";

// The trim matters for blank-padded columns, whose blanks would otherwise show up inside the
// joined address and phone texts.
QString texto(Query &q, const char *campo)
{
    return q.field(QLatin1String(campo)).asString().trimmed();
}

} // namespace

// Joins the parts with separators only where a part is filled: "Rua", "das Flores", "10" and "ap
// 2" give "Rua das Flores, 10 - ap 2", and without number and complement just "Rua das Flores".
QString EnderecoCobranca(const QString &tipo, const QString &logradouro, const QString &numero,
                         const QString &complemento)
{
    // The outer trim removes the joining space when the type or the street is empty.
    QString e = (tipo.trimmed() + QLatin1Char(' ') + logradouro.trimmed()).trimmed();
    if (!numero.trimmed().isEmpty())
        e += QStringLiteral(", ") + numero.trimmed();
    if (!complemento.trimmed().isEmpty())
        e += QStringLiteral(" - ") + complemento.trimmed();
    return e;
}

TDadosCobrancas CarregaCobrancas(platform::db::Connection &c, const QList<int> &ids, bool porCidade)
{
    TDadosCobrancas d;
    // Created even when no city totals are wanted, because ConfiguraRelCobrancas asks for its row
    // count in either case.
    d.cidades = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("CIDADE"), QStringLiteral("SIGLA_UF"), QStringLiteral("VLR_CTAREC"), QStringLiteral("VLR_ATUAL")});
    std::vector<QVariantList> linhas;
    const shared::TCondicaoIdentificadores filtro = shared::CondicaoIdentificadores(QStringLiteral("ID_CTAREC"), ids);
    // With no condition the query is not run at all, so the report comes out empty instead of
    // listing every open account.
    if (!filtro.SQL.isEmpty()) {
        // Settled accounts (DT_BAIXA filled) are left out even if their ids were passed. The loop
        // reads this select by position, from 0 for ID_CLIENTE to 8 for VLR_CTAREC, so its column
        // order must not change alone.
        Query q(c, QStringLiteral("select ID_CLIENTE, NOME, CNPJ, CPF, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                                  "VLR_CTAREC from V_CONTAS_RECEBER where DT_BAIXA is null and ") +
                       filtro.SQL + QStringLiteral(" order by NOME, DT_VENCTO, ID_CTAREC"));
        // The condition's SQL and its parameters belong together, so the binding comes after the
        // query text is built and before it is opened.
        shared::VinculaCondicaoIdentificadores(q, filtro);
        // One query object serves all the accounts; only its parameter changes from one to the
        // next.
        Query cli(c, QLatin1String(kSqlCliente));
        for (q.open(); !q.eof(); q.next()) {
            // An account without a customer is kept and carries the code 0.
            const int cliente = q.field(0).isNull() ? 0 : q.field(0).asInteger();
            // Closed before the new parameter is set, so that the next open fetches this account's
            // customer and not the one before.
            cli.close();
            cli.param(QStringLiteral("PM_IDCLIENTE")).setInteger(cliente);
            cli.open();
            const Currency valor = q.field(8).isNull() ? Currency() : q.field(8).asCurrency();
            // The value with interest is worked out once per account, from the due date and the
            // original value, and stored in the row. The customer, city and grand totals all add
            // up this stored figure, so they agree with the lines printed.
            const Currency atual = shared::ValorAtualizadoComJuros(
                cliente, platform::TDateTime::fromDate(q.field(7).asDate()), valor, &c);
            // An account whose customer is not found still gets its line, with the contact and
            // address columns empty. Its name does not depend on this lookup, as it comes from the
            // receivables view.
            const bool tem = !cli.eof();
            const auto campo = [&](const char *n) { return tem ? texto(cli, n) : QString(); };
            // Must follow camposContas value by value: a swapped pair would print under the wrong
            // heading without any error.
            linhas.push_back(
                {q.field(4).asString(), q.field(6).asVariant(), q.field(7).asVariant(), q.field(1).asString(),
                 cliente, campo("CONTATO"), campo("DDD_RESID"), campo("DDD_CELUL"), campo("DDD_COMER"),
                 campo("FONE_RESID"), campo("FONE_CELUL"), campo("FONE_COMER"), campo("EMAIL_CONT"),
                 QVariant::fromValue(valor), q.field(5).asString(), q.field(3).asString(), q.field(2).asString(),
                 tem ? EnderecoCobranca(texto(cli, "END_TIPO"), texto(cli, "END_LOGRAD"), texto(cli, "END_NUMERO"),
                                        texto(cli, "END_COMPLE"))
                     : QString(),
                 campo("END_BAIRRO"), campo("CIDADE"), campo("UF"), QVariant::fromValue(atual), campo("END_CEP"),
                 campo("VENDEDOR")});
        }
    }
    // Positions in camposContas.
    const int cNome = 3, cVencto = 2, cCidade = 19, cUf = 20, cValor = 13, cAtual = 21;
    // By city the order is state, city, name and due date; otherwise just name and due date. State
    // and city go first because the city header starts a new group whenever either changes, so
    // scattered rows would repeat the city. The sort is stable, so equal rows keep the query's
    // order, which ends with ID_CTAREC.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantList &a, const QVariantList &b) {
        if (porCidade) {
            if (a[cUf].toString() != b[cUf].toString())
                return a[cUf].toString() < b[cUf].toString();
            if (a[cCidade].toString() != b[cCidade].toString())
                return a[cCidade].toString() < b[cCidade].toString();
        }
        if (a[cNome].toString() != b[cNome].toString())
            return a[cNome].toString() < b[cNome].toString();
        return a[cVencto].toDate() < b[cVencto].toDate();
    });
    d.contas = std::make_shared<rep::TableReportData>(camposContas());
    // The state is part of the key, so cities of the same name in two states get separate totals.
    // The map also sorts them, by city and then state, whereas the account lines go by state
    // first.
    std::map<std::pair<QString, QString>, std::pair<Currency, Currency>> cidades;
    for (const QVariantList &l : linhas) {
        d.contas->addRow(l);
        if (porCidade) {
            // A new key starts with a pair of zero amounts. Accounts of 100.00 (now 110.00) and
            // 50.00 (now 50.00) in one city end as 150.00 and 160.00.
            auto &t = cidades[{l[cCidade].toString(), l[cUf].toString()}];
            t.first = t.first + l[cValor].value<Currency>();
            t.second = t.second + l[cAtual].value<Currency>();
        }
    }
    // Leaves the table empty when the accounts are not listed by city, which is what hides the
    // section later.
    for (const auto &[chave, t] : cidades)
        d.cidades->addRow({chave.first, chave.second, QVariant::fromValue(t.first), QVariant::fromValue(t.second)});
    return d;
}

// Builds both customer headers and the city header whatever the options, so that the choice can be
// made later just by showing and hiding bands.
void MontaRelCobrancas(rep::Report &r)
{
    rep::ReportPage &p = *r.pages.front();
    AdicionaLinhaFiltro(r);
    const QString m = kMascaraValorFinanceiro;
    // The header refers to MDContas by name, which is why it can be made before that band exists.
    const auto grupo = [&p](const char *nome, const QString &condicao, double altura) -> rep::Band & {
        rep::Band &g = p.addBand(rep::BandKind::GroupHeader, QLatin1String(nome), altura);
        g.dataBand = QStringLiteral("MDContas");
        g.condition = condicao;
        g.keepTogether = true;
        return g;
    };
    // The condition joins state and city, so equal city names in neighbouring states still start a
    // new group.
    rep::Band &cidade = grupo("GHCidade", CampoRelatorio(kDsContas, "UF") + CampoRelatorio(kDsContas, "CIDADE"), 24);
    TextoLinhaRelatorio(cidade, QStringLiteral("MMCidade"), 0, 6, LarguraRelatorio,
                        CampoRelatorio(kDsContas, "UF") + QStringLiteral(" - ") + CampoRelatorio(kDsContas, "CIDADE"),
                        true)
        .style.fontSize = 10;
    // Grouped by code and not by name, so two customers with the same name get their own header
    // and totals.
    const QString cond = CampoRelatorio(kDsContas, "ID_CLIENTE");
    // A variable, not a column: the handlers at the end of this function fill it with the CPF or
    // the CNPJ.
    const QString documento = QStringLiteral("[DocumentoCliente]");
    // the collection header (with "Exibir dados para cobrança") and the short one; one of them prints
    const std::vector<std::pair<const char *, QString>> info{
        {"Endereço:", CampoRelatorio(kDsContas, "ENDERECO") + QStringLiteral(" - Bairro: ") +
                          CampoRelatorio(kDsContas, "END_BAIRRO")},
        {"Município:", CampoRelatorio(kDsContas, "CIDADE") + QStringLiteral(" - ") + CampoRelatorio(kDsContas, "UF")},
        {"CEP:", CampoRelatorio(kDsContas, "END_CEP")},
        {"Vendedor:", CampoRelatorio(kDsContas, "VENDEDOR")},
        {"Contato:", CampoRelatorio(kDsContas, "CONTATO")},
        {"E-mail:", CampoRelatorio(kDsContas, "EMAIL_CONT")},
        {"Fone Resid.:", CampoRelatorio(kDsContas, "DDD_RESID") + QLatin1Char(' ') + CampoRelatorio(kDsContas, "FONE_RESID")},
        {"Fone Comerc.:", CampoRelatorio(kDsContas, "DDD_COMER") + QLatin1Char(' ') + CampoRelatorio(kDsContas, "FONE_COMER")},
        {"Celular/0800:", CampoRelatorio(kDsContas, "DDD_CELUL") + QLatin1Char(' ') + CampoRelatorio(kDsContas, "FONE_CELUL")}};
    // Shared by the column titles in both customer headers and by the account lines, which keeps
    // them aligned. The two value columns must stay last and 110 wide, because the customer's
    // totals are placed by counting back from the right edge.
    const std::vector<TColunaFinanceira> colunas{
        {"Documento", CampoRelatorio(kDsContas, "DOCUMENTO"), 100},
        {"Histórico", CampoRelatorio(kDsContas, "HISTORICO"), 238},
        {"Dt. Emissão", CampoRelatorio(kDsContas, "DT_EMISSAO", QStringLiteral("#ddd/mm/yyyy")), 80},
        {"Dt. Vencto", CampoRelatorio(kDsContas, "DT_VENCTO", QStringLiteral("#ddd/mm/yyyy")), 80},
        {"Valor da Conta", CampoRelatorio(kDsContas, "VLR_CTAREC", m), 110, true},
        {"Valor Atual", CampoRelatorio(kDsContas, "VLR_ATUAL", m), 110, true}};
    // Makes one customer header. Its name starts the name of each text inside it, so the two
    // headers can hold the same texts without a clash.
    const auto cabecalho = [&](const char *nome, bool comInfo) {
        // Room for the lines of the address block: the nine entries of info make the long header
        // nine lines taller than the short one.
        const double alturaInfo = comInfo ? double(info.size()) * AlturaLinhaRelatorio : 0;
        rep::Band &g = grupo(nome, cond, 10 + 2 * AlturaLinhaRelatorio + alturaInfo);
        const QString n = QLatin1String(nome);
        TextoLinhaRelatorio(g, n + QStringLiteral("Cliente"), 0, 6, 500,
                            QStringLiteral("Cliente: ") + CampoRelatorio(kDsContas, "NOME"), true);
        TextoLinhaRelatorio(g, n + QStringLiteral("Documento"), 500, 6, LarguraRelatorio - 500, documento, true)
            .hAlign = rep::HAlign::Right;
        // The column titles go at whatever height y has reached: right under the customer's name
        // in the short header, below the last address line in the long one.
        double y = 6 + AlturaLinhaRelatorio;
        if (comInfo)
            for (std::size_t i = 0; i < info.size(); ++i, y += AlturaLinhaRelatorio) {
                TextoLinhaRelatorio(g, n + QStringLiteral("Rot%1").arg(i), 0, y, 90, QString::fromUtf8(info[i].first),
                                    true);
                TextoLinhaRelatorio(g, n + QStringLiteral("Val%1").arg(i), 90, y, LarguraRelatorio - 90, info[i].second);
            }
        double x = 0;
        int i = 0;
        for (const TColunaFinanceira &c : colunas) {
            rep::TextObject &t = TextoLinhaRelatorio(g, n + QStringLiteral("Col%1").arg(i++), x, y, c.largura,
                                                     QString::fromUtf8(c.titulo), true);
            t.frame = rep::FrameBottom;
            if (c.direita)
                t.hAlign = rep::HAlign::Right;
            x += c.largura;
        }
    };
    cabecalho("GHClienteInfo", true);
    cabecalho("GHCliente", false);
    // This name is what the group headers, the footer and the aggregates refer to.
    rep::Band &dados = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDContas"), AlturaLinhaRelatorio);
    dados.dataSet = QLatin1String(kDsContas);
    double x = 0;
    int i = 0;
    for (const TColunaFinanceira &c : colunas) {
        rep::TextObject &v = TextoLinhaRelatorio(dados, QStringLiteral("MMContas%1").arg(i++), x, 0, c.largura, c.modelo);
        if (c.direita)
            v.hAlign = rep::HAlign::Right;
        x += c.largura;
    }
    rep::Band &rod = p.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFCliente"), AlturaLinhaRelatorio + 8);
    rod.dataBand = QStringLiteral("MDContas");
    // Both customer headers break on the same field, so the footer hangs on just one of them;
    // otherwise the totals would print twice for each customer.
    p.findBand(QStringLiteral("GHCliente"))->footer = QStringLiteral("GFCliente");
    TextoLinhaRelatorio(rod, QStringLiteral("MMTotCliente"), 0, 2, 300, QStringLiteral("Totais:"), true);
    // The numbers 4 and 5 are the columns the totals stand under. The left edges fall 220 and 110
    // before the right margin, beneath Valor da Conta and Valor Atual.
    for (const auto &[campo, coluna] : {std::pair{"TotalContaCliente", 4}, std::pair{"TotalAtualCliente", 5}}) {
        rep::TextObject &v = TextoLinhaRelatorio(rod, QStringLiteral("MM%1").arg(QLatin1String(campo)),
                                                 LarguraRelatorio - (6 - coluna) * 110, 2, 110,
                                                 QStringLiteral("[%1 %2]").arg(QLatin1String(campo), m), true);
        v.hAlign = rep::HAlign::Right;
        v.frame = rep::FrameTop;
    }
    // The aggregate's name is the one the footer prints. Its sum starts again with each GHCliente
    // group, so it covers one customer at a time.
    r.addAggregate(QStringLiteral("TotalContaCliente"), rep::AggregateFunction::Sum,
                   QStringLiteral("frxDBDSContasReceber.VLR_CTAREC"), QStringLiteral("MDContas"),
                   rep::AggregateReset::Group, QStringLiteral("GHCliente"));
    r.addAggregate(QStringLiteral("TotalAtualCliente"), rep::AggregateFunction::Sum,
                   QStringLiteral("frxDBDSContasReceber.VLR_ATUAL"), QStringLiteral("MDContas"),
                   rep::AggregateReset::Group, QStringLiteral("GHCliente"));
    // the city totals
    SecaoFinanceira(p, QStringLiteral("Cidades"), QLatin1String(kDsCidades), QString(),
                    {{"Cidade/UF",
                      CampoRelatorio(kDsCidades, "CIDADE") + QStringLiteral(" / ") + CampoRelatorio(kDsCidades, "SIGLA_UF"),
                      498},
                     {"Valor da Conta", CampoRelatorio(kDsCidades, "VLR_CTAREC", m), 110, true},
                     {"Valor Atual", CampoRelatorio(kDsCidades, "VLR_ATUAL", m), 110, true}});
    // The section name "Cidades" given above makes the band MDCidades. A change to that name has
    // to be made here and in ConfiguraRelCobrancas too.
    rep::Band *linhasCidades = p.findBand(QStringLiteral("MDCidades"));
    linhasCidades->beforePrint = [&r](rep::Band &b) {
        b.fill = r.line() % 2 == 0 ? QColor(0xF2, 0xF2, 0xF2) : QColor(Qt::white);
    };
    // the summary
    rep::Band &resumo = BandaUnica(p, QStringLiteral("MDResumo"), 10 + 2 * AlturaLinhaRelatorio);
    // Each entry gives one line of the summary, and the band has room for two.
    const struct
    {
        const char *nome, *rotulo, *variavel;
    } totais[] = {{"TotOriginal", "Total à Receber (Valor Original):", "TotalOriginal"},
                  {"TotAtual", "Total à Receber (Valor Atual):", "TotalAtual"}};
    double y = 8;
    for (const auto &t : totais) {
        TextoLinhaRelatorio(resumo, QStringLiteral("MM%1").arg(QLatin1String(t.nome)), 0, y, 400,
                            QString::fromUtf8(t.rotulo), true)
            .hAlign = rep::HAlign::Right;
        TextoLinhaRelatorio(resumo, QStringLiteral("MM%1V").arg(QLatin1String(t.nome)), 400, y, 200,
                            QStringLiteral("R$ [%1 %2]").arg(QLatin1String(t.variavel), m), true)
            .hAlign = rep::HAlign::Right;
        y += AlturaLinhaRelatorio;
    }
    // Starting values, so the summary's expressions can be resolved before the real totals are
    // set.
    for (const char *v : {"TotalOriginal", "TotalAtual"})
        r.setVariable(QLatin1String(v), 0.0);
    r.setVariable(QStringLiteral("DocumentoCliente"), QString());
    // "CPF: " with the CPF when there is one, else "CNPJ:" with the CNPJ
    for (const char *b : {"GHClienteInfo", "GHCliente"})
        p.findBand(QLatin1String(b))->beforePrint = [&r](rep::Band &) {
            // Trimmed first, so a CPF made only of blanks counts as missing and the CNPJ is shown.
            const QString cpf = r.value(QStringLiteral("frxDBDSContasReceber.CPF")).toString().trimmed();
            r.setVariable(QStringLiteral("DocumentoCliente"),
                          cpf.isEmpty() ? QStringLiteral("CNPJ: ") +
                                              r.value(QStringLiteral("frxDBDSContasReceber.CNPJ")).toString().trimmed()
                                        : QStringLiteral("CPF: ") + cpf);
        };
}

// Expects a report that MontaRelCobrancas has built: the bands below are used without a check for
// null.
void ConfiguraRelCobrancas(rep::Report &r, const TDadosCobrancas &d, const QString &filtro, bool infoCli,
                           bool porCidade)
{
    // The title belongs to the base layout and may be absent, in which case it is skipped.
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = QString::fromUtf8("Relatório de Cobranças");
    r.setVariable(QStringLiteral("Filtro"), filtro);
    r.setVariable(QStringLiteral("bInfoCli"), infoCli);
    r.setVariable(QStringLiteral("bCidade"), porCidade);
    r.setDataSet(QLatin1String(kDsContas), d.contas);
    r.setDataSet(QLatin1String(kDsCidades), d.cidades);
    // Shown only when the rows were also sorted by city. Over rows in name order it would start a
    // new group at nearly every customer.
    r.findBand(QStringLiteral("GHCidade"))->visible = porCidade;
    // Exactly one of the two customer headers is visible.
    r.findBand(QStringLiteral("GHClienteInfo"))->visible = infoCli;
    // the short header's group still closes each customer with its totals; its header hides with the other's
    r.findBand(QStringLiteral("GHCliente"))->visible = !infoCli;
    // Follows the loaded data and not the option: cities without rows hide the section, even if
    // the list by city was asked for.
    ExibeSecaoFinanceira(r, QStringLiteral("Cidades"), d.cidades->rowCount() > 0);
    Currency original, atual;
    for (int i = 0; i < d.contas->rowCount(); ++i) {
        // 13 and 21 are VLR_CTAREC and VLR_ATUAL in camposContas. The totals are added from the
        // accounts and not from the cities, whose table is empty unless the list is by city.
        original = original + d.contas->value(i, 13).value<Currency>();
        atual = atual + d.contas->value(i, 21).value<Currency>();
    }
    // Converted to double only after the sum is complete, so the additions themselves stay exact.
    r.setVariable(QStringLiteral("TotalOriginal"), original.toDouble());
    r.setVariable(QStringLiteral("TotalAtual"), atual.toDouble());
}

} // namespace tavil::backoffice
