#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/ui/padrao_cfe.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

class TEditValorCaixa;

// "Abertura de Caixa": the opening amount (the change fund) of the register. Created when the register is
// closed; asks the exchange rates first when SOLICITAR_COTACOES is "S" and a rate is active. F3 opens the
// register through TPdv::aberturaCaixa and closes whatever the result (its refusals show their own messages);
// Esc closes without opening. The caller reads the result from the database.
class TFormAberturaCaixa : public shared::TFormPadraoCFe
{
public:
    explicit TFormAberturaCaixa(platform::db::Connection &conexao, QWidget *parent = nullptr);

    int iCaixa = 0;
    QString idFuncionario;

    void btnOkClick();
    // The highest opening amount: 999.999,00.
    static constexpr platform::Currency kValorMaximo = platform::Currency(999999);

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    TEditValorCaixa *KvDBVlrAbertura = nullptr;
};

} // namespace tavil::pos
