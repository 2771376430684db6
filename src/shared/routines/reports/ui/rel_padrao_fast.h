#pragma once

#include <memory>

#include <QDialog>

#include "shared/routines/reports/report_base.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

namespace tavil::shared {

class PreVisualizacaoTeclas;

// Base of every report form: a fixed dialog with the report's picture (PanelFigura), the filter box
// GroupBoxPrincipal1 that a derived form fills, the output choice cbTipoVisualizacao and "Visualizar".
// The report frxReportPrincipal starts as the base design (report_base.h) with the company query
// SQLEmitente published as frxDBDSEmitente; a derived form adds its bands and datasets in its constructor.
//
// "Visualizar" runs Validacoes, CarregaConsultas, ConfiguraRelatorio and VisualizaRelatorio in this order;
// a derived form overrides the first three and calls the base's first. A step that already told the user
// why ends the click with the silent abort (platform::dataset::Abort); other errors rise to the global
// handler and the form stays open.
class TformRelPadraoFast : public QDialog
{
    Q_OBJECT
public:
    // `conexao`: the database of the queries; null takes ConexaoPrincipal.
    explicit TformRelPadraoFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TformRelPadraoFast() override;

    // Components
    std::unique_ptr<platform::report::Report> frxReportPrincipal;
    std::unique_ptr<platform::db::Query> SQLEmitente;
    QPushButton *btnVisualizar;
    QComboBox *cbTipoVisualizacao;
    QFrame *PanelFigura;
    QFrame *Shape2;
    QLabel *ImageFigura;
    QGroupBox *GroupBoxPrincipal1;
    QPushButton *btnInfo;
    QCheckBox *chkDesignReport; // there is no report designer: always hidden

    // The report's feature number for the feature-use log (module 39); 0 takes the number of the form's
    // component name (RecursoRelatorio) when the form is created.
    int Recurso = 0;
    // Masks, the maker's site and the company line; taken from the program when the form is made.
    TOpcoesRelatorio OpcoesRelatorio;

    // Steps of "Visualizar" (derived forms call the base's first).
    virtual void ConfiguraRelatorio();
    virtual void Validacoes();
    virtual void CarregaConsultas();
    // Produces the chosen output; false when nothing was produced (no choice, preparation cancelled).
    // Without an application for the spreadsheet chosen it shows why and ends with the silent abort.
    virtual bool VisualizaRelatorio();

    // Handlers
    virtual void FormCreate();
    virtual void FormShow();
    // Esc closes the form; true when the key was taken.
    virtual bool FormKeyPress(QKeyEvent *event);
    void btnVisualizarClick();
    // The information button: a form that explains something of its own tells it here.
    virtual void btnInfoClick();

    // The filter box made `largura` × `altura`: the controls under it, the picture beside it and the window
    // follow.
    void CresceCaixaFiltros(int largura, int altura);

    // The exports the preview offers: PDF and HTML always, XLSX and ODS when the desktop has an
    // application for them (ExcelInstalado, CalcInstalado).
    static int ExportacoesPrevisualizacao();

protected:
    platform::db::Connection &Conexao() const { return *m_conexao; }
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // True while FormShow runs: the dates and options the form sets itself are no choice of the user's.
    bool EmFormShow() const { return m_emFormShow; }
    // Run once FormShow (the base's and the derived form's) has placed the filters.
    virtual void AcomodaFiltros() {}

private:
    void garanteCriacao();
    // Widens and lengthens the filters' box (and the window with it) to the fields shown in it.
    void CresceAosFiltros();
    bool exportaArquivo(int tipo);

    platform::db::Connection *m_conexao;
    PreVisualizacaoTeclas *m_teclas;
    bool m_criado = false;
    bool m_emFormShow = false;
};

} // namespace tavil::shared
