/*
 * Runs a customer's return or a goods return on the purchase form, from the button click to the
 * copied items. btnDevolucaoClick checks the CFOP, opens the picker and branches: a chosen sale
 * goes through CopiaDocumentoDevolvido, while documents typed by hand only leave reference lines.
 * The copy sets account, supplier, buyer and CFOP before the items, then recalculates taxes and
 * instalments. The picker lives in m_devolucao for one click only, whereas the typed documents
 * stay in m_vinculosManuais between clicks.
 */
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_totais_nfcompra.h"

#include <QCheckBox>

#include "backoffice/documents/purchase/returns/copia_devolucao_venda.h"
#include "backoffice/documents/purchase/returns/valores_devolucao_venda.h"
#include "backoffice/documents/purchase/returns/ui/form_nfcompra_pesquisa_devolucao.h"
#include "shared/routines/business/cfop_stock.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;
using purchase_returns::TFormNFCompra_Pesquisa_Devolucao;

namespace {

const QString kConfirmeDevolucao =
    QStringLiteral("Confirme todos os dados antes de finalizar essa nota fiscal de Devolução.");

} // namespace

// --- a customer's return: the sale chosen in the return picker -------------------------------------------

void TFormNFCompra::AdicionaLinhaDadosAdicionais(const QString &linha)
{
    // An empty reference would otherwise leave a blank line in the text.
    if (linha.isEmpty())
        return;
    const QString texto = dados.CampoCabecalho("INF_COMP_EDIT");
    dados.GravaCampoCabecalho("INF_COMP_EDIT",
                              texto.isEmpty() ? linha : texto + QStringLiteral("\n") + linha);
    // The header field is the source and the editors are reloaded from it, so they show the line
    // just added.
    MostraDadosAdicionais();
}

// The customer's document searched as a supplier; more than one with it: the one named like the customer,
// and the user told to check.
void TFormNFCompra::AplicaFornecedorDevolucao(const QString &documento, const QString &nome)
{
    if (documento.trimmed().isEmpty())
        return;
    fornecedor->EditFornecedor->setText(documento.trimmed());
    // Tag carries the id of the supplier in the edit, as set further down; zero drops the previous
    // choice before the new search.
    fornecedor->EditFornecedor->setProperty("Tag", 0);
    fornecedor->PesquisaFornecedor();
    if (fornecedor->cdsFornecedor.active() && fornecedor->cdsFornecedor.recordCount() > 1) {
        // The match is by containment and ignores case: a customer "Ana" fits "ANA LIMA" but also
        // "MARIANA". The loop stops with the cursor on the first fit, and the reads below depend
        // on that position.
        const QString procurado = nome.trimmed().toUpper();
        bool achou = false;
        for (fornecedor->cdsFornecedor.first(); !fornecedor->cdsFornecedor.eof();
             fornecedor->cdsFornecedor.next())
            if (!procurado.isEmpty() && fornecedor->cdsFornecedor.fieldByName(QStringLiteral("NOME"))
                                            .asString()
                                            .toUpper()
                                            .contains(procurado)) {
                achou = true;
                break;
            }
        // After a search without a match the cursor is past the last row, so it goes back to the
        // first supplier before its fields are read.
        if (!achou)
            fornecedor->cdsFornecedor.first();
        const QString nomeFornecedor =
            fornecedor->cdsFornecedor.fieldByName(QStringLiteral("NOME")).asString();
        if (!nomeFornecedor.isEmpty()) {
            // Edit text, header field and Tag must name the same supplier, so the three are set
            // together.
            const int id = fornecedor->cdsFornecedor.fieldByName(QStringLiteral("ID_FORNEC")).asInteger();
            fornecedor->EditFornecedor->setText(nomeFornecedor);
            dados.GravaCampoCabecalho("ID_FORNEC", id);
            fornecedor->EditFornecedor->setProperty("Tag", id);
        }
        shared::MostraMensagem(QStringLiteral("Foi encontrado mais de um fornecedor para o CPF/CNPJ da venda "
                                              "selecionada.\rAltere o fornecedor se necessário."),
                               platform::MessageKind::Information);
    }
    // Run for a single supplier as well as for several, to finish the selection as leaving the
    // supplier panel does.
    fornecedor->PanelFornecedorExit();
}

