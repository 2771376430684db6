#pragma once

#include <vector>

#include <QDialog>

#include "pos/payments/vfpe/cadastro_pos.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::payments {

// "Cadastro de POS": the store's card machines for Ceará's payment validator. The list with "Incluir",
// "Alterar" and "Excluir"; the record panel below it ("OK", "Cancelar") opens the form to its full height
// and disables the list while it is open. A new terminal is proposed the installation's fixed request key.
class TformCadPOS : public QDialog
{
public:
    explicit TformCadPOS(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QWidget *pnlLista, *pnlRegistro;
    QTableWidget *grdPOS;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnOK, *btnCancelar;
    QLineEdit *edtNumeroSerie, *edtNomeAdquirente, *edtChaveRequisicao;

    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnOKClick();
    void btnCancelarClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void Carrega();
    void AbreRegistro(const TCadastroPOS &registro);
    void HabilitaBotoes();

    platform::db::Connection &m_conexao;
    std::vector<TCadastroPOS> m_lista;
    TCadastroPOS m_editando;
};

} // namespace tavil::pos::payments
