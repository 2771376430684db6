#pragma once

#include <functional>

#include "shared/routines/browse/ui/padrao_browse.h"

class QAction;
class QLabel;
class QPushButton;

namespace tavil::backoffice::purchasing {

class TFormCompra_Analise;
class TFormCompra_cotacao;

// The purchase quotations' list ("ROTINA EM DESENVOLVIMENTO"): "Novo" and "Alterar" open the quotation
// form, "Analisar fornecedores" the offer analysis of the selected quotation.
class TFormBrowseCotacao : public shared::TFormPadraoBrowse
{
    Q_OBJECT
public:
    TFormBrowseCotacao(platform::db::Connection &conexao, int idFuncionario, QWidget *parent = nullptr);

    QLabel *lblAviso;
    QPushButton *btnAnalisar;
    QAction *MenuItemAnalise;

    std::function<int(TFormCompra_cotacao &)> ExecutaCotacao;
    std::function<int(TFormCompra_Analise &)> ExecutaAnalise;

    void ImageButtonNovoClick() override;
    void ImageButtonAlterarClick() override;
    void DBGridPrincipalDblClick() override;
    void AnalisarClick();

private:
    void abreCotacao(int id);
    int cotacaoAtual() const;

    platform::db::Connection &m_conexao;
    int m_idFuncionario;
};

} // namespace tavil::backoffice::purchasing
