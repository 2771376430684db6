#pragma once

#include <vector>

#include "pos/payments/pix/itau_orders.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QPushButton;
class QTableWidget;

namespace tavil::pos::pix {

// "Transações Conexão Itaú": every order of the connection with its sale and state, the state in its
// colour. "Atualizar" brings the pending orders up to date (also when the window opens), "Cancelar" cancels
// a pending order, "Estornar PIX" refunds an approved order no sale document uses (with the supervisor's
// authorisation). OK closes the window.
class TfrmListaPIXItau : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TfrmListaPIXItau(QWidget *owner = nullptr, platform::db::Connection *conexao = nullptr);

    QTableWidget *grdPIX;
    QPushButton *btnCancelarPIX;
    QPushButton *btnAtualizar;
    QPushButton *btnEstornar;

    void FormCreate() override;
    void FormShow() override;
    void btngravarClick() override;

    void Atualizar();
    void CancelarClick();
    void EstornarClick();

    // The colour of a status's text ("Pendente" orange, "Aprovado" green, "Cancelado" red, "Expirado" navy,
    // "Estornado" olive; black otherwise).
    static QColor CorStatus(const QString &statusDesc);

private:
    void carrega();
    const TLinhaPedidoItau *linhaAtual() const;

    platform::db::Connection &m_conexao;
    std::vector<TLinhaPedidoItau> m_linhas;
};

} // namespace tavil::pos::pix