// A consigned NFC-e: the consignment's kind of return and the goods the customer keeps, for the save.
void TFormNFCompra::GuardaConsignado(const TFormNFCompra_Pesquisa_Devolucao &p)
{
    auto &e = dados.estado;
    // Starts from an empty record, so a consignment picked earlier cannot reach the save with
    // another sale.
    m_consignado = purchase_save::TDevolucaoConsignado();
    e.bConsignado = p.Consignado().existe;
    e.bReparcelar = p.Reparcelar();
    if (!e.bConsignado)
        return;
    // Splitting the debt again gives R, whatever goods are kept. Otherwise T means that the
    // customer keeps nothing and P that some items go to a new order.
    e.sTipoDevolucao = e.bReparcelar ? QStringLiteral("R")
                       : p.ItensNovoPedido().empty() ? QStringLiteral("T")
                                                     : QStringLiteral("P");
    // Takes the sale from the form's state, so the caller must set iNFDevolvida before this method
    // runs.
    m_consignado.idNFVenda = e.iNFDevolvida;
    m_consignado.tipo = e.sTipoDevolucao;
    m_consignado.reparcelar = e.bReparcelar;
    for (const auto &i : p.ItensNovoPedido())
        m_consignado.itensNovoPedido.push_back({i.ID_IDENTIFICADOR, i.QTD_ORIGINAL, i.QTD});
}

void TFormNFCompra::btnDevolucaoClick()
{
    cQtd_Devolvida = platform::Currency();
    const QString cfop = natureza->EditCFOP->text().trimmed();
    // Nothing is opened until the nature has a return or remittance-return CFOP, because the
    // copied items will take it.
    if (!shared::CFOPDevolucaoRetorno(cfop) && !shared::CFOPEntradaRemessaRetorno(cfop)) {
        shared::MostraMensagem(QStringLiteral("Necessário selecionar uma Natureza da Operação de devolução."),
                               platform::MessageKind::Warning);
        natureza->EditNatOperacao->setFocus();
        return;
    }
    if (bshowing)
        return;
    // The button's caption decides the mode. When it is not "Devolução", the last three digits of
    // the CFOP tell a return of goods sent out: both 1904 and 2904 give 904.
    const bool devolucao = itens->btnDevolucao->text() == QStringLiteral("Devolução");
    const bool retorno = !devolucao && cfop.mid(1, 3) == QLatin1String("904");
    if (!m_devolucao) {
        m_devolucao = std::make_unique<TFormNFCompra_Pesquisa_Devolucao>(m_conexao, this);
        // The picker opens its own dialogs through the same function as this form, so replacing it
        // here covers both.
        m_devolucao->executaDialogo = executaDialogo;
    }
    if (retorno)
        m_devolucao->DefineNFRetorno(true);
    if (dados.estado.FDevolucaoParcial)
        m_devolucao->DefineDevolucaoParcial(dados.estado.FID_NFDevolucaoVenda);
    // The saved documents are read once per form. After that the list in memory is the current
    // one, and reading again would lose what the user typed since.
    if (!m_vinculosLidos) {
        m_vinculosManuais =
            purchase_returns::LeVinculosManuaisCompra(m_conexao, dados.CampoCabecalho("ID_NFCOMPRA").toInt());
        m_vinculosLidos = true;
    }
    m_devolucao->DefineVinculosManuais(m_vinculosManuais);
    const bool ok = executaDialogo(*m_devolucao) == QDialog::Accepted;
    const TFormNFCompra_Pesquisa_Devolucao &p = *m_devolucao;
    // The documents typed by hand are kept after OK and after cancel alike (closing drops only the row left
    // in edit).
    m_vinculosManuais = p.VinculosManuais();
    // The pointer and p belong to the picker, so it must stay alive until the copy is done. Null
    // covers a cancel as well as an OK without a linked sale.
    const auto *documento = ok && !p.SemVinculo() ? p.Documento() : nullptr;
    if (documento) {
        CopiaDocumentoDevolvido(*documento, cfop, devolucao);
    } else if (ok) {
        // Only documents typed by hand: the return still takes the returned sales' account.
        if (devolucao)
            AplicaContaDevolucao();
        dados.cdsNFC_Item.first();
        CalculaImpostosTela();
        itens->AtualizaBotoesItens();
        if (devolucao)
            shared::MostraMensagem(kConfirmeDevolucao, platform::MessageKind::Information);
    }
    // Also runs after a cancel, since typed documents survive it.
    AplicaVinculosManuais();
    // Destroying the picker makes the next click start with a new one; p and documento are invalid
    // from here on.
    m_devolucao.reset();
}

