#pragma once

#include <vector>

#include "pos/shift/exchange_rates.h"
#include "shared/routines/ui/padrao_cfe.h"

class QLabel;
class QLineEdit;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// "Cotações": the active exchange rates, one line each (description, symbol, operation and the rate's edit,
// six decimals), with the last update. F3 stores every rate stamped with the server's time, all in one
// transaction, and closes with Accepted; Esc closes with Rejected and changes nothing. Tab on the last rate
// goes to the OK button.
class TfrmCotacoes : public shared::TFormPadraoCFe
{
public:
    explicit TfrmCotacoes(platform::db::Connection &conexao, QWidget *parent = nullptr);

    void btnOkClick();
    QLineEdit *EdicaoCotacao(int linha) const { return m_edicoes.at(size_t(linha)); }

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    std::vector<TCotacao> cdsCotacoes;
    std::vector<QLineEdit *> m_edicoes;
    QLabel *lblAtu = nullptr;
};

} // namespace tavil::pos
