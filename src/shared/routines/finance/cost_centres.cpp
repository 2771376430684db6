/*
 * Splits an amount over cost centres by percentage and keeps percentages, values and total in
 * step. The free functions work on whatever rows they are given; TCentroCustosRateio applies them
 * either to one total or, when an item names a chart account, to one total per account. In that
 * second mode `idPlanoCarregado`, `qryCC` and `TOTAL` describe the account in view, and EmVista
 * narrows sums and recalculations to its rows. An account must therefore be selected, which
 * FormShow does first, before those sums mean anything.
 */
#include "shared/routines/finance/cost_centres.h"

#include <algorithm>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

using platform::Currency;
using platform::MessageKind;
using platform::db::Query;

namespace {

const Currency kCem(100);

void Informa(const QString &texto)
{
    MostraMensagem(texto, MessageKind::Information);
}

// The rows' centres not among `centros`, by description; false after the message naming them.
bool CentrosNoPlano(const std::vector<TCentroCusto> &centros, const TRateioCentroCustos &rateio)
{
    QStringList fora;
    for (const TCentroCustoRateio &r : rateio)
        if (std::none_of(centros.begin(), centros.end(),
                         [&r](const TCentroCusto &c) { return c.idCC == r.idCC; }))
            fora << r.descricao;
    if (fora.isEmpty())
        return true;
    Informa(MensagemCentrosForaDoPlano(fora));
    return false;
}

} // namespace

// Sets each chosen row to its share of the total, to the cent, then puts the rounding difference
// on a single row. A total of 100.00 over 33.3333, 33.3333 and 33.3334 gives 33.33 three times,
// and the missing 0.01 goes to the last row.
void CalcularValores(TRateioCentroCustos &rateio, Currency total, TCalculoValores calculo, int atual)
{
    if (rateio.empty())
        return;
    for (int i = 0; i < int(rateio.size()); ++i)
        if (calculo == TCalculoValores::tcvlr_Todos ||
            (calculo == TCalculoValores::tcvlr_Atual && i == atual))
            rateio[std::size_t(i)].valor = (total * rateio[std::size_t(i)].percentual / kCem).rounded(2);
    // Below 100 % the difference is the part not yet shared out, not rounding, so no row may
    // absorb it. This step also runs for tcvlr_Nenhum: typed values are evened out once the
    // percentages reach 100.
    if (SomarPercentuais(rateio) != kCem)
        return;
    const Currency soma = SomarValores(rateio);
    // rows ordered by share: the highest is the last of the highest, the lowest the first of the lowest
    std::size_t maior = 0, menor = 0;
    for (std::size_t i = 1; i < rateio.size(); ++i) {
        if (rateio[i].percentual >= rateio[maior].percentual)
            maior = i;
        if (rateio[i].percentual < rateio[menor].percentual)
            menor = i;
    }
    // The other direction: 0.03 over four rows of 25 % rounds to 0.01 each, 0.04 in all, so the
    // first row gives back 0.01 and ends at zero.
    if (total > soma)
        rateio[maior].valor += (total - soma).rounded(4);
    else if (total < soma)
        rateio[menor].valor -= (soma - total).rounded(4);
}

Currency SomarValores(const TRateioCentroCustos &rateio)
{
    Currency soma;
    for (const TCentroCustoRateio &r : rateio)
        soma += r.valor;
    return soma;
}

Currency SomarPercentuais(const TRateioCentroCustos &rateio)
{
    Currency soma;
    for (const TCentroCustoRateio &r : rateio)
        soma += r.percentual;
    return soma;
}

// The comparison has no tolerance: one cent of difference is enough for false.
bool ValoresOk(const TRateioCentroCustos &rateio, Currency total)
{
    return SomarValores(rateio) == total;
}

