/*
 * Works out what the selected price table does to an item line and guards the lines that a minimum
 * quantity ties together. Aplicar_TabelaPrecos takes the table from Tabela_Preco, adds up the
 * quantities of the same item in DataSet_Itens and writes a discount or a new unit price into the
 * line. Because the share of a line that gets the percentage depends on the lines before it,
 * ItemAnterior_SemQtde, PodeAlterarQtd_Item and PodeExcluir_Item keep entries of one item in
 * order. The last two both rely on Lancamento_Posterior, which answers -1 when nothing stands in
 * the way.
 */
#include "shared/routines/prices/price_table_picker.h"

#include <algorithm>
#include <set>

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/messages/messages.h"

// Applying the selected table to item rows, and the locks of the lines of one item under a minimum
// quantity. All arithmetic on four-decimal values, each product or quotient rounded half to even.
namespace tavil::shared {

using platform::Currency;
using platform::MessageKind;
using platform::RoundingMode;
namespace db = platform::db;

namespace {
const Currency kCem = Currency(100);

void Informa(const QString &texto)
{
    MostraMensagem(texto, MessageKind::Information);
}
} // namespace

// The search goes by iRecNo, not by position. The pointer leads into the data set itself, so it
// holds only while the rows stay where they are; null means no data set or no such row.
const TLinhaTabelaPreco *TPesqTabelaPrecos::LinhaItem(int iRecNo) const
{
    if (!DataSet_Itens)
        return nullptr;
    for (const auto &l : *DataSet_Itens)
        if (l.iRecNo == iRecNo)
            return &l;
    return nullptr;
}

// Without a complete rule every line counts as active. Regra_ItemAtivo.sCampo is only tested for
// being filled; the comparison uses the value already placed in sValorAtivo, so whoever fills the
// line has to load it from that field.
bool TPesqTabelaPrecos::Item_Ativo(const TLinhaTabelaPreco &linha) const
{
    if (Regra_ItemAtivo.sCampo.isEmpty() || Regra_ItemAtivo.sValor.isEmpty())
        return true;
    return linha.sValorAtivo == Regra_ItemAtivo.sValor;
}

// With bTestar the result is worked out in full, but the line is not written and no message
// appears. Otherwise the discount or price goes straight into `linha`, plus the table's key when
// comCampoTabela is set. Every early exit returns the result of Nao_Aplicar_Tab_Preco and leaves
// the line as it was.
TResult_Aplicacao TPesqTabelaPrecos::Aplicar_TabelaPrecos(TLinhaTabelaPreco &linha, bool comCampoTabela,
                                                          int iRecNo_ItemAlterando, bool bTestar,
                                                          bool bConsid_TodosItens, bool bMostrar_Msg)
{
    TResult_Aplicacao r = Nao_Aplicar_Tab_Preco();
    if (!m_bUsar || m_selecao <= 0 || linha.iID_Identif <= 0 || linha.cQtd <= Currency() ||
        linha.cVl_Unit <= Currency())
        return r;
    const TTabela_Preco tab = Tabela_Preco();
    if (tab.iID <= 0)
        return r;
    // A surcharge on the unit price cannot be expressed through the discount field, so it is not
    // applied in this mode. Tabela_Permitida refuses the same combination at selection time.
    if (bAplicar_Sempre_CampoDesconto && tab.Alterar == tatp_VlrUnitario_Item &&
        tab.Operacao == totp_Acrescimo)
        return r;
    if (tab.Status == QStringLiteral("I")) {
        if (!bTestar)
            Msg_TabelaInativa();
        return r;
    }

    const Currency qtd = linha.cQtd;
    Currency Q = qtd;
    Currency P = tab.cPerc_Dif;
    // Only the quantity above the minimum earns the percentage. With a minimum of 10, 8 already
    // entered on other lines and 5 on this one, the total is 13, Q is 5 - (10 - 8) = 3 and a table
    // of 10 % becomes 10 * 3/5 = 6 % over the whole line.
    if (tab.cQtd_Acima > Currency()) {
        if (!DataSet_Itens)
            return r;
        Currency S;
        for (const auto &outra : *DataSet_Itens) {
            // Stopping at the changed line counts only earlier entries, which requires the rows to
            // be in iRecNo order. With bConsid_TodosItens, or with no changed line given, the
            // later rows are summed as well.
            if (!bConsid_TodosItens && iRecNo_ItemAlterando > 0 && outra.iRecNo >= iRecNo_ItemAlterando)
                break;
            // The changed line is left out because its quantity enters through `linha`; counting
            // its stored row too would add it twice.
            if (!Item_Ativo(outra) || outra.iID_Identif != linha.iID_Identif ||
                outra.iRecNo == iRecNo_ItemAlterando)
                continue;
            S += outra.cQtd;
        }
        const Currency T = qtd + S;
        // A total equal to the minimum still earns nothing: the table applies strictly above it.
        if (T <= tab.cQtd_Acima) {
            P = Currency();
        } else {
            // When the other lines already reach the minimum, the subtraction gives more than the
            // line holds, so min() caps Q at the line's quantity and the full percentage stays.
            Q = std::min(qtd - (tab.cQtd_Acima - S), qtd);
            if (Q != qtd) {
                const Currency F = (linha.cVl_Unit * Q) / (linha.cVl_Unit * qtd);
                P = tab.cPerc_Dif * F;
            }
        }
    }
    if (P <= Currency())
        return r;

    bool alterou = false;
    const bool peloDesconto = tab.Alterar == tatp_Desconto_Item || bAplicar_Sempre_CampoDesconto;
    if (peloDesconto) {
        // D is the discount of the whole line, not of one unit, and replaces whatever discount was
        // there, so applying again does not accumulate. Price 20, quantity 5 and 6 % give 6.00; a
        // tie such as 2.3450 goes to 2.34.
        const Currency D = ((linha.cVl_Unit * qtd) * P / kCem)
                               .rounded(4, RoundingMode::HalfEven)
                               .rounded(2, RoundingMode::HalfEven);
        if (!bTestar) {
            alterou = linha.cVl_Desconto != D;
            linha.cVl_Desconto = D;
        }
        r = {tatp_Desconto_Item, P, D};
    } else {
        if (tab.Operacao == totp_Desconto)
            P = -P;
        // The calculation starts from the price now in the line: 20.00 less 6 % becomes 18.80, and
        // a second application would start from 18.80. Put the base price back before
        // recalculating.
        const Currency N = (linha.cVl_Unit * (kCem + P) / kCem)
                               .rounded(4, RoundingMode::HalfEven)
                               .rounded(iCasasDecPreco, RoundingMode::HalfEven);
        const Currency delta = N - linha.cVl_Unit;
        if (!bTestar) {
            alterou = !delta.isZero();
            linha.cVl_Unit = linha.cVl_Unit + delta;
        }
        // The percentage keeps its sign here, negative for a discount, while the applied value is
        // absolute. Readers of Percentual_Efetivo have to allow for both signs.
        r = {tatp_VlrUnitario_Item, P, delta.abs()};
    }
    if (!bTestar && comCampoTabela)
        linha.iID_Tab_Preco = tab.iID;
    // The notice is only for a percentage spread over part of the quantity, and only when the line
    // really changed, so recalculating to the same value does not repeat it.
    if (Q != qtd && bMostrar_Msg && alterou && !bTestar) {
        const QString W =
            tab.Operacao == totp_Desconto ? QStringLiteral("Desconto") : QStringLiteral("Acréscimo");
        QString texto = QStringLiteral("O ") + W + QStringLiteral(" de ") +
                        platform::CurrToStr(tab.cPerc_Dif) + QStringLiteral("% da Tabela de Preços ");
        if (tab.Alterar == tatp_VlrUnitario_Item && !bAplicar_Sempre_CampoDesconto)
            texto += QStringLiteral("no Valor Unitário do Item ");
        texto += QStringLiteral("será aplicado apenas sobre ") + platform::CurrToStr(Q) +
                 QStringLiteral(" quantidade") + (Q > Currency(1) ? QStringLiteral("s") : QString()) +
                 QStringLiteral(".\r\n\r\nO ") + W + QStringLiteral(" efetivo aplicado será de ") +
                 platform::FormatFloat(QStringLiteral(",#0.00"), P.abs()) + QStringLiteral("%.");
        Informa(texto);
    }
    return r;
}

// The larger of the two values wins and a tie goes to the table, so the two never add up. The
// table's percentage is made absolute first, since a discount arrives negative and would otherwise
// lose to any manual value.
TOper_Usar TPesqTabelaPrecos::Operacao_Usuario_TabPreco(const QString &sOperacao, bool bPercentual,
                                                        Currency cVlr_Usuario,
                                                        const TResult_Aplicacao &Tab_Preco)
{
    const QString mascara = bPercentual ? QStringLiteral(" (,#0.0000%)") : QStringLiteral(" (R$ ,#0.00)");
    const Currency F = bPercentual ? Tab_Preco.Percentual_Efetivo.abs() : Tab_Preco.Valor_Aplicado;
    const Currency U = cVlr_Usuario;
    auto fmt = [&](Currency v) {
        // The percent sign of the mask is a literal, not a scaling.
        QString m = mascara;
        m.replace(QStringLiteral("%"), QStringLiteral("\"%\""));
        return platform::FormatFloat(m, v);
    };
    const QString manual = QStringLiteral("O ") + sOperacao + QStringLiteral(" informado manualmente");
    const QString tabela = QStringLiteral("O ") + sOperacao + QStringLiteral(" da Tabela de Preço");
    if (U > F) {
        Informa(manual + fmt(U) + QStringLiteral(" é maior e por isso será aplicado ao item.\r\n\r\n") +
                tabela + fmt(F) + QStringLiteral(" é menor e será ignorado."));
        return tou_Usuario;
    }
    if (F > U) {
        Informa(tabela + fmt(F) + QStringLiteral(" é maior e por isso será aplicado ao item.\r\n\r\n") +
                manual + fmt(U) + QStringLiteral(" é menor e será ignorado."));
        return tou_TabelaPreco;
    }
    Informa(manual + QStringLiteral(" e  da Tabela de Preço são iguais") + fmt(U) +
            QStringLiteral(".\r\n\r\nApenas um ") + sOperacao + QStringLiteral(" será aplicado ao item."));
    return tou_TabelaPreco;
}

// True means blocked, with the offending row in linhaBloqueio. A new item is held back by any row
// without quantity; an existing one only by earlier rows of the same item. After a full pass
// without a block linhaBloqueio receives the current row, but the early exits leave it untouched.
bool TPesqTabelaPrecos::ItemAnterior_SemQtde(int iRecNoAtual, bool bItemNovo, int *linhaBloqueio)
{
    if (!m_bUsar || !DataSet_Itens || DataSet_Itens->empty() || m_selecao <= 0)
        return false;
    const TTabela_Preco tab = Tabela_Preco();
    if (tab.cQtd_Acima <= Currency() || tab.Status == QStringLiteral("I"))
        return false;
    const TLinhaTabelaPreco *atual = LinhaItem(iRecNoAtual);
    const int identif = atual ? atual->iID_Identif : 0;
    for (const auto &l : *DataSet_Itens) {
        if (!bItemNovo) {
            if (l.iRecNo == iRecNoAtual)
                break;
            if (l.iID_Identif != identif)
                continue;
        }
        if (l.cQtd <= Currency()) {
            if (linhaBloqueio)
                *linhaBloqueio = l.iRecNo;
            Informa(
                bItemNovo
                    ? QStringLiteral("A Tabela de Preço aplicada tem quantidade mínima.\r\nHá itens com "
                                     "quantidade zerada.\r\n\r\nInforme a quantidade ou exclua esses itens "
                                     "para incluir novos itens.")
                    : QStringLiteral("A Tabela de Preço aplicada tem quantidade mínima.\r\nHá lançamento "
                                     "anterior desse mesmo item sem quantidade.\r\n\r\nA quantidade deve ser "
                                     "informada no primeiro lançamento desse item sem quantidade."));
            return true;
        }
    }
    if (linhaBloqueio)
        *linhaBloqueio = iRecNoAtual;
    return false;
}

// Returns the last later row of the same item that locks this one, or -1. With entries 1, 2 and 3
// of one item, asking about 1 gives 3, because entries have to be undone from the end.
int TPesqTabelaPrecos::Lancamento_Posterior(int iRecNoAtual, bool bExclusao)
{
    if (!DataSet_Itens || iRecNoAtual < 1)
        return -1;
    const TLinhaTabelaPreco *atual = LinhaItem(iRecNoAtual);
    if (!atual)
        return -1;
    const TTabela_Preco tab = Tabela_Preco();
    const bool selecionadaComMinimo = tab.iID > 0 && tab.cQtd_Acima > Currency();
    std::set<int> chaves;
    bool aPartir = false;
    for (const auto &l : *DataSet_Itens) {
        aPartir = aPartir || l.iRecNo == iRecNoAtual;
        if (!aPartir || l.iID_Tab_Preco <= 0)
            continue;
        // The selected table's minimum is already known, so its key is kept only when it has one.
        // Other tables are kept for the query below to decide.
        if (l.iID_Tab_Preco != tab.iID || selecionadaComMinimo)
            chaves.insert(l.iID_Tab_Preco);
    }
    if (!bExclusao && selecionadaComMinimo)
        chaves.insert(tab.iID);
    if (chaves.empty())
        return -1;
    // A set holding just the selected table needs no query: its key gets in only when it has a
    // minimum.
    if (!(chaves.size() == 1 && *chaves.begin() == tab.iID)) {
        QStringList marcas;
        for (size_t i = 0; i < chaves.size(); ++i)
            marcas << QStringLiteral(":K%1").arg(i);
        db::Transaction tr(m_conexao, db::TransactionOptions::readOnlyCommitted());
        db::Query q(m_conexao,
                    QStringLiteral("select id_tab_preco from tb_est_tab_preco where id_tab_preco in (") +
                        marcas.join(QStringLiteral(", ")) + QStringLiteral(") and qtd_acima > 0"),
                    &tr);
        int i = 0;
        for (int k : chaves)
            q.param(QStringLiteral("K%1").arg(i++)).setInteger(k);
        std::set<int> comMinimo;
        for (q.open(); !q.eof(); q.next())
            comMinimo.insert(q.field(0).asInteger());
        if (comMinimo.empty())
            return -1;
        chaves = comMinimo;
    }
    int resultado = -1;
    aPartir = false;
    for (const auto &l : *DataSet_Itens) {
        aPartir = aPartir || l.iRecNo == iRecNoAtual;
        if (!aPartir || l.iRecNo <= iRecNoAtual)
            continue;
        if (!Item_Ativo(l) || l.iID_Identif != atual->iID_Identif || l.cQtd <= Currency())
            continue;
        // A deletion is blocked only by rows priced with one of those tables; a quantity change is
        // blocked by any later active row with quantity.
        if (bExclusao && !chaves.count(l.iID_Tab_Preco))
            continue;
        resultado = l.iRecNo;
    }
    return resultado;
}

bool TPesqTabelaPrecos::PodeAlterarQtd_Item(int iRecNoAtual)
{
    if (Lancamento_Posterior(iRecNoAtual, false) < 0)
        return true;
    Informa(
        QStringLiteral("A quantidade não pode ser alterada.\r\n\r\nA Tabela de Preço aplicada tem quantidade "
                       "mínima.\r\nHá lançamento posterior desse mesmo item.\r\n\r\nA quantidade deve ser "
                       "alterada no último lançamento desse item."));
    return false;
}

bool TPesqTabelaPrecos::PodeExcluir_Item(int iRecNoAtual, int *linhaBloqueio)
{
    const int bloqueio = Lancamento_Posterior(iRecNoAtual, true);
    if (bloqueio < 0)
        return true;
    Informa(QStringLiteral("Há lançamento posterior desse item com Tabela de Preço aplicada.\r\n\r\nExclua "
                           "primeiramente o último item com Tabela de Preço aplicada."));
    if (linhaBloqueio)
        *linhaBloqueio = bloqueio;
    return false;
}

// Only announces the change; the caller resets the values. The wording follows the table selected
// at the time of the call.
void TPesqTabelaPrecos::Msg_TabelaRemovida()
{
    const TTabela_Preco tab = Tabela_Preco();
    Informa(
        QStringLiteral("A tabela de preço não pode ser aplicada para a nova quantidade do item.\r\n\r\n") +
        (tab.Alterar != tatp_VlrUnitario_Item || bAplicar_Sempre_CampoDesconto
             ? QStringLiteral("O valor do desconto será zerado.")
             : QStringLiteral("O valor unitário será alterado para o valor do cadastro.")));
}

} // namespace tavil::shared
