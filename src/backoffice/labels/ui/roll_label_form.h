#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QSet>
#include <QVariantList>

#include "backoffice/labels/epl2/epl2_values.h"
#include "backoffice/labels/label_options.h"
#include "backoffice/labels/label_sources.h"
#include "backoffice/labels/label_templates.h"
#include "shared/routines/reports/label_model_files.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QThread;
class QWidget;

namespace tavil::platform::report {
class Report;
}

// "Etiquetas": roll labels for thermal label printers. The model panel, the layouts of the chosen model
// with their previews, the print options stored per model, the three product sources, and the print run
// of the model's table (written off the interface thread, then sent). Opened in the report-template
// modes (product or address labels) it shows the template page instead.
namespace tavil::backoffice::labels {

enum class TModoEtiquetas { Bobina, CustomizadaProduto, CustomizadaEnderecamento };

class TFormEtiquetasBobina : public shared::TFPadraoFormGeral
{
    Q_OBJECT
    // What the stock browse gives: its listed product identifiers in order and the current record's
    // position among them (0-based).
    Q_PROPERTY(QVariantList identificadores READ identificadoresVariant WRITE setIdentificadoresVariant)
    Q_PROPERTY(int registroAtual READ registroAtual WRITE setRegistroAtual)
    // The registry's openers: "Bobina", "CustomizadaProduto" or "CustomizadaEnderecamento" (with "idNFe"),
    // set before the form is shown.
    Q_PROPERTY(QString modo READ modoTexto WRITE setModoTexto)
    Q_PROPERTY(int idNFe READ idNFe WRITE setIdNFe)
public:
    explicit TFormEtiquetasBobina(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr,
                                  TModoEtiquetas modo = TModoEtiquetas::Bobina, int idNFe = 0);
    ~TFormEtiquetasBobina() override;

    // The two report-template modes.
    static TFormEtiquetasBobina *CreateCustomizedProduct(QWidget *dono,
                                                         platform::db::Connection *conexao = nullptr);
    static TFormEtiquetasBobina *CreateCustomizedAddressing(QWidget *dono, int idNFe,
                                                            platform::db::Connection *conexao = nullptr);

    QVariantList identificadoresVariant() const;
    void setIdentificadoresVariant(const QVariantList &ids);
    int registroAtual() const { return m_registroAtual; }
    void setRegistroAtual(int posicao) { m_registroAtual = posicao; }
    // Where the label files go (the local folder) and the settings files of the printer.
    QString pastaEtiquetas;
    QString arquivoIniLocal;

    // --- state ---
    QString sModelo_Imp;
    int iID_ETIBOB = 0;
    bool bLibera_Evento = true;
    TModoEtiquetas modo() const { return m_modo; }
    QString modoTexto() const;
    void setModoTexto(const QString &modo);
    int idNFe() const { return m_idNFe; }
    void setIdNFe(int id) { m_idNFe = id; }
    bool imprimindo() const { return m_imprimindo; }
    // The layout checked, or empty.
    QString layoutSelecionado() const;
    TFonteProdutos fonteSelecionada() const;
    // The report-template variables of the product mode (empty for the address mode).
    QMap<QString, QString> SetFastReportVariables() const;

    // --- controls ---
    QWidget *pnlmodelo;
    std::map<QString, QPushButton *> botoesModelo;
    QRadioButton *rdbargox, *rdbzebra; // hidden model markers, cleared when a run completes
    QTabWidget *PageControl1;
    QWidget *TabSheet2, *tsFastReport, *TabSheet1, *TabSheet4, *TabSheet3;
    QLabel *Label2;
    QButtonGroup *grupoLayouts;
    std::map<QString, QRadioButton *> radios; // by layout id
    std::map<QString, QWidget *> imagens;     // by layout id
    QRadioButton *RadioButtonEmEstoque, *RadioRelacionarProdutos, *RadioNFCompra;
    QRadioButton *RadioButton1ParaCada, *RadioButtonQtdEmEstoque;
    QSpinBox *SpinEdit1;
    QLabel *Label18;
    QCheckBox *CheckBoxPrazo;
    QLineEdit *EditParcelas, *EditJuro, *EditMargem, *edtRecuoSup;
    QLabel *lblSuperior;
    QGroupBox *GroupBoxOpcoesImpressao;
    QCheckBox *cckPreco, *chbxPrecoPromo, *cckReferencia, *chbxRef_barras, *chbxTamanhoDescricao,
        *chbxPresente, *CheckBoxRegistroAtual;
    QLineEdit *EditProcura, *EditNota;
    QTableWidget *DBGridProcura, *DBGridRelacionar, *DBGridNota, *DBGridProdutos;
    QPushButton *btnvoltar, *btnSobre, *bImprimirFast;
    // The template page: the list (standard models on silver) and its buttons.
    QTableWidget *DBGrid1;
    QPushButton *bExcluir, *bCopiar, *bRenomear;
    std::map<QString, QPushButton *> botoesImprimir; // by objectName
    QWidget *PanelBarra;
    QProgressBar *Barra;

