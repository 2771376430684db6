#pragma once

#include <QDate>
#include <QDialog>

#include "issuer/list/busca_cliente_nfe.h"
#include "issuer/list/lista_nfe.h"

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::issuer {

// "Filtrar NFe": the value the NF-e list is filtered by for the grid's focused column: a number or text
// (`edFiltro`), a period (`pnlDataPeriodo`), or, for the customer column, a customer found by the
// incremental search of `PanelCliente`. "F3 - Filtrar" closes with OK, "ESC - Sair" cancels,
// "Limpar Filtro" sets `limpar` and closes with OK.
class TfrmFiltrarNfe : public QDialog
{
    Q_OBJECT
public:
    // `campo`: the focused column of the list; `valorCelula`: the focused cell's text (may be empty).
    TfrmFiltrarNfe(platform::db::Connection &conexao, const TCampoGradeNFe &campo, const QString &valorCelula,
                   QWidget *parent = nullptr);

    bool limpar = false;
    QLabel *lbFiltro;
    QLineEdit *edFiltro;
    QWidget *pnlDataPeriodo;
    QDateEdit *dtInicial, *dtFinal;
    QWidget *PanelCliente;
    QLineEdit *EditCliente;
    QToolButton *btnFormasPesquisa;
    QMenu *mnuFormasPesquisa;
    QAction *mniCampoInteiro, *mniComecandoCom, *mniContendo, *mniNomeFantasia;
    QTableWidget *DBGridCliente;
    QPushButton *btnLimpar, *btnSair, *btnFiltrar;

    // The label's text for a column title ("Informe o(a) :prCampo que pretende filtrar:").
    static QString TextoRotulo(const QString &tituloColuna);

    TModoBuscaCliente ModoBusca() const;
    // The customer search of Enter in EditCliente (also callable by the program).
    void PesquisaCliente();
    void btnFiltrarClick();
    // What the list is filtered by after OK: the text, or the period.
    QString Filtro() const;
    QDate DataInicial() const;
    QDate DataFinal() const;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void keyPressEvent(QKeyEvent *ev) override;
    bool event(QEvent *ev) override;

private:
    void escolheModo(QAction *modo);
    void copiaClienteDaGrade(bool esconde);
    void ajustaPainelCliente(bool comGrade);

    platform::db::Connection &m_conexao;
    TCampoGradeNFe m_campo;
    QList<TClienteBusca> m_clientes;
};

} // namespace tavil::issuer
