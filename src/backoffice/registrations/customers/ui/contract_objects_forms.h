#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QDate>
#include <QDialog>
#include <QWidget>

#include "backoffice/registrations/customers/contract_objects.h"

class QCheckBox;
class QAction;
class QMenu;
class QToolButton;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

// Objects under contract: the object dialog "Cadastro de Objetos", the link dialog "Cadastro de Objetos do
// Cliente" and the customer's list frame. The names of the objects and the identifiers' captions come from
// the service-order program's settings.
namespace tavil::backoffice {

// A typed picker: an edit box over a hidden list; Enter searches, takes the first row when the text names it,
// else drops the list down with the focus in it.
class TSeletorDigitado : public QWidget
{
    Q_OBJECT
public:
    using Pesquisa = std::function<std::vector<TItemPesquisa>(const QString &texto)>;
    TSeletorDigitado(const char *nome, Pesquisa pesquisa, bool cliente, QWidget *parent);
    QLineEdit *edit;
    QListWidget *lista;
    int chave = 0;
    // Enter in the edit box: true when a row was taken.
    bool Procura();
    void Escolhe(int linha);
    void Define(int id, const QString &nome);
    const QString &NomeEscolhido() const { return m_nomeEscolhido; }
    std::function<void()> aoEscolher;
    // The focus left the picker (its list collapses first).
    std::function<void()> aoSair;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    Pesquisa m_pesquisa;
    bool m_cliente;
    std::vector<TItemPesquisa> m_linhas;
    QString m_nomeEscolhido;
};

class TFormCadObjeto : public QDialog
{
    Q_OBJECT
public:
    TFormCadObjeto(platform::db::Connection &conexao, QWidget *parent = nullptr);
    int idObjeto = 0;
    int idObjetoEmContrato = 0;
    int idCliente = 0;
    int idTipoObjetio = 0;
    int Tag = 0; // 1 edits idObjeto, 0 creates
    bool permiteVincular = true;

    QLineEdit *edtDescricao;
    TSeletorDigitado *edtTipo;
    QCheckBox *cbAtivo;
    QLabel *lblTipo;
    QPushButton *btnOK, *btnCancelar, *btnVincular;
    // How the link dialog runs (exec by default); tests script it.
    std::function<int(QDialog &)> executaDialogo;

    void FormShow();
    bool gravarDados(bool AExibeMsg);
    void btnVincularClick();

protected:
    void showEvent(QShowEvent *event) override;
    // Enter in the description goes to the type, on "Ativo" to OK; the description and the type are
    // painted while focused.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    TParametrosObjetos m_parametros;
    bool m_mostrado = false;
};

class TFormCadObjetoContrato : public QDialog
{
    Q_OBJECT
public:
    TFormCadObjetoContrato(platform::db::Connection &conexao, QWidget *parent = nullptr);
    int idCliente = 0;
    int idObjeto = 0;
    int idObjetoEmContrato = 0;
    int Tag = 0;
    bool clienteFixo = false;

    TSeletorDigitado *edtCliente, *edtObjeto;
    std::array<QLabel *, 6> lblIdent;
    std::array<QLineEdit *, 6> edtIdent;
    QCheckBox *cbEmContrato;
    QWidget *pnlContrato;
    QDateEdit *edtDtInicio, *edtDtFim;
    QPushButton *btnNovoObjeto, *btnNovoCadastro, *btnAlterarCadastro, *btnOK, *btnCancelar;
    // The customer field's search button and its menu "Campo Inteiro" (0), "Começando Com" (1),
    // "Contendo" (2), exactly one ticked; a choice stays in force until the program ends.
    QToolButton *btnPesquisaCliente;
    QMenu *menuPesquisaCliente;
    std::array<QAction *, 3> mniPesquisaCliente{};
    int ModoPesquisaCliente() const;
    void EscolheModoPesquisaCliente(int modo);
    std::function<int(QDialog &)> executaDialogo;
    // Today, for the dates filled in when an empty date is entered.
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

    void FormShow();
    void btnOKClick();
    void btnNovoObjetoClick();
    // "Novo cadastro" / "Alterar cadastro": the customer form for a new customer or the chosen one, which
    // is chosen (or renamed) afterwards.
    void AbreCadastroCliente(bool novo);

protected:
    void showEvent(QShowEvent *event) override;
    // The identifiers and the dates: Enter moves on, Delete and Ctrl are swallowed; entering an empty
    // start date fills in today, an empty end date today + 30 days.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    TParametrosObjetos m_parametros;
    TObjetoContrato m_vinculo;
    bool m_mostrado = false;
};

class TframeObjetosEmContrato : public QWidget
{
    Q_OBJECT
public:
    TframeObjetosEmContrato(platform::db::Connection &conexao, QWidget *parent = nullptr);
    int idCliente = 0;
    QLineEdit *edtPesquisa;
    QCheckBox *cbExibirVencidos;
    QTableWidget *grdObjetos;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnUsarObjeto;
    std::function<int(QDialog &)> executaDialogo;

    void consultarDados();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    const std::vector<TObjetoContrato> &Exibidos() const { return m_exibidos; }

private:
    void aplicaFiltro();
    int selecionado() const;
    platform::db::Connection &m_conexao;
    TParametrosObjetos m_parametros;
    std::vector<TObjetoContrato> m_todos, m_exibidos;
};

} // namespace tavil::backoffice
