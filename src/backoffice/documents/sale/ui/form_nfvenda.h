#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QFrame>
#include <QPointer>

#include "backoffice/documents/lines/item_host.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/model/vinculos_nfvenda.h"
#include "backoffice/documents/sale/rules/abertura_nfvenda.h"
#include "backoffice/documents/sale/rules/pesquisa_paineis.h"
#include "backoffice/registrations/customers/delivery_addresses.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/prices/ui/price_table_frame.h"
#include "shared/routines/ui/photo_frame.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
}
namespace tavil::backoffice::items {
class TFormCadItem;
class TDMComposicao;
} // namespace tavil::backoffice::items

namespace tavil::backoffice::sale {

class TEscolhaEnderecoEntregaNFVenda;
class TFormNFVenda_Pesquisa_Origem;
class TNaturezaNFVenda;
class TPainelExportacaoNFVenda;
class TReferenciasNFVenda;
class TSecaoAdicionaisNFVenda;
class TSecaoDestinatarioNFVenda;
class TSecaoEmissaoNFVenda;
class TSecaoLocaisNFVenda;
class TSecaoProdutosNFVenda;
class TSecaoTotaisNFVenda;
class TSecaoTransporteNFVenda;

// A section of the window: a title bar with its +/- button over a body that opens (127) or closes (57; the
// products and additional data close to their title, 21).
class TSecaoNFVenda : public QFrame
{
public:
    TSecaoNFVenda(const QString &nome, const QString &titulo, int alturaFechada, QWidget *parent);
    bool aberta() const;
    void abre(bool sim);
    // The part of the body shown only while the section is open; the rest stays in sight (and in the
    // keyboard's reach) when it is closed. Nothing: the whole body opens and closes.
    void defineParteAberta(QWidget *parte);
    // The height the section takes, as the window's layout knows it (open 127, closed 57 or 21).
    int altura() const;
    // The title in the active colour while the section has the focus.
    void destaca(bool ativo);
    // The colours of the title: at rest (invalid: the window's) and while the section has the focus.
    void defineCores(const QColor &repouso, const QColor &ativa);
    bool destacada() const { return m_destacada; }

    QToolButton *botao = nullptr;
    QLabel *rotulo = nullptr;
    QWidget *corpo = nullptr;
    // Told whenever the section opens or closes (what stays in sight while closed follows it).
    std::function<void(bool)> aoAbrir;

private:
    QWidget *parte() const { return m_parteAberta ? m_parteAberta : corpo; }

