#pragma once

#include "shared/routines/ui/padrao_cadastro_grid.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The price-table ("Cadastro de Tabelas de Preço") and cash-back programme ("Cashback") registrations on
// the grid base: the list, the detail panel with the row's fields, and OK through the widget-free checks
// and writers.
namespace tavil::backoffice {

class TFormCadTabelaPreco : public shared::TFormPadraoCadastroGrid
{
    Q_OBJECT
public:
    explicit TFormCadTabelaPreco(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QComboBox *cbOperacao;
    QComboBox *cbAlterar;
    QLineEdit *edtVlOperacao;
    QLineEdit *dbedtQtd_Acima;
    QCheckBox *chkAtiva;
    QLabel *lblInformacao;

    void FormCreate() override;
    void FormShow() override;
    void BitBtnIncluirClick() override;
    void BitBtnAlterarClick() override;
    void DBGridCadastroDblClick() override;
    void BitBtnExcluirClick() override;
    void BitBtnOKFichaClick() override;
    void dbedtQtd_AcimaChange();

private:
    void CarregaLista(int linha);
    QString m_statusAnterior;
};

class TFCashback : public shared::TFormPadraoCadastroGrid
{
    Q_OBJECT
public:
    explicit TFCashback(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QComboBox *DBCBFator;
    QComboBox *DBCBBaseCalc;
    QSpinBox *seValidade;
    QLabel *lblExemplo;
    QLabel *lblPercCashback;
    QLineEdit *edtPercCashback;
    QLabel *lblGerar1Ponto;
    QLineEdit *edtGerar1Ponto;
    QLabel *lblResgate1Ponto;
    QLineEdit *edtResgate1Ponto;
    QCheckBox *chkAtivo;

    void FormCreate() override;
    void FormShow() override;
    void BitBtnIncluirClick() override;
    void BitBtnAlterarClick() override;
    void DBGridCadastroDblClick() override;
    void BitBtnExcluirClick() override;
    void BitBtnOKFichaClick() override;
    void DBCBFatorChange();
    void seValidadeChange();

private:
    void CarregaLista(int linha);
    QString m_statusAnterior;
};

} // namespace tavil::backoffice
