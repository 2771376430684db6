/*
 * Fills the purchase window from a sale that is being returned, along two paths.
 * DevolucaoAutomaticaVenda copies at once the sale the window was opened with, while
 * btnDevolucaoClick checks the CFOP, runs the picker and copies the document chosen there. Both
 * paths write through the window's sections and the shared header and state in m_dados, so the
 * order of the steps matters. The picker is destroyed at the end of the click; what the save needs
 * outlives it in m_consignado and m_vinculosManuais, which CompletaContexto hands over.
 */
#include "backoffice/documents/purchase/ui/devolucao_venda_nfcompra.h"

#include <QScopeGuard>

#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_dados_adicionais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_totais_nfcompra.h"

#include <QCheckBox>

#include "backoffice/documents/purchase/returns/copia_devolucao_venda.h"
#include "backoffice/documents/purchase/returns/ui/form_nfcompra_pesquisa_devolucao.h"
#include "backoffice/documents/purchase/returns/valores_devolucao_venda.h"
#include "shared/routines/business/cfop_stock.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;
using purchase_returns::TFormNFCompra_Pesquisa_Devolucao;

namespace {

const QString kConfirmeDevolucao =
    QStringLiteral("Confirme todos os dados antes de finalizar essa nota fiscal de Devolução.");

} // namespace

TDevolucaoVendaNFCompra::TDevolucaoVendaNFCompra(const TContextoParteNFCompra &contexto)
    : TParteNFCompra(contexto)
{
}

// Defined here rather than in the header, where the picker is only forward declared: the
// unique_ptr needs the complete type to delete it.
TDevolucaoVendaNFCompra::~TDevolucaoVendaNFCompra() = default;

// --- the return of the window's sale --------------------------------------------------------------------

// The sale `ID_NFDevolucaoVenda` as the store's entry NF-e: nature, series and number, the customer as
// supplier (registered from the customer when no supplier has its document), every item of the sale, the
// reference line and the chart account of sale cancellations; a partial return takes the nature and CFOP
// only (its items are chosen in the return picker). False, after its message, when the sale cannot be read.
bool TDevolucaoVendaNFCompra::DevolucaoAutomaticaVenda()
{
    TSecaoFornecedorNFCompra &secaoFornecedor = *m_janela.fornecedor;
    // The namespace is spelled out to reach the free function; the bare name would find this
    // method itself. The result stays in the member so that it can be read after the call.
    devolucao = purchase_form::DevolucaoAutomaticaVenda(m_dados, m_conexao, m_janela.ID_NFDevolucaoVenda,
                                                        m_janela.DevolucaoParcial);
    if (!devolucao.aplicada) {
        shared::MostraMensagem(devolucao.mensagem, platform::MessageKind::Warning);
        return false;
    }
    m_janela.natureza->EditNatOperacao->setText(devolucao.descricaoNatureza);
    m_janela.bNFC_Eletronica = true;
    m_janela.bconfirmou_emitir_nfvenda = true;
    // What follows belongs to a full return: supplier, reference line, account and the closing
    // message. The nature and the two flags above are already set for both kinds.
    if (m_janela.DevolucaoParcial)
        return true;
    // the supplier: the first active one with the customer's document, else the customer registered as one
    m_janela.iid_cliente = devolucao.idCliente;
    int idFornecedor = devolucao.idFornecedor;
    if (devolucao.variosFornecedores)
        AvisaVariosFornecedores();
    // The callback can be empty, as it is set from outside the window, so it is tested before the
    // call. An answer of 0 or less skips the supplier block and leaves the supplier to the user.
    if (idFornecedor <= 0 && !devolucao.documentoCliente.isEmpty() && m_janela.copiaClienteParaFornecedor)
        idFornecedor = m_janela.copiaClienteParaFornecedor();
    if (idFornecedor > 0) {
        secaoFornecedor.EditFornecedor->setText(QString::number(idFornecedor));
        // Tag carries the id of the supplier already chosen, as AplicaFornecedorDevolucao sets it;
        // 0 drops an earlier choice before the search.
        secaoFornecedor.EditFornecedor->setProperty("Tag", 0);
        secaoFornecedor.PesquisaFornecedor();
        // The exit step takes over the row found, so it runs only when the search returned one.
        if (secaoFornecedor.cdsFornecedor.active() && !secaoFornecedor.cdsFornecedor.isEmpty())
            secaoFornecedor.PanelFornecedorExit();
        secaoFornecedor.MostraGradeFornecedor(false);
    }
    // the reference to the returned sale in the additional data
    const QString texto = m_dados.CampoCabecalho("INF_COMP_EDIT");
    m_dados.GravaCampoCabecalho("INF_COMP_EDIT", texto.isEmpty()
                                                     ? devolucao.referencia
                                                     : texto + QStringLiteral("\n") + devolucao.referencia);
    AplicaContaDevolucao();
    m_dados.cdsNFC_Item.first();
    shared::MostraMensagem(
        QStringLiteral("Confirme todos os dados antes de finalizar essa nota fiscal de Devolução."),
        platform::MessageKind::Information);
    return true;
}

