/*
 * Translates a clicked link or figure of the dashboards into an action: switch page with a period,
 * open a report, or go to the portal. A link is reduced to its upper-cased anchor, compared with
 * the fixed menu anchors and then looked up in the report table; a report is passed on only when
 * the module's rights allow it. Clicks on figures have a mapping of their own that yields the
 * report without testing rights, so their caller has to apply the rights test. Nothing is opened
 * here, the functions only describe what to do.
 */
#include "backoffice/dashboard/dashboard_address.h"

#include <QHash>

namespace tavil::backoffice {

namespace {

// Compared as a whole string, so a module with even one position different counts as not
// permitted.
const QString kCompleto = QStringLiteral("11110000");

QList<TAjusteRelatorio> ajustesResumoVendas(bool totalGrupo, const QString &periodo)
{
    // The group tick is sent for both values, so the plain sales report clears it explicitly and
    // does not depend on the form's initial state.
    return {{QStringLiteral("bProdutosGrid"), false},
            {QStringLiteral("sPeriodo"), periodo},
            {QStringLiteral("chbTotGrupo"), totalGrupo}};
}

QList<TAjusteRelatorio> ajustesInadimplencia(bool dias, bool faixa)
{
    // The two anchors that use this ask for opposite ticks: one by days, the other by age range;
    // the year tick is cleared for both.
    return {{QStringLiteral("cbAno"), false},
            {QStringLiteral("cbDias"), dias},
            {QStringLiteral("cbFaixaEtaria"), faixa}};
}

const QHash<QString, TPedidoRelatorio> &relatoriosAncoras()
{
    const auto periodo = [](const char *valor) {
        return QList<TAjusteRelatorio>{{QStringLiteral("sPeriodo"), QString::fromLatin1(valor)}};
    };
    // Built on the first call and kept for the life of the program. The keys must be upper case
    // and begin with "#", because the lookup is exact and receives the output of AncoraEndereco; a
    // key in mixed case would never match.
    static const QHash<QString, TPedidoRelatorio> tabela{
        {QStringLiteral("#VENDAS"),
         {QStringLiteral("TformRelResumoVendasFast"), ajustesResumoVendas(false, QStringLiteral("M")),
          QStringLiteral("NFVENDA")}},
        {QStringLiteral("#RESUMODEVENDASGRUPO"),
         {QStringLiteral("TformRelResumoVendasFast"), ajustesResumoVendas(true, QStringLiteral("M")),
          QStringLiteral("NFVENDA")}},
        {QStringLiteral("#RECEITASXDESPESASMES"), {QStringLiteral("TformRelPlanodeContasFast"), {}, {}}},
        {QStringLiteral("#ITENSQUANTIDADEMININA"),
         {QStringLiteral("TformRelEstoqueQtdMinimaFast"), {{QStringLiteral("bDashboard"), true}}, {}}},
        {QStringLiteral("#FLUXODECAIXA"),
         {QStringLiteral("TformRelFluxoCaixaFast"), {{QStringLiteral("cSaldoCaixa"), 0.0}}, {}}},
        {QStringLiteral("#INDICEINADIMPLENCIA"),
         {QStringLiteral("TformRelInadimplenciaFast"), ajustesInadimplencia(true, false), {}}},
        {QStringLiteral("#INADIMPLENCIAFAIXAETARIA"),
         {QStringLiteral("TformRelInadimplenciaFast"), ajustesInadimplencia(false, true), {}}},
        {QStringLiteral("#VENDASPORVENDEDOR"), {QStringLiteral("TformRelResumoVendasVendedor"), {}, {}}},
        {QStringLiteral("#VENDASVENDEDOROCOMISSAO"), {QStringLiteral("TformRelComissoesFast"), {}, {}}},
        {QStringLiteral("#VENDASPORDFE"), {QStringLiteral("TformRelVendasDFe"), {}, {}}},
        {QStringLiteral("#RECEBER_DIA"),
         {QStringLiteral("TformRelResumoContasReceberFast"), periodo("D"), QStringLiteral("CTASRECEBER")}},
        {QStringLiteral("#RECEBER_MES"),
         {QStringLiteral("TformRelResumoContasReceberFast"), periodo("M"), QStringLiteral("CTASRECEBER")}},
        {QStringLiteral("#PAGAR_DIA"),
         {QStringLiteral("TformRelResumoContasPagarFast"), periodo("D"), QStringLiteral("CTASPAGAR")}},
        {QStringLiteral("#PAGAR_MES"),
         {QStringLiteral("TformRelResumoContasPagarFast"), periodo("M"), QStringLiteral("CTASPAGAR")}},
    };
    return tabela;
}

// The date of the 10 characters after `chave` in the address; invalid when absent or not a date.
QDate dataDoEndereco(const QString &endereco, const QString &chave)
{
    // The address must already be upper-cased with its slashes decoded, as the keys are searched
    // in that form. The first occurrence counts.
    const int pos = endereco.indexOf(chave);
    if (pos < 0)
        return {};
    return QDate::fromString(endereco.mid(pos + chave.size(), 10), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

bool PermiteRelatorio(const TPedidoRelatorio &pedido, const TPermissoesRelatorio &permissoes)
{
    // Reports without a module are allowed before the callback is looked at, so they also open
    // when no callback was given.
    if (pedido.modulo.isEmpty())
        return true;
    // An empty callback refuses the report; it is tested first because calling an empty
    // std::function throws.
    return permissoes && permissoes(pedido.modulo) == kCompleto;
}

QString AncoraEndereco(const QString &endereco)
{
    // Upper-casing makes links match in whatever case the page wrote them: "page.html#vendas"
    // gives "#VENDAS".
    const QString maiusculo = endereco.toUpper();
    const int pos = maiusculo.indexOf(u'#');
    return pos < 0 ? maiusculo : maiusculo.mid(pos);
}

bool RelatorioDaAncora(const QString &ancora, TPedidoRelatorio *pedido)
{
    const auto &tabela = relatoriosAncoras();
    const auto it = tabela.constFind(ancora);
    if (it == tabela.constEnd())
        return false;
    // The pointer may be null when the caller only wants to know whether the anchor exists; on a
    // miss the target is left untouched.
    if (pedido)
        *pedido = it.value();
    return true;
}

TAcaoEndereco TrataEndereco(const QString &endereco, const QDate &hoje, const QDate &inicio, const QDate &fim,
                            const TPermissoesRelatorio &permissoes)
{
    TAcaoEndereco acao;
    const QString ancora = AncoraEndereco(endereco);
    // Upper-casing first lets one replacement handle both "%2f" and "%2F". Without it an encoded
    // date would take 14 characters instead of 10 and the fixed-length cut would end in the middle
    // of it.
    const QString texto = endereco.toUpper().replace(QStringLiteral("%2F"), QStringLiteral("/"));
    const QDate primeiroDia(hoje.year(), hoje.month(), 1);
    // The day before the first of the next month, which is right for months of 28 to 31 days.
    const QDate ultimoDia = primeiroDia.addMonths(1).addDays(-1);
    if (ancora == QLatin1String("#MENU_PRINCIPAL")) {
        acao.tipo = TTipoAcaoEndereco::Pagina;
        acao.pagina = 1;
        acao.inicio = primeiroDia;
        acao.fim = ultimoDia;
    } else if (ancora == QLatin1String("#MENU_FINANCEIRO")) {
        acao.tipo = TTipoAcaoEndereco::Pagina;
        acao.pagina = 2;
        acao.inicio = inicio;
        acao.fim = fim;
    } else if (ancora == QLatin1String("#MENU_VENDAS")) {
        acao.tipo = TTipoAcaoEndereco::Pagina;
        acao.pagina = 3;
        // The dates are searched in the whole address, but the anchor must equal the menu name
        // exactly, so they have to stand before the "#"; after it they would become part of the
        // anchor and this branch would not be reached.
        QDate de = dataDoEndereco(texto, QStringLiteral("DATAINICIO="));
        QDate ate = dataDoEndereco(texto, QStringLiteral("DATAFIM="));
        if (!de.isValid())
            de = primeiroDia;
        if (!ate.isValid())
            ate = ultimoDia;
        // The limits come after the defaults on purpose: without dates in the link the period
        // first becomes the whole month, and its end is then cut to today. On the 10th that gives
        // the 1st to the 10th.
        if (de > hoje)
            de = hoje.addDays(-1);
        if (ate > hoje)
            ate = hoje;
        acao.inicio = de;
        acao.fim = ate;
    } else if (ancora == QLatin1String("#REDIDAVI")) {
        acao.tipo = TTipoAcaoEndereco::Portal;
    } else if (TPedidoRelatorio pedido; RelatorioDaAncora(ancora, &pedido)) {
        // When the rights are refused the action keeps its initial kind, the same outcome as for
        // an unknown anchor.
        if (PermiteRelatorio(pedido, permissoes)) {
            acao.tipo = TTipoAcaoEndereco::Relatorio;
            acao.relatorio = pedido;
        }
    }
    return acao;
}

// The switch has no default, so a compiler that checks enumerations can point out a figure added
// without a report.
TPedidoRelatorio RelatorioDoClique(TCliqueDashboard clique)
{
    const auto periodo = [](const char *valor) {
        return QList<TAjusteRelatorio>{{QStringLiteral("sPeriodo"), QString::fromLatin1(valor)}};
    };
    const QString receber = QStringLiteral("TformRelResumoContasReceberFast");
    const QString pagar = QStringLiteral("TformRelResumoContasPagarFast");
    const QString vendas = QStringLiteral("TformRelResumoVendasFast");
    switch (clique) {
    case TCliqueDashboard::SaldoContas:
        return {QStringLiteral("TformRelFluxoCaixaFast"),
                {{QStringLiteral("cSaldoCaixa"), 0.0}},
                QStringLiteral("CAIXA")};
    case TCliqueDashboard::ResumoDiaReceber:
        return {receber, periodo("D"), QStringLiteral("CTASRECEBER")};
    case TCliqueDashboard::ResumoMesReceber:
        return {receber, periodo("M"), QStringLiteral("CTASRECEBER")};
    case TCliqueDashboard::ResumoDiaPagar:
        return {pagar, periodo("D"), QStringLiteral("CTASPAGAR")};
    case TCliqueDashboard::ResumoMesPagar:
        return {pagar, periodo("M"), QStringLiteral("CTASPAGAR")};
    case TCliqueDashboard::VendasHoje:
        // Unlike the sales anchors, these two sales clicks send no group tick, so that box stays
        // as the form sets it.
        return {vendas,
                {{QStringLiteral("bProdutosGrid"), false}, {QStringLiteral("sPeriodo"), QStringLiteral("D")}},
                QStringLiteral("NFVENDA")};
    case TCliqueDashboard::VendasMes:
        return {vendas,
                {{QStringLiteral("bProdutosGrid"), false}, {QStringLiteral("sPeriodo"), QStringLiteral("M")}},
                QStringLiteral("NFVENDA")};
    case TCliqueDashboard::EstoqueMinimo:
        return {QStringLiteral("TformRelEstoqueQtdMinimaFast"),
                {{QStringLiteral("bDashboard"), true}},
                QStringLiteral("ESTOQUE")};
    }
    return {};
}

} // namespace tavil::backoffice