// A customer's return is booked to the returned sales' account (CTA_VENDA_CANCELAMENTO; 0 when not a
// number), locked with its cost centres.
void TFormNFCompra::AplicaContaDevolucao()
{
    bool contaNumerica = false;
    int conta = shared::LeParametro(m_conexao, QStringLiteral("CTA_VENDA_CANCELAMENTO"))
                    .trimmed()
                    .toInt(&contaNumerica);
    if (!contaNumerica)
        conta = 0;
    // The billing state is set first and the section refreshed afterwards, so the screen shows the
    // account with both controls locked.
    faturamento.dblPlanoContas = conta;
    faturamento.planoContasHabilitado = false;
    faturamento.botaoCentroCustosHabilitado = false;
    fatura->Atualiza();
}

// The documents of origin typed by hand: each one's reference line in the additional information, unless
// it is already there.
void TFormNFCompra::AplicaVinculosManuais()
{
    bool algum = false;
    for (const auto &v : m_vinculosManuais) {
        const QString linha = purchase_returns::ReferenciaVinculoManual(v);
        if (linha.isEmpty())
            continue;
        // Set even when the line is already in the text, so a second click, which adds nothing,
        // still marks the return as unlinked.
        algum = true;
        // Makes repeated clicks harmless: this method runs after each use of the picker with the
        // same list.
        if (!dados.CampoCabecalho("INF_COMP_EDIT").contains(linha))
            AdicionaLinhaDadosAdicionais(linha);
    }
    if (algum)
        dados.estado.bDevol_SemVinculo = true;
}

