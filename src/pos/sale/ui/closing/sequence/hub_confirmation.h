#pragma once

#include <functional>

#include "pos/sale/closing/sequence/sale_closing_sequence.h"

namespace tavil::pos::fechamento {

class TFormFechamentoPagamento;

// The hub's own part in a confirmation: the focus on its controls, its closing (accepted once the sale was
// recorded, rejected otherwise), its customer form, its agreement discount and the cards taken shown on it.
class THubFechamentoForm : public IHubFechamento
{
public:
    explicit THubFechamentoForm(TFormFechamentoPagamento &hub) : m_hub(hub) {}
    void Foca(TFocoFechamento foco) override;
    void Fecha(bool gravada) override;
    bool InformaCliente() override;
    bool AplicaConvenio() override;
    void InformaClienteSC() override;
    void MostraCartao(platform::Currency saque, platform::Currency descontoPremio) override;
    void AtualizaTotais() override;
    bool PreparaComprovanteTroca() override;
    void ImprimeQuandoNaoEnviada() override;

private:
    TFormFechamentoPagamento &m_hub;
};

// The hub's confirm (its `confirma` hook) run through the closing sequence. `configura` sets the sequence's
// fields and parts (employee, build, station, the screen's windows) before it runs; a hub part it leaves
// empty is the hub's own (THubFechamentoForm).
TResultadoFechamento ConfirmaPeloHub(TFormFechamentoPagamento &hub,
                                     const std::function<void(TSequenciaFechamento &)> &configura = {});

} // namespace tavil::pos::fechamento
