#pragma once

#include "shared/routines/ui/padrao_cadastro_grid.h"

class QComboBox;

namespace tavil::backoffice {

// "Cadastro de Portadores": the bearers in a grid, the record panel with the description and the payment
// form ("Forma de pagamento:").
class TformCadPortador : public shared::TFormPadraoCadastroGrid
{
    Q_OBJECT
public:
    explicit TformCadPortador(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QComboBox *dblFormaPagamento;

    void FormCreate() override;
    void FormShow() override;
    void BitBtnIncluirClick() override;
    void BitBtnAlterarClick() override;
    void DBGridCadastroDblClick() override;
    void BitBtnOKFichaClick() override;
    void BitBtnExcluirClick() override;
    void CarregaLista(int linha);

private:
    platform::db::Connection &conexao() const;

    platform::db::Connection *m_conexao;
};

} // namespace tavil::backoffice
