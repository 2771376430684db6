#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "platform/ui/kv_num_edit.h"

namespace tavil::pos {

// The large amount edit of the register's dialogs: a right-aligned number with two decimals, at most
// `largura` characters, the minus key ignored.
class TEditValorCaixa : public platform::ui::TKvNumEdit
{
public:
    explicit TEditValorCaixa(int largura, QWidget *parent = nullptr);
    // The amount typed, exactly (0 when the text is not a number).
    platform::Currency Valor() const;
    void setValor(platform::Currency valor);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
};

// A typed amount as a currency: "1.234,56", "1234,56", "0,5"; false when the text is not a number.
bool LeValorDigitado(const QString &texto, platform::Currency *valor);

} // namespace tavil::pos
