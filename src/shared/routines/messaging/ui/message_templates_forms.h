#pragma once

#include <memory>
#include <optional>

#include <QDialog>
#include <QList>

#include "shared/routines/messaging/message_templates.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

// The windows of the message templates: a list and an editor for e-mail and for WhatsApp. The lists also
// work in choose-mode for a sender (SelectTemplate): the one template of the module (and kind), the default
// texts when there is none, or the user's pick when there are several.
namespace tavil::shared {

// Where a double-clicked variable goes: the field last left (or entered), its text then and its caret.
struct TAlvoVariavel
{
    QWidget *FObject = nullptr;
    int FPosition = 0;
    QString FTarget;
};

// "Modelo de E-mail".
class TfmCadEmailTemplate : public QDialog
{
public:
    TfmCadEmailTemplate(platform::db::Connection &conexao, QWidget *parent = nullptr);
    int FID = 0;
    QComboBox *cbxModulo = nullptr;
    QLineEdit *edtDescricao = nullptr;
    QLineEdit *edtAssunto = nullptr;
    QPlainTextEdit *memBody = nullptr;
    QListWidget *lbVariaveis = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    TAlvoVariavel alvo;

    void Preenche(const TModeloEmail &modelo); // an existing template (FID set from it)
    void AtualizaModulo();                     // the variables, and a new template's texts
    void InsereVariavelSelecionada();
    void btnOKClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    bool m_mostrado = false;
};

// "Modelo de WhatsApp": one memo "Mensagem:"; the body and footer memos are kept hidden and saved back.
class TfmCadWhatsAppTemplate : public QDialog
{
public:
    TfmCadWhatsAppTemplate(platform::db::Connection &conexao, QWidget *parent = nullptr);
    int FID = 0;
    QComboBox *cbxModulo = nullptr;
    QLabel *lblTipo = nullptr;
    QComboBox *cbxTipo = nullptr;
    QLineEdit *edtDescricao = nullptr;
    QLabel *lblMensagem = nullptr;
    QPlainTextEdit *memMensagem = nullptr;
    QPlainTextEdit *memCorpo = nullptr;
    QPlainTextEdit *memRodape = nullptr;
    QListWidget *lbVariaveis = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    TAlvoVariavel alvo;

    void Preenche(const TModeloWhatsApp &modelo);
    void AtualizaModulo();
    void InsereVariavelSelecionada();
    void btnOKClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    bool m_mostrado = false;
};

// What both template lists share: the grid, "Novo", "Alterar", "Excluir" (at once, no question), the double
// click (choose-mode: the row is picked and the window closes with OK; list mode: "Alterar") and the reload
// after the editor closes.
class TListaModelos : public QDialog
{
public:
    bool FSelectMode = false;
    QTableWidget *DBGrid1 = nullptr;
    QWidget *pnlBotoes = nullptr;
    QPushButton *btnNovo = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnExcluir = nullptr;

    void Carrega();
    void btnNovoClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void Seleciona();

protected:
    TListaModelos(platform::db::Connection &conexao, QWidget *parent, const QStringList &colunas);
    // The rows of the list (loaded again), their cells, the editor of a row (-1: a new template), the
    // deletion and the pick of a row.
    virtual int carregaLinhas() = 0;
    virtual QStringList celulas(int linha) const = 0;
    virtual void editaLinha(int linha) = 0;
    virtual void excluiLinha(int linha) = 0;
    virtual void escolheLinha(int linha) = 0;
    int linhaAtual() const;

    platform::db::Connection &m_conexao;
    QString m_modulo;
};

// The e-mail templates' list ("Modelos de E-mail").
class TfmGridEmailTemplate : public TListaModelos
{
public:
    TfmGridEmailTemplate(platform::db::Connection &conexao, QWidget *parent = nullptr);
    // Choose-mode for the module: loads its templates and resolves at once; the caller shows the window
    // when FSubjectSelected or FBodySelected is empty.
    static std::unique_ptr<TfmGridEmailTemplate> SelectTemplate(QWidget *dono, TModuloSistema modulo,
                                                                platform::db::Connection *conexao = nullptr);
    QString FSubjectSelected;
    QString FBodySelected;
    const QList<TModeloEmail> &Modelos() const { return m_modelos; }

protected:
    int carregaLinhas() override;
    QStringList celulas(int linha) const override;
    void editaLinha(int linha) override;
    void excluiLinha(int linha) override;
    void escolheLinha(int linha) override;

private:
    QList<TModeloEmail> m_modelos;
};

// The WhatsApp templates' list ("Modelos de WhatsApp"); Enter on the grid acts as a double click.
class TfmGridWhatsAppTemplate : public TListaModelos
{
public:
    TfmGridWhatsAppTemplate(platform::db::Connection &conexao, QWidget *parent = nullptr);
    static std::unique_ptr<TfmGridWhatsAppTemplate>
    SelectTemplate(QWidget *dono, TTipoMsgWhatsApp tipo, TModuloSistema modulo,
                   platform::db::Connection *conexao = nullptr);
    QString FBodySelected;
    const QList<TModeloWhatsApp> &Modelos() const { return m_modelos; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    int carregaLinhas() override;
    QStringList celulas(int linha) const override;
    void editaLinha(int linha) override;
    void excluiLinha(int linha) override;
    void escolheLinha(int linha) override;

private:
    int m_tipo = -1;
    QList<TModeloWhatsApp> m_modelos;
};

// What a sender does: choose-mode, the list shown modally when the result is empty; the chosen text (empty
// when the list was closed without a pick).
QString EscolheModeloWhatsApp(QWidget *dono, TTipoMsgWhatsApp tipo, TModuloSistema modulo,
                              platform::db::Connection *conexao = nullptr);
TSelecaoEmail EscolheModeloEmail(QWidget *dono, TModuloSistema modulo,
                                 platform::db::Connection *conexao = nullptr);

// The two lists in the form registry ("TfmGridEmailTemplate", "TfmGridWhatsAppTemplate").
void InstalaModelosMensagem();

} // namespace tavil::shared
