#pragma once

#include <memory>

#include <QDialog>
#include <QString>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/provider.h"
#include "platform/ui/modal_result.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

namespace tavil::shared {

class PreVisualizacaoTeclas;

// Base of the editing dialogs: OK and (hidden) Cancel at the lower right, a two-panel status bar, the
// keyboard (Enter moves on, Ctrl+G saves, F1 help, Esc cancels when Cancel is visible) and the chain of
// datasets of the edited record: QRYALTERACAO -> DSPALTERACAO -> CDSALTERACAO -> DSALTERACAO, plus
// QRYGRAVACAO for the dialog's own statements. The base never touches the database: the opener prepares
// QRYALTERACAO and opens CDSALTERACAO, the derived dialog validates and writes.
//
// Derived dialogs put their controls into Conteudo(), extend the handlers (calling the base first) and
// run FormCreate's work in their own FormCreate override: it runs once, just before the first show, after
// the constructors, so the sizes a derived dialog sets are the ones it sees.
class TFPadraoFormGeral : public QDialog
{
    Q_OBJECT
public:
    // `conexao`: the database of the datasets; null takes ConexaoPrincipal.
    explicit TFPadraoFormGeral(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TFPadraoFormGeral() override;

    // Components
    QPushButton *btngravar;
    QStatusBar *StatusBar1;
    platform::db::Query *QRYALTERACAO;
    platform::dataset::ClientDataSet CDSALTERACAO;
    std::unique_ptr<platform::dataset::Provider> DSPALTERACAO;
    platform::dataset::DataSource *DSALTERACAO;
    std::unique_ptr<platform::db::Query> QRYGRAVACAO;
    QPushButton *btnCancelar;

    // The area where a derived dialog places its controls.
    QWidget *Conteudo() const { return m_conteudo; }

    // Properties
    const QString &Tabela() const { return sTabela; }
    void setTabela(const QString &tabela) { sTabela = tabela; }
    bool ExibirFuncionaStatusBar() const { return bSelecionaFuncio; }
    void setExibirFuncionaStatusBar(bool v) { bSelecionaFuncio = v; }
    bool LimparStatusBar() const { return bLimparStatusBar; }
    void setLimparStatusBar(bool v) { bLimparStatusBar = v; }
    int UltimoCodigo() const { return iUltimoCodigo; }
    QString TitleCaption() const { return windowTitle(); }
    void setTitleCaption(const QString &caption) { setWindowTitle(caption); }

    // Code of the record being edited; -1 for a new one (set by the opener).
    int icodigo = -1;

    // Width of a status-bar panel (0 or 1).
    int LarguraPainel(int painel) const;
    QLabel *PainelStatus(int painel) const;

    // Handlers (derived dialogs extend them, calling the base first)
    virtual void FormCreate();
    virtual void FormShow();
    // Sees every key before the focused control, which still gets it afterwards.
    virtual void FormKeyDown(QKeyEvent *event);
    virtual void FormConstrainedResize();
    virtual void btngravarClick();
    virtual void btnCancelarClick();
    virtual void ExibeHintNaStatusBar() {}
    virtual void LimpaStatusBarHint();
    virtual void FormHide();
    virtual bool FormCloseQuery();
    virtual void FormClose();

    // Runs the dialog modally (FormCreate before the first show) and returns the modal result.
    int exec() override;
    void done(int result) override;
    // The window's close box and the platform's cancel key end with mrCancel.
    void reject() override;

protected:
    // The result to report when the form closes (mrCancel at creation).
    int Modal = platform::ui::mrCancel;
    int iUltimoCodigo = 0;
    bool Carrega_IconeBtn = true;

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The focused control loses the focus (a data-aware edit writes its pending text).
    void LimpaControleAtivo();
    // The first control in tab order that can take the focus.
    QWidget *PrimeiroControle() const;

private:
    void garanteCriacao();

    QWidget *m_conteudo;
    QLabel *m_paineis[2];
    int iMinHeight = 0;
    int iMinWidth = 0;
    QLabel *spPanel = nullptr;
    QString sTabela;
    bool bSelecionaFuncio = false;
    bool bAjustarGrid = false;
    bool bLimparStatusBar = false;
    int byColRedimen = 0;
    bool m_criado = false;
    PreVisualizacaoTeclas *m_teclas = nullptr;
    bool m_teclaConsumida = false; // FormKeyDown pressed the focused button with the key
};

} // namespace tavil::shared
