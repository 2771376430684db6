#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariantMap>

#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/lines/confere_item.h"
#include "backoffice/documents/lines/item_values.h"
#include "backoffice/documents/lines/pesquisa_produto_linha.h"
#include "backoffice/documents/lines/tax_indicator.h"
#include "backoffice/documents/lines/wholesale.h"
#include "platform/dataset/client_dataset.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QAction;
class QMenu;
class QPushButton;
class QToolButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::ui {
class DBGrid;
}
namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::shared {
class TProdutoLocais;
}
namespace tavil::backoffice {
using shared::TProdutoLocais;
}

namespace tavil::backoffice::items {

class IHospedeItem;
class TAbaCompraCadItem;
class TAbaControlesCadItem;
class TAbaDesoneracaoCadItem;
class TAbaLocaisCadItem;
class TAbaLoteCadItem;
class TAbaObservacaoCadItem;
class TAbaPlanoContasCadItem;
class TAbaSeriaisCadItem;
class TAbaSTCadItem;
class TDMComposicao;
class TImpostosManuaisCadItem;
class TFComposicao;
struct TComboVeiculo;

// "Lançamento de produto/serviço": one line of a sale (Tag 10) or purchase (Tag 20) invoice, entered or
// changed on the caller's current line; nothing is written to the database.
class TFormCadItem : public QDialog
{
    Q_OBJECT
public:
    TFormCadItem(QWidget *parent, platform::db::Connection &conexao, IHospedeItem &hospede,
                 TDMComposicao *composicao = nullptr);
    ~TFormCadItem() override;

    // What the caller sets before showing.
    int Tag = kModoVenda;
    QString scfop_ultimo, scliente_uf, semitente_uf, sAlteracao, sIND_IE_DEST_Item;
    int wcliente_id_tipo = 0;
    int iItem_Agrupar = 0;
    int iFinComplemento = 0; // 2: a price complement (the manual box also takes the FCP)
    bool bClienteAtacado = false, bComplemento = false, bAjusteCompra = false, bDevSemVinculo = false;
    // A changed line of a return of which part was returned before: its lots no longer drive its quantity
    // and a whole-return line's lots may be chosen again.
    bool bTotalRestante = false;
    bool usaInfoNaoContribuinte = false, BloqueiaDescontoPromocao = false, PreFaturaCadItem = false;
    // Sale: the product's complementary information goes into an empty line observation.
    bool AtribuirInfComplementar = false;
    // Purchase: the freight to enter as a line of its own (0: none).
    Currency ValorItemFrete;
    TModoPesquisa modoPesquisa = TModoPesquisa::ComecandoCom;

    // The tax-indicator chooser (the tax registration's dialog, set by the invoice form): given the line's
    // indicator (0 none) it answers the chosen row of V_INDICADORES_TRIBUTACAO, or nothing when cancelled
    // or when the line already had one (then it is only shown). Unset: the button is hidden.
    std::function<std::optional<QVariantMap>(int idTributacao)> EscolheIndicadorTributacao;
    // Today's date for the lots: a manufacture date after it and an expiry before it are refused, and the
    // lots offered to a sale line are those valid on it.
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };
    // Runs the similar-products picker modally (exec; tests answer it).
    std::function<int(QDialog &)> ExecutaSimilares;
    // Runs the composition dialog modally (exec; tests answer it).
    std::function<int(TFComposicao &)> ExecutaComposicao;
    // The product registration run modally on a product (ID_ESTOQUE; 0: a new one), set by the invoice
    // form with the product form (the editor does not link the products' UI): the product's ID_ESTOQUE
    // when confirmed, 0 when cancelled. Unset: the shortcuts are hidden.
    std::function<int(int idEstoque)> AbreCadastroProduto;
    // The units' registration with its conversion factors focused (purchase, "Abrir Fatores de
    // Conversão"): the unit it reports as new, or empty. Unset: the button is hidden.
    std::function<QString()> AbreCadastroUnidades;
    // The input box of a new purchase serial ("Inclusão de serial para o produto"); nothing: cancelled.
    std::function<std::optional<QString>()> PerguntaNovoSerial;

    // The editor's working copies and the search result.
    platform::dataset::ClientDataSet cdsEstoque, CDSEST_SERIAL, CDSLOTE, cdsLoteVenda, CDSCFOP_SIS;

