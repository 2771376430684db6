#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QDialog>
#include <QFrame>

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/abertura_nfcompra.h"
#include "backoffice/documents/purchase/rules/faturamento_nfcompra.h"
#include "backoffice/documents/purchase/rules/regras_nfcompra.h"
#include "backoffice/documents/purchase/save/gravacao_nfcompra.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::backoffice::items {
class TFormCadItem;
}

namespace tavil::backoffice {
class TFNFCompraVisualizaXML;
class TFormBrowse;
}
namespace tavil::backoffice::purchase_returns {
class TFormNFCompra_Pesquisa_Devolucao;
}

namespace tavil::backoffice::purchase_form {

class TFormNFCompra_Pesquisa_Origem;
class TDevolucaoVendaNFCompra;
class TEscolhaEnderecoEntregaNFCompra;
class TSecaoDadosAdicionaisNFCompra;
class TSecaoDatasChaveNFCompra;
class TSecaoFaturamentoNFCompra;
class TSecaoFornecedorNFCompra;
class TSecaoItensNFCompra;
class TSecaoNaturezaNFCompra;
class TSecaoNumeroNFCompra;
class TSecaoTotaisNFCompra;
class TSecaoTransporteNFCompra;

// A section of the purchase window: a title bar with its +/- button over a body; it is as tall as the
// window says (open 127, closed 57; the additional data close to 20) and is placed by the window.
class TSecaoNFCompra : public QFrame
{
public:
    TSecaoNFCompra(const QString &nome, const QString &titulo, int alturaFechada, QWidget *parent);
    bool aberta() const { return height() > m_fechada; }
    int alturaFechada() const { return m_fechada; }
    // The toggle button (null for the emitter and items sections).
    QToolButton *botao = nullptr;
    QLabel *rotulo = nullptr;
    QWidget *corpo = nullptr;
    // The frame drawn round the section, in the highlight colour while the section is the one worked in.
    void defineMoldura(const QColor &cor);
    // A closed section shows its body's first line: what lies below it is hidden (OcultaCorpoCortado), and
    // shown again as the section opens (RestauraCorpo, before the section's own parts are shown or hidden).
    void OcultaCorpoCortado();
    void RestauraCorpo();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_fechada;
    QColor m_moldura;
};

// "Nota Fiscal de Compra": a new purchase (Tag 0), a recorded one opened for a change (Tag its ID_NFCOMPRA),
// an own entry invoice (bNotaFiscal), a customer's return (bDevolucaoVenda) or the return of one sale
// (ID_NFDevolucaoVenda, complete or DevolucaoParcial). Everything stays in the datasets of `dados` (the
// billing's payables, payments and cost-centre split too). "Finalizar" records the purchase, new or altered
// (form_nfcompra_finalizar.cpp).
class TFormNFCompra : public QDialog
{
    Q_OBJECT
public:
    explicit TFormNFCompra(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormNFCompra() override;

    int Tag = 0;
    int ID_NFDevolucaoVenda = 0;
    bool DevolucaoParcial = false;
    bool bNotaFiscal = false;
    bool bDevolucaoVenda = false;
    bool bXML = false;
    bool CadProdImpXML = false;
    bool bshowing = false;
    bool bconfirmou_emitir_nfvenda = false;
    bool bNFC_Eletronica = false;
    int iid_cliente = 0;
    QString sEstado, ufEmitente;
    // The report-filter text of the list that opened the window, shown by the price readjustment.
    QString filtrosBrowse;
    TRegraDuplicidade duplicidade;
    // The purchase being edited: what every part of the window reads and writes.
    purchase::TDadosNFCompra dados;

    // What the window asks of the program (replaceable; tests drive them).
    std::function<QDateTime()> agora;                            // the server's date and time
    std::function<bool(const QString &)> abreAjuda;              // F1
    std::function<QPoint()> posicaoMouse;                        // the pointer, in screen coordinates
    std::function<std::optional<QString>()> perguntaNumeroSerie; // the start number of an own series
    std::function<int()> copiaClienteParaFornecedor;             // the supplier registered from iid_cliente
    std::function<void()> copiaFornecedorParaCliente;
    std::function<QString()> escolheArquivoXml;   // the CT-e file of a freight bill (empty: none)
    std::function<bool(const QString &)> abreUrl; // the default browser
    std::function<int(items::TFormCadItem &)> executaEditorItem; // the line-item editor, modally
    std::function<int(QDialog &)> executaDialogo;                // the other dialogs the window opens
    // The supplier-XML import window, modally (empty: exec()).
    std::function<int(TFNFCompraVisualizaXML &)> executaImportacaoXml;

    // The window's parts, each a class of its own over `dados`, owned by the window through Qt's parent.
    // Emitter and number: the nature of operation (secao_natureza_nfcompra.cpp), the access key, dates and
    // producer reference (secao_datas_chave_nfcompra.cpp; the dates lie in the supplier section), the
    // invoice number (secao_numero_nfcompra.cpp).
    TSecaoNaturezaNFCompra *natureza = nullptr;
    TSecaoDatasChaveNFCompra *datas = nullptr;
    TSecaoNumeroNFCompra *numero = nullptr;
    // The supplier (secao_fornecedor_nfcompra.cpp).
    TSecaoFornecedorNFCompra *fornecedor = nullptr;
    // The items (secao_itens_nfcompra.cpp) and the return of a sale (devolucao_venda_nfcompra.cpp).
    TSecaoItensNFCompra *itens = nullptr;
    TDevolucaoVendaNFCompra *devolucaoVenda = nullptr;
    // Totals (secao_totais_nfcompra.cpp), transport (secao_transporte_nfcompra.cpp) with the delivery-address
    // choice (escolha_endereco_entrega_nfcompra.cpp).
    TSecaoTotaisNFCompra *totais = nullptr;
    TSecaoTransporteNFCompra *transporte = nullptr;
    TEscolhaEnderecoEntregaNFCompra *enderecoEntrega = nullptr;
    // Billing: the rules over the purchase's payables (payment form, plan and chart account, the
    // instalments), and the section that shows them (secao_faturamento_nfcompra.cpp).
    purchase::TFaturamentoNFCompra faturamento;
    TSecaoFaturamentoNFCompra *fatura = nullptr;
    // The additional data (secao_dados_adicionais_nfcompra.cpp).
    TSecaoDadosAdicionaisNFCompra *adicionais = nullptr;

    TSecaoNFCompra *PanelEmitente = nullptr, *PanelDestinatario = nullptr, *PanelDadosProdutos = nullptr,
                   *PanelCalculoImp = nullptr, *PanelDadosTransportadora = nullptr, *PanelFatura = nullptr,
                   *PanelDadosAdicionais = nullptr;
    QComboBox *dbcbxIND_PRES = nullptr, *dblComprador = nullptr;
    QPushButton *BitBtnImprimir = nullptr, *bitBtnMarketplace = nullptr, *BitBtnNFeAjuste = nullptr;

    // Opening (FormShow): a new purchase, or the recorded purchase `Tag`; false (after its message) when it
    // cannot open.
    bool FormShow();
    // Activation of a recorded purchase: an inactive supplier or carrier refuses the change with its
    // message and closes the window (false); true otherwise.
    bool FormActivate();
    // What the opening of a recorded purchase read (names and states of its supplier and carrier).
    TAberturaNFCompra abertura;
    void ConfiguraNotaFiscalPropria();
    // The store's state (sEstado) read again.
    void CarregaEstadoEmpresa();
    bool VerificaNFDuplicada(const QString &numero, const QString &serie, const QString &modelo,
                             const QString &idFornec, const QString &idNFCompra);
    // Whether the window may close (FormCloseQuery); closing, the parts' exit steps do nothing.
    bool FormCloseQuery();
    bool Fechando() const { return m_fechando; }

    // Sections.
    void AlternaSecao(TSecaoNFCompra *secao);
    void AlternaSecaoExclusiva(TSecaoNFCompra *secao);
    void AjustaAlturaItens();
    void DestacaSecao(TSecaoNFCompra *secao);
    TSecaoNFCompra *SecaoDestacada() const { return m_destacada; }
    // The focus on the next control of the window's chain (as Tab).
    void FocaProximo() { focusNextChild(); }

    // The taxes recomputed over the model and the freight mode shown again.
    void CalculaImpostosTela();
    QString CFOPAntigo() const { return dados.estado.CFOPAntigo; }

    // "Novo" beside the carrier: the supplier registration with line of business 34; the new carrier
    // chosen (form_nfcompra_cadastros.cpp).
    void MenuTransportadorNovoClick();
    // "Impostos": the taxes section toggled.
    void BitBtnImpostosClick();
    QPushButton *BitBtnImpostos = nullptr;

    // "Importar NFe" (form_nfcompra_importa_xml.cpp): a supplier's NF-e into the purchase being edited.
    void bitbtnImportarXMLClick();
    // "&Marketplace": the intermediary of a sale through a marketplace.
    void bitBtnMarketplaceClick();
    void dbcbxIND_PRESChange();
    // "NFe Ajuste": the sale invoice of an adjustment or complementary purchase.
    void BitBtnNFeAjusteClick();
    int idNFVendaAjuste = 0;

    // The pickers while they live (kept for the save while they hold what the save needs): the return
    // picker and a freight bill's origin picker.
    purchase_returns::TFormNFCompra_Pesquisa_Devolucao *PesquisaDevolucao() const;
    TFormNFCompra_Pesquisa_Origem *PesquisaOrigem() const;
    // What "Finalizar" hands the save besides the datasets (the pickers' choices).
    purchase_save::TContextoGravacaoNFCompra ContextoGravacao();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    platform::dataset::DataSource *dsNFCompra = nullptr;
    TSecaoNFCompra *m_destacada = nullptr;
    QList<TSecaoNFCompra *> m_secoes;
    bool m_fechando = false;
    bool m_pagamentoTravadoSemValor = false; // locked by the last computation (document without value)

    void MontaTela();
    TSecaoNFCompra *SecaoDe(QWidget *w) const;
    // `peloTeclado`: the focus came by Tab or Shift+Tab, and stays where the keyboard sent it.
    void EntraNaSecao(TSecaoNFCompra *secao, QWidget *foco, bool peloTeclado = false);
    void PreencheListas();
    bool CarregaNotaGravada();
    void PreparaNovaNota();
    // "Finalizar" (form_nfcompra_finalizar.cpp): the checks and the writer of the purchase save over the
    // window's datasets, the wait popup while it writes; a refused check focuses its control.
    void BitBtnImprimirClick();
    // After the commit, with REAJUSTAR_PRECO_COMPRA "S" and a Yes: the price readjustment on the items'
    // products (TFormEstoque_Reajuste through the form registry).
    void ReajustaPrecosItensCompra();
    bool m_gravada = false;
    void CalculaImpostosAbertura();
    // The transport, totals and billing sections' focus and key steps (true: the key was consumed).
    bool FiltraSecoesRodape(QObject *objeto, QEvent *evento);
    TSecaoNFCompra *m_secaoFoco = nullptr;
};

// Registers TFormNFCompra and the purchase browse's "Nova" and "Alterar".
void InstalaNotaFiscalCompra();
// The entry invoice returning the sale `idNFVenda` (all its items, or `parcial`: those chosen), opened over
// the sale browse as its "Nova" opens a purchase; the list read again after.
void AbreDevolucaoDeVenda(TFormBrowse &janela, int idNFVenda, bool parcial);

} // namespace tavil::backoffice::purchase_form