    int m_fechada;
    bool m_destacada = false;
    QColor m_corRepouso, m_corAtiva{Qt::red};
    QWidget *m_parteAberta = nullptr;
};

// "Nota Fiscal de Venda": a new invoice (Tag 0), a recorded one being changed (Tag 1) or a copy of one
// (Tag 0 with iNF_Clonar). Everything stays in the datasets of `dados` until "&Finalizar" runs the save hook.
class TFormNFVenda : public QDialog,
                     public items::IHospedeItem,
                     public ILocaisNFVenda,
                     public ITabelaPrecosNFVenda
{
    Q_OBJECT
public:
    TFormNFVenda(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormNFVenda() override;

    int Tag = 0;
    int iID_NFVenda = 0; // the recorded invoice (Tag 1)
    int iNF_Clonar = 0;  // the invoice copied into a new one
    // A new invoice opened from the purchase browse to return that purchase (0: not a return), whole or in
    // part.
    int ID_NFDevolucaoCompra = 0;
    bool DevolucaoParcial = false;
    // A new invoice opened from the sale browse as a return to a supplier: its nature is the one of the
    // last such return (NAT_OPERACAO_DEV_COMPRA), stored again when it is saved.
    bool bDevolucaoCompra = false;
    TDadosNFVenda dados;

    // What the window asks of the program (replaceable; tests drive them).
    // "&Finalizar": the save. Default: a message that saving is not available.
    std::function<void(TFormNFVenda &)> aoFinalizar;
    // The line-item editor shown modally (default exec()).
    std::function<int(items::TFormCadItem &)> executaEditorItem;
    // "&Incluir" opens the editor again after each line kept, until the editor is cancelled. Unset: so with
    // the modal editor; a replaced editor includes one line per press unless this is set.
    std::optional<bool> incluiEmSequencia;
    bool IncluiEmSequencia() const;
    // A modal dialog of the window (default exec()).
    std::function<int(QDialog &)> executaDialogo;
    // The first number of a new series (default: an input box); empty when cancelled.
    std::function<std::optional<QString>()> perguntaNumeroSerie;
    // What the billing section follows (empty by default): the invoice opened, the customer panel was left.
    std::function<void()> aoAbrir, aoMudarCliente;
    // A nature was applied: whether it bills (GFR "F"); one that does not leaves payment form and plan 1
    // and the billing section locks its choices (AplicaPagamentoDaNatureza).
    std::function<void(bool geraFinanceiro)> aoAplicarPagamentoNatureza;
    // The supervisor's password for a discount under the promotion lock (default: the login form in
    // supervisor mode, up to three tries); true when given.
    std::function<bool()> pedeSenhaSupervisor;
    // The import picker's origin as last confirmed (-1 before any import); the save's checks read it. The
    // NF-e it brought in is kept on the invoice's state (iImportaID/iImportaTipo).
    int origemImportacao = -1;
    // references typed on the model-02 page of the search dialog are the invoice's (set by "Impor&tar")
    bool bReferenciasModelo02 = false;
    // lines were brought in from the items of a purchase ("Itens NF Compra"): the save does not remind of
    // the return's finances
    bool bImpItensNFC = false;
    // The server's date the date editors check against (default: the database server's clock).
    std::function<QDate()> dataServidor;
    // Now, for the dates of a new or cloned invoice.
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };

    // What the billing section lays out and tells the window (filled where the section is placed; empty
    // without one).
    struct TControlesFaturamento
    {
        std::function<void(bool pagamentos)> alternaLayout; // the section's own switch of its controls
        std::function<QString()> utilizacaoForma;           // UTILIZACAO of the chosen payment form
        std::function<QString()> versaoLayout;              // the NF-e layout version ("4.00")
        QWidget *BitBtnFormasPagamento = nullptr, *btnCreditoCliente = nullptr, *DBGridPagamentos = nullptr;
        QComboBox *dblFormaPagtoSis = nullptr, *dblParcelamento = nullptr; // payment form, instalment plan
    };
    TControlesFaturamento controlesFaturamento;
    // The billing section in the "Pagamentos" layout (several payments) or the "Faturamento" one (one form).
    void AlternaPainelPagamentos(bool pagamentos);
    // Shows or hides the payment-forms button and the payments grid as the sections open and close;
    // `verificaVersao` keeps the button to the NF-e layout "4.00".
    void MostraFormasPagamento(bool mostra, bool verificaVersao);

    // The billing section holds the widget given (replacing the previous one, which is deleted), reached by
    // Tab right after the section's button; `parteAberta` is its part shown only while the section is open
    // (the instalments), the rest (payment form and plan) stays in sight when it is closed.
    void DefineSecaoFaturamento(QWidget *widget, QWidget *parteAberta = nullptr);
    QWidget *SecaoFaturamento() const { return m_faturamento; }
    // The billing section's credit-limit check after the lines or the totals changed (the totals panel
    // left, a line included, changed, deleted or imported): run for a total of 1 or more, its answer only
    // told to the user.
    void VerificaLimiteCreditoAposMudanca();
    // The instalments after the lines changed. A line included or deleted, or the products total typed, has
    // the plan generate them again (dblParcelamentoChange) when the grid holds some; a line changed spreads
    // the amount to bill over them as they stand, what was typed in the grid kept (EspalhaParcelas). The
    // taxes computed again touch no instalment: the save compares the grid with the total.
    void RefazParcelasPeloPlano();
    void EspalhaParcelas();
    // The instalments as they are filled with several payment forms (empty: one payment form).
    bool ParcelasDePagamentos() const;

    // The opening (FormShow): reads the settings, the look-up lists and the invoice; false (and a message)
    // when the invoice could not be opened, in which case the window must not be shown.
    bool FormShow();

    platform::db::Connection &conexao() const { return m_conexao; }

    // IHospedeItem
    platform::dataset::ClientDataSet &Linhas() override { return dados.cdsNFV_Item; }
    platform::dataset::ClientDataSet &Cabecalho() override { return dados.CDSNFVENDA; }
    platform::dataset::ClientDataSet *Seriais() override { return &dados.CDSNFV_SERIAL; }
    platform::dataset::ClientDataSet *LotesVenda() override { return &dados.cdsLoteNFVenda; }
    QString CFOPPrincipal() const override { return dados.estado.EditCFOP; }
    bool A1NaoMovimenta() const override;
    bool VendaInterna() const override { return dados.estado.cbVendaInterna; }
    void MarcaTemST() override { dados.estado.TEM_ST = 1; }
    bool NotaClonada() const override { return bNotaClonada; }
    int Tabela_Preco() const override;
    bool NaturezaAplicaTabPreco() const override;
    // The lines counted together for a wholesale price: the product's grid with PRC_ATACADO_GRADE "S".
    QString CampoAtacadoItens() const override;
    bool AplicaTabelaPrecoLinha(bool testar) override;
    bool AplicaTabelaPrecoLinhaEditada(bool testar) override;
    TTabelaNaLinha TipoTabelaPrecoLinha() override;
    TTabelaNaLinha ModoTabelaPreco() const override;
    void AvisaTabelaRemovida() override;
    bool PodeAlterarQtdLinha() override;

    // ITabelaPrecosNFVenda, over the price-table frame
    void Aplicar_TabelaPrecos(platform::dataset::ClientDataSet &itens, int recNo, bool testar,
                              TResult_Aplicacao &resultado) override;
    // The line editor works on its own list of the line's entries; the window hands them over before it
    // opens and takes them back after OK.
    backoffice::TProdutoLocais *LocaisEditor() override { return m_locaisEditor.get(); }

    // The stock-location entries of every line of the invoice (what the save posts).
    backoffice::TProdutoLocais &ProdLocaisDoc() { return *m_prodLocaisDoc; }
    items::TDMComposicao *Composicao() const { return m_composicao.get(); }

    // ILocaisNFVenda
    bool CarregaDocumento(int codigo, const QString &tabela, const QString &coluna) override;
    bool SubstituiLocaisDoItem(int numItem) override;
    bool CopiaLocaisParaEditor(int numItem) override;
    bool MarcaLocaisComoExcluidos(int numItem) override;

    // Handlers (also driven by tests).
    void btnLocalRetiradaEntregaClick();
    // "Entrega Futura": the customer's future-delivery balances (its window, when installed), the invoice's
    // lines counted as delivered; the taxes and totals are computed again whatever it answers.
    void BitBtnEntregaFuturaClick();
    // The export data (shipping state and places): the panel shows or, clicked, hides.
    void BitBtnExportacaoClick();
    void pnlExportacaoClick();
    // The nature's buttons from its CFOP and the invoice's: "Entrega Futura" for x116/x117, the export
    // data for an export (7xxx).
    void AtualizaBotoesNatureza();
    // On every change of the header: the vehicles button follows the carrier; the customer's history,
    // cash-back and change buttons follow the customer box (on an invoice converted from managerial coupons
    // the change and cash-back buttons keep the lock of its opening).
    void dsNFVendaDataChange();
    // An invoice converted from managerial coupons keeps what it was converted with until the window
    // closes: its customer, taxes, payments and lines.
    void TravaPreFatura();
    // "OK" of the pickup or delivery panel: the panels close and the discount editor takes the focus.
    void BitBtnOKRetiradaClick();
    // The focus to the complementary-information editor, its section opened first when it is closed.
    void FocaInformacoesComplementares();
    void BitBtnImprimirClick();
    void ExpandePainel(TSecaoNFVenda *secao);
    // Entering the billing section (or the export data): the closed section opens unless its own button
    // took the focus, a cash sale's payment form and plan are proposed, and the section is highlighted.
    void PanelFaturaEnter();
    // The given section's title in the active colour, every other one's in the inactive (none: all inactive).
    void DestacaPainel(TSecaoNFVenda *secao);
    // The environment the invoices go to (NFE-AMBIENTE): "1" production, the titles in green; "2"
    // homologation in the usual colours; anything else leaves the label hidden.
    void MostraAmbiente();
    // "Novo cadastro" of customers and of carriers, each only to an employee with some right in its module
    // (customers 1, suppliers and carriers 2); with nobody logged in both stay enabled.
    void HabilitaNovosCadastros();
    void CalculaImpostos();
    // The taxes and totals computed again with the Simples Nacional credit texts of INF_COMP_FIXA.
    void CalculaCreditoSimplesNacional();
    // The monophase ICMS withheld earlier of the fuel lines, shown beside the totals when above zero.
    void CalculaICMSMonofasicoRetido();
    // The refresh after lines were added (the weights computed again when asked).
    void AtualizaAposItens(bool pesos);
    // Reads the header and totals into the editors.
    void MostraCabecalho();
    // "Impor&tar": the documents marked in the import picker appended to the invoice, then its taxes, totals,
    // instalments and seller (a DAV filling an empty invoice brings its payments).
    void bitbtnImportarClick();
    // "Devolução": the return picker for the lines of a purchase.
    void btnDevolucaoClick();
    // "Itens NF Compra" of the import picker: the lines of a purchase chosen in the purchase search, at sale
    // prices, named in the additional information.
    void ImportaItensCompra();
    // The new invoice becomes the return of ID_NFDevolucaoCompra: the return nature, and for a whole return
    // the supplier as customer, every line and the reference; a partial one opens the return picker on it.
    void CarregaDevolucaoAutomatica();
    QPushButton *bitbtnImportar = nullptr, *btnDevolucao = nullptr;

    // Controls (named as in the window's layout).
    // The number, series, dates and seller (secao_emissao_nfvenda.cpp) at the top of the header.
    TSecaoEmissaoNFVenda *emissaoNota = nullptr;
    QLabel *lblAmbiente = nullptr;
    // "NF-e sendo realizada em ambiente de Contingência", beside "&Finalizar" while the emission is not
    // normal.
    QWidget *panelContingentia = nullptr;
    // The price table of the invoice ("Tabela de Preços"), shown when price tables are in use.
    shared::TfraPesqTabelaPrecos *fraPesqTabelaPrecos = nullptr;
    shared::TFrFoto *FrFoto1 = nullptr; // the store's logo
    // The recipient (secao_destinatario_nfvenda.cpp) in the section PanelDestinatario.
    TSecaoDestinatarioNFVenda *destinatario = nullptr;
    // The nature of the operation and its CFOP (natureza_nfvenda.cpp) in the header.
    TNaturezaNFVenda *natureza = nullptr;
    // The invoice's lines (secao_produtos_nfvenda.cpp) in the section PanelDadosProdutos.
    TSecaoProdutosNFVenda *produtos = nullptr;
    // "Usar endereço entrega" (escolha_endereco_entrega_nfvenda.cpp): the customer's delivery address.
    TEscolhaEnderecoEntregaNFVenda *enderecoEntrega = nullptr;
    QPushButton *BitBtnImprimir = nullptr, *BitBtnEntregaFutura = nullptr, *BitBtnExportacao = nullptr;
    // The pickup and delivery places (secao_locais_nfvenda.cpp) in the section PanelLocais.
    TSecaoLocaisNFVenda *locais = nullptr;
    // Taxes and totals (secao_totais_nfvenda.cpp) in the section PanelCalculoImp.
    TSecaoTotaisNFVenda *totais = nullptr;
    // Transport (secao_transporte_nfvenda.cpp): the freight mode, the carrier with its vehicle, the volumes.
    TSecaoTransporteNFVenda *transporte = nullptr;
    // The export data (painel_exportacao_nfvenda.cpp): shipping state, place of shipping and of clearance.
    TPainelExportacaoNFVenda *pnlExportacao = nullptr;
    // The additional data (secao_adicionais_nfvenda.cpp) in the section PanelDadosAdicionais.
    TSecaoAdicionaisNFVenda *adicionais = nullptr;
    TSecaoNFVenda *PanelDestinatario = nullptr, *PanelDadosProdutos = nullptr, *PanelCalculoImp = nullptr,
                  *PanelDadosTransportadora = nullptr, *PanelFatura = nullptr,
                  *PanelDadosAdicionais = nullptr, *PanelLocais = nullptr;

    // Form state.
    bool bNotaClonada = false;
    // What the loaded purchase lines had already returned before this invoice (a return of the rest).
    platform::Currency cQtd_Devolvida;
    // A return linked to its documents by hand (no source document of its own).
    bool DevolucaoSemVinculo();
    QString ufEmitente, cnpjEmitente;
    // The complemented invoice, the intermediary and the commitment note (referencias_nfvenda.cpp).
    TReferenciasNFVenda *referencias = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    // The closing question of an invoice with lines ("Ao fechar a nota as alterações serão perdidas…"):
    // true when the window may close (no lines, closing without asking, or Yes).
    bool ConfirmaFechamento();
    // Runs a computation on the window's figures, then shows the header (CFOP warning sends to the nature).
    void Recalcula(const std::function<void()> &calculo);
    // After an import the notes that link the invoice to its documents are added to the additional
    // information whenever they are missing from it (each recomputation of the credit texts runs it).
    void AnotaVinculosImportacao();
    std::function<QString(const QString &)> m_vinculosImportacao;

    friend class TEscolhaEnderecoEntregaNFVenda;
    friend class TNaturezaNFVenda;
    friend class TPainelExportacaoNFVenda;
    friend class TReferenciasNFVenda;
    friend class TSecaoAdicionaisNFVenda;
    friend class TSecaoDestinatarioNFVenda;
    friend class TSecaoEmissaoNFVenda;
    friend class TSecaoLocaisNFVenda;
    friend class TSecaoProdutosNFVenda;
    friend class TSecaoTotaisNFVenda;
    friend class TSecaoTransporteNFVenda;

    void MontaTela();
    QWidget *MontaCabecalho();
    void MontaDestinatario();
    void MontaProdutos();
    void MontaImpostos();
    void MontaTransportadora();
    void MontaAdicionais();
    void MontaLocais();
    void MontaBotoesImportacao(QVBoxLayout *botoes);
    void CarregaListas();
    bool ExecutaDialogo(QDialog &d);
    void GravaCampo(const char *campo, const QVariant &valor);
    QVariant Campo(const char *campo) const;
    bool ExisteCFOP(const QString &cfop);
    void FechaSemPergunta();

    platform::db::Connection &m_conexao;
    std::unique_ptr<items::TDMComposicao> m_composicao;
    std::unique_ptr<backoffice::TProdutoLocais> m_prodLocaisDoc, m_locaisEditor;
    QVBoxLayout *m_corpo = nullptr;
    QWidget *m_faturamento = nullptr;
    QVBoxLayout *m_layoutFaturamento = nullptr;
    sale_form::TParametrosAbertura m_parametros;
    bool m_existeModelo55 = false;
    bool m_fechandoSemPergunta = false;
    // A line priced from the line editor or an import: the price table's notice of a partial application
    // is shown.
    bool m_avisaAplicacaoParcial = false;
    // The invoice's lines as the price-table frame reads them.
    std::vector<shared::TLinhaTabelaPreco> m_linhasTabPreco;
    void ItensParaTabelaPreco();
};

// Registers the window: the form "TFormNFVenda" and the sale browse's "Nova" and "Alterar" handlers.
void InstalaNotaFiscalVenda();
// Registers "TFormEntregaFutura" for the window (its owner): the dialog made for the window's customer and
// invoice, with the quantities of the window's lines already counted as delivered.
void InstalaEntregaFuturaNFVenda();

// Places the billing section in the window and makes "&Finalizar" run the checks and the save: the billing
// follows the opening, the customer and the totals; a refused check focuses its control; a recorded invoice
// closes the window.
void LigaFaturamentoEGravacao(TFormNFVenda &form);

// When the invoices take payments in person at the integrated card terminal (NFE_TEF_INTEGRADO "S"), the
// card transactions a previous run left pending in the user's local file are confirmed or undone (no receipt
// printed here): the invoice's opening and TavilStore's start call it. False when the program must close
// (a transaction is pending and no client runs): it was asked to close as "Sair" does.
bool VerificaTEFPendenteNFVenda(platform::db::Connection &conexao);

} // namespace tavil::backoffice::sale