    // Handlers (also driven by tests).
    void FormShow();
    void EditProdutoKeyPress(int key);
    // The product list's current row chosen (Enter, double-click, or a click then OK): the same step as a
    // typed code or description that names one product.
    void EscolheProdutoDaLista();
    // `peloEdit`: the user left the quantity edit itself (not the lots' or serials' check of the quantity),
    // which alone lets the price table follow the new quantity.
    void KvDBEditQuantidadeExit(bool peloEdit = true);
    // Answers whether the typed unit price was taken (a refused one keeps the focus).
    bool KvDBEditUnitarioExit();
    void KvDBEditTotalItemChange();
    void BitBtnGravarClick();
    // Enter on a taken unit price: a sale line is accepted; a purchase line goes on to its tax tab.
    void EnterNoUnitario();
    void FormKeyDown(int key);
    // The search result moved: the hint "Ver produtos similares - F6" for a product with similar ones.
    void dsEstoqueDataChange();
    // The hint clicked (or F6 while it shows): the similar-products picker of the current product; the
    // chosen one's description goes to the product edit, for the user to confirm with Enter.
    void LabelSimilaresClick();
    // Leaving the product panel for another control of the editor with a product typed but not taken.
    void PanelProdutoExit();
    void btnIndicadorTribClick();
    // The discount typed as an amount or "-p" percent; false when refused (the edit keeps the focus).
    bool KvDBEditDescExit();
    // The price table of the invoice on the line (sale mode, a table chosen, quantity above 0, a nature
    // that applies tables); true when it changed the line (with `testar`: would change it).
    bool AplicaTabelaPrecoItem(bool testar);
    // "Composição": the composition dialog of the line (a single composition that may not change gives its
    // message); a new line's choice is dropped when the dialog is cancelled.
    void btnComposicaoClick();
    // The typed quantity: above 999.999.999 refused; a change drops a new line's open composition.
    void KvDBEditQuantidadeChange();
    // A changed line whose composition was confirmed keeps its quantity (read-only).
    void BloqueiaQtdComposicaoConfirmada(bool mostraMensagem);
    // "Alterar cadastro do produto" and "Incluir produto no cadastro" (Insert): the product registration
    // from the editor, for an employee with full rights in the product module.
    void spdbtnAlterarClick();
    void Novo1Click();
    void btnUni_medidaIncluirClick();
    // "Declaração de Importação" (tab "DI" of a purchase line with an import CFOP): the host's form.
    void BitBtnDeclaracaoImportacaoClick();
    // The CFOP combo entered and left: the line takes the chosen CFOP; a serial-controlled sale line with
    // checked serials keeps the stock movement it had; the import fields; OK only when the line's stock
    // movement fits the invoice's main CFOP.
    void dblCFOPEnter();
    void dblCFOPExit();
    // The purchase unit left: the quantity's label shows the quantity entering stock.
    void dblUni_medidaExit();

    QTabWidget *PageControl1 = nullptr;
    // The tab "Lote" (aba_lote_cad_item.cpp): the sale line's lots to take from, the purchase line's lots.
    TAbaLoteCadItem *lote = nullptr;
    // The tab "Locais" (aba_locais_cad_item.cpp): the stock places the line moves.
    TAbaLocaisCadItem *locais = nullptr;
    // The tab "Controles Especiais" (aba_controles_cad_item.cpp): the vehicle and the weapon of the line.
    TAbaControlesCadItem *controles = nullptr;
    // The tab "Seriais" (aba_seriais_cad_item.cpp): the serials the line takes or enters.
    TAbaSeriaisCadItem *seriais = nullptr;
    // The manual taxes of a sale line (impostos_manuais_cad_item.cpp) on the tab "Venda".
    TImpostosManuaisCadItem *impostosManuais = nullptr;
    // The tab "Compra" (aba_compra_cad_item.cpp): a purchase line's taxes.
    TAbaCompraCadItem *compra = nullptr;
    // The tab "ST" (aba_st_cad_item.cpp): the line's ICMS-ST.
    TAbaSTCadItem *st = nullptr;
    // The tab "Obs." (aba_observacao_cad_item.cpp): the line's observation.
    TAbaObservacaoCadItem *observacao = nullptr;
    // The tabs "Desoneração" and "Plano de Contas" (aba_desoneracao_cad_item.cpp,
    // aba_plano_contas_cad_item.cpp).
    TAbaDesoneracaoCadItem *desoneracao = nullptr;
    TAbaPlanoContasCadItem *planoContas = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    friend class TAbaCompraCadItem;
    friend class TAbaControlesCadItem;
    friend class TAbaDesoneracaoCadItem;
    friend class TAbaLocaisCadItem;
    friend class TAbaLoteCadItem;
    friend class TAbaObservacaoCadItem;
    friend class TAbaPlanoContasCadItem;
    friend class TAbaSeriaisCadItem;
    friend class TAbaSTCadItem;
    friend class TImpostosManuaisCadItem;

