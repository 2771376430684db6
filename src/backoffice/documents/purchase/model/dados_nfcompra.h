#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "backoffice/documents/lines/item_host.h"
#include "backoffice/documents/payments/pagamentos_compra.h"
#include "backoffice/documents/purchase/model/impostos_nfcompra.h"
#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"

namespace tavil::platform::db {
class Connection;
}

// The purchase invoice being edited, without widgets: the in-memory datasets of TFormNFCompra (header,
// items, payables, payments, cheques, cost centres, serials, lots, import declarations) and the form's
// state fields. The window owns one and binds its controls to the datasets; the save reads it; tests fill
// it directly. It is the host of the purchase payment dialogs and of the line-item editor.
namespace tavil::backoffice::purchase {

// The private state fields of TFormNFCompra, and the controls the computation reads.
struct TEstadoNFCompra
{
    int Tag = 0; // 0 new document, 1 a recorded document being changed
    int FID_NFDevolucaoVenda = 0;
    bool FDevolucaoParcial = false;
    bool bshowing = false;
    QString ufEmitente, sEstado;
    bool bExcluirVlrICMS_BasePISCOFINS = false;
    QString sVLR_BC_ICMS_DG = QStringLiteral("N");
    QString sDescItemAlterado;
    Currency cVlr_DespOrig, cVlr_FreteOrig, cVlr_SegOrig;
    QString FTipoFrete_Orig;
    bool bValorItemAlterado = false;
    Currency cValorNF_XML;
    QString sTipoDevolucao;
    bool bConsignado = false, bReparcelar = false;
    // The return picker holds documents of origin typed by hand.
    bool bDevol_SemVinculo = false;
    int iNFDevolvida = 0;
    bool bDevolucaoVenda = false;
    bool bNFImportacao = false, bDI = false;
    bool bNotaFiscal = false;
    bool bNFC_Eletronica = false, bconfirmou_emitir_nfvenda = false, bperguntou_emitir_nfvenda = false;
    bool bXML = false;
    // The user agreed to type the access key (the save's key question), kept between presses.
    bool baceita_infomar_chave = false;
    int iid_cliente = 0;
    int iID_END_CMPL = 0;
    bool bMensagemExibidaEndEntrega = false;
    QString CFOPAntigo;
    bool bAlterouBaseBCICMS = false;
    int wnum_item = 0;

    // Controls the computation reads: the supplier-XML import form open, the nature's CFOP, the text shown
    // by the carrier picker, the freight combo's text and the chart-account picker's key.
    bool importacaoXmlAberta = false;
    QString EditCFOP;
    QString dblTransportadora;
    QString ComboBoxFrete;
    int dblPlanoContas = 0;
    // What the last computation showed beside the header: the desonerated ICMS (mskedtICMSDesonerado).
    Currency icmsDesonerado;
    // Whether the last computation left the ICMS-base and IPI-base panels open to the user.
    bool baseIcmsLiberada = true;
    bool baseIpiLiberada = true;
    // Whether it found a document without value, whose payment is then none and locked.
    bool pagamentoSemValor = false;
};

class TDadosNFCompra : public payments::IHospedePagamentosCompra, public items::IHospedeItem
{
public:
    // `conexao` serves the stock-location lists of the items (read and written by the save).
    explicit TDadosNFCompra(platform::db::Connection &conexao);
    ~TDadosNFCompra() override;
    TDadosNFCompra(const TDadosNFCompra &) = delete;
    TDadosNFCompra &operator=(const TDadosNFCompra &) = delete;

    // The header (CDSNFCOMPRA), the payables as entered (CDSCONTA_PAGAR), the payables per payment
    // (cdsPagarTotal), the payments (cdsPagamentos) and the cheques (cdsChequePre) are reached through
    // the accessors of the same names below.
    platform::dataset::ClientDataSet cdsNFC_Item;
    platform::dataset::ClientDataSet CDSCONTA_PAGAR_OLD;
    platform::dataset::ClientDataSet cdsPagarTotalold;
    platform::dataset::ClientDataSet cdsCC;
    platform::dataset::ClientDataSet CDSNFC_SERIAL;
    platform::dataset::ClientDataSet CDSLOTE;
    // The import declarations of the items (the declaration form's CDSALTERACAO: TB_NFC_ITEM_IMPORTACAO
    // columns, ID_NFCITEM holding the item's NUM_ITEM).
    platform::dataset::ClientDataSet cdsDeclaracaoImportacao;
    platform::dataset::ClientDataSet cdsSerialNFVenda;
    platform::dataset::ClientDataSet memNFVItemNFC;

