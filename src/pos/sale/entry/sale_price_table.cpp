// The price-table step of ringing up (TVendaPdv::GeraItemCupomTela) and the sale's items as the table
// sees them.
#include "pos/sale/entry/sale_items.h"

#include "pos/sale/entry/sale_item_checks.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/prices/price_table_picker.h"

namespace tavil::pos {

// Rebuilds the table's view of the sale from the recorded items; both apply methods below run it
// just before asking for a price, so the table works on the current lines. The rows are copies, so
// changing one does not touch the recorded item.
void TVendaPdv::AtualizaLinhasTabela()
{
    if (!m_linhasTabela)
        m_linhasTabela = std::make_unique<std::vector<shared::TLinhaTabelaPreco>>();
    m_linhasTabela->clear();
    const std::vector<TItemVendaPdv> &itens = gravacao().Aberta.itens.linhas;
    for (std::size_t i = 0; i < itens.size(); ++i) {
        shared::TLinhaTabelaPreco l;
        // Record numbers start at 1. The apply methods number the new line size + 1: with three
        // items recorded it is 4.
        l.iRecNo = int(i) + 1;
        l.iID_Identif = itens[i].idIdentificador;
        l.iID_Tab_Preco = itens[i].idTabelaPreco;
        l.cQtd = itens[i].quantidade;
        l.cVl_Unit = itens[i].unitario;
        l.cVl_Desconto = itens[i].descontoItem;
        m_linhasTabela->push_back(l);
    }
    // The table gets a plain pointer to a vector this object owns. The vector is made once and
    // then only cleared, so the pointer stays the same from call to call.
    tabelaPrecos->DataSet_Itens = m_linhasTabela.get();
    tabelaPrecos->iCasasDecPreco = m_parametros.casasPreco;
}

bool TVendaPdv::UsaTabelaPreco() const
{
    return tabelaPrecos && tabelaPrecos->bUsar_Tab_Preco() && tabelaPrecos->Selecionada() > 0;
}

// Prices an imported line, with no F8 discount or surcharge to weigh. The outputs are zeroed
// first, so an early return means that no table applied. The result is either a new unit price in
// the item or a discount in descontoTabela, not both.
void TVendaPdv::AplicaTabelaLinhaImportada(TItemVendaPdv &item, Currency &descontoTabela, int &idTabela)
{
    descontoTabela = Currency();
    idTabela = 0;
    if (!UsaTabelaPreco())
        return;
    AtualizaLinhasTabela();
    shared::TLinhaTabelaPreco linha;
    linha.iRecNo = int(m_linhasTabela->size()) + 1;
    linha.iID_Identif = item.idIdentificador;
    linha.cQtd = item.quantidade;
    linha.cVl_Unit = item.unitario;
    // The call works on linha in place; the table id, price and discount are read back from it
    // below.
    const shared::TResult_Aplicacao r = tabelaPrecos->Aplicar_TabelaPrecos(linha, true, -1, false, true, true);
    if (r.Alterou == shared::tatp_NaoAlterou)
        return;
    idTabela = linha.iID_Tab_Preco;
    if (r.Alterou == shared::tatp_VlrUnitario_Item)
        item.unitario = linha.cVl_Unit;
    else if (r.Alterou == shared::tatp_Desconto_Item)
        descontoTabela = linha.cVl_Desconto;
}

void TVendaPdv::aplicaTabelaPreco(TItemVendaPdv &item, Currency &descontoTabela, int &idTabela)
{
    descontoTabela = Currency();
    idTabela = 0;
    if (!tabelaPrecos || tabelaPrecos->Selecionada() <= 0)
        return;
    AtualizaLinhasTabela();
    const shared::TTabela_Preco tabela = tabelaPrecos->Tabela_Preco();
    // Types 3 and 4 are surcharges, 1 and 2 discounts; a zero amount counts as neither.
    const bool acrescimoF8 = (iTipoDescAcre == 3 || iTipoDescAcre == 4) && rDescontoAcrescimo > Currency();
    const bool descontoF8 = (iTipoDescAcre == 1 || iTipoDescAcre == 2) && rDescontoAcrescimo > Currency();
    shared::TLinhaTabelaPreco linha;
    linha.iRecNo = int(m_linhasTabela->size()) + 1;
    linha.iID_Identif = item.idIdentificador;
    linha.cQtd = item.quantidade;
    linha.cVl_Unit = item.unitario;
    if (acrescimoF8 && tabela.Operacao == shared::totp_Acrescimo) {
        // The surcharge already folded into the unit price comes out before the table's own.
        Currency porUnidade = ValorDescontoAcrescimo(item.quantidade, item.unitario);
        // Type 4 gives an amount for the whole line: 6.00 over a quantity of 3 takes 2.00 off the
        // unit price. Type 3 is subtracted as it comes.
        if (iTipoDescAcre == 4 && item.quantidade > Currency())
            porUnidade = porUnidade.divided(item.quantidade, platform::RoundingMode::HalfAwayFromZero);
        linha.cVl_Unit -= porUnidade;
    }
    const shared::TResult_Aplicacao r = tabelaPrecos->Aplicar_TabelaPrecos(linha, true, -1, false, true, true);
    if (r.Alterou == shared::tatp_NaoAlterou)
        return;
    idTabela = linha.iID_Tab_Preco;
    if (r.Alterou == shared::tatp_VlrUnitario_Item) {
        // When the user's surcharge wins, the id goes back to 0 and the item keeps the price it
        // came with.
        if (acrescimoF8 && tabela.Operacao == shared::totp_Acrescimo &&
            tabelaPrecos->Operacao_Usuario_TabPreco(QStringLiteral("Acréscimo"), iTipoDescAcre == 3,
                                                    rDescontoAcrescimo, r) == shared::tou_Usuario)
            idTabela = 0;
        if (idTabela > 0)
            item.unitario = linha.cVl_Unit;
    } else if (r.Alterou == shared::tatp_Desconto_Item) {
        // The same choice for a discount: if the user's wins, descontoTabela stays zero.
        if (descontoF8 && tabelaPrecos->Operacao_Usuario_TabPreco(QStringLiteral("Desconto"), iTipoDescAcre == 1,
                                                                  rDescontoAcrescimo, r) == shared::tou_Usuario)
            idTabela = 0;
        if (idTabela > 0)
            descontoTabela = linha.cVl_Desconto;
    }
}

} // namespace tavil::pos
