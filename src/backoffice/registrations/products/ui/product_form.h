#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QDialog>

#include "backoffice/registrations/products/product_checks.h"
#include "backoffice/registrations/products/product_form_fields.h"
#include "backoffice/registrations/products/product_photos.h"
#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/product_writer.h"
#include "backoffice/registrations/products/ui/product_form_extensions.h"
#include "backoffice/registrations/products/ui/product_form_tab.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tavil::fiscal {
class TFscGTIN;
}

namespace tavil::shared {
class TProdutoLocais;
}
namespace tavil::backoffice {

using shared::TProdutoLocais;
class TAbaLocaisProduto;
class TAbaSimilaresProduto;
class TAbaFotosProduto;
class TAbaEmbalagensProduto;
class TAbaGradeProduto;
class TAbaLotesProduto;
class TAbaSeriaisProduto;
class TAbaTributosProduto;

// The product form: shows one TCadastroProduto, writes the controls back into it and hands the save to the
// checks and the writer. Opened with the product key (0 for a new product); modal result 1 means saved by
// OK; `alterouProduto` tells the caller that OK was pressed.
class TFormCadEstoque : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCadEstoque(platform::db::Connection &conexao, int idEstoque, QWidget *parent = nullptr);

    // The browse window's product list for "Anterior"/"Próximo": the key before or after the given one
    // (0 when there is none).
    std::function<int(int idEstoque, bool proximo)> navegacao;
    // The rights of the logged-in employee in modules 50 and 56.
    QString permissoesEstoque = QStringLiteral("11100000");
    QString permissoesCusto = QStringLiteral("11100000");

    const TCadastroProduto &cadastro() const { return m_cadastro; }
    TCadastroProduto &cadastro() { return m_cadastro; }
    bool alterouProduto() const { return m_alterouProduto; }
    bool somenteConsulta() const { return m_somenteConsulta; }
    QTabWidget *paginas() const { return PageControlEstoque; }

    // The controls show the record again (after a load or a clone).
    void mostraCadastro();
    // The save of OK, "Anterior" and "Próximo".
    bool BitBtnOKClick(OrigemGravacao origem = OrigemGravacao::Ok);
    void Clonar();

    // "Lotes" and "Seriais": the tabs of the current identifier's batches and serials.
    TAbaLotesProduto *abaLotes = nullptr;
    TAbaSeriaisProduto *abaSeriais = nullptr;
    // "Produtos Similares": the tab of the current identifier's similar products.
    TAbaSimilaresProduto *abaSimilares = nullptr;
    // "Fotos": the tab of the current identifier's photos.
    TAbaFotosProduto *abaFotos = nullptr;

    // The NCM and CEST tools of the codes.
    void KvDBEditNCMExit();
    void BitBtnValidaNCMClick();
    void btnCESTClick();
    // "Embalagens": the tab of the current identifier's packages (the dialog's row is kept on the record and
    // stored by the save).
    TAbaEmbalagensProduto *abaEmbalagens = nullptr;

    // "Grade": the tab of the grid items and their editing panel.
    TAbaGradeProduto *abaGrade = nullptr;
    // Leaving either quantity edit (the first tab's or the grid panel's): empty is 0; out of range refused,
    // cleared, the first tab's edit focused.
    bool KvDBEditQuantidadeExit(QLineEdit *edit);
    // The grid/serial choice as the radio group shows it ("N", "S" or "G").
    QString gradeSerieEscolhida() const;
    // A change of the grid/serial choice: "Grade" is refused while a tab holds sizes for the product.
    void DBRadioGroupSerialGradeChange();

    // The layout by item type, and the item-type combo's exit (the goods/service rule of a stored product).
    void AjustaTelaPorTipoItem();
    void dblEST_TIPO_ITEM_SISExit();

    // "Tributos Adicionais": the tab of the rates, the tax indicator, PIS/COFINS, ANP and benefit codes, the
    // manufacturer and the chart of accounts.
    TAbaTributosProduto *abaTributos = nullptr;

    // The CST NFe check with the base warning (a CST typed gives the goods' origin its first digit).
    void dblCSTExit();