// --- a customer's return: the sale chosen in the return picker -------------------------------------------

void TDevolucaoVendaNFCompra::AdicionaLinhaDadosAdicionais(const QString &linha)
{
    // An empty line leaves the header untouched, so no blank line is added to the text.
    if (linha.isEmpty())
        return;
    const QString texto = m_dados.CampoCabecalho("INF_COMP_EDIT");
    // Earlier text is kept and the new line goes below it: "A" followed by "B" becomes "A\nB",
    // while an empty field takes "B" without a leading break.
    m_dados.GravaCampoCabecalho("INF_COMP_EDIT",
                                texto.isEmpty() ? linha : texto + QStringLiteral("\n") + linha);
    m_janela.adicionais->MostraDadosAdicionais();
}

// The customer's document searched as a supplier; more than one with it: the one named like the customer,
// and the user told to check.
void TDevolucaoVendaNFCompra::AplicaFornecedorDevolucao(const QString &documento, const QString &nome)
{
    TSecaoFornecedorNFCompra &secaoFornecedor = *m_janela.fornecedor;
    // Without a document there is nothing to search by, and the supplier already in the window
    // stays.
    if (documento.trimmed().isEmpty())
        return;
    secaoFornecedor.EditFornecedor->setText(documento.trimmed());
    secaoFornecedor.EditFornecedor->setProperty("Tag", 0);
    secaoFornecedor.PesquisaFornecedor();
    // Several rows need a choice here; with a single row or none, the exit step at the end handles
    // the result alone.
    if (secaoFornecedor.cdsFornecedor.active() && secaoFornecedor.cdsFornecedor.recordCount() > 1) {
        const QString procurado = nome.trimmed().toUpper();
        bool achou = false;
        // Both names are compared in upper case and a partial match is enough, so "Silva" finds
        // "JOSE SILVA ME". An empty name is excluded first, because every string contains the
        // empty one. The break leaves the cursor on the matching row.
        for (secaoFornecedor.cdsFornecedor.first(); !secaoFornecedor.cdsFornecedor.eof();
             secaoFornecedor.cdsFornecedor.next())
            if (!procurado.isEmpty() && secaoFornecedor.cdsFornecedor.fieldByName(QStringLiteral("NOME"))
                                            .asString()
                                            .toUpper()
                                            .contains(procurado)) {
                achou = true;
                break;
            }
        // An unsuccessful loop ends past the last row; going back to the first gives the reads
        // below a real record.
        if (!achou)
            secaoFornecedor.cdsFornecedor.first();
        const QString nomeFornecedor =
            secaoFornecedor.cdsFornecedor.fieldByName(QStringLiteral("NOME")).asString();
        // The edit, the header's ID_FORNEC and the Tag are changed together so that they name the
        // same supplier. A row without a name changes none of them.
        if (!nomeFornecedor.isEmpty()) {
            const int id = secaoFornecedor.cdsFornecedor.fieldByName(QStringLiteral("ID_FORNEC")).asInteger();
            secaoFornecedor.EditFornecedor->setText(nomeFornecedor);
            m_dados.GravaCampoCabecalho("ID_FORNEC", id);
            secaoFornecedor.EditFornecedor->setProperty("Tag", id);
        }
        AvisaVariosFornecedores();
    }
    // the returned documents decide the CFOP, not the customer's state
    secaoFornecedor.devolucaoEmCurso = true;
    // Declared right after the flag goes up, so the flag comes down on leaving the method however
    // PanelFornecedorExit ends. The exit step has to run inside this span to see it.
    const auto fim = qScopeGuard([&secaoFornecedor] { secaoFornecedor.devolucaoEmCurso = false; });
    secaoFornecedor.PanelFornecedorExit();
}

