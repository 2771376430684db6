#pragma once

#include <functional>

#include "shared/routines/ui/padrao_cadastro_grid.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The price-table ("Cadastro de Tabelas de Preço") and cash-back programme ("Cashback") registrations on
// the grid base: the list, the detail panel with the row's fields, and OK through the widget-free checks
// and writers.
namespace tavil::backoffice {

struct TFalhaCadastro;

// What the two registrations share on top of the grid base: "Alterar" without a row, "Excluir" refused
// while the row is in use, and the end of "OK" (a refused check shown and focused, or the base's OK, the
// write and the list reloaded on the same row).
class TCadastroGridPrecos : public shared::TFormPadraoCadastroGrid
{
    Q_OBJECT
public:
    using TFormPadraoCadastroGrid::TFormPadraoCadastroGrid;
    void BitBtnAlterarClick() override;

protected:
    virtual void CarregaLista(int linha) = 0;
    // The row's status, "I" for anything but "A" and "I"; kept as the status before the change.
    QString StatusParaEdicao();
    void ExcluiSeLivre(const std::function<bool(int codigo)> &emUso);
    // Ends "OK"; answers the written key, or 0 when a check refused.
    int ConcluiFicha(const TFalhaCadastro &falha, const std::function<int()> &grava);
    bool Inserindo() const;
    QString m_statusAnterior;
};

class TFormCadTabelaPreco : public TCadastroGridPrecos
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
    void DBGridCadastroDblClick() override;
    void BitBtnExcluirClick() override;
    void BitBtnOKFichaClick() override;
    void dbedtQtd_AcimaChange();

protected:
    void CarregaLista(int linha) override;
};

class TFCashback : public TCadastroGridPrecos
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
    void DBGridCadastroDblClick() override;
    void BitBtnExcluirClick() override;
    void BitBtnOKFichaClick() override;
    void DBCBFatorChange();
    void seValidadeChange();

protected:
    void CarregaLista(int linha) override;
};

} // namespace tavil::backoffice
