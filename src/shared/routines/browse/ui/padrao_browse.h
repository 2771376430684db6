#pragma once

#include <functional>
#include <memory>

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/provider.h"
#include "shared/routines/browse/grid_filters.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db
namespace tavil::platform::ui {
class DBGrid;
class TImageButton;
struct GridCell;
} // namespace tavil::platform::ui

namespace tavil::shared {

class PreVisualizacaoTeclas;
class TFPadraoFormGeral;

// Base of the small browse windows: a read-only grid over CDSCADASTRO under a row of image buttons (new,
// alter, search, print, delete, filter, view, columns, fonts), a main menu, a filter bar and a status bar.
// Enter, double click or Alterar open the editing dialog (FormEdicaoClass, a TFPadraoFormGeral) on the
// selected row's primary key, Insert or Novo on a new record; Delete or Excluir deletes the row with the
// rows of TabelasFilho_Excluir; F5 refreshes; F7 opens the grid as an HTML page in the browser.
//
// A derived window sets stabela, scampocodigo and FormEdicaoClass, the SQL of QRYCADASTRO, opens
// CDSCADASTRO and adds its own menus. The window is a top-level window placed right below the main
// window (RegistraJanelaPrincipal) when it is activated.
class TFormPadraoBrowse : public QMainWindow
{
    Q_OBJECT
public:
    // `conexao`: the database of the datasets; null takes ConexaoPrincipal.
    explicit TFormPadraoBrowse(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TFormPadraoBrowse() override;

    // Components
    platform::ui::DBGrid *DBGridPrincipal;
    platform::dataset::DataSource *DSCADASTRO;
    platform::dataset::ClientDataSet CDSCADASTRO;
    std::unique_ptr<platform::dataset::Provider> DSPCADASTRO;
    platform::db::Query *QRYCADASTRO;
    std::unique_ptr<platform::db::Query> QRYTEMP;
    QStatusBar *StatusBar1;
    QWidget *PanelBotoes;
    platform::ui::TImageButton *ImageButtonNovo, *ImageButtonAlterar, *ImageButtonProcura,
        *ImageButtonImprimir, *ImageButtonExcluir, *ImageButtonFiltrar, *ImageButtonVisualizar,
        *ImageButtonMostrar, *ImageButtonFontes;
    QLabel *ImageTavil;
    QWidget *StatusBarBrowse;

    // Main menu
    QMenu *MenuItemArquivoCLIENTES, *MenuItemEditarClientes, *MenuItemExibirClientes;
    QAction *MenuItemImprimirClientes, *MenuItemSairClientes, *MenuItemNovoCliente, *MenuItemAlterarCliente,
        *MenuItemExcluirCliente, *MenuItemFiltrarCliente, *MenuItemTodosClientes, *MenuItemColunasClientes,
        *MenuItemProcurarClientes, *MenuItemCaractereClientes;

    // The text of a panel of StatusBar1 (0..2) or of StatusBarBrowse (0..1).
    QLabel *PainelStatus(int painel) const;
    QLabel *PainelBrowse(int painel) const;

    // Properties
    QString stabela;
    QString scampocodigo;
    bool bexecucaook = false;
    QString filter;
    using FabricaFormEdicao = std::function<TFPadraoFormGeral *(QWidget *parent)>;
    FabricaFormEdicao FormEdicaoClass; // none: the window edits nothing itself

    virtual QString sFiltrosAtivos() const { return FiltrosAtivos; }
    virtual void setSFiltrosAtivos(const QString &valor) { FiltrosAtivos = valor; }
    virtual QString sWhereBrowse() const { return WhereBrowse; }
    virtual void setSWhereBrowse(const QString &valor) { WhereBrowse = valor; }
    // The values of the named parameters (":NAME") of the conditions above, bound when the list is read.
    ParametrosFiltro ParametrosWhereBrowse;
    QString sWhereBrowseTmp;
    QString sOrderByBrowse;
    QString sBrowseTempDescricao;
    QString sWhereBrowseProcura;
    QString sPesquisasAtivas;

    // The primary-key columns of stabela.
    QStringList Chave_Primaria_Tabela() const;

    // The editing dialog while it is open.
    TFPadraoFormGeral *FormCadastro() const { return m_formCadastro; }

    // Handlers
    virtual void FormShow();
    virtual void FormActivate();
    virtual void FormConstrainedResize();
    // True consumes the key.
    virtual bool FormKeyDown(QKeyEvent *event);
    virtual bool DBGridPrincipalKeyDown(QKeyEvent *event);
    virtual void DBGridPrincipalDblClick();
    virtual void DBGridPrincipalTitleClick(int coluna);
    virtual void DBGridPrincipalDrawColumnCell(platform::ui::GridCell &celula);
    virtual void DSCADASTRODataChange();
    virtual void CDSCADASTROAfterOpen();
    virtual void ImageButtonNovoClick();
    virtual void ImageButtonAlterarClick();
    virtual void ImageButtonExcluirClick();
    virtual void MenuItemColunasClientesClick();
    void AbreFormularioEdicao(bool alterar);
    // False ends the deletion silently (no record, or Excluir disabled).
    virtual bool ValidaExclusao();
    bool ExcluiCadastroSelecionado();
    void VisualizaGradeHTML();

protected:
    QStringList TabelasFilho_Excluir;
    bool Redimensionar = true;
    bool Ordenar_Activate = true;
    bool TitleFontBold = true;
    int Coluna_Ordenar = 1;
    bool bAjustarColumn = false;
    int iMinWidth = 0;
    int iMinHeigth = 0;
    QString FiltrosAtivos;
    QString WhereBrowse;

    platform::db::Connection &Conexao() const { return *m_conexao; }

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void montaMenu();
    void montaBotoes();
    void focaPrimeiroControle();

    platform::db::Connection *m_conexao;
    QLabel *m_paineis[3];
    QLabel *m_paineisBrowse[2];
    TFPadraoFormGeral *m_formCadastro = nullptr;
    PreVisualizacaoTeclas *m_teclas = nullptr;
    bool m_ordenada = false;
};

} // namespace tavil::shared
