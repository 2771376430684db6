#pragma once

#include <functional>

#include "shared/routines/browse/ui/padrao_browse.h"

class QAction;

namespace tavil::backoffice::purchasing {

class TFormCompra_Ordem;

// The purchase orders' list (module "ORDEM_COMPRA"): V_PED_COMPRA_ORDEM with "Novo", "Alterar", "Clonar",
// "Filtrar" and "Excluir", which cancels (orders are never deleted). The edits need the rights
// "11100000" in the module.
class TFormBrowseOrdem : public shared::TFormPadraoBrowse
{
    Q_OBJECT
public:
    TFormBrowseOrdem(platform::db::Connection &conexao, int idFuncionario, QWidget *parent = nullptr);

    QAction *MenuItemClonar = nullptr;
    int iOrdem_Clonar = 0;
    // How the order form runs (tests drive it); the result of exec().
    std::function<int(TFormCompra_Ordem &)> ExecutaOrdem;

    void FormShow() override;
    void ImageButtonNovoClick() override;
    void ImageButtonAlterarClick() override;
    void ImageButtonExcluirClick() override;
    void DBGridPrincipalDblClick() override;
    void DSCADASTRODataChange() override;
    void ClonarClick();
    void FiltrarClick();
    // The rights check of the edits.
    void AplicaPermissoes();

private:
    void abreOrdem(int idOrdem);
    int ordemAtual() const;

    platform::db::Connection &m_conexao;
    int m_idFuncionario;
};

} // namespace tavil::backoffice::purchasing