    void MontaTela();
    // The tabs, one builder each, in their order.
    void MontaAbaSeriais();
    void MontaAbaST();
    void MontaAbaVenda();
    void MontaAbaDI();
    void MontaAbaCompra();
    void MontaAbaDesoneracao();
    void MontaAbaObservacao();
    void MontaAbaExportacao();
    void MontaAbaLote();
    void MontaAbaControles();
    void MontaAbaPlanoContas();
    void MontaAbaLocais();
    // An edit bound to a line column: shown by MostraLinha, written when left; numbers go through
    // `confere` (false: refused, the column is 0 and the edit keeps the focus).
    struct TCampoLigado
    {
        QLineEdit *edit;
        QString campo;
        int casas; // -1: text
    };
    std::vector<TCampoLigado> m_ligados;
    QLineEdit *Liga(QWidget *pai, const char *nome, const char *campo, int casas, int tamanho = 18);
    QComboBox *LigaCombo(QWidget *pai, const char *nome, const char *campo, const QStringList &itens);
    std::vector<std::pair<QComboBox *, QString>> m_combosLigados;
    bool ConfereValor(QLineEdit *edit, const QString &campo);
    void MostraLigados();
    void TravaPreFatura();
    // The Enter key of the tax, export and manual-value edits, and of the tax combo boxes.
    void LigaEnter();
    // Where Enter in a combo box goes (nothing: the next control in tab order).
    std::vector<std::pair<QComboBox *, std::function<QWidget *()>>> m_enterCombos;
    void AplicaRegrasCFOP();
    QString scfop_anterior, scfop_movimento;
    bool bdesconto_perguntou = false;
    void AplicaProduto(bool novaLinha);
    void CarregaCFOPs();
    void MostraLinha();
    bool CalculaTotal();
    Currency PrecoRef() const;
    Currency CustoTransferencia() const;
    bool AplicaCustoTransferencia();
    // A new sale line's product already on the invoice: true when the user chose to change the earlier line
    // (the new line is dropped and the editor closes with iItem_Agrupar naming the product).
    bool PerguntaItemJaLancado();
    QString CampoProduto(const char *nome) const;
    Currency MoedaProduto(const char *nome) const;
    void AtualizaTotalNota();
    void MostraAbas();
    void FiltraLotesDaLinha();
    void CarregaLotesVendaDaLinha();
    // What the compositions read of the invoice while the editor is open: its live lines (number, product,
    // quantity) and every line's sale lots (lot, line, what the save still takes from it).
    std::vector<TDMComposicao::TLinhaNota> LinhasDaNota() const;
    std::vector<TLoteComposicao> LotesDasLinhas() const;
    void RecarregaLotesVenda();
    void AtribuirPrecoAtacado_Venda();
    void AplicaAtacadoOutrasLinhas();
    TContextoTributacao ContextoTributacao() const;
    // A refusal of the OK sequence (ConfereItem): its message, then its tab and control; false when none.
    bool MostraRecusa(const std::optional<TRecusaItem> &recusa);
    QWidget *ControleDaRecusa(const QString &nome) const;
    bool ValidaCompra();
    void GravaCompra();

    struct TAtacadoPendente
    {
        int numItem = 0;
        TLinhaAtacado linha;
        Currency razaoDesconto; // the line's discount over its gross value before the wholesale price
    };
    // A group line given its wholesale price (the current line of Linhas()): the invoice's price table
    // follows, a unit-price table applied again, a discount table keeping the discount's share of the value.
    void TabelaPrecoNaLinhaAtacado(Currency razaoDesconto);
    // The quantity typed changed: the invoice's price table follows it (run on leaving the quantity).
    void TabelaPrecoNaNovaQuantidade();
    std::vector<TAtacadoPendente> m_atacadoPendente;
    bool bAtacado = false;

