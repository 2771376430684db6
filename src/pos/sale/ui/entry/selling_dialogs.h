#pragma once

#include "platform/core/currency.h"
#include "shared/routines/ui/padrao_cfe.h"

class QComboBox;
class QLabel;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::ui {
class TKvNumEdit;
}

// The small windows of ringing up: the discount or surcharge for the next item (F8), the unit value of the
// next item (F9) and the seller of the sale. Each answers through its fields once closed; F3 confirms,
// ESC cancels.
namespace tavil::pos {

using platform::Currency;

class TFormDescontoAcrescimo : public shared::TFormPadraoCFe
{
public:
    explicit TFormDescontoAcrescimo(QWidget *parent = nullptr);

    // The answer: 1 discount %, 2 discount value, 3 surcharge %, 4 surcharge value; 0 and 0 on cancel.
    int iTipoDescAcre = 0;
    Currency rDescontoAcrescimo;

    QComboBox *ComboBoxTipoOperacao = nullptr;   // "Desconto", "Acréscimo"
    QComboBox *ComboBoxFormaAplicacao = nullptr; // "Porcentagem", "Valor"
    platform::ui::TKvNumEdit *KvDBValor = nullptr;
    // "R$" beside an amount, "%" beside a percentage.
    QLabel *LabelTitulo = nullptr, *LabelCifrao = nullptr, *LabelPorc = nullptr;

    void btnOkClick();
    void btnSairClick();
    // Leaving the value edit: negative and 100 % or more are refused (the value back to 0); false then.
    bool KvDBValorExit();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void atualizaTitulo();
};

class TfmValorUnitario : public shared::TFormPadraoCFe
{
public:
    TfmValorUnitario(Currency valorAtual, int casasPreco, QWidget *parent = nullptr);

    Currency ValorUnitarioAlterado;
    platform::ui::TKvNumEdit *KvNumEditVlUnit = nullptr;

    void btnOkClick();

protected:
    // The value takes the focus, selected, at every showing.
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
};

class TFormSolicitaVendedor : public shared::TFormPadraoCFe
{
public:
    TFormSolicitaVendedor(platform::db::Connection &conexao, int idUltimoVendedor, QWidget *parent = nullptr);

    int iIDVendedor = -1;
    QString sNomeVendedor = QStringLiteral("Nenhum");
    QComboBox *dblFuncionario = nullptr;

    void btnOkClick();
    void btnSairClick();

protected:
    // The seller list, the window's first control, takes the focus at every showing.
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
};

} // namespace tavil::pos
