#pragma once

#include <memory>

#include <QDialog>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/provider.h"
#include "platform/ui/modal_result.h"

class QLabel;
class QPushButton;

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db
namespace tavil::platform::ui {
class DBGrid;
class TKvDBEdit;
} // namespace tavil::platform::ui

namespace tavil::shared {

class PreVisualizacaoTeclas;

// Base of the code-and-description registrations: the list in a grid with Incluir, Alterar and Excluir;
// including or altering opens the edit panel ("ficha") below the list, the window growing for editing
// and shrinking back for browsing. The base keeps the list in cdsCadastro (fields CODIGO and DESCRICAO),
// manages the panel, the buttons, the keyboard and the delete; a derived registration loads the list,
// writes inserts and updates with its own statements and checks duplicates.
//
// Two states: browsing (panel hidden, list enabled, browsing height) and editing (panel shown, list
// disabled, editing height). FormCreate runs once before the first show, after the constructors.
class TFormPadraoCadastroGrid : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPadraoCadastroGrid(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TFormPadraoCadastroGrid() override;

    // Components
    QWidget *PanelBotoes;
    QPushButton *BitBtnOK;
    QWidget *PanelPrincipal;
    QWidget *PanelCadastro;
    QPushButton *BitBtnIncluir;
    QPushButton *BitBtnAlterar;
    QPushButton *BitBtnExcluir;
    platform::ui::DBGrid *DBGridCadastro;
    platform::dataset::DataSource *dsCadastro;
    platform::dataset::ClientDataSet cdsCadastro;
    platform::dataset::Field *cdsCadastroCODIGO;
    platform::dataset::Field *cdsCadastroDESCRICAO;
    std::unique_ptr<platform::dataset::Provider> dspCadastro;
    platform::db::Query *qryCadastro;
    std::unique_ptr<platform::db::Query> qryGravacao;
    QWidget *PanelFicha;
    QLabel *LabelNome;
    QPushButton *BitBtnCancelarFicha;
    QPushButton *BitBtnOKFicha;
    platform::ui::TKvDBEdit *KvDBEditDescricao;

    // Public fields
    QString stabela_principal;
    QString scampo_chave;
    bool bCampo_Chave_Descricao = false;
    bool bAbre_Inserindo = false;
    int UltCod_Inserido = 0;

    // Handlers
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormActivate();
    virtual void FormKeyDown(QKeyEvent *event, bool &consumida);
    virtual bool FormCloseQuery();
    virtual void BitBtnIncluirClick();
    virtual void BitBtnAlterarClick();
    virtual void DBGridCadastroDblClick();
    virtual void BitBtnOKFichaClick();
    virtual void BitBtnCancelarFichaClick();
    virtual void BitBtnExcluirClick();
    virtual void BitBtnOKClick();
    virtual void DBGridCadastroTitleClick(int coluna);
    void HabilitaBotoesCadastro(bool habilita);
    // Delete confirmation; returns false (the silent abort) when the delete must not go on.
    virtual bool ConfirmaExclusao();
    void ExcluiCadastro();

    // Whether the edit panel is open.
    bool Editando() const;

    int exec() override;
    void done(int result) override;

protected:
    int FWidth = 0;
    int FHeightVisualizacao = 0;
    int FHeightEdicao = 0;
    bool FCarrega_IconeBtn = true;

    void AplicaGeometriaVisualizacao();
    void AplicaGeometriaEdicao();

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void garanteCriacao();
    void fixaAltura(int altura);
    void focoMudou(QWidget *novo);

    bool m_criado = false;
    PreVisualizacaoTeclas *m_teclas = nullptr;
};

} // namespace tavil::shared
