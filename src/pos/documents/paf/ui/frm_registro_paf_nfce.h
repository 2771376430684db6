/*
 * Declares the period and stock dialog, whose answers are read from its getters once it is
 * accepted. Its widgets are public pointers owned by their Qt parents, and m_itens holds the
 * chosen products that the list grid only displays.
 */
#pragma once

#include "pos/documents/paf/itens_estoque_paf.h"

#include <QDialog>

// Forward declarations suffice for pointer members; code that uses these widgets has to include
// their Qt headers.
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// "Registro PAF NFC-e": asks the period and, for the register file, whether the stock lists every active
// product or a chosen list. `ModoControleDAV` leaves only the period ("Controle dos DAVs").
class TfrmRegistroPAFNFCe : public QDialog
{
public:
    explicit TfrmRegistroPAFNFCe(platform::db::Connection &conexao, QWidget *parent = nullptr);

    void ModoControleDAV();
    QDate DataInicial() const;
    QDate DataFinal() const;
    bool EstoqueTotal() const;
    // Returns a reference to the dialog's own list, so it must be read or copied before the dialog
    // is destroyed.
    const TItensEstoquePAF &cdsItensEstoque() const { return m_itens; }

    QTabWidget *pgPrincipal = nullptr;
    QDateEdit *dtpInicial = nullptr;
    QDateEdit *dtpFinal = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *rbEstoqueTotal = nullptr;
    QRadioButton *rbEstoqueParcial = nullptr;
    QFrame *pnEstoque = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *edtProduto = nullptr;
    QPushButton *btInserir = nullptr;
    QTableWidget *dbgProduto = nullptr;
    QTableWidget *dbgListaProdutos = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *btCancelar = nullptr;
    QPushButton *btOk = nullptr;

    void btInserirClick();
    void rbEstoqueParcialClick();
    void rbEstoqueTotalClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void pesquisa();
    void escolheResultado();
    void dbgListaProdutosKeyDown(int tecla);
    void mostraLista();
    // `tipo` is a MessageKind value passed as int, and it counts only when `caixa` is false.
    void avisa(const QString &texto, int tipo, bool caixa);

    // Held by reference: the connection must outlive the dialog, as searches and insertions use
    // it.
    platform::db::Connection &m_conexao;
    TItensEstoquePAF m_itens;
};

} // namespace tavil::pos
