#pragma once

#include <functional>

#include "pos/sale/closing/sequence/sale_closing_devices.h"
#include "pos/sale/closing/sequence/sale_closing_screen_steps.h"

class QDialog;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::pos::fechamento {
class TFormFechamentoPagamento;
}

namespace tavil::pos {

class TFormPrincipal;

// The sale screen's part in a confirmation and the station's devices: the supervisor prompt over the
// screen, the hub's controls frozen while the sale is recorded, the please-wait popup, the screen's sale
// closed once committed, the issued document's text in the help label, the contingency timer, the drawer,
// the store-credit receipt and the CE payment validator's answer.
class TTelaFechamentoVenda : public fechamento::ITelaFechamento, public fechamento::IDispositivosFechamento
{
public:
    TTelaFechamentoVenda(TFormPrincipal &tela, fechamento::TFormFechamentoPagamento &hub,
                         platform::db::Connection &conexao, std::function<int(QDialog &)> executaModal);

    bool AutorizaSupervisor() override;
    void Congela(bool congelado) override;
    void Aguarde(const QString &texto) override;
    void CupomAberto(bool aberto) override;
    void Emitida(const TDados_NF &venda, bool contingencia) override;
    void ContingenciaIniciada() override;

    void AbreGaveta() override;
    void ImprimeReciboCredito(const QString &obs, const QString &cliente, platform::Currency valor) override;
    void RespostaFiscalVFPe(int idFila) override;

private:
    TFormPrincipal &m_tela;
    fechamento::TFormFechamentoPagamento &m_hub;
    platform::db::Connection &m_conexao;
    std::function<int(QDialog &)> m_executaModal;
};

} // namespace tavil::pos
