#pragma once

#include <vector>

#include "pos/payments/pix/itau_orders.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tavil::pos::pix {

// "Transações Conexão Itaú": every order of the connection with its sale and state, the state in its
// colour. "Atualizar" brings the pending orders up to date (also when the window opens), "Cancelar" cancels
// a pending order, "Estornar PIX" refunds an approved order no sale document uses (with the supervisor's
// authorisation). OK and the window's picture close it.
class TfrmListaPIXItau : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TfrmListaPIXItau(QWidget *owner = nullptr, platform::db::Connection *conexao = nullptr);

    QTableWidget *grdPIX;
    QPushButton *btnCancelarPIX;
    QPushButton *btnAtualizar;
    QPushButton *btnEstornar;
    QLabel *Image1; // closes the window, as the save button does

    void FormCreate() override;
    void FormShow() override;
    void btngravarClick() override;

    void Atualizar();
    void CancelarClick();
    void EstornarClick();

    // The colour of a status's text ("Pendente" orange, "Aprovado" green, "Cancelado" red, "Expirado" navy,
    // "Estornado" olive; black otherwise).
    static QColor CorStatus(const QString &statusDesc);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void carrega();
    const TLinhaPedidoItau *linhaAtual() const;

    platform::db::Connection &m_conexao;
    std::vector<TLinhaPedidoItau> m_linhas;
};

} // namespace tavil::pos::pix