TCentrosDoPlano CentrosCustoDoPlano(platform::db::Connection &conexao, int idContaPlano,
                                    platform::db::Transaction *transacao)
{
    TCentrosDoPlano r;
    // The description is read apart from the centres, so an account without linked centres still
    // returns its name.
    Query p(conexao, QStringLiteral("select DESCRICAO from TB_PLANO_CONTAS where ID_CTAPLA = :ID"),
            transacao);
    p.param(QStringLiteral("ID")).setInteger(idContaPlano);
    p.open();
    if (!p.eof())
        r.descricaoPlanoConta = p.field(0).asString().trimmed();
    // A null STATUS counts as active.
    Query q(conexao,
            QStringLiteral("select C.ID_CC, C.DESCRICAO from TB_PLANO_CONTAS_CC L join TB_CENTRO_CUSTOS C "
                           "on C.ID_CC = L.ID_CC where L.ID_CTAPLA = :ID and coalesce(C.STATUS, 'A') = 'A' "
                           "order by C.DESCRICAO"),
            transacao);
    q.param(QStringLiteral("ID")).setInteger(idContaPlano);
    for (q.open(); !q.eof(); q.next())
        r.centros.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed()});
    return r;
}

// Joins the names as in "A, B e C" and puts both sentences in the singular or plural by their
// number.
QString MensagemCentrosForaDoPlano(const QStringList &nomes)
{
    const bool varios = nomes.size() > 1;
    const QString p = varios ? QStringLiteral("s") : QString();
    QString lista = nomes.value(0);
    for (int i = 1; i < nomes.size(); ++i)
        lista += (i == nomes.size() - 1 ? QStringLiteral(" e ") : QStringLiteral(", ")) + nomes.at(i);
    return QStringLiteral("O") + p + QStringLiteral(" Centro") + p + QStringLiteral(" de Custos ") + lista +
           QStringLiteral(" não est") + (varios ? QStringLiteral("ão") : QStringLiteral("á")) +
           QStringLiteral(" vinculado") + p + QStringLiteral(" ao Plano de Contas selecionado.") +
           QStringLiteral("\r\n") + QStringLiteral("Verifique o Plano de Contas e o") + p +
           QStringLiteral(" Centro") + p + QStringLiteral(" de Custos informado") + p + QStringLiteral(".");
}

// Tests every row against this one account, whatever account the row carries; the method of the
// same name tests only the rows in view.
bool Valida_PlanoContas(platform::db::Connection &conexao, int idContaPlano,
                        const TRateioCentroCustos &rateio)
{
    return CentrosNoPlano(CentrosCustoDoPlano(conexao, idContaPlano).centros, rateio);
}

TRateioCentroCustos CentrosCustoContaPagar(platform::db::Connection &conexao, int idContaPagar)
{
    // The left join keeps a row whose centre is not in TB_CENTRO_CUSTOS, so its share is not lost
    // from the sums. The rows get chart account 0, so they are not in view when the split is per
    // account.
    Query q(conexao,
            QStringLiteral("select L.ID_CC, C.DESCRICAO, L.PERCENTUAL, L.VALOR from TB_CTAPAG_CENTROCUSTOS L "
                           "left join TB_CENTRO_CUSTOS C on C.ID_CC = L.ID_CC where L.ID_CTAPAG = :ID order "
                           "by L.ID_CC"));
    q.param(QStringLiteral("ID")).setInteger(idContaPagar);
    TRateioCentroCustos r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asCurrency(),
                     q.field(3).asCurrency(), 0});
    return r;
}

// --- the dialog's rules ----------------------------------------------------------------------------------

TCentroCustosRateio::TCentroCustosRateio(platform::db::Connection &conexao, TRateioCentroCustos &rateio,
                                         const std::vector<TItemCentroCustos> *itens, Currency total,
                                         int idPlanoConta, platform::db::Transaction *transacao)
    : rateio(rateio), m_conexao(conexao), m_transacao(transacao)
{
    if (itens)
        m_itens = *itens;
    // One item with an account is enough to switch to the split per account. Items without one are
    // then left out of the totals, and `total` and `idPlanoConta` go unused.
    m_porItem = std::any_of(m_itens.begin(), m_itens.end(), [](const auto &i) { return i.idCtaPla != 0; });
    if (m_porItem) {
        for (const TItemCentroCustos &i : m_itens) {
            if (i.idCtaPla == 0)
                continue;
            // Adds the items up by account, in order of first appearance: 10 on account 7, 5 on
            // account 8 and 20 on account 7 give 30 and 5.
            auto conta = std::find_if(CDSPlanoContaItens.begin(), CDSPlanoContaItens.end(),
                                      [&i](const auto &c) { return c.idCtaPla == i.idCtaPla; });
            if (conta == CDSPlanoContaItens.end()) {
                CDSPlanoContaItens.push_back(
                    {i.idCtaPla, CentrosCustoDoPlano(conexao, i.idCtaPla, transacao).descricaoPlanoConta,
                     Currency()});
                conta = CDSPlanoContaItens.end() - 1;
            }
            conta->valor += i.valor;
        }
        return;
    }
    TOTAL = total;
    CarregaCentros(idPlanoConta);
}