    // The CST CF-e check (with the base warning against the CF-e rate), the MVA per state, the reference
    // unit and the GTIN look-up.
    void dblCSTCFeExit();
    void spbMVAClick();
    void BitBtn2Click();
    void btnConsultaGTINClick();
    // Finishes the GTIN component's set-up after the settings (another address or certificate chain).
    std::function<void(fiscal::TFscGTIN &)> ajusteGTIN;
    // A service's "*Custo:" (with the parameter of the rental module only).
    QLineEdit *KvDBEditCustoServico = nullptr;
    QLabel *lblCustoServico = nullptr;
    QLineEdit *KvDBEditMVA = nullptr, *KvDBEditCodNBS = nullptr, *KvDBEditCNAE = nullptr,
              *KvDBEditCSTServico = nullptr;
    // The goods' origin, asked in both regimes; it is the first digit of the CST NFe.
    QComboBox *dblOrigem = nullptr;
    QComboBox *dblCSTCFe = nullptr, *dblCSOSN = nullptr, *dblCSOSNCFe = nullptr, *DBComboBoxCST_IPI = nullptr,
              *dblCodLST = nullptr;
    // IPI: the mode ("Percentual (%)" / "Valor (R$)"), its value and the legal framework code (CENQ).
    QComboBox *cbIPI = nullptr, *dblCENQ = nullptr;
    QLineEdit *KvDBEditIPI = nullptr;
    QLabel *lblIPI = nullptr;
    void cbIPIChange();

    // The first tab's remaining fields: group and subgroup with their registrations, the unit shortcut,
    // reference, preferred supplier (Delete clears it), "Ativo", the specific control with the medicine
    // data, notes, CFOP and the dismantling quantity; the wholesale group and the weekday times.
    QComboBox *dblGrupo = nullptr, *dblSubGrupo = nullptr, *dblFornec_preferencial = nullptr,
              *rgControleEsp = nullptr, *dblCFOP = nullptr, *rgTP_PRC_ATACADO = nullptr;
    QLineEdit *KvDBEditReferencia = nullptr, *KvDBEditCodAnvisa = nullptr, *KvDBEditMotivoIsencao = nullptr,
              *KvDBEditPMC = nullptr, *KvDBEditPRC_ATACADO = nullptr, *KvDBEditQTD_ATACADO = nullptr,
              *KvDBEditMARGEM_LB_ATAC = nullptr, *edtQtdDesmontar = nullptr;
    std::array<QLineEdit *, 7> meHoraInicio{}, meHoraFim{};
    QCheckBox *DBCheckBoxStatus = nullptr;
    QPlainTextEdit *DBRichEditObservacao = nullptr;
    QPlainTextEdit *DBRichEditInfComplementar = nullptr;
    QPushButton *btnsubgrupo = nullptr, *BitBtnHistorico = nullptr, *btnFuncoesIMendes = nullptr;
    QWidget *pnlQtdDesmontar = nullptr, *gbMedicamento = nullptr;
    // The codes: "RF" gives the reference of the identifier (a new product is saved first, after a
    // question), the weighed-product button the bar code of a "KG"/"KU" product without one; leaving the
    // reference warns when another product uses it.
    QPushButton *btnGerarCodReferencia = nullptr, *btnCodigoBarrasProdutoPesado = nullptr;
    void AjustaBotaoReferencia();
    void btnGerarCodReferenciaClick();
    void btnCodigoBarrasProdutoPesadoClick();
    void DBEditReferenciaExit();
    // A group change reads its subgroups; the registrations' buttons open them and then choose a row they
    // created (`recarregaGrupos`/`recarregaSubGrupos` with the count before; `escolheUnidadeNova`).
    void DSEST_GRUPODataChange();
    void BitBtnGrupoIncluirClick();
    void recarregaGrupos(int quantidadeAntes);
    void btnsubgrupoClick();
    void recarregaSubGrupos(int quantidadeAntes);
    void btnUni_medidaIncluirClick();
    void escolheUnidadeNova(const QString &unidade);
    // Unticking "Ativo" of a grid product that was active asks before every grid item goes inactive.
    void DBCheckBoxStatusClick();
    void rgControleEspClick();
    void chbxDiasSemanaClick();
    // Leaving a weekday time: unfilled positions become 0; not a time: "Horário inválido!".
    bool ValidaHorario(QLineEdit *edit);
    void KvDBEditMARGEM_LB_ATACExit();
    // "Histórico": the item movement report of the current identifier over the browse's list.
    void BitBtnHistoricoClick();
    std::function<QList<int>()> identificadoresDaLista;
    // "Funções Cad. Inteligente": the tax-rule service's functions, then the form closes.
    void btnFuncoesIMendesClick();

