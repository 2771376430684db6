#pragma once

#include <functional>
#include <vector>

#include <QDialog>

#include "backoffice/finance/payables/contas_pagar_fixas.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

// Fixed payables: the list "Cadastro de Contas a Pagar - Despesas Fixas" (the templates with the last payment
// in the period, a paid row in dark green) and the editor "Cadastro de Contas a Pagar Fixas". The rules live
// in contas_pagar_fixas.h.
namespace tavil::backoffice {

class TFContasPagarFixaCad : public QDialog
{
    Q_OBJECT
public:
    TFContasPagarFixaCad(int id, platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);

    const contas::TContaPagarFixa &conta() const { return m_conta; }

    QLineEdit *EditVencimento, *EditHistorico, *EditDocumento, *EditValor, *EditEmissao;
    QComboBox *ComboRepetir, *ComboFornecedor, *ComboPortador, *ComboPlano;
    QCheckBox *CheckAtivo;
    QPushButton *BitBtnOK, *BitBtnCancelar;

    void OKClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    contas::TContaPagarFixa m_conta;
};

class TFContasPagarFixa : public QDialog
{
    Q_OBJECT
public:
    explicit TFContasPagarFixa(platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);

    // Opens the editor for the key (0: a new template); the editor by default.
    std::function<void(int id)> abreEditor;

    QLineEdit *EditDe, *EditAte;
    QPushButton *BitBtnPesquisar, *BitBtnIncluir, *BitBtnAlterar, *BitBtnExcluir, *BitBtnOK;
    QStatusBar *BarraStatus;
    QTableWidget *Grid;

    void Pesquisa();
    void AtualizaClick(); // F5: the list read again, told in the status bar
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    std::vector<contas::TLinhaContaFixa> m_linhas;
};

// The "Pago" colour (16384: dark green).
inline constexpr unsigned kCorContaFixaPaga = 0x004000;

// Installs both in the form registry and the payables browse's "Contas Fixas" (mniDespesasFixasClick).
void InstalaFormulariosContasFixas();

} // namespace tavil::backoffice