// A consigned NFC-e: the consignment's kind of return and the goods the customer keeps, for the save.
void TDevolucaoVendaNFCompra::GuardaConsignado(const TFormNFCompra_Pesquisa_Devolucao &p)
{
    auto &e = m_dados.estado;
    // Starts from an empty record, so a second return in the same window does not carry the
    // consignment of the first.
    m_consignado = purchase_save::TDevolucaoConsignado();
    e.bConsignado = p.Consignado().existe;
    e.bReparcelar = p.Reparcelar();
    if (!e.bConsignado)
        return;
    // "R" wins whenever new instalments are asked for. Otherwise the items kept for a new order
    // decide: none gives "T", and one or more give "P". A sale without consignment has left above
    // and keeps the type set by the caller.
    e.sTipoDevolucao = e.bReparcelar                 ? QStringLiteral("R")
                       : p.ItensNovoPedido().empty() ? QStringLiteral("T")
                                                     : QStringLiteral("P");
    // Reads the sale's id from the state, so CopiaDocumentoDevolvido has to store iNFDevolvida
    // before calling this method.
    m_consignado.idNFVenda = e.iNFDevolvida;
    m_consignado.tipo = e.sTipoDevolucao;
    m_consignado.reparcelar = e.bReparcelar;
    // The items are copied by value because the picker that owns them is gone when the save runs.
    for (const auto &i : p.ItensNovoPedido())
        m_consignado.itensNovoPedido.push_back({i.ID_IDENTIFICADOR, i.QTD_ORIGINAL, i.QTD});
}

// Runs one return from the button to the finished copy. The checks come first, then the picker is
// prepared and shown; a chosen document is copied whole, an OK with hand-typed documents alone
// just refreshes the window, and a cancel copies nothing. The hand-typed documents are applied in
// all three cases.
void TDevolucaoVendaNFCompra::btnDevolucaoClick()
{
    // Zeroed before the checks, so a refused or cancelled attempt does not leave the quantity of
    // an earlier one.
    cQtd_Devolvida = platform::Currency();
    const QString cfop = m_janela.natureza->EditCFOP->text().trimmed();
    if (!shared::CFOPDevolucaoRetorno(cfop) && !shared::CFOPEntradaRemessaRetorno(cfop)) {
        shared::MostraMensagem(QStringLiteral("Necessário selecionar uma Natureza da Operação de devolução."),
                               platform::MessageKind::Warning);
        m_janela.natureza->EditNatOperacao->setFocus();
        return;
    }
    if (m_janela.bshowing)
        return;
    // The button's caption tells the two uses apart: "Devolução" is a customer's return, and other
    // captions take the path without the account and the confirmation message.
    const bool devolucao = m_janela.itens->btnDevolucao->text() == QStringLiteral("Devolução");
    // Skips the first digit, which varies with the origin of the goods: both "1904" and "2904"
    // give "904".
    const bool retorno = !devolucao && cfop.mid(1, 3) == QLatin1String("904");
    if (!m_devolucao) {
        m_devolucao = std::make_unique<TFormNFCompra_Pesquisa_Devolucao>(m_conexao, &m_janela);
        m_devolucao->executaDialogo = m_janela.executaDialogo;
    }
    if (retorno)
        m_devolucao->DefineNFRetorno(true);
    if (m_dados.estado.FDevolucaoParcial)
        m_devolucao->DefineDevolucaoParcial(m_dados.estado.FID_NFDevolucaoVenda);
    // Read from the purchase once per window. A second read on a later click would replace what
    // the user typed in the picker meanwhile.
    if (!m_vinculosLidos) {
        m_vinculosManuais = purchase_returns::LeVinculosManuaisCompra(
            m_conexao, m_dados.CampoCabecalho("ID_NFCOMPRA").toInt());
        m_vinculosLidos = true;
    }
    m_devolucao->DefineVinculosManuais(m_vinculosManuais);
    const bool ok = m_janela.executaDialogo(*m_devolucao) == QDialog::Accepted;
    const TFormNFCompra_Pesquisa_Devolucao &p = *m_devolucao;
    // The documents typed by hand are kept after OK and after cancel alike (closing drops only the row left
    // in edit).
    m_vinculosManuais = p.VinculosManuais();
    // Points into the picker, so it is valid only until the reset at the end. It is null after a
    // cancel and when the return has no linked document.
    const auto *documento = ok && !p.SemVinculo() ? p.Documento() : nullptr;
    if (documento) {
        CopiaDocumentoDevolvido(*documento, cfop, devolucao);
    } else if (ok) {
        // Only documents typed by hand: the return still takes the returned sales' account.
        if (devolucao)
            AplicaContaDevolucao();
        m_dados.cdsNFC_Item.first();
        m_janela.CalculaImpostosTela();
        m_janela.itens->AtualizaBotoesItens();
        if (devolucao)
            shared::MostraMensagem(kConfirmeDevolucao, platform::MessageKind::Information);
    }
    // Comes after the copy, so these reference lines follow the one of the returned document in
    // the additional data.
    AplicaVinculosManuais();
    // Last step, because both p and documento refer to the object destroyed here.
    m_devolucao.reset();
}