    // --- handlers ---
    void FormShow() override;
    // The form keeps the sizes its steps give (298 x 478 on the model panel, 577 x 478 on the pages).
    void FormConstrainedResize() override;
    void FormKeyDown(QKeyEvent *event) override;
    void AtivaModoFastReport();
    void EscolheModelo(const QString &modelo);
    void btnvoltarClick();
    void btnSobreClick();
    void LayoutClick(const QString &id);
    void pGrava_Config();
    void pCarrega_Config_Salva(const QString &modelo);
    void CheckBoxPrazoClick();
    void cckReferenciaClick();
    void cckPrecoClick();
    void chbxTamanhoDescricaoClick();
    void EditParcelasExit();
    bool ValidaDecimal(QLineEdit *edit);
    void RadioButtonEmEstoqueClick();
    void RadioRelacionarProdutosClick();
    void RadioNFCompraClick();
    void EditProcuraExit();
    void RelacionaProduto();
    void RemoveRelacionado();
    void EditNotaExit();
    void cdsNotaAfterScroll();
    void HabilitaBotoesImpressao(bool habilitado);
    void btnCancelarClick();
    // The print button of a model with a table.
    void btnImprimirClick(const QString &modelo);
    // The template page (roll_label_templates.cpp): the list, positioned on a file when given, and the
    // actions on the selected template.
    void CarregaModelosFast(const QString &posicionar = QString());
    void bImprimirFastClick();
    void bExcluirClick();
    void bCopiarClick();
    void bRenomearClick();
    const std::vector<TModeloFast> &cdsFastFile() const { return m_modelosFast; }
    // The selected template's path, or empty.
    QString modeloFastSelecionado() const;
    // The product labels of the selected source, as the templates receive them.
    std::shared_ptr<platform::report::TableReportData> PreparaDadosEtiquetaFast() const;
    // The rename prompt (tests answer it).
    shared::PerguntaNomeModelo perguntaNome;
    // The report the templates are loaded into (the preview shows it).
    platform::report::Report *relatorioFast() const { return m_relatorio.get(); }

    // The rows of the sources, as the grids show them.
    const std::vector<TProdutoFonte> &cdsEstoque_Browse() const { return m_estoque; }
    const std::vector<TProdutoFonte> &cdsRelacionar() const { return m_relacionar; }
    const std::vector<TLoteEtiqueta> &cdsLotes() const { return m_lotes; }
    const std::vector<TProdutoFonte> &cdsProdutos() const { return m_produtosNota; }
    // The lot picker used when relating a lot-controlled product (tests answer it).
    std::function<std::optional<std::vector<TLoteProduto>>(int identificador)> escolheLotes;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void montaModelos();
    void montaLayouts();
    void montaOpcoes();
    void montaRelacionar();
    void montaNotas();
    void montaBotoes();
    void montaModelosFast();
    void mostraProcura();
    void mostraRelacionar();
    void mostraNotas();
    void mostraProdutosNota();
    void centraliza();
    void habilitaBotoesModelo(bool habilitado);
    bool validaPrecoPromocional();
    TOpcoesImpressao opcoesAtuais() const;
    void terminaImpressao(bool ok, const QString &mensagem);

    platform::db::Connection &m_conexao;
    TModoEtiquetas m_modo;
    int m_idNFe;
    QList<int> m_identificadores;
    int m_registroAtual = 0;
    bool m_estoqueCarregado = false;
    bool m_imprimindo = false;
    std::vector<TProdutoFonte> m_estoque;
    std::vector<TProdutoFonte> m_procura;
    std::vector<TProdutoFonte> m_relacionar;
    std::vector<TLoteEtiqueta> m_lotes;
    std::vector<TNotaCompra> m_notas;
    std::vector<TProdutoFonte> m_produtosNota;
    QThread *m_trabalho = nullptr;
    QSet<QPushButton *> m_disponiveis; // print buttons of models with a table
    bool m_fonteImprimivel = true;     // the chosen source has something to print (template mode)
    std::vector<TModeloFast> m_modelosFast;
    std::unique_ptr<platform::report::Report> m_relatorio;
};

// Installs the form in the form registry: "TFormEtiquetasBobina" (property "modo": "Bobina",
// "CustomizadaProduto" or "CustomizadaEnderecamento"; "idNFe" for the address labels).
void InstalaEtiquetasBobina();

} // namespace tavil::backoffice::labels