void TCentroCustosRateio::CarregaCentros(int idCtaPla)
{
    // The id is kept beside the centres because EmVista filters by it and new rows are stamped
    // with it.
    idPlanoCarregado = idCtaPla;
    qryCC = CentrosCustoDoPlano(m_conexao, idCtaPla, m_transacao);
}

void TCentroCustosRateio::FormShow()
{
    if (m_porItem) {
        SelecionaPlanoItens(0);
        return;
    }
    // Only a complete split is recalculated, as when the total is no longer the one its values
    // were computed from; an unfinished one keeps its values.
    if (SomarPercentuais() == kCem && !ValoresOk())
        CalcularValores(TCalculoValores::tcvlr_Todos);
}

// An index out of range leaves the current selection alone. The account and TOTAL are set before
// the sums, which depend on both.
void TCentroCustosRateio::SelecionaPlanoItens(int indice)
{
    if (indice < 0 || indice >= int(CDSPlanoContaItens.size()))
        return;
    planoItensAtual = indice;
    const TPlanoContaItens &conta = CDSPlanoContaItens[std::size_t(indice)];
    CarregaCentros(conta.idCtaPla);
    TOTAL = conta.valor;
    if (SomarPercentuais() == kCem && !ValoresOk())
        CalcularValores(TCalculoValores::tcvlr_Todos);
}

// Gives positions in `rateio` instead of rows, so that results can be written back: rows of
// accounts 7, 8 and 7 with account 7 loaded give 0 and 2.
std::vector<int> TCentroCustosRateio::EmVista() const
{
    std::vector<int> v;
    for (int i = 0; i < int(rateio.size()); ++i)
        if (!m_porItem || rateio[std::size_t(i)].idCtaPla == idPlanoCarregado)
            v.push_back(i);
    return v;
}

TRateioCentroCustos TCentroCustosRateio::LinhasEmVista() const
{
    TRateioCentroCustos linhas;
    for (int i : EmVista())
        linhas.push_back(rateio[std::size_t(i)]);
    return linhas;
}

Currency TCentroCustosRateio::SomarPercentuais() const
{
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    return shared::SomarPercentuais(LinhasEmVista());
}

Currency TCentroCustosRateio::SomarValores() const
{
    return shared::SomarValores(LinhasEmVista());
}

bool TCentroCustosRateio::ValoresOk() const
{
    return SomarValores() == TOTAL;
}

// Sums straight from `rateio`, so it covers all accounts without moving the selection. An account
// with no rows passes only if its total is zero.
bool TCentroCustosRateio::ValoresOkItens() const
{
    for (const TPlanoContaItens &conta : CDSPlanoContaItens) {
        Currency soma;
        for (const TCentroCustoRateio &r : rateio)
            if (r.idCtaPla == conta.idCtaPla)
                soma += r.valor;
        if (soma != conta.valor)
            return false;
    }
    return true;
}

// `vista` and `indices` must come from the same view, in the same order, or values land on other
// rows.
void TCentroCustosRateio::aplicaValores(TRateioCentroCustos &vista, const std::vector<int> &indices)
{
    for (std::size_t k = 0; k < indices.size(); ++k)
        rateio[std::size_t(indices[k])] = vista[k];
}

// Calculates on a copy of the rows in view and writes it back, so a rounding difference never
// reaches another account. `atual` counts within the view, not within `rateio`.
void TCentroCustosRateio::CalcularValores(TCalculoValores calculo, int atual)
{
    const std::vector<int> indices = EmVista();
    TRateioCentroCustos vista = LinhasEmVista();
    shared::CalcularValores(vista, TOTAL, calculo, atual);
    aplicaValores(vista, indices);
}