    // "Locais": the tab of the current identifier's locations; CarregaLocais reads them again, with the
    // "Qtd. Reserva:" of the first tab.
    TAbaLocaisProduto *abaLocais = nullptr;
    QLabel *lblQtdReserva = nullptr;
    QPushButton *btnDetalhesReserva = nullptr;
    void CarregaLocais();
    // "Qtd. Reserva:": the documents that reserve the current identifier.
    void btnDetalhesReservaClick();

    // Closing without a save asks the tabs whose rows would be lost (No keeps the form open).
    void done(int resultado) override;

protected:
    // The form's keys over every control of the window.
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Enter left over by a control never presses a button of the window.
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void instalaTeclas();
    ControleTecla tipoControle(QWidget *w) const;
    void montaCamposCadastro(QFormLayout *f, QWidget *pai);
    void montaAbaLocais();
    void montaAbaGrade();
    void montaAtacado(QFormLayout *f, QWidget *pai);
    void mostraCamposCadastro();
    void leCamposCadastro();
    void ajustaCamposCadastro(bool servico);
    void preencheLista(QComboBox *combo, const std::vector<TCodigoDescricao> &lista, int escolhido);
    // The unit list: active units of factor 1 and the product's own unit.
    void recarregaUnidades(const QString &escolhida);
    void montaCamposExtras(QFormLayout *cadastro, QWidget *paiCadastro);
    void mostraCamposExtras();
    void leCamposExtras();
    void ajustaCamposExtras(bool servico);
    QWidget *pnlServico = nullptr;
    int m_linhaMva = -1;
    // The reference quantity and unit of each stored identifier as loaded (the reference-unit dialog's
    // Cancel puts them back). Kept, with the whole record, after each load and save.
    std::map<int, std::pair<Currency, QString>> m_referenciaCarregada;
    void guardaReferenciaCarregada();
    void montaTela();
    // What the tabs ask of the form: the read-only rights, the controls into the record, the record shown.
    TLigacoesAbaProduto ligacoesAba();
    void montaAbasComplementares();
    void mostraAbasComplementares();
    void leTela();
    void aplicaPermissoes();
    QWidget *controle(const QString &nome) const;
    // The range check of a typed amount: refused, the field is cleared and keeps the focus.
    bool confereFaixa(QLineEdit *edit, const QString &nome);
    void KvDBEditLucroBrutoExit();

    platform::db::Connection &m_conexao;
    TCadastroProduto m_cadastro;
    std::vector<std::unique_ptr<TExtensaoFormProduto>> m_extensoes;
    TParametrosProduto m_parametros;
    bool m_alterouProduto = false;
    bool m_somenteConsulta = false;
    // The record as loaded or last saved (the audit of the tax fields changed after a tax-rule query).
    TCadastroProduto m_comoCarregado;
    QFormLayout *m_formCadastro = nullptr;
    // The tax-rule service's panel (shows the state of the goods row on screen).
    QWidget *m_painelIMendes = nullptr;
    int m_linhaNcm = -1;
    QWidget *m_linhaCustoCompra = nullptr;

    QTabWidget *PageControlEstoque = nullptr;
    QLineEdit *KvDBEditDescricao = nullptr, *KvDBEditPreco = nullptr, *KvDBEditCustoCompra = nullptr,
              *KvDBEditQuantidade = nullptr, *KvDBEditNCM = nullptr, *KvDBEditCodBarras = nullptr,
              *KvDBEditComissao = nullptr, *dbedtPRC_PROMOCIONAL = nullptr, *dblCST = nullptr,
              *KvDBEditCustoMedio = nullptr, *KvDBEditLucroBruto = nullptr, *KvDBEditCEST = nullptr;
    QComboBox *dblEST_TIPO_ITEM_SIS = nullptr, *dblUni_Medida = nullptr, *rgGradeSerie = nullptr;
    QCheckBox *chbxPeriodo = nullptr, *chbxDiasSemana = nullptr;
    std::array<QCheckBox *, 7> chbxDias{};
    QDateEdit *dtpDataInicio = nullptr, *dtpDataFim = nullptr;
    QPushButton *BitBtnOK = nullptr, *BitBtnCancelar = nullptr, *BitBtnAnterior = nullptr,
                *BitBtnProximo = nullptr, *btnClonar = nullptr;
};

} // namespace tavil::backoffice