    platform::db::Connection &m_conexao;
    IHospedeItem &m_hospede;
    TDMComposicao *m_composicao;
    bool bkit = false;
    std::optional<TKitEncontrado> m_kit;
    bool bTerminou_OnShow = false;
    bool m_mostrado = false;
    bool m_saindoPainel = false;
    // The unit price was left with Enter (its leaving then goes on as described in EnterNoUnitario).
    bool m_enterNoUnitario = false;
    // The search text whose products the list shows (Enter on it again picks the current row).
    QString m_textoListado;
    bool m_mostrandoLinha = false;
    Currency cQtd_Ant, cvlrUnitBalanca;
    // The quantity when the quantity edit was entered: a purchase IPI typed as a value follows it.
    Currency cqtd_anterior_ipi;
    // The line's quantity when the editor opened, and whether the sale lots then carried all of it (the
    // lots typed afterwards drive the line's quantity).
    Currency cQtd_AbreTela;
    bool bSomarLoteAut = true;

    std::unique_ptr<platform::dataset::DataSource> dsEstoque;
    QWidget *PanelProduto = nullptr;
    QLineEdit *EditProduto = nullptr;
    platform::ui::DBGrid *DBGridProdutos = nullptr;
    // "Forma de pesquisa": the search modes, the one checked is `modoPesquisa`; "Novo..." registers a
    // product.
    QToolButton *SpeedButtonProcuraProduto = nullptr;
    QMenu *PopupMenuPesquisaProduto = nullptr;
    QAction *PesquisarCampoInteiro = nullptr, *PesquisarComecandoCom = nullptr, *PesquisarContendo = nullptr;
    void MarcaModoPesquisa();
    QLineEdit *KvDBEditQuantidade = nullptr, *KvDBEditUnitario = nullptr, *KvDBEditTotalItem = nullptr,
              *KvDBEditDesc = nullptr;
    QComboBox *dblCFOP = nullptr, *dblCST = nullptr, *dblCSOSN = nullptr, *cbUnidade = nullptr;
    QFormLayout *FormCampos = nullptr;
    QLabel *LabelUnidade = nullptr;
    QLabel *LabelQuantidade = nullptr, *LabelTotal = nullptr, *lblAtacadoQtd = nullptr,
           *LabelEmbalagem = nullptr, *lblSimilares = nullptr, *lblPrecoVenda = nullptr;
    QPushButton *BitBtnGravar = nullptr, *btnComposicao = nullptr, *btnIndicadorTrib = nullptr;
    // Leaves the line as it was (as Esc does).
    QPushButton *BitBtnCancelar = nullptr;
    QLineEdit *dbedtFCI = nullptr;
    bool eventFilter(QObject *obj, QEvent *event) override;
    QWidget *tsSeriais = nullptr, *tsST = nullptr, *tsPedidoCompra = nullptr, *tsDI = nullptr,
            *tsNFCompra = nullptr, *tsDesoneracao = nullptr, *tsObservacao = nullptr,
            *tsNFVExportacao = nullptr, *tsLote = nullptr, *tbControles = nullptr, *tsPlanoContas = nullptr,
            *tbLocais = nullptr;
    // ST: the ICMS substitute (sale) and the retained ST (purchase)
    QLineEdit *dbedtPOR_PIS = nullptr, *dbedtPOR_COFINS = nullptr, *dbedtPOR_FCP = nullptr;
    QPushButton *BitBtnDeclaracaoImportacao = nullptr, *spdbtnAlterar = nullptr, *spdbtnIncluir = nullptr;
    bool PermiteCadastroProduto();
    QPushButton *btnUni_medidaIncluir = nullptr;
    void CarregaUnidades();
    std::unique_ptr<TFComposicao> m_dlgComposicao;
    void CriaDialogoComposicao();
    // The line's composition dialog over the compositions' list as it stands.
    void NovoDialogoComposicao();
    // the invoice's bill
    QCheckBox *chbxIncluirFatura = nullptr;
};

} // namespace tavil::backoffice::items
