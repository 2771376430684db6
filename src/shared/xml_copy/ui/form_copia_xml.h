#pragma once

#include <functional>

#include <QDialog>

#include "shared/xml_copy/copia_xml.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

class PreVisualizacaoTeclas;

// "Copiar XMLs": chooses the kinds (NF-e, NFC-e, CF-e SAT, CT-e), the series, a period or a number range,
// zip or folders and the e-mail, asks where to save the summary and runs the copy (TCopiaXml) under the
// wait popup. Esc closes, F3 runs "Salvar", Enter moves to the next field ("Salvar" when on it).
// "Cópia de arquivos finalizada" is said only when the copy completed; an error is said with its cause.
class TfrmCopiaXml : public QDialog
{
public:
    explicit TfrmCopiaXml(platform::db::Connection &conexao, QWidget *parent = nullptr);

    // Set by the opener before showing: "NFe", "NFCe", "Sat" or "CTe" (the box ticked at start).
    QString sModelo;
    // The save dialog (starting folder, file name; the chosen file, empty when cancelled). Default: the
    // desktop's save dialog for "Arquivo Texto" (*.txt).
    std::function<QString(QWidget *pai, const QString &pasta, const QString &nome)> EscolheArquivo;

    void chkNFeClick();
    void btnSalvarClick();
    // The options the controls hold now (the summary file excepted).
    TOpcoesCopiaXml Opcoes() const;

    QLabel *lblExplicacao;
    QGroupBox *gbModelo, *gbPeriodo;
    QCheckBox *chkNFe, *chkNFCe, *chkSat, *chkCTe;
    QLabel *lblSerie;
    QComboBox *cbSerie;
    QRadioButton *rbPeriodo, *rbNumero;
    QWidget *pnlPeriodo, *pnlNumero;
    QDateEdit *dtpInicial, *dtpFinal;
    QLineEdit *edtDeNum, *edtAteNum;
    QCheckBox *chkDataAutorizacao, *chkCompactar, *chkEmail;
    QPushButton *btnSalvar, *btnSair;

protected:
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;

private:
    void FormShow();
    void CarregaSeries();
    void rbPeriodoClick();
    void chkCompactarClick();
    bool FormKeyDown(QKeyEvent *evento);

    platform::db::Connection &m_conexao;
    PreVisualizacaoTeclas *m_teclas;
    bool m_mostrado = false;
};

} // namespace tavil::shared