void TCentroCustosRateio::CalcularValoresItens()
{
    const int plano = idPlanoCarregado;
    const Currency total = TOTAL;
    // Borrows the selection fields for each account, because the calculation takes its rows and
    // total from them. The centres are not reloaded, since it does not use them.
    for (const TPlanoContaItens &conta : CDSPlanoContaItens) {
        idPlanoCarregado = conta.idCtaPla;
        TOTAL = conta.valor;
        CalcularValores(TCalculoValores::tcvlr_Todos);
    }
    idPlanoCarregado = plano;
    TOTAL = total;
}

// Appends one row per loaded centre with an equal share and a value of zero; the values need a
// calculation afterwards. Clearing drops the rows of all accounts, not just those in view.
void TCentroCustosRateio::CalcularPercentuais(bool limparDataSetCC)
{
    if (limparDataSetCC)
        rateio.clear();
    const int n = QtdCentroCustos();
    if (n == 0)
        return;
    const Currency parte = (kCem / Currency(n)).rounded(4);
    Currency soma;
    for (const TCentroCusto &c : qryCC.centros) {
        rateio.push_back(
            {c.idCC, c.descricao.left(100).trimmed(), parte, Currency(), m_porItem ? idPlanoCarregado : 0});
        soma += parte;
    }
    // The last row absorbs the rounding: three shares of 33.3333 make 99.9999, so it becomes
    // 33.3334; six of 16.6667 make 100.0002, so it becomes 16.6665.
    if (soma != kCem)
        rateio.back().percentual = (rateio.back().percentual + kCem - soma).rounded(4);
}

void TCentroCustosRateio::CalcularPercentuaisItens()
{
    rateio.clear();
    const int plano = idPlanoCarregado;
    for (const TPlanoContaItens &conta : CDSPlanoContaItens) {
        CarregaCentros(conta.idCtaPla);
        // Passing false matters: true would erase the rows just added for the previous accounts.
        CalcularPercentuais(false);
    }
    CarregaCentros(plano);
}

// Also corrects, not only checks, and stops at the first account that fails; corrections made to
// earlier accounts stay. An account without rows sums to zero and fails.
bool TCentroCustosRateio::ValidarPercentuaisItens(bool mostrarMsg)
{
    for (const TPlanoContaItens &conta : CDSPlanoContaItens) {
        Currency percentuais, valores;
        int ultima = -1;
        for (int i = 0; i < int(rateio.size()); ++i)
            if (rateio[std::size_t(i)].idCtaPla == conta.idCtaPla) {
                percentuais += rateio[std::size_t(i)].percentual;
                valores += rateio[std::size_t(i)].valor;
                ultima = i;
            }
        // Values that match the total prove the split, so the percentage gives way: 33.33 three
        // times makes 99.99, and the last row becomes 100 - 66.66 = 33.34.
        if (percentuais != kCem && ultima >= 0 && valores == conta.valor) {
            TCentroCustoRateio &r = rateio[std::size_t(ultima)];
            r.percentual = kCem - (percentuais - r.percentual);
            percentuais = kCem;
        }
        if (percentuais != kCem) {
            if (mostrarMsg)
                Informa(QStringLiteral("Os percentuais do plano de contas \"") + conta.descricao +
                        QStringLiteral("\" não fecharam 100%, verifique."));
            return false;
        }
    }
    return true;
}

// Also true for an empty item list.
bool TCentroCustosRateio::VerificarTodosItensTemPlanoConta() const
{
    return std::all_of(m_itens.begin(), m_itens.end(), [](const auto &i) { return i.idCtaPla != 0; });
}

bool TCentroCustosRateio::ValidarSePlanoContaItensTemCC()
{
    for (int i = 0; i < int(CDSPlanoContaItens.size()); ++i)
        if (CentrosCustoDoPlano(m_conexao, CDSPlanoContaItens[std::size_t(i)].idCtaPla, m_transacao)
                .centros.empty()) {
            // Only the index moves to the account without centres; the loaded centres and TOTAL
            // stay as they were until SelecionaPlanoItens runs.
            planoItensAtual = i;
            return false;
        }
    return true;
}

