#pragma once

#include <memory>

#include <QDialog>

#include "backoffice/reports/stock/inventory_report.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Inventário": the three-page wizard of the inventory register (book number; cost basis, generation mode
// and base date or year; output, order, split and e-mail), and the list of the negative stock.
class TformRelInventarioFast : public QDialog
{
    Q_OBJECT
public:
    explicit TformRelInventarioFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TformRelInventarioFast() override;

    QStackedWidget *pcPrincipal;
    QWidget *tsAssistente, *tsTipoCalculo, *tsImpressao;
    QLineEdit *edtNumLivro;
    QRadioButton *rdbUltimaCompra, *rdbCustoMedio, *rdbPrecoVenda;
    QComboBox *ComboBoxGeracao;
    QLabel *lblDataBase;
    QDateEdit *dtpDataBase;
    QComboBox *cbxYear;
    QRadioButton *cbImprimir, *cbPDF, *cbCSV;
    QLabel *lblSeparador;
    QLineEdit *edSeparador;
    QRadioButton *rdbPorDescricao, *rdbPorCodigo;
    QCheckBox *rbCST, *rbTipoProduto;
    QGroupBox *gbEmail;
    QCheckBox *cbEnviarEmail;
    QLineEdit *edtEmail;
    QPushButton *btnVoltar, *btnAvancar;
    QLabel *labelEstoqueNegativo, *labelEstoqueNegativoRel;

    TOpcoesInventario Opcoes() const;
    // The full name of the file written by the last generation (empty when none).
    QString ArquivoGerado() const { return m_arquivo; }

    void FormShow();
    bool FormKeyPress(QKeyEvent *event);
    void btnAvancarClick();
    void btnVoltarClick();
    void ComboBoxGeracaoClick();
    void AplicaRegrasSaida(); // cbImprimirClick, cbPDFClick, cbCSVClick
    void cbEnviarEmailClick();
    void labelEstoqueNegativoRelClick();
    // Produces the outputs; false when a check stopped it (the form stays on page 3).
    bool ImprimeRelatorio();

protected:
    // The outputs that leave the program (tests replace them): the printer, the preview of the negative
    // stock and the desktop's opener of the written file.
    virtual void ImprimeNaImpressora(platform::report::Report &relatorio);
    virtual void MostraPrevia(platform::report::Report &relatorio);
    virtual void AbreArquivoGerado(const QString &arquivo);
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void montaPagina1();
    void montaPagina2();
    void montaPagina3();
    void gravaEmail();
    QString geraSaidas(const TOpcoesInventario &o,
                       const std::shared_ptr<platform::report::TableReportData> &linhas);
    TCabecalhoInventario cabecalho(const TOpcoesInventario &o);

    platform::db::Connection *m_conexao;
    QString m_arquivo;
    bool m_mostrado = false;
};

} // namespace tavil::backoffice
