#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/labels/label_sources.h"
#include "backoffice/labels/sheet_report.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

namespace tavil::backoffice::labels {

// "Etiquetas" on pre-cut sheets: the stock browse's listed products (property "identificadores"; for the
// customised labels also "camposPersonalizar", the field names of its grid's first five columns, empty for
// a hidden one, and "linhasPersonalizar", per listed row the texts of those columns and its stock as the
// sixth), related
// products found by a search, or the items of a purchase invoice, on one of the eleven sheet formats of
// TB_ETIQUETA, from a chosen row and column; "Imprimir" opens the preview (print, PDF).
class TFormEtiquetasPaginaFast : public QDialog
{
    Q_OBJECT
public:
    TFormEtiquetasPaginaFast(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QTabWidget *PageControl = nullptr;
    QComboBox *ComboBoxModelos = nullptr;
    QRadioButton *RadioButtonEmEstoque = nullptr, *RadioRelacionarProdutos = nullptr,
                 *RadioNFCompra = nullptr;
    QRadioButton *RadioButtonQtdEmEstoque = nullptr, *RadioButton1ParaCada = nullptr;
    QSpinBox *SpinEditQtd = nullptr;
    QCheckBox *CheckBoxPrazo = nullptr, *CheckBoxBarras = nullptr, *CheckBoxPreco = nullptr,
              *CheckBoxReferencia = nullptr, *chbxRef_barras = nullptr, *chbxPrecoPromo = nullptr,
              *chbxPersonalizar = nullptr, *chbxGarantia = nullptr;
    QLineEdit *EditParcelas = nullptr, *EditJuro = nullptr;
    QSpinBox *SpinEditLinha = nullptr, *SpinEditColuna = nullptr, *seCasasPreco = nullptr,
             *seCasasQtd = nullptr;
    QLineEdit *edtObs = nullptr;
    QSpinBox *SpinEditTamanho = nullptr;
    QComboBox *cbxAlinhamento = nullptr, *ColorBoxAdicional = nullptr;
    QLineEdit *EditProcura = nullptr, *EditNota = nullptr;
    QCheckBox *chbxCampo[5] = {}, *chbxCor[5] = {};
    QComboBox *ColorBoxCampo = nullptr;
    QTableWidget *DBGridProcura = nullptr, *DBGridRelacionar = nullptr, *DBGridNota = nullptr,
                 *DBGridProdutos = nullptr;
    QPushButton *btnAjustes = nullptr, *btnImprimir = nullptr, *btnCancelar = nullptr;

    void ComboBoxModelosChange();
    void escolheFonte();
    void mostraGarantia(); // "Imprimir nº da nota e código do fornecedor": invoices on the 65-label sheet
    void CheckBoxReferenciaClick();
    void EditProcuraExit();
    void adicionaProcurado(int linha);
    void EditNotaExit();
    void escolheNota(int linha);
    void btnAjustesClick();
    // The label records of the chosen source (blank positions first); false when a check stopped the print.
    bool MontaEtiquetasImpressao(std::vector<TEtiquetaFolha> *etiquetas);
    // Builds the chosen format's report; false when nothing is to be printed.
    bool montaRelatorio(platform::report::Report &relatorio);
    void btnImprimirClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override; // Enter in the search grid adds the row

private:
    QWidget *criaImpressao();
    QWidget *criaRelacionar();
    QWidget *criaNotas();
    QWidget *criaPersonalizar();
    void carregaCasasDecimais();
    void mostraRelacionar();
    void mostraNotas();
    TFonteFolha fonte() const;
    platform::db::Connection &m_conexao;
    std::vector<TProdutoFonte> m_procura, m_relacionar, m_produtosNota;
    std::vector<TNotaCompra> m_notas;
    int m_notaAtual = -1;
    bool m_mostrado = false;
    bool m_carregando = false;
};

void InstalaEtiquetasPagina();

} // namespace tavil::backoffice::labels