void TFormNFCompra::CopiaDocumentoDevolvido(const purchase_returns::TDocumentoVenda &doc, QString cfop,
                                            bool devolucao)
{
    const TFormNFCompra_Pesquisa_Devolucao &p = *m_devolucao;
    auto &e = dados.estado;
    if (devolucao)
        AplicaContaDevolucao();
    AplicaFornecedorDevolucao(doc.CPF_CNPJ, doc.NOME);
    if (doc.ID_VENDEDOR > 0) {
        // The sale's seller becomes the buyer. The header gets the id even when the combo box has
        // no such entry, in which case the box keeps its former selection.
        const int i = dblComprador->findData(doc.ID_VENDEDOR);
        if (i >= 0)
            dblComprador->setCurrentIndex(i);
        dados.GravaCampoCabecalho("ID_COMPRADOR", doc.ID_VENDEDOR);
    }
    // A coupon return has its payment method and instalment plan locked, and records no returned
    // invoice or consignment.
    if (doc.cupom) {
        shared::HabilitaControle(false, fatura->dblFormaPagamento, false);
        shared::HabilitaControle(false, fatura->dblParcelamento, false);
    } else {
        if (purchase_returns::DocumentoJaSelecionado(dados, doc).isEmpty()) {
            // A sale delivered in another state comes back under the interstate CFOP, one delivered here
            // under the state's own.
            const QString uf = purchase_returns::UFEntregaVenda(m_conexao, doc.ID_NFVENDA);
            if (!uf.isEmpty()) {
                dados.GravaCampoCabecalho("UF_ENDERECO_ENTREGA", uf);
                // cfop is a by-value copy, so this change reaches the item copy below but not the
                // caller's text. It happens only while DocumentoJaSelecionado returns empty text
                // for this sale.
                cfop = purchase_returns::CFOPPelaEntrega(cfop, uf, sEstado);
                natureza->MostraCFOP(cfop);
            }
        }
        e.iNFDevolvida = doc.ID_NFVENDA;
        // A full return is assumed first; for a consignment, GuardaConsignado then replaces it
        // with its own kind.
        e.sTipoDevolucao = QStringLiteral("T");
        GuardaConsignado(p);
    }
    purchase_returns::TEscolhaDevolucao escolha;
    escolha.documento = doc;
    escolha.itens = p.Itens();
    escolha.seriais = p.SeriaisDevolvidos();
    escolha.devolucaoTotal = p.chbxDevolucaoTotal->isChecked();
    purchase_returns::TDestinoDevolucao destino;
    destino.cfop = cfop;
    // locate moves the cursor to the header's nature, and the field is read from that row. With
    // the query closed, empty or lacking that nature, the CSOSN stays blank.
    destino.csosnNatureza =
        natureza->cdsNat_Operacao.active() && !natureza->cdsNat_Operacao.isEmpty() &&
                natureza->cdsNat_Operacao.locate(QStringLiteral("ID_NATOPE"),
                                                 dados.CampoCabecalho("ID_NATOPE").toInt())
            ? natureza->cdsNat_Operacao.fieldByName(QStringLiteral("CSOSN_PADRAO")).asString().trimmed()
            : QString();
    destino.descontoForaBaseICMS = totais->chbxDesconto->isChecked();
    const purchase_returns::TCopiaDevolucao copia =
        purchase_returns::CopiaDevolucaoVenda(dados, m_conexao, escolha, destino, !devolucao);
    shared::HabilitaControle(false, natureza->EditNatOperacao, false);
    // A refusal ends here, before the reference line, the recalculation and the confirmation.
    // Notices are only shown, and the copy goes on.
    if (!copia.recusa.isEmpty()) {
        shared::MostraMensagem(copia.recusa, platform::MessageKind::Warning);
        return;
    }
    for (const QString &aviso : copia.avisos)
        shared::MostraMensagem(aviso, platform::MessageKind::Warning);
    cQtd_Devolvida = copia.qtdDevolvida;
    AdicionaLinhaDadosAdicionais(copia.referencia);
    dados.cdsNFC_Item.first();
    // Taxes are recalculated over the copied items before the instalments are rebuilt and the
    // billing section is refreshed.
    CalculaImpostosTela();
    itens->AtualizaBotoesItens();
    faturamento.RegeneraParcelas();
    fatura->Atualiza();
    if (devolucao) {
        QString texto = kConfirmeDevolucao;
        if (!copia.itensAjustar.empty()) {
            const QString lista = purchase_returns::ListaItensAjustar(copia.itensAjustar);
            // The conjunction in the list decides the wording: "1 e 3" takes the plural "os
            // itens", while a lone "3" takes "o item".
            texto += QStringLiteral("\r\n\r\nAbra ") +
                     (lista.contains(QStringLiteral(" e ")) ? QStringLiteral("os itens ") : QStringLiteral("o item ")) +
                     lista + QStringLiteral(" e ajuste as quantidades de lote a serem devolvidas.");
        }
        shared::MostraMensagem(texto, platform::MessageKind::Information);
    }
}

} // namespace tavil::backoffice::purchase_form
