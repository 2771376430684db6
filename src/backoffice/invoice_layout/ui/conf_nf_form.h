#pragma once

#include <vector>

#include <QDialog>
#include <QPointer>

#include "backoffice/invoice_layout/invoice_layout.h"
#include "backoffice/invoice_layout/ui/layout_preview.h"
#include "platform/dataset/client_dataset.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice {


// "Configuração de impressão de Nota Fiscal Matricial": the layout rows of one invoice series, its line
// spacing, page length and items per page, new elements (fixed text, pitch switches), new series, the
// extra receivables K to T and the ruler page. Every change is written when its control is left or its
// sheet confirmed; the preview window beside it is redrawn after each one.
class TFormConfNF : public QDialog
{
    Q_OBJECT
public:
    explicit TFormConfNF(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TFormConfNF() override;

    QWidget *PanelTopo;
    QComboBox *DBLookupComboBoxSerieModelo, *ComboBoxEspacamento, *ComboBoxGrupo;
    QSpinBox *SpinEditPagina, *SpinEditProdPorPagina, *SpinEditServPorPagina;
    platform::ui::DBGrid *DBGridPrincipal;
    QPushButton *btnAlterar, *btnNovo, *btnNova, *btnImprimir, *btnRegua, *btnMais;
    QAction *actInserirDuplicatas;
    // element sheet
    QGroupBox *PanelFicha;
    QLineEdit *edtInformacao, *edtMascara;
    QComboBox *ComboBoxTipo, *ComboBoxAtivo;
    QSpinBox *SpinEditLinha, *SpinEditColuna;
    QPushButton *btnFichaOk, *btnFichaCancelar;
    // new-series sheet
    QGroupBox *PanelNovaNF;
    QLineEdit *edtSerie, *edtModelo, *edtProxima;
    QPushButton *btnNovaOk, *btnNovaCancelar;

    platform::dataset::ClientDataSet cdsLayout;
    std::vector<TSerieNF> series;
    std::vector<TLinhaLayoutNF> linhas; // of the chosen series, in INDICE order
    int idSermod = 0;                   // the chosen series; 0: none
    TLinhaLayoutNF ficha;               // the row being edited in the element sheet

    TFormLayOutDaNotaFiscal *preview() const { return m_preview; }

    void CarregaSeries();
    void EscolheSerie(int indice);
    void ComboBoxGrupoChange();
    void ComboBoxEspacamentoExit();
    void SpinEditPaginaExit();
    void SpinEditItensExit(bool servicos);
    void btnAlterarClick();
    void btnNovoClick();
    void ComboBoxTipoExit();
    void btnFichaOkClick();
    void FechaFicha();
    void btnNovaClick();
    void ConfereSerieNova();
    void btnNovaOkClick();
    void btnImprimirClick();
    void btnReguaClick();
    void InserirDuplicatasClick();
    void DBGridPrincipalClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void recarrega();
    void abreFicha(const TLinhaLayoutNF &linha);
    void preencheGrade();
    void habilitaLista(bool habilita);
    void posicionaNaLinha(const QString &campo);
    void redesenhaPreview();
    // The spacing, page length and items-per-page controls: entering one shows its row in the list.
    QList<QWidget *> controlesDeConfiguracao() const;
    // Runs a write; a failure is shown and the rows are read again (nothing is left half-shown).
    bool grava(const std::function<void()> &escrita);
    const TLinhaLayoutNF *linhaAtual() const;

    platform::db::Connection &m_conexao;
    platform::dataset::DataSource *m_fonte;
    QPointer<TFormLayOutDaNotaFiscal> m_preview;
};

// Installs TFormConfNF in the form registry (on the main connection).
void InstalaLayoutNotaFiscal();

} // namespace tavil::backoffice