// A customer's return is booked to the returned sales' account (CTA_VENDA_CANCELAMENTO; 0 when not a
// number), locked with its cost centres.
void TDevolucaoVendaNFCompra::AplicaContaDevolucao()
{
    m_janela.faturamento.dblPlanoContas = ContaCancelamentoVenda(m_conexao);
    m_janela.faturamento.planoContasHabilitado = false;
    m_janela.faturamento.botaoCentroCustosHabilitado = false;
    // The values above are plain state; this call brings the billing section in line with them.
    m_janela.fatura->Atualiza();
}

// The documents of origin typed by hand: each one's reference line in the additional information, unless
// it is already there.
void TDevolucaoVendaNFCompra::AplicaVinculosManuais()
{
    bool algum = false;
    for (const auto &v : m_vinculosManuais) {
        const QString linha = purchase_returns::ReferenciaVinculoManual(v);
        if (linha.isEmpty())
            continue;
        // Set even when the line is already in the text, so a repeated click still raises
        // bDevol_SemVinculo.
        algum = true;
        if (!m_dados.CampoCabecalho("INF_COMP_EDIT").contains(linha))
            AdicionaLinhaDadosAdicionais(linha);
    }
    if (algum)
        m_dados.estado.bDevol_SemVinculo = true;
}

