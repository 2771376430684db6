// The change-to-wallet service of the closing over the sale screen's hub.
#include "pos/sale/ui/closing/sequence/troco_carteira_tela.h"

#include <QDialog>

#include "pos/payments/change_to_wallet/troco_simples_api.h"
#include "pos/payments/change_to_wallet/ui/troco_simples_forms.h"

namespace tavil::pos {

TTrocoCarteiraTela::TTrocoCarteiraTela(QWidget &hub, platform::db::Connection &conexao,
                                       std::function<int(QDialog &)> executaModal)
    : m_hub(hub), m_conexao(conexao), m_executaModal(std::move(executaModal))
{
}

bool TTrocoCarteiraTela::Ativo()
{
    return troco::TTrocoFacilApi::isActive();
}

bool TTrocoCarteiraTela::JanelaCobranca(fechamento::TCobrancaTrocoSimples &c)
{
    // The window works on the values copied out of the charge. The CPF confirmed in it goes back
    // into the charge on acceptance alone, so a cancelled window leaves the caller's structure as
    // it was.
    troco::TfrmTrocoFacilCobranca janela(&m_hub, c.valor, c.cpf);
    if (m_executaModal(janela) != QDialog::Accepted)
        return false;
    c.cpf = janela.cpf;
    return true;
}

int TTrocoCarteiraTela::Cobra(const QString &cpf, platform::Currency valor)
{
    return troco::TTrocoFacilApi(m_conexao).doCobranca(cpf, QString(), valor);
}

bool TTrocoCarteiraTela::ConfereCobranca(int idCobranca)
{
    // Nothing about a charge is kept in this class: Cobra, this call and Entrega each build their
    // own TTrocoFacilApi over the connection, so the caller has to carry the id.
    return troco::TTrocoFacilApi(m_conexao).checkCobranca(idCobranca);
}

void TTrocoCarteiraTela::Progresso(const QString &texto)
{
    // An empty text is the signal to close the wait window, so a sequence that shows progress has
    // to end with one.
    if (texto.isEmpty())
        troco::closeProgress(&m_hub);
    else
        troco::showProgress(&m_hub, texto);
}

bool TTrocoCarteiraTela::Entrega(const QString &cpf, platform::Currency valor)
{
    return troco::TTrocoFacilApi(m_conexao).doEntrega(cpf, valor);
}

void TTrocoCarteiraTela::ResultadoEntrega(const QString &detalhes, platform::Currency valor,
                                          const QString &cpf, bool sucesso)
{
    troco::TfrmTrocoFacilEntregaFinaliza janela(&m_hub, detalhes, valor, cpf, sucesso);
    // The result is ignored because this window only reports a deposit already tried.
    m_executaModal(janela);
}

} // namespace tavil::pos
