#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

namespace tavil::backoffice::labels {

// "Etiquetas" for mailing: the customer browse's listed customers (property "identificadores") on one of the
// five mailing sheets, with the PostNet bars of the CEP; "&Imprimir" opens the preview (print, PDF).
class TFormEtiquetaMalaDireta : public QDialog
{
    Q_OBJECT
public:
    TFormEtiquetaMalaDireta(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QComboBox *ComboBoxModelos = nullptr, *cbxAlinhamento = nullptr, *ColorBoxAdicional = nullptr;
    QSpinBox *SpinEditQtd = nullptr, *SpinEditLinha = nullptr, *SpinEditColuna = nullptr,
             *SpinEditTamanho = nullptr;
    QCheckBox *chbxA = nullptr, *chbxFantasia = nullptr, *chbxEndCobranca = nullptr;
    QLineEdit *edtObs = nullptr;
    QPushButton *btnImprimir = nullptr, *btnAjustes = nullptr, *btnCancelar = nullptr;

    void ComboBoxModelosChange();
    // Builds the chosen model's report after the warnings; false when nothing is to be printed.
    bool montaRelatorio(platform::report::Report &relatorio);
    void btnImprimirClick();
    void btnAjustesClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    platform::db::Connection &m_conexao;
    bool m_mostrado = false;
};

void InstalaEtiquetasMalaDireta();

} // namespace tavil::backoffice::labels
