#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

#include "backoffice/finance/receivables/busca_contas_caixa.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Pesquisa de contas": a customer's open instalments by code, CPF, CNPJ or name (Enter), ticked with Space
// or a double click (one customer only), returned by "F3 - OK" (ArrayContas, ArrayContasID) or, in Rio
// Grande do Sul, by "Emitir NFC-e (Decreto 56670/22)" (ContaNFCe_Decreto56670_22).
class TfrmRecebimentoBuscaCliente : public QDialog
{
public:
    TfrmRecebimentoBuscaCliente(platform::db::Connection &conexao, QWidget *parent = nullptr);

    // Whether the receiving form already received accounts in this opening (the decree is refused then).
    bool jaRecebeu = false;

    QStringList ArrayContas;
    QStringList ArrayContasID;
    std::vector<contas::TContaNFCeDecreto> ContaNFCe_Decreto56670_22;

    QLineEdit *edtNome;
    QTableWidget *dbgContaReceber;
    QLabel *lbTotal;
    QLabel *lbTotalSelecionadas;
    QCheckBox *cbMotraCartao;
    QPushButton *btnOk;
    QPushButton *btnSair;
    QPushButton *btnNFCe;
    QPushButton *btnInfo;

    void Pesquisa();
    void Marca(int linha);
    void btnOkClick();
    void btnNFCeClick();
    void btnInfoClick();
    const contas::TSelecaoParcelas &selecao() const { return m_selecao; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void done(int resultado) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void mostra();
    platform::db::Connection &m_conexao;
    contas::TSelecaoParcelas m_selecao;
    std::vector<int> m_linhas; // the row of the grid -> the index of the instalment
};

} // namespace tavil::backoffice
