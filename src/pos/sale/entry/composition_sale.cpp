/*
 * Handles the production of a composed product at the moment of sale, from reading its components
 * to recording the production. `Le` fills `linhas`; the operator's choices then change that state
 * through `Escolhe`, `AlternaStatus`, `DefineLotes` and `DefineSeriais`. `Valida` checks the
 * visible lines and `CriarOrdemComposicao` writes them in one transaction. Lots and serials sit in
 * two flat lists shared by all lines, tied to their line by `vinculo`, which equals the line's
 * `idItemComp`. Line arguments are indexes into `linhas`, so they hold only until the next `Le`.
 */
#include "pos/sale/entry/composition_sale.h"

#include <algorithm>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale/entry/sale_items.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/average_cost.h"
#include "shared/routines/messages/messages_on_exit.h"

namespace tavil::pos {

namespace db = platform::db;
using shared::tFuncoesComposicao;

TComposicaoVenda::TComposicaoVenda(db::Connection &conexao, int idIdentificador, Currency qtdeProduzir)
    : m_conexao(conexao), m_id(idIdentificador), m_qtde(qtdeProduzir)
{
}

// Starts from nothing on each call: the rebuilt lines lose their `idItemComp`, so lots and serials
// linked to the old ones have to go as well. Returns false when the product has no active
// component that is not controlled by percentage.
bool TComposicaoVenda::Le()
{
    linhas.clear();
    cdsLoteAtualizar.clear();
    cdsSeriais.clear();
    db::Query q(
        m_conexao,
        QStringLiteral("select tci.ID_IDENTIFICADOR, e.DESCRICAO, tci.ID_COMPOSICAO, tci.QT_ITEM, "
                       "tci.ID_IDENTIFICADOR_COMPOSICAO, p.QTD_ATUAL, tci.PRC_VENDA, tci.PRC_MEDIO, "
                       "p.CONTROLA_LOTE_VENDA, c.NAO_ALTERAR, e.GRADE_SERIE, tci.DESC_COMPOSICAO "
                       "from V_EST_COMP_ITEM tci "
                       "join TB_EST_COMPOSICAO c on c.ID_COMPOSICAO = tci.ID_COMPOSICAO "
                       "left join TB_EST_PRODUTO p on p.ID_IDENTIFICADOR = tci.ID_IDENTIFICADOR "
                       "left join TB_EST_IDENTIFICADOR i on i.ID_IDENTIFICADOR = tci.ID_IDENTIFICADOR "
                       "left join TB_ESTOQUE e on e.ID_ESTOQUE = i.ID_ESTOQUE "
                       "where tci.ID_IDENTIFICADOR_COMPOSICAO = :ID and tci.CTRL_PERCENTUAL = 'N' and "
                       "tci.STATUS = 'A' order by tci.ID_COMPOSICAO, tci.ID_IDENTIFICADOR"));
    q.param(QStringLiteral("ID")).setInteger(m_id);
    for (q.open(); !q.eof(); q.next()) {
        TLinhaComposicao l;
        l.idIdentificador = q.field(0).asInteger();
        l.descEstoque = q.field(1).asString().trimmed().left(50);
        l.idComposicao = q.field(2).asInteger();
        l.qtItem = q.field(3).asCurrency();
        l.idIdentificadorComposicao = q.field(4).asInteger();
        l.qtdAtual = q.field(5).asCurrency();
        l.prcVenda = q.field(6).asCurrency();
        l.prcMedio = q.field(7).asCurrency();
        l.controlaLoteVenda = q.field(8).asString().trimmed();
        l.naoAlterar = q.field(9).asString().trimmed();
        l.gradeSerie = q.field(10).asString().trimmed();
        l.descComposicao = q.field(11).asString().trimmed().left(40);
        // The need is the component's quantity per unit times the units to produce: 3 units at
        // 0.25 each use 0.75.
        l.qtdUso = (m_qtde * l.qtItem).rounded(4);
        linhas.push_back(l);
    }
    // The choice can be made only once the lines are loaded, because `Escolhe` counts the distinct
    // names in them.
    const QStringList nomes = Composicoes();
    Escolhe(nomes.isEmpty() ? QString() : nomes.first());
    return !linhas.empty();
}

QStringList TComposicaoVenda::Composicoes() const
{
    QStringList nomes;
    for (const TLinhaComposicao &l : linhas)
        if (!nomes.contains(l.descComposicao))
            nomes << l.descComposicao;
    return nomes;
}

// An empty `m_escolhida` means no filter. With fewer than two composition names there is nothing
// to choose between, so the argument is ignored and all lines stay visible.
void TComposicaoVenda::Escolhe(const QString &composicao)
{
    m_escolhida = Composicoes().size() < 2 ? QString() : composicao;
}

// Returns positions in `linhas`, not rows of a filtered view. Code that shows the filtered lines
// must map its row through this list before calling the methods that take a line.
std::vector<int> TComposicaoVenda::Visiveis() const
{
    std::vector<int> r;
    for (int i = 0; i < int(linhas.size()); ++i)
        if (m_escolhida.isEmpty() || linhas[i].descComposicao == m_escolhida)
            r.push_back(i);
    return r;
}

// Looks at all lines, not just the visible ones, and is true when there are none.
bool TComposicaoVenda::TodasNaoAlterar() const
{
    return std::all_of(linhas.begin(), linhas.end(),
                       [](const TLinhaComposicao &l) { return l.naoAlterar == QLatin1String("S"); });
}

// Switches a line between used (1) and not used (0); any status other than 1 becomes 1. A line
// whose composition is marked "S" shows a message and keeps its status.
bool TComposicaoVenda::AlternaStatus(int linha)
{
    TLinhaComposicao &l = linhas.at(linha);
    if (l.naoAlterar == QLatin1String("S")) {
        tFuncoesComposicao::Msg_NaoAlterar(false);
        return false;
    }
    l.status = l.status == 1 ? 0 : 1;
    return true;
}

// The id is taken from the generator on first need and then kept, so lots and serials can be
// linked to the line before its record is written.
int TComposicaoVenda::IdItemComp(int linha)
{
    TLinhaComposicao &l = linhas.at(linha);
    if (l.idItemComp < 1)
        l.idItemComp = shared::GeraNovoCodigo(m_conexao, QStringLiteral("GEN_TB_EST_COMP_ITEM_USADO_ID"));
    return l.idItemComp;
}

// Replaces the line's whole lot selection, so passing an empty list clears it. Entries with a zero
// or negative quantity are dropped, and the incoming `vinculo` is overwritten with the line's own.
void TComposicaoVenda::DefineLotes(int linha, const std::vector<shared::TLoteBaixaItem> &lotes)
{
    const int vinculo = IdItemComp(linha);
    std::erase_if(cdsLoteAtualizar, [&](const shared::TLoteBaixaItem &l) { return l.vinculo == vinculo; });
    for (shared::TLoteBaixaItem l : lotes) {
        if (l.qtdBaixa <= Currency())
            continue;
        l.vinculo = vinculo;
        cdsLoteAtualizar.push_back(l);
    }
}

void TComposicaoVenda::DefineSeriais(int linha, const QList<int> &idsSeriais)
{
    const int vinculo = IdItemComp(linha);
    std::erase_if(cdsSeriais, [&](const shared::TSerialBaixaItem &s) { return s.vinculo == vinculo; });
    for (int id : idsSeriais)
        cdsSeriais.push_back({id, vinculo});
}

// Reads `idItemComp` directly instead of calling `IdItemComp`, so a query does not use up a
// generator number. A line without an id yet has no serials.
QList<int> TComposicaoVenda::SeriaisDe(int linha) const
{
    QList<int> r;
    const int vinculo = linhas.at(linha).idItemComp;
    if (vinculo > 0)
        for (const shared::TSerialBaixaItem &s : cdsSeriais)
            if (s.vinculo == vinculo)
                r << s.idSerial;
    return r;
}

// Each available lot is added together with the quantity already picked from it for this line, so
// reopening the selection shows the earlier choice.
void TComposicaoVenda::CarregaLotesDisponiveis(int linha, platform::dataset::ClientDataSet &lotes) const
{
    for (const TLoteProduto &lote :
         LotesDoProduto(m_conexao, linhas.at(linha).idIdentificador, {.somenteDisponiveis = true}))
        AcrescentaLoteTemp(lotes, lote, LoteDe(linha, lote.id));
}

Currency TComposicaoVenda::LoteDe(int linha, int idLote) const
{
    const int vinculo = linhas.at(linha).idItemComp;
    // The `vinculo > 0` test keeps a line that has no id yet from matching entries whose link is
    // also 0.
    for (const shared::TLoteBaixaItem &l : cdsLoteAtualizar)
        if (vinculo > 0 && l.vinculo == vinculo && l.idLote == idLote)
            return l.qtdBaixa;
    return Currency();
}

std::vector<shared::TLoteBaixaItem> TComposicaoVenda::LotesDe(int linha) const
{
    std::vector<shared::TLoteBaixaItem> r;
    const int vinculo = linhas.at(linha).idItemComp;
    for (const shared::TLoteBaixaItem &l : cdsLoteAtualizar)
        if (vinculo > 0 && l.vinculo == vinculo)
            r.push_back(l);
    return r;
}

// Only the visible lines are checked, each with its status. The lot and serial lists are passed
// whole, and `vinculo` in each component tells which entries belong to it.
bool TComposicaoVenda::Valida(bool mensagens) const
{
    std::vector<shared::TComponenteProducao> componentes;
    for (int i : Visiveis()) {
        const TLinhaComposicao &l = linhas[i];
        shared::TComponenteProducao c;
        c.idIdentificador = l.idIdentificador;
        c.descEstoque = l.descEstoque;
        c.status = l.status;
        c.qtItem = l.qtItem;
        c.qtdAtual = l.qtdAtual;
        c.qtdUso = l.qtdUso;
        c.controlaLoteVenda = l.controlaLoteVenda;
        c.gradeSerie = l.gradeSerie;
        c.vinculo = l.idItemComp;
        componentes.push_back(c);
    }
    return tFuncoesComposicao::Validar_ItensComposicao(componentes, cdsLoteAtualizar, cdsSeriais, {}, m_qtde,
                                                       true, mensagens);
}

// Records the production and its used components, all or nothing. `idProducao` is the new id on
// success and 0 after a failure. `Valida` is not called here, so a caller that wants its checks
// must run it first.
bool TComposicaoVenda::CriarOrdemComposicao(int linhaAtual, int &idProducao)
{
    idProducao = 0;
    const std::vector<int> visiveis = Visiveis();
    if (visiveis.empty())
        return false;
    // A current line hidden by the chosen composition would record the production under the wrong
    // composition, so the first visible line takes its place.
    if (std::find(visiveis.begin(), visiveis.end(), linhaAtual) == visiveis.end())
        linhaAtual = visiveis.front();
    const TLinhaComposicao &atual = linhas.at(linhaAtual);
    // The recording's failures are shown once the transaction has ended.
    shared::TMensagensAoSair mensagens;
    db::Transaction t(m_conexao, db::TransactionOptions::readWrite());
    // Shared exit for failures: clears the id, so the caller does not keep one that was rolled
    // back, and returns false so it can be used directly in a `return`.
    const auto desfaz = [&] {
        idProducao = 0;
        if (t.isActive())
            t.rollback();
        return false;
    };
    try {
        idProducao = tFuncoesComposicao::Grava(t, atual.idComposicao, m_id, m_qtde, QString());
        if (idProducao == 0)
            return desfaz();
        for (int i : visiveis) {
            const TLinhaComposicao &l = linhas[i];
            if (l.status != 1)
                continue;
            const int item = tFuncoesComposicao::Grava_Item(t, l.idIdentificador, idProducao, l.idItemComp,
                                                            l.prcVenda, l.prcMedio, l.qtItem * m_qtde);
            if (item < 1)
                return desfaz();
            std::vector<shared::TLoteBaixaItem> lotes;
            // Entries are selected by the id `Grava_Item` returned, so those picked earlier are
            // written only when it equals the `idItemComp` passed in.
            std::copy_if(cdsLoteAtualizar.begin(), cdsLoteAtualizar.end(), std::back_inserter(lotes),
                         [&](const shared::TLoteBaixaItem &x) { return x.vinculo == item; });
            std::vector<shared::TSerialBaixaItem> seriais;
            std::copy_if(cdsSeriais.begin(), cdsSeriais.end(), std::back_inserter(seriais),
                         [&](const shared::TSerialBaixaItem &x) { return x.vinculo == item; });
            if (!lotes.empty() && !tFuncoesComposicao::GravaLote_Item(t, lotes, item))
                return desfaz();
            if (!seriais.empty() && !tFuncoesComposicao::GravaSerial_Item(t, seriais, item))
                return desfaz();
        }
        // The cost update runs before the commit, in the same transaction. Its own `try` keeps a
        // standard exception from reaching the outer handler, which would undo the production.
        try {
            shared::AtualizaCustoComposicao(t, atual.idComposicao, m_id, Currency(), false);
        } catch (const std::exception &) {
            // The cost stays as it was: the production itself is sound.
        }
        t.commit();
        return true;
    } catch (...) {
        // The rollback happens before the exception is passed on, so the caller receives it with
        // the transaction closed and `idProducao` at 0.
        desfaz();
        throw;
    }
}

} // namespace tavil::pos