bool TCentroCustosRateio::Valida_PlanoContas()
{
    return CentrosNoPlano(qryCC.centros, LinhasEmVista());
}

bool TCentroCustosRateio::Adiciona(int idCC, Currency percentual, Currency valor, TCampo *foco)
{
    auto recusa = [foco](const QString &texto, TCampo campo) {
        Informa(texto);
        if (foco)
            *foco = campo;
        return false;
    };
    if (idCC == 0)
        return recusa(QStringLiteral("Selecione um centro de custos."), TCampo::Centro);
    const TRateioCentroCustos vista = LinhasEmVista();
    if (std::any_of(vista.begin(), vista.end(), [idCC](const auto &r) { return r.idCC == idCC; }))
        return recusa(QStringLiteral("Centro de custos já incluído."), TCampo::Centro);
    // A percentage above zero wins over a value; the value counts only when it stands alone. With
    // neither given, the refusal asks for the percentage.
    const bool porPercentual = percentual > Currency() || valor <= Currency();
    if (porPercentual && percentual <= Currency())
        return recusa(QStringLiteral("Informe um percentual."), TCampo::Percentual);
    if (!porPercentual && valor <= Currency())
        return recusa(QStringLiteral("Informe um valor."), TCampo::Valor);
    const Currency somados = SomarPercentuais();
    if (somados >= kCem)
        return recusa(QStringLiteral("Já atingiu 100%, não é permitido lançar mais centro de custos."),
                      porPercentual ? TCampo::Percentual : TCampo::Valor);
    // A value of 25 in a total of 200 becomes 12.5 %. Without a positive total there is nothing to
    // relate it to, and the share is zero.
    if (!porPercentual)
        percentual = TOTAL > Currency() ? valor / TOTAL * kCem : Currency();
    // Rounding to two places lets through the small excess that converting values can leave:
    // 100.004 passes, 100.01 does not.
    if ((somados + percentual).rounded(2) > kCem) {
        if (porPercentual)
            return recusa(QStringLiteral("A soma dos percentuais deve ser 100%."), TCampo::Percentual);
        return recusa(QStringLiteral("A soma dos valores deve ser ") +
                          platform::FormatFloat(QStringLiteral(",#0.00"), TOTAL) + QStringLiteral("."),
                      TCampo::Valor);
    }
    QString descricao;
    for (const TCentroCusto &c : qryCC.centros)
        if (c.idCC == idCC)
            descricao = c.descricao;
    rateio.push_back({idCC, descricao.left(100).trimmed(), percentual.rounded(4),
                      porPercentual ? Currency() : valor.rounded(2), m_porItem ? idPlanoCarregado : 0});
    // The new row was appended, so it is the last one in view. A typed value is kept by
    // tcvlr_Nenhum, apart from the adjustment made at 100 %.
    const int nova = int(EmVista().size()) - 1;
    CalcularValores(porPercentual ? TCalculoValores::tcvlr_Atual : TCalculoValores::tcvlr_Nenhum, nova);
    return true;
}

// The index counts within the view and is translated before erasing. The remaining rows keep their
// shares and values, so the split may no longer reach 100 %.
void TCentroCustosRateio::Remove(int indiceEmVista)
{
    const std::vector<int> indices = EmVista();
    if (indiceEmVista < 0 || indiceEmVista >= int(indices.size()))
        return;
    rateio.erase(rateio.begin() + indices[std::size_t(indiceEmVista)]);
}

bool TCentroCustosRateio::Confirma()
{
    if (m_porItem)
        return ValidarPercentuaisItens(true);
    // Here 99.996 is accepted as 100, while the split per account wants exactly 100 or corrects
    // it. Values are not compared with the total here; ValoresOk does that.
    if (SomarPercentuais().rounded(2) != kCem) {
        Informa(QStringLiteral("A soma dos percentuais dos centro de custos deve ser 100%."));
        return false;
    }
    return true;
}

} // namespace tavil::shared
