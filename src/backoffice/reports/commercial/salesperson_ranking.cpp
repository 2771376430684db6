/*
 * Runs one totals query per salesperson, sorts the results in memory and hands them to the report
 * as table rows. Loader and layout meet only through the dataset name and the column names, so a
 * column renamed in one must be renamed in the other. MontaRelRankingVendedores prepares the
 * report's objects and ConfiguraRelRankingVendedores then binds the loaded rows and sets the title
 * and variables.
 */
#include "backoffice/reports/commercial/salesperson_ranking.h"

#include <algorithm>

#include "backoffice/reports/commercial/commission_report.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

const QString kDsRanking = QStringLiteral("frxDBDSRanking");

// Both statements return the value first and the commission second, because the loader reads the
// fields by position. Only the second one has the PMPAGAR parameter.
QString sqlRanking(ContasComissao contas)
{
    if (contas == ContasComissao::Todas)
        return QStringLiteral(
            "select sum(scc.vvlr_total) as \"valor\", sum(scc.vcomissao) as \"vcomissao\"\r\n"
            "from SP_COMISSOES_CLIENTE_TOTAL(:PMVENDEDOR, :PMDATAINICIAL, :PMDATAFINAL) scc");
    return QStringLiteral(
        "select sum(scc.vvlr_recebido) as \"valor\", sum(scc.vcomissao) as \"vcomissao\"\r\n"
        "from sp_comissoes_cliente(:PMVENDEDOR, :PMDATAINICIAL, :PMDATAFINAL) scc\r\n"
        "where scc.vpagar_comissao = :PMPAGAR");
}

struct TLinhaRanking
{
    int id = 0;
    QString nome;
    Currency valor, comissao;
};

} // namespace

std::shared_ptr<rep::TableReportData> CarregaRankingVendedores(platform::db::Connection &conexao,
                                                               ContasComissao contas, const QDate &inicial,
                                                               const QDate &final)
{
    auto d = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_FUNC"), QStringLiteral("NOME"), QStringLiteral("VALOR"),
                    QStringLiteral("COMISSAO"), QStringLiteral("POSICAO")});
    // One query object serves the whole loop: it is closed at the end of each pass and gets its
    // parameters again before the next open.
    Query q(conexao, sqlRanking(contas));
    std::vector<TLinhaRanking> linhas;
    for (const TVendedorComissao &v : VendedoresComissao(conexao)) {
        q.param(QStringLiteral("PMVENDEDOR")).setInteger(v.id);
        q.param(QStringLiteral("PMDATAINICIAL")).setDate(inicial);
        q.param(QStringLiteral("PMDATAFINAL")).setDate(final);
        if (contas != ContasComissao::Todas)
            q.param(QStringLiteral("PMPAGAR"))
                .setString(contas == ContasComissao::Recebidas ? QStringLiteral("S") : QStringLiteral("N"));
        q.open();
        // A sum over no rows still returns one row, holding null. Null counts as zero here, so a
        // salesperson without accounts is dropped by the test below.
        const Currency valor = q.eof() || q.field(0).isNull() ? Currency() : q.field(0).asCurrency();
        if (valor > Currency())
            linhas.push_back(
                {v.id, v.nome.left(45), valor, q.field(1).isNull() ? Currency() : q.field(1).asCurrency()});
        q.close();
    }
    // The operands are swapped to sort in descending order, and a stable sort keeps equal values
    // in the order VendedoresComissao gave. Values 500, 800, 500 become 800, 500, 500 with
    // positions 1º, 2º, 3º: a tie does not share a position.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const TLinhaRanking &a, const TLinhaRanking &b) { return b.valor < a.valor; });
    int posicao = 0;
    for (const TLinhaRanking &l : linhas)
        d->addRow({l.id, l.nome, QVariant::fromValue(l.valor), QVariant::fromValue(l.comissao),
                   QStringLiteral("%1º").arg(++posicao)});
    return d;
}

void MontaRelRankingVendedores(rep::Report &r)
{
    AdicionaLinhaContas(r);
    const QString preco = QStringLiteral("#,##0.00");
    AdicionaTabelaRelatorio(r, {kDsRanking,
                                QStringLiteral("Ranking"),
                                QString(),
                                {{QStringLiteral("Código"), QStringLiteral("ID_FUNC"), 70, true},
                                 {QStringLiteral("  Vendedor"), QStringLiteral("NOME"), 348},
                                 {QStringLiteral("Total"), QStringLiteral("VALOR"), 110, true, preco},
                                 {QStringLiteral("Comissão"), QStringLiteral("COMISSAO"), 110, true, preco},
                                 {QStringLiteral("Posição"), QStringLiteral("POSICAO"), 80, true}}});
    // The band is used as soon as it is found, so it must already be in the report at this point.
    r.findBand(QStringLiteral("HDRanking"))->reprintOnNewPage = true;
    // The three variables start as false; ConfiguraRelRankingVendedores later sets each by
    // comparison with the chosen accounts, so at most one is true.
    for (const char *nome : {"bContasRecebidas", "bContasNaoRecebidas", "bTodasContas"})
        r.setVariable(QLatin1String(nome), false);
}

void ConfiguraRelRankingVendedores(rep::Report &r, ContasComissao contas,
                                   const std::shared_ptr<rep::TableReportData> &ranking)
{
    r.setDataSet(kDsRanking, ranking);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Ranking de Vendedores");
    r.setVariable(QStringLiteral("bContasRecebidas"), contas == ContasComissao::Recebidas);
    r.setVariable(QStringLiteral("bContasNaoRecebidas"), contas == ContasComissao::NaoRecebidas);
    r.setVariable(QStringLiteral("bTodasContas"), contas == ContasComissao::Todas);
}

} // namespace tavil::backoffice