// Copies the document chosen in the picker into the purchase: account, supplier and buyer first,
// then CFOP and state, then the items, and at last taxes and instalments. The CFOP comes by value
// because the delivery state may change it for this copy. It needs m_devolucao alive.
void TDevolucaoVendaNFCompra::CopiaDocumentoDevolvido(const purchase_returns::TDocumentoVenda &doc,
                                                      QString cfop, bool devolucao)
{
    const TFormNFCompra_Pesquisa_Devolucao &p = *m_devolucao;
    auto &e = m_dados.estado;
    if (devolucao)
        AplicaContaDevolucao();
    AplicaFornecedorDevolucao(doc.CPF_CNPJ, doc.NOME);
    if (doc.ID_VENDEDOR > 0) {
        // A seller who is not in the buyers' list gives -1; the combo then keeps its entry while
        // the header still records the id.
        const int i = m_janela.dblComprador->findData(doc.ID_VENDEDOR);
        if (i >= 0)
            m_janela.dblComprador->setCurrentIndex(i);
        m_dados.GravaCampoCabecalho("ID_COMPRADOR", doc.ID_VENDEDOR);
    }
    // A coupon locks payment form and instalments and skips the delivery state and consignment,
    // which are handled for the other documents.
    if (doc.cupom) {
        shared::HabilitaControle(false, m_janela.fatura->dblFormaPagamento, false);
        shared::HabilitaControle(false, m_janela.fatura->dblParcelamento, false);
    } else {
        if (purchase_returns::DocumentoJaSelecionado(m_dados, doc).isEmpty()) {
            // A sale delivered in another state comes back under the interstate CFOP, one delivered here
            // under the state's own.
            const QString uf = purchase_returns::UFEntregaVenda(m_conexao, doc.ID_NFVENDA);
            // An unknown delivery state keeps the CFOP the user chose.
            if (!uf.isEmpty()) {
                m_dados.GravaCampoCabecalho("UF_ENDERECO_ENTREGA", uf);
                cfop = purchase_returns::CFOPPelaEntrega(cfop, uf, m_janela.sEstado);
                m_janela.natureza->MostraCFOP(cfop);
            }
        }
        // Stored before GuardaConsignado, which reads the sale's id and replaces the type "T" when
        // the sale is consigned.
        e.iNFDevolvida = doc.ID_NFVENDA;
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
    // The chained conditions run locate only on an open, non-empty dataset, and it leaves the
    // cursor on the invoice's nature for the read that follows. A nature not found gives an empty
    // CSOSN.
    destino.csosnNatureza =
        m_janela.natureza->cdsNat_Operacao.active() && !m_janela.natureza->cdsNat_Operacao.isEmpty() &&
                m_janela.natureza->cdsNat_Operacao.locate(QStringLiteral("ID_NATOPE"),
                                                          m_dados.CampoCabecalho("ID_NATOPE").toInt())
            ? m_janela.natureza->cdsNat_Operacao.fieldByName(QStringLiteral("CSOSN_PADRAO"))
                  .asString()
                  .trimmed()
            : QString();
    destino.descontoForaBaseICMS = m_janela.totais->chbxDesconto->isChecked();
    const purchase_returns::TCopiaDevolucao copia =
        purchase_returns::CopiaDevolucaoVenda(m_dados, m_conexao, escolha, destino, !devolucao);
    shared::HabilitaControle(false, m_janela.natureza->EditNatOperacao, false);
    // A refusal stops before the quantity, the reference line and the recalculation; notices, in
    // contrast, are shown and the copy goes on.
    if (!copia.recusa.isEmpty()) {
        shared::MostraMensagem(copia.recusa, platform::MessageKind::Warning);
        return;
    }
    for (const QString &aviso : copia.avisos)
        shared::MostraMensagem(aviso, platform::MessageKind::Warning);
    cQtd_Devolvida = copia.qtdDevolvida;
    AdicionaLinhaDadosAdicionais(copia.referencia);
    m_dados.cdsNFC_Item.first();
    // Taxes come before the instalments and the billing section is refreshed last, so that each
    // step works on the result of the one before.
    m_janela.CalculaImpostosTela();
    m_janela.itens->AtualizaBotoesItens();
    m_janela.faturamento.RegeneraParcelas();
    m_janela.fatura->Atualiza();
    if (devolucao) {
        QString texto = kConfirmeDevolucao;
        if (!copia.itensAjustar.empty()) {
            const QString lista = purchase_returns::ListaItensAjustar(copia.itensAjustar);
            // The joining " e " in the list tells plural from singular: "2 e 5" gives "os itens 2
            // e 5", while "3" gives "o item 3".
            texto += QStringLiteral("\r\n\r\nAbra ") +
                     (lista.contains(QStringLiteral(" e ")) ? QStringLiteral("os itens ")
                                                            : QStringLiteral("o item ")) +
                     lista + QStringLiteral(" e ajuste as quantidades de lote a serem devolvidas.");
        }
        shared::MostraMensagem(texto, platform::MessageKind::Information);
    }
}

void TDevolucaoVendaNFCompra::CompletaContexto(purchase_save::TContextoGravacaoNFCompra &c) const
{
    c.consignado = m_consignado;
    for (const auto &v : m_vinculosManuais) {
        purchase_save::TContextoGravacaoNFCompra::TVinculoManual m;
        m.id = v.ID_NFCVINCMAN;
        m.excluir = v.STATUSGRAVACAO == QLatin1String("D");
        m.chave = v.CHAVE;
        m.modelo = v.MODELO;
        m.serie = v.SERIE;
        m.emissao = v.DT_EMISSAO;
        m.numero = v.NUMERO.toInt();
        // A deleted row goes to the save only if it has an id to delete. With "D" and id 12 it is
        // passed on with excluir set; with "D" and id 0 it was never recorded and is dropped; a
        // row not deleted passes with or without an id.
        if (!m.excluir || m.id > 0)
            c.vinculosManuais.push_back(m);
    }
}

} // namespace tavil::backoffice::purchase_form