    TEstadoNFCompra estado;
    // The stock locations of the document's items, and the working list of the line-item editor.
    backoffice::TProdutoLocais &prodLocaisDoc() { return *m_prodLocaisDoc; }

    // Every dataset empty and open; the header holds one new document with its defaults; the state is
    // that of a new document.
    void NovaNota();
    // An item added in this form ("I"), current and in insert state; the caller fills and posts it.
    void NovaLinha();
    // Deletes the current item: a recorded one stays marked "D" (hidden), a new one is removed. Its
    // stock-location entries are marked deleted.
    void ExcluiLinha();
    // Marks the current item's stock-location entries deleted (the locations service's answer).
    bool ExcluiLocaisDoItem();

    // SUM(VLR_TOTPROD) and SUM(VLR_TOTSERV) over the live items.
    Currency SOMAPRODUTOS() const;
    Currency SOMASERVICOS() const;
    // The NUM_ITEM of the current item (0 when none).
    int NumItemAtual() const;
    // A header field as text (empty when null); a header field written, the header put in edit first.
    QString CampoCabecalho(const char *campo) const;
    void GravaCampoCabecalho(const char *campo, const QVariant &valor);

    // The live items, the header and the computation's state as plain rows, in the items' order.
    std::vector<TLinhaCompra> LinhasCompra() const;
    TCabecalhoCompra CabecalhoCompra() const;
    TEstadoCompra EstadoCompra() const;
    // The import-declaration rows by item number (empty without a declaration).
    std::map<int, TDeclaracaoItem> Declaracoes() const;
    // Writes a computation's result back: only fields whose value changed; the current item is kept; the
    // header is posted and left in edit state.
    void AplicaResultado(const TResultadoCompra &resultado);

    // IHospedePagamentosCompra
    platform::dataset::ClientDataSet &CDSNFCOMPRA() override { return m_CDSNFCOMPRA; }
    platform::dataset::ClientDataSet &cdsPagamentos() override { return m_cdsPagamentos; }
    platform::dataset::ClientDataSet &cdsPagarTotal() override { return m_cdsPagarTotal; }
    platform::dataset::ClientDataSet &CDSCONTA_PAGAR() override { return m_CDSCONTA_PAGAR; }
    platform::dataset::ClientDataSet &cdsChequePre() override { return m_cdsChequePre; }
    int Tag() const override { return estado.Tag; }
    // One above the highest ID_NUMPAG of the payments (1 for the first).
    int NovoNumeroPagamento() override;

    // IHospedeItem
    platform::dataset::ClientDataSet &Linhas() override { return cdsNFC_Item; }
    platform::dataset::ClientDataSet &Cabecalho() override { return m_CDSNFCOMPRA; }
    platform::dataset::ClientDataSet *Seriais() override { return &CDSNFC_SERIAL; }
    platform::dataset::ClientDataSet *LotesCompra() override { return &CDSLOTE; }
    QString CFOPPrincipal() const override { return estado.EditCFOP; }
    backoffice::TProdutoLocais *LocaisEditor() override { return m_locaisEditor.get(); }
    // The line's import declaration: what the window set (its declaration dialog), else nothing.
    std::function<void(int numItem)> abreDeclaracaoImportacao;
    void DeclaracaoImportacao(int numItem) override
    {
        if (abreDeclaracaoImportacao)
            abreDeclaracaoImportacao(numItem);
    }

    // The dataset named like the form's (CDSNFCOMPRA, cdsNFC_Item, CDSCONTA_PAGAR, ...); null when none.
    platform::dataset::ClientDataSet *DataSet(const QString &nome);

private:
    platform::dataset::ClientDataSet m_CDSNFCOMPRA, m_CDSCONTA_PAGAR, m_cdsPagarTotal, m_cdsPagamentos,
        m_cdsChequePre;
    std::unique_ptr<backoffice::TProdutoLocais> m_prodLocaisDoc, m_locaisEditor;
};

// The field names of the header and the item datasets, in their order.
QStringList CamposCabecalhoNFCompra();
QStringList CamposItemNFCompra();

} // namespace tavil::backoffice::purchase
